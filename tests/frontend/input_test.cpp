// Host input as the pointer sees it: keys, pad, --fuzz and --script, the key
// queue, and the window's own keys.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/platform_refusals.h"
#include "frontend/field_pacing.h"
#include "frontend/frontend_fixture.h"
#include "frontend/input.h"
#include "frontend/settings.h"
#include "frontend/window.h"
#include "video/pointer_input.h"

namespace {

class InputTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        input_reset();
        window_reset();
        present_pacing_reset();
        pointer_input = PointerInput{};
        host_state.headless = true;  // no messages to pump, no pad
        fs::create_directories(host_state.saves_folder);
        log_open((fs::path(host_state.saves_folder) / "recomp.log").string());
    }
    void TearDown() override {
        input_reset();
        window_reset();
        present_pacing_reset();
        FrontendTest::TearDown();
    }
    static void press(std::initializer_list<int> keys) {
        for (int key : keys) window_key_down(key, false);
    }
    static PointerInput poll() {
        input_poll();
        return pointer_input;
    }
    // A field's poll and the end it comes to on a quit request (no key is
    // queued to be served first).
    static void poll_and_end() {
        input_poll();
        input_end_on_quit_request();
    }
    // A window run whose settings_hd.ini holds `before`, with the host
    // refusing the renames that would replace it, 1 to `refusals` (none
    // for 0), and F10 pressed: the filter from 4 to 5.
    static void press_f10_refused(const fs::path& settings, const std::string& before, uint32_t refusals) {
        window_reset();
        host_state.headless = false;  // settings are written only for a window run
        command_line.aspect = 0;
        command_line.filter = 4;
        write_text(settings, before);
        log_open((fs::path(host_state.saves_folder) / "recomp.log").string());
        platform_refuse_calls("settings_hd.ini", kPlatformRename, refusals ? 1 : 0, refusals);
        window_key_down(kKeyF10, false);
    }
    std::string log_text() {
        log_close();
        return read_log(fs::path(host_state.saves_folder) / "recomp.log");
    }
};

bool same(const PointerInput& a, const PointerInput& b) {
    return a.dx == b.dx && a.dy == b.dy && a.button1 == b.button1 && a.button2 == b.button2 && a.both == b.both;
}

std::string show(const PointerInput& p) {
    return "dx " + std::to_string(p.dx) + " dy " + std::to_string(p.dy) + " b1 " + std::to_string(p.button1) +
           " b2 " + std::to_string(p.button2) + " both " + std::to_string(p.both);
}

struct KeyCase {
    const char* name;
    std::vector<int> keys;
    PointerInput expected;
};

TEST_F(InputTest, KeysHeldGiveTheFieldsMotionAndButtons) {
    const KeyCase cases[] = {
        {"nothing", {}, {0, 0, 0, 0, 0}},
        {"right", {kKeyRight}, {6, 0, 0, 0, 0}},
        {"shift speeds up", {kKeyShift, kKeyRight}, {12, 0, 0, 0, 0}},
        {"opposite keys cancel", {kKeyLeft, kKeyRight}, {0, 0, 0, 0, 0}},
        {"up and left with shift", {kKeyShift, kKeyUp, kKeyLeft}, {-12, -12, 0, 0, 0}},
        {"down", {kKeyDown}, {0, 6, 0, 0, 0}},
        {"z", {kKeyZ}, {0, 0, 1, 0, 0}},
        {"space", {kKeySpace}, {0, 0, 1, 0, 0}},
        {"a", {kKeyA}, {0, 0, 1, 0, 0}},
        {"x", {kKeyX}, {0, 0, 0, 1, 0}},
        {"ctrl", {kKeyControl}, {0, 0, 0, 1, 0}},
        {"s", {kKeyS}, {0, 0, 0, 1, 0}},
        {"c presses both", {kKeyC}, {0, 0, 1, 1, 0}},
        {"enter presses both", {kKeyEnter}, {0, 0, 1, 1, 0}},
    };
    for (const KeyCase& c : cases) {
        input_reset();
        for (int key : c.keys) window_key_down(key, false);
        EXPECT_TRUE(same(poll(), c.expected)) << c.name << ": " << show(pointer_input);
    }
}

TEST_F(InputTest, ReleasedAndLostFocusKeysStopActing) {
    press({kKeyRight, kKeyZ});
    EXPECT_TRUE(same(poll(), {6, 0, 1, 0, 0}));
    window_key_up(kKeyRight);
    EXPECT_TRUE(same(poll(), {0, 0, 1, 0, 0}));
    input_release_all_keys();
    EXPECT_TRUE(same(poll(), {0, 0, 0, 0, 0}));
}

// Keys are read once per field: a press whose release came before the
// field's poll still counts for that field, once.
TEST_F(InputTest, AKeyTappedBetweenTwoPollsActsForOneField) {
    struct TapCase {
        const char* name;
        std::vector<int> held;  // down across the polls
        int tapped;
        bool alt;
        PointerInput tap_field, after;
    };
    const TapCase cases[] = {
        {"z", {}, kKeyZ, false, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}},
        {"x", {}, kKeyX, false, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}},
        {"space", {}, kKeySpace, false, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}},
        {"c presses both", {}, kKeyC, false, {0, 0, 1, 1, 0}, {0, 0, 0, 0, 0}},
        {"right moves a step", {}, kKeyRight, false, {6, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"shift held, up tapped", {kKeyShift}, kKeyUp, false, {0, -12, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"z tapped while x is held", {kKeyX}, kKeyZ, false, {0, 0, 1, 1, 0}, {0, 0, 0, 1, 0}},
        {"alt+enter presses nothing", {kKeyAlt}, kKeyEnter, true, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const TapCase& c : cases) {
        input_reset();
        window_reset();
        for (int key : c.held) window_key_down(key, false);
        poll();  // the held keys' presses are read
        window_key_down(c.tapped, c.alt);
        window_key_up(c.tapped);
        EXPECT_TRUE(same(poll(), c.tap_field)) << c.name << ": " << show(pointer_input);
        EXPECT_TRUE(same(poll(), c.after)) << c.name << " at the next field: " << show(pointer_input);
    }
    // Several taps within one field are one field's press (a tap in each of
    // two fields: KeyEventsWithRepeatsAsTheFieldsReadThem).
    input_reset();
    for (int i = 0; i < 3; i++) {
        window_key_down(kKeyZ, false);
        window_key_up(kKeyZ);
    }
    EXPECT_TRUE(same(poll(), {0, 0, 1, 0, 0}));
    EXPECT_TRUE(same(poll(), {0, 0, 0, 0, 0}));
    // Lost focus does not take back a press the field has not read.
    window_key_down(kKeyZ, false);
    input_release_all_keys();
    EXPECT_TRUE(same(poll(), {0, 0, 1, 0, 0}));
    EXPECT_TRUE(same(poll(), {0, 0, 0, 0, 0}));
}

// Key messages as the window gets them, and the key as each field reads
// it. A held key's auto-repeats are no new presses, so its release is seen
// at the next field; a tap shorter than a field counts for one field; and
// of two taps in fields in a row the game sees both, with the release
// between them (the second one field late).
TEST_F(InputTest, KeyEventsWithRepeatsAsTheFieldsReadThem) {
    struct EventCase {
        const char* name;
        int key;
        const char* events;  // 'v' key down (a press or an auto-repeat), '^' key up, '|' a field's poll
        const char* fields;  // '1' where the field reads the key as down
    };
    const EventCase cases[] = {
        {"held, released after a repeat", kKeyZ, "v|v|v^|", "110"},
        {"held, released after repeats, then tapped", kKeyZ, "v|vv^|v^||", "1010"},
        {"repeats within the field it was pressed in", kKeyZ, "vvv|^|", "10"},
        {"arrow held, released after a repeat", kKeyRight, "v|v|v^|", "110"},
        {"tab held, released after a repeat", kKeyTab, "v|v^||", "100"},
        {"a tap", kKeyZ, "v^||", "10"},
        {"a tap with repeats", kKeyZ, "vv^||", "10"},
        {"taps in two fields in a row", kKeyZ, "v^|v^|||", "1010"},
        {"taps in three fields in a row", kKeyZ, "v^|v^|v^|||", "10100"},
        {"held, then tapped in the field of its release", kKeyZ, "v|^v^|||", "1010"},
        {"released and pressed again within a field, held", kKeyZ, "v|^v||^|", "1010"},
        {"taps in fields apart", kKeyZ, "v^||v^||", "1010"},
    };
    auto read_as_down = [](int key) -> bool {
        if (key == kKeyTab) return pacing_state.fast_forward != 0;
        return key == kKeyRight ? pointer_input.dx == kPointerStep : pointer_input.button1 == 1;
    };
    for (const EventCase& c : cases) {
        input_reset();
        std::string fields;
        for (const char* event = c.events; *event; event++) {
            if (*event == 'v') window_key_down(c.key, false);
            if (*event == '^') window_key_up(c.key);
            if (*event != '|') continue;
            poll();
            fields += read_as_down(c.key) ? '1' : '0';
        }
        EXPECT_EQ(fields, c.fields) << c.name << ": " << c.events;
    }
}

// With --trace the run says which keys came and went within a field.
TEST_F(InputTest, TraceNamesATapWithinAField) {
    log_state.level = 2;
    pacing_state.counted_fields = 4;
    window_key_down(kKeyZ, false);
    window_key_up(kKeyZ);
    window_key_down(kKeyRight, false);  // still held: not a tap
    poll();
    pacing_state.counted_fields = 5;
    window_key_up(kKeyRight);
    poll();
    EXPECT_EQ(log_text(),
              "tap of key 0x5a within field 4\n"
              "input: dx 6 dy 0 buttons 1 0 at field 4\n"
              "input: dx 0 dy 0 buttons 0 0 at field 5\n");
    pacing_state.counted_fields = 0;
}

TEST_F(InputTest, AltEnterTogglesFullscreenWithoutPressingButtons) {
    window_key_down(kKeyAlt, true);
    window_key_down(kKeyEnter, true);
    EXPECT_EQ(window_state.fullscreen, 1);
    EXPECT_TRUE(same(poll(), {0, 0, 0, 0, 0}));
    window_key_down(kKeyF11, false);
    EXPECT_EQ(window_state.fullscreen, 0);
}

TEST_F(InputTest, FunctionKeysAreQueuedOncePerPressUpToSixteen) {
    // Three F2 presses within one field, then F4 and a held F3.
    for (int i = 0; i < 3; i++) {
        window_key_down(kKeyF2, false);
        window_key_up(kKeyF2);
    }
    window_key_down(kKeyF4, false);
    window_key_down(kKeyF3, false);
    window_key_down(kKeyF3, false);  // auto-repeat
    EXPECT_EQ(input_state.quit_requested, 0);
    const std::vector<int> expected = {kKeyF2, kKeyF2, kKeyF2, kKeyF4, kKeyF3};
    std::vector<int> popped;
    while (int key = input_key_queue_pop()) popped.push_back(key);
    EXPECT_EQ(popped, expected);
    window_key_up(kKeyF3);
    window_key_up(kKeyF4);

    // The seventeenth key of one field is dropped; nothing is written past the queue.
    for (int i = 0; i < 20; i++) {
        window_key_down(kKeyF2 + i % 7, false);
        window_key_up(kKeyF2 + i % 7);
    }
    EXPECT_EQ(input_state.key_count, kKeyQueueLimit);
    for (int i = 0; i < kKeyQueueLimit; i++) EXPECT_EQ(input_key_queue_pop(), kKeyF2 + i % 7) << i;
    EXPECT_EQ(input_key_queue_pop(), 0);
    EXPECT_EQ(input_state.script_count, 0);  // the neighbouring fields are untouched
}

TEST_F(InputTest, WindowKeysCycleAspectAndFilterAndSaveThem) {
    host_state.headless = false;  // settings are written only for a window run
    command_line.aspect = 3;
    command_line.filter = 5;
    window_key_down(kKeyF9, false);
    window_key_down(kKeyF10, false);
    window_key_down(kKeyF10, false);  // F9-F11 act on auto-repeat too
    EXPECT_EQ(command_line.aspect, 0);
    EXPECT_EQ(command_line.filter, 1);
    EXPECT_EQ(input_state.key_count, 0);
    EXPECT_EQ(read_text(fs::path(host_state.saves_folder) / "settings_hd.ini"),
              "aspect=0\nfilter=1\nfullscreen=0\nrunahead=1\nsmooth=1\n");
}

// A host that refuses to let settings_hd.ini be replaced for a while (a
// backup or a virus scan holding it) keeps the choice from being written
// then, not for ever: it is written again a few fields later, then at
// longer waits while the refusals go on, and the reason is logged once.
TEST_F(InputTest, AWindowKeysSettingsRefusedByTheHostAreWrittenAtALaterField) {
    const fs::path settings = fs::path(host_state.saves_folder) / "settings_hd.ini";
    const std::string before = "aspect=0\nfilter=4\nfullscreen=0\nrunahead=1\nsmooth=1\n",
                      after = "aspect=0\nfilter=5\nfullscreen=0\nrunahead=1\nsmooth=1\n";
    const struct {
        uint32_t refusals;  // of the replacing rename
        int fields;         // until the file holds the choice
    } cases[] = {{0, 0}, {1, 8}, {3, 8 + 16 + 32}, {8, 8 + 16 + 32 + 64 + 128 + 256 + 512 + 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusals);
        press_f10_refused(settings, before, c.refusals);
        int fields = 0;
        for (; read_text(settings) != after && fields < 2000; fields++) {
            EXPECT_EQ(read_text(settings), before) << "after " << fields << " fields";
            settings_retry_at_field();
        }
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(platform_calls_counted("settings_hd.ini"), c.refusals + 1);
        for (int more = 0; more < 1000; more++) settings_retry_at_field();  // nothing further is written
        EXPECT_EQ(platform_calls_counted("settings_hd.ini"), c.refusals + 1);
        EXPECT_FALSE(fs::exists(settings.string() + ".tmp"));
        platform_refusals_clear();
        const std::string log = log_text();
        if (c.refusals) {
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
            EXPECT_NE(log.find("settings_hd.ini: could not take the place of the earlier file ("), std::string::npos)
                << log;
            EXPECT_NE(log.find("; tried again shortly\n"), std::string::npos) << log;
            EXPECT_NE(log.find("settings_hd.ini: written\n"), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

// A choice still waiting to be written again when the program ends is
// tried once more then (the program registers that last try at the first
// refusal): the file holds it when the host takes it, and otherwise keeps
// the earlier choice and the log says that this one was not kept.
TEST_F(InputTest, ADisplaySettingStillWaitingIsTriedOnceMoreAtTheEnd) {
    const fs::path settings = fs::path(host_state.saves_folder) / "settings_hd.ini";
    const std::string before = "aspect=0\nfilter=4\nfullscreen=0\nrunahead=1\nsmooth=1\n",
                      after = "aspect=0\nfilter=5\nfullscreen=0\nrunahead=1\nsmooth=1\n";
    const struct {
        const char* what;
        uint32_t refusals;  // of the replacing rename
        const std::string& left;
        const char* logged;
    } cases[] = {
        {"the host takes it at the end", 1, after, "settings_hd.ini: written\n"},
        {"the host refuses it to the end", 1000, before,
         "; the display settings chosen since it was last written are not kept\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        press_f10_refused(settings, before, c.refusals);
        for (int field = 0; field < 7; field++) settings_retry_at_field();  // the end comes before the next try
        EXPECT_EQ(read_text(settings), before);
        settings_write_before_exit();
        EXPECT_EQ(read_text(settings), c.left);
        EXPECT_EQ(platform_calls_counted("settings_hd.ini"), 2u);
        settings_write_before_exit();  // nothing waits any more
        for (int more = 0; more < 1000; more++) settings_retry_at_field();
        EXPECT_EQ(platform_calls_counted("settings_hd.ini"), 2u);
        EXPECT_FALSE(fs::exists(settings.string() + ".tmp"));
        platform_refusals_clear();
        const std::string log = log_text();
        EXPECT_NE(log.find("; tried again shortly\n"), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    }
}

TEST_F(InputTest, EscapeEndsTheRunAtTheNextField) {
    window_key_down(kKeyEscape, false);
    EXPECT_EQ(exit_status_of(poll_and_end), 0);
    EXPECT_EQ(log_text(), "quit requested\n");
}

// Alt+F4 closes as closing the window does: the quit at the next poll, and
// nothing queued, so the quick save is not loaded over the game first.
TEST_F(InputTest, AltF4QuitsAndQueuesNothing) {
    window_key_down(kKeyAlt, true);
    window_key_down(kKeyF4, true);
    EXPECT_EQ(input_state.key_count, 0);
    EXPECT_EQ(input_key_queue_pop(), 0);
    EXPECT_EQ(input_state.quit_requested, 1);
    EXPECT_EQ(exit_status_of(poll_and_end), 0);
    EXPECT_EQ(log_text(), "quit requested\n");
}

TEST_F(InputTest, PadStickDeadZoneDPadAndButtons) {
    struct PadCase {
        PadState pad;
        PointerInput expected;
    };
    const PadCase cases[] = {
        {{32767, 0, 0}, {10, 0, 0, 0, 0}},
        {{8001, 0, 0}, {0, 0, 0, 0, 0}},
        {{8000, -8000, 0}, {0, 0, 0, 0, 0}},
        {{-32768, 0, 0}, {-10, 0, 0, 0, 0}},
        {{0, 32767, 0}, {0, -10, 0, 0, 0}},  // stick up moves up
        {{20000, -20000, 0}, {4, 4, 0, 0, 0}},  // (200000 - 80000) / 24767
        {{0, 0, kPadUp | kPadLeft}, {-6, -6, 0, 0, 0}},
        {{0, 0, kPadDown | kPadRight}, {6, 6, 0, 0, 0}},
        {{0, 0, kPadA}, {0, 0, 1, 0, 0}},
        {{0, 0, kPadB}, {0, 0, 0, 1, 0}},
        {{0, 0, kPadY}, {0, 0, 0, 1, 0}},
        {{0, 0, kPadX}, {0, 0, 1, 1, 0}},
        {{0, 0, kPadStart}, {0, 0, 1, 1, 0}},
    };
    for (const PadCase& c : cases) {
        PointerInput input = {};
        input_add_pad(input, c.pad);
        EXPECT_TRUE(same(input, c.expected)) << c.pad.lx << "," << c.pad.ly << " " << c.pad.buttons << ": " << show(input);
    }
    // The pad adds to the keyboard and never clears a button.
    PointerInput input = {6, 0, 1, 0, 0};
    input_add_pad(input, {32767, 0, 0});
    EXPECT_TRUE(same(input, {16, 0, 1, 0, 0}));
}

// The random input as the generator's rules give it, computed here.
struct Draw {
    int hold, dx, dy, button1, button2;
};
std::vector<Draw> expected_draws(int seed, int count) {
    std::vector<Draw> draws;
    uint32_t state = 1u - static_cast<uint32_t>(seed) * 0x61C8864Fu;
    for (int i = 0; i < count; i++) {
        state = state * 1103515245u + 12345u;
        const uint32_t r = state >> 8, d = (state >> 14) % 9;
        draws.push_back({static_cast<int>(r % 40) + 2, static_cast<int>(d % 3) * 6 - 6, static_cast<int>(d / 3) * 6 - 6,
                         ((r >> 10) & 3) == 0 ? 1 : 0, (state >> 21) % 6 == 0 ? 1 : 0});
    }
    return draws;
}

TEST_F(InputTest, FuzzDrawsInTheFirstFieldHoldsAndOverridesTheKeys) {
    command_line.fuzz_seed = 1;
    press({kKeyRight, kKeyZ, kKeyX});
    std::vector<PointerInput> fields;
    for (int i = 0; i < 200; i++) fields.push_back(poll());
    size_t field = 0;
    for (const Draw& draw : expected_draws(1, 200)) {
        for (int i = 0; i < draw.hold && field < fields.size(); i++, field++)
            ASSERT_TRUE(same(fields[field], {draw.dx, draw.dy, draw.button1, draw.button2, 0}))
                << "field " << field << ": " << show(fields[field]);
        if (field == fields.size()) break;
    }
    // The same seed gives the same sequence in another run.
    input_reset();
    for (int i = 0; i < 200; i++) ASSERT_TRUE(same(poll(), fields[i])) << i;
}

TEST_F(InputTest, ScriptSpecsParseIntoEvents) {
    struct ParseCase {
        const char* spec;
        std::vector<ScriptEvent> events;
        std::string logged;  // the whole log: a line for each malformed entry
    };
    const std::string expected = " is not FIELD:ACTION[:DURATION] with ACTION one of 1 2 L R U D s n l i; read as ";
    const ParseCase cases[] = {
        {"", {}, ""},
        {"100:R:50", {{100, 'R', 50}}, ""},
        {"200s", {{200, 's', 6}}, ""},
        {"300:2", {{300, '2', 6}}, ""},
        {"100,200", {{100, ',', 6}}, "--script 100,200: entry '100'" + expected + "field 100, action ',', 6 fields; '200' not read\n"},
        {"7", {{7, '1', 6}}, ""},
        {"1:L:2,3:U,-4D:-1", {{1, 'L', 2}, {3, 'U', 6}, {-4, 'D', -1}}, ""},
        {"5:R:,6", {{5, 'R', 0}, {6, '1', 6}}, "--script 5:R:,6: entry '5:R:'" + expected + "field 5, action 'R', 0 fields\n"},
        {"9:R,", {{9, 'R', 6}}, ""},
        {"garbage", {{0, 'g', 6}}, "--script garbage: entry 'garbage'" + expected + "field 0, action 'g', 6 fields; 'arbage' not read\n"},
        {"4:R:2x,8:L", {{4, 'R', 2}}, "--script 4:R:2x,8:L: entry '4:R:2x'" + expected + "field 4, action 'R', 2 fields; 'x,8:L' not read\n"},
        {"1:Q,2:L", {{1, 'Q', 6}, {2, 'L', 6}}, "--script 1:Q,2:L: entry '1:Q'" + expected + "field 1, action 'Q', 6 fields\n"},
    };
    for (const ParseCase& c : cases) {
        input_reset();
        ::testing::internal::CaptureStderr();
        input_parse_script(c.spec);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.logged) << c.spec;
        ASSERT_EQ(input_state.script_count, static_cast<int>(c.events.size())) << c.spec;
        for (size_t i = 0; i < c.events.size(); i++) {
            EXPECT_EQ(input_state.script[i].start_field, c.events[i].start_field) << c.spec;
            EXPECT_EQ(input_state.script[i].action, c.events[i].action) << c.spec;
            EXPECT_EQ(input_state.script[i].duration, c.events[i].duration) << c.spec;
        }
    }
    // Several arguments add up, to 256 events at most.
    input_reset();
    std::string many;
    for (int i = 0; i < 300; i++) many += std::to_string(i) + "R,";
    input_parse_script("1:L");
    input_parse_script(many.c_str());
    EXPECT_EQ(input_state.script_count, kMaxScriptEvents);
    EXPECT_EQ(input_state.script[0].action, 'L');
    EXPECT_EQ(input_state.script[kMaxScriptEvents - 1].start_field, kMaxScriptEvents - 2);
}

TEST_F(InputTest, ScriptEventsActOverTheirFieldsAndQueueKeysOnce) {
    input_parse_script("100:R:50,200s,300:2,2147483647:U:2147483647");
    press({kKeyLeft});
    struct Expect {
        uint64_t field;
        PointerInput input;
    };
    const Expect expected[] = {
        {99, {-6, 0, 0, 0, 0}},   {100, {6, 0, 0, 0, 0}},   {149, {6, 0, 0, 0, 0}},
        {150, {-6, 0, 0, 0, 0}},  {200, {-6, 0, 0, 0, 0}},  {300, {-6, 0, 0, 1, 0}},
        {305, {-6, 0, 0, 1, 0}},  {306, {-6, 0, 0, 0, 0}},  {2147483647ull, {-6, -6, 0, 0, 0}},
        {4294967293ull, {-6, -6, 0, 0, 0}}, {4294967294ull, {-6, 0, 0, 0, 0}},
    };
    for (const Expect& e : expected) {
        pacing_state.counted_fields = e.field;
        EXPECT_TRUE(same(poll(), e.input)) << "field " << e.field << ": " << show(pointer_input);
        EXPECT_EQ(input_key_queue_pop(), e.field == 200 ? kKeyF2 : 0) << e.field;
    }
    // The save key of 's' is queued only when the count is the start field.
    pacing_state.counted_fields = 201;
    poll();
    EXPECT_EQ(input_key_queue_pop(), 0);
    input_reset();
    input_parse_script("0n,0l,0i,0s");
    pacing_state.counted_fields = 0;
    poll();
    EXPECT_EQ(input_key_queue_pop(), kKeyF3);
    EXPECT_EQ(input_key_queue_pop(), kKeyF4);
    EXPECT_EQ(input_key_queue_pop(), kKeyF5);
    EXPECT_EQ(input_key_queue_pop(), kKeyF2);
}

// Each change with the field it starts at, the count a script takes.
TEST_F(InputTest, TraceLogsChangesOfTheInputOnly) {
    log_state.level = 2;
    pacing_state.counted_fields = 7;
    press({kKeyRight});
    poll();
    pacing_state.counted_fields = 8;
    poll();
    window_key_up(kKeyRight);
    pacing_state.counted_fields = 9;
    poll();
    EXPECT_EQ(log_text(), "input: dx 6 dy 0 buttons 0 0 at field 7\ninput: dx 0 dy 0 buttons 0 0 at field 9\n");
    pacing_state.counted_fields = 0;
}

TEST_F(InputTest, TitleNamesThePresenterAndItsModes) {
    EXPECT_EQ(window_title_text(true, 0, 4), "Marrowdeep  [4:3 + blurred sides, Cartoon HD]  F9 aspect, F10 filter, F11 fullscreen");
    EXPECT_EQ(window_title_text(true, 3, 2), "Marrowdeep  [zoom to fill width, CRT]  F9 aspect, F10 filter, F11 fullscreen");
    EXPECT_EQ(window_title_text(false, 3, 2), "Marrowdeep  (GDI)");
}

TEST_F(InputTest, ClientSizeFromSizeOptionOrScreen) {
    struct SizeCase {
        const char* name;
        WindowRoom room;
        int size_width, size_height, width, height;
    };
    // A frame as a window with caption and sizing border has at 96 dpi; the
    // work areas with a task bar 40 high, or none.
    const SizeCase cases[] = {
        {"16:9", {1080, 1920, 1040, 16, 39}, 0, 0, 1440, 810},
        {"16:10", {1600, 2560, 1560, 16, 39}, 0, 0, 2133, 1200},
        {"--size width alone", {1080, 1920, 1040, 16, 39}, 800, 0, 800, 720},
        {"--size", {1080, 1920, 1040, 16, 39}, 1000, 500, 1000, 500},
        {"--size height alone", {1080, 1920, 1040, 16, 39}, 0, 500, 1440, 810},
        {"--size larger than the screen", {1024, 1280, 984, 16, 39}, 1600, 900, 1600, 900},
        // 3/4 of 1024 at 16:9 is 1365 wide: within 3/4 of the work area instead.
        {"5:4", {1024, 1280, 984, 16, 39}, 0, 0, 944, 531},
        {"5:4 without a task bar", {1024, 1280, 1024, 16, 39}, 0, 0, 944, 531},
        {"4:3, the frame too wide", {768, 1024, 728, 16, 39}, 0, 0, 752, 423},
        {"portrait", {1920, 1080, 1880, 16, 39}, 0, 0, 792, 446},
        {"a tall task bar", {1080, 1920, 800, 16, 39}, 0, 0, 997, 561},
        {"just fits", {1080, 1456, 849, 16, 39}, 0, 0, 1440, 810},
    };
    for (const SizeCase& c : cases) {
        int width = 0, height = 0;
        window_client_size(c.room, c.size_width, c.size_height, width, height);
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
        if (c.size_width > 0) continue;
        // The default window fits the work area with room to spare at 16:9.
        EXPECT_LE(width + c.room.frame_width, c.room.work_width) << c.name;
        EXPECT_LE(height + c.room.frame_height, c.room.work_height) << c.name;
        EXPECT_LE(std::abs(width * 9 - height * 16), 16) << c.name;
    }
}

// The new window on the monitor the system opens it on: sized from that
// monitor and lying wholly in its work area, moved as little as it must be
// from the place the system proposed.
TEST_F(InputTest, TheWindowOpensWithinTheWorkAreaOfItsMonitor) {
    struct PlaceCase {
        const char* name;
        MonitorRoom room;
        int size_width, size_height, proposed_left, proposed_top;
        ScreenRect expected;
    };
    // The frame of a window with caption and sizing border at 96 dpi.
    const ScreenRect frame = {-8, -31, 8, 8};
    const ScreenRect full_hd = {0, 0, 1920, 1080};
    const PlaceCase cases[] = {
        {"task bar at the bottom", {full_hd, {0, 0, 1920, 1040}, frame}, 0, 0, 26, 26, {26, 26, 1482, 875}},
        {"task bar at the bottom, proposed low", {full_hd, {0, 0, 1920, 1040}, frame}, 0, 0, 300, 400,
         {300, 191, 1756, 1040}},
        {"task bar at the top", {full_hd, {0, 40, 1920, 1080}, frame}, 0, 0, 0, 0, {0, 40, 1456, 889}},
        {"task bar on the left", {full_hd, {60, 0, 1920, 1080}, frame}, 0, 0, 0, 0, {60, 0, 1516, 849}},
        {"task bar on the right, proposed against it", {full_hd, {0, 0, 1860, 1080}, frame}, 0, 0, 500, 100,
         {404, 100, 1860, 949}},
        // 1280x1024 beside the primary monitor: 3/4 of its height at 16:9
        // is too wide for it, so 16:9 within 3/4 of its work area.
        {"a smaller second monitor on the right", {{1920, 0, 3200, 1024}, {1920, 0, 3200, 984}, frame}, 0, 0, 1946,
         26, {1946, 26, 2906, 596}},
        {"a smaller second monitor on the left, proposed near its edge",
         {{-1280, 0, 0, 1024}, {-1280, 0, 0, 984}, frame}, 0, 0, -400, 50, {-960, 50, 0, 620}},
        {"a second monitor above", {{0, -1200, 1920, 0}, {0, -1200, 1920, -48}, frame}, 0, 0, 10, -1190,
         {10, -1190, 1626, -251}},
        {"--size that fits stays where proposed", {full_hd, {0, 0, 1920, 1040}, frame}, 800, 600, 26, 26,
         {26, 26, 842, 665}},
        {"--size wider than the work area starts at its left", {{0, 0, 1280, 1024}, {0, 0, 1280, 984}, frame}, 1600,
         900, 26, 26, {0, 26, 1616, 965}},
    };
    for (const PlaceCase& c : cases) {
        const ScreenRect placed =
            window_placement(c.room, c.size_width, c.size_height, c.proposed_left, c.proposed_top);
        EXPECT_EQ(placed.left, c.expected.left) << c.name;
        EXPECT_EQ(placed.top, c.expected.top) << c.name;
        EXPECT_EQ(placed.right, c.expected.right) << c.name;
        EXPECT_EQ(placed.bottom, c.expected.bottom) << c.name;
        if (c.size_width > 0) continue;
        EXPECT_GE(placed.left, c.room.work.left) << c.name;
        EXPECT_GE(placed.top, c.room.work.top) << c.name;
        EXPECT_LE(placed.right, c.room.work.right) << c.name;
        EXPECT_LE(placed.bottom, c.room.work.bottom) << c.name;
    }
}

}  // namespace
