// Dumps packed into one file (--pack-dumps): each frame, show or memory dump
// is kept as the 4 KiB blocks in which it differs from the dump of its kind
// before it, each block run-length coded in 32-bit units. A run of
// hundreds of fields then writes megabytes where the dumps as files would
// take gigabytes, and every byte of every dump can still be read back.
//
// A pack is a row of records: a run's start ('R' and "MDPACK1"), then its
// dumps ('D': the name's length, the name, the size, the block count and
// the blocks, each its number, its coded length and its code), little-endian.
// Within a run a dump's blocks are taken over the last dump of its kind (the
// name up to its first '_': "frame", "show", "ram") of the same size, else
// over zeros; a later run in the same saves folder appends its records, and
// a name it dumps again stands for its last dump, as a file written again
// would.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kDumpPackBlock = 4096;

// "frame" for "frame_000012.bmp".
std::string dump_pack_kind(const std::string& name);

// A run's first record.
void dump_pack_encode_run_start(std::vector<uint8_t>& out);
// Appends the record of the dump `name` (1 to 255 bytes) holding `bytes`,
// kept as what differs from `previous`, the last dump of its kind in this
// run (empty for none).
void dump_pack_encode(const std::string& name, const std::vector<uint8_t>& bytes,
                      const std::vector<uint8_t>& previous, std::vector<uint8_t>& out);

struct DumpPackEntry {
    std::string name;
    size_t record;  // where its record starts in the pack
    uint32_t size;  // the dump's size
    size_t run;     // which run wrote it (0 the first)
};

struct DumpPack {
    std::vector<uint8_t> bytes;
    std::vector<DumpPackEntry> entries;  // in the order written
};

// Reads the records of `bytes` (which it keeps). False, with what is wrong
// in `error`, for anything that is not a whole pack: a record cut short (a
// run that ended while writing), a block out of its dump, a code that does
// not fill its block; the entries before it stay readable.
bool dump_pack_parse(std::vector<uint8_t> bytes, DumpPack& pack, std::string& error);

// Rebuilds the dumps of a pack, quickest in the order written: it keeps the
// last dump it rebuilt of each kind and goes on from there.
struct DumpPackReader {
    const DumpPack* pack = nullptr;
    struct Kind {
        std::string kind;
        size_t run = 0;
        long last = -1;  // the entry `bytes` holds, -1 none
        std::vector<uint8_t> bytes;
    };
    std::vector<Kind> kinds;
};

// The bytes of entry `index` (valid until the next call for its kind).
// False, with `error`, when its record or one before it does not decode.
bool dump_pack_read(DumpPackReader& reader, size_t index, const std::vector<uint8_t>*& bytes, std::string& error);
