#include "machine/mends.h"

#include <vector>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/game_layer.h"
#include "machine/hooks.h"
#include "machine/memory.h"

namespace {
// Constant-initialised, so that a game layer may register from a static
// initialiser.
const Mend* mends = nullptr;
size_t mend_count = 0;
uint32_t running = 0;  // the address of the change that runs
// Parallel to the table; rebuilt with it, so it holds no host pointer. Made
// on first use: a game layer may register from a static initialiser.
std::vector<bool>& active_flags() {
    static std::vector<bool> flags;
    return flags;
}
// Parallel too: the changes that are off because their instruction is not
// where the binding puts them.
std::vector<bool>& elsewhere_flags() {
    static std::vector<bool> flags;
    return flags;
}
// Where each change and its jump sit in the module (the records' own
// addresses unless the module map bound the routine by position).
struct Placement {
    uint32_t address;
    uint32_t jump;
};
std::vector<Placement>& placements() {
    static std::vector<Placement> placed;
    return placed;
}
void place_as_recorded() {
    placements().clear();
    for (size_t i = 0; i < mend_count; i++) placements().push_back({mends[i].address, mends[i].jump});
    elsewhere_flags().assign(mend_count, false);
}
// Whether the module holds the change's own instruction at `at`.
bool holds_its_instruction(const Mend& m, uint32_t at) {
    if (m.word_count == 0) return false;  // nothing to know it by
    for (uint32_t k = 0; k < m.word_count; k++)
        if (cpu_read16(at + 2 * k) != m.words[k]) return false;
    return true;
}
std::vector<uint32_t>& noted_addresses() {  // whose change has logged this run
    static std::vector<uint32_t> noted;
    return noted;
}
struct FailureRun {
    uint32_t address;  // the change whose loop failed
    int64_t clock;     // at its last failure
    int count;         // failures in a row
};
std::vector<FailureRun>& failure_runs() {
    static std::vector<FailureRun> runs;
    return runs;
}
}  // namespace

void mend_use(const Mend* table, size_t count) {
    mends = table;
    mend_count = count;
    active_flags().assign(count, true);
    place_as_recorded();
    noted_addresses().clear();
    failure_runs().clear();
}

void mend_reset() { mend_use(machine_game().mends, machine_game().mend_count); }

bool mend_first_note() {
    // Fields that run-ahead runs muted may never become real: the note waits
    // for the field that does.
    if (log_state.muted) return false;
    std::vector<uint32_t>& noted = noted_addresses();
    for (uint32_t a : noted)
        if (a == running) return false;
    noted.push_back(running);
    return true;
}

bool mend_failed_in_a_row(bool failed, int limit) {
    std::vector<FailureRun>& runs = failure_runs();
    FailureRun* run = nullptr;
    for (FailureRun& r : runs)
        if (r.address == running) run = &r;
    if (!run) {
        runs.push_back(FailureRun{running, cpu.clock, 0});
        run = &runs.back();
    }
    if (!failed || cpu.clock < run->clock) run->count = 0;
    run->clock = cpu.clock;
    if (!failed || ++run->count < limit) return false;
    run->count = 0;
    return true;
}

void mend_attach(bool (*routine_matches)(uint32_t start), uint32_t (*relocate)(uint32_t routine, uint32_t address)) {
    std::vector<bool>& active = active_flags();
    place_as_recorded();
    for (size_t i = 0; i < mend_count; i++) {
        active[i] = routine_matches(mends[i].routine);
        const uint32_t at = relocate ? relocate(mends[i].routine, mends[i].address) : 0;
        if (!at) continue;  // not bound by position: the module's bytes are the translation's
        placements()[i].address = at;
        if (mends[i].jump) placements()[i].jump = relocate(mends[i].routine, mends[i].jump);
        if (active[i] && !holds_its_instruction(mends[i], at)) {
            active[i] = false;
            elsewhere_flags()[i] = true;
        }
    }
}

uint32_t mend_bound_address(size_t index) { return index < placements().size() ? placements()[index].address : 0; }

size_t mend_table_size() { return mend_count; }

const Mend& mend_row(size_t i) { return mends[i]; }

bool mend_in_force(size_t i) { return active_flags()[i]; }

bool mend_instruction_elsewhere(size_t i) { return elsewhere_flags()[i]; }

size_t mend_active_count() {
    size_t n = 0;
    const std::vector<bool>& active = active_flags();
    for (size_t i = 0; i < mend_count; i++) n += active[i] ? 1 : 0;
    return n;
}

MendAction machine_hooked_action(uint32_t address) {
    const std::vector<bool>& active = active_flags();
    for (size_t i = 0; i < mend_count; i++)
        if (placements()[i].address == address && active[i]) {
            running = address;
            const MendAction action = mends[i].apply();
            if (action == kMendJump) {
                if (placements()[i].jump == 0)
                    fatal_error("declared change %s at %06x jumps, and its record names no label", mends[i].handler,
                                address);
                cpu.pc = placements()[i].jump;
            }
            if (action != kMendRun) return action;
            break;
        }
    return machine_pc_hook && machine_pc_hook(address) ? kMendSkip : kMendRun;
}
