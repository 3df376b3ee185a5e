// The 68000 instruction set as this machine runs it: one annotated table of
// encodings (machine/opcodes.cpp) classifies every opcode word once. Each
// row also says which condition codes the instruction reads and writes, and
// how the interpreter runs it (its executor, and the fast path that the run
// loop specialises); the interpreter builds its tables from the rows, the
// translator reads the flag sets from their export (machine/opcode_flags.tsv),
// and the decoder below reads single instructions from emulated memory
// (length, kind and control-flow targets) for whoever needs to follow code
// without running it.
#pragma once
#include <cstdint>

// Every instruction the machine executes; kUnsupported for every other
// opcode word (the interpreter stops there with a fatal error).
enum class M68kOp : uint8_t {
    kUnsupported,
    // line 0
    kOri, kAndi, kSubi, kAddi, kEori, kCmpi, kOriCcr, kOriSr, kAndiCcr, kAndiSr, kEoriCcr, kEoriSr,
    kBtst, kBchg, kBclr, kBset, kMovep,
    // lines 1-3
    kMove, kMovea,
    // line 4
    kNegx, kMoveFromSr, kChk, kLea, kClr, kNeg, kMoveToCcr, kNot, kMoveToSr, kNbcd, kSwap, kPea, kExtW, kExtL,
    kMovemToMemory, kMovemToRegisters, kTst, kTas, kIllegal, kTrap, kLink, kUnlk, kNop, kRts, kRtr, kJsr, kJmp,
    // line 5
    kAddq, kSubq, kScc, kDbcc,
    // line 6
    kBcc, kBsr,
    // line 7
    kMoveq,
    // lines 8, 9, 11, 12, 13
    kDivu, kDivs, kSbcd, kOr, kSub, kSuba, kSubx, kCmp, kCmpa, kCmpm, kEor, kAnd, kMulu, kMuls, kAbcd, kExg, kAdd,
    kAdda, kAddx,
    // line 14
    kShiftRegister, kShiftMemory,
    kCount
};

// How control goes on after an instruction.
enum class M68kFlow : uint8_t {
    kInvalid,       // no instruction the machine executes
    kNext,          // on to the following instruction
    kBranch,        // Bcc, DBcc: to `target` or on
    kJump,          // BRA, JMP to a fixed address: to `target`
    kComputedJump,  // JMP through a register or a table in memory
    kCall,          // BSR, JSR to a fixed address: `target`, returning to the next
    kComputedCall,  // JSR through a register
    kReturn,        // RTS, RTR
    kSystemTrap,    // TRAP #n with its code word: #0 goes on after the call, #1-15 reach a handler
    kSystemEnd,     // TRAP #0 with F$Exit or F$RTE: the process ends, or interrupted code resumes
    kException,     // ILLEGAL: always fatal
};

// The condition of an instruction that has none (in block records: a block
// whose last instruction is no Bcc, DBcc or Scc).
constexpr uint8_t kNoCondition = 0xFF;
// What block records keep of a tested condition: the kind of instruction
// that tests it in the high nibble, the condition (0-15 as the 68000 encodes
// it) in the low one. A DBNE branches while its condition is false, so it is
// no BNE, though both end their block as a branch.
constexpr uint8_t kTestBcc = 0x00, kTestDbcc = 0x10, kTestScc = 0x20;

// Effective-address mode as a position 0-11 (Dn, An, (An), (An)+, -(An),
// d16(An), d8(An,Xn), abs.W, abs.L, d16(PC), d8(PC,Xn), #imm); -1 for mode 7
// with register 5-7, which is none.
constexpr int m68k_ea_position(uint32_t mode, uint32_t reg) {
    return mode < 7 ? static_cast<int>(mode) : reg <= 4 ? static_cast<int>(7 + reg) : -1;
}

// Flag sets as bits of the condition-code byte.
constexpr uint8_t kFlagX = 0x10, kFlagN = 0x08, kFlagZ = 0x04, kFlagV = 0x02, kFlagC = 0x01;
constexpr uint8_t kFlagsNZVC = 0x0F, kFlagsAll = 0x1F;

// The interpreter's fast paths: instructions it runs through executors
// specialised by size and addressing mode, most of them inline in its run
// loop. kFastNone runs the row's executor.
enum class InterpFastPath : uint8_t {
    kFastNone,
    kFastMove,           // MOVE, MOVEA
    kFastTest,           // TST
    kFastQuick,          // ADDQ, SUBQ
    kFastOr,             // OR, AND, ADD, SUB into a data register
    kFastAnd,
    kFastAdd,
    kFastSub,
    kFastAdda,           // ADDA, SUBA
    kFastSuba,
    kFastCompare,        // CMP
    kFastCompareMemory,  // CMPM
    kFastMoveq,
    kFastShiftRegister,  // shifts and rotates of a data register
    kFastBranch,         // Bcc, BRA
    kFastBsr,
    kFastDbcc,
    kFastRts,
};

// An executor runs the instruction whose opcode word is `op`, with `pc` the
// address after that word, and returns the next instruction's address (or
// PC_ALREADY_SET); `flow` tells the run loop the rest (machine/interp_executors.h).
struct InterpFlow;
using InterpExecutor = uint32_t (*)(uint32_t op, uint32_t pc, InterpFlow& flow);

struct M68kOpcodeInfo {
    M68kOp op;
    const char* name;  // the mnemonic, lower case
    int size;          // 0 byte, 1 word, 2 long, 3 none
    // The condition codes the instruction reads, those it may change, and
    // of those the ones it may also leave as they were (kFlag bits): Z of
    // ADDX, X of a shift by a register's count of 0, which are read too. The
    // others of `writes` it always writes; Bcc, DBcc and Scc read the flags
    // of their condition. The sets are the instruction's own: code it hands
    // control to (a call, return, trap, or the fatal check of CHK, DIVS, DIVU
    // and ILLEGAL) may read every flag.
    uint8_t reads;
    uint8_t writes;
    uint8_t keeps;
    InterpFastPath fast_path;
    InterpExecutor executor;  // null only where the fast path runs every case
};

// The classification of one opcode word.
M68kOpcodeInfo m68k_opcode_info(uint16_t opcode);

struct M68kInstruction {
    uint32_t address;
    uint32_t length;  // bytes, with extension words and a TRAP's code word
    uint16_t opcode;
    M68kOp op;
    const char* name;
    int size;
    M68kFlow flow;
    uint32_t target;     // kBranch, kJump, kCall: where control goes
    uint32_t trap;       // kSystemTrap: the trap number and its 16-bit code
    uint32_t trap_code;
    // kComputedJump, kComputedCall: the control address's mode position and
    // register (a jump-table call is d16(A6)) and its displacement.
    int ea_position;
    uint32_t ea_register;
    int32_t displacement;
};

// Decodes the instruction at `address` in emulated memory.
M68kInstruction m68k_decode(uint32_t address);

// What a Bcc, DBcc or Scc tests: its kind (kTestBcc, kTestDbcc, kTestScc)
// with its condition; kNoCondition for any other instruction (BRA and BSR
// included).
uint8_t m68k_condition(const M68kInstruction& ins);
