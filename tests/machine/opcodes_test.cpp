// The opcode table's decoder: lengths, kinds and control-flow targets of
// single instructions, and its lengths against every vector of the peer
// suite.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "harness/m68k_vectors.h"
#include "machine/memory.h"
#include "machine/opcodes.h"

namespace {

struct DecodeCase {
    const char* what;
    uint32_t address;
    std::vector<uint16_t> words;
    uint32_t length;
    M68kFlow flow;
    uint32_t target;  // kBranch, kJump, kCall
};

void place(uint32_t address, const std::vector<uint16_t>& words) {
    for (uint16_t w : words) {
        cpu_write16(address, w);
        address += 2;
    }
}

TEST(M68kDecode, LengthsKindsAndTargets) {
    cpu_memory_allocate();
    const DecodeCase cases[] = {
        {"RTS", 0x1000, {0x4E75}, 2, M68kFlow::kReturn, 0},
        {"RTR", 0x1000, {0x4E77}, 2, M68kFlow::kReturn, 0},
        {"BSR.W", 0x1000, {0x6100, 0x0010}, 4, M68kFlow::kCall, 0x1012},
        {"BSR.S with 0xFF is -1", 0x1000, {0x61FF}, 2, M68kFlow::kCall, 0x1001},
        {"BNE.S to itself", 0x2000, {0x66FE}, 2, M68kFlow::kBranch, 0x2000},
        {"BRA.W", 0x2000, {0x6000, 0xFFFE}, 4, M68kFlow::kJump, 0x2000},
        {"DBF D0", 0x3000, {0x51C8, 0xFFFE}, 4, M68kFlow::kBranch, 0x3000},
        {"JSR abs.L", 0x1000, {0x4EB9, 0x0010, 0x0100}, 6, M68kFlow::kCall, 0x100100},
        {"JMP d16(PC)", 0x4000, {0x4EFA, 0x0010}, 4, M68kFlow::kJump, 0x4012},
        {"JMP (A0)", 0x4000, {0x4ED0}, 2, M68kFlow::kComputedJump, 0},
        {"JMP d8(PC,D0.W): a switch", 0x4000, {0x4EFB, 0x0000}, 4, M68kFlow::kComputedJump, 0},
        {"MOVE.L #imm,abs.L", 0x1000, {0x23FC, 1, 2, 0x0014, 0x0000}, 10, M68kFlow::kNext, 0},
        {"CMPI.W #5,abs.L", 0x1000, {0x0C79, 5, 0x0014, 0x0000}, 8, M68kFlow::kNext, 0},
        {"ORI.B #1,D0", 0x1000, {0x0000, 0x0001}, 4, M68kFlow::kNext, 0},
        {"BTST #3,d16(A0)", 0x1000, {0x0828, 3, 0x10}, 6, M68kFlow::kNext, 0},
        {"MOVEM.L regs,-(A7)", 0x1000, {0x48E7, 0xFFFE}, 4, M68kFlow::kNext, 0},
        {"LINK A5,#-8", 0x1000, {0x4E55, 0xFFF8}, 4, M68kFlow::kNext, 0},
        {"MOVEQ with bit 8 set", 0x1000, {0x7101}, 2, M68kFlow::kNext, 0},
        {"ILLEGAL", 0x1000, {0x4AFC}, 2, M68kFlow::kException, 0},
        {"line A", 0x1000, {0xA000}, 2, M68kFlow::kInvalid, 0},
        {"RTE", 0x1000, {0x4E73}, 2, M68kFlow::kInvalid, 0},
        {"CLR to an address register is none", 0x1000, {0x4248}, 2, M68kFlow::kInvalid, 0},
        {"mode 7 register 5 is none", 0x1000, {0x303D}, 2, M68kFlow::kInvalid, 0},
    };
    for (const DecodeCase& c : cases) {
        place(c.address, c.words);
        const M68kInstruction ins = m68k_decode(c.address);
        EXPECT_EQ(ins.length, c.length) << c.what;
        EXPECT_EQ(ins.flow, c.flow) << c.what;
        if (c.flow == M68kFlow::kBranch || c.flow == M68kFlow::kJump || c.flow == M68kFlow::kCall) {
            EXPECT_EQ(ins.target, c.target) << c.what;
        }
        EXPECT_EQ(ins.op == M68kOp::kUnsupported, c.flow == M68kFlow::kInvalid) << c.what;
        place(c.address, std::vector<uint16_t>(c.words.size(), 0));
    }
}

TEST(M68kDecode, TrapsAndComputedCallsTellTheirParts) {
    cpu_memory_allocate();
    place(0x1000, {0x4E45, 0x1234});  // TRAP #5, function 0x1234
    M68kInstruction trap = m68k_decode(0x1000);
    EXPECT_EQ(trap.flow, M68kFlow::kSystemTrap);
    EXPECT_EQ(trap.length, 4u);
    EXPECT_EQ(trap.trap, 5u);
    EXPECT_EQ(trap.trap_code, 0x1234u);
    // F$Exit and F$RTE do not come back; any other system call does.
    const struct {
        uint16_t code;
        M68kFlow flow;
    } calls[] = {{0x0006, M68kFlow::kSystemEnd}, {0x001E, M68kFlow::kSystemEnd}, {0x0053, M68kFlow::kSystemTrap}};
    for (const auto& c : calls) {
        place(0x1000, {0x4E40, c.code});
        EXPECT_EQ(m68k_decode(0x1000).flow, c.flow) << c.code;
    }
    place(0x1000, {0x4E45, 0x0006});  // TRAP #5 reaches its handler, whatever its code
    EXPECT_EQ(m68k_decode(0x1000).flow, M68kFlow::kSystemTrap);
    place(0x1000, {0x4EAE, 0x9000});  // JSR -28672(A6): a jump-table call
    M68kInstruction call = m68k_decode(0x1000);
    EXPECT_EQ(call.flow, M68kFlow::kComputedCall);
    EXPECT_EQ(call.length, 4u);
    EXPECT_EQ(call.ea_position, 5);
    EXPECT_EQ(call.ea_register, 6u);
    EXPECT_EQ(call.displacement, -28672);
    place(0x1000, {0, 0});
}

// Every instruction of the suite is one this machine executes, and one that
// goes on to the next instruction is as long as the processor took it to be.
TEST(M68kDecode, LengthsAgreeWithTheVectors) {
    cpu_memory_allocate();
    int checked = 0, failures = 0;
    for (const std::string& file : m68k_vector_files(std::string(TEST_DATA_DIR) + "/m68k")) {
        std::vector<M68kVector> vectors;
        std::string error;
        ASSERT_TRUE(m68k_load_vectors(file, vectors, error)) << error;
        for (const M68kVector& v : vectors) {
            for (auto [address, byte] : v.initial.memory) cpu_write8(address, byte);
            const M68kInstruction ins = m68k_decode(v.initial.pc);
            for (auto [address, byte] : v.initial.memory) cpu_write8(address, 0);
            if (ins.op == M68kOp::kUnsupported) {
                if (++failures <= 20) ADD_FAILURE() << v.name << ": not executed";
                continue;
            }
            if (ins.flow != M68kFlow::kNext) continue;
            checked++;
            if (ins.length != ((v.final.pc - v.initial.pc) & 0xFFFFFF) && ++failures <= 20)
                ADD_FAILURE() << v.name << ": length " << ins.length;
        }
    }
    EXPECT_GT(checked, 30000);
    EXPECT_EQ(failures, 0);
}

}  // namespace
