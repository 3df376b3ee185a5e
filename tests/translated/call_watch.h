// Watching the calls that a routine under test makes: each watched routine
// runs as it is (translated, or interpreted under --interp), and every entry
// into it is recorded with the registers and stacked arguments it was given.
// The log lies in emulated memory, so a table that compares [kArea, kAreaEnd)
// compares both runs' calls with the rest of the machine, and a snapshot
// taken at a budget stop carries it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace call_watch {

constexpr uint32_t kArea = 0x5000, kAreaEnd = 0x7000;
constexpr uint32_t kLogCell = kArea;  // where the next record goes
constexpr uint32_t kLog = kArea + 0x10, kRecord = 48;

// One entry into a watched routine: its number (from 1, in the order given
// to watch_calls), the registers it was entered with and the seven longs
// above its return address (stack[0], the first stacked argument).
struct Call {
    uint32_t who, d0, d1, a0, a1;
    uint32_t stack[7];
};

// Watches the routines entered at `entries` (catalogued, translated
// routines; name them with catalogue::entry_of). Call it after the code is
// placed and any module map applied; the log starts empty. False with the
// reason when an entry is not a routine's label.
bool watch_calls(std::initializer_list<uint32_t> entries, std::string& error);
bool watch_calls(const std::vector<uint32_t>& entries, std::string& error);
template <size_t N>
bool watch_calls(const uint32_t (&entries)[N], std::string& error) {
    return watch_calls(std::vector<uint32_t>(entries, entries + N), error);
}
// Stops watching and puts back the PC hook found by watch_calls.
void stop_watching();

// An empty log.
void clear();
std::vector<Call> calls();
// The numbers of the calls, in order: of the log, or of `log`.
std::vector<uint32_t> callees();
std::vector<uint32_t> callees(const std::vector<Call>& log);
// The calls of one watched routine.
std::vector<Call> calls_of(uint32_t who);
// The calls up to and with the first of `who`: those a routine makes
// itself when the ones after it are its callee's own.
std::vector<Call> calls_until(uint32_t who);
// "" when `c` is a call of `who` with D0, D1 and the first stacked longs
// `stack`; else what it was.
std::string differs(const Call& c, uint32_t who, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack = {});

}  // namespace call_watch
