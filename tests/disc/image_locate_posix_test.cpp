// Special files named like disc images: the search and the resolution pass
// over a FIFO or a device without opening it, so none can block start-up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "disc/disc_builder.h"
#include "disc/image.h"

namespace {

struct SpecialFilesTest : ::testing::Test {
    std::string folder = test_temp_folder();
    std::string fifo = test_path(folder, "a-fifo.bin");
    std::string fifo_sheet = test_path(folder, "sheet.cue");
    std::atomic<bool> done{false};
    std::atomic<bool> fifo_opened{false};
    std::thread writer;

    // A reader blocked in opening a FIFO lets a non-blocking writer open it;
    // the writer tells, and frees the reader so the test cannot hang.
    void SetUp() override {
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        ASSERT_EQ(mkfifo(fifo_sheet.c_str(), 0600), 0);
        writer = std::thread([this] {
            while (!done) {
                for (const std::string& path : {fifo, fifo_sheet}) {
                    int descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                    if (descriptor >= 0) {
                        fifo_opened = true;
                        close(descriptor);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    void TearDown() override {
        done = true;
        writer.join();
        test_remove_folder(folder);
    }
};

TEST_F(SpecialFilesTest, FifoAndDeviceAreNeverOpened) {
    ASSERT_EQ(symlink("/dev/zero", test_path(folder, "b-zero.bin").c_str()), 0);
    test_write_cue(test_path(folder, "fifo.cue"), "a-fifo.bin");

    struct Case {
        std::string path;
        std::string problem;
    };
    const Case refused[] = {
        {fifo, fifo + ": is not a regular file"},
        {test_path(folder, "b-zero.bin"), test_path(folder, "b-zero.bin") + ": is not a regular file"},
        {test_path(folder, "fifo.cue"), fifo + ": is not a regular file (named in " + test_path(folder, "fifo.cue") + ")"},
        {fifo_sheet, fifo_sheet + ": is not a regular file"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> problems;
        std::string out;
        EXPECT_FALSE(disc_is_cdi_image(c.path.c_str()));
        EXPECT_EQ(disc_resolve_image_path(c.path.c_str(), out, &problems), -1);
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
    }

    // Whatever order the folder lists them in, the real image is found and
    // each special file met before it is named.
    test_write_signature_file(test_path(folder, "c-good.bin"), 37662);
    std::vector<std::string> problems;
    std::string out;
    EXPECT_EQ(disc_find_image_in_folder(folder.c_str(), out, &problems), 0);
    EXPECT_EQ(out, test_path(folder, "c-good.bin"));
    for (const std::string& problem : problems) EXPECT_NE(problem.find(": is not a regular file"), std::string::npos);
    EXPECT_FALSE(fifo_opened);
}

}  // namespace
