/*
 * Builds a flat table of the files on a CD-i image and serves lookups and whole-file reads from
 * it. disc_open_image goes from the label to the path table to the root folder, then
 * scan_directory recurses through the folders and fills disc_state. The lookups return pointers
 * into that table, so an entry keeps its meaning only until disc_open_image or disc_reset clears
 * it. Sizes are capped to what the image holds, while the recorded size is kept beside them so
 * that files cut short can still be found.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include "disc/image.h"
#include "base/log.h"

namespace {

// The walk over the disc's directories in progress.
struct DirectoryWalk {
    // The directories of the walk in progress and every one walked before: a
    // record naming one of them again is a loop or a shared folder, never walked twice.
    std::vector<uint32_t> walked;
    // Folders currently open in the recursion; unlike walked and blocks it goes down again when a
    // folder is finished.
    int depth = 0;
    uint32_t blocks = 0;
};

// The casts come before the shifts because a byte of 128 or more moved up 24 bits would not fit a
// signed int. Bytes 0, 1, 2, 3 give 66051.
uint32_t read_be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The bytes the image holds from lsn on, as a size: nothing recorded on the
// disc may claim more, so no reader runs past the image or sizes a buffer by
// a number that the image cannot back.
uint32_t cap_to_image(uint32_t lsn, uint32_t size) {
    uint64_t sectors = disc_image_sector_count();
    // With 1000 sectors and lsn 998, two sectors or 4096 bytes are available. The narrowing on the
    // next line loses nothing, since it is reached only when available is below the 32-bit size.
    uint64_t available = lsn < sectors ? (sectors - lsn) * kSectorDataSize : 0;
    return size <= available ? size : static_cast<uint32_t>(available);
}

// Rounds up: 0 bytes take 0 blocks, 2048 take 1 and 2049 take 2. The sum is made in 64 bits
// because a size near the 32-bit limit would wrap.
uint64_t blocks_of(uint32_t size) { return (static_cast<uint64_t>(size) + kSectorDataSize - 1) / kSectorDataSize; }

// A table that points past the image's end reads as zeros, which would only
// show as a disc without files; the log says why.
void note_missing_sector(const char* what, uint32_t lsn) {
    uint64_t sectors = disc_image_sector_count();
    if (lsn < sectors) return;
    log_message(1, "disc: the image is shorter than its file table says: it holds %llu sectors, %s is at lsn %u",
                static_cast<unsigned long long>(sectors), what, lsn);
}

bool already_walked(const DirectoryWalk& walk, uint32_t lsn) {
    for (uint32_t walked : walk.walked)
        if (walked == lsn) return true;
    return false;
}

// Needs 32 bytes in out: at most 31 characters and the terminator. A zero byte inside the recorded
// name ends it early.
void record_name(const uint8_t* name, uint32_t length, char* out) {
    uint32_t n = length < 31 ? length : 31;
    uint32_t i = 0;
    for (; i < n && name[i] != 0; i++) out[i] = static_cast<char>(name[i]);
    out[i] = 0;
}

// Folds only the letters A to Z, independent of the locale. When one name ends first, its
// terminator differs from the other's character, so neither string is read past its end.
bool names_equal(const char* a, const char* b) {
    for (;; a++, b++) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
        if (x == 0) return true;
    }
}

// Walks depth first, so the files of a subfolder enter the table before the records that follow
// that folder in its parent. The folder is noted in walked before its records are read, which is
// what stops one that leads back to itself.
void scan_directory(DirectoryWalk& walk, uint32_t lsn, uint32_t size) {
    DiscState& disc = disc_state;
    walk.walked.push_back(lsn);
    walk.depth++;
    uint64_t blocks = blocks_of(size);
    uint8_t sector[kRawSectorSize];
    for (uint64_t i = 0; i < blocks; i++) {
        // The block budget is shared by the whole walk, not given per folder. Breaking out instead
        // of returning keeps the depth count balanced.
        if (walk.blocks >= kMaxDirectoryBlocks) {
            log_message(1, "disc: directories larger than %u blocks in all; the rest is not read", kMaxDirectoryBlocks);
            break;
        }
        walk.blocks++;
        disc_read_sector(static_cast<uint32_t>(lsn + i), sector);
        const uint8_t* data = sector + kSectorDataOffset;
        // A record may run past the block's 2048 bytes into the rest of the
        // raw sector; the largest one (255 bytes from offset 2047) still ends inside it.
        for (uint32_t offset = 0; offset < kSectorDataSize;) {
            const uint8_t* record = data + offset;
            uint32_t length = record[0];
            // A zero length ends the records of this block, and the scan resumes at the next
            // block. It would also leave offset standing still forever.
            if (length == 0) break;
            uint32_t name_length = record[32];
            const uint8_t* name = record + 33;
            // The fields after the name start at an even offset: a 5-character name gives 38, a
            // 6-character one 40. At 38 the attributes are bytes 42 and 43 and the file number is
            // byte 46, so the record must be at least 44 and 47 bytes long to hold them; a shorter
            // one gives 0.
            uint32_t u = (name_length % 2) ? 33 + name_length : 34 + name_length;
            uint16_t attributes = length >= u + 6 ? static_cast<uint16_t>(record[u + 4] << 8 | record[u + 5]) : 0;
            uint8_t file_number = length >= u + 9 ? record[u + 8] : 0;
            uint32_t entry_lsn = read_be32(record + 6);
            uint32_t entry_size = cap_to_image(entry_lsn, read_be32(record + 14));
            // Advanced here, ahead of every continue below, so that a skipped record cannot be
            // read again.
            offset += length;

            if (name_length == 1 && name[0] <= 1) continue;  // the folder itself and its parent
            char entry_name[32];
            record_name(name, name_length, entry_name);
            if (attributes & 0x8000) {
                if (already_walked(walk, entry_lsn)) {
                    log_message(1, "disc: folder '%s' at lsn %u leads back to a folder already read; skipped",
                                entry_name, entry_lsn);
                } else if (walk.depth >= kMaxDirectoryDepth) {
                    log_message(1, "disc: folder '%s' at lsn %u nested deeper than %d levels; skipped", entry_name,
                                entry_lsn, kMaxDirectoryDepth);
                } else {
                    // The root runs at depth 1, so at most 32 calls are nested, each with its own
                    // raw sector buffer on the stack.
                    scan_directory(walk, entry_lsn, entry_size);
                }
                continue;
            }
            if (entry_size != read_be32(record + 14))
                log_message(1, "disc: %s claims %u bytes from lsn %u, the image holds %u", entry_name,
                            read_be32(record + 14), entry_lsn, entry_size);
            // A full table drops further files but the walk goes on, so later folders are still
            // checked and logged.
            if (disc.file_count >= kMaxDiscFiles) continue;
            DiscFileEntry& entry = disc.files[disc.file_count++];
            std::memcpy(entry.name, entry_name, sizeof entry.name);
            entry.lsn = entry_lsn;
            entry.size = entry_size;
            entry.file_number = file_number;
            entry.attributes = attributes;
            entry.recorded_size = read_be32(record + 14);
        }
    }
    walk.depth--;
}

}  // namespace

DiscState disc_state;

void disc_reset() {
    std::memset(&disc_state, 0, sizeof disc_state);
    disc_attach_image("");
}

int disc_open_image(const char* image_path) {
    DiscState& disc = disc_state;
    // Cleared before anything can fail, so a failed open leaves no files of the earlier disc in
    // the table.
    std::memset(&disc, 0, sizeof disc);
    if (!disc_attach_image(image_path)) return -1;

    uint8_t sector[kRawSectorSize];
    disc_read_sector(16, sector);
    // The signature follows the first byte of the label: 16 * 2352 + 24 + 1 is 37657, the same
    // place as kSignatureOffset.
    if (std::memcmp(sector + kSectorDataOffset + 1, "CD-I ", 5) != 0) {
        log_message(1, "not a CD-i disc");
        return -1;
    }
    uint32_t path_table_lsn = read_be32(sector + kSectorDataOffset + 148);
    note_missing_sector("the path table", path_table_lsn);
    disc_read_sector(path_table_lsn, sector);
    uint32_t root_lsn = read_be32(sector + kSectorDataOffset + 2);
    if (path_table_lsn < disc_image_sector_count()) note_missing_sector("the root folder", root_lsn);
    disc_read_sector(root_lsn, sector);
    // The path table gives only the root's address; its size comes from the first record in the
    // root folder, which describes the folder itself.
    uint32_t root_size = cap_to_image(root_lsn, read_be32(sector + kSectorDataOffset + 14));

    DirectoryWalk walk;
    scan_directory(walk, root_lsn, root_size);

    for (int i = 0; i < disc.file_count; i++)
        log_message(1, "disc: %-14s lsn %6u size %9u fnum %u", disc.files[i].name, disc.files[i].lsn,
                    disc.files[i].size, disc.files[i].file_number);
    return 0;
}

// Names carry no folder, so when two folders hold the same name the one walked first is returned.
const DiscFileEntry* disc_file_lookup(const char* name) {
    for (int i = 0; i < disc_state.file_count; i++)
        if (names_equal(disc_state.files[i].name, name)) return &disc_state.files[i];
    return nullptr;
}

const DiscFileEntry* disc_file_at(int index) {
    return index >= 0 && index < disc_state.file_count ? &disc_state.files[index] : nullptr;
}

// Compares addresses, not contents: a copy of an entry gives -1.
int disc_file_index(const DiscFileEntry* entry) {
    for (int i = 0; i < disc_state.file_count; i++)
        if (entry == &disc_state.files[i]) return i;
    return -1;
}

int disc_file_count() { return disc_state.file_count; }

const DiscFileEntry* disc_first_cut_file() {
    for (int i = 0; i < disc_state.file_count; i++)
        if (disc_state.files[i].recorded_size > disc_state.files[i].size) return &disc_state.files[i];
    return nullptr;
}

// A file at lsn 100 recorded with 5000 bytes takes 3 sectors and needs 103.
uint64_t disc_file_sectors_needed(const DiscFileEntry* entry) {
    return uint64_t{entry->lsn} + blocks_of(entry->recorded_size);
}

int disc_read_file(const DiscFileEntry* entry, uint8_t** out_buffer, uint32_t* out_size) {
    // The size is capped by the image, so the buffer stays within its length.
    uint64_t sectors = blocks_of(entry->size);
    // Whole sectors are copied, so 3000 bytes take a buffer of 4097. The extra byte also keeps the
    // request above zero for an empty file, where malloc may return null without having failed.
    uint8_t* buffer = static_cast<uint8_t*>(std::malloc(sectors * kSectorDataSize + 1));
    if (!buffer) {
        log_message(1, "disc: no memory to read %s (%u bytes)", entry->name, entry->size);
        return -1;
    }
    uint8_t sector[kRawSectorSize];
    for (uint64_t i = 0; i < sectors; i++) {
        disc_read_sector(static_cast<uint32_t>(entry->lsn + i), sector);
        std::memcpy(buffer + i * kSectorDataSize, sector + kSectorDataOffset, kSectorDataSize);
    }
    *out_buffer = buffer;
    *out_size = entry->size;
    return 0;
}

// On -1 both outputs are left as they were.
int disc_read_named_file(const char* name, uint8_t** out_buffer, uint32_t* out_size) {
    const DiscFileEntry* entry = disc_file_lookup(name);
    return entry ? disc_read_file(entry, out_buffer, out_size) : -1;
}
