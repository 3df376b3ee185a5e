// The test programs' entry: GoogleTest's, or, with --write-m68k-code FOLDER,
// the code of every declared 68k source written into FOLDER (the build of
// the Windows test program, which has no assembler, asks the native one).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "harness/m68k_assemble.h"
#include "harness/scratch_folder.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-m68k-code") == 0) {
        std::string error;
        bool written = false;
        try {
            written = m68k_write_declared_code(argv[2], error);
        } catch (const std::exception& e) {  // a list that cannot read its sources
            error = e.what();
        }
        test_scratch_remove();
        if (!written) std::fprintf(stderr, "68k code of the tests: %s\n", error.c_str());
        return written ? 0 : 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
