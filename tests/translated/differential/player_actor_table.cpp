// The player's actor: its set-up in a scene (records found by name, its
// list object, values, play-field edges and its place in the timer list)
// and its action (the four-frame action animation, an item's use, the
// projectile paid from the shown counter). Every callee runs as built,
// watched: the tree's look-ups find the player's records in a small
// resolved tree, the animation blocks are relocated, the status records
// and health icons go into the timer list, the sound's attenuation is
// taken by a scripted kernel and the projectile group launches the pieces
// the scene builds for it.
#include <gtest/gtest.h>

#include <algorithm>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace player_actor_table {
namespace {

using call_watch::Call;
enum Callee : uint32_t {
    kResolveTree = 1,
    kEntryNamed,
    kInitObject,
    kRelocateBlocks,
    kScreenOffset,
    kHealthIcons,
    kNumberDisplay,
    kSetAnimation,
    kUseItem,
    kSoundEffect,
    kActorHandler,
    kLaunchGroup,
};
const std::vector<uint32_t>& callees() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("resolve_entry_tree"),   catalogue::entry_of("get_entry_named"),
        catalogue::entry_of("init_list_object"),     catalogue::entry_of("relocate_animation_blocks"),
        catalogue::entry_of("actor_screen_offset"),  catalogue::entry_of("setup_health_icons"),
        catalogue::entry_of("update_number_display"), catalogue::entry_of("actor_set_animation"),
        catalogue::entry_of("use_item"),             catalogue::entry_of("play_sound_effect"),
        catalogue::entry_of("set_actor_handler"),    catalogue::entry_of("launch_piece_group")};
    return all;
}

constexpr uint32_t kSetup = 0x105158, kStep = 0x1053b0, kStart = 0x105412;
constexpr uint32_t kStrikeRoutine = 0x105688, kPlayerHandler = 0x104b84;
constexpr uint32_t kPlayerName = 0x1059dc, kTypeName = 0x1059e5, kAnimsName = 0x1059ee;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kRestCell = kModuleA6 - 0x8000 + 0x0CD0, kDrawCell = kModuleA6 - 0x8000 + 0x166C,
                   kSecondDrawCell = kModuleA6 - 0x8000 + 0x1828;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kProg = 0x23000, kActor = 0x23200, kType = 0x23300, kAnims = 0x23400, kGroupType = 0x23700,
                   kExisting = 0x23740, kList = 0x237A0, kDataEnd = 0x23800;
// The animation blocks and the scene's resolved tree; the global sound
// table, the projectile piece's object (in GameState) and the background.
constexpr uint32_t kBlocks = 0x23800, kTree = 0x23900, kMoreEnd = 0x23A00;
constexpr uint32_t kSounds = kGameState + 9200, kPieceObject = kGameState + 9300, kGlobalBank = 0x70000;
constexpr uint32_t kBackground = 0x40000;
constexpr uint32_t kAnimCount = 8, kImageSets = 2;
constexpr uint32_t kObject = kGameState + 5022;
constexpr uint32_t kRest = 0x0DEAD0, kTypeHeight = 40, kTypeWidth = 24;

void put8(uint32_t offset, uint8_t value) { cpu_write8(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kGameState + offset)); }
uint8_t byte(uint32_t offset) { return cpu_read8(kGameState + offset); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
int16_t actor_word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kActor + offset)); }
uint32_t anim(uint32_t n) { return kAnims + 72 * n; }

// The set of image sets at `n` of the blocks, as loaded: three image
// offsets.
uint32_t image_set(uint32_t n) { return kBlocks + 0x40 + 0x40 * n; }

// The animation blocks as loaded (every link an offset from its table):
// the top table with the player's type's table, which lists kImageSets
// sets of three images.
void blocks() {
    const uint32_t second = kBlocks + 0x20;
    cpu_fill_memory(kBlocks, 0, kTree - kBlocks);
    cpu_write32(kBlocks, 1);
    cpu_write32(kBlocks + 8, second - kBlocks);
    cpu_write32(second, kImageSets);
    for (uint32_t j = 0; j < kImageSets; j++) {
        cpu_write32(second + 8 + 4 * j, image_set(j) - second);
        cpu_write32(image_set(j), 3);
        for (uint32_t n = 0; n < 3; n++) cpu_write32(image_set(j) + 8 + 4 * n, 0x10 * n);
    }
}

// The scene's tree, resolved: a group of three references named "player",
// "ptype" and "panims" leading to kActor, kType and kAnims.
void tree() {
    constexpr uint32_t kMarked = 0x8000;
    const uint32_t names = kTree + 20, children = kTree + 40, name_array = kTree + 60, child_array = kTree + 76,
                   refs = kTree + 92, texts = kTree + 152;
    cpu_fill_memory(kTree, 0, kMoreEnd - kTree);
    const char* const kNames[3] = {"player", "ptype", "panims"};
    const uint32_t targets[3] = {kActor, kType, kAnims};
    cpu_write32(kTree, 0 | kMarked);
    cpu_write32(kTree + 8, 3);
    cpu_write32(kTree + 12, names);
    cpu_write32(kTree + 16, children);
    for (const uint32_t table : {names, children}) {
        cpu_write32(table, 2 | kMarked);
        cpu_write32(table + 8, 3);
        cpu_write32(table + 12, table == names ? name_array : child_array);
        cpu_write32(table + 16, table);  // resolved: the elements are addresses
    }
    uint32_t text = texts;
    for (uint32_t k = 0; k < 3; k++) {
        Generator::put(text, kNames[k]);
        cpu_write32(name_array + 4 * k, text);
        text += 8;
        const uint32_t ref = refs + 20 * k;
        cpu_write32(ref, 1 | kMarked);
        cpu_write32(ref + 16, targets[k]);
        cpu_write32(child_array + 4 * k, ref);
    }
}

// A scene's records with random contents, the tree's three entries at
// kActor, kType and kAnims, every action animation's frame bytes 0x10n0 +
// step, the player in place (as after a set-up) facing `facing`; GameState
// cleared but for what the routines and their callees read: the timer
// list (one object in it), the blocks, the sound table, the projectile
// group of no piece, and the background.
void scene(Generator& g, uint16_t facing = 2) {
    cpu_fill_memory(kGameState, 0, kProg - kGameState);
    for (uint32_t at = kProg; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    blocks();
    tree();
    put32(5084, kBlocks);
    put32(6938, kSounds);
    put32(6954, kGlobalBank);
    for (uint32_t n = 0; n < 4; n++) cpu_write32(kSounds + 6 * n, 0x100 * n);
    put32(4792, kBackground);
    cpu_write16(kType + 4, kAnimCount);
    cpu_write16(kActor + 44, 100);
    cpu_write16(kActor + 46, 80);
    // The projectile piece: 8 x 8, its terrain probes at its corner, its
    // object; no piece built yet.
    put32(5120 + 12, kPieceObject);
    cpu_write32(kPieceObject + 46, kGameState + 5120);
    cpu_write16(kGroupType, 8);
    cpu_write16(kGroupType + 2, 8);
    cpu_write16(kGroupType + 4, 0);
    for (uint32_t k = 0; k < 4; k++) cpu_write16(kGroupType + 22 + 2 * k, 0);
    put16(5560, 0);
    put32(178, kList);
    cpu_write32(kList + 24, kExisting);  // one object in the timer list already
    cpu_write32(kList + 28, kExisting);
    cpu_write32(kExisting + 52, 0);
    cpu_write32(kExisting + 56, 0);
    put32(4810, 0);
    put32(4868, kTree);
    put32(5018, kActor);
    put32(5120, kGroupType);
    put32(6908, kProg);
    put16(5100, 0);
    cpu_write32(kActor, kType);
    cpu_write32(kActor + 4, anim(facing));
    cpu_write32(kActor + 12, kObject);
    cpu_write16(kActor + 24, facing);
    cpu_write16(kType, kTypeHeight);
    cpu_write16(kType + 2, kTypeWidth);
    cpu_write32(kType + 6, kAnims);
    for (uint32_t n = 0; n < 8; n++)
        for (uint32_t s = 0; s < 4; s++) cpu_write8(anim(n) + s, static_cast<uint8_t>(0x10 * n + s));
    cpu_write32(kRestCell, kRest);
    call_watch::clear();
}

uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x8E) return os9_ok(next);  // the sound driver's attenuation
    ADD_FAILURE() << "unexpected system call " << code;
    return os9_fail(E_UnkSvc, next);
}

// The module's names of the player's entries, as the module holds them.
bool ready(std::string& error) {
    Generator::put(kPlayerName, "player");
    Generator::put(kTypeName, "ptype");
    Generator::put(kAnimsName, "panims");
    cpu_fill_memory(kBackground, 0, 384 * 240);
    return call_watch::watch_calls(callees(), error);
}

// The player's object after the one in the timer list, as after a set-up.
void link_player_object() {
    cpu_write32(kExisting + 52, kObject);
    cpu_write32(kObject + 56, kExisting);
    cpu_write32(kObject + 52, 0);
    cpu_write32(kList + 24, kObject);
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0, uint32_t d1 = 0) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The set-up: the records found by name and tied together, the list
// object's routines, the player's values (fixed ones for the saved-game
// screen's mode), the selection, place, edges and velocities, and the
// object linked into the timer list before the status and digit records.
void setup_gives_the_player_its_records_and_place() {
    struct Case {
        const char* name;
        uint16_t mode, basic;
        int16_t hit_points, maximum, strength, defence, basic_after, counter, selection;
    };
    const Case cases[] = {
        {"saved game's values", 0, 1, 90, 90, 31, 29, 1, 1234, 0},
        {"no basic action yet", 0, 0, 90, 90, 31, 29, 0, 1234, 255},
        {"saved-game screen's mode", 1, 0, 140, 140, 36, 36, 1, 0, 0},
        {"mode with the basic action", 0x8000, 1, 140, 140, 36, 36, 1, 0, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(1);
            scene(g);
            put16(5012, c.mode);
            cpu_write16(kProg + 2, c.basic);
            put16(5106, 90);
            put16(5566, 31);
            put16(5568, 29);
            put16(5108, 1234);
            put8(5094, 1);
            put8(5564, 1);
            const uint32_t blocks = field(5084);
            const Snapshot end = run(kSetup, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(field(5018), kActor);
            EXPECT_EQ(cpu_read32(kActor), kType);
            EXPECT_EQ(cpu_read32(kType + 6), kAnims);
            for (uint32_t offset : {16u, 20u}) EXPECT_EQ(cpu_read32(kActor + offset), kAnims) << offset;
            // Then walking down: animation 2 from its first frame.
            EXPECT_EQ(cpu_read32(kActor + 4), anim(2));
            EXPECT_EQ(cpu_read16(kObject + 38), 0x20);
            EXPECT_EQ(cpu_read32(kActor + 12), kObject);
            EXPECT_EQ(byte(5094), 0);
            EXPECT_EQ(cpu_read16(kProg + 266), 1);
            EXPECT_EQ(actor_word(34), c.hit_points);
            EXPECT_EQ(word(5106), c.maximum);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kType + 18)), c.strength);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kType + 16)), c.defence);
            EXPECT_EQ(cpu_read8(kType + 42), 1);
            EXPECT_EQ(cpu_read16(kType + 38), 99);
            EXPECT_EQ(cpu_read16(kType + 44), 1);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kProg + 2)), c.basic_after);
            EXPECT_EQ(word(5108), std::min<int16_t>(c.counter, 999)) << "the number display shows 999 at most";
            EXPECT_EQ(word(5570), 1);
            EXPECT_EQ(word(5576), 63);
            EXPECT_EQ(byte(5564), 0);
            EXPECT_EQ(word(6906), 1);
            EXPECT_EQ(word(6904), c.selection);
            EXPECT_EQ(actor_word(44), 100);
            EXPECT_EQ(actor_word(46), 80);
            EXPECT_EQ(word(5586), 0);
            EXPECT_EQ(word(5588), 0);
            EXPECT_EQ(word(5590), static_cast<int16_t>(384 - kTypeWidth));
            EXPECT_EQ(word(5592), static_cast<int16_t>(240 - kTypeHeight));
            EXPECT_EQ(word(5608), 1);
            EXPECT_EQ(field(5594), kRest);
            EXPECT_EQ(field(5598), kRest);

            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 10u);
            EXPECT_EQ(call_watch::differs(log[0], kResolveTree, 0, log[0].d1), "");
            EXPECT_EQ(call_watch::differs(log[1], kEntryNamed, kTree, kPlayerName), "");
            EXPECT_EQ(call_watch::differs(log[2], kEntryNamed, kTree, kTypeName), "");
            EXPECT_EQ(call_watch::differs(log[3], kEntryNamed, kTree, kAnimsName), "");
            EXPECT_EQ(call_watch::differs(log[4], kInitObject, cpu_read32(kDrawCell), kStrikeRoutine,
                                   {cpu_read32(kSecondDrawCell), kPlayerHandler, 0, 0, kActor, 4, kObject}),
                      "");
            EXPECT_EQ(call_watch::differs(log[5], kRelocateBlocks, kType, blocks), "");
            for (uint32_t j = 0; j < kImageSets; j++) EXPECT_EQ(cpu_read32(anim(j) + 68), image_set(j)) << j;
            EXPECT_EQ(cpu_read32(image_set(1) + 8 + 4 * 2), image_set(1) + 0x20) << "an image's offset relocated";
            EXPECT_EQ(call_watch::differs(log[6], kScreenOffset, kActor, kObject), "");
            EXPECT_EQ(log[7].who, kHealthIcons);
            EXPECT_EQ(log[8].who, kNumberDisplay);
            EXPECT_EQ(call_watch::differs(log[9], kSetAnimation, kActor, 2), "");

            // The timer list: what was there, then the player's object, the
            // status record, the three digit records and a health icon for
            // every 20 of the maximum hit points, each linked both ways and
            // marked as in a list.
            std::vector<uint32_t> chain = {kExisting,         kObject,           kGameState + 7852,
                                           kGameState + 7912, kGameState + 7972, kGameState + 8032};
            for (int k = 0; k < c.maximum / 20; k++) chain.push_back(kGameState + 7002 + 60 * static_cast<uint32_t>(k));
            EXPECT_EQ(word(7850), c.maximum / 20);
            EXPECT_EQ(cpu_read32(kList + 28), kExisting);
            EXPECT_EQ(cpu_read32(kList + 24), chain.back());
            for (uint32_t k = 0; k < chain.size(); k++) {
                SCOPED_TRACE(k);
                EXPECT_EQ(cpu_read32(chain[k] + 52), k + 1 < chain.size() ? chain[k + 1] : 0u);
                EXPECT_EQ(cpu_read32(chain[k] + 56), k ? chain[k - 1] : 0u);
                if (k) { EXPECT_EQ(cpu_read16(chain[k]), 1); }
            }
        }
    });
}

// What the action button does by the selection: the running action, the
// first table's basic action, an item of the second table used or given
// up, and the projectile paid from the counter when allowed.
void start_action_by_selection() {
    enum Outcome { kNothing, kBasic, kItem, kFallBack, kNoneSelected };
    struct Case {
        const char* name;
        uint16_t running, table, item, basic, item_ok;
        uint8_t allowed, out;
        int16_t counter, cost, launched;
        Outcome outcome;
        bool launch;
        int16_t counter_after;
        uint8_t out_after;
    };
    const Case cases[] = {
        {"an action running", 1, 1, 0, 1, 1, 1, 0, 50, 10, 1, kNothing, false, 50, 0},
        {"first table, basic action", 0, 1, 0, 1, 0, 0, 0, 50, 10, 1, kBasic, false, 50, 0},
        {"first table, no basic action", 0, 1, 0, 0, 1, 1, 0, 50, 10, 1, kNothing, false, 50, 0},
        {"nothing selected, a projectile still", 0, 0, 255, 1, 1, 1, 0, 50, 10, 1, kBasic, true, 40, 1},
        {"item available", 0, 0, 3, 1, 1, 1, 0, 50, 10, 1, kItem, false, 50, 0},
        {"item gone, basic instead", 0, 0, 3, 1, 0, 1, 0, 50, 10, 1, kFallBack, false, 50, 0},
        {"item gone, nothing left", 0, 0, 3, 0, 0, 1, 0, 50, 10, 1, kNoneSelected, false, 50, 0},
        {"projectile, counter above cost", 0, 1, 2, 1, 0, 1, 0, 50, 10, 1, kBasic, true, 40, 1},
        {"projectile, counter equal to cost", 0, 1, 2, 1, 0, 1, 0, 10, 10, 1, kBasic, true, 0, 1},
        {"projectile, counter below cost", 0, 1, 2, 1, 0, 1, 0, 9, 10, 1, kBasic, false, 9, 0},
        {"projectile launched nothing", 0, 1, 2, 1, 0, 1, 0, 50, 10, 0, kBasic, true, 50, 0},
        {"projectile already out", 0, 1, 2, 1, 0, 1, 1, 50, 10, 1, kBasic, false, 50, 1},
        {"projectile not allowed", 0, 1, 2, 1, 0, 0, 0, 50, 10, 1, kBasic, false, 50, 0},
        {"basic action selected, no projectile", 0, 1, 0, 1, 0, 1, 0, 50, 10, 1, kBasic, false, 50, 0},
        {"negative counter, cost 0", 0, 1, 2, 1, 0, 1, 0, -1, 0, 1, kBasic, false, -1, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(2);
            const uint16_t facing = 3;
            scene(g, facing);
            link_player_object();
            put16(5100, c.running);
            put16(6906, c.table);
            put16(6904, c.item);
            cpu_write16(kProg + 2, c.basic);
            if (c.item < 64) cpu_write16(kProg + 52 + 2 * c.item, c.item_ok);
            put8(5564, c.allowed);
            put8(5565, c.out);
            put16(5108, static_cast<uint16_t>(c.counter));
            cpu_write16(kGroupType + 16, static_cast<uint16_t>(c.cost));
            put16(5560, static_cast<uint16_t>(c.launched));  // the pieces built, all launched
            put8(5095, 1);
            cpu_write16(kObject + 38, 0x55);
            const uint32_t walking = cpu_read32(kActor + 4), kept = field(5102);
            const Snapshot end = run(kStart, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            const bool basic = c.outcome == kBasic;
            EXPECT_EQ(word(5100), basic || c.running ? 1 : 0);
            EXPECT_EQ(cpu_read32(kActor + 4), basic ? anim(4 + facing) : walking);
            EXPECT_EQ(field(5102), basic ? walking : kept);
            EXPECT_EQ(byte(5095), basic ? 0 : 1);
            EXPECT_EQ(cpu_read16(kObject + 38), basic ? 0 : 0x55);
            if (basic) { EXPECT_EQ(cpu_read16(anim(4 + facing) + 18), 0); }
            EXPECT_EQ(word(6904), c.outcome == kFallBack ? 0 : c.outcome == kNoneSelected ? 255 : c.item);
            EXPECT_EQ(word(6906), c.outcome == kFallBack ? 1 : c.table);
            EXPECT_EQ(word(5108), c.counter_after);
            EXPECT_EQ(byte(5565), c.out_after);
            size_t at = 0;
            if (c.outcome == kItem) {
                // Item 3 answers to no actor of the scene (it has none): the
                // refusal's sound, global effect 2.
                ASSERT_EQ(log.size(), 2u);
                EXPECT_EQ(call_watch::differs(log[0], kUseItem, c.item, log[0].d1), "");
                EXPECT_EQ(log[1].who, kSoundEffect);
                EXPECT_EQ(log[1].d1, 2u);
                continue;
            }
            if (!basic) {
                EXPECT_TRUE(log.empty());
                continue;
            }
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(call_watch::differs(log[0], kSoundEffect, 0, 0, {kActor}), "");
            EXPECT_EQ(call_watch::differs(log[1], kActorHandler, kObject, kPlayerHandler, {0}), "");
            at = 2;
            if (c.launch) {
                ASSERT_GT(log.size(), at);
                EXPECT_EQ(call_watch::differs(log[at], kLaunchGroup, kGameState + 5116, kActor, {facing}), "");
                at++;
                if (c.launched) {
                    // The piece placed (the edge test's own offset, then its
                    // own), animated by the facing and started, before the
                    // player's object in the list.
                    const uint32_t piece = kGameState + 5120;
                    ASSERT_GT(log.size(), at + 4);
                    EXPECT_EQ(call_watch::differs(log[at++], kScreenOffset, piece, kPieceObject), "");
                    EXPECT_EQ(call_watch::differs(log[at++], kScreenOffset, piece, kPieceObject), "");
                    EXPECT_EQ(log[at++].who, kSetAnimation);
                    EXPECT_EQ(log[at++].who, kActorHandler);
                    EXPECT_EQ(cpu_read32(kPieceObject + 52), kObject);
                    EXPECT_EQ(word(5562), 1);
                    EXPECT_EQ(log[at].who, kNumberDisplay);
                    at++;
                }
            }
            EXPECT_EQ(log.size(), at);
        }
    });
}

// A held button through a whole action: frame 0, then the action
// record's frames 1, 2 and 3 on the next three runs, and the walking
// animation back on the fourth, the re-arm latch set and the handler
// value left at 3. An item that is gone makes the first press only select
// the basic action.
void action_runs_four_frames_then_ends() {
    in_both_modes([](bool interpreted) {
        Generator g(3);
        const uint16_t facing = 1;
        scene(g, facing);
        put16(6906, 0);
        put16(6904, 3);
        cpu_write16(kProg + 2, 1);
        cpu_write16(kProg + 58, 0);
        put8(5564, 0);
        const uint32_t walking = cpu_read32(kActor + 4);
        ASSERT_EQ(run(kStart, interpreted).fatal, "");
        EXPECT_EQ(word(5100), 0);
        EXPECT_TRUE(call_watch::calls().empty());
        ASSERT_EQ(run(kStart, interpreted).fatal, "");
        EXPECT_EQ(word(5100), 1);
        EXPECT_EQ(cpu_read16(kObject + 38), 0);
        for (uint32_t s = 0; s < 3; s++) {
            SCOPED_TRACE(s);
            call_watch::clear();
            ASSERT_EQ(run(kStep, interpreted, kObject, s).fatal, "");
            EXPECT_EQ(cpu_read16(kObject + 38), 0x10 * (4 + facing) + s + 1);
            EXPECT_EQ(word(5100), 1);
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_watch::differs(log[0], kActorHandler, kObject, kPlayerHandler, {s + 1}), "");
        }
        call_watch::clear();
        cpu_write16(kObject + 38, 0x77);
        ASSERT_EQ(run(kStep, interpreted, kObject, 3).fatal, "");
        EXPECT_EQ(cpu_read32(kActor + 4), walking);
        EXPECT_EQ(word(5100), 0);
        EXPECT_EQ(byte(5095), 1);
        EXPECT_EQ(cpu_read16(kObject + 38), 0x77);
        EXPECT_TRUE(call_watch::calls().empty());
    });
}

// Shared by the generated states: a scene with everything near the
// thresholds of the set-up and the action.
void state(const Routine&, const Round&, Generator& g) {
    const uint16_t facing = static_cast<uint16_t>(g.below(4));
    scene(g, facing);
    put16(5012, static_cast<uint16_t>(g.below(3) ? 0 : g.any()));
    cpu_write16(kProg + 2, static_cast<uint16_t>(g.below(2)));
    put16(5100, static_cast<uint16_t>(g.below(4) == 0));
    put16(6906, static_cast<uint16_t>(g.below(2)));
    const uint16_t items[] = {0, 1, 3, 7, 255};
    const uint16_t item = items[g.below(5)];
    put16(6904, item);
    if (item < 64) cpu_write16(kProg + 52 + 2 * item, static_cast<uint16_t>(g.below(2)));
    put8(5564, static_cast<uint8_t>(g.below(3) ? 1 : 0));
    put8(5565, static_cast<uint8_t>(g.below(3) == 0));
    const int16_t cost = static_cast<int16_t>(g.below(20));
    cpu_write16(kGroupType + 16, static_cast<uint16_t>(cost));
    put16(5108, static_cast<uint16_t>(cost + static_cast<int>(g.below(5)) - 2));
    put16(5562, static_cast<uint16_t>(g.below(2)));
}

void object_and_step(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kObject);
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(5) : g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "player_actor",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {kBlocks, kMoreEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x6400}},
        .kernel = kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"setup_player_actor", kSetup},
                     {"step_player_action", kStep, object_and_step},
                     {"start_player_action", kStart}},
        .rounds = 40,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"SetupGivesThePlayerItsRecordsAndPlace", setup_gives_the_player_its_records_and_place},
                  {"StartActionBySelection", start_action_by_selection},
                  {"ActionRunsFourFramesThenEnds", action_runs_four_frames_then_ends}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace player_actor_table
}  // namespace differential
