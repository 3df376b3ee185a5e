// Seeded sweeps of damaged display programs: random status calls with
// extreme registers and buffers, random table contents with links anywhere,
// and display registers full of garbage, rendered field after field. The
// host must neither crash nor read outside its buffers (the sanitizer build
// checks) nor loop for long, and garbage registers draw what the same
// registers put in range draw.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "video/cursor.h"
#include "video/frame_buffer.h"
#include "video/video_fixture.h"
#include "video/video_state.h"

namespace {

struct VideoSweepTest : VideoTest {
    std::mt19937 random{12345};

    uint32_t any() { return static_cast<uint32_t>(random()); }
    int32_t extreme() {
        static const int32_t values[] = {0, 1, 2, 7, 8, -1, -2, 31, 32, 63, 64, 279, 280, 4095, 4096,
                                         0x7FFF, -0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, INT32_MIN};
        return random() % 3 == 0 ? static_cast<int32_t>(any()) : values[random() % std::size(values)];
    }
    uint32_t address() {
        static const uint32_t values[] = {0, 0xFFFFFC, 0xFFFFFF, 0xFFFF00, 0x200000, 0xFF200000, 0x80000000};
        return random() % 2 ? values[random() % std::size(values)] : 0x200000 + (any() & 0xFFFFF);
    }
    // An instruction word that touches what matters: starts, codings, links.
    uint32_t instruction() {
        static const uint32_t opcodes[] = {0x40, 0x78, 0xC0, 0xC1, 0xC2, 0xC3, 0xD0, 0xD7, 0xD9, 0xDA, 0x20, 0x2F, 0x60, 0x80, 0xBF};
        const uint32_t opcode = random() % 4 == 0 ? any() >> 24 : opcodes[random() % std::size(opcodes)];
        uint32_t value = any() & 0xFFFFFF;
        if (opcode == 0xC0) value &= 0x4F0F0F;
        if (opcode == 0x78) value &= 0x303;
        return opcode << 24 | value;
    }
    void random_call() {
        const uint32_t code = random() % 10 < 8 ? 0x56 : random() % 2 ? 0x52 : 0x59;
        const uint32_t function = random() % 8 == 0 ? any() & 0xFFFF : random() % 30;
        StatusArgs args = {extreme(), extreme(), extreme(), extreme(), extreme(), address()};
        if (code == 0x56 && function <= 13 && random() % 2) args.d3 = static_cast<int32_t>(random() % 66) - 1;
        call(random() % 6 == 0, code, function, args);
    }
};

TEST_F(VideoSweepTest, RandomCallsAndTablesRenderWithoutHarm) {
    for (uint32_t i = 0; i < 0x100000; i += 4) cpu_write32(0x200000 + i, random() % 3 ? instruction() : any());
    log_state.level = 0;  // no trace lines; the information lines of unsupported calls are expected
    capture();
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 60; round++) {
        for (int i = 0; i < 40; i++) random_call();
        // Tables filled from the random instructions, with links anywhere.
        for (int i = 0; i < 4; i++) {
            const int32_t id = static_cast<int32_t>(random() % 64);
            call(false, 0x56, 28, {id, extreme() & 0x3FF, 0, static_cast<int32_t>(random() % 600), 8, address()});
            call(false, 0x56, 2, {static_cast<int32_t>(random() % 32), 0, 0x7FFF, 0, 0, address()});
            call(false, 0x56, 12, {static_cast<int32_t>(random() % 32), id, extreme()});
            call(false, 0x56, 13, {id, extreme(), static_cast<int32_t>(random() % 64), extreme()});
        }
        call(false, 0x56, 14, {static_cast<int32_t>(random() % 34) - 1, static_cast<int32_t>(random() % 34) - 1});
        video_field();
    }
    captured();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// Where a plane's bytes of a field are copied, and how many: 280 lines of
// at most 4000 bytes (a run-length line at its longest).
constexpr uint32_t kPlaneCopies[kPlanes] = {0x800000, 0x940000};
constexpr uint32_t kPlaneCopyLength = 0x120000;

// The same state put in range: the registers as the display instructions
// could have set them (each plane decoding a copy of the bytes its start
// address reaches, modulo the memory's size) and the cursor with as many
// rows as its pattern holds. Garbage beyond those ranges must be read as if
// it were this.
void sweep_put_in_range(const DisplayRegisters& garbage, const CursorState& cursor) {
    DisplayRegisters r = garbage;
    r.backdrop &= 0xF;
    for (int plane = 0; plane < kPlanes; plane++) {
        PlaneRegisters& p = r.plane[plane];
        std::vector<uint8_t> bytes(kPlaneCopyLength);
        cpu_copy_from_memory(bytes.data(), p.start_address, kPlaneCopyLength);
        cpu_copy_to_memory(kPlaneCopies[plane], bytes.data(), kPlaneCopyLength);
        p.start_address = kPlaneCopies[plane];
        p.weight &= 0x3F;
        p.mosaic_factor &= 0xFF;
        p.mosaic_enable = p.mosaic_enable != 0;
        p.clut_bank &= 3;
    }
    video_state.registers = r;
    cursor_state = cursor;
    cursor_state.lines = std::clamp(cursor.lines, 0, kCursorRows);
}

std::vector<uint32_t> sweep_frame() {
    return {video_frame_buffer, video_frame_buffer + kFrameWidth * kFrameHeight};
}

// Each field is drawn a second time from the state put in range: without a
// range check the first would read and draw something else (or, in the
// sanitizer build, be stopped at the read outside a buffer).
TEST_F(VideoSweepTest, GarbageInTheRegistersAndCursorIsRangeChecked) {
    for (uint32_t i = 0; i < 0x100000; i += 4) cpu_write32(0x200000 + i, any());
    // What a line running past the end of memory reads next.
    for (uint32_t i = 0; i < 0x1000; i++) cpu_write8(i, static_cast<uint8_t>(1 + any() % 255));
    fct({0x10000000});
    dc(14, {1, 1});
    for (int round = 0; round < 40; round++) {
        // As a damaged saved state would leave them: every word arbitrary.
        uint32_t* words = reinterpret_cast<uint32_t*>(&video_state.registers);
        for (size_t i = 0; i < sizeof video_state.registers / 4; i++) words[i] = any();
        if (round % 2) {
            video_state.registers.plane[0].start_address = address();
            video_state.registers.plane[1].start_address = address();
        }
        if (round == 0) {  // a group size that doubles to 0, in the frame-pixel mix
            video_state.registers.plane[0].mosaic_enable = 1;
            video_state.registers.plane[0].mosaic_factor = 0x80000000u;
            video_state.registers.image_coding = 0x0B01;
            video_state.registers.plane[1].parameters = 0x100;
        }
        uint32_t* cursor_words = reinterpret_cast<uint32_t*>(&cursor_state);
        for (size_t i = 0; i < sizeof cursor_state / 4; i++) cursor_words[i] = round % 3 ? any() : any() & 0x8000FFFF;
        video_state.field_count = any();
        const DisplayRegisters registers = video_state.registers;
        const CursorState cursor = cursor_state;
        const uint32_t fields = video_state.field_count;
        video_field();
        const std::vector<uint32_t> drawn = sweep_frame();
        sweep_put_in_range(registers, cursor);
        video_state.field_count = fields;
        video_field();
        ASSERT_TRUE(sweep_frame() == drawn) << "round " << round;
    }
}

}  // namespace
