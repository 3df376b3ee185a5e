// Runs translated routines of the program module the way the dispatcher
// does (each result is the next label to enter) and checks what a call left.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/host.h"
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "translated/game_layer.h"

namespace translated_test {

// The routine the dispatch table maps each label to: the first routine, in
// address order, that registers it.
inline const std::map<uint32_t, TranslatedRoutine>& label_map() {
    static const std::map<uint32_t, TranslatedRoutine> map = [] {
        std::map<uint32_t, TranslatedRoutine> m;
        for (size_t u = 0; u < translated_unit_count; u++) {
            const TranslatedUnit* unit = translated_units[u];
            if (!unit) continue;
            for (size_t r = 0; r < unit->routine_count; r++) {
                const RoutineLabels& routine = unit->routines[r];
                for (size_t l = 0; l < routine.label_count; l++) m.emplace(routine.labels[l], routine.routine);
            }
        }
        return m;
    }();
    return map;
}

struct FatalStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void throw_fatal(const std::string& message) { throw FatalStop(message); }

// Everything a routine can change that a caller or the interpreter can see.
struct MachineView {
    int32_t d[8];
    uint32_t a[8];
    uint8_t x, n, z, v, c;
    int64_t clock;
    bool operator==(const MachineView&) const = default;
};

inline MachineView machine_view() {
    MachineView m{};
    std::memcpy(m.d, cpu.d, sizeof m.d);
    std::memcpy(m.a, cpu.a, sizeof m.a);
    m.x = cpu.flag_x, m.n = cpu.flag_n, m.z = cpu.flag_z, m.v = cpu.flag_v, m.c = cpu.flag_c;
    m.clock = cpu.clock;
    return m;
}

inline std::string describe(const MachineView& m) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "d=%08x %08x %08x %08x %08x %08x %08x %08x a=%08x %08x %08x %08x %08x %08x %08x %08x "
                  "xnzvc=%d%d%d%d%d clock=%lld",
                  m.d[0], m.d[1], m.d[2], m.d[3], m.d[4], m.d[5], m.d[6], m.d[7], m.a[0], m.a[1], m.a[2], m.a[3],
                  m.a[4], m.a[5], m.a[6], m.a[7], m.x, m.n, m.z, m.v, m.c, static_cast<long long>(m.clock));
    return text;
}

constexpr uint32_t kStackTop = 0x30000;
constexpr uint32_t kReturnAddress = 0x00FFF0;  // outside the translated range
constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();

struct TranslatedFixture : ::testing::Test {
    int64_t ticks = 0;
    int budget_stops = 0;
    int64_t first_deadline = -1;  // >= 0: one stop at the first budget test at that many ticks or later

    void SetUp() override { reset_machine(kMemorySize); }
    void reset_machine(uint32_t clear_end) {
        cpu_memory_allocate();
        cpu_fill_memory(0, 0, clear_end);
        cpu = CpuState{};
        cpu.a[7] = kStackTop;
        cpu.a[6] = dispatch_state.expected_a6 = 0x148000;
        cpu.deadline = kNoDeadline;
        log_state.fatal_handler = throw_fatal;
        host_state.saves_folder = "/nonexistent-folder-for-tests";
        dispatch_build_table();  // the routines' names in fatal messages
    }
    void TearDown() override { log_reset(); }

    // Enters labels as the dispatcher does until control comes back to
    // `stop`. With `stop_every_budget_test`, the deadline has always passed,
    // so every taken backward branch returns its label first.
    uint32_t run(uint32_t pc, uint32_t stop = kReturnAddress, bool stop_every_budget_test = false) {
        int64_t start = cpu.clock;
        if (first_deadline >= 0) cpu.deadline = start + first_deadline;
        for (int guard = 0; pc != stop; guard++) {
            if (guard > 10000000) throw std::runtime_error("routine does not return");
            auto it = label_map().find(pc);
            if (it == label_map().end()) {
                char text[80];
                std::snprintf(text, sizeof text, "no translated label at %06x", pc);
                throw std::runtime_error(text);
            }
            if (stop_every_budget_test) cpu.deadline = cpu.clock;
            pc = it->second(pc);
            if (cpu.slice_expired) {
                budget_stops++;
                cpu.slice_expired = 0;
                if (first_deadline >= 0) cpu.deadline = kNoDeadline;
            }
        }
        cpu.deadline = kNoDeadline;
        ticks = cpu.clock - start;
        return pc;
    }

    // A library call: D0, D1, further arguments as stack longs; the caller
    // removes them again afterwards. Returns D0.
    uint32_t call(uint32_t start, uint32_t d0, uint32_t d1, std::vector<uint32_t> stack_args = {},
                  bool stop_every_budget_test = false) {
        cpu.d[0] = static_cast<int32_t>(d0);
        cpu.d[1] = static_cast<int32_t>(d1);
        for (size_t i = stack_args.size(); i-- > 0;) push(stack_args[i]);
        push(kReturnAddress);
        budget_stops = 0;
        run(start, kReturnAddress, stop_every_budget_test);
        cpu.a[7] += 4 * static_cast<uint32_t>(stack_args.size());
        return static_cast<uint32_t>(cpu.d[0]);
    }

    // Runs `one_call` (which sets up its inputs and makes one call) without
    // stops, then again stopping at every budget test, then once stopping at
    // each budget test in turn: every run must end in the same registers,
    // flags, ticks and memory below `memory_end`.
    template <class OneCall>
    void expect_budget_stops_change_nothing(OneCall one_call, uint32_t memory_end = 0x40000) {
        auto reset = [&] {
            reset_machine(memory_end);
            first_deadline = -1;
        };
        reset();
        one_call(false);
        const MachineView plain = machine_view();
        const std::string plain_memory = get_bytes(0, memory_end);
        const int64_t total = ticks;
        reset();
        one_call(true);
        EXPECT_EQ(describe(machine_view()), describe(plain)) << "stopping at every budget test";
        EXPECT_TRUE(get_bytes(0, memory_end) == plain_memory) << "memory differs, stopping at every budget test";
        const int64_t step = total > 400 ? total / 200 : 1;
        for (int64_t at = 0; at <= total; at += step) {
            reset();
            first_deadline = at;
            one_call(false);
            first_deadline = -1;
            ASSERT_EQ(describe(machine_view()), describe(plain)) << "one stop at tick " << at;
            ASSERT_TRUE(get_bytes(0, memory_end) == plain_memory) << "memory differs, one stop at tick " << at;
        }
    }

    static void push(uint32_t value) {
        cpu.a[7] -= 4;
        cpu_write32(cpu.a[7], value);
    }
    static void put_bytes(uint32_t address, const std::string& bytes) {
        cpu_copy_to_memory(address, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    static void put_string(uint32_t address, const std::string& text) { put_bytes(address, text + '\0'); }
    static std::string get_bytes(uint32_t address, uint32_t length) {
        std::string out(length, '\0');
        cpu_copy_from_memory(out.data(), address, length);
        return out;
    }
    static std::string get_string(uint32_t address) {
        std::string out;
        while (char c = static_cast<char>(cpu_read8(address++))) out += c;
        return out;
    }
    static std::string flags() {
        std::string f;
        f += cpu.flag_x ? 'X' : '-';
        f += cpu.flag_n ? 'N' : '-';
        f += cpu.flag_z ? 'Z' : '-';
        f += cpu.flag_v ? 'V' : '-';
        f += cpu.flag_c ? 'C' : '-';
        return f;
    }
};

}  // namespace translated_test
