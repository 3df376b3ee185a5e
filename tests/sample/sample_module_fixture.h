// The built sample module loaded on a booted kernel, as the program loads
// the disc's module; attached to the module map where the test runs the
// game's routines from it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "machine/dispatch.h"
#include "machine/module_map.h"
#include "os9/boot.h"
#include "sample/sample_disc.h"
#include "tests/os9/kernel_fixture.h"

class SampleModuleLoaded : public KernelTest {
protected:
    explicit SampleModuleLoaded(bool attach_map = false) : attach_map_(attach_map) {}

    std::vector<uint8_t> module = test_read_bytes(sample_modules_folder() + "/cdi_marrowdeep.bin");

    void SetUp() override {
        KernelTest::SetUp();
        ASSERT_GT(module.size(), 0x48u);
        ::testing::internal::CaptureStderr();  // the module map's lines
        os9_load_main_module(module.data(), static_cast<uint32_t>(module.size()));
        if (attach_map_) module_map_attach();
        ::testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        module_map_reset();
        dispatch_build_table();
        KernelTest::TearDown();
    }

private:
    bool attach_map_;
};
