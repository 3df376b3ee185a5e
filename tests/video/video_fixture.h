// A booted kernel with the video device brought up and a path open on
// "/vid", for tests that make status calls the way a program does: the
// registers set, then I$SetStt or I$GetStt through the kernel's call switch.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os9/kernel_fixture.h"
#include "os9/path.h"
#include "video/frame_buffer.h"
#include "video/mix_pixels.h"
#include "video/video.h"

struct StatusResult {
    uint32_t error;  // 0, or the error number the call returned in D1
    uint32_t d0, d1;
};

struct StatusArgs {
    int32_t d3 = 0, d4 = 0, d5 = 0, d6 = 0, d7 = 0;
    uint32_t a0 = 0;
};

struct VideoTest : KernelTest {
    static constexpr uint32_t kAfterCall = 0x1000;  // where a call returns to
    static constexpr uint32_t kBuffer = 0x180000;   // call buffers
    uint32_t path = 0;
    std::string log;

    void SetUp() override {
        KernelTest::SetUp();
        path_reset();
        video_init();
        const int opened = path_open("/vid", 3, false);
        ASSERT_GE(opened, 0);
        path = static_cast<uint32_t>(opened);
    }
    void TearDown() override {
        // Tests that share the process (the Windows run) expect the memory as they left it.
        cpu_fill_memory(0, 0, kMemorySize);
        video_reset();
        mix_use_kernel(mix_best_kernel());
        path_reset();
        KernelTest::TearDown();
    }

    // D0 goes in with the path number, as programs call; a call that gives
    // no result in D0 leaves it there.
    StatusResult call(bool getstat, uint32_t code, uint32_t function, const StatusArgs& args = {}) {
        const int32_t values[5] = {args.d3, args.d4, args.d5, args.d6, args.d7};
        for (int i = 0; i < 5; i++) cpu.d[3 + i] = values[i];
        cpu.a[0] = args.a0;
        cpu.d[1] = static_cast<int32_t>(code);
        cpu.d[2] = static_cast<int32_t>(function);
        cpu.d[0] = static_cast<int32_t>(path);
        cpu.flag_c = 0;
        const uint32_t after = os9_syscall(getstat ? 0x8D : 0x8E, kAfterCall);
        EXPECT_EQ(after, kAfterCall);
        return {cpu.flag_c ? static_cast<uint32_t>(cpu.d[1]) & 0xFFFF : 0, static_cast<uint32_t>(cpu.d[0]),
                static_cast<uint32_t>(cpu.d[1])};
    }
    StatusResult dc(uint32_t function, const StatusArgs& args = {}) { return call(false, 0x56, function, args); }

    // An FCT with these instructions, created and written through the DC calls.
    uint32_t fct(const std::vector<uint32_t>& words, int32_t plane = 0) {
        for (size_t i = 0; i < words.size(); i++) cpu_write32(kBuffer + 4 * static_cast<uint32_t>(i), words[i]);
        const int32_t n = static_cast<int32_t>(words.size());
        const StatusResult created = dc(0, {plane, n});
        EXPECT_EQ(created.error, 0u);
        const uint32_t id = created.d0;
        EXPECT_EQ(dc(2, {static_cast<int32_t>(id), 0, n, 0, 0, kBuffer}).error, 0u);
        return id;
    }
    // FCTs made active for plane A and plane B (an empty list: none), in
    // place of the last ones shown, then one field.
    void show(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b = {}) {
        for (int32_t id : shown_fcts) dc(5, {id});
        const int32_t id_a = a.empty() ? 0 : static_cast<int32_t>(fct(a, 0));
        const int32_t id_b = b.empty() ? 0 : static_cast<int32_t>(fct(b, 1));
        shown_fcts = {id_a, id_b};
        dc(14, {id_a, id_b});
        video_field();
    }
    std::vector<int32_t> shown_fcts;

    void capture() { ::testing::internal::CaptureStderr(); }
    const std::string& captured() { return log = ::testing::internal::GetCapturedStderr(); }

    static uint32_t pixel(int x, int y) { return video_frame_buffer[y * kFrameWidth + x]; }
};
