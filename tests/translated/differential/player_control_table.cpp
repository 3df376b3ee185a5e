// Handing a scene to the player: prepare_player_control recentres the
// pointer, moves the line signal to line 478 in both of plane B's line
// tables and posts start_player_control (for the argument 4 it runs the
// display refresh once, gives the player its routine, leaves
// start_player_control to the display transition and posts the routine
// held at data+0x1774); start_player_control arms the timer task, starts
// the scene's audio, gives the player its routine (or its blinking one, or
// takes its hit points for a defeat in progress) and recentres the
// pointer. The callees run as they are (the timer service's control block,
// the music's plays on their stream files, the health icons); the table
// watches their calls.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace player_control_table {
namespace {

using call_watch::differs;

constexpr uint32_t kStartControl = 0x101442, kPrepareControl = 0x10156c;
constexpr uint32_t kDisplayRefresh = 0x1083a2, kStatusTick = 0x1040aa;
constexpr uint32_t kControlHandler = 0x104b84, kBlinkHandler = 0x104758;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28, kScriptResult = kData + 0x0B6E, kHeldRoutine = kData + 0x1774;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kActor = 0x23000, kRecord = 0x23100, kTimerList = 0x23200, kInput = 0x23300;
// The music's records: sound map 2's descriptor, the music numbers' base,
// the default music's entry name; another actor, the source of a change.
constexpr uint32_t kSoundMap = 0x23400, kMusicBase = 0x23440, kAudioStream = 0x23460, kMusicRecord = 0x23480,
                   kDataEnd = 0x23600;
constexpr uint32_t kPointerPath = 0x21;
constexpr uint32_t kTag = 0x0A0B0C0D;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kPointerPosition = 1,
    kSignal,
    kTimerRunNow,
    kPost,
    kTimerArm,
    kChangeMusic,
    kAudioStreamStart,
    kActorHandler,
    kHealthIcons,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("drv_pt_pos"), catalogue::entry_of("write_signal_instr"),
         catalogue::entry_of("timer_service_run_now"), catalogue::entry_of("post_deferred_call"),
         catalogue::entry_of("timer_service_arm"), catalogue::entry_of("change_music"),
         catalogue::entry_of("start_audio_stream"), catalogue::entry_of("set_actor_handler"),
         catalogue::entry_of("update_health_icons")},
        error);
}

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint16_t field16(uint32_t offset) { return cpu_read16(kGameState + offset); }

struct Player {
    uint8_t music;       // byte +5008: change the music rather than the stream
    uint16_t hit;        // word +5646: blink after a hit
    uint16_t defeat;     // word +5630: a defeat in progress
};

// GameState with both planes' table sets, the player's Actor and record,
// the timer list and input object, and every field the routines clear
// holding something.
void scene(Generator& g, uint16_t a, uint16_t b, const Player& p) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    scene_machine::make(kGameState);
    put(8, kPointerPath);
    put16(12, a);
    put16(14, b);
    for (uint32_t i = 0; i < 2; i++) {
        put(20 + 8 * i, 0xA8 + i);
        put(36 + 8 * i, 0xB8 + i);
    }
    put16(80, static_cast<uint16_t>(g.any()));
    put(178, kTimerList);
    put(4768, g.any());
    put(4772, g.any());
    put(4848, kAudioStream);
    cpu_write8(kGameState + 5008, p.music);
    cpu_write8(kGameState + 5009, 1);
    put16(5010, static_cast<uint16_t>(0xFF00 | g.below(256)));
    put(5018, kActor);
    put(5572, g.any() | 1);
    put(5582, g.any() | 1);
    for (uint32_t offset : {5614u, 5634u, 5636u, 5638u}) put16(offset, static_cast<uint16_t>(g.any() | 1));
    put16(5630, p.defeat);
    put16(5646, p.hit);
    put(6780, kInput);
    put(6986, kMusicRecord);
    cpu_write32(kActor + 12, kRecord);
    cpu_write16(kActor + 34, 77);
    cpu_write16(kActor + 42, 5);
    cpu_write8(kActor + 48, 0);
    cpu_write32(kRecord + 26, g.any());
    cpu_write32(kTimerList + 12, g.any());
    cpu_write32(kInput + 26, g.any());
    cpu_write32(kScriptResult, g.any() | 1);
    cpu_write32(kHeldRoutine, 0x10F426);
    // The music: sound map 2, the numbers' base 10, the default music
    // "theme" in the default music's stream file, three numbered requests
    // in the change's; three health icons.
    put(6950, kSoundMap);
    put(4852, kMusicBase);
    cpu_write32(kMusicBase, 10);
    Generator::put(kAudioStream, "theme");
    scene_machine::stream_file(kGameState + 6256, 0, {"intro", "theme"});
    scene_machine::stream_file(kGameState + 6290, 1, {"m0", "m1", "m2"});
    put16(7850, 3);
    cpu_write32(scene_machine::kEventValue, 1);  // the fields arrive
}

// The pointer at (30, 30), then the signal off in both of plane B's line
// tables and on again there, at line 478.
void expect_pointer_and_signal(const std::vector<call_watch::Call>& log, uint16_t b) {
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(differs(log[0], kPointerPosition, kPointerPath, 30, {30}), "");
    const uint32_t current = 0xB8 + b, other = 0xB8 + (b ? 0 : 1);
    EXPECT_EQ(differs(log[1], kSignal, current, 0), "");
    EXPECT_EQ(differs(log[2], kSignal, other, 0), "");
    EXPECT_EQ(differs(log[3], kSignal, current, 1), "");
    EXPECT_EQ(differs(log[4], kSignal, other, 1), "");
    EXPECT_EQ(field16(80), 478);
    EXPECT_EQ(field(5582), 0u);
    EXPECT_EQ(field16(5634), 0);
}

// Any argument but 4 posts start_player_control with the tag and argument;
// 4 runs the display refresh once, gives the player player_control_handler
// directly, leaves start_player_control with 4 to the transition and posts
// the routine held at data+0x1774 with tag 0 and argument 0.
void prepare_posts_or_hands_over_to_the_transition() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t argument : {0u, 1u, 3u, 4u, 5u, 0xFFFFFFFFu}) {
            for (const uint16_t b : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "argument " << argument << " set " << b);
                Generator g(argument + b);
                scene(g, 0, b, {});
                const uint32_t record_routine = cpu_read32(kRecord + 26), continuation = field(4768);
                call_watch::clear();
                call_state(kTag, argument);
                const Snapshot end = run_call(kPrepareControl, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<call_watch::Call> log = call_watch::calls();
                expect_pointer_and_signal(log, b);
                // The pointer put at (30, 30) on its path.
                const std::vector<scene_machine::SystemCall> positions =
                    scene_machine::system_calls_of(scene_machine::kSetStt, 0x59);
                ASSERT_EQ(positions.size(), 1u);
                EXPECT_EQ(positions[0].d[3], 30u << 16 | 30u);
                if (argument == 4) {
                    ASSERT_EQ(log.size(), 7u);
                    EXPECT_EQ(differs(log[5], kTimerRunNow, kTimerList, 0, {kDisplayRefresh, 0}), "");
                    EXPECT_EQ(differs(log[6], kPost, 0, 0x10F426, {0}), "");
                    // The refresh ran once, as a single cycle, on its field.
                    EXPECT_EQ(cpu_read32(kTimerList + 54), kDisplayRefresh);
                    EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kEvent, 4).size(), 1u);
                    EXPECT_EQ(cpu_read32(kRecord + 26), kControlHandler);
                    EXPECT_EQ(field(4768), kStartControl);
                    EXPECT_EQ(field(4772), 4u);
                } else {
                    ASSERT_EQ(log.size(), 6u);
                    EXPECT_EQ(differs(log[5], kPost, kTag, kStartControl, {argument}), "");
                    EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), kStartControl);
                    EXPECT_EQ(cpu_read32(kRecord + 26), record_routine);
                    EXPECT_EQ(field(4768), continuation);
                }
                EXPECT_EQ(end.cpu.d[4], 0x4011);
                EXPECT_EQ(end.cpu.a[1], 0xA00010u);
            }
        }
    });
}

// The timer task armed (alarm 6: display refresh, status tick); the music
// changed when byte +5008 is set and the player was not hit, else the audio
// stream started; the player's routine installed; a defeat in progress
// takes the hit points (and no blinking), a hit alone makes the player
// blink; the pointer recentred; the scene's fields cleared.
void start_arms_the_task_and_gives_the_player_its_routine() {
    struct Case {
        Player p;
        bool music, blink, defeat;
    };
    const Case cases[] = {{{1, 0, 0}, true, false, false},  {{0, 0, 0}, false, false, false},
                          {{1, 1, 0}, false, true, false},  {{0, 1, 0}, false, true, false},
                          {{1, 0, 1}, true, false, true},   {{1, 1, 1}, false, false, true},
                          {{0x80, 0, 0}, true, false, false}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            for (const uint16_t a : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "music " << int(c.p.music) << " hit " << c.p.hit << " defeat "
                                                << c.p.defeat << " set " << a);
                Generator g(a + c.p.hit);
                scene(g, a, 0, c.p);
                const uint16_t tune_word = field16(5010);
                call_watch::clear();
                call_state(kTag, 9);
                const Snapshot end = run_call(kStartControl, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<call_watch::Call> log = call_watch::calls();
                ASSERT_GE(log.size(), 4u);
                size_t k = 0;
                EXPECT_EQ(differs(log[k++], kTimerArm, kTimerList, 6, {0, kDisplayRefresh, kStatusTick}), "");
                if (c.music) {
                    // Changes are still deferred here: the number is kept
                    // for the player's control, nothing plays.
                    const uint32_t tune = static_cast<uint32_t>(static_cast<int16_t>(tune_word));
                    EXPECT_EQ(differs(log[k++], kChangeMusic, tune, kMusicRecord), "");
                    EXPECT_EQ(field16(5010), tune_word);
                } else {
                    EXPECT_EQ(differs(log[k++], kAudioStreamStart, kAudioStream, 0), "");
                }
                EXPECT_EQ(differs(log[k++], kActorHandler, kRecord, kControlHandler, {0}), "");
                if (c.defeat) {
                    ASSERT_GT(log.size(), k);
                    EXPECT_EQ(log[k++].who, kHealthIcons);
                }
                if (c.blink) { EXPECT_EQ(differs(log[k++], kActorHandler, kRecord, kBlinkHandler, {0}), ""); }
                ASSERT_EQ(log.size(), k + 1);
                EXPECT_EQ(differs(log[k], kPointerPosition, kPointerPath, 30, {30}), "");
                // The task armed with its alarm; the music's play started.
                EXPECT_EQ(cpu_read16(kTimerList), 1u) << "running";
                EXPECT_EQ(cpu_read32(kTimerList + 54), kDisplayRefresh);
                EXPECT_EQ(cpu_read32(kTimerList + 58), kStatusTick);
                EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), c.music ? 0u : 1u);
                EXPECT_EQ(cpu_read32(kRecord + 26), c.blink ? kBlinkHandler : kControlHandler);
                EXPECT_EQ(cpu_read16(kActor + 34), c.defeat ? 0 : 77);
                EXPECT_EQ(cpu_read16(kActor + 42), c.blink ? 0 : 5);
                EXPECT_EQ(cpu_read8(kActor + 48), c.blink ? 1 : 0);
                EXPECT_EQ(cpu_read32(kInput + 26), 0u);
                EXPECT_EQ(cpu_read32(kTimerList + 12), 0xA8u + a);
                EXPECT_EQ(cpu_read8(kGameState + 5009), 0);
                EXPECT_EQ(cpu_read32(kScriptResult), 0u);
                EXPECT_EQ(field(5572), 0u);
                for (uint32_t offset : {5614u, 5636u, 5638u}) EXPECT_EQ(field16(offset), 0) << offset;
                EXPECT_EQ(end.cpu.d[4], 0x4011);
                EXPECT_EQ(end.cpu.a[2], 0xA00020u);
            }
        }
    });
}

void state(const Routine&, const Round&, Generator& g) {
    const Player p{static_cast<uint8_t>(g.below(2)), static_cast<uint16_t>(g.below(2)),
                   static_cast<uint16_t>(g.below(3) ? 0 : 1)};
    scene(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)), p);
    cpu_write8(kGameState + 5009, static_cast<uint8_t>(g.below(2)));  // changes deferred or not
    put16(5010, static_cast<uint16_t>(g.below(3)));
}

void tag_and_argument(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(2) ? 4 : g.below(6));
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "player_control",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kDataEnd},
                                             {kData, kData + 0x1BD0}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"start_player_control", kStartControl, tag_and_argument},
                     {"prepare_player_control", kPrepareControl, tag_and_argument}},
        .rounds = 15,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"PreparePostsOrHandsOverToTheTransition", prepare_posts_or_hands_over_to_the_transition},
                  {"StartArmsTheTaskAndGivesThePlayerItsRoutine",
                   start_arms_the_task_and_gives_the_player_its_routine}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace player_control_table
}  // namespace differential
