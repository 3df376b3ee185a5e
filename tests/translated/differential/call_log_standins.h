// Stand-ins that only note their calls, for routines whose callees are
// steps of other units: each callee's stand-in sets its number and jumps to
// one logger, which appends {number.w, D0, D1, A0, the first two stacked
// longs}
// to a log and returns the result the test chose for that number, every
// other register kept.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace differential {
namespace call_log {

constexpr uint32_t kLogger = 0x70000;
constexpr uint32_t kResults = 0x7E00;  // a long per number: what that stand-in answers
constexpr uint32_t kLogNext = 0x7F00, kWho = 0x7F0A;
constexpr uint32_t kLog = 0x7000, kLogEnd = 0x7E00;
constexpr uint32_t kRecord = 22;

inline const char* logger_source() {
    return R"(
        MOVE.L  A1,-(A7)
        MOVEA.L 0x7F00.W,A1
        MOVE.W  0x7F0A.W,(A1)+
        MOVE.L  D0,(A1)+
        MOVE.L  D1,(A1)+
        MOVE.L  A0,(A1)+
        MOVE.L  8(A7),(A1)+
        MOVE.L  12(A7),(A1)+
        MOVE.L  A1,0x7F00.W
        MOVEQ   #0,D0
        MOVE.W  0x7F0A.W,D0
        LSL.L   #2,D0
        MOVEA.L D0,A1
        MOVE.L  0x7E00(A1),D0
        MOVEA.L (A7)+,A1
        RTS
)";
}

// The stand-in of callee `number` (12 bytes).
inline std::string standin_source(int number) {
    return "        MOVE.W  #" + std::to_string(number) + ",0x7F0A.W\n        JMP     0x70000.L\n";
}

// Places the logger and a stand-in per address (numbered from 1 in order).
inline bool place(const std::vector<uint32_t>& addresses, std::string& error) {
    static std::vector<std::string> sources;
    sources.clear();
    for (size_t i = 0; i < addresses.size(); i++) sources.push_back(standin_source(static_cast<int>(i) + 1));
    std::vector<StandinRoutine> all = {{kLogger, logger_source()}};
    for (size_t i = 0; i < addresses.size(); i++) all.push_back({addresses[i], sources[i].c_str()});
    return place_standin_routines(all.data(), all.size(), error);
}

// An empty log; every stand-in answers 0 unless set.
inline void clear() {
    cpu_fill_memory(kLog, 0, 0x1000);
    cpu_write32(kLogNext, kLog);
}
inline void answer(int number, uint32_t result) { cpu_write32(kResults + 4 * number, result); }

struct Call {
    int who;
    uint32_t d0, d1, a0, stacked, stacked2;
};

inline std::vector<Call> calls() {
    std::vector<Call> out;
    for (uint32_t a = kLog; a < cpu_read32(kLogNext) && a + kRecord <= kLogEnd; a += kRecord)
        out.push_back({static_cast<int>(cpu_read16(a)), cpu_read32(a + 2), cpu_read32(a + 6), cpu_read32(a + 10), cpu_read32(a + 14),
                       cpu_read32(a + 18)});
    return out;
}

}  // namespace call_log
}  // namespace differential
