// Loading a slot from the saved-game screen, and the special slot names
// that set the game's flags. The store's routines, the leave's callees and
// the click are stand-ins; string_copy and string_compare run as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace save_screen_load_table {
namespace {

using namespace save_screen;
using standins::Call;
using standins::call_differs;

constexpr uint32_t kName = kGameState + 9900;

bool ready(std::string& error) { return standins::install_with_saved_game_screen({kStringCopy}, error); }

// Each name against the four special ones, the flags of an earlier load
// cleared first: the first two set a bit each of word +5622, the third
// sets both, the fourth sets word +5620; a prefix or a longer name is no
// match.
void special_names_set_the_flags() {
    struct Name {
        const char* text;
        uint16_t flags5622, flag5620;
    };
    const Name names[] = {{"ALLKEYS", 2, 0},  {"MAXHEALTH", 1, 0}, {"BOTHBITS", 3, 0}, {"NODEFEAT", 0, 1},
                          {"HERO", 0, 0},     {"ALLKEY", 0, 0},    {"NODEFEATS", 0, 0}, {"", 0, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Name& n : names) {
            SCOPED_TRACE(n.text);
            Generator gen(81);
            screen(gen);
            Generator::put(kName, n.text);
            cpu_write16(g(5620), 0x5555);
            cpu_write16(g(5622), 0xAAA8);
            const Snapshot end = run(kSpecialName, kName, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read16(g(5622)), n.flags5622);
            EXPECT_EQ(cpu_read16(g(5620)), n.flag5620);
            EXPECT_EQ(end.cpu.d[0] == 0, n.flag5620 == 1);  // the last comparison's result
            EXPECT_EQ(end.cpu.d[1], 0x2222);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// Inactive: nothing at all. Active: the selected slot becomes the game's,
// its record is unpacked, the restored progress names the scene (from the
// table at data+0xC8A), the leave is asked for with the scene's play to
// follow, and the click ends it.
void loading_a_slot_leaves_towards_its_scene() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t active : {0, 1})
            for (uint32_t slot = 0; slot < 3; slot++) {
                SCOPED_TRACE(active * 16 + slot);
                Generator gen(91 + slot);
                screen(gen);
                cpu_write16(data(0x54), active);
                cpu_write16(data(0xFEC), 0);
                cpu_write16(r(186), static_cast<uint16_t>(slot));
                cpu_write16(g(5114), 0x7777);
                cpu_write16(kProgress + 316, static_cast<uint16_t>(5 - slot));
                Generator::put(slot_record(slot), "ALLKEYS");
                Generator::put(g(4856), "before");
                standins::reset();
                const Snapshot end = run(kLoadSlot, 0x1111, 0x2222, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
                EXPECT_EQ(end.cpu.a[1], 0xA00010u);
                if (!active) {
                    EXPECT_TRUE(log.empty());
                    EXPECT_EQ(cpu_read16(g(5114)), 0x7777);
                    continue;
                }
                ASSERT_EQ(log.size(), 4u);
                EXPECT_EQ(log[0].callee, standins::kLoadNop);
                EXPECT_EQ(call_differs(log[1], standins::kUnpackRecord, slot_record(slot), log[1].d1), "");
                EXPECT_EQ(call_differs(log[2], standins::kPost, kSceneForGame, kLeave, {0}), "");
                EXPECT_EQ(call_differs(log[3], standins::kSoundMapEntry, 0, kSounds, {kSoundTable, 2}), "");
                EXPECT_EQ(cpu_read16(g(5114)), slot);
                std::string scene;
                for (uint32_t k = 0; cpu_read8(g(4856) + k) != 0 && k < 16; k++)
                    scene += static_cast<char>(cpu_read8(g(4856) + k));
                EXPECT_EQ(scene, "room3" + std::to_string(5 - slot));
                EXPECT_EQ(cpu_read16(g(5622)), 2);
                EXPECT_EQ(cpu_read16(data(0xFEC)), 1);
                EXPECT_EQ(cpu_read16(data(0x54)), 0);
            }
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    screen(gen);
    cpu_write16(data(0x54), static_cast<uint16_t>(gen.below(2)));
    cpu_write16(data(0xFEC), static_cast<uint16_t>(gen.below(3)));
    const char* names[] = {"ALLKEYS", "MAXHEALTH", "BOTHBITS", "NODEFEAT", "HERO"};
    Generator::put(kName, names[gen.below(5)]);
    for (uint32_t s = 0; s < 3; s++)
        if (gen.below(2)) Generator::put(slot_record(s), names[gen.below(5)]);
    answers(gen);
}

void name_in_d0(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(kName);
    cpu.d[1] = static_cast<int32_t>(gen.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "save_screen_load",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"check_special_slot_name", kSpecialName, name_in_d0},
                     {"save_screen_load_slot", kLoadSlot, tag_and_record}},
        .rounds = 8,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"SpecialNamesSetTheFlags", special_names_set_the_flags},
                  {"LoadingASlotLeavesTowardsItsScene", loading_a_slot_leaves_towards_its_scene}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace save_screen_load_table
}  // namespace differential
