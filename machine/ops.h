// Out-of-line 68000 operations whose condition codes are long to write inline:
// BCD arithmetic, the shifts and rotates, and word division. Each writes the
// flag bytes of the machine state itself.
#pragma once
#include <cstdint>

uint32_t cpu_abcd(uint32_t destination, uint32_t source);
uint32_t cpu_sbcd(uint32_t destination, uint32_t source);

uint32_t cpu_asr_b(uint32_t value, uint32_t count);
uint32_t cpu_asr_w(uint32_t value, uint32_t count);
uint32_t cpu_asr_l(uint32_t value, uint32_t count);
uint32_t cpu_asl_b(uint32_t value, uint32_t count);
uint32_t cpu_asl_w(uint32_t value, uint32_t count);
uint32_t cpu_asl_l(uint32_t value, uint32_t count);
uint32_t cpu_lsr_b(uint32_t value, uint32_t count);
uint32_t cpu_lsr_w(uint32_t value, uint32_t count);
uint32_t cpu_lsr_l(uint32_t value, uint32_t count);
uint32_t cpu_lsl_b(uint32_t value, uint32_t count);
uint32_t cpu_lsl_w(uint32_t value, uint32_t count);
uint32_t cpu_lsl_l(uint32_t value, uint32_t count);
uint32_t cpu_roxr_b(uint32_t value, uint32_t count);
uint32_t cpu_roxr_w(uint32_t value, uint32_t count);
uint32_t cpu_roxr_l(uint32_t value, uint32_t count);
uint32_t cpu_roxl_b(uint32_t value, uint32_t count);
uint32_t cpu_roxl_w(uint32_t value, uint32_t count);
uint32_t cpu_roxl_l(uint32_t value, uint32_t count);
uint32_t cpu_ror_b(uint32_t value, uint32_t count);
uint32_t cpu_ror_w(uint32_t value, uint32_t count);
uint32_t cpu_ror_l(uint32_t value, uint32_t count);
uint32_t cpu_rol_b(uint32_t value, uint32_t count);
uint32_t cpu_rol_w(uint32_t value, uint32_t count);
uint32_t cpu_rol_l(uint32_t value, uint32_t count);
uint32_t cpu_asl_generic(uint32_t value, uint32_t count, uint32_t width);

// Indexed by (type * 2 + direction) * 3 + size: type 0 AS, 1 LS, 2 ROX, 3 RO;
// direction 0 right, 1 left; size 0 byte, 1 word, 2 long.
using ShiftHelper = uint32_t (*)(uint32_t value, uint32_t count);
extern const ShiftHelper cpu_shift_table[24];

void cpu_divs_w(int reg, uint32_t divisor, uint32_t address);
void cpu_divu_w(int reg, uint32_t divisor, uint32_t address);
