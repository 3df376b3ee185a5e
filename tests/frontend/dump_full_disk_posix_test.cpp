// A dump into a disk that fills up part-way: the cut file is not left
// behind, and the failure is logged. The disk is made full by a limit on the
// size of the files the process may write.
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <vector>

#include "frontend/field_pacing.h"
#include "frontend/frontend_fixture.h"

namespace {

using DumpFullDiskTest = FrontendTest;

TEST_F(DumpFullDiskTest, ACutDumpIsRemovedAndLogged) {
    fs::create_directories(host_state.saves_folder);
    const fs::path log_path = fs::path(host_state.saves_folder) / "recomp.log";
    log_open(log_path.string());
    present_pacing_reset();
    command_line.dump_every = 1;
    const std::vector<uint32_t> picture(768 * 280, 0x11223344);

    // Room for a tenth of the picture: the write fails instead of ending the
    // process (the signal that would is ignored meanwhile).
    rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    full.rlim_cur = 768 * 280 * 4 / 10;
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    front_count_field(picture.data(), 768, 280);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    const fs::path dump = fs::path(host_state.saves_folder) / "frame_000001.bmp";
    EXPECT_FALSE(fs::exists(dump));
    EXPECT_FALSE(fs::exists(dump.string() + ".tmp"));
    log_close();
    EXPECT_EQ(read_log(log_path),
              "dump " + dump.string() + " not written: could not be written whole (File too large); later failures are "
                                        "not logged\n");
    present_pacing_reset();
}

}  // namespace
