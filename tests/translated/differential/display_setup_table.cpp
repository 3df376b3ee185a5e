// The display set-up at start: the FCTs with their first entries (plane B's
// without the four of plane A only, and DC_CrFCT's flag word taken from the
// saved plane), the LCTs linked from their FCTs, the six line-520 writes
// each after the service's entry bracket, the task-node pool, the display
// library's calls, the configuration's loops and the display event; and
// each failure the set-up tests, which ends the process: with a failing
// status where the game's code would pass 0 (declared changes, logged), as
// the code does otherwise.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/differential/display_record.h"
#include "tests/translated/display_standins.h"

namespace differential {
namespace display_setup_table {
namespace {

using namespace display_record;
namespace ds = display_standins;
using W = ds::Write;

constexpr uint32_t kSetUp = 0x11347e, kCreateFct = 0x1132ec;
constexpr uint32_t kPointerObject = 0x50000;
constexpr uint32_t kName = 0x43000, kEntry = 0x43100;
constexpr uint32_t kVideoPath = 5, kEvent = 0x20007;

void put_words() {
    Generator::put(0x114222, "TV");
    Generator::put(0x114225, "TV");
    Generator::put(0x114228, "625");
    Generator::put(0x11422c, "625");
    Generator::put(0x114230, "line_event");
}

// A freshly cleared GameState, the callees' answers of a start that works,
// and the device's entry.
void fresh(const char* entry) {
    ds::clear(kGame);
    cpu_fill_memory(kGame, 0, kGameEnd - kGame);
    cpu_fill_memory(kNodes, 0xEE, 48);
    Generator::put(kName, "video");
    Generator::put(kEntry, entry);
    cpu_write32(ds::kNameAnswer, kName);
    cpu_write32(ds::kEntryAnswer, kEntry);
    cpu_write32(ds::kOpenAnswer, kVideoPath);
    cpu_write32(ds::kColouredAnswer, kNodes);
    cpu_write32(ds::kObjectAnswer, kPointerObject);
    cpu_write32(ds::kTablesAnswer, 0);
    cpu_write32(ds::kEventAnswer, kEvent);
}

bool ready(std::string& error) {
    if (!ds::place(error)) return false;
    put_words();
    fresh("");
    return true;
}

void reset() {
    cpu_write32(ds::kLogEnd, ds::kLog);
    cpu_write32(ds::kCallCount, 0);
    cpu_write32(ds::kNextFct, 0x11);
    cpu_write32(ds::kNextLct, 0x21);
}

// The status calls of one create_plane_fct for `plane` whose FCT is `id`.
std::vector<W> fct_writes(uint32_t plane, uint32_t id) {
    std::vector<W> out = {{0, plane, 142, plane, 0}};  // DC_CrFCT; its flag word is the saved plane
    auto put = [&](uint32_t index, uint32_t word) { out.push_back({4, id, index, word, 0}); };
    if (plane == 0) {
        put(0, 0xC0001313);
        put(1, 0xC1800801);
        put(2, 0xC2000000);
        put(8, 0xD8000000);
    }
    const bool a = plane == 0;
    put(3, a ? 0xC4000000 : 0xC6000000);
    put(4, a ? 0xC7000000 : 0xC9000000);
    put(5, a ? 0xD9000000 : 0xDA000000);
    put(6, a ? 0xDB000000 : 0xDC000000);
    put(7, 0x78000400);
    put(9, a ? 0xCA808080 : 0xCB808080);
    put(10, 0xC3000000 | (2 * plane & 3));
    put(76, 0xC3000000 | ((2 * plane + 1) & 3));
    return out;
}

// Every status call of a set-up that works, in order.
std::vector<W> expected_writes(bool loops, uint32_t flag68) {
    std::vector<W> out;
    auto add = [&out](const std::vector<W>& more) { out.insert(out.end(), more.begin(), more.end()); };
    for (uint32_t set = 0; set < 2; set++) {
        const uint32_t fct_a = 0x11 + 2 * set, fct_b = fct_a + 1, lct_a = 0x21 + 2 * set, lct_b = lct_a + 1;
        add(fct_writes(0, fct_a));
        add(fct_writes(1, fct_b));
        add({{6, 0, 522, 0, 0x6011}, {6, 1, 522, 0, 0x6011}});  // DC_CrLCT: 522 lines, not full resolution
        add({{12, fct_a, lct_a, 0, 0x6011}, {12, fct_b, lct_b, 0, 0x6011}});  // each FCT to line 0 of its LCT
    }
    for (const auto& [lct, column, word] : std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{
             {0x21, 3, 0xDB000000}, {0x23, 3, 0xDB000000}, {0x22, 3, 0xDC000000}, {0x24, 3, 0xDC000000},
             {0x21, 6, 0xC1800808}, {0x23, 6, 0xC1800808}})
        out.push_back({10, lct, 520, column, word});
    out.push_back({19, flag68, 0, 0, 0});  // the configuration reader's
    if (loops)
        for (uint32_t lct : {0x21u, 0x23u, 0x22u, 0x24u}) out.push_back({13, lct, 520, lct, 0});
    return out;
}

// The status calls as the bindings made them, with the values that the
// calls do not use cleared.
std::vector<W> made_writes() {
    std::vector<W> out = ds::writes();
    for (W& w : out) {
        if (w.function == 0 || w.function == 6) w.a &= 0xFFFF, w.b &= 0xFFFF;
        if (w.function == 0) w.c = 0;
        if (w.function == 6 || w.function == 12) w.c = 0x6011;  // D6 is the caller's there
        if (w.function == 19) w.a = w.b = w.c = 0;
    }
    return out;
}

void SetUpBuildsBothSetsOfBothPlanes() {
    struct Case {
        const char* entry;
        bool loops;
        uint32_t flag62, flag68;
        uint16_t first_line;
    } cases[] = {
        {"625", true, 1, 0, 40},   // the three-character word: every LCT closed into a loop
        {"", false, 0, 1, 0},      // neither word
        {"TV", false, 0, 0, 0},    // the two-character word only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        fresh(c.entry);
        ds::in_both_modes([&] {
            reset();
            EXPECT_EQ(ds::call(kSetUp, kGame), kEvent);
            const std::vector<W> made = made_writes(), expected = expected_writes(c.loops, c.flag68);
            EXPECT_EQ(made.size(), expected.size());
            for (size_t i = 0; i < std::min(made.size(), expected.size()); i++)
                EXPECT_EQ(made[i], expected[i]) << "status call " << i;
            for (int i = 2; i < 8; i++) EXPECT_EQ(cpu.d[i], 0x1000 * i + 0x11) << "D" << i;
            for (int i = 0; i < 6; i++) EXPECT_EQ(cpu.a[i], 0xA00000u + 0x10 * i) << "A" << i;
            EXPECT_EQ(cpu_read32(kGame + 4), kPointerObject);
            EXPECT_EQ(cpu_read32(kGame + 8), kVideoPath);
            EXPECT_EQ(cpu_read16(kGame + 12), 0);
            EXPECT_EQ(cpu_read16(kGame + 14), 0);
            for (uint32_t set = 0; set < 2; set++) {
                EXPECT_EQ(cpu_read32(kGame + 16 + 8 * set), 0x11 + 2 * set);
                EXPECT_EQ(cpu_read32(kGame + 20 + 8 * set), 0x21 + 2 * set);
                EXPECT_EQ(cpu_read32(kGame + 32 + 8 * set), 0x12 + 2 * set);
                EXPECT_EQ(cpu_read32(kGame + 36 + 8 * set), 0x22 + 2 * set);
            }
            EXPECT_EQ(cpu_read32(kGame + 48), 0u);
            EXPECT_EQ(cpu_read32(kGame + 52), kNodes);
            EXPECT_EQ(cpu_read32(kGame + 56), kNodes);
            for (int i = 0; i < 3; i++) {
                EXPECT_EQ(cpu_read32(node(i) + 8), 0u);
                EXPECT_EQ(cpu_read32(node(i) + 12), i < 2 ? node(i + 1) : 0u);
            }
            EXPECT_EQ(cpu_read16(kGame + 60), 0);
            EXPECT_EQ(cpu_read32(kGame + 62), c.flag62);
            EXPECT_EQ(cpu_read16(kGame + 66), c.first_line);
            EXPECT_EQ(cpu_read32(kGame + 68), c.flag68);
            EXPECT_EQ(cpu_read16(kGame + 80), 478);
            EXPECT_EQ(cpu_read32(kGame + 182), kEvent);
            // The library's calls in order, on the object; the brackets
            // around the six line writes are entries only.
            std::vector<uint32_t> calls;
            for (const ds::Record& r : ds::log())
                if (r.kind != ds::kStatus && r.kind != ds::kNumber && r.kind != ds::kName && r.kind != ds::kFree)
                    calls.push_back(r.kind);
            const std::vector<uint32_t> expected_calls = {
                ds::kOpen, ds::kEnter, ds::kEnter, ds::kEnter, ds::kEnter, ds::kEnter, ds::kEnter,
                ds::kAllocColoured, ds::kInstallModule, ds::kCreateObject, ds::kSetFcts, ds::kHideCursor,
                ds::kTrap5Update, ds::kAllocTables, ds::kStateOp, ds::kDrvsub, ds::kEventLink};
            EXPECT_EQ(calls, expected_calls);
            // The arguments: D0, D1, then the stacked ones.
            const std::vector<std::pair<uint32_t, std::vector<uint32_t>>> arguments = {
                {ds::kOpen, {kName, 1}},
                {ds::kAllocColoured, {48, 0x80}},
                {ds::kInstallModule, {kVideoPath}},
                {ds::kCreateObject, {kVideoPath, 16, 0x80}},
                {ds::kSetFcts, {kPointerObject, 0x11, 0x12}},
                {ds::kHideCursor, {kPointerObject}},
                {ds::kTrap5Update, {kPointerObject}},
                {ds::kAllocTables, {kPointerObject, 0x80, 1, 1}},
                {ds::kStateOp, {kPointerObject}},
                {ds::kDrvsub, {kPointerObject}},
                {ds::kEventLink, {0x114230}},
            };
            for (const ds::Record& r : ds::log())
                for (const auto& [kind, values] : arguments)
                    if (r.kind == kind)
                        EXPECT_EQ(std::vector<uint32_t>(r.v, r.v + values.size()), values) << std::hex << kind;
            EXPECT_EQ(ds::log().back().kind, ds::kEventLink);
        });
    }
}

void NoGameStateDoesNothing() {
    ds::in_both_modes([] {
        reset();
        EXPECT_EQ(ds::call(kSetUp, 0), 0xFFFFFFFFu);
        EXPECT_TRUE(ds::log().empty());
    });
}

// Each failure ends the process. Where the game's code passes 0 as the
// status, the declared change passes -1 and logs the failure; without the
// changes the status is the code's own.
void EveryFailureEndsTheProcessWithAFailingStatus() {
    struct Case {
        const char* what;
        void (*make)();
        int32_t code_status, status;
        const char* logged;  // "" when nothing changes
    } cases[] = {
        {"no device named", [] { cpu_write32(ds::kNameAnswer, 0); }, 0, -1, "names no video device"},
        {"the device does not open", [] { cpu_write32(ds::kOpenAnswer, 0xFFFFFFFF); }, -1, -1, ""},
        {"DC_CrFCT fails", [] { cpu_write32(ds::kFailAt, 1); }, -1, -1, ""},
        {"set 0's plane A LCT missing", [] { cpu_write32(ds::kFailAt, 23); }, 0, -1, "display set 0"},
        {"set 0's plane B LCT missing", [] { cpu_write32(ds::kFailAt, 24); }, 0, -1, "display set 0"},
        {"set 1's plane B LCT missing", [] { cpu_write32(ds::kFailAt, 50); }, 8, 8, ""},
        {"no task nodes", [] { cpu_write32(ds::kColouredAnswer, 0); }, 0, -1, "task nodes"},
        {"no pointer object", [] { cpu_write32(ds::kObjectAnswer, 0); }, 0, -1, "pointer object"},
        {"the library's tables refused", [] { cpu_write32(ds::kTablesAnswer, 0xFFFFFFFF); }, -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool mended : {true, false}) {
            SCOPED_TRACE(mended ? "declared changes in force" : "the code alone");
            fresh("625");
            c.make();
            ds::in_both_modes([&] {
                mended ? mend_reset() : mend_use(nullptr, 0);
                reset();
                ::testing::internal::CaptureStderr();
                ds::call(kSetUp, kGame);
                const std::string log = ::testing::internal::GetCapturedStderr();
                ASSERT_FALSE(ds::log().empty());
                EXPECT_EQ(ds::log().back().kind, ds::kExitStatus);
                EXPECT_EQ(static_cast<int32_t>(ds::log().back().v[0]), mended ? c.status : c.code_status);
                if (mended && *c.logged)
                    EXPECT_NE(log.find(std::string("display set-up failed: ")), std::string::npos) << log;
                if (mended && *c.logged) EXPECT_NE(log.find(c.logged), std::string::npos) << log;
                if (!mended || !*c.logged) EXPECT_EQ(log.find("display set-up failed"), std::string::npos) << log;
            });
        }
    }
    mend_reset();
    cpu_write32(ds::kFailAt, 0);
}

// Random entries and failure points.
void state(const Routine& routine, const Round& round, Generator& g) {
    static const char* const entries[] = {"", "TV", "625", "PAL625", "x"};
    fresh(entries[g.below(5)]);
    reset();
    if (g.below(3) == 0) cpu_write32(ds::kFailAt, 1 + g.below(round.sweep ? 30 : 70));
    if (g.below(8) == 0) cpu_write32(ds::kNameAnswer, 0);
    if (g.below(8) == 0) cpu_write32(ds::kColouredAnswer, 0);
    if (g.below(8) == 0) cpu_write32(ds::kObjectAnswer, 0);
    if (g.below(8) == 0) cpu_write32(ds::kTablesAnswer, 0xFFFFFFFF);
    if (g.below(8) == 0) cpu_write32(ds::kOpenAnswer, 0xFFFFFFFF);
    if (g.below(4) == 0) cpu_write8(ds::kServiceState, 0x80);
    cpu_write16(ds::kServicePath, static_cast<uint16_t>(g.any()));
    if (routine.entry == kCreateFct) {
        cpu.d[0] = static_cast<int32_t>(g.below(3) ? g.below(2) : g.any());
        cpu.d[1] = static_cast<int32_t>(g.below(40));
    } else {
        cpu.d[0] = static_cast<int32_t>(g.below(16) ? kGame : 0);
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "display_setup",
        .compared = {{kStackTop - 0x200, kStackTop},
                     {kGame, kGame + 256},
                     {kNodes, kNodes + 48},
                     {kName, kEntry + 32},
                     {ds::kData, ds::kDataEnd},
                     {ds::kErrno, ds::kErrno + 4}},
        .kernel = ds::kernel,
        .kernel_reset = reset,
        .ready = ready,
        .state = state,
        .routines = {{"create_plane_fct", kCreateFct}, {"setup_display", kSetUp}},
        .rounds = 24,
        .sweep_rounds = 2,
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .cases = {{"SetUpBuildsBothSetsOfBothPlanes", SetUpBuildsBothSetsOfBothPlanes},
                  {"NoGameStateDoesNothing", NoGameStateDoesNothing},
                  {"EveryFailureEndsTheProcessWithAFailingStatus", EveryFailureEndsTheProcessWithAFailingStatus}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace display_setup_table
}  // namespace differential
