// The global table of 32 I/O paths: opening by device name and the routing
// of every later path call to the handler of the path's type.
#pragma once
#include <cstdint>

enum PathType : uint32_t {
    kPathFree = 0,
    kPathConsole = 1,
    kPathDiscFile = 2,
    kPathStorage = 3,
    kPathVideo = 4,
    kPathPointer = 5,
    kPathAudio = 6,
    kPathNull = 7,
    kPathKeyboard = 8,
};

// Field order and widths are the snapshot's raw record.
struct PathRecord {
    uint32_t type;
    int32_t disc_slot;
    uint32_t has_host_file;
    uint32_t position;
    char host_path[300];
    char name[128];
};
static_assert(sizeof(PathRecord) == 444);

constexpr int kPathSlots = 32;
constexpr int kFirstUserPath = 3;  // 0-2 are the console paths from boot

struct PathState {
    PathRecord table[kPathSlots];
};

extern PathState path_state;

// Frees every path, then makes 0-2 console paths.
void path_reset();
// Path number 3-31, or -200 (table full) or -216 (no such device or file).
int path_open(const char* name, uint32_t mode, bool create);
// The record of an open path number taken from D0.w, or none.
PathRecord* path_lookup(uint32_t number);

// Status calls; they set carry and D1.w themselves.
uint32_t path_getstat(uint32_t path, uint32_t after);
uint32_t path_setstat(uint32_t path, uint32_t after);

// System calls I$Dup, I$Create, I$Open, I$Seek, I$Read, I$Write, I$ReadLn,
// I$WritLn, I$GetStt, I$SetStt, I$Close.
uint32_t os9_i_dup(uint32_t after);
uint32_t os9_i_open(uint32_t after, bool create);
uint32_t os9_i_seek(uint32_t after);
uint32_t os9_i_read(uint32_t after, bool line);
uint32_t os9_i_write(uint32_t after, bool line);
uint32_t os9_i_getstt(uint32_t after);
uint32_t os9_i_setstt(uint32_t after);
uint32_t os9_i_close(uint32_t after);
