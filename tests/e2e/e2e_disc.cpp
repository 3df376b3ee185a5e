/*
 * Turns an assembled test module into a bootable disc: the module bytes are read from the build's
 * folder, patched in memory for the two failing variants, then placed in the disc root with the
 * greeting file and written out as image and sheet. Patches touch only the copy read for that
 * call, so the files on disk stay as built.
 */
#include "e2e/e2e_disc.h"

#include <sstream>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "disc/disc_builder.h"

std::vector<uint8_t> e2e_module_bytes(const std::string& file_name) {
    const std::string path = std::string(TEST_PROGRAMS_DIR) + "/" + file_name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream whole;
        whole << in.rdbuf();
        const std::string text = whole.str();
        return std::vector<uint8_t>(text.begin(), text.end());
}

namespace {

constexpr uint32_t kModuleAddress = 0x100000;
constexpr size_t kExecutionOffset = 0x30;  // of the module header

// Bounds-checked through at(), so a module too short for its header throws std::out_of_range.
uint32_t read_be32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes.at(at)) << 24 | uint32_t(bytes.at(at + 1)) << 16 | uint32_t(bytes.at(at + 2)) << 8 |
           bytes.at(at + 3);
}

std::vector<uint8_t> patched_loop_module(E2eModule module) {
    std::vector<uint8_t> bytes = e2e_module_bytes("module_loop.bin");
    if (module == E2eModule::runaway) {
        const uint32_t offset = 0x200000;
        // Most significant byte first: 0x200000 is stored as 00 20 00 00, making the entry
        // 0x100000 + 0x200000 = 0x300000.
        for (int i = 0; i < 4; i++) bytes.at(kExecutionOffset + i) = static_cast<uint8_t>(offset >> (24 - 8 * i));
    } else if (module == E2eModule::bad_opcode) {
        const uint8_t code[] = {0x70, 0x05, 0x72, 0x07, 0xA0, 0x00};  // moveq #5,d0; moveq #7,d1; a000
        // The two moveq take two bytes each, so a000 lies at entry + 4, where the fatal-dump test
        // expects the program counter.
        const uint32_t entry = read_be32(bytes, kExecutionOffset);
        for (size_t i = 0; i < sizeof code; i++) bytes.at(entry + i) = code[i];
    }
    return bytes;
}

}  // namespace

uint32_t e2e_loop_module_entry() { return kModuleAddress + read_be32(e2e_module_bytes("module_loop.bin"), kExecutionOffset); }

std::string e2e_write_test_disc(const std::string& folder, const std::string& base, E2eModule module) {
    const std::string greeting = std::string(kE2eGreeting) + "\r";
    TestDisc disc;
    switch (module) {
        case E2eModule::loop: disc.root.push_back(test_file("cdi_marrowdeep", e2e_module_bytes("module_loop.bin"))); break;
        case E2eModule::exit3: disc.root.push_back(test_file("cdi_marrowdeep", e2e_module_bytes("module_exit3.bin"))); break;
        case E2eModule::none: disc.root.push_back(test_file("cdi_other", e2e_module_bytes("module_loop.bin"))); break;
        case E2eModule::runaway:
        case E2eModule::bad_opcode: disc.root.push_back(test_file("cdi_marrowdeep", patched_loop_module(module))); break;
    }
    disc.root.push_back(test_file("greeting.txt", std::vector<uint8_t>(greeting.begin(), greeting.end())));
    test_write_disc(disc, folder + "/" + base + ".bin");
    // The sheet holds the bare file name, which is resolved beside the sheet.
    test_write_cue(folder + "/" + base + ".cue", base + ".bin");
    return folder + "/" + base + ".cue";
}
