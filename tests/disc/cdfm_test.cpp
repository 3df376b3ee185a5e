/*
 * Checks plain reads, positions, slot handling and status calls of the CD file manager on a small
 * image with one file at the root and one in a folder. Each test starts with zeroed memory, a
 * newly opened disc and a reset slot table, so its first open gives slot 0. Reads go from the
 * image into emulated memory, and the tests compare that memory with the bytes the image was built
 * from.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "disc/cdfm.h"
#include "disc/disc_builder.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace {

struct CdfmTest : ::testing::Test {
    std::string folder;
    // 6000 bytes are two full blocks of 2048 and 1904 bytes of a third, so reads can cross two
    // block borders and end inside a block.
    std::vector<uint8_t> six = test_pattern(6000, 6);

    void SetUp() override {
        cpu_memory_allocate();
        cpu_fill_memory(0, 0, kMemorySize);
        // The tail of the host block behind the 24-bit address space starts at zero, so that a
        // copy that fails to wrap can be seen there.
        for (uint32_t i = kMemorySize; i < kMemoryBlockSize; i++) emulated_memory[i] = 0;
        folder = test_temp_folder();
        TestDisc disc;
        disc.root.push_back(test_file("small", {1, 2, 3}));
        disc.root.push_back(test_folder("data", {test_file("six", six)}));
        ::testing::internal::CaptureStderr();
        int opened = disc_open_image(test_write_disc(disc, test_path(folder, "disc.bin")).path.c_str());
        ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(opened, 0);
        cdfm_reset();
    }
    void TearDown() override {
        disc_reset();
        test_remove_folder(folder);
    }
    std::vector<uint8_t> memory(uint32_t address, uint32_t length) {
        std::vector<uint8_t> bytes(length);
        cpu_copy_from_memory(bytes.data(), address, length);
        return bytes;
    }
};

TEST_F(CdfmTest, ReadAcrossSectorsThenEndOfFile) {
    // The file lies in the folder "data" under the name "six": it is found by its bare name, in
    // either case.
    int slot = cdfm_open("SIX", 1);
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(cdfm_file_size(slot), 6000u);
    EXPECT_EQ(cdfm_set_position(slot, 2000), 0);
    uint32_t n = 0;
    // From 2000 there are 4000 bytes left, so a request for 5000 succeeds with the shorter count.
    // The next read, at the end itself, gives the error and leaves n alone.
    ASSERT_EQ(cdfm_read(slot, 0x200000, 5000, &n), 0);
    EXPECT_EQ(n, 4000u);
    EXPECT_EQ(cdfm_get_position(slot), 6000u);
    EXPECT_EQ(memory(0x200000, 4000), std::vector<uint8_t>(six.begin() + 2000, six.end()));
    EXPECT_EQ(cpu_read8(0x200000 + 4000), 0u);  // nothing past the file's end
    n = 77;
    EXPECT_EQ(cdfm_read(slot, 0x200000, 1, &n), kErrorEndOfFile);
    EXPECT_EQ(n, 77u);
}

TEST_F(CdfmTest, ReadsFromPositions) {
    struct Case {
        uint32_t position;
        uint32_t count;
        int result;
        uint32_t read;  // bytes read and the position moved by
    };
    // {2047, 2} takes the last byte of one block and the first of the next. Reading 0 bytes
    // succeeds inside the file but gives 211 at its end, so the position is checked before the
    // count. 0xFFFFFFFF + 1 wraps to 0 in 32 bits and must not pass for a position inside the
    // file.
    const Case cases[] = {
        {0, 0, 0, 0},          {0, 6000, 0, 6000},    {5999, 10, 0, 1},    {2047, 2, 0, 2},
        {0, 0xFFFFFFFF, 0, 6000}, {6000, 1, 211, 0},  {6000, 0, 211, 0},   {7000, 100, 211, 0},
        {0xFFFFFFFF, 1, 211, 0},
    };
    int slot = cdfm_open("six", 0);
    for (const Case& c : cases) {
        cpu_fill_memory(0x300000, 0, 8192);
        cdfm_set_position(slot, c.position);
        uint32_t n = 0xDEAD;
        EXPECT_EQ(cdfm_read(slot, 0x300000, c.count, &n), c.result) << c.position << "+" << c.count;
        EXPECT_EQ(n, c.result ? 0xDEADu : c.read);
        EXPECT_EQ(cdfm_get_position(slot), c.position + c.read);
        if (c.read) {
            EXPECT_EQ(memory(0x300000, c.read),
                      std::vector<uint8_t>(six.begin() + c.position, six.begin() + c.position + c.read));
        }
    }
}

// 0x1000000 - 0xFFF830 is 2000, so the first half of the read fills the top of memory and the
// second half starts at address 0.
TEST_F(CdfmTest, CopiesWrapAtTheTopOfMemory) {
    int slot = cdfm_open("six", 0);
    uint32_t n = 0;
    // The destination runs 2000 bytes past 0xFFFFFF and carries high address bits.
    ASSERT_EQ(cdfm_read(slot, 0xFFFFF830, 4000, &n), 0);
    EXPECT_EQ(n, 4000u);
    EXPECT_EQ(memory(0xFFF830, 2000), std::vector<uint8_t>(six.begin(), six.begin() + 2000));
    EXPECT_EQ(memory(0, 2000), std::vector<uint8_t>(six.begin() + 2000, six.begin() + 4000));
    for (uint32_t i = kMemorySize; i < kMemoryBlockSize; i++) EXPECT_EQ(emulated_memory[i], 0) << i;
}

// There are sixteen slots and an open takes the lowest free one. A full table gives -1 without a
// log line, unlike a name that is not found.
TEST_F(CdfmTest, SeventeenthOpenFailsSilently) {
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 16; i++) EXPECT_EQ(cdfm_open(i % 2 ? "small" : "six", 0), i);
    EXPECT_EQ(cdfm_open("six", 0), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    cdfm_close(5);
    EXPECT_EQ(cdfm_open("small", 0), 5);
    EXPECT_EQ(cdfm_get_position(5), 0u);

    ::testing::internal::CaptureStderr();
    // Frees a slot, so that the opens below fail because of their names and not because the table
    // is full.
    cdfm_close(3);
    EXPECT_EQ(cdfm_open("data/six", 0), -1);
    EXPECT_EQ(cdfm_open("nothing", 0), -1);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cdfm: file 'data/six' not found"), std::string::npos) << log;
    EXPECT_NE(log.find("cdfm: file 'nothing' not found"), std::string::npos) << log;
}

// The play is set up by hand to watch the close alone. Closing its slot clears active but leaves
// the PCB address, and the slot keeps its file and position: 100 + 10 read makes 110.
TEST_F(CdfmTest, ClosingKeepsTheFileForSharersAndStopsItsPlay) {
    int slot = cdfm_open("six", 0);
    cdfm_set_position(slot, 100);
    cdfm_state.play.active = 1;
    cdfm_state.play.slot = slot;
    cdfm_state.play.pcb_address = 0x123456;
    cdfm_close(slot + 1);  // another slot: the play goes on
    EXPECT_EQ(cdfm_state.play.active, 1);
    cdfm_close(slot);
    EXPECT_EQ(cdfm_state.play.active, 0);
    EXPECT_EQ(cdfm_state.play.pcb_address, 0x123456u);
    // A duplicated path still names the slot: it reads on from the same position.
    uint32_t n = 0;
    EXPECT_EQ(cdfm_read(slot, 0x100, 10, &n), 0);
    EXPECT_EQ(cdfm_get_position(slot), 110u);
}

TEST_F(CdfmTest, SlotsThatNameNoFileReadAsEmpty) {
    // Below the range, a slot not yet opened, one past the last of the sixteen, and far beyond.
    const int slots[] = {-1, 3, 16, 1000};
    for (int slot : slots) {
        uint32_t n = 5;
        EXPECT_EQ(cdfm_read(slot, 0, 10, &n), kErrorEndOfFile) << slot;
        EXPECT_EQ(n, 5u);
        EXPECT_EQ(cdfm_file_size(slot), 0u);
        // Setting a position here reports success but keeps nothing: the position still reads as
        // 0.
        EXPECT_EQ(cdfm_set_position(slot, 10), 0);
        EXPECT_EQ(cdfm_get_position(slot), 0u);
        cdfm_close(slot);
    }
}

TEST_F(CdfmTest, StatusCalls) {
    int slot = cdfm_open("six", 0);
    struct Case {
        uint32_t code;
        bool setstat;
        int result;
        const char* log;  // "" for none
    };
    const Case cases[] = {
        {0x30, true, 0, ""},
        {0x31, true, 0, ""},
        {0x33, true, 0, "cdfm setstat 33 ignored"},
        {0x36, true, 0, "cdfm setstat 36 ignored"},
        {0x39, true, 0, "cdfm setstat 39 ignored"},
        {0x2E, true, 208, "cdfm: unknown setstat 2e"},
        {0x32, true, 208, "cdfm: unknown setstat 32"},
        {0x3A, true, 208, "cdfm: unknown setstat 3a"},
        {0x10030, true, 0, ""},  // only the low word is the code
        {0x10, false, 208, "cdfm: unknown getstat 10"},
        {0x2D, false, 208, "cdfm: unknown getstat 2d"},
        // The audio codes are the audio device's (the disc-file device hands them on).
        {0x3B, true, 208, "cdfm: unknown setstat 3b"},
        {0x3C, false, 208, "cdfm: unknown getstat 3c"},
    };
    for (const Case& c : cases) {
        // Code 0x30 takes the new position from D2. Loading it for every case shows that no other
        // code moves the file.
        cpu.d[2] = 0x12000;
        cdfm_set_position(slot, 0);
        ::testing::internal::CaptureStderr();
        int result = c.setstat ? cdfm_setstat(slot, c.code) : cdfm_getstat(c.code);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << std::hex << c.code;
        if (*c.log) {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "") << std::hex << c.code;
        }
        EXPECT_EQ(cdfm_get_position(slot), (c.code & 0xFFFF) == 0x30 ? 0x12000u : 0u) << std::hex << c.code;
    }
}

}  // namespace
