// A booted kernel with the audio device reset and an audio path open; status
// calls go through the kernel's I$SetStt and I$GetStt as the game makes them.
#pragma once
#include <vector>

#include "audio/audio.h"
#include "audio/audio_state.h"
#include "audio/mixer.h"
#include "tests/os9/io_fixture.h"

struct AudioTest : IoTest {
    int audio = -1;
    ProcessDescriptor* player = nullptr;

    void SetUp() override {
        IoTest::SetUp();
        audio_reset();
        capture();
        audio = open("/ap");
        captured();
        player = new_running_process();
        cpu.deadline = INT64_MAX;
    }
    void TearDown() override {
        audio_reset();
        log_reset();
        IoTest::TearDown();
    }

    // SetStt or GetStt on the audio path: D2 = function, D3-D6, A0; the error or 0.
    uint32_t setstat(uint32_t code, uint32_t function, int32_t d3 = 0, int32_t d4 = 0, int32_t d5 = 0,
                     int32_t d6 = 0, uint32_t a0 = kBuffer) {
        set_arguments(d3, d4, d5, d6);
        return path_call(0x8E, audio, code, a0, function);
    }
    uint32_t getstat(uint32_t code, uint32_t function, int32_t d3 = 0, uint32_t a0 = kBuffer) {
        set_arguments(d3, 0, 0, 0);
        return path_call(0x8D, audio, code, a0, function);
    }
    static void set_arguments(int32_t d3, int32_t d4, int32_t d5, int32_t d6) {
        cpu.d[3] = d3;
        cpu.d[4] = d4;
        cpu.d[5] = d5;
        cpu.d[6] = d6;
    }

    // SM_Creat; the new id (the test fails when creation fails).
    uint32_t create(uint8_t coding, uint32_t groups) {
        EXPECT_EQ(setstat(0x3B, 0, coding, static_cast<int32_t>(groups)), 0u);
        return static_cast<uint32_t>(cpu.d[0]);
    }
    uint32_t buffer_of(uint32_t id) {
        EXPECT_EQ(getstat(0x3B, 0, static_cast<int32_t>(id)), 0u);
        return cpu_read32(cpu.a[0] + 10);
    }
    // Fills a map's buffer with bytes.
    void fill(uint32_t id, const std::vector<uint8_t>& bytes) {
        cpu_copy_to_memory(buffer_of(id), bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    // SM_Out with a status block at `block` whose completion signal is `signal`.
    uint32_t out(uint32_t id, uint32_t block = 0, uint16_t signal = 0) {
        if (block) cpu_write16(block + 2, signal);
        return setstat(0x3B, 1, static_cast<int32_t>(id), 0, 0, 0, block);
    }
    static bool completed(uint32_t block) { return cpu_read8(block + 1) & 1; }
    std::vector<uint32_t> signals_of(const ProcessDescriptor* p) const {
        return std::vector<uint32_t>(p->signal_queue, p->signal_queue + p->queued_signals);
    }
    // Moves the emulated clock to output frame `frame` and mixes up to it.
    static void mix_to(int64_t frame) {
        cpu.clock = (frame * 4000000 + 44099) / 44100;
        audio_catch_up();
    }

    // An 8-bit group whose every sample is `left` (and `right` in stereo) x
    // 256 >> range (filter 0).
    static std::vector<uint8_t> constant_group(int8_t left, int8_t right, int range = 8) {
        std::vector<uint8_t> group(128, 0);
        for (int u = 0; u < 4; u++) group[4 + u] = static_cast<uint8_t>(range);
        for (int k = 0; k < 28; k++)
            for (int u = 0; u < 4; u++) group[16 + 4 * k + u] = static_cast<uint8_t>(u % 2 ? right : left);
        return group;
    }
    // The same for 4-bit groups: samples of -8 to 7 (range 12, filter 0).
    static std::vector<uint8_t> constant_group4(int left, int right) {
        std::vector<uint8_t> group(128, 0);
        for (int u = 0; u < 8; u++) group[4 + u] = 12;
        const uint8_t byte = static_cast<uint8_t>((left & 15) | (right & 15) << 4);
        for (int i = 16; i < 128; i++) group[i] = byte;
        return group;
    }
    // Back to the start of time, with nothing played.
    static void restart() {
        audio_reset();
        cpu.clock = 0;
        cpu.deadline = INT64_MAX;
    }
};
