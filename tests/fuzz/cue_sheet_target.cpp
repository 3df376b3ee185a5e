// The cue sheet and the resolution of an image path: the input's first byte
// picks the path given (a sheet under several names, the folder, the image
// itself), and the rest is the sheet. The folder holds an image, one a byte too short, one in a subfolder
// and a folder named like an image. Sheets that climb out of the folder with
// ".." are passed over: the resolution reads whatever a sheet names, and a
// fuzzer must not read the host's files.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "disc/image.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

namespace {

constexpr size_t kSignatureEnd = 37662;

struct CueFolder {
    std::string folder;
    std::vector<std::string> given;  // the paths an input may give
};

void write_image(const std::string& path, size_t length) {
    std::vector<uint8_t> bytes(length, 0);
    const char signature[] = "CD-I ";
    for (size_t i = 0; i < 5 && kSignatureOffset + i < length; i++) bytes[kSignatureOffset + i] = signature[i];
    fuzz_write_file(path, bytes.data(), bytes.size());
}

const CueFolder& cue_folder() {
    static const CueFolder made = [] {
        CueFolder f;
        f.folder = fuzz_folder("cue");
        write_image(f.folder + "/disc.bin", kSignatureEnd);
        write_image(f.folder + "/short.bin", kSignatureEnd - 1);
        write_image(f.folder + "/Other.BIN", kSignatureEnd + 100);
        fuzz_folder("cue/sub");
        fuzz_folder("cue/dir.bin");
        write_image(f.folder + "/sub/inner.bin", kSignatureEnd);
        // A folder path past 600 characters (and past the short form of a
        // Windows path: the sandbox's removal takes it first, by name).
        std::string deep = "cue/" + std::string(200, 'x') + "/" + std::string(200, 'y') + "/" + std::string(200, 'z');
        fuzz_folder(deep);
        std::string nested = f.folder;
        for (const char c : {'x', 'y', 'z'}) fuzz_remove_before_sandbox(nested += "/" + std::string(200, c));
        const std::string deep_sheet = fuzz_sandbox() + "/" + deep + "/s.cue";
        fuzz_remove_before_sandbox(deep_sheet);
        f.given = {f.folder + "/sheet.cue",       f.folder + "/SHEET.CUE", f.folder + "/sub/mixed\\sep.Cue",
                   deep_sheet,                    f.folder + "/missing.cue", f.folder,
                   f.folder + "/disc.bin",        f.folder + "/sub/.cue"};
        return f;
    }();
    return made;
}

}  // namespace

std::string fuzz_cue_sheet(const uint8_t* data, size_t size) {
    static const std::string saves = fuzz_saves_without_dump("cue_saves");
    const CueFolder& folder = cue_folder();
    FuzzInput input(data, size);
    const std::string& given = folder.given[input.u8() % folder.given.size()];
    const std::vector<uint8_t> sheet = input.rest();
    const std::string text(sheet.begin(), sheet.end());
    if (text.find("..") != std::string::npos) return "";

    FuzzScope scope(saves, 1);
    const bool is_folder = given == folder.folder;
    std::string tail = given.substr(given.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (tail == ".cue" && given.find("missing") == std::string::npos)
        fuzz_write_file(given, sheet.data(), sheet.size());

    const std::string kUnchanged = "unchanged";
    std::string out = kUnchanged;
    int result = disc_resolve_image_path(given.c_str(), out);
    if (result != 0 && result != -1) return "resolution returned " + std::to_string(result);
    if (is_folder && result != 0) return out == kUnchanged ? "" : "a folder without an image changed the output";
    if (result == 0) {
        if (!disc_is_cdi_image(out.c_str())) return "an accepted path does not lead to an image: " + out;
        if (out.compare(0, folder.folder.size(), folder.folder) != 0) return "a sheet led outside its folder: " + out;
    }
    return "";
}
