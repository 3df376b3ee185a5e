// Single-instruction 68000 test vectors: loading the text format and running
// one vector on the interpreter or on translated code. Shared by the tests and
// tools/m68k-vectors.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct M68kVectorState {
    uint32_t d[8];
    uint32_t a[8];
    uint32_t sr;
    uint32_t pc;
    std::vector<std::pair<uint32_t, uint8_t>> memory;  // address, byte
};

struct M68kVector {
    std::string name;
    M68kVectorState initial;
    M68kVectorState final;
};

// Reads a vector file; false with a message on a malformed file.
bool m68k_load_vectors(const std::string& path, std::vector<M68kVector>& vectors, std::string& error);

// The vector files of a folder (*.txt except README.txt), sorted by name.
std::vector<std::string> m68k_vector_files(const std::string& folder);

// Runs the one instruction at `pc` and returns the address after it (or
// PC_ALREADY_SET with the address in cpu.pc).
using M68kStep = uint32_t (*)(uint32_t pc);
// The interpreter's step.
uint32_t m68k_interpret_one(uint32_t pc);

// Runs one vector: clears the vector's bytes, loads its memory and registers,
// runs `step` and compares the registers, the status register (without the
// bits in `unchecked_sr_bits`), the program counter and the memory with the
// vector's end (emulated memory must exist and be zero outside the vector's
// bytes; they are cleared again afterwards). Returns "" when every field
// matches, else the first differing field.
std::string m68k_run_vector(const M68kVector& vector, uint32_t unchecked_sr_bits = 0,
                            M68kStep step = m68k_interpret_one);
