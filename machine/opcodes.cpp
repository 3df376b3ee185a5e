#include "machine/opcodes.h"

#include <array>
#include <cstdio>
#include <string>

#include "machine/interp_executors.h"
#include "machine/memory.h"
#include "machine/opcode_flags.h"
#include "machine/ops.h"

namespace {

// Sets of effective-address positions (bit n: position n of m68k_ea_position),
// named as the 68000's manual groups them.
constexpr uint16_t ea_bit(int position) { return static_cast<uint16_t>(1u << position); }
constexpr uint16_t kDn = ea_bit(0), kAn = ea_bit(1), kPost = ea_bit(3), kPre = ea_bit(4), kImm = ea_bit(11);
constexpr uint16_t kAll = 0xFFF;
constexpr uint16_t kData = kAll & ~kAn;
constexpr uint16_t kMemory = kData & ~kDn;
constexpr uint16_t kControl = kMemory & ~(kPost | kPre | kImm);
constexpr uint16_t kAlterable = kAll & ~(ea_bit(9) | ea_bit(10) | kImm);
constexpr uint16_t kDataAlterable = kAlterable & ~kAn;
constexpr uint16_t kMemoryAlterable = kDataAlterable & ~kDn;
constexpr uint16_t kControlAlterable = kControl & kAlterable;

// Where the operation size comes from.
enum SizeRule : uint8_t {
    kSizeNone,
    kSizeByte,
    kSizeWord,
    kSizeLong,
    kSizeBits76,      // 00 byte, 01 word, 10 long; 11 is no such instruction
    kSizeBit6,        // MOVEM: word or long
    kSizeBit8,        // ADDA, SUBA, CMPA: word or long
    kSizeBitOperand,  // bit operations: long on a data register, byte in memory
};

// What the instruction reads before its effective address.
enum Extension : uint8_t {
    kExtNone,
    kExtImmediate,  // data of the operation size (a byte in the low half of a word)
    kExtWord,       // one word: a bit number, a register mask, a displacement, an immediate for CCR or SR
    kExtTrapCode,   // the system's code word after a TRAP
    kExtBranch,     // Bcc, BRA, BSR: an 8-bit displacement in the opcode, 0 meaning a 16-bit one follows
};

struct OpcodeRow {
    uint16_t mask, match;
    M68kOp op;
    const char* name;
    SizeRule size;
    uint16_t ea;           // allowed positions of the effective address in bits 5-0 (0: none there)
    uint16_t destination;  // MOVE's destination in bits 11-6 (0: none)
    Extension extension;
    M68kFlow flow;
    uint8_t reads, writes;  // condition codes (kFlag bits, or kCondition)
    uint8_t keeps;          // of those written, the ones it may leave as they were
    InterpFastPath fast_path;
    InterpExecutor executor;
    bool byte_an = true;   // false: no address register operand in byte size
};

// Flag sets of the rows; kCondition reads the flags that the condition in
// bits 11-8 tests.
constexpr uint8_t kNone = 0, kX = kFlagX, kZ = kFlagZ, kXZ = kFlagX | kFlagZ, kNZVC = kFlagsNZVC,
                  kXNZVC = kFlagsAll, kCondition = 0x80;

using enum M68kOp;
using enum M68kFlow;
using enum InterpFastPath;

// The first row that matches an opcode, with a valid size and valid
// addressing modes, classifies it. Encodings that no row takes are not
// executed (lines A and F, RESET, STOP, RTE, TRAPV, MOVE USP and others).
// Columns: mask, match, operation, mnemonic, size, effective address,
// MOVE's destination, extension words, flow, flags read, written and kept,
// the interpreter's fast path and executor, and whether a byte may name An.
constexpr OpcodeRow kRows[] = {
    // line 0: immediates, bit operations, MOVEP
    {0xFFFF, 0x003C, kOriCcr, "ori", kSizeByte, 0, 0, kExtWord, kNext, kXNZVC, kXNZVC, kNone, kFastNone, interp_exec_status_immediate},
    {0xFFFF, 0x007C, kOriSr, "ori", kSizeWord, 0, 0, kExtWord, kNext, kXNZVC, kXNZVC, kNone, kFastNone, interp_exec_status_immediate},
    {0xFFFF, 0x023C, kAndiCcr, "andi", kSizeByte, 0, 0, kExtWord, kNext, kXNZVC, kXNZVC, kNone, kFastNone, interp_exec_status_immediate},
    {0xFFFF, 0x027C, kAndiSr, "andi", kSizeWord, 0, 0, kExtWord, kNext, kXNZVC, kXNZVC, kNone, kFastNone, interp_exec_status_immediate},
    {0xFFFF, 0x0A3C, kEoriCcr, "eori", kSizeByte, 0, 0, kExtWord, kNext, kXNZVC, kXNZVC, kNone, kFastNone, interp_exec_status_immediate},
    {0xFFFF, 0x0A7C, kEoriSr, "eori", kSizeWord, 0, 0, kExtWord, kNext, kXNZVC, kXNZVC, kNone, kFastNone, interp_exec_status_immediate},
    {0xFF00, 0x0000, kOri, "ori", kSizeBits76, kDataAlterable, 0, kExtImmediate, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_immediate},
    {0xFF00, 0x0200, kAndi, "andi", kSizeBits76, kDataAlterable, 0, kExtImmediate, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_immediate},
    {0xFF00, 0x0400, kSubi, "subi", kSizeBits76, kDataAlterable, 0, kExtImmediate, kNext, kNone, kXNZVC, kNone, kFastNone, interp_exec_immediate},
    {0xFF00, 0x0600, kAddi, "addi", kSizeBits76, kDataAlterable, 0, kExtImmediate, kNext, kNone, kXNZVC, kNone, kFastNone, interp_exec_immediate},
    {0xFF00, 0x0A00, kEori, "eori", kSizeBits76, kDataAlterable, 0, kExtImmediate, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_immediate},
    {0xFF00, 0x0C00, kCmpi, "cmpi", kSizeBits76, kDataAlterable, 0, kExtImmediate, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_immediate},
    {0xFFC0, 0x0800, kBtst, "btst", kSizeBitOperand, kData & ~kImm, 0, kExtWord, kNext, kNone, kZ, kNone, kFastNone, interp_exec_bit},
    {0xFFC0, 0x0840, kBchg, "bchg", kSizeBitOperand, kDataAlterable, 0, kExtWord, kNext, kNone, kZ, kNone, kFastNone, interp_exec_bit},
    {0xFFC0, 0x0880, kBclr, "bclr", kSizeBitOperand, kDataAlterable, 0, kExtWord, kNext, kNone, kZ, kNone, kFastNone, interp_exec_bit},
    {0xFFC0, 0x08C0, kBset, "bset", kSizeBitOperand, kDataAlterable, 0, kExtWord, kNext, kNone, kZ, kNone, kFastNone, interp_exec_bit},
    {0xF138, 0x0108, kMovep, "movep", kSizeBit6, 0, 0, kExtWord, kNext, kNone, kNone, kNone, kFastNone, interp_exec_movep},
    {0xF1C0, 0x0100, kBtst, "btst", kSizeBitOperand, kData, 0, kExtNone, kNext, kNone, kZ, kNone, kFastNone, interp_exec_bit},
    {0xF1C0, 0x0140, kBchg, "bchg", kSizeBitOperand, kDataAlterable, 0, kExtNone, kNext, kNone, kZ, kNone, kFastNone, interp_exec_bit},
    {0xF1C0, 0x0180, kBclr, "bclr", kSizeBitOperand, kDataAlterable, 0, kExtNone, kNext, kNone, kZ, kNone, kFastNone, interp_exec_bit},
    {0xF1C0, 0x01C0, kBset, "bset", kSizeBitOperand, kDataAlterable, 0, kExtNone, kNext, kNone, kZ, kNone, kFastNone, interp_exec_bit},
    // lines 1-3: MOVE and MOVEA
    {0xF1C0, 0x2040, kMovea, "movea", kSizeLong, kAll, 0, kExtNone, kNext, kNone, kNone, kNone, kFastMove, nullptr},
    {0xF1C0, 0x3040, kMovea, "movea", kSizeWord, kAll, 0, kExtNone, kNext, kNone, kNone, kNone, kFastMove, nullptr},
    {0xF000, 0x1000, kMove, "move", kSizeByte, kAll, kDataAlterable, kExtNone, kNext, kNone, kNZVC, kNone, kFastMove, nullptr, false},
    {0xF000, 0x2000, kMove, "move", kSizeLong, kAll, kDataAlterable, kExtNone, kNext, kNone, kNZVC, kNone, kFastMove, nullptr},
    {0xF000, 0x3000, kMove, "move", kSizeWord, kAll, kDataAlterable, kExtNone, kNext, kNone, kNZVC, kNone, kFastMove, nullptr},
    // line 4
    {0xFFC0, 0x40C0, kMoveFromSr, "move", kSizeWord, kDataAlterable, 0, kExtNone, kNext, kXNZVC, kNone, kNone, kFastNone, interp_exec_move_from_sr},
    {0xFF00, 0x4000, kNegx, "negx", kSizeBits76, kDataAlterable, 0, kExtNone, kNext, kXZ, kXNZVC, kZ, kFastNone, interp_exec_unary},
    {0xF1C0, 0x4180, kChk, "chk", kSizeWord, kData, 0, kExtNone, kNext, kNone, kNone, kNone, kFastNone, interp_exec_chk},
    {0xF1C0, 0x41C0, kLea, "lea", kSizeLong, kControl, 0, kExtNone, kNext, kNone, kNone, kNone, kFastNone, interp_exec_lea},
    {0xFF00, 0x4200, kClr, "clr", kSizeBits76, kDataAlterable, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_unary},
    {0xFFC0, 0x44C0, kMoveToCcr, "move", kSizeWord, kData, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastNone, interp_exec_move_to_ccr},
    {0xFF00, 0x4400, kNeg, "neg", kSizeBits76, kDataAlterable, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastNone, interp_exec_unary},
    {0xFFC0, 0x46C0, kMoveToSr, "move", kSizeWord, kData, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastNone, interp_exec_move_to_sr},
    {0xFF00, 0x4600, kNot, "not", kSizeBits76, kDataAlterable, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_unary},
    {0xFFC0, 0x4800, kNbcd, "nbcd", kSizeByte, kDataAlterable, 0, kExtNone, kNext, kXZ, kXNZVC, kZ, kFastNone, interp_exec_nbcd},
    {0xFFF8, 0x4840, kSwap, "swap", kSizeLong, 0, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_swap},
    {0xFFC0, 0x4840, kPea, "pea", kSizeLong, kControl, 0, kExtNone, kNext, kNone, kNone, kNone, kFastNone, interp_exec_pea},
    {0xFFF8, 0x4880, kExtW, "ext", kSizeWord, 0, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_ext},
    {0xFFF8, 0x48C0, kExtL, "ext", kSizeLong, 0, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_ext},
    {0xFF80, 0x4880, kMovemToMemory, "movem", kSizeBit6, kControlAlterable | kPre, 0, kExtWord, kNext, kNone, kNone, kNone, kFastNone, interp_exec_movem},
    {0xFFFF, 0x4AFC, kIllegal, "illegal", kSizeNone, 0, 0, kExtNone, kException, kNone, kNone, kNone, kFastNone, interp_exec_illegal},
    {0xFFC0, 0x4AC0, kTas, "tas", kSizeByte, kDataAlterable, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_tas},
    {0xFF00, 0x4A00, kTst, "tst", kSizeBits76, kDataAlterable, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastTest, interp_exec_unary},
    {0xFF80, 0x4C80, kMovemToRegisters, "movem", kSizeBit6, kControl | kPost, 0, kExtWord, kNext, kNone, kNone, kNone, kFastNone, interp_exec_movem},
    {0xFFF0, 0x4E40, kTrap, "trap", kSizeNone, 0, 0, kExtTrapCode, kSystemTrap, kNone, kNone, kNone, kFastNone, interp_exec_trap},
    {0xFFF8, 0x4E50, kLink, "link", kSizeWord, 0, 0, kExtWord, kNext, kNone, kNone, kNone, kFastNone, interp_exec_link},
    {0xFFF8, 0x4E58, kUnlk, "unlk", kSizeLong, 0, 0, kExtNone, kNext, kNone, kNone, kNone, kFastNone, interp_exec_unlk},
    {0xFFFF, 0x4E71, kNop, "nop", kSizeNone, 0, 0, kExtNone, kNext, kNone, kNone, kNone, kFastNone, interp_exec_nop},
    {0xFFFF, 0x4E75, kRts, "rts", kSizeNone, 0, 0, kExtNone, kReturn, kNone, kNone, kNone, kFastRts, interp_exec_rts},
    {0xFFFF, 0x4E77, kRtr, "rtr", kSizeNone, 0, 0, kExtNone, kReturn, kNone, kXNZVC, kNone, kFastNone, interp_exec_rtr},
    {0xFFC0, 0x4E80, kJsr, "jsr", kSizeNone, kControl, 0, kExtNone, kComputedCall, kNone, kNone, kNone, kFastNone, interp_exec_jsr},
    {0xFFC0, 0x4EC0, kJmp, "jmp", kSizeNone, kControl, 0, kExtNone, kComputedJump, kNone, kNone, kNone, kFastNone, interp_exec_jmp},
    // line 5: ADDQ and SUBQ to an address register change all 32 bits and no flag
    {0xF0F8, 0x50C8, kDbcc, "db", kSizeWord, 0, 0, kExtWord, kBranch, kCondition, kNone, kNone, kFastDbcc, interp_exec_dbcc},
    {0xF0C0, 0x50C0, kScc, "s", kSizeByte, kDataAlterable, 0, kExtNone, kNext, kCondition, kNone, kNone, kFastNone, interp_exec_scc},
    {0xF138, 0x5008, kAddq, "addq", kSizeBits76, kAn, 0, kExtNone, kNext, kNone, kNone, kNone, kFastQuick, nullptr, false},
    {0xF138, 0x5108, kSubq, "subq", kSizeBits76, kAn, 0, kExtNone, kNext, kNone, kNone, kNone, kFastQuick, nullptr, false},
    {0xF100, 0x5000, kAddq, "addq", kSizeBits76, kAlterable, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastQuick, nullptr, false},
    {0xF100, 0x5100, kSubq, "subq", kSizeBits76, kAlterable, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastQuick, nullptr, false},
    // line 6: BSR, then BRA (condition 0) and Bcc
    {0xFF00, 0x6100, kBsr, "bsr", kSizeNone, 0, 0, kExtBranch, kCall, kNone, kNone, kNone, kFastBsr, interp_exec_branch},
    {0xF000, 0x6000, kBcc, "b", kSizeNone, 0, 0, kExtBranch, kBranch, kCondition, kNone, kNone, kFastBranch, interp_exec_branch},
    // line 7: MOVEQ; bit 8 is not examined
    {0xF000, 0x7000, kMoveq, "moveq", kSizeLong, 0, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastMoveq, interp_exec_moveq},
    // line 8
    {0xF1C0, 0x80C0, kDivu, "divu", kSizeWord, kData, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_divu},
    {0xF1C0, 0x81C0, kDivs, "divs", kSizeWord, kData, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_divs},
    {0xF1F0, 0x8100, kSbcd, "sbcd", kSizeByte, 0, 0, kExtNone, kNext, kXZ, kXNZVC, kZ, kFastNone, interp_exec_sbcd},
    {0xF100, 0x8000, kOr, "or", kSizeBits76, kData, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastOr, interp_exec_or},
    {0xF100, 0x8100, kOr, "or", kSizeBits76, kMemoryAlterable, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_or},
    // line 9
    {0xF0C0, 0x90C0, kSuba, "suba", kSizeBit8, kAll, 0, kExtNone, kNext, kNone, kNone, kNone, kFastSuba, nullptr},
    {0xF130, 0x9100, kSubx, "subx", kSizeBits76, 0, 0, kExtNone, kNext, kXZ, kXNZVC, kZ, kFastNone, interp_exec_subx},
    {0xF100, 0x9000, kSub, "sub", kSizeBits76, kAll, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastSub, interp_exec_sub, false},
    {0xF100, 0x9100, kSub, "sub", kSizeBits76, kMemoryAlterable, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastNone, interp_exec_sub},
    // line 11
    {0xF0C0, 0xB0C0, kCmpa, "cmpa", kSizeBit8, kAll, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_cmpa},
    {0xF138, 0xB108, kCmpm, "cmpm", kSizeBits76, 0, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastCompareMemory, nullptr},
    {0xF100, 0xB000, kCmp, "cmp", kSizeBits76, kAll, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastCompare, nullptr, false},
    {0xF100, 0xB100, kEor, "eor", kSizeBits76, kDataAlterable, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_eor},
    // line 12
    {0xF1C0, 0xC0C0, kMulu, "mulu", kSizeWord, kData, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_mulu},
    {0xF1C0, 0xC1C0, kMuls, "muls", kSizeWord, kData, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_muls},
    {0xF1F0, 0xC100, kAbcd, "abcd", kSizeByte, 0, 0, kExtNone, kNext, kXZ, kXNZVC, kZ, kFastNone, interp_exec_abcd},
    {0xF1F8, 0xC140, kExg, "exg", kSizeLong, 0, 0, kExtNone, kNext, kNone, kNone, kNone, kFastNone, interp_exec_exg},
    {0xF1F8, 0xC148, kExg, "exg", kSizeLong, 0, 0, kExtNone, kNext, kNone, kNone, kNone, kFastNone, interp_exec_exg},
    {0xF1F8, 0xC188, kExg, "exg", kSizeLong, 0, 0, kExtNone, kNext, kNone, kNone, kNone, kFastNone, interp_exec_exg},
    {0xF100, 0xC000, kAnd, "and", kSizeBits76, kData, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastAnd, interp_exec_and},
    {0xF100, 0xC100, kAnd, "and", kSizeBits76, kMemoryAlterable, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_and},
    // line 13
    {0xF0C0, 0xD0C0, kAdda, "adda", kSizeBit8, kAll, 0, kExtNone, kNext, kNone, kNone, kNone, kFastAdda, nullptr},
    {0xF130, 0xD100, kAddx, "addx", kSizeBits76, 0, 0, kExtNone, kNext, kXZ, kXNZVC, kZ, kFastNone, interp_exec_addx},
    {0xF100, 0xD000, kAdd, "add", kSizeBits76, kAll, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastAdd, interp_exec_add, false},
    {0xF100, 0xD100, kAdd, "add", kSizeBits76, kMemoryAlterable, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastNone, interp_exec_add},
    // line 14: a memory word by one place (types 0-3 in bits 10-9), or a data
    // register by a count in bits 11-9 or in Dx (bit 5) of a type in bits 4-3.
    // A shift by a register's count keeps X for a count of 0 (so reads it);
    // the rotates through X read it; the plain rotates leave it.
    {0xFEC0, 0xE0C0, kShiftMemory, "as", kSizeWord, kMemoryAlterable, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastNone, interp_exec_shift_memory},
    {0xFEC0, 0xE2C0, kShiftMemory, "ls", kSizeWord, kMemoryAlterable, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastNone, interp_exec_shift_memory},
    {0xFEC0, 0xE4C0, kShiftMemory, "rox", kSizeWord, kMemoryAlterable, 0, kExtNone, kNext, kX, kXNZVC, kNone, kFastNone, interp_exec_shift_memory},
    {0xFEC0, 0xE6C0, kShiftMemory, "ro", kSizeWord, kMemoryAlterable, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastNone, interp_exec_shift_memory},
    {0xF038, 0xE000, kShiftRegister, "as", kSizeBits76, 0, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastShiftRegister, interp_exec_shift_register},
    {0xF038, 0xE008, kShiftRegister, "ls", kSizeBits76, 0, 0, kExtNone, kNext, kNone, kXNZVC, kNone, kFastShiftRegister, interp_exec_shift_register},
    {0xF038, 0xE020, kShiftRegister, "as", kSizeBits76, 0, 0, kExtNone, kNext, kX, kXNZVC, kX, kFastShiftRegister, interp_exec_shift_register},
    {0xF038, 0xE028, kShiftRegister, "ls", kSizeBits76, 0, 0, kExtNone, kNext, kX, kXNZVC, kX, kFastShiftRegister, interp_exec_shift_register},
    {0xF038, 0xE010, kShiftRegister, "rox", kSizeBits76, 0, 0, kExtNone, kNext, kX, kXNZVC, kNone, kFastShiftRegister, interp_exec_shift_register},
    {0xF038, 0xE030, kShiftRegister, "rox", kSizeBits76, 0, 0, kExtNone, kNext, kX, kXNZVC, kX, kFastShiftRegister, interp_exec_shift_register},
    {0xF018, 0xE018, kShiftRegister, "ro", kSizeBits76, 0, 0, kExtNone, kNext, kNone, kNZVC, kNone, kFastShiftRegister, interp_exec_shift_register},
};

int size_of(const OpcodeRow& row, uint32_t opcode) {
    switch (row.size) {
    case kSizeByte: return kByte;
    case kSizeWord: return kWord;
    case kSizeLong: return kLong;
    case kSizeBits76: return opcode >> 6 & 3;
    case kSizeBit6: return opcode & 0x40 ? kLong : kWord;
    case kSizeBit8: return opcode & 0x100 ? kLong : kWord;
    case kSizeBitOperand: return (opcode & 0x38) == 0 ? kLong : kByte;
    default: return 3;
    }
}

bool ea_allowed(uint16_t allowed, uint32_t mode, uint32_t reg, int size, bool byte_an) {
    int position = m68k_ea_position(mode, reg);
    if (position < 0 || !(allowed & ea_bit(position))) return false;
    return byte_an || position != 1 || size != kByte;
}

bool row_takes(const OpcodeRow& row, uint32_t opcode) {
    if ((opcode & row.mask) != row.match) return false;
    int size = size_of(row, opcode);
    if (size == 3 && row.size == kSizeBits76) return false;
    if (row.ea && !ea_allowed(row.ea, opcode >> 3 & 7, opcode & 7, size, row.byte_an)) return false;
    if (row.destination && !ea_allowed(row.destination, opcode >> 6 & 7, opcode >> 9 & 7, size, true)) return false;
    return true;
}

constexpr OpcodeRow kUnsupportedRow = {0,     0,     kUnsupported, "?",       kSizeNone, 0, 0, kExtNone, kInvalid,
                                       kNone, kNone, kNone, kFastNone, interp_exec_unsupported};

struct Classification {
    std::array<uint8_t, 65536> row;  // index into kRows, or kNoRow
    static constexpr uint8_t kNoRow = std::size(kRows);
    static_assert(std::size(kRows) < 255);

    // Each word goes to the first row that takes it. Only the words that
    // agree with a row's match on its mask can be its own, so each row walks
    // those (every setting of the bits outside its mask), from the last row
    // to the first, a later row's word taken over by an earlier one that
    // takes it too: a few words per row instead of every row for every word,
    // which made this most of the program's start.
    Classification() {
        row.fill(kNoRow);
        for (size_t i = std::size(kRows); i-- > 0;) {
            const OpcodeRow& r = kRows[i];
            const uint32_t free_bits = ~static_cast<uint32_t>(r.mask) & 0xFFFF;
            uint32_t bits = 0;
            do {
                const uint32_t opcode = (r.match & r.mask) | bits;
                if (row_takes(r, opcode)) row[opcode] = static_cast<uint8_t>(i);
                bits = (bits - free_bits) & free_bits;  // the next setting of the free bits
            } while (bits != 0);
        }
    }
    const OpcodeRow& row_of(uint16_t opcode) const {
        return row[opcode] == kNoRow ? kUnsupportedRow : kRows[row[opcode]];
    }
};

// Built on first use: the interpreter's tables are built from it while the
// program starts, in one pass over the rows.
const Classification& classification() {
    static const Classification table;
    return table;
}

uint32_t ea_extension_bytes(int position, int size) {
    switch (position) {
    case 5: case 6: case 7: case 9: case 10: return 2;
    case 8: return 4;
    case 11: return size == kLong ? 4 : 2;
    default: return 0;
    }
}

// The flags each condition tests: those whose change turns the outcome for
// some values of the others.
constexpr std::array<uint8_t, 16> kConditionReads = [] {
    std::array<uint8_t, 16> reads{};
    for (uint32_t cc = 0; cc < 16; cc++)
        for (uint32_t ccr = 0; ccr < 16; ccr++)
            for (uint8_t flag : {kFlagN, kFlagZ, kFlagV, kFlagC})
                if (cpu_condition(cc, cpu_flags_of(ccr)) != cpu_condition(cc, cpu_flags_of(ccr ^ flag)))
                    reads[cc] |= flag;
    return reads;
}();

uint8_t reads_of(const OpcodeRow& row, uint32_t opcode) {
    return row.reads == kCondition ? kConditionReads[opcode >> 8 & 15] : row.reads;
}

// The export's flag sets: letters in the order of the condition-code byte.
std::string flag_letters(uint8_t flags) {
    std::string letters;
    for (int bit = 4; bit >= 0; bit--)
        if (flags >> bit & 1) letters += "xnzvc"[4 - bit];
    return letters.empty() ? "-" : letters;
}

const char* size_letters(SizeRule rule) {
    switch (rule) {
    case kSizeByte: return "b";
    case kSizeWord: return "w";
    case kSizeLong: return "l";
    case kSizeBits76: return "bwl";
    case kSizeBit6: return "wl6";
    case kSizeBit8: return "wl8";
    case kSizeBitOperand: return "lb";
    default: return "-";
    }
}

constexpr const char* kConditionNames[16] = {"t", "f", "hi", "ls", "cc", "cs", "ne", "eq",
                                             "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"};

}  // namespace

M68kOpcodeInfo m68k_opcode_info(uint16_t opcode) {
    const OpcodeRow& row = classification().row_of(opcode);
    return {row.op,    row.name,  size_of(row, opcode), reads_of(row, opcode), row.writes,
            row.keeps, row.fast_path, row.executor};
}

std::string m68k_flag_table_tsv() {
    std::string out =
        "# The condition codes each 68000 instruction reads and writes, from the opcode table (machine/opcodes.cpp;\n"
        "# tools/opcode-flags writes this file). One line per row in the table's order, a row that reads its\n"
        "# condition once per condition: the first line whose mask and match take an opcode word is its row.\n"
        "# writes: every flag the instruction may change. keeps: those of them it may also leave as they were\n"
        "# (Z of ADDX, X of a shift by a register's count of 0), which it therefore reads too; the others it\n"
        "# always writes. The sets are the instruction's own: code it hands control to (a call, return, trap,\n"
        "# or the fatal check of CHK, DIVS, DIVU and ILLEGAL) may read every flag.\n"
        "# Sizes: b, w, l, bwl (bits 7-6, 11 being no instruction), wl6 and wl8 (bit 6 or bit 8: word or\n"
        "# long), lb (long on a data register, byte in memory).\n"
        "# ea: the addressing modes the effective address in bits 5-0 may use, destination: those MOVE's\n"
        "# destination in bits 11-6 may use, as a mask of mode positions (bit n: position n of Dn, An, (An),\n"
        "# (An)+, -(An), d16(An), d8(An,Xn), abs.W, abs.L, d16(PC), d8(PC,Xn), #imm); - where there is none.\n"
        "# an_byte: n where the effective address may not be An in byte size. A word takes the first line\n"
        "# whose mask and match take it, with a valid size and modes its line allows.\n"
        "# step lines: by how many bytes (An)+ and -(An) move A0 to A7 in each size.\n"
        "# mask\tmatch\tmnemonic\tsize\treads\twrites\tkeeps\tea\tdestination\tan_byte\n";
    auto modes = [](uint16_t allowed) {
        char mask[8];
        std::snprintf(mask, sizeof mask, "%03x", allowed);
        return allowed ? std::string(mask) : std::string("-");
    };
    auto line = [&out, &modes](const OpcodeRow& row, uint32_t mask, uint32_t match, const std::string& mnemonic,
                               uint8_t reads) {
        char numbers[16];
        std::snprintf(numbers, sizeof numbers, "%04x\t%04x\t", mask, match);
        out += numbers + mnemonic + "\t" + size_letters(row.size) + "\t" + flag_letters(reads) + "\t" +
               flag_letters(row.writes) + "\t" + flag_letters(row.keeps) + "\t" + modes(row.ea) + "\t" +
               modes(row.destination) + "\t" + (row.byte_an ? "y" : "n") + "\n";
    };
    // The interpreter's own rule (A7 keeps the stack even in byte size).
    auto steps = [&out](const char* size, auto step) {
        out += std::string("step\t") + size;
        // Appended piece by piece: a text put in front of a temporary string
        // made GCC 12 warn of an overlapping copy (-Wrestrict) that never happens.
        for (uint32_t reg = 0; reg < 8; reg++) {
            out += reg ? ' ' : '\t';
            out += std::to_string(step(reg));
        }
        out += "\n";
    };
    steps("b", [](uint32_t reg) { return interp_detail::step_bytes<kByte>(reg); });
    steps("w", [](uint32_t reg) { return interp_detail::step_bytes<kWord>(reg); });
    steps("l", [](uint32_t reg) { return interp_detail::step_bytes<kLong>(reg); });
    for (const OpcodeRow& row : kRows) {
        if (row.reads != kCondition) {
            line(row, row.mask, row.match, row.name, row.reads);
            continue;
        }
        for (uint32_t cc = 0; cc < 16; cc++)
            line(row, row.mask | 0x0F00, (row.match & ~0x0F00) | cc << 8, std::string(row.name) + kConditionNames[cc],
                 kConditionReads[cc]);
    }
    return out;
}

M68kInstruction m68k_decode(uint32_t address) {
    const uint16_t opcode = static_cast<uint16_t>(cpu_read16(address));
    const OpcodeRow& row = classification().row_of(opcode);
    const int size = size_of(row, opcode);
    M68kInstruction ins{};
    ins.address = address;
    ins.opcode = opcode;
    ins.op = row.op;
    ins.name = row.name;
    ins.size = size;
    ins.flow = row.flow;
    ins.ea_position = -1;
    uint32_t at = address + 2;  // the next word to read
    if (row.op == kUnsupported) {
        ins.length = 2;
        return ins;
    }
    switch (row.extension) {
    case kExtImmediate: at += size == kLong ? 4 : 2; break;
    case kExtWord: at += 2; break;
    case kExtTrapCode:
        ins.trap = opcode & 15;
        ins.trap_code = cpu_read16(at);
        at += 2;
        if (ins.trap == 0 && (ins.trap_code == 0x06 || ins.trap_code == 0x1E)) ins.flow = M68kFlow::kSystemEnd;
        break;
    case kExtBranch: {
        uint32_t displacement = cpu_sext_b(opcode);
        if (displacement == 0) {
            displacement = cpu_sext_w(cpu_read16(at));
            at += 2;
        }
        ins.target = address + 2 + displacement;
        if (row.op == kBcc && (opcode >> 8 & 15) == CC_T) ins.flow = kJump;
        break;
    }
    default: break;
    }
    if (row.op == kDbcc) ins.target = address + 2 + cpu_sext_w(cpu_read16(address + 2));
    if (row.ea) {
        uint32_t mode = opcode >> 3 & 7, reg = opcode & 7;
        int position = m68k_ea_position(mode, reg);
        if (row.flow == kComputedJump || row.flow == kComputedCall) {
            // A fixed address (absolute, or relative to the PC without an
            // index) makes an ordinary jump or call.
            ins.ea_position = position;
            ins.ea_register = reg;
            if (position == 5) ins.displacement = static_cast<int32_t>(cpu_sext_w(cpu_read16(at)));
            uint32_t fixed = 0;
            bool known = true;
            if (position == 7) fixed = cpu_sext_w(cpu_read16(at));
            else if (position == 8) fixed = cpu_read32(at);
            else if (position == 9) fixed = at + cpu_sext_w(cpu_read16(at));
            else known = false;
            if (known) {
                ins.target = fixed;
                ins.flow = row.flow == kComputedJump ? kJump : kCall;
            }
        }
        at += ea_extension_bytes(position, size);
    }
    if (row.destination) at += ea_extension_bytes(m68k_ea_position(opcode >> 6 & 7, opcode >> 9 & 7), size);
    ins.length = at - address;
    return ins;
}

uint8_t m68k_condition(const M68kInstruction& ins) {
    const uint8_t condition = static_cast<uint8_t>(ins.opcode >> 8 & 15);
    if (ins.op == kBcc && ins.flow == M68kFlow::kBranch) return kTestBcc | condition;
    if (ins.op == kDbcc) return kTestDbcc | condition;
    if (ins.op == kScc) return kTestScc | condition;
    return kNoCondition;
}
