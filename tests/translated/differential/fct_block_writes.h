// The video driver's side of the palette loads: the module's own
// drv_dc_write_fct_block runs and issues its I$SetStt (status 0x56,
// function 2); this kernel answer logs each such write with the
// instructions it hands over and accepts it, or refuses it with the error
// the test scripts. The log lies in emulated memory, so both runs' writes
// are compared with the rest of the machine.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace fct_block_writes {

constexpr uint32_t kLogs = 0x31E00, kLogsEnd = 0x34000;
constexpr uint32_t kLogCell = kLogs;          // end of the log
constexpr uint32_t kAnswerCell = kLogs + 4;   // the next scripted answer
constexpr uint32_t kAnswers = kLogs + 0x10;   // error numbers, one per write in turn (0: accepted)
constexpr uint32_t kLog = kLogs + 0x100;      // {path, FCT, first, count, the count longs} per write
constexpr uint32_t kNotInUse = 188;           // the driver's error for an FCT id that is not in use

struct Write {
    uint32_t path, fct, first, count;
    std::vector<uint32_t> instructions;
};

// The log empty; the writes answered in turn with these errors (0 after the last).
inline void reset(const std::vector<uint32_t>& errors = {}) {
    cpu_fill_memory(kLogs, 0, kLogsEnd - kLogs);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kAnswerCell, kAnswers);
    for (size_t i = 0; i < errors.size() && i < 60; i++) cpu_write32(kAnswers + 4 * static_cast<uint32_t>(i), errors[i]);
}

// The kernel of the palette tables: only FCT block writes are expected.
inline uint32_t kernel(uint32_t code, uint32_t next) {
    const uint32_t function = static_cast<uint32_t>(cpu.d[2]);
    if (code != 0x8E || (cpu.d[1] & 0xFFFF) != 0x56 || function != 2) {
        ADD_FAILURE() << "unexpected system call " << code << " (" << (cpu.d[1] & 0xFFFF) << ", " << function << ")";
        cpu.d[1] = 0xFFFF;
        cpu.flag_c = 1;
        return next;
    }
    const int32_t count = static_cast<int16_t>(cpu.d[5] & 0xFFFF);
    uint32_t at = cpu_read32(kLogCell);
    const uint32_t longs = count > 0 ? static_cast<uint32_t>(count) : 0;
    if (at + 16 + 4 * longs <= kLogsEnd) {
        const uint32_t head[4] = {static_cast<uint32_t>(cpu.d[0]), static_cast<uint32_t>(cpu.d[3]) & 0xFFFF,
                                  static_cast<uint32_t>(cpu.d[4]) & 0xFFFF, static_cast<uint32_t>(count)};
        for (uint32_t v : head) cpu_write32(at, v), at += 4;
        for (uint32_t k = 0; k < longs; k++, at += 4) cpu_write32(at, cpu_read32(cpu.a[0] + 4 * k));
        cpu_write32(kLogCell, at);
    }
    const uint32_t answer_at = cpu_read32(kAnswerCell);
    const uint32_t error = answer_at < kLog ? cpu_read32(answer_at) : 0;
    cpu_write32(kAnswerCell, answer_at + 4);
    cpu.flag_c = error != 0;
    if (error) cpu.d[1] = static_cast<int32_t>(error);
    return next;
}

inline std::vector<Write> writes() {
    std::vector<Write> all;
    const uint32_t end = cpu_read32(kLogCell);
    for (uint32_t at = kLog; at + 16 <= end;) {
        Write w{cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), cpu_read32(at + 12), {}};
        at += 16;
        for (uint32_t k = 0; static_cast<int32_t>(k) < static_cast<int32_t>(w.count); k++, at += 4)
            w.instructions.push_back(cpu_read32(at));
        all.push_back(w);
    }
    return all;
}

// "" when `w` wrote n colour-load instructions for slots slot.. on the path
// into that FCT from that entry on, their colours the triples from `rgb`;
// else what differs.
inline std::string differs(const Write& w, uint32_t path, uint32_t fct, uint32_t entry, uint32_t slot, uint32_t n,
                           uint32_t rgb) {
    if (w.path != path || w.fct != fct || w.first != entry || w.count != n)
        return "path, FCT, entry, count " + std::to_string(w.path) + " " + std::to_string(w.fct) + " " +
               std::to_string(w.first) + " " + std::to_string(w.count);
    for (uint32_t k = 0; k < n; k++) {
        const uint32_t at = rgb + 3 * k;
        const uint32_t want = (0x80u | (slot + k)) << 24 | static_cast<uint32_t>(cpu_read8(at)) << 16 |
                              static_cast<uint32_t>(cpu_read8(at + 1)) << 8 | cpu_read8(at + 2);
        if (w.instructions[k] != want) return "instruction " + std::to_string(k);
    }
    return "";
}

}  // namespace fct_block_writes
