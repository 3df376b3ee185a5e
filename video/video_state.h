// The video device's state: the display control tables the game builds with
// DC_ calls, the active field control tables, the line signal and the
// display registers that instructions write. One block, reset by
// video_reset; it holds no host pointers (the tables own their words).
#pragma once
#include <cstdint>
#include <vector>

constexpr int kFctSlots = 32;        // ids 1-31; entry 0 is never used
constexpr int kLctSlots = 64;        // ids 1-63
constexpr int kLctColumns = 8;
constexpr int kPlanes = 2;           // 0 plane A, 1 plane B
constexpr uint32_t kNoOpInstruction = 0x10000000;

struct FctEntry {
    int32_t in_use;
    int32_t plane;        // stored and logged only
    int32_t length;       // never negative
    int32_t flag;         // stored only
    std::vector<uint32_t> instructions;  // length + 1 words, the last 0
    int32_t linked_lct;
    int32_t linked_line;  // as stored: already halved for a half-resolution LCT
};

struct LctEntry {
    int32_t in_use;
    int32_t plane;
    int32_t lines;            // never negative
    int32_t full_resolution;  // 0: line numbers of DC calls are halved
    std::vector<uint32_t> cells;  // lines x 8, line-major
};

struct PlaneRegisters {
    uint32_t start_address;     // next byte to decode, advanced by the decoder
    uint32_t start_reloaded;
    uint32_t parameters;        // bits 0-1 = 2: run-length; bits 8-9 = 1: full-resolution CLUT4
    uint32_t weight;            // 0-63
    uint32_t mosaic_factor;     // 0-255
    uint32_t mosaic_enable;
    uint32_t transparent_colour;
    uint32_t mask_colour;
    uint32_t dyuv_start;        // Y << 16 | U << 8 | V
    uint32_t clut_bank;         // 0-3
};

struct DisplayRegisters {
    uint32_t clut[256];         // 0x00RRGGBB
    uint32_t image_coding;      // coding A bits 0-3, B bits 8-11; bit 19 two region sets; bit 22 CLUT7+7 bank
    uint32_t transparency;      // mode A bits 0-3, B bits 8-11; bit 23 mixing off
    uint32_t plane_order;       // bits 0-2 = 1: plane B in front
    uint32_t backdrop;          // bit 3 intensity, bits 2-0 red, green, blue
    uint32_t region[8];         // x bits 0-9, weight 10-15, flag 16, operation 20-23
    PlaneRegisters plane[kPlanes];
    uint32_t signal_count;      // signal instructions executed by the current render
};
static_assert(sizeof(DisplayRegisters) == 1156, "the registers are saved as one 1156-byte block");

struct LineSignal {
    uint32_t signal;
    int32_t countdown;  // -1: none
    uint32_t process;
};

struct VideoState {
    FctEntry fct[kFctSlots];
    LctEntry lct[kLctSlots];
    int32_t active_fct[kPlanes];  // as DC_Exec gave them, unchecked
    LineSignal line_signal;
    alignas(64) DisplayRegisters registers;  // aligned: copied whole each field
    uint32_t field_count;         // fields rendered; the cursor blinks by it
};

extern VideoState video_state;
