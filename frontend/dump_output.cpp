/*
 * Writes each dump as a file of its own or, with the pack option, as a record appended to one
 * shared file. The pack opens at the first dump and stays open, and a dump is encoded against the
 * one before it of the same kind, so those bytes stay in memory between calls. A failed open or
 * write shuts the pack until dump_output_reset.
 */
#include "frontend/dump_output.h"

#include <cstdio>
#include <vector>

#include "base/dump_pack.h"
#include "base/host.h"
#include "base/platform.h"
#include "frontend/options.h"

namespace {

constexpr const char* kPackName = "dumps.pack";

// The pack, open from the first dump of the run, and the last dump of each
// kind, which the next one is kept against.
struct PackOutput {
    std::FILE* file = nullptr;
    bool failed = false;
    struct Last {
        std::string kind;
        std::vector<uint8_t> bytes;
    };
    std::vector<Last> last;
    std::vector<uint8_t> record;
};
PackOutput pack;

// A kind not met before gets an empty entry, so its first dump is encoded against no bytes. The
// reference holds only until another kind is added, which may move the elements.
std::vector<uint8_t>& last_of(const std::string& kind) {
    for (PackOutput::Last& last : pack.last)
        if (last.kind == kind) return last.bytes;
    pack.last.push_back({kind, {}});
    return pack.last.back().bytes;
}

// A later run in the same saves folder appends its own run to the pack.
bool open_pack(const std::string& path, std::string& failure) {
    if (pack.file) return true;
    if (pack.failed) return failure = "an earlier dump could not be written", false;
    const PlatformFileKind kind = platform_file_kind(path);
    if (kind != PlatformFileKind::missing && kind != PlatformFileKind::regular)
        return failure = "something other than a plain file is there", pack.failed = true, false;
    pack.file = platform_fopen(path, "ab");
    if (!pack.file) return failure = "it could not be opened", pack.failed = true, false;
    pack.record.clear();
    dump_pack_encode_run_start(pack.record);
    return true;
}

bool write_to_pack(const std::string& name, std::initializer_list<WholeFilePart> parts, std::string& where,
                   std::string& failure) {
    where = host_join_path(host_state.saves_folder, kPackName);
    // Read before open_pack, which leaves the run's start in the record: clearing it afterwards
    // would lose it. The first dump is added behind it and both go out in one write.
    const bool starting = !pack.file;
    if (!open_pack(where, failure)) return false;
    if (!starting) pack.record.clear();
    std::vector<uint8_t> bytes;
    for (const WholeFilePart& part : parts) {
        const uint8_t* from = static_cast<const uint8_t*>(part.bytes);
        bytes.insert(bytes.end(), from, from + part.size);
    }
    std::vector<uint8_t>& last = last_of(dump_pack_kind(name));
    dump_pack_encode(name, bytes, last, pack.record);
    // Replaced only after the encoding, which reads the earlier bytes.
    last = std::move(bytes);
    // Flushed with each dump: a run that ends on the way leaves whole records.
    if (std::fwrite(pack.record.data(), 1, pack.record.size(), pack.file) != pack.record.size() ||
        std::fflush(pack.file) != 0) {
        failure = "a write failed";
        // Part of a record may already be in the file, so nothing more is appended behind it.
        std::fclose(pack.file);
        pack.file = nullptr;
        pack.failed = true;
        return false;
    }
    return true;
}

}  // namespace

bool dump_output_write(const std::string& name, std::initializer_list<WholeFilePart> parts, std::string& where,
                       std::string& failure) {
    if (command_line.pack_dumps) return write_to_pack(name, parts, where, failure);
    where = host_join_path(host_state.saves_folder, name);
    return whole_file_write(where, parts, PlatformFlush::none, &failure);
}

void dump_output_reset() {
    if (pack.file) std::fclose(pack.file);
    pack = PackOutput{};
}
