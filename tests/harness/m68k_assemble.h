// Differential checking of translated routines: assemble a snippet of 68k
// source, place it at its address, run it on the interpreter and, from the
// same state, through translated code, and compare what each run leaves.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"

// True where the tests get assembled code: natively from the cross
// assembler, in the Windows test program from the build (below).
bool m68k_assembler_available();

// Assembles `source` (68000, registers without '%') linked at `origin`. The
// Windows test program has no assembler: it takes the code that the build
// wrote for the declared sources, and a source no declaration gives fails
// the test that assembles it.
bool m68k_assemble(const std::string& source, uint32_t origin, std::vector<uint8_t>& bytes, std::string& error);

// A source and the address it is linked at.
struct M68kSource {
    std::string text;
    uint32_t origin;
};

// The same for an origin that is no multiple of 4 too (the linker puts code
// at a long boundary, so the source is padded up to the origin).
bool m68k_assemble_at(const std::string& source, uint32_t origin, std::vector<uint8_t>& bytes, std::string& error);
// What m68k_assemble_at assembles: the padded source, at the long boundary.
M68kSource m68k_source_at(const std::string& source, uint32_t origin);

// Every source that the tests of the Windows test program assemble is
// declared, at start, by a function that lists them; it runs only when the
// code is written or checked. Natively, a test of a file that the Windows
// test program compiles fails when it assembles a source no list gives.
using M68kSourceList = std::vector<M68kSource> (*)();
bool m68k_declare_sources(M68kSourceList list);
// What the lists give, in their order.
std::vector<M68kSource> m68k_declared_sources();

// Assembles every declared source into `folder` (the native test program's
// --write-m68k-code, which the Windows build runs), leaving there only their
// code. False with the reason when one does not assemble.
bool m68k_write_declared_code(const std::string& folder, std::string& error);

// The 68k sources (*.s) below `folder`, in order of their paths, and one's
// text as it is on disc.
std::vector<std::string> m68k_source_files(const std::string& folder);
std::string m68k_read_source(const std::string& path);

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
