#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/host.h"
#include "disc/disc_builder.h"
#include "disc/image.h"

namespace {

struct ImageLocateTest : ::testing::Test {
    std::string folder;
    void SetUp() override { folder = test_temp_folder(); }
    void TearDown() override {
        disc_reset();  // release the image so the folder can go
        test_remove_folder(folder);
    }
    std::string path(const std::string& name) const { return test_path(folder, name); }
};

TEST_F(ImageLocateTest, SignatureNeedsAllFiveBytes) {
    struct Case {
        uint64_t length;
        bool accepted;
    };
    // The signature ends at byte 37661: a file of 37662 bytes just holds it.
    const Case cases[] = {{37662, true}, {37661, false}, {37657, false}, {0, false}, {2352 * 20, true}};
    for (const Case& c : cases) {
        std::string bin = path("disc" + std::to_string(c.length) + ".bin");
        test_write_signature_file(bin, c.length);
        EXPECT_EQ(disc_is_cdi_image(bin.c_str()), c.accepted) << c.length;
        std::string out = "unchanged";
        EXPECT_EQ(disc_resolve_image_path(bin.c_str(), out), c.accepted ? 0 : -1) << c.length;
        EXPECT_EQ(out, bin);
    }
    std::vector<uint8_t> wrong(37662, 0);
    std::memcpy(wrong.data() + 37657, "CD-i ", 5);
    test_write_bytes(path("wrong.bin"), wrong);
    EXPECT_FALSE(disc_is_cdi_image(path("wrong.bin").c_str()));
    EXPECT_FALSE(disc_is_cdi_image(path("missing.bin").c_str()));
}

TEST_F(ImageLocateTest, CueSheetNamesTheImage) {
    test_write_signature_file(path("disc.bin"), 37662);
    test_write_signature_file(path("other.bin"), 37662);
    struct Case {
        const char* sheet;
        std::string text;
        int result;
        std::string image;  // expected output, relative to the folder
    };
    const std::string long_piece(511, 'x');
    const Case cases[] = {
        {"a.cue", "REM one\nREM two\nFILE \"disc.bin\" BINARY\n", 0, "disc.bin"},
        {"b.CUE", "FILE \"disc.bin\" BINARY\r\n  TRACK 01 MODE2/2352\r\n", 0, "disc.bin"},
        {"c.Cue", "FILE \"other.bin\" BINARY\nFILE \"disc.bin\" BINARY\n", 0, "other.bin"},
        // A FILE line must start at the first character, in capitals, with two quotes.
        {"d.cue", "  FILE \"disc.bin\" BINARY\n", -1, "d.cue"},
        {"e.cue", "file \"disc.bin\" BINARY\n", -1, "e.cue"},
        {"f.cue", "FILE \"disc.bin BINARY\nFILE \"other.bin\" BINARY\n", 0, "other.bin"},
        // Only the first usable line counts, even when its image is missing.
        {"g.cue", "FILE \"missing.bin\" BINARY\nFILE \"disc.bin\" BINARY\n", -1, "missing.bin"},
        // A line longer than 511 characters arrives in pieces, each taken as a line.
        {"h.cue", "REM" + long_piece.substr(3) + "FILE \"disc.bin\" BINARY\n", 0, "disc.bin"},
        {"i.cue", "REM nothing here\n", -1, "i.cue"},
        // A UTF-8 byte-order mark at the start (some editors write one) is
        // not part of the first line; anywhere else it is.
        {"j.cue", "\xEF\xBB\xBF" "FILE \"disc.bin\" BINARY\n", 0, "disc.bin"},
        {"k.cue", "REM\n\xEF\xBB\xBF" "FILE \"disc.bin\" BINARY\n", -1, "k.cue"},
        {"l.cue", "\xEF\xBB" "FILE \"disc.bin\" BINARY\n", -1, "l.cue"},
    };
    for (const Case& c : cases) {
        test_write_text(path(c.sheet), c.text);
        std::string out;
        EXPECT_EQ(disc_resolve_image_path(path(c.sheet).c_str(), out), c.result) << c.sheet;
        EXPECT_EQ(out, path(c.image)) << c.sheet;
    }
    std::string out;
    EXPECT_EQ(disc_resolve_image_path(path("absent.cue").c_str(), out), -1);
    EXPECT_EQ(out, path("absent.cue"));
    // A sheet without a FILE line is tested itself: an image merely named .cue is taken.
    test_write_signature_file(path("raw.cue"), 37662);
    EXPECT_EQ(disc_resolve_image_path(path("raw.cue").c_str(), out), 0);
    EXPECT_EQ(out, path("raw.cue"));
    // A sheet deep in a tree of long names (its path past 511 bytes) names
    // the image beside it, not one in a folder cut short.
    std::string deep = folder;
    while (deep.size() < 600) deep = test_deep_folder(deep);
    test_write_signature_file(test_path(deep, "disc.bin"), 37662);
    test_write_cue(test_path(deep, "game.cue"), "disc.bin");
    EXPECT_EQ(disc_resolve_image_path(test_path(deep, "game.cue").c_str(), out), 0);
    EXPECT_EQ(out, test_path(deep, "disc.bin"));
}

// Paths deep in a tree of long names, past a thousand characters, have no
// limit here but the host's: the sheet's image, the image itself, and the
// folder searched for it (its pattern and each candidate) are taken whole,
// never cut to a name that may be another image's.
TEST_F(ImageLocateTest, DeepPathsAreTakenWhole) {
    std::string deep = folder;
    while (deep.size() < 1100) deep = test_deep_folder(deep);
    const std::string image = host_join_path(deep, "disc.bin.old");  // cut, disc.bin: another image
    test_write_signature_file(image, 37662);
    test_write_signature_file(host_join_path(deep, "disc.bin"), 37662);
    test_write_cue(host_join_path(deep, "game.cue"), "disc.bin.old");
    for (const std::string& given : {image, host_join_path(deep, "game.cue")}) {
        SCOPED_TRACE(given);
        std::string out;
        std::vector<std::string> problems;
        EXPECT_EQ(disc_resolve_image_path(given.c_str(), out, &problems), 0);
        EXPECT_EQ(out, image);
        EXPECT_TRUE(problems.empty());
    }
    const std::string found = host_join_path(deep, "disc.bin");  // the folder's one .bin
    for (int find_alone = 0; find_alone < 2; find_alone++) {
        std::string out;
        std::vector<std::string> problems;
        EXPECT_EQ(find_alone ? disc_find_image_in_folder(deep.c_str(), out, &problems)
                             : disc_resolve_image_path(deep.c_str(), out, &problems),
                  0);
        EXPECT_EQ(out, found);
        EXPECT_TRUE(problems.empty());
    }
}

#ifndef _WIN32
// On POSIX a backslash is an ordinary file-name byte, so a sheet path can hold
// both separators and the later one bounds the folder.
TEST_F(ImageLocateTest, CueFolderEndsAtTheLaterSeparator) {
    test_write_signature_file(path("sub\\disc.bin"), 37662);
    test_write_cue(path("sub\\game.cue"), "disc.bin");
    std::string out;
    EXPECT_EQ(disc_resolve_image_path(path("sub\\game.cue").c_str(), out), 0);
    EXPECT_EQ(out, path("sub\\disc.bin"));
}
#endif

TEST_F(ImageLocateTest, FolderSearchTakesSignedBinFilesOnly) {
    test_write_signature_file(path("a.cue"), 37662);  // signed, but not a .bin
    test_write_cue(path("b.cue"), "a.cue");
    test_write_signature_file(path("short.bin"), 37661);
    test_write_bytes(path("empty.bin"), {});
    std::string out = "unchanged";
    EXPECT_EQ(disc_find_image_in_folder(folder.c_str(), out), -1);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(disc_resolve_image_path(folder.c_str(), out), -1);
    EXPECT_EQ(out, "unchanged");

    test_write_signature_file(path("GOOD.BIN"), 37662);
    EXPECT_EQ(disc_find_image_in_folder(folder.c_str(), out), 0);
    std::string found = out;
    EXPECT_NE(found.find("GOOD.BIN"), std::string::npos) << found;
    EXPECT_TRUE(disc_is_cdi_image(out.c_str()));
    EXPECT_EQ(disc_resolve_image_path(folder.c_str(), out), 0);
    EXPECT_EQ(out, found);

    EXPECT_EQ(disc_find_image_in_folder(path("no-such-folder").c_str(), out), -1);
}

// A path that gives no image says which file was tried and what is wrong with it.
TEST_F(ImageLocateTest, RefusedPathsSayWhichFileAndWhy) {
    test_write_bytes(path("empty.bin"), {});
    test_write_signature_file(path("short.bin"), 37661);
    test_write_bytes(path("unlabelled.bin"), std::vector<uint8_t>(2352 * 20, 0));
    test_write_text(path("comments.cue"), "REM no file line\n");
    test_write_cue(path("dangling.cue"), "gone.bin");
    test_write_cue(path("to-empty.cue"), "empty.bin");
    std::filesystem::create_directories(path("no-bins"));
    std::filesystem::create_directories(path("mixed"));
    struct Case {
        std::string path;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {path("missing.bin"), {path("missing.bin") + ": does not exist"}},
        {path("empty.bin"), {path("empty.bin") + ": is empty"}},
        {path("short.bin"), {path("short.bin") + ": is too short to hold a CD-i label at sector 16"}},
        {path("unlabelled.bin"),
         {path("unlabelled.bin") + ": has no CD-i label at sector 16 (not a raw 2352-byte-sector CD-i image)"}},
        {path("absent.cue"), {path("absent.cue") + ": does not exist"}},
        {path("comments.cue"), {path("comments.cue") + ": has no FILE line naming the image (FILE \"name.bin\" BINARY)"}},
        {path("dangling.cue"), {path("gone.bin") + ": does not exist (named in " + path("dangling.cue") + ")"}},
        {path("to-empty.cue"), {path("empty.bin") + ": is empty (named in " + path("to-empty.cue") + ")"}},
        {path("no-bins"), {path("no-bins") + ": folder holds no .bin file with a CD-i label"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> problems;
        std::string out;
        EXPECT_EQ(disc_resolve_image_path(c.path.c_str(), out, &problems), -1);
        EXPECT_EQ(problems, c.problems);
    }

    // A folder names each .bin it refused, then itself; a good image adds nothing.
    test_write_text(path("mixed/a.bin"), "");  // empty
    std::vector<std::string> problems;
    std::string out;
    EXPECT_EQ(disc_resolve_image_path(path("mixed").c_str(), out, &problems), -1);
    EXPECT_EQ(problems, (std::vector<std::string>{host_join_path(path("mixed"), "a.bin") + ": is empty",
                                                  path("mixed") + ": folder holds no .bin file with a CD-i label"}));
    test_write_signature_file(path("good.bin"), 37662);
    problems.clear();
    EXPECT_EQ(disc_resolve_image_path(path("good.bin").c_str(), out, &problems), 0);
    EXPECT_TRUE(problems.empty());
}

TEST_F(ImageLocateTest, SectorsNotWhollyPresentReadAsZeros) {
    TestDisc disc;
    disc.root.push_back(test_file("data", test_pattern(3 * 2048, 7)));
    TestImage image = test_write_disc(disc, path("disc.bin"));
    const TestPlacement& data = test_placement(image, "data");
    ASSERT_EQ(data.lsn + 3, image.sector_count);
    test_truncate(image.path, uint64_t(image.sector_count) * 2352 - 1);  // last sector partly present
    ASSERT_TRUE(disc_attach_image(image.path.c_str()));
    EXPECT_EQ(disc_image_sector_count(), image.sector_count - 1);

    uint8_t sector[2352];
    disc_read_sector(data.lsn + 1, sector);
    std::vector<uint8_t> expected = test_pattern(3 * 2048, 7);
    EXPECT_EQ(std::memcmp(sector + 24, expected.data() + 2048, 2048), 0);
    EXPECT_EQ(sector[18], kSubData);

    const uint32_t absent[] = {data.lsn + 2, data.lsn + 3, 0x7FFFFFFF, 0xFFFFFFFF};
    for (uint32_t lsn : absent) {
        std::memset(sector, 0xAA, sizeof sector);
        disc_read_sector(lsn, sector);
        EXPECT_EQ(std::count(sector, sector + 2352, 0), 2352) << lsn;
    }
}

}  // namespace
