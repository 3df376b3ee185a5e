// The display control functions (set-status code 0x56): creating, editing,
// linking and deleting field and line control tables, choosing the active
// field control tables and the line signal.
#pragma once
#include <cstdint>

#include "video/video_state.h"

constexpr int kDcBadTable = 188;     // an id outside the table or not in use
constexpr int kDcNoFreeTable = 189;  // every id in use

// One DC function with its arguments in the registers; 0 or an error number.
int dc_setstat(uint32_t function);

// Stores `word` in cell (line, column) of an LCT in use; does nothing outside
// the table. The line is a table line (already halved where needed).
void dc_lct_write_instruction(int32_t id, int32_t line, int32_t column, uint32_t word);

// The table with this id when it is in use, else null.
const FctEntry* dc_fct(int32_t id);
const LctEntry* dc_lct(int32_t id);

// Every table deleted, no active FCT, no line signal.
void dc_reset();
