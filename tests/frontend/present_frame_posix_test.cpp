// Presentation's choices: the "show" dumps, and a GPU that fails once hands
// the rest of the run to GDI with one log line (the native build's presenter
// always fails; the Windows tests present through the real one).
#include <cstdint>
#include <vector>

#include "frontend/field_pacing.h"
#include "frontend/frontend_fixture.h"
#include "frontend/present.h"
#include "frontend/window.h"

namespace {

class PresentFrameTest : public FrontendTest {
protected:
    std::vector<uint32_t> picture = std::vector<uint32_t>(768 * 280, 0xFF336699);
    void SetUp() override {
        FrontendTest::SetUp();
        present_reset();
        present_pacing_reset();
        window_reset();
        fs::create_directories(host_state.saves_folder);
        log_open((fs::path(host_state.saves_folder) / "recomp.log").string());
    }
    void TearDown() override {
        present_reset();
        window_reset();
        FrontendTest::TearDown();
    }
    std::string log_text() {
        log_close();
        return read_log(fs::path(host_state.saves_folder) / "recomp.log");
    }
};

TEST_F(PresentFrameTest, FailingGpuFallsBackToGdiForTheRestOfTheRun) {
    // A window whose presenter cannot present (the native build has none).
    window_state.has_window = 1;
    window_state.gpu_active = 1;
    command_line.capture_field = 1;
    command_line.capture_path = (fs::path(host_state.saves_folder) / "capture.bmp").string();
    pacing_state.counted_fields = 1;
    for (int i = 0; i < 3; i++) present_frame(picture.data(), 768, 280);
    EXPECT_EQ(window_state.gpu_active, 0);
    EXPECT_EQ(present_state.presented_pictures, 3u);
    // No capture, which reads only the GPU's back buffer: the log says so once.
    EXPECT_EQ(log_text(), "GPU present failed; falling back to GDI\ncapture " + command_line.capture_path +
                              ": not written: only a picture the GPU presents can be captured, and this run "
                              "shows it through GDI\n");
    EXPECT_FALSE(fs::exists(command_line.capture_path));
}

TEST_F(PresentFrameTest, HeadlessPicturesAreStillDumpedAsShows) {
    host_state.headless = true;
    window_state.gpu_active = 1;
    command_line.dump_shows_every = 2;
    for (int i = 0; i < 5; i++) present_frame(picture.data(), 768, 280);
    EXPECT_TRUE(fs::exists(fs::path(host_state.saves_folder) / "show_000002.bmp"));
    EXPECT_TRUE(fs::exists(fs::path(host_state.saves_folder) / "show_000004.bmp"));
    EXPECT_FALSE(fs::exists(fs::path(host_state.saves_folder) / "show_000003.bmp"));
    EXPECT_EQ(window_state.gpu_active, 1);  // headless runs never present
    EXPECT_EQ(log_text(), "");
}

TEST_F(PresentFrameTest, HeadlessCaptureSaysItWritesNothing) {
    host_state.headless = true;
    command_line.capture_field = 2;
    command_line.capture_path = (fs::path(host_state.saves_folder) / "capture.bmp").string();
    for (uint64_t field = 1; field <= 3; field++) {
        pacing_state.counted_fields = field;
        for (int i = 0; i < 2; i++) present_frame(picture.data(), 768, 280);
    }
    EXPECT_EQ(log_text(), "capture " + command_line.capture_path +
                              ": not written: only a picture the GPU presents can be captured, and a "
                              "headless run shows none\n");
    EXPECT_FALSE(fs::exists(command_line.capture_path));
}

}  // namespace
