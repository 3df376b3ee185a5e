// Full-screen line tables: the 240-line table of display start addresses
// and DYUV start values, the copy of 240 lines of 384 bytes between two
// strides, and the copy of the start values into GameState. mem_move runs
// as it is.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace line_tables_table {
namespace {

constexpr uint32_t kCopyLines = 0x10f1c6, kBuildTable = 0x10f204, kCopyStarts = 0x10f276;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kLineTable = 0x24000, kStarts = 0x25000, kTablesEnd = 0x26000;
constexpr uint32_t kPictures = 0x40000, kPicturesEnd = 0xA0000;
constexpr uint32_t kLines = 240, kLineBytes = 384;

void fill(uint32_t from, uint32_t to, Generator& gen) {
    for (uint32_t p = from; p < to; p += 4) cpu_write32(p, gen.any());
}

std::vector<uint8_t> bytes(uint32_t address, uint32_t count) {
    std::vector<uint8_t> out(count);
    for (uint32_t i = 0; i < count; i++) out[i] = static_cast<uint8_t>(cpu_read8(address + i));
    return out;
}

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// Each entry from the line's running address (its low 24 bits only, an
// address step of 0 repeating it) and the line's three start bytes;
// exactly 1920 bytes written, the D registers the routine keeps kept.
void line_table_holds_each_lines_instructions() {
    struct Case {
        uint32_t first, step;
    };
    const Case cases[] = {{0x00500000, 384}, {0x00500000, 0}, {0xFEFFFF00, 768}, {0x00123456, 0xFFFFFE80}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.first + c.step);
            Generator gen(11);
            fill(kLineTable - 0x100, kTablesEnd, gen);
            const std::vector<uint8_t> starts = bytes(kStarts, 3 * kLines);
            const uint32_t before = cpu_read32(kLineTable - 4), after = cpu_read32(kLineTable + 1920);
            const Snapshot end = run(kBuildTable, kLineTable, c.first, interpreted, {kStarts, c.step});
            ASSERT_EQ(end.fatal, "");
            for (uint32_t k = 0; k < kLines; k++) {
                const uint32_t address = c.first + k * c.step;
                const uint32_t yuv = uint32_t(starts[3 * k]) << 16 | uint32_t(starts[3 * k + 1]) << 8 | starts[3 * k + 2];
                ASSERT_EQ(cpu_read32(kLineTable + 8 * k), 0x40000000u | (address & 0xFFFFFF)) << k;
                ASSERT_EQ(cpu_read32(kLineTable + 8 * k + 4), 0xCB000000u | yuv) << k;
            }
            EXPECT_EQ(cpu_read32(kLineTable - 4), before);
            EXPECT_EQ(cpu_read32(kLineTable + 1920), after);
            EXPECT_EQ(bytes(kStarts, 3 * kLines), starts);
            for (const int d : {2, 4, 5}) EXPECT_EQ(end.cpu.d[d], 0x1000 * d + 0x11);
            for (const int a : {2, 3, 4}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
        }
    });
}

// 240 lines of 384 bytes, each moved on its own in order: equal strides
// copy one block of 92160 bytes, a wider destination stride leaves the
// gaps between the lines, and overlapping pictures give what line-by-line
// moves give. D0 = the last line's destination.
void lines_copy_one_at_a_time() {
    struct Case {
        uint32_t source, source_stride, destination, destination_stride;
    };
    const Case cases[] = {
        {kPictures, 384, 0x70000, 384},
        {kPictures, 384, 0x70000, 768},
        {kPictures, 384, kPictures + 100, 384},
        {kPictures + 200, 768, kPictures, 384},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.destination - c.source + c.destination_stride);
            Generator gen(21);
            fill(kPictures, kPicturesEnd, gen);
            std::vector<uint8_t> expected = bytes(kPictures, kPicturesEnd - kPictures);
            for (uint32_t k = 0; k < kLines; k++)
                std::memmove(&expected[c.destination + k * c.destination_stride - kPictures],
                             &expected[c.source + k * c.source_stride - kPictures], kLineBytes);
            const Snapshot end =
                run(kCopyLines, c.source, c.source_stride, interpreted, {c.destination, c.destination_stride});
            ASSERT_EQ(end.fatal, "");
            EXPECT_TRUE(bytes(kPictures, kPicturesEnd - kPictures) == expected);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.destination + (kLines - 1) * c.destination_stride);
            for (const int d : {4, 5, 6}) EXPECT_EQ(end.cpu.d[d], 0x1000 * d + 0x11);
            for (const int a : {2, 3}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
        }
    });
}

// The current start values (long GameState+4026) into GameState+4042: 720
// bytes and no more; D0 = the copy, D1 and A0 kept.
void start_values_copied_into_game_state() {
    in_both_modes([](bool interpreted) {
        Generator gen(31);
        fill(kGameState, kGameStateEnd, gen);
        fill(kStarts, kTablesEnd, gen);
        cpu_write32(kGameStateCell, kGameState);
        cpu_write32(kGameState + 4026, kStarts);
        const std::vector<uint8_t> starts = bytes(kStarts, 720);
        const uint32_t after = cpu_read32(kGameState + 4042 + 720);
        const Snapshot end = run(kCopyStarts, 0x1111, 0x2222, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_TRUE(bytes(kGameState + 4042, 720) == starts);
        EXPECT_EQ(cpu_read32(kGameState + 4042 + 720), after);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState + 4042);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x2222u);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    fill(kGameState, kGameStateEnd, gen);
    fill(kLineTable, kTablesEnd, gen);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 4026, kStarts + gen.below(0x100));
}

void lines(Generator& gen) {
    const uint32_t strides[] = {384, 768, 1024};
    Generator::push(strides[gen.below(3)]);
    Generator::push(0x70000 + gen.below(0x100));
    cpu.d[0] = static_cast<int32_t>(kPictures + gen.below(0x100));
    cpu.d[1] = static_cast<int32_t>(strides[gen.below(2)]);
}

void line_table_arguments(Generator& gen) {
    Generator::push(gen.below(2) ? 384 : gen.any());
    Generator::push(kStarts + gen.below(0x100));
    cpu.d[0] = static_cast<int32_t>(kLineTable);
    cpu.d[1] = static_cast<int32_t>(gen.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "line_tables",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kGameStateEnd},
                     {kLineTable, kTablesEnd},
                     {kPictures, kPicturesEnd}},
        .state = state,
        .routines = {{"copy_lines_384", kCopyLines, lines},
                     {"build_dyuv_line_table", kBuildTable, line_table_arguments},
                     {"copy_dyuv_start_table", kCopyStarts, nullptr}},
        .rounds = 4,
        .sweep_rounds = 1,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"LineTableHoldsEachLinesInstructions", line_table_holds_each_lines_instructions},
                  {"LinesCopyOneAtATime", lines_copy_one_at_a_time},
                  {"StartValuesCopiedIntoGameState", start_values_copied_into_game_state}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace line_tables_table
}  // namespace differential
