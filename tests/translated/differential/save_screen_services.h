// What the saved-game screen's callees work on when they run as they are:
// the display record at the head of GameState (table ids, the task nodes,
// the two plane contexts) and the display service's state, the cursor's
// private block with the input's item, the timer task's signal group, the
// input's two box tables, and a kernel that answers the pointer, the
// alarms and the saved-game store's one file (kept in emulated memory, so
// that both runs' files are compared) besides what the play library's
// kernel does.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/differential/save_screen_fixture.h"

namespace differential {
namespace save_screen {

constexpr uint32_t kNodes = 0x24D00, kServiceState = 0x24D40, kItem = 0x24D80, kGroup = 0x24D98,
                   kServicesEnd = 0x24E00;
constexpr uint32_t kGroupCodes = 8, kTimerIndex = kTimerSignal & 0xFF;  // the group: 18 + 10 x 8 bytes
constexpr uint32_t kSignalBuckets = kData + 0x1550;
constexpr uint32_t kHandlerNop = 0x11a130;
constexpr uint32_t kBoxCount = 4, kBoxSize = 122, kAreaCount = 3, kAreaSize = 30;
constexpr uint32_t kRunDisplayTasks = 0x113ea0, kFadeStepUp = 0x113b7e, kFadeStepDown = 0x113c78;
// Status codes the screen's callees send.
constexpr uint32_t kPointerCoordCode = 0x59, kCursorCode = 0x52;

// Table ids: FCT of plane p, set s is 0x11 + 2p + s; its LCT is 0x10 more.
constexpr uint32_t fct(uint32_t plane, uint32_t set) { return 0x11 + 2 * plane + set; }
constexpr uint32_t lct(uint32_t plane, uint32_t set) { return 0x21 + 2 * plane + set; }
inline uint32_t node(uint32_t n) { return kNodes + 16 * n; }
inline uint32_t box(uint32_t n) { return kBoxes + kBoxSize * n; }
inline uint32_t area(uint32_t n) { return kAreas + kAreaSize * n; }
inline uint32_t group_entry(uint32_t index) { return kGroup + 18 + 10 * index; }

// ---- The screen's picture and font ------------------------------------------------
// The record's +28 area is a picture 320 bytes a line at kScreenPixels,
// of which the band of lines 48 to 115 (where the slots' lines lie) is
// compared; the
// font (524 bytes a line at the record's +8) holds glyph ch, 5 by 8, at
// x = 8 x ((ch - 32) mod 64), y = 10 x ((ch - 32) / 64), every pixel of its
// cell the byte ch, so that a drawn glyph shows which it is.
constexpr uint32_t kScreenPixels = 0x00690000, kScreenLine = 320, kFontLine = 524;
constexpr uint32_t kBandStart = kScreenPixels + 48 * kScreenLine, kBandEnd = kScreenPixels + 116 * kScreenLine;
constexpr uint32_t kGlyphWidth = 5, kGlyphHeight = 8;

inline void picture_and_font() {
    cpu_write32(r(28) + 4, kScreenPixels);
    cpu_write16(r(28) + 14, kScreenLine);
    cpu_fill_memory(kBandStart, 0, kBandEnd - kBandStart);
    for (uint32_t ch = 32; ch < 128; ch++) {
        const uint32_t x = 8 * ((ch - 32) % 64), y = 10 * ((ch - 32) / 64);
        const uint32_t e = kGlyphs + 8 * ch - 440;
        cpu_write16(e, static_cast<uint16_t>(x));
        cpu_write16(e + 2, static_cast<uint16_t>(y));
        cpu_write16(e + 4, kGlyphWidth);
        cpu_write16(e + 6, kGlyphHeight);
        for (uint32_t line = 0; line < kGlyphHeight; line++)
            cpu_fill_memory(kFont + (y + line) * kFontLine + x, static_cast<uint8_t>(ch), kGlyphWidth);
    }
}

inline uint8_t pixel(uint32_t x, uint32_t y) { return cpu_read8(kScreenPixels + y * kScreenLine + x); }

// "" when the glyph of `ch` stands whole at (x, y) of the picture.
inline std::string glyph_at(char ch, uint32_t x, uint32_t y) {
    for (uint32_t line = 0; line < kGlyphHeight; line++)
        for (uint32_t k = 0; k < kGlyphWidth; k++)
            if (pixel(x + k, y + line) != static_cast<uint8_t>(ch))
                return std::string("not '") + ch + "' at " + std::to_string(x + k) + "," + std::to_string(y + line);
    return "";
}

// "" when the text's glyphs stand at (x, y) on, each 6 pixels after the last.
inline std::string text_at(const std::string& text, uint32_t x, uint32_t y) {
    for (size_t n = 0; n < text.size(); n++) {
        const std::string wrong = glyph_at(text[n], x + 6 * static_cast<uint32_t>(n), y);
        if (!wrong.empty()) return wrong;
    }
    return "";
}

// ---- The store's file ------------------------------------------------------------
// One file, "/nvr/mdeep.nvri", and one path to it: +0 the file exists, +4
// its size, +8 the path is open, +12 the path's position, +16 writes fail,
// +20 how many more opens succeed (all when 0xFFFFFFFF); from +32 its
// bytes.
constexpr uint32_t kDisk = 0x25000, kDiskData = kDisk + 32, kDiskMax = 0x800, kDiskEnd = kDiskData + kDiskMax;
constexpr uint32_t kStorePath = 3;
constexpr uint32_t kStoreSlots = 0x25900;  // where the store's creation reads its three records into
constexpr uint32_t kStoreBlock = 0x25C00, kStoreNames = 0x25C40;

inline uint32_t disk(uint32_t field) { return cpu_read32(kDisk + field); }
inline void set_disk(uint32_t field, uint32_t value) { cpu_write32(kDisk + field, value); }

inline bool names_the_store() {
    std::string name;
    for (uint32_t a = cpu.a[0]; name.size() < 64; a++) {
        const char c = static_cast<char>(cpu_read8(a));
        if (c == 0) break;
        name += c;
    }
    return name == "/nvr/mdeep.nvri";
}

inline uint32_t disk_answer(uint32_t code, uint32_t next) {
    if (code != 0x84 && code != 0x83 && disk(8) == 0) return os9_fail(201, next);
    switch (code) {
        case 0x84:  // I$Open
            if (!names_the_store() || disk(0) == 0 || disk(20) == 0) return os9_fail(216, next);
            if (disk(20) != 0xFFFFFFFF) set_disk(20, disk(20) - 1);
            set_disk(8, 1);
            set_disk(12, 0);
            cpu.d[0] = kStorePath;
            break;
        case 0x83:  // I$Create: a new empty file over any old one
            if (!names_the_store()) return os9_fail(218, next);
            set_disk(0, 1);
            set_disk(4, 0);
            set_disk(8, 1);
            set_disk(12, 0);
            cpu.d[0] = kStorePath;
            break;
        case 0x88: set_disk(12, static_cast<uint32_t>(cpu.d[1])); break;  // I$Seek
        case 0x89: {                                                      // I$Read
            const uint32_t count = static_cast<uint32_t>(cpu.d[1]), at = disk(12), size = disk(4);
            const uint32_t n = at >= size ? 0 : std::min(count, size - at);
            if (n == 0 && count != 0) return os9_fail(211, next);
            for (uint32_t i = 0; i < n; i++) cpu_write8(cpu.a[0] + i, cpu_read8(kDiskData + at + i));
            set_disk(12, at + n);
            cpu.d[1] = static_cast<int32_t>(n);
            break;
        }
        case 0x8A: {  // I$Write
            const uint32_t count = static_cast<uint32_t>(cpu.d[1]), at = disk(12);
            if (disk(16) != 0) return os9_fail(245, next);
            if (count > kDiskMax || at > kDiskMax - count) return os9_fail(248, next);
            for (uint32_t i = 0; i < count; i++) cpu_write8(kDiskData + at + i, cpu_read8(cpu.a[0] + i));
            set_disk(12, at + count);
            if (at + count > disk(4)) set_disk(4, at + count);
            break;
        }
        case 0x8F: set_disk(8, 0); break;  // I$Close
        default: return os9_fail(208, next);
    }
    return os9_ok(next);
}

inline std::string file_bytes() {
    std::string s(disk(0) ? std::min(disk(4), kDiskMax) : 0, '\0');
    for (uint32_t i = 0; i < s.size(); i++) s[i] = static_cast<char>(cpu_read8(kDiskData + i));
    return s;
}

inline void put_file(const std::string& bytes) {
    set_disk(0, 1);
    set_disk(4, static_cast<uint32_t>(bytes.size()));
    set_disk(8, 0);
    set_disk(12, 0);
    set_disk(16, 0);
    set_disk(20, 0xFFFFFFFF);
    for (uint32_t i = 0; i < bytes.size(); i++) cpu_write8(kDiskData + i, static_cast<uint8_t>(bytes[i]));
}

// The module's strings and alphabet that the store's routines read.
inline void store_strings() {
    static const uint8_t alphabet[] = {0, 77, 82, 87, 68, 69, 65, 79, 83, 84, 49, 32};
    for (uint32_t i = 0; i < sizeof alphabet; i++) cpu_write8(data(0x130A) + i, alphabet[i]);
    for (const uint32_t at : {0x10f15cu, 0x10f172u, 0x10f188u, 0x10f1aau}) Generator::put(at, "MRWD1");
    for (const uint32_t at : {0x10f162u, 0x10f178u, 0x10f18eu, 0x10f1b0u}) Generator::put(at, "/nvr/mdeep.nvri");
    Generator::put(0x10f19e, "marrowdeep");
    Generator::put(0x10f1c0, "-----");
    Generator::put(0x11849c, "*");
}

// The store as the game makes it when there is none (three empty slots),
// made once by the game's own routine on an empty disk; "" when it could
// not be made.
inline const std::string& new_store() {
    static std::string store;
    static bool made = false;
    if (made) return store;
    made = true;
    store_strings();
    cpu_fill_memory(kDisk, 0, 32);
    cpu_fill_memory(kStoreSlots, 0, 3 * 228);
    call_state(kStoreNames, kStoreNames + 16, {kStoreNames + 32, kStoreBlock, kStoreSlots});
    if (run_call(catalogue::entry_of("open_or_create_saved_game_store"), false).fatal.empty()) store = file_bytes();
    if (store.size() < 8 + 3 * 228) store.clear();
    return store;
}

// Readies a table that runs on the services: the store made, the callees
// of `watched` watched.
inline bool services_ready(const std::vector<uint32_t>& watched, std::string& error) {
    if (new_store().empty()) {
        error = "the saved-game store could not be made";
        return false;
    }
    return call_watch::watch_calls(watched, error);
}
template <size_t N>
bool services_ready(const uint32_t (&watched)[N], std::string& error) {
    return services_ready(std::vector<uint32_t>(watched, watched + N), error);
}

// The offset of slot `n`'s record in the store's file.
inline uint32_t store_slot(uint32_t n) {
    const std::string& s = new_store();
    return (static_cast<uint8_t>(s[6]) << 8 | static_cast<uint8_t>(s[7])) + 228 * n;
}

// The new store with the slots' names in its records (each record's name
// at +0), its check word made right again: the 16-bit sum of the bytes
// from 8 on in bits 13-0 of the first word, bits 15-14 kept.
inline void put_store_names(const std::vector<std::string>& names) {
    std::string file = new_store();
    for (uint32_t n = 0; n < names.size() && n < 3; n++) {
        std::fill_n(file.begin() + store_slot(n), 16, '\0');
        std::copy(names[n].begin(), names[n].end(), file.begin() + store_slot(n));
    }
    uint32_t sum = 0;
    for (size_t i = 8; i < file.size(); i++) sum += static_cast<uint8_t>(file[i]);
    file[0] = static_cast<char>((file[0] & 0xC0) | ((sum >> 8) & 0x3F));
    file[1] = static_cast<char>(sum & 0xFF);
    put_file(file);
}

// The kernel's script: where the pointer is, and whether an alarm is
// granted (with its id) or refused.
struct KernelScript {
    int16_t x = 0, y = 0;
    uint16_t buttons = 0;
    bool refuse_alarm = false;
    uint32_t alarm_id = 7;
    uint32_t alarms = 0;  // alarms set, counted
};
inline KernelScript kernel_script;

inline uint32_t kernel_answer(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x56:  // F$Alarm
            if (kernel_script.refuse_alarm) return os9_fail(216, next);
            kernel_script.alarms++;
            cpu.d[0] = static_cast<int32_t>(kernel_script.alarm_id);
            return os9_ok(next);
        case 0x83:
        case 0x84:
        case 0x89:
        case 0x8A:
        case 0x8F: return disk_answer(code, next);
        case 0x88:
            if (static_cast<uint32_t>(cpu.d[0]) == kStorePath) return disk_answer(code, next);
            return play::kernel_answer(code, next);
        case 0x8D:  // I$GetStt: the pointer's buttons and place
            if ((cpu.d[1] & 0xFFFF) == kPointerCoordCode) {
                cpu.d[0] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[0]) & 0xFFFF0000u) | kernel_script.buttons);
                cpu.d[1] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(kernel_script.x)) << 16 |
                                                static_cast<uint16_t>(kernel_script.y));
                return os9_ok(next);
            }
            return os9_fail(208, next);
        default:
            return play::kernel_answer(code, next);
    }
}
inline void kernel_reset() { kernel_script.alarms = 0; }

// The record's head as the display set-up leaves it: both planes on the
// sets `screen` chose, no task, the three nodes free, no completion.
inline void display() {
    cpu_fill_memory(kGameState + 48, 0, 34);
    cpu_fill_memory(kNodes, 0, 48);
    for (uint32_t plane = 0; plane < 2; plane++)
        for (uint32_t set = 0; set < 2; set++) {
            cpu_write32(g(16 + 16 * plane + 8 * set), fct(plane, set));
            cpu_write32(g(20 + 16 * plane + 8 * set), lct(plane, set));
        }
    cpu_write32(g(52), kNodes);
    cpu_write32(g(56), kNodes);
    cpu_write32(node(0) + 12, node(1));
    cpu_write32(node(1) + 12, node(2));
    cpu_write16(g(66), 40);
    cpu_write32(g(68), 1);
    cpu_write16(g(80), 478);
    for (const uint32_t context : {g(82), g(122)}) {
        cpu_fill_memory(context, 0, 40);
        cpu_write32(context, kGameState);
        cpu_write16(context + 12, context == g(82) ? 0 : 1);
    }
    cpu_fill_memory(kServiceState, 0, 40);
    cpu_write32(data(0x13AE), kServiceState);
}

// The cursor: its path, a private block whose waits sleep no tick, the
// input's item at the head of its chain.
inline void cursor() {
    cpu_write16(kCursor + 8, static_cast<uint16_t>(kVideoPath));
    cpu_fill_memory(kPrivate, 0, 0x58);
    cpu_write16(kPrivate + 22, 192);
    cpu_write16(kPrivate + 24, 120);
    cpu_write32(kPrivate + 48, kItem);
    cpu_fill_memory(kItem, 0, 24);
    cpu_write32(kItem + 12, kInput);
}

// The timer task's signal group, every handler still the default.
inline void signals() {
    cpu_fill_memory(kSignalBuckets, 0, 64);
    cpu_write32(kSignalBuckets + 4 * ((kTimerSignal >> 8) & 0xF), kGroup);
    cpu_write32(kGroup, 0);
    cpu_write16(kGroup + 4, kGroupCodes);
    cpu_write8(kGroup + 6, static_cast<uint8_t>(kTimerSignal >> 8));
    for (uint32_t e = 0; e <= kGroupCodes; e++) {
        const uint32_t at = kGroup + 8 + 10 * e;
        cpu_write32(at, kHandlerNop);
        cpu_write32(at + 4, kGroup);
        cpu_write16(at + 8, 0x0100);
    }
}

// The box and area tables, each ending with a record whose byte 0 has bit
// 3 set and whose +18 is 0; neither attached to the input.
inline void tables() {
    for (uint32_t n = 0; n < kBoxCount; n++) {
        cpu_write8(box(n), static_cast<uint8_t>((cpu_read8(box(n)) & ~0x08) | (n + 1 == kBoxCount ? 0x08 : 0)));
        cpu_write32(box(n) + 18, n + 1 == kBoxCount ? 0 : box(n + 1));
    }
    for (uint32_t n = 0; n < kAreaCount; n++) {
        cpu_write8(area(n), static_cast<uint8_t>((cpu_read8(area(n)) & ~0x08) | (n + 1 == kAreaCount ? 0x08 : 0)));
        cpu_write32(area(n) + 18, n + 1 == kAreaCount ? 0 : area(n + 1));
    }
    cpu_write32(kInput + 22, 0);
    cpu_write32(data(0x69E), 0);
}

// The screen of `screen` with every service in place and the kernel's
// script at rest.
inline void live_screen(Generator& gen) {
    screen(gen);
    store_strings();
    put_file(new_store());
    picture_and_font();
    streams();
    display();
    cursor();
    signals();
    tables();
    cpu_write32(play::kSetStatLog, 0);
    kernel_script = KernelScript{};
    call_watch::clear();
}

// What the services add to the screen's compared memory.
inline std::vector<MemoryRange> live_compared() {
    std::vector<MemoryRange> all = compared();
    all.push_back({kNodes, kServicesEnd});
    all.push_back({kDisk, kDiskEnd});
    all.push_back({kBandStart, kBandEnd});
    all.push_back({data(0x130A), data(0x1316)});
    all.push_back({kSignalBuckets, kSignalBuckets + 64});
    all.push_back({data(0x13AE), data(0x13B2)});
    return all;
}

// The status calls the kernel saw, as (code, path) pairs.
inline std::vector<std::pair<uint32_t, uint32_t>> status_calls() {
    std::vector<std::pair<uint32_t, uint32_t>> all;
    const uint32_t n = cpu_read32(play::kSetStatLog);
    for (uint32_t k = 0; k < n && k < 16; k++)
        all.push_back({cpu_read16(play::kSetStatLog + 4 + 4 * k), cpu_read16(play::kSetStatLog + 6 + 4 * k)});
    return all;
}

// The tear-down as the screen's services show it: the timer task's
// signal back to its own handler (posted), both tables off the input, the
// cursor's item off and the cursor hidden and busy, the queue emptied, and
// plane A fading down from 63 by 3 a field towards `next` with `argument`.
inline void expect_torn_down(uint32_t next, uint32_t argument) {
    for (const uint32_t index : {0u, kTimerIndex, kGroupCodes - 1}) {
        EXPECT_EQ(cpu_read32(group_entry(index)), kTimerHandler) << index;
        EXPECT_EQ(cpu_read32(group_entry(index) + 4), kTimer) << index;
        EXPECT_EQ(cpu_read8(group_entry(index) + 8), 0) << index;
    }
    EXPECT_EQ(cpu_read32(kInput + 22), 0u);
    EXPECT_EQ(cpu_read32(box(kBoxCount - 1) + 18), 0u);
    EXPECT_EQ(cpu_read32(area(kAreaCount - 1) + 18), 0u);
    EXPECT_EQ(cpu_read16(kItem) & 0x8000, 0x8000) << "the input's item off";
    EXPECT_EQ(cpu_read8(kPrivate) & 0xA0, 0xA0) << "busy and hidden";
    EXPECT_EQ(posted_count(), 0u);
    const uint32_t a = g(82);
    EXPECT_EQ(cpu_read16(a + 18), 63);
    EXPECT_EQ(cpu_read16(a + 20), 0);
    EXPECT_EQ(cpu_read16(a + 34), 3);
    EXPECT_EQ(cpu_read32(g(72)), next);
    EXPECT_EQ(cpu_read32(g(76)), argument);
    EXPECT_EQ(cpu_read32(a + 36), node(0));
    EXPECT_EQ(cpu_read32(g(48)), node(0));
    EXPECT_EQ(cpu_read32(node(0)), kFadeStepDown);
    EXPECT_EQ(cpu_read32(node(0) + 4), a);
    EXPECT_EQ(cpu_read16(g(60)), 1) << "the runner installed";
    EXPECT_EQ(cpu_read32(kServiceState + 24), kRunDisplayTasks);
    EXPECT_EQ(cpu_read32(kServiceState + 28), kGameState);
    // The cursor hidden, then plane A's weight 63 in its current LCT.
    const std::vector<std::pair<uint32_t, uint32_t>> calls = status_calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::pair<uint32_t, uint32_t>{kCursorCode, kVideoPath}));
    EXPECT_EQ(calls[1].second, kVideoPath);
}

}  // namespace save_screen
}  // namespace differential
