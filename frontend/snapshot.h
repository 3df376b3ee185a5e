// Save states: the whole emulated machine in one payload (the 68000 state,
// the used 68k memory, the system area and each subsystem's part, in a fixed
// order), kept in memory for run-ahead or in a file with a header for the
// quick-save slots and --load-state.
#pragma once
#include <cstdint>
#include <string>

#include "base/platform.h"
#include "base/snapshot_stream.h"

// The payload's own magic and version.
constexpr char kSnapshotPayloadMagic[4] = {'P', 'N', 'S', 'Z'};
constexpr uint32_t kSnapshotVersion = 4;
// What is copied of the 68k memory: from 0 up to the memory pool's high-water
// mark (never above the system area), and the system area.
constexpr uint32_t kSnapshotMemoryLimit = 0xF00000;
constexpr uint32_t kSnapshotSystemArea = 0xF00000;
constexpr uint32_t kSnapshotSystemAreaSize = 0x20000;

// The file header: magic, title, payload size.
constexpr char kSnapshotFileMagic[] = "KEL-TARVON-SNAP";
constexpr char kSnapshotTitle[] = "Marrowdeep";
constexpr uint32_t kSnapshotTitleSize = 48;
constexpr uint32_t kSnapshotHeaderSize = 68;

// The trailer after the payload, where a load that reads the payload by its
// size never looks: its magic, the program module the machine ran (its size
// and 64-bit FNV-1a hash, as read from the disc), and the CRC-32 of the
// header, the payload and the trailer's bytes before it. It makes a damaged
// file, and one saved from another disc, refusable; a file without one (as
// written before the trailer existed) loads as it always did.
constexpr char kSnapshotTrailerMagic[] = "KEL-TARVON-SEAL";
constexpr uint32_t kSnapshotTrailerSize = 32;
constexpr uint32_t kSnapshotTrailerModuleSize = 16;  // offsets in the trailer
constexpr uint32_t kSnapshotTrailerModuleHash = 20;
constexpr uint32_t kSnapshotTrailerCrc = 28;

// Results of the file routines.
constexpr int kSnapshotOk = 0;
constexpr int kSnapshotUnavailable = -1;  // no such file, or no room to hold it
constexpr int kSnapshotRefused = -2;      // not a snapshot of this program, or damaged
constexpr int kSnapshotHostRefused = -3;  // there, but the host would not let it be read
// No save of this machine comes near it: a larger file is not read.
constexpr uint64_t kSnapshotLargestFile = 64ull << 20;
static_assert(kSnapshotLargestFile > kSnapshotMemoryLimit + kSnapshotSystemAreaSize + (1u << 20));

// Walks the whole machine in the stream's direction. A load reads every part
// into a scratch copy and changes the machine only when all of it was read
// and every value lies within its bound; otherwise the stream's error flag is
// set and the machine is exactly as before.
void snapshot_transfer_all(SnapshotStream& stream);

// Run-ahead: the machine into a stream (its buffer is kept and reused), and
// back; restoring returns the stream's error flag (0 when restored).
void snapshot_save_memory(SnapshotStream& stream);
int snapshot_restore_memory(SnapshotStream& stream);

// The program module this run loaded from the disc, which the trailer of
// every file saved from now on names (start-up, once the module is read).
void snapshot_set_program_module(const uint8_t* module, uint32_t size);

// Files. Saving writes a temporary file beside the target and renames it over
// the target only once it is complete, so a failed save leaves no partial
// file and never destroys an earlier one. 0 when saved, -1 otherwise (then
// `why`, when given, says why in words).
int snapshot_save_file(const std::string& path, std::string* why = nullptr);
// 0 when loaded; -1 when the file is missing, is no plain file or cannot be
// held; -2 when it is no snapshot of this program, is damaged or was saved
// from another disc; -3 when the host would not let it be read (another
// program holds it, a permission, a read error), which says nothing of what
// it holds: then `refusal` (when given) says what the host refused. The
// machine is unchanged unless the result is 0, and `why` (when given) then
// says why in words.
int snapshot_load_file(const std::string& path, std::string* why = nullptr, HostRefusal* refusal = nullptr);
// The header and trailer of a file that holds `payload`: kSnapshotOk, or
// kSnapshotUnavailable (with `why`) when the payload is too large for it.
int snapshot_frame(const SnapshotStream& payload, uint8_t (&header)[kSnapshotHeaderSize],
                   uint8_t (&trailer)[kSnapshotTrailerSize], std::string* why = nullptr);
