// The name-entry screen: its play (seven play entries into the saved-game
// screen's buffers, the request in the order video, audio, data, the
// screen's entry of the first stream file, the handler and its argument)
// and the screen built when the play has ended (colours, both trees made
// usable, the five named entries, the pointer records set up and drawn
// once each, their actions, the pointer in the middle of the third record,
// plane A fading in towards the cursor's start). Every callee runs as it
// is on a scene machine whose kernel answers the play, the colours, the
// pointer and the fade; the screen's trees and pointer records are built
// here, and the callees' entries are watched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace name_entry_screen_table {
namespace {

using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kBuild = 0x10689a, kStart = 0x106b94, kInstallCursor = 0x106802, kCopyImageBlock = 0x10827c;
// The watched callees, numbered in this order.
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
const std::vector<uint32_t>& callees() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("set_play_entry"),      catalogue::entry_of("set_play_request"),
        catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play"),
        catalogue::entry_of("load_palette_entries"), catalogue::entry_of("resolve_entry_tree"),
        catalogue::entry_of("get_entry_named"),     catalogue::entry_of("find_child_by_name"),
        catalogue::entry_of("init_button_table"),   catalogue::entry_of("draw_button_state"),
        catalogue::entry_of("store_record_pairs"),  catalogue::entry_of("pointer_object_set_position"),
        catalogue::entry_of("start_plane_fade")};
    return all;
}

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kOptions = kData + 0x11BA, kPairs = kData + 0x0D04, kImageCopier = kData + 0x12DA,
                   kDefaultDescriptor = kData + 0x1238;
constexpr uint32_t kGameState = 0x20000, kRecord = 0x23000, kRecords = 0x23400, kScreenTree = 0x23800,
                   kSoundTree = 0x23980, kNames = 0x23A40, kPixels = 0x23C00, kColours = 0x24400, kEnd = 0x24800;
constexpr uint32_t kCursorObject = scene_machine::kCursorObject, kCursorBlock = scene_machine::kCursorBlock;
constexpr uint32_t kVideoPath = scene_machine::kVideoPath, kFailed = 0xFFFFFFFF;
// What the named entries refer to: the routines only keep the addresses.
constexpr uint32_t kSoundTable = 0x510000, kGlyphs = 0x520000, kFrames = 0x530000, kDecoy = 0x540000;
// The names the routines pass (the module's string pool).
constexpr uint32_t kEntryName = 0x106d59, kSoundName = 0x106d3c, kRecordsName = 0x106d44, kGlyphName = 0x106d49,
                   kCountName = 0x106d4e, kFramesName = 0x106d53;
// The record's buffers for the play: colours +0, cursor picture +4, glyph
// picture +8, screen picture +32, sounds +890; the trees at +12 and +894.
constexpr uint32_t kCursorPicture = 0x410000, kGlyphPicture = 0x420000, kScreenPicture = 0x440000,
                   kSounds = 0x450000;
constexpr uint32_t kFctA[2] = {0x0101, 0x0111}, kFctB[2] = {0x0103, 0x0113};
// The image the buttons are drawn into (the record's +28): 64 x 32 bytes,
// one unit a pixel and a line.
constexpr uint32_t kImageWidth = 64, kImageHeight = 32;
constexpr uint32_t kRecordSize = 122;

uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t record32(uint32_t offset) { return cpu_read32(kRecord + offset); }
int16_t block16(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kCursorBlock + offset)); }
uint32_t button(uint32_t k) { return kRecords + kRecordSize * k; }

// The tree's names: copies of the module's strings (put at their places
// here, as the module holds them), so that the look-ups compare them.
struct Name {
    uint32_t at;
    const char* text;
};
constexpr Name kModuleNames[] = {{kSoundName, "sounds"}, {kRecordsName, "btns"}, {kGlyphName, "area"},
                                 {kCountName, "nbtn"},  {kFramesName, "glyph"},  {kEntryName, "name"}};
constexpr Name kTreeNames[] = {{kNames, "sounds"}, {kNames + 8, "btns"},   {kNames + 16, "area"},
                               {kNames + 24, "nbtn"},  {kNames + 32, "glyph"}, {kNames + 40, "btnz"}};

// The five entries the build looks up; a missing one is left out of its tree.
struct Found {
    bool sounds = true, records = true, glyphs = true, count = true, frames = true;
};

// Both trees as the play delivers them: the sound tree with the sound
// table; the screen tree with the pointer records, the glyph table, the
// count entry (its +8 the count), the frame table and a decoy whose name
// differs in its last letter.
void trees(const Found& f, uint32_t count) {
    for (const Name& n : kModuleNames) Generator::put(n.at, n.text);
    for (const Name& n : kTreeNames) Generator::put(n.at, n.text);
    std::vector<scene_machine::TreeChild> screen = {{kNames + 40, 1, kDecoy, 0}};
    if (f.records) screen.push_back({kNames + 8, 1, kRecords, 0});
    if (f.glyphs) screen.push_back({kNames + 16, 1, kGlyphs, 0});
    if (f.count) screen.push_back({kNames + 24, 3, 0, count});
    if (f.frames) screen.push_back({kNames + 32, 1, kFrames, 0});
    scene_machine::entry_tree(kScreenTree, screen);
    std::vector<scene_machine::TreeChild> sound = {{kNames + 40, 1, kDecoy, 0}};
    if (f.sounds) sound.push_back({kNames, 1, kSoundTable, 0});
    scene_machine::entry_tree(kSoundTree, sound);
}

// Button k of a table of `count`: its sibling the next one (none for the
// last), no child, its state-0 picture a fill with 0x40 + k of a 5 x 3
// rectangle at (8k, 4k) (`fill`), or no picture.
void put_button(uint32_t k, uint32_t count, bool fill) {
    const uint32_t b = button(k);
    cpu_write32(b + 18, k + 1 < count ? k + 1 : 0xFFFFFFFF);
    cpu_write32(b + 22, 0xFFFFFFFF);
    cpu_write8(b, static_cast<uint8_t>(cpu_read8(b) & ~0x08));
    cpu_write16(b + 90, 0xFFFF);
    cpu_write16(b + 92, fill ? static_cast<uint16_t>(0x40 + k) : 0xFFFF);
    cpu_write16(b + 86, 5);
    cpu_write16(b + 88, 3);
    cpu_write16(b + 106, static_cast<uint16_t>(8 * k));
    cpu_write16(b + 108, static_cast<uint16_t>(4 * k));
}

// The GameState with both planes' current FCTs (sets a and b), the scene
// machine's cursor and display record, another play's handler; the record
// as run_saved_game_screen leaves it, the rest of it random; `count`
// pointer records (the table random first), the third spanning
// (x0, y0)-(x1, y1); the record's +28 the buttons' image; the colours; the
// action pairs the screen gives its records.
struct Rect {
    int16_t x0, y0, x1, y1;
};
void screen(Generator& g, uint16_t a, uint16_t b, uint32_t count, Rect third, const Found& found = {}) {
    cpu_fill_memory(kGameState, 0, kEnd - kGameState);
    for (uint32_t at = kRecord; at < kRecord + 912; at += 4) cpu_write32(at, g.any());
    for (uint32_t at = kRecords; at < kScreenTree; at += 4) cpu_write32(at, g.any());
    for (uint32_t at = kColours; at < kEnd; at += 4) cpu_write32(at, g.any());
    scene_machine::make(kGameState);
    cpu_write16(kGameState + 12, a);
    cpu_write16(kGameState + 14, b);
    for (uint32_t s = 0; s < 2; s++) {
        cpu_write32(kGameState + 16 + 8 * s, kFctA[s]);
        cpu_write32(kGameState + 32 + 8 * s, kFctB[s]);
    }
    cpu_write32(kGameState + 6396, g.any());
    cpu_write32(kGameState + 6400, g.any());
    const std::pair<uint32_t, uint32_t> buffers[] = {{0, kColours},        {4, kCursorPicture}, {8, kGlyphPicture},
                                                     {12, kScreenTree},    {32, kScreenPicture}, {890, kSounds},
                                                     {894, kSoundTree}};
    for (const auto& [offset, buffer] : buffers) cpu_write32(kRecord + offset, buffer);
    // The buttons' image at +28 (its pixels at +40): flags clear, kind 1
    // with one unit a pixel and a line.
    cpu_write8(kRecord + 28, 0);
    cpu_write8(kRecord + 29, 0x51);
    cpu_write16(kRecord + 30, kImageWidth);
    cpu_write16(kRecord + 32, kImageHeight);
    cpu_write16(kRecord + 34, kImageWidth);
    cpu_write32(kRecord + 40, kPixels);
    trees(found, count);
    for (uint32_t k = 0; k < count && k < 7; k++) put_button(k, count, k % 3 != 1);
    const uint32_t p = button(2);
    cpu_write16(p + 6, static_cast<uint16_t>(third.x0));
    cpu_write16(p + 8, static_cast<uint16_t>(third.y0));
    cpu_write16(p + 10, static_cast<uint16_t>(third.x1));
    cpu_write16(p + 12, static_cast<uint16_t>(third.y1));
    for (uint32_t k = 0; k < 8; k++) {
        cpu_write32(kPairs + 8 * k, 0x10C000 + 0x10 * k);
        cpu_write32(kPairs + 8 * k + 4, k + 2);
    }
    cpu_write32(kImageCopier, g.any());
    cpu_write16(kOptions, static_cast<uint16_t>(g.any()));
    call_watch::clear();
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0x51) {
    call_state(d0, kRecord);
    return run_call(entry, interpreted);
}

std::string callees_text(const std::vector<Call>& log) {
    std::string text;
    for (const Call& c : log) text += std::to_string(c.who) + " ";
    return text;
}

// The build's own calls: without the tree's resolution of its inner
// entries and the search each named look-up makes first.
std::vector<Call> own_calls() {
    std::vector<Call> own;
    for (const Call& c : call_watch::calls()) {
        if (c.who == kResolveTree && c.d0 != kScreenTree && c.d0 != kSoundTree) continue;
        if (c.who == kChildByName && !own.empty() && own.back().who == kEntryNamed && own.back().d0 == c.d0 &&
            own.back().d1 == c.d1)
            continue;
        own.push_back(c);
    }
    return own;
}

void expect_registers_kept(const Snapshot& end) {
    for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
    for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
    EXPECT_EQ(end.cpu.a[7], kStackTop);
}

// The play: the seven entries in the order data, video, audio with their
// buffers, sizes and links; the request's lists; the handler and its
// argument; option bit 0 off and nothing else of that word; the screen's
// entry of the first stream file, the file moved to its first sector and
// played once; D0 is the play's result: -1 when the play is refused.
void the_screen_entry_is_played() {
    in_both_modes([](bool interpreted) {
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(refused ? "the play is refused" : "the play starts");
            Generator g(3);
            screen(g, 0, 1, 4, {0, 0, 0, 0});
            scene_machine::stream_file(kGameState + 6188, 0, {"zon", "name", "nam"});
            cpu_write32(kRecord + 32, kScreenPicture);  // the buttons' image is not this play's
            if (refused) cpu_write32(scene_machine::kFailCode, scene_machine::kSetStt | 0x2D << 16);
            cpu_write16(kOptions, 0xA5C3);
            call_watch::clear();
            const Snapshot end = run(kStart, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 10u) << callees_text(log);
            const uint32_t gs = kGameState;
            EXPECT_EQ(differs(log[0], kPlayEntry, gs + 5956, gs + 5978, {kColours, 2048, 0, 0}), "");
            EXPECT_EQ(differs(log[1], kPlayEntry, gs + 5978, gs + 6000, {kScreenTree, 6144, 0, 0}), "");
            EXPECT_EQ(differs(log[2], kPlayEntry, gs + 6000, 0, {kSoundTree, 2048, 0, 0}), "");
            EXPECT_EQ(differs(log[3], kPlayEntry, gs + 5648, gs + 5670, {kScreenPicture, 94080, 0, 0}), "");
            EXPECT_EQ(differs(log[4], kPlayEntry, gs + 5670, gs + 5692, {kCursorPicture, 94080, 0, 0}), "");
            EXPECT_EQ(differs(log[5], kPlayEntry, gs + 5692, 0, {kGlyphPicture, 94080, 0, 0}), "");
            EXPECT_EQ(differs(log[6], kPlayEntry, gs + 5780, 0, {kSounds, 48384, 0, 0}), "");
            EXPECT_EQ(differs(log[7], kPlayRequest, gs + 6176, gs + 5648, {gs + 5780, gs + 5956}), "");
            EXPECT_EQ(differs(log[8], kPrepareStream, gs + 6188, kEntryName), "");
            EXPECT_EQ(differs(log[9], kStartStream, gs + 6176, 1), "");
            // The entries as set: each {next, buffer, size}.
            struct Entry {
                uint32_t at, next, buffer, size;
            };
            const Entry entries[] = {{5956, 5978, kColours, 2048},        {5978, 6000, kScreenTree, 6144},
                                     {6000, 0, kSoundTree, 2048},         {5648, 5670, kScreenPicture, 94080},
                                     {5670, 5692, kCursorPicture, 94080}, {5692, 0, kGlyphPicture, 94080},
                                     {5780, 0, kSounds, 48384}};
            for (const Entry& e : entries) {
                SCOPED_TRACE(e.at);
                EXPECT_EQ(field(e.at), e.next ? gs + e.next : 0u);
                EXPECT_EQ(field(e.at + 4), e.buffer);
                EXPECT_EQ(field(e.at + 8), e.size);
            }
            // The file moved to the entry's first sector (item 1: sector
            // 110), and SS_Play asked for once.
            const std::vector<scene_machine::SystemCall> seeks = scene_machine::system_calls_of(scene_machine::kSeek);
            ASSERT_EQ(seeks.size(), 1u);
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), refused ? kFailed : 0u);
            EXPECT_EQ(field(6396), kBuild);
            EXPECT_EQ(field(6400), kRecord);
            EXPECT_EQ(cpu_read16(kOptions), 0xA4C3u);
            expect_registers_kept(end);
        }
    });
}

struct CentreCase {
    const char* what;
    Rect third;
    int16_t cx, cy;
};

// The pointer records made usable and drawn in state 0: the links made
// addresses, the default descriptor, the two images, the last one marked,
// each fill in the image; records past the count untouched; slot 1 of
// each record from its action pair.
void expect_buttons(uint32_t count, const std::vector<uint8_t>& before) {
    for (uint32_t k = 0; k < 7; k++) {
        SCOPED_TRACE("record " + std::to_string(k));
        const uint32_t b = button(k);
        if (k >= count) {
            std::vector<uint8_t> now(kRecordSize);
            cpu_copy_from_memory(now.data(), b, kRecordSize);
            EXPECT_EQ(now, std::vector<uint8_t>(before.begin() + kRecordSize * k, before.begin() + kRecordSize * (k + 1)));
            continue;
        }
        EXPECT_EQ(cpu_read32(b + 2), 0u);
        EXPECT_EQ(cpu_read32(b + 14), 0u);
        EXPECT_EQ(cpu_read32(b + 18), k + 1 < count ? button(k + 1) : 0u);
        EXPECT_EQ(cpu_read32(b + 22), 0u);
        EXPECT_EQ(cpu_read32(b + 26), kDefaultDescriptor);
        EXPECT_EQ(cpu_read32(b + 110), kRecord + 68);
        EXPECT_EQ(cpu_read32(b + 114), kRecord + 28);
        EXPECT_EQ(cpu_read8(b) & 0x08, k + 1 == count ? 0x08 : 0);
        EXPECT_EQ(cpu_read16(b + 120), 0u);
        EXPECT_EQ(cpu_read32(b + 38), 0x10C000u + 0x10 * k);
        EXPECT_EQ(cpu_read32(b + 42), k + 2);
        const bool fill = k % 3 != 1;
        for (uint32_t line = 0; line < 3; line++)
            for (uint32_t x = 0; x < 5; x++) {
                const uint32_t at = kPixels + (4 * k + line) * kImageWidth + 8 * k + x;
                EXPECT_EQ(cpu_read8(at), fill ? 0x40 + k : 0u) << x << "," << line;
            }
    }
}

// The build: the colours of the record into both current FCTs, both trees
// made usable, the five entries looked up by their names in their trees
// and kept (the count entry only read), the records prepared for the two
// pictures and drawn once each in order, their action pairs from data
// 0x0D04, the image copier, the pointer put at the middle of the third
// record (halves truncated toward zero) and kept twice in the cursor's
// block, and plane A fading in by 3 with the cursor's start to follow.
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
                std::vector<uint8_t> before(7 * kRecordSize);
                cpu_copy_from_memory(before.data(), kRecords, 7 * kRecordSize);
                const Snapshot end = run(kBuild, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = own_calls();
                ASSERT_EQ(log.size(), 12u + count) << callees_text(log);
                EXPECT_EQ(differs(log[0], kLoadPalette, kVideoPath, kFctA[a], {kFctB[1 - a], 0, 256, kColours + 4}), "");
                EXPECT_EQ(differs(log[1], kResolveTree, kScreenTree, log[1].d1), "");
                EXPECT_EQ(differs(log[2], kResolveTree, kSoundTree, log[2].d1), "");
                EXPECT_EQ(differs(log[3], kEntryNamed, kSoundTree, kSoundName), "");
                EXPECT_EQ(differs(log[4], kEntryNamed, kScreenTree, kRecordsName), "");
                EXPECT_EQ(differs(log[5], kEntryNamed, kScreenTree, kGlyphName), "");
                EXPECT_EQ(differs(log[6], kChildByName, kScreenTree, kCountName), "");
                EXPECT_EQ(differs(log[7], kEntryNamed, kScreenTree, kFramesName), "");
                EXPECT_EQ(differs(log[8], kInitButtons, kRecords, 0, {kRecord + 68, kRecord + 28, count}), "");
                for (uint32_t k = 0; k < count; k++)
                    EXPECT_EQ(differs(log[9 + k], kDrawButton, button(k), 0), "") << "record " << k;
                size_t n = 9 + count;
                EXPECT_EQ(differs(log[n++], kRecordPairs, kRecords, 4, {kPairs, count}), "");
                EXPECT_EQ(differs(log[n++], kSetPosition, kCursorObject, static_cast<uint32_t>(c.cx),
                                  {static_cast<uint32_t>(c.cy)}),
                          "");
                EXPECT_EQ(differs(log[n++], kPlaneFade, kGameState + 82, 0, {63, kInstallCursor, kRecord, 0, 3}), "");
                // Both trees resolved: their roots marked.
                EXPECT_NE(cpu_read32(kScreenTree) & 0x8000, 0u);
                EXPECT_NE(cpu_read32(kSoundTree) & 0x8000, 0u);
                EXPECT_EQ(record32(898), kSoundTable);
                EXPECT_EQ(record32(20), kRecords);
                EXPECT_EQ(record32(16), kGlyphs);
                EXPECT_EQ(record32(130), kFrames);
                EXPECT_EQ(cpu_read16(kRecord + 82), 252u);
                EXPECT_EQ(cpu_read32(kImageCopier), kCopyImageBlock);
                expect_buttons(count, before);
                EXPECT_EQ(block16(98), c.cx);
                EXPECT_EQ(block16(22), c.cx);
                EXPECT_EQ(block16(100), c.cy);
                EXPECT_EQ(block16(24), c.cy);
                EXPECT_EQ(cpu_read8(kCursorBlock) & 0x80, 0) << "no longer busy";
                // Plane A's fade: 0 up to 63 by 3, the cursor's start to follow
                // with the record.
                const uint32_t context = kGameState + 82;
                EXPECT_EQ(cpu_read16(context + 18), 0u);
                EXPECT_EQ(cpu_read16(context + 20), 63u);
                EXPECT_EQ(cpu_read16(context + 34), 3u);
                EXPECT_EQ(field(72), kInstallCursor);
                EXPECT_EQ(field(76), kRecord);
                EXPECT_NE(cpu_read32(context + 36), 0u) << "a display task runs the fade";
                expect_registers_kept(end);
            }
    });
}

// The sound table, the glyphs and the frames not found: each field keeps
// the 0 the look-up gave, and the build goes on to its fade all the same.
void missing_entries_leave_zeros() {
    in_both_modes([](bool interpreted) {
        Generator g(9);
        Found found;
        found.sounds = found.glyphs = found.frames = false;
        screen(g, 1, 0, 2, {4, 4, 8, 8}, found);
        const Snapshot end = run(kBuild, interpreted);
        ASSERT_EQ(end.fatal, "");
        for (uint32_t offset : {898u, 16u, 130u}) EXPECT_EQ(record32(offset), 0u) << "+" << offset;
        EXPECT_EQ(record32(20), kRecords);
        const std::vector<Call> log = own_calls();
        ASSERT_EQ(log.size(), 14u) << callees_text(log);
        EXPECT_EQ(log.back().who, static_cast<uint32_t>(kPlaneFade));
        EXPECT_EQ(field(72), kInstallCursor);
    });
}

// A tree without the pointer records or without their count: no record is
// set up or drawn and no pair written (the game would read the count at
// address 8 and step records from address 0 on); the frames are still
// kept, the pointer placed and plane A faded in, and the log says so once.
// With both found nothing is said (the build above).
void a_screen_without_its_records_sets_none_up() {
    in_both_modes([](bool interpreted) {
        for (const bool no_records : {true, false}) {
            SCOPED_TRACE(no_records ? "no pointer records" : "no count");
            Generator g(13);
            Found found;
            (no_records ? found.records : found.count) = false;
            screen(g, 0, 1, 3, {10, 20, 30, 60}, found);
            // Without the records the pointer's place is read at the third
            // record from address 0.
            const uint32_t third = no_records ? 2 * kRecordSize : button(2);
            const int16_t cx = static_cast<int16_t>(cpu_read16(third + 6) +
                                                    (static_cast<int16_t>(cpu_read16(third + 10)) -
                                                     static_cast<int16_t>(cpu_read16(third + 6))) / 2);
            std::vector<uint8_t> low(16), pairs(64), records(7 * kRecordSize);
            cpu_copy_from_memory(low.data(), 0, 16);
            cpu_copy_from_memory(pairs.data(), kPairs, 64);
            cpu_copy_from_memory(records.data(), kRecords, 7 * kRecordSize);
            mend_reset();
            testing::internal::CaptureStderr();
            const Snapshot end = run(kBuild, interpreted);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            EXPECT_NE(said.find("the screen has no pointer records"), std::string::npos) << said;
            const std::vector<Call> log = own_calls();
            std::vector<uint32_t> order;
            for (const Call& c : log) order.push_back(c.who);
            const std::vector<uint32_t> expected = {kLoadPalette, kResolveTree, kResolveTree, kEntryNamed, kEntryNamed,
                                                    kEntryNamed, kChildByName, kEntryNamed, kSetPosition, kPlaneFade};
            EXPECT_EQ(order, expected) << callees_text(log);
            EXPECT_EQ(record32(130), kFrames);
            EXPECT_EQ(cpu_read32(kImageCopier), kCopyImageBlock);
            EXPECT_EQ(block16(98), cx);
            std::vector<uint8_t> low_after(16), pairs_after(64), records_after(7 * kRecordSize);
            cpu_copy_from_memory(low_after.data(), 0, 16);
            cpu_copy_from_memory(pairs_after.data(), kPairs, 64);
            cpu_copy_from_memory(records_after.data(), kRecords, 7 * kRecordSize);
            EXPECT_EQ(low_after, low);
            EXPECT_EQ(pairs_after, pairs);
            EXPECT_EQ(records_after, records);
            expect_registers_kept(end);
        }
        mend_reset();
        Generator g(14);
        screen(g, 0, 1, 3, {10, 20, 30, 60});
        testing::internal::CaptureStderr();
        ASSERT_EQ(run(kBuild, interpreted).fatal, "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(own_calls().size(), 15u);
    });
}

// Generated states: either routine on its record; the build's count small,
// the third record anywhere, the entries mostly found, the buttons' fills
// now and then outside the image; the play's entry on the stream file or
// not, its SS_Play now and then refused.
void state(const Routine&, const Round& round, Generator& g) {
    auto coordinate = [&] { return static_cast<int16_t>(g.below(4) ? g.below(400) : g.any()); };
    Found found;
    found.sounds = g.below(4) != 0;
    found.glyphs = g.below(4) != 0;
    found.frames = g.below(4) != 0;
    found.records = g.below(8) != 0;
    found.count = g.below(8) != 0;
    const uint32_t count = g.below(round.sweep ? 3 : 7);
    screen(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)), count,
           {coordinate(), coordinate(), coordinate(), coordinate()}, found);
    for (uint32_t k = 0; k < count; k++)
        if (g.below(4) == 0) cpu_write16(button(k) + 106, static_cast<uint16_t>(50 + g.below(30)));
    scene_machine::stream_file(kGameState + 6188, 0,
                               g.below(4) ? std::vector<std::string>{"zon", "name"} : std::vector<std::string>{"zon"});
    if (g.below(6) == 0) cpu_write32(scene_machine::kFailCode, scene_machine::kSetStt | 0x2D << 16);
    call_watch::clear();
}

void record_in_d1(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(kRecord);
}

bool ready(std::string& error) { return call_watch::watch_calls(callees(), error); }

std::vector<MemoryRange> compared() {
    return scene_machine::compared({{kStackTop - 0x200, kStackTop},
                                    {kGameState, kEnd},
                                    {0, 16},
                                    {kData + 0x1800, kData + 0x2000}});
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "name_entry_screen",
        .compared = compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
