// The dump pack: every dump reads back byte for byte, in any order, over
// changes of size, kinds taking turns and runs appended one after another;
// what did not change costs nothing and a flat picture almost nothing; a
// pack cut short or damaged anywhere is refused with what is wrong, and never
// read outside its bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/dump_pack.h"

namespace {
namespace dump_pack_checks {

using Bytes = std::vector<uint8_t>;

Bytes noise(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}
Bytes flat(size_t size, uint8_t value) { return Bytes(size, value); }
Bytes changed(Bytes bytes, size_t at, uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}
// A picture's pixels in 32-bit units: a colour on the left, another on the right.
Bytes halves(size_t units, uint32_t left, uint32_t right) {
    Bytes bytes;
    for (size_t i = 0; i < units; i++) {
        const uint32_t unit = i < units / 2 ? left : right;
        for (int k = 0; k < 4; k++) bytes.push_back(static_cast<uint8_t>(unit >> (8 * k)));
    }
    return bytes;
}

struct Dump {
    std::string name;
    Bytes bytes;
};

// Packs the runs as the program writes them: each run starts anew, each
// dump kept over the last of its kind in that run.
Bytes pack_of(const std::vector<std::vector<Dump>>& runs) {
    Bytes pack;
    for (const std::vector<Dump>& run : runs) {
        dump_pack_encode_run_start(pack);
        std::vector<std::pair<std::string, Bytes>> last;
        for (const Dump& dump : run) {
            Bytes* previous = nullptr;
            for (auto& [kind, bytes] : last)
                if (kind == dump_pack_kind(dump.name)) previous = &bytes;
            if (!previous) previous = &last.emplace_back(dump_pack_kind(dump.name), Bytes{}).second;
            dump_pack_encode(dump.name, dump.bytes, *previous, pack);
            *previous = dump.bytes;
        }
    }
    return pack;
}

TEST(DumpPack, EveryDumpReadsBackWholeInAnyOrder) {
    const Bytes ram = noise(3 * 4096 + 7, 1);
    const std::vector<std::vector<Dump>> runs = {
        {
            {"ram_000001.bin", ram},
            {"frame_000001.bmp", halves(5000, 0xFF102030, 0xFF405060)},
            {"ram_000002.bin", changed(ram, 4096 + 5, 0x99)},         // one byte in the second block
            {"frame_000002.bmp", halves(5000, 0xFF102030, 0xFF405061)},
            {"ram_000003.bin", changed(ram, 4096 + 5, 0x99)},         // as before
            {"show_000001.bmp", flat(1, 7)},
            {"ram_000004.bin", noise(100, 2)},                         // another size: over zeros
            {"ram_000005.bin", changed(noise(100, 2), 99, 0)},         // the last byte, in a part unit
            {"ram_000006.bin", {}},
            {"frame_000003.bmp", flat(4096, 0)},                       // all zeros over another size
            {"ram_000007.bin", flat(4097, 0xAB)},
            {"ram_000007.bin", flat(4097, 0xAC)},                      // the same name again
        },
        {
            // A later run in the same folder: its first dumps are kept
            // whole, not over the earlier run's.
            {"ram_000001.bin", changed(ram, 0, 1)},
            {"frame_000001.bmp", noise(4095, 3)},
            {"ram_000002.bin", changed(changed(ram, 0, 1), 3 * 4096 + 6, 2)},
        },
    };
    DumpPack pack;
    std::string error;
    ASSERT_TRUE(dump_pack_parse(pack_of(runs), pack, error)) << error;
    std::vector<Dump> expected;
    for (const auto& run : runs) expected.insert(expected.end(), run.begin(), run.end());
    ASSERT_EQ(pack.entries.size(), expected.size());
    for (const bool backwards : {false, true}) {
        DumpPackReader reader;
        reader.pack = &pack;
        for (size_t n = 0; n < expected.size(); n++) {
            const size_t i = backwards ? expected.size() - 1 - n : n;
            SCOPED_TRACE(expected[i].name + (backwards ? " backwards" : ""));
            const Bytes* bytes = nullptr;
            ASSERT_TRUE(dump_pack_read(reader, i, bytes, error)) << error;
            EXPECT_EQ(pack.entries[i].name, expected[i].name);
            EXPECT_EQ(*bytes, expected[i].bytes);
        }
    }
    // Every dump alone, with a fresh reader each time.
    for (size_t i = 0; i < expected.size(); i += 3) {
        DumpPackReader reader;
        reader.pack = &pack;
        const Bytes* bytes = nullptr;
        ASSERT_TRUE(dump_pack_read(reader, i, bytes, error)) << error;
        EXPECT_EQ(*bytes, expected[i].bytes) << expected[i].name;
    }
}

// What a dump costs in the pack beyond its record's head (the type, the
// name, the size and the block count).
size_t cost(const Bytes& bytes, const Bytes& previous) {
    Bytes record;
    dump_pack_encode("ram_000001.bin", bytes, previous, record);
    return record.size() - (2 + 14 + 8);
}

TEST(DumpPack, WhatDidNotChangeCostsNothingAndAFlatPictureAlmostNothing) {
    const Bytes memory = noise(2 << 20, 4);
    EXPECT_EQ(cost(memory, memory), 0u);
    EXPECT_EQ(cost(flat(2 << 20, 0), {}), 0u) << "zeros, over no dump before";
    EXPECT_LE(cost(changed(memory, 123456, 0), memory), 8 + 2 + 4096u) << "one block";
    const Bytes picture = halves(768 * 280, 0xFF000000, 0xFF7F7F7F);  // a frame's pixels
    EXPECT_LT(cost(picture, {}), picture.size() / 100);
    EXPECT_LT(cost(halves(768 * 280, 0xFF010101, 0xFF808080), picture), picture.size() / 100) << "a fade's step";
    // Noise is kept as it is, with a few bytes a block besides.
    EXPECT_LT(cost(memory, {}), memory.size() + memory.size() / 100);
}

TEST(DumpPack, APackCutShortOrDamagedIsRefusedAndNeverReadOutside) {
    const Bytes whole = pack_of({{{"ram_000001.bin", noise(5000, 5)},
                                  {"ram_000002.bin", changed(noise(5000, 5), 4500, 0)},
                                  {"frame_000001.bmp", halves(300, 1, 2)}}});
    DumpPack pack;
    std::string error;
    ASSERT_TRUE(dump_pack_parse(whole, pack, error)) << error;
    // Cut anywhere but between records: refused, the dumps before the cut kept.
    for (size_t size = 1; size < whole.size(); size++) {
        const bool between = size == 8 || (size > 8 && [&] {
            for (const DumpPackEntry& entry : pack.entries)
                if (entry.record == size) return true;
            return false;
        }());
        DumpPack cut;
        error.clear();
        EXPECT_EQ(dump_pack_parse(Bytes(whole.begin(), whole.begin() + static_cast<long>(size)), cut, error), between)
            << "cut at " << size << ": " << error;
        if (!between) {
            EXPECT_NE(error, "") << size;
        }
    }
    // Each byte changed: refused, or read into dumps of the sizes the pack says.
    for (size_t at = 0; at < whole.size(); at++) {
        for (const uint8_t value : {uint8_t{0}, uint8_t{0xFF}, static_cast<uint8_t>(whole[at] ^ 0x80)}) {
            DumpPack damaged;
            if (!dump_pack_parse(changed(whole, at, value), damaged, error)) continue;
            DumpPackReader reader;
            reader.pack = &damaged;
            for (size_t i = 0; i < damaged.entries.size(); i++) {
                const Bytes* bytes = nullptr;
                if (dump_pack_read(reader, i, bytes, error)) {
                    EXPECT_EQ(bytes->size(), damaged.entries[i].size);
                }
            }
        }
    }
    const struct {
        const char* what;
        Bytes pack;
        const char* error;
    } kRefused[] = {
        {"no run first", Bytes{'D', 1, 'x', 0, 0, 0, 0, 0, 0, 0, 0}, "not a dump pack's record at byte 0"},
        {"another mark", Bytes{'R', 'M', 'D', 'P', 'A', 'C', 'K', '2'}, "not a dump pack's run at byte 0"},
        {"a block past the size",
         Bytes{'R', 'M', 'D', 'P', 'A', 'C', 'K', '1', 'D', 1, 'r', 4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0,
               0x81, 0x80, 1, 2, 3, 4},
         "block out of place (1)"},
        {"a code that fills less than its block",
         Bytes{'R', 'M', 'D', 'P', 'A', 'C', 'K', '1', 'D', 1, 'r', 8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0,
               0x01, 0x00, 1, 2, 3, 4},
         "whose code does not fill it"},
        {"a code that fills more than its block",
         Bytes{'R', 'M', 'D', 'P', 'A', 'C', 'K', '1', 'D', 1, 'r', 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0,
               0x02, 0x80, 1, 2, 3, 4},
         "whose code does not fill it"},
    };
    for (const auto& c : kRefused) {
        DumpPack refused;
        error.clear();
        EXPECT_FALSE(dump_pack_parse(c.pack, refused, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace dump_pack_checks
}  // namespace
