// Builds raw 2352-byte-sector CD-i disc images for the tests: the disc label,
// the path table, directories with their records, ordinary files and
// real-time files given sector by sector, plus cue sheets and damaged
// variants. Images are written into a fresh temporary folder per test.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Submode bits of a sector's subheader.
constexpr uint8_t kSubEndOfRecord = 0x01;
constexpr uint8_t kSubVideo = 0x02;
constexpr uint8_t kSubAudio = 0x04;
constexpr uint8_t kSubData = 0x08;
constexpr uint8_t kSubTrigger = 0x10;
constexpr uint8_t kSubForm2 = 0x20;
constexpr uint8_t kSubEndOfFile = 0x80;

// One sector of a real-time file: its subheader and its user data (up to
// 2324 bytes; the rest of the sector is zero).
struct TestSector {
    uint8_t file_number = 0;
    uint8_t channel = 0;
    uint8_t submode = kSubData;
    uint8_t coding = 0;
    std::vector<uint8_t> data;
};

enum class TestNodeKind { file, real_time_file, folder, link_back };

// One directory record and what it names. Children of a folder are recorded
// in the order given, interleaved files and folders alike.
struct TestNode {
    TestNodeKind kind = TestNodeKind::file;
    std::string name;
    std::vector<uint8_t> bytes;          // file: its contents
    std::vector<TestSector> sectors;     // real-time file: its sectors
    std::vector<TestNode> children;      // folder: its records
    uint8_t file_number = 0;
    uint16_t attributes = 0;             // bit 15 is added for folders and links
    int levels_up = 0;                   // link_back: 0 = the folder holding it, 1 = its parent...
    bool short_record = false;           // the record ends after the name (no attributes, no file number)
    bool has_size_override = false;
    uint32_t size_override = 0;          // the size written into the record instead of the real one
    bool has_lsn_override = false;
    uint32_t lsn_override = 0;
};

TestNode test_file(const std::string& name, std::vector<uint8_t> bytes, uint8_t file_number = 0);
TestNode test_real_time_file(const std::string& name, std::vector<TestSector> sectors, uint8_t file_number);
TestNode test_folder(const std::string& name, std::vector<TestNode> children);
TestNode test_link_back(const std::string& name, int levels_up);
// Bytes that differ from file to file and position to position.
std::vector<uint8_t> test_pattern(uint32_t size, uint32_t seed);

struct TestDisc {
    std::vector<TestNode> root;
    std::string signature = "CD-I ";
    bool has_root_size_override = false;
    uint32_t root_size_override = 0;
};

// Where each file's data landed: name, first LSN, sectors, recorded size.
struct TestPlacement {
    std::string name;
    uint32_t lsn;
    uint32_t sectors;
    uint32_t size;
};

struct TestImage {
    std::string path;
    std::vector<TestPlacement> files;  // in the order the builder placed them
    uint32_t sector_count = 0;
};

// Writes the image and returns what went where.
TestImage test_write_disc(const TestDisc& disc, const std::string& path);
// The placement of a file by name (aborts the test run when absent).
const TestPlacement& test_placement(const TestImage& image, const std::string& name);

// A cue sheet: `leading_lines` first, then FILE "bin_name" BINARY and a track.
void test_write_cue(const std::string& cue_path, const std::string& bin_name,
                    const std::vector<std::string>& leading_lines = {});
void test_write_text(const std::string& path, const std::string& text);
void test_write_bytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The whole file; empty when it cannot be read.
std::vector<uint8_t> test_read_bytes(const std::string& path);
// The same as text, for any path the host can name (Unicode ones on Windows too).
std::string test_read_text(const std::filesystem::path& path);
// Cuts a file to `length` bytes.
void test_truncate(const std::string& path, uint64_t length);
// A bare file of `length` zero bytes with "CD-I " at the signature offset
// (when it fits).
void test_write_signature_file(const std::string& path, uint64_t length);

// A fresh, empty folder under the system's temporary folder, unique to the
// running test; removed by test_remove_folder.
std::string test_temp_folder();

// The program the end-to-end tests start: the build of the test program's
// own kind (plain or sanitized).
std::string test_program_path();
#define MARROWDEEP_PROGRAM test_program_path()
// The same program with host refusals made up on its command line
// (harness/refusing_program_main.cpp).
std::string test_refusing_program_path();
// A second name `to` for the file `from` (a hard link) where the host makes
// one, else a copy: for files the tests' runs read and never write in place
// (the program replaces a file it writes), megabytes not written again.
void test_link_or_copy(const std::filesystem::path& from, const std::filesystem::path& to);
// The program `original` placed in `folder`, where it keeps its saves beside
// itself (test_link_or_copy); one already there is replaced. Its path.
std::filesystem::path test_place_program(const std::filesystem::path& folder,
                                         const std::string& original = MARROWDEEP_PROGRAM);
void test_remove_folder(const std::string& folder);
// A folder made below `under`, deep in a tree of long names beyond ASCII:
// its paths pass 300 bytes, and the 260 characters of a Windows path in its
// short form. Its path; empty (with a gtest failure) when it was not made.
std::string test_deep_folder(const std::string& under);
std::string test_path(const std::string& folder, const std::string& name);
