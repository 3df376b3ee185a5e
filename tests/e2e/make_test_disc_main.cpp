// Writes the end-to-end test discs into a folder, for trying the program by
// hand: marrowdeep-test.cue runs until --frames ends it, marrowdeep-test-exit3.cue
// ends with status 3.
#include <cstdio>
#include <filesystem>

#include "e2e/e2e_disc.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_disc FOLDER\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    std::printf("%s\n", e2e_write_test_disc(argv[1], "marrowdeep-test", E2eModule::loop).c_str());
    std::printf("%s\n", e2e_write_test_disc(argv[1], "marrowdeep-test-exit3", E2eModule::exit3).c_str());
    return 0;
}
