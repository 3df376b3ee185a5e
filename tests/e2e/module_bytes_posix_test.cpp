// The 68k test programs and the sample module with its stand-in modules that
// the build made (which every tree's tests read, the Windows tests too) must
// be what the assembler makes of their sources today: a source the build's
// dependencies miss shows here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "disc/disc_builder.h"

namespace {

TEST(TestModuleBytes, BuiltBytesMatchTheAssembledSource) {
    const std::string folder = test_temp_folder();
    const std::string script = std::string(TEST_DATA_DIR) + "/../../tools/build-test-module";
    ASSERT_EQ(std::system(("\"" + script + "\" --sample \"" + folder + "\"").c_str()), 0);
    const std::string programs = TEST_PROGRAMS_DIR, sample = SAMPLE_MODULES_DIR;
    const struct {
        const char* name;
        std::string built;
    } files[] = {{"module_loop.bin", programs + "/module_loop.bin"},
                 {"module_exit3.bin", programs + "/module_exit3.bin"},
                 {"audio_player.bin", programs + "/audio_player.bin"},
                 {"snapshot_machine.bin", programs + "/snapshot_machine.bin"},
                 {"snapshot_program.bin", programs + "/snapshot_program.bin"},
                 {"sprite_program.bin", programs + "/sprite_program.bin"},
                 {"bindings_program.bin", programs + "/bindings_program.bin"},
                 {"device_tour.bin", programs + "/device_tour.bin"},
                 {"cdi_marrowdeep.bin", sample + "/cdi_marrowdeep.bin"},
                 {"display_service.mod", sample + "/display_service.mod"},
                 {"display_companion.mod", sample + "/display_companion.mod"}};
    for (const auto& [name, built] : files) {
        const std::vector<uint8_t> fresh = test_read_bytes(folder + "/" + name);
        ASSERT_FALSE(fresh.empty()) << name;
        EXPECT_EQ(fresh, test_read_bytes(built)) << name << ": the build did not make it again from its sources";
    }
    test_remove_folder(folder);
}

}  // namespace
