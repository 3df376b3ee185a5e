#include <cstdio>
#include <cstring>
#include <string>

#include "disc/image.h"
#include "base/host.h"
#include "base/platform.h"

namespace {

constexpr size_t kCueLineSize = 512;     // a longer line arrives in pieces
constexpr size_t kCueFolderSize = 512;   // the sheet path kept for its folder
constexpr size_t kPatternLimit = 599;    // the folder search pattern
constexpr size_t kCandidateLimit = 799;  // a candidate image path

// Copies the text cut to fit; false when it had to be cut.
bool copy_text(char* out, size_t capacity, const std::string& text) {
    if (capacity == 0) return false;
    size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(out, text.data(), length);
    out[length] = 0;
    return length == text.size();
}

bool ends_with_cue(const std::string& path) {
    if (path.size() < 5) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".cue";
}

// The image named by the sheet's first usable FILE line, relative to the
// sheet's folder; false when the sheet cannot be read or has no such line.
bool image_from_cue(const std::string& sheet, std::string& image) {
    FILE* file = std::fopen(sheet.c_str(), "r");
    if (!file) return false;
    char line[kCueLineSize];
    bool found = false;
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, "FILE", 4) != 0) continue;
        const char* first = std::strchr(line, '"');
        const char* second = first ? std::strchr(first + 1, '"') : nullptr;
        if (!second) continue;
        std::string name(first + 1, second);
        std::string folder = sheet.substr(0, kCueFolderSize - 1);
        size_t separator = folder.find_last_of("/\\");
        image = separator == std::string::npos ? name : folder.substr(0, separator + 1) + name;
        found = true;
        break;
    }
    std::fclose(file);
    return found;
}

}  // namespace

int disc_resolve_image_path(const char* path, char* out, size_t capacity) {
    std::string given = path ? path : "";
    if (platform_is_folder(given)) return disc_find_image_in_folder(given.c_str(), out, capacity);
    bool fits = copy_text(out, capacity, given);
    if (ends_with_cue(given)) {
        std::string image;
        if (image_from_cue(given, image)) fits = copy_text(out, capacity, image);
    }
    // A cut path names another file, which may even be an image.
    return fits && disc_is_cdi_image(out) ? 0 : -1;
}

int disc_find_image_in_folder(const char* folder, char* out, size_t capacity) {
    std::string base = folder ? folder : "";
    // A pattern cut short could not name this folder's .bin files.
    if (base.size() + 6 > kPatternLimit) return -1;
    for (const std::string& name : platform_list_folder(base, ".bin")) {
        std::string candidate = host_join_path(base, name);
        // A path cut to the output buffer would not name the image found.
        if (candidate.size() > kCandidateLimit || candidate.size() >= capacity) continue;
        if (platform_is_folder(candidate) || !disc_is_cdi_image(candidate.c_str())) continue;
        copy_text(out, capacity, candidate);
        return 0;
    }
    return -1;
}
