// The committed bytes of the 68k test programs and of the sample module with
// its stand-in modules (read by the Windows tests, which have no assembler)
// must be what the assembler makes of their sources today.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "disc/disc_builder.h"

namespace {

TEST(TestModuleBytes, CommittedBytesMatchTheAssembledSource) {
    const std::string folder = test_temp_folder();
    const std::string script = std::string(TEST_DATA_DIR) + "/../../tools/build-test-module";
    ASSERT_EQ(std::system(("\"" + script + "\" \"" + folder + "\"").c_str()), 0);
    const std::string data = TEST_DATA_DIR;
    const struct {
        const char* name;
        std::string committed;
    } programs[] = {{"module_loop.bin", data + "/e2e/module_loop.bin"},
                    {"module_exit3.bin", data + "/e2e/module_exit3.bin"},
                    {"audio_player.bin", data + "/audio/audio_player.bin"},
                    {"snapshot_machine.bin", data + "/frontend/snapshot_machine.bin"},
                    {"snapshot_program.bin", data + "/frontend/snapshot_program.bin"},
                    {"sprite_program.bin", data + "/video/sprite_program.bin"},
                    {"bindings_program.bin", data + "/bindings/bindings_program.bin"},
                    {"cdi_marrowdeep.bin", data + "/sample/cdi_marrowdeep.bin"},
                    {"display_service.mod", data + "/sample/display_service.mod"},
                    {"display_companion.mod", data + "/sample/display_companion.mod"}};
    for (const auto& [name, committed] : programs) {
        const std::vector<uint8_t> fresh = test_read_bytes(folder + "/" + name);
        ASSERT_FALSE(fresh.empty()) << name;
        EXPECT_EQ(fresh, test_read_bytes(committed)) << name << ": run tools/build-test-module and commit the result";
    }
    test_remove_folder(folder);
}

}  // namespace
