// In-between pictures of sprite motion: the last two updates of the sprite
// tracker, each with copies of its plane region as drawn and as the clean
// background, and its sprites matched with those of the update before. A
// picture for a time between two fields puts every moved sprite on the line
// between its last two places. Host state only: snapshots do not carry it.
#pragma once
#include <cstdint>
#include <vector>

#include "video/sprite_tracker.h"

constexpr int kSpriteSpans = 16384;
constexpr uint32_t kSpriteMaxRegion = 0x40000;
// Updates further apart than this are not matched.
constexpr uint32_t kSpriteMaxGap = 6;
// Sprites further apart than this in either direction are not the same one.
constexpr int32_t kSpriteMaxMove = 24;
constexpr int kSpriteRunListRecords = 4096;

struct TrackedSprite {
    int32_t x;           // byte column 0-383 in the region
    int32_t y;           // row of 384 bytes from the buffer start
    uint32_t source;     // its run list
    int32_t first_span;  // its spans in the entry's span table
    int32_t span_count;
    int32_t dx, dy;      // its motion since the update before
    int32_t moved;
};

// One run of a sprite's pixels inside the region.
struct SpriteSpan {
    int32_t offset;  // bytes from the buffer start
    int32_t length;
};

struct SpriteHistoryEntry {
    int32_t valid;
    uint32_t sequence, field, plane, buffer_start, buffer_end, clean_known;
    std::vector<uint8_t> drawn;  // the region as the update left it
    std::vector<uint8_t> clean;  // the same bytes of the clean background
    int32_t sprite_count;
    TrackedSprite sprites[kSpritesPerUpdate];
    int32_t span_count;
    SpriteSpan spans[kSpriteSpans];
};

struct SpriteInterpState {
    SpriteHistoryEntry entries[2];
    int32_t current;              // the entry of the latest update
    std::vector<uint8_t> scratch;  // the region of an in-between picture
};

extern SpriteInterpState sprite_interp;

// Both entries invalid.
void sprite_interp_reset();

// Takes a newly published update into the history (after each field).
void sprite_interp_fold_update();

// Renders the picture for `time` (in fields, on the tracker's scale) into
// the frame; 0 when there is none, and the field is shown as it is.
int sprite_interp_render_between(uint32_t* frame, double time);
