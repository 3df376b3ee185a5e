// Links in the saves folder, leading to a file outside it or nowhere: the
// storage device opens, creates, writes, moves and removes only plain files
// there, so it follows none of them. A link at a file's name is refused with
// a log line and stays as it is; one at a name a file would be moved to is
// taken like any other taken name; nothing outside the saves folder is read,
// made or changed.
#include <filesystem>
#include <string>

#include "tests/os9/storage_fixture.h"

namespace {

struct StorageLinkTest : StorageTest {
    std::string outside;  // a file beside the saves folder

    void SetUp() override {
        StorageTest::SetUp();
        outside = test_path(folder, "outside");
        close(create_with("/nvr/game", "kept"));
    }
    // A link at `at` to the file outside (which exists when `to_a_file`).
    // (Wine shows a program no link of the host's, and makes none: these
    // tests run natively.)
    bool link(const std::string& at, bool to_a_file) {
        std::filesystem::remove(outside);
        if (to_a_file) test_write_text(outside, "outside");
        std::error_code error;
        std::filesystem::create_symlink(outside, at, error);
        return !error && std::filesystem::is_symlink(at);
    }
    std::string outside_now() const {
        return std::filesystem::exists(outside) ? test_read_text(outside) : std::string("(none)");
    }
};

TEST_F(StorageLinkTest, ALinkAtAFilesNameIsRefusedAndLeftAsItIs) {
    for (const bool to_a_file : {true, false}) {
        SCOPED_TRACE(to_a_file ? "a link to a file" : "a link leading nowhere");
        const std::string at = host("linked");
        ASSERT_TRUE(link(at, to_a_file));
        const std::string before = outside_now();
        for (const bool create : {false, true}) {
            capture();
            EXPECT_EQ(open("/nvr/linked", create), -214);
            captured();
            EXPECT_TRUE(logged("nvr: nvr_linked is left alone: a link is there")) << log;
        }
        EXPECT_EQ(remove("/nvr/linked"), 214u);
        std::string from, to;
        capture();
        EXPECT_FALSE(nvr_move_aside("/nvr/linked", from, to));
        captured();
        EXPECT_TRUE(logged("nvr: nvr_linked is left alone: a link is there")) << log;
        EXPECT_TRUE(std::filesystem::is_symlink(at));
        EXPECT_EQ(outside_now(), before);
        std::filesystem::remove(at);
    }
}

// The name a new version of a file is written under first, and the
// configuration file's name that every start writes.
TEST_F(StorageLinkTest, ALinkWhereAFileIsWrittenIsNeverWrittenThrough) {
    for (const bool to_a_file : {true, false}) {
        SCOPED_TRACE(to_a_file ? "a link to a file" : "a link leading nowhere");
        ASSERT_TRUE(link(test_path(saves, "nvrtmp_game"), to_a_file));
        const std::string before = outside_now();
        capture();
        const int path = open("/nvr/game");
        EXPECT_EQ(write(path, "lost"), 0u);
        EXPECT_EQ(close(path), 245u);
        captured();
        EXPECT_TRUE(logged("nvr: nvr_game could not be written (nvrtmp_game: a link is there")) << log;
        EXPECT_EQ(test_read_text(host("game")), "kept");
        EXPECT_EQ(outside_now(), before);
        std::filesystem::remove(test_path(saves, "nvrtmp_game"));

        std::filesystem::remove(host("csd"));
        ASSERT_TRUE(link(host("csd"), to_a_file));
        capture();
        os9_boot();
        captured();
        EXPECT_TRUE(logged("nvr: nvr_csd could not be written (")) << log;
        EXPECT_TRUE(std::filesystem::is_symlink(host("csd")));
        EXPECT_EQ(outside_now(), before);
        std::filesystem::remove(host("csd"));
    }
}

// A link that leads nowhere at the name a file would be moved to takes the
// name, as a file there would: the move goes to the next name.
TEST_F(StorageLinkTest, ALinkLeadingNowhereTakesAMovedFilesName) {
    ASSERT_TRUE(link(host("game.unreadable"), false));
    std::string from, to;
    ASSERT_TRUE(nvr_move_aside("/nvr/game", from, to));
    EXPECT_EQ(to, "nvr_game.unreadable-2");
    EXPECT_EQ(test_read_text(host("game.unreadable-2")), "kept");
    EXPECT_TRUE(std::filesystem::is_symlink(host("game.unreadable")));
    EXPECT_FALSE(std::filesystem::exists(outside));
}

}  // namespace
