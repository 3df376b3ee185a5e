// The display configuration reader: the two flags and DC function 19's
// argument from the words found in the video device's entry (anywhere in
// it, bytes compared exactly), and the early ends when the device's name or
// its entry is missing. The text reader's lookups and the heap's free are
// stand-ins that answer what a case puts and log their calls; the string
// routines and the binding are the translated ones.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/display_standins.h"

namespace differential {
namespace display_config_table {
namespace {

namespace ds = display_standins;

constexpr uint32_t kReadConfig = 0x113130;
constexpr uint32_t kName = 0x43000, kEntry = 0x43100, kFlag62 = 0x43200, kFlag68 = 0x43204;
constexpr uint32_t kPath = 7;

// The module's two words, each after a copy that gives its length.
void put_words() {
    Generator::put(0x114222, "TV");
    Generator::put(0x114225, "TV");
    Generator::put(0x114228, "625");
    Generator::put(0x11422c, "625");
}

bool ready(std::string& error) {
    if (!ds::place(error)) return false;
    put_words();
    ds::clear(0);
    return true;
}

void reset() {
    cpu_write32(ds::kLogEnd, ds::kLog);
    cpu_write32(ds::kCallCount, 0);
}

// The values the log's records of `kind` hold first.
std::vector<uint32_t> firsts(uint32_t kind) {
    std::vector<uint32_t> out;
    for (const ds::Record& r : ds::log())
        if (r.kind == kind) out.push_back(r.v[0]);
    return out;
}

void WordsAnywhereInTheEntrySetTheFlags() {
    struct Case {
        const char* entry;
        uint32_t flag62, flag68;
    } cases[] = {
        {"", 0, 1},                // neither word
        {"TV", 0, 0},              // word 1
        {"625", 1, 0},             // word 2 clears +68 as well
        {"TV 625", 1, 0},          // both
        {"xxTVxx", 0, 0},          // inside a longer word
        {"PAL625", 1, 0},          // at the very end
        {"PAL62", 0, 1},           // running past the end
        {"T", 0, 1},
        {"tv 6251", 1, 0},         // word 1 in other case is no match; word 2 inside
        {"tv", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Generator::put(kName, "video");
        Generator::put(kEntry, c.entry);
        cpu_write32(ds::kNameAnswer, kName);
        cpu_write32(ds::kEntryAnswer, kEntry);
        cpu_write32(kFlag62, 0xAAAAAAAA);
        cpu_write32(kFlag68, 0xAAAAAAAA);
        ds::in_both_modes([&] {
            reset();
            EXPECT_EQ(ds::call(kReadConfig, kPath, kFlag62, {kFlag68}), 0u);
            EXPECT_EQ(cpu_read32(kFlag62), c.flag62);
            EXPECT_EQ(cpu_read32(kFlag68), c.flag68);
            EXPECT_EQ(firsts(ds::kNumber), std::vector<uint32_t>{3});
            EXPECT_EQ(ds::log()[0].v[1], 1u);  // the first line numbered 3
            EXPECT_EQ(firsts(ds::kName), std::vector<uint32_t>{kName});
            EXPECT_EQ(firsts(ds::kFree), (std::vector<uint32_t>{kName, kEntry}));
            const auto writes = ds::writes();
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(writes[0].function, 19u);
            EXPECT_EQ(writes[0].table, c.flag68);  // the argument in D3's low word
            EXPECT_EQ(ds::log().back().kind, ds::kStatus);  // function 19 last, on the video path
            EXPECT_EQ(ds::log().back().v[0], kPath);
            for (int i = 2; i < 8; i++) EXPECT_EQ(cpu.d[i], 0x1000 * i + 0x11) << "D" << i;
            for (int i = 0; i < 6; i++) EXPECT_EQ(cpu.a[i], 0xA00000u + 0x10 * i) << "A" << i;
        });
    }
}

void MissingNameOrEntryLeavesTheFlags() {
    struct Case {
        const char* what;
        uint32_t name, entry;
        std::vector<uint32_t> freed;
    } cases[] = {
        {"no line numbered 3", 0, kEntry, {}},
        {"no entry for the device", kName, 0, {kName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cpu_write32(ds::kNameAnswer, c.name);
        cpu_write32(ds::kEntryAnswer, c.entry);
        cpu_write32(kFlag62, 0xAAAAAAAA);
        cpu_write32(kFlag68, 0xAAAAAAAA);
        ds::in_both_modes([&] {
            reset();
            EXPECT_EQ(ds::call(kReadConfig, kPath, kFlag62, {kFlag68}), 0xFFFFFFFFu);
            EXPECT_EQ(cpu_read32(kFlag62), 0xAAAAAAAAu);
            EXPECT_EQ(cpu_read32(kFlag68), 0xAAAAAAAAu);
            EXPECT_EQ(firsts(ds::kName).size(), c.name ? 1u : 0u);
            EXPECT_EQ(firsts(ds::kFree), c.freed);
            EXPECT_TRUE(ds::writes().empty());
        });
    }
}

// A failed function 19 is not reported.
void FailedFunction19StillGivesZero() {
    Generator::put(kEntry, "TV");
    cpu_write32(ds::kNameAnswer, kName);
    cpu_write32(ds::kEntryAnswer, kEntry);
    cpu_write32(ds::kFailMask, 1);
    ds::in_both_modes([] {
        reset();
        EXPECT_EQ(ds::call(kReadConfig, kPath, kFlag62, {kFlag68}), 0u);
        EXPECT_EQ(ds::writes().size(), 1u);
    });
    cpu_write32(ds::kFailMask, 0);
}

// Random entries built from pieces of the words, missing names and entries.
void state(const Routine&, const Round& round, Generator& g) {
    ds::clear(0);
    put_words();
    static const char* const pieces[] = {"T", "V", "TV", "6", "2", "5", "62", "625", "tv", " ", "x", "PAL"};
    std::string entry;
    const uint32_t n = round.sweep ? g.below(4) : g.below(12);
    for (uint32_t i = 0; i < n; i++) entry += pieces[g.below(std::size(pieces))];
    Generator::put(kName, "video");
    Generator::put(kEntry, entry);
    cpu_write32(ds::kNameAnswer, g.below(8) ? kName : 0);
    cpu_write32(ds::kEntryAnswer, g.below(8) ? kEntry : 0);
    cpu_write32(ds::kFailMask, g.below(4) == 0);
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
                     {kName, kFlag68 + 4},
                     {ds::kData, ds::kDataEnd},
                     {ds::kErrno, ds::kErrno + 4}},
        .kernel = ds::kernel,
        .kernel_reset = reset,
        .ready = ready,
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
