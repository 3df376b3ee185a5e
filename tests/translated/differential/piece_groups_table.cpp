// Piece groups: groups built from random command lists (now and then one
// that cannot be built: no list, a command before the first piece, a ninth
// piece, a pool too small), launched around a leader in each direction, and
// their pieces' handlers from random states. The object list's routines and
// the tree lookups run as they are translated; the actor routines of other
// units are stand-ins that the interpreter runs: they log their arguments,
// and the edge test and the strike answer from scripts.
#include <string>
#include <utility>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/standin_routines.h"

namespace differential {
namespace piece_groups_table {
namespace {

constexpr uint32_t kHit = 0x11423c, kRemoved = 0x11426c, kMoveFine = 0x1142aa, kMove = 0x11435a,
                   kDelay = 0x1143de, kLaunch = 0x114448, kBuild = 0x11464a, kSetup = 0x1147d6;
constexpr uint32_t kDrawPriority = 0x1110cc, kEraseSecond = 0x1111ae;

constexpr uint32_t kArea = 0x20000, kAreaEnd = 0x28000;
constexpr uint32_t kGroup = 0x20000;                         // the PieceGroup
constexpr uint32_t kLeader = 0x20200, kLeaderType = 0x20240;  // the leader Actor and its type
constexpr uint32_t kPieceType = 0x20260, kAnims = 0x20280;
constexpr uint32_t kGameState = 0x21000;
constexpr uint32_t kList = 0x23000, kObjects = 0x23100;  // the object list, its records (60 bytes)
constexpr int kObjectCount = 12;
constexpr uint32_t kTree = 0x24000;  // resource trees and command lists
constexpr uint32_t kLogCell = 0x26000, kEdgeCell = 0x26004, kStrikeCell = 0x26008;
constexpr uint32_t kStrikeAnswers = 0x26100, kEdgeAnswers = 0x26200, kLog = 0x26400;
constexpr uint32_t kData = kModuleA6 - 0x8000;

enum Standin : uint32_t { kStrike = 1, kSpawn, kScreenOffset, kAnimTick, kEdgeTest, kSetAnimation, kReleaseKind,
                          kReleaseTable, kRelocate };

// A stand-in that logs {id, D0, D1, the first two stacked longs} and, with
// an answer cell, returns the next long of its script.
std::string logging(Standin id, uint32_t answer_cell = 0) {
    std::string s = "        MOVE.L  A0,-(A7)\n"
                    "        MOVEA.L 0x26000,A0\n"
                    "        MOVE.L  #" + std::to_string(id) + ",(A0)+\n"
                    "        MOVE.L  D0,(A0)+\n"
                    "        MOVE.L  D1,(A0)+\n"
                    "        MOVE.L  8(A7),(A0)+\n"
                    "        MOVE.L  12(A7),(A0)+\n"
                    "        MOVE.L  A0,0x26000\n";
    if (answer_cell)
        s += "        MOVEA.L " + std::to_string(answer_cell) + ",A0\n"
             "        MOVE.L  (A0)+,D0\n"
             "        MOVE.L  A0," + std::to_string(answer_cell) + "\n";
    return s + "        MOVEA.L (A7)+,A0\n        RTS\n";
}

const std::string kSources[] = {
    logging(kStrike, kStrikeCell), logging(kSpawn), logging(kScreenOffset), logging(kAnimTick),
    logging(kEdgeTest, kEdgeCell), logging(kSetAnimation), logging(kReleaseKind), logging(kReleaseTable),
    logging(kRelocate)};

const StandinRoutine kStandins[] = {
    {0x105688, kSources[0].c_str()},  // strike_scene_actor
    {0x1027b4, kSources[1].c_str()},  // spawn_object_with_routines
    {0x110d92, kSources[2].c_str()},  // actor_screen_offset
    {0x110dbc, kSources[3].c_str()},  // actor_anim_tick
    {0x110f0c, kSources[4].c_str()},  // actor_edge_test
    {0x111d68, kSources[5].c_str()},  // actor_set_animation
    {0x111c30, kSources[6].c_str()},  // release_objects_of_kind
    {0x111bf0, kSources[7].c_str()},  // release_slot54_table
    {0x111896, kSources[8].c_str()},  // relocate_animation_blocks
    {0x10016e, "        ADD.L   A7,D0\n        RTS\n"},  // stack_check: room enough here
};

bool ready(std::string& error) {
    if (!place_standin_routines(kStandins, error)) return false;
    // The entry names the module keeps after setup_piece_group's code.
    Generator::put(0x114858, "pcmds");
    Generator::put(0x114860, "ptype");
    Generator::put(0x114868, "panims");
    Generator::put(0x114872, "pgrp");
    return true;
}

struct Logged {
    uint32_t id, d0, d1, first, second;
};
std::vector<Logged> logged() {
    std::vector<Logged> all;
    for (uint32_t at = kLog; at < cpu_read32(kLogCell); at += 20)
        all.push_back({cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), cpu_read32(at + 12), cpu_read32(at + 16)});
    return all;
}
std::vector<Logged> logged(Standin id) {
    std::vector<Logged> some;
    for (const Logged& l : logged())
        if (l.id == id) some.push_back(l);
    return some;
}

void script(uint32_t cell, uint32_t answers, const std::vector<uint32_t>& values) {
    cpu_write32(cell, answers);
    for (size_t i = 0; i < values.size(); i++) cpu_write32(answers + 4 * static_cast<uint32_t>(i), values[i]);
}

// ---- The machine of every state ------------------------------------------------

uint32_t object(int i) { return kObjects + 60 * static_cast<uint32_t>(i); }
uint32_t piece(int k) { return kGroup + 4 + 54 * static_cast<uint32_t>(k); }

// GameState, the direction tables, a leader whose object (record 0) is
// alone in the list, and `free_objects` records in the pool's free chain.
void machine(int free_objects) {
    cpu_fill_memory(kArea, 0, kAreaEnd - kArea);
    cpu_write32(kData + 0x28, kGameState);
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
    cpu_write32(kLogCell, kLog);
    script(kEdgeCell, kEdgeAnswers, {});
    script(kStrikeCell, kStrikeAnswers, {});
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
    std::vector<uint32_t> answers;
    for (int i = 0; i < 12; i++) answers.push_back(g.below(3) ? 0 : 1 + g.below(2));
    script(kEdgeCell, kEdgeAnswers, answers);
    script(kStrikeCell, kStrikeAnswers, {g.below(2) ? 0u : 1 + g.below(3)});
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

// A handler's call: the object of piece 0 and, for the movers, the piece.
void handler(Generator& g, bool piece_in_d1) {
    random_piece(g, 0, 5);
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
    cpu_write32(kLogCell, kLog);
}

// The leader's centre, the direction's axis and multipliers and the
// piece's offsets and speeds place and start it; the leader's animation
// plus the piece's offset wraps past 3.
void LaunchPlacesPiecesAroundTheLeader() {
    one_piece(0, 0, 3);
    cpu_write16(kLeader + 24, 2);
    call(kLaunch, kGroup, kLeader, {0});
    EXPECT_EQ(word(piece(0) + 44), 104);
    EXPECT_EQ(word(piece(0) + 46), 47);
    EXPECT_EQ(word(piece(0) + 50), 2);
    EXPECT_EQ(word(piece(0) + 42), 1);
    EXPECT_EQ(word(piece(0) + 24), 1);
    EXPECT_EQ(word(kGroup + 446), 1);
    EXPECT_EQ(cpu_read32(object(1) + 26), kMove);
    EXPECT_EQ(cpu_read32(object(1) + 34), piece(0));
    EXPECT_EQ(cpu_read32(kList + 28), object(1));  // linked before the leader's object
    const std::vector<Logged> animation = logged(kSetAnimation);
    ASSERT_EQ(animation.size(), 1u);
    EXPECT_EQ(animation[0].d1, 1u);

    one_piece(0, 0, 1);
    cpu_write16(kLeader + 24, 2);
    call(kLaunch, kGroup, kLeader, {3});
    EXPECT_EQ(word(piece(0) + 44), 106);
    EXPECT_EQ(word(piece(0) + 46), 55);
    EXPECT_EQ(word(piece(0) + 50), -1);
    EXPECT_EQ(word(piece(0) + 42), 2);
    EXPECT_EQ(word(piece(0) + 24), 3);

    // A piece the edge test refuses is not started nor counted.
    one_piece(0, 0, 0);
    script(kEdgeCell, kEdgeAnswers, {1});
    call(kLaunch, kGroup, kLeader, {0});
    EXPECT_EQ(word(kGroup + 444), 1);
    EXPECT_EQ(word(kGroup + 446), 0);
    EXPECT_EQ(cpu_read32(object(1) + 26), 0u);
    EXPECT_EQ(cpu_read32(kList + 28), object(0));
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
    call(kDelay, object(1), 3);
    EXPECT_EQ(logged(kAnimTick).size(), 1u);
}

// Lifetime 3: the calls that count 1 and 2 move, test, place and animate;
// the one that counts 3 moves and asks for removal only. An edge answer of
// 1 asks for removal; 2 also spawns the effect at the piece.
void MoveEndsAtLifetimeAndEdges() {
    machine(2);
    Generator g(7);
    random_piece(g, 0, 1);
    const uint32_t p = piece(0), o = object(1);
    cpu_write16(p + 40, 3);
    cpu_write16(p + 36, 0);
    cpu_write16(p + 44, 100);
    cpu_write16(p + 50, 2);
    for (int tick = 1; tick <= 3; tick++) {
        cpu_write32(kLogCell, kLog);
        call(kMove, o, p);
        EXPECT_EQ(word(p + 44), 100 + 2 * tick);
        EXPECT_EQ(logged().size(), tick < 3 ? 3u : 0u) << tick;  // edge test, screen offset, animation tick
        EXPECT_EQ(cpu_read16(o), tick < 3 ? 8u : 2u) << tick;
    }
    for (uint32_t answer : {1u, 2u}) {
        cpu_write16(o, 8);
        cpu_write16(p + 40, 0);
        cpu_write32(kLogCell, kLog);
        script(kEdgeCell, kEdgeAnswers, {answer});
        call(kMove, o, p);
        EXPECT_EQ(cpu_read16(o), 2u);
        const std::vector<Logged> spawned = logged(kSpawn);
        EXPECT_EQ(spawned.size(), answer == 2 ? 1u : 0u);
        if (!spawned.empty()) EXPECT_EQ(spawned[0].d0, p);
        EXPECT_EQ(logged(kAnimTick).size(), 1u);
    }
}

// Positions in 1/16 pixel, divided toward zero, x even; the x step given to
// the edge test is the speed / 16, even.
void FineMoveDividesTowardZero() {
    machine(2);
    Generator g(9);
    random_piece(g, 0, 1);
    const uint32_t p = piece(0);
    struct Row {
        int16_t position, speed, x, x_step;
    } rows[] = {{1605, 20, 100, 0}, {-48, -1, -4, 0}, {0, 40, 2, 2}, {-100, -40, -8, -2}};
    for (const Row& r : rows) {
        cpu_write16(p + 30, static_cast<uint16_t>(r.position));
        cpu_write16(p + 50, static_cast<uint16_t>(r.speed));
        cpu_write32(kLogCell, kLog);
        call(kMoveFine, object(1), p);
        EXPECT_EQ(word(p + 30), r.position + r.speed);
        EXPECT_EQ(word(p + 44), r.x) << r.position;
        const std::vector<Logged> edge = logged(kEdgeTest);
        ASSERT_EQ(edge.size(), 1u);
        EXPECT_EQ(static_cast<int32_t>(edge[0].d1), r.x_step) << r.position;
    }
}

// The hit answer, and removal only for a piece without lifetime; the
// in-flight count and flag of piece_removed, with the slots set again.
void HitAndRemoval() {
    machine(2);
    Generator g(11);
    random_piece(g, 0, 1);
    const uint32_t o = object(1), p = piece(0);
    for (uint16_t lifetime : {0, 5}) {
        cpu_write16(o, 8);
        cpu_write16(p + 40, lifetime);
        script(kStrikeCell, kStrikeAnswers, {1});
        EXPECT_EQ(call(kHit, o, 0x1234), 1u);
        EXPECT_EQ(cpu_read16(o), lifetime == 0 ? 2u : 8u);
        EXPECT_EQ(logged(kStrike).back().d1, 0x1234u);
    }
    cpu_write16(o, 8);
    script(kStrikeCell, kStrikeAnswers, {0});
    EXPECT_EQ(call(kHit, o, 0), 0u);
    EXPECT_EQ(cpu_read16(o), 8u);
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
// long; each piece gets its object and the build's fixed fields.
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
    EXPECT_EQ(logged(kReleaseKind).size(), 1u);
    EXPECT_EQ(logged(kReleaseTable)[0].d0, kGroup + 4);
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

// setup_piece_group resolves the group's tree as the file stores it, binds
// the type to its animation records and builds the group with the hit
// check, the removal routine and tag 5.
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
    cpu_write32(kGroup, root);
    cpu_write32(kGroup + 436, 0xABCDE0);
    cpu_write8(kGameState + 5565, 1);
    call(kSetup, kGroup, 0);
    EXPECT_TRUE(cpu_read32(root) & 0x8000);
    EXPECT_EQ(cpu_read32(type + 6), anims);
    const std::vector<Logged> relocate = logged(kRelocate);
    ASSERT_EQ(relocate.size(), 1u);
    EXPECT_EQ(relocate[0].d0, type);
    EXPECT_EQ(relocate[0].d1, 0xABCDE0u);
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
        .compared = {{kArea, kAreaEnd}, {kStackTop - 0x400, kStackTop}, {kData, kData + 0x30}},
        .ready = ready,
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
                     const uint32_t type = take(16), anims = take(16);
                     cpu_write32(kGroup, group({{"pcmds", list}, {"ptype", type}, {"panims", anims}, {"pgrp", take(4)}}));
                     cpu_write32(kGroup + 436, g.any());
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
