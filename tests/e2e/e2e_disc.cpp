#include "e2e/e2e_disc.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "disc/disc_builder.h"

std::vector<uint8_t> e2e_module_bytes(const std::string& file_name) {
    const std::string path = std::string(TEST_DATA_DIR) + "/e2e/" + file_name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string e2e_write_test_disc(const std::string& folder, const std::string& base, E2eModule module) {
    const std::string greeting = std::string(kE2eGreeting) + "\r";
    TestDisc disc;
    switch (module) {
        case E2eModule::loop: disc.root.push_back(test_file("cdi_marrowdeep", e2e_module_bytes("module_loop.bin"))); break;
        case E2eModule::exit3: disc.root.push_back(test_file("cdi_marrowdeep", e2e_module_bytes("module_exit3.bin"))); break;
        case E2eModule::none: disc.root.push_back(test_file("cdi_other", e2e_module_bytes("module_loop.bin"))); break;
    }
    disc.root.push_back(test_file("greeting.txt", std::vector<uint8_t>(greeting.begin(), greeting.end())));
    test_write_disc(disc, folder + "/" + base + ".bin");
    test_write_cue(folder + "/" + base + ".cue", base + ".bin");
    return folder + "/" + base + ".cue";
}
