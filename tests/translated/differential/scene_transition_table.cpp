// The scene play's handler: the scene's resources bound, the music map
// started, the line signal armed at line 478 in both of plane B's line
// tables, for a mode of 0 to 4 the continuation its switch picks posted
// with the handler's tag and mode, enter_scene left to the display
// transition with the mode, and full volume. The callees run as they are
// on a scene as loaded (its resource trees, records and sound map); the
// table watches their calls.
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
namespace scene_transition_table {
namespace {

using call_watch::differs;

constexpr uint32_t kBeginTransition = 0x101b22, kEnterScene = 0x1017ca;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kAudioPath = 0x0000000B;
constexpr uint32_t kTag = 0x0A0B0C0D;
// The data-area longs the modes 1-4 post, and what the test puts there.
struct Continuation {
    uint32_t cell, routine;
};
constexpr Continuation kHeld[] = {{kData + 0x176E, 0x10F100}, {kData + 0x1786, 0x10F200},
                                  {kData + 0x1780, 0x10F300}, {kData + 0x177A, 0x10F400}};

// The scene as loaded: its resource tree (info, priority boxes, cycle
// records, music base, tune) and its second tree (the scene record and the
// word block), the records they name, the progress record, the player's
// actor and display object, sound map 2's descriptor, the palettes.
constexpr uint32_t kSceneTree = 0x23000, kTune = 0x23200, kInfo = 0x23280, kPriority = 0x23300, kCycle = 0x23340,
                   kMusic = 0x23380, kSecondTree = 0x23400, kWordBlock = 0x23500, kWords = 0x23700, kProgress = 0x23800, kActor = 0x23900, kDisplayObject = 0x23940,
                   kSoundMap = 0x23980, kPalettes = 0x23A00, kSceneEnd = 0x23C00;
constexpr uint32_t kInfoName = 0x1025f5, kPriorityName = 0x1025fa, kCycleName = 0x1025ff, kMusicName = 0x102605,
                   kTuneName = 0x10260b;
constexpr uint32_t kDisplayWord = kData + 0x166C;

// The watched callees, numbered in this order.
enum Watched : uint32_t { kBindResources = 1, kMusicMap, kSignal, kPost, kAttenuation };

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("bind_scene_resources"), catalogue::entry_of("start_music_map"),
         catalogue::entry_of("write_signal_instr"), catalogue::entry_of("post_deferred_call"),
         catalogue::entry_of("drv_sc_atten")},
        error);
}

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

void loaded_scene(Generator& g) {
    cpu_fill_memory(kSceneTree, 0, kSceneEnd - kSceneTree);
    const char* names[] = {"info", "prio", "cycle", "music", "tune"};
    const uint32_t at[] = {kInfoName, kPriorityName, kCycleName, kMusicName, kTuneName};
    for (int k = 0; k < 5; k++) Generator::put(at[k], names[k]);  // the module's strings
    cpu_write32(kTune, 0x00000107);  // the tune's number
    scene_machine::entry_tree(kSceneTree, {{kInfoName, 1, kInfo, 0},
                                           {kPriorityName, 1, kPriority, 0},
                                           {kCycleName, 1, kCycle, 0},
                                           {kMusicName, 1, kMusic, 0},
                                           {kTuneName, 2, kTune, 1}});
    cpu_write16(kInfo, 3);
    cpu_write16(kInfo + 2, 0);  // no actors of its own
    for (uint32_t k = 0; k < 3; k++) cpu_write16(kWords + 2 * k, static_cast<uint16_t>(0x7100 + k));
    scene_machine::entry_tree(kWordBlock, {{kMusicName, 2, kWords, 3}});
    scene_machine::entry_tree(kSecondTree, {{kInfoName, 3, 0, 0}, {kPriorityName, 0, kWordBlock, 0}});
    put(4806, kSceneTree);
    put(4818, kSecondTree);
    put(6908, kProgress);
    put(5018, kActor);
    cpu_write32(kActor + 12, kDisplayObject);
    cpu_write32(kDisplayWord, 0x0DD0);
    put(6950, kSoundMap);
    put(6974, 0x00480000);
    for (uint32_t offset : {4830u, 5090u, 4834u, 6998u}) put(offset, kPalettes);
    (void)g;
}

// GameState with plane B showing table set `b`, the line word and the
// transition continuation holding something else, and the held routines.
void scene(Generator& g, uint16_t b) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    scene_machine::make(kGameState);
    cpu_write16(kGameState + 14, b);
    for (uint32_t i = 0; i < 2; i++) put(36 + 8 * i, 0xB8 + i);
    cpu_write16(kGameState + 80, static_cast<uint16_t>(g.any()));
    put(4768, g.any());
    put(4772, g.any());
    put(4800, g.any());
    put(6914, kAudioPath);
    for (const Continuation& c : kHeld) cpu_write32(c.cell, c.routine);
    loaded_scene(g);
}

// Modes 0-4 post enter_scene or the routine held for the mode; any other
// mode, compared unsigned, posts nothing. Every mode arms the signal,
// leaves enter_scene with the mode to the transition and sets full volume.
void modes_pick_their_continuation() {
    struct Case {
        uint32_t mode, posted;  // 0: nothing posted
    };
    const Case cases[] = {{0, kEnterScene},       {1, kHeld[0].routine}, {2, kHeld[1].routine},
                          {3, kHeld[2].routine},  {4, kHeld[3].routine}, {5, 0},
                          {0x80000000u, 0},       {0xFFFFFFFFu, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            for (const uint16_t b : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "mode " << c.mode << " set " << b);
                Generator g(c.mode + b);
                scene(g, b);
                call_watch::clear();
                call_state(kTag, c.mode);
                const Snapshot end = run_call(kBeginTransition, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<call_watch::Call> log = call_watch::calls();
                ASSERT_EQ(log.size(), c.posted ? 6u : 5u);
                EXPECT_EQ(log[0].who, kBindResources);
                EXPECT_EQ(log[1].who, kMusicMap);
                EXPECT_EQ(differs(log[2], kSignal, 0xB8 + b, 1), "");
                EXPECT_EQ(differs(log[3], kSignal, 0xB8 + (b ? 0 : 1), 1), "");
                if (c.posted) {
                    EXPECT_EQ(differs(log[4], kPost, kTag, c.posted, {c.mode}), "");
                    EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), c.posted);
                }
                EXPECT_EQ(differs(log.back(), kAttenuation, kAudioPath, 0), "");
                // The scene's resources bound: its named entries kept, the
                // tune's number, the scene record (the entry itself), the words into the
                // progress record, the player's display word.
                EXPECT_EQ(field(4822), kInfo);
                EXPECT_EQ(field(4826), kPriority);
                EXPECT_EQ(field(4838), kCycle);
                EXPECT_EQ(field(4852), kMusic);
                EXPECT_EQ(field(4848), 0x107u);
                EXPECT_EQ(field(5096), scene_machine::tree_child(kSecondTree, 2, 0)) << "the second tree's first child";
                for (uint32_t k = 0; k < 3; k++) EXPECT_EQ(cpu_read16(kProgress + 356 + 2 * k), 0x7100 + k);
                EXPECT_EQ(cpu_read16(kGameState + 4842), 1);
                EXPECT_EQ(cpu_read32(kDisplayObject + 14), 0x0DD0u);
                // Sound map 2 holds the music block's eight sectors.
                EXPECT_EQ(cpu_read32(kSoundMap + 10), 0x00480008u);
                EXPECT_EQ(cpu_read16(kSoundMap + 26), 144);
                EXPECT_EQ(cpu_read32(kSoundMap + 14), 18432u);
                EXPECT_EQ(cpu_read16(kGameState + 80), 478);
                EXPECT_EQ(field(4800), b);
                EXPECT_EQ(field(4768), kEnterScene);
                EXPECT_EQ(field(4772), c.mode);
                EXPECT_EQ(end.cpu.d[4], 0x4011);
                EXPECT_EQ(end.cpu.d[5], 0x5011);
                EXPECT_EQ(end.cpu.a[1], 0xA00010u);
            }
        }
    });
}

void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)));
    if (g.below(3) == 0) cpu_write32(kSceneTree, 0x8000);  // marked already: the tree is not resolved again
}

void tag_and_mode(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(6) : g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_transition",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kGameStateEnd},
                                             {kSceneTree, kSceneEnd},
                                             {kData, kData + 0x1BD0}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"begin_scene_transition", kBeginTransition, tag_and_mode}},
        .rounds = 15,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"ModesPickTheirContinuation", modes_pick_their_continuation}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scene_transition_table
}  // namespace differential
