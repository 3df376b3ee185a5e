/*
 * Reads a run's dumps back by name, whether they lie in the saves folder as files or inside its
 * pack. Listing and reading both go through pack_in, which keeps a short list of parsed packs and
 * parses one again when its size or write time changes. Pictures are decoded from the bytes that
 * the read returns.
 */
#include "sample/sample_dumps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>

#include "base/dump_pack.h"
#include "disc/disc_builder.h"
#include "video/video_program.h"

// The test files are compiled several to a unit: these names stay apart.
namespace {
namespace sample_dumps_parts {

namespace fs = std::filesystem;

constexpr const char* kPackName = "dumps.pack";
constexpr size_t kPacksKept = 4;  // two runs compared, and room besides
constexpr int kFrameWidth = 768, kFrameHeight = 280;

// A pack read once and kept while its file stays as it was: a test reads
// its dumps one by one, and two runs' packs are compared side by side.
struct OpenPack {
    fs::path path;
    uintmax_t size = 0;
    fs::file_time_type written;
    DumpPack pack;
    std::string error;                    // why it does not read whole
    std::map<std::string, size_t> last;   // a name's last dump
    DumpPackReader reader;
};
std::list<OpenPack> packs;  // the last used first

// Null when the folder has no pack. The pointer stays good until that pack is dropped from the
// list, so use it before asking for another.
OpenPack* pack_in(const fs::path& saves) {
    const fs::path path = saves / kPackName;
    std::error_code failed;
    const uintmax_t size = fs::file_size(path, failed);
    if (failed) return nullptr;
    const fs::file_time_type written = fs::last_write_time(path, failed);
    for (auto it = packs.begin(); it != packs.end(); ++it) {
        if (it->path != path) continue;
        if (it->size == size && it->written == written) {
            // Splicing relinks the node without moving it, so the reader's pointer to its own pack
            // stays valid.
            packs.splice(packs.begin(), packs, it);
            return &packs.front();
        }
        packs.erase(it);
        break;
    }
    packs.emplace_front();
    OpenPack& open = packs.front();
    open.path = path;
    open.size = size;
    open.written = written;
    dump_pack_parse(test_read_bytes(path.string()), open.pack, open.error);
    // Later entries overwrite earlier ones: a name at entries 3 and 9 ends up at 9.
    for (size_t i = 0; i < open.pack.entries.size(); i++) open.last[open.pack.entries[i].name] = i;
    open.reader.pack = &open.pack;
    // A fifth pack pushes out the one unused for longest; the new one is at the front and stays.
    if (packs.size() > kPacksKept) packs.pop_back();
    return &open;
}

}  // namespace sample_dumps_parts
}  // namespace

std::vector<std::string> sample_dump_names(const std::string& saves, const std::string& prefix) {
    using namespace sample_dumps_parts;
    std::vector<std::string> names;
    std::error_code failed;
    // With the error code, a folder that cannot be opened gives no entries instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(saves, failed)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name != kPackName) names.push_back(name);
    }
    if (OpenPack* open = pack_in(saves)) {
        EXPECT_EQ(open->error, "") << (open->path.string() + " does not read whole");
        for (const auto& [name, index] : open->last)
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // unique drops only neighbours, so the sort must come first; a name found both as a file and
    // in the pack is then listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<uint8_t> sample_dump_read(const std::string& path) {
    using namespace sample_dumps_parts;
    const fs::path file(path);
    std::error_code failed;
    if (fs::is_regular_file(file, failed)) return test_read_bytes(path);
    OpenPack* open = pack_in(file.parent_path());
    if (!open) return {};
    const auto found = open->last.find(file.filename().string());
    if (found == open->last.end()) return {};
    const std::vector<uint8_t>* bytes = nullptr;
    std::string error;
    if (!dump_pack_read(open->reader, found->second, bytes, error)) {
        ADD_FAILURE() << open->path.string() << ": " << error;
        return {};
    }
    // Copied out, so the result does not depend on the pack staying in the list.
    return *bytes;
}

void sample_dumps_forget() { sample_dumps_parts::packs.clear(); }

bool sample_dump_picture(const std::string& path, std::vector<uint32_t>& pixels, std::string& error) {
    using namespace sample_dumps_parts;
    return bmp_picture_from_bytes(sample_dump_read(path), kFrameWidth, kFrameHeight, pixels, error, path);
}
