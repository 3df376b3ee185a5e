// Pushable actors: the contacts that start a slide, the slide's ticks and
// its ends (distance, blocking terrain, a solid actor; the screen margin
// only takes the step back) and the two ticks that settle the actor. The
// actor's script runs as built on a small script of its type, watched.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_scene.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace pushable_actors_table {
namespace {

using namespace actor_scene;

constexpr uint32_t kFinish = 0x1115a8, kSlide = 0x111610, kTryPush = 0x1116de, kErase = 0x1111ae;
enum Callee : uint32_t { kScript = 1 };
// The script's one command: progress word 7 := 0x0BEE.
constexpr uint32_t kCommand = kMarkCommand, kMarkedWord = kProgress + kMarkedOffset;

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

bool ready(std::string& error) {
    clear();
    scripts(kCommand);
    return call_watch::watch_calls({catalogue::entry_of("run_actor_script")}, error);
}

void state(const Routine&, const Round&, Generator& g) {
    generate(g);
    scripts(kCommand);
    call_watch::clear();
    for (uint32_t i = 0; i < kActorCount; i++) cpu_write32(actor(i) + 12, object(i));
    put_word(kGameState + 5614, g.below(4) ? 0 : 1);
    put_word(kGameState + 5570, 1);
}

void object_and_direction(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(object(1 + g.below(kActorCount - 1)));
    cpu.d[1] = static_cast<int32_t>(g.below(4));
}
void object_and_phase(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(object(1 + g.below(kActorCount - 1)));
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(2) : g.any());
}
void actor_run_into(Generator& g) { cpu.d[0] = static_cast<int32_t>(actor(1 + g.below(kActorCount - 1))); }

// The player faces right (direction 1). Ten contacts in an allowed
// direction only count, the eleventh starts the slide; a contact from a
// direction the actor does not allow resets the count; while a slide runs
// a contact changes nothing.
void contacts_start_the_slide() {
    in_both_modes([&](bool interpreted) {
        clear();
        scripts(kCommand);
        const uint32_t a = actor(2), o = object(2);
        put_word(actor(0) + 24, 1);
        put_word(a + 50, 0x000A);  // directions 1 and 3
        put_word(kGameState + 5570, 1);
        for (int contact = 1; contact <= 10; contact++) {
            ASSERT_EQ(run(kTryPush, interpreted, a).fatal, "");
            EXPECT_EQ(word(a + 42), contact);
        }
        EXPECT_EQ(cpu_read32(o + 26), 0u) << "no slide yet";
        ASSERT_EQ(run(kTryPush, interpreted, a).fatal, "");
        EXPECT_EQ(word(a + 50), 2) << "only the push's direction";
        EXPECT_EQ(word(kGameState + 5614), 1);
        EXPECT_EQ(word(kGameState + 5570), 0) << "the player's control suspended";
        EXPECT_EQ(cpu_read32(o + 22), kErase);
        EXPECT_EQ(cpu_read32(o + 26), kSlide);
        EXPECT_EQ(cpu_read32(o + 34), 1u);
        // While it slides, a contact changes nothing.
        put_word(a + 42, 3);
        put_word(a + 50, 0);
        ASSERT_EQ(run(kTryPush, interpreted, a).fatal, "");
        EXPECT_EQ(word(a + 42), 3);
        EXPECT_EQ(word(kGameState + 5614), 1);
        // A direction not allowed resets the count.
        put_word(kGameState + 5614, 0);
        ASSERT_EQ(run(kTryPush, interpreted, a).fatal, "");
        EXPECT_EQ(word(a + 42), 0);
        EXPECT_EQ(cpu_read32(o + 26), kSlide) << "the handler is left alone";
    });
}

// The slide moves by the push direction every tick and counts 2 of
// distance; the tests take the steps of the actor's own direction. It
// ends (push_finish_handler, value 0) by distance (width + 2), on blocking
// terrain or at a solid actor; the screen margin takes its step back but
// the slide goes on.
void slide_ends() {
    struct Case {
        const char* name;
        int x, y, own_direction;
        bool terrain, solid;
        int ticks;  // the tick that ends it
        int end_x;
    };
    // Actor 2 (20 wide, 30 high; width + 2 = 22: 11 ticks) pushed right
    // (+2, 0 a tick) from (100, 100).
    const Case cases[] = {
        {"by distance", 100, 100, 1, false, false, 11, 122},
        {"on blocking terrain", 100, 100, 1, true, false, 1, 100},
        {"at a solid actor", 100, 100, 1, false, true, 1, 100},
        {"at the screen margin: by distance", 354, 100, 1, false, false, 11, 354},
        {"own direction up, blocked", 100, 100, 0, false, true, 1, 102},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            scripts(kCommand);
            const uint32_t a = actor(2), o = object(2);
            put_word(kGameState + 6796, 4);
            put_word(a + 44, c.x);
            put_word(a + 46, c.y);
            put_word(a + 24, c.own_direction);
            cpu_write32(o + 26, kSlide);
            cpu_write32(o + 34, 1);
            if (c.terrain) cpu_write8(kBackground + 384 * c.y + c.x + 2, 5);  // under probe 0 after the step
            if (c.solid) {
                put_word(actor(3) + 26, 4);
                put_word(actor(3) + 44, c.x + 20);
                put_word(actor(3) + 46, c.y);
            }
            int ended = 0;
            for (int tick = 1; tick <= 12 && !ended; tick++) {
                ASSERT_EQ(run(kSlide, interpreted, o, 1).fatal, "");
                EXPECT_EQ(static_cast<int8_t>(cpu_read8(a + 53)), 2 * tick);
                if (cpu_read32(o + 26) != kSlide) ended = tick;
            }
            EXPECT_EQ(ended, c.ticks);
            EXPECT_EQ(cpu_read32(o + 26), kFinish);
            EXPECT_EQ(cpu_read32(o + 34), 0u);
            EXPECT_EQ(word(a + 44), c.end_x);
        }
    });
}

// The first tick after the slide runs script 1, ends the push, settles the
// actor and gives the player control back; the second removes the handler
// and the erase routine.
void finish_settles() {
    in_both_modes([&](bool interpreted) {
        clear();
        scripts(kCommand);
        call_watch::clear();
        const uint32_t a = actor(2), o = object(2);
        put_word(kGameState + 5614, 1);
        cpu_write32(o + 22, kErase);
        ASSERT_EQ(run(kFinish, interpreted, o, 0).fatal, "");
        const std::vector<call_watch::Call> calls = call_watch::calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(call_watch::differs(calls[0], kScript, 1, a), "");
        EXPECT_EQ(word(kMarkedWord), 0x0BEE) << "the script ran";
        EXPECT_EQ(word(kGameState + 5614), 0);
        EXPECT_EQ(cpu_read8(a + 48), 1);
        EXPECT_EQ(word(kGameState + 5570), 1);
        EXPECT_EQ(cpu_read32(o + 26), kFinish);
        EXPECT_EQ(cpu_read32(o + 34), 1u);
        EXPECT_EQ(cpu_read32(o + 22), kErase);
        ASSERT_EQ(run(kFinish, interpreted, o, 1).fatal, "");
        EXPECT_EQ(call_watch::calls().size(), 1u);
        EXPECT_EQ(cpu_read32(o + 26), 0u);
        EXPECT_EQ(cpu_read32(o + 34), 0u);
        EXPECT_EQ(cpu_read32(o + 22), 0u);
    });
}

std::vector<MemoryRange> memory() {
    std::vector<MemoryRange> ranges = compared();
    ranges.push_back({call_watch::kArea, call_watch::kAreaEnd});
    return ranges;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "pushable_actors",
        .compared = memory(),
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"push_finish_handler", kFinish, object_and_phase},
                     {"push_slide_handler", kSlide, object_and_direction},
                     {"try_start_push", kTryPush, actor_run_into}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"ContactsStartTheSlide", contacts_start_the_slide},
                  {"SlideEnds", slide_ends},
                  {"FinishSettles", finish_settles}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace pushable_actors_table
}  // namespace differential
