// Loading a slot from the saved-game screen, and the special slot names
// that set the game's flags. Everything runs as it is: the slot's record is
// unpacked into the game, the leave is posted to the deferred-call queue
// and the click goes to the audio path of a kernel that answers it; the
// callees are watched.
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
using call_watch::Call;

constexpr uint32_t kName = kGameState + 9900;

constexpr uint32_t kWatched[] = {catalogue::entry_of("saved_game_load_nop"),
                                 catalogue::entry_of("unpack_saved_game_record"),
                                 catalogue::entry_of("post_deferred_call"),
                                 catalogue::entry_of("play_sound_map_entry"),
                                 catalogue::entry_of("drv_sd_loop"),
                                 catalogue::entry_of("drv_sm_out")};
enum Watched : uint32_t { kLoadNop = 1, kUnpackRecord, kPost, kSoundMapEntry, kSoundLoop, kSoundOut };

bool ready(std::string& error) {
    return call_watch::watch_calls(kWatched, error);
}

// The click: entry 0 of the screen's sound table, two sectors at 0x1200.
void put_click() {
    cpu_write32(kSoundTable, 0x1200);
    cpu_write16(kSoundTable + 4, 2);
}

// Bit `n` of a packed record, counted from the top bit of byte 0.
uint32_t bit(uint32_t record, uint32_t n) { return cpu_read8(record + n / 8) >> (7 - n % 8) & 1; }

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
                put_click();
                cpu_write16(data(0x54), active);
                cpu_write16(data(0xFEC), 0);
                cpu_write16(r(186), static_cast<uint16_t>(slot));
                cpu_write16(g(5114), 0x7777);
                // The saved progress names scene 5 - slot (word 158 of the
                // progress record is byte 37 of the packed record).
                const uint32_t rec = slot_record(slot);
                Generator::put(rec, "ALLKEYS");
                cpu_write8(rec + 37, static_cast<uint8_t>(5 - slot));
                Generator::put(g(4856), "before");
                call_watch::clear();
                const Snapshot end = run(kLoadSlot, 0x1111, 0x2222, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = call_watch::calls();
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
                EXPECT_EQ(end.cpu.a[1], 0xA00010u);
                if (!active) {
                    EXPECT_TRUE(log.empty());
                    EXPECT_EQ(cpu_read16(g(5114)), 0x7777);
                    EXPECT_EQ(posted_count(), 0u);
                    continue;
                }
                ASSERT_EQ(log.size(), 6u);
                EXPECT_EQ(log[0].who, static_cast<uint32_t>(kLoadNop));
                EXPECT_EQ(call_watch::differs(log[1], kUnpackRecord, rec, log[1].d1), "");
                EXPECT_EQ(call_watch::differs(log[2], kPost, kSceneForGame, kLeave, {0}), "");
                EXPECT_EQ(call_watch::differs(log[3], kSoundMapEntry, 0, kSounds, {kSoundTable, 2}), "");
                // The leave is queued with the scene's play as its tag.
                ASSERT_EQ(posted_count(), 1u);
                EXPECT_EQ(posted(0).tag, kSceneForGame);
                EXPECT_EQ(posted(0).function, kLeave);
                EXPECT_EQ(posted(0).argument, 0u);
                // The click: its two sectors at 0x1200 looped once over their
                // 36 groups on sound map 1 and sent out with the status block.
                const uint32_t sectors = 2;
                EXPECT_EQ(cpu_read32(kSoundMap + 10), kSounds + 0x1200);
                EXPECT_EQ(cpu_read16(kSoundMap + 26), 18 * sectors);
                EXPECT_EQ(cpu_read32(kSoundMap + 14), 2304 * sectors);
                EXPECT_EQ(call_watch::differs(log[4], kSoundLoop, kAudioPath, kSoundMapId, {0, 18 * sectors - 1, 1}), "");
                EXPECT_EQ(call_watch::differs(log[5], kSoundOut, kAudioPath, kSoundMapId, {g(6922)}), "");
                // The game takes the slot's saved values.
                EXPECT_EQ(cpu_read16(g(5114)), slot);
                EXPECT_EQ(cpu_read16(kProgress + 316), 5 - slot);
                EXPECT_EQ(cpu_read16(kProgress), bit(rec, 18 * 8));
                EXPECT_EQ(cpu_read16(kProgress + 250), bit(rec, 18 * 8 + 125));
                EXPECT_EQ(cpu_read8(kFlagArray), bit(rec, 39 * 8));
                EXPECT_EQ(cpu_read8(kFlagArray + 1055), bit(rec, 39 * 8 + 1055));
                EXPECT_EQ(cpu_read8(g(9823)), bit(rec, 172 * 8 + 255));
                EXPECT_EQ(cpu_read16(g(5108)), cpu_read16(rec + 204));
                EXPECT_EQ(cpu_read16(g(5106)), cpu_read16(rec + 206));
                EXPECT_EQ(cpu_read16(g(6904)), cpu_read8(rec + 212));
                EXPECT_EQ(cpu_read16(g(6906)), cpu_read8(rec + 213));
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
    for (uint32_t s = 0; s < 3; s++) {
        if (gen.below(2)) Generator::put(slot_record(s), names[gen.below(5)]);
        cpu_write8(slot_record(s) + 37, static_cast<uint8_t>(gen.below(8)));
    }
    put_click();
    call_watch::clear();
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
        .kernel = play::kernel_answer,
        .kernel_reset = play::kernel_reset,
        .ready = ready,
        .done = call_watch::stop_watching,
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
