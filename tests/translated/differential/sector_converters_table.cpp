// The sector sample converters: a source sector of sound data merged in
// place into a destination sector, group by group, taking the parameters
// of one parity and ORing the samples. The expected sectors are built here
// byte by byte from the sound group's layout, and the merged groups are
// decoded as the audio device decodes them: the units brought in sound as
// the source's, the others as the destination's.
#include <cstdint>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/audio/adpcm_reference.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace sector_converters_table {
namespace {

constexpr uint32_t kOdd = 0x107f38, kEven = 0x107ff8;
constexpr uint32_t kBlock = 0x10000;  // the merge block: source, destination
constexpr uint32_t kSource = 0x10100, kDestination = 0x10c00;
constexpr uint32_t kSector = 2304, kGroup = 128, kGroups = 18;
constexpr uint32_t kEnd = 0x12000;  // the last sector ends at 0x11500: what follows must stay

using Sector = std::vector<uint8_t>;

Sector read_sector(uint32_t at) {
    Sector s(kSector);
    cpu_copy_from_memory(s.data(), at, kSector);
    return s;
}
void write_sector(uint32_t at, const Sector& s) { cpu_copy_to_memory(at, s.data(), static_cast<uint32_t>(s.size())); }

void set_block(uint32_t source, uint32_t destination) {
    cpu_write32(kBlock, source);
    cpu_write32(kBlock + 4, destination);
}

// Random sectors; in some states the source and destination overlap or
// are the same sector.
void state(const Routine&, const Round& round, Generator& g) {
    for (uint32_t a = kBlock; a < kEnd; a += 4) cpu_write32(a, g.any());
    uint32_t source = kSource, destination = kDestination;
    if (round.number % 7 == 5) destination = source;
    if (round.number % 7 == 6) destination = source + 4 * (1 + g.below(8));
    set_block(source, destination);
    cpu.d[0] = static_cast<int32_t>(kBlock);
}

// What a merge must give, from the layout of a group: parameter bytes of
// the chosen parity copied, the other parity kept, every sample byte ORed.
Sector expected_merge(const Sector& source, const Sector& destination, bool odd) {
    Sector out = destination;
    for (uint32_t g = 0; g < kGroups; g++) {
        for (uint32_t i = 0; i < kGroup; i++) {
            const uint32_t at = g * kGroup + i;
            if (i < 16) {
                if ((i & 1) == (odd ? 1u : 0u)) out[at] = source[at];
            } else {
                out[at] = static_cast<uint8_t>(destination[at] | source[at]);
            }
        }
    }
    return out;
}

Snapshot run(uint32_t entry, bool interpreted) {
    call_state(kBlock, 0x11111111);
    return run_call(entry, interpreted);
}

void expect_kept(const Snapshot& end) {
    EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kBlock);
    EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
    for (int r = 2; r < 8; r++) EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[r]), 0x1000u * r + 0x11) << "D" << r;
    for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
    EXPECT_EQ(end.cpu.a[7], kStackTop);
}

// A crafted sector: `fill` everywhere, with a few bytes set at a group's
// edges.
struct Poke {
    uint32_t at;
    uint8_t value;
};
Sector crafted(uint8_t fill, const std::vector<Poke>& pokes) {
    Sector s(kSector, fill);
    for (const Poke& p : pokes) s[p.at] = p.value;
    return s;
}

struct MergeCase {
    const char* what;
    Sector source, destination;
};

std::vector<MergeCase> merge_cases() {
    Sector counting(kSector);
    for (uint32_t i = 0; i < kSector; i++) counting[i] = static_cast<uint8_t>(i * 37 + 11);
    return {
        {"into silence", counting, Sector(kSector, 0)},
        {"a silent source: parameters cleared, samples kept", Sector(kSector, 0), counting},
        {"nibbles meet", crafted(0x0F, {}), crafted(0x70, {})},
        {"group edges",
         crafted(0x00, {{0, 0x81}, {1, 0x82}, {15, 0x8F}, {16, 0x01}, {127, 0x10}, {128, 0x91}, {129, 0x92},
                        {143, 0x9F}, {144, 0x02}, {2175, 0x20}, {2176, 0xA1}, {2177, 0xA2}, {2191, 0xAF},
                        {2192, 0x03}, {2303, 0x30}}),
         crafted(0x00, {{0, 0x11}, {1, 0x12}, {14, 0x1E}, {15, 0x1F}, {16, 0x40}, {127, 0x04}, {128, 0x21},
                        {143, 0x2F}, {2176, 0x31}, {2191, 0x3F}, {2303, 0x03}})},
        {"full bytes", Sector(kSector, 0xFF), Sector(kSector, 0x5A)},
    };
}

// Every byte of the destination is what the layout says; the source, the
// block and the bytes after the sector stay.
void merge_follows_the_group_layout() {
    in_both_modes([](bool interpreted) {
        for (const bool odd : {true, false}) {
            for (const MergeCase& c : merge_cases()) {
                SCOPED_TRACE(std::string(c.what) + (odd ? ", odd" : ", even"));
                cpu_fill_memory(kBlock, 0xE5, kEnd - kBlock);
                write_sector(kSource, c.source);
                write_sector(kDestination, c.destination);
                set_block(kSource, kDestination);
                const Snapshot end = run(odd ? kOdd : kEven, interpreted);
                ASSERT_EQ(end.fatal, "");
                const Sector merged = read_sector(kDestination);
                const Sector want = expected_merge(c.source, c.destination, odd);
                for (uint32_t i = 0; i < kSector; i++)
                    ASSERT_EQ(merged[i], want[i]) << "byte " << i << " (group " << i / kGroup << ")";
                EXPECT_EQ(read_sector(kSource), c.source);
                for (uint32_t a = kDestination + kSector; a < kDestination + kSector + 64; a++)
                    ASSERT_EQ(cpu_read8(a), 0xE5) << "after the sector at +" << a - kDestination;
                EXPECT_EQ(cpu_read32(kBlock), kSource);
                EXPECT_EQ(cpu_read32(kBlock + 4), kDestination);
                expect_kept(end);
            }
        }
    });
}

// The stated cases: 0x0F into 0x70 gives 0x7F; a sector merged into itself
// is unchanged.
void merge_edge_cases() {
    in_both_modes([](bool interpreted) {
        for (const bool odd : {true, false}) {
            SCOPED_TRACE(odd ? "odd" : "even");
            write_sector(kSource, Sector(kSector, 0x0F));
            write_sector(kDestination, Sector(kSector, 0x70));
            set_block(kSource, kDestination);
            ASSERT_EQ(run(odd ? kOdd : kEven, interpreted).fatal, "");
            const Sector merged = read_sector(kDestination);
            EXPECT_EQ(merged[16], 0x7F);
            EXPECT_EQ(merged[2303], 0x7F);
            EXPECT_EQ(merged[odd ? 1 : 0], 0x0F);
            EXPECT_EQ(merged[odd ? 0 : 1], 0x70);

            Sector self(kSector);
            for (uint32_t i = 0; i < kSector; i++) self[i] = static_cast<uint8_t>(i ^ (i >> 5));
            write_sector(kSource, self);
            set_block(kSource, kSource);
            ASSERT_EQ(run(odd ? kOdd : kEven, interpreted).fatal, "");
            EXPECT_EQ(read_sector(kSource), self);
        }
    });
}

// Stereo 4-bit groups decoded as the audio device decodes them: with the
// destination silent in the units brought in (zero nibbles) and the source
// silent in the others, the merged sector plays the source's channel of
// that parity and the destination's other channel, sample for sample.
void merged_groups_decode_to_both_sounds() {
    const uint8_t kStereo = 0x05;  // stereo, 18.9 kHz, 4-bit
    // Keeps the nibbles of one parity of units (odd: high nibbles).
    auto only = [](const Sector& s, bool odd_units) {
        Sector out = s;
        for (uint32_t g = 0; g < kGroups; g++)
            for (uint32_t i = 16; i < kGroup; i++) out[g * kGroup + i] &= odd_units ? 0xF0 : 0x0F;
        return out;
    };
    in_both_modes([&](bool interpreted) {
        for (const bool odd : {true, false}) {
            SCOPED_TRACE(odd ? "odd" : "even");
            const std::vector<uint8_t> groups_a = reference_groups(kGroups, 7);
            const std::vector<uint8_t> groups_b = reference_groups(kGroups, 8);
            const Sector source = only(Sector(groups_a.begin(), groups_a.end()), odd);
            const Sector destination = only(Sector(groups_b.begin(), groups_b.end()), !odd);
            write_sector(kSource, source);
            write_sector(kDestination, destination);
            set_block(kSource, kDestination);
            ASSERT_EQ(run(odd ? kOdd : kEven, interpreted).fatal, "");
            const Sector merged = read_sector(kDestination);
            ReferenceHistory hm, hs, hd;
            std::vector<int16_t> ml, mr, sl, sr, dl, dr;
            for (uint32_t g = 0; g < kGroups; g++) {
                reference_decode_group(merged.data() + g * kGroup, kStereo, hm, ml, mr);
                reference_decode_group(source.data() + g * kGroup, kStereo, hs, sl, sr);
                reference_decode_group(destination.data() + g * kGroup, kStereo, hd, dl, dr);
            }
            ASSERT_EQ(ml.size(), 18u * 4 * 28);
            EXPECT_EQ(odd ? mr : ml, odd ? sr : sl) << "the channel brought in";
            EXPECT_EQ(odd ? ml : mr, odd ? dl : dr) << "the channel kept";
        }
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "sector_converters",
        .compared = {{kBlock, kEnd}, {kStackTop - 0x100, kStackTop}},
        .state = state,
        .routines = {{"merge_odd_sound_units", kOdd}, {"merge_even_sound_units", kEven}},
        .rounds = 21,
        .sweep_rounds = 2,
        .sweep_points = 120,
        .fatal_is_a_fault = true,
        .cases = {{"MergeFollowsTheGroupLayout", merge_follows_the_group_layout},
                  {"MergeEdgeCases", merge_edge_cases},
                  {"MergedGroupsDecodeToBothSounds", merged_groups_decode_to_both_sounds}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace sector_converters_table
}  // namespace differential
