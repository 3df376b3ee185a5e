// Stand-ins that note each call and answer from one list: the stand-in of a
// callee jumps to its body outside the module, which appends {its number,
// D0, D1, the first four stacked longs} to a log and takes D0 from the list
// of answers, in call order (0 after the last). The stand-in of a call that
// fills a cell (`Place::fills`) also stores the long of `kFill` at D1 when
// it answers 0, as a system call writes its result only when it succeeds.
// They run on the interpreter in both modes, every other register kept.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace differential {
namespace answered_calls {

// The log and the answers; the memory a unit using them compares.
constexpr uint32_t kArea = 0x60000, kAreaEnd = 0x64000;
constexpr uint32_t kLogCell = kArea, kAnswerCell = kArea + 4, kFill = kArea + 8;
constexpr uint32_t kAnswers = kArea + 0x10, kAnswerCount = 0xFC;
constexpr uint32_t kLog = kArea + 0x400, kRecord = 28;
constexpr uint32_t kBodies = 0x64000, kBodySize = 0x80;

struct Place {
    uint32_t address;  // the callee's entry; its number is its index + 1
    bool fills = false;
};

struct Call {
    uint32_t callee, d0, d1;
    uint32_t stack[4];
};

inline std::string body(uint32_t callee, bool fills) {
    auto n = [](uint32_t v) { return std::to_string(v); };
    std::string s = "        MOVE.L  A0,-(A7)\n"
                    "        MOVEA.L " + n(kLogCell) + ",A0\n"
                    "        MOVE.L  #" + n(callee) + ",(A0)+\n"
                    "        MOVE.L  D0,(A0)+\n"
                    "        MOVE.L  D1,(A0)+\n";
    for (int k = 0; k < 4; k++) s += "        MOVE.L  " + n(8 + 4 * k) + "(A7),(A0)+\n";
    s += "        MOVE.L  A0," + n(kLogCell) + "\n"
         "        MOVEA.L " + n(kAnswerCell) + ",A0\n"
         "        MOVE.L  (A0)+,D0\n"
         "        MOVE.L  A0," + n(kAnswerCell) + "\n";
    if (fills) s += "        TST.L   D0\n"
                    "        BNE.S   kept_" + n(callee) + "\n"
                    "        MOVEA.L D1,A0\n"
                    "        MOVE.L  " + n(kFill) + ",(A0)\n"
                    "kept_" + n(callee) + ":\n";
    s += "        MOVEA.L (A7)+,A0\n"
         "        RTS\n";
    return s;
}

// Places the bodies and the stand-ins; false with the reason when they do
// not assemble.
inline bool install(const std::vector<Place>& places, std::string& error) {
    std::string bodies;
    for (uint32_t k = 0; k < places.size(); k++)
        bodies += "        .org " + std::to_string(k * kBodySize) + "\n" + body(k + 1, places[k].fills);
    if (!m68k_assemble_into_memory(bodies, kBodies, error)) return false;
    static std::vector<std::string> jumps;
    jumps.assign(places.size(), "");
    std::vector<StandinRoutine> standins;
    for (uint32_t k = 0; k < places.size(); k++) {
        jumps[k] = "        JMP     " + std::to_string(kBodies + k * kBodySize) + "\n";
        standins.push_back({places[k].address, jumps[k].c_str()});
    }
    return place_standin_routines(standins.data(), standins.size(), error);
}

// An empty log; the answers given to the calls in turn; what a filling
// call stores.
inline void reset(const std::vector<uint32_t>& answers = {}, uint32_t fill = 0) {
    cpu_fill_memory(kArea, 0, kAreaEnd - kArea);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kAnswerCell, kAnswers);
    cpu_write32(kFill, fill);
    for (size_t i = 0; i < answers.size() && i < kAnswerCount; i++)
        cpu_write32(kAnswers + 4 * static_cast<uint32_t>(i), answers[i]);
}

inline std::vector<Call> calls() {
    std::vector<Call> all;
    const uint32_t end = cpu_read32(kLogCell);
    for (uint32_t at = kLog; at + kRecord <= end && at + kRecord <= kAreaEnd; at += kRecord) {
        Call c{cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), {}};
        for (uint32_t k = 0; k < 4; k++) c.stack[k] = cpu_read32(at + 12 + 4 * k);
        all.push_back(c);
    }
    return all;
}

inline std::vector<uint32_t> callees() {
    std::vector<uint32_t> order;
    for (const Call& c : calls()) order.push_back(c.callee);
    return order;
}

// "" when `c` is a call of `callee` with D0, D1 and the first stacked longs
// `stack`; else what it was.
inline std::string call_differs(const Call& c, uint32_t callee, uint32_t d0, uint32_t d1,
                                const std::vector<uint32_t>& stack = {}) {
    bool same = c.callee == callee && c.d0 == d0 && c.d1 == d1;
    for (size_t k = 0; k < stack.size() && k < 4; k++) same = same && c.stack[k] == stack[k];
    if (same) return "";
    char text[160];
    snprintf(text, sizeof text, "callee %u (%x, %x; %x %x %x %x)", c.callee, c.d0, c.d1, c.stack[0], c.stack[1],
             c.stack[2], c.stack[3]);
    return text;
}

}  // namespace answered_calls
}  // namespace differential
