// The sample game target's plan: the starts it keeps of the healthy run put
// together into the very machine the healthy run had, and each damaged run
// starts before the game reads the damaged place and lasts until the game
// has taken in its record, within the bound of fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/sample_game_plan.h"
#include "sample/sample_disc.h"

namespace {

HealthyRun& prepared_on_the_sample_disc() {
    if (fuzz_sample_disc_path.empty()) {
        static const std::string folder = test_temp_folder();
        sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder,
                          "sample");
        fuzz_sample_disc_path = folder + "/sample.bin";
    }
    fuzz_quiet = true;
    HealthyRun& p = sample_game_prepared();
    fuzz_quiet = false;
    return p;
}

size_t index_of(const char* name) {
    for (size_t i = 0; i < kSampleDiscFiles; i++)
        if (std::strcmp(kSampleDamaged[i], name) == 0) return i;
    return kSampleDiscFiles;
}

// A start put together from its key and the pages after it, run on to the
// next start's field, is the machine the healthy run saved there: the page
// store loses nothing and a run from a start goes as the healthy run went.
TEST(SampleGamePlan, StartsRunOnIntoTheNextStart) {
    HealthyRun& p = prepared_on_the_sample_disc();
    ASSERT_TRUE(p.ok) << p.why;
    ASSERT_GT(p.starts.size(), size_t{kSampleKeyEvery + 2});
    const size_t last = p.starts.size() - 2;
    // A key, the start after it, one deep in its group, the last before the
    // next key, and the last pair.
    const size_t picks[] = {0, 1, kSampleKeyEvery / 2, kSampleKeyEvery - 1, kSampleKeyEvery, last};
    SnapshotStream after{};
    for (size_t index : picks) {
        SCOPED_TRACE("start " + std::to_string(index) + " at field " + std::to_string(p.starts[index].field));
        fuzz_quiet = true;
        FuzzScope scope(p.saves, 0);
        const DamagedRun run{static_cast<int>(index), p.starts[index + 1].field - p.starts[index].field};
        sample_game_put_store(p, run, nullptr);
        const std::string broken = sample_game_run(p, run, false, &after);
        fuzz_quiet = false;
        ASSERT_EQ(broken, "");
        ASSERT_TRUE(sample_assemble_start(p, index + 1));
        ASSERT_EQ(after.size, p.scratch.size);
        size_t differ = 0;
        while (differ < after.size && after.data[differ] == p.scratch.data[differ]) differ++;
        EXPECT_EQ(differ, after.size);
    }
    snapshot_stream_free(after);
}

// Every sector of a stream the healthy run read: its run, short or long,
// starts at or before a field that read it and lasts through it; what the
// healthy run was not seen to read (the small files, opened and closed
// within a field) and the store run through the start-up's opens.
TEST(SampleGamePlan, RunsReachTheDamagedPlace) {
    HealthyRun& p = prepared_on_the_sample_disc();
    ASSERT_TRUE(p.ok) << p.why;
    ASSERT_GT(p.startup_field, 0);
    auto covers = [&](const DamagedRun& run, int field) {
        const int from = p.starts[run.start].field;
        return from <= field && field < from + run.fields;
    };
    struct Case {
        const char* what;
        bool read_by_stream;  // the healthy run's open files show its reads
    };
    const Case cases[] = {{"strdir", false}, {"pgroup", false}, {"dispcfg", false},
                          {"stream0", true}, {"stream1", true},  {"store", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t what = index_of(c.what);
        const uint32_t sectors = what < kSampleDiscFiles ? p.files[what].sectors : 1;
        int reached = 0;
        for (uint32_t sector = 0; sector < sectors; sector++) {
            const DamagedRun run =
                sample_game_plan_run(p, what, 0, sector * kSampleSectorBytes + 7, /*to_record_end=*/sector % 2 == 1);
            ASSERT_LT(static_cast<size_t>(run.start), p.starts.size());
            ASSERT_GE(run.fields, 1);
            ASSERT_LE(run.fields, kSampleMaxFields);
            std::vector<int> reads;
            for (const HealthyRead& read : p.reads)
                if (what < kSampleDiscFiles && read.file == p.files[what].index && read.first <= sector &&
                    sector <= read.last)
                    reads.push_back(read.field);
            if (reads.empty()) {
                EXPECT_TRUE(covers(run, p.startup_field)) << "sector " << sector;
                continue;
            }
            EXPECT_TRUE(covers(run, reads.front())) << "sector " << sector;
            reached++;
        }
        if (c.read_by_stream) EXPECT_GT(reached, 0);
    }
}

// The first sector of each record of a stream (records end at a subheader's
// end-of-record or end-of-file mark): a short run ends a few fields after
// the field that read it; a long run lasts until the field that read the
// record's end came (if the healthy run came to it), or for the bound when
// that is further.
TEST(SampleGamePlan, LongRunsLastUntilTheRecordIsIn) {
    HealthyRun& p = prepared_on_the_sample_disc();
    ASSERT_TRUE(p.ok) << p.why;
    const size_t what = index_of("stream1");
    const DamagedFile& file = p.files[what];
    auto ends_record = [&](uint32_t sector) {
        return (p.pristine[(uint64_t{file.lsn} + sector) * kRawSectorSize + 18] & 0x81) != 0;
    };
    auto first_read = [&](uint32_t sector, int from) {
        for (const HealthyRead& read : p.reads)
            if (read.file == file.index && read.field >= from && read.first <= sector && sector <= read.last)
                return read.field;
        return -1;
    };
    int records = 0, bounded = 0;
    for (uint32_t sector = 0; sector < file.sectors; sector++) {
        if (sector > 0 && !ends_record(sector - 1)) continue;
        uint32_t end = sector;
        while (end + 1 < file.sectors && !ends_record(end)) end++;
        const int came = first_read(sector, 0);
        if (came < 0) continue;
        const int ended = first_read(end, came);
        SCOPED_TRACE("record of sectors " + std::to_string(sector) + "-" + std::to_string(end));
        const DamagedRun shorter = sample_game_plan_run(p, what, 0, sector * kSampleSectorBytes, false);
        const DamagedRun longer = sample_game_plan_run(p, what, 0, sector * kSampleSectorBytes, true);
        EXPECT_EQ(shorter.start, longer.start);
        const int from = p.starts[shorter.start].field;
        EXPECT_LE(from, came);
        EXPECT_EQ(from + shorter.fields, came + 1 + kSampleFieldsAfterRead);
        EXPECT_LE(shorter.fields, kSampleSnapshotGap + kSampleFieldsAfterRead);
        if (ended < 0) {
            // The healthy run never came to the record's end.
            EXPECT_EQ(longer.fields, shorter.fields);
        } else if (ended + 1 + kSampleFieldsAfterRead - from <= kSampleMaxFields) {
            EXPECT_EQ(from + longer.fields, ended + 1 + kSampleFieldsAfterRead);
        } else {
            EXPECT_EQ(longer.fields, kSampleMaxFields);
            bounded++;
        }
        records++;
    }
    EXPECT_GT(records, 1);
    EXPECT_LT(bounded, records) << "every record's end lies beyond the bound";
}

}  // namespace
