// Entering a scene: the loaded data handed to its users, the picture in
// both plane buffers and the map, the scene part of the player's state
// reset, the location marked visited and kept in the slot table (the slot
// table's own routines run), and prepare_player_control posted within an
// area or made the completion of the new area's scene directory play; and
// the bound on a field wait that keeps failing. Every other callee is a
// stand-in that logs its arguments and answers from a list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace scene_entry_table {
namespace {

namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kEnterScene = 0x1017ca, kPrepareControl = 0x10156c;
constexpr uint32_t kEffectName = 0x102611, kAreaDirectory = 0x102619, kMapDirectory = 0x10261e;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28, kRestVelocity = kData + 0x0CD0;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kProgress = 0x23000, kActor = 0x23200, kResourceEntry = 0x23300;
constexpr uint32_t kMapVisited = 0x23400, kDataEnd = 0x23800;
constexpr uint32_t kPlane1 = 0x400000, kPlane2 = 0x420000, kMap = 0x440000, kKept = 0x460000;
constexpr uint32_t kSoundTree = 0x480000, kEffects = 0x490000;
constexpr uint32_t kEvent = 0x00010007;
constexpr uint32_t kFailed = 0xFFFFFFFF;
constexpr uint32_t kTag = 0x0A0B0C0D;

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

// GameState with its buffers, the player's Actor, the resource entry (its
// word +2 asks for the actors' script 5), the field event and an empty slot
// table; whatever the routine resets holds a value it does not have after.
void scene(Generator& g, const Place& at, uint16_t actors_script) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kRestVelocity, 0x00030004);
    put(12, 0);
    for (uint32_t i = 0; i < 2; i++) put(16 + 8 * i, 0xF0 + i);
    put16(12, static_cast<uint16_t>(g.below(2)));
    put(162, kPlane1);
    put(166, kPlane2);
    put(182, kEvent);
    put(4776, kKept);
    put(4792, kMap);
    put(4822, kResourceEntry);
    put(5018, kActor);
    put(6436, 0x4A0000);
    put(6908, kProgress);
    put(6958, kEffects);
    put(6966, kSoundTree);
    put(8092, kMapVisited);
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
    cpu_write16(kActor + 24, static_cast<uint16_t>(0xFFF0 + g.below(32)));
    cpu_write16(kResourceEntry + 2, actors_script);
}

Snapshot run(uint32_t argument, bool interpreted) {
    call_state(kTag, argument);
    return run_call(kEnterScene, interpreted);
}

uint32_t plane_a_fct() { return field(16 + 8 * field16(12)); }

// The calls up to the scene script, with `waits` field waits: the map
// filled with 4, the kept picture for argument 1, the sound tree and
// effect records from plane buffer 1, the effect entry looked up, the
// picture decoded, the player's animation, the actors' script 5 when the
// resource entry asks, the picture copied to plane buffer 2 and the map,
// the field, the transparency instruction in plane A's FCT, the health
// icons, scene script 0 and the position check. Returns the index after.
size_t expect_entry_calls(const std::vector<Call>& log, uint32_t argument, bool actors_script, size_t waits) {
    std::vector<std::string> got;
    size_t k = 0;
    auto next = [&](uint32_t callee, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack = {}) {
        if (k >= log.size()) {
            ADD_FAILURE() << "the log ends before call " << k << " (" << standins::callee_name(callee) << ")";
            return;
        }
        EXPECT_EQ(call_differs(log[k], callee, d0, d1, stack), "") << "call " << k;
        k++;
    };
    next(standins::kMemFillFast, kMap, 4, {92160});
    if (argument == 1) next(standins::kMemMove, kKept, kPlane1, {18432});
    next(standins::kMemMove, kSoundTree, kPlane1 + 23520, {2048});
    next(standins::kMemMove, kEffects, kPlane1 + 28224, {26624});
    if (k < log.size()) next(standins::kResolveTree, kSoundTree, log[k].d1);  // D1 is no argument
    next(standins::kEntryNamed, kSoundTree, kEffectName);
    if (k < log.size()) next(standins::kDecodePicture, log[k].d0, log[k].d1);
    const uint32_t animation = static_cast<uint32_t>(static_cast<int16_t>(cpu_read16(kActor + 24)));
    next(standins::kSetAnimation, kActor, animation);
    if (actors_script && k < log.size()) next(standins::kRunScript5, log[k].d0, log[k].d1);
    next(standins::kMemMove, kPlane2, kPlane1, {92160});
    next(standins::kMemMove, kMap, kPlane1, {92160});
    for (size_t w = 0; w < waits; w++) next(standins::kEventWait, kEvent, 1, {1});
    next(standins::kTransparency, kGameState, plane_a_fct(), {1, 1, 8});
    if (k < log.size()) next(standins::kHealthIcons, log[k].d0, log[k].d1);
    next(standins::kSceneScript, 0, log.size() > k ? log[k].d1 : 0);
    if (k < log.size()) next(standins::kCheckPosition, log[k].d0, log[k].d1);
    return k;
}

// The answers: get_entry_named's result, then the field at once.
std::vector<uint32_t> answers(uint32_t argument, bool actors_script, uint32_t entry) {
    std::vector<uint32_t> a = {0, 0, 0, 0};
    if (argument == 1) a.push_back(0);
    a.push_back(entry);
    a.push_back(0);  // decode
    a.push_back(0);  // animation
    if (actors_script) a.push_back(0);
    a.push_back(0);
    a.push_back(0);
    a.push_back(1);  // the field
    return a;
}

// Within one area: the data handed on, the scene reset of the player
// state, and prepare_player_control posted with the entry's own tag and
// argument; argument 1 alone keeps the first 18432 bytes of plane buffer 1.
void same_area_posts_prepare_player_control() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t argument : {0u, 1u, 2u, 0xFFFFFFFFu}) {
            for (const uint16_t actors_script : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "argument " << argument << " script " << actors_script);
                Generator g(argument + actors_script);
                scene(g, {0, 0, 3, 2, 0}, actors_script);
                standins::reset(answers(argument, actors_script, 0x00ABCDEF));
                const Snapshot end = run(argument, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                size_t k = expect_entry_calls(log, argument, actors_script, 1);
                ASSERT_EQ(log.size(), k + 1);
                EXPECT_EQ(call_differs(log[k], standins::kPost, kTag, kPrepareControl, {argument}), "");
                EXPECT_EQ(field(6942), 0x00ABCDEFu);
                // The scene reset of the player state.
                EXPECT_EQ(field(5582), 0u);
                EXPECT_EQ(field16(5016), 0);
                EXPECT_EQ(field16(5570), 1);
                EXPECT_EQ(field16(5576), 63);
                for (uint32_t offset : {6984u, 5608u, 5604u, 5606u, 5100u, 5646u}) EXPECT_EQ(field16(offset), 0) << offset;
                EXPECT_EQ(field8(5009), 1);
                for (uint32_t offset : {5008u, 5602u, 5603u}) EXPECT_EQ(field8(offset), 0) << offset;
                EXPECT_EQ(field(5594), 0x00030004u);
                EXPECT_EQ(field(5598), 0x00030004u);
                // The open map: neither the area fields nor the directory change.
                EXPECT_EQ(field16(5616), 0x5555);
                EXPECT_EQ(field16(5006), 0);
                EXPECT_NE(field(6392), kGameState + 6324);
                EXPECT_EQ(end.cpu.d[4], 0x4011);
                EXPECT_EQ(end.cpu.a[2], 0xA00020u);
                EXPECT_EQ(end.cpu.a[4], 0xA00040u);
            }
        }
    });
}

// The visited tables and the slot table: column 3, row 2 of the open map is
// byte 67 of its table; location 5 of area 2 is byte 69 of GameState+9568.
// A new key goes in at the ring index; a key already there makes it the
// current entry and trims the actors instead.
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
                standins::reset(answers(0, false, 0));
                const Snapshot end = run(0, interpreted);
                ASSERT_EQ(end.fatal, "");
                EXPECT_EQ(cpu_read8(c.visited_byte), 1);
                uint32_t marked = 0;
                for (uint32_t at = kMapVisited; at < kMapVisited + 0x400; at++) marked += cpu_read8(at);
                for (uint32_t at = kGameState + 9568; at < kGameState + 9568 + 256; at++) marked += cpu_read8(at);
                EXPECT_EQ(marked, 1u);
                const std::vector<Call> log = standins::calls();
                size_t k = expect_entry_calls(log, 0, false, 1);
                if (known) {
                    EXPECT_EQ(field16(5000), 7);
                    EXPECT_EQ(field16(5004), 3);
                    ASSERT_GT(log.size(), k);
                    EXPECT_EQ(log[k].callee, standins::kTrimActors);
                } else {
                    EXPECT_EQ(field16(5000), 3);
                    EXPECT_EQ(field16(4872 + 12), c.key);
                    EXPECT_EQ(field16(4874 + 12), 9);
                    EXPECT_EQ(field16(5004), 4);
                    ASSERT_GT(log.size(), k);
                    EXPECT_NE(log[k].callee, standins::kTrimActors);
                }
            }
        }
    });
}

// A new area: its scene directory file (the open map's or an area's) plays
// with prepare_player_control as its completion and the entry's argument,
// nothing is posted, the directory record becomes the current one, the
// progress block is cleared and the slot table emptied (after this entry's
// key went in); a new area inside remembers its number.
void new_area_plays_its_scene_directory() {
    struct Case {
        Place at;
        uint32_t name, record;
    };
    const Case cases[] = {{{0, 0, 4, 1, 3}, kMapDirectory, 6324}, {{2, 5, 0, 0, 0}, kAreaDirectory, 6358},
                          {{7, 1, 0, 0, 2}, kAreaDirectory, 6358}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "area " << c.at.area);
            Generator g(40 + c.at.area);
            scene(g, c.at, 0);
            std::vector<uint32_t> a = answers(6, false, 0);
            standins::reset(a);
            const Snapshot end = run(6, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            size_t k = expect_entry_calls(log, 6, false, 1);
            ASSERT_EQ(log.size(), k + 2);
            EXPECT_EQ(call_differs(log[k], standins::kPlayFile, 0x4A0000, c.name,
                                   {kGameState + c.record, kPrepareControl, 6}),
                      "");
            EXPECT_EQ(log[k + 1].callee, standins::kClearProgress);
            EXPECT_EQ(field(6392), kGameState + c.record);
            EXPECT_EQ(field16(5006), c.at.area);
            EXPECT_EQ(field16(5616), c.at.area ? c.at.area : 0x5555);
            EXPECT_EQ(field16(5004), 0);
            EXPECT_EQ(field16(4872 + 12), 0xFFFF);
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
        std::vector<uint32_t> a = answers(0, false, 0);
        a.pop_back();
        const size_t before = a.size();
        a.resize(before + 40, kFailed);
        standins::reset(a);
        mend_reset();  // the change logs once per run: each mode is a run here
        testing::internal::CaptureStderr();
        Snapshot end = run(0, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = standins::calls();
        size_t k = expect_entry_calls(log, 0, false, 8);
        EXPECT_EQ(log.size(), k + 1);
        EXPECT_NE(said.find("scene entry: the field wait of enter_scene failed 8 times"), std::string::npos) << said;

        a.resize(before);
        for (int n = 0; n < 4; n++) a.push_back(kFailed);
        a.push_back(1);
        scene(g, {0, 0, 1, 1, 0}, 0);
        standins::reset(a);
        end = run(0, interpreted);
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        k = expect_entry_calls(log, 0, false, 5);
        EXPECT_EQ(log.size(), k + 1);

        mend_use(nullptr, 0);
        a.resize(before);
        for (int n = 0; n < 11; n++) a.push_back(kFailed);
        a.push_back(1);
        scene(g, {0, 0, 1, 1, 0}, 0);
        standins::reset(a);
        end = run(0, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        k = expect_entry_calls(log, 0, false, 12);
        EXPECT_EQ(log.size(), k + 1);
    });
}

// Open map or an area, the same or another area than last time, the slot
// table partly filled with nearby keys, the argument 0, 1 or another; the
// waits' answers mostly the field, now and then a failure.
void state(const Routine&, const Round&, Generator& g) {
    const uint16_t area = static_cast<uint16_t>(g.below(3));
    const Place at{area, static_cast<uint16_t>(g.below(8)), static_cast<uint16_t>(g.below(6)),
                   static_cast<uint16_t>(g.below(4)), static_cast<uint16_t>(g.below(2) ? area : g.below(3))};
    scene(g, at, static_cast<uint16_t>(g.below(2)));
    for (uint32_t k = 0; k < 32; k++)
        if (g.below(3) == 0) put16(4872 + 4 * k, static_cast<uint16_t>(g.below(100)));
    put16(5004, static_cast<uint16_t>(g.below(32)));
    std::vector<uint32_t> a;
    for (int k = 0; k < 30; k++) a.push_back(g.below(4) ? 1 : (g.below(2) ? kFailed : g.any()));
    standins::reset(a);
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
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kData, kData + 0x100},
                     {kData + 0x0CC0, kData + 0x0CE0}},
        .ready = standins::install,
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
