// A file that cannot be written says why: a missing folder, a file where the
// folder should be, or a folder in the file's place (--capture, dumps,
// snapshots all pass the reason on). A player's file reaches the disk before
// it replaces the old one; a replace that fails at any step leaves the old
// file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/platform_refusals.h"
#include "base/whole_file.h"
#include "harness/replace_calls.h"
#include "harness/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(WholeFile, FailureNamesTheReason) {
    const fs::path root = test_scratch_root() / "whole_file_reasons";
    fs::create_directories(root / "taken.bmp.tmp");  // a folder where the temporary file goes
    std::ofstream(root / "plain") << "a file, not a folder";
    struct Case {
        fs::path target;
        std::string reason;  // empty: written
    };
    const Case cases[] = {
        {root / "missing" / "shot.bmp", "the folder " + (root / "missing").string() + " does not exist"},
        {root / "plain" / "shot.bmp", (root / "plain").string() + " is not a folder"},
        {root / "taken.bmp", "a folder of that name is in the way"},
        {root / "shot.bmp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        std::string failure;
        const char bytes[] = "BM";
        const bool written = whole_file_write(c.target.string(), {{bytes, 2}}, PlatformFlush::to_disk, &failure);
        EXPECT_EQ(written, c.reason.empty());
        if (!c.reason.empty()) {
            EXPECT_EQ(failure, "cannot create " + c.target.string() + ".tmp: " + c.reason);
        }
        EXPECT_EQ(fs::exists(c.target), written);
    }
    fs::remove_all(root);
}

std::string read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Flushed to the disk before the rename (and on POSIX the folder after it),
// or for developer output not flushed at all.
TEST(WholeFile, APlayersFileIsOnTheDiskBeforeItReplacesTheOldOne) {
    const fs::path root = test_scratch_root() / "whole_file_flush";
    fs::create_directories(root);
    const std::string target = (root / "slot.state").string();
    const std::string durable = test_durable_replace_calls("whole_file_flush", "slot.state", "slot.state.tmp");
    const std::string unflushed = "slot.state.tmp open, slot.state.tmp write, slot.state.tmp rename, slot.state rename";
    for (const PlatformFlush flush : {PlatformFlush::to_disk, PlatformFlush::none}) {
        std::ofstream(target, std::ios::binary) << "old";
        const std::string calls = test_replace_calls("whole_file_flush", "slot.state", "slot.state.tmp", [&] {
            EXPECT_TRUE(whole_file_write(target, {{"new", 3}, {"er", 2}}, flush));
        });
        EXPECT_EQ(calls, flush == PlatformFlush::to_disk ? durable : unflushed);
        EXPECT_EQ(read_bytes(target), "newer");
    }
    fs::remove_all(root);
}

// Whatever step the host refuses, the old file stays byte for byte, the
// failure says what the host said, and nothing is left beside it.
TEST(WholeFile, AReplaceTheHostRefusesLeavesTheOldFile) {
    const fs::path root = test_scratch_root() / "whole_file_refused";
    fs::create_directories(root);
    const std::string target = (root / "settings.ini").string();
    const std::string old_bytes("old\0bytes\n", 10);
    const struct {
        const char* name;
        const char* file;
        uint32_t call;
        const char* failure;
    } cases[] = {
        {"create", "settings.ini.tmp", kPlatformOpen, "cannot create "},
        {"write", "settings.ini.tmp", kPlatformWrite, "could not be written whole ("},
        {"flush", "settings.ini.tmp", kPlatformFlush, "could not take the place of the earlier file ("},
        {"rename", "settings.ini", kPlatformRename, "could not take the place of the earlier file ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(target, std::ios::binary) << old_bytes;
        platform_refuse_calls(c.file, c.call, 1, 1);
        std::string failure;
        EXPECT_FALSE(whole_file_write(target, {{"new", 3}}, PlatformFlush::to_disk, &failure));
        platform_refusals_clear();
        EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << failure;
        EXPECT_EQ(read_bytes(target), old_bytes);
        EXPECT_FALSE(fs::exists(target + ".tmp"));
    }
    fs::remove_all(root);
}

}  // namespace
