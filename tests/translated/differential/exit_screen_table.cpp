// The exit pointer screen: its display programme written into the table
// sets not shown and made current at once, then a step a field until a
// pointer button ends the program with the buttons as its status; and the
// bound on a field wait that keeps failing. The callees run as they are;
// the table watches their calls, and the kernel answers the field waits and
// the pointer's polls; the exit ends the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace exit_screen_table {
namespace {

using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kExitScreen = 0x103746;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kRampCell = kModuleA6 - 0x8000 + 0x1E, kRotation = kModuleA6 - 0x8000 + 0x0C54,
                   kStarColours = kModuleA6 - 0x8000 + 0x0C56, kToggleCell = kModuleA6 - 0x8000 + 0x0C66;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kStarRecords = 0x24000, kStarRecordsEnd = kStarRecords + 75 * 18;
constexpr uint32_t kVideoPath = scene_machine::kVideoPath, kEvent = 0x00010007, kPicture = 0x50000,
                   kStars = 0x60000, kStarsEnd = kStars + 0x16800, kRampBuffer = 0x78000;
constexpr uint32_t kFails = scene_machine::kWaitFails;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kHideCursor = 1,
    kMemFill,
    kBuildRamp,
    kIssueFunction16,
    kSignal,
    kPlaneImage,
    kCodingMethod,
    kPlaneOrder,
    kDisplayParams,
    kPlaneWeight,
    kTransparency,
    kLoadPalette,
    kDisplayModes,
    kInitStars,
    kEventWait,
    kStepStars,
    kRotateRamp,
    kPointer,
    kExit,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("hide_pointer_cursor"), catalogue::entry_of("mem_fill"),
         catalogue::entry_of("build_colour_ramp"), catalogue::entry_of("issue_dc_function16_all"),
         catalogue::entry_of("write_signal_instr"), catalogue::entry_of("write_plane_image_instrs"),
         catalogue::entry_of("write_coding_method_instr"), catalogue::entry_of("write_plane_order_instr"),
         catalogue::entry_of("write_display_params_instr"), catalogue::entry_of("write_plane_weight_instr"),
         catalogue::entry_of("write_transparency_instr"), catalogue::entry_of("load_palette_entries"),
         catalogue::entry_of("setup_display_modes"), catalogue::entry_of("init_all_stars"),
         catalogue::entry_of("sys_ev_wait"), catalogue::entry_of("step_all_stars"),
         catalogue::entry_of("rotate_colour_ramp"), catalogue::entry_of("drv_pt_coord"),
         catalogue::entry_of("run_exit_hooks_and_exit")},
        error);
}

void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// Plane A shows set `a`, plane B set `b`; the tables' ids tell set and kind
// apart (FCT A 0xA0+i, LCT A 0xA8+i, FCT B 0xB0+i, LCT B 0xB8+i). The
// field waits and the pointer's buttons answer in turn; after the listed
// waits every wait gives the field.
void shown(Generator& g, uint16_t a, uint16_t b, uint32_t toggle, const std::vector<uint32_t>& waits = {},
           const std::vector<uint32_t>& buttons = {1}) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    for (uint32_t at = kGameState + 82; at < kGameState + 170; at += 4) cpu_write32(at, g.any());
    for (uint32_t at = kStarRecords; at < kStarRecordsEnd; at += 2) cpu_write16(at, static_cast<uint16_t>(g.any()));
    // A star's last pixel is always one of the buffer's (its step clears it
    // first): a random one could be the code the interpreter is running.
    for (uint32_t at = kStarRecords; at < kStarRecordsEnd; at += 18) cpu_write32(at + 4, kStars + g.below(384 * 240));
    cpu_fill_memory(kStars, 0x55, kStarsEnd + 0x100 - kStars);
    cpu_fill_memory(kRampBuffer, 0x77, 0x100);
    scene_machine::make(kGameState);
    cpu_write32(kGameStateCell, kGameState);
    put32(8, kVideoPath);
    scene_machine::table_sets(kGameState, a, b);
    put32(182, kEvent);
    put32(4038, kStars);
    put32(5084, kRampBuffer);
    put32(9836, kPicture);
    put32(9964, kStarRecords);
    cpu_write32(kRampCell, g.any());
    cpu_write16(kRotation, static_cast<uint16_t>(g.below(40)));
    cpu_write32(kToggleCell, toggle);
    cpu_write32(scene_machine::kEventValue, 1);
    scene_machine::wait_answers(waits);
    std::vector<scene_machine::PointerAnswer> polls;
    for (uint32_t pressed : buttons) polls.push_back({pressed, 100, 50});
    scene_machine::pointer_answers(polls);
    call_watch::clear();
}

Snapshot run(bool interpreted) {
    call_state(0x5A5A5A5A, 0x6B6B6B6B);
    return run_call(kExitScreen, interpreted);
}

constexpr size_t kSetUpCalls = 18;  // the calls before the first field's wait

// The ramp table as the screen leaves it: 29 triples (15k, 15k, 239), k
// from 14 down to 0 and up to 14 again, then the nine bytes of the 96
// cleared that the ramp does not reach.
std::vector<uint8_t> expected_ramp() {
    std::vector<uint8_t> ramp;
    for (int i = 0; i < 29; i++) {
        const int k = i < 14 ? 14 - i : i - 14;
        ramp.insert(ramp.end(), {static_cast<uint8_t>(15 * k), static_cast<uint8_t>(15 * k), 0xEF});
    }
    ramp.resize(96, 0);
    return ramp;
}

// The rotation word after one turn from `n`.
uint16_t turned(uint16_t n) { return static_cast<int16_t>(n) + 1 > 29 ? 0 : static_cast<uint16_t>(n + 1); }

// The exit's system call: F$Exit with the status, the last call the run made.
void expect_exit_with(uint32_t status) {
    const std::vector<scene_machine::SystemCall> calls = scene_machine::system_calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().code, scene_machine::kExit);
    EXPECT_EQ(calls.back().d[1], status);
}

// The set-up: every call of the display programme into the back sets, in
// order, then the sets made current and the stars started; the ramp table
// built in the cleared buffer, the star buffer's 240 lines cleared and
// only stars drawn on them; one field, a turn of the ramp and button 1.
void programme_goes_into_the_back_sets() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t a : {0, 1})
            for (const uint16_t b : {0, 1}) {
                SCOPED_TRACE(a * 2 + b);
                Generator g(1);
                shown(g, a, b, 0);
                const uint16_t rotation = cpu_read16(kRotation);
                const Snapshot end = run(interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = call_watch::calls();
                ASSERT_EQ(log.size(), kSetUpCalls + 7);
                const uint32_t ka = a ? 0 : 1, kb = b ? 0 : 1;  // the sets not shown
                const uint32_t fct_a = 0xA0 + ka, lct_a = 0xA8 + ka, fct_b = 0xB0 + kb, lct_b = 0xB8 + kb;
                EXPECT_EQ(log[0].who, kHideCursor);
                EXPECT_EQ(differs(log[1], kMemFill, kStars, 0, {0x16800}), "");
                EXPECT_EQ(differs(log[2], kMemFill, kRampBuffer, 0, {0x60}), "");
                EXPECT_EQ(log[3].who, kBuildRamp);
                EXPECT_EQ(log[4].who, kIssueFunction16);
                EXPECT_EQ(differs(log[5], kSignal, lct_b, 1), "");
                EXPECT_EQ(differs(log[6], kPlaneImage, lct_a, kGameState + 82, {0, kGameState}), "");
                EXPECT_EQ(differs(log[7], kPlaneImage, lct_b, kGameState + 122, {0, kGameState}), "");
                EXPECT_EQ(differs(log[8], kCodingMethod, kGameState, lct_a, {3, 3}), "");
                EXPECT_EQ(differs(log[9], kPlaneOrder, 0, fct_a), "");
                EXPECT_EQ(differs(log[10], kDisplayParams, kGameState, fct_a, {1}), "");
                EXPECT_EQ(differs(log[11], kPlaneWeight, lct_a, 0, {63, kGameState}), "");
                EXPECT_EQ(differs(log[12], kPlaneWeight, lct_b, 1, {63, kGameState}), "");
                EXPECT_EQ(differs(log[13], kTransparency, kGameState, fct_a, {1, 1, 8}), "");
                EXPECT_EQ(differs(log[14], kLoadPalette, kVideoPath, fct_a, {fct_b, 0, 32, kRampBuffer}), "");
                EXPECT_EQ(differs(log[15], kLoadPalette, kVideoPath, fct_a, {fct_b, 128, 5, kStarColours}), "");
                EXPECT_EQ(log[16].who, kDisplayModes);
                EXPECT_EQ(log[16].d0, kGameState);
                EXPECT_EQ(log[17].who, kInitStars);
                EXPECT_EQ(differs(log[18], kEventWait, kEvent, 1, {1}), "");
                EXPECT_EQ(log[19].who, kStepStars);
                // The turn of the ramp, on the sets now shown: entries 0 to
                // n - 1 from ramp entry 29 - n, then n to 28 from entry 0.
                const uint16_t n = turned(rotation);
                EXPECT_EQ(log[20].who, kRotateRamp);
                EXPECT_EQ(differs(log[21], kLoadPalette, kVideoPath, fct_a, {fct_b, 0, n, kRampBuffer + 3 * (29u - n)}),
                          "");
                EXPECT_EQ(differs(log[22], kLoadPalette, kVideoPath, fct_a, {fct_b, n, 29u - n, kRampBuffer}), "");
                EXPECT_EQ(cpu_read16(kRotation), n);
                // The locals below the frame: buttons, x, y.
                const uint32_t frame = kStackTop - 8;  // A5: the return address and the old A5 above it
                EXPECT_EQ(differs(log[23], kPointer, kVideoPath, frame - 20, {frame - 24, frame - 28}), "");
                EXPECT_EQ(differs(log[24], kExit, 1, log[24].d1), "");
                expect_exit_with(1);
                // The back sets are the ones shown now.
                EXPECT_EQ(cpu_read16(kGameState + 12), ka);
                EXPECT_EQ(cpu_read16(kGameState + 14), kb);
                EXPECT_EQ(cpu_read32(kRampCell), kRampBuffer);
                const std::vector<uint8_t> ramp = expected_ramp();
                for (uint32_t k = 0; k < 0x100; k++)
                    ASSERT_EQ(cpu_read8(kRampBuffer + k), k < ramp.size() ? ramp[k] : 0x77) << k;
                size_t drawn = 0;
                for (uint32_t at = kStars; at < kStarsEnd; at++) {
                    const uint8_t pixel = cpu_read8(at);
                    ASSERT_LE(pixel, 4u) << at - kStars;
                    drawn += pixel != 0;
                }
                EXPECT_LE(drawn, 75u);
                EXPECT_EQ(cpu_read8(kStarsEnd), 0x55u);  // past the 240 lines
                for (uint32_t k = 0; k < 75; k++) {
                    const uint16_t colour = cpu_read16(kStarRecords + 18 * k + 12);
                    ASSERT_TRUE(colour >= 1 && colour <= 4) << k;
                }
                EXPECT_EQ(field(86), kPicture);
                EXPECT_EQ(field(126), kStars);
                EXPECT_EQ(field(90), 0u);
                EXPECT_EQ(field(130), 0u);
            }
    });
}

// What the loop does after the set-up, field by field, given the answers
// of the waits and the pointer: the callees of the loop, from the first
// wait to the exit (a turn of the ramp loads the palette twice).
struct Field {
    uint32_t wait, buttons;
};

std::vector<uint32_t> loop_callees(const std::vector<Call>& log) {
    std::vector<uint32_t> order;
    for (size_t k = kSetUpCalls; k < log.size(); k++) order.push_back(log[k].who);
    return order;
}

// The ramp turns on every second accepted field (from the first when the
// toggle starts at 0, from the second otherwise); a wait that fails or
// gives another value neither moves the stars nor reads the pointer;
// buttons 1, 2 or both end the program with 1, 2 or 3; other bits of the
// buttons long do not.
void loop_steps_once_a_field() {
    struct Case {
        const char* name;
        uint32_t toggle;
        std::vector<Field> fields;
        std::vector<uint32_t> callees;
        uint32_t status;
    };
    const std::vector<Case> cases = {
        {"toggle 0", 0, {{1, 0}, {1, 0}, {1, 1}},
         {kEventWait, kStepStars, kRotateRamp, kLoadPalette, kLoadPalette, kPointer, kEventWait, kStepStars, kPointer,
          kEventWait, kStepStars, kRotateRamp, kLoadPalette, kLoadPalette, kPointer, kExit},
         1},
        {"toggle set", 5, {{1, 0}, {1, 2}},
         {kEventWait, kStepStars, kPointer, kEventWait, kStepStars, kRotateRamp, kLoadPalette, kLoadPalette, kPointer,
          kExit},
         2},
        {"failed waits", 1, {{kFails, 0}, {0, 0}, {2, 0}, {1, 3}},
         {kEventWait, kEventWait, kEventWait, kEventWait, kStepStars, kPointer, kExit}, 3},
        {"other bits", 1, {{1, 0xFFFC}, {1, 0x102}},
         {kEventWait, kStepStars, kPointer, kEventWait, kStepStars, kRotateRamp, kLoadPalette, kLoadPalette, kPointer,
          kExit},
         2},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<uint32_t> waits, buttons;
            uint32_t toggle = c.toggle, turns = 0;
            for (const Field& f : c.fields) {
                waits.push_back(f.wait);
                if (f.wait != 1) continue;
                buttons.push_back(f.buttons);
                turns += toggle == 0;
                toggle = toggle == 0 ? 1 : 0;
            }
            Generator g(2);
            shown(g, 0, 1, c.toggle, waits, buttons);
            uint16_t rotation = cpu_read16(kRotation);
            for (uint32_t k = 0; k < turns; k++) rotation = turned(rotation);
            const Snapshot end = run(interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            EXPECT_EQ(loop_callees(log), c.callees);
            EXPECT_EQ(log.back().d0, c.status);
            expect_exit_with(c.status);
            EXPECT_EQ(cpu_read32(kToggleCell), toggle);
            EXPECT_EQ(cpu_read16(kRotation), rotation);
        }
    });
}

// A field wait that fails every time: after eight failures in a row the
// screen takes its step, and the log says so; a wait that fails a few
// times and then succeeds is left alone. Without the change the wait goes
// on failing.
void failing_field_wait_is_bounded() {
    in_both_modes([](bool interpreted) {
        Generator g(3);
        shown(g, 1, 1, 1, std::vector<uint32_t>(20, kFails));
        mend_reset();  // the change logs once per run: each mode is a run here
        testing::internal::CaptureStderr();
        Snapshot end = run(interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), kSetUpCalls + 11);
        for (size_t k = 0; k < 8; k++) EXPECT_EQ(log[kSetUpCalls + k].who, kEventWait) << k;
        EXPECT_EQ(log[kSetUpCalls + 8].who, kStepStars);
        EXPECT_EQ(log[kSetUpCalls + 9].who, kPointer);
        EXPECT_NE(said.find("the step goes on without it"), std::string::npos) << said;
        EXPECT_NE(said.find("error 167"), std::string::npos) << said;
        expect_exit_with(1);

        // Seven failures and the field: the field's own answer.
        std::vector<uint32_t> waits(7, kFails);
        waits.push_back(1);
        shown(g, 1, 1, 1, waits);
        end = run(interpreted);
        ASSERT_EQ(end.fatal, "");
        log = call_watch::calls();
        ASSERT_EQ(log.size(), kSetUpCalls + 11);
        EXPECT_EQ(log[kSetUpCalls + 7].who, kEventWait);
        EXPECT_EQ(log[kSetUpCalls + 8].who, kStepStars);

        // The game's own loop: eleven failures, then the field.
        mend_use(nullptr, 0);
        waits.assign(11, kFails);
        waits.push_back(1);
        shown(g, 1, 1, 1, waits);
        end = run(interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        log = call_watch::calls();
        ASSERT_EQ(log.size(), kSetUpCalls + 15);
        EXPECT_EQ(log[kSetUpCalls + 11].who, kEventWait);
        EXPECT_EQ(log[kSetUpCalls + 12].who, kStepStars);
    });
}

// The sets, the toggle and the rotation at random; the waits mostly the
// field, now and then a failure or another value; the buttons mostly
// clear, so that a run takes a few fields, and a button at the end.
void state(const Routine&, const Round&, Generator& g) {
    std::vector<uint32_t> waits, buttons;
    const int fields = static_cast<int>(1 + g.below(5));
    for (int k = 0; k < fields; k++) {
        switch (g.below(5)) {
            case 0: waits.push_back(kFails); continue;
            case 1: waits.push_back(g.below(2) ? 0 : g.any()); continue;
            default: waits.push_back(1);
        }
        buttons.push_back(g.below(4) ? g.any() & ~3u : g.any());
    }
    buttons.push_back(g.any() | (1 + g.below(3)));
    shown(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)), g.below(2) ? 0 : g.any(), waits,
          buttons);
}

std::vector<MemoryRange> compared() {
    return scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                    {kGameState, kGameStateEnd},
                                    {kStarRecords, kStarRecordsEnd},
                                    {kStars, kStarsEnd + 0x100},
                                    {kRampBuffer, kRampBuffer + 0x100},
                                    {kModuleA6 - 0x8000, kModuleA6 - 0x6400}});
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "exit_screen",
        .compared = compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"run_exit_pointer_screen", kExitScreen}},
        .rounds = 40,
        .sweep_rounds = 2,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"ProgrammeGoesIntoTheBackSets", programme_goes_into_the_back_sets},
                  {"LoopStepsOnceAField", loop_steps_once_a_field},
                  {"FailingFieldWaitIsBounded", failing_field_wait_is_bounded}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace exit_screen_table
}  // namespace differential
