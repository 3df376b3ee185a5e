// The Windows program's quick saves as a user makes them: F2, F4 and F3
// typed into its window save the machine to slot 0, load it back and step
// to an empty slot; the slot's file then starts a second run through
// --load-state.
#include <windows.h>

#include <chrono>
#include <thread>

#include "e2e/e2e_disc.h"
#include "e2e/run_program.h"
#include "frontend/frontend_fixture.h"
#include "frontend/x_display.h"

namespace {

class QuickSaveWindowTest : public FrontendTest {
protected:
    fs::path program;
    std::string disc;
    void SetUp() override {
        FrontendTest::SetUp();
        // Under the X side's /tmp, so the Unix tools can reach the files too.
        root = fs::path("Z:\\tmp") / root.filename();
        fs::create_directories(root);
        const fs::path original(MARROWDEEP_PROGRAM);
        program = root / original.filename();
        fs::copy_file(original, program);
        disc = e2e_write_test_disc(root.string(), "test-disc", E2eModule::loop);
    }
    int run(std::vector<std::string> arguments) {
        // Through GDI: the display's software renderer would slow a busy machine.
        arguments.insert(arguments.begin(), {"--no-update", "--interp", "--gdi", "--size", "640x480"});
        arguments.push_back(disc);
        // A run that does not end by itself is ended after 40 s.
        return e2e_run_program(program.string(), arguments, root.string(), (root / "output.txt").string(), 40);
    }
    std::string log() const { return read_log(root / "saves" / "recomp.log"); }
};

TEST_F(QuickSaveWindowTest, TypedKeysSaveAndLoadTheSlotAndItsFileStartsTheNextRun) {
    int status = -1;
    std::thread run_thread([&] { status = run({}); });
    HWND window = nullptr;
    for (int waited = 0; waited < 20000 && !window; waited += 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = FindWindowA("Keltarvon", nullptr);
    }
    EXPECT_NE(window, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Keys go to the window under the mouse once it has the focus; the
    // first key may be spent on activating it, so a Shift comes first.
    POINT centre = {320, 240};
    ClientToScreen(window, &centre);
    EXPECT_EQ(x_run_unix("w=$(xdotool search --name '^Marrowdeep' | head -n 1); xdotool windowfocus --sync $w "
                         "mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y) +
                         " sleep 0.5 key shift sleep 0.5 key F2 sleep 1 key F4 sleep 1 key F3 sleep 1 key F4"
                         " sleep 1 key Escape",
                         20000),
              0);
    run_thread.join();
    EXPECT_EQ(status, 0);
    const std::string text = log();
    const size_t saved = text.find("SAVED TO SLOT 0\n");
    ASSERT_NE(saved, std::string::npos) << text.substr(0, 2000);
    const size_t loaded = text.find("LOADED SLOT 0\n", saved);
    ASSERT_NE(loaded, std::string::npos) << text.substr(saved, 2000);
    const size_t next = text.find("SLOT 1 (EMPTY)\n", loaded);
    ASSERT_NE(next, std::string::npos) << text.substr(loaded, 2000);
    EXPECT_NE(text.find("SLOT 1 IS EMPTY\n", next), std::string::npos) << text.substr(next, 2000);
    EXPECT_NE(text.find("quit requested\n", next), std::string::npos);

    const fs::path slot = root / "saves" / "quicksave_0.state";
    const std::string file = read_text(slot);
    ASSERT_GT(file.size(), 68u);
    EXPECT_EQ(file.substr(0, 16), std::string("KEL-TARVON-SNAP\0", 16));
    EXPECT_EQ(file.substr(16, 11), std::string("Marrowdeep\0", 11));
    EXPECT_FALSE(fs::exists(root / "saves" / "quicksave_0.state.tmp"));

    EXPECT_EQ(run({"--frames", "3", "--load-state", slot.string()}), 0);
    EXPECT_NE(log().find("--load-state " + slot.string() + ": ok\n"), std::string::npos) << log();
}

}  // namespace
