// The name-entry screen: its play (seven play entries into the saved-game
// screen's buffers, the request in the order video, audio, data, the
// screen's entry of the first stream file, the handler and its argument)
// and the screen built when the play has ended (colours, the five named
// entries, the pointer records stepped once each, the pointer in the middle
// of the third record, plane A fading in towards the cursor's start). Every
// callee is a stand-in that logs its arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/logged_standins.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace name_entry_screen_table {
namespace {

constexpr uint32_t kBuild = 0x10689a, kStart = 0x106b94, kInstallCursor = 0x106802, kCopyImageBlock = 0x10827c;
// The stand-ins, numbered in this order.
enum Callee : uint32_t {
    kPlayEntry = 1,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kLoadPalette,
    kResolveTree,
    kEntryNamed,
    kChildByName,
    kInitButtons,
    kDrawButton,
    kRecordPairs,
    kSetPosition,
    kPlaneFade,
};
const std::vector<uint32_t> kCallees = {0x114bea, 0x114c64, 0x115c48, 0x114aa8, 0x102672, 0x115e04, 0x116034,
                                        0x116062, 0x1161d6, 0x116a70, 0x108304, 0x119e5c, 0x113f56};

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28, kOptions = kData + 0x11BA, kPairs = kData + 0x0D04;
constexpr uint32_t kImageCopier = kData + 0x12DA;
constexpr uint32_t kGameState = 0x20000, kRecord = 0x22400, kRecords = 0x23000, kCount = 0x23800;
constexpr uint32_t kCursorObject = 0x23900, kCursorBlock = 0x23A00, kEnd = 0x24000;
constexpr uint32_t kVideoPath = 0x0B, kFailed = 0xFFFFFFFF;
constexpr uint32_t kSoundTable = 0x510000, kGlyphs = 0x520000, kFrames = 0x530000;
// The names in the module's string pool.
constexpr uint32_t kEntryName = 0x106d59, kSoundName = 0x106d3c, kRecordsName = 0x106d44, kGlyphName = 0x106d49,
                   kCountName = 0x106d4e, kFramesName = 0x106d53;
// The record's buffers: colours +0, cursor picture +4, glyph picture +8,
// screen tree +12, screen picture +32, sounds +890, sound tree +894.
constexpr uint32_t kColours = 0x400000, kCursorPicture = 0x410000, kGlyphPicture = 0x420000, kScreenTree = 0x430000;
constexpr uint32_t kScreenPicture = 0x440000, kSounds = 0x450000, kSoundTree = 0x460000;
constexpr uint32_t kFctA[2] = {0x0101, 0x0111}, kFctB[2] = {0x0103, 0x0113};

uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t record32(uint32_t offset) { return cpu_read32(kRecord + offset); }
int16_t block16(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kCursorBlock + offset)); }

// The GameState with both planes' current FCTs (sets a and b), the cursor
// object and another play's handler; the record as run_saved_game_screen
// leaves it, the rest of it random; `count` pointer records, the third
// spanning (x0, y0)-(x1, y1).
struct Rect {
    int16_t x0, y0, x1, y1;
};
void screen(Generator& g, uint16_t a, uint16_t b, uint32_t count, Rect third) {
    cpu_fill_memory(kGameState, 0, kEnd - kGameState);
    for (uint32_t at = kRecord; at < kRecord + 912; at += 4) cpu_write32(at, g.any());
    for (uint32_t at = kRecords; at < kCount; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 4, kCursorObject);
    cpu_write32(kGameState + 8, kVideoPath);
    cpu_write16(kGameState + 12, a);
    cpu_write16(kGameState + 14, b);
    for (uint32_t s = 0; s < 2; s++) {
        cpu_write32(kGameState + 16 + 8 * s, kFctA[s]);
        cpu_write32(kGameState + 32 + 8 * s, kFctB[s]);
    }
    cpu_write32(kGameState + 6396, g.any());
    cpu_write32(kGameState + 6400, g.any());
    cpu_write32(kCursorObject + 38, kCursorBlock);
    const std::pair<uint32_t, uint32_t> buffers[] = {{0, kColours},   {4, kCursorPicture}, {8, kGlyphPicture},
                                                     {12, kScreenTree}, {32, kScreenPicture}, {890, kSounds},
                                                     {894, kSoundTree}};
    for (const auto& [offset, buffer] : buffers) cpu_write32(kRecord + offset, buffer);
    cpu_write32(kCount + 8, count);
    const uint32_t p = kRecords + 244;
    cpu_write16(p + 6, static_cast<uint16_t>(third.x0));
    cpu_write16(p + 8, static_cast<uint16_t>(third.y0));
    cpu_write16(p + 10, static_cast<uint16_t>(third.x1));
    cpu_write16(p + 12, static_cast<uint16_t>(third.y1));
    cpu_write16(kOptions, static_cast<uint16_t>(g.any()));
}

// The lookups' answers of a build, then the rest 0.
std::vector<uint32_t> lookups() { return {0, 0, 0, kSoundTable, kRecords, kGlyphs, kCount, kFrames}; }

Snapshot run(uint32_t entry, bool interpreted, const std::vector<uint32_t>& answers, uint32_t d0 = 0x51) {
    logged::reset(answers);
    call_state(d0, kRecord);
    return run_call(entry, interpreted);
}

std::string callees_text() {
    std::string text;
    for (uint32_t c : logged::callees()) text += std::to_string(c) + " ";
    return text;
}

// The play: the seven entries in the order data, video, audio with their
// buffers, sizes and links; the request's lists; the handler and its
// argument; option bit 0 off and nothing else of that word; the screen's
// entry of the first stream file, played once; D0 is the play's result,
// whatever the earlier calls answered.
void the_screen_entry_is_played() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t result : {0u, kFailed}) {
            SCOPED_TRACE(result ? "the play fails" : "the play starts");
            Generator g(3);
            screen(g, 0, 1, 4, {0, 0, 0, 0});
            cpu_write16(kOptions, 0xA5C3);
            std::vector<uint32_t> answers(9, kFailed);
            answers.push_back(result);
            const Snapshot end = run(kStart, interpreted, answers);
            ASSERT_EQ(end.fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), 10u) << callees_text();
            const uint32_t gs = kGameState;
            EXPECT_EQ(logged::differs(log[0], kPlayEntry, gs + 5956, gs + 5978, {kColours, 2048, 0, 0}), "");
            EXPECT_EQ(logged::differs(log[1], kPlayEntry, gs + 5978, gs + 6000, {kScreenTree, 6144, 0, 0}), "");
            EXPECT_EQ(logged::differs(log[2], kPlayEntry, gs + 6000, 0, {kSoundTree, 2048, 0, 0}), "");
            EXPECT_EQ(logged::differs(log[3], kPlayEntry, gs + 5648, gs + 5670, {kScreenPicture, 94080, 0, 0}), "");
            EXPECT_EQ(logged::differs(log[4], kPlayEntry, gs + 5670, gs + 5692, {kCursorPicture, 94080, 0, 0}), "");
            EXPECT_EQ(logged::differs(log[5], kPlayEntry, gs + 5692, 0, {kGlyphPicture, 94080, 0, 0}), "");
            EXPECT_EQ(logged::differs(log[6], kPlayEntry, gs + 5780, 0, {kSounds, 48384, 0, 0}), "");
            EXPECT_EQ(logged::differs(log[7], kPlayRequest, gs + 6176, gs + 5648, {gs + 5780, gs + 5956}), "");
            EXPECT_EQ(logged::differs(log[8], kPrepareStream, gs + 6188, kEntryName), "");
            EXPECT_EQ(logged::differs(log[9], kStartStream, gs + 6176, 1), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), result);
            EXPECT_EQ(field(6396), kBuild);
            EXPECT_EQ(field(6400), kRecord);
            EXPECT_EQ(cpu_read16(kOptions), 0xA4C3u);
            for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

struct CentreCase {
    const char* what;
    Rect third;
    int16_t cx, cy;
};

// The build: the colours of the record into both current FCTs, both trees
// made usable, the five entries looked up by their names in their trees
// and kept (the count entry only read), the records prepared for the two
// pictures and stepped once each in order, their pairs into data 0x0D04,
// the image copier, the pointer put at the middle of the third record
// (halves truncated toward zero) and kept twice in the cursor's block,
// and plane A fading in by 3 with the cursor's start to follow.
void the_screen_is_built() {
    const CentreCase centres[] = {
        {"even spans", {10, 20, 30, 60}, 20, 40},
        {"an odd span rounds down", {10, 91, 15, 100}, 12, 95},
        {"a negative odd span rounds toward zero", {15, 100, 10, 91}, 13, 96},
        {"negative places", {-7, -40, 2, -31}, -3, -36},
        {"an empty record", {0, 0, 0, 0}, 0, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const uint32_t count : {0u, 1u, 5u})
            for (const CentreCase& c : centres) {
                SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(count) + " records");
                Generator g(5 + count);
                const uint16_t a = static_cast<uint16_t>(count & 1);
                screen(g, a, static_cast<uint16_t>(1 - a), count, c.third);
                const Snapshot end = run(kBuild, interpreted, lookups());
                ASSERT_EQ(end.fatal, "");
                const std::vector<logged::Call> log = logged::calls();
                ASSERT_EQ(log.size(), 12u + count) << callees_text();
                EXPECT_EQ(logged::differs(log[0], kLoadPalette, kVideoPath, kFctA[a], {kFctB[1 - a], 0, 256, kColours + 4}), "");
                EXPECT_EQ(logged::differs(log[1], kResolveTree, kScreenTree, log[1].d1), "");
                EXPECT_EQ(logged::differs(log[2], kResolveTree, kSoundTree, log[2].d1), "");
                EXPECT_EQ(logged::differs(log[3], kEntryNamed, kSoundTree, kSoundName), "");
                EXPECT_EQ(logged::differs(log[4], kEntryNamed, kScreenTree, kRecordsName), "");
                EXPECT_EQ(logged::differs(log[5], kEntryNamed, kScreenTree, kGlyphName), "");
                EXPECT_EQ(logged::differs(log[6], kChildByName, kScreenTree, kCountName), "");
                EXPECT_EQ(logged::differs(log[7], kEntryNamed, kScreenTree, kFramesName), "");
                EXPECT_EQ(logged::differs(log[8], kInitButtons, kRecords, 0, {kRecord + 68, kRecord + 28, count}), "");
                for (uint32_t k = 0; k < count; k++)
                    EXPECT_EQ(logged::differs(log[9 + k], kDrawButton, kRecords + 122 * k, 0), "") << "record " << k;
                size_t n = 9 + count;
                EXPECT_EQ(logged::differs(log[n++], kRecordPairs, kRecords, 4, {kPairs, count}), "");
                EXPECT_EQ(logged::differs(log[n++], kSetPosition, kCursorObject, static_cast<uint32_t>(c.cx),
                                          {static_cast<uint32_t>(c.cy)}),
                          "");
                EXPECT_EQ(logged::differs(log[n++], kPlaneFade, kGameState + 82, 0, {63, kInstallCursor, kRecord, 0, 3}), "");
                EXPECT_EQ(record32(898), kSoundTable);
                EXPECT_EQ(record32(20), kRecords);
                EXPECT_EQ(record32(16), kGlyphs);
                EXPECT_EQ(record32(130), kFrames);
                EXPECT_EQ(cpu_read16(kRecord + 82), 252u);
                EXPECT_EQ(cpu_read32(kImageCopier), kCopyImageBlock);
                EXPECT_EQ(block16(98), c.cx);
                EXPECT_EQ(block16(22), c.cx);
                EXPECT_EQ(block16(100), c.cy);
                EXPECT_EQ(block16(24), c.cy);
                for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
                for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
                EXPECT_EQ(end.cpu.a[7], kStackTop);
            }
    });
}

// The sound table, the glyphs and the frames not found: each field keeps
// the 0 the lookup gave, and the build goes on to its fade all the same.
void missing_entries_leave_zeros() {
    in_both_modes([](bool interpreted) {
        Generator g(9);
        screen(g, 1, 0, 2, {4, 4, 8, 8});
        std::vector<uint32_t> answers = lookups();
        answers[3] = answers[5] = answers[7] = 0;
        const Snapshot end = run(kBuild, interpreted, answers);
        ASSERT_EQ(end.fatal, "");
        for (uint32_t offset : {898u, 16u, 130u}) EXPECT_EQ(record32(offset), 0u) << "+" << offset;
        const std::vector<uint32_t> order = logged::callees();
        ASSERT_EQ(order.size(), 14u) << callees_text();
        EXPECT_EQ(order.back(), static_cast<uint32_t>(kPlaneFade));
    });
}

// A tree without the pointer records or without their count: no record is
// set up or stepped and no pair written (the game would read the count at
// address 8 and step records from address 0 on); the frames are still
// kept, the pointer placed and plane A faded in, and the log says so once.
// With both found nothing is said (the build above).
void a_screen_without_its_records_sets_none_up() {
    in_both_modes([](bool interpreted) {
        for (const size_t missing : {4u, 6u}) {
            SCOPED_TRACE(missing == 4 ? "no pointer records" : "no count");
            Generator g(13);
            screen(g, 0, 1, 3, {10, 20, 30, 60});
            std::vector<uint8_t> low(16), pairs(64);
            cpu_copy_from_memory(low.data(), 0, 16);
            cpu_copy_from_memory(pairs.data(), kPairs, 64);
            std::vector<uint32_t> answers = lookups();
            answers[missing] = 0;
            mend_reset();
            testing::internal::CaptureStderr();
            const Snapshot end = run(kBuild, interpreted, answers);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            EXPECT_NE(said.find("the screen has no pointer records"), std::string::npos) << said;
            const std::vector<uint32_t> order = logged::callees();
            const std::vector<uint32_t> expected = {kLoadPalette, kResolveTree, kResolveTree, kEntryNamed, kEntryNamed,
                                                    kEntryNamed, kChildByName, kEntryNamed, kSetPosition, kPlaneFade};
            EXPECT_EQ(order, expected) << callees_text();
            EXPECT_EQ(record32(130), kFrames);
            EXPECT_EQ(cpu_read32(kImageCopier), kCopyImageBlock);
            std::vector<uint8_t> low_after(16), pairs_after(64);
            cpu_copy_from_memory(low_after.data(), 0, 16);
            cpu_copy_from_memory(pairs_after.data(), kPairs, 64);
            EXPECT_EQ(low_after, low);
            EXPECT_EQ(pairs_after, pairs);
            for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
        mend_reset();
        Generator g(14);
        screen(g, 0, 1, 3, {10, 20, 30, 60});
        testing::internal::CaptureStderr();
        ASSERT_EQ(run(kBuild, interpreted, lookups()).fatal, "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(logged::callees().size(), 15u);
    });
}

// Generated states: either routine on its record; the build's count small,
// the third record anywhere, the lookups mostly found.
void state(const Routine&, const Round& round, Generator& g) {
    auto coordinate = [&] { return static_cast<int16_t>(g.below(4) ? g.below(400) : g.any()); };
    screen(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)), g.below(round.sweep ? 3 : 7),
           {coordinate(), coordinate(), coordinate(), coordinate()});
    std::vector<uint32_t> answers = lookups();
    for (const size_t k : {3u, 5u, 7u})
        if (g.below(4) == 0) answers[k] = g.below(2) ? 0 : g.any();
    for (const size_t k : {4u, 6u})
        if (g.below(8) == 0) answers[k] = 0;  // the records or their count missing
    for (int k = 0; k < 20; k++) answers.push_back(g.below(3) ? 0 : kFailed);
    logged::reset(answers);
}

void record_in_d1(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(kRecord);
}

bool ready(std::string& error) { return logged::place(kCallees, error); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "name_entry_screen",
        .compared = {{kStackTop - 0x200, kStackTop},
                     {kGameState, kEnd},
                     {logged::kArea, logged::kAreaEnd},
                     {kData, kData + 0x2000}},
        .ready = ready,
        .state = state,
        .routines = {{"build_named_table_screen", kBuild, record_in_d1},
                     {"start_named_table_play", kStart, record_in_d1}},
        .rounds = 40,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"TheScreenEntryIsPlayed", the_screen_entry_is_played},
                  {"TheScreenIsBuilt", the_screen_is_built},
                  {"MissingEntriesLeaveZeros", missing_entries_leave_zeros},
                  {"AScreenWithoutItsRecordsSetsNoneUp", a_screen_without_its_records_sets_none_up}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace name_entry_screen_table
}  // namespace differential
