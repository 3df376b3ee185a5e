/*
 * Pulls the directory file's name and the wanted entry names out of emulated memory, reads that
 * file from the disc, and logs when no child of its root group bears a wanted name.
 * front_check_stream_directory gathers the inputs and reports; stream_directory_fault judges the
 * bytes alone, so it can run without a machine. The module must already be in emulated memory and
 * the disc readable, or the check ends without a verdict.
 */
#include "frontend/stream_directory_check.h"

#include <cstdlib>
#include <cstring>

#include "base/log.h"
#include "disc/image.h"
#include "machine/memory.h"

namespace {

// Leaves bit 15 out of the kind comparison, so 0x00008000 counts as a group just as 0 does.
constexpr uint32_t kKindMask = 0xFFFF7FFF;
constexpr uint32_t kGroup = 0;
constexpr uint32_t kEntrySize = 20;
constexpr size_t kLongestName = 31;

struct TreeReader {
    const std::vector<uint8_t>& file;
    // Subtracts instead of adding, so a huge offset cannot wrap round and pass.
    bool has(uint64_t at, uint64_t size) const { return at <= file.size() && size <= file.size() - at; }
    // Big-endian, and unchecked: callers must pass has() for the four bytes first.
    uint32_t u32(uint64_t at) const {
        return uint32_t{file[at]} << 24 | uint32_t{file[at + 1]} << 16 | uint32_t{file[at + 2]} << 8 | file[at + 3];
    }
    // Element `index` of the table entry at `table`, as an offset in the file
    // (its stored offsets are from the table entry and from the table's base).
    bool element(uint64_t table, uint32_t index, uint64_t& out) const {
        if (!has(table, kEntrySize)) return false;
        // With table 20, index 2 and stored values 40 and 100, the slot is at 60 + 8 = 68 and base
        // is 120; a slot holding 5 gives 125.
        const uint64_t array = table + u32(table + 12), base = table + u32(table + 16);
        const uint64_t at = array + uint64_t{index} * 4;
        if (!has(at, 4)) return false;
        // Wraps at 32 bits, so a stored 0xFFFFFFF0 steps back 16. The result may still lie outside
        // the file; name_at copes with that.
        out = (base + u32(at)) & 0xFFFFFFFFu;
        return true;
    }
    std::string name_at(uint64_t at) const {
        std::string name;
        while (at < file.size() && file[at] != 0 && name.size() <= kLongestName) name += static_cast<char>(file[at++]);
        // Empty when the file ends before the NUL or a 32nd character was taken, so a cut name
        // never matches.
        return at < file.size() && name.size() <= kLongestName ? name : std::string();
    }
};

std::string join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// A NUL-ended module string of at most kLongestName characters, or "".
std::string module_string(uint32_t address) {
    std::string text;
    for (uint32_t i = 0; i <= kLongestName; i++) {
        const uint32_t c = cpu_read8(address + i);
        if (c == 0) return text;
        if (c < 0x20 || c > 0x7E) return "";
        text += static_cast<char>(c);
    }
    return "";
}

}  // namespace

std::string stream_directory_fault(const std::vector<uint8_t>& file, const std::vector<std::string>& names) {
    const TreeReader tree{file};
    if (!tree.has(0, kEntrySize)) return "it is " + std::to_string(file.size()) + " bytes, too short for an entry";
    if ((tree.u32(0) & kKindMask) != kGroup) return "its root entry is no group";
    // Signed, so counts from 0x80000000 up are refused as negative.
    const int32_t count = static_cast<int32_t>(tree.u32(8));
    if (count <= 0) return "its root group has no children";
    if (tree.u32(12) == 0) return "its root group has no names";
    const uint64_t names_table = tree.u32(12);
    // An overlarge count ends at the first slot outside the file, unless a name matched earlier.
    for (int32_t i = 0; i < count; i++) {
        uint64_t at = 0;
        if (!tree.element(names_table, static_cast<uint32_t>(i), at)) return "its names lie outside the file";
        const std::string name = tree.name_at(at);
        for (const std::string& wanted : names)
            if (name == wanted) return "";
    }
    return "none of its names is one of " + join(names);
}

void front_check_stream_directory() {
    if (!emulated_memory) return;  // no machine was brought up (start-up run against stand-ins)
    const std::string file_name = module_string(kStreamDirectoryNameAddress);
    if (file_name.empty()) return;
    const DiscFileEntry* entry = disc_file_lookup(file_name.c_str());
    if (!entry) return;  // opening it fails in the game, and the file manager says so
    std::vector<std::string> names;
    for (uint32_t address : kStreamEntryNameAddresses) {
        const std::string name = module_string(address);
        if (!name.empty()) names.push_back(name);
    }
    if (names.empty()) return;
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    std::vector<uint8_t> bytes;
    // A failed read leaves bytes empty, which is then reported as a file of 0 bytes.
    if (disc_read_file(entry, &buffer, &size) == 0 && buffer) bytes.assign(buffer, buffer + size);
    std::free(buffer);
    const std::string fault = stream_directory_fault(bytes, names);
    if (!fault.empty())
        log_message(1, "disc: the stream directory '%s' names none of the entries the game plays from (%s); "
                    "nothing will play",
                    file_name.c_str(), fault.c_str());
}
