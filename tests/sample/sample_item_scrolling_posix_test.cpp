// The item rows' auto-repeat through real alarms and signals on the sample
// disc: a driver takes the place of the game's start-up code, makes a
// GameState with the display (whose path serves the pointer), an item
// screen record with a picture buffer, the item pictures as loaded and
// progress words holding the first IDS items, rebuilds the item tables
// from them as the screen's opening does, makes a signal group whose code
// the record's alarms use, hands that group to poll_item_pointer (posted,
// the record as argument) as the screen's opening does, and when the first
// button goes down posts scroll_first_row_forward as the screen's pointer
// handling does. From then on only the kernel's alarms, the signal
// dispatcher and the queue drive the row: one item at the press, one 0.5 s
// later, one every 0.06 s while the button is held, none after it is let
// go or once the last six ids are shown (the repeat then stops with no
// alarm pending and its flag still up); each move erases the row's
// pictures and draws the next six. Translated and with --interp both runs
// log the same lines and leave the same memory at every field.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_item_scrolling_checks {

namespace fs = std::filesystem;

constexpr int kLine = 384, kPictureLines = 240;

// Item id's picture: 8 x 8 pixels of colour id + 1, as a run list (one run
// of 8 bytes a line).
std::string item_picture(int id) {
    std::string s = "pic_" + std::to_string(id) + ":\n        .long   0\n";
    const std::string colour = std::to_string(0x01010101u * static_cast<uint32_t>(id + 1));
    for (int y = 0; y < 8; y++)
        s += "        .word   " + std::to_string(y ? kLine - 8 : 0) + ", 2\n        .long   " + colour + ", " + colour + "\n";
    return s + "        .long   0\n";
}

// The first item table's image set as loaded (offsets from the block) with
// 24 pictures, the second's empty, and progress words: word k + 1 is 1 for
// the first IDS items.
std::string item_data(int ids) {
    std::string s = "        .even\nset1:   .long   24, 0\n";
    for (int id = 0; id < 24; id++) s += "        .long   pic_" + std::to_string(id) + "-set1\n";
    for (int id = 0; id < 24; id++) s += item_picture(id);
    s += "set2:   .long   0, 0\nprog:   .word   0\n";
    for (int k = 1; k < 300; k++) s += std::string("        .word   ") + (k <= ids ? "1" : "0") + "\n";
    return s;
}

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    allocate_signal_codes, 0x11a162
        .equ    set_signal_group_handler, 0x11a29a
        .equ    drv_pt_coord, 0x11b50e
        .equ    poll_item_pointer, 0x109f08
        .equ    scroll_first_row_forward, 0x10a214
        .equ    update_item_tables, 0x10a2c8
        .equ    RECORD_CELL, 0x14002c

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_DISPLAY reg=a3
        move.l  #256,d0                 | 1: the item screen record, cleared
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   1
        move.l  a2,RECORD_CELL
        movea.l a2,a0
        moveq   #256/4-1,d0
1:      clr.l   (a0)+
        dbra    d0,1b
        move.l  #384*240,d0             | 4: the screen's picture buffer, cleared
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   4
        movea.l RECORD_CELL,a0
        move.l  a2,(a0)
        move.w  #384*240/4-1,d0
4:      clr.l   (a2)+
        dbra    d0,4b
        movea.l RECORD_CELL,a2
        move.l  #set1,24(a2)            | the item pictures as loaded
        move.l  #set2,28(a2)
        move.l  #prog,6908(a3)          | the progress words, nothing selected
        move.w  #255,6904(a3)
        jsr     update_item_tables      | the first row's ids, shown from the first
        moveq   #1,d0                   | 2: a signal code for the alarms
        jsr     allocate_signal_codes
        andi.l  #0xffff,d0
        cmpi.l  #0xffff,d0
        sne     d2
        cmpi.b  #0xff,d2
        CHECK   2
        move.l  d0,200(a2)
        clr.l   -(a7)                   | 3: its group to the poll, posted, with the record
        move.l  a2,-(a7)
        move.l  #poll_item_pointer,d1
        jsr     set_signal_group_handler
        addq.l  #8,a7
        tst.l   d0
        CHECK   3
2:      moveq   #2,d0                   | the press: the first run posted
        OS9     0x0a
        pea     228(a2)
        pea     224(a2)
        lea     220(a2),a0
        move.l  a0,d1
        move.l  8(a3),d0
        jsr     drv_pt_coord
        addq.l  #8,a7
        btst    #0,223(a2)
        beq.s   2b
        clr.l   -(a7)
        move.l  #scroll_first_row_forward,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        rts
)";

constexpr int kFields = 140, kPress = 20, kHeld = 60;

uint32_t be32(const std::vector<uint8_t>& ram, uint32_t at) {
    return at + 4 > ram.size() ? 0 : uint32_t(ram[at]) << 24 | uint32_t(ram[at + 1]) << 16 | uint32_t(ram[at + 2]) << 8 | ram[at + 3];
}

struct Row {
    bool found;
    int shown, flag;
    uint32_t pending;
};
Row row_at(const std::string& folder, int field) {
    char name[32];
    std::snprintf(name, sizeof name, "ram_%06d.bin", field);
    const std::vector<uint8_t> ram = sample_dump_read((fs::path(folder) / "translated" / "saves" / name).string());
    const uint32_t record = be32(ram, 0x14002c);
    if (record == 0 || record + 256 > ram.size()) return {false, 0, 0, 0};
    return {true, static_cast<int16_t>(ram[record + 196] << 8 | ram[record + 197]),
            ram[record + 208] << 8 | ram[record + 209], be32(ram, record + 204)};
}

// The button held from field 20 to field 80 on a row of `ids`: with 20 ids
// the release ends the repeat (13 moves), with 10 the row's end does after
// 4 moves, the flag staying up.
struct Case {
    const char* name;
    int ids;
    bool to_the_end;
};
const Case kCases[] = {{"released", 20, false}, {"row_end", 10, true}};

TEST(SampleItemScrolling, HeldButtonRepeatsAfterHalfASecondThenEverySixTicksAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string folder = test_temp_folder();
        std::string error;
        const std::string driver = std::string(kDriver) + item_data(c.ids);
        ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver,
                                             folder, "scroll", error))
            << error;
        const std::string script = std::to_string(kPress) + ":1:" + std::to_string(kHeld);
        const std::array<SampleRun, 2> runs =
            sample_run_both_modes(folder, "scroll", kFields, {"--ramdump", "1", "--script", script});
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            EXPECT_EQ(runs[interpreted].log.find("stand-in reached"), std::string::npos) << runs[interpreted].log;
        }
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
        EXPECT_GE(sample_compare_saves(folder, "ram_"), kFields - 10);
        const fs::path translated_saves = fs::path(folder) / "translated" / "saves";

        // The fields at which the row moved on, one item each time.
        std::vector<int> moves;
        int last = 0;
        for (int field = 1; field < kFields; field++) {
            const Row r = row_at(folder, field);
            if (!r.found) continue;
            if (r.shown != last) {
                EXPECT_EQ(r.shown, last + 1) << "field " << field;
                moves.push_back(field);
                last = r.shown;
            }
        }
        std::string seen;
        for (int m : moves) seen += " " + std::to_string(m);
        SCOPED_TRACE("moves at fields" + seen);
        RecordProperty(std::string("moves_") + c.name, seen);
        // 50 Hz fields, 100 ticks a second: 50 ticks are 25 fields, 6 ticks 3.
        ASSERT_GE(moves.size(), 4u);
        EXPECT_GE(moves[0], kPress);
        EXPECT_LE(moves[0], kPress + 3);
        EXPECT_NEAR(moves[1] - moves[0], 25, 1);
        for (size_t i = 2; i < moves.size(); i++) EXPECT_NEAR(moves[i] - moves[i - 1], 3, 1) << i;
        const Row end = row_at(folder, kFields - 1);
        ASSERT_TRUE(end.found);
        // The row as the last move left it: the six ids from the one shown
        // first, each picture in its colour, and nothing past the sixth.
        {
            char name[32];
            std::snprintf(name, sizeof name, "ram_%06d.bin", kFields - 1);
            const std::vector<uint8_t> ram = sample_dump_read((translated_saves / name).string());
            const uint32_t picture = be32(ram, be32(ram, 0x14002c));
            ASSERT_LE(picture + kLine * kPictureLines, ram.size());
            for (int i = 0; i < 7; i++) {
                const int colour = i < 6 ? end.shown + i + 1 : 0;
                for (const int dy : {0, 7})
                    for (const int dx : {0, 7})
                        EXPECT_EQ(ram[picture + static_cast<uint32_t>((177 + dy) * kLine + 58 + 38 * i + dx)], colour)
                            << "item " << i << " at " << dx << "," << dy;
            }
            EXPECT_EQ(ram[picture + 176 * kLine + 58], 0) << "above the row";
        }
        EXPECT_EQ(end.shown, static_cast<int>(moves.size()));
        EXPECT_EQ(end.pending, 0u);  // no alarm left pending either way
        if (c.to_the_end) {
            // The last six shown: no further move, and the flag stays up.
            EXPECT_EQ(end.shown, c.ids - 6);
            EXPECT_EQ(end.flag, 1);
        } else {
            // Let go: at most the alarm already armed still finds the button
            // down; the flag is down for the next press.
            const int release = kPress + kHeld;
            EXPECT_LE(moves.back(), release + 4);
            EXPECT_GE(moves.back(), release - 4);
            EXPECT_EQ(end.flag, 0);
        }
        test_remove_folder(folder);
    }
}

}  // namespace sample_item_scrolling_checks
}  // namespace
