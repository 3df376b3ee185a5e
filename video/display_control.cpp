/*
 * Carries out the display control functions on the FCT and LCT slots in video_state. Arguments
 * come from the emulated D3-D7, block data from the buffer at A0, and results go to D0. dc_setstat
 * picks a handler by function number, and the handlers find existing tables through fct_in_use and
 * lct_in_use, so a table must be created before it is edited, linked or read. No display
 * instruction runs here: the handlers store words and selections, which the field render later
 * reads through dc_fct and dc_lct.
 */
#include "video/display_control.h"

#include <algorithm>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/process.h"

namespace {

// D3.w-D7.w, sign-extended.
int32_t word_arg(int reg) { return static_cast<int16_t>(cpu.d[reg] & 0xFFFF); }

// Slot 0 is never handed out, so id 0 can stand for no table. The range test comes before the
// array access, which lets callers pass a sign-extended word unchecked.
FctEntry* fct_in_use(int32_t id) {
    if (id < 1 || id >= kFctSlots || !video_state.fct[id].in_use) return nullptr;
    return &video_state.fct[id];
}

LctEntry* lct_in_use(int32_t id) {
    if (id < 1 || id >= kLctSlots || !video_state.lct[id].in_use) return nullptr;
    return &video_state.lct[id];
}

// Line numbers of a half-resolution table are halved, toward zero.
int32_t table_line(const LctEntry& table, int32_t line) { return table.full_resolution ? line : line / 2; }

// The long at A0 + byte offset; offsets wrap as the 68k's address arithmetic does.
uint32_t buffer_address(int64_t offset) { return cpu.a[0] + static_cast<uint32_t>(offset); }

// Takes the lowest free id from 1 up, so the id of a deleted table is soon used again.
int create_fct() {
    for (int id = 1; id < kFctSlots; id++) {
        FctEntry& entry = video_state.fct[id];
        if (entry.in_use) continue;
        // A negative length would be a negative size: the table is empty instead.
        const int32_t length = std::max(word_arg(4), 0);
        entry = FctEntry{};
        entry.in_use = 1;
        entry.plane = cpu.d[3] & 1;
        entry.length = length;
        entry.flag = cpu.d[5] & 0xFF;
        // One entry more than the length is kept, and the extra one holds 0. Length 3 gives no-ops
        // at 0 to 2 and 0 at 3; length 0 still gives one entry. The loops over a table stop at
        // length, before the extra entry.
        entry.instructions.assign(static_cast<size_t>(length) + 1, kNoOpInstruction);
        entry.instructions[length] = 0;
        cpu.d[0] = id;
        if (log_state.level >= 2) log_message(2, "DC_CrFCT plane %d len %d -> %d", entry.plane, length, id);
        return 0;
    }
    return kDcNoFreeTable;
}

int create_lct() {
    for (int id = 1; id < kLctSlots; id++) {
        LctEntry& entry = video_state.lct[id];
        if (entry.in_use) continue;
        const int32_t full_resolution = cpu.d[5] & 0xFF;
        const int32_t asked = word_arg(4);
        // A half-resolution table keeps one row for two lines, rounded up: 5 lines asked give 3
        // rows. A negative request gives an empty table.
        const int32_t lines = std::max(full_resolution ? asked : (asked + 1) / 2, 0);
        entry = LctEntry{};
        entry.in_use = 1;
        entry.plane = cpu.d[3] & 1;
        entry.lines = lines;
        entry.full_resolution = full_resolution;
        // The cells lie row after row in one block, so cell (line, column) is at line *
        // kLctColumns + column.
        entry.cells.assign(static_cast<size_t>(lines) * kLctColumns, kNoOpInstruction);
        cpu.d[0] = id;
        if (log_state.level >= 2) log_message(2, "DC_CrLCT plane %d lines %d -> %d", entry.plane, lines, id);
        return 0;
    }
    return kDcNoFreeTable;
}

// Functions 1 and 2: only the indexes inside the table are visited, so a
// count from the caller never costs more than the table's length.
int fct_block(bool write) {
    FctEntry* fct = fct_in_use(word_arg(3));
    if (!fct) return kDcBadTable;
    // The range is clipped, but buffer positions still count from the index asked for. With first
    // -2, count 5 and length 10, indexes 0 to 2 are visited and index 0 is at A0 + 8. A negative
    // count visits nothing.
    const int32_t first = word_arg(4), count = word_arg(5);
    const int32_t from = std::max(first, 0);
    const int32_t to = std::min(first + count, fct->length);
    for (int32_t index = from; index < to; index++) {
        const uint32_t address = buffer_address(static_cast<int64_t>(index - first) * 4);
        if (write)
            fct->instructions[index] = cpu_read32(address);
        else
            cpu_write32(address, fct->instructions[index]);
    }
    return 0;
}

// Functions 7, 8, 27 and 28: a rectangle of lines and columns, of which only
// the cells inside the table are visited.
int lct_block(bool write, bool halve) {
    LctEntry* lct = lct_in_use(word_arg(3));
    if (!lct) return kDcBadTable;
    const int32_t first_line = word_arg(4), first_column = word_arg(5);
    const int32_t line_count = word_arg(6), column_count = word_arg(7);
    const bool halved = halve && !lct->full_resolution;
    // The caller's lines whose table line lies in 0 .. lines - 1; halving
    // toward zero also maps line -1 to table line 0.
    int32_t low = 0, high = lct->lines - 1;
    // With 3 rows the caller's lines -1 to 5 are accepted. An empty table must keep the range 0 to
    // -1: the halved bounds would both be -1, and line -1 would reach row 0, which does not exist.
    if (halved && lct->lines > 0) {
        low = -1;
        high = 2 * lct->lines - 1;
    }
    const int32_t line_from = std::max(first_line, low);
    const int32_t line_to = std::min(first_line + line_count - 1, high);
    const int32_t column_from = std::max(first_column, 0);
    const int32_t column_to = std::min(first_column + column_count - 1, kLctColumns - 1);
    int32_t copied = 0;
    // When halved, two lines share a row. A write goes in rising order, so the later line's words
    // stay; a read gives the row once for each line.
    for (int32_t line = line_from; line <= line_to; line++) {
        const int32_t row = halved ? line / 2 : line;
        for (int32_t column = column_from; column <= column_to; column++) {
            // The caller's buffer is laid out by the full column_count, even where columns are
            // clipped, so cells outside the table leave gaps. The sum is 64 bits wide because the
            // largest rectangle times 4 would overflow 32.
            const int64_t cell = static_cast<int64_t>(line - first_line) * column_count + (column - first_column);
            const uint32_t address = buffer_address(cell * 4);
            uint32_t& word = lct->cells[static_cast<size_t>(row) * kLctColumns + column];
            if (write)
                word = cpu_read32(address);
            else
                cpu_write32(address, word);
            copied++;
        }
    }
    // Counts the words stored, so a halved row read for two lines counts twice. A write leaves D0
    // alone.
    if (!write) cpu.d[0] = copied;
    return 0;
}

// An index outside the table reads as 0 and still succeeds; the error is kept for a bad table id.
int read_fct_entry() {
    FctEntry* fct = fct_in_use(word_arg(3));
    if (!fct) return kDcBadTable;
    const int32_t index = word_arg(4);
    cpu.d[0] = index >= 0 && index < fct->length ? static_cast<int32_t>(fct->instructions[index]) : 0;
    return 0;
}

// A write outside the table is dropped, yet returns 0.
int write_fct_entry() {
    FctEntry* fct = fct_in_use(word_arg(3));
    if (!fct) return kDcBadTable;
    const int32_t index = word_arg(4);
    if (index >= 0 && index < fct->length) fct->instructions[index] = static_cast<uint32_t>(cpu.d[5]);
    return 0;
}

// The column is taken unsigned, so -1 becomes 65535 and fails the single upper test. A cell
// outside the table reads as 0.
int read_lct_cell() {
    LctEntry* lct = lct_in_use(word_arg(3));
    if (!lct) return kDcBadTable;
    const int32_t line = table_line(*lct, word_arg(4));
    const uint32_t column = static_cast<uint32_t>(cpu.d[5]) & 0xFFFF;
    cpu.d[0] = line >= 0 && line < lct->lines && column < kLctColumns
                   ? static_cast<int32_t>(lct->cells[static_cast<size_t>(line) * kLctColumns + column])
                   : 0;
    return 0;
}

// The lookup here supplies the error number and the table's resolution; dc_lct_write_instruction
// checks the cell's bounds and silently drops a write outside them.
int write_lct_cell() {
    LctEntry* lct = lct_in_use(word_arg(3));
    if (!lct) return kDcBadTable;
    dc_lct_write_instruction(word_arg(3), table_line(*lct, word_arg(4)), word_arg(5), static_cast<uint32_t>(cpu.d[6]));
    return 0;
}

// The line is converted by the target's resolution but not checked against its length.
// run_lct_line does that check when the field is drawn.
int link_fct() {
    FctEntry* fct = fct_in_use(word_arg(3));
    const int32_t target = word_arg(4);
    LctEntry* lct = lct_in_use(target);
    if (!fct || !lct) return kDcBadTable;
    fct->linked_lct = target;
    fct->linked_line = table_line(*lct, word_arg(5));
    if (log_state.level >= 2) log_message(2, "DC_FLnk fct %d -> lct %d line %d", word_arg(3), target, word_arg(5));
    return 0;
}

// Each line number is converted by the resolution of its own table, since source and target may
// differ.
int link_lct() {
    LctEntry* source = lct_in_use(word_arg(3));
    const int32_t target_id = word_arg(5);
    LctEntry* target = lct_in_use(target_id);
    if (!source || !target) return kDcBadTable;
    const int32_t line = table_line(*source, word_arg(4));
    const int32_t target_line = table_line(*target, word_arg(6));
    // A link holds its target line in 12 bits: one outside them cannot be
    // written without spilling into the target id and the opcode.
    const bool encodable = target_line >= 0 && target_line <= 0xFFF;
    if (encodable && line >= 0 && line < source->lines)
        source->cells[static_cast<size_t>(line) * kLctColumns + 7] =
            0x20000000u | static_cast<uint32_t>(target_id) << 12 | static_cast<uint32_t>(target_line);
    if (log_state.level >= 2)
        log_message(2, "DC_LLnk lct %d line %d -> lct %d line %d", word_arg(3), word_arg(4), target_id, word_arg(6));
    return 0;
}

// A bad id is ignored. active_fct is not touched, so a deleted table that was active draws nothing
// until its id is created again, and then the new table is active.
void delete_fct() {
    if (FctEntry* fct = fct_in_use(word_arg(3))) *fct = FctEntry{};
}

// Links to this table stay in the other tables; a plane that follows one finds no table and runs
// no more line instructions in that field.
void delete_lct() {
    if (LctEntry* lct = lct_in_use(word_arg(3))) *lct = LctEntry{};
}

}  // namespace

// These point into video_state itself, so later edits and deletions show through them.
const FctEntry* dc_fct(int32_t id) { return fct_in_use(id); }
const LctEntry* dc_lct(int32_t id) { return lct_in_use(id); }

void dc_lct_write_instruction(int32_t id, int32_t line, int32_t column, uint32_t word) {
    LctEntry* lct = lct_in_use(id);
    if (!lct || line < 0 || line >= lct->lines || column < 0 || column >= kLctColumns) return;
    lct->cells[static_cast<size_t>(line) * kLctColumns + column] = word;
}

// The -1 is the value function 18 puts in the countdown to end a line signal.
void dc_reset() {
    for (FctEntry& fct : video_state.fct) fct = FctEntry{};
    for (LctEntry& lct : video_state.lct) lct = LctEntry{};
    video_state.active_fct[0] = video_state.active_fct[1] = 0;
    video_state.line_signal = LineSignal{0, -1, 1};
}

int dc_setstat(uint32_t function) {
    switch (function) {
        case 0: return create_fct();
        case 1: return fct_block(false);
        case 2: return fct_block(true);
        case 3: return read_fct_entry();
        case 4: return write_fct_entry();
        case 5: delete_fct(); return 0;
        case 6: return create_lct();
        case 7: return lct_block(false, true);
        case 8: return lct_block(true, true);
        case 27: return lct_block(false, false);
        case 28: return lct_block(true, false);
        case 9: return read_lct_cell();
        case 10: return write_lct_cell();
        case 11: delete_lct(); return 0;
        case 12: return link_fct();
        case 13: return link_lct();
        // The ids are stored unchecked, as the render looks them up anew for each field. Zero or a
        // negative word selects no table.
        case 14:
            video_state.active_fct[0] = word_arg(3);
            video_state.active_fct[1] = word_arg(4);
            if (log_state.level >= 2) log_message(2, "DC_Exec %d %d", word_arg(3), word_arg(4));
            return 0;
        case 15:
        case 16:
        case 19:
            if (log_state.level >= 2) log_message(2, "DC fn %x (%d) ignored", function, word_arg(3));
            if (function == 19) cpu.d[0] = 0;
            return 0;
        // The low word of D3 is kept unsigned here, unlike word_arg: 0x8000 stays 32768. The
        // signal is tied to the process current at this call.
        case 17:
            video_state.line_signal = LineSignal{static_cast<uint32_t>(cpu.d[3]) & 0xFFFF, word_arg(4),
                                                 proc_current_pid()};
            return 0;
        case 18: video_state.line_signal.countdown = -1; return 0;
        // An unknown function still reports success to the caller, so the log line is its only
        // trace.
        default:
            log_message(1, "DC function %x not implemented (d3=%d d4=%d d5=%d d6=%d d7=%d)", function, word_arg(3),
                        word_arg(4), word_arg(5), word_arg(6), word_arg(7));
            return 0;
    }
}
