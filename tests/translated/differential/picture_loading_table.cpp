// Picture loading. The scene picture's run-length decoder: the coded
// picture in the second plane buffer decoded into the first, checked
// against a decoder of the format written here (single pixels, counted
// runs, runs to the end of the line, with the column kept as the format
// counts it), and bounded: coded data that would write past the 94080-byte
// plane buffer, or a line run from a column past the line, writes nothing
// outside it. The picture shows: each step's calls, in order and with their
// arguments, the record it fills and the handler it leaves. The callees
// run as they are (the play library on the stream file holding the shows'
// entries); the table watches their calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
namespace picture_loading_table {
namespace {

using call_watch::differs;

constexpr uint32_t kDecode = 0x106d5e, kLastSequence = 0x106e0c, kHalfBuffer = 0x106e46, kShowSequence = 0x106eb2;
constexpr uint32_t kFadeOut = 0x106f3e, kAnimation = 0x106f8a, kLoadShow = 0x107122;
constexpr uint32_t kMemFill = 0x11c98a, kShowFilled = 0x10e580, kTerminate = 0x108bea;
constexpr uint32_t kOptions = kModuleA6 - 0x8000 + 0x11BA;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x8000 + 0x28;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = 0x22000;
constexpr uint32_t kCoded = 0x40000;  // the second plane buffer
constexpr uint32_t kPlane = 0x60000;  // the first
constexpr uint32_t kPlaneBytes = 94080, kLine = 384;
constexpr uint32_t kGuard = 0x800;  // watched on either side of the plane buffer
constexpr uint32_t kCodedEnd = kCoded + kPlaneBytes, kPlaneEnd = kPlane + kPlaneBytes;
constexpr uint8_t kBefore = 0xE7;  // the plane buffer's bytes before a decoding

using Coded = std::vector<uint8_t>;

// The format, decoded into `plane` (its bytes as they were before): a byte
// below 0x80 is one pixel and moves the column on, back to 0 at 384 or
// more; b >= 0x80 with n > 0 is n pixels of b & 0x7F (the column moves on
// by n and is not wrapped); with n = 0 the pixels up to the line's end by
// the column, which then starts again. Nothing is written outside the
// plane: a run is cut at its end and decoding stops there; a line run from
// a column past the line writes nothing.
void reference_decode(const Coded& coded, std::vector<uint8_t>& plane) {
    const size_t count = coded.size() < 4 ? 0
                                          : (size_t{coded[0]} << 24 | size_t{coded[1]} << 16 |
                                             size_t{coded[2]} << 8 | coded[3]);
    auto byte_at = [&](size_t i) -> uint8_t { return 4 + i < coded.size() ? coded[4 + i] : 0; };
    size_t out = 0, column = 0;
    for (size_t used = 0; used < count && out < plane.size();) {
        const uint8_t b = byte_at(used);
        if (b < 0x80) {
            plane[out++] = b;
            if (++column >= kLine) column = 0;
            used += 1;
            continue;
        }
        const uint8_t n = byte_at(used + 1);
        used += 2;
        size_t run = n;
        if (n == 0) {
            run = column > kLine ? 0 : kLine - column;
            column = 0;
        } else {
            column += n;
        }
        for (size_t k = 0; k < run && out < plane.size(); k++) plane[out++] = b & 0x7F;
    }
}

Coded with_count(const Coded& elements, uint32_t count) {
    Coded coded = {static_cast<uint8_t>(count >> 24), static_cast<uint8_t>(count >> 16),
                   static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)};
    coded.insert(coded.end(), elements.begin(), elements.end());
    return coded;
}
Coded with_count(const Coded& elements) { return with_count(elements, static_cast<uint32_t>(elements.size())); }

// GameState naming the two buffers, the plane buffer and the watched bytes
// around it at kBefore, the coded picture in place (the rest of its
// buffer left as `rest`).
void scene(const Coded& coded, uint8_t rest = 0) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 162, kPlane);
    cpu_write32(kGameState + 166, kCoded);
    cpu_fill_memory(kCoded, rest, kCodedEnd - kCoded);
    cpu_copy_to_memory(kCoded, coded.data(), static_cast<uint32_t>(coded.size()));
    cpu_fill_memory(kPlane - kGuard, kBefore, kPlaneBytes + 2 * kGuard);
}

// Random elements: mostly what a picture holds (pixels, runs of a few to a
// whole line, line runs at a line's start), sometimes the cases at the
// edges (a run to exactly the line's end, a run across it, a count of 255).
Coded random_elements(Generator& g, int elements) {
    Coded coded;
    for (int k = 0; k < elements; k++) {
        const uint8_t value = static_cast<uint8_t>(g.below(128));
        switch (g.below(6)) {
            case 0:
            case 1: coded.push_back(value); break;
            case 2: coded.insert(coded.end(), {static_cast<uint8_t>(0x80 | value), 0}); break;
            case 3:
                coded.insert(coded.end(), {static_cast<uint8_t>(0x80 | value), static_cast<uint8_t>(1 + g.below(255))});
                break;
            default:
                coded.insert(coded.end(), {static_cast<uint8_t>(0x80 | value), static_cast<uint8_t>(1 + g.below(12))});
        }
    }
    return coded;
}

// Lines as a picture's coder writes them: pixels and counted runs that
// stay inside the line, the last run to its end.
Coded well_formed_lines(Generator& g, uint32_t lines) {
    Coded coded;
    for (uint32_t y = 0; y < lines; y++) {
        uint32_t x = 0;
        while (x < kLine - 40) {
            const uint8_t value = static_cast<uint8_t>(g.below(128));
            if (g.below(3) == 0) {
                coded.push_back(value);
                x += 1;
            } else {
                const uint32_t n = 1 + g.below(std::min<uint32_t>(255, kLine - 40 - x));
                coded.insert(coded.end(), {static_cast<uint8_t>(0x80 | value), static_cast<uint8_t>(n)});
                x += n;
            }
        }
        coded.insert(coded.end(), {static_cast<uint8_t>(0x80 | g.below(128)), 0});
    }
    return coded;
}

// Line runs that fill `lines` whole lines.
Coded whole_lines(uint32_t lines, uint8_t value) {
    Coded coded;
    for (uint32_t k = 0; k < lines; k++) coded.insert(coded.end(), {static_cast<uint8_t>(0x80 | value), 0});
    return coded;
}

// Entry states: a short picture; one that starts near the buffer's end
// (whole lines first) and may run past it; one whose count runs past its
// elements into what follows in the buffer.
void decoder_state(const Round& round, Generator& g) {
    Coded elements;
    const uint32_t kind = g.below(4);
    if (kind == 1 && !round.sweep) elements = whole_lines(240 + g.below(5), static_cast<uint8_t>(g.below(128)));
    const Coded more = random_elements(g, round.sweep ? 6 + static_cast<int>(g.below(6)) : 10 + static_cast<int>(g.below(60)));
    elements.insert(elements.end(), more.begin(), more.end());
    uint32_t count = static_cast<uint32_t>(elements.size());
    if (kind == 2) count += g.below(8);
    if (kind == 3 && count > 0) count -= g.below(2);  // an odd count can cut a run's two bytes
    scene(with_count(elements, count), static_cast<uint8_t>(g.below(256)));
    for (uint32_t a = kPlane; a < kPlane + 4096; a += 4) cpu_write32(a, g.any());
}

Snapshot run(bool interpreted) {
    call_state(0x0BADF00D, 0x11111111);
    return run_call(kDecode, interpreted);
}

// The plane buffer and the watched bytes around it, from memory.
std::vector<uint8_t> watched() {
    std::vector<uint8_t> bytes(kPlaneBytes + 2 * kGuard);
    cpu_copy_from_memory(bytes.data(), kPlane - kGuard, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

// What the decoding should leave there: the guards untouched.
std::vector<uint8_t> expected(const Coded& coded) {
    std::vector<uint8_t> plane(kPlaneBytes, kBefore);
    reference_decode(coded, plane);
    std::vector<uint8_t> bytes(kGuard, kBefore);
    bytes.insert(bytes.end(), plane.begin(), plane.end());
    bytes.insert(bytes.end(), kGuard, kBefore);
    return bytes;
}

// The first differing byte, as a plane offset (negative: before it).
std::string first_difference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
    for (size_t i = 0; i < got.size(); i++)
        if (got[i] != want[i])
            return "at plane offset " + std::to_string(static_cast<long>(i) - static_cast<long>(kGuard)) + ": " +
                   std::to_string(got[i]) + ", expected " + std::to_string(want[i]);
    return "";
}

struct DecodeCase {
    const char* what;
    Coded elements;
    std::vector<std::pair<uint32_t, uint8_t>> probes;  // plane offsets and the pixel each holds afterwards
};

std::vector<DecodeCase> decode_cases() {
    Coded to_383 = whole_lines(0, 0);
    to_383.insert(to_383.end(), {0x81, 255, 0x82, 128});  // column 383
    Coded literal_at_383 = to_383;
    literal_at_383.insert(literal_at_383.end(), {0x33, 0x85, 0});  // the literal ends the line: a whole line of 5
    Coded run_to_end = {0x81, 255, 0x82, 129, 0x84, 0, 0x81, 255, 0x82, 129, 0x21, 0x86, 0};
    Coded run_across = {0x81, 200, 0x82, 200, 0x11, 0x83, 0};
    Coded column_100 = {0x81, 100, 0x85, 0, 0x85, 3};
    return {
        {"a count of 0 writes nothing", {}, {{0, kBefore}}},
        {"pixels, counted runs and a line run", {0x01, 0x7F, 0x82, 3, 0x83, 0, 0x44},
         {{0, 1}, {1, 0x7F}, {2, 2}, {4, 2}, {5, 3}, {383, 3}, {384, 0x44}, {385, kBefore}}},
        {"a literal at column 383 ends the line", literal_at_383,
         {{382, 2}, {383, 0x33}, {384, 5}, {767, 5}, {768, kBefore}}},
        {"a run to the line's end leaves the column at 384: a line run writes nothing and a literal starts a "
         "line",
         run_to_end, {{383, 2}, {384, 1}, {767, 2}, {768, 0x21}, {769, 6}, {1152, 6}, {1153, kBefore}}},
        {"a run across the line's end: a literal then starts the count again", run_across,
         {{399, 2}, {400, 0x11}, {401, 3}, {401 + 383, 3}, {401 + 384, kBefore}}},
        {"0x85 0 at column 100 writes 284 fives, 0x85 3 three", column_100,
         {{99, 1}, {100, 5}, {383, 5}, {384, 5}, {386, 5}, {387, kBefore}}},
        {"a count byte is unsigned and a pixel 0 to 127", {0xFF, 0xFF, 0x80, 1}, {{0, 0x7F}, {254, 0x7F}, {255, 0}, {256, kBefore}}},
        {"a whole picture of line runs", whole_lines(245, 9), {{0, 9}, {kPlaneBytes - 1, 9}}},
    };
}

// Each case decodes as the format says, in both modes; nothing outside the
// plane buffer changes, and the registers but D0 come back.
void pictures_decode_as_the_format_says() {
    in_both_modes([](bool interpreted) {
        for (const DecodeCase& c : decode_cases()) {
            SCOPED_TRACE(c.what);
            const Coded coded = with_count(c.elements);
            scene(coded);
            const Snapshot end = run(interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<uint8_t> got = watched();
            EXPECT_EQ(first_difference(got, expected(coded)), "");
            for (const auto& [offset, pixel] : c.probes) EXPECT_EQ(got[kGuard + offset], pixel) << "offset " << offset;
            EXPECT_EQ(end.cpu.d[1], 0x11111111);
            for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

struct DamagedCase {
    const char* what;
    Coded elements;
    uint32_t count;  // 0: the elements' size
    const char* said;
};

std::vector<DamagedCase> damaged_cases() {
    Coded past_end = whole_lines(245, 9);  // the buffer full, then more
    past_end.insert(past_end.end(), {0x12, 0x83, 7, 0x84, 0});
    Coded run_past_end = whole_lines(244, 9);
    for (int k = 0; k < 2; k++) run_past_end.insert(run_past_end.end(), {0x83, 255});  // 510 bytes into a 384-byte line
    Coded line_run_past_end = {0x81, 200, 0x82, 200, 0x11};  // column 0, 401 bytes in: lines no longer fit
    const Coded lines = whole_lines(244, 9);
    line_run_past_end.insert(line_run_past_end.end(), lines.begin(), lines.end());
    Coded line_run_after_crossing = {0x81, 200, 0x82, 200, 0x86, 0, 0x13, 0x87, 0};
    Coded count_past_coded = whole_lines(240, 4);
    return {
        {"coded bytes left when the buffer is full", past_end, 0, "runs past the plane buffer"},
        {"a counted run across the buffer's end", run_past_end, 0, "runs past the plane buffer"},
        {"a line run across the buffer's end", line_run_past_end, 0, "runs past the plane buffer"},
        {"a line run from a column past the line writes nothing", line_run_after_crossing, 0, "taken as empty"},
        {"a count past the coded bytes: what follows is decoded, up to the buffer's end", count_past_coded,
         0x10000, "runs past the plane buffer"},
    };
}

// Damaged data: nothing outside the plane buffer is written, the picture is
// what the format gives up to there, and the log says so once.
void damaged_pictures_stay_in_the_buffer() {
    in_both_modes([](bool interpreted) {
        for (const DamagedCase& c : damaged_cases()) {
            SCOPED_TRACE(c.what);
            const Coded coded = c.count ? with_count(c.elements, c.count) : with_count(c.elements);
            scene(coded, 0x85);  // after the elements: runs of 133 fives
            mend_reset();  // each decoding a run: the change logs once
            testing::internal::CaptureStderr();
            const Snapshot end = run(interpreted);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            std::vector<uint8_t> elements = coded;
            if (c.count) elements.resize(4 + c.count, 0x85);
            EXPECT_EQ(first_difference(watched(), expected(elements)), "");
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// Without the change a run across the buffer's end writes past it (the
// fault the change bounds); a picture that fits decodes the same with and
// without it.
void the_change_touches_only_damaged_data() {
    in_both_modes([](bool interpreted) {
        Coded run_past_end = whole_lines(244, 9);
        run_past_end.insert(run_past_end.end(), {0x83, 255, 0x83, 255});
        mend_use(nullptr, 0);
        scene(with_count(run_past_end));
        ASSERT_EQ(run(interpreted).fatal, "");
        EXPECT_EQ(cpu_read8(kPlaneEnd), 3);
        EXPECT_EQ(cpu_read8(kPlaneEnd + 125), 3);
        EXPECT_EQ(cpu_read8(kPlaneEnd + 126), kBefore);

        Generator g(5);
        Coded fits = whole_lines(100, 1);
        const Coded more = well_formed_lines(g, 145);  // up to the buffer's last byte
        fits.insert(fits.end(), more.begin(), more.end());
        scene(with_count(fits));
        ASSERT_EQ(run(interpreted).fatal, "");
        const std::vector<uint8_t> unchanged = watched();
        mend_reset();
        scene(with_count(fits));
        testing::internal::CaptureStderr();
        ASSERT_EQ(run(interpreted).fatal, "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(first_difference(watched(), unchanged), "");
        EXPECT_EQ(first_difference(unchanged, expected(with_count(fits))), "");
    });
}


// ---- The picture shows ----

constexpr uint32_t kRecord = 0x21F00;  // the PictureShow, 46 bytes (compared with GameState)
constexpr uint32_t kPictureA = 0x500000, kRing1 = 0x510000, kRing2 = 0x520000, kPictureB = 0x530000;
constexpr uint32_t kSequenceBuffer = 0x540000, kDataBuffer = 0x550000;
constexpr uint32_t kFollowUp = 0x10a93e, kFollowUpArgument = 0x77;
constexpr uint32_t kNames[3] = {0x108cc1, 0x108cbd, 0x108cb8};  // picture, animation, closing sequence
constexpr uint32_t kSecondNames[3] = {0x107471, 0x10746c, 0x107467};
constexpr uint32_t kLastName = 0x107462;
constexpr uint32_t kVideoPath = 0x0B, kFailed = 0xFFFFFFFF;
// Table ids of both sets: FCT and LCT of plane A, FCT and LCT of plane B.
constexpr uint32_t kFctA[2] = {0x0101, 0x0111}, kLctA[2] = {0x0102, 0x0112};
constexpr uint32_t kFctB[2] = {0x0103, 0x0113}, kLctB[2] = {0x0104, 0x0114};

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kIssueFunction16One = 1,
    kSignal,
    kPlaneOrder,
    kPlaneWeight,
    kPlaneImage,
    kCodingMethod,
    kDisplayParams,
    kPlayEntry,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kProgramExit,
    kLoadPalette,
    kPlaneFade,
    kPlaySceneSequence,
};
const char* const kWatchedNames[] = {"",           "issue16",  "signal",  "order",   "weight",     "image",
                                     "coding",     "params",   "entry",   "request", "prepare",    "start",
                                     "exit",       "palette",  "fade",    "sequence"};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("issue_dc_function16"), catalogue::entry_of("write_signal_instr"),
         catalogue::entry_of("write_plane_order_instr"), catalogue::entry_of("write_plane_weight_instr"),
         catalogue::entry_of("write_plane_image_instrs"), catalogue::entry_of("write_coding_method_instr"),
         catalogue::entry_of("write_display_params_instr"), catalogue::entry_of("set_play_entry"),
         catalogue::entry_of("set_play_request"), catalogue::entry_of("prepare_stream_play"),
         catalogue::entry_of("start_stream_play"), catalogue::entry_of("program_exit"),
         catalogue::entry_of("load_palette_entries"), catalogue::entry_of("start_plane_fade"),
         catalogue::entry_of("play_scene_110b50")},
        error);
}

uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// GameState with both planes' table sets (plane A's current set `a`, plane
// B's `b`), its buffers and another play's handler; the record full of
// another show's bytes.
void show_scene(uint32_t a, uint32_t b, Generator& g) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    scene_machine::make(kGameState);
    cpu_write32(kGameState + 8, kVideoPath);
    cpu_write16(kGameState + 12, static_cast<uint16_t>(a));
    cpu_write16(kGameState + 14, static_cast<uint16_t>(b));
    for (uint32_t s = 0; s < 2; s++) {
        cpu_write32(kGameState + 16 + 8 * s, kFctA[s]);
        cpu_write32(kGameState + 20 + 8 * s, kLctA[s]);
        cpu_write32(kGameState + 32 + 8 * s, kFctB[s]);
        cpu_write32(kGameState + 36 + 8 * s, kLctB[s]);
    }
    cpu_write32(kGameState + 86, g.any());
    cpu_write32(kGameState + 90, g.any());
    cpu_write32(kGameState + 126, g.any());
    cpu_write32(kGameState + 162, kPictureA);
    cpu_write32(kGameState + 166, kSequenceBuffer);
    cpu_write32(kGameState + 4038, kPictureB);
    cpu_write32(kGameState + 4806, kRecord);
    cpu_write32(kGameState + 4830, kDataBuffer);
    cpu_write32(kGameState + 6396, g.any());
    cpu_write32(kGameState + 6400, g.any());
    cpu_write32(kGameState + 6798, kRing2);
    for (uint32_t k = 0; k < 48; k += 4) cpu_write32(kRecord + k, g.any());
    cpu_write8(kOptions, g.any());
    // The module's names, and the second stream file with the shows' entries.
    const char* names[] = {"pic1", "an1", "sq1c", "pic2", "an2", "sq2c", "last"};
    const uint32_t at[] = {kNames[0], kNames[1], kNames[2], kSecondNames[0], kSecondNames[1], kSecondNames[2], kLastName};
    for (int k = 0; k < 7; k++) Generator::put(at[k], names[k]);
    scene_machine::stream_file(kGameState + 6222, 1, {"pic1", "an1", "sq1c", "pic2", "an2", "sq2c", "last"});
}

// The record as the first show's start leaves it.
void show_record() {
    const uint32_t longs[] = {kPictureA, kRing1, kRing2, kSequenceBuffer, kPictureB, kDataBuffer, kFollowUp,
                              kFollowUpArgument};
    for (uint32_t k = 0; k < 8; k++) cpu_write32(kRecord + 4 * k, longs[k]);
    cpu_write16(kRecord + 32, 0);
    for (uint32_t k = 0; k < 3; k++) cpu_write32(kRecord + 34 + 4 * k, kNames[k]);
}

// load_picture_via_disc_play's stacked arguments, the first on top.
std::vector<uint32_t> load_arguments() {
    return {kRing2, kPictureB, kSequenceBuffer, kDataBuffer, kRecord, kFollowUp, kFollowUpArgument,
            kNames[0], kNames[1], kNames[2]};
}

void show_state(const Routine& r, Generator& g) {
    show_scene(g.below(2), g.below(2), g);
    if (g.below(4) == 0) scene_machine::stream_file(kGameState + 6222, 1, {"an1", "sq1c"});
    if (r.entry == kLoadShow) {
        const std::vector<uint32_t> arguments = load_arguments();
        for (size_t k = arguments.size(); k-- > 0;) Generator::push(arguments[k]);
        cpu.d[0] = static_cast<int32_t>(kPictureA);
        cpu.d[1] = static_cast<int32_t>(kRing1);
        return;
    }
    show_record();
    cpu.d[1] = static_cast<int32_t>(kRecord);
}

// A step from a written-out state: the watched calls and the end.
struct ShowRun {
    std::vector<call_watch::Call> calls;
    Snapshot end;
};
ShowRun run_show(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack) {
    call_watch::clear();
    call_state(d0, d1, stack);
    ShowRun r;
    r.end = run_call(entry, interpreted);
    r.calls = call_watch::calls();
    return r;
}

std::string calls_text(const std::vector<call_watch::Call>& calls) {
    std::string text;
    for (const call_watch::Call& c : calls) text += std::string(kWatchedNames[c.who < 16 ? c.who : 0]) + " ";
    return text;
}

// The calls of load_picture_via_disc_play up to its play request, for
// plane A's current set a and plane B's b, with plane A's picture `picture`.
void expect_picture_set_up(const std::vector<call_watch::Call>& log, uint32_t a, uint32_t b, uint32_t picture,
                           uint32_t picture_b, uint32_t data) {
    const uint32_t gs = kGameState;
    ASSERT_GE(log.size(), 17u) << calls_text(log);
    size_t k = 0;
    EXPECT_EQ(differs(log[k++], kIssueFunction16One, gs, kLctA[a]), "");
    EXPECT_EQ(differs(log[k++], kIssueFunction16One, gs, kLctB[b]), "");
    EXPECT_EQ(differs(log[k++], kIssueFunction16One, gs, kLctA[1 - a]), "");
    EXPECT_EQ(differs(log[k++], kIssueFunction16One, gs, kLctB[1 - b]), "");
    EXPECT_EQ(differs(log[k++], kSignal, kLctB[b], 1), "");
    EXPECT_EQ(differs(log[k++], kSignal, kLctB[1 - b], 1), "");
    EXPECT_EQ(differs(log[k++], kPlaneOrder, 0, kFctA[a]), "");
    EXPECT_EQ(differs(log[k++], kPlaneWeight, kFctA[a], 0, {40, gs}), "");
    EXPECT_EQ(differs(log[k++], kPlaneWeight, kFctB[b], 1, {0, gs}), "");
    EXPECT_EQ(differs(log[k++], kPlaneImage, kLctA[a], gs + 82, {0, gs}), "");
    EXPECT_EQ(differs(log[k++], kPlaneImage, kLctB[b], gs + 122, {0, gs}), "");
    EXPECT_EQ(differs(log[k++], kCodingMethod, gs, kLctA[a], {3, 5}), "");
    EXPECT_EQ(differs(log[k++], kDisplayParams, gs, kFctA[a], {1}), "");
    EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5956, 0, {data, 2048, 0, 0}), "");
    EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5648, gs + 5670, {picture, 94080, 0, 0}), "");
    EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5670, 0, {picture_b, 94080, 0, 0}), "");
    EXPECT_EQ(differs(log[k++], kPlayRequest, gs + 6176, gs + 5648, {0, gs + 5956}), "");
    EXPECT_EQ(field(86), picture);
    EXPECT_EQ(field(90), 0x0FFF00FFu);
    EXPECT_EQ(field(126), picture_b);
}

// The picture's play: the record filled from the arguments, both planes'
// contexts, the instructions for both table sets (the weights to the tables
// numbered by the FCT ids), the three play entries, the handler and the
// play of the picture entry, for every pair of current sets; a picture the
// stream file lacks ends the program with status 0 after all of that,
// before the play starts: the exit ends the run.
void the_picture_play_is_set_up() {
    in_both_modes([](bool interpreted) {
        for (uint32_t a = 0; a < 2; a++)
            for (uint32_t b = 0; b < 2; b++)
                for (const bool missing : {false, true}) {
                    SCOPED_TRACE("sets " + std::to_string(a) + " " + std::to_string(b) + (missing ? ", no picture" : ""));
                    Generator g(11 + 4 * a + b);
                    show_scene(a, b, g);
                    cpu_write8(kOptions, 0xA5);
                    if (missing) scene_machine::stream_file(kGameState + 6222, 1, {"an1", "sq1c"});
                    const ShowRun r = run_show(kLoadShow, interpreted, kPictureA, kRing1, load_arguments());
                    ASSERT_EQ(r.end.fatal, "");
                    const std::vector<call_watch::Call>& log = r.calls;
                    ASSERT_EQ(log.size(), 19u) << calls_text(log);
                    expect_picture_set_up(log, a, b, kPictureA, kPictureB, kDataBuffer);
                    EXPECT_EQ(differs(log[17], kPrepareStream, kGameState + 6222, kNames[0]), "");
                    EXPECT_EQ(field(6396), kAnimation);
                    EXPECT_EQ(field(6400), kRecord);
                    EXPECT_EQ(cpu_read8(kOptions), 0xA4u);
                    const uint32_t longs[] = {kPictureA, kRing1, kRing2, kSequenceBuffer, kPictureB, kDataBuffer,
                                              kFollowUp, kFollowUpArgument};
                    for (uint32_t k = 0; k < 8; k++) EXPECT_EQ(cpu_read32(kRecord + 4 * k), longs[k]) << "+" << 4 * k;
                    EXPECT_EQ(cpu_read16(kRecord + 32), 0u);
                    for (uint32_t k = 0; k < 3; k++) EXPECT_EQ(cpu_read32(kRecord + 34 + 4 * k), kNames[k]);
                    const std::vector<scene_machine::SystemCall> calls = scene_machine::system_calls();
                    ASSERT_FALSE(calls.empty());
                    if (missing) {
                        EXPECT_EQ(differs(log[18], kProgramExit, 0, log[18].d1), "");
                        EXPECT_EQ(calls.back().code, scene_machine::kExit);
                        EXPECT_EQ(calls.back().d[1], 0u) << "status 0";
                        EXPECT_TRUE(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).empty());
                        continue;
                    }
                    EXPECT_EQ(differs(log[18], kStartStream, kGameState + 6176, 1), "");
                    EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
                    EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), 0u) << "the play started";
                    for (int reg = 4; reg < 8; reg++) EXPECT_EQ(r.end.cpu.d[reg], 0x1000 * reg + 0x11) << "D" << reg;
                    for (int reg = 0; reg < 6; reg++) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
                    EXPECT_EQ(r.end.cpu.a[7], kStackTop - 40);  // the caller removes the arguments
                }
    });
}

// The picture has arrived: the palette's 128 colours into both current
// FCTs, the ring R+4 -> R+8 -> R+0 -> R+4 of filled buffers each shown on
// plane A, the animation's play (its preparation's failure not looked at),
// and both planes fading up from 60 to 63, each writing its start weight at
// once; D0 what the second fade leaves, the display record.
void the_animation_starts() {
    in_both_modes([](bool interpreted) {
        for (const bool found : {true, false}) {
            SCOPED_TRACE(found ? "the animation found" : "the animation missing");
            Generator g(21);
            show_scene(1, 0, g);
            show_record();
            if (!found) scene_machine::stream_file(kGameState + 6222, 1, {"pic1"});
            const ShowRun r = run_show(kAnimation, interpreted, 0, kRecord, {});
            ASSERT_EQ(r.end.fatal, "");
            const std::vector<call_watch::Call>& log = r.calls;
            ASSERT_EQ(log.size(), 11u) << calls_text(log);
            const uint32_t gs = kGameState;
            EXPECT_EQ(differs(log[0], kLoadPalette, kVideoPath, kFctA[1], {kFctB[0], 0, 128, kDataBuffer + 4}), "");
            EXPECT_EQ(differs(log[1], kPlayEntry, gs + 5648, gs + 5670, {kRing1, 94080, kShowFilled, kRing1}), "");
            EXPECT_EQ(differs(log[2], kPlayEntry, gs + 5670, gs + 5692, {kRing2, 94080, kShowFilled, kRing2}), "");
            EXPECT_EQ(differs(log[3], kPlayEntry, gs + 5692, gs + 5648, {kPictureA, 94080, kShowFilled, kPictureA}), "");
            EXPECT_EQ(differs(log[4], kPlayRequest, gs + 6176, gs + 5648, {0, 0}), "");
            EXPECT_EQ(differs(log[5], kPrepareStream, gs + 6222, kNames[1]), "");
            EXPECT_EQ(differs(log[6], kStartStream, gs + 6176, 1), "");
            EXPECT_EQ(differs(log[7], kPlaneFade, gs + 82, 60, {63, 0, 0, 0, 3}), "");
            EXPECT_EQ(differs(log[8], kPlaneWeight, kLctA[1], 0, {60, gs}), "");
            EXPECT_EQ(differs(log[9], kPlaneFade, gs + 122, 60, {63, 0, 0, 0, 3}), "");
            EXPECT_EQ(differs(log[10], kPlaneWeight, kLctB[0], 1, {60, gs}), "");
            EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), gs);
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), found ? 1u : 0u);
            EXPECT_EQ(field(6396), kFadeOut);
            EXPECT_EQ(field(6400), kRecord);
            for (int reg : {0, 1}) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
        }
    });
}

// The animation has ended: both planes fade from 63 to 0, plane B's fade
// naming the closing step with the show; when the fades are done the
// closing step puts both planes to DYUV and plays the closing sequence with
// the show's follow-up: the sequence's play of the second stream file
// starts, and D0 is its last sleep's result, 0.
void the_show_fades_out_and_closes() {
    in_both_modes([](bool interpreted) {
        Generator g(31);
        show_scene(0, 1, g);
        show_record();
        ShowRun r = run_show(kFadeOut, interpreted, 0, kRecord, {});
        ASSERT_EQ(r.end.fatal, "");
        const uint32_t gs = kGameState;
        ASSERT_EQ(r.calls.size(), 4u) << calls_text(r.calls);
        EXPECT_EQ(differs(r.calls[0], kPlaneFade, gs + 82, 63, {0, 0, 0, 2, 3}), "");
        EXPECT_EQ(r.calls[1].who, kPlaneWeight);
        EXPECT_EQ(differs(r.calls[2], kPlaneFade, gs + 122, 63, {0, kShowSequence, kRecord, 2, 3}), "");
        EXPECT_EQ(r.calls[3].who, kPlaneWeight);
        EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), gs);

        r = run_show(kShowSequence, interpreted, 0, kRecord, {});
        ASSERT_EQ(r.end.fatal, "");
        ASSERT_GE(r.calls.size(), 3u) << calls_text(r.calls);
        EXPECT_EQ(differs(r.calls[0], kCodingMethod, gs, kLctA[0], {5, 5}), "");
        EXPECT_EQ(differs(r.calls[1], kDisplayParams, gs, kFctA[0], {0}), "");
        EXPECT_EQ(differs(r.calls[2], kPlaySceneSequence, kNames[2], kSequenceBuffer,
                          {kPictureB, kFollowUp, kFollowUpArgument, 0, 0}),
                  "");
        // The sequence's own calls end with its play of "sq1c" started.
        EXPECT_EQ(differs(r.calls.back(), kStartStream, gs + 6176, 1), "") << calls_text(r.calls);
        EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), 0u);
        EXPECT_EQ(r.end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(r.end.cpu.a[7], kStackTop);
    });
}

// The follow-ups: after the first show the second, its first ring buffer
// 47040 bytes into the first plane buffer (over its second half), its own
// names and the last sequence as its follow-up; after the second, the last
// sequence into the first plane buffer and the picture buffer, and then
// terminate_program.
void the_second_show_and_the_end_follow() {
    in_both_modes([](bool interpreted) {
        Generator g(41);
        show_scene(1, 1, g);
        ShowRun r = run_show(kHalfBuffer, interpreted, 0, 0x99, {});
        ASSERT_EQ(r.end.fatal, "");
        ASSERT_EQ(r.calls.size(), 19u) << calls_text(r.calls);
        expect_picture_set_up(r.calls, 1, 1, kPictureA, kPictureB, kDataBuffer);
        EXPECT_EQ(differs(r.calls[17], kPrepareStream, kGameState + 6222, kSecondNames[0]), "");
        EXPECT_EQ(differs(r.calls[18], kStartStream, kGameState + 6176, 1), "");
        const uint32_t longs[] = {kPictureA, kPictureA + 47040, kRing2, kSequenceBuffer, kPictureB, kDataBuffer,
                                  kLastSequence, 0};
        for (uint32_t k = 0; k < 8; k++) EXPECT_EQ(cpu_read32(kRecord + 4 * k), longs[k]) << "+" << 4 * k;
        for (uint32_t k = 0; k < 3; k++) EXPECT_EQ(cpu_read32(kRecord + 34 + 4 * k), kSecondNames[k]);
        EXPECT_EQ(r.end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(r.end.cpu.a[7], kStackTop);

        r = run_show(kLastSequence, interpreted, 0, 0x99, {});
        ASSERT_EQ(r.end.fatal, "");
        ASSERT_GE(r.calls.size(), 1u) << calls_text(r.calls);
        EXPECT_EQ(differs(r.calls[0], kPlaySceneSequence, kLastName, kPictureA, {kPictureB, kTerminate, 0, 0, 0}), "");
        EXPECT_EQ(differs(r.calls.back(), kStartStream, kGameState + 6176, 1), "") << calls_text(r.calls);
        EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), 0u);
        EXPECT_EQ(r.end.cpu.a[7], kStackTop);
    });
}

void state(const Routine& r, const Round& round, Generator& g) {
    if (r.entry == kDecode)
        decoder_state(round, g);
    else
        show_state(r, g);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "picture_loading",
        .compared = scene_machine::compared({{kStackTop - 0x100, kStackTop},
                                             {kGameState, kGameStateEnd},
                                             {kPlane - kGuard, kPlaneEnd + kGuard},
                                             {kOptions, kOptions + 1}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"decode_run_length_picture", kDecode},
                     {"play_last_sequence_and_terminate", kLastSequence},
                     {"load_picture_half_buffer", kHalfBuffer},
                     {"play_picture_show_sequence", kShowSequence},
                     {"fade_out_picture_show", kFadeOut},
                     {"start_picture_show_animation", kAnimation},
                     {"load_picture_via_disc_play", kLoadShow}},
        .rounds = 40,
        .sweep_rounds = 4,
        .sweep_points = 120,
        .fatal_is_a_fault = true,
        .cases = {{"PicturesDecodeAsTheFormatSays", pictures_decode_as_the_format_says},
                  {"DamagedPicturesStayInTheBuffer", damaged_pictures_stay_in_the_buffer},
                  {"TheChangeTouchesOnlyDamagedData", the_change_touches_only_damaged_data},
                  {"ThePicturePlayIsSetUp", the_picture_play_is_set_up},
                  {"TheAnimationStarts", the_animation_starts},
                  {"TheShowFadesOutAndCloses", the_show_fades_out_and_closes},
                  {"TheSecondShowAndTheEndFollow", the_second_show_and_the_end_follow}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace picture_loading_table
}  // namespace differential
