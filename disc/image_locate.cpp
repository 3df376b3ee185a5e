/*
 * Turns a path given as an image, a cue sheet or a folder into the path of a file that carries the
 * CD-i label. disc_resolve_image_path picks the route: folders go to disc_find_image_in_folder,
 * sheets through image_from_cue, and the rest is tested directly. disc_is_cdi_image decides what
 * is accepted; disc_check_image is asked after a refusal, to put the reason into words. Nothing is
 * kept between calls.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "disc/image.h"
#include "base/host.h"
#include "base/platform.h"
#include "base/text_file.h"

namespace {

constexpr size_t kCueLineSize = 512;  // a longer line arrives in pieces

// Asks for at least one character before the extension: "a.cue" passes, a bare ".cue" does not.
bool ends_with_cue(const std::string& path) {
    if (path.size() < 5) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".cue";
}

void note(std::vector<std::string>* problems, const std::string& file, const std::string& reason) {
    if (problems) problems->push_back(file + ": " + reason);
}

// The image named by the sheet's first usable FILE line, relative to the
// sheet's folder; false when the sheet cannot be read or has no such line.
bool image_from_cue(const std::string& sheet, std::string& image, std::vector<std::string>* problems) {
    FILE* file = platform_open_regular_file(sheet);
    if (!file) {
        // The open has already failed, so this only looks for the reason. Should the check now
        // find a good image, its text would not describe a failure, hence the change to
        // unreadable.
        DiscImageFault fault = disc_check_image(sheet.c_str());
        note(problems, sheet,
             disc_image_fault_text(fault == DiscImageFault::none ? DiscImageFault::unreadable : fault));
        return false;
    }
    text_file_skip_byte_order_mark(file);
    char line[kCueLineSize];
    bool found = false;
    while (std::fgets(line, sizeof line, file)) {
        // Only an upper-case FILE at the very start of a line counts. A line without two quotes is
        // passed over and the search goes on.
        if (std::strncmp(line, "FILE", 4) != 0) continue;
        const char* first = std::strchr(line, '"');
        const char* second = first ? std::strchr(first + 1, '"') : nullptr;
        if (!second) continue;
        std::string name(first + 1, second);
        // The sheet's own folder, whatever its length: a folder cut short
        // would name another file.
        const size_t separator = sheet.find_last_of("/\\");
        // The separator is kept with the folder: "discs/a.cue" naming "game.bin" gives
        // "discs/game.bin". Image is written only on success, which the caller relies on.
        image = separator == std::string::npos ? name : sheet.substr(0, separator + 1) + name;
        found = true;
        break;
    }
    std::fclose(file);
    if (!found) note(problems, sheet, "has no FILE line naming the image (FILE \"name.bin\" BINARY)");
    return found;
}

}  // namespace

DiscImageFault disc_check_image(const char* path) {
    // The kind is settled first, so that the size and label tests below see only regular files.
    switch (platform_file_kind(path)) {
        case PlatformFileKind::missing: return DiscImageFault::missing;
        case PlatformFileKind::folder: return DiscImageFault::folder;
        case PlatformFileKind::other: return DiscImageFault::not_regular;
        case PlatformFileKind::regular: break;
    }
    uint64_t size = 0;
    if (!platform_file_size(path, size)) return DiscImageFault::unreadable;
    if (size == 0) return DiscImageFault::empty;
    // The five signature bytes must fit, so 37662 bytes is the smallest size that goes on to the
    // label test.
    if (size < kSignatureOffset + 5) return DiscImageFault::too_short;
    return disc_is_cdi_image(path) ? DiscImageFault::none : DiscImageFault::no_label;
}

// The texts are worded to follow a file name and a colon. The return after the switch covers a
// value outside the enum.
const char* disc_image_fault_text(DiscImageFault fault) {
    switch (fault) {
        case DiscImageFault::none: return "a CD-i disc image";
        case DiscImageFault::missing: return "does not exist";
        case DiscImageFault::folder: return "is a folder";
        case DiscImageFault::not_regular: return "is not a regular file";
        case DiscImageFault::unreadable: return "cannot be read";
        case DiscImageFault::empty: return "is empty";
        case DiscImageFault::too_short: return "is too short to hold a CD-i label at sector 16";
        case DiscImageFault::no_label: return "has no CD-i label at sector 16 (not a raw 2352-byte-sector CD-i image)";
    }
    return "cannot be used";
}

int disc_resolve_image_path(const char* path, std::string& out, std::vector<std::string>* problems) {
    std::string given = path ? path : "";
    if (platform_is_folder(given)) {
        // The search adds its refused candidates first, so the summary for the folder comes after
        // them in the list.
        if (disc_find_image_in_folder(given.c_str(), out, problems) == 0) return 0;
        note(problems, given, "folder holds no .bin file with a CD-i label");
        return -1;
    }
    out = given;
    if (ends_with_cue(given)) {
        // Without a usable FILE line the sheet itself is tested, as an image
        // that was merely named .cue still is one.
        std::vector<std::string> sheet_problems;
        // The sheet's problems are held back in a list of their own, because they do not matter if
        // the file itself turns out to be an image. In that case out still holds the given path.
        if (!image_from_cue(given, out, &sheet_problems)) {
            if (disc_is_cdi_image(given.c_str())) return 0;
            if (problems) problems->insert(problems->end(), sheet_problems.begin(), sheet_problems.end());
            return -1;
        }
    }
    if (disc_is_cdi_image(out.c_str())) return 0;
    DiscImageFault fault = disc_check_image(out.c_str());
    if (fault == DiscImageFault::none) fault = DiscImageFault::unreadable;  // it changed meanwhile
    std::string reason = disc_image_fault_text(fault);
    // When a sheet led to another file, the reason names the sheet too, as in "game.bin: does not
    // exist (named in a.cue)".
    if (out != given) reason += " (named in " + given + ")";
    note(problems, out, reason);
    return -1;
}

// The first labelled image wins, in the order platform_list_folder gives the names.
int disc_find_image_in_folder(const char* folder, std::string& out, std::vector<std::string>* problems) {
    std::string base = folder ? folder : "";
    for (const std::string& name : platform_list_folder(base, ".bin")) {
        std::string candidate = host_join_path(base, name);
        if (disc_is_cdi_image(candidate.c_str())) {
            out = candidate;
            return 0;
        }
        // Without a list nobody would see the reason, so the second look at the file is spared.
        if (!problems) continue;
        DiscImageFault fault = disc_check_image(candidate.c_str());
        if (fault == DiscImageFault::none) fault = DiscImageFault::unreadable;  // it changed meanwhile
        // A subfolder whose name ends in .bin is passed over without a note.
        if (fault != DiscImageFault::folder) note(problems, candidate, disc_image_fault_text(fault));
    }
    return -1;
}
