// The storage device's tests: a booted kernel with its own saves folder, and
// the calls on "/nvr" files they make.
#pragma once
#include <string>

#include "base/platform_refusals.h"
#include "os9/nvr.h"
#include "tests/os9/io_fixture.h"

struct StorageTest : IoTest {
    void TearDown() override {
        platform_refusals_clear();
        IoTest::TearDown();
    }
    uint32_t free_space() {
        capture();
        int device = open("/nvr");
        captured();
        EXPECT_EQ(path_call(0x8D, device, 0x43), 0u);
        uint32_t result = static_cast<uint32_t>(cpu.d[2]);
        close(device);
        return result;
    }
    // Creates a storage file holding `bytes`; its path stays open.
    int create_with(const std::string& name, const std::string& bytes) {
        capture();
        int path = open(name, true);
        captured();
        EXPECT_GE(path, 3) << name;
        EXPECT_EQ(write(path, bytes), 0u);
        return path;
    }
    // A storage file holding `bytes`, made and closed, then opened again at
    // its end; its path stays open.
    int reopened_with(const std::string& name, const std::string& bytes) {
        close(create_with(name, bytes));
        capture();
        int path = open(name);
        captured();
        EXPECT_GE(path, 3) << name;
        EXPECT_EQ(path_call(0x88, path, static_cast<uint32_t>(bytes.size())), 0u);
        return path;
    }
    std::string host(const std::string& name) const { return test_path(saves, "nvr_" + name); }
    // I$Delete of `name`: its error, or 0.
    uint32_t remove(const std::string& name) {
        put_text(kName, name);
        cpu.a[0] = kName;
        capture();
        call(0x87);
        captured();
        return cpu.flag_c ? d1w() : 0;
    }
    // What a path reads from its position on, up to 4096 bytes; "" at the
    // end (211), and the error in `error`.
    std::string read_rest(int path, uint32_t* error = nullptr) {
        const uint32_t result = path_call(0x89, path, 4096);
        if (error) *error = result;
        return result ? std::string{} : memory_text(kBuffer, static_cast<uint32_t>(cpu.d[1]));
    }
    // The game can neither open, create nor delete the file `name`.
    void expect_refused(const std::string& name) {
        for (bool create : {false, true}) {
            capture();
            EXPECT_EQ(open("/nvr/" + name, create), -216) << name;
            captured();
        }
        put_text(kName, "/nvr/" + name);
        cpu.a[0] = kName;
        capture();
        call(0x87);
        captured();
        EXPECT_EQ(d1w(), 216u) << name;
    }
};
