// The field render: the active field control tables run once, the line
// control tables line by line, each display line's two planes decoded and
// mixed into a 768 x 280 frame.
#pragma once
#include <cstdint>

#include "video/plane_decode.h"
#include "video/video_state.h"

constexpr int kDisplayLines = 280;

// A host buffer that stands in for a range of one plane's memory during a
// re-render (in-between pictures of sprite interpolation).
struct RenderOverlay {
    int32_t plane = -1;  // 0 A, 1 B, -1 none
    uint32_t start = 0;  // half-open range of 68k addresses, compared unreduced
    uint32_t end = 0;
    const uint8_t* buffer = nullptr;  // end - start bytes
    int32_t recording = 1;  // 1: decoding writes the plane line log
};

// The coding and the display start address each display line of each plane
// was last decoded with by a recording render.
struct PlaneLineLog {
    uint32_t coding[kPlanes][kDisplayLines];
    uint32_t start_address[kPlanes][kDisplayLines];
};

// Scratch of the render in progress.
struct FieldRender {
    uint32_t* output;            // the frame video_mix_line writes
    int32_t current_line;        // 0-279
    int32_t lct_id[kPlanes];     // each plane's LCT position
    int32_t lct_line[kPlanes];
};

// The render's own state. None of it is part of snapshots: a loaded machine
// renders its next field from its display registers alone.
struct VideoRenderState {
    RenderOverlay overlay;
    PlaneLineLog line_log;
    FieldRender field;
    alignas(64) DisplayRegisters last_field_registers;  // as the last field's render started
    DecodedLine decoded_line[kPlanes];      // each plane's line being mixed
    // What each row of `rows_frame` holds as a render left it (RowKept),
    // unknown once anything else drew on it: a black row is not cleared
    // again, a remembered line is not rendered again (line_memo.h).
    const uint32_t* rows_frame;
    uint8_t row_kept[kDisplayLines];
    // Set by every display instruction that may change a register but the
    // planes' start addresses: while it stays clear from one line's start
    // to the next, the next line starts with the same registers.
    int32_t registers_written;
};

enum RowKept : uint8_t { kRowUnknown = 0, kRowBlack = 1, kRowRemembered = 2 };
extern VideoRenderState video_render;

// Back to the state at start (no overlay, recording, empty log).
void video_render_reset();

// Executes one display instruction on the display registers for plane 0 or 1.
void dc_execute_instruction(int plane, uint32_t word);

// Renders the field into a 768 x 280 frame.
void video_render_frame(uint32_t* frame);

// Tells the render that something else drew on row `line` of `frame`.
void video_render_row_drawn(const uint32_t* frame, int line);

// Re-renders the field from the last field's registers with `buffer` read in
// place of [start, end) of the plane's memory, then draws the cursor. The
// display registers, the line log and the line signal are left as they were.
void video_render_with_overlay(uint32_t* frame, int plane, uint32_t start, uint32_t end, const uint8_t* buffer);
