/*
 * Drives 68k code through the dispatcher while recorders stand in for the system call and hook
 * handlers. harness_reset has to run first: it prepares memory, registers, the sentinel's trap and
 * the dispatch table; harness_finish takes the overrides out again. In between, harness_call
 * stores the arguments and the return address, and harness_run steps the dispatcher until pc
 * reaches the sentinel. The recorders append to global lists that a test reads afterwards, and
 * replaceable functions decide what they answer.
 */
#include "harness/m68k_harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <regex>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "base/host.h"
#include "base/log.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "harness/m68k_assemble.h"
#include "harness/program_hooks.h"
#include "harness/scratch_folder.h"
#include "machine/hooks.h"

std::vector<HarnessSystemCall> harness_system_calls;
std::vector<uint32_t> harness_hook_calls;
std::function<uint32_t(uint32_t, uint32_t)> harness_answer_system_call;
std::function<int(uint32_t)> harness_answer_hook;

namespace {
// The sentinel holds TRAP #0 with this code, so that interpreted code that
// returns there leaves the interpreter too.
constexpr uint16_t kSentinelCall = 0x00F0;

// Code and address must both match, so a routine's own call numbered 0xF0 is still recorded. The
// sentinel's trap and code word fill 0xFFF000 to 0xFFF003, so only its trap arrives with next =
// 0xFFF004.
uint32_t record_trap0(uint32_t code, uint32_t next) {
    if (code == kSentinelCall && next == kHarnessSentinel + 4) {
        // Translated code stops before the sentinel; interpreted code runs
        // its TRAP. Take that tick back so both measure only the code called.
        cpu.clock -= 1;
        cpu.pc = kHarnessSentinel;
        return PC_ALREADY_SET;
    }
    // The registers are copied before the answer function runs, because that function may change
    // them.
    harness_system_calls.push_back({code, next, cpu});
    if (harness_answer_system_call) return harness_answer_system_call(code, next);
    // Carry is cleared on this default path only; an answer function has to set the flags itself.
    cpu.flag_c = 0;
    return next;
}

int record_hook(uint32_t address) {
    harness_hook_calls.push_back(address);
    return harness_answer_hook ? harness_answer_hook(address) : 0;
}

[[noreturn]] void throw_fatal(const std::string& message) { throw HarnessFatal(message); }

std::filesystem::path scratch_folder() {
    std::filesystem::path folder = test_scratch_root() / "harness";
    std::filesystem::create_directories(folder);
    return folder;
}

std::string routines_folder() { return std::string(TEST_DATA_DIR) + "/routines"; }

// The source with a table after its code: each label it defines, as a long
// (linked at 0, its offset). The labels so come from the same assembly as
// the code, in the Windows test program too, which has no nm.
std::string with_label_table(const std::string& source, std::vector<std::string>& names) {
    // Matches one label per line, at its start after optional blanks. Names that begin with a dot
    // or a digit, such as .loop: or 1:, stay out of the table.
    const std::regex definition(R"(^\s*([A-Za-z_][A-Za-z0-9_]*):)");
    std::istringstream lines(source);
    std::string table = "\n        .text\n";
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, definition)) {
            names.push_back(m[1]);
            table += "        .long   " + m[1].str() + "\n";
        }
    }
    return source + table;
}

// Every routine file is position-independent: assembled at 0, loaded anywhere.
[[maybe_unused]] const bool kRoutineSourcesDeclared = m68k_declare_sources([] {
    std::vector<M68kSource> sources;
    for (const std::string& path : m68k_source_files(routines_folder())) {
        const std::string source = m68k_read_source(path);
        std::vector<std::string> names;
        // Both forms are needed: harness_load_assembly assembles the plain text,
        // harness_assembly_labels the text with the table, each at origin 0.
        sources.push_back({source, 0});
        sources.push_back({with_label_table(source, names), 0});
    }
    return sources;
});
}  // namespace

void harness_reset(std::initializer_list<const TranslatedUnit*> units) {
    cpu_memory_allocate();
    std::fill(emulated_memory, emulated_memory + kMemoryBlockSize, 0);
    cpu = CpuState{};
    cpu.a[7] = kHarnessStackTop;
    cpu.a[6] = kHarnessA6;
    cpu.deadline = std::numeric_limits<int64_t>::max();
    dispatch_state.expected_a6 = kHarnessA6;
    dispatch_state.interp_all = 0;
    harness_system_calls.clear();
    harness_hook_calls.clear();
    harness_answer_system_call = nullptr;
    harness_answer_hook = nullptr;
    machine_trap0 = record_trap0;
    machine_pc_hook = record_hook;
    log_state.fatal_handler = throw_fatal;
    host_state.headless = true;
    // A folder that does not exist: fatal errors in tests skip the 16 MB dump.
    host_state.saves_folder = (scratch_folder() / "no-dump").string();
    harness_write_words(kHarnessSentinel, {0x4E40, kSentinelCall});
    std::vector<const TranslatedUnit*> list(units);
    dispatch_build_table_from(list.data(), list.size());
}

void harness_finish() {
    test_install_program_hooks();
    log_reset();
    host_reset();
    harness_answer_system_call = nullptr;
    harness_answer_hook = nullptr;
    dispatch_state.interp_all = 0;
}

// The limit is tested before each step, so arriving on exactly the last allowed dispatch still
// succeeds, and a pc already at the sentinel gives zero dispatches. Running over throws a plain
// runtime_error, which harness_fatal_message lets through.
HarnessResult harness_run(uint64_t max_dispatches) {
    int64_t clock_before = cpu.clock;
    uint64_t dispatches = 0;
    while (cpu.pc != kHarnessSentinel) {
        if (dispatches == max_dispatches) throw std::runtime_error("harness: code did not return to the sentinel");
        dispatch_step();
        dispatches++;
    }
    return {static_cast<uint32_t>(cpu.d[0]), cpu.clock - clock_before, dispatches};
}

HarnessResult harness_call(uint32_t entry, std::initializer_list<uint32_t> args, uint64_t max_dispatches) {
    std::vector<uint32_t> values(args);
    if (values.size() > 0) cpu.d[0] = static_cast<int32_t>(values[0]);
    if (values.size() > 1) cpu.d[1] = static_cast<int32_t>(values[1]);
    uint32_t stacked = values.size() > 2 ? static_cast<uint32_t>(values.size() - 2) : 0;
    // Pushed last to first, so the third argument ends up lowest. With four arguments and A7 at
    // 0x1F0000, the fourth goes to 0x1EFFFC, the third to 0x1EFFF8 and the return address to
    // 0x1EFFF4; on entry they are at 8(A7), 4(A7) and 0(A7).
    for (uint32_t i = stacked; i > 0; i--) {
        cpu.a[7] -= 4;
        cpu_write32(cpu.a[7], values[i + 1]);
    }
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], kHarnessSentinel);
    cpu.pc = entry;
    HarnessResult result = harness_run(max_dispatches);
    cpu.a[7] += 4 * stacked;  // the caller removes its stack arguments
    return result;
}

std::string harness_fatal_message(const std::function<void()>& body) {
    try {
        body();
    } catch (const HarnessFatal& fatal) {
        return fatal.what();
    }
    return "(no fatal error)";
}

void harness_write_words(uint32_t address, std::initializer_list<uint16_t> words) {
    for (uint16_t w : words) {
        cpu_write16(address, w);
        address += 2;
    }
}

void harness_write_slot(uint32_t address, uint32_t target) {
    cpu_write16(address, 0x4EF9);
    cpu_write32(address + 2, target);
}

bool harness_load_assembly(const std::string& file, uint32_t base) {
    std::vector<uint8_t> code;
    std::string error;
    // Empty output counts as a failure too, even when the assembler reports success.
    if (!m68k_assemble(m68k_read_source(routines_folder() + "/" + file), 0, code, error) || code.empty()) {
        ADD_FAILURE() << file << ": " << error;
        return false;
    }
    cpu_copy_to_memory(base, code.data(), static_cast<uint32_t>(code.size()));
    return true;
}

std::map<std::string, uint32_t> harness_assembly_labels(const std::string& file) {
    std::map<std::string, uint32_t> labels;
    std::vector<std::string> names;
    const std::string source = with_label_table(m68k_read_source(routines_folder() + "/" + file), names);
    std::vector<uint8_t> code;
    std::string error;
    if (!m68k_assemble(source, 0, code, error) || code.size() < 4 * names.size()) {
        ADD_FAILURE() << file << ": " << error;
        return labels;
    }
    // The table is the tail of the output: with 3 labels and 40 bytes, its longs start at byte 28.
    // Each is stored high byte first, so 00 00 01 2C reads as 300. The size check above keeps this
    // pointer inside the buffer.
    const uint8_t* table = code.data() + code.size() - 4 * names.size();
    for (size_t i = 0; i < names.size(); i++)
        labels[names[i]] = uint32_t{table[4 * i]} << 24 | uint32_t{table[4 * i + 1]} << 16 |
                           uint32_t{table[4 * i + 2]} << 8 | table[4 * i + 3];
    return labels;
}
