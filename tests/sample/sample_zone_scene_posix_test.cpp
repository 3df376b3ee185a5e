// The start of the zone scene on the sample disc: a small driver takes the
// place of the game's start-up code, runs the start-up steps and calls
// start_scene_play_10bd1a with plane A's and plane B's picture buffers, the
// game's data buffer and one of its own, as the item screen does when it
// hands over to a zone scene. The scene's record takes the buffers, one
// record of the zone scene's item plays from stream 0 into them, and its
// end posts play_handler_10bd1a, which resolves the zone tree, shows the
// picture and fades plane A in towards open_zone_scene_input. Both runs,
// translated and with --interp, log the same lines and leave the same
// memory: the scene's record as the routines fill it, the disc's pictures
// and colours in the buffers, and the zone table inside the resolved tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_pictures.h"
#include "sample/sample_zones.h"

namespace {
namespace sample_zone_scene_checks {

namespace fs = std::filesystem;

constexpr uint32_t kData2 = 0x1f0000;  // the driver's own data buffer

const char* const kDriver = R"(
        .include "startup_steps.inc"
        .equ    start_scene_play_10bd1a, 0x10c01c

driver:
        bra.w   main
main:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS
        move.l  #2048,d0                | a data buffer of its own
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   1
        move.l  a2,d7
        movea.l 0x140028,a2
        move.l  d7,0x1f0000             | where the test finds it
        move.l  d7,-(a7)                | data 2
        move.l  166(a2),-(a7)           | picture 2
        move.l  4830(a2),d1             | data 1
        move.l  162(a2),d0              | picture 1
        jsr     start_scene_play_10bd1a
        addq.l  #8,a7
        rts
)";

bool ram_holds(const std::vector<uint8_t>& ram, uint32_t at, const std::vector<uint8_t>& bytes) {
    return at + bytes.size() <= ram.size() && std::equal(bytes.begin(), bytes.end(), ram.begin() + at);
}

TEST(SampleZoneScene, TheSceneRecordAndItsDataAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "zone", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "zone", 600, {"--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 2);

    const fs::path saves = fs::path(folder) / "translated" / "saves";
    const std::vector<std::string> rams = sample_dump_names(saves.string(), "ram_");
    ASSERT_FALSE(rams.empty());
    const std::vector<uint8_t> ram = sample_dump_read((saves / rams.back()).string());
    const uint32_t game = sample_ram32(ram, 0x140028);
    ASSERT_NE(game, 0u);
    const uint32_t picture1 = sample_ram32(ram, game + 162), picture2 = sample_ram32(ram, game + 166),
                   data1 = sample_ram32(ram, game + 4830), data2 = sample_ram32(ram, kData2);
    EXPECT_EQ(sample_ram32(ram, game + 9864), picture1);
    EXPECT_EQ(sample_ram32(ram, game + 9868), data1);
    EXPECT_EQ(sample_ram32(ram, game + 9876), picture2);
    EXPECT_EQ(sample_ram32(ram, game + 9880), data2);
    EXPECT_EQ(sample_ram32(ram, game + 9888), picture1);
    EXPECT_EQ(sample_ram16(ram, game + 9898), 384);
    EXPECT_EQ(sample_ram16(ram, game + 9900), 240);
    EXPECT_EQ(sample_ram32(ram, game + 9928), picture2);
    EXPECT_EQ(sample_ram16(ram, game + 9938), 252);
    // The handler ran once: posted and cleared, the record made the current
    // zone scene, and its zone table found inside the second data buffer.
    EXPECT_EQ(sample_ram32(ram, game + 6396), 0u);
    EXPECT_EQ(sample_ram32(ram, 0x140030), game + 9864);
    const uint32_t zones = sample_ram32(ram, game + 9864 + 8);
    EXPECT_GE(zones, data2);
    EXPECT_LT(zones, data2 + 2048);
    EXPECT_TRUE(ram_holds(ram, picture1, sample_choice_picture()));
    EXPECT_TRUE(ram_holds(ram, picture2, sample_choice_picture()));
    EXPECT_TRUE(ram_holds(ram, data1, sample_zone_colours()));
    test_remove_folder(folder);
}

}  // namespace sample_zone_scene_checks
}  // namespace
