// The item screen requested on the sample disc: a small driver takes the
// place of the game's start-up code, runs the start-up steps and posts
// request_item_screen as the player control does (tag 0, the item screen's
// play handler as argument), with both planes shown and plane B's normal
// weight 63. The request stops the sound and aborts the play; the timer
// task object (allocated, not in a list) has the fade-out posted, which
// empties the queue and fades both planes out in steps of 6 with
// enter_item_screen to follow; that places the item screen's record inside
// plane B's picture buffer, fills it, routes the timer's signal group to
// the page's pointer polling and posts the entry's play, which streams one
// record of the entry "itemsc" into the record's six picture buffers and
// two data blocks. The play's abort is the game's own (no play runs yet);
// the end-of-record callback is the driver's, which only counts: the page's
// reveal needs a played tree that the sample disc does not carry yet.
// Both runs, translated and with --interp, log the same lines and leave the
// same frames and memory; the RAM shows the planes faded out, the record
// where and as the opening writes it, and each buffer holding the sector
// the test computes for it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"

namespace {
namespace sample_item_request_checks {

namespace fs = std::filesystem;

// post_play_end_handler: the end of record counted, in place of the page's
// reveal, which needs an item screen entry that the sample disc does not
// carry yet.
const std::vector<uint32_t> kRedirected = {0x10c76a};

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    request_item_screen, 0x10ad44
        .equ    item_screen_play_handler, 0x10a876

driver:
        bra.w   main
row:                                    | one entry a redirected routine, in order
        bra.w   play_ended
        nop
        nop

| The end of the record: counted in the driver's word after "ENDS".
play_ended:
        move.l  a0,-(a7)
        lea     ends(pc),a0
        addq.w  #1,(a0)
        movea.l (a7)+,a0
        rts

main:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS
        move.w  #63,100(a2)             | both planes shown
        move.w  #63,140(a2)
        move.w  #63,5576(a2)            | plane B's normal weight
        move.l  #item_screen_play_handler,-(a7)
        move.l  #request_item_screen,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        rts

        .even
        .ascii  "ENDS"
ends:   .word   0
)";

// The bytes of sector `sector` of an item piece whose content is
// pattern:SEED (the description's rule: one seeded sequence over the
// piece's sectors).
std::vector<uint8_t> pattern_sector(int seed, int sector, uint32_t payload) {
    std::vector<uint8_t> bytes;
    uint32_t state = 0x9E3779B9u * static_cast<uint32_t>(seed + 1);
    for (uint32_t i = 0; i < payload * static_cast<uint32_t>(sector + 1); i++) {
        state = state * 1664525u + 1013904223u;
        if (i >= payload * static_cast<uint32_t>(sector)) bytes.push_back(static_cast<uint8_t>(state >> 24));
    }
    return bytes;
}

std::vector<uint8_t> last_ram(const fs::path& saves) {
    std::string last;
    for (const fs::directory_entry& entry : fs::directory_iterator(saves)) {
        const std::string name = entry.path().string();
        if (entry.path().filename().string().rfind("ram_", 0) == 0 && name > last) last = name;
    }
    return last.empty() ? std::vector<uint8_t>{} : test_read_bytes(last);
}

TEST(SampleItemRequest, ThePageOpensInPlaneBAndItsEntryStreamsIntoItsBuffersAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         SampleStackCheck::kCommonPath, folder, "request", error, kRedirected))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "request", 120, {"--dump", "10", "--ramdump", "60"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_EQ(sample_compare_saves(folder, "ram_"), 2);
    EXPECT_GE(sample_compare_saves(folder, "frame_"), 10);

    const std::vector<uint8_t> ram = last_ram(fs::path(folder) / "translated" / "saves");
    ASSERT_FALSE(ram.empty());
    const std::string text(ram.begin(), ram.end());
    const size_t ends = text.find("ENDS");
    ASSERT_NE(ends, std::string::npos);
    EXPECT_EQ(sample_ram16(ram, ends + 4), 1) << "one end of record";
    const uint32_t g = sample_ram32(ram, 0x140028);
    // Both planes faded out.
    EXPECT_EQ(sample_ram16(ram, g + 82 + 18), 0);
    EXPECT_EQ(sample_ram16(ram, g + 122 + 18), 0);
    // The record at plane B's buffer + 65856, filled from GameState's buffers.
    const uint32_t plane_a = sample_ram32(ram, g + 162), plane_b = sample_ram32(ram, g + 166);
    const uint32_t other = sample_ram32(ram, g + 4796), colours = sample_ram32(ram, g + 6802);
    const uint32_t record = plane_b + 65856;
    EXPECT_EQ(sample_ram32(ram, 0x14002c), record);
    struct Field {
        uint32_t offset, value;
    };
    const Field longs[] = {{0, plane_a},          {4, plane_b},           {8, plane_b + 23520},
                           {20, colours},         {24, other},            {28, other + 23520},
                           {36, plane_a},         {76, plane_b},          {116, plane_b + 28224},
                           {156, plane_b + 47040}, {200, sample_ram32(ram, sample_ram32(ram, g + 178) + 48)}};
    for (const Field& f : longs) EXPECT_EQ(sample_ram32(ram, record + f.offset), f.value) << f.offset;
    const Field words[] = {{46, 384}, {86, 196}, {126, 88}, {166, 128}};
    for (const Field& f : words) EXPECT_EQ(static_cast<uint32_t>(sample_ram16(ram, record + f.offset)), f.value) << f.offset;
    // The play: picture fills into +4, +28, +24, +0, +116, +156, data fills
    // into +20 and +8, each its own sector.
    const uint32_t pictures[] = {4, 28, 24, 0, 116, 156}, data[] = {20, 8};
    for (int f = 0; f < 8; f++) {
        SCOPED_TRACE(f);
        const bool video = f < 6;
        const uint32_t at = sample_ram32(ram, record + (video ? pictures[f] : data[f - 6]));
        const std::vector<uint8_t> expected =
            pattern_sector(video ? 13 : 14, video ? f : f - 6, sample_payload(video ? SampleKind::video : SampleKind::data));
        ASSERT_LT(at + 64, ram.size());
        for (uint32_t i = 0; i < 64; i++) ASSERT_EQ(ram[at + i], expected[i]) << i;
    }
    // The play's handler is installed for the reveal to come.
    EXPECT_EQ(sample_ram32(ram, g + 6396), 0x10a876u);
    test_remove_folder(folder);
}

}  // namespace sample_item_request_checks
}  // namespace
