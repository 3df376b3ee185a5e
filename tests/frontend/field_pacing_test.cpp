/*
 * Checks how fields are paced, counted and dumped as pictures. Counting through front_count_field
 * covers the frame limit and the dumps, pacing through present_pace_field advances the virtual
 * clock or waits on the host's, and each test drives just one of the two. Both work on
 * process-wide state (command_line, host_state, pacing_state) that the fixture resets around each
 * test, so a test sets its options after SetUp and before its first field.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/field_pacing.h"
#include "frontend/frontend_fixture.h"
#include "frontend/input.h"
#include "frontend/present.h"

namespace {

class FieldPacingTest : public FrontendTest {
protected:
    std::vector<uint32_t> picture = std::vector<uint32_t>(768 * 280, 0x11223344);
    void SetUp() override {
        FrontendTest::SetUp();
        present_pacing_reset();
        // The base fixture only names the saves folder, so it is made here before the log is
        // opened inside it.
        fs::create_directories(host_state.saves_folder);
        log_open((fs::path(host_state.saves_folder) / "recomp.log").string());
    }
    void TearDown() override {
        // The base TearDown resets options, host and log but not the pacing state, which would
        // otherwise carry its field count into the next test.
        present_pacing_reset();
        FrontendTest::TearDown();
    }
    // Counts fields until the run ends; returns the field count at the end.
    int count_until_exit(int limit, int& status) {
        // The exit handler installed by the base fixture throws ExitCaught, so the end of the run
        // unwinds to here. Fields count from 1, so the result is the number of the field that
        // ended the run; at the limit it is -1 and status keeps the caller's value.
        for (int field = 1; field <= limit; field++) {
            try {
                front_count_field(picture.data(), 768, 280);
            } catch (const ExitCaught& exit) {
                status = exit.status;
                return field;
            }
        }
        return -1;
    }
};

TEST_F(FieldPacingTest, HeadlessFieldsAdvanceTheVirtualClock) {
    host_state.headless = true;
    double before = present_host_time();
    for (int i = 0; i < 500; i++) present_pace_field(i);
    // 500 fields of 20 ms make 10 seconds of virtual time.
    EXPECT_NEAR(pacing_state.virtual_clock, 10.0, 1e-9);
    EXPECT_LT(present_host_time() - before, 2.0);  // no waiting on the host clock
}

TEST_F(FieldPacingTest, WindowFieldsAreHeldToTwentyMilliseconds) {
    present_clock_init();
    double start = present_host_time();
    for (int i = 0; i < 10; i++) present_pace_field(i);
    // Ten fields take 0.2 s; if the first is not held, nine waits still make 0.18 s, which leaves
    // a little slack above the bound.
    EXPECT_GE(present_host_time() - start, 0.17);
}

TEST_F(FieldPacingTest, HoldingTabRunsFieldsWithoutWaiting) {
    present_clock_init();
    command_line.smooth = 1;  // fast-forward also switches interpolation off
    input_reset();
    present_reset();
    pacing_state.fast_forward = 1;  // Tab held
    double start = present_host_time();
    for (int i = 0; i < 50; i++) present_pace_field(i);
    EXPECT_LT(present_host_time() - start, 0.5);  // 50 paced fields would take a second
    EXPECT_EQ(present_state.presented_pictures, 50u);  // one picture per field
    input_reset();
    present_reset();
}

TEST_F(FieldPacingTest, FramesEndsTheRunAtTheCountedField) {
    command_line.frames = 100;
    int status = -1;
    EXPECT_EQ(count_until_exit(1000, status), 100);
    EXPECT_EQ(status, 0);
    log_close();
    EXPECT_EQ(read_log(fs::path(host_state.saves_folder) / "recomp.log"), "reached 100 fields, exiting\n");
}

TEST_F(FieldPacingTest, WithoutFramesTheRunGoesOn) {
    int status = -1;
    EXPECT_EQ(count_until_exit(300, status), -1);
    EXPECT_EQ(pacing_state.counted_fields, 300u);
}

TEST_F(FieldPacingTest, DumpWritesFromTheFirstFieldEveryN) {
    command_line.dump_every = 50;
    // Dumps fall on fields 10, 60 and 110; the run ends at 111, one field after the last of them.
    command_line.dump_from = 10;
    command_line.frames = 111;
    int status = -1;
    count_until_exit(200, status);
    std::vector<std::string> dumps;
    for (const auto& entry : fs::directory_iterator(host_state.saves_folder))
        if (entry.path().extension() == ".bmp") dumps.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no set order.
    std::sort(dumps.begin(), dumps.end());
    EXPECT_EQ(dumps, (std::vector<std::string>{"frame_000010.bmp", "frame_000060.bmp", "frame_000110.bmp"}));

    std::string bmp = read_text(fs::path(host_state.saves_folder) / "frame_000010.bmp");
    // 860160 bytes of pixels and 54 of headers. An assertion, since the reads below index into the
    // string.
    ASSERT_EQ(bmp.size(), 768u * 280 * 4 + 54);
    // Reads a little-endian value; the casts through uint8_t keep a negative char from spreading
    // its sign into the higher bytes.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 | uint32_t(uint8_t(bmp[at + 2])) << 16 |
               uint32_t(uint8_t(bmp[at + 3])) << 24;
    };
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), 768u * 280 * 4 + 54);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 768u);
    // In a BMP a negative height means that the rows are stored from the top down.
    EXPECT_EQ(static_cast<int32_t>(u32(22)), -280);
    // Two 16-bit fields in one read: 1 plane in the low half, 32 bits per pixel in the high half.
    EXPECT_EQ(u32(26), 1u | (32u << 16));
    EXPECT_EQ(u32(54), 0x11223344u);  // B, G, R, A as stored
}

// A dump that cannot be written leaves no file, not even an empty or cut
// one, and the first failure of the run is logged: the others would only
// repeat it.
TEST_F(FieldPacingTest, DumpsThatCannotBeWrittenLeaveNothingAndAreLoggedOnce) {
    command_line.dump_every = 1;
    const fs::path saves = host_state.saves_folder;
    // The temporary files of the first two dumps cannot be made.
    fs::create_directories(saves / "frame_000001.bmp.tmp");
    fs::create_directories(saves / "frame_000002.bmp.tmp");
    int status = -1;
    count_until_exit(3, status);
    EXPECT_FALSE(fs::exists(saves / "frame_000001.bmp"));
    EXPECT_FALSE(fs::exists(saves / "frame_000002.bmp"));
    // The third dump has nothing in its way and comes out whole, so earlier failures do not stop
    // later dumps.
    EXPECT_EQ(fs::file_size(saves / "frame_000003.bmp"), 768u * 280 * 4 + 54);
    EXPECT_FALSE(fs::exists(saves / "frame_000003.bmp.tmp"));
    log_close();
    // The whole log is compared, so a second message for field 2 would fail the test.
    EXPECT_EQ(read_log(saves / "recomp.log"), "dump " + (saves / "frame_000001.bmp").string() + " not written: cannot create " +
                                                  (saves / "frame_000001.bmp.tmp").string() +
                                                  ": a folder of that name is in the way; later failures are not "
                                                  "logged\n");
}

}  // namespace
