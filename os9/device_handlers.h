// The device handlers that the path layer routes to: the CD file manager's
// open disc files and the status calls of the video (with pointer) and audio
// devices. Each returns 0 or an OS-9 error number and takes its further
// arguments from the CPU registers.
#pragma once
#include <cstdint>

int cdfm_open(const char* name, uint32_t mode);
void cdfm_close(int slot);
int cdfm_read(int slot, uint32_t address, uint32_t count, uint32_t* bytes_read);
uint32_t cdfm_get_position(int slot);
int cdfm_set_position(int slot, uint32_t value);
uint32_t cdfm_file_size(int slot);
int cdfm_getstat(uint32_t code);
int cdfm_setstat(int slot, uint32_t code);

int video_getstat(uint32_t code);
int video_setstat(uint32_t code);
int audio_getstat(uint32_t code);
int audio_setstat(uint32_t code);
