// Single-instruction 68000 test vectors: loading the text format and running
// one vector on the interpreter. Shared by the tests and tools/m68k-vectors.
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

// Runs one vector on the interpreter (emulated memory must exist; the bytes
// the vector checks start at zero and are cleared again afterwards).
// Returns "" when every field matches, else the first differing field.
std::string m68k_run_vector(const M68kVector& vector);
