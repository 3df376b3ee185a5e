// A small scene for the tables of the actor routines: the GameState with
// its player, a table of actors with their types, animations and list
// objects, the actor list with its two display buffers, the background
// buffer with terrain codes, the priority boxes and the data area's tables
// that the routines read. Generated states vary what the routines test;
// the written-out cases start from `clear()` and set what they need.
#pragma once
#include <cstdint>

#include "machine/memory.h"
#include "tests/translated/differential/actor_scripts.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace actor_scene {

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28;
constexpr uint32_t kDirectionSteps = kData + 0x1032, kPushStepX = kData + 0x1062, kPushStepY = kData + 0x106A;
constexpr uint32_t kHiddenPixels = kData + 0x10C4, kBoundedMoveCheck = kData + 0x1B04;

constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kActors = 0x23000, kActorCount = 8;  // 54 bytes each
constexpr uint32_t kTypes = 0x23200, kTypeCount = 4;    // 46 bytes each
constexpr uint32_t kAnims = 0x23300, kAnimCount = 4;    // 72 bytes each
constexpr uint32_t kObjects = 0x23500;                  // 60 bytes each, one per actor
constexpr uint32_t kList = 0x23700, kBoxCount = 0x23740, kBoxes = 0x23750;  // 10 bytes each
constexpr uint32_t kImageSet = 0x23800, kRunLists = 0x23810;                // 16 image addresses
constexpr uint32_t kProgress = 0x23900, kSceneEnd = 0x23A00;
constexpr uint32_t kBackground = 0x40000, kBackgroundEnd = kBackground + 384 * 240;
constexpr uint32_t kBuffer0 = 0x80000, kBuffer1 = 0x98000;  // clear of the stand-ins at 0x72000

inline uint32_t actor(uint32_t i) { return kActors + 54 * i; }
inline uint32_t type(uint32_t i) { return kTypes + 46 * i; }
inline uint32_t anim(uint32_t i) { return kAnims + 72 * i; }
inline uint32_t object(uint32_t i) { return kObjects + 60 * i; }
inline uint32_t run_list(uint32_t n) { return 0x00C00000 + 0x100 * n; }  // a token: the blitters are stood in for
inline int16_t word(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }
inline void put_word(uint32_t address, int value) { cpu_write16(address, static_cast<uint16_t>(value)); }

// One priority box, of `priority`, over the whole screen.
inline void put_screen_box(int priority) {
    cpu_write16(kBoxCount, 1);
    put_word(kBoxes, 0);
    put_word(kBoxes + 2, 0);
    put_word(kBoxes + 4, 383);
    put_word(kBoxes + 6, 239);
    put_word(kBoxes + 8, priority);
}

// The memory the actor routines write or that their stand-ins log.
inline std::vector<MemoryRange> compared() {
    return {{kStackTop - 0x400, kStackTop}, {kGameState, kSceneEnd}, {kData, kData + 0x1C00}};
}

// Every actor in use with its type (i mod 4), animation, object (linked
// both ways) and a place on screen; the player is actor 0. The actor list
// draws buffer 0; the background is empty (code 0), no priority boxes.
inline void clear() {
    cpu_fill_memory(kGameState, 0, kSceneEnd - kGameState);
    cpu_fill_memory(kBackground, 0, kBackgroundEnd - kBackground);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 178, kList);
    cpu_write32(kGameState + 4792, kBackground);
    cpu_write32(kGameState + 4822, kBoxCount);
    cpu_write32(kGameState + 4826, kBoxes);
    cpu_write32(kGameState + 5018, actor(0));
    put_word(kGameState + 5106, 60);
    put_word(kGameState + 5586, 10);
    put_word(kGameState + 5588, 10);
    put_word(kGameState + 5590, 340);
    put_word(kGameState + 5592, 200);
    cpu_write32(kGameState + 6788, kActors);
    put_word(kGameState + 6796, kActorCount);
    cpu_write32(kGameState + 6908, kProgress);
    cpu_write32(kList + 2, kBuffer0);
    cpu_write32(kList + 6, kBuffer1);
    cpu_write32(kImageSet + 4, kRunLists);
    for (uint32_t n = 0; n < 16; n++) cpu_write32(kRunLists + 4 * n, run_list(n));
    for (uint32_t t = 0; t < kTypeCount; t++) {
        put_word(type(t) + 0, 30);  // height
        put_word(type(t) + 2, 20);  // width
        put_word(type(t) + 4, kAnimCount);
        cpu_write32(type(t) + 6, anim(0));
    }
    for (uint32_t a = 0; a < kAnimCount; a++) {
        for (uint32_t f = 0; f < 16; f++) cpu_write8(anim(a) + f, static_cast<uint8_t>(a * 16 + f));
        put_word(anim(a) + 16, 4);  // frames
        put_word(anim(a) + 20, 1);  // calls per frame
        cpu_write32(anim(a) + 68, kImageSet);
    }
    for (uint32_t i = 0; i < kActorCount; i++) {
        cpu_write32(actor(i) + 0, type(i % kTypeCount));
        cpu_write32(actor(i) + 4, anim(i % kAnimCount));
        cpu_write32(actor(i) + 12, object(i));
        put_word(actor(i) + 34, 50);
        put_word(actor(i) + 38, 1);
        put_word(actor(i) + 44, 40 + 40 * static_cast<int>(i));
        put_word(actor(i) + 46, 100);
        cpu_write16(object(i) + 0, 1);
        cpu_write32(object(i) + 46, actor(i));
    }
    static const int16_t steps[] = {0, -4, 4, 0, 0, 4, -4, 0};
    for (uint32_t k = 0; k < 8; k++) put_word(kDirectionSteps + 2 * k, steps[k]);
    static const int16_t push_x[] = {0, 2, 0, -2}, push_y[] = {-2, 0, 2, 0};
    for (uint32_t k = 0; k < 4; k++) {
        put_word(kPushStepX + 2 * k, push_x[k]);
        put_word(kPushStepY + 2 * k, push_y[k]);
    }
    cpu_write32(kHiddenPixels, 0);
    cpu_write32(kHiddenPixels + 4, 0x80808080);
}

// The same script for every type (actor_scripts.h), in the free room
// after the run lists.
constexpr uint32_t kScripts = 0x23850;
inline void scripts(uint32_t command) {
    put_script_set(kScripts, command);
    for (uint32_t t = 0; t < kTypeCount; t++) cpu_write32(type(t) + 10, kScripts);
}

// A generated scene: positions near and across the screen's and the play
// area's edges, small frame and hotspot tables, terrain codes of every
// class under parts of the screen, a few priority boxes.
inline void generate(Generator& g) {
    clear();
    auto small = [&](int low, int high) { return low + static_cast<int>(g.below(static_cast<uint32_t>(high - low + 1))); };
    for (uint32_t t = 0; t < kTypeCount; t++) {
        put_word(type(t) + 0, small(4, 60));
        put_word(type(t) + 2, small(4, 60));
        for (uint32_t p = 0; p < 2; p++) {
            put_word(type(t) + 22 + 4 * p, small(-3, 40));
            put_word(type(t) + 24 + 4 * p, small(-3, 60));
        }
        put_word(type(t) + 16, small(0, 12));
        put_word(type(t) + 18, small(0, 14));
        put_word(type(t) + 34, g.below(3) ? small(0, 5) : 4);
        put_word(type(t) + 38, small(-1, 3));
        cpu_write8(type(t) + 40, static_cast<uint8_t>(small(0, 3)));
        cpu_write8(type(t) + 41, static_cast<uint8_t>(small(0, 9)));
        put_word(type(t) + 44, small(0, 1));
    }
    for (uint32_t a = 0; a < kAnimCount; a++) {
        for (uint32_t f = 0; f < 16; f++) cpu_write8(anim(a) + f, static_cast<uint8_t>(g.below(16)));
        put_word(anim(a) + 16, small(1, 6));
        put_word(anim(a) + 20, small(0, 3));
        put_word(anim(a) + 22, small(0, 8));
        for (uint32_t k = 0; k < 3 + 8; k++) {
            put_word(anim(a) + 24 + 4 * k, small(-4, 40));
            put_word(anim(a) + 26 + 4 * k, small(-4, 60));
        }
    }
    for (uint32_t i = 0; i < kActorCount; i++) {
        cpu_write32(actor(i) + 0, type(g.below(kTypeCount)));
        cpu_write32(actor(i) + 4, anim(g.below(kAnimCount)));
        cpu_write32(actor(i) + 12, g.below(6) ? object(i) : 0);
        put_word(actor(i) + 24, small(0, 3));
        put_word(actor(i) + 26, g.below(3) ? small(0, 6) : 4);
        cpu_write8(actor(i) + 28, static_cast<uint8_t>(small(-1, 6)));
        put_word(actor(i) + 34, small(-2, 60));
        put_word(actor(i) + 42, small(0, 11));
        put_word(actor(i) + 44, g.below(8) ? small(0, 380) : small(-40, 420));
        put_word(actor(i) + 46, g.below(8) ? small(0, 235) : small(-40, 260));
        put_word(actor(i) + 50, small(0, 15));
        cpu_write8(actor(i) + 53, static_cast<uint8_t>(small(0, 30)));
        cpu_write16(object(i) + 40, static_cast<uint16_t>(small(0, 4)));
        cpu_write32(object(i) + 2, 384 * 100 + 40);  // an offset inside the picture
    }
    put_word(kGameState + 6796, small(0, kActorCount));
    // Terrain and colours in blocks of 8 x 8 pixels: empty, 5, 6, 127, 128
    // and above, or the player's colours 24 to 71.
    static const uint8_t codes[] = {0, 0, 0, 5, 6, 127, 128, 200, 24, 71, 23, 72};
    for (uint32_t y = 0; y < 240; y += 8)
        for (uint32_t x = 0; x < 384; x += 8) {
            const uint8_t code = codes[g.below(sizeof codes)];
            for (uint32_t dy = 0; dy < 8; dy++) cpu_fill_memory(kBackground + 384 * (y + dy) + x, code, 8);
        }
    const uint32_t boxes = g.below(5);
    cpu_write16(kBoxCount, static_cast<uint16_t>(boxes));
    for (uint32_t b = 0; b < boxes; b++) {
        const int x = small(0, 340), y = small(0, 200);
        put_word(kBoxes + 10 * b + 0, x);
        put_word(kBoxes + 10 * b + 2, y);
        put_word(kBoxes + 10 * b + 4, x + small(0, 80));
        put_word(kBoxes + 10 * b + 6, y + small(0, 80));
        put_word(kBoxes + 10 * b + 8, g.below(4) ? small(0, 0x200) : -1);
    }
    put_word(kGameState + 5586, small(0, 40));
    put_word(kGameState + 5588, small(0, 40));
    put_word(kGameState + 5590, small(300, 380));
    put_word(kGameState + 5592, small(180, 235));
    cpu_write16(kList + 20, static_cast<uint16_t>(g.below(2)));
}

}  // namespace actor_scene
}  // namespace differential
