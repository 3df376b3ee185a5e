// The name entry of the saved-game screen: typing up to the full length
// (15 characters, or until the text is 184 pixels wide), deleting down to
// an empty text, ending the entry once, the fade of plane B's picture, and
// the saved game written only when a name was typed. Every callee is a
// stand-in that logs its arguments and answers from a list (the glyph
// measure's answers are the widths).
#include <gtest/gtest.h>

#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/screen_standins.h"

namespace differential {
namespace name_entry_table {
namespace {

namespace standins = screen_standins;
using standins::Call;
using standins::call_differs;

constexpr uint32_t kDelete = 0x106398, kAdd = 0x106446, kSave = 0x10652c, kFadeIn = 0x1065ea, kEnd = 0x1066b6;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kRecordCell = kModuleA6 - 0x7fb8;
constexpr uint32_t kGuard = kModuleA6 - 0x8000 + 0x0DE4;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 7000;
constexpr uint32_t kRecord = 0x32000, kRecordEnd = kRecord + 910;
constexpr uint32_t kKey = 0x33000;  // the pointer record handed to the add: its byte +3
constexpr uint32_t kInput = 0x00C0FFEE, kGlyphs = 0x4000, kSounds = 0x5000, kSoundTable = 0x6000;
constexpr uint32_t kPointerRecords = 0x7000;

void put16(uint32_t offset, uint16_t value) { cpu_write16(kRecord + offset, value); }
int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kRecord + offset)); }
uint32_t field(uint32_t offset) { return cpu_read32(kRecord + offset); }
uint32_t g_field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// A record with `text` typed and the cursor at (x, 92); the other fields
// distinct values; the bytes after the text's NUL and the cursor frame table
// a pattern that no write of the entry may touch.
void screen(const std::string& text, int16_t x, uint16_t a = 0, uint16_t b = 1) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    cpu_fill_memory(kRecord, 0, kRecordEnd - kRecord);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kRecordCell, kRecord);
    cpu_write32(kGameState + 6780, kInput);
    cpu_write16(kGameState + 12, a);
    cpu_write16(kGameState + 14, b);
    for (uint32_t i = 0; i < 2; i++) {
        cpu_write32(kGameState + 16 + 8 * i, 0xA0 + i);
        cpu_write32(kGameState + 20 + 8 * i, 0xA8 + i);
        cpu_write32(kGameState + 32 + 8 * i, 0xB0 + i);
        cpu_write32(kGameState + 36 + 8 * i, 0xB8 + i);
    }
    for (uint32_t offset : {0u, 4u, 8u, 12u, 32u, 894u, 902u}) cpu_write32(kRecord + offset, 0x100000 * (offset + 1));
    cpu_write32(kRecord + 16, kGlyphs);
    cpu_write32(kRecord + 20, kPointerRecords);
    cpu_write32(kRecord + 890, kSounds);
    cpu_write32(kRecord + 898, kSoundTable);
    cpu_write32(kRecord + 130, 0x13013013);
    put16(186, 3);
    put16(108, static_cast<uint16_t>(x));
    put16(110, 92);
    for (uint32_t k = 0; k < 16; k++) cpu_write8(kRecord + 114 + k, 0xEE);
    for (size_t k = 0; k < text.size(); k++) cpu_write8(kRecord + 114 + static_cast<uint32_t>(k), text[k]);
    cpu_write8(kRecord + 114 + static_cast<uint32_t>(text.size()), 0);
    put16(112, static_cast<uint16_t>(text.size()));
    cpu_write16(kGuard, 0);
}

std::string text() {
    std::string s;
    for (uint32_t at = kRecord + 114; at < kRecord + 130 && cpu_read8(at); at++) s += static_cast<char>(cpu_read8(at));
    return s;
}

std::vector<Call> run(uint32_t entry, bool interpreted, uint32_t d1, const std::vector<uint32_t>& answers = {}) {
    standins::reset(answers);
    call_state(0x0D0E0F10, d1);
    const Snapshot end = run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    return standins::calls();
}

std::vector<Call> add(bool interpreted, char c, uint32_t width_so_far, uint32_t glyph_width) {
    cpu_write32(kKey, static_cast<uint8_t>(c));
    return run(kAdd, interpreted, kKey, {width_so_far, 0, 0, glyph_width, 0});
}

// Fifteen characters go in, each drawn at the cursor, moving it by its
// width, with sound 0; the sixteenth does nothing, and nothing past the
// text's 16 bytes changes.
void typing_stops_at_fifteen_characters() {
    in_both_modes([](bool interpreted) {
        screen("", 90);
        const std::string typed = "ABCDEFGHIJKLMNOP";
        int16_t x = 90;
        for (size_t n = 0; n < typed.size(); n++) {
            SCOPED_TRACE(n);
            const std::vector<Call> log = add(interpreted, typed[n], 10 * static_cast<uint32_t>(n), 7 + n % 3);
            if (n == 15) {
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(call_differs(log[0], standins::kMeasureGlyphs, kRecord + 114, kGlyphs), "");
                break;
            }
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(call_differs(log[0], standins::kMeasureGlyphs, kRecord + 114, kGlyphs), "");
            EXPECT_EQ(call_differs(log[1], standins::kFillRect, kRecord + 28, static_cast<uint32_t>(x), {92, 16, 16, 255}),
                      "");
            EXPECT_EQ(log[2].callee, standins::kDrawGlyphs);
            EXPECT_EQ(log[2].d1, static_cast<uint32_t>(x));
            EXPECT_EQ(log[2].stack[0], 92u);
            EXPECT_EQ(log[2].stack[2], kRecord + 28);
            EXPECT_EQ(log[2].stack[3], kGlyphs);
            const uint32_t area = log[2].stack[1];  // the glyph picture's area, built on the stack
            EXPECT_EQ(cpu_read32(area + 4), field(8));
            EXPECT_EQ(cpu_read16(area + 14), 524u);
            EXPECT_EQ(cpu_read8(log[2].d0), static_cast<uint8_t>(typed[n]));
            EXPECT_EQ(cpu_read8(log[2].d0 + 1), 0u);
            EXPECT_EQ(call_differs(log[3], standins::kMeasureGlyphs, log[2].d0, kGlyphs), "");
            EXPECT_EQ(call_differs(log[4], standins::kSoundMapEntry, 0, kSounds, {kSoundTable, 2}), "");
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
        EXPECT_EQ(add(interpreted, 'X', 184, 9).size(), 1u);
        EXPECT_EQ(text(), "WIDE");
        EXPECT_EQ(word(108), 120);
        EXPECT_EQ(add(interpreted, 'X', 183, 9).size(), 5u);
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
        std::vector<Call> log = run(kDelete, interpreted, 0, {0, 9, 0, 0});
        ASSERT_EQ(log.size(), 4u);
        EXPECT_EQ(call_differs(log[0], standins::kFillRect, kRecord + 28, 106, {92, 16, 16, 255}), "");
        EXPECT_EQ(log[1].callee, standins::kMeasureGlyphs);
        EXPECT_EQ(log[1].d1, kGlyphs);
        EXPECT_EQ(cpu_read8(log[1].d0), static_cast<uint8_t>('B'));
        EXPECT_EQ(call_differs(log[2], standins::kFillRect, kRecord + 28, 97, {92, 9, 16, 255}), "");
        EXPECT_EQ(call_differs(log[3], standins::kSoundMapEntry, 2, kSounds, {kSoundTable, 2}), "");
        EXPECT_EQ(text(), "A");
        EXPECT_EQ(word(112), 1);
        EXPECT_EQ(word(108), 97);
        EXPECT_EQ(run(kDelete, interpreted, 0, {0, 7, 0, 0}).size(), 4u);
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
        ASSERT_EQ(log.size(), 5u);
        EXPECT_EQ(call_differs(log[0], standins::kDetachRecords, kPointerRecords, kInput, {122}), "");
        EXPECT_EQ(call_differs(log[1], standins::kPointerCallback, 0, log[1].d1), "");
        EXPECT_EQ(log[2].callee, standins::kHideCursor);
        EXPECT_EQ(call_differs(log[3], standins::kSoundMapEntry, 1, kSounds, {kSoundTable, 2}), "");
        EXPECT_EQ(call_differs(log[4], standins::kPlaneFade, kGameState + 82, 63, {0, kFadeIn, kRecord, 2, 3}), "");
        EXPECT_EQ(cpu_read16(kGuard), 1u);
        EXPECT_EQ(word(136), 1);
        EXPECT_EQ(run(kEnd, interpreted, 0).size(), 0u);
    });
}

// Plane B is given the record's picture at weight 0 in its current tables,
// both planes coding method 5, plane B in front, then fades in by 6 to
// save_entered_name with the record.
void plane_b_fades_in_the_picture() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t set : {0, 1}) {
            screen("NAME", 130, set, 1 - set);
            const std::vector<Call> log = run(kFadeIn, interpreted, kRecord);
            ASSERT_EQ(log.size(), 5u);
            const uint32_t lct_b = 0xB8 + (1 - set), lct_a = 0xA8 + set, fct_a = 0xA0 + set;
            EXPECT_EQ(call_differs(log[0], standins::kPlaneWeight, lct_b, 1, {0, kGameState}), "");
            EXPECT_EQ(call_differs(log[1], standins::kPlaneImage, lct_b, kGameState + 122, {0, kGameState}), "");
            EXPECT_EQ(call_differs(log[2], standins::kCodingMethod, kGameState, lct_a, {5, 5}), "");
            EXPECT_EQ(call_differs(log[3], standins::kPlaneOrder, 1, fct_a), "");
            EXPECT_EQ(call_differs(log[4], standins::kPlaneFade, kGameState + 122, 0, {63, kSave, kRecord, 0, 6}), "");
            EXPECT_EQ(g_field(126), field(902));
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
            const std::vector<Call> log = run(kSave, interpreted, kRecord);
            ASSERT_EQ(log.size(), typed ? 5u : 2u);
            const uint32_t buffer = log[0].d0;
            EXPECT_EQ(call_differs(log[0], standins::kMemFill, buffer, 0, {228}), "");
            if (typed) {
                EXPECT_EQ(call_differs(log[1], standins::kStringCopy, buffer, kRecord + 114), "");
                EXPECT_EQ(call_differs(log[2], standins::kPackNewGame, buffer, log[2].d1), "");
                EXPECT_EQ(call_differs(log[3], standins::kWriteSavedGame, 3, buffer, {kRecord + 188}), "");
                EXPECT_EQ(cpu_read16(buffer + 16), 1u);
            }
            EXPECT_EQ(call_differs(log.back(), standins::kSavedGameScreen, field(32), field(0),
                                   {field(4), field(8), field(12), kSounds, field(894), kRecord, field(902)}),
                      "");
        }
    });
}

// Any text and cursor, the guard either way, both buffer sets.
void state(const Routine&, const Round&, Generator& g) {
    std::string s;
    const uint32_t length = g.below(17);
    for (uint32_t k = 0; k < length && k < 15; k++) s += static_cast<char>(0x21 + g.below(90));
    screen(s, static_cast<int16_t>(g.below(300)), static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)));
    cpu_write16(kGuard, static_cast<uint16_t>(g.below(2)));
    cpu_write32(kKey, g.any());
    std::vector<uint32_t> answers;
    for (int k = 0; k < 8; k++) answers.push_back(g.below(2) ? 170 + g.below(20) : g.below(16));
    standins::reset(answers);
}

void key_in_d1(Generator&) { cpu.d[1] = static_cast<int32_t>(kKey); }
void record_in_d1(Generator&) { cpu.d[1] = static_cast<int32_t>(kRecord); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "name_entry",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kGameStateEnd},
                     {kRecord, kRecordEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x6400}},
        .ready = standins::install,
        .state = state,
        .routines = {{"name_entry_delete_char", kDelete},
                     {"name_entry_add_char", kAdd, key_in_d1},
                     {"save_entered_name", kSave, record_in_d1},
                     {"fade_in_plane_b_picture", kFadeIn, record_in_d1},
                     {"end_name_entry", kEnd}},
        .rounds = 40,
        .sweep_rounds = 2,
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
