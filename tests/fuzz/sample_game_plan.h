// What the sample game target keeps of the healthy run (snapshots before
// the fields that read the disc, and which sectors each field read) and how
// it chooses a damaged run's start and length from them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/snapshot_stream.h"
#include "disc/image.h"

constexpr const char* kSampleDamaged[] = {"strdir",  "pgroup",  "scripts", "dispcfg", "stream0",
                                          "stream1", "stream2", "stream3", "stream4", "stream5"};
constexpr size_t kSampleDiscFiles = sizeof kSampleDamaged / sizeof kSampleDamaged[0];
// A disc file's damaged bytes are its sectors from their subheaders on.
constexpr uint32_t kSampleSectorBytes = kRawSectorSize - 16;
// Index kSampleDiscFiles (and above) damages the store file.
constexpr const char* kSampleStoreFile = "nvr_mdeep.nvri";
// The healthy run: its length (on through the streamed and picture scenes),
// the field after which its store file is taken, the least distance of two
// snapshots and the files small enough to count as read whole.
constexpr int kSampleHealthyFields = 2500;
constexpr int kSampleStoreField = 9;
constexpr int kSampleSnapshotGap = 6;
constexpr uint32_t kSampleWholeFileSectors = 16;
// An open file's position that moves forward by no more than this in a
// field was read over; a longer move is a seek.
constexpr uint32_t kSampleReadBytes = 64 * 1024;
// A damaged run goes on this many fields after the one that read the
// damaged place (the game parses, shows or plays what it read), and never
// runs longer than the last bound (a run of damaged store reaches past the
// store's field from the first start).
constexpr int kSampleFieldsAfterRead = 4;
constexpr int kSampleMaxFields = kSampleStoreField + 1 + kSampleFieldsAfterRead;

// The sectors [first, last] of the disc file `file` (its index in the
// disc's file table) that the healthy run read in `field`.
struct SampleRead {
    int field;
    int32_t file;
    uint32_t first, last;
};
// A snapshot taken before `field` ran: whole (a key), or the pages in
// which it differs from the start before it (one start after another differs
// in a few pages of the game's memory).
struct SampleStart {
    int field;
    uint64_t size;
    bool key;
    std::vector<uint32_t> pages;
    std::vector<uint8_t> bytes;  // the pages' bytes in order, or the whole snapshot
};
constexpr uint32_t kSamplePageBytes = 4096;
constexpr int kSampleKeyEvery = 16;
struct SampleFile {
    int32_t index = -1;
    uint32_t lsn = 0;
    uint32_t sectors = 0;
};

struct SamplePrepared {
    bool ok = false;
    std::string why;
    std::string image;              // the working copy the runs read
    std::string saves;
    std::vector<uint8_t> pristine;  // the whole image, to undo each run's damage
    std::vector<uint8_t> store;     // the store file as the healthy run left it
    SampleFile files[kSampleDiscFiles];
    std::vector<SampleStart> starts;  // in field order, the first before field 0
    std::vector<SampleRead> reads;    // in field order
    SnapshotStream scratch{};         // a start put together, as large as the largest
};

// Keeps `snapshot` as the next start; the last start's snapshot is `last`
// (empty for the first).
void sample_keep_start(SamplePrepared& p, int field, const SnapshotStream& snapshot, const SnapshotStream& last);
// Puts start `index` together in p.scratch; false when it cannot be had.
bool sample_assemble_start(SamplePrepared& p, size_t index);

// The healthy run, played once per process on first use.
SamplePrepared& sample_game_prepared();

// A damaged run: the start it restores and the fields it runs.
struct SampleRun {
    int start = 0;
    int fields = 0;
};
// For damage to `what` (an index of kSampleDamaged, or the store) at
// `offset`: the `pick`th field (modulo their count) that read the damaged
// sector, from the last start before it.
SampleRun sample_game_plan_run(const SamplePrepared& p, size_t what, int pick, uint32_t offset);
