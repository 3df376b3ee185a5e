/*
 * Checks the table of files that opening a disc image produces: its order, names, sizes and
 * lookups, the bytes read through it, and what is left of it when the image is damaged. Each test
 * describes a disc as a tree of nodes, has the builder write it into a temporary folder, opens the
 * image and compares the table with what was built. Damage enters either as overrides before the
 * image is written, or by cutting or patching the file before it is opened. The disc functions
 * share one open disc, so an entry must be looked up after the open it belongs to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "disc/image.h"

namespace {

// Makes names such as "sub23" from "sub" and 23. The results stay well below the 31 characters the
// table keeps, so numbered files remain distinct.
std::string numbered(const char* prefix, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", prefix, n);
    return text;
}

// The open disc outlives a test object, so it is reset on both sides of each test. Every image a
// test writes takes the same path, which means that a second write replaces the first.
struct FileTableTest : ::testing::Test {
    std::string folder;
    void SetUp() override {
        folder = test_temp_folder();
        disc_reset();
    }
    void TearDown() override {
        disc_reset();
        test_remove_folder(folder);
    }
    TestImage write(const TestDisc& disc) { return test_write_disc(disc, test_path(folder, "disc.bin")); }

    // Reads the entry back and compares it with the bytes it was built from.
    void expect_contents(const char* name, const std::vector<uint8_t>& bytes) {
        // A failed ASSERT leaves only this helper, not the test that called it, so a loop of calls
        // reports each bad file.
        const DiscFileEntry* entry = disc_file_lookup(name);
        ASSERT_NE(entry, nullptr) << name;
        uint8_t* buffer = nullptr;
        // The odd starting value shows that the read really stores a size, even for an empty file,
        // where a zero left from before would pass unnoticed.
        uint32_t size = 12345;
        ASSERT_EQ(disc_read_file(entry, &buffer, &size), 0) << name;
        EXPECT_EQ(size, bytes.size()) << name;
        // Comparing only on equal, nonzero sizes keeps memcmp inside both buffers and away from
        // the null pointer an empty vector may give.
        if (size == bytes.size() && size > 0) {
            EXPECT_EQ(std::memcmp(buffer, bytes.data(), size), 0) << name;
        }
        // The buffer belongs to the caller after a successful read; freeing it is also fine if it
        // is still null.
        std::free(buffer);
    }

    std::vector<std::string> names() {
        std::vector<std::string> result;
        for (int i = 0; i < disc_file_count(); i++) result.push_back(disc_file_at(i)->name);
        return result;
    }
};

TEST_F(FileTableTest, SubfolderFilesAppearWhereTheirFolderIsRecorded) {
    TestDisc disc;
    // The sizes sit around the 2048 bytes a sector holds: nothing, one byte, exactly one sector,
    // one byte into a second, then 3 and 49 sectors. Position i in this list is also the file's
    // place in the table, and its pattern seed is i + 1, which the loop below relies on.
    const uint32_t sizes[] = {0, 1, 2048, 2049, 6000, 100000};
    disc.root.push_back(test_file("a", test_pattern(sizes[0], 1), 3));
    disc.root.push_back(test_file("b", test_pattern(sizes[1], 2)));
    disc.root.push_back(test_folder("sub", {test_file("c", test_pattern(sizes[2], 3), 9),
                                            test_folder("deeper", {test_file("d", test_pattern(sizes[3], 4))})}));
    disc.root.push_back(test_file("e", test_pattern(sizes[4], 5)));
    disc.root.push_back(test_file("f", test_pattern(sizes[5], 6)));
    TestImage image = write(disc);

    ASSERT_EQ(disc_open_image(image.path.c_str()), 0);
    // The walk goes into a folder at the point where its record stands, so c and d come between b
    // and e, and the folders themselves get no entry.
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    for (int i = 0; i < disc_file_count(); i++) {
        const DiscFileEntry* entry = disc_file_at(i);
        const TestPlacement& placement = test_placement(image, entry->name);
        EXPECT_EQ(entry->lsn, placement.lsn) << entry->name;
        EXPECT_EQ(entry->size, sizes[i]) << entry->name;
        // Bit 15 marks folders, which must not show up in a table of files.
        EXPECT_EQ(entry->attributes & 0x8000, 0) << entry->name;
        EXPECT_EQ(disc_file_index(entry), i);
        expect_contents(entry->name, test_pattern(sizes[i], i + 1));
    }
    EXPECT_EQ(disc_file_lookup("a")->file_number, 3);
    EXPECT_EQ(disc_file_lookup("c")->file_number, 9);
    EXPECT_EQ(disc_file_index(nullptr), -1);
}

TEST_F(FileTableTest, LookupRules) {
    // Longer than the 31 characters an entry's name can hold, so the table has to shorten it.
    const std::string long_name = "a_name_of_forty_characters_0123456789abc";
    ASSERT_EQ(long_name.size(), 40u);
    TestDisc disc;
    disc.root.push_back(test_file(long_name, test_pattern(10, 1)));
    disc.root.push_back(test_file("cdi_game", test_pattern(10, 2)));
    disc.root.push_back(test_folder("sub", {test_file("cdi_game", test_pattern(10, 3)), test_file("Mixed", {})}));
    // The attributes and file number set here never reach the disc, because the record ends after
    // the name. The table must report zero for both instead of picking up bytes that follow the
    // record.
    TestNode short_record = test_file("bare", test_pattern(10, 4), 7);
    short_record.attributes = 0x0555;
    short_record.short_record = true;  // too short for attributes and file number
    disc.root.push_back(short_record);
    ASSERT_EQ(disc_open_image(write(disc).path.c_str()), 0);

    struct Case {
        std::string name;
        int index;  // -1: not found
    };
    // Indexes follow the walk: the long name is 0, the two cdi_game files are 1 and 2, Mixed is 3
    // and bare is 4. The shortened name must match in full, so neither all 40 characters nor the
    // first 30 find it. Letter case is ignored, and a name with a folder in front is not taken
    // apart.
    const Case cases[] = {
        {long_name.substr(0, 31), 0}, {long_name, -1}, {long_name.substr(0, 30), -1},
        {"CDI_GAME", 1},  // the first of two equal names wins
        {"mixed", 3},     {"MIXED", 3}, {"sub/mixed", -1}, {"/cd/mixed", -1}, {"", -1}, {"bare", 4},
    };
    for (const Case& c : cases) {
        const DiscFileEntry* entry = disc_file_lookup(c.name.c_str());
        // Relies on a null entry giving index -1, so hits and misses go through the same check.
        EXPECT_EQ(disc_file_index(entry), c.index) << c.name;
    }
    EXPECT_EQ(std::strlen(disc_file_at(0)->name), 31u);
    EXPECT_EQ(disc_file_lookup("bare")->file_number, 0);
    EXPECT_EQ(disc_file_lookup("bare")->attributes, 0);
}

TEST_F(FileTableTest, SixtyFifthFileIsDroppedAndTheWalkGoesOn) {
    TestDisc disc;
    std::vector<TestNode> sub;
    // 40 files in the root and 30 in the folder make 70, six more than the table holds. Sizes and
    // seeds differ from file to file, so an entry that points at the wrong data is noticed.
    for (int i = 0; i < 40; i++) disc.root.push_back(test_file(numbered("root", i), test_pattern(100 + i, i)));
    for (int i = 0; i < 30; i++) sub.push_back(test_file(numbered("sub", i), test_pattern(3000 + i, 100 + i)));
    disc.root.push_back(test_folder("folder", sub));
    TestImage image = write(disc);
    ASSERT_EQ(disc_open_image(image.path.c_str()), 0);
    ASSERT_EQ(disc_file_count(), 64);
    // Slots 0 to 39 go to the root's files, so slot 63 holds sub23 (40 + 23) and sub24 is the
    // first one dropped. The open still succeeds.
    EXPECT_STREQ(disc_file_at(63)->name, "sub23");
    EXPECT_EQ(disc_file_lookup("sub24"), nullptr);
    EXPECT_EQ(disc_file_at(64), nullptr);
    for (int i = 0; i < 40; i++) expect_contents(numbered("root", i).c_str(), test_pattern(100 + i, i));
    for (int i = 0; i < 24; i++)
        expect_contents(numbered("sub", i).c_str(), test_pattern(3000 + i, 100 + i));
}

// Damaged discs: each ends with a clear result (and the log line named), never
// a crash, a runaway walk or a file that claims bytes the image does not hold.
TEST_F(FileTableTest, DamagedDiscs) {
    // build shapes the disc before it is written; damage, where given, changes the finished image
    // file before it is opened.
    struct Case {
        const char* what;
        std::function<void(TestDisc&)> build;
        std::function<void(const TestImage&)> damage;
        int result;
        std::vector<std::string> files;  // the table expected
        const char* log;                 // a line the open must write (nullptr: none in particular)
        bool exact = true;               // false: the walk read on past a folder into file data,
                                         // so only the first entry and the files' presence are known
    };
    // Builds the tree from the inside out. nest(3) starts with f3, wraps it as f2 beside folder
    // d3, then wraps that as f1 beside folder d2; so f1 lies in the root and fN lies N - 1 folders
    // down.
    auto nest = [](int depth) {
        TestNode node = test_file(numbered("f", depth), test_pattern(10, depth));
        std::vector<TestNode> children{node};
        for (int d = depth - 1; d >= 1; d--)
            children = {test_file(numbered("f", d), test_pattern(10, d)),
                        test_folder(numbered("d", d + 1), children)};
        return children;
    };
    // The root counts as the first level, so f32, 31 folders down, is the last file listed; folder
    // d33 and what it holds are left out.
    std::vector<std::string> deep_files;
    for (int d = 1; d <= 32; d++) deep_files.push_back(numbered("f", d));
    const uint32_t huge = 0xFFFFFFFF;
    // The two cuts fall on either side of a readable label. 37661 is 16 * 2352 + 24 + 5, so that
    // image ends five bytes into the label's user data and is refused. Cutting at 17 * 2352 keeps
    // the whole label in sector 16 but loses the path table, so the open succeeds with an empty
    // table and a log line.
    const Case cases[] = {
        {"wrong signature", [](TestDisc& d) { d.signature = "CD-X "; }, nullptr, -1, {}, "not a CD-i disc"},
        {"cut inside the signature", [](TestDisc& d) { d.root.push_back(test_file("x", {1})); },
         [](const TestImage& i) { test_truncate(i.path, 37661); }, -1, {}, "not a CD-i disc"},
        {"cut before the path table", [](TestDisc& d) { d.root.push_back(test_file("x", {1})); },
         [](const TestImage& i) { test_truncate(i.path, 17 * 2352); }, 0, {},
         "shorter than its file table says: it holds 17 sectors, the path table is at lsn 17"},
        {"folder leads back to itself",
         [](TestDisc& d) { d.root = {test_file("x", {1}), test_folder("s", {test_link_back("loop", 0), test_file("y", {2})})}; },
         nullptr, 0, {"x", "y"}, "leads back"},
        {"folder leads back to the root",
         [](TestDisc& d) {
             // From inside t, level 0 is t, 1 is s and 2 is the root. The link is skipped and the
             // walk carries on, so z is still listed, and before x because s is recorded first.
             d.root = {test_folder("s", {test_folder("t", {test_link_back("up", 2), test_file("z", {3})})}),
                       test_file("x", {1})};
         },
         nullptr, 0, {"z", "x"}, "leads back"},
        {"two records name one folder",
         [](TestDisc& d) {
             // The root directory lies at 18, after the label and the path table, and s follows at
             // 19. Pointing a second record there must not list y twice.
             TestNode again = test_folder("again", {});
             again.has_lsn_override = true;
             again.lsn_override = 19;  // the first folder's extent
             again.has_size_override = true;
             again.size_override = 2048;
             d.root = {test_folder("s", {test_file("y", {2})}), again};
         },
         nullptr, 0, {"y"}, "leads back"},
        {"folders nested 40 deep", [&](TestDisc& d) { d.root = nest(40); }, nullptr, 0, deep_files, "deeper than 32"},
        {"huge folder size",
         [=](TestDisc& d) {
             // The walk reads past the folder's real block into the sectors after it, where other
             // records or file data may pass for entries. Hence only y in first place and the
             // presence of both files are checked.
             TestNode folder = test_folder("s", {test_file("y", {2})});
             folder.has_size_override = true;
             folder.size_override = huge;
             d.root = {folder, test_file("x", {1})};
         },
         nullptr, 0, {"y", "x"}, nullptr, false},
        {"huge root size",
         [=](TestDisc& d) {
             d.root = {test_file("x", {1})};
             d.has_root_size_override = true;
             d.root_size_override = huge;
         },
         nullptr, 0, {"x"}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDisc disc;
        c.build(disc);
        TestImage image = write(disc);
        // Comes after the write and before the open, because it edits the image on disk.
        if (c.damage) c.damage(image);
        ::testing::internal::CaptureStderr();
        int result = disc_open_image(image.path.c_str());
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result);
        if (c.exact) {
            EXPECT_EQ(names(), c.files);
        } else {
            // Must hold before front() is called, which is undefined on an empty vector.
            ASSERT_FALSE(names().empty());
            EXPECT_EQ(names().front(), c.files.front());
            for (const std::string& name : c.files) EXPECT_NE(disc_file_lookup(name.c_str()), nullptr) << name;
        }
        if (c.log) {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        }
    }
}

// A directory record for a file, as the walk reads it.
std::vector<uint8_t> file_record(const std::string& name, uint32_t lsn, uint32_t size) {
    const uint32_t length = static_cast<uint32_t>(name.size());
    // Pads the name so that the part after it starts at an even offset. "edge" has 4 letters: 33 +
    // 4 is odd, so one pad byte brings it to 38, and ten zero bytes make the record 48 long.
    const uint32_t name_end = length % 2 ? 33 + length : 34 + length;
    std::vector<uint8_t> record(name_end + 10, 0);
    // The length is a single byte, so names of up to 211 characters fit: 33 + 211 + 10 is 254.
    record[0] = static_cast<uint8_t>(record.size());
    for (int i = 0; i < 4; i++) {
        // Position and size are stored high byte first; an lsn of 18 becomes 0, 0, 0, 18.
        record[6 + i] = static_cast<uint8_t>(lsn >> (24 - 8 * i));
        record[14 + i] = static_cast<uint8_t>(size >> (24 - 8 * i));
    }
    record[32] = static_cast<uint8_t>(length);
    std::copy(name.begin(), name.end(), record.begin() + 33);
    return record;
}

void write_into_image(const std::string& path, uint64_t offset, const std::vector<uint8_t>& bytes) {
    // Opened for update, so the bytes replace those at the offset and the rest of the image stays.
    // The offset has to fit in a long, which is 32 bits on Windows; the largest one used here is
    // about 38.6 million.
    std::FILE* image = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(std::fseek(image, static_cast<long>(offset), SEEK_SET), 0);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), image), bytes.size());
    std::fclose(image);
}

TEST_F(FileTableTest, DirectoryWalkStopsAtItsBlockCap) {
    // The root claims one block more than the walk reads in all; a file
    // recorded in its last block within the cap is found, one in the block
    // after is not. The blocks between read as empty (x's data is a zero).
    TestDisc disc;
    disc.root = {test_file("x", {0})};
    disc.has_root_size_override = true;
    disc.root_size_override = (kMaxDirectoryBlocks + 1) * 2048;
    TestImage image = write(disc);
    const uint32_t root = 18;  // after the disc label (16) and the path table (17)
    // The length given here lies past what the builder wrote: it covers sector 18 and the 16384
    // blocks after it, so the walk is stopped by its cap and not by the end of the image.
    test_truncate(image.path, (uint64_t{root} + kMaxDirectoryBlocks + 1) * 2352);
    const TestPlacement& x = test_placement(image, "x");
    // Offset in the image file of the user data of the root's block n, counted from 0: block(0) is
    // 18 * 2352 + 24 = 42360.
    auto block = [&](uint32_t n) { return (uint64_t{root} + n) * 2352 + 24; };
    // Counting from 0, the last block within the cap is number cap - 1. Both records name x's
    // sector with a size of 1, so neither could be missing for want of data.
    write_into_image(image.path, block(kMaxDirectoryBlocks - 1), file_record("edge", x.lsn, 1));
    write_into_image(image.path, block(kMaxDirectoryBlocks), file_record("late", x.lsn, 1));

    ::testing::internal::CaptureStderr();
    ASSERT_EQ(disc_open_image(image.path.c_str()), 0);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(names(), (std::vector<std::string>{"x", "edge"}));
    EXPECT_NE(log.find("disc: directories larger than 16384 blocks in all; the rest is not read"), std::string::npos)
        << log.substr(0, 500);
}

TEST_F(FileTableTest, SizesNeverPassTheImage) {
    struct Case {
        const char* what;
        uint32_t recorded_size;
        bool lsn_far;
        uint64_t cut_sectors;  // sectors cut off the end of the image
        uint32_t expected_size;
        uint64_t sectors_from_lsn;  // the sectors the recorded size spans from the file's first
    };
    // "x" is the last file: 3 sectors of data, 5000 bytes.
    const Case cases[] = {
        {"sound", 5000, false, 0, 5000, 3},
        {"size past the image", 0xFFFFFFFF, false, 0, 3 * 2048, 2097152},
        {"size a byte past", 3 * 2048 + 1, false, 0, 3 * 2048, 4},
        {"image cut in the file", 5000, false, 2, 2048, 3},
        {"lsn past the image", 0xFFFFFFFF, true, 0, 0, 2097152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDisc disc;
        TestNode file = test_file("x", test_pattern(5000, 1));
        file.has_size_override = true;
        file.size_override = c.recorded_size;
        if (c.lsn_far) {
            file.has_lsn_override = true;
            // So close to the 32-bit limit that adding the file's sectors overflows 32 bits, which
            // would make a position far outside look like one inside the image.
            file.lsn_override = 0xFFFFFFF0;
        }
        disc.root.push_back(file);
        TestImage image = write(disc);
        // Counted from the end, where x's data lies, so the directories stay whole and only the
        // file is shortened.
        if (c.cut_sectors) test_truncate(image.path, (image.sector_count - c.cut_sectors) * uint64_t(2352));
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(disc_open_image(image.path.c_str()), 0);
        std::string log = ::testing::internal::GetCapturedStderr();
        const DiscFileEntry* entry = disc_file_lookup("x");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->size, c.expected_size);
        EXPECT_EQ(entry->recorded_size, c.recorded_size);  // what start-up compares to refuse a cut image
        // Start-up refuses the image by the first file cut, naming the sectors it needs.
        EXPECT_EQ(disc_first_cut_file(), c.expected_size != c.recorded_size ? entry : nullptr);
        EXPECT_EQ(disc_file_sectors_needed(entry), uint64_t{entry->lsn} + c.sectors_from_lsn);
        // Written out in 64 bits, so a sum that wrapped on both sides of the check above could not
        // pass.
        if (c.lsn_far) { EXPECT_EQ(disc_file_sectors_needed(entry), 0xFFFFFFF0ull + 2097152); }
        if (c.expected_size != c.recorded_size) {
            EXPECT_NE(log.find("x claims"), std::string::npos) << log;
        }
        uint8_t* buffer = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(disc_read_file(entry, &buffer, &size), 0);
        EXPECT_EQ(size, c.expected_size);
        std::vector<uint8_t> expected = test_pattern(5000, 1);
        // The size may reach 6144 when the record claims too much, but the pattern has only 5000
        // bytes to compare with.
        uint32_t compare = std::min<uint32_t>(size, 5000);
        EXPECT_EQ(std::memcmp(buffer, expected.data(), compare), 0);
        std::free(buffer);
    }
}

// Real-time files are recorded sector by sector: each sector keeps its own
// subheader, and form-2 sectors their 2324 user bytes.
TEST_F(FileTableTest, RealTimeFileSectorsKeepTheirSubheaders) {
    std::vector<TestSector> sectors = {
        {5, 1, kSubVideo | kSubForm2, 0x11, test_pattern(2324, 1)},
        {5, 2, kSubAudio | kSubForm2 | kSubTrigger, 0x22, test_pattern(2304, 2)},
        {6, 0, kSubData, 0, test_pattern(2048, 3)},  // a sector of another file, interleaved
        {5, 3, kSubData | kSubEndOfRecord | kSubEndOfFile, 0x33, test_pattern(2048, 4)},
    };
    TestDisc disc;
    disc.root.push_back(test_file("plain", test_pattern(10, 9)));
    disc.root.push_back(test_real_time_file("movie", sectors, 5));
    TestImage image = write(disc);
    ASSERT_EQ(disc_open_image(image.path.c_str()), 0);
    const DiscFileEntry* movie = disc_file_lookup("movie");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->file_number, 5);
    // The recorded size counts 2048 bytes for each sector, form 2 or not, and includes the
    // interleaved sector that carries another file's number.
    EXPECT_EQ(movie->size, 4u * 2048);
    for (size_t i = 0; i < sectors.size(); i++) {
        // In a raw sector the subheader's four bytes stand at 16 to 19, are repeated at 20 to 23,
        // and user data starts at 24. The longest data here ends at 24 + 2324 = 2348, inside the
        // 2352 bytes.
        uint8_t raw[2352];
        disc_read_sector(movie->lsn + static_cast<uint32_t>(i), raw);
        EXPECT_EQ(raw[16], sectors[i].file_number) << i;
        EXPECT_EQ(raw[17], sectors[i].channel) << i;
        EXPECT_EQ(raw[18], sectors[i].submode) << i;
        EXPECT_EQ(raw[19], sectors[i].coding) << i;
        EXPECT_EQ(std::memcmp(raw + 24, sectors[i].data.data(), sectors[i].data.size()), 0) << i;
    }
}

}  // namespace
