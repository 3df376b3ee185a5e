/*
 * Draws a field by running each active FCT once, then, for each display line, one line of each
 * plane's LCT before both planes are decoded and mixed. Instructions change video_state.registers,
 * and a change lasts into later lines and fields until overwritten. row_kept and the line memo let
 * a row that already holds the right pixels be skipped or only partly redone. That works only if
 * other code that draws on the frame reports it through video_render_row_drawn.
 * video_render_with_overlay takes the same path from saved registers.
 */
#include "video/field_render.h"

#include <array>
#include <cstring>

#include "video/cursor.h"
#include "video/display_control.h"
#include "video/frame_buffer.h"
#include "video/line_memo.h"
#include "video/line_mix.h"
#include "video/plane_decode.h"

VideoRenderState video_render;

namespace {

// Each display line's colours of each plane as its last decoding in a
// render that remembers lines left them (plane_decode_line's `keep`).
alignas(64) uint32_t kept_colours[kPlanes][kDisplayLines][kLogicalPixels];

}  // namespace

// Clearing rows_frame is enough to forget the rows: the next recording render takes its frame over
// and marks each row unknown.
void video_render_reset() {
    video_render.overlay = RenderOverlay{};
    std::memset(&video_render.line_log, 0, sizeof video_render.line_log);
    video_render.field = FieldRender{};
    std::memset(&video_render.last_field_registers, 0, sizeof video_render.last_field_registers);
    video_render.rows_frame = nullptr;
    plane_decode_reset();
}

// The top byte selects the register and the low 24 bits are the value. `plane` is the plane whose
// table holds the word; some opcodes name their plane themselves and ignore it.
void dc_execute_instruction(int plane, uint32_t word) {
    DisplayRegisters& r = video_state.registers;
    PlaneRegisters& own = r.plane[plane];
    const uint32_t op = word >> 24, d = word & 0xFFFFFF;
    // The no-op and a start address loaded again change nothing else.
    if (op != 0x10 && !(op >= 0x40 && op <= 0x4F && own.start_reloaded)) video_render.registers_written = 1;
    if (op >= 0x80 && op <= 0xBF) {
        // The plane's bank places the 64 colours: bank 2 with opcode 0x85 writes entry 133.
        r.clut[(own.clut_bank & 3) * 64 + (op - 0x80)] = d;
        return;
    }
    if (op >= 0x40 && op <= 0x4F) {
        own.start_address = d;
        own.start_reloaded = 1;
        return;
    }
    if (op >= 0x60 && op <= 0x6F) {
        r.signal_count += 1;
        return;
    }
    if (op >= 0x78 && op <= 0x7F) {
        own.parameters = d;
        return;
    }
    if (op >= 0xD0 && op <= 0xD7) {
        r.region[op - 0xD0] = d;
        return;
    }
    switch (op) {
        // The three settings shared by both planes are taken from plane 0 alone; plane 1's tables
        // cannot change them.
        case 0xC0: if (plane == 0) r.image_coding = d; break;
        case 0xC1: if (plane == 0) r.transparency = d; break;
        case 0xC2: if (plane == 0) r.plane_order = d; break;
        case 0xC3: own.clut_bank = d & 3; break;
        case 0xC4: r.plane[0].transparent_colour = d; break;
        case 0xC6: r.plane[1].transparent_colour = d; break;
        case 0xC7: r.plane[0].mask_colour = d; break;
        case 0xC9: r.plane[1].mask_colour = d; break;
        case 0xCA: r.plane[0].dyuv_start = d; break;
        case 0xCB: r.plane[1].dyuv_start = d; break;
        case 0xD8: r.backdrop = d & 0xF; break;
        case 0xD9:
        case 0xDA: {
            PlaneRegisters& target = r.plane[op - 0xD9];
            target.mosaic_enable = (d >> 23) & 1;
            target.mosaic_factor = d & 0xFF;
            break;
        }
        case 0xDB: r.plane[0].weight = d & 0x3F; break;
        case 0xDC: r.plane[1].weight = d & 0x3F; break;
        default: break;  // the no-op 0x10, links outside an LCT line, unknown opcodes
    }
}

namespace {

// One display line of a plane's LCT: its eight columns in order; a link
// takes the plane there from the next display line.
void run_lct_line(int plane) {
    const LctEntry* lct = dc_lct(video_render.field.lct_id[plane]);
    // The position stays on the missing table, so the plane runs no LCT line for the rest of the
    // field.
    if (!lct) return;
    const int32_t line = video_render.field.lct_line[plane];
    int32_t next_id = video_render.field.lct_id[plane], next_line = line + 1;
    if (line >= 0 && line < lct->lines) {
        const uint32_t* cells = &lct->cells[static_cast<size_t>(line) * kLctColumns];
        for (int column = 0; column < kLctColumns; column++) {
            const uint32_t word = cells[column];
            // A link doesn't end the line: the columns after it still run, and the last link wins.
            if (word >> 28 == 2) {
                next_id = static_cast<int32_t>((word >> 12) & 0xFFF);
                next_line = static_cast<int32_t>(word & 0xFFF);
            } else {
                dc_execute_instruction(plane, word);
            }
        }
    }
    video_render.field.lct_id[plane] = next_id;
    video_render.field.lct_line[plane] = next_line;
}

// The kept rows of `frame`: a recording render takes them over for the
// frame it draws into; a re-render into another buffer neither reads nor
// changes them.
uint8_t* rows_kept_of(const uint32_t* frame) {
    // Null means that nothing is known of this buffer, so the caller must draw every row and note
    // nothing.
    if (frame == video_render.rows_frame) return video_render.row_kept;
    if (!video_render.overlay.recording) return nullptr;
    video_render.rows_frame = frame;
    std::memset(video_render.row_kept, kRowUnknown, sizeof video_render.row_kept);
    return video_render.row_kept;
}

}  // namespace

// Without this call, a row marked black or remembered could be skipped in the next render and keep
// what was drawn over it.
void video_render_row_drawn(const uint32_t* frame, int line) {
    if (frame == video_render.rows_frame && line >= 0 && line < kDisplayLines) video_render.row_kept[line] = kRowUnknown;
}

void video_render_frame(uint32_t* frame) {
    DisplayRegisters& r = video_state.registers;
    video_render.field.output = frame;
    r.signal_count = 0;
    // LCT id 0 is never in use, so a plane without an active FCT runs no line instructions.
    for (int plane = 0; plane < kPlanes; plane++) {
        video_render.field.lct_id[plane] = 0;
        video_render.field.lct_line[plane] = 0;
    }
    // Plane 0's table runs first, so where both set a shared register, plane 1's value stands.
    for (int plane = 0; plane < kPlanes; plane++) {
        r.plane[plane].start_reloaded = 0;
        const FctEntry* fct = dc_fct(video_state.active_fct[plane]);
        if (!fct) continue;
        for (int32_t i = 0; i < fct->length; i++) dc_execute_instruction(plane, fct->instructions[i]);
        video_render.field.lct_id[plane] = fct->linked_lct;
        video_render.field.lct_line[plane] = fct->linked_line;
    }
    uint8_t* const kept = rows_kept_of(frame);
    const bool recording = video_render.overlay.recording != 0;
    if (video_state.active_fct[0] <= 0 && video_state.active_fct[1] <= 0) {
        // No field control table: no line control table runs and no plane
        // is decoded, so the field is black.
        static const std::array<uint8_t, kDisplayLines> all_black = [] {
            std::array<uint8_t, kDisplayLines> rows;
            rows.fill(kRowBlack);
            return rows;
        }();
        // When all rows are known to be black, one comparison replaces the whole loop.
        const bool black = kept && std::memcmp(kept, all_black.data(), kDisplayLines) == 0;
        for (int line = 0; line < kDisplayLines && !black; line++) {
            if (!kept || kept[line] != kRowBlack)
                std::memset(frame + static_cast<size_t>(line) * kFrameWidth, 0, kFrameWidth * sizeof(uint32_t));
            if (kept) kept[line] = kRowBlack;
        }
        if (recording) std::memset(video_render.line_log.coding, 0, sizeof video_render.line_log.coding);
        video_render.field.current_line = kDisplayLines - 1;
        return;
    }
    // Lines are remembered only from the display's own memory.
    const bool remember = kept && recording && video_render.overlay.plane < 0;
    for (int line = 0; line < kDisplayLines; line++) {
        video_render.field.current_line = line;
        video_render.registers_written = 0;
        // Both planes' instructions run before either is decoded, since one plane's table can set
        // colours and registers of the other.
        run_lct_line(0);
        run_lct_line(1);
        int first = 0, end = kLogicalPixels;
        LineMemoRanges found;
        const LineMemoRanges* compared = nullptr;
        if (remember) {
            // Every line before this one left its memo holding the registers it started with.
            const bool as_above = line > 0 && !video_render.registers_written;
            // The memo describes the row's pixels only while the row is marked remembered;
            // otherwise the line is done in full.
            if (kept[line] == kRowRemembered) compared = &found;
            const LineMemoVerdict verdict =
                compared ? line_memo_compare(line, r, as_above, first, end, found) : LineMemoVerdict::kWhole;
            if (verdict == LineMemoVerdict::kKeep) {
                // The pixels stay, but the start addresses must still move on by what the line
                // would have read, or the next line would start at the wrong place.
                line_memo_replay(line, r, recording);
                continue;
            }
            if (verdict == LineMemoVerdict::kMix) {
                // The memo's bytes and decoding stay as they are.
                line_memo_begin(line, r, as_above);
                for (int plane = 0; plane < kPlanes; plane++) {
                    // Colours kept from the last decoding are reused and only the start address
                    // moves on; a plane whose colours were not kept is decoded again. The row
                    // stays marked remembered.
                    if (line_memo_decode_kept(line, plane))
                        plane_reuse_line(plane, kept_colours[plane][line], line_memo_advance(line, plane));
                    else
                        plane_decode_line(plane, 0, kLogicalPixels, kept_colours[plane][line]);
                }
                video_mix_line(line);
                continue;
            }
            if (verdict == LineMemoVerdict::kPart) {
                // Only the start addresses need storing, since the other registers were found
                // equal.
                line_memo_begin_part(line, r);
            } else {
                // The comparison writes first and end even when the whole line is needed, so the
                // full width is set again.
                first = 0;
                end = kLogicalPixels;
                // Must come before the decoding: line_memo_end measures the ranges read from the
                // start addresses stored here.
                line_memo_begin(line, r, as_above);
            }
        }
        plane_decode_line(0, first, end, remember ? kept_colours[0][line] : nullptr);
        plane_decode_line(1, first, end, remember ? kept_colours[1][line] : nullptr);
        // A logical pixel is two frame pixels wide: logical 10 to 20 is mixed as 20 to 40.
        video_mix_line(line, 2 * first, 2 * end);
        // line_memo_end refuses a line that read too many bytes to keep; its row stays unknown and
        // is rendered in full next time.
        if (kept) kept[line] = remember && line_memo_end(line, compared) ? kRowRemembered : kRowUnknown;
    }
}

void video_render_with_overlay(uint32_t* frame, int plane, uint32_t start, uint32_t end, const uint8_t* buffer) {
    // Being static, this block allows one such render at a time.
    alignas(64) static DisplayRegisters saved;  // a fixed block: no allocation per picture
    saved = video_state.registers;
    video_state.registers = video_render.last_field_registers;
    video_render.overlay.buffer = buffer;
    video_render.overlay.plane = plane;
    video_render.overlay.start = start;
    video_render.overlay.end = end;
    // Must be cleared before the render, so that it neither writes the line log nor takes over the
    // kept rows of another frame.
    video_render.overlay.recording = 0;
    video_render_frame(frame);
    video_render.overlay.recording = 1;
    video_render.overlay.plane = -1;
    video_state.registers = saved;
    cursor_draw(frame);
}
