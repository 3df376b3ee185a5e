#include "machine/mends.h"

#include <vector>

#include "machine/hooks.h"

namespace {
const Mend* mends = translated_mends;
size_t mend_count = translated_mend_count;
// Parallel to the table; rebuilt with it, so it holds no host pointer.
std::vector<bool> active(translated_mend_count, true);
std::vector<uint32_t> noted;  // addresses whose change has logged this run
}  // namespace

void mend_use(const Mend* table, size_t count) {
    mends = table;
    mend_count = count;
    active.assign(count, true);
    noted.clear();
}

bool mend_first_note(uint32_t address) {
    for (uint32_t a : noted)
        if (a == address) return false;
    noted.push_back(address);
    return true;
}

void mend_attach(bool (*routine_matches)(uint32_t start)) {
    for (size_t i = 0; i < mend_count; i++) active[i] = routine_matches(mends[i].routine);
}

size_t mend_table_size() { return mend_count; }

size_t mend_active_count() {
    size_t n = 0;
    for (size_t i = 0; i < mend_count; i++) n += active[i] ? 1 : 0;
    return n;
}

MendAction machine_hooked_action(uint32_t address) {
    for (size_t i = 0; i < mend_count; i++)
        if (mends[i].address == address && active[i]) {
            const MendAction action = mends[i].apply();
            if (action != kMendRun) return action;
            break;
        }
    return machine_pc_hook && machine_pc_hook(address) ? kMendSkip : kMendRun;
}
