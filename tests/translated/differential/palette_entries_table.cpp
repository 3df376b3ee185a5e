// Colour loading: runs of CLUT entries written bank by bank into the
// colour-load slots of the two planes' FCTs. The driver binding's FCT write
// runs as it is; the kernel logs each block it hands over and accepts or
// refuses it as the state says.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/fct_block_writes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace palette_entries_table {
namespace {

namespace writes_log = fct_block_writes;
using writes_log::kNotInUse;

constexpr uint32_t kErrno = kModuleA6 - 0x7ff4;

constexpr uint32_t kEntry = 0x102672;
constexpr uint32_t kTable = 0x20000;  // 256 triples and some more
constexpr uint32_t kPath = 7, kFctA = 0x0101, kFctB = 0x0202;

void triples(Generator& g) {
    for (uint32_t a = kTable; a < kTable + 0x340; a += 4) cpu_write32(a, g.any());
}

// A run that fits, one at an edge, or one that does not; answers that
// refuse a write now and then.
void state(const Routine&, const Round&, Generator& g) {
    triples(g);
    std::vector<uint32_t> answers;
    for (int k = 0; k < 5; k++) answers.push_back(g.below(6) ? 0 : kNotInUse);
    writes_log::reset(answers);
}

void setup(Generator& g) {
    static const int32_t edges[] = {0, 1, 63, 64, 65, 127, 128, 191, 192, 255, 256, -1};
    int32_t first = g.below(3) ? static_cast<int32_t>(g.below(257)) : edges[g.below(12)];
    int32_t count = g.below(3) ? static_cast<int32_t>(g.below(257 - (first > 0 ? first : 0))) : edges[g.below(12)];
    if (g.below(10) == 0) count = static_cast<int32_t>(g.any());
    g.push(kTable);
    g.push(static_cast<uint32_t>(count));
    g.push(static_cast<uint32_t>(first));
    g.push(kFctB);
    cpu.d[0] = kPath;
    cpu.d[1] = kFctA;
}

// A write expected: plane B's FCT or A's, its first entry, the first slot,
// the count, the first triple of the table.
struct Expected {
    bool plane_b;
    uint32_t entry, slot, n, triple;
};

struct Case {
    const char* what;
    int32_t first, count;
    std::vector<uint32_t> answers;
    uint32_t result;
    std::vector<Expected> writes;
};

const Case kCases[] = {
    {"the whole CLUT: four banks, then -1", 0, 256, {}, 0xFFFFFFFF,
     {{false, 11, 0, 64, 0}, {false, 77, 0, 64, 64}, {true, 11, 0, 64, 128}, {true, 77, 0, 64, 192}}},
    {"bank 0 whole: an empty write opens bank 1", 0, 64, {}, 0, {{false, 11, 0, 64, 0}, {false, 77, 0, 0, 64}}},
    {"across the edge of banks 0 and 1", 24, 48, {}, 0, {{false, 35, 24, 40, 0}, {false, 77, 0, 8, 40}}},
    {"one entry of plane B", 128, 1, {}, 0, {{true, 11, 0, 1, 0}}},
    {"ends on entry 191: an empty write in bank 3", 128, 64, {}, 0, {{true, 11, 0, 64, 0}, {true, 77, 0, 0, 64}}},
    {"past entry 255", 250, 10, {}, 0xFFFFFFFF, {}},
    {"negative first", -1, 10, {}, 0xFFFFFFFF, {}},
    {"negative count", 5, -1, {}, 0xFFFFFFFF, {}},
    {"no entries: one empty write", 70, 0, {}, 0, {{false, 83, 6, 0, 0}}},
    {"no entries, the write refused", 70, 0, {kNotInUse}, 0xFFFFFFFF, {{false, 83, 6, 0, 0}}},
    {"no entries from 256", 256, 0, {}, 0xFFFFFFFF, {}},
    {"the second write refused: the first stays", 0, 256, {0, kNotInUse}, 0xFFFFFFFF,
     {{false, 11, 0, 64, 0}, {false, 77, 0, 64, 64}}},
    {"the only write refused", 24, 10, {kNotInUse}, 0xFFFFFFFF, {{false, 35, 24, 10, 0}}},
};

void runs_write_their_banks() {
    Generator g(1);
    triples(g);
    for (bool interpreted : {false, true}) {
        if (interpreted && !code_in_memory()) break;
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + (interpreted ? ", interpreted" : ", translated"));
            writes_log::reset(c.answers);
            cpu_write32(kErrno, 0);
            call_state(kPath, kFctA, {kFctB, static_cast<uint32_t>(c.first), static_cast<uint32_t>(c.count), kTable});
            const Snapshot end = run_call(kEntry, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.result);
            // A refused write leaves the driver's error in errno.
            const bool refused = !c.answers.empty() && c.answers.back() == kNotInUse;
            EXPECT_EQ(cpu_read32(kErrno), refused ? kNotInUse : 0u);
            const std::vector<writes_log::Write> writes = writes_log::writes();
            ASSERT_EQ(writes.size(), c.writes.size());
            for (size_t k = 0; k < writes.size(); k++) {
                const Expected& e = c.writes[k];
                EXPECT_EQ(writes_log::differs(writes[k], kPath, e.plane_b ? kFctB : kFctA, e.entry, e.slot, e.n,
                                                  kTable + 3 * e.triple),
                          "")
                    << "write " << k;
            }
            for (int r = 4; r <= 7; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;  // kept
            for (int r : {0, 2, 3}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "palette_entries",
        .compared = {{kStackTop - 0x200, kStackTop},
                     {kTable, kTable + 0x340},
                     {writes_log::kLogs, writes_log::kLogsEnd},
                     {kErrno, kErrno + 4}},
        .kernel = writes_log::kernel,
        .state = state,
        .routines = {{"load_palette_entries", kEntry, setup}},
        .rounds = 40,
        .sweep_rounds = 4,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"RunsWriteTheirBanks", runs_write_their_banks}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace palette_entries_table
}  // namespace differential
