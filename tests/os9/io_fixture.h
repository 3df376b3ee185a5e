// A booted kernel with its own empty saves folder and a small test disc,
// for the path, storage and module tests.
#pragma once
#include <sstream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "disc/cdfm.h"
#include "disc/disc_builder.h"
#include "disc/image.h"
#include "harness/scratch_folder.h"
#include "os9/boot.h"
#include "os9/drvsub.h"
#include "os9/nvr.h"
#include "os9/path.h"
#include "tests/os9/kernel_fixture.h"

struct IoTest : KernelTest {
    std::string folder;  // the test's own temporary folder
    std::string saves;   // its saves folder inside
    std::string log;     // stderr of the last captured stretch

    // Files on the test disc; tests may add to it before SetUp.
    std::vector<TestNode> disc_files = {test_file("small", {1, 2, 3}), test_file("six", test_pattern(6000, 6))};

    void SetUp() override {
        KernelTest::SetUp();
        folder = test_temp_folder();
        saves = test_path(folder, "saves");
        std::filesystem::create_directories(saves);
        host_state.saves_folder = saves;
        module_read_disc_file = disc_read_named_file;
        TestDisc disc;
        disc.root = disc_files;
        ::testing::internal::CaptureStderr();
        int opened = disc_open_image(test_write_disc(disc, test_path(folder, "disc.bin")).path.c_str());
        os9_boot();
        ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(opened, 0);
    }
    void TearDown() override {
        KernelTest::TearDown();
        module_read_disc_file = nullptr;
        disc_reset();
        host_state.saves_folder = test_scratch_root().string();
        test_remove_folder(folder);
    }

    void capture() { ::testing::internal::CaptureStderr(); }
    const std::string& captured() { return log = ::testing::internal::GetCapturedStderr(); }
    bool logged(const std::string& line) const { return log.find(line) != std::string::npos; }

    static constexpr uint32_t kName = 0x150000;    // where call names go
    static constexpr uint32_t kBuffer = 0x160000;  // data buffers

    static void put_text(uint32_t address, const std::string& text) {
        cpu_copy_to_memory(address, text.data(), static_cast<uint32_t>(text.size()));
        cpu_write8(address + static_cast<uint32_t>(text.size()), 0);
    }
    static std::string memory_text(uint32_t address, uint32_t length) {
        std::string text(length, '\0');
        cpu_copy_from_memory(text.data(), address, length);
        return text;
    }

    // I$Open or I$Create; the path number, or -error.
    static int open(const std::string& name, bool create = false, uint32_t mode = 3) {
        put_text(kName, name);
        cpu.a[0] = kName;
        cpu.d[0] = static_cast<int32_t>(mode);
        call(create ? 0x83 : 0x84);
        return cpu.flag_c ? -static_cast<int>(d1w()) : cpu.d[0];
    }
    // A path call with D0 = path, D1 = count or code, A0 = buffer; the error
    // number or 0.
    static uint32_t path_call(uint32_t code, int path, uint32_t d1, uint32_t a0 = kBuffer, uint32_t d2 = 0) {
        cpu.d[0] = path;
        cpu.d[1] = static_cast<int32_t>(d1);
        cpu.d[2] = static_cast<int32_t>(d2);
        cpu.a[0] = a0;
        call(code);
        return cpu.flag_c ? d1w() : 0;
    }
    static uint32_t write(int path, const std::string& bytes, bool line = false) {
        put_text(kBuffer, bytes);
        return path_call(line ? 0x8C : 0x8A, path, static_cast<uint32_t>(bytes.size()));
    }
    static uint32_t close(int path) { return path_call(0x8F, path, 0); }

    std::set<std::string> folder_listing(const std::string& where) const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(where))
            names.insert(std::filesystem::relative(e.path(), where).generic_string());
        return names;
    }
};
