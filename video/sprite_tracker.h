// The sprite tracker: the game draws its sprites with a family of blitters
// into an 8-bit plane buffer of 384 bytes per line and restores the
// background from a clean copy of that buffer. The front end's PC hook
// records each blit at the blitters' entries (the game layer's hooked
// instructions); once per field the tracker works out which displayed
// buffer received draws and publishes them as a numbered update, from which
// the in-between pictures of 60 Hz presentation are made (sprite_interp.h).
#pragma once
#include <cstdint>

#include "base/snapshot_stream.h"

constexpr int kSpriteItems = 512;       // blits recorded between two analyses
constexpr int kSpritesPerUpdate = 96;
constexpr uint32_t kSpriteLineBytes = 384;
// Blits into a buffer that is not displayed wait this many fields for it.
constexpr uint32_t kSpriteItemFields = 12;

enum SpriteKind : uint32_t { kSpriteDraw = 0, kSpriteClean = 1 };

// One recorded blit, from the blitter's parameter block at D0.
struct SpriteItem {
    uint32_t pc;
    uint32_t kind;
    uint32_t source;        // +0: the sprite's run list
    uint32_t destination;   // +4: where in the plane buffer
    uint32_t clean_source;  // +8 of a clean copy: the same place in the clean background; 0 for a draw
    uint32_t field;         // the tracker's field number when it was recorded
};
static_assert(sizeof(SpriteItem) == 24);

// The draws that one field put into the displayed buffer.
struct SpriteUpdate {
    uint32_t sequence;      // 1 for the first update; 0 while there is none
    uint32_t field;
    uint32_t plane;         // 0 plane A, 1 plane B
    uint32_t buffer_start;  // the plane buffer [start, end)
    uint32_t buffer_end;
    uint32_t clean_known;   // 1 when clean_offset is known
    int32_t clean_offset;   // from the plane buffer to its clean background copy
    uint32_t sprite_count;  // 0-96
    SpriteItem sprites[kSpritesPerUpdate];
};
static_assert(sizeof(SpriteUpdate) == 2336);

// The tracker's whole state; a snapshot carries it as one block.
struct SpriteTracker {
    SpriteItem items[kSpriteItems];
    int32_t item_count;
    SpriteUpdate latest;
    uint32_t field_number;  // advanced at the start of every analysis
};
static_assert(sizeof(SpriteTracker) == 14632);

extern SpriteTracker sprite_tracker;

// No items, no update, field 0.
void sprite_reset();

// Records the blit of `kind` about to start at `pc` (the front end's handlers
// of the blitters' hooked entries). The blitter's parameter block is at D0.
void sprite_hook_record(uint32_t pc, SpriteKind kind);

// Once per field, after the render: publishes the draws into the displayed
// buffer.
void sprite_field_analyse();

uint32_t sprite_field_number();
const SpriteUpdate& sprite_latest_update();

// The tracker's part of a snapshot. Loading fills a scratch copy and refuses
// counts and fields out of range; sprite_state_commit puts it in place.
void sprite_state_transfer(SnapshotStream& stream);
void sprite_state_commit();
