// The draw routines of the actors' objects: the priority drawing, which
// fills the blitter's parameters (the image's run list, the destination and
// the background at the offset, the priority byte, the type's hidden-pixel
// long) and picks the plain or the priority blitter, and the hidden drawing,
// which only keeps the animation for the buffer's next erase. The two
// blitters are stood in for by a routine that records the parameter block
// it is given.
#include <gtest/gtest.h>

#include "frontend/pc_hook.h"
#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_scene.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/standin_routines.h"
#include "video/sprite_tracker.h"

namespace differential {
namespace sprite_drawing_table {
namespace {

using namespace actor_scene;

constexpr uint32_t kDrawPriority = 0x1110cc, kDrawHidden = 0x11117a;
constexpr uint32_t kCopyBlit = 0x117d44, kPriorityBlit = 0x117932;
// Each blit appends {blitter number, the 24 bytes of its parameter block}.
constexpr uint32_t kCapture = 0x5000, kCaptureEnd = 0x5400, kCaptureCell = kCapture, kRecords = kCapture + 4;
constexpr uint32_t kRecord = 28;
constexpr uint32_t kBodies = 0x72000;

std::string body(uint32_t number) {
    std::string s = "        MOVEM.L A0-A1,-(A7)\n"
                    "        MOVEA.L D0,A0\n"
                    "        MOVEA.L " + std::to_string(kCaptureCell) + ".W,A1\n"
                    "        MOVE.L  #" + std::to_string(number) + ",(A1)+\n";
    for (int k = 0; k < 6; k++) s += "        MOVE.L  (A0)+,(A1)+\n";
    return s + "        MOVE.L  A1," + std::to_string(kCaptureCell) + ".W\n"
               "        MOVEM.L (A7)+,A0-A1\n"
               "        RTS\n";
}

bool ready(std::string& error) {
    const std::string bodies = body(1) + "        .org 0x80\n" + body(2);
    if (!m68k_assemble_into_memory(bodies, kBodies, error)) return false;
    static const std::string jumps[] = {"        JMP     " + std::to_string(kBodies) + ".L\n",
                                        "        JMP     " + std::to_string(kBodies + 0x80) + ".L\n"};
    const StandinRoutine standins[] = {{kCopyBlit, jumps[0].c_str()}, {kPriorityBlit, jumps[1].c_str()}};
    if (!place_standin_routines(standins, error)) return false;
    clear();
    return true;
}

void reset_capture() {
    cpu_fill_memory(kCapture, 0, kCaptureEnd - kCapture);
    cpu_write32(kCaptureCell, kRecords);
}

void state(const Routine&, const Round&, Generator& g) {
    generate(g);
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

struct Blit {
    uint32_t blitter, runs, destination, background, hidden;
    uint8_t priority;
};
std::vector<Blit> blits() {
    std::vector<Blit> all;
    for (uint32_t at = kRecords; at + kRecord <= cpu_read32(kCaptureCell); at += kRecord)
        all.push_back({cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), cpu_read32(at + 12),
                       cpu_read32(at + 16), cpu_read8(at + 20)});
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
            if (c.box_value) {
                cpu_write16(kBoxCount, 1);
                put_word(kBoxes, 0);
                put_word(kBoxes + 2, 0);
                put_word(kBoxes + 4, 383);
                put_word(kBoxes + 6, 239);
                put_word(kBoxes + 8, c.box_value);
            }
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
    machine_pc_hook = front_pc_hook;
    front_use_game_hooks();
    in_both_modes([&](bool interpreted) {
        clear();
        reset_capture();
        sprite_reset();
        cpu_write16(kBoxCount, 1);
        put_word(kBoxes + 4, 383);
        put_word(kBoxes + 6, 239);
        put_word(kBoxes + 8, 3);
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
    });
    sprite_reset();
    machine_pc_hook = nullptr;
}

std::vector<MemoryRange> memory() {
    std::vector<MemoryRange> ranges = compared();
    ranges.push_back({kCapture, kCaptureEnd});
    return ranges;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "sprite_drawing",
        .compared = memory(),
        .ready = ready,
        .state = state,
        .routines = {{"sprite_draw_priority", kDrawPriority, draw_arguments},
                     {"sprite_draw_hidden", kDrawHidden, draw_arguments}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"PriorityPicksTheBlitter", priority_picks_the_blitter},
                  {"HiddenKeepsTheAnimation", hidden_keeps_the_animation},
                  {"DrawsFeedTheSpriteTracker", draws_feed_the_sprite_tracker}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace sprite_drawing_table
}  // namespace differential
