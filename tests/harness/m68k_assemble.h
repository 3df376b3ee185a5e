// Differential checking of translated routines: assemble a snippet of 68k
// source, place it at its address, run it on the interpreter and, from the
// same state, through translated code, and compare what each run leaves.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"

// False on hosts without the cross assembler (the Windows build).
bool m68k_assembler_available();

// Assembles `source` (68000, registers without '%') linked at `origin`.
bool m68k_assemble(const std::string& source, uint32_t origin, std::vector<uint8_t>& bytes, std::string& error);

// The same for an origin that is no multiple of 4 too (the linker puts code
// at a long boundary, so the source is padded up to the origin).
bool m68k_assemble_at(const std::string& source, uint32_t origin, std::vector<uint8_t>& bytes, std::string& error);

// The program module's jump table (translated/jump_table.tsv): each slot's
// displacement from A6 and the catalogue name of the routine it reaches.
struct JumpTableSlot {
    int32_t displacement;
    std::string routine;
};
const std::vector<JumpTableSlot>& m68k_jump_table();

// A unit's source with the far-call symbols it uses (`jsr JT_<routine>(a6)`)
// defined in front, as the build assembles the units.
std::string m68k_with_jump_table_symbols(const std::string& source);

// The slots as the kernel fills them from the module's initialised data: a
// JMP abs.L at a6 + displacement to each routine's catalogue entry.
void m68k_write_jump_table(uint32_t a6);

// The program module's translated units (translated/**/*.s), each assembled
// at the address of its first label: once per test process. Throws when one
// does not assemble.
struct AssembledUnit {
    std::string path;
    uint32_t origin;
    std::vector<uint8_t> bytes;
};
const std::vector<AssembledUnit>& m68k_translated_units();

// Assembles and copies the code to `origin` in emulated memory.
bool m68k_assemble_into_memory(const std::string& source, uint32_t origin, std::string& error);

// Where a run returns to: a TRAP #0 with code 0xF0 that ends the run.
constexpr uint32_t kM68kReturnSentinel = 0xF0FF00;

// What a run leaves behind.
struct M68kRunEnd {
    CpuState cpu;
    std::vector<uint8_t> memory;  // the whole block
    std::string fatal;            // message of a fatal error that ended the run
};

// Runs 68k code from `entry`, as called with the sentinel as return address,
// until it returns there. all_interpreted: everything on the interpreter
// (--interp); otherwise translated routines run where the dispatch table has
// them and the interpreter elsewhere. Budget expiries re-enter where the run
// stopped, as the dispatcher would.
M68kRunEnd m68k_run_to_return(uint32_t entry, bool all_interpreted);

// "" when registers, flags, clock and memory agree, else the first difference.
std::string m68k_compare_runs(const M68kRunEnd& interpreted, const M68kRunEnd& translated);

// From the current machine state and memory: one run with everything
// interpreted, one with translated routines, compared.
std::string m68k_differential_check(uint32_t entry);
