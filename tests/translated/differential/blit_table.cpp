// The run-list sprite blitters: random run lists (empty runs, skips up to a
// few lines, every count of the unrolled rows), random blocks and
// registers. Their results for chosen run lists are in gamelib_blit_test.cpp.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "video/sprite_tracker.h"

namespace differential {
namespace blit_table {
namespace {

constexpr uint32_t kCopy = 0x117454, kFill = 0x117482, kSecond = 0x117640, kPriority = 0x117932, kAndOr = 0x1179a4,
                   kPriorityAndOr = 0x117cea, kUnrolled = 0x117d44;
constexpr uint32_t kBlock = 0x40000, kList = 0x50000, kDestination = 0x60000, kParallel = 0x70000;

const Routine kBlits[] = {
    {"blit_runs_copy", kCopy},         {"blit_runs_fill", kFill},
    {"blit_runs_copy_from_second", kSecond}, {"blit_runs_priority", kPriority},
    {"blit_runs_and_or", kAndOr},      {"blit_runs_priority_and_or", kPriorityAndOr},
    {"blit_runs_copy_unrolled", kUnrolled},
};

// The unrolled forms take at most 96 longs a run.
bool unrolled(uint32_t entry) { return entry == kFill || entry == kSecond || entry == kAndOr || entry == kUnrolled; }

void lay_out(uint32_t entry, Generator& g, int max_records) {
    cpu_fill_memory(kDestination, 0, 0x20000);
    for (uint32_t a = kParallel; a < kParallel + 0x10000; a += 4) cpu_write32(a, g.any());
    const uint32_t records = g.below(max_records + 1);
    uint32_t at = kList;
    cpu_write32(at, g.any());
    at += 4;
    uint32_t moved = 0;
    for (uint32_t r = 0; r < records; r++) {
        uint32_t count = unrolled(entry) ? (g.below(3) ? g.below(97) : 96 - g.below(2)) : g.below(40);
        if (g.below(6) == 0) count = 0;
        uint32_t skip = g.below(4) ? g.below(0x300) : g.below(0x800);
        if (skip == 0 && count == 0) skip = 2;  // not the terminator
        if (moved + skip + 4 * count > 0xF000) break;
        moved += skip + 4 * count;
        cpu_write16(at, static_cast<uint16_t>(skip));
        cpu_write16(at + 2, static_cast<uint16_t>(count));
        at += 4;
        for (uint32_t i = 0; i < count; i++, at += 4) cpu_write32(at, g.any());
    }
    cpu_write32(at, 0);
    cpu_write32(kBlock, kList);
    cpu_write32(kBlock + 4, kDestination + g.below(4));
    cpu_write32(kBlock + 8, kParallel + g.below(4));
    for (uint32_t k = 12; k < 22; k += 2) cpu_write16(kBlock + k, static_cast<uint16_t>(g.any()));
    cpu.d[0] = kBlock;
}

// Fewer records where the deadline sweeps every tick.
void state(const Routine& r, const Round& round, Generator& g) { lay_out(r.entry, g, round.sweep ? 2 : 5); }

bool ready(std::string&) {
    sprite_reset();
    return true;
}

// The hook records the blit in both modes, once, before the entry's save,
// also when every budget test stops the run.
void hook_records_the_blit_translated_and_interpreted() {
    for (bool interpreted : {false, true}) {
        for (const Routine& b : kBlits) {
            SCOPED_TRACE(std::string(b.name) + (interpreted ? " interpreted" : " translated"));
            Generator g(b.entry + 2);
            g.scramble();
            lay_out(b.entry, g, 3);
            cpu.clock = 1000;
            cpu.deadline = 0;
            sprite_reset();
            const uint32_t destination = cpu_read32(kBlock + 4), second = cpu_read32(kBlock + 8);
            const Snapshot end = run_call(b.entry, interpreted);
            ASSERT_EQ(end.fatal, "");
            ASSERT_EQ(sprite_tracker.item_count, 1);
            const SpriteItem& item = sprite_tracker.items[0];
            EXPECT_EQ(item.pc, b.entry);
            EXPECT_EQ(item.source, kList);
            EXPECT_EQ(item.destination, destination);
            EXPECT_EQ(item.clean_source, b.entry == kSecond ? second : 0u);
        }
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "blit",
        .compared = {{kStackTop - 0x100, kStackTop}, {kBlock, kBlock + 32}, {kDestination, kDestination + 0x10000}},
        .ready = ready,
        .done = sprite_reset,
        .state = state,
        .routines = {std::begin(kBlits), std::end(kBlits)},
        .rounds = 12,
        .sweep_rounds = 2,
        .cases = {{"HookRecordsTheBlitTranslatedAndInterpreted", hook_records_the_blit_translated_and_interpreted}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace blit_table
}  // namespace differential
