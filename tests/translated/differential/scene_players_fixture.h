// What the tables of the streamed scenes, the scene chain and the scene stop
// share: a GameState with both planes' table sets, contexts, task nodes,
// buffers and the pointer's objects; the display service's state, the
// deferred calls' queue, the full-screen sequence and the data area words
// they use. Every callee runs as it is: a table watches the calls into the
// routines it names (call_watch) and the recorded kernel answers and keeps
// the system calls they reach.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/recorded_kernel.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace scene_players {

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28;
constexpr uint32_t kSequenceRequest = kData + 0x56, kCurrentRecord = kData + 0x58, kRingRecord = kData + 0x5c;
constexpr uint32_t kScrollCounter = kData + 0x0ffa, kScrollPhase = kData + 0x0ffe, kPointerData = kData + 0x0ff0;
constexpr uint32_t kOptions = kData + 0x11ba;
// The deferred-call loop's pending call: routine and argument.
constexpr uint32_t kPendingRoutine = kModuleA6 - 0x6a54, kPendingArgument = kModuleA6 - 0x6a50;
// The deferred calls' queue: its capacity (word), where the next call goes
// and the oldest is, how many are queued, the slots.
constexpr uint32_t kQueueCapacity = kModuleA6 - 0x6a6a, kQueueTail = kModuleA6 - 0x6a66,
                   kQueueHead = kModuleA6 - 0x6a62, kQueueCount = kModuleA6 - 0x6a5e,
                   kQueueSlotsCell = kModuleA6 - 0x6a4c;

constexpr uint32_t kGameState = 0x20000, kGameStateEnd = 0x22800;
constexpr uint32_t kRecord = 0x22900;       // a 46-byte scene record
constexpr uint32_t kInputObject = 0x22980;  // its long +26: the screen's pointer handling
constexpr uint32_t kCursorObject = 0x229c0;  // also the display library's object (+8 its path)
constexpr uint32_t kServiceState = 0x22a00;  // the display service's state (TrapServiceState)
constexpr uint32_t kNodes = 0x22a40;         // four display task nodes of 16 bytes
constexpr uint32_t kPointerBlock = 0x22a80;  // the cursor object's block (+38)
constexpr uint32_t kPointerItem = 0x22ad0;   // its one item, for the input object
constexpr uint32_t kQueue = 0x22b00;         // the deferred calls' slots: tag, routine, argument
constexpr uint32_t kQueueSlots = 8;
constexpr uint32_t kSequence = 0x22b80;  // the full-screen sequence's descriptor
constexpr uint32_t kSequencePictures = 0x700000, kSequenceColours = 0x740000;
constexpr uint32_t kFixtureEnd = 0x22c00;
constexpr uint32_t kSequenceCell = kModuleA6 - 0x7f76;
constexpr uint32_t kFieldEvent = 0x00010007;
constexpr uint32_t kServiceStateCell = kModuleA6 - 0x6c52;
inline uint32_t node(uint32_t n) { return kNodes + 16 * n; }

// Buffers are only addresses here: nothing reads them but the callees.
constexpr uint32_t kPlaneA = 0x500000, kPlaneB = 0x530000, kScenes = 0x560000, kDataBuffer = 0x590000;
constexpr uint32_t kVideoPath = 0x0B, kFailed = 0xFFFFFFFF;
// Table ids of both sets: FCT and LCT of plane A, FCT and LCT of plane B.
constexpr uint32_t kFctA[2] = {0x0101, 0x0111}, kLctA[2] = {0x0102, 0x0112};
constexpr uint32_t kFctB[2] = {0x0103, 0x0113}, kLctB[2] = {0x0104, 0x0114};
constexpr uint32_t kFirstLine = 0x0C;

// The routines, and the module's strings and the routines they name.
constexpr uint32_t kStopFinish = 0x10dc7e, kStopScene = 0x10dcca, kSkip = 0x10dd58, kEndChain = 0x10de06;
constexpr uint32_t kFadeOut = 0x10de7e, kDisplayModesHandler = 0x10ded6, kFadeInDone = 0x10deea;
constexpr uint32_t kSecondFile = 0x10df30, kPlayScene = 0x10e0e2, kContinueChain = 0x10e484, kStartChain = 0x10e50e;
constexpr uint32_t kShowFilled = 0x10e580, kRingPalette = 0x10e614, kRingFadeOut = 0x10e676, kRingFadeIn = 0x10e6dc;
constexpr uint32_t kScrollTask = 0x10e728, kStartScroll = 0x10e7c8, kRingScene = 0x10e822;
constexpr uint32_t kThirdName = 0x10eb94, kSuffix = 0x10eb98, kSecondName = 0x10eb9b, kFirstName = 0x10eb9f;
constexpr uint32_t kRingName = 0x10eba3, kSavedGameScreen = 0x108952;

inline uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
inline uint16_t word(uint32_t offset) { return cpu_read16(kGameState + offset); }

// GameState with plane A's current set `a` and plane B's `b`, both
// contexts (their display, weights and task nodes), the plane buffers, the
// pointer's objects, and the words left by some other screen.
inline void scene(uint32_t a, uint32_t b, Generator& g) {
    cpu_fill_memory(kGameState, 0, kFixtureEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 4, kCursorObject);
    cpu_write32(kGameState + 8, kVideoPath);
    cpu_write16(kGameState + 12, static_cast<uint16_t>(a));
    cpu_write16(kGameState + 14, static_cast<uint16_t>(b));
    for (uint32_t s = 0; s < 2; s++) {
        cpu_write32(kGameState + 16 + 8 * s, kFctA[s]);
        cpu_write32(kGameState + 20 + 8 * s, kLctA[s]);
        cpu_write32(kGameState + 32 + 8 * s, kFctB[s]);
        cpu_write32(kGameState + 36 + 8 * s, kLctB[s]);
    }
    cpu_write16(kGameState + 66, kFirstLine);
    // The planes' contexts; a context whose fade runs holds its node, which
    // is on the display's task list (+48); the other nodes are free (+56).
    uint32_t tasks = 0, free = 0;
    for (uint32_t plane = 0; plane < 2; plane++) {
        const uint32_t context = kGameState + 82 + 40 * plane;
        cpu_write32(context, kGameState);
        cpu_write32(context + 4, g.any());
        cpu_write32(context + 8, g.any());
        cpu_write16(context + 12, static_cast<uint16_t>(plane));
        cpu_write16(context + 18, static_cast<uint16_t>(g.below(64)));
        const bool fading = g.below(2) != 0;
        cpu_write32(context + 36, fading ? node(plane) : 0);
        if (fading) {
            cpu_write32(node(plane) + 12, tasks);
            if (tasks) cpu_write32(tasks + 8, node(plane));
            cpu_write32(node(plane), g.any());
            cpu_write32(node(plane) + 4, context);
            tasks = node(plane);
        } else {
            cpu_write32(node(plane) + 12, free);
            free = node(plane);
        }
    }
    for (uint32_t n = 2; n < 4; n++) {
        cpu_write32(node(n) + 12, free);
        free = node(n);
    }
    cpu_write32(kGameState + 48, tasks);
    cpu_write32(kGameState + 56, free);
    cpu_write16(kGameState + 60, static_cast<uint16_t>(g.below(2)));
    cpu_write32(kServiceStateCell, kServiceState);
    // A queue of deferred calls with a few calls in it, some a play's.
    cpu_write16(kQueueCapacity, kQueueSlots);
    cpu_write32(kQueueSlotsCell, kQueue);
    const uint32_t queued = g.below(4);
    for (uint32_t k = 0; k < queued; k++) {
        const uint32_t tags[] = {0xFB100000, 0xFD020000, g.any()};
        cpu_write32(kQueue + 12 * k, tags[g.below(3)]);
        cpu_write32(kQueue + 12 * k + 4, 0x10a000 + 0x10 * k);
        cpu_write32(kQueue + 12 * k + 8, g.any());
    }
    cpu_write32(kQueueHead, 0);
    cpu_write32(kQueueTail, queued);
    cpu_write32(kQueueCount, queued);
    // The current full-screen sequence: its picture and colour table
    // indices (words +16 and +42) and the next of each.
    cpu_write32(kSequenceCell, kSequence);
    cpu_write16(kSequence + 16, static_cast<uint16_t>(g.below(2)));
    cpu_write16(kSequence + 42, static_cast<uint16_t>(g.below(2)));
    for (uint32_t n = 1; n < 3; n++) {
        cpu_write32(kSequence + 4 + 4 * n, kSequencePictures + 0x10000 * n);
        cpu_write32(kSequence + 30 + 4 * n, kSequenceColours + 0x1000 * n);
    }
    cpu_write32(kGameState + 182, kFieldEvent);
    cpu_write16(kCursorObject + 8, 0x21);
    cpu_write32(kCursorObject + 38, kPointerBlock);
    cpu_write32(kPointerBlock + 48, kPointerItem);
    cpu_write16(kPointerBlock + 22, static_cast<uint16_t>(g.below(384)));
    cpu_write16(kPointerBlock + 24, static_cast<uint16_t>(g.below(280)));
    cpu_write16(kPointerItem, static_cast<uint16_t>(g.any()));
    cpu_write32(kPointerItem + 12, kInputObject);
    cpu_write32(kPointerItem + 16, g.any());
    cpu_write32(kGameState + 162, kPlaneA);
    cpu_write32(kGameState + 166, kPlaneB);
    cpu_write32(kGameState + 4038, kScenes);
    cpu_write32(kGameState + 4830, kDataBuffer);
    cpu_write32(kGameState + 6780, kInputObject);
    cpu_write32(kGameState + 6802, kRecord);
    for (uint32_t offset : {6396u, 6400u, 6404u, 6408u, 9828u, 9832u}) cpu_write32(kGameState + offset, g.any());
    cpu_write32(kInputObject + 26, g.any());
    cpu_fill_memory(kData + 0x56, 0, 0x34);
    cpu_write32(kPendingRoutine, 0);
    cpu_write32(kPendingArgument, 0);
    cpu_write16(kOptions, static_cast<uint16_t>(g.any()));
    // The module's strings the scenes name (the tables place only code).
    const std::pair<uint32_t, const char*> strings[] = {
        {kThirdName, "s3"}, {kSuffix, "_a"}, {kSecondName, "s2"}, {kFirstName, "s1"}, {kRingName, "rng"}};
    for (const auto& [address, text] : strings) Generator::put(address, text);
}

// The memory the routines and their callees read or write, the watch's
// log and the kernel's.
inline std::vector<MemoryRange> compared() {
    return {{kStackTop - 0x200, kStackTop},
            {kGameState, kFixtureEnd},
            {kData, kData + 0x2000},
            {recorded_kernel::kArea, recorded_kernel::kAreaEnd},
            {call_watch::kArea, call_watch::kAreaEnd}};
}

inline bool watch(std::initializer_list<uint32_t> callees, std::string& error) {
    return call_watch::watch_calls(callees, error);
}
inline void stop_watching() { call_watch::stop_watching(); }

// The stream file the scenes prepare (GameState+6222): as left by scene(),
// without an item-name table, any name is prepared; with a table of no
// names, none is found.
constexpr uint32_t kStreamFile = kGameState + 6222;
inline void stream_without_names() {
    cpu_write32(kStreamFile + 28, kRecord);
    cpu_write32(kStreamFile + 8, 0);
}

// A generated state's system: now and then one of the first calls fails.
inline void random_system(Generator& g) {
    call_watch::clear();
    recorded_kernel::clear(g.below(3) == 0 ? g.below(12) + 1 : 0);
}

// A step from a written-out state: the watched calls, the system calls and
// the end.
struct WatchedRun {
    std::vector<call_watch::Call> calls;
    std::vector<recorded_kernel::SystemCall> system;
    Snapshot end;
};
inline WatchedRun run_watched(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1,
                              const std::vector<uint32_t>& stack = {}) {
    call_watch::clear();
    recorded_kernel::clear();
    call_state(d0, d1, stack);
    WatchedRun r;
    r.end = run_call(entry, interpreted);
    r.calls = call_watch::calls();
    r.system = recorded_kernel::calls();
    return r;
}

}  // namespace scene_players
}  // namespace differential
