// The machine the saved-game screen's tables share: a GameState and the
// screen's record with the records they point to, the data-area cells the
// screen reads, the module's strings the routines name, the two stream
// files its plays read and the deferred-call queue. Every callee runs as
// it is; save_screen_services.h adds what the deeper ones work on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/play_library_fixture.h"

namespace differential {
namespace save_screen {

namespace play = play_library_fixture;

constexpr uint32_t kGameState = 0x20000;
// The records after it: the screen's record, the timer task, the input
// object, the cursor object with its private block, the progress block,
// the two pointer-box tables and the scene names.
constexpr uint32_t kRecord = 0x23000, kTimer = 0x23400, kInput = 0x23500, kCursor = 0x23600, kPrivate = 0x23700,
                   kProgress = 0x23800, kBoxes = 0x24000, kAreas = 0x24200, kSceneNames = 0x24300,
                   kRecordsEnd = 0x24400;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kVideoPath = 0x31, kTimerSignal = 0x1205, kTimerHandler = 0x109100;
constexpr uint32_t kFont = 0x00600000, kGlyphs = 0x00610000, kPicture = 0x00620000, kSounds = 0x00630000,
                   kSoundTable = 0x00640000;
// The two stream files in GameState (the screen's, the directory's) and
// their items, names and sector-count table.
constexpr uint32_t kScreenStream = kGameState + 6188, kDirectoryStream = kGameState + 6222;
constexpr uint32_t kStreamItems = 0x24400, kStreamNames = 0x24500, kSectorCounts = 0x24600;
// Sound map 1's descriptor, the flag array that a saved game holds, and the
// deferred-call ring; then the end of what the fixture places.
constexpr uint32_t kSoundMap = 0x24700, kFlagArray = 0x24800, kCallRing = 0x24C80, kPlacedEnd = 0x24D00;
constexpr uint32_t kAudioPath = 7, kSoundMapId = 2, kRingSlots = 8;

// The screen's own routines.
constexpr uint32_t kSelectSlot = 0x10ca58, kCancelErase = 0x10cb58, kWriteSlot = 0x10cb76, kArmErase = 0x10ccd0,
                   kPickSlot = 0x10ccf4, kLeave = 0x10cd2c, kSceneAndReturn = 0x10cdfc, kRequestScene = 0x10ce3a,
                   kSceneAndQuit = 0x10ce80, kRequestQuit = 0x10cebe, kRequestTable = 0x10cf04,
                   kSpecialName = 0x10cf4c, kLoadSlot = 0x10cfd6, kIdleTimeout = 0x10d096, kTick = 0x10d0c4,
                   kActivate = 0x10d198, kCheckStore = 0x10d24e, kDrawScreen = 0x10d332, kArrival = 0x10d5c4,
                   kStartPlay = 0x10d7b8, kShowPicture = 0x10d966, kStartPicturePlay = 0x10da86,
                   kRunScreen = 0x10db24;
// Routines whose addresses the screen passes on.
constexpr uint32_t kSceneForGame = 0x1089d4, kEnterScreen = 0x108952, kFinalSequence = 0x108c04,
                   kTableScreen = 0x106b94, kImageCopy = 0x10827c;

inline uint32_t g(uint32_t offset) { return kGameState + offset; }
inline uint32_t r(uint32_t offset) { return kRecord + offset; }
inline uint32_t data(uint32_t offset) { return kData + offset; }
inline uint32_t slot_record(uint32_t slot) { return kRecord + 206 + 228 * slot; }

// The module's strings at their addresses.
struct ModuleString {
    uint32_t address;
    const char* text;
};
constexpr ModuleString kStrings[] = {
    {0x10dc08, "empty"}, {0x10dc0e, "erasing"},   {0x10dc17, "sv1"},      {0x10dc1b, "sv2"},
    {0x10dc20, "ALLKEYS"}, {0x10dc28, "MAXHEALTH"}, {0x10dc33, "BOTHBITS"}, {0x10dc3f, "NODEFEAT"},
    {0x10dc4b, "btn"},   {0x10dc4f, "nbt"},       {0x10dc53, "areas"},    {0x10dc59, "narea"},
    {0x10c180, "sav"},
    {0x10dc5f, "font"},  {0x10dc64, "sounds"},    {0x10dc6c, "sgs"},      {0x10dc70, "sgp"},
    {0x10dc74, "sgd2"},  {0x10dc79, "sgd1"},
};
constexpr uint32_t kStringsStart = 0x10dc08, kStringsEnd = 0x10dc80;

// GameState and its records random, then every pointer the screen follows
// in place; the display sets, slot lines, flags and the selected slot as
// `gen` gives them.
inline void screen(Generator& gen) {
    for (uint32_t p = kGameState; p < kRecordsEnd; p += 4) cpu_write32(p, gen.any());
    for (const ModuleString& s : kStrings) Generator::put(s.address, s.text);
    cpu_write32(data(0x28), kGameState);
    cpu_write32(data(0x48), kRecord);
    cpu_write16(data(0xFE4), 52);
    cpu_write16(data(0xFE6), 74);
    cpu_write16(data(0xFE8), 96);
    cpu_write32(data(0x1948), kTimerHandler);
    for (uint32_t k = 0; k < 8; k++) {
        cpu_write32(data(0xC8A) + 4 * k, kSceneNames + 16 * k);
        Generator::put(kSceneNames + 16 * k, "room3" + std::to_string(k));
    }
    cpu_write32(g(4), kCursor);
    cpu_write32(kCursor + 38, kPrivate);
    cpu_write32(g(8), kVideoPath);
    cpu_write16(g(12), static_cast<uint16_t>(gen.below(2)));
    cpu_write16(g(14), static_cast<uint16_t>(gen.below(2)));
    for (uint32_t k = 0; k < 8; k++) cpu_write32(g(16 + 4 * k), 0x00700000 + 0x1000 * k);  // the display sets
    cpu_write32(g(178), kTimer);
    cpu_write32(kTimer + 48, kTimerSignal);
    cpu_write32(g(6780), kInput);
    cpu_write32(g(6908), kProgress);
    cpu_write32(g(6914), kAudioPath);
    cpu_write32(g(6930), kSoundMapId);
    cpu_write32(g(6946), kSoundMap);
    cpu_write32(g(8092), kFlagArray);
    // An empty deferred-call queue of eight slots.
    cpu_write16(data(0x1596), kRingSlots);
    cpu_write32(data(0x159A), 0);
    cpu_write32(data(0x159E), 0);
    cpu_write32(data(0x15A2), 0);
    cpu_write32(data(0x15B4), kCallRing);
    cpu_write16(data(0x15B8), 0);
    cpu_write16(kProgress + 316, static_cast<uint16_t>(gen.below(8)));
    cpu_write32(r(8), kFont);
    cpu_write32(r(16), kGlyphs);
    cpu_write32(r(20), kBoxes);
    cpu_write32(r(24), kAreas);
    cpu_write32(r(32), kPicture);
    cpu_write32(r(890), kSounds);
    cpu_write32(r(898), kSoundTable);
    cpu_write16(r(186), static_cast<uint16_t>(gen.below(3)));
    for (uint32_t s = 0; s < 3; s++) {
        Generator::put(slot_record(s), gen.below(2) ? "empty" : "HERO" + std::to_string(s));
        cpu_write16(slot_record(s) + 16, static_cast<uint16_t>(gen.below(2) ? 0 : 1));
    }
}

// The screen's items on the first stream file, which all its plays read:
// "sgs" (its play, channel 1), "sgp" (the lead-in picture, channel 2),
// "sgd1" and "sgd2" (the directory data, channel 0), "sv1" and "sv2" (the
// two scenes the screen leads to, channel 3), and "sav" (the zone scene's
// save picture, channel 4).
struct StreamItem {
    uint32_t name, channel, sector;
};
constexpr StreamItem kStreamItemList[] = {{0x10dc6c, 1, 400}, {0x10dc70, 2, 450}, {0x10dc79, 0, 30},
                                          {0x10dc74, 0, 31},  {0x10dc17, 3, 600}, {0x10dc1b, 3, 700},
                                          {0x10c180, 4, 800}};
constexpr uint32_t kStreamItemCount = sizeof kStreamItemList / sizeof kStreamItemList[0];

// Both stream files (the second names the same items) on the kernel's open
// path, or with `bad_path` on a path it refuses; every list one sector,
// which every buffer of the screen takes.
inline void streams(bool bad_path = false) {
    for (uint32_t n = 0; n < 64; n++) cpu_write8(kSectorCounts + n, 1);
    for (const uint32_t file : {kScreenStream, kDirectoryStream}) {
        cpu_write32(file, bad_path ? play::kBadPath : play::kOpenedPath);
        cpu_write32(file + 4, 0xFFFFFFFF);
        cpu_write32(file + 8, kStreamItemCount);
        for (uint32_t t = 12; t <= 20; t += 4) cpu_write32(file + t, kSectorCounts);
        cpu_write32(file + 24, kStreamItems);
        cpu_write32(file + 28, kStreamNames);
        cpu_write16(file + 32, 12);
    }
    for (uint32_t n = 0; n < kStreamItemCount; n++) {
        const StreamItem& i = kStreamItemList[n];
        const uint32_t item = kStreamItems + 12 * n;
        cpu_write8(item, 0);
        cpu_write8(item + 1, static_cast<uint8_t>(i.channel));
        cpu_write32(item + 2, i.sector);
        for (uint32_t kind = 0; kind < 3; kind++) cpu_write16(item + 6 + 2 * kind, static_cast<uint16_t>(kind));
        cpu_write32(kStreamNames + 4 * n, i.name);
    }
}

// The deferred call in slot `n` of the ring.
struct Posted {
    uint32_t tag, function, argument;
};
inline Posted posted(uint32_t n) {
    const uint32_t slot = kCallRing + 12 * n;
    return {cpu_read32(slot), cpu_read32(slot + 4), cpu_read32(slot + 8)};
}
inline uint32_t posted_count() { return cpu_read32(data(0x15A2)); }

// The memory every table of the screen compares.
inline std::vector<MemoryRange> compared() {
    return {{kStackTop - 0x400, kStackTop},
            {kGameState, kRecordsEnd},
            {kStreamItems, kPlacedEnd},
            {data(0x1590), data(0x15C0)},
            {call_watch::kArea, call_watch::kAreaEnd},
            {data(0x100), data(0x6A0)},
            {data(0x11A0), data(0x11E0)},
            {play::kSetStatLog, play::kSetStatLog + 0x48},
            {kData, kData + 0x100},
            {data(0xC8A), data(0xCAA)},
            {data(0xF60), data(0x1000)},
            {data(0x11BA), data(0x11BC)},
            {data(0x15AC), data(0x15B4)},
            {data(0x12DA), data(0x12DE)},
            {data(0x1948), data(0x194C)}};
}

inline Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted,
                    const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// D0 a tag, D1 the record (or anything).
inline void tag_and_record(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.below(4) ? kRecord : gen.any());
}

}  // namespace save_screen
}  // namespace differential
