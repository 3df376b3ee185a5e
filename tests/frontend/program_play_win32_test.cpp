// The Windows program plays a new game of the sample game in its window,
// with keys typed into it as a player types them. A headless run of the
// same program reaches the new game's first scene by its scripted input
// (the name typed on the saved-game screen, saved, loaded) and saves the
// machine there; the window's run starts from that state and is played:
// the arrows walk the player right and up, button 1 starts the player's
// action (the new game's first scene gives it the basic action), F2 saves
// in the middle of the scene's music and F4 loads it, button 2 opens the
// item screen and button 1 on its exit box closes it, F6 run-ahead, F7
// interpolation, F9 the aspect and F10 the filter. Typed keys land at
// fields no test can choose: the test watches the run's log and types the
// next keys by what it finds, and the run's traced input is written back
// as a script and replayed headless from the same state, at each run-ahead
// the typed run showed: the same frames, memory and sound lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "frontend/window_session_win32.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_item_page.h"
#include "sample/sample_room_check.h"
#include "sample/sample_save_screen.h"
#include "sample/sample_scenes.h"
#include "sample/trace_replay.h"

namespace {
namespace program_play_checks {

namespace fs = std::filesystem;

// The headless run that reaches the new game: on the saved-game screen
// (active from field 1700) two presses on the box the pointer rests on type
// "AA", a press on the box that ends the name saves the new game, a press
// on the load box loads it; its first scene is in full view with the
// player under control from field 2150. The machine is saved there.
constexpr int kSaveInScene = 2180, kPrepared = 2190;
// The typed run ends by Esc once everything is typed; by its field count
// only when that never came.
constexpr int kLongest = 6000;
constexpr long long kOpenEnded = 1000000;  // the end of a stretch of input still held
constexpr int kFrameEvery = 10, kRamEvery = 20, kReplayRamEvery = 100;
constexpr int kWindowedRunAhead = 1;   // a windowed run's run-ahead when nothing sets it
constexpr int kPointerStep = 6;        // pointer units a field of arrow motion moves
constexpr int kPlayerStep = 6;         // the player's fastest horizontal step
constexpr int kNewGameScene = 1;       // the map's first scene
constexpr uint32_t kGameStatePointer = 0x140028, kItemHandling = 0x140f32;
// Where the item page puts the pointer: one unit left of the cursor's
// recentre point (120, 160).
constexpr int kItemPointerX = 119;
constexpr int kPageOpens = 130;  // fields from the press of button 2 by which the page is surely shown
constexpr int kPageCloses = 130;  // fields from the press on the exit box by which the scene is back
constexpr int kActionEnded = 2 * kRamEvery;  // fields after a dump that starts or holds an action by which it has ended
// Fields the run goes on after typed keys before they count as lost and
// are typed again: their effect shows at the field after they end, and
// four dumps on leave no doubt however slowly a busy machine runs the
// program (typed twice, a key that was only late would act twice).
constexpr int kKeyFields = 4 * kFrameEvery;
// Fields from the last dump before a release to the count of its motion:
// the release shows at the next field, and two dumps on, the run is at
// least ten fields past it.
constexpr int kMotionCounted = 2 * kFrameEvery;
// Fields within which the scene's music starts a real-time play again.
constexpr int kPlayStarts = 200;
// Fields a button is held at least: the player's routine reads the pointer
// every few fields, and a player's press lasts about this long.
constexpr int kPressFields = 10;

fs::path place_program(const fs::path& place) {
    const fs::path program = place / fs::path(MARROWDEEP_PROGRAM).filename();
    if (!fs::exists(program)) test_place_program(place);
    return program;
}

std::string dump_name(const char* kind, long long field) {
    char name[40];
    std::snprintf(name, sizeof name, "%s_%06lld.%s", kind, field, std::string(kind) == "ram" ? "bin" : "bmp");
    return name;
}

// "" when both are the same, else where they first differ and how many
// bytes differ.
std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    size_t first = a.size(), count = 0;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i]) {
            if (first == a.size()) first = i;
            count++;
        }
    if (!count) return "";
    char text[80];
    std::snprintf(text, sizeof text, "%zu bytes differ, the first at %06zx", count, first);
    return text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The traced input changes: from each one's field on, the pointer moves by
// dx, dy a field and the buttons are held as given.
struct InputChange {
    long long field;
    int dx, dy, button1, button2;
};
std::vector<InputChange> input_changes(const std::string& log) {
    std::vector<InputChange> changes;
    for (const std::string& line : lines_of(log)) {
        InputChange c{};
        const size_t at = line.find("input: dx ");
        if (at != std::string::npos && std::sscanf(line.c_str() + at, "input: dx %d dy %d buttons %d %d at field %lld",
                                                   &c.dx, &c.dy, &c.button1, &c.button2, &c.field) == 5)
            changes.push_back(c);
    }
    return changes;
}

// A stretch of fields [from, to) in which the input held what was asked,
// and the field of the next change after it (the run's end when none).
struct Held {
    long long from = -1, to = -1, next = kOpenEnded;
};
template <typename Test>
std::vector<Held> held(const std::vector<InputChange>& changes, Test test) {
    std::vector<Held> stretches;
    for (size_t i = 0; i < changes.size(); i++) {
        if (!test(changes[i]) || (i > 0 && test(changes[i - 1]))) continue;
        Held h;
        h.from = changes[i].field;
        size_t j = i + 1;
        while (j < changes.size() && test(changes[j])) j++;
        h.to = j < changes.size() ? changes[j].field : kOpenEnded;
        h.next = j + 1 < changes.size() ? changes[j + 1].field : kOpenEnded;
        stretches.push_back(h);
    }
    return stretches;
}

bool moves_right(const InputChange& c) { return c.dx > 0 && c.button2 == 0; }
bool moves_left(const InputChange& c) { return c.dx < 0; }
bool moves_up(const InputChange& c) { return c.dy < 0; }
bool presses_1(const InputChange& c) { return c.button1 != 0; }
bool presses_2(const InputChange& c) { return c.button2 != 0; }

// Types `keys` until `done` holds for the run's log: a press lost while the
// window was busy or had lost the focus, so that the run went on some
// fields without its effect, is made again, with the focus given back;
// false when it never held.
template <typename Done>
bool type_until(WindowSession& session, const std::string& keys, Done done) {
    for (int attempt = 0; attempt < 3; attempt++) {
        if (attempt > 0 && !session.take_focus()) return false;
        if (!session.type(keys)) {
            ADD_FAILURE() << "xdotool failed typing " << keys;
            return false;
        }
        if (session.wait_until([&] { return done(session.log()); }, kKeyFields)) return true;
    }
    ADD_FAILURE() << "typed " << keys << " three times without its effect";
    return false;
}

// Holds `key` from the field the run took the press at (its traced input,
// which `test` picks out) until the run is `fields` fields on, by its
// dumps, then lets it go and waits until the release is logged: the game
// reads the pointer only every few fields, and a hold timed by the clock
// lasts a field or two on a busy machine, too short for it to see. A press
// the run never took is let go and made again, with the focus given back.
// The field of the release, or -1.
template <typename Test>
long long hold_for_fields(WindowSession& session, const std::string& key, Test test, long long fields) {
    for (int attempt = 0; attempt < 3; attempt++) {
        if (attempt > 0 && !session.take_focus()) return -1;
        const size_t had = held(input_changes(session.log()), test).size();
        long long from = -1;
        const auto taken = [&] {
            const std::vector<Held> stretches = held(input_changes(session.log()), test);
            if (stretches.size() > had) from = stretches.back().from;
            return from >= 0;
        };
        if (!session.type("keydown " + key)) {
            ADD_FAILURE() << "xdotool failed pressing " << key;
            return -1;
        }
        if (!session.wait_until(taken, kKeyFields)) {
            session.type("keyup " + key);
            continue;
        }
        if (!session.wait_for_field(from + fields)) ADD_FAILURE() << "the run ended while " << key << " was held";
        for (int release = 0; release < 3; release++) {
            if (release > 0 && !session.take_focus()) return -1;
            session.type("keyup " + key);
            long long to = -1;
            const auto let_go = [&] {
                const std::vector<Held> stretches = held(input_changes(session.log()), test);
                if (stretches.size() > had && stretches[had].to != kOpenEnded) to = stretches[had].to;
                return to >= 0;
            };
            if (session.wait_until(let_go, kKeyFields)) return to;
        }
        ADD_FAILURE() << "released " << key << " three times without its release in the log";
        return -1;
    }
    ADD_FAILURE() << "pressed " << key << " three times without the run taking it";
    return -1;
}

// Fields of rightward pointer motion, less those of leftward motion, from
// field `from` on.
long long right_fields_since(const std::vector<InputChange>& changes, long long from) {
    long long fields = 0;
    for (size_t i = 0; i < changes.size(); i++) {
        const long long end = i + 1 < changes.size() ? changes[i + 1].field : changes[i].field;
        const long long start = std::max(changes[i].field, from);
        if (end > start) fields += (end - start) * (changes[i].dx / kPointerStep);
    }
    return fields;
}

std::vector<long long> key_fields(const std::string& log, int key) {
    std::vector<long long> fields;
    for (const std::string& line : lines_of(log)) {
        int k = 0;
        long long field = 0;
        const size_t at = line.find("key F");
        if (at != std::string::npos && std::sscanf(line.c_str() + at, "key F%d at field %lld", &k, &field) == 2 && k == key)
            fields.push_back(field);
    }
    return fields;
}

// The lines of a log that tell what a typed run took in.
std::string typed_lines(const std::string& log) {
    std::string kept;
    for (const std::string& line : lines_of(log))
        for (const char* start : {"input: ", "key F", "SAVED", "LOADED", "RUN-AHEAD", "SPRITE", "quit", "reached", "--load"})
            if (line.rfind(start, 0) == 0) {
                kept += line + "\n";
                break;
            }
    return kept;
}

// The lines of the real-time plays and the sound maps, in their order.
bool sound_line(const std::string& line) {
    for (const char* start : {"SS_Play", "SS_Abort", "play finished", "SM ", "SM_", "SD_"})
        if (line.rfind(start, 0) == 0) return true;
    return false;
}
std::vector<std::string> sound_lines(const std::vector<std::string>& lines, size_t from, size_t to) {
    std::vector<std::string> kept;
    for (size_t i = from; i < to && i < lines.size(); i++)
        if (sound_line(lines[i])) kept.push_back(lines[i]);
    return kept;
}

// True when the log's last save (its message line) came while a real-time
// play was running: its last play line before it is a start.
bool saved_during_a_play(const std::string& log) {
    const std::vector<std::string> lines = lines_of(log);
    size_t saved = lines.size();
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i] == "SAVED TO SLOT 0") saved = i;
    for (size_t i = saved; i-- > 0;) {
        if (lines[i].rfind("SS_Play", 0) == 0) return true;
        if (lines[i].rfind("play finished", 0) == 0) return false;
    }
    return false;
}

// True when the log's last play line is a start: a real-time play runs.
bool a_play_runs(const std::string& log) {
    const size_t started = log.rfind("\nSS_Play"), finished = log.rfind("\nplay finished");
    return started != std::string::npos && (finished == std::string::npos || started > finished);
}

struct Player {
    int x, y;
};
struct GameView {
    bool present = false;
    uint32_t game = 0;
    Player player{-1, -1};
    int idle_count = 0, action = 0, selected = 0, input_handling = 0;
    // The player's animation record, its facing's walking record, and the
    // record an action keeps to bring back.
    uint32_t record = 0, walking = 0, kept = 0;
};
GameView game_at(const fs::path& saves, long long field) {
    const std::vector<uint8_t> ram = test_read_bytes((saves / dump_name("ram", field)).string());
    GameView view;
    if (ram.empty()) return view;
    view.present = true;
    view.game = sample_ram32(ram, kGameStatePointer);
    const uint32_t actor = sample_ram32(ram, view.game + 5018);
    if (actor) {
        view.player = {sample_ram16(ram, actor + 44), sample_ram16(ram, actor + 46)};
        view.record = sample_ram32(ram, actor + 4);
        view.walking = sample_ram32(ram, sample_ram32(ram, actor) + 6) + 72 * static_cast<uint32_t>(sample_ram16(ram, actor + 24));
    }
    view.kept = sample_ram32(ram, view.game + 5102);
    view.idle_count = sample_ram16(ram, view.game + 5638);
    view.action = sample_ram16(ram, view.game + 5100);
    view.selected = sample_ram16(ram, view.game + 6904);
    view.input_handling = static_cast<int>(sample_ram32(ram, sample_ram32(ram, view.game + 6780) + 26));
    return view;
}
long long dump_at_or_before(long long field) { return field / kRamEvery * kRamEvery; }
long long dump_at_or_after(long long field) { return (field + kRamEvery - 1) / kRamEvery * kRamEvery; }

// The headless run's script to the new game's first scene, then the save.
std::string new_game_script() {
    const SampleSaveBox rest = sample_save_screen_box(3), end = sample_save_screen_box(1),
                        load = sample_save_screen_box(0);
    const int to_end = ((end.x0 + end.x1) / 2 - (rest.x0 + rest.x1) / 2) / kPointerStep;
    // Back from the save the screen puts the pointer on the box it rests on.
    const int to_load = ((load.x0 + load.x1) / 2 - (rest.x0 + rest.x1) / 2) / kPointerStep;
    return "1800:1:3,1820:1:3,1840:R:" + std::to_string(to_end) + ",1870:1:3,2000:" +
           (to_load < 0 ? "L:" + std::to_string(-to_load) : "R:" + std::to_string(to_load)) + ",2020:1:3," +
           std::to_string(kSaveInScene) + ":s";
}

TEST(ProgramPlay, ANewGameTypedInTheWindowReplaysHeadless) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const std::string cue = (fs::path(folder) / "sample.cue").string();

    // The new game's first scene, reached without typing, saved.
    const fs::path prepared = fs::path(folder) / "prepared";
    ASSERT_EQ(e2e_run_program(place_program(prepared).string(),
                              {"--headless", "--no-update", "--frames", std::to_string(kPrepared), "--ramdump",
                               std::to_string(kPrepared), "--script", new_game_script(), cue},
                              prepared.string(), (prepared / "out.txt").string()),
              0);
    const fs::path state = fs::path(folder) / "in_scene.state";
    fs::copy_file(prepared / "saves" / "quicksave_0.state", state);
    {
        const std::vector<uint8_t> ram = test_read_bytes((prepared / "saves" / dump_name("ram", kPrepared)).string());
        ASSERT_FALSE(ram.empty());
        const SampleScenePlace home = sample_scene_places().at(kNewGameScene - 1);
        EXPECT_EQ(sample_asked_scene(ram), sample_scene_name(home.column, home.row));
        EXPECT_EQ(sample_ram16(ram, sample_ram32(ram, kGameStatePointer) + 5570), 1) << "the player under control";
    }

    // The typed run, from that state.
    const fs::path typed = fs::path(folder) / "typed";
    const fs::path saves = typed / "saves";
    const std::vector<std::string> arguments = {
        "--no-update", "--trace", "--gdi", "--size", "640x480", "--load-state", state.string(), "--ramdump",
        std::to_string(kRamEvery), "--dump", std::to_string(kFrameEvery), "--frames", std::to_string(kLongest), cue};
    // Its waits end on what it reports; held to two busy cores it runs a
    // few fields a second and needs a few minutes.
    WindowSession session(place_program(typed).string(), arguments, typed.string());
    const bool started = session.ready();
    EXPECT_TRUE(started) << "the program's window was not ready for keys: " << session.why();
    // Whatever goes wrong on the way, the run ends by its field count.
    const auto play = [&] {
        if (!started) return;
        ASSERT_TRUE(session.wait_for_field(60));
        const auto log_now = [&] { return session.log(); };
        // The arrows walk the player right, then up; a rest after each, so
        // the steps settle before the next keys. Holds and rests count the
        // run's fields, as many as a run at its full pace has in the time a
        // player takes (50 fields a second).
        const long long walked_right = hold_for_fields(session, "Right", moves_right, 40);
        ASSERT_GE(walked_right, 0);
        ASSERT_TRUE(session.wait_for_field(walked_right + 40));
        const long long walked_up = hold_for_fields(session, "Up", moves_up, 20);
        ASSERT_GE(walked_up, 0);
        ASSERT_TRUE(session.wait_for_field(walked_up + 75));
        // Button 1 after the rest, then another rest.
        const long long pressed_1 = hold_for_fields(session, "space", presses_1, kPressFields);
        ASSERT_GE(pressed_1, 0);
        ASSERT_TRUE(session.wait_for_field(pressed_1 + 30));
        // F2 in the middle of the scene's music: typed once the log shows a
        // real-time play running, and again until the save lands while one
        // runs (a play may end before the key comes); then F4 after a
        // while, and as long again with nothing typed.
        bool during_play = false;
        for (int attempt = 0; attempt < 8 && !during_play; attempt++) {
            session.wait_until([&] { return a_play_runs(log_now()); }, kPlayStarts);
            const size_t saves_before = key_fields(log_now(), 2).size();
            ASSERT_TRUE(type_until(session, "key F2 sleep 0.4", [&](const std::string& l) {
                const size_t saved = l.rfind("SAVED TO SLOT 0");
                return key_fields(l, 2).size() > saves_before && saved != std::string::npos && saved > l.rfind("key F2");
            }));
            during_play = saved_during_a_play(log_now());
        }
        ASSERT_TRUE(during_play) << "in 8 tries no save came while a play ran: the order this test needs did not "
                                    "happen";
        const long long saved_at = key_fields(log_now(), 2).back();
        ASSERT_TRUE(session.wait_for_field(saved_at + 70));
        ASSERT_TRUE(type_until(session, "key F4",
                               [](const std::string& l) { return l.find("LOADED SLOT 0") != std::string::npos; }));
        const long long loaded_at = key_fields(log_now(), 4).back();
        ASSERT_TRUE(session.wait_for_field(loaded_at + (loaded_at - saved_at) + 40));
        // Button 2 opens the item screen; once it is surely shown, the
        // pointer goes right from where the page put it into the exit box,
        // the motion counted in the log and made up by short presses until
        // it lies there; button 1 closes the page.
        ASSERT_GE(hold_for_fields(session, "x", presses_2, kPressFields), 0);
        const long long pressed = held(input_changes(log_now()), presses_2).back().from;
        ASSERT_TRUE(session.wait_for_field(pressed + kPageOpens));
        const SampleItemBox exit = sample_item_page_exit_box();
        const auto in_exit = [&](long long right) {
            const long long x = kItemPointerX + kPointerStep * right;
            return x > exit.x0 && x < exit.x1 - 1;
        };
        const long long wanted = ((exit.x0 + exit.x1) / 2 - kItemPointerX) / kPointerStep;
        // A motion is counted once the run has gone on past its release.
        const auto moved = [&] {
            EXPECT_TRUE(session.wait_for_field(session.field() + kMotionCounted)) << "the run ended";
            return right_fields_since(input_changes(log_now()), pressed);
        };
        ASSERT_TRUE(session.type("keydown Right sleep " + std::to_string(0.02 * (wanted - 1)) + " keyup Right"));
        long long right = moved();
        for (int attempt = 0; attempt < 10 && !in_exit(right); attempt++) {
            const long long short_by = wanted - right;
            const std::string key = short_by > 0 ? "Right" : "Left";
            const double hold = std::max(0.025, 0.02 * static_cast<double>(std::llabs(short_by)) - 0.01);
            ASSERT_TRUE(session.type("keydown " + key + " sleep " + std::to_string(hold) + " keyup " + key));
            right = moved();
        }
        ASSERT_TRUE(in_exit(right)) << right << " fields right";
        ASSERT_GE(hold_for_fields(session, "space", presses_1, kPressFields), 0);
        ASSERT_TRUE(session.wait_for_field(held(input_changes(log_now()), presses_1).back().from + kPageCloses));
        // The hot keys, each once, then a walk left at run-ahead 2.
        const fs::path settings = saves / "settings_hd.ini";
        ASSERT_TRUE(type_until(session, "key F6",
                               [](const std::string& l) { return l.find("RUN-AHEAD 2") != std::string::npos; }));
        ASSERT_TRUE(type_until(session, "key F7", [](const std::string& l) {
            return l.find("SPRITE INTERPOLATION OFF") != std::string::npos;
        }));
        ASSERT_TRUE(type_until(session, "key F9", [&](const std::string&) {
            return test_read_text(settings).find("aspect=1\n") != std::string::npos;
        }));
        ASSERT_TRUE(type_until(session, "key F10", [&](const std::string&) {
            return test_read_text(settings).find("filter=5\n") != std::string::npos;
        }));
        ASSERT_GE(hold_for_fields(session, "Left", moves_left, 50), 0);
        // Some fields at run-ahead 2, then Esc ends the run.
        ASSERT_TRUE(session.wait_for_field(held(input_changes(log_now()), moves_left).back().to + 100));
        ASSERT_TRUE(type_until(session, "key Escape",
                               [](const std::string& l) { return l.find("quit requested") != std::string::npos; }));
    };
    play();
    ASSERT_EQ(session.wait(), 0);
    const std::string log = test_read_text(saves / "recomp.log");
    // On the way out, what the run took in: its input, keys and messages.
    ASSERT_FALSE(HasFatalFailure()) << typed_lines(log);
    for (const char* shown : {"--load-state", "SAVED TO SLOT 0", "LOADED SLOT 0", "RUN-AHEAD 2",
                              "SPRITE INTERPOLATION OFF"})
        EXPECT_NE(log.find(shown), std::string::npos) << shown;
    EXPECT_NE(log.find("quit requested"), std::string::npos);
    // The last field dumped: the replays run to it.
    long long last = 0;
    for (const auto& entry : fs::directory_iterator(saves)) {
        long long field = 0;
        if (std::sscanf(entry.path().filename().string().c_str(), "frame_%lld.bmp", &field) == 1) last = std::max(last, field);
    }
    ASSERT_GT(last, 0);
    EXPECT_NE(log.find("--load-state " + state.string() + ": ok"), std::string::npos);
    EXPECT_FALSE(test_read_bytes((saves / "quicksave_0.state").string()).empty()) << "F2's slot file";
    // F6 from the window's run-ahead 1 gives 2, F7 turns interpolation off,
    // F9 steps the aspect from 0 to 1, F10 the filter from 4 to 5; each is
    // kept for the next run.
    EXPECT_EQ(test_read_text(saves / "settings_hd.ini"), "aspect=1\nfilter=5\nfullscreen=0\nrunahead=2\nsmooth=0\n");
    const std::vector<InputChange> changes = input_changes(log);

    // The arrows walked the player: right by whole steps on its line, then
    // up in its column.
    {
        const std::vector<Held> rights = held(changes, moves_right);
        const std::vector<Held> ups = held(changes, moves_up);
        ASSERT_FALSE(rights.empty());
        ASSERT_FALSE(ups.empty());
        const Held right = rights.front(), up = ups.front();
        ASSERT_LT(right.to, up.from);
        const GameView before = game_at(saves, dump_at_or_before(right.from)),
                       walked = game_at(saves, dump_at_or_before(right.next)),
                       climbed = game_at(saves, dump_at_or_before(up.next));
        ASSERT_TRUE(before.present && walked.present && climbed.present);
        EXPECT_GT(dump_at_or_before(right.next), right.to) << "a RAM dump between the walks";
        EXPECT_GT(walked.player.x, before.player.x);
        EXPECT_EQ((walked.player.x - before.player.x) % kPlayerStep, 0) << walked.player.x - before.player.x;
        EXPECT_EQ(walked.player.y, before.player.y);
        EXPECT_LT(climbed.player.y, walked.player.y);
        EXPECT_EQ(climbed.player.x, walked.player.x);
    }
    // Button 1 in the scene starts the player's action, the basic action
    // that the new game's first scene gave it: the walking record is kept
    // to come back when the action ends, a while later, with no item
    // selected. The press ends the count of calls without a step, which had
    // risen while the player stood: the count is lower after the press
    // though the player did not step.
    {
        const std::vector<Held> presses = held(changes, presses_1);
        ASSERT_GE(presses.size(), 2u) << "button 1 in the scene and on the exit box";
        const Held press = presses.front();
        const GameView before = game_at(saves, dump_at_or_before(press.from)),
                       after = game_at(saves, dump_at_or_after(press.to + 2));
        ASSERT_TRUE(before.present && after.present);
        ASSERT_LT(dump_at_or_after(press.to + 2), press.next) << "nothing typed before the dump after the press";
        ASSERT_FALSE(key_fields(log, 4).empty());
        ASSERT_LT(dump_at_or_after(press.to + 2), key_fields(log, 4).front()) << "the dump before the load";
        EXPECT_EQ(after.player.x, before.player.x);
        EXPECT_EQ(after.player.y, before.player.y);
        EXPECT_LT(after.idle_count, before.idle_count);
        EXPECT_EQ(before.action, 0);
        EXPECT_EQ(before.kept, 0u) << "no action before the press";
        EXPECT_EQ(after.kept, before.walking) << "the action started, keeping the walking record";
        EXPECT_EQ(after.selected, 255);
        const long long ended_at = dump_at_or_after(press.to + 2) + kActionEnded;
        ASSERT_LT(ended_at, key_fields(log, 4).front()) << "the dump before the load";
        const GameView ended = game_at(saves, ended_at);
        ASSERT_TRUE(ended.present);
        EXPECT_EQ(ended.action, 0);
        EXPECT_EQ(ended.record, before.walking) << "the walking record back";
        EXPECT_EQ(ended.kept, before.walking);
    }
    // F2 came while the scene's music played from the disc: the sound lines
    // from the save to the load hold the end of the play running at the
    // save (before any play starts) and the sound maps' switches; after the
    // load the machine goes on from the save: the same lines again.
    {
        const std::vector<std::string> lines = lines_of(log);
        size_t saved = lines.size(), loaded = lines.size();
        for (size_t i = 0; i < lines.size(); i++) {
            if (lines[i] == "SAVED TO SLOT 0") saved = i;
            if (lines[i] == "LOADED SLOT 0") loaded = i;
        }
        ASSERT_LT(saved, loaded);
        const std::vector<std::string> after_save = sound_lines(lines, saved, loaded);
        ASSERT_FALSE(after_save.empty());
        const auto play_line = std::find_if(after_save.begin(), after_save.end(), [](const std::string& l) {
            return l.rfind("SS_Play", 0) == 0 || l.rfind("play finished", 0) == 0;
        });
        ASSERT_NE(play_line, after_save.end());
        EXPECT_EQ(play_line->rfind("play finished", 0), 0u) << *play_line;
        EXPECT_NE(std::find_if(after_save.begin(), after_save.end(),
                               [](const std::string& l) { return l.rfind("SM switch", 0) == 0; }),
                  after_save.end());
        std::vector<std::string> after_load = sound_lines(lines, loaded, lines.size());
        ASSERT_GE(after_load.size(), after_save.size());
        after_load.resize(after_save.size());
        EXPECT_EQ(after_load, after_save);
    }
    // Button 2 opened the item screen: its pointer handling on the input
    // object, the page in full view; button 1 on its exit box closed it: the
    // handling gone and the scene in full view again.
    {
        const std::vector<Held> presses = held(changes, presses_2);
        const std::vector<Held> clicks = held(changes, presses_1);
        ASSERT_EQ(presses.size(), 1u);
        const long long open = dump_at_or_before(clicks.back().from);
        ASSERT_GT(open, presses.front().to + 60);
        EXPECT_EQ(game_at(saves, open).input_handling, static_cast<int>(kItemHandling));
        const uint32_t page = sample_item_page_colour(sample_item_page_ground(200, 120));
        const long long shown = open / kFrameEvery * kFrameEvery;
        EXPECT_EQ(sample_frame_weight((saves / dump_name("frame", shown)).string(), page), 63) << shown;
        const long long closed = dump_at_or_before(clicks.back().next);
        ASSERT_GT(closed, clicks.back().to + 60);
        EXPECT_EQ(game_at(saves, closed).input_handling, 0);
        const long long back = closed / kFrameEvery * kFrameEvery;
        EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", back)).string(), kNewGameScene), 63) << back;
    }

    // The replays: the same state, the traced input, at each run-ahead the
    // typed run had at a dumped field (a dump holds the picture shown, which
    // run-ahead takes that many fields ahead).
    std::string why;
    std::vector<std::string> options = trace_replay_options(log, why);
    ASSERT_FALSE(options.empty()) << why;
    const std::string script = options.back();
    std::map<int, fs::path> replays;
    for (long long field = kFrameEvery; field <= last; field += kFrameEvery)
        replays[trace_runahead_at(log, kWindowedRunAhead, field)];
    ASSERT_EQ(replays.size(), 2u) << "the typed F6 changes the run-ahead before a later dump";
    for (auto& [runahead, place] : replays) {
        place = fs::path(folder) / ("replayed" + std::to_string(runahead));
        std::vector<std::string> replay = {"--headless", "--no-update", "--trace", "--runahead", std::to_string(runahead),
                                           "--load-state", state.string(), "--ramdump", std::to_string(kReplayRamEvery)};
        replay.insert(replay.end(), options.begin(), options.end());
        for (const std::string& a : {std::string("--dump"), std::to_string(kFrameEvery), std::string("--frames"), std::to_string(last)})
            replay.push_back(a);
        replay.push_back(cue);
        ASSERT_EQ(e2e_run_program(place_program(place).string(), replay, place.string(), (place / "out.txt").string()),
                  0);
    }
    for (long long field = kFrameEvery; field <= last; field += kFrameEvery) {
        const int runahead = trace_runahead_at(log, kWindowedRunAhead, field);
        const std::vector<uint8_t> again = test_read_bytes((replays[runahead] / "saves" / dump_name("frame", field)).string());
        ASSERT_FALSE(again.empty()) << field;
        EXPECT_TRUE(again == test_read_bytes((saves / dump_name("frame", field)).string()))
            << "frame " << field << " at run-ahead " << runahead << "; script " << script;
    }
    // Run-ahead shows the picture the machine shows that many fields later
    // while the input stays the same: a headless run without it, dumping
    // every field, against the typed run's dumps in two stretches of held
    // input in which the picture changes: the first walk right, at
    // run-ahead 1, and the last walk left, at run-ahead 2 (F6).
    {
        struct Stretch {
            Held input;
            int runahead;
        };
        const std::vector<Held> rights = held(changes, moves_right), lefts = held(changes, moves_left);
        ASSERT_FALSE(rights.empty());
        ASSERT_FALSE(lefts.empty());
        for (const Stretch& stretch : {Stretch{rights.front(), 1}, Stretch{lefts.back(), 2}}) {
            const Held input = stretch.input;
            const fs::path place = fs::path(folder) / ("ahead" + std::to_string(stretch.runahead));
            std::vector<std::string> replay = {"--headless", "--no-update", "--runahead", "0", "--load-state", state.string()};
            replay.insert(replay.end(), options.begin(), options.end());
            for (const std::string& a : {std::string("--dump-from"), std::to_string(input.from), std::string("--dump"),
                                         std::string("1"), std::string("--frames"), std::to_string(input.to + 3), cue})
                replay.push_back(a);
            ASSERT_EQ(e2e_run_program(place_program(place).string(), replay, place.string(), (place / "out.txt").string()),
                      0);
            const auto zero = [&](long long field) {
                return test_read_bytes((place / "saves" / dump_name("frame", field)).string());
            };
            // Dumped fields a few fields inside the stretch, the input the
            // same from there to the field shown.
            int compared = 0, changed = 0;
            for (long long field = (input.from + 3 + kFrameEvery - 1) / kFrameEvery * kFrameEvery;
                 field + stretch.runahead + 3 <= input.to; field += kFrameEvery) {
                ASSERT_EQ(trace_runahead_at(log, kWindowedRunAhead, field), stretch.runahead) << field;
                const std::vector<uint8_t> later = zero(field + stretch.runahead);
                ASSERT_FALSE(later.empty()) << field + stretch.runahead;
                EXPECT_TRUE(later == test_read_bytes((saves / dump_name("frame", field)).string()))
                    << "frame " << field << " at run-ahead " << stretch.runahead;
                compared++;
                changed += later != zero(field);
            }
            EXPECT_GT(compared, 0) << "no dump in the stretch from " << input.from << " to " << input.to;
            EXPECT_GT(changed, 0) << "the picture stood still in the stretch from " << input.from;
        }
    }
    // The memory is the machine's own whatever run-ahead shows, and so are
    // the lines of its plays and sound maps (the typed run's go on for the
    // fields up to the Esc).
    const std::vector<std::string> typed_sound = sound_lines(lines_of(log), 0, std::string::npos);
    for (const auto& [runahead, place] : replays) {
        for (long long field = kReplayRamEvery; field <= last; field += kReplayRamEvery) {
            const std::vector<uint8_t> memory = test_read_bytes((saves / dump_name("ram", field)).string());
            ASSERT_FALSE(memory.empty()) << field;
            EXPECT_EQ(first_difference(test_read_bytes((place / "saves" / dump_name("ram", field)).string()), memory), "")
                << "RAM at " << field << ", run-ahead " << runahead << "; script " << script;
        }
        std::vector<std::string> again = sound_lines(lines_of(test_read_text(place / "saves" / "recomp.log")), 0, std::string::npos);
        ASSERT_LE(again.size(), typed_sound.size());
        EXPECT_GT(again.size(), typed_sound.size() / 2);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), typed_sound.begin())) << "run-ahead " << runahead;
    }
    test_remove_folder(folder);
}

}  // namespace program_play_checks
}  // namespace
