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
// Index kSampleDiscFiles (and above) damages the store file; the healthy
// run's reads of it are noted under this file index.
constexpr const char* kSampleStoreFile = "nvr_mdeep.nvri";
constexpr int32_t kSampleStoreRead = -2;
// The healthy run's pointer input, in the program's --script form (the
// field counts are the run's): on the saved-game screen two presses on the
// box the pointer rests on type a name, a press on the box that ends the
// entry saves a new game into the first slot and one on the load box loads
// it; in its first scene the player walks, the item screen opens and closes
// by its exit box, and the walks lead over the scenes' edges east, into the
// scene with actors, back west onto the trigger band of the scene that
// plays a full-screen sequence, and south. On the way the game reads every
// data file of the disc and the store file.
constexpr const char* kSampleHealthyScript =
    "1740:R:10,1755:1:3,1765:L:10,1800:1:3,1820:1:3,1840:R:20,1870:1:3,2000:R:10,2020:1:3,"
    "2200:R:10,2240:U:10,2280:L:10,2330:2:3,2420:R:33,2460:1:3,2520:R:10,2600:R:160,2860:L:160,"
    "3040:R:160,3240:R:160,3600:L:100,3760:L:200,4000:L:260,4400:L:100,5160:R:160,5400:D:160";
// The healthy run: its length (until the scene south of the first is in
// view), the least distance of two snapshots and the files small enough to
// count as read whole.
constexpr int kSampleHealthyFields = 5640;
constexpr int kSampleSnapshotGap = 4;
constexpr uint32_t kSampleWholeFileSectors = 16;
// A damaged run goes on this many fields after the one that read the
// damaged place or the end of its record (the game parses, shows or plays
// what it read), and never runs longer than the bound (a picture of 40
// sectors comes in 27 fields).
constexpr int kSampleFieldsAfterRead = 3;
constexpr int kSampleMaxFields = 48;

// The sectors [first, last] of the disc file `file` (its index in the
// disc's file table) that the healthy run read in `field`; for the store
// file (kSampleStoreRead), that it was read.
struct HealthyRead {
    int field;
    int32_t file;
    uint32_t first, last;
};
// A snapshot taken before `field` ran: whole (a key), or the pages in
// which it differs from the start before it (one start after another differs
// in a few pages of the game's memory).
struct HealthyStart {
    int field;
    uint64_t size;
    bool key;
    std::vector<uint32_t> pages;
    std::vector<uint8_t> bytes;  // the pages' bytes in order, or the whole snapshot
    bool store_present = false;  // the store file then, which the machine's state goes with
    std::vector<uint8_t> store;
};
constexpr uint32_t kSamplePageBytes = 4096;
constexpr int kSampleKeyEvery = 32;  // starts from one key to the next
// A damaged file's place: its index in the disc's file table, its first
// sector and its sectors.
struct DamagedFile {
    int32_t index = -1;
    uint32_t lsn = 0;
    uint32_t sectors = 0;
};

struct HealthyRun {
    bool ok = false;
    std::string why;
    std::string image;              // the working copy the runs read
    std::string saves;
    std::vector<uint8_t> pristine;  // the whole image, to undo each run's damage
    std::vector<uint8_t> store;     // the store file as the healthy run left it (damage starts from it)
    int startup_field = -1;         // the first field that opened disc files
    DamagedFile files[kSampleDiscFiles];
    std::vector<HealthyStart> starts;  // in field order, the first before field 0
    std::vector<HealthyRead> reads;    // in field order
    SnapshotStream scratch{};          // a start put together, as large as the largest
    uint32_t expected_a6 = 0;          // the loaded module's, as its boot set it
};

// Keeps `snapshot` as the next start; the last start's snapshot is `last`
// (empty for the first). False when the host has no room for it.
bool sample_keep_start(HealthyRun& p, int field, const SnapshotStream& snapshot, const SnapshotStream& last);
// Puts start `index` together in p.scratch; false when it cannot be had.
bool sample_assemble_start(HealthyRun& p, size_t index);

// The healthy run, played once per process on first use.
HealthyRun& sample_game_prepared();

// A damaged run: the start it restores and the fields it runs.
struct DamagedRun {
    int start = 0;
    int fields = 0;
};
// For damage to `what` (an index of kSampleDamaged, or the store) at
// `offset`: from the last start before the `pick`th field (modulo their
// count) that read the damaged sector (or the store), on through it, or
// with `to_record_end` through the field that read the end of its record.
DamagedRun sample_game_plan_run(const HealthyRun& p, size_t what, int pick, uint32_t offset, bool to_record_end);

// Puts the store file as it was at the run's start, or `damaged` instead.
void sample_game_put_store(const HealthyRun& p, const DamagedRun& run, const std::vector<uint8_t>* damaged);
// Runs `run` on the working image as it is (damaged or not), the saves
// folder's store file as it is; "" or what went wrong, as the target
// reports it. With `after`, the machine is saved there when the run ends;
// with `reads`, what the run read is noted there as the healthy run notes
// it (its fields counted as the healthy run's). Call inside a FuzzScope.
std::string sample_game_run(HealthyRun& p, const DamagedRun& run, bool interp, SnapshotStream* after,
                            std::vector<HealthyRead>* reads = nullptr);
