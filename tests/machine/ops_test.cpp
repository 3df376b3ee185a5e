// The operations on their own: against the peer suite's shift, rotate, BCD
// and DIVS vectors (register forms), and the edge cases as tables.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/log.h"
#include "harness/m68k_vectors.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/m68k_vector_overrides.h"
#include "machine/ops.h"

namespace {


// The vector's memory is a sparse list of address and byte pairs, so the big-endian opcode is put
// together by scanning for pc and pc + 1. Both addresses are cut to 24 bits, the width of the
// 68000 address bus, and a byte the list does not hold counts as 0.
uint32_t opcode_of(const M68kVector& v) {
    uint32_t high = 0, low = 0;
    for (auto [address, byte] : v.initial.memory) {
        if (address == (v.initial.pc & 0xFFFFFF)) high = byte;
        if (address == ((v.initial.pc + 1) & 0xFFFFFF)) low = byte;
    }
    return high << 8 | low;
}

// An address the vector does not list reads as 0. The mask lets callers pass a raw register
// result: a predecrement from 0 gives 0xFFFFFFFF, which is looked up as 0xFFFFFF.
uint8_t memory_byte(const M68kVectorState& state, uint32_t address) {
    for (auto [a, byte] : state.memory)
        if (a == (address & 0xFFFFFF)) return byte;
    return 0;
}

uint32_t word_after_opcode(const M68kVector& v) {
    return memory_byte(v.initial, v.initial.pc + 2) << 8 | memory_byte(v.initial, v.initial.pc + 3);
}

// Keeps only the five condition codes of SR; the system byte plays no part in these operations.
Flags flags_of(const M68kVectorState& state) { return cpu_flags_of(state.sr & 0x1F); }

// A default-constructed case has applies false, so a helper's "return {}" makes the test pass over
// that vector.
struct HelperCase {
    bool applies = false;     // the vector is a form this test computes directly
    uint32_t got = 0;         // the operation's result as the register or byte it writes
    uint32_t expected = 0;
    uint32_t flags = 0;       // the condition codes afterwards
};

// Indexed by the opcode's size field: 0 byte, 1 word, 2 long.
constexpr uint32_t kMasks[3] = {0xFF, 0xFFFF, 0xFFFFFFFF};

// Register shifts and rotates: Dy op= count.
HelperCase shift_case(const M68kVector& v) {
    uint32_t op = opcode_of(v);
    uint32_t size = (op >> 6) & 3;
    // Size 3 encodes the memory shifts, which have no data register to compare. It would also
    // index past the end of kMasks.
    if (size == 3) return {};
    // Bits 9-11 hold either a register number or the count itself, and bit 5 tells which. A
    // register count is taken modulo 64, so it may exceed the operand size; an immediate field of
    // 0 means 8.
    uint32_t count = (op >> 9) & 7;
    if (op & 0x20) count = v.initial.d[count] & 63;
    else if (count == 0) count = 8;
    uint32_t type = (op >> 3) & 3, direction = (op >> 8) & 1, reg = op & 7;
    // The table runs by type (AS, LS, ROX, RO), then right before left, then byte, word, long.
    // LSL.W has type 1, direction 1 and size 1, which gives (1 * 2 + 1) * 3 + 1 = 10, the same
    // slot as LSL_W in the edge test below.
    OpResult r = cpu_shift_table[(type * 2 + direction) * 3 + size](v.initial.d[reg], count, flags_of(v.initial));
    // Bits above the operand size must survive in the register. The value is ORed in, so the
    // operation has to return nothing outside its own size.
    return {true, (v.initial.d[reg] & ~kMasks[size]) | r.value, v.final.d[reg], cpu_ccr_of(r.flags)};
}

// ABCD, SBCD: Dx := Dx op Dy, or -(Ay),-(Ax) from memory.
HelperCase bcd_case(const M68kVector& v, bool add) {
    uint32_t op = opcode_of(v);
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    uint32_t d, s;
    uint32_t target_address = 0;
    if (op & 8) {
        // A byte predecrement moves A7 by 2 instead of 1, which keeps the stack pointer even.
        uint32_t ay = v.initial.a[ry] - (ry == 7 ? 2 : 1);
        // The source is decremented first. When both operands name the same register, the
        // destination starts from the already lowered address: with A0 = 0x1000 the source is at
        // 0xFFF and the destination at 0xFFE.
        uint32_t ax = (rx == ry ? ay : v.initial.a[rx]) - (rx == 7 ? 2 : 1);
        s = memory_byte(v.initial, ay);
        d = memory_byte(v.initial, ax);
        target_address = ax;
    } else {
        s = v.initial.d[ry] & 0xFF;
        d = v.initial.d[rx] & 0xFF;
    }
    OpResult r = add ? cpu_abcd(d, s, flags_of(v.initial)) : cpu_sbcd(d, s, flags_of(v.initial));
    uint32_t flags = cpu_ccr_of(r.flags);
    // In the memory form only the destination byte is compared; the decremented address registers
    // are not.
    if (op & 8) return {true, r.value, memory_byte(v.final, target_address), flags};
    return {true, (v.initial.d[rx] & ~0xFFu) | r.value, v.final.d[rx], flags};
}

// NBCD is 0 - Dy - X in decimal, so it goes through cpu_sbcd with a destination of 0. A non-zero
// mode field means a memory operand, and those vectors are left out.
HelperCase nbcd_case(const M68kVector& v) {
    uint32_t op = opcode_of(v);
    if ((op & 0x38) != 0) return {};
    uint32_t reg = op & 7;
    OpResult r = cpu_sbcd(0, v.initial.d[reg], flags_of(v.initial));
    return {true, (v.initial.d[reg] & ~0xFFu) | r.value, v.final.d[reg], cpu_ccr_of(r.flags)};
}

// DIVS.W Dy,Dx and DIVS.W #imm,Dx.
HelperCase divs_case(const M68kVector& v) {
    uint32_t op = opcode_of(v);
    uint32_t mode = (op >> 3) & 7, reg = op & 7, dx = (op >> 9) & 7;
    uint32_t divisor;
    // Mode 0 is Dy, and mode 7 with register 4 is an immediate, which sits in the word after the
    // opcode. Other addressing modes are not computed here.
    if (mode == 0) divisor = v.initial.d[reg] & 0xFFFF;
    else if (mode == 7 && reg == 4) divisor = word_after_opcode(v);
    else return {};
    // The last argument is the address reported if the divisor is zero. No flags go in, so the
    // result cannot carry the old X; it is ORed back from the initial SR.
    OpResult r = cpu_divs_w(v.initial.d[dx], divisor, v.initial.pc + 2);
    // X is never changed.
    return {true, r.value, v.final.d[dx], cpu_ccr_of(r.flags) | (v.initial.sr & 0x10)};
}

// The parameter is the family name, which is also the stem of its vector file.
struct OpsFamily : ::testing::TestWithParam<const char*> {};

TEST_P(OpsFamily, HelperAgreesWithVectors) {
    std::string family = GetParam();
    std::vector<M68kVector> vectors;
    std::string error;
    ASSERT_TRUE(m68k_load_vectors(kM68kVectorFolder + family + ".txt", vectors, error)) << error;
    int checked = 0, failures = 0;
    for (const M68kVector& v : vectors) {
        const M68kVectorOverride o = m68k_vector_override(v.name);
        // Overrides are looked up by vector name. A skipped vector counts neither as checked nor
        // as failed.
        if (o.skip) continue;
        HelperCase c;
        if (family == "ABCD") c = bcd_case(v, true);
        else if (family == "SBCD") c = bcd_case(v, false);
        else if (family == "NBCD") c = nbcd_case(v);
        else if (family == "DIVS") c = divs_case(v);
        else c = shift_case(v);
        if (!c.applies) continue;
        checked++;
        // Bits the override marks as unchecked are cleared on both sides, so they cannot cause a
        // mismatch.
        uint32_t flags = c.flags & ~o.unchecked_sr_bits, expected_flags = v.final.sr & 0x1F & ~o.unchecked_sr_bits;
        // The increment sits behind &&, so it runs for mismatches only. All of them are counted,
        // but just the first ten are printed.
        if ((c.got != c.expected || flags != expected_flags) && ++failures <= 10)
            ADD_FAILURE() << v.name << ": result " << std::hex << c.got << " expected " << c.expected << ", flags "
                          << flags << " expected " << expected_flags;
    }
    // Without this a family whose vectors were nearly all skipped or not applicable would pass
    // while testing next to nothing.
    EXPECT_GT(checked, 50);
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, OpsFamily,
                         ::testing::Values("ASL.b", "ASL.w", "ASL.l", "ASR.b", "ASR.w", "ASR.l", "LSL.b", "LSL.w",
                                           "LSL.l", "LSR.b", "LSR.w", "LSR.l", "ROL.b", "ROL.w", "ROL.l", "ROR.b",
                                           "ROR.w", "ROR.l", "ROXL.b", "ROXL.w", "ROXL.l", "ROXR.b", "ROXR.w",
                                           "ROXR.l", "ABCD", "SBCD", "NBCD", "DIVS"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "ASL.b" becomes "ASL_b".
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
    // The order must match the layout of cpu_shift_table, the same one that shift_case computes
    // from the opcode.
    enum { ASR_B, ASR_W, ASR_L, ASL_B, ASL_W, ASL_L, LSR_B, LSR_W, LSR_L, LSL_B, LSL_W, LSL_L,
           ROXR_B, ROXR_W, ROXR_L, ROXL_B, ROXL_W, ROXL_L, ROR_B, ROR_W, ROR_L, ROL_B, ROL_W, ROL_L };
    // C is the last bit shifted out: LSL.L of 1 by 32 pushes out the 1, by 33 a 0 follows it. ASL
    // sets V if the sign changes at any step, so 0x40 by 1 sets it and 0xC0 by 1 does not. ROXL.B
    // turns a ring of 9 bits, 8 plus X, so a count of 9 restores both. ROL and ROR leave X alone,
    // and a count of 0 leaves X as it was for every type.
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
        OpResult r = cpu_shift_table[c.index](c.value, c.count, cpu_flags_of(c.flags_before));
        EXPECT_EQ(r.value, c.result) << c.what;
        EXPECT_EQ(cpu_ccr_of(r.flags), c.flags_after) << c.what;
    }
}

struct BcdEdge {
    const char* what;
    bool add;
    uint32_t destination, source, flags_before;
    uint32_t result, flags_after;
};

TEST(OpsEdges, Bcd) {
    // Z is only ever cleared, so that a multi-byte number ends with Z set if all its bytes were
    // zero: 99+01 gives 00 but returns Z as it came in. For 45+38 the binary sum is 0x7D; its low
    // digit is above 9, so 6 is added, giving 0x83. NBCD rows use a destination of 0.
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
        Flags before = cpu_flags_of(c.flags_before);
        OpResult r = c.add ? cpu_abcd(c.destination, c.source, before) : cpu_sbcd(c.destination, c.source, before);
        EXPECT_EQ(r.value, c.result) << c.what;
        EXPECT_EQ(cpu_ccr_of(r.flags), c.flags_after) << c.what;
    }
}

struct DivEdge {
    const char* what;
    bool is_signed;
    uint32_t dividend, divisor;
    uint32_t result, flags_after;  // N Z V C; X is not the division's
};

TEST(OpsEdges, Division) {
    // The result holds the remainder in the high word and the quotient in the low word: 100000/7
    // is 14285 (0x37CD) remainder 5, so 0x537CD. The remainder takes the dividend's sign, so -7/2
    // gives -3 and -1. A quotient that does not fit 16 bits, such as 33333 for DIVS, returns the
    // dividend unchanged with N and V set.
    const DivEdge cases[] = {
        {"DIVS 100000/7", true, 100000, 7, 0x537CD, 0},
        {"DIVS 100000/3 overflows", true, 100000, 3, 100000, N | V},
        {"DIVS 0x80000000/-1 overflows", true, 0x80000000, 0xFFFF, 0x80000000, N | V},
        {"DIVS -7/2", true, static_cast<uint32_t>(-7), 2, 0xFFFFFFFD, N},
        {"DIVS 0/5", true, 0, 5, 0, Z},
        {"DIVS -32768 quotient", true, static_cast<uint32_t>(-65536), 2, 0x8000, N},
        {"DIVU 0x100000/1 overflows", false, 0x100000, 1, 0x100000, N | V},
        {"DIVU 0xFFFF0/0x10", false, 0xFFFF0, 0x10, 0xFFFF, N},
        {"DIVU 7/2", false, 7, 2, 0x10003, 0},
    };
    for (const DivEdge& c : cases) {
        OpResult r = c.is_signed ? cpu_divs_w(c.dividend, c.divisor, 0x1234) : cpu_divu_w(c.dividend, c.divisor, 0x1234);
        EXPECT_EQ(r.value, c.result) << c.what;
        EXPECT_EQ(cpu_ccr_of(r.flags), c.flags_after) << c.what;
    }
}

// The flag classes: each operation's result and the flags it writes (the
// others must come back clear); operations that keep a flag get it in.
struct FlagCase {
    const char* name;
    OpResult result;
    uint32_t value;
    uint32_t flags;
};

TEST(OpsFlags, FlagClasses) {
    const Flags xz = cpu_flags_of(X | Z), x = cpu_flags_of(X), z = cpu_flags_of(Z), none = cpu_flags_of(0);
    // cmp leaves X out where sub sets it with C. Bit numbers wrap at 32 for a register and at 8
    // for a memory byte, and Z tells the bit's state before the change, so bset of bit 9 on 0
    // returns 2 with Z set. muls reads low words only: 0x1234FFFF counts as -1.
    const FlagCase cases[] = {
        {"move.b: N and Z of the low byte", cpu_logic<kByte>(0x180), 0x80, N},
        {"tst.w of zero", cpu_logic<kWord>(0x10000), 0, Z},
        {"add.b overflow", cpu_add<kByte>(0x7F, 1), 0x80, N | V},
        {"add.b carry to zero", cpu_add<kByte>(0xFF, 1), 0, X | Z | C},
        {"add.w both signs", cpu_add<kWord>(0x8000, 0x8000), 0, X | Z | V | C},
        {"add.l", cpu_add<kLong>(1, 1), 2, 0},
        {"sub.l borrow", cpu_sub<kLong>(0, 1), 0xFFFFFFFF, X | N | C},
        {"sub.b overflow", cpu_sub<kByte>(0x80, 1), 0x7F, V},
        {"neg.b of 0x80", cpu_sub<kByte>(0, 0x80), 0x80, X | N | V | C},
        {"neg.w of zero", cpu_sub<kWord>(0, 0), 0, Z},
        {"cmp.w equal", cpu_cmp<kWord>(0x1234, 0x1234), 0, Z},
        {"cmp.b borrow", cpu_cmp<kByte>(1, 2), 0xFF, N | C},
        {"addx carries X in", cpu_addx<kByte>(0xFF, 0, xz), 0, X | Z | C},
        {"addx zero result keeps Z clear", cpu_addx<kWord>(0xFFFF, 0, x), 0, X | C},
        {"addx non-zero clears Z", cpu_addx<kLong>(1, 0, z), 1, 0},
        {"subx borrows X", cpu_subx<kByte>(0, 0, xz), 0xFF, X | N | C},
        {"negx of zero, X clear, keeps Z", cpu_subx<kLong>(0, 0, z), 0, Z},
        {"negx of zero with X", cpu_subx<kWord>(0, 0, xz), 0xFFFF, X | N | C},
        {"muls.w negative", cpu_muls(0x1234FFFF, 2), 0xFFFFFFFE, N},
        {"mulu.w large", cpu_mulu(0xFFFF, 0xFFFF), 0xFFFE0001, N},
        {"btst register bit 33 is bit 1", cpu_btst<kLong>(2, 33), 2, 0},
        {"bset memory bit 9 is bit 1", cpu_bset<kByte>(0, 9), 2, Z},
        {"bclr set bit", cpu_bclr<kLong>(0x80000000, 31), 0, 0},
        {"bchg", cpu_bchg<kByte>(0x01, 0), 0, 0},
        {"ext.w", cpu_ext_w(0x12345680), 0x1234FF80, N},
        {"ext.l", cpu_ext_l(0xFFFF7FFF), 0x7FFF, 0},
        {"swap", cpu_swap(0x0000ABCD), 0xABCD0000, N},
        {"tas tests, then sets bit 7", cpu_tas(0x00), 0x80, Z},
        {"tas of a negative byte", cpu_tas(0x80), 0x80, N},
        {"abcd of nothing keeps Z", cpu_abcd(0, 0, z), 0, Z},
        {"abcd of nothing, Z clear", cpu_abcd(0, 0, none), 0, 0},
    };
    for (const FlagCase& c : cases) {
        EXPECT_EQ(c.result.value, c.value) << c.name;
        EXPECT_EQ(cpu_ccr_of(c.result.flags), c.flags) << c.name;
    }
}

TEST(OpsFlags, SixteenConditions) {
    // Bit k set when condition k holds (T F HI LS CC CS NE EQ VC VS PL MI GE LT GT LE).
    const struct {
        // Conditions come in opposite pairs (k even, k + 1), so each mask holds exactly one bit of
        // every pair. With N and V both set, GE and GT hold because the two flags are equal.
        uint32_t ccr;
        uint16_t holds;
    } cases[] = {{0, 0x5555}, {X, 0x5555}, {C, 0x5569}, {Z, 0x9599}, {N, 0xA955}, {V, 0xA655}, {N | V, 0x5A55}};
    for (const auto& c : cases) {
        uint16_t holds = 0;
        for (uint32_t k = 0; k < 16; k++)
            if (cpu_condition(k, cpu_flags_of(c.ccr))) holds |= 1u << k;
        EXPECT_EQ(holds, c.holds) << "ccr " << c.ccr;
    }
}

TEST(OpsFlags, DbraCountsTheLowWordAndMergesKeepTheRest) {
    // cpu_dbra changes the register in place and returns true while the loop should go on, so a
    // count of 1 branches once more and a count of 0 ends the loop.
    uint32_t reg = 0x12340001;
    EXPECT_TRUE(cpu_dbra(reg));
    EXPECT_EQ(reg, 0x12340000u);
    EXPECT_FALSE(cpu_dbra(reg));  // 0 -> 0xFFFF falls through; the high word is untouched
    EXPECT_EQ(reg, 0x1234FFFFu);
    // The merge cuts the new value to the operand size first: of 0x1AB only 0xAB lands in the
    // register.
    EXPECT_EQ(cpu_merge<kByte>(reg, 0x1AB), 0x1234FFABu);
    EXPECT_EQ(cpu_merge<kWord>(reg, 0x5678), 0x12345678u);
}

// A type of its own, so the catch below takes only the error raised by the handler.
struct FatalThrown : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST(OpsEdges, DivisionByZeroIsFatal) {
    // Throwing from the handler brings control back out of the division before it can return a
    // result.
    log_state.fatal_handler = [](const std::string& message) { throw FatalThrown(message); };
    for (bool is_signed : {true, false}) {
        try {
            if (is_signed) cpu_divs_w(1234, 0x10000, 0x200104);  // only the low word counts
            else cpu_divu_w(1234, 0, 0x200104);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalThrown& e) {
            // Vector 5 is the 68000's divide-by-zero exception; the address is the third argument,
            // printed in hex.
            EXPECT_STREQ(e.what(), "CPU exception 5 at 200104 (?)");
        }
    }
    log_reset();
}

}  // namespace
