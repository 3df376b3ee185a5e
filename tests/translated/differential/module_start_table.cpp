// The module's start-up code: the process entry turning a parameter area
// (empty, a command line, or the table form with its environment and name
// marker) into argc, argv and envp; the stack limits and the stack check;
// the error path's line writer; the handler of an unlinked trap and the
// error exit; the string copy. The game's main routine runs as it is and is
// watched; the kernel refuses the memory of its call queue, so that the
// queue does not start, the main routine returns and the entry goes on to
// its exit. The kernel writes the lines into a log, answers F$TLink and
// notes the exit status; the states say which calls fail.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"

namespace differential {
namespace module_start_table {
namespace {

constexpr uint32_t kEntry = 0x100052, kSetLimits = 0x100154, kStackCheck = 0x10016e, kWriteLine = 0x10019a,
                   kTrapHandler = 0x1001bc, kCopy = 0x10028c;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kDataEnd = 0x150000;        // the data area; the parameter area lies at its top
constexpr uint32_t kStackLimit = kData + 0x1BCE;
constexpr uint32_t kEnvp = kData + 0xB6A, kLineBuffer = kData + 0x7CA;
constexpr uint32_t kArea = 0x14E000;           // the parameter area's start (A5 = A7 at entry)
constexpr uint32_t kModuleHeader = 0x60000;    // A3: a module header with its name
constexpr uint32_t kModuleName = kModuleHeader + 0x40;
constexpr uint32_t kLog = 0x61000, kLogEnd = 0x62000;
// The kernel's cells: the next log byte, the exit status (or 0xEEEEEEEE
// while the process lives), what fails.
constexpr uint32_t kLogNext = kLog, kExitStatus = kLog + 4, kFailWrites = kLog + 8, kFailLink = kLog + 12;
constexpr uint32_t kLines = kLog + 0x40;
constexpr uint32_t kNoExit = 0xEEEEEEEE;
constexpr uint32_t kFailWriteError = 0xF4, kFailLinkError = 0xDD, kNoMemory = 207;

// The module's texts that the code reads, from the disc with the module.
const Bytes kLiterals[] = {{0x1001f6, std::string("stack overflow\r", 16)},
                           {0x100210, std::string("cannot start the game:\r", 24)},
                           {0x100236, std::string("\"", 2)},
                           {0x10023d, std::string("trap15", 7)}};

bool ready(std::string& error) {
    for (const Bytes& b : kLiterals) cpu_copy_to_memory(b.address, b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
    return call_watch::watch_calls({catalogue::entry_of("game_main")}, error);
}
void done() { call_watch::stop_watching(); }

// I$WritLn into the log (up to its carriage return, at most D1 bytes),
// F$TLink, F$SRqCMem refused (no memory for the call queue), and F$Exit,
// which ends the run with its status noted.
uint32_t kernel(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x06:
            cpu_write32(kExitStatus, static_cast<uint32_t>(cpu.d[1]));
            end_run();
            return PC_ALREADY_SET;
        case 0x8C: {
            if (cpu_read32(kFailWrites)) return os9_fail(kFailWriteError, next);
            uint32_t at = cpu_read32(kLogNext), n = 0;
            const uint32_t limit = static_cast<uint32_t>(cpu.d[1]);
            while (n < limit && at < kLogEnd) {
                const uint8_t c = cpu_read8(cpu.a[0] + n++);
                cpu_write8(at++, c);
                if (c == '\r') break;
            }
            cpu_write32(kLogNext, at);
            cpu.d[1] = static_cast<int32_t>(n);
            return os9_ok(next);
        }
        case 0x21:
            return cpu_read32(kFailLink) ? os9_fail(kFailLinkError, next) : os9_ok(next);
        case 0x5C:
            return os9_fail(kNoMemory, next);
        default:
            ADD_FAILURE() << "unexpected system call " << code;
            return os9_fail(208, next);
    }
}

void empty_log(bool fail_writes, bool fail_link) {
    cpu_fill_memory(kLog, 0, kLogEnd - kLog);
    cpu_write32(kLogNext, kLines);
    cpu_write32(kExitStatus, kNoExit);
    cpu_write32(kFailWrites, fail_writes);
    cpu_write32(kFailLink, fail_link);
    call_watch::clear();
}

std::string logged() {
    std::string text;
    for (uint32_t a = kLines; a < cpu_read32(kLogNext); a++) text += static_cast<char>(cpu_read8(a));
    return text;
}

std::string string_at(uint32_t address) {
    std::string s;
    for (uint8_t c; (c = cpu_read8(address)) != 0 && s.size() < 200; address++) s += static_cast<char>(c);
    return s;
}

// ---- Parameter areas ----------------------------------------------------------

// The table form, laid out as a launcher would: the strings (the arguments',
// then the environment's), a name marker after the last environment string
// or at the area's start, four bytes of room below the table for argv[0],
// then the table read backwards from the end.
struct TableArea {
    std::vector<std::string> args, env;
    bool marker = false;
    uint8_t below_table = 0;  // the bytes of the room below the table (the word there says argc without arguments)
};

struct LaidOut {
    uint32_t size;       // D5
    uint32_t table;      // the table's first zero long
    uint32_t first_env;  // where envp points
    uint32_t marked;     // the marker's name
};

void put_long(uint32_t at, uint32_t value) { cpu_write32(at, value); }

LaidOut lay_table_area(const TableArea& t) {
    cpu_fill_memory(kArea, 0x77, 0x1000);
    uint32_t at = kArea + 9;  // room for a marker at the start (a string's NUL goes before it)
    std::vector<uint32_t> arg_offsets, env_offsets;
    for (const std::string& s : t.args) {
        arg_offsets.push_back(at - kArea);
        Generator::put(at, s);
        at += static_cast<uint32_t>(s.size()) + 1;
    }
    for (const std::string& s : t.env) {
        env_offsets.push_back(at - kArea);
        Generator::put(at, s);
        at += static_cast<uint32_t>(s.size()) + 1;
    }
    LaidOut out{};
    uint32_t marker_at = t.env.empty() ? kArea + 2 : at;
    if (!t.env.empty()) at += 6;
    at = (at + 1) & ~1u;
    out.marked = at;
    Generator::put(at, "marked");
    at += 7;
    cpu_write8(marker_at, t.marker ? 0xFC : 0x20);
    cpu_write8(marker_at + 1, 0x01);
    put_long(marker_at + 2, out.marked - kArea);
    at = (at + 3) & ~3u;
    cpu_fill_memory(at, t.below_table, 4);
    at += 4;
    out.table = at;
    put_long(at, 0);
    at += 4;
    for (uint32_t o : arg_offsets) put_long(at, o), at += 4;
    put_long(at, 0);
    at += 4;
    out.first_env = at;
    for (uint32_t o : env_offsets) put_long(at, o), at += 4;
    put_long(at, 0);  // the final long
    at += 4;
    out.size = at - kArea;
    return out;
}

// The module header: its attribute byte and its name at offset 12.
void lay_module(uint8_t attributes) {
    cpu_fill_memory(kModuleHeader, 0, 0x100);
    cpu_write8(kModuleHeader + 0x14, attributes);
    put_long(kModuleHeader + 12, kModuleName - kModuleHeader);
    Generator::put(kModuleName, "cdi_game");
}

// The registers the kernel gives a new process.
void process_registers(uint32_t d5, uint32_t a4) {
    cpu.d[3] = 0x00AB0003;
    cpu.d[5] = static_cast<int32_t>(d5);
    cpu.d[6] = 0x10000;
    cpu.a[3] = kModuleHeader;
    cpu.a[4] = a4;
    cpu.a[5] = kArea;
    cpu.a[7] = kArea;
    cpu.a[6] = kModuleA6;
}

// The start-up variables and the area below the parameters cleared; the
// jump table between them kept.
void fresh_data() {
    cpu_fill_memory(kData, 0, 0x1000);
    cpu_fill_memory(kStackLimit, 0, kArea - kStackLimit);
    put_long(kEnvp, 0x00EE0000);
    put_long(kData + 0x1A, 0x1A1A1A1A);
    put_long(0, 0x0000C0DE);
}

std::string random_word(Generator& g) {
    std::string s;
    for (uint32_t n = 1 + g.below(6); n > 0; n--) s += static_cast<char>('a' + g.below(26));
    return s;
}

// ---- Entry states -------------------------------------------------------------

void cstart_setup(Generator& g) {
    fresh_data();
    lay_module(g.below(2) ? 0x20 : static_cast<uint8_t>(g.any() & ~0x20u));
    empty_log(false, false);
    const uint32_t a4 = g.below(3) ? 0 : 0x123456;
    switch (g.below(3)) {
        case 0: process_registers(0, a4); break;
        case 1: {
            std::string line;
            for (uint32_t n = g.below(4); n > 0; n--) line += random_word(g) + (g.below(2) ? " " : ",");
            if (g.below(2)) line += "\"" + random_word(g) + " " + random_word(g) + "\"";
            line += g.below(2) ? "\r" : "x";
            cpu_fill_memory(kArea, 0, 0x200);
            Generator::put(kArea, line, false);
            process_registers(static_cast<uint32_t>(line.size()), a4);
            break;
        }
        default: {
            TableArea t;
            for (uint32_t n = g.below(4); n > 0; n--) t.args.push_back(random_word(g));
            for (uint32_t n = g.below(3); n > 0; n--) t.env.push_back(random_word(g) + "=" + random_word(g));
            t.marker = g.below(2);
            t.below_table = g.below(2) ? 0 : 0x41;
            process_registers(lay_table_area(t).size, a4);
            break;
        }
    }
}

// The stack somewhere in the data area's top, the mark and limit around it.
void stack_setup(Generator& g) {
    empty_log(g.below(4) == 0, false);
    cpu.a[7] = kArea - 4 * g.below(0x100);
    const uint32_t sp = cpu.a[7] - 4;  // where stack_check's A7 will be
    put_long(kData + 4, g.below(3) ? kStackLimit : sp - g.below(0x400));
    put_long(kData + 8, sp - g.below(0x300));
    cpu.d[0] = -static_cast<int32_t>(g.below(3) ? g.below(0x400) : g.below(0x1000));
}

void limits_setup(Generator& g) {
    empty_log(false, false);
    cpu.a[7] = g.below(4) ? kArea - 2 * g.below(0x800) : kStackLimit + 0x100 + 2 * g.below(0x40);
    put_long(kData + 8, g.any());
}

const char* const kTexts[] = {"", "short\r", "no return at all", "two\rlines\r",
                              "a line longer than a hundred characters: 0123456789 0123456789 0123456789 0123456789 "
                              "0123456789\r"};

void write_line_setup(Generator& g) {
    empty_log(g.below(3) == 0, false);
    Generator::put(kArea - 0x400, kTexts[g.below(5)]);
    cpu.a[0] = kArea - 0x400;
}

// A trap frame: SR, the vector offset of the trap (15 mostly), the address
// after the TRAP.
void trap_setup(Generator& g) {
    empty_log(g.below(3) == 0, g.below(3) == 0);
    cpu_fill_memory(kLineBuffer, 0x55, 0x80);
    cpu.a[7] = kArea;
    const uint32_t trap = g.below(3) ? 15 : 1 + g.below(14);
    Generator::push(0x00123456);
    Generator::push(0x27000000 | (4 * (32 + trap)));
}

void copy_setup(Generator& g) {
    cpu_fill_memory(kArea - 0x400, 0x33, 0x200);
    Generator::put(kArea - 0x400, random_word(g) + (g.below(2) ? random_word(g) : ""));
    cpu.a[0] = kArea - 0x400;
    cpu.a[1] = kArea - 0x300 + g.below(8);
}

// ---- Stated results ---------------------------------------------------------------

template <typename Check>
void in_both_modes(uint32_t entry, void (*lay)(), Check check) {
    for (bool interpreted : {false, true}) {
        if (interpreted && !code_in_memory()) break;
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        call_state(0, 0);
        lay();
        const Snapshot end = run_call(entry, interpreted);
        ASSERT_EQ(end.fatal, "");
        check(end);
    }
}

// What the main routine was given: its calls (one), argc, argv, envp.
uint32_t main_calls() { return static_cast<uint32_t>(call_watch::calls().size()); }
uint32_t main_argc() { return main_calls() ? call_watch::calls()[0].d0 : 0xDEADu; }
uint32_t main_envp() { return main_calls() ? call_watch::calls()[0].stack[0] : 0xDEADu; }
uint32_t argv_entry(int n) { return main_calls() ? cpu_read32(call_watch::calls()[0].d1 + 4 * n) : 0xDEADu; }

// The game's first process: no parameters. argc 1, argv {the module's name,
// 0}, envp the long data+0xB6A held; the entry registers kept, A4 (0)
// replaced by the long at 0 since bit 5 is set; the exit's status 0.
void empty_area_gives_the_module_name() {
    in_both_modes(kEntry, [] {
        fresh_data();
        lay_module(0x20);
        empty_log(false, false);
        process_registers(0, 0);
    }, [](const Snapshot&) {
        EXPECT_EQ(main_calls(), 1u);
        EXPECT_EQ(main_argc(), 1u);
        EXPECT_EQ(argv_entry(0), kModuleName);
        EXPECT_EQ(argv_entry(1), 0u);
        EXPECT_EQ(main_envp(), 0x00EE0000u);
        EXPECT_EQ(cpu_read32(kData + 0x10), 0x10000u);
        EXPECT_EQ(cpu_read32(kData + 0x14), 0x10000u);
        EXPECT_EQ(cpu_read16(kData + 0x18), 3u);
        EXPECT_EQ(cpu_read32(kData + 0x1A), 0x0000C0DEu);
        EXPECT_EQ(cpu_read32(kData + 0x04), kStackLimit);
        EXPECT_EQ(cpu_read32(kExitStatus), 0u);
    });
}

// Bit 5 decides whether A4 is kept: set, A4 itself; clear, the old value.
void attribute_bit_five_keeps_a4() {
    for (const uint8_t attributes : {uint8_t{0x20}, uint8_t{0xDF}}) {
        static uint8_t chosen;
        chosen = attributes;
        in_both_modes(kEntry, [] {
            fresh_data();
            lay_module(chosen);
            empty_log(false, false);
            process_registers(0, 0x123456);
        }, [attributes](const Snapshot&) {
            EXPECT_EQ(cpu_read32(kData + 0x1A), attributes & 0x20 ? 0x123456u : 0x1A1A1A1Au);
        });
    }
}

// A command line of even length that does not end in a zero word: its last
// byte (the carriage return) becomes a NUL and the words follow the name.
void command_line_words_follow_the_name() {
    in_both_modes(kEntry, [] {
        fresh_data();
        lay_module(0);
        empty_log(false, false);
        cpu_fill_memory(kArea, 0x11, 0x40);
        Generator::put(kArea, "one 'two x'\r", false);
        process_registers(12, 0);
    }, [](const Snapshot&) {
        EXPECT_EQ(main_argc(), 3u);
        EXPECT_EQ(argv_entry(0), kModuleName);
        EXPECT_EQ(string_at(argv_entry(1)), "one");
        EXPECT_EQ(string_at(argv_entry(2)), "two x");
        EXPECT_EQ(argv_entry(3), 0u);
        EXPECT_EQ(cpu_read8(kArea + 11), 0u);
    });
}

struct TableCase {
    const char* name;
    TableArea area;
    int argc;
    bool marked_name;
};

const TableCase kTableCases[] = {
    // Arguments and environment, the marker after the last variable: the
    // name, the area's first string, then the arguments.
    {"arguments and a marked name", {{"alpha", "beta"}, {"A=1", "B=2"}, true, 0}, 4, true},
    {"no marker: the module's name", {{"alpha"}, {"A=1"}, false, 0}, 3, false},
    // No environment: envp at the final long, the marker looked for at
    // A5 + 2.
    {"no environment, marker at the start", {{"alpha"}, {}, true, 0}, 3, true},
    // No arguments: the area's first string is argv[1] when the word
    // below the table is 0, else the name alone.
    {"no arguments, zero word below", {{}, {"A=1"}, false, 0}, 2, false},
    {"no arguments, other word below", {{}, {"A=1"}, false, 0x41}, 1, false},
};

void table_form_vectors() {
    for (const TableCase& c : kTableCases) {
        SCOPED_TRACE(c.name);
        static const TableCase* current;
        static LaidOut laid;
        current = &c;
        in_both_modes(kEntry, [] {
            fresh_data();
            lay_module(0);
            empty_log(false, false);
            laid = lay_table_area(current->area);
            process_registers(laid.size, 0);
        }, [&c](const Snapshot&) {
            const int argc = c.argc;
            EXPECT_EQ(main_argc(), static_cast<uint32_t>(argc));
            EXPECT_EQ(main_envp(), laid.first_env);
            EXPECT_EQ(argv_entry(0), c.marked_name ? laid.marked : kModuleName);
            EXPECT_EQ(argv_entry(argc), 0u);
            const size_t args = c.area.args.size();
            for (size_t i = 0; i < args; i++) EXPECT_EQ(string_at(argv_entry(argc - int(args) + int(i))), c.area.args[i]);
            if (argc - int(args) == 2) {
                EXPECT_EQ(argv_entry(1), kArea);
            }
            for (size_t i = 0; i < c.area.env.size(); i++)
                EXPECT_EQ(string_at(cpu_read32(laid.first_env + 4 * uint32_t(i))), c.area.env[i]);
        });
    }
}

struct CheckCase {
    const char* name;
    int32_t below_mark;   // the request's bottom relative to the mark
    int32_t below_limit;  // the mark relative to the limit
    bool overflow;
};

// A request landing on the mark leaves it; one between mark and limit
// lowers it; on the limit it is accepted; a byte lower is an overflow,
// which writes the message and exits with the 2 left in D0.
const CheckCase kCheckCases[] = {
    {"on the mark", 0, 0x100, false},
    {"below the mark", -0x10, 0x100, false},
    {"on the limit", -0x100, 0x100, false},
    {"a byte below the limit", -0x101, 0x100, true},
};

void stack_check_mark_and_limit() {
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.name);
        static const CheckCase* current;
        current = &c;
        const uint32_t mark = kStackLimit + static_cast<uint32_t>(c.below_limit);
        in_both_modes(kStackCheck, [] {
            fresh_data();
            empty_log(false, false);
            cpu.a[7] = kArea;
            const uint32_t mark_here = kStackLimit + static_cast<uint32_t>(current->below_limit);
            put_long(kData + 4, kStackLimit);
            put_long(kData + 8, mark_here);
            cpu.d[0] = static_cast<int32_t>(mark_here + static_cast<uint32_t>(current->below_mark) - (kArea - 4));
        }, [&](const Snapshot& end) {
            const uint32_t bottom = mark + static_cast<uint32_t>(c.below_mark);
            if (c.overflow) {
                EXPECT_EQ(cpu_read32(kExitStatus), 2u);
                EXPECT_EQ(logged(), "stack overflow\r");
                EXPECT_EQ(cpu_read32(kData + 8), mark);
            } else {
                EXPECT_EQ(cpu_read32(kExitStatus), kNoExit);
                EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), bottom);
                EXPECT_EQ(cpu_read32(kData + 8), c.below_mark < 0 ? bottom : mark);
            }

        });
    }
}

// The line writer keeps D1's low word whatever the write did.
void write_line_keeps_d1_low_word() {
    for (const bool fail : {false, true}) {
        static bool failing;
        failing = fail;
        in_both_modes(kWriteLine, [] {
            empty_log(failing, false);
            Generator::put(kArea - 0x400, "hello\rrest");
            cpu.a[0] = kArea - 0x400;
            cpu.d[1] = 0x12345678;
            cpu.a[7] = kArea;
        }, [fail](const Snapshot& end) {
            EXPECT_EQ(end.cpu.d[0], 2);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]) & 0xFFFF, 0x5678u);
            EXPECT_EQ(logged(), fail ? "" : "hello\r");
        });
    }
}

struct TrapCase {
    const char* name;
    uint32_t trap;
    bool link_fails;
    std::string second_line;  // of the error exit; empty: the TRAP runs again
};

// Trap 15 links its module and returns to the TRAP again; a failed link,
// or any other trap, takes the error exit, which names the string at A0
// (the module's name, or the trapping code's A0) and exits with D1.
const TrapCase kTrapCases[] = {
    {"trap 15 linked", 15, false, ""},
    {"trap 15 link fails", 15, true, "\"trap15\"\r"},
    {"trap 3", 3, false, "\"caller's\"\r"},
};

void unlinked_trap_paths() {
    for (const TrapCase& c : kTrapCases) {
        SCOPED_TRACE(c.name);
        static const TrapCase* current;
        current = &c;
        in_both_modes(kTrapHandler, [] {
            fresh_data();
            empty_log(false, current->link_fails);
            Generator::put(kArea - 0x400, "caller's");
            cpu.a[0] = kArea - 0x400;
            cpu.d[1] = 0x0000BEEF;
            cpu.a[7] = kArea;
            Generator::push(0x00123456);
            Generator::push(0x27000000 | (4 * (32 + current->trap)));
        }, [&c](const Snapshot& end) {
            if (c.second_line.empty()) {
                EXPECT_EQ(cpu_read32(kExitStatus), kNoExit);
                EXPECT_EQ(cpu_read32(kArea - 4), 0x00123452u);  // back onto the TRAP
                EXPECT_EQ(end.cpu.a[7], kArea - 8);
                EXPECT_EQ(end.cpu.a[0], kArea - 0x400);
                return;
            }
            EXPECT_EQ(logged(), "cannot start the game:\r" + c.second_line);
            EXPECT_EQ(cpu_read32(kExitStatus), c.link_fails ? kFailLinkError : 0xBEEFu);
        });
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "module_start",
        .compared = {{0, 0x100},
                     {kData, kDataEnd},
                     {kModuleHeader, kModuleHeader + 0x100},
                     {kLog, kLogEnd},
                     {call_watch::kArea, call_watch::kAreaEnd}},
        .kernel = kernel,
        .ready = ready,
        .done = done,
        .routines = {{"game_cstart", kEntry, cstart_setup},
                     {"cstart_set_stack_limits", kSetLimits, limits_setup},
                     {"stack_check", kStackCheck, stack_setup},
                     {"write_line_stderr", kWriteLine, write_line_setup},
                     {"unlinked_trap_handler", kTrapHandler, trap_setup},
                     {"copy_c_string", kCopy, copy_setup}},
        .rounds = 24,
        .sweep_rounds = 3,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"EmptyAreaGivesTheModuleName", empty_area_gives_the_module_name},
                  {"AttributeBitFiveKeepsA4", attribute_bit_five_keeps_a4},
                  {"CommandLineWordsFollowTheName", command_line_words_follow_the_name},
                  {"TableFormVectors", table_form_vectors},
                  {"StackCheckMarkAndLimit", stack_check_mark_and_limit},
                  {"WriteLineKeepsD1LowWord", write_line_keeps_d1_low_word},
                  {"UnlinkedTrapPaths", unlinked_trap_paths}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace module_start_table
}  // namespace differential
