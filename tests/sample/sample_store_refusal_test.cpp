// The sample game's saved-game store when the host refuses it for a moment,
// as a backup, a sync or a virus scan that holds saves/nvr_mdeep.nvri does,
// played translated and with --interp by the program built with made-up host
// refusals (harness/refusing_program_main.cpp). The store holds a saved game
// in slot 1, and the new game of the start-up's saved-game screen is saved
// into slot 0. Wherever in the run the host refuses three calls in a row on
// the store (its opens, its reads, the renames that put a new version in its
// place), slot 1 stays in the store byte for byte: the store ends either as
// the new game saved into it or as it was, nothing is moved aside and the run
// goes on to its end. A store that the host would not let the saved-game
// screen read is left as it is for the run, even once the host allows it
// again: its slots show empty and the new game is not saved over it. A save
// that did not reach the disk is told to the player on the message line, a
// store held back as saving off until the game starts again, and nothing
// else is. A refusal met only in a field run ahead is none.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/message_line.h"
#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_message_line.h"
#include "sample/sample_store.h"

namespace {
namespace sample_store_refusal_checks {

namespace fs = std::filesystem;

const std::string kAside = std::string(kSampleStore) + ".unreadable";
const std::string kHeld = "saved games: the host would not let the store nvr_mdeep.nvri be read (";

struct Place {
    std::string folder;

    explicit Place(const std::string& where) : folder(where) {
        fs::create_directories(folder);
        sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder,
                          "sample");
    }
    std::string saves(bool interpreted) const { return sample_run_saves(folder, interpreted); }
    // Both modes' saves folders emptied, with `store` in them ("" for none).
    void start_with(const std::string& store) const {
        for (const bool interpreted : {false, true}) {
            fs::remove_all(saves(interpreted));
            fs::create_directories(saves(interpreted));
            if (!store.empty()) test_write_text(saves(interpreted) + "/" + kSampleStore, store);
        }
    }
    std::string file(bool interpreted, const std::string& name) const {
        return test_read_text(fs::path(saves(interpreted)) / name);
    }
    // The saves folder's files but the pictures that --dump-shows writes
    // (packed, or as files).
    std::set<std::string> listing(bool interpreted) const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(saves(interpreted))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("show_", 0) != 0 && name != "dumps.pack") names.insert(name);
        }
        return names;
    }
    // The new game played by the refusing program under `rules`
    // ("FILE:CALLS:FIRST-LAST"), with `options` of the program's.
    std::array<SampleRun, 2> play(const std::vector<std::string>& rules,
                                  const std::vector<std::string>& options = {}) const {
        std::vector<std::string> arguments = {"--script", sample_new_game_script()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        for (const std::string& rule : rules) {
            arguments.push_back("--refuse");
            arguments.push_back(rule);
        }
        return sample_run_both_modes(folder, "sample", kSampleNewGameFields, arguments, test_refusing_program_path());
    }
};

std::string slot(const std::string& store, uint32_t n) {
    return store.substr(sample_store_data(store) + kSampleRecordSize * n, kSampleRecordSize);
}

std::string with_slot(std::string store, uint32_t n, const std::string& record) {
    store.replace(sample_store_data(store) + kSampleRecordSize * n, kSampleRecordSize, record);
    return sample_store_with_check_word(store);
}

// The new game saved into the store the saved-game screen makes when there
// is none (the same in both modes; played once per test process).
const std::string& made_store() {
    static const std::string made = [] {
        const Place place(test_temp_folder());
        place.start_with("");
        for (const SampleRun& run : place.play({})) EXPECT_EQ(run.status, 0) << run.log;
        std::string store = place.file(false, kSampleStore);
        EXPECT_EQ(place.file(true, kSampleStore), store);
        test_remove_folder(place.folder);
        return store;
    }();
    return made;
}

// How many calls the refusing program's rules counted, from its report.
int counted(const SampleRun& run) {
    const size_t at = run.output.find(" counted ");
    return at == std::string::npos ? -1 : std::stoi(run.output.substr(at + 9));
}

// How many opens of the store the log shows before `at`.
int opens_before(const std::string& log, size_t at) {
    int opens = 0;
    for (size_t i = log.find("I$Open '/nvr/mdeep.nvri'"); i < at; i = log.find("I$Open '/nvr/mdeep.nvri'", i + 1))
        opens++;
    return opens;
}

const std::set<std::string> kStoreAlone = {"nvr_csd", kSampleStore, "recomp.log"};

const std::string kSavesOff = "SAVES OFF: RESTART THE GAME";

// The message line's words for a save that did not reach the disk, or for
// a store held back.
bool told_not_saved(const SampleRun& run) {
    return run.log.find(" - NOT SAVED") != std::string::npos || run.log.find(kSavesOff) != std::string::npos;
}

// The texts the message line shows of the store, which a field run ahead
// may draw without a log line (its lines are muted).
std::vector<std::string> store_texts() {
    std::vector<std::string> texts;
    for (const std::string& text : message_line_texts())
        if (text.rfind("SAVES", 0) == 0) texts.push_back(text);
    return texts;
}

// The new game saved into a store the screen makes (`made`): its slot 0,
// renamed and changed, is the saved game of slot 1 (`saved_game`) in the
// store the runs find (`before`), whose slot 0 is empty; `after`, the new
// game saved into slot 0 of it.
struct StoresAroundANewGame {
    std::string saved_game, before, after;
};
StoresAroundANewGame stores_around_a_new_game(const std::string& made) {
    const std::string new_game = slot(made, 0);
    std::string saved_game = new_game;
    saved_game.replace(0, 3, std::string("BB", 3));
    saved_game[100] = static_cast<char>(saved_game[100] ^ 0x5A);
    const std::string before = with_slot(with_slot(made, 1, saved_game), 0, slot(made, 2));
    return {saved_game, before, with_slot(before, 0, new_game)};
}

TEST(SampleStoreRefusal, AStoreTheHostRefusesForAMomentKeepsItsSavedGames) {
    const std::string& made = made_store();
    ASSERT_GT(made.size(), 3 * kSampleRecordSize);
    const Place place(test_temp_folder());
    const auto [saved_game, before, after] = stores_around_a_new_game(made);

    // Without a refusal the new game goes into slot 0. The calls on the
    // store are counted: a handful, where each byte read was a host open.
    place.start_with(before);
    const std::array<SampleRun, 2> counting = place.play({std::string(kSampleStore) + ":orn:0-0"});
    for (const bool interpreted : {false, true}) {
        ASSERT_EQ(counting[interpreted].status, 0) << counting[interpreted].log;
        ASSERT_EQ(place.file(interpreted, kSampleStore), after);
    }
    for (const SampleRun& run : counting) EXPECT_FALSE(told_not_saved(run)) << run.log;
    const int calls = counted(counting[0]);
    ASSERT_GT(calls, 0) << counting[0].output;
    EXPECT_EQ(counted(counting[1]), calls);
    EXPECT_LE(calls, 12);

    int held = 0;
    for (int first = 1; first <= calls; first++) {
        SCOPED_TRACE("calls " + std::to_string(first) + " to " + std::to_string(first + 2) + " refused");
        place.start_with(before);
        const std::array<SampleRun, 2> runs =
            place.play({std::string(kSampleStore) + ":orn:" + std::to_string(first) + "-" + std::to_string(first + 2)});
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            const SampleRun& run = runs[interpreted];
            ASSERT_EQ(run.status, 0) << run.log;
            const std::string store = place.file(interpreted, kSampleStore);
            EXPECT_EQ(slot(store, 1), saved_game) << "slot 1 kept";
            EXPECT_TRUE(store == after || store == before) << "the new game saved, or the store as it was";
            // Told when the new game was not saved, or when a screen after
            // the save met a store it holds back; never else.
            EXPECT_EQ(told_not_saved(run), store == before || run.log.find(kHeld) != std::string::npos) << run.log;
            EXPECT_EQ(place.listing(interpreted), kStoreAlone) << "nothing moved aside, nothing left beside it";
            // Held back by the saved-game screen's load (the second open of
            // the run, after the start-up's), before the new game is saved.
            const size_t held_at = run.log.find(kHeld);
            if (held_at != std::string::npos && opens_before(run.log, held_at) <= 2) {
                held += !interpreted;
                EXPECT_EQ(store, before) << "no save over slots the player was shown empty";
                EXPECT_NE(run.log.find("the store did not open for a save (error 214)", held_at), std::string::npos)
                    << run.log;
                // At the screen and at the save it keeps out: what to do.
                const size_t off = run.log.find(kSavesOff, held_at);
                EXPECT_NE(off, std::string::npos) << run.log;
                EXPECT_NE(run.log.find(kSavesOff, off + 1), std::string::npos) << run.log;
                EXPECT_EQ(run.log.find(" - NOT SAVED"), std::string::npos) << run.log;
            }
        }
        EXPECT_EQ(place.file(false, kSampleStore), place.file(true, kSampleStore));
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    }
    EXPECT_GT(held, 0) << "a refusal that the saved-game screen met";
    test_remove_folder(place.folder);
}

// With run-ahead (a window's default), each field is run ahead before it is
// run for real, and each open of the store with it. A refusal the host makes
// only while a field runs ahead, its three tries all there, is none of the
// run's: whichever open it meets (the start-up's, the saved-game screen's
// read, the new game's save, the screen's read after it), the run goes as
// without it, in both modes alike: the same log, the new game saved into
// slot 0, slot 1 kept, the store not held back, and nothing on the message
// line, where a field run ahead draws what it tells without a log line.
TEST(SampleStoreRefusal, ARefusalMetOnlyInAFieldRunAheadChangesNothing) {
    const std::string& made = made_store();
    ASSERT_GT(made.size(), 3 * kSampleRecordSize);
    const Place place(test_temp_folder());
    const auto [saved_game, before, after] = stores_around_a_new_game(made);
    // Every 40th picture as presented: a message stays 99 fields.
    const std::vector<std::string> options = {"--runahead", "1", "--dump-shows", "40"};
    const auto shows_nothing = [&](const SampleRun& run, bool interpreted) {
        EXPECT_FALSE(told_not_saved(run)) << run.log;
        for (const std::string& text : store_texts())
            EXPECT_EQ(sample_shows_with_message(place.saves(interpreted), text), 0) << text;
    };

    place.start_with(before);
    const std::array<SampleRun, 2> healthy = place.play({std::string(kSampleStore) + ":o:0-0"}, options);
    for (const bool interpreted : {false, true}) {
        ASSERT_EQ(healthy[interpreted].status, 0) << healthy[interpreted].log;
        ASSERT_EQ(place.file(interpreted, kSampleStore), after);
        shows_nothing(healthy[interpreted], interpreted);
    }
    // Each open of the store counted twice: ahead, then for real; the odd
    // ones are those of the fields run ahead.
    const int calls = counted(healthy[0]);
    EXPECT_EQ(counted(healthy[1]), calls);
    ASSERT_EQ(calls, 2 * opens_before(healthy[0].log, std::string::npos)) << healthy[0].log;
    ASSERT_GE(calls, 8);

    for (int first = 1; first < calls; first += 2) {
        SCOPED_TRACE("calls " + std::to_string(first) + " to " + std::to_string(first + 2) + " refused");
        place.start_with(before);
        const std::array<SampleRun, 2> runs =
            place.play({std::string(kSampleStore) + ":o:" + std::to_string(first) + "-" + std::to_string(first + 2)},
                       options);
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            const SampleRun& run = runs[interpreted];
            ASSERT_EQ(run.status, 0) << run.log;
            // The open ahead tried three times, the real one once.
            EXPECT_EQ(counted(run), calls + 2) << "met in a field ahead only";
            EXPECT_EQ(place.file(interpreted, kSampleStore), after) << "the new game saved, slot 1 kept";
            EXPECT_EQ(place.listing(interpreted), kStoreAlone);
            shows_nothing(run, interpreted);
            EXPECT_EQ(sample_machine_lines(run.log), sample_machine_lines(healthy[interpreted].log));
        }
    }
    test_remove_folder(place.folder);
}

// Saves the host will not let reach the disk: the store's opens refused
// (the saved-game screen meets a store it cannot read and holds it back for
// the run), from the start of the run to its end or only at its first
// reads, as a backup or a scan that holds the store for a tenth of a second
// does; the renames that would put its new version in place, the flushes of
// that version to the disk. The new game is not saved, the store stays byte
// for byte, and the player is told so on the message line, in both modes
// alike: a save that failed with what the host refused, a store held back
// with what to do (only a new start lifts the hold, however soon the host
// lets the store go). The log gives the file and the host's words.
TEST(SampleStoreRefusal, ASaveThatDoesNotReachTheDiskIsShownToThePlayer) {
    const std::string& made = made_store();
    ASSERT_GT(made.size(), 3 * kSampleRecordSize);
    const Place place(test_temp_folder());
    const std::string before = with_slot(made, 0, slot(made, 2));
    const std::string not_saved = "saved games: the game was not saved in nvr_mdeep.nvri: ";
    const std::string held = not_saved + "nvr_mdeep.nvri is held back for this run: ";
    const struct {
        const char* name;
        std::string rule;
        std::string message;
        std::string logged;
    } cases[] = {
        {"opens refused", std::string(kSampleStore) + ":o:1-1000000", kSavesOff, held},
        // The start-up's open and the screen's read, three tries each.
        {"the first six opens refused", std::string(kSampleStore) + ":o:1-6", kSavesOff, held},
        {"renames refused", std::string(kSampleStore) + ":n:1-1000000", "SAVES: FILE IN USE - NOT SAVED", not_saved},
        {"flushes refused", "nvrtmp_mdeep.nvri:f:1-1000000", "SAVES: DISK ERROR - NOT SAVED", not_saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place.start_with(before);
        // Every 40th picture as presented: the message stays 99 fields.
        const std::vector<std::string> arguments = {"--script", sample_new_game_script(), "--refuse", c.rule,
                                                    "--dump-shows", "40"};
        const std::array<SampleRun, 2> runs = sample_run_both_modes(place.folder, "sample", kSampleNewGameFields,
                                                                    arguments, test_refusing_program_path());
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            const SampleRun& run = runs[interpreted];
            ASSERT_EQ(run.status, 0) << run.log;
            EXPECT_NE(run.log.find(c.message), std::string::npos) << run.log;
            const size_t logged = run.log.find(c.logged);
            EXPECT_NE(logged, std::string::npos) << run.log;
            if (logged != std::string::npos) {
                EXPECT_NE(run.log.compare(logged + c.logged.size(), 1, "\n"), 0) << "the host's words";
            }
            EXPECT_EQ(place.file(interpreted, kSampleStore), before) << "nothing lost";
            EXPECT_GT(sample_shows_with_message(place.saves(interpreted), c.message), 0) << "on the message line";
            for (const std::string& text : store_texts()) {
                if (text != c.message) {
                    EXPECT_EQ(run.log.find(text), std::string::npos) << run.log;
                }
            }
        }
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    }
    test_remove_folder(place.folder);
}

// The store where the host will not let it be made, from the first start
// on: a saves folder that may not be written (the host's own permissions;
// at a first start, and at a later one that finds the configuration and a
// quick save of an earlier start there), a disk the host says is full, a
// rename the host refuses. The game starts and plays on (the configuration
// it reads to start is kept for the run when it cannot be written, and the
// log says so once), quick saves load, and every save that fails says why
// in the host's words, the new game's on the message line: NO PERMISSION
// (said as the game starts too, the configuration refused),
// DISK FULL, FILE IN USE, never STORE MISSING, which is for a store that
// was read and is gone since. Nothing is left in the saves folder that was
// not there, and what was there stays byte for byte.
TEST(SampleStoreRefusal, AStoreTheHostWillNotLetBeMadeIsToldInItsWords) {
    const Place place(test_temp_folder());
    const std::string slot = "quicksave_0.state";
    // An earlier start, before the folder was made read-only: the
    // configuration, and a quick save at field 100.
    const auto earlier_start = [&] {
        place.start_with("");
        const std::array<SampleRun, 2> runs =
            sample_run_both_modes(place.folder, "sample", 120, {"--script", "100:s"}, test_refusing_program_path());
        for (const bool interpreted : {false, true}) {
            ASSERT_EQ(runs[interpreted].status, 0) << runs[interpreted].log;
            ASSERT_EQ(place.listing(interpreted), (std::set<std::string>{"nvr_csd", slot, "recomp.log"}));
            fs::remove(fs::path(place.saves(interpreted)) / "recomp.log");
        }
    };
    const struct {
        const char* name;
        bool read_only;
        bool later_start;
        std::string rule;
        const char* words;
    } cases[] = {
#ifndef _WIN32
        {"a saves folder that may not be written, at the first start", true, false, "", "NO PERMISSION"},
        {"the same folder at a later start", true, true, "", "NO PERMISSION"},
#endif
        {"the store's writes refused for room", false, false, "nvrtmp_mdeep.nvri:w:1-1000000", "DISK FULL"},
        {"the store's renames refused", false, false, std::string(kSampleStore) + ":n:1-1000000", "FILE IN USE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.later_start)
            earlier_start();
        else
            place.start_with("");
        std::map<std::string, std::string> there[2];
        for (const bool interpreted : {false, true})
            for (const std::string& name : place.listing(interpreted)) there[interpreted][name] = place.file(interpreted, name);
        std::vector<std::string> arguments = {"--script", sample_new_game_script()};
        // A quick save loaded after the new game's save, then one made.
        if (c.later_start) arguments.back() += ",1955:l,1957:s";
        if (!c.rule.empty()) arguments.insert(arguments.end(), {"--refuse", c.rule});
        std::vector<std::string> launcher;
#ifndef _WIN32
        if (c.read_only) {
            for (const bool interpreted : {false, true})
                fs::permissions(place.saves(interpreted),
                                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
            launcher = e2e_without_permission_override();
        }
#endif
        const std::array<SampleRun, 2> runs = sample_run_both_modes(place.folder, "sample", kSampleNewGameFields,
                                                                    arguments, test_refusing_program_path(), launcher);
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            if (c.read_only) fs::permissions(place.saves(interpreted), fs::perms::owner_write, fs::perm_options::add);
            // The log goes to standard error too, and only there when the
            // folder may not be written.
            const SampleRun& run = runs[interpreted];
            const std::string& log = c.read_only ? run.output : run.log;
            ASSERT_EQ(run.status, 0) << log;
            EXPECT_NE(log.find("reached " + std::to_string(kSampleNewGameFields) + " fields, exiting"),
                      std::string::npos)
                << log;
            EXPECT_EQ(log.find("display set-up failed"), std::string::npos) << log;
            const size_t kept = log.find("nvr: nvr_csd could not be written (");
            EXPECT_EQ(kept != std::string::npos, c.read_only) << log;
            if (kept != std::string::npos) {
                EXPECT_NE(log.find("); the configuration is kept for this run\n", kept), std::string::npos) << log;
            }
            const std::string told = message_not_saved(c.words);
            EXPECT_NE(log.find(told), std::string::npos) << log;
            EXPECT_NE(log.find("saved games: the game was not saved in nvr_mdeep.nvri: it could not be created ("),
                      std::string::npos)
                << log;
            // A folder that may not be written is told as the game starts,
            // before any save is tried.
            const std::string off = message_saves_off(c.words);
            const size_t started = log.find(off + "\n");
            EXPECT_EQ(started != std::string::npos, c.read_only) << log;
            if (started != std::string::npos) {
                EXPECT_LT(started, log.find("main module at")) << log;
                EXPECT_LT(started, log.find(" NOT SAVED")) << log;
            }
            for (const std::string& text : store_texts()) {
                if (text != told && text != off) {
                    EXPECT_EQ(log.find(text), std::string::npos) << log;
                }
            }
            if (c.later_start) {
                const size_t loaded = log.find("LOADED SLOT 0\n");
                EXPECT_NE(loaded, std::string::npos) << log;
                EXPECT_NE(log.find("SLOT 0 NOT SAVED: NO PERMISSION\n", loaded), std::string::npos) << log;
            }
            // What was there is there as it was, and nothing else is.
            std::set<std::string> expected;
            for (const auto& [name, bytes] : there[interpreted]) {
                expected.insert(name);
                EXPECT_EQ(place.file(interpreted, name), bytes) << name;
            }
            if (!c.read_only) expected.insert({"nvr_csd", "recomp.log"});
            EXPECT_EQ(place.listing(interpreted), expected);
        }
        // Alike but for the saves folder each mode's lines name.
        std::vector<std::string> lines[2];
        for (const bool interpreted : {false, true})
            for (std::string line :
                 sample_machine_lines(c.read_only ? runs[interpreted].output : runs[interpreted].log)) {
                for (size_t at; (at = line.find(place.saves(interpreted))) != std::string::npos;)
                    line.replace(at, place.saves(interpreted).size(), "SAVES");
                lines[interpreted].push_back(line);
            }
        EXPECT_EQ(lines[0], lines[1]);
    }
    test_remove_folder(place.folder);
}

// On a disk the host says is full (every write of the store's new version
// fails), the damaged store found first is moved aside and each creation
// after it fails, leaving nothing, run after run. Once there is room the
// next run makes the store and saves the new game into it, and only that
// first store was ever moved aside.
TEST(SampleStoreRefusal, FailedCreationsOnAFullDiskLeaveNothingBehind) {
    const std::string& made = made_store();
    ASSERT_GT(made.size(), 3 * kSampleRecordSize);
    const Place place(test_temp_folder());
    std::string damaged = made;
    damaged[damaged.size() - 1] = static_cast<char>(damaged[damaged.size() - 1] ^ 0x20);

    place.start_with(damaged);
    const std::string full_disk = "nvrtmp_mdeep.nvri:w:1-1000000";
    for (int run_number = 1; run_number <= 3; run_number++) {
        SCOPED_TRACE("run " + std::to_string(run_number));
        const bool room = run_number == 3;
        const std::array<SampleRun, 2> runs = place.play(room ? std::vector<std::string>{} : std::vector{full_disk});
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            const SampleRun& run = runs[interpreted];
            ASSERT_EQ(run.status, 0) << run.log;
            EXPECT_EQ(run.log.find("moved aside to") != std::string::npos, run_number == 1) << run.log;
            EXPECT_EQ(place.file(interpreted, kAside), damaged);
            if (room) {
                EXPECT_EQ(place.file(interpreted, kSampleStore), made) << "the new game saved";
                EXPECT_EQ(place.listing(interpreted),
                          (std::set<std::string>{"nvr_csd", kSampleStore, kAside, "recomp.log"}));
            } else {
                EXPECT_NE(run.log.find("nvr: the new nvr_mdeep.nvri could not be written ("), std::string::npos)
                    << run.log;
                EXPECT_EQ(place.listing(interpreted), (std::set<std::string>{"nvr_csd", kAside, "recomp.log"}))
                    << "nothing left of the creation";
            }
        }
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    }
    test_remove_folder(place.folder);
}

// The host refusing the rename that would move a damaged store aside (no
// folder in the way: the rename itself fails): the store is left as it is,
// the log gives the host's words, and nothing is saved over it.
TEST(SampleStoreRefusal, AStoreWhoseMoveTheHostRefusesIsLeftAsItIs) {
    ASSERT_GT(made_store().size(), 3 * kSampleRecordSize);
    const Place place(test_temp_folder());
    std::string damaged = made_store();
    damaged[damaged.size() - 1] = static_cast<char>(damaged[damaged.size() - 1] ^ 0x20);

    place.start_with(damaged);
    const std::array<SampleRun, 2> runs = place.play({std::string(kSampleStore) + ":n:1-1000000"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const SampleRun& run = runs[interpreted];
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("nvr: nvr_mdeep.nvri could not be moved to " + kAside + " ("), std::string::npos)
            << run.log;
        EXPECT_NE(run.log.find("could not be moved aside; it is left as it is"), std::string::npos) << run.log;
        EXPECT_EQ(place.file(interpreted, kSampleStore), damaged) << "nothing lost";
        EXPECT_EQ(place.listing(interpreted), kStoreAlone);
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    test_remove_folder(place.folder);
}

}  // namespace sample_store_refusal_checks
}  // namespace
