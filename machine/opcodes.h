// The 68000 instruction set as this machine runs it: one annotated table of
// encodings (machine/opcodes.cpp) classifies every opcode word once. The
// interpreter builds its handler and kind tables from it, and the decoder
// below reads single instructions from emulated memory (length, kind and
// control-flow targets) for whoever needs to follow code without running it.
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

// Effective-address mode as a position 0-11 (Dn, An, (An), (An)+, -(An),
// d16(An), d8(An,Xn), abs.W, abs.L, d16(PC), d8(PC,Xn), #imm); -1 for mode 7
// with register 5-7, which is none.
constexpr int m68k_ea_position(uint32_t mode, uint32_t reg) {
    return mode < 7 ? static_cast<int>(mode) : reg <= 4 ? static_cast<int>(7 + reg) : -1;
}

struct M68kOpcodeInfo {
    M68kOp op;
    const char* name;  // the mnemonic, lower case
    int size;          // 0 byte, 1 word, 2 long, 3 none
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
