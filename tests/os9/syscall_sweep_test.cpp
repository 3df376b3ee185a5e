// Random system calls on a booted kernel: every code with random registers
// and random bytes where they point. The kernel must answer each with a
// result or one of its own fatal errors, keep its tables consistent, and
// create files only inside the saves folder (the sanitizer builds check
// that no host memory outside the kernel's buffers is touched).
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "tests/os9/io_fixture.h"

namespace {

struct SyscallSweep : IoTest {
    std::mt19937 rng{0};
    std::string deep_saves;  // four folders below the test folder

    void SetUp() override {
        IoTest::SetUp();
        // A name that climbs out of the saves folder would show up in the
        // folders above it.
        deep_saves = test_path(folder, "one/two/three/saves");
        std::filesystem::create_directories(deep_saves);
        host_state.saves_folder = deep_saves;
        log_state.level = 0;
    }

    uint32_t value() {
        switch (rng() % 9) {
        case 0: return rng() % 16;                           // small: path, process, signal numbers
        case 1: return 0xFFFFFF - rng() % 32;                  // top of the space
        case 2: return 0xFF000000u | (rng() & 0xFFFFFF);      // high bits set
        case 3: return 0x7FFFFFF0u + rng() % 32;               // huge sizes around the sign
        case 4: return 0xFFFFFFFFu - rng() % 8;
        case 5: return kName + rng() % 64;                   // at the prepared name
        case 6: return kBuffer + rng() % 64;
        case 7: return 0x10000 | (rng() % 8);                  // event and alarm ids near their bases
        default: return rng();
        }
    }

    // Random bytes at an address; often a name of letters with no end.
    void fill_at(uint32_t address) {
        uint32_t n = 16 + rng() % 400;
        int style = rng() % 3;
        for (uint32_t i = 0; i < n; i++) {
            uint8_t b = style == 0 ? static_cast<uint8_t>(rng())
                        : style == 1 ? static_cast<uint8_t>('a' + rng() % 26)
                                     : static_cast<uint8_t>("./\\:nvr.x_"[rng() % 10]);
            cpu_write8(address + i, b);
        }
    }

    void prepare_name() {
        static const char* const kNames[] = {"/nvr/", "/nvr/../", "/nvr/..", "/nvr/a/b", "/nvr/..\\x", "/cd/",
                                             "/cd/six", "/nvr/C:x", "/nvr//x", "/vid", "/ptr", "/ap", "/nil",
                                             "/term", "six", "small", "/nvr/nvr_a", "/nvr/nvrtmp_a",
                                             "/nvr/save1", "/NVR/Game.dat", "/nvr/csd"};
        std::string name = kNames[rng() % std::size(kNames)];
        uint32_t tail = rng() % 12;
        for (uint32_t i = 0; i < tail; i++) name += "./abcXYZ\\:~"[rng() % 11];
        cpu_copy_to_memory(kName, name.data(), static_cast<uint32_t>(name.size()));
        if (rng() % 4) cpu_write8(kName + static_cast<uint32_t>(name.size()), 0);
    }
};

bool kernel_fatal(const std::string& m) {
    for (const char* known :
         {"signal context overflow", "F$RTE without signal context", "module directory full",
          "nested call without a process", "F$TLink outside a process", "F$Chain not supported",
          "F$Exit outside a process", "out of memory creating process", "blocking system call",
          "call to unrecompiled code address", "jump to unrecompiled code address"})
        if (m.rfind(known, 0) == 0) return true;
    return false;
}

std::set<std::string> outside(const std::set<std::string>& listing) {
    std::set<std::string> rest;
    for (const std::string& name : listing)
        if (name.rfind("one/two/three/saves/", 0) != 0) rest.insert(name);
    return rest;
}

TEST_F(SyscallSweep, RandomCallsAnswerOrFailCleanlyAndStayInTheSavesFolder) {
    static const uint32_t kImplemented[] = {0x00, 0x01, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0C, 0x0D,
                                            0x15, 0x1E, 0x21, 0x27, 0x28, 0x29, 0x53, 0x56, 0x57, 0x5C, 0x82,
                                            0x83, 0x84, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0xF0};
    const std::set<std::string> before = outside(folder_listing(folder));
    int calls = 0, fatal = 0;
    capture();
    for (uint32_t seed : {11u, 12u, 13u}) {
        rng.seed(seed);
        for (int n = 0; n < 1500; n++) {
            if (!proc_current() || proc_current()->state == kProcDead || !proc_current()->in_use) {
                proc_reset();
                new_running_process();
            }
            const uint32_t code = n % 4 == 0 ? rng() % 256 : kImplemented[rng() % std::size(kImplemented)];
            cpu.pc = 0x100500;
            cpu.sr_system = 0;
            for (int i = 0; i < 8; i++) {
                cpu.d[i] = static_cast<int32_t>(value());
                cpu.a[i] = value();
            }
            cpu.a[7] = 0x8000 + rng() % 0x100;
            // Often a real name, an open path and a modest count.
            if (rng() % 2) cpu.a[0] = kName;
            if (code >= 0x82 && rng() % 2) cpu.d[0] = static_cast<int32_t>(rng() % 12);
            if (code >= 0x82 && rng() % 2) cpu.d[1] = static_cast<int32_t>(rng() % 3000);
            prepare_name();
            for (int i = 0; i < 7; i++)
                if (cpu.a[i] != kName && rng() % 2) fill_at(cpu.a[i]);
            if (rng() % 2) fill_at(kBuffer);
            clock_state.switch_requested = 0;
            try {
                os9_trap0(code, 0x100504);
                calls++;
            } catch (const FatalError& e) {
                fatal++;
                EXPECT_TRUE(kernel_fatal(e.what())) << "seed " << seed << " case " << n << " code " << code
                                                    << ": " << e.what();
                proc_set_current(nullptr);
            } catch (const HostExit&) {
                proc_set_current(nullptr);
            }
            // Open paths always carry a type the kernel knows.
            for (int p = 0; p < kPathSlots; p++) ASSERT_LE(path_state.table[p].type, 16u) << "case " << n;
        }
    }
    captured();
    EXPECT_GT(calls, 1000);
    EXPECT_EQ(outside(folder_listing(folder)), before);
    // The sweep reached the storage files, not only the refusals.
    EXPECT_FALSE(folder_listing(deep_saves).empty());
}

}  // namespace
