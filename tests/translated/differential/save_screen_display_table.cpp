// The saved-game screen's display: its slot names drawn after the store is
// opened, plane A's display programme with the pointer on the centre of
// the screen's fourth box, and the lead-in picture on plane B. Everything
// runs as it is on the screen's services (the display instructions go to
// the kernel, the names come from the store's file and land in the
// screen's picture); the callees are watched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/save_screen_services.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace save_screen_display_table {
namespace {

using namespace save_screen;
using call_watch::Call;

constexpr uint32_t kWatched[] = {catalogue::entry_of("write_plane_order_instr"),
                                 catalogue::entry_of("issue_dc_function16_all"),
                                 catalogue::entry_of("write_signal_instr"),
                                 catalogue::entry_of("write_plane_weight_instr"),
                                 catalogue::entry_of("write_plane_image_instrs"),
                                 catalogue::entry_of("write_coding_method_instr"),
                                 catalogue::entry_of("write_display_params_instr"),
                                 catalogue::entry_of("mem_fill"),
                                 catalogue::entry_of("pointer_object_set_position"),
                                 catalogue::entry_of("start_plane_fade"),
                                 catalogue::entry_of("write_transparency_instr"),
                                 catalogue::entry_of("open_or_create_saved_game_store"),
                                 catalogue::entry_of("draw_glyph_string")};
enum Watched : uint32_t {
    kPlaneOrder = 1,
    kIssueFunction16,
    kSignal,
    kPlaneWeight,
    kPlaneImage,
    kCodingMethod,
    kDisplayParams,
    kMemFill,
    kSetPosition,
    kPlaneFade,
    kTransparency,
    kOpenStore,
    kDrawText,
};

bool ready(std::string& error) {
    return services_ready(kWatched, error);
}


// The table id that the display record holds at `base` for set `set`.
uint32_t table_id(uint32_t base, uint32_t set) { return cpu_read32(g(base + 8 * set)); }

// The store opened into the record, then the three names at x 94 on the
// lines 52, 74 and 96, in the record's font.
void the_store_is_opened_and_the_names_drawn() {
    in_both_modes([](bool interpreted) {
        Generator gen(141);
        live_screen(gen);
        const std::vector<std::string> names = {"HERO", "MRS WE", "DOT"};
        put_store_names(names);
        const Snapshot end = run(kCheckStore, kRecord, 0x2222, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 4u);
        EXPECT_EQ(call_watch::differs(log[0], kOpenStore, r(138), r(154), {r(170), r(188), r(206)}), "");
        const uint32_t lines[3] = {52, 74, 96};
        for (uint32_t s = 0; s < 3; s++) {
            SCOPED_TRACE(names[s]);
            EXPECT_EQ(call_watch::differs(log[1 + s], kDrawText, r(138 + 16 * s), 94, {lines[s]}), "");
            // The store's names, read into the record and drawn.
            EXPECT_EQ(text_at(names[s], 94, lines[s]), "");
            for (uint32_t k = 0; k <= names[s].size(); k++)
                EXPECT_EQ(cpu_read8(slot_record(s) + k), k < names[s].size() ? names[s][k] : 0);
            EXPECT_EQ(cpu_read32(log[1 + s].stack[1] + 4), kFont);
            EXPECT_EQ(cpu_read16(log[1 + s].stack[1] + 14), 524);
            EXPECT_EQ(log[1 + s].stack[2], r(28));
            EXPECT_EQ(log[1 + s].stack[3], kGlyphs);
        }
        EXPECT_EQ(end.cpu.d[1], 0x2222);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    });
}

// The box's centre, each half difference rounded towards zero (x 10..21
// gives 15, x 21..10 gives 16), set as the pointer's place and written to
// the cursor's private block (+98, +100, +22, +24, low words).
void the_pointer_goes_to_the_box_centre() {
    struct Box {
        int16_t x0, y0, x1, y1;
        int32_t cx, cy;
    };
    const Box boxes[] = {{10, 40, 21, 61, 15, 50}, {21, 61, 10, 40, 16, 51}, {-7, -3, 8, 4, 0, 0},
                         {-32768, 0, 32767, 1, -1, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.x0);
            Generator gen(151);
            live_screen(gen);
            cpu_write16(kBoxes + 372, static_cast<uint16_t>(b.x0));
            cpu_write16(kBoxes + 374, static_cast<uint16_t>(b.y0));
            cpu_write16(kBoxes + 376, static_cast<uint16_t>(b.x1));
            cpu_write16(kBoxes + 378, static_cast<uint16_t>(b.y1));
            cpu_write16(g(5006), 9);
            const Snapshot end = run(kDrawScreen, 0xFD020000, kRecord, interpreted);
            ASSERT_EQ(end.fatal, "");
            std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 14u);
            EXPECT_EQ(call_watch::differs(log[11], kSetPosition, kCursor, static_cast<uint32_t>(b.cx),
                                   {static_cast<uint32_t>(b.cy)}),
                      "");
            EXPECT_EQ(cpu_read16(kPrivate + 98), static_cast<uint16_t>(b.cx));
            EXPECT_EQ(cpu_read16(kPrivate + 100), static_cast<uint16_t>(b.cy));
            EXPECT_EQ(cpu_read16(kPrivate + 22), static_cast<uint16_t>(b.cx));
            EXPECT_EQ(cpu_read16(kPrivate + 24), static_cast<uint16_t>(b.cy));
            EXPECT_EQ(cpu_read16(g(5006)), 0);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// Plane A (CLUT8) in front of plane B (DYUV), both weights 0, the signal on
// both of plane B's line tables, the progress block's head cleared, and
// plane A faded in by 3 a field with the activation to follow.
void the_display_programme_and_the_fade_in() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t set : {0, 1}) {
            SCOPED_TRACE(set);
            Generator gen(161);
            live_screen(gen);
            cpu_write16(g(12), set);
            cpu_write16(g(14), static_cast<uint16_t>(1 - set));
            for (uint32_t k = 0; k < 2048; k += 4) cpu_write32(kProgress + k, 0x5A5A5A5A);
            ASSERT_EQ(run(kDrawScreen, 0xFD020000, 0x5555, interpreted).fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 14u);
            const uint32_t a = set, b = 1 - set;
            EXPECT_EQ(call_watch::differs(log[0], kPlaneOrder, 0, table_id(16, a)), "");
            EXPECT_EQ(log[1].who, static_cast<uint32_t>(kIssueFunction16));
            EXPECT_EQ(call_watch::differs(log[2], kSignal, table_id(36, b), 1), "");
            EXPECT_EQ(call_watch::differs(log[3], kSignal, table_id(36, 1 - b), 1), "");
            EXPECT_EQ(call_watch::differs(log[4], kPlaneWeight, table_id(20, a), 0, {0, kGameState}), "");
            EXPECT_EQ(call_watch::differs(log[5], kPlaneWeight, table_id(36, b), 1, {0, kGameState}), "");
            EXPECT_EQ(call_watch::differs(log[6], kPlaneImage, table_id(20, a), g(82), {0, kGameState}), "");
            EXPECT_EQ(call_watch::differs(log[7], kCodingMethod, kGameState, table_id(20, a), {1, 5}), "");
            EXPECT_EQ(call_watch::differs(log[8], kDisplayParams, kGameState, table_id(16, a), {0}), "");
            EXPECT_EQ(call_watch::differs(log[9], kPlaneOrder, 0, table_id(16, a)), "");
            EXPECT_EQ(call_watch::differs(log[10], kMemFill, kProgress, 0, {2048}), "");
            EXPECT_EQ(call_watch::differs(log[12], kPlaneFade, g(82), 0, {63, kActivate, 0x5555, 0, 3}), "");
            // The fade writes its start weight at once, in plane A's
            // current line table.
            EXPECT_EQ(call_watch::differs(log[13], kPlaneWeight, table_id(20, a), 0, {0, kGameState}), "");
            for (uint32_t k = 0; k < 2048; k += 4) ASSERT_EQ(cpu_read32(kProgress + k), 0u) << k;
            EXPECT_EQ(cpu_read16(g(82) + 20), 63);
            EXPECT_EQ(cpu_read32(g(72)), kActivate);
            EXPECT_EQ(cpu_read32(g(76)), 0x5555u);
            EXPECT_EQ(cpu_read32(node(0)), kFadeStepUp);
            EXPECT_EQ(cpu_read32(kServiceState + 24), kRunDisplayTasks);
            // Every status call went to the video path but the four of
            // function 16: the screen hands that routine the plane order's
            // result (0) for the display record, so they take the path from
            // the long at address 8.
            const std::vector<std::pair<uint32_t, uint32_t>> calls = status_calls();
            ASSERT_EQ(calls.size(), 16u);
            for (size_t k = 0; k < calls.size(); k++)
                EXPECT_EQ(calls[k].second, k >= 1 && k <= 4 ? cpu_read32(8) & 0xFFFF : kVideoPath) << k;
        }
    });
}

// The lead-in picture: plane B's image, the signal line at 478 on plane
// B's table, plane B's weight 0 and its display start, both planes DYUV,
// plane B in front, never transparent, and plane B faded in by 6 a field
// with the screen's play to follow.
void the_lead_in_picture_fades_in_on_plane_b() {
    in_both_modes([](bool interpreted) {
        Generator gen(171);
        live_screen(gen);
        cpu_write16(g(12), 1);
        cpu_write16(g(14), 0);
        cpu_write32(r(902), 0x00550000);
        const Snapshot end = run(kShowPicture, 0xFB100001, kRecord, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 9u);
        EXPECT_EQ(cpu_read32(g(126)), 0x00550000u);
        EXPECT_EQ(cpu_read16(g(80)), 478);
        EXPECT_EQ(log[0].who, static_cast<uint32_t>(kIssueFunction16));
        EXPECT_EQ(call_watch::differs(log[1], kSignal, table_id(36, 0), 1), "");
        EXPECT_EQ(call_watch::differs(log[2], kPlaneWeight, table_id(36, 0), 1, {0, kGameState}), "");
        EXPECT_EQ(call_watch::differs(log[3], kPlaneImage, table_id(36, 0), g(122), {0, kGameState}), "");
        EXPECT_EQ(call_watch::differs(log[4], kCodingMethod, kGameState, table_id(20, 1), {5, 5}), "");
        EXPECT_EQ(call_watch::differs(log[5], kPlaneOrder, 1, table_id(16, 1)), "");
        EXPECT_EQ(call_watch::differs(log[6], kTransparency, kGameState, table_id(16, 1), {1, 8, 8}), "");
        EXPECT_EQ(call_watch::differs(log[7], kPlaneFade, g(122), 0, {63, kStartPlay, kRecord, 0, 6}), "");
        EXPECT_EQ(call_watch::differs(log[8], kPlaneWeight, table_id(36, 0), 1, {0, kGameState}), "") << "the fade's start";
        EXPECT_EQ(cpu_read32(g(122) + 36), node(0));
        EXPECT_EQ(cpu_read32(node(0)), kFadeStepUp);
        EXPECT_EQ(cpu_read16(g(122) + 34), 6);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[1], 0xA00010u);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    live_screen(gen);
    if (gen.below(3) == 0) cpu_write32(kDisk, 0);
    cpu_write16(g(12), static_cast<uint16_t>(gen.below(2)));
    cpu_write16(g(14), static_cast<uint16_t>(gen.below(2)));
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "save_screen_display",
        .compared = live_compared(),
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"save_screen_check_store", kCheckStore, tag_and_record},
                     {"draw_save_screen", kDrawScreen, tag_and_record},
                     {"save_screen_show_picture", kShowPicture, tag_and_record}},
        .rounds = 8,
        .sweep_rounds = 2,
        // With the store (and the palette and trees) running as they are a
        // run is far longer than 2000 ticks: its sweep stops at 2000 of them.
        .sweep_points = 2000,
        .fatal_is_a_fault = true,
        .cases = {{"TheStoreIsOpenedAndTheNamesDrawn", the_store_is_opened_and_the_names_drawn},
                  {"ThePointerGoesToTheBoxCentre", the_pointer_goes_to_the_box_centre},
                  {"TheDisplayProgrammeAndTheFadeIn", the_display_programme_and_the_fade_in},
                  {"TheLeadInPictureFadesInOnPlaneB", the_lead_in_picture_fades_in_on_plane_b}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace save_screen_display_table
}  // namespace differential
