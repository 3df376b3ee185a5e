// Random instruction streams through the interpreter: whatever the words and
// registers, a run ends normally or with one of the documented fatal errors,
// and never touches host memory outside the emulated block (the sanitizer
// builds check the latter).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/host.h"
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "harness/program_hooks.h"
#include "machine/hooks.h"

namespace {

struct SweepFatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr uint32_t kSweepCode = 0x200000;
constexpr uint32_t kCodeWords = 48;
constexpr uint16_t kBranchToSelf = 0x60FE;  // BRA.S *: ends a run at the budget test

std::mt19937* rng = nullptr;

uint32_t random_value() {
    std::mt19937& r = *rng;
    switch (r() % 6) {
    case 0: return r() % 64;
    case 1: return 0xFFFFFF - r() % 16;           // at the top of the space
    case 2: return 0xFF000000u | (r() & 0xFFFFFF);  // high bits set
    case 3: return 0x80000000u | (r() % 16);
    case 4: return kSweepCode + r() % 512;
    default: return r();
    }
}

// A word from a line the interpreter handles, with a size field of 0-2 and
// an addressing mode that exists.
uint16_t biased_word() {
    static const uint32_t kLines[] = {0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};
    std::mt19937& r = *rng;
    uint32_t w = kLines[r() % std::size(kLines)] << 12 | (r() & 0xFFF);
    w = (w & ~0xC0u) | (r() % 3) << 6;
    if (((w >> 3) & 7) == 7) w = (w & ~7u) | r() % 5;
    if (((w >> 9) & 7) == 7 && (w >> 12) >= 1 && (w >> 12) <= 3) w = (w & ~(7u << 6)) | (r() % 2) << 6;
    return static_cast<uint16_t>(w);
}

uint32_t sweep_trap0(uint32_t, uint32_t next) {
    switch ((*rng)() % 8) {
    case 0: return PC_ALREADY_SET;
    case 1: return random_value();
    default: return next;
    }
}

// The handler's entry: past the TRAP, or somewhere in the branches to self.
uint32_t sweep_user_trap(uint32_t, uint32_t, uint32_t next) {
    return (*rng)() % 2 ? next : 0x400000 + ((*rng)() & 0x3FFFE);
}

// Calls and returns close loops that the budget test does not see (as on
// the machine), so the streams run through interp_run carry none of them;
// the stepped streams below do.
bool calls_or_returns(uint16_t w) {
    return w == 0x4E75 || w == 0x4E77 || (w & 0xFF80) == 0x4E80 || (w & 0xFF00) == 0x6100;
}

bool documented_fatal(const std::string& message) {
    for (const char* prefix : {"interpreter: unsupported opcode ", "CPU exception ",
                               "call to unrecompiled code address ", "jump to unrecompiled code address ",
                               "bad entry ", "A6 changed"})
        if (message.rfind(prefix, 0) == 0) return true;
    return false;
}

// Puts the branches to self back around an address (stores of earlier
// streams would otherwise pile up into code of their own).
void restore_sea(uint32_t around) {
    static std::vector<uint8_t> sea;
    if (sea.empty())
        for (int i = 0; i < 0x2000; i++) sea.push_back(i % 2 ? kBranchToSelf & 0xFF : kBranchToSelf >> 8);
    cpu_copy_to_memory((around & 0xFFFFFE) - 0x1000, sea.data(), static_cast<uint32_t>(sea.size()));
}

struct InterpSweep : ::testing::Test {
    void SetUp() override {
        cpu_memory_allocate();
        dispatch_build_table();
        log_state.fatal_handler = [](const std::string& message) { throw SweepFatal(message); };
        // No ramdump per fatal error: the folder does not exist.
        host_state.saves_folder = host_join_path(host_state.saves_folder.empty() ? "." : host_state.saves_folder,
                                           "no-such-folder-for-the-sweep");
        machine_trap0 = sweep_trap0;
        machine_user_trap = sweep_user_trap;
        machine_pc_hook = [](uint32_t) { return static_cast<int>((*rng)() % 2); };
    }
    void TearDown() override {
        log_reset();
        host_reset();
        test_install_program_hooks();
        dispatch_state.interp_all = 0;
        rng = nullptr;
    }
};

TEST_F(InterpSweep, RandomStreamsEndNormallyOrWithDocumentedFatalErrors) {
    constexpr int kCasesPerSeed = 1000;
    int fatal_count = 0, normal_count = 0;
    for (uint32_t seed : {1u, 2u, 3u, 0xC0FFEEu}) {
        std::mt19937 r(seed);
        rng = &r;
        // Everything outside the stream branches to itself, so a stream that
        // leaves its words meets a budget test.
        for (uint32_t a = 0; a < kMemorySize; a += 2) cpu_write16(a, kBranchToSelf);
        for (int n = 0; n < kCasesPerSeed; n++) {
            const bool biased = n % 2 == 0;
            const bool stepped = n % 3 == 2;
            for (uint32_t i = 0; i < kCodeWords; i++) {
                uint16_t w = biased && r() % 4 ? biased_word() : static_cast<uint16_t>(r());
                if (!stepped && calls_or_returns(w)) w = 0x4E71;
                cpu_write16(kSweepCode + 2 * i, w);
            }
            cpu = CpuState{};
            for (int i = 0; i < 8; i++) {
                cpu.d[i] = static_cast<int32_t>(random_value());
                cpu.a[i] = random_value();
            }
            uint32_t touched[16];
            for (int i = 0; i < 8; i++) {
                touched[i] = static_cast<uint32_t>(cpu.d[i]);
                touched[8 + i] = cpu.a[i];
            }
            cpu_set_sr(r());
            cpu.deadline = 300;
            dispatch_state.interp_all = r() % 4 == 0;
            const uint32_t start = r() % 8 ? kSweepCode : random_value();
            std::string message;
            try {
                if (stepped) {
                    InterpStep step = {start, false, false};
                    for (int i = 0; i < 300 && !step.leave; i++) {
                        if (!dispatch_state.interp_all && dispatch_in_translated_range(step.next)) break;
                        step = interp_step(step.next);
                    }
                } else {
                    interp_run(start);
                }
                normal_count++;
            } catch (const SweepFatal& e) {
                message = e.what();
                fatal_count++;
                EXPECT_TRUE(documented_fatal(message)) << "seed " << seed << " case " << n << ": " << message;
            }
            for (int i = 0; i < 8; i++) {
                restore_sea(touched[i]);
                restore_sea(touched[8 + i]);
                restore_sea(static_cast<uint32_t>(cpu.d[i]));
                restore_sea(cpu.a[i]);
            }
            // Runs are bounded by the budget test, not by luck.
            ASSERT_LT(cpu.clock, 2000000) << "seed " << seed << " case " << n;
        }
    }
    EXPECT_GT(normal_count, 0);
    EXPECT_GT(fatal_count, 0);
}

}  // namespace
