// Entering a scene: the loaded data handed to its users, the picture in
// both plane buffers and the map, the scene part of the player's state
// reset, the location marked visited and kept in the slot table, and
// prepare_player_control posted within an area or made the completion of
// the new area's scene directory play; and the bound on a field wait that
// keeps failing. The callees run as they are on a scene as the disc play
// leaves it (the sound tree and effect records in plane buffer 1, the
// run-length picture in plane buffer 2), the player with its type, object
// and scene script, the scene machine's queue, event, display and stream
// file; the table watches their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/actor_scripts.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace scene_entry_table {
namespace {

using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kEnterScene = 0x1017ca, kPrepareControl = 0x10156c;
constexpr uint32_t kEffectName = 0x102611, kAreaDirectory = 0x102619, kMapDirectory = 0x10261e;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kRestVelocity = kData + 0x0CD0;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kProgress = 0x23000, kActor = 0x23200, kType = 0x23240, kObject = 0x23300,
                   kResourceEntry = 0x23340, kTimerList = 0x23360, kScripts = 0x23400, kAnimations = 0x23480,
                   kMapVisited = 0x23600, kDataEnd = 0x23A00;
constexpr uint32_t kPlane1 = 0x400000, kPlane2 = 0x420000, kPlaneBytes = 94080;
constexpr uint32_t kMap = 0x440000, kKept = 0x460000, kSoundTree = 0x470000, kEffects = 0x480000;
constexpr uint32_t kPictureBytes = 92160, kKeptBytes = 18432, kTreeBytes = 2048, kEffectBytes = 26624;
constexpr uint32_t kTreeAt = 23520, kEffectsAt = 28224;  // in plane buffer 1, as loaded
constexpr uint32_t kDirectoryBuffer = 0x4A0000;
constexpr uint32_t kEvent = 0x00010007;
constexpr uint32_t kTag = 0x0A0B0C0D;
constexpr uint32_t kHitPoints = 25;  // two halves in the first icon

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kMemFillFast = 1,
    kMemMove,
    kResolveTree,
    kEntryNamed,
    kDecodePicture,
    kSetAnimation,
    kRunScript5,
    kEventWait,
    kTransparency,
    kHealthIcons,
    kSceneScript,
    kCheckPosition,
    kTrimActors,
    kPost,
    kPlayFile,
    kClearProgress,
};

bool ready(std::string& error) {
    return scene_machine::watch(
        {catalogue::entry_of("mem_fill_fast"), catalogue::entry_of("mem_move"),
         catalogue::entry_of("resolve_entry_tree"), catalogue::entry_of("get_entry_named"),
         catalogue::entry_of("decode_run_length_picture"), catalogue::entry_of("actor_set_animation"),
         catalogue::entry_of("run_script5_on_scene_actors"), catalogue::entry_of("sys_ev_wait"),
         catalogue::entry_of("write_transparency_instr"), catalogue::entry_of("update_health_icons"),
         catalogue::entry_of("run_scene_script_on_player"), catalogue::entry_of("check_player_position"),
         catalogue::entry_of("trim_kind1_actors"), catalogue::entry_of("post_deferred_call"),
         catalogue::entry_of("play_disc_file_with_handler"), catalogue::entry_of("clear_progress_block")},
        error);
}

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint16_t field16(uint32_t offset) { return cpu_read16(kGameState + offset); }
uint8_t field8(uint32_t offset) { return cpu_read8(kGameState + offset); }

// Where the player is: `area` 0 is the open map at (column, row), else
// location `location` of that area; `previous` the area of the last entry.
struct Place {
    uint16_t area, location, column, row, previous;
};

// The colour of line y of the scene's picture (none of them a map cell
// that refuses or triggers).
uint8_t line_colour(uint32_t y) { return static_cast<uint8_t>(y % 4); }
// Byte k of the kept part and of the effect records as loaded.
uint8_t kept_byte(uint32_t k) { return static_cast<uint8_t>(k * 13 + 1); }
uint8_t effect_byte(uint32_t k) { return static_cast<uint8_t>(k * 7 + 3); }

// The scene as the disc play leaves it: plane buffer 1 holds the part kept
// for argument 1, the sound tree (its "sfx" entry refers to its +0x200,
// links as read) and the effect records; plane buffer 2 the picture, each
// line one run to its end. `sfx`: whether the tree has the effect entry.
void loaded_scene(bool sfx) {
    cpu_fill_memory(kPlane1, 0, kPlaneBytes);
    for (uint32_t k = 0; k < kKeptBytes; k++) cpu_write8(kPlane1 + k, kept_byte(k));
    const uint32_t tree = kPlane1 + kTreeAt;
    Generator::put(tree + 0x100, sfx ? "sfx" : "sfy");
    scene_machine::entry_tree(tree, {{tree + 0x100, 1, tree + 0x200, 0}});
    for (uint32_t k = 0; k < kEffectBytes; k++) cpu_write8(kPlane1 + kEffectsAt + k, effect_byte(k));
    cpu_fill_memory(kPlane2, 0x55, kPlaneBytes);
    cpu_write32(kPlane2, 2 * 240);
    for (uint32_t y = 0; y < 240; y++) {
        cpu_write8(kPlane2 + 4 + 2 * y, 0x80 | line_colour(y));
        cpu_write8(kPlane2 + 5 + 2 * y, 0);
    }
    for (const uint32_t buffer : {kMap, kKept, kSoundTree, kEffects}) cpu_fill_memory(buffer, 0xEE, 0x10000);
    cpu_fill_memory(kMap, 0xEE, kPictureBytes);
    cpu_fill_memory(kKept, 0xEE, kKeptBytes);
}

// GameState with its buffers, the player's Actor (type with two
// animations, at (100, 120), 25 hit points), the resource entry (its word
// +2 asks for the actors' script 5), the scene script (list 0 marks the
// progress record), the field event, stream file 0 with both scene
// directories and an empty slot table; whatever the routine resets holds a
// value it does not have after.
void scene(Generator& g, const Place& at, uint16_t actors_script, bool sfx = true) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    scene_machine::make(kGameState);
    // The module's names of the effect entry and the two directories.
    Generator::put(kEffectName, "sfx");
    Generator::put(kAreaDirectory, "dir5");
    Generator::put(kMapDirectory, "dir4");
    cpu_write32(scene_machine::kEventValue, 1);  // the field, once the waits' answers are used up
    cpu_write32(kRestVelocity, 0x00030004);
    put16(12, static_cast<uint16_t>(g.below(2)));
    for (uint32_t i = 0; i < 2; i++) put(16 + 8 * i, 0xF0 + i);
    put(162, kPlane1);
    put(166, kPlane2);
    put(178, kTimerList);
    put(182, kEvent);
    put(4776, kKept);
    put(4792, kMap);
    put(4822, kResourceEntry);
    put(5018, kActor);
    put(5096, kScripts);
    put(6436, kDirectoryBuffer);
    put(6908, kProgress);
    put(6958, kEffects);
    put(6966, kSoundTree);
    put(8092, kMapVisited);
    scene_machine::stream_file(kGameState + 6188, 0, {"dir4", "dir5"});
    for (uint32_t offset : {5576u, 6984u, 5608u, 5604u, 5606u, 5100u, 5646u, 5016u, 5570u})
        put16(offset, static_cast<uint16_t>(g.any() | 0x100));
    for (uint32_t offset : {5594u, 5598u, 5582u, 6392u, 6942u}) put(offset, g.any() | 1);
    for (uint32_t offset : {5008u, 5009u, 5602u, 5603u}) cpu_write8(kGameState + offset, 0x77);
    put16(4844, at.column);
    put16(4846, at.row);
    put16(5006, at.previous);
    put16(5616, 0x5555);
    for (uint32_t k = 0; k < 32; k++) {
        put16(4872 + 4 * k, 0xFFFF);
        put16(4874 + 4 * k, 0);
    }
    put16(5002, 9);
    put16(5004, 3);
    cpu_write16(kProgress + 316, at.area);
    cpu_write16(kProgress + 320, at.location);
    for (uint32_t k = 272; k < 308; k++) cpu_write8(kProgress + k, 0x66);
    cpu_write32(kActor, kType);
    cpu_write32(kActor + 12, kObject);
    cpu_write16(kActor + 24, 1);
    cpu_write16(kActor + 34, kHitPoints);
    cpu_write16(kActor + 44, 100);
    cpu_write16(kActor + 46, 120);
    cpu_write16(kType, 40);
    cpu_write16(kType + 2, 24);
    cpu_write16(kType + 4, 2);
    cpu_write32(kType + 6, kAnimations);
    cpu_write8(kAnimations + 72, 0x21);  // animation 1's first frame
    cpu_write16(kResourceEntry + 2, actors_script);
    put_script_set(kScripts, kMarkCommand);
    loaded_scene(sfx);
    call_watch::clear();
}

Snapshot run(uint32_t argument, bool interpreted) {
    call_state(kTag, argument);
    return run_call(kEnterScene, interpreted);
}

uint32_t plane_a_fct() { return field(16 + 8 * field16(12)); }

// The watched calls up to the position check, with `waits` field waits:
// the map filled with 4, the kept picture for argument 1, the sound tree
// and effect records from plane buffer 1, the tree resolved and the effect
// entry looked up, the picture decoded, the player's animation, the
// actors' script 5 when the resource entry asks, the picture copied to
// plane buffer 2 and the map, the field, the transparency in plane A's
// FCT, the health icons, scene script 0 and the position check. Returns
// the index after.
size_t expect_entry_calls(const std::vector<Call>& log, uint32_t argument, bool actors_script, size_t waits) {
    size_t k = 0;
    auto next = [&](uint32_t who, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack = {}) {
        if (k >= log.size()) {
            ADD_FAILURE() << "the log ends before call " << k << " (callee " << who << ")";
            return;
        }
        EXPECT_EQ(differs(log[k], who, d0, d1, stack), "") << "call " << k;
        k++;
    };
    next(kMemFillFast, kMap, 4, {kPictureBytes});
    if (argument == 1) next(kMemMove, kKept, kPlane1, {kKeptBytes});
    next(kMemMove, kSoundTree, kPlane1 + kTreeAt, {kTreeBytes});
    next(kMemMove, kEffects, kPlane1 + kEffectsAt, {kEffectBytes});
    // The tree resolved from its root down: its two tables, then its child
    // (D1 is no argument).
    for (const uint32_t entry : {kSoundTree, kSoundTree + 0x20, kSoundTree + 0x40, scene_machine::tree_child(kSoundTree, 1, 0)})
        if (k < log.size()) next(kResolveTree, entry, log[k].d1);
    next(kEntryNamed, kSoundTree, kEffectName);
    if (k < log.size()) next(kDecodePicture, log[k].d0, log[k].d1);
    next(kSetAnimation, kActor, 1);
    if (actors_script && k < log.size()) next(kRunScript5, log[k].d0, log[k].d1);
    next(kMemMove, kPlane2, kPlane1, {kPictureBytes});
    next(kMemMove, kMap, kPlane1, {kPictureBytes});
    for (size_t w = 0; w < waits; w++) next(kEventWait, kEvent, 1, {1});
    next(kTransparency, kGameState, plane_a_fct(), {1, 1, 8});
    if (k < log.size()) next(kHealthIcons, log[k].d0, log[k].d1);
    next(kSceneScript, 0, k < log.size() ? log[k].d1 : 0);
    if (k < log.size()) next(kCheckPosition, log[k].d0, log[k].d1);
    return k;
}

// What the callees left: the map, both plane buffers and the picture
// decoded, the kept part copied for argument 1 alone, the tree resolved
// and the record its effect entry refers to kept as the effect table, the effect records copied, the player's
// animation 1 set, its first icon two halves full, scene script 0 run,
// the transparency 0xC1800801 in plane A's current FCT.
void expect_scene_handed_on(uint32_t argument, bool sfx) {
    bool pictures = true;
    for (uint32_t y = 0; y < 240 && pictures; y++)
        for (uint32_t x = 0; x < 384 && pictures; x += 383)
            for (const uint32_t buffer : {kPlane1, kPlane2, kMap})
                pictures = pictures && cpu_read8(buffer + 384 * y + x) == line_colour(y);
    EXPECT_TRUE(pictures);
    bool kept = true;
    for (uint32_t k = 0; k < kKeptBytes; k += 97) kept = kept && cpu_read8(kKept + k) == (argument == 1 ? kept_byte(k) : 0xEE);
    EXPECT_TRUE(kept);
    bool effects = true;
    for (uint32_t k = 0; k < kEffectBytes; k += 89) effects = effects && cpu_read8(kEffects + k) == effect_byte(k);
    EXPECT_TRUE(effects);
    const uint32_t entry = scene_machine::tree_child(kSoundTree, 1, 0);
    EXPECT_EQ(cpu_read32(entry + 16), kSoundTree + 0x200) << "the tree's links made addresses";
    EXPECT_EQ(field(6942), sfx ? kSoundTree + 0x200 : 0u);  // the record the entry refers to
    EXPECT_EQ(cpu_read32(kActor + 4), kAnimations + 72);
    EXPECT_EQ(cpu_read16(kObject + 38), 0x21);
    EXPECT_EQ(cpu_read16(kGameState + 7002 + 38), 2);
    EXPECT_EQ(cpu_read16(kGameState + 7062 + 38), 0);
    EXPECT_EQ(cpu_read16(kProgress + kMarkedOffset), kMarkValue);
    const std::vector<scene_machine::SystemCall> fct = scene_machine::system_calls_of(scene_machine::kSetStt);
    bool written = false;
    for (const scene_machine::SystemCall& c : fct)
        written = written || ((c.d[2] & 0xFFFF) == 4 && (c.d[3] & 0xFFFF) == plane_a_fct() && c.d[5] == 0xC1800801);
    EXPECT_TRUE(written);
}

// The scene reset of the player state.
void expect_player_state_reset() {
    EXPECT_EQ(field(5582), 0u);
    EXPECT_EQ(field16(5016), 0);
    EXPECT_EQ(field16(5570), 1);
    EXPECT_EQ(field16(5576), 63);
    for (uint32_t offset : {6984u, 5608u, 5604u, 5606u, 5100u, 5646u}) EXPECT_EQ(field16(offset), 0) << offset;
    EXPECT_EQ(field8(5009), 1);
    for (uint32_t offset : {5008u, 5602u, 5603u}) EXPECT_EQ(field8(offset), 0) << offset;
    EXPECT_EQ(field(5594), 0x00030004u);
    EXPECT_EQ(field(5598), 0x00030004u);
}

// Within one area: the data handed on, the scene reset of the player
// state, and prepare_player_control posted with the entry's own tag and
// argument; argument 1 alone keeps the first 18432 bytes of plane buffer 1.
// A sound tree without the effect entry leaves 0 as the scene's effect
// table.
void same_area_posts_prepare_player_control() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t argument : {0u, 1u, 2u, 0xFFFFFFFFu}) {
            for (const uint16_t actors_script : {0, 1}) {
                const bool sfx = argument != 2;
                SCOPED_TRACE(testing::Message() << "argument " << argument << " script " << actors_script);
                Generator g(argument + actors_script);
                scene(g, {0, 0, 3, 2, 0}, actors_script, sfx);
                const Snapshot end = run(argument, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = call_watch::calls();
                size_t k = expect_entry_calls(log, argument, actors_script, 1);
                ASSERT_EQ(log.size(), k + 1);
                EXPECT_EQ(differs(log[k], kPost, kTag, kPrepareControl, {argument}), "");
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing), kTag);
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), kPrepareControl);
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 8), argument);
                expect_scene_handed_on(argument, sfx);
                expect_player_state_reset();
                EXPECT_EQ(field16(5002), actors_script ? 0 : 9);
                // The open map: neither the area fields nor the directory change.
                EXPECT_EQ(field16(5616), 0x5555);
                EXPECT_EQ(field16(5006), 0);
                EXPECT_NE(field(6392), kGameState + 6324);
                EXPECT_EQ(cpu_read8(kProgress + 272), 0x66);
                EXPECT_EQ(end.cpu.d[4], 0x4011);
                EXPECT_EQ(end.cpu.a[2], 0xA00020u);
                EXPECT_EQ(end.cpu.a[4], 0xA00040u);
            }
        }
    });
}

// The visited tables and the slot table: column 3, row 2 of the open map is
// byte 67 of its table; location 5 of area 2 is byte 69 of GameState+9568.
// A new key goes in at the ring index with the value word +5002; a key
// already there makes it the current entry and trims the actors instead.
void locations_are_marked_and_kept() {
    struct Case {
        Place at;
        uint32_t visited_byte;
        uint16_t key;
    };
    const Case cases[] = {{{0, 0, 3, 2, 0}, kMapVisited + 67, 67},
                          {{2, 5, 3, 2, 2}, kGameState + 9568 + 69, 5},
                          {{1, 31, 0, 0, 1}, kGameState + 9568 + 63, 31}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            for (const bool known : {false, true}) {
                SCOPED_TRACE(testing::Message() << "key " << c.key << (known ? " known" : " new"));
                Generator g(c.key);
                scene(g, c.at, 0);
                if (known) {
                    put16(4872 + 4 * 7, c.key);
                    put16(4874 + 4 * 7, 2);
                }
                const Snapshot end = run(0, interpreted);
                ASSERT_EQ(end.fatal, "");
                EXPECT_EQ(cpu_read8(c.visited_byte), 1);
                uint32_t marked = 0;
                for (uint32_t at = kMapVisited; at < kMapVisited + 0x400; at++) marked += cpu_read8(at);
                for (uint32_t at = kGameState + 9568; at < kGameState + 9568 + 256; at++) marked += cpu_read8(at);
                EXPECT_EQ(marked, 1u);
                const std::vector<Call> log = call_watch::calls();
                size_t k = expect_entry_calls(log, 0, false, 1);
                if (known) {
                    EXPECT_EQ(field16(5000), 7);
                    EXPECT_EQ(field16(5004), 3);
                    ASSERT_GT(log.size(), k);
                    EXPECT_EQ(log[k].who, kTrimActors);
                } else {
                    EXPECT_EQ(field16(5000), 3);
                    EXPECT_EQ(field16(4872 + 12), c.key);
                    EXPECT_EQ(field16(4874 + 12), 9);
                    EXPECT_EQ(field16(5004), 4);
                    ASSERT_GT(log.size(), k);
                    EXPECT_NE(log[k].who, kTrimActors);
                }
            }
        }
    });
}

// A new area: its scene directory file (the open map's or an area's) plays
// with prepare_player_control as its completion and the entry's argument,
// nothing is posted, the directory record becomes the current one, the
// progress block is cleared and the slot table emptied (after this entry's
// key went in); a new area inside remembers its number. The play starts
// at the directory's sector in stream file 0.
void new_area_plays_its_scene_directory() {
    struct Case {
        Place at;
        uint32_t name, record, sector;
    };
    const Case cases[] = {{{0, 0, 4, 1, 3}, kMapDirectory, 6324, 100},
                          {{2, 5, 0, 0, 0}, kAreaDirectory, 6358, 110},
                          {{7, 1, 0, 0, 2}, kAreaDirectory, 6358, 110}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "area " << c.at.area);
            Generator g(40 + c.at.area);
            scene(g, c.at, 0);
            const Snapshot end = run(6, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            size_t k = expect_entry_calls(log, 6, false, 1);
            ASSERT_GT(log.size(), k + 1);
            EXPECT_EQ(differs(log[k], kPlayFile, kDirectoryBuffer, c.name, {kGameState + c.record, kPrepareControl, 6}),
                      "");
            EXPECT_EQ(log.back().who, kClearProgress);
            for (size_t n = k + 1; n < log.size(); n++) EXPECT_NE(log[n].who, kPost);
            const auto seeks = scene_machine::system_calls_of(scene_machine::kSeek);
            ASSERT_EQ(seeks.size(), 1u);
            EXPECT_EQ(seeks[0].d[1], c.sector * 2048);
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
            EXPECT_EQ(field(6392), kGameState + c.record);
            EXPECT_EQ(field16(5006), c.at.area);
            EXPECT_EQ(field16(5616), c.at.area ? c.at.area : 0x5555);
            EXPECT_EQ(field16(5004), 0);
            EXPECT_EQ(field16(4872 + 12), 0xFFFF);
            EXPECT_EQ(cpu_read8(kProgress + 272), 0);
            EXPECT_EQ(cpu_read8(kProgress + 307), 0);
        }
    });
}

// A field wait that fails every time (an event id that is not valid): after
// eight failures in a row the entry goes on, and the log says so; a wait
// that fails a few times and then succeeds is left alone. Without the
// change the game's own loop asks until the field comes.
void failing_field_wait_is_bounded() {
    in_both_modes([&](bool interpreted) {
        Generator g(50);
        scene(g, {0, 0, 1, 1, 0}, 0);
        scene_machine::wait_answers(std::vector<uint32_t>(40, scene_machine::kWaitFails));
        mend_reset();  // the change logs once per run: each mode is a run here
        testing::internal::CaptureStderr();
        Snapshot end = run(0, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = call_watch::calls();
        size_t k = expect_entry_calls(log, 0, false, 8);
        EXPECT_EQ(log.size(), k + 1);
        EXPECT_EQ(cpu_read32(scene_machine::kWaitTaken), 8u);
        EXPECT_NE(said.find("scene entry: the field wait of enter_scene failed 8 times"), std::string::npos) << said;

        std::vector<uint32_t> answers(4, scene_machine::kWaitFails);
        answers.push_back(1);
        scene(g, {0, 0, 1, 1, 0}, 0);
        scene_machine::wait_answers(answers);
        end = run(0, interpreted);
        ASSERT_EQ(end.fatal, "");
        log = call_watch::calls();
        k = expect_entry_calls(log, 0, false, 5);
        EXPECT_EQ(log.size(), k + 1);

        mend_use(nullptr, 0);
        answers.assign(11, scene_machine::kWaitFails);
        answers.push_back(1);
        scene(g, {0, 0, 1, 1, 0}, 0);
        scene_machine::wait_answers(answers);
        end = run(0, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        log = call_watch::calls();
        k = expect_entry_calls(log, 0, false, 12);
        EXPECT_EQ(log.size(), k + 1);
    });
}

// Open map or an area, the same or another area than last time, the slot
// table partly filled with nearby keys, the argument 0, 1 or another; the
// waits mostly give the field, now and then fail or give another value;
// now and then the tree lacks the effect entry or the animation is not one
// of the type's.
void state(const Routine&, const Round&, Generator& g) {
    const uint16_t area = static_cast<uint16_t>(g.below(3));
    const Place at{area, static_cast<uint16_t>(g.below(8)), static_cast<uint16_t>(g.below(6)),
                   static_cast<uint16_t>(g.below(4)), static_cast<uint16_t>(g.below(2) ? area : g.below(3))};
    scene(g, at, static_cast<uint16_t>(g.below(2)), g.below(4) != 0);
    for (uint32_t k = 0; k < 32; k++)
        if (g.below(3) == 0) put16(4872 + 4 * k, static_cast<uint16_t>(g.below(100)));
    put16(5004, static_cast<uint16_t>(g.below(32)));
    cpu_write16(kActor + 24, static_cast<uint16_t>(g.below(3) ? 1 : 0xFFF0 + g.below(32)));
    cpu_write16(kActor + 34, static_cast<uint16_t>(g.below(60)));
    std::vector<uint32_t> waits;
    for (int k = 0; k < 12; k++) waits.push_back(g.below(4) ? 1 : (g.below(2) ? scene_machine::kWaitFails : g.any()));
    scene_machine::wait_answers(waits);
}

void tag_and_argument(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    const uint32_t arguments[] = {0, 1, 2, g.any()};
    cpu.d[1] = static_cast<int32_t>(arguments[g.below(4)]);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_entry",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kDataEnd},
                                             {kData, kData + 0x1BD0},
                                             {kPlane1, kPlane1 + kPlaneBytes},
                                             {kPlane2, kPlane2 + kPlaneBytes},
                                             {kMap, kMap + kPictureBytes},
                                             {kKept, kKept + kKeptBytes},
                                             {kSoundTree, kSoundTree + kTreeBytes},
                                             {kEffects, kEffects + kEffectBytes}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"enter_scene", kEnterScene, tag_and_argument}},
        .rounds = 15,
        .sweep_rounds = 2,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"SameAreaPostsPrepareControl", same_area_posts_prepare_player_control},
                  {"LocationsAreMarkedAndKept", locations_are_marked_and_kept},
                  {"NewAreaPlaysItsSceneDirectory", new_area_plays_its_scene_directory},
                  {"FailingFieldWaitIsBounded", failing_field_wait_is_bounded}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scene_entry_table
}  // namespace differential
