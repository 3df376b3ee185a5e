// A full-screen sequence whose second play carries, as its first picture, a
// fill of 40 sectors where the overlay ring's slots hold 30576 bytes (13
// form-2 sectors): the play library arms the ring's first list with the
// slot's room, not with the fill's 40 sectors, so the fill never runs past
// the slot, let alone past the 94080-byte overlay buffer, which a fill of
// that size begun in the second slot would leave by 29456 bytes. The log
// says so once; the rest of the fill goes on into the next slots, and the
// sequence runs to its end as it does on the whole disc. Both runs,
// translated and with --interp, log the same lines and leave the same
// frames and memory.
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

namespace {
namespace sample_sequence_slot_bound_checks {

namespace fs = std::filesystem;

constexpr uint32_t kSlotBytes = 30576, kOverlayBytes = 94080, kVideoPayload = 2324;
constexpr int kDamagedSectors = 40, kPatternSeed = 41;

// Plays stream 1's directory from stream 0, then starts full-screen
// sequence 1 as the game's numbered sequences do.
const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    install_signal_dispatcher, 0x11a0ae
        .equ    allocate_game_state, 0x109648
        .equ    setup_display, 0x11347e
        .equ    open_audio, 0x109536
        .equ    allocate_game_buffers, 0x108d74
        .equ    setup_plane_contexts, 0x109468
        .equ    setup_timers_and_cursor, 0x109684
        .equ    open_data_files, 0x10936a
        .equ    set_play_entry, 0x114bea
        .equ    set_play_request, 0x114c64
        .equ    prepare_stream_play, 0x115c48
        .equ    start_stream_play, 0x114aa8
        .equ    read_stream_directory, 0x115606
        .equ    start_numbered_sequence, 0x1023de

driver:
        START_DEFERRED_CALLS steps
failed:
        OS9     0x06

steps:
        jsr     install_signal_dispatcher
        jsr     allocate_game_state
        movea.l d0,a2
        move.l  a2,d0
        jsr     setup_display
        move.w  12(a2),d0               | the current sets shown
        lsl.w   #3,d0
        move.l  16(a2,d0.w),d3
        move.w  14(a2),d0
        lsl.w   #3,d0
        move.l  32(a2,d0.w),d4
        moveq   #14,d2
        move.l  8(a2),d0
        moveq   #0x56,d1
        OS9     0x8e
        jsr     open_audio
        jsr     allocate_game_buffers
        jsr     setup_plane_contexts
        jsr     setup_timers_and_cursor
        jsr     open_data_files
        clr.l   -(a7)                   | the directory: one data fill
        clr.l   -(a7)
        pea     2048.w
        pea     directory
        lea     5956(a2),a0
        move.l  a0,d0
        moveq   #0,d1
        jsr     set_play_entry
        lea     16(a7),a7
        pea     5956(a2)
        clr.l   -(a7)
        lea     6176(a2),a0
        move.l  a0,d0
        moveq   #0,d1
        jsr     set_play_request
        addq.l  #8,a7
        move.l  #directory_played,6396(a2)
        clr.l   6400(a2)
        lea     6188(a2),a0
        move.l  a0,d0
        move.l  #directory_name,d1
        jsr     prepare_stream_play
        tst.l   d0                      | 1: the directory's item found
        smi     d2
        tst.b   d2
        CHECK   1
        lea     6176(a2),a0
        move.l  a0,d0
        moveq   #1,d1
        jsr     start_stream_play
        tst.l   d0                      | 2: its play started
        CHECK   2
        moveq   #0,d0
        rts

directory_played:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l GAME_STATE,a2
        lea     6222(a2),a0
        move.l  a0,d0
        move.l  #directory,d1
        jsr     read_stream_directory
        tst.l   d0                      | 3: stream 1's directory read
        CHECK   3
        moveq   #1,d1                   | sequence 1
        moveq   #0,d0
        jsr     start_numbered_sequence
        movem.l (a7)+,d2-d7/a2-a5
        rts

        .even
directory:      .fill   2048, 1, 0
directory_name: .asciz  "sdir1"
        .even
)";

// The bytes of the disc's pattern fill (its generator's seeded sequence
// over the whole fill, sector after sector).
std::vector<uint8_t> pattern(int seed, size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 0x9E3779B9u * static_cast<uint32_t>(seed + 1);
    for (uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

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
    ASSERT_TRUE(sample_write_driver_disc(description, kDriver, SampleStackCheck::kCommonPath, folder, "slots", error))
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
    const std::vector<uint8_t> fill = pattern(kPatternSeed, kDamagedSectors * kVideoPayload);
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(saves)) {
        if (entry.path().filename().string().rfind("ram_", 0) != 0) continue;
        const std::vector<uint8_t> ram = test_read_bytes(entry.path().string());
        const uint32_t descriptor = sample_ram32(ram, 0x14008a);
        if (descriptor == 0) continue;
        const uint32_t overlay = sample_ram32(ram, descriptor + 18);
        if (overlay == 0 || overlay + kOverlayBytes + kSlotBytes > ram.size()) continue;
        SCOPED_TRACE(entry.path().filename().string());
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
