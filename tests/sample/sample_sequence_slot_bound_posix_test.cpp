// A full-screen sequence whose second play carries, as its first picture, a
// fill of 40 sectors where the overlay ring's slots hold 30576 bytes (13
// form-2 sectors): the play library arms the ring's first list with the
// slot's room, not with the fill's 40 sectors, so the fill never runs past
// the slot, let alone past the 94080-byte overlay buffer, which a fill of
// that size begun in the second slot would leave by 29456 bytes. The log
// says so once; the rest of the fill goes on into the next slots, and the
// sequence runs to its end as it does on the whole disc. Both runs,
// translated and with --interp, log the same lines and leave the same
// frames and memory. The driver is the full-screen sequence test's own.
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
#include "sample/sample_sequence_driver.h"

namespace {
namespace sample_sequence_slot_bound_checks {

namespace fs = std::filesystem;

constexpr uint32_t kSlotBytes = 30576, kOverlayBytes = 94080, kVideoPayload = 2324;
constexpr int kDamagedSectors = 40, kPatternSeed = 41;

size_t count_of(const std::string& log, const std::string& text) {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) n++;
    return n;
}

TEST(SampleSequenceSlotBound, AFillLongerThanItsSlotIsCutToTheSlotAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    SampleDiscDescription description = sample_read_description(sample_description_path());
    SamplePiece* first_picture = nullptr;
    for (SampleStream& stream : description.streams)
        for (SampleItem& item : stream.items)
            if (stream.name == "stream1" && item.name == "seq1") first_picture = &item.pieces.front();
    ASSERT_NE(first_picture, nullptr);
    ASSERT_EQ(first_picture->kind, SampleKind::video);
    first_picture->fills = {kDamagedSectors};
    first_picture->triggers = {false};
    first_picture->content = "pattern:" + std::to_string(kPatternSeed);

    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(description, sample_numbered_sequence_driver(), folder, "slots", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "slots", 1600, {"--ramdump", "10"});
    const std::string cut = "stream play: a video list of 40 sectors for a buffer of 30576 bytes, cut to 13 sectors";
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(count_of(log, cut), 1u) << log;
        EXPECT_NE(log.find("scene play: no entry \"\" in the scene directory; the play fails"), std::string::npos)
            << log;
        EXPECT_NE(log.find("reached 1600 fields"), std::string::npos) << log;
        EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 3);

    // In every memory dump: the 29456 bytes after the overlay buffer, where
    // the fill begun in the second slot (overlay + 30576) would have run on
    // with its sectors 28 to 39, hold none of them.
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    const std::vector<uint8_t> fill = sample_pattern_bytes(kPatternSeed, kDamagedSectors * kVideoPayload);
    int checked = 0;
    for (const std::string& name : sample_dump_names(saves.string(), "ram_")) {
        const std::vector<uint8_t> ram = sample_dump_read((saves / name).string());
        const uint32_t descriptor = sample_ram32(ram, 0x14008a);
        if (descriptor == 0) continue;
        const uint32_t overlay = sample_ram32(ram, descriptor + 18);
        if (overlay == 0 || overlay + kOverlayBytes + kSlotBytes > ram.size()) continue;
        SCOPED_TRACE(name);
        size_t spilled = 0;
        for (uint32_t at = kOverlayBytes; at < kSlotBytes + kDamagedSectors * kVideoPayload; at++)
            spilled += ram[overlay + at] == fill[at - kSlotBytes];
        EXPECT_LT(spilled, 1000u);  // chance matches only
        checked++;
    }
    EXPECT_GT(checked, 3);
    test_remove_folder(folder);
}

}  // namespace sample_sequence_slot_bound_checks
}  // namespace
