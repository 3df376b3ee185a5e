/*
 * Keeps the table of open disc files and serves reads, positions and status calls by slot number.
 * Opening ties a free slot to an index in the disc's file table; reads and sizes look the file up
 * again through cdfm_slot_file, so a bad slot number acts as an empty file. Reads copy from disc
 * sectors into the machine's memory and advance the slot's position, which a real-time play moves
 * too.
 */
#include "disc/cdfm.h"

#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"

CdfmState cdfm_state = [] {
    CdfmState state{};
    // A zeroed slot would name the file at index 0; -1 names none.
    for (OpenFileSlot& slot : state.slots) slot.file_index = -1;
    return state;
}();

// Slot numbers come back from path records, which snapshots restore: one that
// names no file reads as an empty file instead of reaching outside the table.
const DiscFileEntry* cdfm_slot_file(int slot) {
    if (slot < 0 || slot >= kOpenFileSlots) return nullptr;
    return disc_file_at(cdfm_state.slots[slot].file_index);
}

void cdfm_reset() {
    std::memset(&cdfm_state, 0, sizeof cdfm_state);
    for (OpenFileSlot& slot : cdfm_state.slots) slot.file_index = -1;
    cdfm_play_notes = CdPlayNotes{};
}

int cdfm_open(const char* name, uint32_t mode) {
    const DiscFileEntry* entry = disc_file_lookup(name);
    if (!entry) {
        log_message(1, "cdfm: file '%s' not found", name);
        return -1;
    }
    for (int slot = 0; slot < kOpenFileSlots; slot++) {
        if (cdfm_state.slots[slot].in_use) continue;
        cdfm_state.slots[slot] = OpenFileSlot{1, disc_file_index(entry), 0};
        return slot;
    }
    return -1;
}

void cdfm_close(int slot) {
    if (slot < 0 || slot >= kOpenFileSlots) return;
    // Closing the slot being played stops the play quietly: unlike cdfm_finish_play, this marks no
    // PCB and sends no signal.
    if (cdfm_state.play.active && cdfm_state.play.slot == slot) cdfm_state.play.active = 0;
    cdfm_state.slots[slot].in_use = 0;
}

int cdfm_read(int slot, uint32_t address, uint32_t count, uint32_t* bytes_read) {
    const DiscFileEntry* entry = cdfm_slot_file(slot);
    if (!entry) return kErrorEndOfFile;
    uint32_t& position = cdfm_state.slots[slot].position;
    if (position >= entry->size) return kErrorEndOfFile;
    // The check above keeps `position` below the size, so the subtraction cannot wrap. With size
    // 5,000, position 4,000 and count 3,000, n is 1,000.
    uint32_t n = count < entry->size - position ? count : entry->size - position;
    uint8_t sector[kRawSectorSize];
    for (uint32_t done = 0; done < n;) {
        disc_read_sector(entry->lsn + position / kSectorDataSize, sector);
        uint32_t offset = position % kSectorDataSize;
        // Only the first chunk can start inside a sector; each later one starts at offset 0, and
        // the last is cut to what is left.
        uint32_t chunk = kSectorDataSize - offset;
        if (chunk > n - done) chunk = n - done;
        // Every byte's address is reduced to 24 bits, so a buffer at the top
        // of memory wraps to address 0 instead of leaving the host block.
        cpu_copy_to_memory(address + done, sector + kSectorDataOffset + offset, chunk);
        position += chunk;
        done += chunk;
    }
    *bytes_read = n;
    return 0;
}

uint32_t cdfm_get_position(int slot) { return cdfm_slot_file(slot) ? cdfm_state.slots[slot].position : 0; }

int cdfm_set_position(int slot, uint32_t value) {
    // A position past the end is accepted here; the next read then answers end of file.
    if (cdfm_slot_file(slot)) cdfm_state.slots[slot].position = value;
    return 0;
}

uint32_t cdfm_file_size(int slot) {
    const DiscFileEntry* entry = cdfm_slot_file(slot);
    return entry ? entry->size : 0;
}

int cdfm_getstat(uint32_t code) {
    code &= 0xFFFF;
    log_message(1, "cdfm: unknown getstat %x", code);
    return kErrorUnknownService;
}

int cdfm_setstat(int slot, uint32_t code) {
    code &= 0xFFFF;
    switch (code) {
        case 0x2D: return cdfm_ss_play(slot);
        case 0x30: return cdfm_set_position(slot, static_cast<uint32_t>(cpu.d[2]));
        case 0x31: cdfm_ss_abort(); return 0;
        // These codes report success and change nothing, so the caller does not get the
        // unknown-service error.
        case 0x33: case 0x36: case 0x37: case 0x38: case 0x39:
            log_message(1, "cdfm setstat %x ignored", code);
            return 0;
    }
    log_message(1, "cdfm: unknown setstat %x", code);
    return kErrorUnknownService;
}
