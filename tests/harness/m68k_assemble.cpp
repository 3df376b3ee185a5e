/*
 * Turns 68000 assembly text into machine code for the tests, then runs such code and compares how
 * the interpreter and the translated routines carry it out. Source and origin make a key; code
 * kept under that key is used again, and otherwise the assembler and linker run, except on
 * Windows, which has only kept code. Sources must therefore be declared through lists, from which
 * m68k_write_declared_code fills the folder of kept code. For a run, a return address leading to a
 * special trap is pushed, and the trap handler, fatal handler and dispatch mode are swapped and
 * put back afterwards.
 */
#include "harness/m68k_assemble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "base/log.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "machine/module_map.h"
#include "machine/hooks.h"
#include "harness/scratch_folder.h"
#include "translated/game_layer.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#ifndef M68K_AS
// Used when the build names no assembler. It has to be a string literal, because
// m68k_assembler_available pastes it to the literal that follows.
#define M68K_AS "m68k-linux-gnu-as"
#endif
#ifndef M68K_OBJCOPY
#define M68K_OBJCOPY "m68k-linux-gnu-objcopy"
#endif
#define M68K_LD "m68k-linux-gnu-ld"
#ifndef M68K_CACHE_DIR
// As a relative path this is taken from the folder the test program is started in.
#define M68K_CACHE_DIR "m68k-cache"
#endif

namespace {

namespace fs = std::filesystem;

// FNV-1a: names the code of one source and origin, in the cache and in the
// folder the build writes for the Windows tests.
std::string code_key(const std::string& source, uint32_t origin) {
    // The origin goes in after the text, lowest byte first (0x1234 as 34, 12, 00, 00), so one
    // source at two addresses gets two keys. The key is 16 hex digits, which with the closing zero
    // fit the 24 bytes.
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](unsigned char c) { h = (h ^ c) * 0x100000001b3ull; };
    for (char c : source) mix(static_cast<unsigned char>(c));
    for (int i = 0; i < 4; i++) mix(static_cast<unsigned char>(origin >> (8 * i)));
    char key[24];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(h));
    return key;
}

// A file that cannot be opened reads as an empty string, so callers see no difference between a
// missing and an empty file.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Code is kept as KEY.bin beside its source KEY.s, so that only the same
// text matches; the code is written last, as the mark that both are whole.
bool find_kept_code(const fs::path& folder, const std::string& key, const std::string& source,
                    std::vector<uint8_t>& bytes) {
    // The text is compared as well as the key, so two sources that hash alike are not mixed up.
    // The origin takes part through the key alone. On false, bytes is left as it was.
    std::error_code ec;
    if (!fs::exists(folder / (key + ".bin"), ec) || read_file(folder / (key + ".s")) != source) return false;
    const std::string code = read_file(folder / (key + ".bin"));
    bytes.assign(code.begin(), code.end());
    return true;
}

// The first line of a source that says something, to name it in a message.
std::string first_line(const std::string& source) {
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);)
        if (line.find_first_not_of(" \t") != std::string::npos) return line.substr(line.find_first_not_of(" \t"));
    return "";
}

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// A static inside a function is built at its first use, so lists can be declared from the
// initialisers of static objects in other source files, whatever order those run in.
std::vector<M68kSourceList>& declared_lists() {
    static std::vector<M68kSourceList> lists;
    return lists;
}

#ifndef _WIN32
// The address labels (L_<hex>) that the source uses without defining them:
// code of another translated unit. A label's name is its address, so the
// linker places it without that unit.
std::vector<std::string> outside_labels(const std::string& source) {
    // Each L_ name on a line counts as used, its own definition included; taking away the defined
    // ones leaves those outside. The sets drop repeats and put the names in a fixed order.
    std::set<std::string> defined, used;
    std::istringstream lines(source);
    std::string line;
    const std::regex definition(R"(^\s*L_([0-9a-fA-F]+):)"), use(R"(\bL_([0-9a-fA-F]+)\b)");
    while (std::getline(lines, line)) {
        // Cut before matching, so that a label mentioned only in a comment is not handed to the
        // linker.
        line = line.substr(0, line.find('|'));  // comments
        std::smatch m;
        if (std::regex_search(line, m, definition)) defined.insert(m[1]);
        for (std::sregex_iterator it(line.begin(), line.end(), use), end; it != end; ++it) used.insert((*it)[1]);
    }
    std::vector<std::string> outside;
    for (const std::string& name : used)
        if (!defined.count(name)) outside.push_back(name);
    return outside;
}

// Writes beside the file and renames: a reader never sees half of it.
bool write_file_whole(const fs::path& path, const std::string& content) {
    // The process number keeps two test programs that write the same key from sharing a part file.
    // It lies in the target's folder, so the rename stays within one file system.
    const fs::path part = path.string() + "." + std::to_string(static_cast<long>(::getpid())) + ".part";
    {
        // The inner block closes the stream, and so writes out its buffer, before the file is
        // renamed.
        std::ofstream out(part, std::ios::binary);
        out << content;
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(part, path, ec);
    return !ec;
}

bool keep_code(const fs::path& folder, const std::string& key, const std::string& source,
               const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The order matters: find_kept_code looks for the .bin first, so a process stopped between the
    // two writes leaves no code that would count as kept.
    return !ec && write_file_whole(folder / (key + ".s"), source) &&
           write_file_whole(folder / (key + ".bin"), std::string(bytes.begin(), bytes.end()));
}

// Runs assembler, linker and objcopy in a folder of its own, which is removed whether they succeed
// or not. On success bytes holds the raw .text section; on failure it is untouched and error holds
// what the tools printed.
bool run_assembler(const std::string& source, uint32_t origin, std::vector<uint8_t>& bytes, std::string& error) {
    // Gives each call in this process its own folder name.
    static std::atomic<int> counter{0};
    fs::path dir = test_scratch_root() / ("m68k_asm_" + std::to_string(counter++));
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string();
        return false;
    }
    const std::string s = (dir / "code.s").string(), o = (dir / "code.o").string(),
                      elf = (dir / "code.elf").string(), bin = (dir / "code.bin").string(),
                      log = (dir / "log.txt").string();
    {
        std::ofstream out(s);
        out << source << "\n";
    }
    std::string defsyms;
    // The hex digits of the label serve as its value: L_1a2b becomes --defsym=L_1a2b=0x1a2b.
    for (const std::string& name : outside_labels(source)) defsyms += " --defsym=L_" + name + "=0x" + name;
    // Fixed tool names, label names of hex digits and paths of our own
    // temporary folder only.
    std::string command = std::string(M68K_AS) + " -m68000 --register-prefix-optional -o '" + o + "' '" + s +
                          "' >'" + log + "' 2>&1 && " M68K_LD " -Ttext=" + hex(origin) + " -e " + hex(origin) +
                          defsyms + " -o '" + elf + "' '" + o + "' >>'" + log + "' 2>&1 && " M68K_OBJCOPY +
                          " -O binary -j .text '" + elf + "' '" + bin + "' >>'" + log + "' 2>&1";
    // The commands are joined with &&, so the first tool that fails stops the rest, and the log
    // ends with its message.
    const bool ok = std::system(command.c_str()) == 0;
    if (ok) {
        const std::string code = read_file(bin);
        bytes.assign(code.begin(), code.end());
    } else {
        error = read_file(log);
    }
    fs::remove_all(dir, ec);
    return ok;
}

// The test files that the Windows test program compiles, as paths below
// tests/ (written by the build).
bool compiled_for_windows(const std::string& test_file) {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> all;
        std::istringstream lines(read_file(WINDOWS_TEST_FILES));
        // The slash in front makes a match begin at a whole path part: os9/a.cpp matches
        // /src/tests/os9/a.cpp but not /src/tests/xos9/a.cpp.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) all.push_back("/" + line);
        return all;
    }();
    std::string file = test_file;
    // A test's file name may come with backslashes, while the comparison below expects slashes.
    std::replace(file.begin(), file.end(), '\\', '/');
    return std::any_of(files.begin(), files.end(), [&](const std::string& f) {
        return file.size() >= f.size() && file.compare(file.size() - f.size(), f.size(), f) == 0;
    });
}

bool declared(const std::string& key) {
    // Gathered once, at the first question; a list declared after that would not be seen here.
    static const std::set<std::string> keys = [] {
        std::set<std::string> all;
        for (const M68kSource& source : m68k_declared_sources()) all.insert(code_key(source.text, source.origin));
        return all;
    }();
    return keys.count(key) != 0;
}
#endif

}  // namespace

bool m68k_assembler_available() {
#ifdef _WIN32
    // Tests of 68k code run here too, on the code that the build has written beforehand.
    return true;
#else
    // Asked before most tests of 68k code: one look per test program.
    static const bool available = std::system(M68K_AS " --version >/dev/null 2>&1") == 0;
    return available;
#endif
}

// Gives the code of a source linked at origin, from the kept code where there is some. On false,
// error says why. A source that breaks the declaration rule fails the running test, but is still
// assembled.
bool m68k_assemble(const std::string& source, uint32_t origin, std::vector<uint8_t>& bytes, std::string& error) {
    const std::string key = code_key(source, origin);
#ifdef _WIN32
    if (find_kept_code(M68K_CODE_DIR, key, source, bytes)) return true;
    error = "no code for the source at " + hex(origin) + " (\"" + first_line(source) + "\") in " M68K_CODE_DIR
            ": this program has no assembler; the build writes the code of the declared sources "
            "(m68k_declare_sources) with the native test program, which must be up to date";
    ADD_FAILURE() << error;
    return false;
#else
    // Outside a running test, as when the declared code is written, there is no test info and the
    // check is skipped.
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        test && compiled_for_windows(test->file()) && !declared(key))
        ADD_FAILURE() << "the source at " << hex(origin) << " (\"" << first_line(source)
                      << "\") is declared by no m68k_declare_sources list: the Windows test program, which "
                         "has no assembler, would not find its code";
    // Every test runs in a process of its own: the code of a source already
    // assembled by an earlier one is taken from a cache in the build tree
    // (not the system's temporary folder, which tests leave as they found
    // it).
    if (find_kept_code(M68K_CACHE_DIR, key, source, bytes)) return true;
    if (!run_assembler(source, origin, bytes, error)) return false;
    // Into the cache by renaming, so that a test running beside this one
    // never reads half a file.
    keep_code(M68K_CACHE_DIR, key, source, bytes);
    return true;
#endif
}

// Moves the origin down to a multiple of 4 and fills the gap with .skip, so the code keeps its
// address. For origin 0x10e, pad is 2: the source starts with .skip 2 and is linked at 0x10c. An
// origin that is already a multiple of 4 leaves the text unchanged.
M68kSource m68k_source_at(const std::string& source, uint32_t origin) {
    const uint32_t pad = origin & 3;
    return {(pad ? "        .skip " + std::to_string(pad) + "\n" : std::string()) + source, origin - pad};
}

bool m68k_assemble_at(const std::string& source, uint32_t origin, std::vector<uint8_t>& bytes, std::string& error) {
    const M68kSource padded = m68k_source_at(source, origin);
    if (!m68k_assemble(padded.text, padded.origin, bytes, error)) return false;
    // Drops the filling that m68k_source_at put in front, so bytes[0] is the byte at origin. The
    // minimum keeps the erase within code shorter than the filling.
    bytes.erase(bytes.begin(), bytes.begin() + std::min<size_t>(origin - padded.origin, bytes.size()));
    return true;
}

// Only stores the list; it is called later, by m68k_declared_sources. The result is always true,
// so that a declaration can be the initialiser of a static constant.
bool m68k_declare_sources(M68kSourceList list) {
    declared_lists().push_back(list);
    return true;
}

std::vector<M68kSource> m68k_declared_sources() {
    std::vector<M68kSource> all;
    for (M68kSourceList list : declared_lists())
        for (M68kSource& source : list()) all.push_back(std::move(source));
    return all;
}

// Makes the folder match the declared sources exactly: new or changed code is written, equal code
// is left alone, and anything else is removed. It stops at the first source that fails, before any
// removal.
bool m68k_write_declared_code(const std::string& folder, std::string& error) {
#ifdef _WIN32
    (void)folder;
    error = "this program has no assembler";
    return false;
#else
    std::set<std::string> written;
    for (const M68kSource& source : m68k_declared_sources()) {
        const std::string key = code_key(source.text, source.origin);
        // The same source at the same origin may stand in several lists; it is handled once.
        if (!written.insert(key).second) continue;
        std::vector<uint8_t> bytes, kept;
        if (!m68k_assemble(source.text, source.origin, bytes, error)) {
            error = "the source at " + hex(source.origin) + " (\"" + first_line(source.text) + "\"): " + error;
            return false;
        }
        // Compares the code too, since another assembler may give different bytes for the same
        // text. Files that are still right are not rewritten.
        if (find_kept_code(folder, key, source.text, kept) && kept == bytes) continue;
        if (!keep_code(folder, key, source.text, bytes)) {
            error = "cannot write " + (fs::path(folder) / key).string();
            return false;
        }
    }
    // Code of sources no longer declared goes.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (!written.count(it->path().stem().string())) fs::remove(it->path(), ec);
    if (ec) {
        error = "cannot tidy " + folder + ": " + ec.message();
        return false;
    }
    return true;
#endif
}

std::vector<std::string> m68k_source_files(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".s") paths.push_back(entry.path().string());
    // Directory iteration has no fixed order; sorting gives the units the same order on each
    // machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string m68k_read_source(const std::string& path) { return read_file(path); }

const std::vector<JumpTableSlot>& m68k_jump_table() {
    static const std::vector<JumpTableSlot> slots = [] {
        std::vector<JumpTableSlot> all;
        std::ifstream in(std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "translated" / "jump_table.tsv");
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line.substr(0, line.find('#')));
            std::string displacement, routine;
            // Passes over empty lines, comments and the heading line. Base 0 below lets a
            // displacement be written in decimal or as 0x hex, with a sign.
            if (!(fields >> displacement >> routine) || displacement == "displacement") continue;
            all.push_back({static_cast<int32_t>(std::stol(displacement, nullptr, 0)), routine});
        }
        return all;
    }();
    return slots;
}

// Puts a .set line in front for each jump table name the source uses. These lines emit no bytes,
// so addresses do not move, but they are part of the text: a changed displacement changes the key,
// and the code is assembled anew.
std::string m68k_with_jump_table_symbols(const std::string& source) {
    // The names after "JT_" outside comments; an unknown one is left to the
    // assembler to report.
    std::set<std::string> used;
    std::istringstream lines(source);
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find('|'));
        for (size_t at = line.find("JT_"); at != std::string::npos; at = line.find("JT_", at + 3)) {
            // JT_ in the middle of a longer name, as in MYJT_x, is not a jump table name.
            if (at > 0 && word(line[at - 1])) continue;
            size_t end = at + 3;
            while (end < line.size() && word(line[end])) end++;
            used.insert(line.substr(at + 3, end - at - 3));
        }
    }
    std::string definitions;
    for (const JumpTableSlot& slot : m68k_jump_table())
        if (used.count(slot.routine))
            definitions += "        .set    JT_" + slot.routine + ", " + std::to_string(slot.displacement) + "\n";
    return definitions + source;
}

void m68k_write_jump_table(uint32_t a6) {
    for (const JumpTableSlot& slot : m68k_jump_table())
        for (size_t i = 0; i < catalogue_routine_count; i++)
            if (slot.routine == catalogue_routines[i].name) {
                // A negative displacement works through 32-bit wrap-around: a6 0x10000 with -32768
                // gives 0x8000. A slot takes six bytes, the opcode of JMP with an absolute long
                // address and then the routine's entry. Slots whose routine is not in the
                // catalogue are not written.
                const uint32_t at = a6 + static_cast<uint32_t>(slot.displacement);
                cpu_write16(at, 0x4EF9);
                cpu_write32(at + 2, catalogue_routines[i].entry);
            }
}

namespace {

// Each unit's source as the build assembles it, with the jump table's
// symbols, at the address of its first label.
struct UnitSource {
    std::string path;
    M68kSource source;
};
std::vector<UnitSource> unit_sources() {
    std::vector<UnitSource> all;
    const std::regex first_label(R"(^\s*L_([0-9a-fA-F]+):)", std::regex::multiline);
    for (const std::string& path : m68k_source_files((fs::path(TEST_DATA_DIR) / ".." / ".." / "translated").string())) {
        const std::string source = m68k_read_source(path);
        std::smatch first;
        if (!std::regex_search(source, first, first_label)) throw std::runtime_error("no address label in " + path);
        // The label's name is its address, so the first label must stand at the very start of the
        // unit's code; bytes before it would shift everything after.
        const uint32_t origin = static_cast<uint32_t>(std::stoul(first[1].str(), nullptr, 16));
        all.push_back({path, {m68k_with_jump_table_symbols(source), origin}});
    }
    return all;
}

[[maybe_unused]] const bool kUnitSourcesDeclared = m68k_declare_sources([] {
    std::vector<M68kSource> sources;
    // Must pad just as m68k_assemble_at does for m68k_translated_units: the key is made from the
    // padded text and origin, and an unpadded declaration would not be found.
    for (const UnitSource& unit : unit_sources())
        sources.push_back(m68k_source_at(unit.source.text, unit.source.origin));
    return sources;
});

}  // namespace

// Assembles the units once per process and keeps them. A unit that fails throws, with its path in
// the message.
const std::vector<AssembledUnit>& m68k_translated_units() {
    static const std::vector<AssembledUnit> units = [] {
        std::vector<AssembledUnit> all;
        for (const UnitSource& source : unit_sources()) {
            AssembledUnit unit{source.path, source.source.origin, {}};
            std::string error;
            if (!m68k_assemble_at(source.source.text, unit.origin, unit.bytes, error))
                throw std::runtime_error(unit.path + ": " + error);
            all.push_back(std::move(unit));
        }
        return all;
    }();
    return units;
}

bool m68k_assemble_into_memory(const std::string& source, uint32_t origin, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!m68k_assemble(source, origin, bytes, error)) return false;
    cpu_copy_to_memory(origin, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return true;
}

namespace {

// Carries a fatal error out of the interpreter or a translated routine, up to the catch in
// run_leaving_memory.
struct FatalCaught : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void throw_fatal(const std::string& message) { throw FatalCaught(message); }

uint32_t (*chained_trap0)(uint32_t, uint32_t) = nullptr;
bool sentinel_reached = false;

// Stands in front of the normal trap handler during a run. The trap and its code word take four
// bytes, so next is the sentinel plus 4 only for the trap placed there; code 0xF0 called from
// elsewhere goes on to the chained handler.
uint32_t sentinel_trap0(uint32_t code, uint32_t next) {
    if (code == 0xF0 && next == kM68kReturnSentinel + 4) {
        sentinel_reached = true;
        return PC_ALREADY_SET;
    }
    return chained_trap0(code, next);
}

// Runs one stretch from pc, in a translated routine if there is one and interpretation is not
// forced, otherwise in the interpreter. Returns the next address, or PC_ALREADY_SET when it is in
// cpu.pc.
uint32_t run_once(uint32_t pc) {
    if (!dispatch_state.interp_all) {
        uint32_t address = pc;
        if (TranslatedRoutine routine = dispatch_resolve(address)) return routine(address);
    }
    return interp_run(pc);
}

}  // namespace

// The run itself; its memory stays in emulated memory.
static M68kRunEnd run_leaving_memory(uint32_t entry, bool all_interpreted) {
    cpu_write16(kM68kReturnSentinel, 0x4E40);  // TRAP #0
    cpu_write16(kM68kReturnSentinel + 2, 0x00F0);
    // Pushes the return address as a JSR would. With a7 at 0x8000 it lands at 0x7FFC; the RTS of
    // the code under test pops it, brings a7 back to 0x8000 and reaches the trap.
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], kM68kReturnSentinel);

    uint32_t saved_interp_all = dispatch_state.interp_all;
    FatalHandler saved_handler = log_state.fatal_handler;
    chained_trap0 = machine_trap0;
    machine_trap0 = sentinel_trap0;
    log_state.fatal_handler = throw_fatal;
    dispatch_state.interp_all = all_interpreted ? 1 : 0;
    sentinel_reached = false;

    M68kRunEnd end;
    try {
        uint32_t pc = entry;
        // A generous bound: a run that never returns is a failure, not a hang.
        for (int rounds = 0; !sentinel_reached; rounds++) {
            if (rounds > 1000000) throw FatalCaught("the code did not return to its caller");
            uint32_t result = run_once(pc);
            pc = result == PC_ALREADY_SET ? cpu.pc : result;
            // Cleared by hand, since this loop goes straight on with the same code when a slice
            // ends.
            cpu.slice_expired = 0;
        }
    } catch (const FatalCaught& e) {
        end.fatal = e.what();
    }
    machine_trap0 = chained_trap0;
    log_state.fatal_handler = saved_handler;
    dispatch_state.interp_all = saved_interp_all;
    // Taken on both ways out, so after a fatal error it holds the registers as they were at that
    // moment.
    end.cpu = cpu;
    return end;
}

// The whole memory block is copied into the result, so it can be compared after later runs have
// changed emulated memory.
M68kRunEnd m68k_run_to_return(uint32_t entry, bool all_interpreted) {
    M68kRunEnd end = run_leaving_memory(entry, all_interpreted);
    end.memory.assign(emulated_memory, emulated_memory + kMemoryBlockSize);
    return end;
}

// Names the first difference found, or returns an empty string when there is none. The order is
// fatal message, registers, flags, clock, memory, so that a short cause is reported before its
// effects in memory. The program counter is not compared.
static std::string compare_machines(const M68kRunEnd& interpreted, const uint8_t* a, const M68kRunEnd& translated,
                                    const uint8_t* b, size_t size) {
    char text[160];
    if (interpreted.fatal != translated.fatal)
        return "fatal: interpreted \"" + interpreted.fatal + "\", translated \"" + translated.fatal + "\"";
    const CpuState& x = interpreted.cpu;
    const CpuState& y = translated.cpu;
    for (int i = 0; i < 8; i++) {
        if (x.d[i] != y.d[i]) {
            std::snprintf(text, sizeof text, "d%d: interpreted %08x, translated %08x", i, x.d[i], y.d[i]);
            return text;
        }
        if (x.a[i] != y.a[i]) {
            std::snprintf(text, sizeof text, "a%d: interpreted %08x, translated %08x", i, x.a[i], y.a[i]);
            return text;
        }
    }
    const char* names[] = {"x", "n", "z", "v", "c"};
    const uint8_t fx[] = {x.flag_x, x.flag_n, x.flag_z, x.flag_v, x.flag_c};
    const uint8_t fy[] = {y.flag_x, y.flag_n, y.flag_z, y.flag_v, y.flag_c};
    for (int i = 0; i < 5; i++)
        if (fx[i] != fy[i]) {
            std::snprintf(text, sizeof text, "flag %s: interpreted %d, translated %d", names[i], fx[i], fy[i]);
            return text;
        }
    if (x.clock != y.clock) {
        std::snprintf(text, sizeof text, "clock: interpreted %lld, translated %lld", static_cast<long long>(x.clock),
                      static_cast<long long>(y.clock));
        return text;
    }
    // memcmp first: the tests' code is built without optimisation, where a
    // loop over 16 MB takes a while.
    if (std::memcmp(a, b, size) == 0) return "";
    // Needs no bound, because memcmp has just shown that some byte differs.
    size_t i = 0;
    while (a[i] == b[i]) i++;
    std::snprintf(text, sizeof text, "memory %06zx: interpreted %02x, translated %02x", i, a[i], b[i]);
    return text;
}

std::string m68k_compare_runs(const M68kRunEnd& interpreted, const M68kRunEnd& translated) {
    return compare_machines(interpreted, interpreted.memory.data(), translated, translated.memory.data(),
                            std::min(interpreted.memory.size(), translated.memory.size()));
}

// Runs the same code twice from the same start, first interpreted and then with translated
// routines, and returns the first difference or an empty string. Emulated memory and cpu are left
// as the second run ends.
std::string m68k_differential_check(uint32_t entry) {
    // Kept from check to check: 16 MB blocks taken anew each time cost more
    // in page faults than the runs themselves.
    static std::vector<uint8_t> start_memory, interpreted_memory;
    const CpuState start = cpu;
    start_memory.assign(emulated_memory, emulated_memory + kMemoryBlockSize);
    const M68kRunEnd interpreted = run_leaving_memory(entry, true);
    interpreted_memory.assign(emulated_memory, emulated_memory + kMemoryBlockSize);
    // Registers and memory must both be put back before the second run, or it would start from the
    // results of the first. State held elsewhere is not rolled back.
    cpu = start;
    std::memcpy(emulated_memory, start_memory.data(), kMemoryBlockSize);
    const M68kRunEnd translated = run_leaving_memory(entry, false);
    return compare_machines(interpreted, interpreted_memory.data(), translated, emulated_memory, kMemoryBlockSize);
}
