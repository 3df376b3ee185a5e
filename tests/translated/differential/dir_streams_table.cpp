// The directory streams and the standard stream records: listings of both
// directory formats through a small kernel that serves one directory file,
// their results, tick counts and end states against the interpreter (also
// when budget tests stop the runs). The heap's two calls go to stand-ins
// that the interpreter runs in place of the module's allocator.
#include <algorithm>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "translated/game_layer.h"

namespace differential {
namespace dir_streams_table {
namespace {

constexpr uint32_t kDirErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kStreamOpen = 0x11bac6, kStreamRead = 0x11bb2c, kStreamTell = 0x11bc52, kStreamSeek = 0x11bc74,
                   kStreamRewind = 0x11bc98, kStreamClose = 0x11bcb0, kCopyHibit = 0x11bcd0,
                   kInitStandard = 0x11c1b4;
constexpr uint32_t kStreamsHeapAlloc = 0x11c372, kStreamsHeapFree = 0x11c5b4;
constexpr uint32_t kDirRecord = 0x20000;  // the block the stand-in allocator hands out
constexpr uint32_t kDirName = 0x21000, kDirDst = 0x21100, kDirSrc = 0x21200;
constexpr uint32_t kDirPath = 5;

const std::vector<MemoryRange> kDirCompared = {
    {0x20000, 0x30000}, {0x11b000, translated_game_layer.code_end}, {kModuleA6 - 0x8000, kModuleA6 - 0x7000}};  // data and stack, code, cells

// ---- One directory file, as the kernel serves it ----------------------------

struct DirKernel {
    std::string file;        // the directory's bytes
    uint8_t device_type = 0; // the first byte of the path's options
    uint32_t position = 0;
    uint32_t start_position = 0;
    bool open_fails = false;
    std::vector<uint32_t> codes;  // the calls received
} dir_kernel;

void dir_kernel_reset() {
    dir_kernel.position = dir_kernel.start_position;
    dir_kernel.codes.clear();
}

uint32_t dir_fail(uint32_t error, uint32_t next) {
    cpu.d[1] = static_cast<int32_t>(error);
    cpu.flag_c = 1;
    return next;
}

uint32_t dir_trap(uint32_t code, uint32_t next) {
    dir_kernel.codes.push_back(code);
    cpu.flag_c = 0;
    switch (code) {
        case 0x84:  // I$Open
            if (dir_kernel.open_fails) return dir_fail(216, next);
            EXPECT_EQ(cpu.d[0] & 0xFF, 0x81);
            cpu.d[0] = kDirPath;
            return next;
        case 0x8F: return next;  // I$Close
        case 0x89: {             // I$Read
            EXPECT_EQ(static_cast<uint32_t>(cpu.d[0]), kDirPath);
            const uint32_t left =
                static_cast<uint32_t>(dir_kernel.file.size()) -
                std::min<uint32_t>(dir_kernel.position, static_cast<uint32_t>(dir_kernel.file.size()));
            const uint32_t n = std::min(left, static_cast<uint32_t>(cpu.d[1]));
            if (n == 0) return dir_fail(211, next);
            cpu_copy_to_memory(cpu.a[0], dir_kernel.file.data() + dir_kernel.position, n);
            dir_kernel.position += n;
            cpu.d[1] = static_cast<int32_t>(n);
            return next;
        }
        case 0x88:  // I$Seek
            dir_kernel.position = static_cast<uint32_t>(cpu.d[1]);
            return next;
        case 0x8D:  // I$GetStt
            switch (cpu.d[1] & 0xFFFF) {
                case 0x00:  // SS_Opt
                    cpu_write8(cpu.a[0], dir_kernel.device_type);
                    for (uint32_t i = 1; i < 128; i++) cpu_write8(cpu.a[0] + i, static_cast<uint8_t>(i));
                    return next;
                case 0x05: cpu.d[2] = static_cast<int32_t>(dir_kernel.position); return next;  // SS_Pos
                case 0x02: cpu.d[2] = static_cast<int32_t>(dir_kernel.file.size()); return next;  // SS_Size
            }
            break;
    }
    ADD_FAILURE() << "unexpected system call " << code;
    return dir_fail(208, next);
}

// A CD-i directory record: its length, first block and name, then
// `fill` bytes (padding and system use).
std::string cdi_record(const std::string& name, uint32_t block, uint32_t fill) {
    std::string r(33, '\0');
    r[0] = static_cast<char>(33 + name.size() + fill);
    r[6] = static_cast<char>(block >> 24), r[7] = static_cast<char>(block >> 16);
    r[8] = static_cast<char>(block >> 8), r[9] = static_cast<char>(block);
    r[32] = static_cast<char>(name.size());
    r += name;
    r += std::string(fill, '\x5A');
    return r;
}

// A 32-byte entry: the name with bit 7 on its last character, the first
// sector in bytes 29-31.
std::string entry32(const std::string& name, uint32_t sector) {
    std::string e(32, '\0');
    for (size_t i = 0; i < name.size(); i++) e[i] = name[i];
    if (!name.empty()) e[name.size() - 1] = static_cast<char>(e[name.size() - 1] | 0x80);
    e[29] = static_cast<char>(sector >> 16), e[30] = static_cast<char>(sector >> 8), e[31] = static_cast<char>(sector);
    return e;
}

const std::string kCdiListing = cdi_record(std::string(1, '\0'), 0x1234, 1) + cdi_record("\x01", 0x20, 1) +
                                cdi_record("FILE.BIN", 0x56789A, 14) + cdi_record("ABC", 7, 0);

// heap_alloc hands out kDirRecord (or, with `memory` false, 0 with errno
// 207); heap_free gives 0. The interpreter runs them: every other routine
// stays translated.
void use_heap_stand_ins(bool memory) {
    static const uint8_t alloc_ok[] = {0x20, 0x3C, 0x00, 0x02, 0x00, 0x00, 0x4E, 0x75};  // MOVE.L #kDirRecord,D0; RTS
    static const uint8_t alloc_none[] = {0x2D, 0x7C, 0x00, 0x00, 0x00, 0xCF, 0x80, 0x0C,  // MOVE.L #207,-0x7ff4(A6)
                                         0x70, 0x00, 0x4E, 0x75};                         // MOVEQ #0,D0; RTS
    static const uint8_t free_code[] = {0x70, 0x00, 0x4E, 0x75};
    if (memory) cpu_copy_to_memory(kStreamsHeapAlloc, alloc_ok, sizeof alloc_ok);
    else cpu_copy_to_memory(kStreamsHeapAlloc, alloc_none, sizeof alloc_none);
    cpu_copy_to_memory(kStreamsHeapFree, free_code, sizeof free_code);
    std::vector<uint32_t> starts;
    for (size_t u = 0; u < translated_unit_count; u++)
        for (size_t r = 0; translated_units[u] && r < translated_units[u]->routine_count; r++) {
            const uint32_t start = translated_units[u]->routines[r].start;
            if (start != kStreamsHeapAlloc && start != kStreamsHeapFree) starts.push_back(start);
        }
    std::sort(starts.begin(), starts.end());
    std::vector<uint8_t> interpretable((dispatch_state.range_end - dispatch_state.range_start) / 2 + 1, 0);
    for (uint32_t a = kStreamsHeapAlloc; a < kStreamsHeapAlloc + 12; a += 2)
        interpretable[(a - dispatch_state.range_start) / 2] = 1;
    for (uint32_t a = kStreamsHeapFree; a < kStreamsHeapFree + 4; a += 2)
        interpretable[(a - dispatch_state.range_start) / 2] = 1;
    dispatch_apply_module_map(starts.data(), starts.size(), interpretable.data());
}

int64_t ticks = 0;
std::vector<int64_t> read_ticks;
std::vector<uint32_t> blocks;

// An empty directory, the heap's stand-ins granting memory.
bool ready(std::string&) {
    dir_kernel = DirKernel{};
    use_heap_stand_ins(true);
    ticks = 0;
    read_ticks.clear();
    blocks.clear();
    return true;
}

// The entry state of one call: D0, D1, stack arguments.
Snapshot entry(uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    return call_state(d0, d1, stack);
}
// A DirStream for the kernel's directory at kDirRecord.
void put_stream() {
    cpu_write32(kDirRecord, kDirPath);
    cpu_write32(kDirRecord + 4, static_cast<uint32_t>(static_cast<int8_t>(dir_kernel.device_type)));
}
// Runs one translated call; its result, and its ticks in `ticks`.
uint32_t call(const Snapshot& start, uint32_t entry_point) {
    return translated_call(start, entry_point, dir_kernel_reset, ticks);
}
// Both checks against the interpreter from `start`.
void expect_same_as_interpreter(uint32_t entry_point, const Snapshot& start, const char* what) {
    EXPECT_EQ(interpreted_against_translated(entry_point, start, dir_kernel_reset), "") << what;
    EXPECT_EQ(deadline_sweep(entry_point, start, dir_kernel_reset), "") << what;
}
std::string text(uint32_t address) {
    std::string s;
    while (char c = static_cast<char>(cpu_read8(address++))) s += c;
    return s;
}
// Reads entries from the kernel's start position until the end (result
// 0), each read going on where the last one left the directory.
std::vector<std::string> list() {
    std::vector<std::string> names;
    for (int guard = 0; guard < 20; guard++) {
        const uint32_t result = call(entry(kDirRecord), kStreamRead);
        dir_kernel.start_position = dir_kernel.position;
        if (result == 0) break;
        EXPECT_EQ(result, kDirRecord + 12);
        names.push_back(text(kDirRecord + 20));
        read_ticks.push_back(ticks);
        blocks.push_back(cpu_read32(kDirRecord + 12));
    }
    return names;
}

// copy_hibit: bit 7 of each byte ends the string; the byte after the NUL stays.
StatedCall copy_hibit(const char* name, const std::string& source, const std::string& copied, int64_t ticks) {
    return {.name = name,
            .entry = kCopyHibit,
            .d0 = kDirDst,
            .d1 = kDirSrc,
            .memory = {{kDirDst, std::string(16, '\xEE')}, {kDirSrc, source}},
            .result = kDirDst,
            .gives = {{kDirDst, copied + '\xEE'}},
            .ticks = ticks};
}

std::string word(uint16_t value) { return {static_cast<char>(value >> 8), static_cast<char>(value)}; }

// stream_init_standard sets the mode and path words of the three standard
// records and nothing else of them.
StatedCall init_standard() {
    StatedCall c{.name = "init_standard_sets_mode_and_path_words",
                 .entry = kInitStandard,
                 .d0 = 0x12345678,
                 .memory = {{kModuleA6 - 0x7840, std::string(0x60, '\xEE')}},
                 .result = 0x12345678,
                 .ticks = 10};
    const uint32_t words[] = {0x782a, 0x7828, 0x780e, 0x780c, 0x77f2, 0x77f0};
    const uint16_t values[] = {0x41, 0, 2, 1, 2, 2};
    for (int i = 0; i < 6; i++) c.gives.push_back({kModuleA6 - words[i], word(values[i])});
    c.gives.push_back({kModuleA6 - 0x782c, word(0xEEEE)});
    c.gives.push_back({kModuleA6 - 0x780a, word(0xEEEE)});
    return c;
}

// Ticks of the wrappers a read calls, so that the reads' own ticks can be
// checked: a successful sys_i_read, one at the end, and a relative seek.
struct WrapperTicks {
    int64_t read = 0, read_end = 0, seek_relative = 0;
};

void CdiListingNamesBlocksAndTicks() {
    dir_kernel.file = kCdiListing;
    dir_kernel.device_type = 5;
    put_stream();
    // Wrapper ticks, measured on the wrappers themselves.
    WrapperTicks w;
    call(entry(kDirPath, kDirSrc, {33}), 0x11ce5e);
    w.read = ticks;
    dir_kernel.start_position = static_cast<uint32_t>(kCdiListing.size());
    call(entry(kDirPath, kDirSrc, {33}), 0x11ce5e);
    w.read_end = ticks;
    dir_kernel.start_position = 0;
    call(entry(kDirPath, 1, {1}), 0x11cec8);
    w.seek_relative = ticks;
    dir_kernel.start_position = 0;
    dir_kernel.position = 0;

    EXPECT_EQ(list(), (std::vector<std::string>{".", "..", "FILE.BIN", "ABC"}));
    EXPECT_EQ(blocks, (std::vector<uint32_t>{0x1234, 0x20, 0x56789A, 7}));
    const int64_t own[] = {57, 59, 59, 59};
    for (size_t i = 0; i < read_ticks.size(); i++)
        EXPECT_EQ(read_ticks[i] - 2 * w.read - w.seek_relative, own[i]) << i;
    // The end: the first read finds nothing.
    dir_kernel.start_position = static_cast<uint32_t>(kCdiListing.size());
    EXPECT_EQ(call(entry(kDirRecord), kStreamRead), 0u);
    EXPECT_EQ(ticks - w.read_end, 21);
    // A record without a name ends the listing with the position after its fixed part.
    dir_kernel.file = cdi_record("", 9, 4) + cdi_record("NEXT", 1, 0);
    dir_kernel.start_position = 0;
    EXPECT_EQ(call(entry(kDirRecord), kStreamRead), 0u);
    EXPECT_EQ(dir_kernel.position, 33u);
}

// A CD-i name longer than the entry holds (only a malformed record can say
// so: its length byte cannot count such a name) is cut to 247 characters,
// in both modes: nothing after the 268-byte record is written, and the read
// still ends where the record's length byte says.
void LongCdiNameIsCutAtTheRecordsEnd() {
    std::string long_name;
    for (int i = 0; i < 255; i++) long_name += static_cast<char>('A' + i % 26);
    dir_kernel.file = cdi_record(long_name, 3, 0);
    dir_kernel.file[0] = '\xFF';
    dir_kernel.device_type = 5;
    put_stream();
    cpu_fill_memory(kDirRecord + 268, 0xEE, 16);
    const Snapshot start = entry(kDirRecord);
    EXPECT_EQ(call(start, kStreamRead), kDirRecord + 12);
    EXPECT_EQ(text(kDirRecord + 20), long_name.substr(0, 247));
    for (uint32_t i = 0; i < 16; i++) EXPECT_EQ(cpu_read8(kDirRecord + 268 + i), 0xEE) << i;
    EXPECT_EQ(dir_kernel.position, 255u);
    expect_same_as_interpreter(kStreamRead, start, "long name");
}

void ThirtyTwoByteEntriesSkipDeletedAndClearBit7() {
    dir_kernel.file = entry32("HELLO", 0x123456) + entry32("", 0) + entry32("", 0) + entry32("B", 0xFF) +
                      entry32("SHORT", 0x10203).substr(0, 31);
    dir_kernel.device_type = 0xC5;  // not 5: sign-extended to a long, still the 32-byte format
    put_stream();
    EXPECT_EQ(cpu_read32(kDirRecord + 4), 0xFFFFFFC5u);
    WrapperTicks w;
    call(entry(kDirPath, kDirSrc, {32}), 0x11ce5e);
    w.read = ticks;
    dir_kernel.start_position = static_cast<uint32_t>(dir_kernel.file.size());
    call(entry(kDirPath, kDirSrc, {32}), 0x11ce5e);
    w.read_end = ticks;
    dir_kernel.start_position = 0;
    dir_kernel.position = 0;

    EXPECT_EQ(list(), (std::vector<std::string>{"HELLO", "B", "SHORT"}));
    EXPECT_EQ(blocks[0], 0x123456u);
    EXPECT_EQ(blocks[1], 0xFFu);
    // Own ticks: without the reads and the name's copy (11 + 3 per byte).
    EXPECT_EQ(read_ticks[0] - w.read - (11 + 3 * 5), 52);
    EXPECT_EQ(read_ticks[1] - 3 * w.read - (11 + 3), 52 + 2 * 12);
    // A short entry reads fewer bytes than asked: its wrapper ticks are those of any successful read.
    EXPECT_EQ(read_ticks[2] - w.read - (11 + 3 * 5), 50);
    dir_kernel.start_position = static_cast<uint32_t>(dir_kernel.file.size());
    EXPECT_EQ(call(entry(kDirRecord), kStreamRead), 0u);
    EXPECT_EQ(ticks - w.read_end, 25);
}

void OpenCloseAndPositions() {
    dir_kernel.file = entry32("ONE", 1) + entry32("TWO", 2);
    dir_kernel.device_type = 5;
    Generator::put(kDirName, "/cd/dir");
    // Opened: the record holds the path and the device type.
    EXPECT_EQ(call(entry(kDirName), kStreamOpen), kDirRecord);
    EXPECT_EQ(cpu_read32(kDirRecord), kDirPath);
    EXPECT_EQ(cpu_read32(kDirRecord + 4), 5u);
    EXPECT_EQ(dir_kernel.codes, (std::vector<uint32_t>{0x84, 0x8D}));
    // Not opened: 0, errno from the open, no memory asked for.
    dir_kernel.open_fails = true;
    cpu_write32(kDirRecord, 0);
    EXPECT_EQ(call(entry(kDirName), kStreamOpen), 0u);
    EXPECT_EQ(cpu_read32(kDirErrno), 216u);
    EXPECT_EQ(cpu_read32(kDirRecord), 0u);
    // No memory: the path is closed again; errno from the allocation.
    dir_kernel.open_fails = false;
    use_heap_stand_ins(false);
    EXPECT_EQ(call(entry(kDirName), kStreamOpen), 0u);
    EXPECT_EQ(dir_kernel.codes, (std::vector<uint32_t>{0x84, 0x8F}));
    EXPECT_EQ(cpu_read32(kDirErrno), 207u);
    use_heap_stand_ins(true);

    // Tell, seek, rewind and close on a 32-byte directory.
    dir_kernel.device_type = 0;
    put_stream();
    dir_kernel.start_position = 32;
    EXPECT_EQ(call(entry(kDirRecord), kStreamTell), 32u);
    EXPECT_EQ(call(entry(kDirRecord, 32), kStreamSeek), 32u);
    EXPECT_EQ(dir_kernel.position, 32u);
    dir_kernel.start_position = 64;
    EXPECT_EQ(call(entry(kDirRecord, 0x77), kStreamRewind), 0u);
    EXPECT_EQ(dir_kernel.position, 0u);
    EXPECT_EQ(cpu.d[1], 0x77);
    dir_kernel.start_position = 0;
    EXPECT_EQ(list(), (std::vector<std::string>{"ONE", "TWO"}));
    EXPECT_EQ(call(entry(kDirRecord), kStreamClose), 0u);
    EXPECT_EQ(dir_kernel.codes, (std::vector<uint32_t>{0x8F}));
}

// Every routine against the interpreter, from states that take each path.
void SameAsInterpreterWithDeadlineSweep() {
    Generator::put(kDirName, "/cd/dir");
    dir_kernel.file = kCdiListing;
    dir_kernel.device_type = 5;
    expect_same_as_interpreter(kStreamOpen, entry(kDirName), "open");
    put_stream();
    for (uint32_t at : {0u, 35u, 70u, 125u, static_cast<uint32_t>(kCdiListing.size())}) {
        dir_kernel.start_position = at;
        expect_same_as_interpreter(kStreamRead, entry(kDirRecord), "cd-i read");
    }
    dir_kernel.file = entry32("HELLO", 0x123456) + entry32("", 0) + entry32("B", 0xFF) + std::string(7, 'S');
    dir_kernel.device_type = 0;
    put_stream();
    for (uint32_t at : {0u, 32u, 96u, 103u}) {
        dir_kernel.start_position = at;
        expect_same_as_interpreter(kStreamRead, entry(kDirRecord), "32-byte read");
    }
    dir_kernel.start_position = 40;
    expect_same_as_interpreter(kStreamTell, entry(kDirRecord), "tell");
    expect_same_as_interpreter(kStreamSeek, entry(kDirRecord, 64), "seek");
    expect_same_as_interpreter(kStreamRewind, entry(kDirRecord, 9), "rewind");
    expect_same_as_interpreter(kStreamClose, entry(kDirRecord), "close");
    Generator::put(kDirSrc, "ab\x01\x7f\xc1");
    expect_same_as_interpreter(kCopyHibit, entry(kDirDst, kDirSrc), "copy");
    dir_kernel.open_fails = true;
    expect_same_as_interpreter(kStreamOpen, entry(kDirName), "open fails");
    dir_kernel.open_fails = false;
    use_heap_stand_ins(false);
    expect_same_as_interpreter(kStreamOpen, entry(kDirName), "no memory");
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "dir_streams",
        .compared = kDirCompared,
        .kernel = dir_trap,
        .kernel_reset = dir_kernel_reset,
        .ready = ready,
        .calls = {copy_hibit("copy_hibit_stops_after_the_nul", std::string("xyz\0", 4), std::string("xyz\0\0", 5), 23),
                  copy_hibit("copy_hibit_stops_at_bit_7_alone", "\x80", std::string("\0\0", 2), 14),
                  copy_hibit("copy_hibit_clears_bit_7_and_ends", "HELL\xCFMORE", std::string("HELLO\0", 6), 26),
                  copy_hibit("copy_hibit_of_0xff", "a\xFF", std::string("a\x7F\0", 3), 17),
                  init_standard()},
        .cases = {{"CdiListingNamesBlocksAndTicks", CdiListingNamesBlocksAndTicks},
                  {"LongCdiNameIsCutAtTheRecordsEnd", LongCdiNameIsCutAtTheRecordsEnd},
                  {"ThirtyTwoByteEntriesSkipDeletedAndClearBit7", ThirtyTwoByteEntriesSkipDeletedAndClearBit7},
                  {"OpenCloseAndPositions", OpenCloseAndPositions},
                  {"SameAsInterpreterWithDeadlineSweep", SameAsInterpreterWithDeadlineSweep}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace dir_streams_table
}  // namespace differential
