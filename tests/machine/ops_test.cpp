// The operation helpers on their own: against the peer suite's shift, rotate,
// BCD and DIVS vectors (register forms), and the edge cases as tables.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/log.h"
#include "harness/m68k_vectors.h"
#include "machine/cpu_state.h"
#include "machine/m68k_vector_overrides.h"
#include "machine/ops.h"

namespace {

const std::string kVectorFolder = std::string(TEST_DATA_DIR) + "/m68k/";

uint32_t opcode_of(const M68kVector& v) {
    uint32_t high = 0, low = 0;
    for (auto [address, byte] : v.initial.memory) {
        if (address == (v.initial.pc & 0xFFFFFF)) high = byte;
        if (address == ((v.initial.pc + 1) & 0xFFFFFF)) low = byte;
    }
    return high << 8 | low;
}

uint8_t memory_byte(const M68kVectorState& state, uint32_t address) {
    for (auto [a, byte] : state.memory)
        if (a == (address & 0xFFFFFF)) return byte;
    return 0;
}

uint32_t word_after_opcode(const M68kVector& v) {
    return memory_byte(v.initial, v.initial.pc + 2) << 8 | memory_byte(v.initial, v.initial.pc + 3);
}

void load_flags(uint32_t sr) { cpu_set_ccr(sr & 0x1F); }

struct HelperCase {
    bool applies = false;     // the vector is a form this test computes directly
    uint32_t got = 0;         // the helper's result as the register or byte it writes
    uint32_t expected = 0;
};

constexpr uint32_t kMasks[3] = {0xFF, 0xFFFF, 0xFFFFFFFF};

// Register shifts and rotates: Dy op= count.
HelperCase shift_case(const M68kVector& v) {
    uint32_t op = opcode_of(v);
    uint32_t size = (op >> 6) & 3;
    if (size == 3) return {};
    uint32_t count = (op >> 9) & 7;
    if (op & 0x20) count = v.initial.d[count] & 63;
    else if (count == 0) count = 8;
    uint32_t type = (op >> 3) & 3, direction = (op >> 8) & 1, reg = op & 7;
    load_flags(v.initial.sr);
    uint32_t r = cpu_shift_table[(type * 2 + direction) * 3 + size](v.initial.d[reg] & kMasks[size], count);
    return {true, (v.initial.d[reg] & ~kMasks[size]) | r, v.final.d[reg]};
}

// ABCD, SBCD: Dx := Dx op Dy, or -(Ay),-(Ax) from memory.
HelperCase bcd_case(const M68kVector& v, bool add) {
    uint32_t op = opcode_of(v);
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    uint32_t d, s;
    uint32_t target_address = 0;
    if (op & 8) {
        uint32_t ay = v.initial.a[ry] - (ry == 7 ? 2 : 1);
        uint32_t ax = (rx == ry ? ay : v.initial.a[rx]) - (rx == 7 ? 2 : 1);
        s = memory_byte(v.initial, ay);
        d = memory_byte(v.initial, ax);
        target_address = ax;
    } else {
        s = v.initial.d[ry] & 0xFF;
        d = v.initial.d[rx] & 0xFF;
    }
    load_flags(v.initial.sr);
    uint32_t r = add ? cpu_abcd(d, s) : cpu_sbcd(d, s);
    if (op & 8) return {true, r, memory_byte(v.final, target_address)};
    return {true, (v.initial.d[rx] & ~0xFFu) | r, v.final.d[rx]};
}

HelperCase nbcd_case(const M68kVector& v) {
    uint32_t op = opcode_of(v);
    if ((op & 0x38) != 0) return {};
    uint32_t reg = op & 7;
    load_flags(v.initial.sr);
    uint32_t r = cpu_sbcd(0, v.initial.d[reg] & 0xFF);
    return {true, (v.initial.d[reg] & ~0xFFu) | r, v.final.d[reg]};
}

// DIVS.W Dy,Dx and DIVS.W #imm,Dx.
HelperCase divs_case(const M68kVector& v) {
    uint32_t op = opcode_of(v);
    uint32_t mode = (op >> 3) & 7, reg = op & 7, dx = (op >> 9) & 7;
    uint32_t divisor;
    if (mode == 0) divisor = v.initial.d[reg] & 0xFFFF;
    else if (mode == 7 && reg == 4) divisor = word_after_opcode(v);
    else return {};
    for (int i = 0; i < 8; i++) cpu.d[i] = static_cast<int32_t>(v.initial.d[i]);
    load_flags(v.initial.sr);
    cpu_divs_w(static_cast<int>(dx), divisor, v.initial.pc + 2);
    return {true, static_cast<uint32_t>(cpu.d[dx]), v.final.d[dx]};
}

struct OpsFamily : ::testing::TestWithParam<const char*> {};

TEST_P(OpsFamily, HelperAgreesWithVectors) {
    std::string family = GetParam();
    std::vector<M68kVector> vectors;
    std::string error;
    ASSERT_TRUE(m68k_load_vectors(kVectorFolder + family + ".txt", vectors, error)) << error;
    int checked = 0, failures = 0;
    for (const M68kVector& v : vectors) {
        if (m68k_vector_overridden(v.name)) continue;
        HelperCase c;
        if (family == "ABCD") c = bcd_case(v, true);
        else if (family == "SBCD") c = bcd_case(v, false);
        else if (family == "NBCD") c = nbcd_case(v);
        else if (family == "DIVS") c = divs_case(v);
        else c = shift_case(v);
        if (!c.applies) continue;
        checked++;
        uint32_t flags = cpu_ccr(), expected_flags = v.final.sr & 0x1F;
        if ((c.got != c.expected || flags != expected_flags) && ++failures <= 10)
            ADD_FAILURE() << v.name << ": result " << std::hex << c.got << " expected " << c.expected << ", flags "
                          << flags << " expected " << expected_flags;
    }
    EXPECT_GT(checked, 50);
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, OpsFamily,
                         ::testing::Values("ASL.b", "ASL.w", "ASL.l", "ASR.b", "ASR.w", "ASR.l", "LSL.b", "LSL.w",
                                           "LSL.l", "LSR.b", "LSR.w", "LSR.l", "ROL.b", "ROL.w", "ROL.l", "ROR.b",
                                           "ROR.w", "ROR.l", "ROXL.b", "ROXL.w", "ROXL.l", "ROXR.b", "ROXR.w",
                                           "ROXR.l", "ABCD", "SBCD", "NBCD", "DIVS"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

// Flags as the condition-code byte XNZVC.
constexpr uint32_t X = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

struct ShiftEdge {
    const char* what;
    int index;  // into cpu_shift_table
    uint32_t value, count, flags_before;
    uint32_t result, flags_after;
};

TEST(OpsEdges, ShiftsAndRotates) {
    enum { ASR_B, ASR_W, ASR_L, ASL_B, ASL_W, ASL_L, LSR_B, LSR_W, LSR_L, LSL_B, LSL_W, LSL_L,
           ROXR_B, ROXR_W, ROXR_L, ROXL_B, ROXL_W, ROXL_L, ROR_B, ROR_W, ROR_L, ROL_B, ROL_W, ROL_L };
    const ShiftEdge cases[] = {
        {"LSL.L 1 by 32", LSL_L, 1, 32, 0, 0, X | Z | C},
        {"LSL.L 1 by 33", LSL_L, 1, 33, X | C, 0, Z},
        {"LSR.B 0x80 by 8", LSR_B, 0x80, 8, 0, 0, X | Z | C},
        {"ASR.W 0x8000 by 20", ASR_W, 0x8000, 20, 0, 0xFFFF, X | N | C},
        {"ASR.B 0x40 by 8", ASR_B, 0x40, 8, X | C, 0, Z},
        {"ASL.B 0x40 by 1", ASL_B, 0x40, 1, 0, 0x80, N | V},
        {"ASL.B 0xC0 by 1", ASL_B, 0xC0, 1, 0, 0x80, X | N | C},
        {"ASL.W 0 by 40", ASL_W, 0, 40, X, 0, Z},
        {"ASL.L 0x40000000 by 31 (all 32 bits seen)", ASL_L, 0x40000000, 31, X | C, 0, Z | V},
        {"ASL.B 0x01 by 8", ASL_B, 1, 8, 0, 0, X | Z | V | C},
        {"count 0 keeps X, clears V and C (LSL)", LSL_W, 0x8000, 0, X | V | C, 0x8000, X | N},
        {"count 0 keeps X (ASR)", ASR_L, 0, 0, X | C, 0, X | Z},
        {"count 0 keeps X (ROL)", ROL_B, 0x80, 0, X | C, 0x80, X | N},
        {"ROXL by 0 sets C = X", ROXL_W, 0x1234, 0, X, 0x1234, X | C},
        {"ROXR by 0 with X clear", ROXR_B, 0x80, 0, C | V, 0x80, N},
        {"ROL.B 0x81 by 8", ROL_B, 0x81, 8, 0, 0x81, N | C},
        {"ROR.W 1 by 16", ROR_W, 1, 16, 0, 1, 0},
        {"ROXL.B by 9 leaves value and X", ROXL_B, 0x5A, 9, X, 0x5A, X | C},
        {"ROXL.B 0x80 by 1 through X", ROXL_B, 0x80, 1, X, 0x01, X | C},
        {"ROXR.L 1 by 33 with X set", ROXR_L, 1, 33, X, 1, X | C},
        {"LSR.L by 63", LSR_L, 0xFFFFFFFF, 63, X, 0, Z},
        {"ASR.L negative by 40", ASR_L, 0x80000000, 40, 0, 0xFFFFFFFF, X | N | C},
    };
    for (const ShiftEdge& c : cases) {
        cpu_set_ccr(c.flags_before);
        uint32_t r = cpu_shift_table[c.index](c.value, c.count);
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(cpu_ccr(), c.flags_after) << c.what;
    }
}

struct BcdEdge {
    const char* what;
    bool add;
    uint32_t destination, source, flags_before;
    uint32_t result, flags_after;
};

TEST(OpsEdges, Bcd) {
    const BcdEdge cases[] = {
        {"ABCD 45+38", true, 0x45, 0x38, 0, 0x83, N},
        {"ABCD 99+01 keeps Z", true, 0x99, 0x01, Z, 0x00, X | Z | C},
        {"ABCD 99+01 Z stays clear", true, 0x99, 0x01, 0, 0x00, X | C},
        {"ABCD with X in", true, 0x19, 0x00, X | Z, 0x20, 0},
        {"SBCD 00-01", false, 0x00, 0x01, 0, 0x99, X | N | C},
        {"SBCD 50-50 keeps Z", false, 0x50, 0x50, Z, 0x00, Z},
        {"NBCD of 01", false, 0x00, 0x01, Z, 0x99, X | N | C},
        {"NBCD of 00 with X", false, 0x00, 0x00, X, 0x99, X | N | C},
    };
    for (const BcdEdge& c : cases) {
        cpu_set_ccr(c.flags_before);
        uint32_t r = c.add ? cpu_abcd(c.destination, c.source) : cpu_sbcd(c.destination, c.source);
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(cpu_ccr(), c.flags_after) << c.what;
    }
}

struct DivEdge {
    const char* what;
    bool is_signed;
    uint32_t dividend, divisor;
    uint32_t result, flags_after;  // X set before every case and must stay
};

TEST(OpsEdges, Division) {
    const DivEdge cases[] = {
        {"DIVS 100000/7", true, 100000, 7, 0x537CD, X},
        {"DIVS 100000/3 overflows", true, 100000, 3, 100000, X | N | V},
        {"DIVS 0x80000000/-1 overflows", true, 0x80000000, 0xFFFF, 0x80000000, X | N | V},
        {"DIVS -7/2", true, static_cast<uint32_t>(-7), 2, 0xFFFFFFFD, X | N},
        {"DIVS 0/5", true, 0, 5, 0, X | Z},
        {"DIVS -32768 quotient", true, static_cast<uint32_t>(-65536), 2, 0x8000, X | N},
        {"DIVU 0x100000/1 overflows", false, 0x100000, 1, 0x100000, X | N | V},
        {"DIVU 0xFFFF0/0x10", false, 0xFFFF0, 0x10, 0xFFFF, X | N},
        {"DIVU 7/2", false, 7, 2, 0x10003, X},
    };
    for (const DivEdge& c : cases) {
        cpu.d[3] = static_cast<int32_t>(c.dividend);
        cpu_set_ccr(X | C | Z);
        if (c.is_signed) cpu_divs_w(3, c.divisor, 0x1234);
        else cpu_divu_w(3, c.divisor, 0x1234);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[3]), c.result) << c.what;
        EXPECT_EQ(cpu_ccr(), c.flags_after) << c.what;
    }
}

struct FatalThrown : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST(OpsEdges, DivisionByZeroIsFatalAndChangesNothing) {
    FatalHandler saved = fatal_handler;
    fatal_handler = [](const std::string& message) { throw FatalThrown(message); };
    for (bool is_signed : {true, false}) {
        cpu.d[2] = 1234;
        cpu_set_ccr(X | Z);
        try {
            if (is_signed) cpu_divs_w(2, 0x10000, 0x200104);  // only the low word counts
            else cpu_divu_w(2, 0, 0x200104);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalThrown& e) {
            EXPECT_STREQ(e.what(), "CPU exception 5 at 200104 (?)");
        }
        EXPECT_EQ(cpu.d[2], 1234);
        EXPECT_EQ(cpu_ccr(), X | Z);
    }
    fatal_handler = saved;
}

}  // namespace
