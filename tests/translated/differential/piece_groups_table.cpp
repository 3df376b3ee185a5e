// Piece groups: groups built from random command lists (now and then one
// that cannot be built: no list, a command before the first piece, a ninth
// piece, a pool too small), launched around a leader in each direction, and
// their pieces' handlers from random states. Every callee runs as it is and
// the actor routines of other units are watched: the edge test reads the
// screen area and a scene map, the strike looks for a scene actor under
// the piece's strike point (which takes the hit, knock-back sound and
// script), the effect at a blocking cell comes from the object pool, and a
// kernel answers the sound's attenuation.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/actor_scripts.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace piece_groups_table {
namespace {

constexpr uint32_t kHit = 0x11423c, kRemoved = 0x11426c, kMoveFine = 0x1142aa, kMove = 0x11435a,
                   kDelay = 0x1143de, kLaunch = 0x114448, kBuild = 0x11464a, kSetup = 0x1147d6;
constexpr uint32_t kDrawPriority = 0x1110cc, kEraseSecond = 0x1111ae, kRecoil = 0x105ee0;

constexpr uint32_t kArea = 0x20000, kAreaEnd = 0x28000;
constexpr uint32_t kGroup = 0x20000;                         // the PieceGroup
constexpr uint32_t kLeader = 0x20200, kLeaderType = 0x20240;  // the leader Actor and its type
constexpr uint32_t kPieceType = 0x20260, kAnims = 0x20280;    // four animation records
constexpr uint32_t kGameState = 0x21000;
constexpr uint32_t kList = 0x23000, kObjects = 0x23100;  // the object list, its records (60 bytes)
constexpr int kObjectCount = 12;
constexpr uint32_t kTree = 0x24000;  // resource trees and command lists
// A scene actor that pieces may strike (its type with a script set), the
// progress record its script marks, the global sound effects.
constexpr uint32_t kTarget = 0x26000, kTargetType = 0x26040, kTargetScripts = 0x26080, kProgress = 0x26100,
                   kSounds = 0x26300, kSoundBank = 0x26340;
constexpr uint32_t kTargetObject = 11;  // its ListObject: object record 11
// The scene map the edge test reads (one byte a pixel, 384 a line), read
// only; a margin above and left of it.
constexpr uint32_t kMap = 0x48000, kMapEnd = kMap + 384 * 280, kMapMargin = 384 * 40;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kAudioPath = 0x43;

// The watched callees, numbered in this order.
enum Watched : uint32_t { kStrike = 1, kSpawn, kScreenOffset, kAnimTick, kEdgeTest, kSetAnimation, kReleaseKind,
                          kReleaseTable, kRelocate };

bool ready(std::string& error) {
    // The entry names the module keeps after setup_piece_group's code.
    Generator::put(0x114858, "pcmds");
    Generator::put(0x114860, "ptype");
    Generator::put(0x114868, "panims");
    Generator::put(0x114872, "pgrp");
    return call_watch::watch_calls(
        {catalogue::entry_of("strike_scene_actor"), catalogue::entry_of("spawn_object_with_routines"),
         catalogue::entry_of("actor_screen_offset"), catalogue::entry_of("actor_anim_tick"),
         catalogue::entry_of("actor_edge_test"), catalogue::entry_of("actor_set_animation"),
         catalogue::entry_of("release_objects_of_kind"), catalogue::entry_of("release_slot54_table"),
         catalogue::entry_of("relocate_animation_blocks")},
        error);
}

// The sound's attenuation is the only system call of these routines' callees.
uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x8E) return os9_ok(next);
    ADD_FAILURE() << "unexpected system call " << code;
    return os9_fail(E_UnkSvc, next);
}

struct Logged {
    uint32_t id, d0, d1, first, second;
};
std::vector<Logged> logged() {
    std::vector<Logged> all;
    for (const call_watch::Call& c : call_watch::calls()) all.push_back({c.who, c.d0, c.d1, c.stack[0], c.stack[1]});
    return all;
}
std::vector<Logged> logged(Watched id) {
    std::vector<Logged> some;
    for (const Logged& l : logged())
        if (l.id == id) some.push_back(l);
    return some;
}

// ---- The machine of every state ------------------------------------------------

uint32_t object(int i) { return kObjects + 60 * static_cast<uint32_t>(i); }
uint32_t piece(int k) { return kGroup + 4 + 54 * static_cast<uint32_t>(k); }

// The map's cell under the point (x, y).
void map_cell(int x, int y, uint8_t code) {
    cpu_write8(static_cast<uint32_t>(static_cast<int32_t>(kMap) + 384 * y + x), code);
}

// The scene actor at (x, y), 20 by 20, of kind 1, with 100 hit points and
// its object (record 11, in the list's use), not yet struck.
void place_target(int x, int y) {
    cpu_write16(kTarget + 44, static_cast<uint16_t>(x));
    cpu_write16(kTarget + 46, static_cast<uint16_t>(y));
    cpu_write16(kTarget + 34, 100);
    cpu_write8(kTarget + 48, 0);
    cpu_write8(kTarget + 52, 0);
    cpu_write16(object(kTargetObject), 1);
    cpu_write32(object(kTargetObject) + 14, kDrawPriority);
    cpu_write32(object(kTargetObject) + 18, 0x11423c);
    cpu_write32(object(kTargetObject) + 46, kTarget);
}

// GameState, the direction tables, a leader whose object (record 0) is
// alone in the list, and `free_objects` records in the pool's free chain;
// the screen area's map clear; the scene's one actor far off; the stack's
// limit below everything; the global effects 4 and 5.
void machine(int free_objects) {
    cpu_fill_memory(kArea, 0, kAreaEnd - kArea);
    cpu_fill_memory(kMap - kMapMargin, 0, kMapEnd - kMap + kMapMargin);
    cpu_write32(kData + 0x28, kGameState);
    cpu_write32(kData + 0x04, 0);  // the stack's limit and low-water mark
    cpu_write32(kData + 0x08, 0);
    const uint8_t axes[] = {0, 1, 0, 1};
    const int16_t multipliers[] = {1, 1, 1, -1, -1, 1, -1, 1};
    for (uint32_t n = 0; n < 4; n++) cpu_write8(kData + 0x10cc + n, axes[n]);
    for (uint32_t n = 0; n < 8; n++) cpu_write16(kData + 0x10d0 + 2 * n, static_cast<uint16_t>(multipliers[n]));
    cpu_write32(kGameState + 178, kList);
    cpu_write32(kList + 24, object(0));
    cpu_write32(kList + 28, object(0));
    cpu_write16(object(0), 1);
    for (int i = 1; i <= free_objects; i++) cpu_write32(object(i) + 56, i < free_objects ? object(i + 1) : 0);
    cpu_write32(kList + 32, free_objects ? object(1) : 0);
    cpu_write32(kList + 36, object(1));
    cpu_write32(kList + 40, static_cast<uint32_t>(kObjectCount));
    cpu_write32(kList + 44, 60);
    cpu_write16(kLeaderType, 20);  // height
    cpu_write16(kLeaderType + 2, 10);  // width
    cpu_write32(kLeader, kLeaderType);
    cpu_write16(kLeader + 44, 100);
    cpu_write16(kLeader + 46, 50);
    cpu_write32(kLeader + 12, object(0));
    cpu_write16(kPieceType, 16);
    cpu_write16(kPieceType + 2, 8);
    cpu_write16(kPieceType + 4, 4);
    cpu_write32(kPieceType + 6, kAnims);
    cpu_write16(kPieceType + 18, 30);  // strength
    // Each animation: one frame, one strike point at (2, 2).
    for (uint32_t a = 0; a < 4; a++) {
        cpu_write16(kAnims + 72 * a + 16, 1);
        cpu_write16(kAnims + 72 * a + 20, 1);
        cpu_write16(kAnims + 72 * a + 22, 1);
        cpu_write16(kAnims + 72 * a + 36, 2);
        cpu_write16(kAnims + 72 * a + 38, 2);
    }
    cpu_write32(kGameState + 4792, kMap);
    cpu_write32(kGameState + 6788, kTarget);
    cpu_write16(kGameState + 6796, 1);
    cpu_write32(kGameState + 6908, kProgress);
    cpu_write32(kGameState + 6914, kAudioPath);
    cpu_write32(kGameState + 6938, kSounds);
    cpu_write32(kGameState + 6954, kSoundBank);
    for (uint32_t n = 0; n < 6; n++) cpu_write32(kSounds + 6 * n, 0x10 * n);
    cpu_write32(kTarget, kTargetType);
    cpu_write32(kTarget + 12, object(kTargetObject));
    cpu_write16(kTargetType, 20);
    cpu_write16(kTargetType + 2, 20);
    cpu_write16(kTargetType + 16, 10);  // defence
    cpu_write16(kTargetType + 34, 1);
    cpu_write32(kTargetType + 10, kTargetScripts);
    put_script_set(kTargetScripts, kMarkCommand);
    place_target(-1000, -1000);
    call_watch::clear();
}

// ---- Resource trees (resolved: addresses, every entry marked) -----------------

uint32_t tree_next = kTree;
uint32_t take(uint32_t size) {
    const uint32_t at = tree_next;
    tree_next += (size + 3) & ~3u;
    return at;
}
uint32_t entry(uint32_t kind, uint32_t count, uint32_t at12, uint32_t at16) {
    const uint32_t at = take(20);
    cpu_write32(at, kind | 0x8000);
    cpu_write32(at + 8, count);
    cpu_write32(at + 12, at12);
    cpu_write32(at + 16, at16);
    return at;
}
uint32_t table(const std::vector<uint32_t>& addresses) {
    const uint32_t array = take(4 * static_cast<uint32_t>(addresses.size()) + 4);
    for (size_t i = 0; i < addresses.size(); i++) cpu_write32(array + 4 * static_cast<uint32_t>(i), addresses[i]);
    return entry(2, static_cast<uint32_t>(addresses.size()), array, array);
}
// A group of references, each to the data given.
uint32_t group(const std::vector<std::pair<std::string, uint32_t>>& children) {
    std::vector<uint32_t> names, entries;
    for (const auto& [name, data] : children) {
        const uint32_t text = take(static_cast<uint32_t>(name.size()) + 1);
        Generator::put(text, name);
        names.push_back(text);
        entries.push_back(entry(1, 0, 0, data));
    }
    return entry(0, static_cast<uint32_t>(children.size()), table(names), table(entries));
}

// A command: word, a and b (each stored + 128).
struct Command {
    uint16_t word;
    int a = 0, b = 0;
};
uint32_t commands(const std::vector<Command>& list) {
    const uint32_t at = take(4 * static_cast<uint32_t>(list.size()) + 4);
    for (size_t i = 0; i < list.size(); i++) {
        const uint32_t c = at + 4 * static_cast<uint32_t>(i);
        cpu_write16(c, list[i].word);
        cpu_write8(c + 2, static_cast<uint8_t>(list[i].a + 128));
        cpu_write8(c + 3, static_cast<uint8_t>(list[i].b + 128));
    }
    return at;
}

// A random list: new pieces (1) each followed by some of offsets (2),
// speeds (3), lifetime (4), delay (5), animation offset (6) and commands
// outside 1-6; now and then one that cannot be built.
std::vector<Command> random_commands(Generator& g) {
    std::vector<Command> list;
    const int pieces = static_cast<int>(g.below(9));
    const uint32_t fault = g.below(8);
    if (fault == 0) list.push_back({static_cast<uint16_t>(2 + g.below(5)), 1, 2});  // before the first piece
    for (int k = 0; k < pieces + (fault == 1 ? 9 - pieces : 0); k++) {
        list.push_back({1, 0, 0});
        for (uint32_t n = g.below(5); n > 0; n--) {
            const uint16_t words[] = {2, 3, 4, 5, 6, 0, 7, 0x8001};
            list.push_back({words[g.below(8)], static_cast<int>(g.below(256)) - 128, static_cast<int>(g.below(256)) - 128});
        }
    }
    return list;
}

// ---- Entry states ---------------------------------------------------------------

void state(const Routine&, const Round&, Generator& g) {
    machine(static_cast<int>(g.below(6) ? kObjectCount - 1 : g.below(4)));
    tree_next = kTree;
}

// A piece with its object (record i), random place, speeds and timing.
void random_piece(Generator& g, int k, int i) {
    const uint32_t p = piece(k);
    cpu_write32(p, kPieceType);
    cpu_write32(p + 4, kAnims);
    cpu_write16(p + 8, static_cast<uint16_t>(g.below(9) - 4));
    cpu_write16(p + 10, static_cast<uint16_t>(g.below(9) - 4));
    cpu_write32(p + 12, object(i));
    cpu_write8(p + 29, static_cast<uint8_t>(g.below(5) - 2));
    cpu_write16(p + 30, static_cast<uint16_t>(g.below(4000) - 2000));
    cpu_write16(p + 32, static_cast<uint16_t>(g.below(4000) - 2000));
    cpu_write16(p + 34, static_cast<uint16_t>(g.below(3) ? 0 : g.below(6)));
    cpu_write16(p + 36, static_cast<uint16_t>(g.below(5)));
    cpu_write16(p + 40, static_cast<uint16_t>(g.below(2) ? 0 : g.below(6)));
    cpu_write16(p + 42, static_cast<uint16_t>(g.below(41) - 20));
    cpu_write16(p + 44, static_cast<uint16_t>(g.below(400)));
    cpu_write16(p + 46, static_cast<uint16_t>(g.below(260)));
    cpu_write8(p + 49, static_cast<uint8_t>(g.below(2)));
    cpu_write16(p + 50, static_cast<uint16_t>(g.below(41) - 20));
    cpu_write16(object(i), 8);
    cpu_write32(object(i) + 14, kDrawPriority);
    cpu_write32(object(i) + 46, p);
}

// Now and then blocking cells of the map next to piece 0 and the scene
// actor under its strike point (or near it).
void surroundings(Generator& g) {
    const int x = static_cast<int16_t>(cpu_read16(piece(0) + 44)), y = static_cast<int16_t>(cpu_read16(piece(0) + 46));
    for (int n = static_cast<int>(g.below(4)); n > 0; n--) {
        const uint8_t codes[] = {5, 5, 6, 7, 1};
        map_cell(x + static_cast<int>(g.below(40)) - 20, y + static_cast<int>(g.below(40)) - 20, codes[g.below(5)]);
    }
    if (g.below(2)) place_target(x - 5 + static_cast<int>(g.below(10)), y - 5 + static_cast<int>(g.below(10)));
    cpu_write8(kTarget + 48, static_cast<uint8_t>(g.below(4) == 0));
}

// A handler's call: the object of piece 0 and, for the movers, the piece.
void handler(Generator& g, bool piece_in_d1) {
    random_piece(g, 0, 5);
    surroundings(g);
    cpu.d[0] = static_cast<int32_t>(object(5));
    cpu.d[1] = static_cast<int32_t>(piece_in_d1 ? piece(0) : g.any());
}

void build_state(Generator& g) {
    const uint32_t list = commands(random_commands(g));
    const uint32_t tree = group({{"x", 0}, {"pcmds", g.below(16) ? list : 0}});
    cpu.d[0] = static_cast<int32_t>(tree);
    cpu.d[1] = static_cast<int32_t>(kGroup);
    for (uint32_t v : {uint32_t{5}, kAnims, kPieceType, 0x31300u, 0x31200u}) g.push(v);  // tag ... after-draw
}

}  // namespace

namespace {

// ---- Stated results ------------------------------------------------------------

// One call translated, its end state left in the machine, after the same
// call on the interpreter has ended alike.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack = {}) {
    const Snapshot start = call_state(d0, d1, stack);
    if (code_in_memory()) {
        EXPECT_EQ(interpreted_against_translated(entry, start), "") << std::hex << entry;
    }
    int64_t ticks = 0;
    return translated_call(start, entry, nullptr, ticks);
}

int16_t word(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }

// A group of one piece: width 8, height 16, offsets (3, -5), speeds (2, 1).
void one_piece(int delay, int shown_while_waiting, int anim_offset) {
    machine(kObjectCount - 1);
    tree_next = kTree;
    const uint32_t list = commands({{1}, {2, 3, -5}, {3, 2, 1}, {5, shown_while_waiting, delay}, {6, 0, anim_offset}});
    call(kBuild, group({{"pcmds", list}}), kGroup, {0x31200, 0x31300, kPieceType, kAnims, 5});
    call_watch::clear();
}

// The leader's centre, the direction's axis and multipliers and the
// piece's offsets and speeds place and start it; the leader's animation
// plus the piece's offset wraps past 3 and gives the piece's record.
void LaunchPlacesPiecesAroundTheLeader() {
    one_piece(0, 0, 3);
    cpu_write16(kLeader + 24, 2);
    call(kLaunch, kGroup, kLeader, {0});
    EXPECT_EQ(word(piece(0) + 44), 104);
    EXPECT_EQ(word(piece(0) + 46), 47);
    EXPECT_EQ(word(piece(0) + 50), 2);
    EXPECT_EQ(word(piece(0) + 42), 1);
    EXPECT_EQ(word(piece(0) + 24), 1);
    EXPECT_EQ(cpu_read32(piece(0) + 4), kAnims + 72);
    EXPECT_EQ(cpu_read32(object(1) + 2), 47u * 384 + 104);
    EXPECT_EQ(word(kGroup + 446), 1);
    EXPECT_EQ(cpu_read32(object(1) + 26), kMove);
    EXPECT_EQ(cpu_read32(object(1) + 34), piece(0));
    EXPECT_EQ(cpu_read32(kList + 28), object(1));  // linked before the leader's object
    const std::vector<Logged> animation = logged(kSetAnimation);
    ASSERT_EQ(animation.size(), 1u);
    EXPECT_EQ(animation[0].d0, piece(0));
    EXPECT_EQ(animation[0].d1, 1u);
    const std::vector<Logged> edge = logged(kEdgeTest);
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_EQ(edge[0].d0, piece(0));
    EXPECT_EQ(edge[0].d1, 0u);
    EXPECT_EQ(edge[0].first, 0u);

    one_piece(0, 0, 1);
    cpu_write16(kLeader + 24, 2);
    call(kLaunch, kGroup, kLeader, {3});
    EXPECT_EQ(word(piece(0) + 44), 106);
    EXPECT_EQ(word(piece(0) + 46), 55);
    EXPECT_EQ(word(piece(0) + 50), -1);
    EXPECT_EQ(word(piece(0) + 42), 2);
    EXPECT_EQ(word(piece(0) + 24), 3);

    // A piece on a blocking cell of the map is not started nor counted,
    // and one past the screen's left edge neither.
    for (const bool at_edge : {false, true}) {
        SCOPED_TRACE(at_edge ? "past the left edge" : "on a blocking cell");
        one_piece(0, 0, 0);
        if (at_edge) {
            cpu_write16(kLeader + 44, -10);
        } else {
            map_cell(104, 47, 5);  // where direction 0 places it
        }
        call(kLaunch, kGroup, kLeader, {0});
        EXPECT_EQ(word(kGroup + 444), 1);
        EXPECT_EQ(word(kGroup + 446), 0);
        EXPECT_EQ(cpu_read32(object(1) + 26), 0u);
        EXPECT_EQ(cpu_read32(kList + 28), object(0));
        EXPECT_TRUE(logged(kSetAnimation).empty());
    }
}

// Delay 6, not shown while waiting: the slots are cleared at launch;
// piece_delay with 6 ... 2 installs itself with one less, with 1 it hands
// the piece to piece_move with its three routines.
void DelayCountsDownThenMoves() {
    one_piece(6, 0, 0);
    call(kLaunch, kGroup, kLeader, {0});
    const uint32_t o = object(1);
    EXPECT_EQ(cpu_read32(o + 14), 0u);
    EXPECT_EQ(cpu_read32(o + 18), 0u);
    EXPECT_EQ(cpu_read32(o + 22), 0u);
    EXPECT_EQ(cpu_read32(o + 26), kDelay);
    EXPECT_EQ(cpu_read32(o + 34), 6u);
    for (uint32_t n = 6; n >= 2; n--) {
        call(kDelay, o, n);
        EXPECT_EQ(cpu_read32(o + 26), kDelay) << n;
        EXPECT_EQ(cpu_read32(o + 34), n - 1) << n;
    }
    EXPECT_TRUE(logged(kAnimTick).empty());  // not animated while hidden
    call(kDelay, o, 1);
    EXPECT_EQ(cpu_read32(o + 26), kMove);
    EXPECT_EQ(cpu_read32(o + 34), piece(0));
    EXPECT_EQ(cpu_read32(o + 14), kDrawPriority);
    EXPECT_EQ(cpu_read32(o + 22), kEraseSecond);
    EXPECT_EQ(cpu_read32(o + 18), kHit);
    // Shown while waiting: the slots stay and each waiting tick animates.
    one_piece(3, 1, 0);
    call(kLaunch, kGroup, kLeader, {0});
    EXPECT_EQ(cpu_read32(object(1) + 14), kDrawPriority);
    call_watch::clear();
    call(kDelay, object(1), 3);
    const std::vector<Logged> ticks = logged(kAnimTick);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].d0, kAnims);
    EXPECT_EQ(ticks[0].d1, object(1));
}

// Lifetime 3: the calls that count 1 and 2 move, test, place and animate;
// the one that counts 3 moves and asks for removal only. A step past the
// screen's edge asks for removal; one onto a blocking cell also spawns the
// effect at the piece, from the object pool.
void MoveEndsAtLifetimeAndEdges() {
    machine(2);
    Generator g(7);
    random_piece(g, 0, 5);
    const uint32_t p = piece(0), o = object(5);
    cpu_write16(p + 40, 3);
    cpu_write16(p + 36, 0);
    cpu_write16(p + 44, 100);
    cpu_write16(p + 46, 100);
    cpu_write16(p + 42, 0);
    cpu_write16(p + 50, 2);
    for (int tick = 1; tick <= 3; tick++) {
        call_watch::clear();
        call(kMove, o, p);
        EXPECT_EQ(word(p + 44), 100 + 2 * tick);
        // The edge test (which places the piece first), the placing, the
        // animation tick.
        EXPECT_EQ(logged().size(), tick < 3 ? 4u : 0u) << tick;
        EXPECT_EQ(cpu_read16(o), tick < 3 ? 8u : 2u) << tick;
    }
    for (const uint32_t answer : {1u, 2u}) {
        SCOPED_TRACE(answer == 1 ? "past the edge" : "onto a blocking cell");
        cpu_write16(o, 8);
        cpu_write16(p + 40, 0);
        cpu_write16(p + 44, answer == 1 ? 11 : 100);
        cpu_write16(p + 50, answer == 1 ? -2 : 2);
        if (answer == 2) map_cell(102, 100, 5);
        call_watch::clear();
        call(kMove, o, p);
        EXPECT_EQ(cpu_read16(o), 2u);
        EXPECT_EQ(word(p + 44), answer == 1 ? 11 : 100) << "the step taken back";
        const std::vector<Logged> spawned = logged(kSpawn);
        ASSERT_EQ(spawned.size(), answer == 2 ? 1u : 0u);
        if (answer == 2) {
            EXPECT_EQ(spawned[0].d0, p);
            // The effect: the pool's first free record, centred on the piece
            // less 16 (x 100 + 4 - 16, y 100 + 8 - 16), tag 6.
            const uint32_t effect = object(1);
            EXPECT_EQ(cpu_read32(kList + 32), object(2));
            EXPECT_EQ(cpu_read32(effect + 2), 92u * 384 + 88);
            EXPECT_EQ(cpu_read32(effect + 14), 0x105e50u);
            EXPECT_EQ(cpu_read32(effect + 22), 0x105e96u);
            EXPECT_EQ(cpu_read32(effect + 26), 0x1060a0u);
            EXPECT_EQ(cpu_read32(effect + 30), 0x1060ccu);
            EXPECT_EQ(cpu_read16(effect + 50), 6u);
            EXPECT_EQ(cpu_read32(kList + 24), effect) << "appended to the list";
        }
        EXPECT_EQ(logged(kAnimTick).size(), 1u);
    }
}

// Positions in 1/16 pixel, divided toward zero, x even; the x step given to
// the edge test is the speed / 16, even. A place left of the screen's edge
// is refused, which takes the x step back and asks for removal.
void FineMoveDividesTowardZero() {
    machine(2);
    Generator g(9);
    random_piece(g, 0, 5);
    const uint32_t p = piece(0), o = object(5);
    cpu_write16(p + 32, 100 * 16);
    cpu_write16(p + 42, 0);
    struct Row {
        int16_t position, speed, x, x_step;
    } rows[] = {{1605, 20, 100, 0}, {-48, -1, -4, 0}, {0, 40, 2, 2}, {-100, -40, -8, -2}, {3000, 40, 190, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.position);
        cpu_write16(o, 8);
        cpu_write16(p + 30, static_cast<uint16_t>(r.position));
        cpu_write16(p + 50, static_cast<uint16_t>(r.speed));
        call_watch::clear();
        call(kMoveFine, o, p);
        EXPECT_EQ(word(p + 30), r.position + r.speed);
        const bool refused = r.x < 10;
        EXPECT_EQ(word(p + 44), refused ? r.x - r.x_step : r.x);
        EXPECT_EQ(cpu_read16(o), refused ? 2u : 8u);
        const std::vector<Logged> edge = logged(kEdgeTest);
        ASSERT_EQ(edge.size(), 1u);
        EXPECT_EQ(static_cast<int32_t>(edge[0].d1), r.x_step);
        EXPECT_EQ(edge[0].first, 0u);
    }
}

// The hit: a scene actor under the piece's strike point takes it (damage
// by the piece's strength against its defence, the recoil handler, its
// hit script, marked as struck) and a piece without lifetime asks for
// removal; none there, or one already struck, answers 0 and changes
// nothing. Then the in-flight count and flag of piece_removed, with the
// slots set again.
void HitAndRemoval() {
    machine(2);
    Generator g(11);
    random_piece(g, 0, 1);
    const uint32_t o = object(1), p = piece(0);
    cpu_write16(p + 44, 100);
    cpu_write16(p + 46, 100);
    for (uint16_t lifetime : {0, 5}) {
        SCOPED_TRACE(lifetime);
        cpu_write16(o, 8);
        cpu_write16(p + 40, lifetime);
        place_target(95, 95);  // the strike point (102, 102) inside
        cpu_write16(kProgress + kMarkedOffset, 0);
        call_watch::clear();
        EXPECT_EQ(call(kHit, o, 0x1234), 1u);
        EXPECT_EQ(cpu_read16(o), lifetime == 0 ? 2u : 8u);
        EXPECT_EQ(logged(kStrike).back().d0, o);
        EXPECT_EQ(logged(kStrike).back().d1, 0x1234u);
        EXPECT_EQ(word(kTarget + 34), 100 - (30 - 10));
        EXPECT_EQ(cpu_read8(kTarget + 48), 1u);
        EXPECT_EQ(cpu_read32(object(kTargetObject) + 26), kRecoil);
        EXPECT_EQ(cpu_read32(object(kTargetObject) + 34), 5u);
        EXPECT_EQ(cpu_read32(object(kTargetObject) + 18), 0u);
        EXPECT_EQ(cpu_read16(kProgress + kMarkedOffset), kMarkValue) << "the hit script ran";
    }
    struct Miss {
        const char* what;
        int x;
        uint8_t struck;
    };
    for (const Miss& m : {Miss{"nobody there", 103, 0}, Miss{"struck already", 95, 1}}) {
        SCOPED_TRACE(m.what);
        cpu_write16(o, 8);
        cpu_write16(p + 40, 0);
        place_target(m.x, 95);
        cpu_write8(kTarget + 48, m.struck);
        EXPECT_EQ(call(kHit, o, 0), 0u);
        EXPECT_EQ(cpu_read16(o), 8u);
        EXPECT_EQ(word(kTarget + 34), 100);
    }
    for (uint16_t count : {1, 3}) {
        cpu_write16(kGameState + 5562, count);
        cpu_write8(kGameState + 5565, 1);
        cpu_write32(o + 14, 0);
        cpu_write32(o + 18, 0);
        call(kRemoved, o, 0);
        EXPECT_EQ(cpu_read16(kGameState + 5562), count - 1u);
        EXPECT_EQ(cpu_read8(kGameState + 5565), count == 1 ? 0u : 1u);
        EXPECT_EQ(cpu_read32(o + 14), kDrawPriority);
        EXPECT_EQ(cpu_read32(o + 18), kHit);
    }
}

// Commands outside 1-6 are skipped and the list ends at the first zero
// long; each piece gets its object and the build's fixed fields. Before
// it, the group's tag is taken out of the list and its pieces' objects
// released.
void BuildRunsTheCommandList() {
    machine(kObjectCount - 1);
    tree_next = kTree;
    const uint32_t list =
        commands({{1}, {2, 7, -7}, {0x0100, 9, 9}, {7, 9, 9}, {1}, {4, 0, 12}, {5, 1, 4}, {0, -128, -128}, {1}});
    call(kBuild, group({{"pcmds", list}}), kGroup, {0x31200, 0x31300, kPieceType, kAnims, 5});
    EXPECT_EQ(word(kGroup + 444), 2);
    EXPECT_EQ(word(piece(0) + 30), 7);
    EXPECT_EQ(word(piece(0) + 32), -7);
    EXPECT_EQ(word(piece(1) + 40), 12);
    EXPECT_EQ(word(piece(1) + 34), 4);
    EXPECT_EQ(cpu_read8(piece(1) + 49), 1u);
    for (int k = 0; k < 2; k++) {
        const uint32_t p = piece(k), o = cpu_read32(p + 12);
        EXPECT_EQ(o, object(1 + k));
        EXPECT_EQ(cpu_read32(p), kPieceType);
        EXPECT_EQ(cpu_read32(p + 4), kAnims);
        EXPECT_EQ(cpu_read32(p + 16), kAnims);
        EXPECT_EQ(word(p + 26), 2);
        EXPECT_EQ(cpu_read32(o + 14), kDrawPriority);
        EXPECT_EQ(cpu_read32(o + 18), 0x31200u);
        EXPECT_EQ(cpu_read32(o + 22), kEraseSecond);
        EXPECT_EQ(cpu_read32(o + 30), 0x31300u);
        EXPECT_EQ(cpu_read32(o + 46), p);
        EXPECT_EQ(cpu_read16(o + 50), 5u);
    }
    const std::vector<Logged> release = logged(kReleaseKind);
    ASSERT_EQ(release.size(), 1u);
    EXPECT_EQ(release[0].d0, 5u);
    EXPECT_EQ(release[0].d1, 0u);
    EXPECT_EQ(logged(kReleaseTable)[0].d0, kGroup + 4);
    EXPECT_EQ(logged(kReleaseTable)[0].d1, 8u);
    EXPECT_EQ(cpu_read32(kList + 24), object(0)) << "the list keeps the leader's object";
}

// The lists a build cannot carry out whole are refused before the first
// command, in both modes: the group is left without pieces and no object
// is taken from the pool. A list of eight pieces in a pool of eight is
// built as the game builds it.
void BuildRefusesListsItCannotCarryOut() {
    struct Case {
        const char* what;
        std::vector<Command> list;
        int pool;
        bool missing;
    };
    const std::vector<Command> eight(8, Command{1});
    std::vector<Command> nine(9, Command{1});
    const Case cases[] = {
        {"a command before the first piece", {{3, 1, 1}, {1}}, 11, false},
        {"a ninth piece", nine, 11, false},
        {"no command list", {{1}}, 11, true},
        {"a pool too small", {{1}, {1}, {1}}, 2, false},
        {"an empty pool", {{1}}, 0, false},
    };
    for (const Case& c : cases) {
        machine(c.pool);
        tree_next = kTree;
        cpu_write16(kGroup + 444, 3);
        cpu_write16(kGroup + 446, 3);
        const uint32_t list = commands(c.list);
        call(kBuild, group({{c.missing ? "other" : "pcmds", list}}), kGroup, {0x31200, 0x31300, kPieceType, kAnims, 5});
        EXPECT_EQ(word(kGroup + 444), 0) << c.what;
        EXPECT_EQ(word(kGroup + 446), 0) << c.what;
        EXPECT_EQ(cpu_read32(kList + 32), c.pool ? object(1) : 0u) << c.what;
        EXPECT_EQ(cpu_read32(piece(0) + 12), 0u) << c.what;
    }
    machine(8);
    tree_next = kTree;
    call(kBuild, group({{"pcmds", commands(eight)}}), kGroup, {0x31200, 0x31300, kPieceType, kAnims, 5});
    EXPECT_EQ(word(kGroup + 444), 8);
    EXPECT_EQ(cpu_read32(piece(7) + 12), object(8));
    EXPECT_EQ(cpu_read32(kList + 32), 0u);
}

// A loaded image block for the type of the group's pieces: one type, its
// second-level table of two image sets; each table's entries offsets from
// the table itself, as loaded. Where the two sets lie after relocation.
struct ImageBlock {
    uint32_t top, second, set0, set1;
};
ImageBlock image_block(uint32_t at) {
    const ImageBlock b{at, at + 0x10, at + 0x20, at + 0x28};
    cpu_write32(b.top, 1);
    cpu_write32(b.top + 8, b.second - b.top);
    cpu_write32(b.second, 2);
    cpu_write32(b.second + 8, b.set0 - b.second);
    cpu_write32(b.second + 12, b.set1 - b.second);
    return b;
}

// setup_piece_group resolves the group's tree as the file stores it, binds
// the type to its animation records, relocates the group's image block
// into them and builds the group with the hit check, the removal routine
// and tag 5.
void SetupResolvesBuildsAndKeepsTheGroupData() {
    machine(kObjectCount - 1);
    // A stored tree: group {pcmds, ptype, panims, pgrp}, each a reference.
    const uint32_t root = kTree, names = kTree + 0x20, children = kTree + 0x50;
    const uint32_t refs = kTree + 0x80, data = kTree + 0x100;
    const char* const entry_names[] = {"pcmds", "ptype", "panims", "pgrp"};
    cpu_write32(root, 0);
    cpu_write32(root + 8, 4);
    cpu_write32(root + 12, names - root);
    cpu_write32(root + 16, children - root);
    for (uint32_t t : {names, children}) {
        cpu_write32(t, 2);
        cpu_write32(t + 8, 4);
        cpu_write32(t + 12, 20);  // the element array follows the entry
        cpu_write32(t + 16, 0);   // the base is the entry
    }
    for (uint32_t i = 0; i < 4; i++) {
        Generator::put(data + 0x40 + 8 * i, entry_names[i]);
        cpu_write32(names + 20 + 4 * i, data + 0x40 + 8 * i - names);
        const uint32_t ref = refs + 20 * i;
        cpu_write32(children + 20 + 4 * i, ref - children);
        cpu_write32(ref, 1);
        cpu_write32(ref + 16, data + 0x80 + 0x40 * i - ref);
    }
    const uint32_t list = data + 0x80, type = data + 0xc0, anims = data + 0x100, pgrp = data + 0x140;
    cpu_write16(list, 1);
    cpu_write16(type + 2, 8);
    const ImageBlock block = image_block(kTree + 0x400);
    cpu_write32(kGroup, root);
    cpu_write32(kGroup + 436, block.top);
    cpu_write8(kGameState + 5565, 1);
    call(kSetup, kGroup, 0);
    EXPECT_TRUE(cpu_read32(root) & 0x8000);
    EXPECT_EQ(cpu_read32(type + 6), anims);
    const std::vector<Logged> relocate = logged(kRelocate);
    ASSERT_EQ(relocate.size(), 1u);
    EXPECT_EQ(relocate[0].d0, type);
    EXPECT_EQ(relocate[0].d1, block.top);
    // The two image sets into the type's first two animation records.
    EXPECT_EQ(cpu_read32(anims + 68), block.set0);
    EXPECT_EQ(cpu_read32(anims + 72 + 68), block.set1);
    EXPECT_EQ(cpu_read32(block.top + 4), block.top + 8);
    EXPECT_EQ(word(kGroup + 444), 1);
    EXPECT_EQ(cpu_read32(object(1) + 18), kHit);
    EXPECT_EQ(cpu_read32(object(1) + 30), kRemoved);
    EXPECT_EQ(cpu_read16(object(1) + 50), 5u);
    EXPECT_EQ(cpu_read32(piece(0)), type);
    EXPECT_EQ(cpu_read32(kGroup + 440), pgrp);
    EXPECT_EQ(cpu_read8(kGameState + 5564), 1u);
    EXPECT_EQ(cpu_read8(kGameState + 5565), 0u);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "piece_groups",
        .compared = {{kArea, kAreaEnd},
                     {kStackTop - 0x400, kStackTop},
                     {kData, kData + 0x30},
                     {call_watch::kArea, call_watch::kAreaEnd}},
        .kernel = kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines =
            {
                {"piece_hit_check", kHit, [](Generator& g) { handler(g, false); }},
                {"piece_removed", kRemoved,
                 [](Generator& g) {
                     handler(g, false);
                     cpu_write16(kGameState + 5562, static_cast<uint16_t>(g.below(4)));
                     cpu_write8(kGameState + 5565, static_cast<uint8_t>(g.below(2)));
                 }},
                {"piece_move_fine", kMoveFine, [](Generator& g) { handler(g, true); }},
                {"piece_move", kMove, [](Generator& g) { handler(g, true); }},
                {"piece_delay", kDelay,
                 [](Generator& g) {
                     handler(g, false);
                     cpu.d[1] = static_cast<int32_t>(1 + g.below(6));
                 }},
                {"launch_piece_group", kLaunch,
                 [](Generator& g) {
                     const int pieces = static_cast<int>(g.below(9));
                     for (int k = 0; k < pieces; k++) random_piece(g, k, 1 + k);
                     cpu_write16(kGroup + 444, static_cast<uint16_t>(pieces));
                     cpu_write16(kLeader + 24, static_cast<uint16_t>(g.below(4)));
                     cpu.d[0] = static_cast<int32_t>(kGroup);
                     cpu.d[1] = static_cast<int32_t>(kLeader);
                     g.push((g.any() & 0xFFFF0000u) | g.below(4));
                 }},
                {"build_piece_group", kBuild, build_state},
                {"setup_piece_group", kSetup,
                 [](Generator& g) {
                     const uint32_t list = commands(random_commands(g));
                     const uint32_t type = take(16), anims = take(2 * 72);  // two records take image sets
                     cpu_write32(kGroup, group({{"pcmds", list}, {"ptype", type}, {"panims", anims}, {"pgrp", take(4)}}));
                     cpu_write32(kGroup + 436, g.below(4) ? image_block(take(0x30)).top : take(8));
                     cpu.d[0] = static_cast<int32_t>(kGroup);
                 }},
            },
        .rounds = 30,
        .sweep_rounds = 4,
        .deadline_window = 400,
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .cases = {{"LaunchPlacesPiecesAroundTheLeader", LaunchPlacesPiecesAroundTheLeader},
                  {"DelayCountsDownThenMoves", DelayCountsDownThenMoves},
                  {"MoveEndsAtLifetimeAndEdges", MoveEndsAtLifetimeAndEdges},
                  {"FineMoveDividesTowardZero", FineMoveDividesTowardZero},
                  {"HitAndRemoval", HitAndRemoval},
                  {"BuildRunsTheCommandList", BuildRunsTheCommandList},
                  {"BuildRefusesListsItCannotCarryOut", BuildRefusesListsItCannotCarryOut},
                  {"SetupResolvesBuildsAndKeepsTheGroupData", SetupResolvesBuildsAndKeepsTheGroupData}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace piece_groups_table
}  // namespace differential
