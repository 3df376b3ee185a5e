// The saved-game store: records read and written through the signed-file
// routines on a storage kernel that keeps its one file in emulated memory
// (so that both runs' files are compared with the rest), the store opened
// or made anew, and the packing of the saved part of GameState. The store's
// creation is a stand-in that does what create_store_file does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace saved_game_store_table {
namespace {

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kErrnoCell = kModuleA6 - 0x7ff4;
constexpr uint32_t kAlphabet = kModuleA6 - 0x8000 + 0x130a;
constexpr uint32_t kGameState = 0x20000, kProgress = 0x23000, kFlags = 0x23800, kRecords = 0x24000,
                   kBlock = 0x24400, kNames = 0x24500, kWork = 0x25000;
constexpr uint32_t kStoreName = 0x10f162;  // every name string of the store holds the same text
constexpr uint32_t kRecordSize = 228;

// ---- The storage kernel -------------------------------------------------------
// One file, "/nvr/mdeep.nvri", and one path (3) to it, all in emulated
// memory: +0 the file exists, +4 its size, +8 the path is open, +12 the
// path's position, +16 failures (bit 0 I$Create, bit 1 I$Write, bit 2
// I$Read), from +32 its bytes.
constexpr uint32_t kDisk = 0x30000, kDiskData = kDisk + 32, kDiskMax = 0x2000;
constexpr uint32_t kFailCreate = 1, kFailWrite = 2, kFailRead = 4;
constexpr uint32_t kPath = 3;

uint32_t disk(uint32_t field) { return cpu_read32(kDisk + field); }
void set_disk(uint32_t field, uint32_t value) { cpu_write32(kDisk + field, value); }

uint32_t fail(uint32_t error, uint32_t next) {
    cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | error);
    cpu.flag_c = 1;
    return next;
}

bool names_the_store() {
    std::string name;
    for (uint32_t a = cpu.a[0]; name.size() < 64; a++) {
        const char c = static_cast<char>(cpu_read8(a));
        if (c == 0) break;
        name += c;
    }
    return name == "/nvr/mdeep.nvri";
}

uint32_t kernel_answer(uint32_t code, uint32_t next) {
    const bool path_ok = code == 0x84 || code == 0x83 ||
                         (static_cast<uint32_t>(cpu.d[0]) == kPath && disk(8) != 0);
    if (!path_ok) return fail(201, next);  // E$BPNum
    switch (code) {
        case 0x84:  // I$Open
            if (!names_the_store() || disk(0) == 0) return fail(216, next);
            set_disk(8, 1), set_disk(12, 0);
            cpu.d[0] = kPath;
            break;
        case 0x83:  // I$Create: a new empty file over any old one
            if (!names_the_store() || (disk(16) & kFailCreate)) return fail(218, next);
            set_disk(0, 1), set_disk(4, 0), set_disk(8, 1), set_disk(12, 0);
            cpu.d[0] = kPath;
            break;
        case 0x88: set_disk(12, static_cast<uint32_t>(cpu.d[1])); break;  // I$Seek
        case 0x89: {                                                      // I$Read
            if (disk(16) & kFailRead) return fail(244, next);
            const uint32_t count = static_cast<uint32_t>(cpu.d[1]), at = disk(12), size = disk(4);
            const uint32_t n = at >= size ? 0 : std::min(count, size - at);
            if (n == 0 && count != 0) return fail(211, next);
            for (uint32_t i = 0; i < n; i++) cpu_write8(cpu.a[0] + i, cpu_read8(kDiskData + at + i));
            set_disk(12, at + n);
            cpu.d[1] = static_cast<int32_t>(n);
            break;
        }
        case 0x8A: {  // I$Write
            if (disk(16) & kFailWrite) return fail(245, next);
            const uint32_t count = static_cast<uint32_t>(cpu.d[1]), at = disk(12);
            if (at + count > kDiskMax) return fail(248, next);  // E$Full
            for (uint32_t i = 0; i < count; i++) cpu_write8(kDiskData + at + i, cpu_read8(cpu.a[0] + i));
            set_disk(12, at + count);
            if (at + count > disk(4)) set_disk(4, at + count);
            break;
        }
        case 0x8F: set_disk(8, 0); break;  // I$Close
        default: return fail(208, next);
    }
    cpu.flag_c = 0;
    return next;
}

// ---- Files ------------------------------------------------------------------------

std::string file_bytes() {
    std::string s(disk(0) ? disk(4) : 0, '\0');
    for (uint32_t i = 0; i < s.size(); i++) s[i] = static_cast<char>(cpu_read8(kDiskData + i));
    return s;
}

// The file with its check word made right (bits 15-14 kept).
void put_file(std::string bytes) {
    uint32_t sum = 0;
    for (size_t i = 8; i < bytes.size(); i++) sum += static_cast<uint8_t>(bytes[i]);
    bytes[0] = static_cast<char>((bytes[0] & 0xC0) | ((sum >> 8) & 0x3F));
    bytes[1] = static_cast<char>(sum & 0xFF);
    set_disk(0, 1), set_disk(4, static_cast<uint32_t>(bytes.size())), set_disk(8, 0), set_disk(12, 0);
    for (uint32_t i = 0; i < bytes.size(); i++) cpu_write8(kDiskData + i, static_cast<uint8_t>(bytes[i]));
}

void no_file() {
    cpu_fill_memory(kDisk, 0, 32);
}

uint32_t header_word(const std::string& file, uint32_t at) {
    return static_cast<uint8_t>(file[at]) << 8 | static_cast<uint8_t>(file[at + 1]);
}

// The module's data these routines read.
void put_module_data() {
    static const uint8_t alphabet[] = {0, 77, 82, 87, 68, 69, 65, 79, 83, 84, 49, 32};
    for (uint32_t i = 0; i < sizeof alphabet; i++) cpu_write8(kAlphabet + i, alphabet[i]);
    for (uint32_t at : {0x10f15cu, 0x10f172u, 0x10f188u, 0x10f1aau}) Generator::put(at, "MRWD1");
    for (uint32_t at : {0x10f162u, 0x10f178u, 0x10f18eu, 0x10f1b0u}) Generator::put(at, "/nvr/mdeep.nvri");
    Generator::put(0x10f19e, "marrowdeep");
    Generator::put(0x10f1c0, "-----");
    Generator::put(0x11849c, "*");
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 6908, kProgress);
    cpu_write32(kGameState + 8092, kFlags);
}

// A new store as the game makes it, taken once from a run of the creation:
// its header and packed strings; empty when it could not be made.
std::string& made_store() {
    static std::string store;
    return store;
}

Snapshot open_or_create_call(uint32_t records = kRecords) {
    return call_state(kNames, kNames + 16, {kNames + 32, kBlock, records});
}

bool ready(std::string& error) {
    if (!made_store().empty()) return true;
    put_module_data();
    no_file();
    cpu_fill_memory(kRecords, 0, 3 * kRecordSize);
    open_or_create_call();
    const Snapshot end = run_call(0x10ec78, false);
    made_store() = file_bytes();
    if (!end.fatal.empty() || made_store().size() < 8 + 3 * kRecordSize) {
        error = "the store could not be made: " + end.fatal;
        made_store().clear();
        return false;
    }
    return true;
}

std::string record_bytes(Generator& g) {
    std::string r(kRecordSize, '\0');
    for (char& c : r) c = static_cast<char>(g.below(3) ? g.any() : 0);
    return r;
}

// A store with three records of random bytes.
void some_store(Generator& g) {
    std::string file = made_store().substr(0, header_word(made_store(), 6));
    for (int n = 0; n < 3; n++) file += record_bytes(g);
    put_file(file);
}

// The game state the packer reads: flag words mostly 0 or 1, flag bytes
// mostly 0 or 1, small words.
void game_state(Generator& g) {
    for (uint32_t i = 0; i < 160; i++)
        cpu_write16(kProgress + 2 * i, static_cast<uint16_t>(g.below(8) ? g.below(2) : g.any()));
    for (uint32_t i = 0; i < 1056; i++) cpu_write8(kFlags + i, static_cast<uint8_t>(g.below(8) ? g.below(2) : g.any()));
    for (uint32_t i = 0; i < 256; i++)
        cpu_write8(kGameState + 9568 + i, static_cast<uint8_t>(g.below(8) ? g.below(2) : g.any()));
    for (uint32_t field : {5106u, 5108u, 5566u, 5568u, 6904u, 6906u})
        cpu_write16(kGameState + field, static_cast<uint16_t>(g.below(4) ? g.below(256) : g.any()));
}

void state(const Routine&, const Round&, Generator& g) {
    for (uint32_t a = kGameState; a < kWork + 0x400; a += 4) cpu_write32(a, g.any());
    put_module_data();
    game_state(g);
    switch (g.below(6)) {
        case 0: no_file(); break;
        case 1: {  // damaged
            some_store(g);
            const uint32_t at = kDiskData + 40 + g.below(600);
            cpu_write8(at, cpu_read8(at) ^ 0x10);
            break;
        }
        case 2: {  // short
            std::string file = made_store().substr(0, header_word(made_store(), 6)) + record_bytes(g);
            put_file(file);
            break;
        }
        default: some_store(g);
    }
    set_disk(16, g.below(5) ? 0 : 1u << g.below(3));
}

void slot_call(Generator& g) {
    Generator::push(kBlock);
    cpu.d[0] = static_cast<int32_t>(g.below(8) ? g.below(3) : g.any() % 5);
    cpu.d[1] = static_cast<int32_t>(kWork);
}

void record_call(Generator&) { cpu.d[0] = static_cast<int32_t>(kWork); }

// ---- Stated results -------------------------------------------------------------

std::string memory(uint32_t at, uint32_t n) {
    std::string s(n, '\0');
    for (uint32_t i = 0; i < n; i++) s[i] = static_cast<char>(cpu_read8(at + i));
    return s;
}

void store_state() {
    cpu_fill_memory(kGameState, 0, kWork + 0x400 - kGameState);
    put_module_data();
}

// A new store: its size, its header, three empty slots in the file and in
// the buffer, the names of the empty slot.
void new_store_has_three_empty_slots() {
    in_both_modes([](bool interpreted) {
        store_state();
        no_file();
        cpu_fill_memory(kRecords, 0xEE, 3 * kRecordSize);
        open_or_create_call();
        const Snapshot end = run_call(0x10ec78, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::string file = file_bytes();
        const uint32_t p1 = header_word(file, 4) - 8, p2 = header_word(file, 6) - header_word(file, 4);
        EXPECT_EQ(header_word(file, 2), 8u);
        EXPECT_EQ(file.size(), 8 + p1 + p2 + 3 * kRecordSize);
        EXPECT_EQ(disk(8), 0u) << "closed";
        for (uint32_t n = 0; n < 3; n++) {
            SCOPED_TRACE(n);
            const std::string record = file.substr(8 + p1 + p2 + n * kRecordSize, kRecordSize);
            EXPECT_EQ(record.substr(0, 6), std::string("-----", 6));
            EXPECT_EQ(record.substr(16, 52), std::string(52, '\0'));
            EXPECT_EQ(record.substr(68), std::string(kRecordSize - 68, '\xEE')) << "left as the buffer held it";
            EXPECT_EQ(memory(kRecords + n * kRecordSize, kRecordSize), record);
            EXPECT_EQ(memory(kNames + 16 * n, 6), std::string("-----", 6));
        }
        uint32_t sum = 0;
        for (size_t i = 8; i < file.size(); i++) sum += static_cast<uint8_t>(file[i]);
        EXPECT_EQ(header_word(file, 0), sum & 0x3FFF);
    });
}

// Slot n lies at the data's start + 228 n; slot 0 too, although the
// position routine refuses 0. A record written is read back, and the others
// are left as they were.
void records_go_to_their_slots() {
    in_both_modes([](bool interpreted) {
        for (uint32_t slot = 0; slot < 3; slot++) {
            SCOPED_TRACE(slot);
            Generator g(slot + 7);
            store_state();
            some_store(g);
            const std::string before = file_bytes();
            const uint32_t data = header_word(before, 6);
            std::string record = record_bytes(g);
            Generator::put(kWork, record, false);
            call_state(slot, kWork, {kBlock});
            Snapshot end = run_call(0x10ebb4, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.d[0], 0);
            std::string expected = before;
            expected.replace(data + slot * kRecordSize, kRecordSize, record);
            const std::string after = file_bytes();
            EXPECT_EQ(after.substr(2), expected.substr(2));
            EXPECT_EQ(header_word(after, 0) >> 14, header_word(before, 0) >> 14) << "bits 15-14 kept";

            cpu_fill_memory(kWork, 0, kRecordSize);
            call_state(slot, kWork, {kBlock});
            end = run_call(0x10ec16, interpreted);
            EXPECT_EQ(end.cpu.d[0], 0);
            EXPECT_EQ(memory(kWork, kRecordSize), record);
            EXPECT_EQ(file_bytes(), after) << "a read signs the file again, with the same check word";
        }
    });
}

void pack_call(bool interpreted, uint32_t entry = 0x10ed8e) {
    call_state(kWork);
    const Snapshot end = run_call(entry, interpreted);
    ASSERT_EQ(end.fatal, "");
}

uint32_t bit(uint32_t byte, uint32_t k) { return cpu_read8(kWork + byte) >> (7 - k) & 1; }

// Where each field goes, with the values that show the packer's own ways:
// only bit 0 of a flag word counts, a flag byte is OR-ed in whole (2 at
// bit k sets bit k - 1), G+6906 above 255 reaches into byte 212; bytes
// 0-17, 38, 171 and 214-227 stay as they were.
void fields_go_to_their_bits() {
    in_both_modes([](bool interpreted) {
        store_state();
        cpu_fill_memory(kWork, 0xA5, kRecordSize);
        cpu_write16(kProgress + 2 * 0, 1);
        cpu_write16(kProgress + 2 * 7, 3);
        cpu_write16(kProgress + 2 * 8, 2);
        cpu_write16(kProgress + 2 * 125, 1);
        for (uint32_t i = 155; i <= 158; i++) cpu_write16(kProgress + 2 * i, static_cast<uint16_t>(0x1200 + i));
        cpu_write8(kFlags + 0, 1);
        cpu_write8(kFlags + 9, 2);
        cpu_write8(kFlags + 1055, 1);
        cpu_write8(kGameState + 9568 + 0, 1);
        cpu_write8(kGameState + 9568 + 255, 1);
        cpu_write16(kGameState + 5108, 0x1234);
        cpu_write16(kGameState + 5106, 60);
        cpu_write16(kGameState + 5566, 30);
        cpu_write16(kGameState + 5568, 31);
        cpu_write16(kGameState + 6904, 0x0155);
        cpu_write16(kGameState + 6906, 0x0123);
        pack_call(interpreted);
        EXPECT_EQ(memory(kWork, 18), std::string(18, '\xA5'));
        EXPECT_EQ(bit(18, 0), 1u);
        EXPECT_EQ(bit(18, 7), 1u);
        EXPECT_EQ(bit(19, 0), 0u) << "a flag word of 2";
        EXPECT_EQ(bit(33, 5), 1u);
        EXPECT_EQ(cpu_read8(kWork + 33) & 3, 0u) << "the two bits after the flags are cleared";
        EXPECT_EQ(memory(kWork + 34, 4), std::string("\x9B\x9C\x9D\x9E"));
        EXPECT_EQ(cpu_read8(kWork + 38), 0u);
        EXPECT_EQ(cpu_read8(kWork + 39), 0x80u);
        EXPECT_EQ(cpu_read8(kWork + 40), 0x80u) << "2 at bit 1 sets bit 0";
        EXPECT_EQ(cpu_read8(kWork + 170), 0x01u);
        EXPECT_EQ(cpu_read8(kWork + 171), 0xA5u);
        EXPECT_EQ(cpu_read8(kWork + 172), 0x80u);
        EXPECT_EQ(cpu_read8(kWork + 203), 0x01u);
        EXPECT_EQ(memory(kWork + 204, 10), std::string("\x12\x34\x00\x3c\x00\x1e\x00\x1f\x55\x23", 10));
        EXPECT_EQ(memory(kWork + 214, 14), std::string(14, '\xA5'));
    });
}

// Packing then unpacking gives every packed field back when the flags are
// 0 or 1 and the small values below 256; the record is not changed.
void unpacking_restores_what_was_packed() {
    in_both_modes([](bool interpreted) {
        Generator g(11);
        store_state();
        for (uint32_t i = 0; i < 160; i++) cpu_write16(kProgress + 2 * i, static_cast<uint16_t>(i < 126 ? g.below(2) : g.below(256)));
        for (uint32_t i = 0; i < 1056; i++) cpu_write8(kFlags + i, static_cast<uint8_t>(g.below(2)));
        for (uint32_t i = 0; i < 256; i++) cpu_write8(kGameState + 9568 + i, static_cast<uint8_t>(g.below(2)));
        for (uint32_t field : {5106u, 5108u, 5566u, 5568u}) cpu_write16(kGameState + field, static_cast<uint16_t>(g.any()));
        for (uint32_t field : {6904u, 6906u}) cpu_write16(kGameState + field, static_cast<uint16_t>(g.below(256)));
        const std::string progress = memory(kProgress, 320), flags = memory(kFlags, 1056),
                          table = memory(kGameState + 9568, 256);
        std::vector<uint16_t> words;
        for (uint32_t field : {5106u, 5108u, 5566u, 5568u, 6904u, 6906u}) words.push_back(cpu_read16(kGameState + field));
        cpu_fill_memory(kWork, 0, kRecordSize);
        pack_call(interpreted);
        const std::string record = memory(kWork, kRecordSize);
        cpu_fill_memory(kProgress, 0, 320);
        cpu_fill_memory(kFlags, 0, 1056);
        cpu_fill_memory(kGameState + 9568, 0, 256);
        for (uint32_t field : {5106u, 5108u, 5566u, 5568u, 6904u, 6906u}) cpu_write16(kGameState + field, 0);
        for (uint32_t i = 126; i < 160; i++)  // the words the record does not keep
            if (i < 155 || i > 158)
                cpu_write16(kProgress + 2 * i, static_cast<uint16_t>(static_cast<uint8_t>(progress[2 * i]) << 8 |
                                                                     static_cast<uint8_t>(progress[2 * i + 1])));
        pack_call(interpreted, 0x10ef52);
        EXPECT_EQ(memory(kProgress, 320), progress);
        EXPECT_EQ(memory(kFlags, 1056), flags);
        EXPECT_EQ(memory(kGameState + 9568, 256), table);
        size_t k = 0;
        for (uint32_t field : {5106u, 5108u, 5566u, 5568u, 6904u, 6906u}) EXPECT_EQ(cpu_read16(kGameState + field), words[k++]);
        EXPECT_EQ(memory(kWork, kRecordSize), record);
    });
}

// A new game's values go into GameState and the record.
void new_game_record_has_the_defaults() {
    in_both_modes([](bool interpreted) {
        Generator g(5);
        store_state();
        game_state(g);
        cpu_fill_memory(kWork, 0, kRecordSize);
        pack_call(interpreted, 0x10f0ea);
        EXPECT_EQ(cpu_read16(kGameState + 5106), 60u);
        EXPECT_EQ(cpu_read16(kGameState + 5566), 30u);
        EXPECT_EQ(cpu_read16(kGameState + 5568), 30u);
        EXPECT_EQ(cpu_read16(kGameState + 6904), 255u);
        EXPECT_EQ(cpu_read16(kGameState + 5108), 0u);
        EXPECT_EQ(memory(kFlags, 1056), std::string(1056, '\0'));
        EXPECT_EQ(memory(kWork + 39, 165), std::string(165, '\0'));
        EXPECT_EQ(memory(kWork + 204, 8), std::string("\x00\x00\x00\x3c\x00\x1e\x00\x1e", 8));
        EXPECT_EQ(cpu_read8(kWork + 212), 0xFFu | (cpu_read16(kGameState + 6906) >> 8));
    });
}

// ---- Declared changes -------------------------------------------------------------

struct StoreOpen {
    const char* name;
    void (*file)(Generator&);
    bool kept;        // with the changes: the file left as it was (not moved aside)
    bool replaced;    // without them: a new store made over it
};

void damaged_store(Generator& g) {
    some_store(g);
    cpu_write8(kDiskData + 300, cpu_read8(kDiskData + 300) ^ 0x01);
}
void foreign_store(Generator& g) {
    some_store(g);
    cpu_write8(kDiskData + 8, cpu_read8(kDiskData + 8) ^ 0x11);  // another signature
    put_file(file_bytes());
}
void short_store(Generator& g) {
    put_file(made_store().substr(0, header_word(made_store(), 6)) + record_bytes(g));
}
void good_store(Generator& g) { some_store(g); }
void missing_store(Generator&) { no_file(); }

// The storage device's move of a file aside, on this table's one file: the
// bytes kept in `moved`, the file gone; or refused.
std::string moved;
bool move_refused = false;
int moves = 0;
bool move_store_aside(const std::string& path_name, std::string& from, std::string& to) {
    moves++;
    from = "nvr_mdeep.nvri";
    if (move_refused || path_name != "/nvr/mdeep.nvri" || disk(0) == 0) return false;
    moved = file_bytes();
    no_file();
    to = "nvr_mdeep.nvri.unreadable";
    return true;
}

// A store that exists but does not open (damaged, another's) is moved aside
// by the device and a new store made; when the device cannot move it, it is
// left on disc and its slots are shown empty. A store whose records do not
// all read keeps the records that did and shows the others empty. Only a
// missing store is made without a move. The game's own code makes a new
// store over the first two.
void only_a_missing_store_is_made() {
    const StoreOpen cases[] = {
        {"damaged", damaged_store, false, true},
        {"another's", foreign_store, false, true},
        {"short", short_store, true, false},
        {"good", good_store, true, false},
        {"missing", missing_store, false, true},
    };
    bool (*const mover)(const std::string&, std::string&, std::string&) = machine_move_storage_aside;
    in_both_modes([&](bool interpreted) {
        for (const StoreOpen& c : cases)
            for (int way = 0; way < 3; way++) {
                const bool mended = way != 2;
                move_refused = way == 1;
                SCOPED_TRACE(std::string(c.name) + (way == 0   ? ""
                                                    : way == 1 ? ", the move refused"
                                                               : ", the game's own code"));
                Generator g(3);
                store_state();
                c.file(g);
                const std::string before = file_bytes();
                cpu_fill_memory(kRecords, 0xEE, 3 * kRecordSize);
                if (!mended) mend_use(nullptr, 0);
                moved.clear();
                moves = 0;
                testing::internal::CaptureStderr();
                open_or_create_call();
                machine_move_storage_aside = move_store_aside;  // the runs put the machine's hooks back
                const Snapshot end = run_call(0x10ec78, interpreted);
                const std::string said = testing::internal::GetCapturedStderr();
                mend_reset();
                ASSERT_EQ(end.fatal, "");
                const std::string after = file_bytes();
                EXPECT_EQ(disk(8), 0u) << "no path left open";
                const bool unusable = !c.kept && c.replaced && std::string(c.name) != "missing";
                EXPECT_EQ(moves, mended && unusable ? 1 : 0) << "only a store that exists is moved";
                if (mended && unusable && !move_refused) {
                    EXPECT_EQ(moved, before) << "moved aside whole";
                    EXPECT_EQ(after.size(), made_store().size()) << "made anew";
                    EXPECT_NE(said.find("moved aside to nvr_mdeep.nvri.unreadable"), std::string::npos) << said;
                }
                if (mended && (c.kept || (unusable && move_refused))) {
                    EXPECT_EQ(after.substr(2), before.substr(2));
                    if (unusable) {
                        EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
                        for (uint32_t n = 0; n < 3; n++) EXPECT_EQ(memory(kNames + 16 * n, 6), std::string("-----", 6));
                    }
                }
                if (mended && std::string(c.name) == "short") {
                    // Slot 0 read whole: kept; slots 1 and 2 not in the file.
                    EXPECT_NE(said.find("slot(s) 1, 2 shown empty"), std::string::npos) << said;
                    EXPECT_EQ(memory(kRecords, kRecordSize), before.substr(header_word(before, 6), kRecordSize));
                    for (uint32_t n = 1; n < 3; n++) EXPECT_EQ(memory(kNames + 16 * n, 6), std::string("-----", 6));
                }
                if (!mended && c.replaced) { EXPECT_EQ(after.size(), made_store().size()) << "made anew"; }
                if (std::string(c.name) == "missing") { EXPECT_EQ(after.size(), made_store().size()); }
                if (std::string(c.name) == "good") {
                    for (uint32_t n = 0; n < 3; n++)
                        EXPECT_EQ(memory(kRecords + n * kRecordSize, kRecordSize),
                                  before.substr(header_word(before, 6) + n * kRecordSize, kRecordSize));
                }
            }
    });
    machine_move_storage_aside = mover;
    move_refused = false;
}

// A store that cannot be made: nothing is written, read or closed through
// the control block (whose path the game would use), the slots are empty.
void a_store_not_made_is_not_written() {
    in_both_modes([](bool interpreted) {
        store_state();
        no_file();
        set_disk(16, kFailCreate);
        cpu_write32(kBlock, kPath);  // an older path in the block
        set_disk(8, 1);               // still open elsewhere
        testing::internal::CaptureStderr();
        open_or_create_call();
        const Snapshot end = run_call(0x10ec78, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(disk(4), 0u) << "nothing written";
        EXPECT_EQ(disk(8), 1u) << "the older path not closed";
        EXPECT_NE(said.find("could not be created"), std::string::npos) << said;
        for (uint32_t n = 0; n < 3; n++) EXPECT_EQ(memory(kNames + 16 * n, 6), std::string("-----", 6));
    });
}

// A record that cannot be written or read is reported as -1, not as the
// close's 0: the store missing, the transfer failing. A whole transfer
// gives 0.
void failed_transfers_are_reported() {
    struct Case {
        const char* name;
        bool store;
        uint32_t failures;
        int32_t mended, own;  // the result with the changes and without
    };
    const Case cases[] = {
        {"whole", true, 0, 0, 0},
        {"no store", false, 0, -1, 0},
        {"the transfer fails", true, kFailWrite | kFailRead, -1, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases)
            for (uint32_t entry : {0x10ebb4u, 0x10ec16u})
                for (bool mended : {true, false}) {
                    SCOPED_TRACE(std::string(c.name) + (entry == 0x10ebb4 ? ", write" : ", read") +
                                 (mended ? "" : ", the game's own code"));
                    Generator g(9);
                    store_state();
                    if (c.store) some_store(g);
                    else no_file();
                    const std::string before = file_bytes();
                    set_disk(16, c.failures);
                    if (!mended) mend_use(nullptr, 0);
                    testing::internal::CaptureStderr();
                    call_state(1, kWork, {kBlock});
                    const Snapshot end = run_call(entry, interpreted);
                    testing::internal::GetCapturedStderr();
                    mend_reset();
                    ASSERT_EQ(end.fatal, "");
                    EXPECT_EQ(end.cpu.d[0], mended ? c.mended : c.own);
                    EXPECT_EQ(end.cpu.a[7], kStackTop - 4) << "the argument left for the caller";
                    if (c.failures) { EXPECT_EQ(file_bytes().substr(header_word(before, 6)), before.substr(header_word(before, 6))); }
                }
    });
}

// A flag cleared since the slot's last save is cleared in the record: the
// packer clears every byte it ORs into. A zeroed record packs as before.
void cleared_flags_stay_cleared() {
    in_both_modes([](bool interpreted) {
        for (bool mended : {true, false}) {
            SCOPED_TRACE(mended ? "changed" : "the game's own code");
            store_state();
            cpu_fill_memory(kWork, 0xFF, kRecordSize);
            if (!mended) mend_use(nullptr, 0);
            pack_call(interpreted);
            mend_reset();
            const std::string packed = memory(kWork, kRecordSize);
            EXPECT_EQ(packed.substr(0, 18), std::string(18, '\xFF'));
            EXPECT_EQ(packed.substr(18, 50), std::string(50, '\0'));
            if (mended) {
                EXPECT_EQ(packed.substr(68, 103), std::string(103, '\0'));
                EXPECT_EQ(packed.substr(172, 32), std::string(32, '\0'));
            } else {
                EXPECT_EQ(packed.substr(68, 103), std::string(103, '\xFF')) << "the fault: old bits stay";
            }
            EXPECT_EQ(static_cast<uint8_t>(packed[171]), 0xFFu);
            EXPECT_EQ(packed.substr(204, 10), std::string(10, '\0'));
            EXPECT_EQ(packed.substr(214), std::string(14, '\xFF'));

            Generator g(4);
            game_state(g);
            cpu_fill_memory(kWork, 0, kRecordSize);
            if (!mended) mend_use(nullptr, 0);
            pack_call(interpreted);
            mend_reset();
            static std::string first;
            if (mended) first = memory(kWork, kRecordSize);
            else EXPECT_EQ(memory(kWork, kRecordSize), first) << "a zeroed record packs alike";
        }
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "saved_game_store",
        .compared = {{kGameState, kWork + 0x400},
                     {kDisk, kDiskData + kDiskMax},
                     {kStackTop - 0x600, kStackTop},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7f00}},
        .kernel = kernel_answer,
        .ready = ready,
        .state = state,
        .routines =
            {
                {"saved_game_load_nop", 0x10eba8, record_call},
                {"write_saved_game_record", 0x10ebb4, slot_call},
                {"read_saved_game_record", 0x10ec16, slot_call},
                {"open_or_create_saved_game_store", 0x10ec78,
                 [](Generator& g) {
                     Generator::push(g.below(8) ? kRecords : kWork);
                     Generator::push(kBlock);
                     Generator::push(kNames + 32);
                     cpu.d[0] = static_cast<int32_t>(kNames);
                     cpu.d[1] = static_cast<int32_t>(kNames + 16);
                 }},
                {"pack_saved_game_record", 0x10ed8e, record_call},
                {"unpack_saved_game_record", 0x10ef52, record_call},
                {"pack_new_game_record", 0x10f0ea, record_call},
            },
        .rounds = 12,
        .sweep_rounds = 1,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"NewStoreHasThreeEmptySlots", new_store_has_three_empty_slots},
                  {"RecordsGoToTheirSlots", records_go_to_their_slots},
                  {"FieldsGoToTheirBits", fields_go_to_their_bits},
                  {"UnpackingRestoresWhatWasPacked", unpacking_restores_what_was_packed},
                  {"NewGameRecordHasTheDefaults", new_game_record_has_the_defaults},
                  {"OnlyAMissingStoreIsMade", only_a_missing_store_is_made},
                  {"AStoreNotMadeIsNotWritten", a_store_not_made_is_not_written},
                  {"FailedTransfersAreReported", failed_transfers_are_reported},
                  {"ClearedFlagsStayCleared", cleared_flags_stay_cleared}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace saved_game_store_table
}  // namespace differential
