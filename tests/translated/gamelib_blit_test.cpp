// The run-list sprite blitters against their documented results: what each
// writes for runs of 0, 1 and 96 longs and the longest run it takes, skip
// records, the registers, flags and ticks it leaves, the row's fatal error
// for an unrolled run above 96 longs, and the blit records of its hook.
// Against the interpreter: differential/blit_table.cpp.
#include "frontend/pc_hook.h"
#include "machine/hooks.h"
#include "tests/translated/translated_fixture.h"
#include "video/sprite_tracker.h"

namespace translated_test {
namespace {

constexpr uint32_t kBlitCopy = 0x117454, kBlitFill = 0x117482, kBlitSecond = 0x117640, kBlitPriority = 0x117932,
                   kBlitAndOr = 0x1179a4, kBlitPriorityAndOr = 0x117cea, kBlitUnrolled = 0x117d44;
constexpr uint32_t kBlitBlock = 0x20000, kBlitList = 0x300000, kBlitDestination = 0x200000,
                   kBlitParallel = 0x400000;
constexpr uint32_t kBlitLeadingLong = 0xA5A5F00D, kBlitFillLong = 0x11223344, kBlitHiddenLong = 0xDEADBEEF,
                   kBlitMask = 0x0F0FFF00, kBlitOr = 0x80000001;
constexpr uint8_t kBlitPriorityByte = 0x40;

enum class BlitForm { kLooped, kUnrolled, kPriority };

struct BlitRoutine {
    const char* name;
    uint32_t entry;
    BlitForm form;
    int entry_ticks, header_ticks, step_ticks, exit_ticks;  // step: unrolled only
    int visible_ticks;                                      // priority only
    bool parallel;                                          // moves A3 with the destination
    uint32_t saved_bytes;
};

const BlitRoutine kBlitRoutines[] = {
    {"blit_runs_copy", kBlitCopy, BlitForm::kLooped, 7, 4, 0, 2, 0, false, 28},
    {"blit_runs_fill", kBlitFill, BlitForm::kUnrolled, 8, 4, 2, 2, 0, false, 28},
    {"blit_runs_copy_from_second", kBlitSecond, BlitForm::kUnrolled, 9, 5, 2, 2, 0, true, 28},
    {"blit_runs_priority", kBlitPriority, BlitForm::kPriority, 10, 5, 0, 2, 2, true, 28},
    {"blit_runs_and_or", kBlitAndOr, BlitForm::kUnrolled, 9, 4, 4, 3, 0, false, 36},
    {"blit_runs_priority_and_or", kBlitPriorityAndOr, BlitForm::kPriority, 11, 5, 0, 2, 5, true, 36},
    {"blit_runs_copy_unrolled", kBlitUnrolled, BlitForm::kUnrolled, 8, 4, 1, 2, 0, false, 28},
};

struct BlitRecord {
    uint16_t skip, count;
};

// The pixel long of run r, long i; the priority buffer's long at a byte
// offset lets a long through on some offsets and hides it on others,
// by either of its two compared bytes.
uint32_t blit_pixel(size_t r, uint32_t i) { return 0x01000000u * static_cast<uint32_t>(r + 1) + i * 0x10001u + 7; }
uint32_t blit_parallel_long(uint32_t offset) {
    switch (offset / 4 % 5) {
        case 0: return 0x00410090;  // both above the priority: visible
        case 1: return 0xFF41FF40;  // equal: hidden
        case 2: return 0x00100090;  // first byte below: hidden
        case 3: return 0x0090003F;  // second byte below: hidden
        default: return 0x33FF33FF;
    }
}
bool blit_visible(uint32_t parallel) {
    return (parallel >> 16 & 0xFF) > kBlitPriorityByte && (parallel & 0xFF) > kBlitPriorityByte;
}

struct BlitExpect {
    std::vector<std::pair<uint32_t, uint32_t>> longs;  // destination address, value
    int64_t ticks;
    uint32_t last_skip, moved;  // moved: all skips plus 4 for every long
};

// What the routine must leave, worked out from the run-list format and the
// block counts alone.
BlitExpect blit_expect(const BlitRoutine& b, const std::vector<BlitRecord>& records) {
    BlitExpect e{{}, b.entry_ticks, 0, 0};
    uint32_t offset = 0;
    for (size_t r = 0; r < records.size(); r++) {
        const BlitRecord& rec = records[r];
        e.ticks += 2 + b.header_ticks;  // loop head, run header
        offset += rec.skip;
        e.last_skip = rec.skip;
        if (rec.count == 0) continue;  // back to the loop head from the header
        if (b.form == BlitForm::kLooped) e.ticks += 3 * rec.count + 1;
        if (b.form == BlitForm::kUnrolled) e.ticks += 4 + static_cast<int64_t>(b.step_ticks) * rec.count + 1;
        if (b.form == BlitForm::kPriority) e.ticks += 1;
        for (uint32_t i = 0; i < rec.count; i++, offset += 4) {
            const uint32_t pixel = blit_pixel(r, i), parallel = blit_parallel_long(offset);
            const uint32_t at = kBlitDestination + offset;
            if (b.form == BlitForm::kPriority) {
                const bool first_hides = (parallel >> 16 & 0xFF) <= kBlitPriorityByte;
                e.ticks += 2 + (first_hides ? 0 : 2) + (blit_visible(parallel) ? b.visible_ticks : 2) + 3;
            }
            switch (b.entry) {
                case kBlitCopy:
                case kBlitUnrolled: e.longs.push_back({at, pixel}); break;
                case kBlitFill: e.longs.push_back({at, kBlitFillLong}); break;
                case kBlitSecond: e.longs.push_back({at, parallel}); break;
                case kBlitAndOr: e.longs.push_back({at, (pixel & kBlitMask) | kBlitOr}); break;
                case kBlitPriority: e.longs.push_back({at, blit_visible(parallel) ? pixel : kBlitHiddenLong}); break;
                case kBlitPriorityAndOr:
                    if (blit_visible(parallel)) e.longs.push_back({at, (pixel & kBlitMask) | kBlitOr});
                    break;
            }
        }
    }
    e.ticks += 2 + b.exit_ticks;  // the terminator's loop head, the exit
    e.moved = offset;
    return e;
}

struct BlitRuns : TranslatedFixture {
    void SetUp() override {
        TranslatedFixture::SetUp();
        machine_pc_hook = front_pc_hook;
        sprite_reset();
    }
    void TearDown() override {
        sprite_reset();
        TranslatedFixture::TearDown();
    }

    // The parameter block, the run list and the parallel buffer in memory.
    static void lay_out(const std::vector<BlitRecord>& records) {
        cpu_write32(kBlitBlock, kBlitList);
        cpu_write32(kBlitBlock + 4, kBlitDestination);
        cpu_write32(kBlitBlock + 8, kBlitParallel);
        cpu_write32(kBlitBlock + 12, kBlitHiddenLong);
        cpu_write8(kBlitBlock + 16, kBlitPriorityByte);
        cpu_write8(kBlitBlock + 17, 0x99);
        cpu_write32(kBlitBlock + 18, kBlitOr);
        uint32_t at = kBlitList;
        cpu_write32(at, kBlitLeadingLong);
        at += 4;
        uint32_t parallel = 0;
        for (size_t r = 0; r < records.size(); r++) {
            cpu_write16(at, records[r].skip);
            cpu_write16(at + 2, records[r].count);
            at += 4;
            parallel += records[r].skip;
            for (uint32_t i = 0; i < records[r].count; i++, at += 4, parallel += 4) {
                cpu_write32(at, blit_pixel(r, i));
                cpu_write32(kBlitParallel + parallel, blit_parallel_long(parallel));
            }
        }
        cpu_write32(at, 0);
    }
    // The block field the routine reads at +8 and +12 differ by routine.
    static void fields_for(const BlitRoutine& b) {
        if (b.entry == kBlitFill) cpu_write32(kBlitBlock + 8, kBlitFillLong);
        if (b.entry == kBlitAndOr || b.entry == kBlitPriorityAndOr) cpu_write32(kBlitBlock + 12, kBlitMask);
    }
};

TEST_F(BlitRuns, EachRoutineDrawsRunsOfZeroOneNinetySixAndItsLimit) {
    struct Case {
        const char* what;
        std::vector<BlitRecord> records;
        bool looped_only;
    } cases[] = {
        {"no records", {}, false},
        {"a skip of 300 with no longs, then one long", {{300, 0}, {8, 1}}, false},
        {"one long after a skip of 0xFFFF", {{0xFFFF, 1}}, false},
        {"96 longs, a line down, 96 more", {{0, 96}, {384 - 4 * 96 + 384, 96}}, false},
        {"runs of 1 to 5 longs", {{4, 1}, {4, 2}, {8, 3}, {0, 4}, {12, 5}}, false},
        {"the longest run of the looped forms", {{16, 65535}}, true},
    };
    for (const BlitRoutine& b : kBlitRoutines) {
        for (const Case& c : cases) {
            if (c.looped_only && b.form == BlitForm::kUnrolled) continue;
            SCOPED_TRACE(std::string(b.name) + ": " + c.what);
            reset_machine(0x500000);
            lay_out(c.records);
            fields_for(b);
            const BlitExpect e = blit_expect(b, c.records);
            cpu.d[0] = kBlitBlock;
            for (int r = 2; r < 8; r++) cpu.d[r] = 0x5A5A5A50 + r;
            cpu.a[3] = 0x3333;
            cpu.flag_x = 1;
            const MachineView before = machine_view();
            call(b.entry, kBlitBlock, 0x12345678);
            EXPECT_EQ(ticks, e.ticks);
            for (const auto& [address, value] : e.longs) ASSERT_EQ(cpu_read32(address), value) << std::hex << address;
            // Nothing written before the first run, between the runs or after.
            std::vector<uint8_t> drawn(e.moved + 8, 0);
            for (const auto& [address, value] : e.longs)
                for (uint32_t k = 0; k < 4; k++) drawn[address - kBlitDestination + k] = 1;
            for (uint32_t k = 0; k < drawn.size(); k++)
                if (!drawn[k]) {
                    ASSERT_EQ(cpu_read8(kBlitDestination + k), 0) << "offset " << k;
                }
            EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), e.last_skip);
            EXPECT_EQ(static_cast<uint32_t>(cpu.d[0]), b.entry == kBlitFill ? kBlitLeadingLong : kBlitBlock);
            for (int r : {2, 3, 4, 5, 6, 7}) EXPECT_EQ(cpu.d[r], before.d[r]) << "D" << r;
            for (int r : {0, 1, 2}) EXPECT_EQ(cpu.a[r], before.a[r]) << "A" << r;
            EXPECT_EQ(cpu.a[3], b.parallel ? kBlitParallel + e.moved : 0x3333u);
            EXPECT_EQ(cpu.a[7], kStackTop);
            // The saved registers stay below the caller's stack, D2 first.
            EXPECT_EQ(cpu_read32(kStackTop - 4 - b.saved_bytes), 0x5A5A5A52u);
            const bool drew = std::any_of(c.records.begin(), c.records.end(), [](const BlitRecord& r) { return r.count > 0; });
            EXPECT_EQ(cpu.flag_x, drew ? 0 : 1);
            if (b.entry == kBlitAndOr) {
                EXPECT_EQ(flags().substr(1), "N---");  // from the OR value
                EXPECT_EQ(cpu_read32(kBlitBlock + 4), kBlitOr);
            } else {
                EXPECT_EQ(flags().substr(1), "-Z--");
                EXPECT_EQ(cpu_read32(kBlitBlock + 4), kBlitDestination);
            }
        }
    }
}

TEST_F(BlitRuns, UnrolledRunAboveNinetySixLongsStopsAtTheRow) {
    for (const BlitRoutine& b : kBlitRoutines) {
        if (b.form != BlitForm::kUnrolled) continue;
        SCOPED_TRACE(b.name);
        reset_machine(0x40000);
        lay_out({{0, 97}});
        try {
            call(b.entry, kBlitBlock, 0);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalStop& e) {
            EXPECT_NE(std::string(e.what()).find("outside its row of steps (offset fffffff"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(BlitRuns, LongLoopedRunResumesWhereTheBudgetStoppedIt) {
    lay_out({{0, 200}});
    cpu.d[0] = kBlitBlock;
    push(kReturnAddress);
    // Entry 7, loop head 2, header 4, then 3 a long: the 50th long's branch
    // back is the first budget test past tick 13 + 150.
    cpu.deadline = 13 + 150;
    uint32_t next = label_map().at(kBlitCopy)(kBlitCopy);
    EXPECT_EQ(next, 0x117474u);
    EXPECT_EQ(cpu.slice_expired, 1u);
    EXPECT_EQ(cpu.d[2], 150);
    EXPECT_EQ(cpu_read32(kBlitDestination + 49 * 4), blit_pixel(0, 49));
    EXPECT_EQ(cpu_read32(kBlitDestination + 50 * 4), 0u);
    cpu.slice_expired = 0;
    cpu.deadline = kNoDeadline;
    run(next);
    EXPECT_EQ(cpu_read32(kBlitDestination + 199 * 4), blit_pixel(0, 199));
    EXPECT_EQ(cpu.clock, 7 + 2 + 4 + 3 * 200 + 1 + 2 + 2);
    // The hook ran once, at the entry.
    EXPECT_EQ(sprite_tracker.item_count, 1);
}

TEST_F(BlitRuns, HookRecordsEachBlitOnceAsTheCallerSetItUp) {
    for (const BlitRoutine& b : kBlitRoutines) {
        SCOPED_TRACE(b.name);
        reset_machine(0x40000);
        sprite_reset();
        lay_out({{8, 2}, {300, 0}, {4, 3}});
        fields_for(b);
        call(b.entry, kBlitBlock, 0, {}, true);  // stopping at every budget test
        ASSERT_EQ(sprite_tracker.item_count, 1);
        const SpriteItem& item = sprite_tracker.items[0];
        EXPECT_EQ(item.pc, b.entry);
        EXPECT_EQ(item.kind, b.entry == kBlitSecond ? kSpriteClean : kSpriteDraw);
        EXPECT_EQ(item.source, kBlitList);
        EXPECT_EQ(item.destination, kBlitDestination);
        EXPECT_EQ(item.clean_source, b.entry == kBlitSecond ? kBlitParallel : 0u);
        EXPECT_GT(budget_stops, 0);
    }
}

}  // namespace
}  // namespace translated_test
