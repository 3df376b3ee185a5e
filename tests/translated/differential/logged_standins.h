// Stand-ins that log their calls and answer from one list, for the tables
// of routines whose callees belong to other units: callee n (numbered from
// 1 in the order the table gives their addresses) appends {n, D0, D1, the
// seven longs above its return address} to a log and answers D0 with the
// next long of the answer list (0 after the last); every other register
// is kept. The stand-in at the callee's address only jumps to its body,
// which lies outside the module (some callees are shorter than a body).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace differential {
namespace logged {

constexpr uint32_t kArea = 0x5000, kAreaEnd = 0x7000;  // cells, answers and log: compare this range
constexpr uint32_t kLogCell = kArea, kAnswerCell = kArea + 4;
constexpr uint32_t kAnswers = kArea + 0x10, kAnswerCount = 0xF0;
constexpr uint32_t kLog = kArea + 0x400, kRecord = 40;
constexpr uint32_t kBodies = 0x72000;

inline std::string body_source(uint32_t number) {
    std::string s = "        MOVE.L  A0,-(A7)\n"
                    "        MOVEA.L " + std::to_string(kLogCell) + ".W,A0\n"
                    "        MOVE.L  #" + std::to_string(number) + ",(A0)+\n"
                    "        MOVE.L  D0,(A0)+\n"
                    "        MOVE.L  D1,(A0)+\n";
    for (int k = 0; k < 7; k++) s += "        MOVE.L  " + std::to_string(8 + 4 * k) + "(A7),(A0)+\n";
    s += "        MOVE.L  A0," + std::to_string(kLogCell) + ".W\n"
         "        MOVEA.L " + std::to_string(kAnswerCell) + ".W,A0\n"
         "        MOVE.L  (A0)+,D0\n"
         "        MOVE.L  A0," + std::to_string(kAnswerCell) + ".W\n"
         "        MOVEA.L (A7)+,A0\n"
         "        RTS\n";
    return s;
}

// An empty log; the answers given to the calls in turn.
inline void reset(const std::vector<uint32_t>& answers = {}) {
    cpu_fill_memory(kArea, 0, kAreaEnd - kArea);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kAnswerCell, kAnswers);
    for (size_t i = 0; i < answers.size() && i < kAnswerCount; i++)
        cpu_write32(kAnswers + 4 * static_cast<uint32_t>(i), answers[i]);
}

// The bodies and a jump at each callee's address.
inline bool place(const std::vector<uint32_t>& addresses, std::string& error) {
    std::string bodies;
    for (size_t n = 0; n < addresses.size(); n++)
        bodies += "        .org " + std::to_string(n * 0x80) + "\n" + body_source(static_cast<uint32_t>(n + 1));
    if (!m68k_assemble_into_memory(bodies, kBodies, error)) return false;
    static std::vector<std::string> jumps;
    jumps.clear();
    for (size_t n = 0; n < addresses.size(); n++)
        jumps.push_back("        JMP     " + std::to_string(kBodies + n * 0x80) + ".L\n");
    std::vector<StandinRoutine> all;
    for (size_t n = 0; n < addresses.size(); n++) all.push_back({addresses[n], jumps[n].c_str()});
    if (!place_standin_routines(all.data(), all.size(), error)) return false;
    reset();
    return true;
}

struct Call {
    uint32_t who, d0, d1;
    uint32_t stack[7];  // stack[0] = the first stacked argument
};

inline std::vector<Call> calls() {
    std::vector<Call> all;
    const uint32_t end = cpu_read32(kLogCell);
    for (uint32_t at = kLog; at + kRecord <= end && at + kRecord <= kAreaEnd; at += kRecord) {
        Call c{cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), {}};
        for (uint32_t k = 0; k < 7; k++) c.stack[k] = cpu_read32(at + 12 + 4 * k);
        all.push_back(c);
    }
    return all;
}

inline std::vector<uint32_t> callees() {
    std::vector<uint32_t> order;
    for (const Call& c : calls()) order.push_back(c.who);
    return order;
}

// "" when `c` is a call of `who` with D0, D1 and the first stacked longs
// `stack`; else what it was.
inline std::string differs(const Call& c, uint32_t who, uint32_t d0, uint32_t d1,
                           const std::vector<uint32_t>& stack = {}) {
    bool same = c.who == who && c.d0 == d0 && c.d1 == d1;
    for (size_t k = 0; k < stack.size() && k < 7; k++) same = same && c.stack[k] == stack[k];
    if (same) return "";
    std::string s = "callee " + std::to_string(c.who) + " (" + std::to_string(c.d0) + ", " + std::to_string(c.d1) + ";";
    for (uint32_t v : c.stack) s += " " + std::to_string(v);
    return s + ")";
}

}  // namespace logged
}  // namespace differential
