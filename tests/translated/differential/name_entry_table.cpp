// The name entry of the saved-game screen: typing up to the full length
// (15 characters, or until the text is 184 pixels wide), deleting down to
// an empty text, ending the entry once, the fade of plane B's picture, and
// the saved game written only when a name was typed. Everything runs as it
// is on the saved-game screen's services: the widths come from the font's
// glyph table, the drawing lands in the screen's picture, the save goes to
// the store's file; the callees are watched.
#include <gtest/gtest.h>

#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/save_screen_services.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace name_entry_table {
namespace {

using namespace save_screen;
using call_watch::Call;

constexpr uint32_t kDelete = 0x106398, kAdd = 0x106446, kSave = 0x10652c, kFadeIn = 0x1065ea, kEnd = 0x1066b6;
constexpr uint32_t kGuard = kData + 0x0DE4;
constexpr uint32_t kKey = 0x23F00;  // the pointer record handed to the add: its byte +3
constexpr uint32_t kRecordEnd = kRecord + 910;
constexpr uint16_t kSlot = 2;

constexpr uint32_t kWatched[] = {catalogue::entry_of("measure_glyph_string"),
                                 catalogue::entry_of("fill_pixel_rect"),
                                 catalogue::entry_of("draw_glyph_string"),
                                 catalogue::entry_of("play_sound_map_entry"),
                                 catalogue::entry_of("detach_record_table"),
                                 catalogue::entry_of("set_pointer_callback"),
                                 catalogue::entry_of("hide_pointer_cursor"),
                                 catalogue::entry_of("start_plane_fade"),
                                 catalogue::entry_of("write_plane_weight_instr"),
                                 catalogue::entry_of("write_plane_image_instrs"),
                                 catalogue::entry_of("write_coding_method_instr"),
                                 catalogue::entry_of("write_plane_order_instr"),
                                 catalogue::entry_of("mem_fill"),
                                 catalogue::entry_of("string_copy"),
                                 catalogue::entry_of("pack_new_game_record"),
                                 catalogue::entry_of("write_saved_game_record"),
                                 catalogue::entry_of("run_saved_game_screen")};
enum Watched : uint32_t {
    kMeasureGlyphs = 1,
    kFillRect,
    kDrawGlyphs,
    kSoundMapEntry,
    kDetachRecords,
    kPointerCallback,
    kHideCursor,
    kPlaneFade,
    kPlaneWeight,
    kPlaneImage,
    kCodingMethod,
    kPlaneOrder,
    kMemFill,
    kStringCopy,
    kPackNewGame,
    kWriteSavedGame,
    kSavedGameScreen,
};

bool ready(std::string& error) {
    return services_ready(kWatched, error);
}

void put16(uint32_t offset, uint16_t value) { cpu_write16(kRecord + offset, value); }
int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kRecord + offset)); }
uint32_t field(uint32_t offset) { return cpu_read32(kRecord + offset); }

// The width of glyph `ch` in the font's table (every glyph is 5 wide at
// first); a string measures the sum of its glyphs' widths + 1.
void glyph_width(char ch, uint16_t width) { cpu_write16(kGlyphs + 8 * static_cast<uint8_t>(ch) - 440 + 4, width); }

// A record with `text` typed and the cursor at (x, 92), the screen's slot
// 2, planes A and B on sets `a` and `b`; the bytes after the text's NUL
// and the word after the text a pattern that no write of the entry may
// touch.
void screen(const std::string& text, int16_t x, uint16_t a = 0, uint16_t b = 1, Generator* random = nullptr) {
    Generator fixed(7);
    live_screen(random ? *random : fixed);
    cpu_write16(g(12), a);
    cpu_write16(g(14), b);
    cpu_write32(kRecord + 130, 0x13013013);
    put16(186, kSlot);
    put16(108, static_cast<uint16_t>(x));
    put16(110, 92);
    for (uint32_t k = 0; k < 16; k++) cpu_write8(kRecord + 114 + k, 0xEE);
    for (size_t k = 0; k < text.size(); k++) cpu_write8(kRecord + 114 + static_cast<uint32_t>(k), text[k]);
    cpu_write8(kRecord + 114 + static_cast<uint32_t>(text.size()), 0);
    put16(112, static_cast<uint16_t>(text.size()));
    cpu_write16(kGuard, 0);
    cpu_write32(kInput + 22, kBoxes);  // the screen's boxes on the input
    cpu_write32(kPrivate + 68, 4);     // the pointer's time base
}

std::string text() {
    std::string s;
    for (uint32_t at = kRecord + 114; at < kRecord + 130 && cpu_read8(at); at++) s += static_cast<char>(cpu_read8(at));
    return s;
}

// The calls of a run, but the line fills inside the rectangle fills and
// the other routines (`mem_fill` is watched for the save's own one).
std::vector<Call> run(uint32_t entry, bool interpreted, uint32_t d1, bool with_fills = false) {
    call_watch::clear();
    call_state(0x0D0E0F10, d1);
    const Snapshot end = run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    std::vector<Call> log;
    for (const Call& c : call_watch::calls())
        if (with_fills || c.who != kMemFill) log.push_back(c);
    return log;
}

std::vector<Call> add(bool interpreted, char c) {
    cpu_write32(kKey, static_cast<uint8_t>(c));
    return run(kAdd, interpreted, kKey);
}

// Fifteen characters go in, each drawn at the cursor, moving it by its
// width + 1, with sound 0; the sixteenth does nothing, and nothing past the
// text's 16 bytes changes.
void typing_stops_at_fifteen_characters() {
    in_both_modes([](bool interpreted) {
        screen("", 90);
        const std::string typed = "ABCDEFGHIJKLMNOP";
        for (size_t n = 0; n < typed.size(); n++) glyph_width(typed[n], static_cast<uint16_t>(6 + n % 3));
        int16_t x = 90;
        for (size_t n = 0; n < typed.size(); n++) {
            SCOPED_TRACE(n);
            const std::vector<Call> log = add(interpreted, typed[n]);
            if (n == 15) {
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(call_watch::differs(log[0], kMeasureGlyphs, kRecord + 114, kGlyphs), "");
                break;
            }
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(call_watch::differs(log[0], kMeasureGlyphs, kRecord + 114, kGlyphs), "");
            EXPECT_EQ(call_watch::differs(log[1], kFillRect, kRecord + 28, static_cast<uint32_t>(x), {92, 16, 16, 255}), "");
            EXPECT_EQ(log[2].who, static_cast<uint32_t>(kDrawGlyphs));
            EXPECT_EQ(log[2].d1, static_cast<uint32_t>(x));
            EXPECT_EQ(log[2].stack[0], 92u);
            EXPECT_EQ(log[2].stack[2], kRecord + 28);
            EXPECT_EQ(log[2].stack[3], kGlyphs);
            const uint32_t area = log[2].stack[1];  // the glyph picture's area, built on the stack
            EXPECT_EQ(cpu_read32(area + 4), field(8));
            EXPECT_EQ(cpu_read16(area + 14), 524u);
            EXPECT_EQ(cpu_read8(log[2].d0), static_cast<uint8_t>(typed[n]));
            EXPECT_EQ(cpu_read8(log[2].d0 + 1), 0u);
            EXPECT_EQ(call_watch::differs(log[3], kMeasureGlyphs, log[2].d0, kGlyphs), "");
            EXPECT_EQ(call_watch::differs(log[4], kSoundMapEntry, 0, kSounds, {kSoundTable, 2}), "");
            // The character's glyph stands at the old cursor (its cell's
            // first 5 columns hold its byte).
            for (uint32_t k = 0; k < 5; k++) EXPECT_EQ(pixel(static_cast<uint32_t>(x) + k, 92), typed[n]) << k;
            x = static_cast<int16_t>(x + 7 + n % 3);
            ASSERT_EQ(word(108), x);
            ASSERT_EQ(word(112), static_cast<int16_t>(n + 1));
        }
        EXPECT_EQ(text(), typed.substr(0, 15));
        EXPECT_EQ(word(112), 15);
        EXPECT_EQ(cpu_read8(kRecord + 129), 0u);
        EXPECT_EQ(field(130), 0x13013013u);
    });
}

// A text 184 pixels wide takes nothing more; one of 183 takes one more.
void width_limit_is_184_pixels() {
    in_both_modes([](bool interpreted) {
        screen("WIDE", 120);
        for (const char c : std::string("WIDE")) glyph_width(c, 45);  // 4 x 46 = 184
        glyph_width('X', 8);
        EXPECT_EQ(add(interpreted, 'X').size(), 1u);
        EXPECT_EQ(text(), "WIDE");
        EXPECT_EQ(word(108), 120);
        glyph_width('E', 44);  // 183
        EXPECT_EQ(add(interpreted, 'X').size(), 5u);
        EXPECT_EQ(text(), "WIDEX");
        EXPECT_EQ(word(108), 129);
    });
}

// Deleting erases the cursor cell and the last character's width at the
// moved cursor, with sound 2, down to an empty text; from an empty text it
// does nothing at all.
void deleting_down_to_empty() {
    in_both_modes([](bool interpreted) {
        screen("AB", 106);
        glyph_width('A', 6);
        glyph_width('B', 8);
        std::vector<Call> log = run(kDelete, interpreted, 0);
        ASSERT_EQ(log.size(), 4u);
        EXPECT_EQ(call_watch::differs(log[0], kFillRect, kRecord + 28, 106, {92, 16, 16, 255}), "");
        EXPECT_EQ(log[1].who, static_cast<uint32_t>(kMeasureGlyphs));
        EXPECT_EQ(log[1].d1, kGlyphs);
        EXPECT_EQ(cpu_read8(log[1].d0), static_cast<uint8_t>('B'));
        EXPECT_EQ(call_watch::differs(log[2], kFillRect, kRecord + 28, 97, {92, 9, 16, 255}), "");
        EXPECT_EQ(call_watch::differs(log[3], kSoundMapEntry, 2, kSounds, {kSoundTable, 2}), "");
        EXPECT_EQ(text(), "A");
        EXPECT_EQ(word(112), 1);
        EXPECT_EQ(word(108), 97);
        EXPECT_EQ(pixel(97, 92), 255) << "the character's cell blank";
        EXPECT_EQ(run(kDelete, interpreted, 0).size(), 4u);
        EXPECT_EQ(text(), "");
        EXPECT_EQ(word(108), 90);
        const std::vector<uint8_t> before = [] {
            std::vector<uint8_t> b;
            for (uint32_t at = kRecord; at < kRecordEnd; at++) b.push_back(cpu_read8(at));
            return b;
        }();
        EXPECT_EQ(run(kDelete, interpreted, 0).size(), 0u);
        for (uint32_t at = kRecord; at < kRecordEnd; at++) ASSERT_EQ(cpu_read8(at), before[at - kRecord]) << at;
    });
}

// The first end takes the pointer records away, removes the callbacks,
// hides the cursor, plays sound 1 and fades plane A out to the plane B
// step; a second one before the next start does nothing.
void ending_happens_once() {
    in_both_modes([](bool interpreted) {
        screen("NAME", 130);
        std::vector<Call> log = run(kEnd, interpreted, 0);
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(call_watch::differs(log[0], kDetachRecords, kBoxes, kInput, {122}), "");
        EXPECT_EQ(call_watch::differs(log[1], kPointerCallback, 0, log[1].d1), "");
        EXPECT_EQ(log[2].who, static_cast<uint32_t>(kHideCursor));
        EXPECT_EQ(call_watch::differs(log[3], kSoundMapEntry, 1, kSounds, {kSoundTable, 2}), "");
        EXPECT_EQ(call_watch::differs(log[4], kPlaneFade, kGameState + 82, 63, {0, kFadeIn, kRecord, 2, 3}), "");
        EXPECT_EQ(log[5].who, static_cast<uint32_t>(kPlaneWeight)) << "the fade's start weight";
        EXPECT_EQ(cpu_read16(kGuard), 1u);
        EXPECT_EQ(word(136), 1);
        EXPECT_EQ(cpu_read32(kInput + 22), 0u);
        EXPECT_EQ(cpu_read8(kPrivate) & 0xA0, 0xA0) << "busy and hidden";
        EXPECT_EQ(cpu_read32(kPrivate + 72), 0u);
        EXPECT_EQ(run(kEnd, interpreted, 0).size(), 0u);
    });
}

// Plane B is given the record's picture at weight 0 in its current tables,
// both planes coding method 5, plane B in front, then fades in by 6 to
// save_entered_name with the record.
void plane_b_fades_in_the_picture() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t set : {0, 1}) {
            screen("NAME", 130, set, static_cast<uint16_t>(1 - set));
            const uint32_t lct_b = cpu_read32(g(36 + 8 * (1 - set))), lct_a = cpu_read32(g(20 + 8 * set)),
                           fct_a = cpu_read32(g(16 + 8 * set));
            const std::vector<Call> log = run(kFadeIn, interpreted, kRecord);
            ASSERT_EQ(log.size(), 6u);
            EXPECT_EQ(call_watch::differs(log[0], kPlaneWeight, lct_b, 1, {0, kGameState}), "");
            EXPECT_EQ(call_watch::differs(log[1], kPlaneImage, lct_b, kGameState + 122, {0, kGameState}), "");
            EXPECT_EQ(call_watch::differs(log[2], kCodingMethod, kGameState, lct_a, {5, 5}), "");
            EXPECT_EQ(call_watch::differs(log[3], kPlaneOrder, 1, fct_a), "");
            EXPECT_EQ(call_watch::differs(log[4], kPlaneFade, kGameState + 122, 0, {63, kSave, kRecord, 0, 6}), "");
            EXPECT_EQ(call_watch::differs(log[5], kPlaneWeight, lct_b, 1, {0, kGameState}), "") << "the fade's start";
            EXPECT_EQ(cpu_read32(g(126)), field(902));
            EXPECT_EQ(cpu_read32(node(0)), kFadeStepUp);
        }
    });
}

// With a name, a cleared 228-byte record gets the text and the word 1 at
// +16 and is written to the screen's slot; with none, nothing is written.
// Either way the saved-game screen starts again with its last arguments in
// mode 0.
void saving_writes_only_a_typed_name() {
    in_both_modes([](bool interpreted) {
        for (const bool typed : {true, false}) {
            SCOPED_TRACE(typed);
            screen(typed ? "FIFTEEN LETTERS" : "", 200);
            put_store_names({"ANNA", "BO", "CY"});
            const std::vector<uint32_t> args = {field(32), field(0),   field(4),  field(8), field(12),
                                                field(890), field(894), kRecord, field(902)};
            const std::string store_before = file_bytes();
            const std::vector<Call> all = run(kSave, interpreted, kRecord, true);
            ASSERT_FALSE(all.empty());
            const uint32_t buffer = all[0].d0;
            EXPECT_EQ(call_watch::differs(all[0], kMemFill, buffer, 0, {228}), "");
            std::vector<Call> log;  // the save's own calls
            for (const Call& c : all)
                if (c.who != kMemFill && c.who != kPlaneWeight) log.push_back(c);
            ASSERT_GE(log.size(), typed ? 4u : 1u);
            if (typed) {
                EXPECT_EQ(call_watch::differs(log[0], kStringCopy, buffer, kRecord + 114), "");
                EXPECT_EQ(call_watch::differs(log[1], kPackNewGame, buffer, log[1].d1), "");
                EXPECT_EQ(call_watch::differs(log[2], kWriteSavedGame, kSlot, buffer, {kRecord + 188}), "");
            }
            const Call& again = log[typed ? 3 : 0];
            EXPECT_EQ(call_watch::differs(again, kSavedGameScreen, args[0], args[1],
                                   {args[2], args[3], args[4], args[5], args[6], args[7], args[8]}),
                      "");
            // The store: the typed name, used, in the screen's slot.
            const std::string store = file_bytes();
            if (!typed) {
                EXPECT_EQ(store, store_before);
                continue;
            }
            EXPECT_EQ(store.substr(store_slot(kSlot), 16), std::string("FIFTEEN LETTERS", 16));
            EXPECT_EQ(static_cast<uint8_t>(store[store_slot(kSlot) + 16]), 0);
            EXPECT_EQ(static_cast<uint8_t>(store[store_slot(kSlot) + 17]), 1);
            EXPECT_EQ(store.substr(store_slot(0), 4), "ANNA");
        }
    });
}

// Any text and cursor, the guard either way, both buffer sets.
void state(const Routine&, const Round&, Generator& g) {
    std::string s;
    const uint32_t length = g.below(17);
    for (uint32_t k = 0; k < length && k < 15; k++) s += static_cast<char>(0x21 + g.below(90));
    const int16_t x = static_cast<int16_t>(g.below(200));
    const uint16_t a = static_cast<uint16_t>(g.below(2)), b = static_cast<uint16_t>(g.below(2));
    screen(s, x, a, b, &g);
    cpu_write16(kGuard, static_cast<uint16_t>(g.below(2)));
    cpu_write32(kKey, 0x21 + g.below(90));
    if (g.below(4) == 0) cpu_write32(kDisk, 0);
}

void key_in_d1(Generator&) { cpu.d[1] = static_cast<int32_t>(kKey); }
void record_in_d1(Generator&) { cpu.d[1] = static_cast<int32_t>(kRecord); }

// The screen's ranges and the guard that ends the entry once.
std::vector<MemoryRange> with_guard(std::vector<MemoryRange> ranges) {
    ranges.push_back({kGuard, kGuard + 2});
    return ranges;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "name_entry",
        .compared = with_guard(live_compared()),
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"name_entry_delete_char", kDelete},
                     {"name_entry_add_char", kAdd, key_in_d1},
                     {"save_entered_name", kSave, record_in_d1},
                     {"fade_in_plane_b_picture", kFadeIn, record_in_d1},
                     {"end_name_entry", kEnd}},
        .rounds = 40,
        .sweep_rounds = 2,
        // The save runs the store and the screen's start as they are: far
        // longer than 2000 ticks, its sweep stops at 2000 of them.
        .sweep_points = 2000,
        .fatal_is_a_fault = true,
        .cases = {{"TypingStopsAtFifteenCharacters", typing_stops_at_fifteen_characters},
                  {"WidthLimitIs184Pixels", width_limit_is_184_pixels},
                  {"DeletingDownToEmpty", deleting_down_to_empty},
                  {"EndingHappensOnce", ending_happens_once},
                  {"PlaneBFadesInThePicture", plane_b_fades_in_the_picture},
                  {"SavingWritesOnlyATypedName", saving_writes_only_a_typed_name}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace name_entry_table
}  // namespace differential
