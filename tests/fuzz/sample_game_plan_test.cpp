// The sample game target's plan: the starts it keeps of the healthy run put
// together into the very machine the healthy run had, and each damaged run
// starts before the game reads the damaged place and lasts until the game
// has taken in its record, within the bound of fields; the healthy run,
// played with input, reads every kind of data the game takes from the disc
// and the store file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/host.h"
#include "disc/disc_builder.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/sample_game_plan.h"
#include "machine/dispatch.h"
#include "os9/device.h"
#include "os9/nvr_files.h"
#include "os9/path.h"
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
// store loses nothing and a run from a start goes as the healthy run went,
// with its input and, where the game reads the store, the store file as it
// was there; also when an earlier run left the game's calendar started at
// the host's time (the game seeds its random numbers from the time), when
// an earlier test left a dispatch table of its own and another data area
// behind, a device table with an audio device of its own, or the store
// file held back for the run with a failure noted against it.
TEST(SampleGamePlan, StartsRunOnIntoTheNextStart) {
    HealthyRun& p = prepared_on_the_sample_disc();
    dispatch_build_table_from(nullptr, 0);
    dispatch_state.expected_a6 = 0x8000;
    struct KeptHost {
        HostState saved = host_state;
        ~KeptHost() { host_state = saved; }
    } kept;
    host_state.game_time_start = static_cast<int64_t>(std::time(nullptr));
    DeviceEntry recording_audio{};
    recording_audio.name = "audio";
    recording_audio.path_type = kPathAudio;
    device_register(recording_audio);
    nvr_file_hold(kSampleStoreFile, "an earlier test's refusal", "FILE IN USE");
    nvr_file_note_failure(kSampleStoreFile, "an earlier test's refusal", "FILE IN USE");
    ASSERT_TRUE(p.ok) << p.why;
    ASSERT_GT(p.starts.size(), size_t{kSampleKeyEvery + 2});
    const size_t last = p.starts.size() - 2;
    // A key, the start after it, one deep in its group, the last before the
    // next key, and the last pair; and the start before each read of the
    // store (the one after the new game is saved finds it changed).
    std::vector<size_t> picks = {0, 1, kSampleKeyEvery / 2, kSampleKeyEvery - 1, kSampleKeyEvery, last};
    for (const HealthyRead& read : p.reads) {
        if (read.file != kSampleStoreRead) continue;
        size_t index = 0;
        while (index + 1 < p.starts.size() && p.starts[index + 1].field <= read.field) index++;
        picks.push_back(std::min(index, last));
    }
    ASSERT_GT(picks.size(), size_t{7}) << "the store is read more than once";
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

// Every sector of a file the healthy run read, and the store: its run,
// short or long, starts at or before a field that read it and lasts
// through it; what the game never reads (the files only drivers of their
// own name) runs through the start-up's opens.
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
        bool read;  // by the game in the healthy run
    };
    const Case cases[] = {{"strdir", true},  {"pgroup", false},  {"dispcfg", false}, {"stream0", true},
                          {"stream1", true}, {"stream4", true}, {"store", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t what = index_of(c.what);
        const int32_t file = what < kSampleDiscFiles ? p.files[what].index : kSampleStoreRead;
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
                if (read.file == file && read.first <= sector && sector <= read.last) reads.push_back(read.field);
            if (reads.empty()) {
                EXPECT_TRUE(covers(run, p.startup_field)) << "sector " << sector;
                continue;
            }
            EXPECT_TRUE(covers(run, reads.front())) << "sector " << sector;
            reached++;
        }
        EXPECT_EQ(reached > 0, c.read);
    }
}

// The first sector of each record of a stream (records end at a subheader's
// end-of-record or end-of-file mark): a short run ends a few fields after
// the field that read it; a long run lasts until the field that read the
// record's end came (if the healthy run came to it), or for the bound when
// that is further. The streamed scenes' records take longer than the
// bound, the map's scenes' much less.
TEST(SampleGamePlan, LongRunsLastUntilTheRecordIsIn) {
    HealthyRun& p = prepared_on_the_sample_disc();
    ASSERT_TRUE(p.ok) << p.why;
    int records = 0, bounded = 0;
    for (const char* stream : {"stream1", "stream4"}) {
        SCOPED_TRACE(stream);
        const size_t what = index_of(stream);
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
    }
    EXPECT_GT(records, 1);
    EXPECT_LT(bounded, records) << "every record's end lies beyond the bound";
}

// The first sector of piece `piece` of item `item` of a stream, as the
// sample disc lays its items out (each item's pieces' fills in order).
uint32_t piece_sector(const SampleDiscDescription& disc, const std::string& stream, const std::string& item,
                      size_t piece) {
    for (const SampleStream& s : disc.streams) {
        if (s.name != stream) continue;
        uint32_t sector = 0;
        for (const SampleItem& i : s.items) {
            for (size_t k = 0; k < i.pieces.size(); k++) {
                if (i.name == item && k == piece) return sector;
                for (int fill : i.pieces[k].fills) sector += static_cast<uint32_t>(fill);
            }
        }
    }
    ADD_FAILURE() << "no piece " << piece << " of " << stream << " " << item;
    return 0;
}

// The kinds of data the game takes from the disc, each where the sample
// disc carries it, and the store file: the healthy run reads each; a run
// planned for damage there, short and long, starts before the read and
// reads the damaged sector itself (the input replayed from its start as the
// healthy run had it); and with the damage written, translated and on the
// interpreter, the run ends without a fault.
TEST(SampleGamePlan, EachKindOfGameDataIsReadAndItsDamageReached) {
    HealthyRun& p = prepared_on_the_sample_disc();
    ASSERT_TRUE(p.ok) << p.why;
    const SampleDiscDescription disc = sample_read_description(sample_description_path());
    struct Case {
        const char* kind;
        const char* file;
        const char* item;  // none: the file from its start
        size_t piece;
    };
    const Case cases[] = {
        {"the stream directory", "strdir", nullptr, 0},
        {"the map's scene directory", "stream0", "dir4", 0},
        {"the saved-game screen's colours and tree", "stream0", "sgs", 0},
        {"a scene's scripts and entry trees", "stream0", "scene", 2},
        {"the player's animation blocks", "stream0", "scene", 3},
        {"the item page's tree", "stream0", "itemsc", 1},
        {"a piece group's entry tree", "stream0", "it00", 0},
        {"a picture scene's pictures", "stream1", "intro", 1},
        {"a full-screen sequence's pictures", "stream1", "seq1", 0},
        {"the new game's scene resources", "stream4", "s0507", 1},
        {"the scene with actors' resources", "stream4", "s0707", 1},
        {"the scene south of the first's pictures", "stream4", "s0508", 0},
        {"the store file", kSampleStoreFile, nullptr, 0},
    };
    constexpr uint32_t kIntoData = 8 + 16;  // past the subheader, into the sector's data
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const size_t what = index_of(c.file);
        const int32_t file = what < kSampleDiscFiles ? p.files[what].index : kSampleStoreRead;
        const uint32_t sector = c.item ? piece_sector(disc, c.file, c.item, c.piece) : 0;
        const uint32_t offset = what < kSampleDiscFiles ? sector * kSampleSectorBytes + kIntoData : 16;
        int first_read = -1;
        for (const HealthyRead& read : p.reads)
            if (read.file == file && read.first <= sector && sector <= read.last) {
                first_read = read.field;
                break;
            }
        ASSERT_GE(first_read, 0) << "the healthy run never read sector " << sector;
        for (const bool to_record_end : {false, true}) {
            const DamagedRun run = sample_game_plan_run(p, what, 0, offset, to_record_end);
            EXPECT_LE(p.starts[run.start].field, first_read);
            EXPECT_LE(run.fields, kSampleMaxFields);
            std::vector<HealthyRead> reads;
            fuzz_quiet = true;
            std::string broken;
            {
                FuzzScope scope(p.saves, 0);
                sample_game_put_store(p, run, nullptr);
                broken = sample_game_run(p, run, false, nullptr, &reads);
            }
            fuzz_quiet = false;
            EXPECT_EQ(broken, "");
            bool reached = false;
            for (const HealthyRead& read : reads)
                reached = reached || (read.file == file && read.first <= sector && sector <= read.last);
            EXPECT_TRUE(reached) << (to_record_end ? "long" : "short") << " run from field "
                                 << p.starts[run.start].field << " for " << run.fields << " fields";
        }
        for (const uint8_t mode : {uint8_t{0x00}, uint8_t{0x80}}) {
            std::vector<uint8_t> input = {static_cast<uint8_t>(mode | what),     static_cast<uint8_t>(offset >> 24),
                                          static_cast<uint8_t>(offset >> 16), static_cast<uint8_t>(offset >> 8),
                                          static_cast<uint8_t>(offset)};
            input.insert(input.end(), 64, 0xA5);
            fuzz_quiet = true;
            const std::string broken = fuzz_sample_game(input.data(), input.size());
            fuzz_quiet = false;
            EXPECT_EQ(broken, "") << (mode ? "interpreted" : "translated");
        }
    }
}

}  // namespace
