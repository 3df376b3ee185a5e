// The CD file manager: the 16 open disc files behind the kernel's disc-file
// paths, their reads and positions, their status calls, and the one
// real-time play.
#pragma once
#include <cstdint>

#include "base/snapshot_stream.h"
#include "disc/image.h"

constexpr int kOpenFileSlots = 16;

struct OpenFileSlot {
    int32_t in_use;
    int32_t file_index;  // the file in the disc's file table, -1 none; kept after a close until the slot is reused
    uint32_t position;   // next byte to read
};

// The one real-time play (its delivery lives with the play itself).
struct CdPlayState {
    int32_t active;
    int32_t slot;
    uint32_t pcb_address;
    int32_t next_sector;
    int32_t end_sector;
    int32_t process;
};

struct CdfmState {
    OpenFileSlot slots[kOpenFileSlots];
    CdPlayState play;
};

extern CdfmState cdfm_state;

// What the play has met, to say once per run in the log when the data it
// reads cannot be what the game asked for: a play that ends without one
// sector on its channels (the file carries none of them), and one that runs
// out of the file while records are still asked for. Host-side, never in a
// snapshot: a restore onto another play stops the watch until the next
// SS_Play. A line due in a muted field (run-ahead) is not marked told, so
// the field run for real still logs it.
struct CdPlayNotes {
    bool watching = false;
    int32_t slot = -1;
    uint32_t pcb_address = 0;
    uint32_t first_sector = 0;
    bool read_any = false;  // a sector of the file was read
    bool admitted = false;  // a sector of the file on one of the play's channels
    bool told_no_channel = false;
    bool told_short_file = false;
};
extern CdPlayNotes cdfm_play_notes;

// The disc file an open-file slot names, or none (a slot number outside the
// table, which a restored path record could hold, names none).
const DiscFileEntry* cdfm_slot_file(int slot);

// OS-9 errors the CD file manager returns.
constexpr int kErrorEndOfFile = 211;
constexpr int kErrorUnknownService = 208;
constexpr int kErrorPlayOverrun = 244;

// Frees all slots and stops the play.
void cdfm_reset();
// Slot index, or -1 when the name is not on the disc or all slots are in use.
int cdfm_open(const char* name, uint32_t mode);
void cdfm_close(int slot);
// 0 with *bytes_read set, or 211 at or past the end (then *bytes_read is untouched).
int cdfm_read(int slot, uint32_t address, uint32_t count, uint32_t* bytes_read);
uint32_t cdfm_get_position(int slot);
int cdfm_set_position(int slot, uint32_t value);
uint32_t cdfm_file_size(int slot);
// GetStt codes other than 2, 5 and 6, which the device answers first, and
// other than the audio codes 0x3B-0x3D when an audio device takes them.
int cdfm_getstat(uint32_t code);
// Every SetStt on a disc-file path but the audio codes that an audio device
// takes; arguments come from the CPU registers.
int cdfm_setstat(int slot, uint32_t code);

// Real-time play: SS_Play (SetStt 0x2D, PCB at A0) and SS_Abort (0x31).
int cdfm_ss_play(int slot);
void cdfm_ss_abort();
// One CD sector period of the play; the kernel's timer service calls it
// whether or not a play runs.
void cdfm_play_sector();
// Appends one payload to the PCL that the CIL names for the channel.
void cdfm_fill_pcl(uint32_t cil, uint32_t channel, const uint8_t* sector, uint32_t payload, uint8_t submode,
                   uint8_t coding);
// Ends the play: marks the PCB and sends its signal; error is 0 or 244.
void cdfm_finish_play(int error);

// The CD file manager's part of a snapshot: the open files by their index
// in the disc's file table, then the play. Loading fills a scratch copy and
// refuses file indexes the table does not have and a play of no slot;
// cdfm_state_commit puts the copy in place.
void cdfm_state_transfer(SnapshotStream& stream);
void cdfm_state_commit();

// Registers the disc's files as a device: "/cd/<name>" and names without a
// leading "/"; "/cd" alone is the audio device.
void cdfm_register_device();
