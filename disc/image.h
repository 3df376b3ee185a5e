// The user's disc image: locating it, checking its signature, reading raw
// 2352-byte sectors, and the flat table of the files on it.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t kRawSectorSize = 2352;

int disc_resolve_image_path(const char* path, char* out, size_t capacity);
int disc_find_image_in_folder(const char* folder, char* out, size_t capacity);
bool disc_is_cdi_image(const char* path);
void disc_read_sector(uint32_t lsn, uint8_t* buffer);

struct DiscFileEntry;  // defined with the file table
int disc_open_image(const char* image_path);
const DiscFileEntry* disc_file_lookup(const char* name);
const DiscFileEntry* disc_file_at(int index);
int disc_file_index(const DiscFileEntry* entry);
int disc_file_count();
int disc_read_file(const DiscFileEntry* entry, uint8_t** out_buffer, uint32_t* out_size);
