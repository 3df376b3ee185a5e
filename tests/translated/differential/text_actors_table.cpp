// Text actors: the command list read into actors and scripts, the script
// interpreter, the walk and the count of runs handed over. The callees run
// as they are on an actor with its type, animation records and object, a
// played tree with the command list and an empty piece group; the table
// watches their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace text_actors_table {
namespace {

using call_watch::differs;

constexpr uint32_t kInstall = 0x10af80, kWalk = 0x10afae, kCountRuns = 0x10b0aa, kInterpreter = 0x10b0e4,
                   kShow = 0x10b208;
constexpr uint32_t kDrawPriority = 0x1110cc, kContact = 0x111768, kBehaviour11219e = 0x11219e,
                   kAnimateHandler = 0x111db2, kListName = 0x10b338;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kParameter = kModuleA6 - 0x8000 + 0xF46;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kObject = 0x23000, kList = 0x23400, kTree = 0x23800, kType = 0x23900, kEnd = 0x24000;
constexpr uint32_t kScript = kGameState + 8968, kTable = kGameState + 9120, kActor = kGameState + 9124;
constexpr uint32_t kActorSize = 54;
// The type's animation records (four of 72 bytes), the piece commands
// (none), the object list (empty); the name of the piece commands.
constexpr uint32_t kAnims = 0x23A00, kPieceCommands = 0x23C00, kObjectList = 0x23D00;
constexpr uint32_t kPieceCommandsName = 0x114858;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kAnimTick = 1,
    kActorHandler,
    kScreenOffset,
    kObjectCounter,
    kSetAnimation,
    kWalkBehaviour,
    kSoundEffect,
    kEntryNamed,
    kTextActorShow,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("actor_anim_tick"), catalogue::entry_of("set_actor_handler"),
         catalogue::entry_of("actor_screen_offset"), catalogue::entry_of("step_object_counter"),
         catalogue::entry_of("actor_set_animation"), catalogue::entry_of("launch_piece_group"),
         catalogue::entry_of("play_sound_effect"), catalogue::entry_of("get_entry_named"),
         catalogue::entry_of("build_piece_group")},
        error);
}

uint32_t command(uint16_t code, uint8_t p1 = 0x80, uint8_t p2 = 0x80) {
    return static_cast<uint32_t>(code) << 16 | static_cast<uint32_t>(p1) << 8 | p2;
}
void put_list(const std::vector<uint32_t>& list) {
    for (size_t k = 0; k < list.size(); k++) cpu_write32(kList + 4 * static_cast<uint32_t>(k), list[k]);
}

// GameState random, the drawing object naming the first actor, whose
// script is the first record.
void game(Generator& gen) {
    for (uint32_t p = kGameState; p < kEnd; p += 4) cpu_write32(p, gen.any());
    scene_machine::make(kGameState);
    cpu_write32(kObject + 46, kActor);
    cpu_write16(kObject, 0);  // a drawn object, not one of the pool's free ones
    cpu_write32(kActor + 8, kScript);
    // The actor's type (16 x 16, four animations), its current animation
    // (frames 0-3 of images 10-13, two calls a frame), its object.
    cpu_write16(kType, 16);
    cpu_write16(kType + 2, 16);
    cpu_write16(kType + 4, 4);
    cpu_write32(kType + 6, kAnims);
    for (uint32_t a = 0; a < 4; a++) {
        const uint32_t record = kAnims + 72 * a;
        for (uint32_t f = 0; f < 4; f++) cpu_write8(record + f, static_cast<uint8_t>(10 * a + f));
        cpu_write16(record + 16, 4);
        cpu_write16(record + 20, 2);
    }
    cpu_write32(kActor, kType);
    cpu_write32(kActor + 4, kAnims);
    cpu_write16(kActor + 26, 5);  // a text actor
    cpu_write32(kActor + 12, kObject);
    cpu_write8(kActor + 28, static_cast<uint8_t>(gen.below(4)));
    // The played tree as the scene's binding left it (resolved): the command
    // list and the piece commands (none); no piece in the group, no object
    // in the list.
    Generator::put(kListName, "textcmd");  // the module's strings
    Generator::put(kPieceCommandsName, "pcmds");
    cpu_write32(kPieceCommands, 0);
    scene_machine::entry_tree(kTree, {{kListName, 1, kList, 0}, {kPieceCommandsName, 1, kPieceCommands, 0}}, true);
    cpu_write16(kTable + 444, 0);
    for (uint32_t k = 1; k < 8; k++) cpu_write32(kActor + kActorSize * k + 12, 0);
    cpu_fill_memory(kObjectList, 0, 0x40);
    cpu_write32(kGameState + 178, kObjectList);
}

// The drawing object's routines and one actor fewer (the count wraps).
void install_sets_the_routines() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t count : {uint16_t{3}, uint16_t{0}}) {
            Generator gen(1);
            game(gen);
            cpu_write16(kGameState + 9566, count);
            call_state(kObject, 0x99);
            const Snapshot end = run_call(kInstall, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read16(kGameState + 9566), static_cast<uint16_t>(count - 1));
            EXPECT_EQ(cpu_read32(kObject + 14), kDrawPriority);
            EXPECT_EQ(cpu_read32(kObject + 18), kContact);
            EXPECT_EQ(end.cpu.d[0], static_cast<int32_t>(kObject));
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
        }
    });
}

// The walk from (0, 10) to (20, -5): at most 8 per axis per run, landing on
// the target; the run after it moves nothing and hands the object back to
// the interpreter. Each run ticks the animation, places the actor and
// steps its counter.
void walk_lands_on_the_target() {
    struct Step {
        int16_t x, y;
        bool back;
    };
    const Step steps[] = {{8, 2, false}, {16, -5, false}, {20, -5, false}, {20, -5, true}};
    in_both_modes([&](bool interpreted) {
        Generator gen(2);
        game(gen);
        cpu_write16(kActor + 44, 0);
        cpu_write16(kActor + 46, 10);
        cpu_write16(kScript + 8, 20);
        cpu_write16(kScript + 10, static_cast<uint16_t>(-5));
        for (const Step& s : steps) {
            SCOPED_TRACE(s.x);
            call_watch::clear();
            call_state(kObject, kActor);
            const Snapshot end = run_call(kWalk, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kActor + 44)), s.x);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kActor + 46)), s.y);
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), s.back ? 5u : 4u);
            size_t k = 0;
            EXPECT_EQ(differs(log[k++], kAnimTick, kAnims, kObject), "");
            EXPECT_EQ(log[k].who, kObjectCounter) << "the tick's own";
            EXPECT_EQ(log[k++].d0, kActor);
            if (s.back) { EXPECT_EQ(differs(log[k++], kActorHandler, kObject, kInterpreter, {kActor}), ""); }
            EXPECT_EQ(differs(log[k++], kScreenOffset, kActor, kObject), "");
            EXPECT_EQ(log[k].who, kObjectCounter);
            EXPECT_EQ(log[k++].d0, kActor);
            // The place's offset into the planes, kept at the object's +2.
            EXPECT_EQ(cpu_read32(kObject + 2), static_cast<uint32_t>(s.y * 384 + s.x));
            if (s.back) { EXPECT_EQ(cpu_read32(kObject + 26), kInterpreter); }
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// The runs handed over: with a limit of 3 the third run gives the object
// back to the interpreter and the count starts again; a limit of 0 or less
// gives it back at the first run.
void runs_counted_to_the_limit() {
    struct Limit {
        int16_t limit;
        int back_at;
    };
    const Limit limits[] = {{3, 3}, {1, 1}, {0, 1}, {-2, 1}};
    in_both_modes([&](bool interpreted) {
        for (const Limit& l : limits) {
            SCOPED_TRACE(l.limit);
            Generator gen(3);
            game(gen);
            cpu_write16(kScript + 12, static_cast<uint16_t>(l.limit));
            cpu_write16(kScript + 14, 0);
            for (int run = 1; run <= l.back_at; run++) {
                call_watch::clear();
                call_state(kObject, kScript);
                const Snapshot end = run_call(kCountRuns, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<call_watch::Call> log = call_watch::calls();
                if (run < l.back_at) {
                    EXPECT_TRUE(log.empty());
                    EXPECT_EQ(cpu_read16(kScript + 14), run);
                } else {
                    ASSERT_EQ(log.size(), 1u);
                    EXPECT_EQ(differs(log[0], kActorHandler, kObject, kInterpreter, {kActor}), "");
                    EXPECT_EQ(cpu_read32(kObject + 26), kInterpreter);
                    EXPECT_EQ(cpu_read32(kObject + 34), kActor);
                    EXPECT_EQ(cpu_read16(kScript + 14), 0);
                }
            }
        }
    });
}

// One command per run, through the module's table for codes 4 to 9; every
// other code only advances; past the last command the script starts over.
// A script whose first command is the list's end (a code 3 right before
// it) stays there and does nothing, where the game would run on past the
// list's end.
void interpreter_runs_each_command() {
    struct Run {
        uint32_t command;
        uint16_t walkers;    // GameState+9566
        uint8_t counter;     // the actor's byte +53
        uint32_t callee;     // the one callee it calls, or 0
        uint32_t d0, d1;     // its registers
        std::vector<uint32_t> stacked;  // its stacked longs
    };
    const Run runs[] = {
        {command(4, 0x80, 0x83), 0, 0, kSetAnimation, kActor, 3, {}},
        {command(5), 0, 0, kWalkBehaviour, kTable, kActor, {2}},
        {command(5), 1, 0, 0, 0, 0, {}},
        {command(6, 0x81, 0x85), 0, 0, kActorHandler, kObject, kBehaviour11219e, {0}},
        {command(6, 0x80, 0x85), 0, 0, kActorHandler, kObject, kAnimateHandler, {kActor}},
        {command(7, 0x90, 0x70), 0, 0, kActorHandler, kObject, kWalk, {kActor}},
        {command(8, 0x80, 0xFF), 0, 0, 0, 0, 0, {}},
        {command(8, 0x80, 0x00), 0, 1, 0, 0, 0, {}},
        {command(9, 0x80, 0x84), 0, 0, kSoundEffect, 1, 4, {kActor}},
        {command(1), 0, 0, 0, 0, 0, {}},
        {command(3), 0, 0, 0, 0, 0, {}},
        {command(10), 0, 0, 0, 0, 0, {}},
        {command(0x0104), 0, 0, 0, 0, 0, {}},
        {0, 0, 0, 0, 0, 0, {}},  // the script has no command of its own
    };
    in_both_modes([&](bool interpreted) {
        for (const Run& r : runs) {
            SCOPED_TRACE(r.command);
            Generator gen(4);
            game(gen);
            const bool empty = r.command == 0;
            put_list({command(4), r.command, empty ? 0u : command(9), 0, command(5)});
            cpu_write32(kScript, kList + 4);
            cpu_write32(kScript + 4, kList + 4);
            cpu_write16(kGameState + 9566, r.walkers);
            cpu_write8(kActor + 53, r.counter);
            cpu_write8(kActor + 52, 0x5A);
            cpu_write32(kParameter, 0x12345678);
            call_watch::clear();
            call_state(kObject, kActor);
            const Snapshot end = run_call(kInterpreter, interpreted);
            ASSERT_EQ(end.fatal, "");
            std::vector<call_watch::Call> log = call_watch::calls();
            if (r.callee == kWalkBehaviour) {
                // The launch of no pieces, then the leader's tick (with its
                // own counter step).
                ASSERT_EQ(log.size(), 3u);
                EXPECT_EQ(differs(log[1], kAnimTick, cpu_read32(kActor + 4), kObject), "");
                EXPECT_EQ(log[2].who, kObjectCounter);
            } else {
                ASSERT_EQ(log.size(), r.callee ? 1u : 0u);
            }
            if (r.callee) { EXPECT_EQ(differs(log[0], r.callee, r.d0, r.d1, r.stacked), ""); }
            if (r.callee == kSetAnimation) {
                // Animation 3 from its first frame, its image on the object.
                EXPECT_EQ(cpu_read32(kActor + 4), kAnims + 72 * 3);
                EXPECT_EQ(cpu_read8(kActor + 28), 0u);
                EXPECT_EQ(cpu_read16(kObject + 38), 30u);
            }
            const uint16_t code = static_cast<uint16_t>(r.command >> 16);
            if (code == 6) {
                EXPECT_EQ(cpu_read16(kScript + 12), 5);
                EXPECT_EQ(cpu_read16(kScript + 14), 0);
            }
            if (code == 7) {
                EXPECT_EQ(cpu_read16(kScript + 8), 32);
                EXPECT_EQ(cpu_read16(kScript + 10), static_cast<uint16_t>(-32));
            }
            const int32_t p2 = static_cast<int32_t>(r.command & 0xFF) - 128;
            EXPECT_EQ(cpu_read32(kParameter), code == 8 ? static_cast<uint32_t>(p2) : 0x12345678u);
            // Command 8 sets the protection byte (while the counter is 0);
            // the leader's tick after a launch steps the counter, which at 0
            // gives a text actor the shared byte data+0x0F49 (the
            // parameter's low byte).
            uint8_t protection = 0x5A;
            if (code == 8 && !r.counter) protection = static_cast<uint8_t>(p2);
            if (r.callee == kWalkBehaviour) protection = cpu_read8(kParameter + 3);
            EXPECT_EQ(cpu_read8(kActor + 52), protection);
            // The next command, or the first again after the last.
            EXPECT_EQ(cpu_read32(kScript + 4), empty ? kList + 4 : kList + 8);
            for (int a : {0, 2, 3, 4}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
        }
    });
}

// Past the last command the script starts over from its first.
void script_starts_over() {
    in_both_modes([](bool interpreted) {
        Generator gen(5);
        game(gen);
        put_list({command(3), command(10), command(1), 0});
        cpu_write32(kScript, kList + 4);
        cpu_write32(kScript + 4, kList + 4);
        for (const uint32_t next : {kList + 8, kList + 4, kList + 8}) {
            call_watch::clear();
            call_state(kObject, kActor);
            ASSERT_EQ(run_call(kInterpreter, interpreted).fatal, "");
            EXPECT_EQ(cpu_read32(kScript + 4), next);
            EXPECT_TRUE(call_watch::calls().empty()) << "commands 10 and 1 call nothing";
        }
    });
}

// The list read: each code 1 a new actor (kind 5, its script record, byte
// +49 cleared), code 2 its place (twice the parameters), code 3 its
// script's start at the next command; codes above 255 and the script
// commands skipped. Then the table's set-up with both routines, R+46, the
// long at R+52 and 2, and the parameter cleared; D0 is the set-up's. A
// third actor ends the list where its script record would be the actor
// table's header: the two actors before it are set up all the same.
void list_makes_the_actors() {
    struct List {
        std::vector<uint32_t> commands;
        int actors;
        uint32_t scripts[2];  // where each actor's script starts
        bool placed[2];       // whether each actor's place is (32, -32) and (254, -256)
    };
    const List lists[] = {
        {{0}, 0, {0, 0}, {false, false}},
        {{command(1), command(2, 0x90, 0x70), command(3), command(4), command(0x0101), 0}, 1, {kList + 12, 0}, {true, false}},
        {{command(1), command(3), command(9), command(1), command(2, 0xFF, 0x00), command(3), command(5), 0},
         2,
         {kList + 8, kList + 24},
         {false, true}},
        {{command(1), command(3), command(9), command(1), command(3), command(5), command(1), command(3), command(4),
          0},
         2,
         {kList + 8, kList + 20},
         {false, false}},
    };
    in_both_modes([&](bool interpreted) {
        for (const List& l : lists) {
            SCOPED_TRACE(l.commands.size());
            Generator gen(6);
            game(gen);
            put_list(l.commands);
            cpu_write32(kType + 52, 0x00770000);
            for (uint32_t p = kScript; p < kTable + 4; p += 4) cpu_write32(p, 0xA5A5A5A5);
            cpu_write32(kParameter, 0x12345678);
            call_watch::clear();
            call_state(kTree, kType, {0x0BAD, kActor});
            const Snapshot end = run_call(kShow, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(differs(log[0], kEntryNamed, kTree, kListName), "");
            EXPECT_EQ(differs(log[1], kTextActorShow, kTree, kTable, {kContact, kInstall, kType + 46, 0x00770000, 2}), "");
            // The group built from its piece commands, none here: D0 what
            // the commands' look-up left, their list.
            EXPECT_EQ(differs(log[2], kEntryNamed, kTree, kPieceCommandsName), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kPieceCommands);
            EXPECT_EQ(cpu_read16(kTable + 444), 0u);
            EXPECT_EQ(cpu_read32(kParameter), 0u);
            EXPECT_EQ(cpu_read32(kTable), 0xA5A5A5A5u) << "the actor table's header";
            for (int k = 0; k < 2; k++) {
                const uint32_t actor = kActor + kActorSize * k, script = kScript + 76 * k;
                if (k < l.actors) {
                    EXPECT_EQ(cpu_read32(actor + 8), script);
                    EXPECT_EQ(cpu_read16(actor + 26), 5);
                    EXPECT_EQ(cpu_read8(actor + 49), 0u);
                    EXPECT_EQ(cpu_read32(script), l.scripts[k]);
                    EXPECT_EQ(cpu_read32(script + 4), l.scripts[k]);
                } else {
                    EXPECT_EQ(cpu_read32(script), 0xA5A5A5A5u);
                }
                if (l.placed[k]) {
                    EXPECT_EQ(static_cast<int16_t>(cpu_read16(actor + 44)), k ? 254 : 32);
                    EXPECT_EQ(static_cast<int16_t>(cpu_read16(actor + 46)), k ? -256 : -32);
                }
            }
            EXPECT_EQ(end.cpu.a[7], kStackTop - 8);
            for (int a : {0, 2, 3, 4}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
        }
    });
}

// A list of random codes (mostly 1 to 9) and parameters, ending at 0.
void random_list(Generator& gen) {
    const uint32_t length = 1 + gen.below(10);
    for (uint32_t k = 0; k < length; k++) {
        const uint32_t code = gen.below(4) ? 1 + gen.below(9) : gen.any() & 0xFFFF;
        cpu_write32(kList + 4 * k, code << 16 | (gen.any() & 0xFFFF));
    }
    cpu_write32(kList + 4 * length, 0);
}

void state(const Routine& r, const Round&, Generator& gen) {
    game(gen);
    random_list(gen);
    cpu_write16(kGameState + 9566, static_cast<uint16_t>(gen.below(2)));
    cpu_write32(kScript, kList + 4 * gen.below(3));
    cpu_write32(kScript + 4, cpu_read32(kScript));
    cpu_write16(kScript + 8, static_cast<uint16_t>(gen.below(64) - 32));
    cpu_write16(kScript + 10, static_cast<uint16_t>(gen.below(64) - 32));
    cpu_write16(kScript + 12, static_cast<uint16_t>(gen.below(6) - 1));
    cpu_write16(kScript + 14, static_cast<uint16_t>(gen.below(4)));
    cpu_write16(kActor + 44, static_cast<uint16_t>(gen.below(64) - 32));
    cpu_write16(kActor + 46, static_cast<uint16_t>(gen.below(64) - 32));
    (void)r;
}

void object_and_actor(Generator&) {
    cpu.d[0] = static_cast<int32_t>(kObject);
    cpu.d[1] = static_cast<int32_t>(kActor);
}
void object_and_script(Generator&) {
    cpu.d[0] = static_cast<int32_t>(kObject);
    cpu.d[1] = static_cast<int32_t>(kScript);
}
void tree_and_type(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(kTree);
    cpu.d[1] = static_cast<int32_t>(kType);
    Generator::push(kActor);
    Generator::push(gen.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "text_actors",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kEnd}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"text_actor_install_routines", kInstall, object_and_actor},
                     {"text_actor_state_10afae", kWalk, object_and_actor},
                     {"set_actor_handler_10b0e4", kCountRuns, object_and_script},
                     {"text_actor_state_10b0e4", kInterpreter, object_and_actor},
                     {"show_named_text_actor", kShow, tree_and_type}},
        .rounds = 12,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"InstallSetsTheRoutines", install_sets_the_routines},
                  {"WalkLandsOnTheTarget", walk_lands_on_the_target},
                  {"RunsCountedToTheLimit", runs_counted_to_the_limit},
                  {"InterpreterRunsEachCommand", interpreter_runs_each_command},
                  {"ScriptStartsOver", script_starts_over},
                  {"ListMakesTheActors", list_makes_the_actors}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace text_actors_table
}  // namespace differential
