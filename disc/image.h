// The user's disc image: locating it, checking its signature, reading raw
// 2352-byte sectors, and the flat table of the files on it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kRawSectorSize = 2352;
constexpr uint32_t kSectorDataOffset = 24;  // user data follows the header and the subheader copies
constexpr uint32_t kSectorDataSize = 2048;  // user bytes of a form-1 sector, all that file reads take
constexpr uint64_t kSignatureOffset = 37657;  // user byte 1 of LSN 16, the disc label

// Locating the image: 0 with its path in `out`, -1 when there is none.
// Paths have no length limit here but the host's. A resolution that fails
// leaves in `out` the file it tried last (the path given, or the image its
// sheet names); one of a folder, and a folder search, leave `out` as it was.
// These never log: when given `problems`, a failed search or resolution
// appends what it tried and why each was refused ("<file>: <reason>"), and
// the caller decides what the user is told. Only plain files are opened, so
// a FIFO or a device named like an image cannot block the search.
int disc_resolve_image_path(const char* path, std::string& out, std::vector<std::string>* problems = nullptr);
int disc_find_image_in_folder(const char* folder, std::string& out, std::vector<std::string>* problems = nullptr);
bool disc_is_cdi_image(const char* path);

// What keeps a file from being a disc image.
enum class DiscImageFault { none, missing, folder, not_regular, unreadable, empty, too_short, no_label };
DiscImageFault disc_check_image(const char* path);
const char* disc_image_fault_text(DiscImageFault fault);

// The one open image. Attaching replaces any image attached before; the
// sector reader gives zero sectors while none is attached.
bool disc_attach_image(const char* path);
// Whole sectors present in the attached image (a partial last one is not counted).
uint64_t disc_image_sector_count();
// Raw sector lsn; a sector not wholly present in the image reads as zeros.
void disc_read_sector(uint32_t lsn, uint8_t* buffer);

// One file of the disc's flat file table.
struct DiscFileEntry {
    char name[32];         // bare name as recorded, at most 31 characters
    uint32_t lsn;          // first sector
    uint32_t size;         // bytes, never more than the image holds from lsn on
    uint8_t file_number;   // what real-time play compares with subheader byte 16
    uint16_t attributes;   // bit 15 (directory) is always clear here
    uint32_t recorded_size;  // bytes the directory gives; above size when the image ends first
};

constexpr int kMaxDiscFiles = 64;
// Nesting and total size of the directory walk; a disc beyond them is damaged.
constexpr int kMaxDirectoryDepth = 32;
constexpr uint32_t kMaxDirectoryBlocks = 16384;

// The flat table of the files on the attached disc.
struct DiscState {
    DiscFileEntry files[kMaxDiscFiles];
    int32_t file_count;
};

extern DiscState disc_state;

// Empties the file table and lets go of the image.
void disc_reset();

// Attaches the image and builds its file table; 0, or -1 when the image
// cannot be opened or carries no CD-i disc label.
int disc_open_image(const char* image_path);
const DiscFileEntry* disc_file_lookup(const char* name);
const DiscFileEntry* disc_file_at(int index);
int disc_file_index(const DiscFileEntry* entry);
int disc_file_count();
// The first file of the table, in table order, of which the image holds
// only a part (its directory gives more bytes than the image has from its
// first sector on); none when the image holds every file whole.
const DiscFileEntry* disc_first_cut_file();
// The sectors the image must hold for the whole file as its directory gives
// it: one past its last sector. In 64 bits, so that a file recorded near the
// top of the sector numbers cannot wrap to a small number.
uint64_t disc_file_sectors_needed(const DiscFileEntry* entry);
// Reads the whole file into a new buffer (free it with std::free) of at least
// size + 1 bytes; 0 on success, -1 when the host cannot provide the buffer.
int disc_read_file(const DiscFileEntry* entry, uint8_t** out_buffer, uint32_t* out_size);
// The same by bare name (letter case ignored); -1 also when no file has it.
int disc_read_named_file(const char* name, uint8_t** out_buffer, uint32_t* out_size);
