// Signed data files on the storage device, through the translated routines
// and on the interpreter from their source: files written and read back
// through the host's storage files, damaged, foreign and crafted files
// refused, and the close's failures reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/hooks.h"
#include "os9/path.h"
#include "os9/syscall.h"
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kFilesOpen = 0x118366, kFilesClose = 0x1184a0, kFilesWriteAt = 0x118260, kFilesReadAt = 0x118300,
                   kFilesSetPosition = 0x1182c0, kFilesCheckName = 0x118582, kFilesFreeSpace = 0x11853e,
                   kFilesReadSignature = 0x118952, kFilesReadLabel = 0x1188ba;
constexpr uint32_t kFilesWildcardText = 0x11849c, kFilesDeviceText = 0x11857c;
constexpr uint32_t kFilesSignature = 0x150100, kFilesBlock = 0x150200, kFilesText = 0x150300;
constexpr uint32_t kFilesRecordSize = 8;

std::string file_bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// The packed forms of "ABCA" and "AZ" (code width 4, alphabet A to L).
const std::string kFilesPackedAbca = file_bytes({0x23, 0x42, 0x00});
const std::string kFilesPackedAz = file_bytes({0x20, 0x5A, 0x00});

// A signed file as the game writes one: the header, the two packed strings,
// the data, and the check word over everything from the signature on.
std::string make_signed_file(const std::string& signature, const std::string& label, const std::string& data,
                        uint16_t flags = 0, uint16_t signature_at = 8) {
    std::string body = signature + label + data;
    uint32_t sum = 0;
    for (char c : body) sum += static_cast<uint8_t>(c);
    const uint16_t check = static_cast<uint16_t>(flags | (sum & 0x3FFF));
    const uint16_t label_at = static_cast<uint16_t>(signature_at + signature.size());
    const uint16_t data_at = static_cast<uint16_t>(label_at + label.size());
    const uint16_t words[] = {check, signature_at, label_at, data_at};
    std::string file;
    for (uint16_t w : words) file += file_bytes({w >> 8, w & 0xFF});
    file.resize(signature_at, '\0');
    return file + body;
}

uint16_t files_check_word_over(const std::string& file) {
    const uint32_t from = static_cast<uint8_t>(file[2]) << 8 | static_cast<uint8_t>(file[3]);
    uint32_t sum = 0;
    for (size_t i = from; i < file.size(); i++) sum += static_cast<uint8_t>(file[i]);
    return static_cast<uint16_t>(sum & 0x3FFF);
}

const std::string kFilesData = "RECORD-0RECORD-1RECORD-2";

struct SignedFileTest : WrapperTest {
    // Fails the n-th call (from 1) of a system call code, as the kernel
    // would with the error; 0: none.
    static inline uint32_t failing_code = 0, failing_count = 0, failing_error = 0;
    static inline uint32_t (*passed_on)(uint32_t, uint32_t) = nullptr;

    static uint32_t failing_trap0(uint32_t code, uint32_t next) {
        if (code == failing_code && --failing_count == 0) return os9_fail(failing_error, next);
        return passed_on(code, next);
    }

    void SetUp() override {
        WrapperTest::SetUp();
        passed_on = machine_trap0;
        machine_trap0 = failing_trap0;
        failing_code = 0;
    }

    // The module's data these routines read, and the interpreted runs' code.
    // False when that code cannot be had (a failure of the test).
    bool use_mode(bool interpret) {
        interpreted = interpret;
        if (interpret && !load_code()) return false;
        put_text(kFilesWildcardText, "*");
        put_text(kFilesDeviceText, "/nvr");
        put_text(a6 - 0x6cf6, "ABCDEFGHIJKLMN");
        return true;
    }

    std::string host_file(const std::string& name) const { return saves + "/nvr_" + name; }
    void store(const std::string& name, const std::string& contents) const {
        std::ofstream(host_file(name), std::ios::binary) << contents;
    }
    std::string stored(const std::string& name) const {
        std::ifstream f(host_file(name), std::ios::binary);
        std::ostringstream whole;
        whole << f.rdbuf();
        return whole.str();
    }

    uint32_t open_file(const std::string& name, const std::string& signature) {
        put_text(kName, "/nvr/" + name);
        put_text(kFilesSignature, signature);
        return call(kFilesOpen, kName, kFilesSignature, {0x80, kFilesBlock});
    }
    uint32_t path() const { return cpu_read32(kFilesBlock); }
    uint32_t position() const { return cpu_read32(kFilesBlock + 14); }
    bool path_open(uint32_t number) const { return path_lookup(number) != nullptr; }
};

const bool kFilesModes[] = {false, true};

TEST_F(SignedFileTest, StoreWrittenAndReadBackThroughTheStorageFiles) {
    for (bool interpret : kFilesModes) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        if (!use_mode(interpret)) continue;
        const std::string file = make_signed_file(kFilesPackedAbca, kFilesPackedAz, kFilesData);
        const uint32_t data_at = 8 + 3 + 3;
        store("savenvri", file);

        ASSERT_EQ(open_file("savenvri", "ABCA"), kFilesBlock);
        EXPECT_EQ(errno_value(), kErrnoUnset);
        EXPECT_EQ(position(), data_at);
        EXPECT_EQ(memory_text(kFilesBlock + 6, 8), file.substr(0, 8));
        const uint32_t opened = path();
        EXPECT_TRUE(path_open(opened));

        EXPECT_EQ(call(kFilesSetPosition, kFilesBlock, 2 * kFilesRecordSize), data_at + 2 * kFilesRecordSize);
        put_text(kBuffer, "SAVEDTWO");
        EXPECT_EQ(call(kFilesWriteAt, kFilesBlock, kBuffer, {kFilesRecordSize}), kFilesRecordSize);
        EXPECT_EQ(position(), data_at + 3 * kFilesRecordSize);
        EXPECT_EQ(call(kFilesClose, kFilesBlock), 0u);
        EXPECT_FALSE(path_open(opened));

        const std::string written = stored("savenvri");
        EXPECT_EQ(written.substr(data_at), "RECORD-0RECORD-1SAVEDTWO");
        EXPECT_EQ((static_cast<uint8_t>(written[0]) << 8 | static_cast<uint8_t>(written[1])), files_check_word_over(written));

        ASSERT_EQ(open_file("savenvri", "ABCA"), kFilesBlock);
        EXPECT_EQ(call(kFilesSetPosition, kFilesBlock, 2 * kFilesRecordSize), data_at + 2 * kFilesRecordSize);
        EXPECT_EQ(call(kFilesReadAt, kFilesBlock, kBuffer + 0x100, {100}), kFilesRecordSize);
        EXPECT_EQ(memory_text(kBuffer + 0x100, kFilesRecordSize), "SAVEDTWO");
        EXPECT_EQ(call(kFilesReadAt, kFilesBlock, kBuffer + 0x100, {100}), 0u);  // at the end
        EXPECT_EQ(position(), data_at + 3 * kFilesRecordSize);
        EXPECT_EQ(call(kFilesSetPosition, kFilesBlock, 0xFFFFFFFF), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x3003u);
        EXPECT_EQ(position(), data_at + 3 * kFilesRecordSize);
        EXPECT_EQ(call(kFilesClose, kFilesBlock), 0u);
    }
}

TEST_F(SignedFileTest, DamagedForeignAndCraftedFilesAreRefused) {
    const std::string good = make_signed_file(kFilesPackedAbca, kFilesPackedAz, kFilesData);
    std::string damaged = good;
    damaged[20] ^= 0x01;
    std::string crafted_long = good;  // the signature claimed 200 file_bytes long
    crafted_long[5] = static_cast<char>(8 + 200);
    crafted_long[7] = static_cast<char>(8 + 200);
    std::string crafted_inside = good;  // the signature inside the header
    crafted_inside[3] = 4;
    std::string crafted_order = good;   // the label before the signature
    crafted_order[5] = 6;
    const std::string forty_letters = make_signed_file(std::string(20, '\x22') + '\0', kFilesPackedAz, kFilesData);
    const std::string empty_signature = make_signed_file("", kFilesPackedAz, kFilesData);
    struct FilesRefusal {
        const char* name;
        std::string file, name_on_disk, signature;
        bool opens;
        uint32_t error;
    } cases[] = {
        {"the good file", good, "savenvri", "ABCA", true, kErrnoUnset},
        {"one data byte changed", damaged, "savenvri", "ABCA", false, kErrnoUnset},
        {"another signature", good, "savenvri", "ABC", false, 0x3001},
        {"the wildcard takes any signature", make_signed_file(kFilesPackedAz, kFilesPackedAz, kFilesData), "savenvri", "*", true,
         kErrnoUnset},
        {"a name in capitals", good, "SAVENVRI", "ABCA", false, 0x3005},
        {"a signature longer than its buffer", crafted_long, "savenvri", "ABCA", false, 0x3001},
        {"a signature inside the header", crafted_inside, "savenvri", "ABCA", false, 0x3001},
        {"offsets out of order", crafted_order, "savenvri", "ABCA", false, 0x3001},
        {"a signature of 40 letters", forty_letters, "savenvri", std::string(40, 'A'), false, 0x3001},
        {"an empty signature", empty_signature, "savenvri", "ABCA", false, 0x3001},
    };
    for (bool interpret : kFilesModes) {
        if (!use_mode(interpret)) continue;
        for (const FilesRefusal& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (interpret ? ", interpreted" : ", translated"));
            store(c.name_on_disk, c.file);
            const uint32_t a7 = cpu.a[7];
            cpu_write32(kFilesBlock, 0xFFFF);
            const uint32_t result = open_file(c.name_on_disk, c.signature);
            EXPECT_EQ(result, c.opens ? kFilesBlock : 0u);
            EXPECT_EQ(errno_value(), c.error);
            EXPECT_EQ(cpu.a[7], a7);
            if (c.opens) { EXPECT_EQ(call(kFilesClose, kFilesBlock), 0u); }
            if (path() != 0xFFFF) { EXPECT_FALSE(path_open(path())); }
            std::filesystem::remove(host_file(c.name_on_disk));
        }
    }
}

TEST_F(SignedFileTest, NamesMustEndInTheFourLetters) {
    struct FilesName {
        const char* text;
        uint32_t result, error;
    } names[] = {{"nvri", 1, kErrnoUnset}, {"/nvr/gamenvri", 1, kErrnoUnset}, {"/nvr/GAMENVRI", 0, 0x3000},
                 {"vri", 0, 0x3000},        {"", 0, 0x3000},                 {"nvrix", 0, 0x3000}};
    for (bool interpret : kFilesModes) {
        if (!use_mode(interpret)) continue;
        for (const FilesName& n : names) {
            SCOPED_TRACE(n.text);
            // A byte before a short name that would complete it.
            put_text(kName, std::string("n") + n.text);
            EXPECT_EQ(call(kFilesCheckName, kName + 1), n.result);
            EXPECT_EQ(errno_value(), n.error);
        }
    }
}

// The readers straight on a control block whose header a file chose:
// nothing is written past the text's buffer.
TEST_F(SignedFileTest, ReadersKeepToTheirBuffers) {
    struct FilesReader {
        const char* name;
        uint32_t entry;
        uint16_t signature_at, label_at, data_at;
        std::string packed;  // at the signature's offset
        std::string text;    // "": refused
    } readers[] = {
        {"a signature", kFilesReadSignature, 8, 11, 14, kFilesPackedAbca, "ABCA"},
        {"a label", kFilesReadLabel, 8, 8, 11, kFilesPackedAz, "AZ"},
        {"a label of 39 letters", kFilesReadLabel, 8, 8, 28, std::string(19, '\x22') + "\x20", std::string(39, 'A')},
        {"a label of 40 letters", kFilesReadLabel, 8, 8, 29, std::string(20, '\x22') + '\0', ""},
        {"a signature of 200 file_bytes", kFilesReadSignature, 8, 208, 208, std::string(200, '\x22'), ""},
        {"a label past the data offset", kFilesReadLabel, 8, 12, 10, kFilesPackedAz, ""},
    };
    for (bool interpret : kFilesModes) {
        if (!use_mode(interpret)) continue;
        for (const FilesReader& r : readers) {
            SCOPED_TRACE(std::string(r.name) + (interpret ? ", interpreted" : ", translated"));
            std::string file = file_bytes({0, 0, 0, r.signature_at, 0, r.label_at, 0, r.data_at}) + r.packed;
            store("readnvri", file);
            const int number = open("/nvr/readnvri", false, 1);
            ASSERT_GT(number, 0);
            cpu_write32(kFilesBlock, static_cast<uint32_t>(number));
            cpu_copy_to_memory(kFilesBlock + 6, file.data(), 8);
            for (uint32_t i = 0; i < 0x80; i++) cpu_write8(kFilesText + i, 0xEE);
            const uint32_t a7 = cpu.a[7];
            const uint32_t result = call(r.entry, kFilesBlock, kFilesText);
            EXPECT_EQ(cpu.a[7], a7);
            EXPECT_EQ(result, r.text.empty() ? 0xFFFFFFFFu : 0u);
            EXPECT_EQ(memory_text(kFilesText, static_cast<uint32_t>(r.text.size()) + 1), r.text + '\0');
            for (uint32_t i = 40; i < 0x80; i++) ASSERT_EQ(cpu_read8(kFilesText + i), 0xEE) << "byte " << i;
            path_call(0x8F, number, 0);  // I$Close
        }
    }
}

TEST_F(SignedFileTest, CloseKeepsTheFlagsAndReportsAFailedSeekOrWrite) {
    struct FilesFailure {
        const char* name;
        uint32_t code, count;  // the failing call: 0 none
        uint32_t result;
        bool check_word_written;
    } failures[] = {
        {"no failure", 0, 0, 0, true},
        {"the seek to the check word fails", 0x88, 2, 0xFFFFFFFF, false},  // the checksum's seek comes first
        {"the check word's write fails", 0x8A, 1, 0xFFFFFFFF, false},
    };
    for (bool interpret : kFilesModes) {
        if (!use_mode(interpret)) continue;
        for (const FilesFailure& f : failures) {
            SCOPED_TRACE(std::string(f.name) + (interpret ? ", interpreted" : ", translated"));
            store("flagnvri", make_signed_file(kFilesPackedAbca, kFilesPackedAz, kFilesData, 0xC000));
            ASSERT_EQ(open_file("flagnvri", "ABCA"), kFilesBlock);
            const uint32_t opened = path();
            put_text(kBuffer, "XX");
            ASSERT_EQ(call(kFilesWriteAt, kFilesBlock, kBuffer, {2}), 2u);  // the checksum is stale now
            failing_code = f.code, failing_count = f.count, failing_error = 244;
            EXPECT_EQ(call(kFilesClose, kFilesBlock), f.result);
            failing_code = 0;
            EXPECT_FALSE(path_open(opened));
            const std::string written = stored("flagnvri");
            const uint16_t word = static_cast<uint16_t>(static_cast<uint8_t>(written[0]) << 8 | static_cast<uint8_t>(written[1]));
            EXPECT_EQ(word & 0xC000, 0xC000);
            EXPECT_EQ((word & 0x3FFF) == files_check_word_over(written), f.check_word_written);
        }
    }
}

TEST_F(SignedFileTest, FreeSpaceOfTheStorage) {
    for (bool interpret : kFilesModes) {
        if (!use_mode(interpret)) continue;
        store("onenvri", std::string(1000, 'x'));
        store("two", std::string(100, 'y'));
        EXPECT_EQ(call(kFilesFreeSpace, 0), 8192u - (1000 + 64) - (100 + 64));
        put_text(kFilesDeviceText, "/nothing");
        EXPECT_EQ(call(kFilesFreeSpace, 0), 0xFFFFFFFFu);
    }
}

}  // namespace

namespace {

// The walk over the storage directory ("/nvr", the module's text at
// 0x1188af) through the real directory stream: its files are the storage's
// host files, opened by their full names ("/nvr/" and the entry's name) and
// sized by the kernel. The kernel reads nothing from the storage device
// itself (end of file at once), so the entries of a walk are the test's:
// the directory path's reads are answered with 32-byte entries (the name,
// its last character marked by bit 7; the first sector in bytes 29-31; an
// empty name a deleted entry), every other call goes to the kernel.
struct DirectoryScanTest : SignedFileTest {
    static constexpr uint32_t kList = 0x11875c, kPattern = 0x150400, kRecords = 0x151000;
    static constexpr uint32_t kDirectoryText = 0x1188af;

    static inline std::vector<std::string> entries;
    static inline size_t entries_read = 0;
    static inline bool scripted = false;
    static inline uint32_t (*kernel)(uint32_t, uint32_t) = nullptr;

    static uint32_t directory_trap0(uint32_t code, uint32_t next) {
        const PathRecord* path = path_lookup(static_cast<uint32_t>(cpu.d[0]) & 0xFFFF);
        if (!scripted || code != 0x89 || !path || path->type != kPathStorage || path->has_host_file)
            return kernel(code, next);
        if (entries_read == entries.size()) {
            entries_read++;
            return os9_fail(E_EOF, next);
        }
        const std::string& name = entries[entries_read++];
        uint8_t entry[32] = {};
        for (size_t k = 0; k < name.size() && k < 28; k++) entry[k] = static_cast<uint8_t>(name[k]);
        if (!name.empty()) entry[name.size() - 1] |= 0x80;
        entry[31] = static_cast<uint8_t>(entries_read);
        const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(cpu.d[1]), 32);
        cpu_copy_to_memory(cpu.a[0], entry, count);
        cpu.d[1] = static_cast<int32_t>(count);
        return os9_ok(next);
    }

    void SetUp() override {
        SignedFileTest::SetUp();
        kernel = machine_trap0;
        machine_trap0 = directory_trap0;
        scripted = false;
    }

    bool use_walk_mode(bool interpret) {
        if (!use_mode(interpret)) return false;
        // The module's texts: the signed files' pattern, the directory and
        // its prefix.
        put_text(0x1188a8, "*nvri");
        put_text(kDirectoryText, "/nvr");
        put_text(0x1188b4, "/nvr/");
        put_text(kPattern, "*nvri");
        // The heap as the module's initialised data leaves it: the free
        // list's sentinel linked to itself, growth in granules of 64 units.
        cpu_write32(a6 - 0x6a34, a6 - 0x6a34);
        cpu_write32(a6 - 0x6a30, 0);
        cpu_write32(a6 - 0x6a20, 64);
        return true;
    }
    uint32_t walk(uint32_t mode, const std::vector<std::string>& names) {
        entries = names;
        entries_read = 0;
        scripted = true;
        calls.clear();
        const uint32_t result = call(kList, mode, kPattern, {kRecords});
        scripted = false;
        return result;
    }
    // The opens, status calls (with their codes) and closes the walk made,
    // in order; the directory's reads are counted apart in entries_read.
    std::vector<uint32_t> path_calls() const {
        std::vector<uint32_t> codes;
        for (const KernelCall& c : calls) {
            if (c.code == 0x84 || c.code == 0x8F) codes.push_back(c.code << 8);
            if (c.code == 0x8D) codes.push_back(c.code << 8 | (c.d[1] & 0xFF));
        }
        return codes;
    }
};

TEST_F(DirectoryScanTest, StorageInUseAndMatchingNamesOverTheStorageDirectory) {
    for (bool interpret : kFilesModes) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        if (!use_walk_mode(interpret)) continue;
        store("firstnvri", std::string(700, 'a'));
        store("secondnvri", std::string(700, 'b'));
        struct FilesWalk {
            const char* what;
            uint32_t mode;
            std::vector<std::string> names;
            uint32_t result;
        } walks[] = {
            {"both files", 0, {"firstnvri", "secondnvri"}, 22 + 2 * (700 + 256)},
            {"one not there", 0, {"firstnvri", "missing", "secondnvri"}, 22 + 2 * (700 + 256)},
            {"a deleted entry", 0, {"firstnvri", "", "secondnvri"}, 22 + 2 * (700 + 256)},
            {"an empty directory", 0, {}, 22},
            {"mode 3", 3, {"firstnvri"}, 0x5A5A5A5A},  // D5 as it came
            {"mode 1", 1, {"firstnvri", "secondnvri"}, 0},  // the kernel does not compare names
        };
        for (const FilesWalk& w : walks) {
            SCOPED_TRACE(w.what);
            cpu.d[5] = 0x5A5A5A5A;
            EXPECT_EQ(walk(w.mode, w.names), w.result);
            EXPECT_EQ(cpu.d[5], 0x5A5A5A5A);
            EXPECT_EQ(entries_read, w.names.size() + 1);  // read through to the end
        }

        // The calls of the first walk: the directory opened for reading as a
        // directory and its options asked for; each file opened, sized and
        // closed; the directory closed; no path left open.
        walk(0, {"firstnvri", "secondnvri"});
        const std::vector<uint32_t> expected = {0x8400, 0x8D00, 0x8400, 0x8D02, 0x8F00,
                                                0x8400, 0x8D02, 0x8F00, 0x8F00};
        EXPECT_EQ(path_calls(), expected);
        ASSERT_FALSE(calls.empty());
        const KernelCall& open_directory = calls.front();
        EXPECT_EQ(open_directory.code, 0x84u);
        EXPECT_EQ(open_directory.a[0], kDirectoryText);
        EXPECT_EQ(open_directory.d[0] & 0xFF, 0x81u);  // the mode, read and directory
        for (uint32_t number = kFirstUserPath; number < kPathSlots; number++) EXPECT_FALSE(path_open(number));

        // The storage directory as the kernel reads it: no entries.
        cpu.d[5] = 0x5A5A5A5A;
        calls.clear();
        EXPECT_EQ(call(kList, 0, kPattern, {kRecords}), 22u);
        EXPECT_EQ(call(kList, 1, kPattern, {kRecords}), 0u);
        EXPECT_EQ(call(kList, 3, kPattern, {kRecords}), 0x5A5A5A5Au);

        // No stream when the directory does not open.
        failing_code = 0x84, failing_count = 1, failing_error = E_PathNotFound;
        EXPECT_EQ(walk(0, {"firstnvri"}), 0xFFFFFFFFu);
        EXPECT_EQ(entries_read, 0u);
        failing_code = 0;
    }
}

}  // namespace
