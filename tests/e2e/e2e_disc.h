// The end-to-end test disc: the assembled test module as "cdi_marrowdeep"
// beside a small text file it reads, written as a raw image with a cue sheet.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class E2eModule {
    loop,       // prints, reads the file, then sleeps until the run is ended
    exit3,      // prints, reads the file, then F$Exit with status 3
    none,       // no "cdi_marrowdeep" on the disc: the loop module under another name
    runaway,    // the loop module with its execution offset 2 MB on, in zeroed memory: code that
                // runs straight on for ever and never branches back
    bad_opcode, // the loop module whose entry sets D0 = 5 and D1 = 7, then meets opcode a000
};

constexpr const char* kE2eGreeting = "test disc: greeting read from a disc file";

// The module bytes the build assembles, "module_loop.bin" or "module_exit3.bin".
std::vector<uint8_t> e2e_module_bytes(const std::string& file_name);
// The 68k address at which the loop module starts (it is loaded at 0x100000).
uint32_t e2e_loop_module_entry();

// Writes "<folder>/<base>.bin" and "<folder>/<base>.cue"; returns the cue's path.
std::string e2e_write_test_disc(const std::string& folder, const std::string& base, E2eModule module);
