// The draw and erase routines of the actors' objects: the priority drawing,
// which fills the blitter's parameters (the image's run list, the
// destination and the background at the offset, the priority byte, the
// type's hidden-pixel long) and picks the plain or the priority blitter;
// the recoloured drawing, the same with an AND mask and an OR colour from
// the actor's colour table; the hidden drawing, which only keeps the
// animation for the buffer's next erase; and the erase, which fills the
// shape drawn into the buffer before from the background. The blitters run
// as built, watched: the parameter block each is given is read where the
// drawing routine left it, in its frame, after the run (the images' run
// lists are empty, so nothing is drawn).
#include <gtest/gtest.h>

#include "frontend/pc_hook.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_scene.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/call_watch.h"
#include "video/sprite_tracker.h"

namespace differential {
namespace sprite_drawing_table {
namespace {

using namespace actor_scene;

constexpr uint32_t kDrawAndOr = 0x111008, kDrawPriority = 0x1110cc, kDrawHidden = 0x11117a, kErase = 0x1111ae;
constexpr uint32_t kCopyBlit = 0x117d44, kPriorityBlit = 0x117932, kAndOrBlit = 0x1179a4,
                   kPriorityAndOrBlit = 0x117cea, kCleanCopyBlit = 0x117640;
// The blitters' numbers in the records.
constexpr uint32_t kCopy = 1, kPriority = 2, kAndOr = 3, kPriorityAndOr = 4, kCleanCopy = 5;
// The colour tables that the actors' state words pick (data+0x1092 holds
// their addresses), 16 colours each; and a second image set, which animation
// 2 draws from, so that an erase shows which animation it took.
constexpr uint32_t kColourTables = kData + 0x1092, kColours = 0x23B00, kColourTableCount = 3;
constexpr uint32_t kOtherImageSet = 0x23C00, kOtherRunLists = 0x23C10;
inline uint32_t colour(uint32_t table, int index) { return 0xC0000000u | table << 16 | static_cast<uint16_t>(index); }
inline uint32_t other_run_list(uint32_t n) { return 0x00D00000 + 0x100 * n; }

// The colour tables, with a colour before each table's first (a negative
// colour index reads it), and the second image set.
void put_colours() {
    for (uint32_t t = 0; t < kColourTableCount; t++) {
        const uint32_t table = kColours + 0x48 * t + 4;
        cpu_write32(kColourTables + 4 * t, table);
        for (int i = -1; i < 16; i++) cpu_write32(table + 4 * i, colour(t, i));
    }
    cpu_write32(kOtherImageSet + 4, kOtherRunLists);
    for (uint32_t n = 0; n < 16; n++) cpu_write32(kOtherRunLists + 4 * n, other_run_list(n));
    cpu_write32(anim(2) + 68, kOtherImageSet);
}

const std::vector<uint32_t>& blitters() {
    static const std::vector<uint32_t> all = {kCopyBlit, kPriorityBlit, kAndOrBlit, kPriorityAndOrBlit, kCleanCopyBlit};
    return all;
}

bool ready(std::string& error) {
    clear();
    put_colours();
    return call_watch::watch_calls(blitters(), error);
}

void reset_capture() { call_watch::clear(); }

// A fresh scene for a written-out case: no blits yet.
void fresh() {
    clear();
    put_colours();
    reset_capture();
}

// The generated scene, with colour selections (state word, colour index,
// the index now and then negative) and the animations kept for each buffer.
void state(const Routine&, const Round&, Generator& g) {
    generate(g);
    put_colours();
    for (uint32_t i = 0; i < kActorCount; i++) {
        put_word(actor(i) + 38, static_cast<int>(g.below(kColourTableCount)));
        put_word(actor(i) + 50, static_cast<int>(g.below(17)) - 1);
        cpu_write32(actor(i) + 16, anim(g.below(kAnimCount)));
        cpu_write32(actor(i) + 20, anim(g.below(kAnimCount)));
    }
    reset_capture();
}

// The object runner's draw call: object, offset, image number, buffer.
void draw_arguments(Generator& g) {
    const uint32_t i = g.below(kActorCount);
    cpu.d[0] = static_cast<int32_t>(object(i));
    cpu.d[1] = static_cast<int32_t>(384 * g.below(240) + g.below(384));
    Generator::push(g.below(2) ? kBuffer0 : kBuffer1);
    Generator::push(g.below(16));
}

// The object runner's erase call: object, the offset and image drawn
// before, buffer base and index.
void erase_arguments(Generator& g) {
    const uint32_t i = g.below(kActorCount), k = g.below(2);
    cpu.d[0] = static_cast<int32_t>(object(i));
    cpu.d[1] = static_cast<int32_t>(384 * g.below(240) + g.below(384));
    Generator::push(k);
    Generator::push(k ? kBuffer1 : kBuffer0);
    Generator::push(g.below(16));
}

struct Blit {
    uint32_t blitter, runs, destination, background, hidden;  // hidden: the hidden-pixel long or the AND mask
    uint8_t priority;
    uint32_t or_value;
};
// The blits of the run: each blitter's number and the parameter block at
// its D0.
std::vector<Blit> blits() {
    std::vector<Blit> all;
    for (const call_watch::Call& c : call_watch::calls()) {
        const uint32_t at = c.d0;
        all.push_back({c.who, cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), cpu_read32(at + 12),
                       static_cast<uint8_t>(cpu_read8(at + 16)), cpu_read32(at + 18)});
    }
    return all;
}

// Without a box the plain copy; with one the priority blitter with the
// box value's low byte; either way the parameters point at the image of
// the current animation, the buffer and the background at the offset, and
// the animation is kept for the buffer drawn.
void priority_picks_the_blitter() {
    struct Case {
        const char* name;
        int box_value;  // none when 0
        uint16_t buffer;
        uint32_t blitter;
        uint8_t priority;
    };
    const Case cases[] = {
        {"no box: plain copy", 0, 0, 1, 0xFF},
        {"box value -1: plain copy", -1, 1, 1, 0xFF},
        {"priority 0x0102: byte 2", 0x0102, 1, 2, 2},
        {"priority 0", 0x7F00, 0, 2, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            reset_capture();
            const uint32_t a = actor(2), r = cpu_read32(a + 4), t = cpu_read32(a);
            put_word(t + 44, 1);  // the second hidden-pixel long
            put_word(a + 44, 50);
            put_word(a + 46, 60);
            if (c.box_value) put_screen_box(c.box_value);
            cpu_write16(kList + 20, c.buffer);
            cpu_write32(a + 16, 0);
            cpu_write32(a + 20, 0);
            const uint32_t offset = 384 * 60 + 50, base = c.buffer ? kBuffer1 : kBuffer0;
            call_state(object(2), offset, {7, base});
            const Snapshot end = run_call(kDrawPriority, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Blit> drawn = blits();
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].blitter, c.blitter);
            EXPECT_EQ(drawn[0].runs, run_list(7));
            EXPECT_EQ(drawn[0].destination, base + offset);
            EXPECT_EQ(drawn[0].background, kBackground + offset);
            EXPECT_EQ(drawn[0].hidden, 0x80808080u);
            EXPECT_EQ(drawn[0].priority, c.priority);
            EXPECT_EQ(cpu_read32(a + 16 + 4 * c.buffer), r);
            EXPECT_EQ(cpu_read32(a + 16 + 4 * (1 - c.buffer)), 0u) << "the other buffer's animation stays";
        }
    });
}

// The recoloured drawing: without a box (or with a box of value -1) the
// plain AND-OR blitter, with one the priority AND-OR blitter with the box
// value's low byte; the mask is always 0xFF00FF00 and the OR colour the
// one that the colour index (a signed word) picks in the table that the
// state word picks. The animation drawn is kept for the buffer drawn. The
// plain blitter draws the image's one pixel long at the destination, masked
// and merged, and leaves the OR colour over the block's destination.
void and_or_picks_the_blitter() {
    constexpr uint32_t kPixels = 0x12345678;
    struct Case {
        const char* name;
        int box_value;  // none when 0
        uint16_t buffer, table;
        int index;
        uint32_t blitter;
        uint8_t priority;
    };
    const Case cases[] = {
        {"no box: plain", 0, 0, 0, 0, kAndOr, 0xFF},
        {"box value -1: plain", -1, 1, 2, 15, kAndOr, 0xFF},
        {"priority 0x0102: byte 2", 0x0102, 1, 1, 5, kPriorityAndOr, 2},
        {"negative colour index: the long before the table", 0x7F00, 0, 2, -1, kPriorityAndOr, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            fresh();
            const uint32_t a = actor(1), r = cpu_read32(a + 4);
            put_word(a + 38, c.table);
            put_word(a + 50, c.index);
            put_word(a + 44, 50);
            put_word(a + 46, 60);
            if (c.box_value) put_screen_box(c.box_value);
            cpu_write16(kList + 20, c.buffer);
            cpu_write32(a + 16, 0);
            cpu_write32(a + 20, 0);
            const uint32_t offset = 384 * 60 + 50, base = c.buffer ? kBuffer1 : kBuffer0;
            // Image 9: one run of one pixel long where it is placed.
            cpu_write32(run_list(9) + 4, 0x00000001);
            cpu_write32(run_list(9) + 8, kPixels);
            cpu_write32(run_list(9) + 12, 0);
            cpu_write32(base + offset, 0);
            call_state(object(1), offset, {9, base});
            const Snapshot end = run_call(kDrawAndOr, interpreted);
            cpu_fill_memory(run_list(9), 0, 16);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Blit> drawn = blits();
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].blitter, c.blitter);
            EXPECT_EQ(drawn[0].runs, run_list(9));
            if (c.blitter == kAndOr) {
                EXPECT_EQ(cpu_read32(base + offset), (kPixels & 0xFF00FF00u) | colour(c.table, c.index));
                EXPECT_EQ(drawn[0].destination, colour(c.table, c.index)) << "the OR colour left over it";
            } else {
                EXPECT_EQ(drawn[0].destination, base + offset);
            }
            EXPECT_EQ(drawn[0].background, kBackground + offset);
            EXPECT_EQ(drawn[0].hidden, 0xFF00FF00u);
            EXPECT_EQ(drawn[0].priority, c.priority);
            EXPECT_EQ(drawn[0].or_value, colour(c.table, c.index));
            EXPECT_EQ(cpu_read32(a + 16 + 4 * c.buffer), r);
            EXPECT_EQ(cpu_read32(a + 16 + 4 * (1 - c.buffer)), 0u) << "the other buffer's animation stays";
        }
    });
}

// The erase takes the animation kept for the buffer it is given (not the
// actor's current one, nor the other buffer's) and fills the shape of the
// image drawn then, at the old offset, from the background at that offset.
void erase_takes_what_the_buffer_shows() {
    in_both_modes([&](bool interpreted) {
        for (uint32_t k : {0u, 1u}) {
            SCOPED_TRACE(k);
            fresh();
            const uint32_t a = actor(4);
            cpu_write32(a + 4, anim(1));  // the animation now
            cpu_write32(a + 16 + 4 * k, anim(2));  // the one drawn into buffer k: the second image set
            cpu_write32(a + 16 + 4 * (1 - k), anim(3));
            cpu_write16(kList + 20, static_cast<uint16_t>(1 - k));  // the list's own index is not read
            const uint32_t offset = 384 * 30 + 7, base = k ? kBuffer1 : kBuffer0;
            call_state(object(4), offset, {11, base, k});
            const Snapshot end = run_call(kErase, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Blit> drawn = blits();
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].blitter, kCleanCopy);
            EXPECT_EQ(drawn[0].runs, other_run_list(11));
            EXPECT_EQ(drawn[0].destination, base + offset);
            EXPECT_EQ(drawn[0].background, kBackground + offset);
            EXPECT_EQ(cpu_read32(a + 16 + 4 * k), anim(2)) << "the erase keeps the buffer's animation";
        }
    });
}

// The hidden drawing draws nothing and keeps the current animation for
// the buffer being drawn only.
void hidden_keeps_the_animation() {
    in_both_modes([&](bool interpreted) {
        for (uint16_t buffer : {0, 1}) {
            SCOPED_TRACE(buffer);
            clear();
            reset_capture();
            const uint32_t a = actor(3);
            cpu_write32(a + 16, 0x1111);
            cpu_write32(a + 20, 0x2222);
            cpu_write16(kList + 20, buffer);
            call_state(object(3), 0, {5, kBuffer0});
            const Snapshot end = run_call(kDrawHidden, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_TRUE(blits().empty());
            EXPECT_EQ(cpu_read32(a + 16), buffer == 0 ? cpu_read32(a + 4) : 0x1111u);
            EXPECT_EQ(cpu_read32(a + 20), buffer == 1 ? cpu_read32(a + 4) : 0x2222u);
        }
    });
}

// Each draw reaches the sprite tracker through the blitters' hooks (what
// the 60 Hz in-between pictures are made from): the blitter's entry, the
// image's run list and the place in the display buffer, at the actor's
// offset for each of two ticks.
void draws_feed_the_sprite_tracker() {
    // The hook as the other tests of this process found it is put back
    // after; the blitters are watched under the front end's hook.
    call_watch::stop_watching();
    const auto hook_before = machine_pc_hook;
    machine_pc_hook = front_pc_hook;
    front_use_game_hooks();
    std::string error;
    ASSERT_TRUE(call_watch::watch_calls(blitters(), error)) << error;
    in_both_modes([&](bool interpreted) {
        clear();
        reset_capture();
        sprite_reset();
        put_screen_box(3);
        const uint32_t first = 384 * 60 + 50, second = 384 * 62 + 53;
        call_state(object(2), first, {4, kBuffer0});
        ASSERT_EQ(run_call(kDrawPriority, interpreted).fatal, "");
        cpu_write16(kBoxCount, 0);
        call_state(object(2), second, {5, kBuffer0});
        ASSERT_EQ(run_call(kDrawPriority, interpreted).fatal, "");
        ASSERT_EQ(sprite_tracker.item_count, 2);
        const SpriteItem& a = sprite_tracker.items[0];
        const SpriteItem& b = sprite_tracker.items[1];
        EXPECT_EQ(a.pc, kPriorityBlit);
        EXPECT_EQ(a.kind, kSpriteDraw);
        EXPECT_EQ(a.source, run_list(4));
        EXPECT_EQ(a.destination, kBuffer0 + first);
        EXPECT_EQ(b.pc, kCopyBlit);
        EXPECT_EQ(b.source, run_list(5));
        EXPECT_EQ(b.destination, kBuffer0 + second);
        // The recoloured drawing is a draw too; the erase is the clean copy
        // that puts the background back where the first draw was.
        call_state(object(2), second, {6, kBuffer0});
        ASSERT_EQ(run_call(kDrawAndOr, interpreted).fatal, "");
        cpu_write32(actor(2) + 16, cpu_read32(actor(2) + 4));
        call_state(object(2), first, {4, kBuffer0, 0});
        ASSERT_EQ(run_call(kErase, interpreted).fatal, "");
        ASSERT_EQ(sprite_tracker.item_count, 4);
        const SpriteItem& c = sprite_tracker.items[2];
        const SpriteItem& d = sprite_tracker.items[3];
        EXPECT_EQ(c.pc, kAndOrBlit);
        EXPECT_EQ(c.kind, kSpriteDraw);
        EXPECT_EQ(c.source, run_list(6));
        EXPECT_EQ(d.pc, kCleanCopyBlit);
        EXPECT_EQ(d.kind, kSpriteClean);
        EXPECT_EQ(d.source, run_list(4));
        EXPECT_EQ(d.destination, kBuffer0 + first);
        EXPECT_EQ(d.clean_source, kBackground + first);
    });
    sprite_reset();
    call_watch::stop_watching();
    machine_pc_hook = hook_before;
    ASSERT_TRUE(call_watch::watch_calls(blitters(), error)) << error;
}

std::vector<MemoryRange> memory() {
    std::vector<MemoryRange> ranges = compared();
    ranges.push_back({call_watch::kArea, call_watch::kAreaEnd});
    ranges.push_back({kColours, kOtherRunLists + 0x40});
    return ranges;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "sprite_drawing",
        .compared = memory(),
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"sprite_draw_and_or", kDrawAndOr, draw_arguments},
                     {"sprite_draw_priority", kDrawPriority, draw_arguments},
                     {"sprite_draw_hidden", kDrawHidden, draw_arguments},
                     {"sprite_draw_second_source", kErase, erase_arguments}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"PriorityPicksTheBlitter", priority_picks_the_blitter},
                  {"AndOrPicksTheBlitter", and_or_picks_the_blitter},
                  {"EraseTakesWhatTheBufferShows", erase_takes_what_the_buffer_shows},
                  {"HiddenKeepsTheAnimation", hidden_keeps_the_animation},
                  {"DrawsFeedTheSpriteTracker", draws_feed_the_sprite_tracker}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace sprite_drawing_table
}  // namespace differential
