// Damaged discs and random real-time plays: flipped bytes in the label, the
// path table and the directory records, wrong sizes and cut images must
// open or fail cleanly, and every file they list must read; plays with
// random control blocks, lists and subheaders must run their sectors without
// touching host memory outside the emulated block (the sanitizer builds
// check that).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "disc/cdfm.h"
#include "disc/disc_builder.h"
#include "os9/device.h"
#include "os9/path.h"
#include "os9/kernel_fixture.h"

namespace {

// Each test reseeds rng from its own short list of fixed seeds, and builder choices, damage and
// plays are all drawn from that one stream. A failing case can thus be run again, but adding,
// removing or reordering a draw changes the cases that follow it under the same seed.
struct DiscSweep : KernelTest {
    std::string folder;
    std::mt19937 rng{0};
    void SetUp() override {
        KernelTest::SetUp();
        folder = test_temp_folder();
        log_state.level = 0;
    }
    // The image lies in the folder, so the disc is reset before the folder is removed, and the
    // base fixture goes last because SetUp started it first.
    void TearDown() override {
        log_reset();
        disc_reset();
        test_remove_folder(folder);
        KernelTest::TearDown();
    }
    // Favours numbers near the limits that address and length arithmetic can trip over: close to
    // zero, just below the 24-bit top, 24-bit addresses with the upper byte set, just below 32-bit
    // wraparound, and the block at 0x200000 where the play test keeps its control blocks. One draw
    // in six is any 32-bit number.
    uint32_t value() {
        switch (rng() % 6) {
        case 0: return rng() % 64;
        case 1: return 0xFFFFFF - rng() % 64;
        case 2: return 0xFF000000u | (rng() & 0xFFFFFF);
        case 3: return 0xFFFFFFFFu - rng() % 4096;
        case 4: return 0x200000 + rng() % 0x400;
        default: return rng();
        }
    }
};

// Builds one small tree whose records may lie about their sizes and positions. The overrides go
// into a, b and c before they are copied into the root, as changes made afterwards would not reach
// the disc.
TestDisc tree_disc(std::mt19937& rng) {
    TestDisc disc;
    TestNode a = test_file("alpha", test_pattern(3000, 1));
    TestNode b = test_file("beta", test_pattern(10, 2));
    TestNode c = test_file("gamma", test_pattern(5000, 3));
    TestNode deep = test_folder("deep", {test_file("delta", test_pattern(2100, 4)), test_link_back("up", 1)});
    for (TestNode* n : {&a, &b, &c}) {
        if (rng() % 4 == 0) {
            n->has_size_override = true;
            n->size_override = rng() % 3 ? rng() : 0xFFFFFFFFu - rng() % 4;
        }
        if (rng() % 5 == 0) {
            n->has_lsn_override = true;
            // Half of these positions fall in sectors 0 to 63, so a file can overlap the label,
            // the path table or the directories; the others may lie far outside the image.
            n->lsn_override = rng() % 2 ? rng() : rng() % 64;
        }
        n->short_record = rng() % 6 == 0;
    }
    disc.root = {a, test_folder("sub", {b, deep}), c};
    if (rng() % 5 == 0) {
        disc.has_root_size_override = true;
        disc.root_size_override = rng() % 2 ? rng() : rng() % 0x10000;
    }
    return disc;
}

TEST_F(DiscSweep, DamagedImagesOpenOrFailAndEveryListedFileReads) {
    int opened = 0, refused = 0;
    ::testing::internal::CaptureStderr();
    for (uint32_t seed : {21u, 22u, 23u}) {
        rng.seed(seed);
        for (int n = 0; n < 40; n++) {
            const std::string path = test_path(folder, "disc.bin");
            TestImage image = test_write_disc(tree_disc(rng), path);
            std::vector<uint8_t> bytes = test_read_bytes(path);
            // Starts at the image's end and falls to the lowest placed file, which leaves the
            // directories as the range to damage.
            uint32_t first_data = image.sector_count;
            for (const TestPlacement& p : image.files) first_data = std::min(first_data, p.lsn);
            // Flips in the sectors from the label up to the first file data:
            // label, path table and directories.
            const uint64_t meta_begin = 16ull * kRawSectorSize;
            const uint64_t meta_end = std::min<uint64_t>(bytes.size(), uint64_t(first_data) * kRawSectorSize);
            // With an empty range there are no flips, which also keeps the modulo in the loop from
            // dividing by zero.
            const int flips = meta_end > meta_begin ? 1 + rng() % 24 : 0;
            for (int i = 0; i < flips; i++) {
                uint64_t at = meta_begin + rng() % (meta_end - meta_begin);
                // Mostly within the user data, where the records are.
                if (rng() % 4) at = at - at % kRawSectorSize + kSectorDataOffset + rng() % 2048;
                // Two times in three the byte is replaced by a random one; otherwise a single bit
                // is inverted, so the byte is sure to change.
                bytes[at] = rng() % 3 ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(bytes[at] ^ (1u << rng() % 8));
            }
            // One image in five is cut to a random length, which may be zero or end inside a
            // sector.
            if (rng() % 5 == 0) bytes.resize(rng() % bytes.size());
            test_write_bytes(path, bytes);

            if (disc_open_image(path.c_str()) != 0) {
                refused++;
                continue;
            }
            opened++;
            // No listed file may claim more user data than all the image's sectors hold together,
            // whatever its record says.
            const uint64_t image_bytes = disc_image_sector_count() * kSectorDataSize;
            for (int i = 0; i < disc_file_count(); i++) {
                const DiscFileEntry* e = disc_file_at(i);
                ASSERT_NE(e, nullptr);
                // The terminator must lie inside the name array, or the lookups by name below
                // would read past it.
                ASSERT_LT(std::char_traits<char>::length(e->name), sizeof e->name);
                EXPECT_LE(e->size, image_bytes) << "seed " << seed << " case " << n;
                uint8_t* data = nullptr;
                uint32_t size = 0;
                if (disc_read_file(e, &data, &size) == 0) {
                    EXPECT_EQ(size, e->size);
                    std::free(data);
                }
                // The same file through the file manager, into the top of memory.
                int slot = cdfm_open(e->name, 1);
                // A damaged name need not lead to a file that opens, so a refusal here is no
                // failure.
                if (slot < 0) continue;
                uint32_t got = 0;
                cdfm_set_position(slot, rng() % 2 ? 0 : value());
                // Ends at the first error or at a read that yields nothing. Destinations lie in
                // the last 4096 bytes below 0x1000000 and lengths reach 6000, so many reads run
                // over the top of the 24-bit range.
                while (cdfm_read(slot, 0xFFFFFF - rng() % 4096, 1 + rng() % 6000, &got) == 0 && got) {
                }
                cdfm_close(slot);
            }
        }
    }
    ::testing::internal::GetCapturedStderr();
    // Both outcomes must occur, or the sweep has exercised only one side of the open.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

// Touches each byte of the raw sector, so a sanitizer build notices a buffer that is too short.
// The volatile sum keeps the compiler from dropping the reads.
void drop_audio(const uint8_t* raw) {
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < kRawSectorSize; i++) sum = sum + raw[i];
}

TEST_F(DiscSweep, RandomPlaysRunTheirSectorsSafely) {
    DeviceEntry audio{};
    audio.name = "audio";
    audio.path_type = kPathAudio;
    audio.disc_audio = drop_audio;
    device_register(audio);
    int played = 0;
    ::testing::internal::CaptureStderr();
    for (uint32_t seed : {31u, 32u}) {
        rng.seed(seed);
        std::vector<TestSector> sectors;
        for (int i = 0; i < 24; i++) {
            TestSector s;
            // At least two sectors in three carry the file number the play file is recorded with;
            // the others mostly pose as interleaved sectors of other files.
            s.file_number = rng() % 3 ? 1 : static_cast<uint8_t>(rng());
            s.channel = rng() % 2 ? rng() % 4 : static_cast<uint8_t>(rng());
            s.submode = static_cast<uint8_t>(rng());
            s.coding = static_cast<uint8_t>(rng());
            s.data = test_pattern(rng() % 2325, i);
            sectors.push_back(s);
        }
        TestDisc disc;
        disc.root = {test_real_time_file("play", sectors, 1), test_file("data", test_pattern(9000, 5))};
        ASSERT_EQ(disc_open_image(test_write_disc(disc, test_path(folder, "disc.bin")).path.c_str()), 0);
        // The play is started with player current, and its sectors then run with other current.
        ProcessDescriptor* other = proc_alloc(0, 128);
        ProcessDescriptor* player = proc_alloc(1, 128);
        for (int n = 0; n < 150; n++) {
            // Random control block, lists and buffers around 0x200000 and at
            // the top of memory.
            for (uint32_t base : {0x200000u, 0xFFF000u})
                for (uint32_t i = 0; i < 0x1000; i += 4) cpu_write32(base + i, rng() % 3 ? value() : rng());
            // Three blocks in four start at an even address in the first 0x400 bytes of the filled
            // area; the fourth address comes from value() and may be odd or out of range.
            const uint32_t pcb = rng() % 4 ? 0x200000 + (rng() & 0x3FE) : value();
            int slot = cdfm_open(rng() % 4 ? "play" : "data", 1);
            ASSERT_GE(slot, 0);
            cdfm_set_position(slot, rng() % 3 ? (rng() % 24) * 2048 : value());
            proc_set_current(player);
            cpu.a[0] = pcb;
            cpu.d[2] = static_cast<int32_t>(value());
            cdfm_setstat(slot, rng() % 8 ? 0x2D : rng() % 0x40);
            proc_set_current(other);
            played += cdfm_state.play.active != 0;
            // Thirty periods are more than the file's 24 sectors, and the limit ends the loop even
            // if a damaged control block keeps the play active.
            for (int period = 0; period < 30 && cdfm_state.play.active; period++) {
                // Now and then a long word in the filled area changes while the play runs, so
                // values checked at the start cannot be relied on later.
                if (rng() % 16 == 0) cpu_write32(0x200000 + (rng() & 0xFFC), value());
                cdfm_play_sector();
            }
            // The other half of the cases close the path without an abort first, whatever state
            // the play is in.
            if (rng() % 2) cdfm_ss_abort();
            cdfm_close(slot);
            // Signals are cleared in only one case in four, so later plays also start with signals
            // left over from earlier ones.
            if (rng() % 4 == 0) {
                player->queued_signals = 0;
                other->queued_signals = 0;
            }
        }
        cdfm_reset();
    }
    ::testing::internal::GetCapturedStderr();
    // Most random starts may be refused; this makes sure that enough of the 300 got as far as
    // running sectors.
    EXPECT_GT(played, 20);
}

}  // namespace
