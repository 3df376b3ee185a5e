// The signed-file, directory and packed-string routines against the
// interpreter running the same 68k source, from random entry states with a
// scripted kernel (reads, seeks, opens and name comparisons that succeed or
// fail call by call), and with the deadline at every tick of each run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "tests/translated/differential_runs.h"
#include "tests/translated/signed_files_standins.h"

namespace {


// Runs the routines in a table of entry points from randomly built memory, registers and stack,
// interpreted and translated, and expects no difference. A round seeds the generator from the
// round number and the entry address, fills memory, draws the kernel's answers, lets the case's
// setup place its arguments, and only then takes the snapshot that the comparisons start from. The
// answers and the index into them are host variables shared by the test and files_kernel, so the
// comparisons are handed reset_files_kernel to rewind the index.
constexpr uint32_t kFilesA6 = 0x148000;
constexpr uint32_t kFilesArea = 0x20000;  // blocks, names, buffers and records
// Lies above the 32 slots that setups pick from (0x20000 to 0x21FFF), so a setup's slot writes
// cannot overwrite the directory entries, yet still inside the compared range.
constexpr uint32_t kFilesEntries = 0x23000;

const std::vector<differential::MemoryRange> kFilesCompared = {
    {kFilesArea, 0x24000},
    {differential::kStackTop - 0x300, differential::kStackTop},
    {signed_files_standins::kAllocResult, signed_files_standins::kAllocResult + 0x10},
    {kFilesA6 - 0x8000, kFilesA6 - 0x6c00}};

// ---- The scripted kernel ----------------------------------------------------

struct FilesAnswer {
    bool ok;
    uint32_t value;  // the count, size, path or error
};
std::vector<FilesAnswer> files_plan;
size_t files_answered = 0;

uint32_t files_kernel(uint32_t code, uint32_t next) {
    // Past the plan every call reaches the end of the file, so loops end.
    const FilesAnswer a = files_answered < files_plan.size() ? files_plan[files_answered] : FilesAnswer{false, 211};
    files_answered++;
    if (!a.ok) {
        // Only the low word of D1 takes the error: with D1 = 0x12345678 and error 211 it becomes
        // 0x123400D3. The carry set below is what marks the failure.
        cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | a.value);
        cpu.flag_c = 1;
        return next;
    }
    // The plan's value is an unrestricted random long, so the cases that use it cut it down to a
    // small range. A read moves no data here: the buffer keeps what it held before the call.
    switch (code) {
        case 0x84: case 0x83: cpu.d[0] = static_cast<int32_t>(a.value & 0x1F); break;  // I$Open: the path
        case 0x89: case 0x8A: cpu.d[1] = static_cast<int32_t>(a.value % 9); break;   // the bytes moved
        case 0x88: break;                                                              // I$Seek
        case 0x8D: cpu.d[2] = static_cast<int32_t>(a.value & 0xFFF); break;           // the size, the space
        default: break;
    }
    cpu.flag_c = 0;
    return next;
}

void reset_files_kernel() { files_answered = 0; }

// ---- Entry states -------------------------------------------------------------

uint32_t files_somewhere(differential::Generator& g) { return kFilesArea + 0x100 * g.below(0x20); }

// A control block with a header whose offsets are small and mostly in order.
uint32_t files_control_block(differential::Generator& g) {
    const uint32_t block = files_somewhere(g);
    const uint16_t s = static_cast<uint16_t>(g.below(4) ? 8 : g.below(12));
    const uint16_t l = static_cast<uint16_t>(s + g.below(g.below(4) ? 6 : 60));
    // One time in six the third offset is pulled back by 3 and may fall below the second; from s =
    // 0 and l = 0 with nothing added it wraps to 0xFFFD as a 16-bit value.
    const uint16_t d = static_cast<uint16_t>(l + g.below(g.below(4) ? 6 : 60) - (g.below(6) ? 0 : 3));
    cpu_write32(block, g.below(32));
    cpu_write16(block + 6, static_cast<uint16_t>(g.any()));
    cpu_write16(block + 8, s);
    cpu_write16(block + 10, l);
    cpu_write16(block + 12, d);
    cpu_write32(block + 14, g.below(0x100));
    return block;
}

// The text goes 0x80 into a slot, clear of a control block's 18-byte header at the slot's start.
// Slots are picked independently, so a later text can land on an earlier one.
uint32_t files_text(differential::Generator& g, const std::string& s) {
    const uint32_t at = files_somewhere(g) + 0x80;
    differential::Generator::put(at, s);
    return at;
}

std::string files_some_name(differential::Generator& g) {
    static const char* names[] = {"savenvri", "SAVENVRI", "vri", "", "a/b/gamenvri", "nvri"};
    return names[g.below(6)];
}

struct FilesRoutine {
    const char* name;
    uint32_t entry;
    std::function<void(differential::Generator&)> setup;
};

// Pushes from the last element to the first, so stacked[0] ends on top of the stack. The i-- > 0
// test lets the unsigned index stop after element 0.
void files_args(uint32_t d0, uint32_t d1, std::vector<uint32_t> stacked = {}) {
    for (size_t i = stacked.size(); i-- > 0;) differential::Generator::push(stacked[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
}

void files_packing(differential::Generator& g) {
    std::string bytes;
    for (uint32_t n = 1 + g.below(5); n > 0; n--) bytes += static_cast<char>(g.below(3) ? 'A' + g.below(14) : g.any());
    const uint32_t input = files_text(g, bytes);
    // One time in eight the count ignores the text: any() % 3 - 1 gives 0, 1 or, by wrapping,
    // 0xFFFFFFFF.
    const uint32_t count = g.below(8) ? static_cast<uint32_t>(bytes.size()) : g.any() % 3 - 1;
    // Either pointer is null one time in twelve. The stack holds count, alphabet and width, with
    // width 4 usual and 0 to 9 otherwise.
    files_args(g.below(12) ? input : 0, g.below(12) ? files_somewhere(g) : 0,
         {count, kFilesA6 - 0x6cf6, g.below(8) ? 4 : g.below(10)});
}

// Pairs a start address with a setup for D0, D1 and the stacked arguments, with nulls mixed in for
// many of the pointers. check_file_name gets a pointer one past an added 'n', so the byte before
// the name is fixed rather than random.
const std::vector<FilesRoutine>& files_cases() {
    static const std::vector<FilesRoutine> cases = {
        {"file_write_at", 0x118260, [](differential::Generator& g) { files_args(g.below(8) ? files_control_block(g) : 0, files_somewhere(g), {g.below(9)}); }},
        {"file_ctl_set_position", 0x1182c0,
         [](differential::Generator& g) { files_args(g.below(8) ? files_control_block(g) : 0, g.below(3) ? g.below(700) : g.any()); }},
        {"file_read_at", 0x118300, [](differential::Generator& g) { files_args(g.below(8) ? files_control_block(g) : 0, files_somewhere(g), {g.below(9)}); }},
        {"open_signed_file", 0x118366,
         [](differential::Generator& g) {
             files_args(files_text(g, files_some_name(g)), files_text(g, g.below(3) ? "ABCA" : "*"), {g.any(), g.below(8) ? files_somewhere(g) : 0});
         }},
        {"open_signed_file_alloc", 0x118450,
         [](differential::Generator& g) {
             cpu_write32(signed_files_standins::kAllocResult, g.below(4) ? files_somewhere(g) : 0);
             files_args(files_text(g, files_some_name(g)), files_text(g, "ABCA"), {0x80});
         }},
        {"close_signed_file", 0x1184a0, [](differential::Generator& g) { files_args(g.below(8) ? files_control_block(g) : 0, g.any()); }},
        {"close_signed_file_free", 0x118512, [](differential::Generator& g) { files_args(files_control_block(g), g.any()); }},
        {"query_device_free_space", 0x11853e, [](differential::Generator& g) { files_args(g.any(), g.any()); }},
        {"check_file_name", 0x118582, [](differential::Generator& g) { files_args(files_text(g, "n" + files_some_name(g)) + 1, g.any()); }},
        {"signed_file_checksum", 0x1185d2, [](differential::Generator& g) { files_args(files_control_block(g), g.any()); }},
        {"scan_directory_entry", 0x118620,
         [](differential::Generator& g) {
             const uint32_t entry = files_somewhere(g);
             differential::Generator::put(entry + 8, files_some_name(g));
             cpu_write8(files_somewhere(g), static_cast<uint8_t>(g.any()));
             files_args(g.below(32), entry, {g.below(2000), files_somewhere(g)});
         }},
        {"list_signed_files", 0x11875c,
         [](differential::Generator& g) {
             std::vector<std::string> names;
             for (uint32_t n = g.below(3); n > 0; n--) names.push_back(files_some_name(g));
             signed_files_standins::put_entries(kFilesEntries, names);
             cpu_write32(signed_files_standins::kStreamResult, g.below(6) ? files_somewhere(g) : 0);
             const uint32_t modes[] = {0, 1, 2, 3, 0x102};
             files_args(modes[g.below(5)], files_text(g, "sav"), {files_somewhere(g)});
         }},
        {"read_packed_label", 0x1188ba, [](differential::Generator& g) { files_args(g.below(8) ? files_control_block(g) : 0, files_somewhere(g)); }},
        {"read_packed_signature", 0x118952, [](differential::Generator& g) { files_args(g.below(8) ? files_control_block(g) : 0, files_somewhere(g)); }},
        {"bit_pack", 0x118a08, files_packing},
        {"bit_unpack", 0x118b38, files_packing},
    };
    return cases;
}

// Two to nine answers, each a success three times out of four. Half of the failures carry 211, the
// same error files_kernel gives past the plan; the rest range from 200 to 247.
std::vector<FilesAnswer> make_files_plan(differential::Generator& g) {
    std::vector<FilesAnswer> plan;
    for (uint32_t n = 2 + g.below(8); n > 0; n--)
        plan.push_back(g.below(4) ? FilesAnswer{true, g.any()} : FilesAnswer{false, g.below(2) ? 211 : 200 + g.below(48)});
    return plan;
}

TEST(GamelibFilesDifferential, EveryRoutineAgreesWithTheInterpreterAndAcrossDeadlines) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
    // The stand-ins' map must not outlive the test, however it ends.
    struct ForgetStandins {
        // A failed ASSERT returns from the test at once, so the table is rebuilt in a destructor,
        // which runs on that path too.
        ~ForgetStandins() { dispatch_build_table(); }
    } forget_standins;
    for (const FilesRoutine& c : files_cases()) {
        SCOPED_TRACE(c.name);
        for (uint32_t round = 0; round < 8; round++) {
            std::string error;
            ASSERT_TRUE(differential::prepare(kFilesA6, kFilesCompared, files_kernel, error)) << error;
            ASSERT_TRUE(signed_files_standins::place(error)) << error;
            differential::Generator g(round * 977 + c.entry);
            g.scramble();
            // Covers the 32 slots of 0x100 bytes; a long is 0 one time in three and random
            // otherwise.
            for (uint32_t a = kFilesArea; a < kFilesArea + 0x2000; a += 4) cpu_write32(a, g.below(3) ? g.any() : 0);
            // These go in after prepare and before the snapshot. From 0x1188a8 the strings sit end
            // to end: with a closing zero they take 7, 5 and 6 bytes, which leads up to
            // read_packed_label at 0x1188ba.
            differential::Generator::put(0x11849c, "*");
            differential::Generator::put(0x11857c, "/nvr");
            differential::Generator::put(0x1188a8, "sav???");
            differential::Generator::put(0x1188af, "/nvr");
            differential::Generator::put(0x1188b4, "/nvr/");
            differential::Generator::put(kFilesA6 - 0x6cf6, "ABCDEFGHIJKLMN");
            files_plan = make_files_plan(g);
            c.setup(g);
            const differential::Snapshot start = differential::take_snapshot();
            SCOPED_TRACE(round);
            ASSERT_EQ(differential::interpreted_against_translated(c.entry, start, reset_files_kernel), "");
            // Only round 0 of a routine goes through the sweep; the other seven compare whole
            // runs.
            if (round < 1) { ASSERT_EQ(differential::deadline_sweep(c.entry, start, reset_files_kernel), ""); }
        }
    }
}

}  // namespace
