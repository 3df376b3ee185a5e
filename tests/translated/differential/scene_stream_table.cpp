// A scene's stream play: the entry looked up in the current scene
// directory, the twelve play control lists built in GameState from the
// directory's two sector-count tables, the running play stopped, the
// deferred calls cancelled, the request set, the handler installed, the
// play prepared and hooked into channel 1 of both channel index lists, the
// attenuation set and the play started; and the play failing at once for
// an entry the directory lacks. The callees run as they are (the play
// library on the scene directory as a stream file of twelve-byte items);
// the table watches their calls.
#include <gtest/gtest.h>

#include <cstdio>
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
namespace scene_stream_table {
namespace {

using call_watch::differs;

constexpr uint32_t kInitPcl = 0x101c08, kPlayStream = 0x101c44, kBeginTransition = 0x101b22;
constexpr uint32_t kStreamLiteral = 0x102623, kItemLiteral = 0x10263f, kStartedLiteral = 0x102651;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28, kOptions = kData + 0x11BA;
constexpr uint32_t kVideoChannel1 = kData + 0x96, kDataChannel1 = kData + 0x156;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kDirectory = 0x23000, kEntry = 0x23100, kName = 0x23180, kTableA = 0x23200, kTableB = 0x23400;
constexpr uint32_t kDataEnd = 0x23600;
constexpr uint32_t kPicture = 0x400000, kKept = 0x410000, kAudioPath = 0x0C;
constexpr uint32_t kFailed = 0xFFFFFFFF;
constexpr uint32_t kFirstSector = 300;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kFindItem = 1,
    kAbortPlay,
    kCancelCalls,
    kPlayRequest,
    kPrepareStream,
    kStackCheck,
    kAttenuation,
    kStartStream,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("find_stream_item"), catalogue::entry_of("abort_current_play"),
         catalogue::entry_of("cancel_deferred_calls"), catalogue::entry_of("set_play_request"),
         catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("stack_check_stub_114b64"),
         catalogue::entry_of("drv_sc_atten"), catalogue::entry_of("start_stream_play")},
        error);
}

// The watched calls but those of the preparation's own look-up.
std::vector<call_watch::Call> calls_but_nested() {
    std::vector<call_watch::Call> some;
    for (const call_watch::Call& c : call_watch::calls())
        if (c.who != kFindItem || some.empty()) some.push_back(c);
    return some;
}

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// The buffer longs each list gets (PCL 3: the kept picture's, or plane A's
// picture for mode 1; PCLs 10 and 11: parts of plane A's picture buffer).
constexpr uint32_t kBufferFields[] = {170, 166, 4026, 4776, 4806, 6974, 4814, 6798, 4818, 4830};

// GameState with its buffers and the scene directory: its entry's indexes
// `a` and `b` into the two sector-count tables (table bytes random), the
// twelve lists full of another play's values.
void scene(Generator& g, uint16_t a, uint16_t b) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    scene_machine::make(kGameState);
    for (uint32_t k = 0; k < 10; k++) put(kBufferFields[k], 0x500000 + 0x10000 * k);
    put(162, kPicture);
    put(4776, kKept);
    put(6392, kDirectory);
    put(6396, g.any());
    put(6400, g.any());
    put(6412, 0x33);
    put(6914, kAudioPath);
    for (uint32_t at = kGameState + 6440; at < kGameState + 6440 + 12 * 28; at++) cpu_write8(at, 0xEE);
    // The directory: a stream file on the stream path whose two twelve-byte
    // items are "other" and "scene07" (the entry, on channel 1 from sector
    // 300, video and data but no audio).
    cpu_write32(kDirectory, scene_machine::kStreamPath);
    cpu_write32(kDirectory + 8, 2);
    cpu_write32(kDirectory + 12, kTableA);
    cpu_write32(kDirectory + 16, kTableA);
    cpu_write32(kDirectory + 20, kTableB);
    cpu_write32(kDirectory + 24, kEntry - 12);
    cpu_write32(kDirectory + 28, kDirectory + 0x40);
    cpu_write16(kDirectory + 32, 12);
    cpu_write32(kDirectory + 0x40, kDirectory + 0x60);
    cpu_write32(kDirectory + 0x44, kDirectory + 0x70);
    Generator::put(kDirectory + 0x60, "other");
    Generator::put(kDirectory + 0x70, "scene07");
    cpu_write8(kEntry - 12 + 1, 2);
    cpu_write32(kEntry - 12 + 2, 100);
    cpu_write8(kEntry + 1, 1);
    cpu_write32(kEntry + 2, kFirstSector);
    cpu_write16(kEntry + 6, a);
    cpu_write16(kEntry + 8, 0xFFFF);
    cpu_write16(kEntry + 10, b);
    for (uint32_t at = kTableA; at < kDataEnd; at++) cpu_write8(at, g.below(256));
    const char name[] = "scene07";
    for (uint32_t i = 0; i < sizeof name; i++) cpu_write8(kName + i, static_cast<uint8_t>(name[i]));
    cpu_write16(kOptions, static_cast<uint16_t>(g.any() | 0x0100));
    cpu_write32(kVideoChannel1, g.any());
    cpu_write32(kDataChannel1, g.any());
}

Snapshot run(uint32_t mode, bool interpreted) {
    call_state(kName, mode);
    return run_call(kPlayStream, interpreted);
}

// The twelve lists from indexes a and b: two of table A chained for the
// video, ten of table B for the data, each the size of its byte.
void expect_lists(uint16_t a, uint16_t b, uint32_t mode) {
    for (uint32_t k = 0; k < 12; k++) {
        SCOPED_TRACE(testing::Message() << "list " << k);
        const uint32_t pcl = kGameState + 6440 + 28 * k;
        uint32_t next = pcl + 28, buffer, size;
        if (k < 2) {
            size = cpu_read8(kTableA + a + k);
            buffer = field(kBufferFields[k]);
        } else {
            size = cpu_read8(kTableB + b + k - 2);
            buffer = k < 10 ? field(kBufferFields[k]) : kPicture + (k == 10 ? 23520 : 28224);
            if (k == 3 && mode == 1) buffer = kPicture;
        }
        if (k == 1 || k == 11) next = 0;
        EXPECT_EQ(cpu_read8(pcl), 0u);
        EXPECT_EQ(cpu_read8(pcl + 1), 0xEEu);
        EXPECT_EQ(cpu_read8(pcl + 2), 0xEEu);
        EXPECT_EQ(cpu_read8(pcl + 3), 0u);
        EXPECT_EQ(cpu_read16(pcl + 4), 0u);
        EXPECT_EQ(cpu_read32(pcl + 6), next);
        EXPECT_EQ(cpu_read32(pcl + 10), buffer);
        EXPECT_EQ(cpu_read32(pcl + 14), size);
        EXPECT_EQ(cpu_read32(pcl + 18), 0u);
        EXPECT_EQ(cpu_read16(pcl + 22), 0xEEEEu);
        EXPECT_EQ(cpu_read32(pcl + 24), 0u);
    }
}

// The calls from the look-up to the preparation, and the state they leave:
// the handler, its mode, both channel-1 entries, the option bit cleared.
void expect_prepared(const std::vector<call_watch::Call>& log, uint32_t mode) {
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(differs(log[0], kFindItem, kDirectory, kName), "");
    EXPECT_EQ(log[1].who, kAbortPlay);
    EXPECT_EQ(differs(log[2], kCancelCalls, kFailed, 0, {0}), "");
    EXPECT_EQ(differs(log[3], kPlayRequest, kGameState + 6176, kGameState + 5648, {0, kGameState + 5956}), "");
    EXPECT_EQ(differs(log[4], kPrepareStream, kDirectory, kName), "");
    EXPECT_EQ(field(6396), kBeginTransition);
    EXPECT_EQ(field(6400), mode);
    EXPECT_EQ(cpu_read32(kVideoChannel1), kGameState + 6440);
    EXPECT_EQ(cpu_read32(kDataChannel1), kGameState + 6496);
    EXPECT_EQ(cpu_read16(kOptions) & 0x0100, 0u);
}

// A started play: the lists, the three stack checks, the attenuation, the
// start, its result and the running flag; mode 1 alone streams the kept
// picture into plane A's picture buffer.
void a_found_entry_starts_the_play() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t mode : {0u, 1u, 2u, 4u, 0x101u}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode);
            Generator g(mode);
            const uint16_t a = static_cast<uint16_t>(g.below(100)), b = static_cast<uint16_t>(g.below(100));
            scene(g, a, b);
            cpu_write8(kTableB + b + 1, 0);     // a list of no sectors
            cpu_write8(kTableB + b + 2, 0xFF);  // counts are unsigned
            call_watch::clear();
            const Snapshot end = run(mode, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = calls_but_nested();
            ASSERT_EQ(log.size(), 10u);
            expect_prepared(log, mode);
            expect_lists(a, b, mode);
            EXPECT_EQ(log[5].who, kStackCheck);
            EXPECT_EQ(log[5].d0, kStreamLiteral);
            EXPECT_EQ(differs(log[6], kStackCheck, kItemLiteral, kName), "");
            EXPECT_EQ(differs(log[7], kStackCheck, kStartedLiteral, kName), "");
            EXPECT_EQ(differs(log[8], kAttenuation, kAudioPath, 0x88888888), "");
            EXPECT_EQ(differs(log[9], kStartStream, kGameState + 6176, 1), "");
            // The file at the entry's first sector, the play started on
            // channel 1 with one record: D0 the start's 0.
            ASSERT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), 1u);
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek)[0].d[1], kFirstSector * 2048);
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
            EXPECT_EQ(cpu_read32(scene_machine::kPlayControlBlock + 8) & 2u, 2u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
            EXPECT_EQ(field(6412), 1u);
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.d[6], 0x6011);
            EXPECT_EQ(end.cpu.a[4], 0xA00040u);
        }
    });
}

// A preparation that fails (the file cannot be moved to the entry) ends
// with -1 after the lists, the stopped play, the handler and the channel
// entries, with no attenuation and no start; a start that fails (the drive
// refuses the play) ends with -1 and leaves the running flag as it was.
void failures_give_minus_one() {
    in_both_modes([](bool interpreted) {
        Generator g(7);
        scene(g, 3, 9);
        cpu_write32(scene_machine::kFailCode, scene_machine::kSeek);
        cpu_write32(scene_machine::kFailError, 0xF4);
        call_watch::clear();
        Snapshot end = run(0, interpreted);
        ASSERT_EQ(end.fatal, "");
        std::vector<call_watch::Call> log = calls_but_nested();
        ASSERT_EQ(log.size(), 5u);
        expect_prepared(log, 0);
        expect_lists(3, 9, 0);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kFailed);
        EXPECT_EQ(field(6412), 0x33u);

        scene(g, 3, 9);
        cpu_write32(scene_machine::kFailCode, scene_machine::kSetStt | 0x2D << 16);
        cpu_write32(scene_machine::kFailError, 0xF4);
        call_watch::clear();
        end = run(0, interpreted);
        ASSERT_EQ(end.fatal, "");
        log = calls_but_nested();
        ASSERT_EQ(log.size(), 10u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kFailed);
        EXPECT_EQ(field(6412), 0x33u);
    });
}

// An entry the directory lacks: the play fails at once and nothing changes
// (the running play, the queue, the lists, the handler, the channels), and
// the log says so. Without the change the game builds the lists from the
// words at 0x000006 and 0x00000A, stops the play and installs the handler
// before the preparation fails.
void a_missing_entry_fails_the_play() {
    in_both_modes([](bool interpreted) {
        Generator g(8);
        scene(g, 0, 0);
        std::vector<uint8_t> before(kDataEnd - kGameState);
        cpu_copy_from_memory(before.data(), kGameState, static_cast<uint32_t>(before.size()));
        const uint32_t video = cpu_read32(kVideoChannel1);
        Generator::put(kName, "scene08");  // not in the directory
        call_watch::clear();
        mend_reset();  // the change logs once per run: each mode is a run here
        testing::internal::CaptureStderr();
        Snapshot end = run(1, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].who, kFindItem);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kFailed);
        std::vector<uint8_t> after(before.size());
        cpu_copy_from_memory(after.data(), kGameState, static_cast<uint32_t>(after.size()));
        Generator::put(kName, "scene07");  // as it was before, for the comparison
        cpu_copy_from_memory(after.data() + (kName - kGameState), kName, 8);
        // The option bit is cleared before the look-up; everything else stays.
        EXPECT_EQ(after.size(), before.size());
        size_t changed = 0;
        for (size_t i = 0; i < after.size(); i++) changed += after[i] != before[i];
        EXPECT_EQ(changed, 0u);
        EXPECT_EQ(cpu_read32(kVideoChannel1), video);
        EXPECT_NE(said.find("no entry \"scene08\" in the scene directory"), std::string::npos) << said;

        mend_use(nullptr, 0);
        scene(g, 0, 0);
        Generator::put(kName, "scene08");
        const uint16_t low_a = static_cast<uint16_t>(cpu_read16(6)), low_b = static_cast<uint16_t>(cpu_read16(10));
        const bool reachable = low_a < 0x100 && low_b < 0x100;
        call_watch::clear();
        end = run(1, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        log = calls_but_nested();
        ASSERT_EQ(log.size(), 5u);
        EXPECT_EQ(field(6396), kBeginTransition);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kFailed);
        if (reachable) { EXPECT_EQ(cpu_read32(kGameState + 6440 + 14), cpu_read8(kTableA + low_a)); }
    });
}

// init_pcl alone: the fields it writes, D0 and D1 kept.
const StatedCall kInitCall = {
    .name = "InitPclWritesItsFields",
    .entry = kInitPcl,
    .d0 = kGameState + 6440,
    .d1 = kGameState + 6468,
    .stack = {0x00400000, 0x0000002A},
    .memory = {{kGameState + 6440, std::string(28, '\xEE')}},
    .result = kGameState + 6440,
    .gives = {{kGameState + 6440, std::string("\x00\xEE\xEE\x00\x00\x00"
                                              "\x00\x02\x19\x44"
                                              "\x00\x40\x00\x00"
                                              "\x00\x00\x00\x2A"
                                              "\x00\x00\x00\x00"
                                              "\xEE\xEE"
                                              "\x00\x00\x00\x00",
                                              28)}},
};

void state(const Routine& r, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(200)), static_cast<uint16_t>(g.below(200)));
    if (r.entry == kInitPcl) return;
    if (g.below(6) == 0) Generator::put(kName, "scene08");  // not in the directory
    const uint32_t failing[] = {0, 0, scene_machine::kSeek, scene_machine::kSetStt | 0x2D << 16};
    cpu_write32(scene_machine::kFailCode, failing[g.below(4)]);
    cpu_write32(scene_machine::kFailError, 0xF4);
}

void name_and_mode(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kName);
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(5) : g.any());
}

void list_and_next(Generator& g) {
    const uint32_t k = g.below(12);
    cpu.d[0] = static_cast<int32_t>(kGameState + 6440 + 28 * k);
    cpu.d[1] = static_cast<int32_t>(g.below(2) ? 0 : kGameState + 6468 + 28 * k);
    Generator::push(g.below(256));  // size
    Generator::push(g.any());       // buffer
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_stream",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kDataEnd},
                                             {kData, kData + 0x1BD0}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"init_pcl", kInitPcl, list_and_next}, {"play_scene_stream", kPlayStream, name_and_mode}},
        .rounds = 15,
        .sweep_rounds = 2,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .calls = {kInitCall},
        .cases = {{"AFoundEntryStartsThePlay", a_found_entry_starts_the_play},
                  {"FailuresGiveMinusOne", failures_give_minus_one},
                  {"AMissingEntryFailsThePlay", a_missing_entry_fails_the_play}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scene_stream_table
}  // namespace differential
