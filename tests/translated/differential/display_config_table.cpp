// The display configuration reader: the two flags and DC function 19's
// argument from the words found in the video device's entry (anywhere in
// it, bytes compared exactly), and the early ends when the device's name or
// its entry is missing. Everything it calls runs as it is: the lookups read
// a configuration file that the table's kernel serves line by line, their
// copies come from the heap (memory from F$SRqMem) and go back to it, and
// the binding's status call reaches the kernel, which logs it.
#include <cstring>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/config_file.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace display_config_table {
namespace {

constexpr uint32_t kReadConfig = 0x113130;
constexpr uint32_t kPath = 7;

using namespace config_file;

// The configuration file, the kernel's cells and log, and the flags, in one
// compared range from kArea.
constexpr uint32_t kAreaEnd = 0x44000;
constexpr uint32_t kFailMask = kArea + 0x508;       // u32: bit k fails the k-th status call (error 188)
constexpr uint32_t kStatusCount = kArea + 0x50c;    // u32: status calls so far
constexpr uint32_t kNextMemory = kArea + 0x510;     // u32: where F$SRqMem's next block goes
constexpr uint32_t kLogCell = kArea + 0x514;        // u32: where the next record goes
constexpr uint32_t kGrantsLeft = kArea + 0x518;     // u32: F$SRqMem calls that still succeed
constexpr uint32_t kFlag62 = kArea + 0x600, kFlag68 = kArea + 0x604;
constexpr uint32_t kLog = kArea + 0x700, kLogEnd = kAreaEnd, kRecord = 16;  // {code, D0, D1 low word, D2/D3}
constexpr uint32_t kMemory = 0x44000, kMemoryEnd = 0x48000;                 // what F$SRqMem gives
constexpr uint32_t kStatusError = 188;

constexpr uint32_t kSetStt = 0x8E, kOpen = 0x84, kReadLn = 0x8B, kClose = 0x8F;

// The watched callees, numbered as call_watch numbers them.
enum Callee : uint32_t { kLookupNumber = 1, kLookupName, kHeapFree };

// An empty heap as the module's data leaves it, a closed file holding
// `text`, an empty log and no failing status call.
void fresh(const std::string& text) {
    cpu_fill_memory(kArea, 0, kAreaEnd - kArea);
    cpu_fill_memory(kMemory, 0, kMemoryEnd - kMemory);
    put_file_and_empty_heap(text);
    cpu_write32(kNextMemory, kMemory);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kGrantsLeft, 0xFFFFFFFF);
    call_watch::clear();
}

void log_call(uint32_t code) {
    const uint32_t at = cpu_read32(kLogCell);
    if (at + kRecord > kLogEnd) return;
    cpu_write32(at, code);
    cpu_write32(at + 4, static_cast<uint32_t>(cpu.d[0]));
    cpu_write32(at + 8, static_cast<uint32_t>(cpu.d[1]) & 0xFFFF);
    cpu_write32(at + 12, code == kSetStt ? (static_cast<uint32_t>(cpu.d[2]) & 0xFFFF) << 16 | (cpu.d[3] & 0xFFFF)
                                         : static_cast<uint32_t>(cpu.d[2]));
    cpu_write32(kLogCell, at + kRecord);
}

// A quiet system with one file: I$Open of it gives path 3 at its start,
// I$ReadLn gives the next line with its CR (at most the count asked for)
// and E$EOF at the end, memory comes from kMemory, status calls succeed
// unless the mask fails them; after kGrantsLeft grants memory runs out.
uint32_t kernel(uint32_t code, uint32_t next) {
    log_call(code);
    switch (code) {
        case 0x27:  // F$SetSys read
            cpu.d[2] = (cpu.d[0] & 0xFFFF) == 14 ? 100 : 0;
            return os9_ok(next);
        case 0x28: {  // F$SRqMem
            const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u;
            const uint32_t at = cpu_read32(kNextMemory);
            const uint32_t left = cpu_read32(kGrantsLeft);
            if (size == 0 || size > kMemoryEnd - at || left == 0) return os9_fail(207, next);
            cpu_write32(kGrantsLeft, left - 1);
            cpu.d[0] = static_cast<int32_t>(size);
            cpu.a[2] = at;
            cpu_write32(kNextMemory, at + size);
            return os9_ok(next);
        }
        case 0x29:  // F$SRtMem
            return os9_ok(next);
        case kOpen: {
            char name[32] = {};
            for (uint32_t i = 0; i + 1 < sizeof name && cpu_read8(cpu.a[0] + i); i++)
                name[i] = static_cast<char>(cpu_read8(cpu.a[0] + i));
            if (std::strcmp(name, kName) != 0) return os9_fail(216, next);
            return config_file::open(next);
        }
        case kReadLn:
            return read_line(next);
        case kClose:
            return os9_ok(next);
        case kSetStt: {
            EXPECT_EQ(cpu.d[1] & 0xFFFF, 0x56) << "only display-control calls are expected";
            const uint32_t k = cpu_read32(kStatusCount);
            cpu_write32(kStatusCount, k + 1);
            if (k < 32 && (cpu_read32(kFailMask) >> k) & 1) return os9_fail(kStatusError, next);
            return os9_ok(next);
        }
        default:
            ADD_FAILURE() << "unexpected system call " << code;
            return os9_fail(208, next);
    }
}

struct SystemCall {
    uint32_t code, d0, d1, d2;
};
std::vector<SystemCall> system_calls(uint32_t code) {
    std::vector<SystemCall> out;
    for (uint32_t at = kLog; at < cpu_read32(kLogCell) && at < kLogEnd; at += kRecord)
        if (cpu_read32(at) == code) out.push_back({code, cpu_read32(at + 4), cpu_read32(at + 8), cpu_read32(at + 12)});
    return out;
}

bool ready(std::string& error) {
    put_words();
    fresh("");
    return call_watch::watch_calls({catalogue::entry_of("text_lookup_number"), catalogue::entry_of("text_lookup_name"),
                                    catalogue::entry_of("heap_free")},
                                   error);
}

void done() { call_watch::stop_watching(); }

bool interpreted = false;

uint32_t call(uint32_t d0, uint32_t d1, uint32_t flag68) {
    call_state(d0, d1, {flag68});
    const Snapshot end = run_call(kReadConfig, interpreted);
    EXPECT_EQ(end.fatal, "");
    return static_cast<uint32_t>(cpu.d[0]);
}

template <class Body>
void both_modes(Body body) {
    in_both_modes(interpreted, body);
}

std::string text_at(uint32_t at) {
    std::string s;
    for (uint32_t i = 0; i < 0x100 && cpu_read8(at + i); i++) s += static_cast<char>(cpu_read8(at + i));
    return s;
}

// The configuration with line 3 naming the device "video" and that name's
// entry.
std::string config_with(const std::string& entry) {
    return "0:rev:1\r2:audio:x\r3:video:" + entry + "\r8:video2:y\r";
}

void WordsAnywhereInTheEntrySetTheFlags() {
    struct Case {
        std::string file, entry;
        uint32_t flag62, flag68;
    } cases[] = {
        {config_with(""), "", 0, 1},                // neither word
        {config_with("TV"), "TV", 0, 0},            // word 1
        {config_with("625"), "625", 1, 0},          // word 2 clears +68 as well
        {config_with("TV 625"), "TV 625", 1, 0},    // both
        {config_with("xxTVxx"), "xxTVxx", 0, 0},    // inside a longer word
        {config_with("PAL625"), "PAL625", 1, 0},    // at the very end
        {config_with("PAL62"), "PAL62", 0, 1},      // running past the end
        {config_with("T"), "T", 0, 1},
        {config_with("tv 6251"), "tv 6251", 1, 0},  // word 1 in other case is no match; word 2 inside
        {config_with("tv"), "tv", 0, 1},
        // The device's entry is the first line named so, here an earlier one
        // (names compared without case), not line 3's own text.
        {"1:VIDEO:625\r3:video:TV\r", "625", 1, 0},
        {"3:video:TV\r4:video:625\r", "TV", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fresh(c.file);
        cpu_write32(kFlag62, 0xAAAAAAAA);
        cpu_write32(kFlag68, 0xAAAAAAAA);
        both_modes([&] {
            EXPECT_EQ(call(kPath, kFlag62, kFlag68), 0u);
            EXPECT_EQ(cpu_read32(kFlag62), c.flag62);
            EXPECT_EQ(cpu_read32(kFlag68), c.flag68);
            const auto numbers = call_watch::calls_of(kLookupNumber), names = call_watch::calls_of(kLookupName),
                       frees = call_watch::calls_of(kHeapFree);
            ASSERT_EQ(numbers.size(), 1u);
            EXPECT_EQ(call_watch::differs(numbers[0], kLookupNumber, 3, 1), "");  // the first line numbered 3
            ASSERT_EQ(names.size(), 1u);
            ASSERT_EQ(frees.size(), 2u);
            // The name copy goes to the name lookup, then both copies back.
            EXPECT_EQ(frees[0].d0, names[0].d0);
            EXPECT_EQ(text_at(names[0].d0), "video");
            EXPECT_NE(frees[1].d0, frees[0].d0);
            EXPECT_EQ(text_at(frees[1].d0), c.entry);
            const auto writes = system_calls(kSetStt);
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(writes[0].d0, kPath);  // on the video path
            EXPECT_EQ(writes[0].d2, 19u << 16 | c.flag68);  // function 19, the argument in D3's low word
            for (int i = 2; i < 8; i++) EXPECT_EQ(cpu.d[i], 0x1000 * i + 0x11) << "D" << i;
            for (int i = 0; i < 6; i++) EXPECT_EQ(cpu.a[i], 0xA00000u + 0x10 * i) << "A" << i;
        });
    }
}

void MissingNameOrEntryLeavesTheFlags() {
    struct Case {
        const char* what;
        std::string file;
        uint32_t grants;
        size_t names, frees;
    } cases[] = {
        {"no line numbered 3", "0:rev:1\r2:audio:TV\r8:video:625\r", 9, 0, 0},
        {"an empty file", "", 9, 0, 0},
        // The heap's first block holds the name's copy but not the long
        // entry's, and the system grants no more: the entry lookup gives 0.
        {"no memory for the device's entry", config_with("TV 625" + std::string(200, 'x')), 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(c.file);
        cpu_write32(kGrantsLeft, c.grants);
        cpu_write32(kFlag62, 0xAAAAAAAA);
        cpu_write32(kFlag68, 0xAAAAAAAA);
        both_modes([&] {
            EXPECT_EQ(call(kPath, kFlag62, kFlag68), 0xFFFFFFFFu);
            EXPECT_EQ(cpu_read32(kFlag62), 0xAAAAAAAAu);
            EXPECT_EQ(cpu_read32(kFlag68), 0xAAAAAAAAu);
            const auto names = call_watch::calls_of(kLookupName), frees = call_watch::calls_of(kHeapFree);
            EXPECT_EQ(names.size(), c.names);
            ASSERT_EQ(frees.size(), c.frees);
            if (c.frees) {
                EXPECT_EQ(frees[0].d0, names[0].d0);  // the name copy
                EXPECT_EQ(text_at(frees[0].d0), "video");
            }
            EXPECT_TRUE(system_calls(kSetStt).empty());
        });
    }
}

// A failed function 19 is not reported.
void FailedFunction19StillGivesZero() {
    fresh(config_with("TV"));
    cpu_write32(kFailMask, 1);
    both_modes([] {
        EXPECT_EQ(call(kPath, kFlag62, kFlag68), 0u);
        EXPECT_EQ(system_calls(kSetStt).size(), 1u);
        EXPECT_EQ(cpu_read32(kFlag68), 0u);
    });
}

// Random files: line 3 naming the device or not, its entry built from
// pieces of the words, now and then on an earlier line.
void state(const Routine&, const Round& round, Generator& g) {
    put_words();
    static const char* const pieces[] = {"T", "V", "TV", "6", "2", "5", "62", "625", "tv", " ", "x", "PAL"};
    std::string entry;
    const uint32_t n = round.sweep ? g.below(4) : g.below(12);
    for (uint32_t i = 0; i < n; i++) entry += pieces[g.below(std::size(pieces))];
    std::string file = "0:rev:1\r";
    if (g.below(4) == 0) file += "1:video:" + entry + "x\r";  // an earlier line of the name
    if (g.below(8)) file += g.below(8) ? "3:video:" + entry + "\r" : "3::video:" + entry + "\r";
    file += "8:other:625\r";
    fresh(file);
    if (g.below(8) == 0) cpu_write32(kGrantsLeft, g.below(2));  // memory for the name at most
    cpu_write32(kFailMask, g.below(4) == 0);
    cpu_write32(kFlag62, g.any());
    cpu_write32(kFlag68, g.below(2) ? kFlag62 : g.any());
    Generator::push(g.below(8) ? kFlag68 : kFlag62);  // now and then both flags at one place
    cpu.d[0] = static_cast<int32_t>(g.below(2) ? kPath : g.any());
    cpu.d[1] = static_cast<int32_t>(kFlag62);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "display_config",
        .compared = {{kStackTop - 0x100, kStackTop},
                     {kArea, kAreaEnd},
                     {kMemory, kMemoryEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kLineBuffer, kLineBuffer + 256},
                     {kModuleA6 - 0x74b8, kModuleA6 - 0x74a0},
                     {kModuleA6 - 0x6a40, kCharClasses + 256},
                     {kErrno, kErrno + 4}},
        .kernel = kernel,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"read_display_config", kReadConfig}},
        .rounds = 48,
        .sweep_rounds = 4,
        .fatal_is_a_fault = true,
        .cases = {{"WordsAnywhereInTheEntrySetTheFlags", WordsAnywhereInTheEntrySetTheFlags},
                  {"MissingNameOrEntryLeavesTheFlags", MissingNameOrEntryLeavesTheFlags},
                  {"FailedFunction19StillGivesZero", FailedFunction19StillGivesZero}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace display_config_table
}  // namespace differential
