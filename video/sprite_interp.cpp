/*
 * Smooths sprite motion by drawing pictures between two sprite updates. After the tracker has
 * published an update, sprite_interp_fold_update copies the drawn and clean bytes of its region,
 * turns each run list into spans and matches the sprites with the previous entry.
 * sprite_interp_render_between then erases moved sprites with clean bytes and redraws them part of
 * the way along their motion. The two entries alternate through `current`, so the other one is the
 * earlier update.
 */
#include "video/sprite_interp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "machine/memory.h"
#include "video/field_render.h"

SpriteInterpState sprite_interp;

namespace {

// A position and a run list give the sprite's spans inside the region.
void walk_run_list(SpriteHistoryEntry& entry, TrackedSprite& sprite, uint32_t destination) {
    uint32_t record = sprite.source + 4;
    // 64 bits wide, so that adding skips and runs cannot wrap round and make an address past the
    // region look as if it were inside.
    uint64_t d = destination;
    sprite.first_span = entry.span_count;
    // The record limit ends the walk when a list has no zero terminator.
    for (int i = 0; i < kSpriteRunListRecords; i++) {
        if (cpu_read32(record) == 0) break;
        const uint32_t skip = cpu_read16(record), count = cpu_read16(record + 2);
        d += skip;
        if (count != 0) {
            const uint64_t end = d + uint64_t{count} * 4;
            // A run that is not wholly inside the region gives no span, but `d` still moves past
            // it, so later runs keep their places.
            if (d >= entry.buffer_start && end <= entry.buffer_end && entry.span_count < kSpriteSpans) {
                entry.spans[entry.span_count++] =
                    SpriteSpan{static_cast<int32_t>(d - entry.buffer_start), static_cast<int32_t>(count * 4)};
            }
            d = end;
        }
        // Each record is a 4-byte header followed by its pixel bytes. With skip 380 and count 2 at
        // region offset 1000, the span is offset 1380, length 8, and the next record lies 12 bytes
        // on.
        record += 4 + count * 4;
    }
    sprite.span_count = entry.span_count - sprite.first_span;
}

// Each new sprite takes the nearest unclaimed one of the update before; the
// same run list makes a match cheaper.
void match(SpriteHistoryEntry& now, const SpriteHistoryEntry& before) {
    // Matching is greedy in list order: a sprite claimed by an earlier one is no longer available,
    // which keeps two new sprites from sharing one origin.
    bool claimed[kSpritesPerUpdate] = {};
    for (int i = 0; i < now.sprite_count; i++) {
        TrackedSprite& sprite = now.sprites[i];
        int best = -1;
        int32_t best_cost = 0;
        for (int j = 0; j < before.sprite_count; j++) {
            const TrackedSprite& old = before.sprites[j];
            const int32_t dx = std::abs(sprite.x - old.x), dy = std::abs(sprite.y - old.y);
            if (claimed[j] || dx > kSpriteMaxMove || dy > kSpriteMaxMove) continue;
            // A different run list costs 24 extra: the same list 20 bytes away (cost 20) beats
            // another list 2 bytes away (cost 26). It does not rule a match out, so an animated
            // sprite can still be followed.
            const int32_t cost = dx + dy + (sprite.source != old.source ? kSpriteMaxMove : 0);
            if (best < 0 || cost < best_cost) {
                best = j;
                best_cost = cost;
            }
        }
        // Without a match `moved` stays 0, and the sprite is shown at its latest place.
        if (best < 0) continue;
        claimed[best] = true;
        sprite.dx = sprite.x - before.sprites[best].x;
        sprite.dy = sprite.y - before.sprites[best].y;
        sprite.moved = sprite.dx != 0 || sprite.dy != 0;
    }
}

}  // namespace

void sprite_interp_reset() {
    for (SpriteHistoryEntry& entry : sprite_interp.entries) {
        entry.valid = 0;
        entry.sequence = 0;
    }
    sprite_interp.current = 0;
}

void sprite_interp_fold_update() {
    const SpriteUpdate& update = sprite_latest_update();
    SpriteHistoryEntry* current = &sprite_interp.entries[sprite_interp.current];
    // Sequence 0 means that nothing has been published yet; an equal sequence in a valid entry
    // means that this update is already folded in.
    if (update.sequence == 0 || (current->valid && current->sequence == update.sequence)) return;
    // The older entry is overwritten, and the one that was current becomes `before`.
    sprite_interp.current ^= 1;
    SpriteHistoryEntry& entry = sprite_interp.entries[sprite_interp.current];
    const SpriteHistoryEntry& before = sprite_interp.entries[sprite_interp.current ^ 1];

    // Cleared before the checks, so an early return leaves an entry that rendering refuses instead
    // of one with old pixels.
    entry.valid = 0;
    entry.sequence = update.sequence;
    const uint32_t size = update.buffer_end - update.buffer_start;
    // The offset may be negative; unsigned addition wraps correctly and the mask brings the result
    // back into the address space.
    const uint32_t clean_start = (update.buffer_start + static_cast<uint32_t>(update.clean_offset)) & kAddressMask;
    // Without a clean copy nothing can be erased; a region reaching past the
    // top of memory is not copied at all.
    if (!update.clean_known || size == 0 || size > kSpriteMaxRegion ||
        uint64_t{update.buffer_start} + size > kMemorySize || uint64_t{clean_start} + size > kMemorySize)
        return;
    entry.drawn.resize(size);
    entry.clean.resize(size);
    cpu_copy_from_memory(entry.drawn.data(), update.buffer_start, size);
    cpu_copy_from_memory(entry.clean.data(), clean_start, size);
    entry.valid = 1;
    entry.field = update.field;
    entry.plane = update.plane;
    entry.buffer_start = update.buffer_start;
    entry.buffer_end = update.buffer_end;
    entry.clean_known = update.clean_known;
    entry.sprite_count = 0;
    entry.span_count = 0;
    for (uint32_t i = 0; i < update.sprite_count && i < kSpritesPerUpdate; i++) {
        const SpriteItem& item = update.sprites[i];
        const int32_t o = static_cast<int32_t>(item.destination - update.buffer_start);
        const int32_t line = static_cast<int32_t>(kSpriteLineBytes);
        TrackedSprite& sprite = entry.sprites[entry.sprite_count++];
        sprite = TrackedSprite{};
        // Offset 1000 with lines of 384 bytes gives x 232 and y 2.
        sprite.x = ((o % line) + line) % line;
        sprite.y = (o - sprite.x) / line;
        sprite.source = item.source;
        walk_run_list(entry, sprite, item.destination);
    }
    // The unsigned difference becomes huge if the field number has gone backwards, so such updates
    // are not matched.
    if (before.valid && before.plane == entry.plane && entry.field - before.field <= kSpriteMaxGap)
        match(entry, before);
}

int sprite_interp_render_between(uint32_t* frame, double time) {
    const SpriteHistoryEntry& now = sprite_interp.entries[sprite_interp.current];
    const SpriteHistoryEntry& before = sprite_interp.entries[sprite_interp.current ^ 1];
    if (!now.valid || !before.valid || now.plane != before.plane) return 0;
    const uint32_t gap = now.field - before.field;
    if (gap < 1 || gap > kSpriteMaxGap) return 0;
    // The motion is replayed after the later update: with updates at fields 8 and 10, time 10
    // gives t 0 (the old places), time 11 gives 0.5, and from time 12 on there is no in-between
    // picture.
    double t = (time - now.field) / gap;
    if (!(t < 1.0)) return 0;
    if (t < 0) t = 0;

    const uint32_t size = now.buffer_end - now.buffer_start;
    std::vector<uint8_t>& picture = sprite_interp.scratch;
    // The scratch buffer only grows, so it may be longer than the region; `size` bounds its use.
    if (picture.size() < size) picture.resize(size);
    std::copy(now.drawn.begin(), now.drawn.begin() + size, picture.begin());

    // Moved sprites leave their latest places...
    bool any_moved = false;
    for (int i = 0; i < now.sprite_count; i++) {
        const TrackedSprite& sprite = now.sprites[i];
        if (!sprite.moved) continue;
        any_moved = true;
        // All erasing is finished before any redrawing, otherwise clearing one sprite could wipe
        // another already placed over it.
        for (int k = sprite.first_span; k < sprite.first_span + sprite.span_count; k++) {
            const SpriteSpan& span = now.spans[k];
            std::copy(now.clean.begin() + span.offset, now.clean.begin() + span.offset + span.length,
                      picture.begin() + span.offset);
        }
    }
    if (!any_moved) return 0;

    // ... and every sprite is drawn again, the moved ones on the way there.
    for (int i = 0; i < now.sprite_count; i++) {
        const TrackedSprite& sprite = now.sprites[i];
        // The offset is relative to the latest place: dx 6 at t 0.5 gives -3, and at t 0 it gives
        // -6.
        const int32_t ox = sprite.moved ? static_cast<int32_t>(std::round(sprite.dx * (t - 1))) : 0;
        const int32_t oy = sprite.moved ? static_cast<int32_t>(std::round(sprite.dy * (t - 1))) : 0;
        for (int k = sprite.first_span; k < sprite.first_span + sprite.span_count; k++) {
            const SpriteSpan& span = now.spans[k];
            for (int32_t b = span.offset; b < span.offset + span.length; b++) {
                // Bytes equal to the background are skipped, so the see-through parts of a run do
                // not cover what lies beneath. Unmoved sprites are redrawn too, because erasing a
                // neighbour may have cut into them.
                if (now.drawn[b] == now.clean[b]) continue;
                const int32_t line = static_cast<int32_t>(kSpriteLineBytes);
                const int32_t row = b / line + oy, column = b % line + ox;
                // Clipping by column keeps a sprite at the side from wrapping onto the next or
                // previous row.
                if (column < 0 || column >= line || row < 0) continue;
                const int64_t at = int64_t{row} * line + column;
                if (at < size) picture[static_cast<size_t>(at)] = now.drawn[b];
            }
        }
    }
    video_render_with_overlay(frame, static_cast<int>(now.plane), now.buffer_start, now.buffer_end, picture.data());
    return 1;
}
