/*
 * Builds raw CD images for tests from a tree of nodes, and holds the file and folder helpers that
 * go with them. test_write_disc plans the folders and their sizes first, then gives folders and
 * files their sector numbers, and then writes label, path table, directories and contents. The
 * order matters because directory records point to parents, children and files, whose places must
 * be known before a record is encoded. The plans refer to nodes by address, so the tree must not
 * change or move while an image is being built.
 */
#include "disc/disc_builder.h"

#include <sstream>
#include <iterator>
#include <fstream>
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "base/platform.h"
#ifdef _WIN32
#include <windows.h>

#include "base/platform_win32.h"
#endif
#include "harness/scratch_folder.h"

namespace {

constexpr uint32_t kSector = 2352;
constexpr uint32_t kBlock = 2048;
// Sectors 0 to 15 are written empty. Label and path table take one sector each, and the
// directories follow, with the files behind the last of them.
constexpr uint32_t kLabelLsn = 16;
constexpr uint32_t kPathTableLsn = 17;
constexpr uint32_t kFirstDirectoryLsn = 18;

// Place and size of one folder's directory. The pointers lead into the caller's tree and own
// nothing.
struct DirPlan {
    const std::vector<TestNode>* children;
    int parent;  // index of the parent plan, -1 for the root
    uint32_t lsn = 0;
    uint32_t blocks = 0;
    std::map<const TestNode*, int> folder_plans;  // folder child -> its plan
};

// The fixed part and the name are padded to an even length, and 10 bytes of extension follow
// unless the record is short. "six" gives 33 + 3 + 10 = 46 and "data" 34 + 4 + 10 = 48.
// encode_record repeats this sum; if the two differed, the planned blocks could be too few for the
// records.
uint32_t record_length(const TestNode& node) {
    uint32_t d = static_cast<uint32_t>(node.name.size());
    uint32_t u = (d % 2) ? 33 + d : 34 + d;
    return node.short_record ? u : u + 10;
}

uint32_t self_record_length() { return 44; }  // one-byte name: u = 34, + 10

// Rounds up: 6000 bytes take 3 blocks and 0 bytes none, so an empty file occupies no sector and
// shares its number with whatever follows.
uint32_t blocks_for(uint32_t bytes) { return (bytes + kBlock - 1) / kBlock; }

// Counts blocks the way the records are packed: a record never crosses a block.
uint32_t directory_blocks(const std::vector<TestNode>& children) {
    // Starts behind the two records for the folder itself and its parent, 88 bytes.
    uint32_t blocks = 1, offset = 2 * self_record_length();
    for (const TestNode& child : children) {
        uint32_t length = record_length(child);
        // A record that ends exactly on the block's border still fits. encode_record makes the
        // same comparison, and the two have to agree.
        if (offset + length > kBlock) {
            blocks++;
            offset = 0;
        }
        offset += length;
    }
    return blocks;
}

// Adds a folder and then its subfolders depth first, so the root is plan 0 and a parent comes
// before its children. The recursion appends to plans and may move its elements, which is why the
// code goes through an index and holds no reference across the call.
void plan_directories(const std::vector<TestNode>& children, int parent, std::vector<DirPlan>& plans) {
    int index = static_cast<int>(plans.size());
    DirPlan plan;
    plan.children = &children;
    plan.parent = parent;
    plans.push_back(plan);
    plans[index].blocks = directory_blocks(children);
    for (const TestNode& child : children) {
        if (child.kind != TestNodeKind::folder) continue;
        int child_index = static_cast<int>(plans.size());
        plans[index].folder_plans[&child] = child_index;
        plan_directories(child.children, index, plans);
    }
}

// Two decimal digits in one byte, for values up to 99: 74 becomes 0x74.
uint8_t bcd(uint32_t value) { return static_cast<uint8_t>((value / 10) << 4 | (value % 10)); }

// Most significant byte first, whatever the host's byte order.
void put32(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

void put16(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}

// Fills sync, header, subheader and data of one sector. The image must already reach past this
// sector and be zeroed, as short data is not padded here. The bytes behind the data, check codes
// included, stay zero.
void write_sector(std::vector<uint8_t>& image, uint32_t lsn, uint8_t file_number, uint8_t channel,
                  uint8_t submode, uint8_t coding, const uint8_t* data, size_t length) {
    uint8_t* sector = image.data() + static_cast<size_t>(lsn) * kSector;
    sector[0] = 0;
    for (int i = 1; i <= 10; i++) sector[i] = 0xFF;
    sector[11] = 0;
    // Sector 0 lies at 00:02:00, which is 150 frames at 75 a second. Sector 16 thus becomes frame
    // 166, or 00:02:16.
    uint32_t frames = lsn + 150;
    sector[12] = bcd(frames / (75 * 60));
    sector[13] = bcd(frames / 75 % 60);
    sector[14] = bcd(frames % 75);
    sector[15] = 2;
    const uint8_t subheader[4] = {file_number, channel, submode, coding};
    // The subheader stands twice in a mode 2 sector.
    for (int copy = 0; copy < 2; copy++)
        for (int i = 0; i < 4; i++) sector[16 + 4 * copy + i] = subheader[i];
    // 2328 bytes are left behind the 24 of sync, header and subheader; longer data is cut there,
    // so it cannot run into the next sector.
    if (length > kSector - 24) length = kSector - 24;
    if (length) std::memcpy(sector + 24, data, length);
}

// The size a directory record claims, which an override can set apart from the real one. plan
// matters for folders and links alone, and callers pass 0 for files. A real-time file counts 2048
// bytes a sector even where its sectors carry 2324.
uint32_t recorded_size(const TestNode& node, const std::vector<DirPlan>& plans, int plan) {
    if (node.has_size_override) return node.size_override;
    switch (node.kind) {
        case TestNodeKind::file: return static_cast<uint32_t>(node.bytes.size());
        case TestNodeKind::real_time_file: return static_cast<uint32_t>(node.sectors.size()) * kBlock;
        case TestNodeKind::folder: return plans[plan].blocks * kBlock;
        case TestNodeKind::link_back: return plans[plan].blocks * kBlock;
    }
    return 0;
}

// Appends one directory record at `offset` of the directory's block buffer.
void encode_record(std::vector<uint8_t>& blocks, uint32_t& offset, const std::string& name, uint32_t lsn,
                   uint32_t size, uint16_t attributes, uint8_t file_number, bool short_record) {
    uint32_t d = static_cast<uint32_t>(name.size());
    uint32_t u = (d % 2) ? 33 + d : 34 + d;
    uint32_t length = short_record ? u : u + 10;
    // Moves a record that would cross a block border to the next block. At offset 2040 a record of
    // 46 bytes goes to 2048, and the 8 bytes skipped stay zero.
    if (offset % kBlock + length > kBlock) offset = (offset / kBlock + 1) * kBlock;
    uint8_t* r = blocks.data() + offset;
    r[0] = static_cast<uint8_t>(length);
    // Location and size are stored in their big-endian fields alone; the little-endian copies that
    // ISO 9660 places at offsets 2 and 10 stay zero.
    put32(r + 6, lsn);
    put32(r + 14, size);
    // 0x8000 in the attributes marks a folder. It is repeated here as the ISO 9660 directory flag,
    // so a short record, which carries no attributes, is still recognised as a folder.
    r[25] = (attributes & 0x8000) ? 2 : 0;
    r[32] = static_cast<uint8_t>(d);
    std::memcpy(r + 33, name.data(), d);
    if (!short_record) {
        put16(r + u + 4, attributes);
        r[u + 8] = file_number;
    }
    offset += length;
}

}  // namespace

TestNode test_file(const std::string& name, std::vector<uint8_t> bytes, uint8_t file_number) {
    TestNode node;
    node.kind = TestNodeKind::file;
    node.name = name;
    node.bytes = std::move(bytes);
    node.file_number = file_number;
    return node;
}

// file_number goes into the directory record, while the sectors keep their own numbers in their
// subheaders. The two may differ.
TestNode test_real_time_file(const std::string& name, std::vector<TestSector> sectors, uint8_t file_number) {
    TestNode node;
    node.kind = TestNodeKind::real_time_file;
    node.name = name;
    node.sectors = std::move(sectors);
    node.file_number = file_number;
    return node;
}

TestNode test_folder(const std::string& name, std::vector<TestNode> children) {
    TestNode node;
    node.kind = TestNodeKind::folder;
    node.name = name;
    node.children = std::move(children);
    return node;
}

// A folder record that points back up the tree, with 0 for the folder it stands in. It lets a test
// build a disc whose folders form a loop.
TestNode test_link_back(const std::string& name, int levels_up) {
    TestNode node;
    node.kind = TestNodeKind::link_back;
    node.name = name;
    node.levels_up = levels_up;
    return node;
}

// The same size and seed give the same bytes, and a shorter pattern is a prefix of a longer one
// with the same seed. The sums wrap modulo 2^32 by design. Bits 16 to 23 are used because the low
// bits of such a generator repeat after a few steps.
std::vector<uint8_t> test_pattern(uint32_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed * 2654435761u + 12345;
    for (uint32_t i = 0; i < size; i++) {
        state = state * 1103515245u + 12345;
        bytes[i] = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

TestImage test_write_disc(const TestDisc& disc, const std::string& path) {
    std::vector<DirPlan> plans;
    plan_directories(disc.root, -1, plans);
    uint32_t next = kFirstDirectoryLsn;
    for (DirPlan& plan : plans) {
        plan.lsn = next;
        next += plan.blocks;
    }

    TestImage result;
    result.path = path;
    // Keyed by the node's address and not by its name, so equal names in different folders stay
    // apart.
    std::map<const TestNode*, uint32_t> file_lsn;
    for (const DirPlan& plan : plans) {
        for (const TestNode& child : *plan.children) {
            uint32_t sectors;
            if (child.kind == TestNodeKind::file) sectors = blocks_for(static_cast<uint32_t>(child.bytes.size()));
            else if (child.kind == TestNodeKind::real_time_file) sectors = static_cast<uint32_t>(child.sectors.size());
            else continue;
            file_lsn[&child] = next;
            result.files.push_back(TestPlacement{child.name, next, sectors, recorded_size(child, plans, 0)});
            next += sectors;
        }
    }
    result.sector_count = next;

    std::vector<uint8_t> image(static_cast<size_t>(next) * kSector, 0);
    for (uint32_t lsn = 0; lsn < kLabelLsn; lsn++) write_sector(image, lsn, 0, 0, kSubData, 0, nullptr, 0);

    uint8_t label[kBlock] = {};
    label[0] = 1;
    // Takes at most five characters. A shorter signature leaves zeros behind it.
    for (size_t i = 0; i < 5 && i < disc.signature.size(); i++) label[1 + i] = static_cast<uint8_t>(disc.signature[i]);
    label[6] = 1;
    put32(label + 148, kPathTableLsn);
    write_sector(image, kLabelLsn, 0, 0, kSubData | kSubEndOfRecord, 0, label, kBlock);

    // Holds one entry, the root, which is its own parent. Deeper folders can be reached through
    // the directory records but not through this table.
    uint8_t path_table[kBlock] = {};
    path_table[0] = 1;
    put32(path_table + 2, plans[0].lsn);
    put16(path_table + 6, 1);
    write_sector(image, kPathTableLsn, 0, 0, kSubData | kSubEndOfRecord, 0, path_table, kBlock);

    for (size_t p = 0; p < plans.size(); p++) {
        const DirPlan& plan = plans[p];
        std::vector<uint8_t> blocks(static_cast<size_t>(plan.blocks) * kBlock, 0);
        uint32_t offset = 0;
        uint32_t own_size = plan.blocks * kBlock;
        // Changes just the size in the root's record for itself. The blocks written, and the
        // parent records that point to the root, keep the planned size.
        if (p == 0 && disc.has_root_size_override) own_size = disc.root_size_override;
        const DirPlan& parent = plan.parent < 0 ? plan : plans[plan.parent];
        encode_record(blocks, offset, std::string(1, '\0'), plan.lsn, own_size, 0x8000, 0, false);
        encode_record(blocks, offset, std::string(1, '\1'), parent.lsn, parent.blocks * kBlock, 0x8000, 0, false);
        for (const TestNode& child : *plan.children) {
            uint32_t lsn = 0, size = 0;
            uint16_t attributes = child.attributes;
            if (child.kind == TestNodeKind::folder) {
                int index = plan.folder_plans.at(&child);
                lsn = plans[index].lsn;
                size = recorded_size(child, plans, index);
                attributes |= 0x8000;
            } else if (child.kind == TestNodeKind::link_back) {
                int target = static_cast<int>(p);
                // Climbs from the folder that holds the link and stops at the root, so a levels_up
                // beyond the depth gives the root.
                for (int up = 0; up < child.levels_up && plans[target].parent >= 0; up++) target = plans[target].parent;
                lsn = plans[target].lsn;
                size = recorded_size(child, plans, target);
                attributes |= 0x8000;
            } else {
                lsn = file_lsn.at(&child);
                size = recorded_size(child, plans, 0);
            }
            // Moves what the record says, not the contents, which are still written where they
            // were placed.
            if (child.has_lsn_override) lsn = child.lsn_override;
            encode_record(blocks, offset, child.name, lsn, size, attributes, child.file_number, child.short_record);
        }
        for (uint32_t b = 0; b < plan.blocks; b++) {
            uint8_t submode = kSubData | (b + 1 == plan.blocks ? kSubEndOfRecord | kSubEndOfFile : 0);
            write_sector(image, plan.lsn + b, 0, 0, submode, 0, blocks.data() + b * kBlock, kBlock);
        }

        for (const TestNode& child : *plan.children) {
            if (child.kind == TestNodeKind::file) {
                uint32_t lsn = file_lsn.at(&child);
                uint32_t sectors = blocks_for(static_cast<uint32_t>(child.bytes.size()));
                for (uint32_t s = 0; s < sectors; s++) {
                    size_t start = static_cast<size_t>(s) * kBlock;
                    // The last block takes the rest: 6000 bytes are written as 2048, 2048 and
                    // 1904. The subtraction cannot go below zero, as blocks_for gives no block
                    // that starts at or behind the end.
                    size_t length = std::min<size_t>(kBlock, child.bytes.size() - start);
                    uint8_t submode = kSubData | (s + 1 == sectors ? kSubEndOfRecord | kSubEndOfFile : 0);
                    write_sector(image, lsn + s, child.file_number, 0, submode, 0, child.bytes.data() + start, length);
                }
            } else if (child.kind == TestNodeKind::real_time_file) {
                uint32_t lsn = file_lsn.at(&child);
                for (size_t s = 0; s < child.sectors.size(); s++) {
                    const TestSector& sector = child.sectors[s];
                    // Subheaders are written just as the test gave them. Unlike a plain file, no
                    // end-of-record or end-of-file bit is added to the last sector.
                    write_sector(image, lsn + static_cast<uint32_t>(s), sector.file_number, sector.channel,
                                 sector.submode, sector.coding, sector.data.data(), sector.data.size());
                }
            }
        }
    }
    test_write_bytes(path, image);
    return result;
}

// Gives the first file of that name in the order of placement. The reference points into image and
// ends with it. An unknown name aborts the run, as there is nothing to refer to.
const TestPlacement& test_placement(const TestImage& image, const std::string& name) {
    for (const TestPlacement& placement : image.files)
        if (placement.name == name) return placement;
    ADD_FAILURE() << "no file " << name << " in the test image";
    std::abort();
}

void test_write_cue(const std::string& cue_path, const std::string& bin_name,
                    const std::vector<std::string>& leading_lines) {
    std::string text;
    for (const std::string& line : leading_lines) text += line + "\n";
    text += "FILE \"" + bin_name + "\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n";
    test_write_text(cue_path, text);
}

void test_write_text(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as they are; Windows would otherwise write \r\n for \n.
    FILE* file = platform_fopen(path, "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// The assertion returns from this helper alone, so a caller goes on after a failed open.
void test_write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = platform_fopen(path, "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string test_read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream whole;
        whole << in.rdbuf();
        return whole.str();
}

std::vector<uint8_t> test_read_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    // Sized once from the file's length: the sample drivers read gigabytes
    // of dumps, and a vector grown chunk by chunk copies them several times
    // over (in a sanitized build, into fresh mappings each time).
    long length = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    std::rewind(file);
    bytes.resize(length > 0 ? static_cast<size_t>(length) : 0);
    // Cuts the buffer to what was really read. If the length could not be told, it starts out
    // empty and the loop below reads the whole file.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    uint8_t chunk[65536];  // whatever the file grew by since
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    return bytes;
}

// A length above the file's present one extends it with zero bytes.
void test_truncate(const std::string& path, uint64_t length) { std::filesystem::resize_file(path, length); }

// 37657 is 16 * 2352 + 24 + 1: the second data byte of raw sector 16, where the disc label holds
// its signature. A length that ends before or within the signature cuts it off.
void test_write_signature_file(const std::string& path, uint64_t length) {
    std::vector<uint8_t> bytes(length, 0);
    const char* signature = "CD-I ";
    for (uint64_t i = 0; i < 5 && 37657 + i < length; i++) bytes[37657 + i] = static_cast<uint8_t>(signature[i]);
    test_write_bytes(path, bytes);
}

// The clock and a counter keep the names apart, both between runs and for several folders within
// one test. Outside a running test there is no test info, and the name does without it.
std::string test_temp_folder() {
    static std::atomic<uint32_t> counter{0};
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "mdtest_";
    if (info) name += std::string(info->test_suite_name()) + "_" + info->name() + "_";
    // Names of parameterized tests contain slashes, which would make nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    name += std::to_string(now) + "_" + std::to_string(counter++);
    std::filesystem::path folder = test_scratch_root() / name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::filesystem::path test_place_program(const std::filesystem::path& folder, const std::string& original) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    const fs::path program = folder / fs::path(original).filename();
    std::error_code ignored;
    // A program left from an earlier call would make both the link and the copy fail, since
    // neither replaces an existing file.
    fs::remove(program, ignored);
    test_link_or_copy(original, program);
    return program;
}

// A hard link avoids copying but cannot cross volumes, and then a copy is made. A linked file
// shares its contents with the original, so writing to it in place changes both. A failing copy
// throws.
void test_link_or_copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code not_linked;
    std::filesystem::create_hard_link(from, to, not_linked);
    if (not_linked) std::filesystem::copy_file(from, to);
}


#ifdef _WIN32
// Removes what `folder` (in its long form) holds, and it: the library's
// remove_all stops short at a path too long for the short form.
static void remove_long_form(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            // Goes down into real folders alone. A link to a folder is removed by itself in the
            // next branch, so what it points to is left untouched.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                remove_long_form(path);
            } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveDirectoryW(path.c_str());
            } else {
                // DeleteFileW refuses read-only files, so the attributes are reset first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        // The search handle has to be closed before the folder is removed, as an open one keeps
        // the folder in place.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}
#endif

void test_remove_folder(const std::string& folder) {
    std::error_code error;
    // With an error code this does not throw on file system errors, so a cleanup cannot break off
    // a test. A folder that is already gone is no error.
    std::filesystem::remove_all(folder, error);
#ifdef _WIN32
    if (std::filesystem::exists(folder, error)) remove_long_form(platform_long_path(folder));
#endif
}

std::string test_path(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// Makes three nested folders with names of 122 characters each, 369 with the separators, which is
// beyond the 260 of the classic Windows path limit. The umlauts test UTF-8 paths as well. On
// failure it records a test failure and returns an empty string, which callers have to expect.
std::string test_deep_folder(const std::string& under) {
    std::string deep = under;
    for (int depth = 0; depth < 3; depth++) {
        // The literal is split before "berl" because b is a hex digit and would otherwise be read
        // as part of the \x9c escape.
        deep = test_path(deep, "Spielst\xc3\xa4nde-\xc3\x9c" "berl\xc3\xa4nge-" + std::string(100, 'x'));
        std::string why;
        if (!platform_make_folder(deep, &why)) {
            ADD_FAILURE() << deep << ": " << why;
            return "";
        }
    }
    return deep;
}
