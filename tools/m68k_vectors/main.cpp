// m68k_vectors DIR: runs every vector file of DIR on the interpreter, prints
// each failing test with the first field that differs, and a total line.
#include <cstdio>
#include <string>
#include <vector>

#include "base/host.h"
#include "base/log.h"
#include "harness/m68k_vectors.h"
#include "machine/memory.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    host_state.headless = true;
    cpu_memory_allocate();
    int passed = 0, failed = 0;
    std::vector<std::string> files = m68k_vector_files(argv[1]);
    if (files.empty()) std::fprintf(stderr, "no vector files in %s\n", argv[1]);
    for (const std::string& file : files) {
        std::vector<M68kVector> vectors;
        std::string error;
        if (!m68k_load_vectors(file, vectors, error)) {
            std::printf("%s\n", error.c_str());
            failed++;
            continue;
        }
        for (const M68kVector& vector : vectors) {
            std::string result = m68k_run_vector(vector);
            if (result.empty()) {
                passed++;
            } else {
                failed++;
                std::printf("%s: %s\n", vector.name.c_str(), result.c_str());
            }
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
