// The opcode table's decoder: lengths, kinds and control-flow targets of
// single instructions, and its lengths against every vector of the peer
// suite; the table's flag sets against what the interpreter does on those
// vectors, and their export for the translator.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/log.h"
#include "harness/m68k_vectors.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "machine/opcode_flags.h"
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

// ---- Flag sets -------------------------------------------------------------

struct FlagRunFatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What one instruction of a vector left behind.
struct FlagRunOutcome {
    bool fatal = false;
    uint32_t d[8], a[8], next = 0, ccr = 0, sr_system = 0;
    std::vector<uint8_t> memory;  // the vector's bytes, in its order
};

// Runs the vector's instruction on the interpreter with the condition codes
// `ccr` instead of its own.
FlagRunOutcome run_with_flags(const M68kVector& v, uint32_t ccr) {
    auto bytes = [&](auto&& each) {
        for (auto [address, byte] : v.initial.memory) each(address);
        for (auto [address, byte] : v.final.memory) each(address);
    };
    bytes([](uint32_t address) { cpu_write8(address, 0); });
    for (auto [address, byte] : v.initial.memory) cpu_write8(address, byte);
    const CpuState saved = cpu;
    for (int i = 0; i < 8; i++) {
        cpu.d[i] = static_cast<int32_t>(v.initial.d[i]);
        cpu.a[i] = v.initial.a[i];
    }
    cpu_set_sr((v.initial.sr & ~0x1Fu) | ccr);
    cpu.deadline = cpu.clock;
    const uint32_t saved_all = dispatch_state.interp_all;
    const FatalHandler saved_handler = log_state.fatal_handler;
    dispatch_state.interp_all = 1;
    log_state.fatal_handler = [](const std::string& message) { throw FlagRunFatal(message); };
    FlagRunOutcome out;
    try {
        out.next = m68k_interpret_one(v.initial.pc);
    } catch (const FlagRunFatal&) {
        out.fatal = true;
    }
    dispatch_state.interp_all = saved_all;
    log_state.fatal_handler = saved_handler;
    for (int i = 0; i < 8; i++) {
        out.d[i] = static_cast<uint32_t>(cpu.d[i]);
        out.a[i] = cpu.a[i];
    }
    out.ccr = cpu_ccr();
    out.sr_system = cpu.sr_system;
    bytes([&out](uint32_t address) { out.memory.push_back(static_cast<uint8_t>(cpu_read8(address))); });
    bytes([](uint32_t address) { cpu_write8(address, 0); });
    cpu = saved;
    return out;
}

bool same_but_flags(const FlagRunOutcome& x, const FlagRunOutcome& y) {
    for (int i = 0; i < 8; i++)
        if (x.d[i] != y.d[i] || x.a[i] != y.a[i]) return false;
    return x.next == y.next && x.sr_system == y.sr_system && x.memory == y.memory;
}

// A line of the export (machine/opcode_flags.tsv).
struct FlagLine {
    uint32_t mask, match;
    std::string mnemonic, size;
    uint8_t reads, writes, keeps;
    uint32_t ea, destination;  // masks of mode positions
    bool an_byte;
};

std::vector<FlagLine> flag_lines(const std::string& tsv) {
    auto flags = [](const std::string& letters) {
        uint8_t bits = 0;
        for (char c : letters) {
            const size_t at = std::string("xnzvc").find(c);
            if (at != std::string::npos) bits |= static_cast<uint8_t>(0x10 >> at);
        }
        return bits;
    };
    std::vector<FlagLine> lines;
    std::istringstream in(tsv);
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#' || text.rfind("step\t", 0) == 0) continue;
        std::istringstream fields(text);
        std::string mask, match, mnemonic, size, reads, writes, keeps, ea, destination, an_byte;
        fields >> mask >> match >> mnemonic >> size >> reads >> writes >> keeps >> ea >> destination >> an_byte;
        auto modes = [](const std::string& m) { return m == "-" ? 0u : static_cast<uint32_t>(std::stoul(m, nullptr, 16)); };
        lines.push_back({static_cast<uint32_t>(std::stoul(mask, nullptr, 16)),
                         static_cast<uint32_t>(std::stoul(match, nullptr, 16)), mnemonic, size, flags(reads),
                         flags(writes), flags(keeps), modes(ea), modes(destination), an_byte == "y"});
    }
    return lines;
}

// The line of an opcode word: the first whose mask and match take it.
const FlagLine* flag_line_of(const std::vector<FlagLine>& lines, uint32_t opcode) {
    for (const FlagLine& line : lines)
        if ((opcode & line.mask) == line.match) return &line;
    return nullptr;
}

// The operation size a line gives an opcode word (0 byte, 1 word, 2 long,
// 3 none or no valid size), read from its size column.
int line_size(const FlagLine& line, uint32_t opcode) {
    if (line.size == "b") return 0;
    if (line.size == "w") return 1;
    if (line.size == "l") return 2;
    if (line.size == "bwl") return opcode >> 6 & 3;
    if (line.size == "wl6") return opcode & 0x40 ? 2 : 1;
    if (line.size == "wl8") return opcode & 0x100 ? 2 : 1;
    if (line.size == "lb") return (opcode & 0x38) == 0 ? 2 : 0;
    return 3;
}

bool mode_allowed(uint32_t allowed, uint32_t mode, uint32_t reg) {
    const int position = m68k_ea_position(mode, reg);
    return position >= 0 && (allowed >> position & 1);
}

// The line of an opcode word as the translator finds it: the first whose
// mask and match take it with a valid size and modes it allows.
const FlagLine* full_line_of(const std::vector<FlagLine>& lines, uint32_t opcode) {
    for (const FlagLine& line : lines) {
        if ((opcode & line.mask) != line.match) continue;
        const int size = line_size(line, opcode);
        if (line.size == "bwl" && size == 3) continue;
        if (line.ea && !mode_allowed(line.ea, opcode >> 3 & 7, opcode & 7)) continue;
        if (line.ea && !line.an_byte && size == 0 && (opcode >> 3 & 7) == 1) continue;
        if (line.destination && !mode_allowed(line.destination, opcode >> 6 & 7, opcode >> 9 & 7)) continue;
        return &line;
    }
    return nullptr;
}

// On every vector: the flags outside the row's written set come out as they
// went in, and changing the flags outside its read set changes nothing else.
// Every flag a row says it writes is seen written (changed) by some vector;
// every flag a line of the export says it may keep is seen kept (it comes out
// as it went in, whichever way it went in) by some vector of that line.
TEST(M68kFlagTable, AgreesWithTheInterpreterOnTheVectors) {
    cpu_memory_allocate();
    const std::vector<FlagLine> lines = flag_lines(m68k_flag_table_tsv());
    int checked = 0, failures = 0;
    std::map<std::string, uint32_t> claimed, seen_changing;  // by mnemonic and flag sets
    std::map<const FlagLine*, uint32_t> seen_kept;
    for (const std::string& file : m68k_vector_files(std::string(TEST_DATA_DIR) + "/m68k")) {
        std::vector<M68kVector> vectors;
        std::string error;
        ASSERT_TRUE(m68k_load_vectors(file, vectors, error)) << error;
        for (const M68kVector& v : vectors) {
            for (auto [address, byte] : v.initial.memory) cpu_write8(address, byte);
            const uint16_t opcode = static_cast<uint16_t>(cpu_read16(v.initial.pc));
            for (auto [address, byte] : v.initial.memory) cpu_write8(address, 0);
            const M68kOpcodeInfo info = m68k_opcode_info(opcode);
            const uint32_t in = v.initial.sr & 0x1F, flipped = in ^ (~info.reads & 0x1Fu);
            const FlagRunOutcome first = run_with_flags(v, in), second = run_with_flags(v, flipped);
            if (first.fatal || second.fatal) continue;
            checked++;
            const std::string key = std::string(info.name) + " " + std::to_string(info.reads) + "/" +
                                    std::to_string(info.writes);
            claimed[key] = info.writes;
            seen_changing[key] |= (first.ccr ^ in) | (second.ccr ^ flipped);
            const FlagLine* line = flag_line_of(lines, opcode);
            ASSERT_NE(line, nullptr) << v.name;
            for (uint32_t flag = 1; flag <= kFlagX; flag <<= 1) {
                if (!(line->keeps & flag)) continue;
                const FlagRunOutcome other = run_with_flags(v, in ^ flag);
                if (!other.fatal && (first.ccr & flag) == (in & flag) && (other.ccr & flag) != (in & flag))
                    seen_kept[line] |= flag;
            }
            const uint32_t kept = ~info.writes & 0x1Fu;
            const bool agrees = (first.ccr & kept) == (in & kept) && (second.ccr & kept) == (flipped & kept) &&
                                (first.ccr & info.writes) == (second.ccr & info.writes) &&
                                same_but_flags(first, second);
            if (!agrees && ++failures <= 20)
                ADD_FAILURE() << v.name << ": reads " << int(info.reads) << " writes " << int(info.writes)
                              << "; flags " << in << " -> " << first.ccr << ", " << flipped << " -> " << second.ccr;
        }
    }
    EXPECT_GT(checked, 40000);
    EXPECT_EQ(failures, 0);
    for (const auto& [key, writes] : claimed)
        EXPECT_EQ(seen_changing[key] & writes, writes) << key << ": a flag it writes never changed";
    for (const FlagLine& line : lines)
        if (line.keeps) {
            EXPECT_EQ(seen_kept[&line], line.keeps) << line.mnemonic << " " << std::hex << line.match
                                                    << ": a flag it may keep was never kept";
        }
}

// The export: the committed file is the table's, and for every opcode word
// the first line that takes it gives the flag sets of its row.
TEST(M68kFlagTable, ExportIsCurrentAndFindsEachOpcodesRow) {
    const std::string exported = m68k_flag_table_tsv();
    std::ifstream file(std::string(TEST_DATA_DIR) + "/../../machine/opcode_flags.tsv", std::ios::binary);
    std::stringstream committed;
    committed << file.rdbuf();
    EXPECT_EQ(committed.str(), exported) << "machine/opcode_flags.tsv is stale: run tools/opcode-flags";

    const std::vector<FlagLine> lines = flag_lines(exported);
    for (const FlagLine& line : lines)  // a flag it may leave as it was is one it reads and may change
        EXPECT_EQ(line.keeps & ~(line.reads & line.writes), 0) << line.mnemonic << " " << std::hex << line.match;
    int failures = 0;
    for (uint32_t opcode = 0; opcode < 0x10000; opcode++) {
        const M68kOpcodeInfo info = m68k_opcode_info(static_cast<uint16_t>(opcode));
        if (info.op == M68kOp::kUnsupported) continue;
        const FlagLine* first = flag_line_of(lines, opcode);
        if ((!first || first->reads != info.reads || first->writes != info.writes || first->keeps != info.keeps) &&
            ++failures <= 20)
            ADD_FAILURE() << std::hex << "opcode " << opcode << " (" << info.name << ")";
    }
    EXPECT_EQ(failures, 0);
}

// The addressing rules of the export: with its size, mode and An-byte
// columns every opcode word takes the line of the interpreter's own row (the
// same mnemonic and operation size), and a word the interpreter does not run
// takes none; the step lines are the interpreter's increments, A7 moving by
// 2 in byte size. The translator classifies and steps by these columns.
TEST(M68kFlagTable, ExportGivesTheInterpretersAddressingRules) {
    const std::string exported = m68k_flag_table_tsv();
    const std::vector<FlagLine> lines = flag_lines(exported);
    int failures = 0;
    for (uint32_t opcode = 0; opcode < 0x10000; opcode++) {
        const M68kOpcodeInfo info = m68k_opcode_info(static_cast<uint16_t>(opcode));
        const FlagLine* line = full_line_of(lines, opcode);
        const bool agrees = info.op == M68kOp::kUnsupported
                                ? line == nullptr
                                : line && line->mnemonic.rfind(info.name, 0) == 0 &&
                                      line_size(*line, opcode) == info.size;
        if (!agrees && ++failures <= 20)
            ADD_FAILURE() << std::hex << "opcode " << opcode << " (" << info.name << ") takes "
                          << (line ? line->mnemonic : std::string("no line"));
    }
    EXPECT_EQ(failures, 0);
    EXPECT_NE(exported.find("step\tb\t1 1 1 1 1 1 1 2\nstep\tw\t2 2 2 2 2 2 2 2\nstep\tl\t4 4 4 4 4 4 4 4\n"),
              std::string::npos);
}

}  // namespace
