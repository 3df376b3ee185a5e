// The configuration file reader on a booted kernel: the lookups open the
// file that the kernel writes at boot on the storage device, read it line by
// line and close it again; their results are heap copies. Every case runs
// through the translated routines and, where the 68k source can be
// assembled, on the interpreter from the same state, and both must end
// alike (registers, flags, clock, memory), also when a budget test stops
// the translated run at any point.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "os9/memory_pool.h"
#include "os9/path.h"
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kReadDisplayMode = 0x11ad22, kReadRevision = 0x11ae66, kLookupNumber = 0x11afe6,
                   kLookupName = 0x11b05c;
// The module's data that the routines only address: the display-standard
// patterns and the revision pattern.
constexpr uint32_t kPatternP1 = 0x11ae5a, kPatternP2 = 0x11ae5e, kPatternP3 = 0x11ae61, kPatternRevision = 0x11af1c;
constexpr uint32_t kTexts = 0xE00000;  // the test's own: the file's name, wanted names, result words
constexpr uint32_t kFileName = kTexts, kWanted = kTexts + 0x100, kWords = kTexts + 0x200, kCopy = kTexts + 0x300;
constexpr uint32_t kNoFile = 216;        // E$PNNF from a name the storage device has no file for
constexpr uint32_t kSaved = 0x140000;    // the process's data, stack and heap lie above
constexpr uint32_t kSavedEnd = 0x150000;

struct TextReader : WrapperTest {
    bool can_interpret = false;

    // Everything a call can change: registers and flags, the memory of the
    // process and of the test, the kernel's paths and pool.
    // (The path table is large: it lives on the heap.)
    struct State {
        CpuState cpu;
        std::string memory, texts;
        std::unique_ptr<PathState> paths;
        uint32_t pool_high_water;
        std::vector<FreeListNode> pool_free;  // the ranges in use
    };
    State save() const {
        return {cpu, memory_text(kSaved, kSavedEnd - kSaved), memory_text(kTexts, 0x400),
                std::make_unique<PathState>(path_state), mem_pool_state.high_water,
                std::vector<FreeListNode>(mem_pool_state.free_list,
                                          mem_pool_state.free_list + mem_pool_state.free_count)};
    }
    static void restore(const State& s) {
        cpu = s.cpu;
        cpu_copy_to_memory(kSaved, s.memory.data(), static_cast<uint32_t>(s.memory.size()));
        cpu_copy_to_memory(kTexts, s.texts.data(), static_cast<uint32_t>(s.texts.size()));
        path_state = *s.paths;
        mem_pool_state.high_water = s.pool_high_water;
        mem_pool_state.free_count = static_cast<uint32_t>(s.pool_free.size());
        std::copy(s.pool_free.begin(), s.pool_free.end(), mem_pool_state.free_list);
    }
    static std::string differs(const State& x, const State& y) {
        for (int i = 0; i < 8; i++)
            if (x.cpu.d[i] != y.cpu.d[i] || x.cpu.a[i] != y.cpu.a[i]) return "register " + std::to_string(i);
        if (x.cpu.flag_x != y.cpu.flag_x || x.cpu.flag_n != y.cpu.flag_n || x.cpu.flag_z != y.cpu.flag_z ||
            x.cpu.flag_v != y.cpu.flag_v || x.cpu.flag_c != y.cpu.flag_c)
            return "flags";
        if (x.cpu.clock != y.cpu.clock)
            return "clock " + std::to_string(x.cpu.clock) + " / " + std::to_string(y.cpu.clock);
        if (x.memory != y.memory || x.texts != y.texts) return "memory";
        return "";
    }

    void SetUp() override {
        WrapperTest::SetUp();
        log_state.muted = true;  // hundreds of opens of the file, each logged
        can_interpret = load_code();  // before the data: the units' code has none
        put_text(kFileName, "/nvr/csd");
        cpu_write32(a6 - 0x6a38, kFileName);
        patterns("525", "TV", "625");
        put_text(kPatternRevision, "RV=");
        // The module's character classes: 0x10 white space, 0x08 digit,
        // 0x02 upper case, 0x04 lower case.
        for (int c = 0; c < 128; c++) {
            const uint8_t cls = c == ' ' || (c >= 9 && c <= 13) ? 0x10 : c >= '0' && c <= '9' ? 0x08
                                : c >= 'A' && c <= 'Z' ? 0x02 : c >= 'a' && c <= 'z' ? 0x04 : 0;
            cpu_write8(a6 - 0x6a1b + static_cast<uint32_t>(c), cls);
        }
        // The heap's sentinel, as the module's data starts it: linked to itself.
        cpu_write32(a6 - 0x6a34, a6 - 0x6a34);
        // One lookup first: the heap takes its system block from the kernel.
        call(kLookupNumber, 1, 1);
    }
    void TearDown() override {
        log_reset();
        WrapperTest::TearDown();
    }
    static void patterns(const char* p1, const char* p2, const char* p3) {
        put_text(kPatternP1, p1);
        put_text(kPatternP2, p2);
        put_text(kPatternP3, p3);
    }
    uint32_t open_paths() const {
        uint32_t n = 0;
        for (const PathRecord& p : path_state.table) n += p.type != 0;
        return n;
    }

    // One call from the current state: translated, then (with an assembler)
    // interpreted from the same state, and once for each of a spread of
    // budget stops; all must end alike. Leaves the translated run's end.
    uint32_t checked_call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
        const State start = save();
        const uint32_t result = call(entry, d0, d1, stack);
        const State end = save();
        const int64_t total = ticks;
        if (can_interpret) {
            restore(start);
            interpreted = true;
            call(entry, d0, d1, stack);
            interpreted = false;
            EXPECT_EQ(differs(save(), end), "") << "interpreted";
        }
        const int64_t step = std::max<int64_t>(total / 10, 1);
        for (int64_t at = 0; at <= total; at += step) {
            restore(start);
            stop_after = at;
            call(entry, d0, d1, stack);
            const std::string problem = differs(save(), end);
            EXPECT_EQ(problem, "") << "a budget stop at tick " << at;
            if (!problem.empty()) break;
        }
        restore(end);
        return result;
    }
    std::optional<std::string> copy_at(uint32_t address) const {
        if (!address) return std::nullopt;
        return cpu_read_string(address);
    }
    static std::string cpu_read_string(uint32_t address) {
        std::string s;
        while (char c = static_cast<char>(cpu_read8(address++))) s += c;
        return s;
    }
};

struct LookupCase {
    const char* what;
    bool by_name;
    uint32_t number;            // by number: the number
    uint32_t occurrence;
    const char* name;           // by name: the wanted name, or null for a null name
    std::optional<std::string> found;
    bool file_opened = true;
};

const LookupCase kLookupCases[] = {
    {"entry 2", false, 2, 1, nullptr, "/ap"},
    {"entry 3", false, 3, 1, nullptr, "/vid"},
    {"entry 8", false, 8, 1, nullptr, "MONITOR"},
    {"entry 0: an empty field takes the next colon", false, 0, 1, nullptr, ":RV=\"1.1\""},
    {"no line 7", false, 7, 1, nullptr, std::nullopt},
    {"a second line 3", false, 3, 2, nullptr, std::nullopt},
    {"occurrence 0", false, 3, 0, nullptr, std::nullopt},
    {"a name", true, 0, 0, "/vid", "PL#2:LI=\"625\":TV:"},
    {"in capitals", true, 0, 0, "/VID", "PL#2:LI=\"625\":TV:"},
    {"the name ends at its colon", true, 0, 0, "/vid:xyz", "PL#2:LI=\"625\":TV:"},
    {"a prefix of a name", true, 0, 0, "/vi", std::nullopt},
    {"entry 0's field", true, 0, 0, ":RV=\"1.1\"", "RV=\"1.1\":"},
    {"no name", true, 0, 0, nullptr, std::nullopt, false},
};

TEST_F(TextReader, LookupsByNumberAndByName) {
    for (const LookupCase& c : kLookupCases) {
        SCOPED_TRACE(c.what);
        if (c.name) put_text(kWanted, c.name);
        const uint32_t paths = open_paths();
        const uint32_t copy = c.by_name ? checked_call(kLookupName, c.name ? kWanted : 0)
                                        : checked_call(kLookupNumber, c.number, c.occurrence);
        EXPECT_EQ(copy_at(copy), c.found);
        EXPECT_EQ(open_paths(), paths) << "the file is closed again";
        EXPECT_EQ(calls.empty(), !c.file_opened);
    }
    put_text(kWanted, "PL#2:TV");  // the copies come from text_store_string
    const uint32_t copy = checked_call(0x11afb2, kWanted);
    EXPECT_NE(copy, kWanted);
    EXPECT_EQ(copy_at(copy), "PL#2:TV");
}

// A file of the test's own on the storage device: a line that begins with a
// letter counts as number 0, numbers repeat, and the first matching name
// wins; a file that is not there gives nothing.
TEST_F(TextReader, OtherFiles) {
    std::ofstream(saves + "/nvr_mine", std::ios::binary) << "Z:lettered:one\r7:seven:first\r7:again:second\r"
                                                            "7:seven:third\r";
    put_text(kFileName, "/nvr/mine");
    EXPECT_EQ(copy_at(checked_call(kLookupNumber, 0, 1)), "lettered");
    EXPECT_EQ(copy_at(checked_call(kLookupNumber, 7, 2)), "again");
    EXPECT_EQ(copy_at(checked_call(kLookupNumber, 7, 4)), std::nullopt);
    put_text(kWanted, "SEVEN");
    EXPECT_EQ(copy_at(checked_call(kLookupName, kWanted)), "first");
    // No such file: nothing, errno from the open.
    put_text(kFileName, "/nvr/none");
    EXPECT_EQ(checked_call(kLookupNumber, 3, 1), 0u);
    EXPECT_EQ(errno_value(), kNoFile);
    EXPECT_EQ(checked_call(kLookupName, kWanted), 0u);
    EXPECT_EQ(checked_call(kReadRevision, kCopy), 0u);
}

TEST_F(TextReader, RevisionOfEntryZero) {
    put_text(kCopy, "unchanged");
    EXPECT_EQ(checked_call(kReadRevision, 0), 1u);
    EXPECT_EQ(cpu_read_string(kCopy), "unchanged");
    EXPECT_EQ(checked_call(kReadRevision, kCopy), 1u);
    EXPECT_EQ(cpu_read_string(kCopy), "1.1");
    put_text(kPatternRevision, "XY=");  // no such text: 0, nothing written
    put_text(kCopy, "unchanged");
    EXPECT_EQ(checked_call(kReadRevision, kCopy), 0u);
    EXPECT_EQ(cpu_read_string(kCopy), "unchanged");
}

struct DisplayCase {
    const char* what;
    const char *p1, *p2, *p3;
    uint32_t selector;
    uint32_t result;
    std::optional<uint32_t> error;
    uint16_t mode, rate, width, height;  // 0xEEEE: not written
};

const DisplayCase kDisplayCases[] = {
    {"entry 3: 625 lines", "525", "TV", "625", 1, 0, std::nullopt, 2, 50, 768, 560},
    {"entry 8: 625 lines", "525", "TV", "625", 0, 0, std::nullopt, 2, 50, 768, 560},
    {"by the revision: entry 3", "525", "TV", "625", 0xffffffff, 0, std::nullopt, 2, 50, 768, 560},
    {"P1 and P2", "625", "TV", "xxx", 1, 0, std::nullopt, 0, 60, 768, 480},
    {"P1 without P2", "625", "ZZ", "xxx", 1, 0, std::nullopt, 1, 60, 720, 480},
    {"P1 and P2 in entry 8, which has no TV", "625", "TV", "xxx", 0, 0, std::nullopt, 1, 60, 720, 480},
    {"no known standard", "525", "TV", "999", 1, 0xffffffff, 0x2b05, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE},
};

TEST_F(TextReader, DisplayStandards) {
    for (const DisplayCase& c : kDisplayCases) {
        SCOPED_TRACE(c.what);
        patterns(c.p1, c.p2, c.p3);
        cpu_fill_memory(kWords, 0xEE, 8);
        const uint32_t paths = open_paths();
        EXPECT_EQ(checked_call(kReadDisplayMode, c.selector, kWords, {kWords + 2, kWords + 4, kWords + 6}), c.result);
        if (c.error) { EXPECT_EQ(errno_value(), *c.error); }  // else as the number conversion left it
        EXPECT_EQ(cpu_read16(kWords), c.mode);
        EXPECT_EQ(cpu_read16(kWords + 2), c.rate);
        EXPECT_EQ(cpu_read16(kWords + 4), c.width);
        EXPECT_EQ(cpu_read16(kWords + 6), c.height);
        EXPECT_EQ(open_paths(), paths);
    }
}

// A null word address fails before any file is opened; the selector -1
// reads entry 0 by number and by name, then entries 3 and 8, before the
// lookup of the chosen name: five passes over the file.
TEST_F(TextReader, DisplayNullWordAddressAndFilePasses) {
    for (int null_word = 0; null_word < 4; null_word++) {
        uint32_t words[4] = {kWords, kWords + 2, kWords + 4, kWords + 6};
        words[null_word] = 0;
        cpu_fill_memory(kWords, 0xEE, 8);
        EXPECT_EQ(checked_call(kReadDisplayMode, 1, words[0], {words[1], words[2], words[3]}), 0xffffffffu);
        EXPECT_EQ(errno_value(), 0x2a01u);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(cpu_read32(kWords), 0xEEEEEEEEu);
    }
    call(kReadDisplayMode, 0xffffffff, kWords, {kWords + 2, kWords + 4, kWords + 6});
    size_t opens = 0;
    for (const KernelCall& k : calls) opens += k.code == 0x84;
    EXPECT_EQ(opens, 5u);
}

}  // namespace
