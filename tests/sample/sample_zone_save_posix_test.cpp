// The save after a zone scene on the sample disc: a small driver takes the
// place of the game's start-up code, runs the start-up steps, shows a zone
// scene's picture (all colour 1) on plane A, opens the saved-game store as
// the saved-game screen does (made anew in the storage folder), sets a game
// to save into slot 1 and posts the scene's exit to the save. The exit
// closes the scene's input and fades plane A out; the save picture plays
// from stream 0 and fades in on plane B; the game is packed into slot 1 of
// the store; the saved-game screen's start follows, which plays its
// directory and the screen from the disc, builds the screen, shows it on
// plane A and starts its tick, which then waits for the pointer.
// Both runs, translated and with --interp, log the same lines and leave the
// same frames, memory and store; the frames show plane A fading out in
// steps of 3, slot 1 of the store holds the game as the test packs it, and
// the memory shows the save picture on plane B at full weight, then the
// saved-game screen active on plane A. A save whose slot cannot be read
// first (the store held by another program) saves nothing, and the player
// is told so on the message line, in words that say what became of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "base/message_line.h"
#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_message_line.h"

namespace {
namespace sample_zone_save_checks {

namespace fs = std::filesystem;

constexpr uint32_t kRecordSize = 228;

const char* const kDriverHead = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    write_plane_image_instrs, 0x1139e4
        .equ    write_coding_method_instr, 0x113aa2
        .equ    write_plane_weight_instr, 0x11398c
        .equ    load_palette_entries, 0x102672
        .equ    open_or_create_saved_game_store, 0x10ec78
        .equ    write_saved_game_record, 0x10ebb4
        .equ    leave_scene_to_save, 0x10bca8

driver:
)";

const char* const kDriverMain = R"(
main:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

| Marks every d1-th of d0 bytes from a0 with 1, the others 0.
mark:   moveq   #0,d2
1:      tst.w   d2
        seq     d3
        andi.b  #1,d3
        move.b  d3,(a0)+
        addq.w  #1,d2
        cmp.w   d1,d2
        bne.s   2f
        clr.w   d2
2:      subq.w  #1,d0
        bne.s   1b
        rts

steps:
        STARTUP_STEPS sets=1            | the current sets shown
        move.l  #92160,d0               | the zone scene's picture: all colour 1
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   1
        move.l  a2,d7
        movea.l 0x140028,a2
        movea.l d7,a0
        move.w  #92160/4-1,d0
3:      move.l  #0x01010101,(a0)+
        dbra    d0,3b
        movea.l 166(a2),a1              | plane B's buffer cleared
        move.w  #23039,d0
4:      clr.l   (a1)+
        dbra    d0,4b
        move.l  d7,86(a2)               | the picture on plane A at full weight, plane B out
        move.w  #63,100(a2)
        clr.w   140(a2)
        move.l  a2,-(a7)
        clr.l   -(a7)
        moveq   #82,d1
        add.l   a2,d1
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d0          | LCT A
        jsr     write_plane_image_instrs
        addq.l  #8,a7
        pea     3.w                     | CLUT7 on both planes
        pea     3.w
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d1
        move.l  a2,d0
        jsr     write_coding_method_instr
        addq.l  #8,a7
        move.l  a2,-(a7)
        pea     63.w
        moveq   #0,d1
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d0
        jsr     write_plane_weight_instr
        addq.l  #8,a7
        move.l  a2,-(a7)
        clr.l   -(a7)
        moveq   #1,d1
        move.w  14(a2),d0
        lsl.w   #3,d0
        move.l  36(a2,d0.w),d0          | LCT B
        jsr     write_plane_weight_instr
        addq.l  #8,a7
        pea     colour
        pea     1.w
        pea     1.w
        move.w  14(a2),d0
        lsl.w   #3,d0
        move.l  32(a2,d0.w),-(a7)       | FCT B
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  16(a2,d0.w),d1          | FCT A
        move.l  8(a2),d0
        jsr     load_palette_entries
        lea     16(a7),a7

        move.l  #progress,6908(a2)      | the game to save
        move.l  #flags,8092(a2)
        lea     progress,a0             | flag words: every third set
        moveq   #0,d0
        moveq   #0,d1
5:      clr.w   d2
        tst.w   d1
        bne.s   6f
        moveq   #1,d2
6:      move.w  d2,(a0)+
        addq.w  #1,d1
        cmpi.w  #3,d1
        bne.s   7f
        clr.w   d1
7:      addq.w  #1,d0
        cmpi.w  #126,d0
        bne.s   5b
        move.l  #0x00210042,progress+310
        move.l  #0x00630084,progress+314
        lea     flags,a0
        move.w  #1056,d0
        moveq   #5,d1
        bsr.w   mark
        lea     9568(a2),a0
        move.w  #256,d0
        moveq   #7,d1
        bsr.w   mark
        move.w  #60,5106(a2)
        move.w  #0x1234,5108(a2)
        move.w  #30,5566(a2)
        move.w  #31,5568(a2)
        move.w  #7,6904(a2)
        move.w  #3,6906(a2)
        move.w  #1,5114(a2)             | the slot played

        pea     records                 | the store, as the saved-game screen opens it
        pea     block
        pea     name2
        move.l  #name1,d1
        move.l  #name0,d0
        jsr     open_or_create_saved_game_store
        lea     12(a7),a7
)";

// What a case does between the store's open and the scene's exit.
const char* const kDriverScene = R"(
        lea     9864(a2),a0             | the zone scene: one zone, on the input's chain
        move.l  a0,0x140030
        move.l  #zones,8(a0)
        move.l  #input,6780(a2)
        move.l  #zones,input+22
        clr.l   -(a7)                   | its exit to the save
        move.l  #leave_scene_to_save,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        rts

colour: .byte   200, 100, 50            | colour 1
store:  .asciz  "/nvr/mdeep.nvri"

        .even
zones:  .word   0x0800                  | the last (and only) zone
        .fill   120, 1, 0
input:  .fill   32, 1, 0
name0:  .fill   16, 1, 0
name1:  .fill   16, 1, 0
name2:  .fill   16, 1, 0
block:  .fill   18, 1, 0
records:
        .fill   684, 1, 0
progress:
        .fill   320, 1, 0
flags:  .fill   1056, 1, 0
)";


// The store the driver made deleted before the scene's exit: gone when the
// scene's save reads its slot.
const std::string kDelete = R"(
        lea     store,a0
        OS9     0x87                    | I$Delete
        scs     d2
        tst.b   d2
        CHECK   2
)";

// A save into slot 1 (the records as the store was made), which the host
// may keep from the disk, then the store deleted.
const std::string kSaveThenDelete = R"(
        move.b  #1,records+228+100      | a change to save
        pea     block
        move.l  #records+228,d1
        moveq   #1,d0
        jsr     write_saved_game_record
        addq.l  #4,a7
)" + kDelete;

std::string driver(const std::string& before_exit = "") {
    return std::string(kDriverHead) + kDriverMain + before_exit + kDriverScene;
}

// Bits most significant first: every `period`-th of `count` set.
void put_marks(std::string& record, size_t at, int count, int period) {
    for (int i = 0; i < count; i++)
        if (i % period == 0) record[at + i / 8] = static_cast<char>(record[at + i / 8] | (0x80 >> (i % 8)));
}

// Slot 1 as the driver's game packs into an empty slot.
std::string expected_slot() {
    std::string record(kRecordSize, '\0');
    record.replace(0, 5, "-----");
    put_marks(record, 18, 126, 3);
    record.replace(34, 4, "\x21\x42\x63\x84");
    put_marks(record, 39, 1056, 5);
    put_marks(record, 172, 256, 7);
    record.replace(204, 10, std::string("\x12\x34\x00\x3c\x00\x1e\x00\x1f\x07\x03", 10));
    return record;
}

// The driver's disc, "zonesave", in a folder of its own; "" (and the
// error) when it cannot be written.
std::string write_driver_disc(std::string& error, const std::string& before_exit = "") {
    const std::string folder = test_temp_folder();
    if (!sample_write_driver_disc(sample_read_description(sample_description_path()), driver(before_exit), folder,
                                  "zonesave", error))
        return "";
    return folder;
}

// Slot `slot` of the store file in `saves`; "" when there is no store.
std::string store_slot(const std::string& saves, size_t slot) {
    const std::vector<uint8_t> store = test_read_bytes(saves + "/nvr_mdeep.nvri");
    if (store.size() < 8) return "";
    const size_t data = static_cast<size_t>(store[6] << 8 | store[7]);
    if (store.size() != data + 3 * kRecordSize) return "";
    return std::string(store.begin() + static_cast<long>(data + slot * kRecordSize),
                       store.begin() + static_cast<long>(data + (slot + 1) * kRecordSize));
}

// The message line's texts of the store that the log shows, in order.
std::vector<std::string> store_messages(const std::string& log) {
    std::vector<std::string> told;
    for (size_t at = 0; at < log.size();) {
        size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(at, end - at);
        if (line.rfind("SAVES", 0) == 0) told.push_back(line);
        at = end + 1;
    }
    return told;
}

TEST(SampleZoneSave, TheGameGoesIntoItsSlotAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    std::string error;
    const std::string folder = write_driver_disc(error);
    ASSERT_NE(folder, "") << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "zonesave", 900, {"--dump", "1", "--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_NE(log.find("reached 900 fields"), std::string::npos) << log;
        EXPECT_EQ(log.find("saved games:"), std::string::npos) << log;
        EXPECT_EQ(log.find("fatal"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 5);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 5);
    EXPECT_EQ(sample_compare_saves(folder, "nvr_mdeep.nvri"), 1);

    // The store: slot 1 holds the game, slots 0 and 2 are empty.
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    const std::vector<uint8_t> store = test_read_bytes((saves / "nvr_mdeep.nvri").string());
    ASSERT_GT(store.size(), 8u);
    const size_t data = static_cast<size_t>(store[6] << 8 | store[7]);
    ASSERT_EQ(store.size(), data + 3 * kRecordSize);
    const std::string slot1(store.begin() + static_cast<long>(data + kRecordSize),
                            store.begin() + static_cast<long>(data + 2 * kRecordSize));
    EXPECT_EQ(slot1, expected_slot());
    for (size_t slot : {0u, 2u}) {
        const std::string empty(store.begin() + static_cast<long>(data + slot * kRecordSize),
                                store.begin() + static_cast<long>(data + slot * kRecordSize + 68));
        EXPECT_EQ(empty, std::string("-----", 5) + std::string(63, '\0')) << slot;
    }

    // The frames from the first that shows the scene: plane A's colour 1
    // from full weight down to 0 in steps of 3 (then the save picture on
    // plane B).
    std::vector<int> weights;
    for (const std::string& name : sample_dump_names(saves.string(), "frame_")) {
        const int w = sample_frame_weight((saves / name).string(), 0xC86432);
        if (w == 63 || !weights.empty()) weights.push_back(w);
        if (w < 0 && !weights.empty()) {
            weights.pop_back();
            break;
        }
    }
    ASSERT_GT(weights.size(), 10u);
    EXPECT_EQ(weights.front(), 63);
    EXPECT_EQ(weights.back(), 0);
    EXPECT_TRUE(std::is_sorted(weights.rbegin(), weights.rend()));
    weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
    EXPECT_EQ(weights.size(), 22u);
    for (size_t k = 1; k < weights.size(); k++) EXPECT_EQ(weights[k - 1] - weights[k], 3) << k;

    // On the way: plane B shows the save picture at full weight.
    const std::vector<std::string> rams = sample_dump_names(saves.string(), "ram_");
    ASSERT_FALSE(rams.empty());
    bool save_picture_shown = false;
    for (const std::string& name : rams) {
        const std::vector<uint8_t> ram = sample_dump_read((saves / name).string());
        const uint32_t game = sample_ram32(ram, 0x140028);
        if (game == 0 || sample_ram32(ram, game + 4792) == 0) continue;
        if (sample_ram32(ram, game + 126) == sample_ram32(ram, game + 4792) && sample_ram16(ram, game + 140) == 63) {
            save_picture_shown = true;
            break;
        }
    }
    EXPECT_TRUE(save_picture_shown);

    // The last memory: the saved-game screen built and active, its tick
    // running with the pointer still, plane A at full weight in front.
    const std::vector<uint8_t> ram = sample_dump_read((saves / rams.back()).string());
    const uint32_t game = sample_ram32(ram, 0x140028);
    ASSERT_NE(game, 0u);
    EXPECT_NE(sample_ram32(ram, 0x140048), 0u);
    EXPECT_EQ(sample_ram16(ram, 0x140054), 1);
    EXPECT_EQ(sample_ram16(ram, 0x140FEC), 0);
    EXPECT_GT(sample_ram16(ram, 0x140FEA), 0);
    EXPECT_EQ(sample_ram16(ram, game + 100), 63);
    test_remove_folder(folder);
}

// The store refused when the save reads the slot: another program holds it
// through the three tries of that one open, as a backup or a scan may. The
// game would pack into and write back a record that was never read; nothing
// is packed or written, the saved-game screen follows, and the player is
// told on the message line that the game was not saved, and why, in both
// modes alike; the log gives the slot, the file and the host's words. The
// store keeps its bytes: the three empty slots it was made with.
TEST(SampleZoneSave, ASaveWhoseSlotCannotBeReadIsShownToThePlayer) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    std::string error;
    const std::string folder = write_driver_disc(error);
    ASSERT_NE(folder, "") << error;
    // The store's first open is the driver's (it finds none and makes it);
    // the save's read is the second, tried three times. The save comes
    // about field 60 and its message stays 99 fields: a picture every 40
    // fields up to 120 shows it twice.
    const std::string told = "SAVES: FILE IN USE - NOT SAVED";
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "zonesave", 120, {"--refuse", "nvr_mdeep.nvri:o:2-4", "--dump-shows", "40"},
                              test_refusing_program_path());
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_EQ(log.find("fatal"), std::string::npos) << log;
        EXPECT_NE(log.find("saved games: slot 1 could not be read (error 214)\n"
                           "saved games: the game was not saved in nvr_mdeep.nvri: "),
                  std::string::npos)
            << log;
        const size_t told_at = log.find(told + "\n");
        EXPECT_NE(told_at, std::string::npos) << log;
        const size_t loaded = log.find("I$Open '/nvr/mdeep.nvri' mode 3 -> ", told_at);
        EXPECT_TRUE(loaded != std::string::npos && log.compare(loaded + 35, 1, "-") != 0)
            << "the saved-game screen follows and loads the store\n" << log;
        const std::string saves = sample_run_saves(folder, interpreted);
        EXPECT_GT(sample_shows_with_message(saves, told), 0) << "on the message line";

        const std::vector<uint8_t> store = test_read_bytes(saves + "/nvr_mdeep.nvri");
        ASSERT_GT(store.size(), 8u);
        const size_t data = static_cast<size_t>(store[6] << 8 | store[7]);
        ASSERT_EQ(store.size(), data + 3 * kRecordSize);
        for (size_t slot : {0u, 1u, 2u}) {
            const std::string record(store.begin() + static_cast<long>(data + slot * kRecordSize),
                                     store.begin() + static_cast<long>(data + (slot + 1) * kRecordSize));
            EXPECT_EQ(record, std::string("-----", 5) + std::string(kRecordSize - 5, '\0')) << slot;
        }
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_EQ(sample_compare_saves(folder, "nvr_mdeep.nvri"), 1);
    test_remove_folder(folder);
}

// What the player is told of a save after a zone scene is what became of
// it, in both modes alike; the store is never written from what was not
// read. A save the host kept from the disk (its store's renames refused)
// is told as a file in use; the store deleted after it is told missing at
// the scene's save, not in the words of that earlier failure, and the
// saved-game screen then makes the store anew. A store the host would not
// let be made (its writes refused for room, its renames refused) is told
// in the host's words at the save that finds none, not as missing; one
// deleted after it was made, as missing. With run-ahead, a refusal of
// the slot's read met only in the field run ahead is none: the game goes
// into slot 1 and nothing is told, on the message line either. (Each open
// of the store is made ahead, then for real: the driver's calls 1 and 2,
// the save's read and write 3 and 4 ahead, 5 and 6 for real, the screen's
// read 7 and 8. The save's read refused three times ahead, the field runs
// for real once: 9 in all.)
TEST(SampleZoneSave, WhatThePlayerIsToldIsWhatBecameOfTheSave) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string empty = std::string("-----", 5) + std::string(kRecordSize - 5, '\0');
    const struct {
        const char* name;
        std::string before_exit;
        std::vector<std::string> arguments;
        std::vector<std::string> told;
        bool saved;
        const char* counted;  // the refusing program's report of its rule
        bool store = true;    // a store is left
        int fields = 120;     // the run's
    } cases[] = {
        // The driver's creation and the screen's after the save, each
        // written once (a full disk is not tried again) or renamed three
        // times.
        {"the store's creation refused for room", "", {"--refuse", "nvrtmp_mdeep.nvri:w:1-1000000"},
         {"SAVES: DISK FULL - NOT SAVED"}, false, "w counted 2", false},
        {"the store's creation refused its rename", "", {"--refuse", "nvr_mdeep.nvri:n:1-1000000"},
         {"SAVES: FILE IN USE - NOT SAVED"}, false, "n counted 6", false},
        {"the store deleted after it was made", kDelete, {"--refuse", "nvr_mdeep.nvri:n:0-0"},
         {"SAVES: STORE MISSING - NOT SAVED"}, false, "n counted 2"},
        // The store's creation is rename 1, the save's tries 2 to 4, the
        // screen's new store 5. The second message follows the first's
        // whole time.
        {"the store deleted after a save that failed", kSaveThenDelete, {"--refuse", "nvr_mdeep.nvri:n:2-4"},
         {"SAVES: FILE IN USE - NOT SAVED", "SAVES: STORE MISSING - NOT SAVED"}, false, "n counted 5", true, 240},
        {"the slot's read refused in the field run ahead only", "",
         {"--runahead", "1", "--refuse", "nvr_mdeep.nvri:o:3-5"}, {}, true, "o counted 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::string folder = write_driver_disc(error, c.before_exit);
        ASSERT_NE(folder, "") << error;
        // The save comes about field 60 and a message stays 99 fields: a
        // picture every 40 fields shows each message twice.
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--dump-shows", "40"});
        const std::array<SampleRun, 2> runs =
            sample_run_both_modes(folder, "zonesave", c.fields, arguments, test_refusing_program_path());
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            const std::string& log = runs[interpreted].log;
            ASSERT_EQ(runs[interpreted].status, 0) << log;
            EXPECT_EQ(log.find("fatal"), std::string::npos) << log;
            EXPECT_EQ(store_messages(log), c.told) << log;
            EXPECT_NE(runs[interpreted].output.find(c.counted), std::string::npos) << runs[interpreted].output;
            const std::string saves = sample_run_saves(folder, interpreted);
            for (const std::string& told : c.told)
                EXPECT_GT(sample_shows_with_message(saves, told), 0) << told << " on the message line";
            for (const std::string& text : message_line_texts()) {
                if (text.rfind("SAVES", 0) == 0 && std::find(c.told.begin(), c.told.end(), text) == c.told.end()) {
                    EXPECT_EQ(sample_shows_with_message(saves, text), 0) << text;
                }
            }
            if (c.store) {
                EXPECT_EQ(store_slot(saves, 0), empty);
                EXPECT_EQ(store_slot(saves, 1), c.saved ? expected_slot() : empty);
                EXPECT_EQ(store_slot(saves, 2), empty);
            } else {
                EXPECT_FALSE(fs::exists(fs::path(saves) / "nvr_mdeep.nvri")) << "nothing left of a creation";
                EXPECT_FALSE(fs::exists(fs::path(saves) / "nvrtmp_mdeep.nvri"));
            }
        }
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
        EXPECT_EQ(sample_compare_saves(folder, "nvr_mdeep.nvri"), c.store ? 1 : 0);
        test_remove_folder(folder);
    }
}

// A saves folder whose path is longer than the program could once hold
// (300 bytes and more, deep in folders with names beyond ASCII) is a
// folder like any other: the store is made there and the game goes into
// slot 1, in both modes alike, with nothing told.
TEST(SampleZoneSave, ASavesFolderDeepInATreeOfLongNamesIsLikeAnyOther) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string top = test_temp_folder();
    const std::string folder = test_deep_folder(top);
    ASSERT_NE(folder, "");
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver(), folder,
                                         "zonesave", error))
        << error;
    ASSERT_GE((sample_run_saves(folder, false) + "/nvr_mdeep.nvri").size(), 400u);
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "zonesave", 120);
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        ASSERT_EQ(runs[interpreted].status, 0) << runs[interpreted].output;
        EXPECT_EQ(log.find("saved games:"), std::string::npos) << log;
        EXPECT_EQ(store_messages(log), std::vector<std::string>{}) << log;
        const std::string saves = sample_run_saves(folder, interpreted);
        EXPECT_EQ(store_slot(saves, 1), expected_slot());
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    test_remove_folder(top);
}

}  // namespace sample_zone_save_checks
}  // namespace
