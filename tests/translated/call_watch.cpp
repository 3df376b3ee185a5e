/*
 * Logs the entry to chosen emulated routines through the machine's PC hook and reads that log back
 * for tests. watch_calls prepares the entries and installs watch_hook, which has record append to
 * the log in emulated memory before passing the address on to the earlier hook. The readers all
 * decode the log afresh through calls(), so restoring a snapshot also changes what they return.
 * The watched list and the saved hook live outside emulated memory and are untouched by a restore.
 */
#include "tests/translated/call_watch.h"

#include <algorithm>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace call_watch {
namespace {

std::vector<uint32_t> watched;
// Entries an earlier watch sent to the interpreter: watching them again
// (after stop_watching, in the same machine) finds no direct label there.
std::vector<uint32_t> interpreted_entries;

// Needs both the remembered entry and a nonzero table slot now. The range and parity tests come
// first because the table has one slot per even address: range_start + 6 is slot 3.
bool interpreted_already(uint32_t entry) {
    if (std::find(interpreted_entries.begin(), interpreted_entries.end(), entry) == interpreted_entries.end())
        return false;
    return dispatch_in_translated_range(entry) && (entry & 1) == 0 &&
           dispatch_state.interp_table[(entry - dispatch_state.range_start) / 2] != 0;
}
int (*hook_before)(uint32_t) = nullptr;
bool watching = false;

void record(uint32_t who) {
    // The cursor moves only after the whole record is written. With 48-byte records from 0x5010 up
    // to 0x7000, 170 fit.
    const uint32_t at = cpu_read32(kLogCell);
    if (at < kLog || at + kRecord > kAreaEnd) return;  // full: the test sees the count stop
    const uint32_t sp = cpu.a[7];
    const uint32_t longs[5] = {who, static_cast<uint32_t>(cpu.d[0]), static_cast<uint32_t>(cpu.d[1]), cpu.a[0], cpu.a[1]};
    for (uint32_t k = 0; k < 5; k++) cpu_write32(at + 4 * k, longs[k]);
    // A7 points at the return address on entry, so the first argument is at sp + 4.
    for (uint32_t k = 0; k < 7; k++) cpu_write32(at + 20 + 4 * k, cpu_read32(sp + 4 + 4 * k));
    cpu_write32(kLogCell, at + kRecord);
}

int watch_hook(uint32_t address) {
    // An entry listed twice is logged under its first position.
    const auto it = std::find(watched.begin(), watched.end(), address);
    if (it != watched.end()) record(static_cast<uint32_t>(it - watched.begin()) + 1);
    return hook_before ? hook_before(address) : 0;
}

}  // namespace

bool watch_calls(const std::vector<uint32_t>& entries, std::string& error) {
    // The code as it is, every routine translated, unless a map is applied.
    if (!dispatch_state.interp_table && !place_standin_routines(nullptr, 0, error)) return false;
    // Every entry is checked before the watched list or hook changes, so a refusal leaves the
    // previous watch in place.
    for (uint32_t entry : entries) {
        if (dispatch_interpret_block(entry)) {
            if (!interpreted_already(entry)) interpreted_entries.push_back(entry);
        } else if (!interpreted_already(entry)) {
            error = "cannot watch " + std::to_string(entry) + ": no routine's label";
            return false;
        }
    }
    for (uint32_t entry : entries) dispatch_mark_hooked(entry);
    watched = entries;
    // Saved only on the first watch; otherwise watch_hook would become its own predecessor and
    // call itself without end.
    if (!watching) hook_before = machine_pc_hook;
    watching = true;
    machine_pc_hook = watch_hook;
    clear();
    return true;
}

bool watch_calls(std::initializer_list<uint32_t> entries, std::string& error) {
    return watch_calls(std::vector<uint32_t>(entries), error);
}

// The log stays readable afterwards, and a second stop leaves the hook alone.
void stop_watching() {
    if (watching) machine_pc_hook = hook_before;
    watching = false;
    watched.clear();
}

void clear() {
    cpu_fill_memory(kArea, 0, kAreaEnd - kArea);
    cpu_write32(kLogCell, kLog);
}

std::vector<Call> calls() {
    std::vector<Call> all;
    const uint32_t end = cpu_read32(kLogCell);
    for (uint32_t at = kLog; at + kRecord <= end && at + kRecord <= kAreaEnd; at += kRecord) {
        Call c{cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), cpu_read32(at + 12), cpu_read32(at + 16), {}};
        for (uint32_t k = 0; k < 7; k++) c.stack[k] = cpu_read32(at + 20 + 4 * k);
        all.push_back(c);
    }
    return all;
}

std::vector<uint32_t> callees(const std::vector<Call>& log) {
    std::vector<uint32_t> order;
    for (const Call& c : log) order.push_back(c.who);
    return order;
}

std::vector<uint32_t> callees() { return callees(calls()); }

std::vector<Call> calls_until(uint32_t who) {
    const std::vector<Call> all = calls();
    const auto first = std::find_if(all.begin(), all.end(), [who](const Call& c) { return c.who == who; });
    // Without a call of `who`, the whole log comes back.
    return {all.begin(), first == all.end() ? first : first + 1};
}

std::vector<Call> calls_of(uint32_t who) {
    std::vector<Call> some;
    for (const Call& c : calls())
        if (c.who == who) some.push_back(c);
    return some;
}

std::string differs(const Call& c, uint32_t who, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack) {
    bool same = c.who == who && c.d0 == d0 && c.d1 == d1;
    // Longs not given in `stack` go unchecked, as do A0 and A1.
    for (size_t k = 0; k < stack.size() && k < 7; k++) same = same && c.stack[k] == stack[k];
    if (same) return "";
    std::string s = "callee " + std::to_string(c.who) + " (" + std::to_string(c.d0) + ", " + std::to_string(c.d1) + ";";
    for (uint32_t v : c.stack) s += " " + std::to_string(v);
    return s + ")";
}

}  // namespace call_watch
