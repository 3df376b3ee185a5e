// TEMPORARY: minimal disc image routines until the disc subsystem lands in
// this tree: enough to recognise an image by its signature and find one in a
// folder, no file table.
#include <cstdio>
#include <cstring>

#include "disc/image.h"
#include "frontend/host.h"
#include "frontend/platform.h"

bool disc_is_cdi_image(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    char signature[5] = {0};
    bool ok = std::fseek(file, 37657, SEEK_SET) == 0 && std::fread(signature, 1, 5, file) == 5 &&
              std::memcmp(signature, "CD-I ", 5) == 0;
    std::fclose(file);
    return ok;
}

static int copy_out(const std::string& text, char* out, size_t capacity) {
    if (capacity == 0) return -1;
    std::snprintf(out, capacity, "%s", text.c_str());
    return 0;
}

int disc_find_image_in_folder(const char* folder, char* out, size_t capacity) {
    for (const std::string& name : platform_list_folder(folder, ".bin")) {
        std::string candidate = host_join_path(folder, name);
        if (disc_is_cdi_image(candidate.c_str())) return copy_out(candidate, out, capacity);
    }
    return -1;
}

int disc_resolve_image_path(const char* path, char* out, size_t capacity) {
    if (platform_is_folder(path)) return disc_find_image_in_folder(path, out, capacity);
    copy_out(path, out, capacity);
    return disc_is_cdi_image(out) ? 0 : -1;
}

int disc_open_image(const char* image_path) { return disc_is_cdi_image(image_path) ? 0 : -1; }
const DiscFileEntry* disc_file_lookup(const char*) { return nullptr; }
int disc_read_file(const DiscFileEntry*, uint8_t**, uint32_t*) { return -1; }
