// Save states and run-ahead in the middle of the sample game as a player
// meets it: the new game of the start-up is typed, saved and loaded on the
// saved-game screen, its first scene fades in, the pointer walks the player
// and button 2 opens the item screen (the input of the new game play).
//
// One run of that play takes quick saves where something is under way: a
// real-time play filling its lists, the screen's time-out alarm pending, the
// scene's transition running, both sound maps playing (one out, the other
// queued behind it) and the item screen open. Each state, loaded into the
// machine here, shows its situation; loaded into a fresh program that goes
// on with the same input, translated and with --interp, and with F4 into a
// program in the middle of another of them, it continues as the run that
// saved it: the same frames, memory and sound. (A picture and the sound of
// a field are taken as it ends, before the keys of the next: the load's own
// field still shows and sounds as the machine before it did, so the fields
// after it are compared.)
//
// The same play with run-ahead of 1 and 2 fields shows each field's picture
// that many fields early wherever the input stays the same over them, while
// its memory, sound, log and quick saves are those of the run without; so
// are those of the F4 loads under run-ahead 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_state.h"
#include "disc/cdfm.h"
#include "disc/disc_builder.h"
#include "disc/image.h"
#include "e2e/run_program.h"
#include "frontend/snapshot.h"
#include "fuzz/fuzz_support.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "os9/alarm.h"
#include "os9/boot.h"
#include "sample/sample_disc.h"
#include "sample/sample_dumps.h"
#include "sample/sample_save_screen.h"

namespace {
namespace sample_play_states_checks {

namespace fs = std::filesystem;

constexpr int kAfter = 100;      // fields compared after each save
constexpr int kEvery = 20;       // frames dumped; every save lies on a dump
constexpr int kPointerStep = 6;  // pointer units a field of motion moves
constexpr size_t kWavHeader = 44, kBytesPerField = 44100 / 50 * 4;  // 16-bit stereo at 50 fields a second
constexpr uint32_t kGamePointer = 0x140028;  // the long at data+0x28

// An entry of the script: from `field` on, `action` for `fields` fields.
struct Input {
    int field;
    char action;
    int fields;
};

// The new game play: on the saved-game screen the pointer goes to box 0
// (not offered yet) and back, two presses on box 3 type "AA", one on box 1
// saves the new game, one on box 0 loads it; in its scene the pointer walks
// the player right, up and left, button 2 opens the item screen and the
// pointer moves there down and right.
std::vector<Input> play_input() {
    const SampleSaveBox rest = sample_save_screen_box(3), end = sample_save_screen_box(1),
                        load = sample_save_screen_box(0);
    const int to_end = ((end.x0 + end.x1) / 2 - (rest.x0 + rest.x1) / 2) / kPointerStep;
    const int to_load = ((load.x0 + load.x1) / 2 - (rest.x0 + rest.x1) / 2) / kPointerStep;
    return {{1740, 'R', to_load}, {1755, '1', 3},  {1765, 'L', to_load}, {1800, '1', 3},  {1820, '1', 3},
            {1840, 'R', to_end},  {1870, '1', 3},  {2000, 'R', to_load}, {2020, '1', 3},  {2200, 'R', 10},
            {2240, 'U', 10},      {2280, 'L', 10}, {2330, '2', 3},   {2420, 'D', 10},   {2440, 'R', 10}};
}

// The script of the input of fields `from` to `from + length` (excluded)
// as seen from field `to` on: what began before and still lasts is cut to
// what remains, what lasts beyond is cut at the end.
std::string script_window(const std::vector<Input>& input, int from, int length, int to) {
    std::string script;
    for (const Input& in : input) {
        const int start = std::max(in.field, from), end = std::min(in.field + in.fields, from + length);
        if (start >= end) continue;
        script += std::to_string(start - from + to) + ":" + in.action + ":" + std::to_string(end - start) + ",";
    }
    return script;
}
std::string script_from(const std::vector<Input>& input, int from) { return script_window(input, from, 1 << 20, 0); }

// Whether the pointer input of fields a to b (both included) is the same.
bool input_steady(const std::vector<Input>& input, int a, int b) {
    const auto at = [&](int field) {
        std::string held;
        for (const Input& in : input)
            if (field >= in.field && field < in.field + in.fields) held += in.action;
        return held;
    };
    for (int field = a + 1; field <= b; field++)
        if (at(field) != at(a)) return false;
    return true;
}

// What holds in the machine as a state loaded it ("" when the situation
// does, else what is missing).
std::string real_time_play_filling() {
    const CdPlayState& play = cdfm_state.play;
    if (!play.active || play.pcb_address == 0) return "no play under way";
    return play.next_sector < play.end_sector ? "" : "the play has read its last sector";
}

std::string alarm_pending() {
    for (const AlarmRecord& alarm : alarm_state.table)
        if (alarm.active && alarm.owner_pid != 0 && alarm.due_time > cpu.clock) return "";
    return "no alarm pending";
}

// The transition's completion is posted at its end (GameState+4768), and a
// shrink moves its window (word GameState+4766) from line 240 up to 0.
std::string transition_running() {
    const uint32_t game = cpu_read32(kGamePointer);
    if (game == 0 || cpu_read32(game + 4768) == 0) return "no transition completion pending";
    const int window = static_cast<int16_t>(cpu_read16(game + 4766));
    return window > 0 && window < 240 ? "" : "the window at line " + std::to_string(window);
}

std::string both_sound_maps_playing() {
    const SoundMapPlayState &out = audio_state.current, &queued = audio_state.queued;
    if (!out.active || !queued.active) return "not both sound-map outputs active";
    return out.map_id != queued.map_id ? "" : "the same map out and queued";
}

// The item screen's picture buffer in the long at data+0x2C (GameState+166's
// buffer, 65856 on), its pointer handling at data+0xF32.
std::string item_screen_open() {
    const uint32_t game = cpu_read32(kGamePointer);
    if (game == 0 || cpu_read32(0x14002c) != cpu_read32(game + 166) + 65856) return "no item screen picture";
    return cpu_read32(cpu_read32(game + 6780) + 26) == 0x140f32u ? "" : "the item screen's pointer handling not set";
}

struct Situation {
    const char* name;
    int field;  // of the script, where the save is taken; ascending, each on a dump
    std::string (*holds)();
};

constexpr Situation kSituations[] = {
    {"a real-time play filling its lists", 300, real_time_play_filling},
    {"an alarm pending", 1760, alarm_pending},
    {"a transition running", 2080, transition_running},
    {"both sound maps playing", 2160, both_sound_maps_playing},
    {"the item screen open", 2400, item_screen_open},
};
constexpr int kFields = kSituations[std::size(kSituations) - 1].field + kAfter;
static_assert(std::all_of(std::begin(kSituations), std::end(kSituations),
                          [](const Situation& s) { return s.field % kEvery == 0; }));

std::string dump_name(const char* kind, int field) {
    char text[40];
    std::snprintf(text, sizeof text, "%s_%06d.%s", kind, field, std::string(kind) == "ram" ? "bin" : "bmp");
    return text;
}

// Whether two recordings hold the same sound in the fields after a load at
// field `load` of the one and the save at field `saved` of the other.
bool same_sound_after(const std::vector<uint8_t>& loaded, int load, const std::vector<uint8_t>& saving, int saved) {
    const auto at = [](const std::vector<uint8_t>& wav, int field) { return wav.begin() + kWavHeader + field * kBytesPerField; };
    return std::equal(at(loaded, load + 1), at(loaded, load + kAfter), at(saving, saved + 1));
}

struct Place {
    fs::path folder;
    fs::path saves() const { return folder / "saves"; }
    std::vector<uint8_t> dump(const std::string& name) const { return sample_dump_read((saves() / name).string()); }
    std::vector<uint8_t> sound() const { return test_read_bytes((folder / "sound.wav").string()); }
};

// Whether the dump `name` of the one run and `other_name` of the other are
// there and hold the same bytes.
::testing::AssertionResult same_dump(const Place& place, const std::string& name, const Place& other,
                                     const std::string& other_name) {
    const std::vector<uint8_t> bytes = place.dump(name);
    if (bytes.empty()) return ::testing::AssertionFailure() << name << " missing";
    if (bytes != other.dump(other_name)) return ::testing::AssertionFailure() << name << " differs from " << other_name;
    return ::testing::AssertionSuccess();
}

// A headless run of the program in a folder of its own, its dumps packed.
int run_in(const Place& place, const std::string& cue, const std::vector<std::string>& options) {
    const fs::path program = place.folder / fs::path(MARROWDEEP_PROGRAM).filename();
    if (!fs::exists(program)) test_place_program(place.folder);
    std::vector<std::string> arguments = {"--headless", "--no-update", "--pack-dumps", "--wav",
                                          (place.folder / "sound.wav").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(cue);
    return e2e_run_program(program.string(), arguments, place.folder.string(), (place.folder / "out.txt").string());
}

// The play taken once for both tests: quick saves at the situations' fields
// (slot k at the k-th, the next slot a field on), frames dumped every
// kEvery fields, memory too.
struct PlayedRun {
    std::string folder, cue;
    std::vector<Input> input;
    Place plain;
    int status = -1;
};

std::string save_keys() {
    std::string keys;
    for (const Situation& s : kSituations) keys += std::to_string(s.field) + ":s," + std::to_string(s.field + 1) + ":n,";
    return keys;
}

class SamplePlayStates : public ::testing::Test {
protected:
    static PlayedRun* run;

    static void SetUpTestSuite() {
        run = new PlayedRun;
        run->folder = test_temp_folder();
        sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), run->folder,
                          "sample");
        run->cue = (fs::path(run->folder) / "sample.cue").string();
        run->input = play_input();
        run->plain = Place{fs::path(run->folder) / "plain"};
        run->status = run_in(run->plain, run->cue,
                             {"--frames", std::to_string(kFields), "--script", save_keys() + script_from(run->input, 0),
                              "--dump", std::to_string(kEvery), "--ramdump", std::to_string(kEvery)});
    }
    static void TearDownTestSuite() {
        test_remove_folder(run->folder);
        delete run;
        run = nullptr;
    }

    void SetUp() override {
        ASSERT_EQ(run->status, 0) << test_read_text(run->plain.saves() / "recomp.log");
    }
};
PlayedRun* SamplePlayStates::run = nullptr;

std::string quick_save(const Place& place, size_t slot) {
    return (place.saves() / ("quicksave_" + std::to_string(slot) + ".state")).string();
}

// The states loaded with F4 one after another into a running program, each
// in the middle of the one before's continuation (the first in the
// start-up): slot k at field chain_load(k), followed by the input that
// followed its save.
constexpr int kChainStart = 40, kChainEvery = kAfter + 2 * kEvery;
constexpr int kChainFields = kChainStart + static_cast<int>(std::size(kSituations)) * kChainEvery;
int chain_load(size_t slot) { return kChainStart + static_cast<int>(slot) * kChainEvery; }

// The chain in `chain`, whose saves folder gets the play's quick saves, with
// memory dumped every kEvery fields and `options` added.
int run_chain(const PlayedRun& run, const Place& chain, std::vector<std::string> options) {
    fs::create_directories(chain.saves());
    std::string script;
    for (size_t slot = 0; slot < std::size(kSituations); slot++) {
        // Read by the chain, never written in place.
        test_link_or_copy(quick_save(run.plain, slot), quick_save(chain, slot));
        const int load = chain_load(slot);
        script += std::to_string(load) + ":l," + std::to_string(load + 1) + ":n," +
                  script_window(run.input, kSituations[slot].field, kChainEvery, load);
    }
    options.insert(options.end(), {"--frames", std::to_string(kChainFields), "--script", script, "--ramdump",
                                   std::to_string(kEvery)});
    return run_in(chain, run.cue, options);
}

// The machine here booted on the sample disc, as the program brings it up
// before the game starts, so that the run's states load into it.
bool boot_on_disc(const std::string& image) {
    fuzz_boot_kernel(true);
    audio_init();
    if (disc_open_image(image.c_str()) != 0) return false;
    uint8_t* module = nullptr;
    uint32_t size = 0;
    const DiscFileEntry* entry = disc_file_lookup("cdi_marrowdeep");
    if (!entry || disc_read_file(entry, &module, &size) != 0 || !module) return false;
    snapshot_set_program_module(module, size);
    std::free(module);
    return true;
}

TEST_F(SamplePlayStates, StatesSavedInTheMiddleOfEverythingHoldItAndGoOnAsTheRunThatSavedThem) {
    // Each state holds its situation.
    {
        const std::string saves = fuzz_folder("sample_play_states");
        FuzzScope scope(saves, 0);
        ASSERT_TRUE(boot_on_disc((fs::path(run->folder) / "sample.bin").string()));
        for (size_t slot = 0; slot < std::size(kSituations); slot++) {
            const Situation& s = kSituations[slot];
            std::string why;
            ASSERT_EQ(snapshot_load_file(quick_save(run->plain, slot), &why), kSnapshotOk) << s.name << ": " << why;
            EXPECT_EQ(s.holds(), "") << "saved at field " << s.field << " for " << s.name;
        }
        disc_reset();
    }

    const std::vector<uint8_t> sound = run->plain.sound();
    ASSERT_GE(sound.size(), kWavHeader + kFields * kBytesPerField);
    for (size_t slot = 0; slot < std::size(kSituations); slot++) {
        const Situation& s = kSituations[slot];
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + ", saved at field " + std::to_string(s.field) +
                         (interpreted ? ", loaded with --interp" : ", loaded translated"));
            const Place loaded{fs::path(run->folder) / ("loaded" + std::to_string(slot) + (interpreted ? "i" : "t"))};
            std::vector<std::string> options = {"--frames", std::to_string(kAfter), "--load-state",
                                                quick_save(run->plain, slot), "--script",
                                                script_from(run->input, s.field), "--dump", std::to_string(kEvery),
                                                "--ramdump", std::to_string(kAfter)};
            if (interpreted) options.push_back("--interp");
            ASSERT_EQ(run_in(loaded, run->cue, options), 0) << test_read_text(loaded.saves() / "recomp.log");
            EXPECT_NE(test_read_text(loaded.saves() / "recomp.log").find("--load-state " + quick_save(run->plain, slot) + ": ok"),
                      std::string::npos);
            // The loaded run's field k is the saving run's field + k.
            for (int k = kEvery; k <= kAfter; k += kEvery)
                EXPECT_TRUE(same_dump(loaded, dump_name("frame", k), run->plain, dump_name("frame", s.field + k)));
            EXPECT_TRUE(same_dump(loaded, dump_name("ram", kAfter), run->plain, dump_name("ram", s.field + kAfter)));
            const std::vector<uint8_t> heard = loaded.sound();
            ASSERT_GE(heard.size(), kWavHeader + kAfter * kBytesPerField);
            EXPECT_TRUE(same_sound_after(heard, 0, sound, s.field)) << "the sound of the fields after the load";
        }
    }

    // The same states loaded with F4 one after another into a running
    // program, translated and with --interp.
    for (const bool interpreted : {false, true}) {
        const Place chain{fs::path(run->folder) / (interpreted ? "chaini" : "chaint")};
        std::vector<std::string> options = {"--dump", std::to_string(kEvery)};
        if (interpreted) options.push_back("--interp");
        ASSERT_EQ(run_chain(*run, chain, options), 0) << test_read_text(chain.saves() / "recomp.log");
        const std::string chain_log = test_read_text(chain.saves() / "recomp.log");
        const std::vector<uint8_t> chain_sound = chain.sound();
        ASSERT_GE(chain_sound.size(), kWavHeader + kChainFields * kBytesPerField);
        for (size_t slot = 0; slot < std::size(kSituations); slot++) {
            const Situation& s = kSituations[slot];
            const int load = chain_load(slot);
            SCOPED_TRACE(std::string(s.name) + ", loaded with F4 at field " + std::to_string(load) +
                         (interpreted ? " with --interp" : " translated"));
            EXPECT_NE(chain_log.find("LOADED SLOT " + std::to_string(slot)), std::string::npos);
            EXPECT_EQ(chain_log.find("module map: --interp: all") != std::string::npos, interpreted);
            for (int k = kEvery; k <= kAfter; k += kEvery)
                EXPECT_TRUE(same_dump(chain, dump_name("frame", load + k), run->plain, dump_name("frame", s.field + k)));
            EXPECT_TRUE(same_dump(chain, dump_name("ram", load + kAfter), run->plain, dump_name("ram", s.field + kAfter)));
            EXPECT_TRUE(same_sound_after(chain_sound, load, sound, s.field)) << "the sound of the fields after the load";
        }
    }
}

TEST_F(SamplePlayStates, RunAheadShowsThePicturesEarlyAndLeavesMemorySoundLogAndSavesAsTheyWere) {
    const std::string plain_log = test_read_text(run->plain.saves() / "recomp.log");
    const std::vector<uint8_t> plain_sound = run->plain.sound();
    for (const int ahead : {1, 2}) {
        SCOPED_TRACE("run-ahead " + std::to_string(ahead));
        const Place place{fs::path(run->folder) / ("ahead" + std::to_string(ahead))};
        // Frames dumped `ahead` fields before the plain run's, memory with it.
        ASSERT_EQ(run_in(place, run->cue,
                         {"--frames", std::to_string(kFields), "--runahead", std::to_string(ahead), "--script",
                          save_keys() + script_from(run->input, 0), "--dump", std::to_string(kEvery), "--dump-from",
                          std::to_string(kEvery - ahead), "--ramdump", std::to_string(kAfter)}),
                  0)
            << test_read_text(place.saves() / "recomp.log");
        EXPECT_EQ(test_read_text(place.saves() / "recomp.log"), plain_log);
        EXPECT_TRUE(place.sound() == plain_sound);
        // Run-ahead holds the field's input for the fields it runs ahead, so
        // the pictures agree where the input does not change. A field that
        // would change a store file is run for real instead, and the next
        // `ahead` fields show their own pictures: the store's creation at
        // the start-up and the new game's save each may cost one dump.
        int early = 0;
        std::string held;
        for (int field = kEvery; field <= kFields; field += kEvery) {
            if (!input_steady(run->input, field - ahead - 1, field + 1)) continue;
            ASSERT_FALSE(place.dump(dump_name("frame", field - ahead)).empty()) << field - ahead;
            if (same_dump(place, dump_name("frame", field - ahead), run->plain, dump_name("frame", field)))
                early++;
            else
                held += " " + std::to_string(field);
        }
        EXPECT_GE(early, kFields / kEvery / 2);
        EXPECT_LE(std::count(held.begin(), held.end(), ' '), 2) << "pictures not early at" << held;
        for (int field = kAfter; field <= kFields; field += kAfter)
            EXPECT_TRUE(same_dump(place, dump_name("ram", field), run->plain, dump_name("ram", field)));
        for (size_t slot = 0; slot < std::size(kSituations); slot++)
            EXPECT_TRUE(test_read_bytes(quick_save(place, slot)) == test_read_bytes(quick_save(run->plain, slot)))
                << "quick save " << slot;
    }

    // Loads with F4 under run-ahead 2: memory, sound and log as without.
    const Place chain{fs::path(run->folder) / "chain"}, chain_ahead{fs::path(run->folder) / "chain_ahead"};
    ASSERT_EQ(run_chain(*run, chain, {}), 0) << test_read_text(chain.saves() / "recomp.log");
    ASSERT_EQ(run_chain(*run, chain_ahead, {"--runahead", "2"}), 0) << test_read_text(chain_ahead.saves() / "recomp.log");
    EXPECT_EQ(test_read_text(chain_ahead.saves() / "recomp.log"), test_read_text(chain.saves() / "recomp.log"));
    EXPECT_TRUE(chain_ahead.sound() == chain.sound());
    for (int field = kEvery; field <= kChainFields; field += kEvery)
        EXPECT_TRUE(same_dump(chain_ahead, dump_name("ram", field), chain, dump_name("ram", field)));
}

}  // namespace sample_play_states_checks
}  // namespace
