// Actor movement against the scene map: the map test of the two probe
// points, triggers, confinement, contacts, the depth order and the search
// that frees a stuck player. Every callee runs as built: the plane offset,
// the play-area box, the point-in-box test and the step toward a limit, the
// contact handler and the scene's script 2 (its result set by the script),
// the last two watched.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/actor_scripts.h"

namespace differential {
namespace actor_movement_table {
namespace {

constexpr uint32_t kContacts = 0x1041d2, kSort = 0x1042c6, kTryMove = 0x10437e, kSearch = 0x10456c,
                   kUnstick = 0x104608, kCheck = 0x104714;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kList = 0x24000, kActors = 0x24100, kObjects = 0x24400, kTypes = 0x24800;
constexpr uint32_t kDataEnd = 0x24a00;
constexpr uint32_t kMap = 0x40000, kMapEnd = kMap + 94080;
constexpr uint32_t kActorCount = 5, kActorSize = 54, kObjectSize = 60;
enum Callee : uint32_t { kScript = 1, kHandler = 2 };
// The scene's scripts (GameState+5096): list 2 sets the script result.
constexpr uint32_t kSceneScripts = 0x24900;

// The contact handler (try_start_push) and scene script 2 on the player
// are watched; every callee runs as built.
bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("run_scene_script_on_player"), catalogue::entry_of("try_start_push")}, error);
}

// Scene script 2 gives `result` (the command "script result := b", no
// sound); the log empty.
void script_gives(uint32_t result) {
    put_script_set(kSceneScripts, 0x14000000u | (result & 0xFFFF));
    call_watch::clear();
}

// The watched calls of one callee, by their D0.
std::vector<uint32_t> calls_of(uint32_t callee) {
    std::vector<uint32_t> d0s;
    for (const call_watch::Call& c : call_watch::calls_of(callee)) d0s.push_back(c.d0);
    return d0s;
}

uint32_t actor(uint32_t k) { return kActors + kActorSize * k; }
uint32_t object(uint32_t k) { return kObjects + kObjectSize * k; }
uint32_t type(uint32_t k) { return kTypes + 32 * k; }
constexpr uint32_t kEmblem = kGameState + 7852;
int16_t word(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }
void put_word(uint32_t address, int v) { cpu_write16(address, static_cast<uint16_t>(v)); }

// A type: extents and the two probe points.
void put_type(uint32_t at, int h, int w, int dx0, int dy0, int dx1, int dy1) {
    put_word(at + 0, h);
    put_word(at + 2, w);
    put_word(at + 22, dx0);
    put_word(at + 24, dy0);
    put_word(at + 26, dx1);
    put_word(at + 28, dy1);
}

void put_actor(uint32_t k, uint32_t t, int x, int y, int kind, bool listed) {
    const uint32_t a = actor(k);
    cpu_write32(a, type(t));
    cpu_write32(a + 12, object(k));
    put_word(a + 26, kind);
    put_word(a + 44, x);
    put_word(a + 46, y);
    cpu_write8(a + 48, 0);
    put_word(object(k), listed ? 1 : 0);
    cpu_write32(object(k) + 46, a);
}

// The timer list holding the given objects in order (the emblem last).
void link(const std::vector<uint32_t>& order) {
    uint32_t previous = 0;
    for (uint32_t o : order) {
        put_word(o, 1);
        cpu_write32(o + 56, previous);
        cpu_write32(o + 52, 0);
        if (previous) cpu_write32(previous + 52, o);
        else cpu_write32(kList + 28, o);
        cpu_write32(kList + 24, o);
        previous = o;
    }
}

std::vector<uint32_t> linked() {
    std::vector<uint32_t> records;
    for (uint32_t r = cpu_read32(kList + 28); r && records.size() < 20; r = cpu_read32(r + 52)) records.push_back(r);
    return records;
}

void cell(int column, int line, uint8_t value) { cpu_write8(kMap + static_cast<uint32_t>(line * 384 + column), value); }

// GameState, an empty map, the mover (actor 0, type 0: 20 high, 10 wide,
// probe points at its feet's two ends) and the other actors far away.
void scene() {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_fill_memory(kMap, 0, kMapEnd - kMap);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 178, kList);
    cpu_write32(kGameState + 4792, kMap);
    put_word(kGameState + 5016, 1);
    cpu_write32(kGameState + 5018, actor(0));
    put_word(kGameState + 5586, 8);
    put_word(kGameState + 5588, 8);
    put_word(kGameState + 5590, 370);
    put_word(kGameState + 5592, 220);
    cpu_write32(kGameState + 6788, kActors);
    put_word(kGameState + 6796, static_cast<int>(kActorCount));
    put_type(type(0), 20, 10, 2, 18, 8, 18);
    put_type(type(1), 30, 30, 0, 30, 30, 30);
    put_actor(0, 0, 100, 100, 1, true);
    for (uint32_t k = 1; k < kActorCount; k++) put_actor(k, 1, 300, 20 + 40 * static_cast<int>(k), 0, true);
    std::vector<uint32_t> order;
    for (uint32_t k = 0; k < kActorCount; k++) order.push_back(object(k));
    order.push_back(kEmblem);
    link(order);
    cpu_write32(kGameState + 5096, kSceneScripts);
    script_gives(0);
}

// The mover stepped by (dx, dy) first, as its callers do.
Snapshot move(bool interpreted, int dx, int dy) {
    put_word(actor(0) + 44, word(actor(0) + 44) + dx);
    put_word(actor(0) + 46, word(actor(0) + 46) + dy);
    call_state(actor(0), static_cast<uint32_t>(dx), {static_cast<uint32_t>(dy)});
    return run_call(kTryMove, interpreted);
}

struct MapCase {
    const char* what;
    int dx, dy;
    uint8_t cell0, cell1;           // under probe points 0 and 1 after the step
    std::vector<uint32_t> answers;  // scene script 2
    int held_back, contacts_only;   // GameState+5628, +5618
    uint32_t result;
    int x, y;     // afterwards, from 100, 100
    int scripts;  // scene script 2 runs, each giving answers[0]
};

const MapCase kMapCases[] = {
    {"a zero step on free cells", 0, 0, 0, 0, {}, 0, 0, 0, 100, 100, 0},
    {"a zero step on a wall", 0, 0, 5, 0, {}, 0, 0, 2, 100, 100, 0},
    {"a step onto a wall", 4, -2, 5, 0, {}, 0, 0, 2, 100, 100, 0},
    {"probe point 1 on a cell 7", 4, 2, 0, 7, {}, 0, 0, 2, 100, 100, 0},
    {"other cell values are free", 3, 1, 3, 8, {}, 0, 0, 0, 103, 101, 0},
    {"a trigger whose script gives 4", 6, -5, 6, 0, {4}, 0, 0, 0, 104, 97, 1},
    {"a trigger whose script gives 4, odd x", 3, 4, 6, 0, {4}, 0, 0, 0, 102, 102, 1},
    {"a trigger whose script gives 1: the step stands", 2, 2, 6, 6, {1, 1}, 0, 0, 0, 102, 102, 2},
    {"a trigger whose script gives 0", 2, 2, 0, 6, {0}, 0, 0, 2, 100, 100, 1},
    {"a trigger held back is a wall", 2, 2, 6, 0, {}, 1, 0, 2, 100, 100, 0},
    {"contacts only: walls ignored", 2, 2, 5, 7, {}, 0, 1, 0, 102, 102, 0},
};

void map_decides_the_step() {
    in_both_modes([](bool interpreted) {
        for (const MapCase& c : kMapCases) {
            SCOPED_TRACE(c.what);
            scene();
            script_gives(c.answers.empty() ? 0 : c.answers[0]);
            const int x = 100 + c.dx, y = 100 + c.dy;
            cell(x + 2, y + 18, c.cell0);
            cell(x + 8, y + 18, c.cell1);
            put_word(kGameState + 5628, c.held_back);
            put_word(kGameState + 5618, c.contacts_only);
            const Snapshot end = move(interpreted, c.dx, c.dy);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.result);
            EXPECT_EQ(word(actor(0) + 44), c.x);
            EXPECT_EQ(word(actor(0) + 46), c.y);
            const std::vector<uint32_t> scripts = calls_of(kScript);
            EXPECT_EQ(scripts.size(), static_cast<size_t>(c.scripts));
            for (uint32_t d0 : scripts) EXPECT_EQ(d0, 2u);
            // The plane offset from the position before the tests, unless contacts only.
            EXPECT_EQ(cpu_read32(object(0) + 2), c.contacts_only ? 0u : static_cast<uint32_t>(y * 384 + x));
            for (int r : {2, 4, 5, 6, 7}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            for (int r : {0, 2, 3, 4}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
    });
}

struct ContactCase {
    const char* what;
    int kind;
    bool listed;
    uint8_t flag;
    int switch_on, quiet;  // GameState+5016, +5632
    uint32_t result;
    int handled;  // contact handler calls
};

const ContactCase kContactCases[] = {
    {"a contact: handled, the step taken back", 4, true, 0, 1, 0, 1, 1},
    {"the touched actor's flag: not handled", 4, true, 1, 1, 0, 1, 0},
    {"contacts quiet: not handled", 4, true, 0, 1, 1, 1, 0},
    {"contacts switched off", 4, true, 0, 0, 0, 0, 0},
    {"another kind", 3, true, 0, 1, 0, 0, 0},
    {"not in the list", 4, false, 0, 1, 0, 0, 0},
};

// Actor 2 stands where the mover's probe point 1 lands.
void contacts_refuse_the_step() {
    in_both_modes([](bool interpreted) {
        for (const ContactCase& c : kContactCases) {
            SCOPED_TRACE(c.what);
            scene();
            put_actor(2, 1, 95, 110, c.kind, c.listed);
            cpu_write8(actor(2) + 48, c.flag);
            put_word(kGameState + 5016, c.switch_on);
            put_word(kGameState + 5632, c.quiet);
            const Snapshot end = move(interpreted, 3, 2);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.result);
            EXPECT_EQ(word(actor(0) + 44), c.result ? 100 : 103);
            EXPECT_EQ(word(actor(0) + 46), c.result ? 100 : 102);
            const std::vector<uint32_t> handled = calls_of(kHandler);
            ASSERT_EQ(handled.size(), static_cast<size_t>(c.handled));
            if (c.handled) {
                EXPECT_EQ(handled[0], actor(2));
            }
        }
    });
}

// The confinement loop by its rule, from (x, y) with probe point 0 at
// (+2, +18) and a confiner at (cx, cy) of w x h: nudges of 4 toward the
// range 16 inside the sides and 2 inside top and bottom, repeated while one
// was made. `bounded`: the loop also ends, for a confiner under 35 x 7,
// once no nudge can bring the point closer on either axis. Gives the place
// and whether a nudge was made, or no place when 1000 rounds do not end it.
struct Nudged {
    bool ended;
    int x, y;
    bool moved;
};

bool no_closer(int p, int low, int high) { return (p >= low && p <= high) || (p < low ? p + 4 > high : p - 4 < low); }

Nudged nudged(int x, int y, int cx, int cy, int w, int h, bool bounded) {
    bool any = false;
    for (int rounds = 0; rounds < 1000; rounds++) {
        const int px = x + 2, py = y + 18;
        if (bounded && (w < 35 || h < 7) && no_closer(px, cx + 16, cx + w - 16) && no_closer(py, cy + 2, cy + h - 2))
            return {true, x, y, any};
        bool moved = true;
        if (px < cx + 16) x += 4;
        else if (px > cx + w - 16) x -= 4;
        else moved = false;
        if (py < cy + 2) y += 4, moved = true;
        else if (py > cy + h - 2) y -= 4, moved = true;
        if (!moved) return {true, x, y, any};
        any = true;
    }
    return {false, x, y, any};
}

struct ConfineCase {
    const char* what;
    int x, y, w, h;
    bool endless;  // without the bound the loop never ends
};

// The confiner (actor 3) at (40, 60).
const ConfineCase kConfineCases[] = {
    {"inside: no nudge", 80, 60, 100, 40, false},
    {"left of it and above", 10, 20, 100, 40, false},
    {"right of it and below", 200, 120, 100, 40, false},
    {"exactly 35 wide", 9, 60, 35, 40, false},
    {"34 wide, reaching its range", 10, 60, 34, 40, false},
    {"34 wide, jumping over its range", 9, 60, 34, 40, true},
    {"6 high, jumping over its range", 70, 23, 100, 6, true},
    {"20 x 4 from the far corner", 200, 120, 20, 4, true},
};

void confinement_nudges_inside() {
    in_both_modes([](bool interpreted) {
        for (const ConfineCase& c : kConfineCases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(nudged(c.x, c.y, 40, 60, c.w, c.h, false).ended, !c.endless);
            const Nudged expected = nudged(c.x, c.y, 40, 60, c.w, c.h, true);
            ASSERT_TRUE(expected.ended);
            scene();
            put_type(type(2), c.h, c.w, 0, 0, 0, 0);
            put_actor(3, 2, 40, 60, 0, true);
            cpu_write32(kGameState + 5582, actor(3));
            put_word(actor(0) + 44, c.x);
            put_word(actor(0) + 46, c.y);
            call_state(actor(0), 0, {0});
            const Snapshot end = run_call(kTryMove, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.d[0], expected.moved ? 1 : 0);
            EXPECT_EQ(word(actor(0) + 44), expected.x);
            EXPECT_EQ(word(actor(0) + 46), expected.y);
        }
    });
}

// Actors whose feet are lower than the player's end after its object,
// in the reverse of their array order; the player's object before the
// emblem.
void lower_actors_drawn_after_the_player() {
    in_both_modes([](bool interpreted) {
        scene();
        put_actor(1, 1, 10, 120, 0, true);  // feet 150: lower
        put_actor(2, 1, 10, 60, 0, true);   // feet 90: higher
        put_actor(3, 1, 10, 88, 0, true);   // feet 118 = the player's: stays
        put_actor(4, 1, 10, 200, 0, true);  // feet 230: lower
        link({object(4), object(1), object(0), object(3), kEmblem, object(2)});
        call_state(object(0), actor(0));
        ASSERT_EQ(run_call(kSort, interpreted).fatal, "");
        EXPECT_EQ(linked(), (std::vector<uint32_t>{object(3), object(0), object(4), object(1), kEmblem, object(2)}));
    });
}

struct FreeCase {
    const char* what;
    uint8_t here;                           // the cell where the player stands
    std::vector<std::pair<int, int>> free;  // free places around it; all else walls
    int x, y;                               // afterwards, from 100, 100
    uint32_t result;
    int gave_up;
};

const FreeCase kFreeCases[] = {
    {"nearest free 2 to the right, then 4 below", 6, {{0, 4}, {2, 0}}, 102, 100, 1, 0},
    {"up before down at the same distance", 5, {{0, 2}, {0, -2}}, 100, 98, 1, 0},
    {"4 to the left before 6 to the right", 7, {{-4, 0}, {6, 0}}, 96, 100, 1, 0},
    {"nowhere free", 6, {}, 100, 100, 0, 1},
    {"free where it stands", 0, {}, 100, 100, 0, 0},
};

// check_player_position on walls with a few free places (both probe
// points at the feet's left end): a trigger where the player stands counts
// as a wall and runs no script.
void stuck_player_moved_to_the_nearest_free_place() {
    in_both_modes([](bool interpreted) {
        for (const FreeCase& c : kFreeCases) {
            SCOPED_TRACE(c.what);
            scene();
            put_type(type(0), 20, 10, 2, 18, 2, 18);
            for (int y = 40; y < 200; y++)
                for (int x = 40; x < 200; x++) cell(x, y, 5);
            cell(102, 118, c.here);
            for (auto [dx, dy] : c.free) cell(102 + dx, 118 + dy, 0);
            call_state(0, 0);
            const Snapshot end = run_call(kCheck, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(word(actor(0) + 44), c.x);
            EXPECT_EQ(word(actor(0) + 46), c.y);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.result);
            EXPECT_EQ(word(kGameState + 5646), c.gave_up);
            EXPECT_EQ(word(kGameState + 5628), 0);
            EXPECT_TRUE(calls_of(kScript).empty());
        }
    });
}

// Entry states: a scene with random cells around the mover's probe points,
// the switches, a confiner now and then, script answers at random.
void state(const Routine& r, const Round&, Generator& g) {
    scene();
    static const uint8_t cells[] = {0, 0, 5, 6, 7, 3};
    const int x = 40 + static_cast<int>(g.below(280)), y = 40 + static_cast<int>(g.below(160));
    put_word(actor(0) + 44, x);
    put_word(actor(0) + 46, y);
    for (int k = 0; k < 200; k++)
        cell(x - 10 + static_cast<int>(g.below(30)), y + 8 + static_cast<int>(g.below(20)), cells[g.below(6)]);
    for (uint32_t k = 1; k < kActorCount; k++) {
        put_actor(k, 1, x - 40 + static_cast<int>(g.below(80)), y - 40 + static_cast<int>(g.below(80)),
                  g.below(2) ? 4 : static_cast<int>(g.below(5)), g.below(5) != 0);
        cpu_write8(actor(k) + 48, static_cast<uint8_t>(g.below(4) == 0));
    }
    put_word(kGameState + 5016, g.below(5) ? 1 : 0);
    put_word(kGameState + 5618, g.below(6) == 0);
    put_word(kGameState + 5628, g.below(4) == 0);
    put_word(kGameState + 5632, g.below(4) == 0);
    if (g.below(5) == 0 && r.entry == kTryMove) {
        put_type(type(2), 6 + static_cast<int>(g.below(60)), 20 + static_cast<int>(g.below(100)), 0, 0, 0, 0);
        put_actor(3, 2, x - 60 + static_cast<int>(g.below(120)), y - 30 + static_cast<int>(g.below(60)), 0, true);
        cpu_write32(kGameState + 5582, actor(3));
    }
    static const uint32_t picks[] = {0, 1, 4, 2};
    script_gives(picks[g.below(4)]);
    const int dx = static_cast<int>(g.below(9)) - 4, dy = static_cast<int>(g.below(9)) - 4;
    if (r.entry == kTryMove || r.entry == kContacts) {
        g.push(static_cast<uint32_t>(dy));
        cpu.d[0] = static_cast<int32_t>(actor(0));
        cpu.d[1] = dx;
    } else if (r.entry == kSort) {
        cpu.d[0] = static_cast<int32_t>(object(0));
        cpu.d[1] = static_cast<int32_t>(actor(0));
    } else if (r.entry == kUnstick) {
        cpu.d[0] = static_cast<int32_t>(actor(0));
    } else if (r.entry == kSearch) {
        const bool vertical = g.below(2);
        const int step = g.below(2) ? 2 : -2;
        for (uint32_t v : {static_cast<uint32_t>(g.below(6)), static_cast<uint32_t>(g.below(4)), g.below(2),
                           static_cast<uint32_t>(word(kGameState + (vertical ? (step < 0 ? 5588 : 5592) : (step < 0 ? 5586 : 5590)))),
                           static_cast<uint32_t>(vertical ? step : 0), static_cast<uint32_t>(vertical ? 0 : step),
                           static_cast<uint32_t>(step)})
            g.push(v);
        cpu.d[0] = static_cast<int32_t>(actor(0));
        cpu.d[1] = static_cast<int32_t>(actor(0) + (vertical ? 46 : 44));
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "actor_movement",
        .compared = {{kStackTop - 0x300, kStackTop}, {kGameState, kDataEnd}, {call_watch::kArea, call_watch::kAreaEnd}},
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"test_actor_contacts", kContacts},
                     {"sort_actor_by_depth", kSort},
                     {"try_move_actor", kTryMove},
                     {"search_free_along_axis", kSearch},
                     {"unstick_actor", kUnstick},
                     {"check_player_position", kCheck}},
        .rounds = 24,
        .sweep_rounds = 2,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"MapDecidesTheStep", map_decides_the_step},
                  {"ContactsRefuseTheStep", contacts_refuse_the_step},
                  {"ConfinementNudgesInside", confinement_nudges_inside},
                  {"LowerActorsDrawnAfterThePlayer", lower_actors_drawn_after_the_player},
                  {"StuckPlayerMovedToTheNearestFreePlace", stuck_player_moved_to_the_nearest_free_place}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace actor_movement_table
}  // namespace differential
