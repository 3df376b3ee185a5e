/*
 * Collects the sprite draws and background restores that the hook sees and turns them into one
 * update per field. sprite_hook_record queues items; sprite_field_analyse finds each plane's
 * displayed buffer in the renderer's line log, picks the buffer drawn into, and publishes its
 * items as `latest`. Items for other buffers wait in the queue for a limited number of fields.
 * Snapshots load into a separate tracker that sprite_state_commit makes live.
 */
#include "video/sprite_tracker.h"

#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "video/field_render.h"

SpriteTracker sprite_tracker;

namespace {

// Receives a loading snapshot, so the live tracker is untouched until the commit.
SpriteTracker scratch;

// A run of lines shorter than this is no sprite buffer.
constexpr int kMinBufferLines = 16;

// The end is exclusive, so the empty buffer {0, 0} holds no address.
struct Buffer {
    uint32_t start, end;
    bool holds(uint32_t address) const { return address >= start && address < end; }
};

// The plane buffer of a plane: the longest run of decoded lines whose start
// addresses step by one buffer line (the first of equal runs).
Buffer plane_buffer(int plane) {
    const uint32_t* coding = video_render.line_log.coding[plane];
    const uint32_t* start = video_render.line_log.start_address[plane];
    int best_first = 0, best_length = 0, first = 0, length = 0;
    for (int line = 0; line < kDisplayLines; line++) {
        if (line > 0 && coding[line] != 0 && coding[line - 1] != 0 && start[line] == start[line - 1] + kSpriteLineBytes) {
            length++;
        } else {
            first = line;
            // A plane that is off gives length 0, so such a line neither starts nor continues a
            // run.
            length = coding[line] != 0 ? 1 : 0;
        }
        if (length > best_length) {
            best_length = length;
            best_first = first;
        }
    }
    if (best_length < kMinBufferLines) return {0, 0};
    // Sixteen lines from 0x10000 have their last start at 0x11680, which gives the end 0x11800.
    return {start[best_first], start[best_first + best_length - 1] + kSpriteLineBytes};
}

}  // namespace

void sprite_reset() { std::memset(&sprite_tracker, 0, sizeof sprite_tracker); }

void sprite_hook_record(uint32_t pc, SpriteKind kind) {
    SpriteTracker& t = sprite_tracker;
    // A full queue drops new items until an analysis makes room.
    if (t.item_count >= kSpriteItems) return;
    // D0 points to the call's parameter block; its third long is read only for a clean item. The
    // field number stored with the item lets the analysis age it.
    const uint32_t params = static_cast<uint32_t>(cpu.d[0]);
    t.items[t.item_count++] = SpriteItem{pc,
                                         kind,
                                         cpu_read32(params),
                                         cpu_read32(params + 4),
                                         kind == kSpriteClean ? cpu_read32(params + 8) : 0,
                                         t.field_number};
}

void sprite_field_analyse() {
    SpriteTracker& t = sprite_tracker;
    // Counts fields without draws too, as item ages and the times of in-between pictures are
    // measured on this scale.
    t.field_number += 1;
    if (t.item_count == 0) return;  // no draws to place: the plane buffers are not needed
    const Buffer planes[2] = {plane_buffer(0), plane_buffer(1)};
    if (log_state.level >= 3 && t.item_count > 0)
        log_message(3, "sprites: %d pending (first dest %06x), plane A %06x-%06x, plane B %06x-%06x", t.item_count,
                    t.items[0].destination & kAddressMask, planes[0].start, planes[0].end, planes[1].start,
                    planes[1].end);

    // The plane of the first draw into a displayed buffer.
    uint32_t plane = 0;
    Buffer buffer{0, 0};
    // Draws are taken in queue order, with plane A tested first, so one update covers a single
    // buffer even if both planes were drawn into.
    for (int i = 0; i < t.item_count; i++) {
        const SpriteItem& item = t.items[i];
        if (item.kind != kSpriteDraw) continue;
        if (planes[0].holds(item.destination)) {
            plane = 0;
            buffer = planes[0];
            break;
        }
        if (planes[1].holds(item.destination)) {
            plane = 1;
            buffer = planes[1];
            break;
        }
    }
    // Only draws count: a background restore alone publishes nothing and stays queued with the
    // rest.
    int draws = 0;
    for (int i = 0; i < t.item_count; i++)
        if (t.items[i].kind == kSpriteDraw && buffer.holds(t.items[i].destination)) draws++;

    SpriteUpdate update{};
    int kept = 0;
    for (int i = 0; i < t.item_count; i++) {
        // Copied out because the queue is compacted in place; `kept` never passes `i`, so no
        // unread item is overwritten.
        const SpriteItem item = t.items[i];
        if (draws != 0 && buffer.holds(item.destination)) {
            if (item.kind == kSpriteDraw) {
                // Draws beyond the table's size are left out of the update, yet still leave the
                // queue.
                if (update.sprite_count < kSpritesPerUpdate) update.sprites[update.sprite_count++] = item;
            } else {
                update.clean_known = 1;
                // Signed distance from the buffer to its clean copy: a source at 0x20000 for a
                // destination at 0x30000 gives -65536. The last restore in the queue wins.
                update.clean_offset = static_cast<int32_t>(item.clean_source - item.destination);
            }
        } else if (t.field_number - item.field <= kSpriteItemFields) {
            t.items[kept++] = item;  // its buffer may be displayed in a later field
        }
    }
    t.item_count = kept;
    if (draws == 0) return;

    // Starts at 1 after a reset, leaving 0 to mean no update.
    update.sequence = t.latest.sequence + 1;
    update.field = t.field_number;
    update.plane = plane;
    update.buffer_start = buffer.start;
    update.buffer_end = buffer.end;
    // A field that drew but did not restore the background keeps the last
    // known clean copy of the same buffer.
    if (!update.clean_known && t.latest.clean_known && t.latest.buffer_start == buffer.start) {
        update.clean_offset = t.latest.clean_offset;
        update.clean_known = 1;
    }
    t.latest = update;
    if (log_state.level >= 2)
        log_message(2, "sprite update %u at field %u: %d sprites, plane %c buffer %06x-%06x, clean copy %s %+d",
                    update.sequence, update.field, static_cast<int>(update.sprite_count), plane ? 'B' : 'A',
                    update.buffer_start, update.buffer_end, update.clean_known ? "at" : "unknown",
                    update.clean_offset);
}

uint32_t sprite_field_number() { return sprite_tracker.field_number; }

const SpriteUpdate& sprite_latest_update() { return sprite_tracker.latest; }

void sprite_state_transfer(SnapshotStream& stream) {
    // Saving reads the live tracker, loading fills `scratch`.
    SpriteTracker& t = stream.loading ? scratch : sprite_tracker;
    snapshot_transfer(stream, t);
    const SpriteUpdate& u = t.latest;
    // These counts and the plane later serve as loop bounds and indexes, so a snapshot with values
    // out of range must not be accepted.
    bool ok = t.item_count >= 0 && t.item_count <= kSpriteItems && u.sprite_count <= kSpritesPerUpdate &&
              u.plane <= 1 && u.clean_known <= 1 && u.buffer_start <= u.buffer_end && u.buffer_end <= kMemorySize;
    // Checks the whole array, including slots beyond item_count.
    for (const SpriteItem& item : t.items) ok = ok && item.kind <= kSpriteClean;
    snapshot_stream_require(stream, ok);
}

// Call after a successful load, as it copies whatever `scratch` holds.
void sprite_state_commit() { sprite_tracker = scratch; }
