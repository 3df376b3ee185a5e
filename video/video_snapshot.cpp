#include "video/video_snapshot.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "video/cursor.h"
#include "video/pointer.h"
#include "video/video_state.h"

namespace {

// Everything the part carries, as one unit of live state or scratch copy.
struct VideoBlocks {
    VideoState* video;
    CursorState* cursor;
    PointerState* pointer;
};

VideoState scratch_video;
CursorState scratch_cursor;
PointerState scratch_pointer;

// A table size comes from a 16-bit count.
constexpr int32_t kMaxTableSize = 0x7FFF;

// The words of a table, sized first when loading. A size the rest of the
// payload cannot hold is refused before anything is allocated for it.
void transfer_words(SnapshotStream& s, std::vector<uint32_t>& words, size_t count, size_t allocated) {
    if (s.loading) {
        if (!snapshot_stream_require(s, count * 4 <= s.size - s.position)) return;
        words.assign(allocated, 0);
    }
    snapshot_stream_transfer(s, words.data(), count * 4);
}

bool is_flag(int32_t value) { return value == 0 || value == 1; }

void transfer_fct(SnapshotStream& s, FctEntry& fct) {
    uint32_t reserved[2] = {0, 0};
    snapshot_transfer(s, fct.in_use);
    snapshot_transfer(s, fct.plane);
    snapshot_transfer(s, fct.length);
    snapshot_transfer(s, fct.flag);
    snapshot_transfer(s, reserved);
    snapshot_transfer(s, fct.linked_lct);
    snapshot_transfer(s, fct.linked_line);
    if (s.loading) fct.instructions.clear();
    if (!snapshot_stream_require(s, is_flag(fct.in_use) && fct.length >= 0 && fct.length <= kMaxTableSize) ||
        !fct.in_use)
        return;
    // One word past the table, always 0.
    transfer_words(s, fct.instructions, static_cast<size_t>(fct.length), static_cast<size_t>(fct.length) + 1);
}

void transfer_lct(SnapshotStream& s, LctEntry& lct) {
    uint32_t reserved[2] = {0, 0};
    snapshot_transfer(s, lct.in_use);
    snapshot_transfer(s, lct.plane);
    snapshot_transfer(s, lct.lines);
    snapshot_transfer(s, lct.full_resolution);
    snapshot_transfer(s, reserved);
    if (s.loading) lct.cells.clear();
    if (!snapshot_stream_require(s, is_flag(lct.in_use) && lct.lines >= 0 && lct.lines <= kMaxTableSize) ||
        !lct.in_use)
        return;
    const size_t cells = static_cast<size_t>(lct.lines) * kLctColumns;
    transfer_words(s, lct.cells, cells, cells);
}

// Values the display instructions can give each register.
bool registers_in_range(const DisplayRegisters& r) {
    bool ok = r.backdrop <= 0xF;
    for (const PlaneRegisters& p : r.plane)
        ok = ok && p.start_reloaded <= 1 && p.weight <= 0x3F && p.mosaic_factor <= 0xFF && p.mosaic_enable <= 1 &&
             p.clut_bank <= 3;
    return ok;
}

void transfer(SnapshotStream& s, const VideoBlocks& b) {
    VideoState& v = *b.video;
    for (FctEntry& fct : v.fct) transfer_fct(s, fct);
    for (LctEntry& lct : v.lct) transfer_lct(s, lct);
    snapshot_transfer(s, v.active_fct);
    snapshot_transfer(s, v.line_signal);
    uint32_t reserved = 0;
    snapshot_transfer(s, reserved);
    snapshot_transfer(s, v.registers);
    snapshot_stream_require(s, registers_in_range(v.registers));
    snapshot_transfer(s, *b.cursor);
    snapshot_stream_require(s, is_flag(b.cursor->visible) && b.cursor->lines >= 0 && b.cursor->lines <= kCursorRows);
    snapshot_transfer(s, v.field_count);
    PointerState& p = *b.pointer;
    snapshot_transfer(s, p.x);
    snapshot_transfer(s, p.y);
    snapshot_transfer(s, p.signal);
    snapshot_transfer(s, p.process);
    snapshot_transfer(s, p.last_button1);
    snapshot_transfer(s, p.last_button2);
    snapshot_stream_require(s, is_flag(p.last_button1) && is_flag(p.last_button2));
}

}  // namespace

void video_state_transfer(SnapshotStream& stream) {
    if (stream.loading)
        transfer(stream, {&scratch_video, &scratch_cursor, &scratch_pointer});
    else
        transfer(stream, {&video_state, &cursor_state, &pointer_state});
}

void video_state_commit() {
    // Swapping keeps both sets of tables allocated, so run-ahead, which
    // loads every field, does not allocate them again each time.
    for (int i = 0; i < kFctSlots; i++) std::swap(video_state.fct[i], scratch_video.fct[i]);
    for (int i = 0; i < kLctSlots; i++) std::swap(video_state.lct[i], scratch_video.lct[i]);
    for (int plane = 0; plane < kPlanes; plane++) video_state.active_fct[plane] = scratch_video.active_fct[plane];
    video_state.line_signal = scratch_video.line_signal;
    video_state.registers = scratch_video.registers;
    video_state.field_count = scratch_video.field_count;
    cursor_state = scratch_cursor;
    pointer_state = scratch_pointer;
}
