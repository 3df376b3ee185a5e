// The sprite tracker's field analysis and the matching of its updates, with
// the plane line log set as a render would leave it and blits recorded as
// the PC hook records them.
#include <cstring>

#include "tests/video/video_fixture.h"
#include "video/field_render.h"
#include "video/sprite_interp.h"
#include "video/sprite_tracker.h"

namespace {

constexpr uint32_t kPlaneA = 0x200000;  // a buffer shown on plane A
constexpr uint32_t kHidden = 0x300000;  // a buffer not shown
constexpr uint32_t kParams = 0x180000;
constexpr uint32_t kRuns = 0x181000;
constexpr uint32_t kBlitterEntry = 0x100100;  // where the hook records a blit: any address

struct SpriteTrackerTest : VideoTest {
    void SetUp() override {
        VideoTest::SetUp();
        sprite_reset();
        sprite_interp_reset();
        show_lines(0, 0, 280, kPlaneA);
    }
    void TearDown() override {
        sprite_reset();
        sprite_interp_reset();
        VideoTest::TearDown();
    }
    // Display lines [first, first + count) of a plane decoded from a buffer
    // at `start`, one buffer line each; the others not decoded.
    static void show_lines(int plane, int first, int count, uint32_t start) {
        for (int line = 0; line < kDisplayLines; line++) {
            const bool shown = line >= first && line < first + count;
            video_render.line_log.coding[plane][line] = shown ? 1 : 0;
            video_render.line_log.start_address[plane][line] = shown ? start + 384u * (line - first) : 0;
        }
    }
    // A blit at a hooked entry: its parameter block and the hook's record.
    static void blit(SpriteKind kind, uint32_t destination, uint32_t clean = 0, uint32_t source = kRuns) {
        cpu_write32(kParams, source);
        cpu_write32(kParams + 4, destination);
        cpu_write32(kParams + 8, clean);
        cpu.d[0] = kParams;
        sprite_hook_record(kBlitterEntry, kind);
    }
    static void draw(uint32_t destination, uint32_t source = kRuns) { blit(kSpriteDraw, destination, 0, source); }
    static void clean_copy(uint32_t destination, int32_t offset) {
        blit(kSpriteClean, destination, destination + static_cast<uint32_t>(offset));
    }
};

TEST_F(SpriteTrackerTest, ThePlaneBufferIsTheLongestRunOfLinesOneBufferLineApart) {
    const struct {
        const char* what;
        int first, count;
        uint32_t start, end;
    } cases[] = {
        {"lines 20-259", 20, 240, kPlaneA, kPlaneA + 239 * 384 + 384},
        {"16 lines", 100, 16, kPlaneA, kPlaneA + 16 * 384},
        {"15 lines: no buffer", 100, 15, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sprite_reset();
        show_lines(0, c.first, c.count, kPlaneA);
        draw(kPlaneA + 384 * 5);
        sprite_field_analyse();
        const SpriteUpdate& u = sprite_latest_update();
        EXPECT_EQ(u.buffer_start, c.start);
        EXPECT_EQ(u.buffer_end, c.end);
        EXPECT_EQ(u.sequence, c.start ? 1u : 0u);
    }
}

TEST_F(SpriteTrackerTest, DrawsWaitForTheirBufferUpToTwelveFieldsAndTablesAreBounded) {
    // Draws into a buffer that is not shown publish nothing and wait.
    draw(kHidden + 10);
    sprite_field_analyse();
    EXPECT_EQ(sprite_latest_update().sequence, 0u);
    EXPECT_EQ(sprite_tracker.item_count, 1);
    for (int i = 0; i < 11; i++) sprite_field_analyse();
    show_lines(1, 0, 280, kHidden);  // shown on plane B at the twelfth field after
    sprite_field_analyse();
    EXPECT_EQ(sprite_latest_update().sequence, 1u);
    EXPECT_EQ(sprite_latest_update().plane, 1u);
    EXPECT_EQ(sprite_tracker.item_count, 0);

    // One more field and they are dropped.
    show_lines(1, 0, 0, 0);
    draw(kHidden + 10);
    for (int i = 0; i < 13; i++) sprite_field_analyse();
    EXPECT_EQ(sprite_tracker.item_count, 0);

    // 512 blits a field are kept, 96 draws an update.
    for (int i = 0; i < 520; i++) draw(kPlaneA + 4 * static_cast<uint32_t>(i));
    EXPECT_EQ(sprite_tracker.item_count, 512);
    sprite_field_analyse();
    EXPECT_EQ(sprite_latest_update().sprite_count, 96u);
    EXPECT_EQ(sprite_latest_update().sprites[95].destination, kPlaneA + 4 * 95);
}

TEST_F(SpriteTrackerTest, SpritesAreMatchedWithTheNearestOfTheUpdateBefore) {
    // A run list of one row of 4 bytes.
    cpu_write32(kRuns + 4, 0x00000001);
    cpu_write32(kRuns + 8, 0x01010101);
    cpu_write32(kRuns + 12, 0);
    const struct {
        const char* what;
        uint32_t from, to;
        int fields_apart;
        int32_t dx, dy;
        int moved;
    } cases[] = {
        {"10 columns and 2 rows", 384 * 50 + 100, 384 * 52 + 110, 2, 10, 2, 1},
        {"30 columns: another sprite", 384 * 50 + 100, 384 * 50 + 130, 2, 0, 0, 0},
        {"updates 8 fields apart", 384 * 50 + 100, 384 * 50 + 104, 8, 0, 0, 0},
        {"not moved", 384 * 50 + 100, 384 * 50 + 100, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sprite_reset();
        sprite_interp_reset();
        const uint32_t places[2] = {c.from, c.to};
        for (int k = 0; k < 2; k++) {
            for (int f = 1; k == 1 && f < c.fields_apart; f++) sprite_field_analyse();  // fields without blits
            clean_copy(kPlaneA, 0x100000);
            draw(kPlaneA + places[k]);
            sprite_field_analyse();
            sprite_interp_fold_update();
        }
        const SpriteHistoryEntry& now = sprite_interp.entries[sprite_interp.current];
        ASSERT_EQ(now.valid, 1);
        ASSERT_EQ(now.sprite_count, 1);
        EXPECT_EQ(now.sprites[0].moved, c.moved);
        EXPECT_EQ(now.sprites[0].dx, c.dx);
        EXPECT_EQ(now.sprites[0].dy, c.dy);
        EXPECT_EQ(now.span_count, 1);
        EXPECT_EQ(now.spans[0].offset, static_cast<int32_t>(c.to));
        EXPECT_EQ(now.spans[0].length, 4);
    }
}

TEST_F(SpriteTrackerTest, ASnapshotKeepsPendingItemsTheLatestUpdateAndTheFieldNumber) {
    draw(kPlaneA + 40);
    sprite_field_analyse();
    draw(kHidden + 8);  // waits for its buffer
    const SpriteTracker before = sprite_tracker;
    SnapshotStream stream{};
    snapshot_stream_begin_save(stream);
    sprite_state_transfer(stream);
    EXPECT_EQ(stream.size, sizeof(SpriteTracker));
    sprite_reset();
    snapshot_stream_begin_load(stream);
    sprite_state_transfer(stream);
    ASSERT_EQ(stream.error, 0);
    sprite_state_commit();
    EXPECT_EQ(std::memcmp(&sprite_tracker, &before, sizeof before), 0);
    EXPECT_EQ(sprite_tracker.item_count, 1);
    EXPECT_EQ(sprite_latest_update().sequence, 1u);
    EXPECT_EQ(sprite_field_number(), 1u);
    snapshot_stream_free(stream);
}

}  // namespace
