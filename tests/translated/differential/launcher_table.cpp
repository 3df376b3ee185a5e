// The module launcher's routines: the word copy, the parameter block's
// memory request and return, the counted copy, the environment lookup, the
// search of a module along the PATH directories and the launch with
// arguments, through a small kernel that answers memory requests and loads
// the modules it is told exist. Results and tick counts, and the end state
// against the interpreter (also when budget tests stop the runs).
#include <map>
#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "translated/game_layer.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace launcher_table {
namespace {

constexpr uint32_t kLaunchErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kLaunchEnvCell = kModuleA6 - 0x7496;
constexpr uint32_t kExecWithArgs = 0x11b6bc;
constexpr uint32_t kCopyWord = 0x11b64c, kAllocBlock = 0x11b66e, kFreeBlock = 0x11b68c, kCopyEnd = 0x11b698,
                   kLoadViaPath = 0x11b974, kEnvMatch = 0x11ba60, kEnvLookup = 0x11ba96;
constexpr uint32_t kLaunchDst = 0x20000, kLaunchSrc = 0x21000, kLaunchWhere = 0x21800, kLaunchPathBuffer = 0x22000;
constexpr uint32_t kLaunchEnv = 0x23000, kLaunchStrings = 0x23100;
constexpr uint32_t kGranted = 0x2A000;   // the block the kernel hands out
constexpr uint32_t kLoadedModule = 0x2C000;

const std::vector<MemoryRange> kLaunchCompared = {
    {0x20000, 0x30000}, {0x11b000, translated_game_layer.code_end}, {kModuleA6 - 0x8000, kModuleA6 - 0x7000}};  // data and stack, code, cells

// ---- The kernel: memory requests, and modules that load by path --------------

struct LaunchKernel {
    bool memory = true;
    std::map<std::string, uint32_t> errors;  // paths whose load fails with another error than 216
    std::vector<std::string> loadable;       // paths that load
    std::vector<std::string> loads;          // the paths tried
    std::vector<uint32_t> codes;
    std::vector<uint32_t> unlinked;
    uint32_t returned_size = 0, returned_block = 0;
} launch_kernel;

void launch_kernel_reset() {
    launch_kernel.loads.clear();
    launch_kernel.codes.clear();
    launch_kernel.unlinked.clear();
    launch_kernel.returned_size = launch_kernel.returned_block = 0;
}

uint32_t launch_fail(uint32_t error, uint32_t next) {
    cpu.d[1] = static_cast<int32_t>(error);
    cpu.flag_c = 1;
    return next;
}

std::string launch_text(uint32_t address) {
    std::string s;
    while (char c = static_cast<char>(cpu_read8(address++))) s += c;
    return s;
}

uint32_t launch_trap(uint32_t code, uint32_t next) {
    launch_kernel.codes.push_back(code);
    cpu.flag_c = 0;
    switch (code) {
        case 0x28:  // F$SRqMem: granted in 16-byte steps
            if (!launch_kernel.memory) return launch_fail(0x00CF00CF, next);  // 207, upper word not 0
            cpu.d[0] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u);
            cpu.a[2] = kGranted;
            return next;
        case 0x29:  // F$SRtMem
            launch_kernel.returned_size = static_cast<uint32_t>(cpu.d[0]);
            launch_kernel.returned_block = cpu.a[2];
            return next;
        case 0x02:  // F$UnLink
            launch_kernel.unlinked.push_back(cpu.a[2]);
            return next;
        case 0x01: {  // F$Load
            const std::string path = launch_text(cpu.a[0]);
            launch_kernel.loads.push_back(path);
            if (launch_kernel.errors.count(path)) return launch_fail(launch_kernel.errors[path], next);
            for (const std::string& p : launch_kernel.loadable)
                if (p == path) {
                    cpu.a[2] = kLoadedModule;
                    cpu.a[1] = kLoadedModule + 0x40;
                    return next;
                }
            return launch_fail(216, next);
        }
    }
    ADD_FAILURE() << "unexpected system call " << code;
    return launch_fail(208, next);
}

int64_t ticks = 0;

// The entry state of a call: D0, D1, stack arguments.
Snapshot entry(uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    return call_state(d0, d1, stack);
}
// One translated call from `start`: its result, its ticks (without the
// return's TRAP) in `ticks`, the end state in `cpu`.
uint32_t call(const Snapshot& start, uint32_t entry_point) {
    return translated_call(start, entry_point, launch_kernel_reset, ticks);
}
void expect_same_as_interpreter(uint32_t entry_point, const Snapshot& start, const std::string& what) {
    EXPECT_EQ(interpreted_against_translated(entry_point, start, launch_kernel_reset), "") << what;
    EXPECT_EQ(deadline_sweep(entry_point, start, launch_kernel_reset), "") << what;
}
// The environment vector of name=value strings, its address in the module's cell.
void put_environment(const std::vector<std::string>& strings) {
    uint32_t at = kLaunchStrings;
    for (size_t i = 0; i < strings.size(); i++) {
        Generator::put(at, strings[i]);
        cpu_write32(kLaunchEnv + 4 * static_cast<uint32_t>(i), at);
        at += static_cast<uint32_t>(strings[i].size()) + 64;
    }
    cpu_write32(kLaunchEnv + 4 * static_cast<uint32_t>(strings.size()), 0);
    cpu_write32(kLaunchEnvCell, kLaunchEnv);
}

// ---- Written-out calls ------------------------------------------------------

std::string with_nul(const std::string& s) { return s + '\0'; }

std::vector<StatedCall> copies_and_matches() {
    std::vector<StatedCall> calls;
    // copy_word_with_blank: the word, a blank for its NUL, the end after it.
    const struct {
        const char* name;
        std::string word;
        int64_t ticks;
    } words[] = {{"copy_word_with_blank_empty", "", 11},
                 {"copy_word_with_blank_abc", "abc", 17},
                 {"copy_word_with_blank_home", "HOME=/h0", 27}};
    for (const auto& w : words)
        calls.push_back({.name = w.name,
                         .entry = kCopyWord,
                         .d0 = kLaunchDst,
                         .d1 = kLaunchSrc,
                         .memory = {{kLaunchDst, std::string(16, '\xEE')}, {kLaunchSrc, with_nul(w.word)}},
                         .result = kLaunchDst + static_cast<uint32_t>(w.word.size()) + 1,
                         .gives = {{kLaunchDst, w.word + " \xEE"}},
                         .ticks = w.ticks});
    // mem_copy_end: the count is the low word, signed.
    const struct {
        const char* name;
        uint32_t count, copied;
    } counts[] = {{"mem_copy_end_count_in_the_low_word", 0x10003, 3},
                  {"mem_copy_end_negative_count", 0x8000, 0},
                  {"mem_copy_end_count_0", 0, 0},
                  {"mem_copy_end_count_minus_1", 0xFFFF, 0},
                  {"mem_copy_end_count_5", 5, 5}};
    for (const auto& c : counts)
        calls.push_back({.name = c.name,
                         .entry = kCopyEnd,
                         .d0 = kLaunchDst,
                         .d1 = kLaunchSrc,
                         .stack = {c.count},
                         .memory = {{kLaunchDst, std::string(16, '\xEE')}, {kLaunchSrc, with_nul("abcdefgh")}},
                         .result = kLaunchDst + c.copied,
                         .gives = {{kLaunchDst, std::string("abcdefgh").substr(0, c.copied) + '\xEE'}},
                         .ticks = 12 + 3 * static_cast<int64_t>(c.copied)});
    // env_entry_match: the value after the name's '=', or 0.
    const struct {
        const char* name;
        std::string wanted, entry;
        int32_t value_offset;  // from the entry's start, -1 for no match
        int64_t ticks;
    } matches[] = {
        {"env_entry_match_whole_name", "PATH", "PATH=/a:/b", 5, 37},
        {"env_entry_match_prefix_only", "PAT", "PATH=/a:/b", -1, 5 + 15 + 11},
        {"env_entry_match_name_too_long", "PATHS", "PATH=/a:/b", -1, 5 + 20 + 9},
        {"env_entry_match_ends_at_the_names_own_equals", "X=1", "X=1", 2, 5 + 10 + 5},
        {"env_entry_match_empty_name", "", "=v", 1, 5 + 12},
        {"env_entry_match_other_name", "Q", "R=1", -1, 5 + 9},
    };
    for (const auto& m : matches)
        calls.push_back({.name = m.name,
                         .entry = kEnvMatch,
                         .d0 = kLaunchSrc,
                         .d1 = kLaunchDst,
                         .memory = {{kLaunchSrc, with_nul(m.wanted)}, {kLaunchDst, with_nul(m.entry)}},
                         .result = m.value_offset < 0 ? 0u : kLaunchDst + static_cast<uint32_t>(m.value_offset),
                         .ticks = m.ticks});
    return calls;
}

// ---- Stated results ------------------------------------------------------------

void ParameterBlockMemory() {
    cpu_write32(kLaunchWhere, 0x55555555);
    Snapshot start = entry(70, kLaunchWhere);
    EXPECT_EQ(call(start, kAllocBlock), kGranted);
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(cpu_read32(kLaunchWhere), 80u);  // the size granted
    EXPECT_EQ(cpu.a[0], 0xA00000u);
    EXPECT_EQ(cpu.a[2], 0xA00020u);
    expect_same_as_interpreter(kAllocBlock, start, "allocation");
    launch_kernel.memory = false;
    cpu_write32(kLaunchErrno, 0);
    cpu_write32(kLaunchWhere, 0x55555555);
    start = entry(70, kLaunchWhere);
    EXPECT_EQ(call(start, kAllocBlock), 0xFFFFFFFFu);
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(cpu_read32(kLaunchErrno), 0x00CF00CFu);  // the whole long of D1
    EXPECT_EQ(cpu_read32(kLaunchWhere), 0x55555555u);
    expect_same_as_interpreter(kAllocBlock, start, "allocation fails");

    start = entry(80, kGranted);
    call(start, kFreeBlock);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(launch_kernel.returned_size, 80u);
    EXPECT_EQ(launch_kernel.returned_block, kGranted);
    EXPECT_EQ(cpu.a[2], 0xA00020u);
    expect_same_as_interpreter(kFreeBlock, start, "return");
}

// The first name=value string whose name matches, or none.
void EnvironmentLookup() {
    put_environment({"HOME=/h0", "PATH=/first", "PATH=/second"});
    for (auto [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"PATH", "/first"}, {"HOME", "/h0"}, {"NONE", ""}, {"HOM", ""}}) {
        Generator::put(kLaunchSrc, name);
        const Snapshot start = entry(kLaunchSrc);
        const uint32_t result = call(start, kEnvLookup);
        EXPECT_EQ(result == 0 ? std::string() : launch_text(result), value) << name;
        EXPECT_EQ(result == 0, value.empty()) << name;
        expect_same_as_interpreter(kEnvLookup, start, "env_lookup " + name);
    }
}

void LoadSearchesThePathDirectories() {
    put_environment({"HOME=/h0", "PATH=/dd/a::/h0/cmds"});
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> loadable;
        std::map<std::string, uint32_t> errors;
        uint32_t result;
        uint32_t errno_after;
        std::vector<std::string> loads;
        std::string buffer;  // the path loaded
    } cases[] = {
        {"in memory by its name", "child", {"child"}, {}, kLoadedModule, 0x77, {"child"}, "child"},
        {"under the third directory", "child", {"/h0/cmds/child"}, {}, kLoadedModule, 216,
         {"child", "/dd/a/child", "/child", "/h0/cmds/child"}, "/h0/cmds/child"},
        {"an empty directory is the root", "child", {"/child"}, {}, kLoadedModule, 216,
         {"child", "/dd/a/child", "/child"}, "/child"},
        {"nowhere", "child", {}, {}, 0xFFFFFFFF, 216, {"child", "/dd/a/child", "/child", "/h0/cmds/child"}, ""},
        {"another error stops the search", "child", {"/h0/cmds/child"}, {{"/child", 0xDD}}, 0xFFFFFFFF, 0xDD,
         {"child", "/dd/a/child", "/child"}, ""},
        {"another error of the name", "child", {}, {{"child", 0xDE}}, 0xFFFFFFFF, 0xDE, {"child"}, ""},
        {"a name from the root", "/dd/child", {"/dd/a//dd/child"}, {}, 0xFFFFFFFF, 216, {"/dd/child"}, ""},
    };
    for (const Case& c : cases) {
        launch_kernel.loadable = c.loadable;
        launch_kernel.errors = c.errors;
        cpu_fill_memory(kLaunchPathBuffer, 0, 0x100);
        cpu_write32(kLaunchErrno, 0x77);
        Generator::put(kLaunchSrc, c.name);
        const Snapshot start = entry(kLaunchSrc, 0xFFFF0301, {kLaunchPathBuffer});
        EXPECT_EQ(call(start, kLoadViaPath), c.result) << c.what;
        EXPECT_EQ(cpu_read32(kLaunchErrno), c.errno_after) << c.what;
        EXPECT_EQ(launch_kernel.loads, c.loads) << c.what;
        if (!c.buffer.empty()) {
            EXPECT_EQ(launch_text(kLaunchPathBuffer), c.buffer) << c.what;
        }
        expect_same_as_interpreter(kLoadViaPath, start, c.what);
    }
    // Without a buffer the routine uses its own; without PATH it looks no further.
    launch_kernel.loadable = {"/dd/a/child"};
    launch_kernel.errors = {};
    Generator::put(kLaunchSrc, "child");
    Snapshot start = entry(kLaunchSrc, 0x0301, {0});
    EXPECT_EQ(call(start, kLoadViaPath), kLoadedModule);
    expect_same_as_interpreter(kLoadViaPath, start, "own buffer");
    put_environment({"HOME=/h0"});
    start = entry(kLaunchSrc, 0x0301, {0});
    EXPECT_EQ(call(start, kLoadViaPath), 0xFFFFFFFFu);
    EXPECT_EQ(launch_kernel.loads, std::vector<std::string>{"child"});
    expect_same_as_interpreter(kLoadViaPath, start, "no PATH");
}

// With its own 256-byte buffer, a PATH directory that does not fit with '/'
// and the name is passed over (in both modes) instead of being copied over
// the routine's saved registers; one that just fits is tried.
void LongPathDirectoryIsPassedOver() {
    const std::string fits(249, 'f'), too_long(250, 't'), far_too_long(300, 'x');
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::string> loadable;
        uint32_t result;
        std::vector<std::string> loads;
    } cases[] = {
        {"the next directory loads", "PATH=" + far_too_long + ":/h0", {"/h0/child"}, kLoadedModule,
         {"child", "/h0/child"}},
        {"one byte too long, and the last", "PATH=/h0:" + too_long, {}, 0xFFFFFFFF, {"child", "/h0/child"}},
        {"just fits", "PATH=" + fits, {}, 0xFFFFFFFF, {"child", fits + "/child"}},
    };
    for (const Case& c : cases) {
        put_environment({c.path});
        launch_kernel.loadable = c.loadable;
        launch_kernel.errors = {};
        cpu_write32(kLaunchErrno, 0);
        Generator::put(kLaunchSrc, "child");
        const Snapshot start = entry(kLaunchSrc, 0x0301, {0});
        EXPECT_EQ(call(start, kLoadViaPath), c.result) << c.what;
        EXPECT_EQ(launch_kernel.loads, c.loads) << c.what;
        EXPECT_EQ(cpu_read32(kLaunchErrno), 216u) << c.what;
        for (int r : {2, 3, 4, 5, 6}) EXPECT_EQ(cpu.d[r], 0x1000 * r + 0x11) << c.what << " D" << r;
        for (int r : {0, 1, 2, 3, 4}) EXPECT_EQ(cpu.a[r], 0xA00000u + 0x10 * r) << c.what << " A" << r;
        EXPECT_EQ(interpreted_against_translated(kLoadViaPath, start, launch_kernel_reset), "")
            << c.what;
    }
}

// ---- exec_module_with_args ------------------------------------------------

// A start procedure outside the module: it records its registers and stack
// arguments, counts its calls and fails with the error of its control cell
// (216 or another) up to the call that the cell names, then returns 0x1234.
constexpr uint32_t kProcedure = 0x26000, kProcCalls = 0x26800, kProcFailUpTo = 0x26802, kProcError = 0x26804,
                   kProcRecord = 0x26810;
constexpr uint32_t kProcOk = 0x1234;
const char* const kProcedureSource = R"(
        ADDQ.W  #1,0x26800
        MOVE.L  D0,0x26810
        MOVE.L  D1,0x26814
        MOVE.L  4(A7),0x26818
        MOVE.L  8(A7),0x2681c
        MOVE.L  12(A7),0x26820
        MOVE.L  16(A7),0x26824
        MOVE.L  20(A7),0x26828
        MOVE.L  24(A7),0x2682c
        MOVE.W  0x26800,D0
        CMP.W   0x26802,D0
        BHI.S   1f
        MOVE.L  0x26804,-0x7ff4(A6)
        MOVEQ   #-1,D0
        RTS
1:      MOVE.L  #0x1234,D0
        RTS
)";

// The parameter block as the launcher lays it out: argument text, pad,
// environment text, marker, name offset, name, end word, both indexes.
std::string expected_block(const std::vector<std::string>& argv, const std::vector<std::string>* envp) {
    std::string args;
    std::vector<uint32_t> arg_offsets;
    for (size_t i = 1; i < argv.size(); i++) {
        arg_offsets.push_back(static_cast<uint32_t>(args.size()));
        args += argv[i] + ' ';
    }
    if (!args.empty()) args.back() = '\0';
    args += '\r';
    std::string env;
    std::vector<uint32_t> env_offsets;
    for (size_t i = 0; envp && i < envp->size(); i++) {
        env_offsets.push_back(static_cast<uint32_t>(env.size()));
        env += (*envp)[i] + ' ';
    }
    const bool pad = (args.size() + env.size()) % 2 != 0;
    std::string block = args + (pad ? std::string(1, '\0') : std::string());
    const uint32_t env_start = static_cast<uint32_t>(block.size());
    block += env;
    if (envp) block.back() = '\0';  // the byte before the environment text's end, whatever it is
    auto put_long = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) block += static_cast<char>(v >> shift);
    };
    block += "\xFC\x01";
    put_long(static_cast<uint32_t>(block.size()) + 4);
    block += argv[0] + '\0';
    if (argv[0].size() % 2 == 0) block += '\0';
    block += std::string("\0\r", 2);
    put_long(0);
    for (uint32_t o : arg_offsets) put_long(o);
    put_long(0);
    for (uint32_t o : env_offsets) put_long(env_start + o);
    put_long(0);
    return block;
}

struct ExecCase {
    const char* what;
    std::vector<std::string> argv;
    bool has_env;
    std::vector<std::string> env;
    uint16_t fail_up_to;   // the procedure fails its calls up to this one
    uint32_t error;        // with this errno
    std::vector<std::string> loadable;
    bool memory;
    uint32_t result;
    uint32_t errno_after;
    uint16_t calls;
    std::vector<std::string> loads;
    size_t unlinked;
};

// The entry state of a call: argv and envp built in memory, the
// procedure's control cells, PATH with two directories.
Snapshot exec_entry(const ExecCase& c) {
    const uint32_t argv_at = 0x24000, envp_at = 0x24100, strings = 0x24200;
    uint32_t at = strings;
    auto put_vector = [&](uint32_t vector, const std::vector<std::string>& items) {
        for (size_t i = 0; i < items.size(); i++) {
            Generator::put(at, items[i]);
            cpu_write32(vector + 4 * static_cast<uint32_t>(i), at);
            at += static_cast<uint32_t>(items[i].size()) + 3;  // both parities
        }
        cpu_write32(vector + 4 * static_cast<uint32_t>(items.size()), 0);
    };
    put_vector(argv_at, c.argv);
    put_vector(envp_at, c.env);
    put_environment({"PATH=/one:/two"});
    cpu_write16(kProcCalls, 0);
    cpu_write16(kProcFailUpTo, c.fail_up_to);
    cpu_write32(kProcError, c.error);
    cpu_fill_memory(kProcRecord, 0, 32);
    cpu_fill_memory(kGranted, 0xEE, 0x100);
    cpu_write32(kLaunchErrno, 0x77);
    launch_kernel.memory = c.memory;
    launch_kernel.loadable = c.loadable;
    launch_kernel.errors = {};
    cpu_write32(0, 0);  // what a vector of 0 finds at address 0
    return entry(kProcedure, cpu_read32(argv_at), {argv_at, c.has_env ? envp_at : 0u, 0x4000, 0x100, 3});
}

void ParameterBlockProcedureAndRetry() {
    const std::vector<std::string> three_args = {"child", "abcd", "abc defgh"};
    const std::vector<std::string> two_vars = {"HOME=/h0", "X=1"};
    const ExecCase cases[] = {
        {"three arguments, two variables", three_args, true, two_vars, 0, 0, {}, true, kProcOk, 0x77, 1, {}, 0},
        {"no argument, no environment", {"ab"}, false, {}, 0, 0, {}, true, kProcOk, 0x77, 1, {}, 0},
        {"an empty environment", {"ab", "xy"}, true, {}, 0, 0, {}, true, kProcOk, 0x77, 1, {}, 0},
        {"an even name", {"abcd", "x"}, true, {"Y=2"}, 0, 0, {}, true, kProcOk, 0x77, 1, {}, 0},
        {"loaded under the second directory", three_args, true, two_vars, 1, 216, {"/two/child"}, true, kProcOk, 216,
         2, {"child", "/one/child", "/two/child"}, 1},
        {"216 twice", three_args, true, two_vars, 2, 216, {"child"}, true, 0xFFFFFFFF, 216, 2, {"child"}, 1},
        {"216 and no module anywhere", three_args, true, two_vars, 1, 216, {}, true, 0xFFFFFFFF, 216, 1,
         {"child", "/one/child", "/two/child"}, 0},
        {"another error", three_args, true, two_vars, 1, 0xF3, {"child"}, true, 0xFFFFFFFF, 0xF3, 1, {}, 0},
        {"no memory for the block", three_args, true, two_vars, 0, 0, {}, false, 0xFFFFFFFF, 0x00CF00CF, 0, {}, 0},
    };
    for (const ExecCase& c : cases) {
        const Snapshot start = exec_entry(c);
        EXPECT_EQ(call(start, kExecWithArgs), c.result) << c.what;
        EXPECT_EQ(cpu_read32(kLaunchErrno), c.errno_after) << c.what;
        EXPECT_EQ(cpu_read16(kProcCalls), c.calls) << c.what;
        EXPECT_EQ(launch_kernel.loads, c.loads) << c.what;
        EXPECT_EQ(launch_kernel.unlinked.size(), c.unlinked) << c.what;
        for (uint32_t module : launch_kernel.unlinked) EXPECT_EQ(module, kLoadedModule) << c.what;
        for (int r : {2, 3, 4, 5, 6, 7}) EXPECT_EQ(cpu.d[r], 0x1000 * r + 0x11) << c.what << " D" << r;
        for (int r : {0, 1, 2, 3, 4}) EXPECT_EQ(cpu.a[r], 0xA00000u + 0x10 * r) << c.what << " A" << r;
        EXPECT_EQ(cpu.a[7], kStackTop - 20) << c.what;
        if (!c.memory) {
            EXPECT_EQ(launch_kernel.codes, std::vector<uint32_t>{0x28}) << c.what;
            continue;
        }
        const std::string block = expected_block(c.argv, c.has_env ? &c.env : nullptr);
        std::string made(block.size() + 1, '\0');
        cpu_copy_from_memory(made.data(), kGranted, static_cast<uint32_t>(made.size()));
        EXPECT_EQ(made, block + '\xEE') << c.what;
        // (name, size, block, 0, 0, extra memory, priority, path count)
        const uint32_t received[] = {cpu_read32(0x24000), static_cast<uint32_t>(block.size()), kGranted, 0, 0,
                                     0x4000, 0x100, 3};
        for (int i = 0; i < 8; i++) EXPECT_EQ(cpu_read32(kProcRecord + 4 * i), received[i]) << c.what << " " << i;
        // The block goes back whole: its granted size, from the module's cell.
        EXPECT_EQ(launch_kernel.returned_block, kGranted) << c.what;
        EXPECT_EQ(launch_kernel.returned_size, (block.size() + 15) & ~size_t{15}) << c.what;
        EXPECT_EQ(cpu_read32(kModuleA6 - 0x783a), launch_kernel.returned_size) << c.what;
    }
    // The example of 72 bytes, by its offsets.
    EXPECT_EQ(expected_block(three_args, &two_vars).size(), 72u);
    call(exec_entry(cases[0]), kExecWithArgs);
    EXPECT_EQ(cpu_read8(kGranted + 16), 0);              // the pad
    EXPECT_EQ(cpu_read16(kGranted + 30), 0xFC01);        // the marker
    EXPECT_EQ(cpu_read32(kGranted + 32), 36u);           // the name's offset
    EXPECT_EQ(launch_text(kGranted + 36), "child");
    EXPECT_EQ(cpu_read32(kGranted + 52), 5u);            // the third argument's offset
    EXPECT_EQ(cpu_read32(kGranted + 64), 26u);           // the second variable's offset
    // Both 26-byte and carriage-return cases, by their bytes.
    EXPECT_EQ(expected_block({"ab"}, nullptr).size(), 26u);
    call(exec_entry(cases[2]), kExecWithArgs);
    EXPECT_EQ(cpu_read8(kGranted + 3), 0);               // x, y, NUL, then the carriage return made 0
}

void ExecSameAsInterpreterWithDeadlineSweep() {
    const ExecCase cases[] = {
        {"three arguments, two variables", {"child", "abcd", "abc defgh"}, true, {"HOME=/h0", "X=1"}, 0, 0, {}, true,
         kProcOk, 0x77, 1, {}, 0},
        {"loaded under the second directory", {"ab", "x"}, true, {}, 1, 216, {"/two/ab"}, true, kProcOk, 216, 2,
         {"ab", "/one/ab", "/two/ab"}, 1},
        {"no memory", {"ab"}, false, {}, 0, 0, {}, false, 0xFFFFFFFF, 0x00CF00CF, 0, {}, 0},
    };
    for (const ExecCase& c : cases) expect_same_as_interpreter(kExecWithArgs, exec_entry(c), c.what);
}

// A kernel that grants memory and loads nothing, and the start procedure
// in place.
bool ready(std::string& error) {
    launch_kernel = LaunchKernel{};
    static std::vector<uint8_t> code;
    if (code.empty() && !m68k_assemble(kProcedureSource, kProcedure, code, error)) return false;
    cpu_copy_to_memory(kProcedure, code.data(), static_cast<uint32_t>(code.size()));
    return true;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "launcher",
        .compared = kLaunchCompared,
        .kernel = launch_trap,
        .kernel_reset = launch_kernel_reset,
        .ready = ready,
        .calls = copies_and_matches(),
        .cases = {{"ParameterBlockMemory", ParameterBlockMemory},
                  {"EnvironmentLookup", EnvironmentLookup},
                  {"LoadSearchesThePathDirectories", LoadSearchesThePathDirectories},
                  {"LongPathDirectoryIsPassedOver", LongPathDirectoryIsPassedOver},
                  {"ParameterBlockProcedureAndRetry", ParameterBlockProcedureAndRetry},
                  {"ExecSameAsInterpreterWithDeadlineSweep", ExecSameAsInterpreterWithDeadlineSweep}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace launcher_table
}  // namespace differential
