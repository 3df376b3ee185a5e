// The 68000 interpreter for code that has no translated routine (and all code
// with --interp).
#pragma once
#include <cstdint>

// Runs instructions from start until control leaves the interpreter; returns
// the next 68k address or PC_ALREADY_SET.
uint32_t interp_run(uint32_t start);

// The interpreter's own state; interp_run saves and restores it so runs nest.
extern uint32_t interp_pc;            // next instruction to interpret
extern uint32_t interp_leave;         // return to the caller after this instruction
extern uint32_t interp_branch_taken;  // set by taken branches that can close a loop

// A decoded effective address.
struct InterpOperand {
    uint32_t kind;  // 0 data register, 1 address register, 2 memory, 3 immediate
    uint32_t reg;
    uint32_t address;
    uint32_t immediate;
};

// Size index: 0 byte, 1 word, 2 long (3: none, all zero).
extern const uint32_t size_mask[4];
extern const uint32_t size_sign[4];
extern const uint32_t size_bytes[4];

// Executes the one instruction at interp_pc (no tick, hook or budget test:
// interp_run does those).
void interp_step();
bool interp_decode_ea(uint32_t mode, uint32_t reg, uint32_t size, InterpOperand& operand);
uint32_t interp_index_ea(uint32_t base);
uint32_t interp_operand_read(const InterpOperand& operand, uint32_t size);
void interp_operand_write(const InterpOperand& operand, uint32_t size, uint32_t value);
uint32_t interp_add_flags(uint32_t a, uint32_t b, uint32_t size, uint32_t carry, bool set_x);
uint32_t interp_sub_flags(uint32_t a, uint32_t b, uint32_t size, uint32_t borrow, bool set_x);
bool interp_condition(uint32_t condition);
void interp_call(uint32_t target);
void interp_jump(uint32_t target);
