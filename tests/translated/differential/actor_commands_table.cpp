// The scene entry's passes over the actors, the script commands on actors,
// the contact blink, the carrier's bobbing and item use.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_world.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace actor_commands_table {
namespace {

using namespace actor_world;
// The test helpers of other files in the same build unit name these too.
using actor_world::word;
using actor_world::object;
using actor_world::type;
using actor_world::actor;
using actor_world::calls;
using actor_world::reset;
using actor_world::install;
using actor_world::scene;
using actor_world::Call;

// Entry addresses of the routines under test, handed to call() as they are. kBlink has a second
// use as data: a handler is installed by writing its address into an object's field +26, so the
// blink test expects this same number there.
constexpr uint32_t kTrim = 0x112834, kScript5 = 0x1128ca, kSwap = 0x11290e, kBlink = 0x112950,
                   kStartBlink = 0x1129f6, kBob = 0x112a34, kPay = 0x112a86, kAdjust = 0x112ad4, kUseItem = 0x112b1a,
                   kActivate = 0x112cae;
// Never called from here. It is only the value expected in an object's field +26 once the ordinary
// handler is back, after a swap with operand 0 or at the end of a contact.
constexpr uint32_t kAnimate = 0x111db2;

// The registers have to be set before the run, since the routines take their arguments in D0 and
// D1. A routine with one argument gets D1 = 0. The snapshot returned carries the fatal text and
// the registers at the end; memory is read directly afterwards.
Snapshot call(bool interpreted, uint32_t entry, uint32_t d0, uint32_t d1 = 0) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// Follows the chain from its head at kList + 28 through each object's field +52 until a zero link.
// The limit of 10 ends the walk if a faulty removal has closed the chain into a ring, so the test
// fails on the comparison instead of hanging.
std::vector<uint32_t> listed() {
    std::vector<uint32_t> objects;
    for (uint32_t o = cpu_read32(kList + 28); o && objects.size() < 10; o = cpu_read32(o + 52)) objects.push_back(o);
    return objects;
}

// Actors 1-5 of type kind 1 and non-zero actor kind, except actor 4 (actor
// kind 0) and object 3 (object kind 2); the player's object has kind 4.
struct TrimCase {
    // The surplus is started minus recorded, and candidates go from the highest actor down. With 1
    // recorded and 3 started two must go: 5 goes, 4 and 3 are passed over for their kinds, then 2
    // goes.
    int recorded, started;
    std::vector<uint32_t> removed;  // actors, in the order they go
};
// The last two rows are the edges. A surplus of 5 finds only three candidates and stops at 5, 2,
// 1. A surplus of -1 still takes one actor out, so only equal counts leave the scene alone.
const TrimCase kTrimCases[] = {
    {2, 2, {}}, {2, 3, {5}}, {1, 3, {5, 2}}, {0, 5, {5, 2, 1}}, {3, 2, {5}},
};

void trim_takes_out_the_surplus() {
    in_both_modes([](bool interpreted) {
        for (const TrimCase& c : kTrimCases) {
            SCOPED_TRACE(c.started - c.recorded);
            scene();
            for (uint32_t k = 1; k < kActorCount; k++) {
                put_word(type(k) + 34, 1);
                put_word(actor(k) + 26, k == 4 ? 0 : 3);
            }
            // Comes on top of the kinds set in the loop: actor 3 passes the type and actor kind
            // tests and is spared for its object's kind alone.
            put_word(object(3) + 50, 2);
            put_word(kGameState + 5000, 2);
            put_word(kGameState + 4874 + 8, c.recorded);
            put_word(kGameState + 5002, c.started);
            ASSERT_EQ(call(interpreted, kTrim, 0).fatal, "");
            std::vector<uint32_t> left;
            for (uint32_t k = 0; k < kActorCount; k++) {
                bool removed = false;
                for (uint32_t r : c.removed) removed |= r == k;
                // A removed actor loses its link to its object in field +12, while one that stays
                // must keep exactly its own object.
                EXPECT_EQ(cpu_read32(actor(k) + 12), removed ? 0u : object(k)) << k;
                if (!removed) left.push_back(object(k));
            }
            // The survivors must still be linked in ascending order, which shows that taking one
            // out of the middle, such as actor 2, joined its neighbours correctly.
            EXPECT_EQ(listed(), left);
            // The pool's chain: the last one taken out first.
            EXPECT_EQ(cpu_read32(kList + 32), c.removed.empty() ? object(6) : object(c.removed.back()));
        }
    });
}

void script5_runs_on_every_actor() {
    in_both_modes([](bool interpreted) {
        // A count of 0 or -1 must run nothing, so the count is taken as signed; read as unsigned,
        // -1 would be 65535 runs.
        for (int count : {0, 3, -1}) {
            scene();
            // Seeded with 7 so that the clearing shows. It is expected for every count, even where
            // no script runs.
            put_word(kGameState + 5002, 7);
            put_word(kGameState + 6796, count);
            ASSERT_EQ(call(interpreted, kScript5, 0).fatal, "");
            EXPECT_EQ(word(kGameState + 5002), 0);
            const std::vector<Call> runs = calls_of(kRunScript);
            ASSERT_EQ(runs.size(), static_cast<size_t>(count > 0 ? count : 0));
            for (uint32_t k = 0; k < runs.size(); k++) {
                EXPECT_EQ(runs[k].d0, 5u);
                EXPECT_EQ(runs[k].d1, actor(k));
            }
        }
    });
}

// Operand 0 puts back actor_animate_handler with the value kept; any other
// operand would name the actor's field +30: the declared change keeps the
// handler as it was. Either way the handler value is pushed where the game
// pushes it (below the return address, the frame and the two saved
// registers), so the stack is the game's.
void swap_installs_only_a_routine() {
    // From the stack top down: 4 bytes of return address, 4 of frame, 8 for two saved registers
    // and 4 for the pushed value itself, so the slot is 20 bytes below the top.
    constexpr uint32_t kPushed = kStackTop - 4 - 4 - 8 - 4;
    in_both_modes([](bool interpreted) {
        for (uint32_t operand : {0u, 7u, 0xFFFFu}) {
            SCOPED_TRACE(operand);
            scene();
            cpu_write32(object(3) + 26, 0x112950);
            cpu_write32(object(3) + 34, 5);
            // A marker, so that a 5 found here afterwards can only have been pushed by this run
            // and not left by an earlier one.
            cpu_write32(kPushed, 0xDEADBEEF);
            const Snapshot end = call(interpreted, kSwap, actor(3), operand);
            EXPECT_EQ(cpu_read32(kPushed), 5u);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(object(3) + 26), operand ? 0x112950u : kAnimate);
            EXPECT_EQ(cpu_read32(object(3) + 34), 5u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
            for (int r : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
    });
}

// Actor 3 touching the player or not: the player's type made large enough
// for a body box (x 62 to 80, y 72 to 86), the animation's one hotspot at
// (-60, -10) from actor 3 (130, 90), and the player's colour 40 under it in
// both display buffers, or not.
void touching(bool touches) {
    const uint32_t a = actor(3);
    put_word(type(0) + 0, 40);
    put_word(type(0) + 2, 60);
    put_word(kAnim + 22, 1);
    put_word(kAnim + 36, -60);
    put_word(kAnim + 38, -10);
    // A display row is 384 bytes with one byte a pixel, so actor 3 at (130, 90) gives 384 * 90 +
    // 130 = 34690. The hotspot is 10 rows up and 60 pixels left, at (70, 80), inside the player's
    // box.
    const uint32_t offset = 384 * word(a + 46) + word(a + 44);
    cpu_write32(object(3) + 2, offset);
    for (uint32_t buffer : {0x60000u, 0x78000u}) cpu_write8(buffer + offset - 10 * 384 - 60, touches ? 40 : 5);
    // Comes last so that the call counts checked afterwards cover only the next run of the
    // handler.
    reset();
}

// Start, a count down, a flip, the end of the contact.
void contact_blink_runs_its_course() {
    in_both_modes([](bool interpreted) {
        // The scene is built once per mode and the steps below build on each other: the slot at
        // +5572, the handler and the phase carry over from one call to the next, so the order
        // cannot be changed.
        scene();
        const uint32_t a = actor(3), o = object(3);
        put_word(a + 50, 1);
        ASSERT_EQ(call(interpreted, kStartBlink, a).fatal, "");
        EXPECT_EQ(cpu_read32(kGameState + 5572), a);
        EXPECT_EQ(word(a + 50), 0);
        EXPECT_EQ(cpu_read32(o + 26), kBlink);
        EXPECT_EQ(cpu_read32(o + 34), 8u);
        // Held: a second start (another actor) does nothing.
        ASSERT_EQ(call(interpreted, kStartBlink, actor(4)).fatal, "");
        EXPECT_EQ(cpu_read32(kGameState + 5572), a);
        EXPECT_EQ(cpu_read32(object(4) + 26), 0u);
        // In contact with 5 ticks left: 4 left, phase shown.
        touching(true);
        // The ticks left come in through D1. Field +34 still holds 8 from the start, yet the
        // result is 4, one less than the 5 passed.
        ASSERT_EQ(call(interpreted, kBlink, o, 5).fatal, "");
        EXPECT_EQ(cpu_read32(o + 34), 4u);
        std::vector<Call> touches = calls_of(kTouchPlayer);
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].d1, 0x60000u);  // display buffer 0 is being drawn
        // The last tick: the phase flips and the count starts again at 8.
        touching(true);
        // Switches to the other display buffer, so the contact test must now be given 0x78000
        // instead of 0x60000.
        put_word(kList + 20, 1);
        ASSERT_EQ(call(interpreted, kBlink, o, 1).fatal, "");
        EXPECT_EQ(word(a + 50), 1);
        EXPECT_EQ(cpu_read32(o + 34), 8u);
        EXPECT_EQ(calls_of(kTouchPlayer)[0].d1, 0x78000u);
        std::vector<Call> shown = calls_of(kSetAnimation);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].d1, 0u);
        EXPECT_EQ(shown[1].d1, 0u);
        EXPECT_EQ(shown[2].d1, 1u);
        // The contact ends: animation 0, animated again, the slot free.
        touching(false);
        // Six ticks are still left, so it is the lost contact that ends the blink and not the
        // count running out.
        ASSERT_EQ(call(interpreted, kBlink, o, 6).fatal, "");
        EXPECT_EQ(cpu_read32(o + 26), kAnimate);
        EXPECT_EQ(cpu_read32(o + 34), 0u);
        EXPECT_EQ(cpu_read32(kGameState + 5572), 0u);
        EXPECT_EQ(calls_of(kSetAnimation).size(), 2u);
    });
}

// d0 means two things: for kPay it is an actor's number, turned into an address before the call,
// and for kAdjust it is the selector passed as it stands.
struct PayCase {
    uint32_t entry;
    int counter, d0, amount;
    int counter_after, second_after;
    bool paid;  // script 2 run, slot freed
};
// Paying needs a counter at least as large as the amount: 10 covers 10 and leaves 0, but 11 is
// refused and 10 stays. A negative amount passes and adds, 10 - (-2) = 12. For kAdjust, selector 0
// lowers the first counter, while selector 2 leaves it at 3 and brings the second to 5.
const PayCase kPayCases[] = {
    {kPay, 10, 3, 10, 0, 0, true},    {kPay, 10, 3, 11, 10, 0, false}, {kPay, 10, 3, -2, 12, 0, true},
    // 3 - 5 is -2, which the number display then holds at 0 (it shows 0 to
    // 999).
    {kAdjust, 3, 0, 5, 0, 0, false}, {kAdjust, 3, 2, 5, 3, 5, false},
};

void counters_pay_and_adjust() {
    in_both_modes([](bool interpreted) {
        for (const PayCase& c : kPayCases) {
            SCOPED_TRACE(c.amount);
            scene();
            put_word(kGameState + 5108, c.counter);
            // The slot is filled beforehand, so a payment that frees it can be told from a refusal
            // or an adjustment, which must leave actor 5 in it.
            cpu_write32(kGameState + 5572, actor(5));
            const uint32_t d0 = c.entry == kPay ? actor(c.d0) : static_cast<uint32_t>(c.d0);
            ASSERT_EQ(call(interpreted, c.entry, d0, static_cast<uint32_t>(c.amount)).fatal, "");
            EXPECT_EQ(word(kGameState + 5108), c.counter_after);
            EXPECT_EQ(word(kGameState + 5610), c.second_after);
            // An adjustment sounds and updates the display in every case here, a payment only when
            // it goes through. The sound comes from the paying actor in one and from the player in
            // the other.
            const bool sounded = c.entry == kAdjust || c.paid;
            EXPECT_EQ(calls_of(kNumberDisplay).size(), sounded ? 1u : 0u);
            const std::vector<Call> sounds = calls_of(kSoundEffect);
            ASSERT_EQ(sounds.size(), sounded ? 1u : 0u);
            if (sounded) {
                EXPECT_EQ(sounds[0].d1, 3u);
                EXPECT_EQ(sounds[0].s1, c.entry == kPay ? actor(c.d0) : actor(kPlayer));
                EXPECT_EQ(cpu_read32(kGameState + 6978), kGlobalBank + 0x300) << "global effect 3 pending";
            }
            EXPECT_EQ(calls_of(kRunScript).size(), c.paid ? 1u : 0u);
            EXPECT_EQ(word(kScriptMark), c.paid ? 0x0BEE : 0) << "the script ran";
            EXPECT_EQ(cpu_read32(kGameState + 5572), c.paid ? 0u : actor(5));
        }
    });
}

void activation_sets_state_2() {
    in_both_modes([](bool interpreted) {
        struct {
            int type_kind, actor_kind;
            // Type kind 6 or actor kind 4 is enough alone, as each of the first two rows has only
            // one of them. The routine at 0x1111ae then goes into field +22; otherwise the
            // 0x123456 put there before the call must survive. State 2 is set either way.
            bool erased;
        } const cases[] = {{6, 0, true}, {0, 4, true}, {1, 3, false}};
        for (const auto& c : cases) {
            scene();
            put_word(type(3) + 34, c.type_kind);
            put_word(actor(3) + 26, c.actor_kind);
            cpu_write32(object(3) + 22, 0x123456);
            const Snapshot end = call(interpreted, kActivate, actor(3));
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read16(object(3)), 2u);
            EXPECT_EQ(cpu_read32(object(3) + 22), c.erased ? 0x1111aeu : 0x123456u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), actor(3));
        }
    });
}

// bob_offsets: -1, -1, 1, 1, then 99.
void bobbing_goes_round() {
    in_both_modes([](bool interpreted) {
        scene();
        const uint32_t a = actor(3);
        // From y = 90 the four offsets give 89, 88, 89, 90. The fifth call shows the wrap: the
        // index in field +50 is back at 0 and y is 89 again, where running on to the 99 would give
        // 189.
        const int ys[] = {89, 88, 89, 90, 89};
        for (int n = 0; n < 5; n++) {
            ASSERT_EQ(call(interpreted, kBob, object(3)).fatal, "");
            EXPECT_EQ(word(a + 46), ys[n]) << n;
            EXPECT_EQ(word(a + 50), (n + 1) % 4) << n;
        }
        EXPECT_EQ(cpu_read32(object(3) + 2), static_cast<uint32_t>(89 * 384 + 130));
    });
}

// Item use, each case from the scene with actor 2's type answering to 33
// and actor 4's too, the stage and the carrier as given.
struct ItemCase {
    // The what text names the case in a failure. A contact of 0 stands for no contact actor, a
    // script of -1 for no script run, and posted 0 for no post.
    const char* what;
    int item;
    uint32_t contact;
    int weight, stage, carrier;
    // Only tested for being non-zero, which has the queue filled before the call so that the post
    // is refused.
    uint32_t post_answer;
    // What it does: a post (its argument), a script (its number and actor),
    // the refusal.
    uint32_t posted;
    int script;
    uint32_t script_actor;
    bool refused;
    int state_after;
};
// In the three plain posts the argument follows the item: 0x100 for 11, 0x103 for 14, 0x106 for
// 17, that is 0x100 + item - 11. Item 289 is 256 + 33, so its low byte matches the answering
// types, and the refusal shows that the whole number is compared.
const ItemCase kItemCases[] = {
    {"46 with a contact actor", 46, 3, 0, 0, 0, 0, 0, 3, 3, false, 7},
    {"46 without: the search", 46, 0, 0, 0, 0, 0, 0, -1, 0, true, 7},
    {"8 below full weight", 8, 0, 62, 0, 0, 0, 0, -1, 0, false, 7},
    {"8 at full weight: the search", 8, 0, 63, 0, 0, 0, 0, -1, 0, true, 7},
    {"27", 27, 0, 0, 0, 0, 0, 0, -1, 0, false, 7},
    {"25 on stage 7", 25, 0, 0, 7, 0, 0, 0x14e020, -1, 0, false, 4},
    {"25 on stage 0", 25, 0, 0, 0, 0, 0, 0, -1, 0, true, 7},
    // A negative stage passes the test as the routine makes it (at most 7,
    // signed): it posts.
    {"25 on a negative stage", 25, 0, 0, -1, 0, 0, 0x14e020, -1, 0, false, 4},
    {"25 on stage 8", 25, 0, 0, 8, 0, 0, 0, -1, 0, true, 7},
    {"25, the post refused: the state stays", 25, 0, 0, 3, 0, 0xFFFFFFFF, 0x14e020, -1, 0, false, 7},
    {"11", 11, 0, 0, 0, 0, 0, 0x100, -1, 0, false, 4},
    {"17", 17, 0, 0, 0, 0, 0, 0x106, -1, 0, false, 4},
    {"14, the post refused: the state stays", 14, 0, 0, 0, 0, 0xFFFFFFFF, 0x103, -1, 0, false, 7},
    {"12 on a stage: the search", 12, 0, 0, 2, 0, 0, 0, -1, 0, true, 7},
    {"12 on a carrier: the search", 12, 0, 0, 0, 1, 0, 0, -1, 0, true, 7},
    {"33: the first answering actor", 33, 0, 0, 0, 0, 0, 0, 4, 2, false, 7},
    {"33 + 256 answers to none", 289, 0, 0, 0, 0, 0, 0, -1, 0, true, 7},
    {"10 answers to none", 10, 0, 0, 0, 0, 0, 0, -1, 0, true, 7},
};

void items_have_their_effect() {
    in_both_modes([](bool interpreted) {
        for (const ItemCase& c : kItemCases) {
            SCOPED_TRACE(c.what);
            scene();
            cpu_write8(type(2) + 40, 33);
            cpu_write8(type(4) + 40, 33);
            cpu_write32(kGameState + 5572, c.contact ? actor(c.contact) : 0);
            put_word(kGameState + 5576, c.weight);
            put_word(kProgress + 316, c.stage);
            cpu_write32(kGameState + 5582, c.carrier ? actor(1) : 0);
            put_word(kGameState + 5616, 2);
            put_word(kGameState + 5106, 60);
            // This and the next three words start non-zero, because the effects checked below
            // change or clear them. An item that touches a word it should not is caught by the
            // same checks.
            put_word(kGameState + 5612, 7);
            put_word(kGameState + 5570, 1);
            put_word(kProgress + 68, 1);
            put_word(kProgress + 106, 1);
            if (c.post_answer) fill_queue();
            // Must follow fill_queue(), so that whatever filling the queue recorded is not counted
            // as a post by the item.
            reset();
            const Snapshot end = call(interpreted, kUseItem, static_cast<uint32_t>(c.item));
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> posts = calls_of(kPost);
            ASSERT_EQ(posts.size(), c.posted ? 1u : 0u);
            if (c.posted) {
                EXPECT_EQ(posts[0].d0, 4u);
                EXPECT_EQ(posts[0].d1, 0x101442u);
                EXPECT_EQ(posts[0].s1, c.posted);
                // Set even when the queue refuses the post; only the state word at +5612 depends
                // on the answer, going from 7 to 4 when the post is accepted.
                EXPECT_EQ(word(kProgress + 266), 1);
                // Accepted, the call is in the queue's ring.
                EXPECT_EQ(cpu_read32(kQueueCount), c.post_answer ? 32u : 1u);
                if (!c.post_answer) {
                    EXPECT_EQ(cpu_read32(kRing + 8), c.posted);
                }
            }
            const std::vector<Call> scripts = calls_of(kRunScript);
            ASSERT_EQ(scripts.size(), c.script >= 0 ? 1u : 0u);
            if (c.script >= 0) {
                EXPECT_EQ(scripts[0].d0, static_cast<uint32_t>(c.script));
                EXPECT_EQ(scripts[0].d1, actor(c.script_actor));
            }
            EXPECT_EQ(word(kProgress + 264), 0);
            const std::vector<Call> sounds = calls_of(kSoundEffect);
            ASSERT_EQ(sounds.size(), c.refused ? 1u : 0u);
            if (c.refused) { EXPECT_EQ(sounds[0].d1, 2u); }
            EXPECT_EQ(word(kGameState + 5612), c.state_after);
            // Item 8 works only below 63: at 62 it clears this word and sets the one at +5634, and
            // at 63 both stay as they were and the item is refused.
            EXPECT_EQ(word(kProgress + 68), c.item == 8 && c.weight < 63 ? 0 : 1);
            EXPECT_EQ(word(kGameState + 5634), c.item == 8 && c.weight < 63 ? 1 : 0);
            EXPECT_EQ(word(kProgress + 106), c.item == 27 ? 0 : 1);
            // Item 27 copies the 60 seeded at +5106 into this word, which stays 0 for the other
            // items.
            EXPECT_EQ(word(kGameState + 5580), c.item == 27 ? 60 : 0);
            EXPECT_EQ(word(kGameState + 5570), c.item == 27 ? 0 : 1);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
            for (int r : {2, 3, 4, 5, 6, 7}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
        }
    });
}

// Every routine starts from the same kind of random scene, whatever the round. The functions below
// then set the arguments, and some of them also write into that scene, so they depend on it being
// there first.
void state(const Routine&, const Round&, Generator& gen) { random_scene(gen); }

// Picks among actors 1 and up, leaving out the player at 0. Two times in three D1 is a small value
// from 0 to 39, otherwise any 16-bit value.
void on_actor(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(actor(1 + gen.below(kActorCount - 1)));
    cpu.d[1] = static_cast<int32_t>(gen.below(3) ? gen.below(40) : gen.any() & 0xFFFF);
}
void on_object(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(object(1 + gen.below(kActorCount - 1)));
    // Ranges from -1 to 8, so the blink handler meets a count already below zero, one running out
    // and one at its full 8. The word at kList + 20 picks either display buffer.
    cpu.d[1] = static_cast<int32_t>(gen.below(10)) - 1;
    put_word(kList + 20, static_cast<int>(gen.below(2)));
}
void on_bob(Generator& gen) {
    on_object(gen);
    // Reaches the actor through the object's field +46 and keeps its index within 0 to 3, the four
    // real offsets; a larger one would start the handler beyond the end of its table.
    put_word(cpu_read32(cpu.d[0] + 46) + 50, static_cast<int>(gen.below(4)));
}
void selector(Generator& gen) {
    // About half the rounds get 0, the value that selects the first counter, which would hardly
    // ever come up if drawn from 1024 values.
    cpu.d[0] = gen.below(2) ? 0 : static_cast<int32_t>(gen.below(1024));
    cpu.d[1] = static_cast<int32_t>(gen.any() & 0xFFFF);
}
void item(Generator& gen) {
    // Mixes items with an effect of their own with numbers outside them, including one above a
    // byte and a negative one. The 11 in the draw is the length of this array and has to change
    // with it.
    const int items[] = {46, 8, 27, 25, 11, 14, 17, 3, 5, 300, -4};
    cpu.d[0] = items[gen.below(11)];
}

}  // namespace

const Unit& unit() {
    // Built on the first call and kept for the whole run, so the reference returned stays valid.
    // The first two routines have no argument function because they work from the game state
    // alone.
    static const Unit table = {
        .name = "actor_commands",
        .compared = compared(),
        .kernel = actor_world::kernel,
        .ready = install,
        .done = uninstall,
        .state = state,
        .routines = {{"trim_kind1_actors"},
                     {"run_script5_on_scene_actors"},
                     {"script_swap_actor_handler", on_actor},
                     {"contact_blink_handler", on_object},
                     {"script_start_contact_blink", on_actor},
                     {"bob_handler", on_bob},
                     {"script_pay_from_counter", on_actor},
                     {"script_adjust_counters", selector},
                     {"use_item", item},
                     {"activate_actor_object", on_actor}},
        .rounds = 12,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"TrimTakesOutTheSurplus", trim_takes_out_the_surplus},
                  {"Script5RunsOnEveryActor", script5_runs_on_every_actor},
                  {"SwapInstallsOnlyARoutine", swap_installs_only_a_routine},
                  {"ContactBlinkRunsItsCourse", contact_blink_runs_its_course},
                  {"CountersPayAndAdjust", counters_pay_and_adjust},
                  {"ActivationSetsState2", activation_sets_state_2},
                  {"BobbingGoesRound", bobbing_goes_round},
                  {"ItemsHaveTheirEffect", items_have_their_effect}},
    };
    return table;
}

// Hands over the function and not the table, so the table is not built before someone calls
// unit(), whatever the order in which static objects of different files are initialized.
const UnitRegistration registration{unit};

}  // namespace actor_commands_table
}  // namespace differential
