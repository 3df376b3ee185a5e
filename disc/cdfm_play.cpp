// Real-time play: one sector of the played file per CD sector period, filtered
// by file number and channel, appended to the play control list (PCL) that the
// channel index list (CIL) names, or handed to the audio decoder. The game sees
// progress only through its PCB/PCL words and the signals they name.
#include <cstdio>
#include <string>

#include "disc/cdfm.h"
#include "base/log.h"
#include "machine/backtrace.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/device.h"
#include "os9/process.h"
#include "os9/signal.h"


CdPlayNotes cdfm_play_notes;

namespace {

// PCB fields.
constexpr uint32_t kPcbStatus = 0;
constexpr uint32_t kPcbSignal = 2;
constexpr uint32_t kPcbRecords = 4;
constexpr uint32_t kPcbChannels = 8;
constexpr uint32_t kPcbAudioChannels = 12;
constexpr uint32_t kPcbVideoCil = 14;
constexpr uint32_t kPcbAudioCil = 18;
constexpr uint32_t kPcbDataCil = 22;

// PCL fields.
constexpr uint32_t kPclControl = 0;
constexpr uint32_t kPclSubmode = 2;
constexpr uint32_t kPclCoding = 3;
constexpr uint32_t kPclSignal = 4;
constexpr uint32_t kPclNext = 6;
constexpr uint32_t kPclBuffer = 10;
constexpr uint32_t kPclSize = 14;
constexpr uint32_t kPclCount = 24;

// Subheader bytes and submode bits of a raw sector.
constexpr uint32_t kSubheaderFile = 16;
constexpr uint32_t kSubheaderChannel = 17;
constexpr uint32_t kSubheaderSubmode = 18;
constexpr uint32_t kSubheaderCoding = 19;
constexpr uint8_t kEndOfRecord = 0x01;
constexpr uint8_t kVideo = 0x02;
constexpr uint8_t kAudio = 0x04;
constexpr uint8_t kData = 0x08;
constexpr uint8_t kTrigger = 0x10;
constexpr uint8_t kForm2 = 0x20;
constexpr uint8_t kEndOfFile = 0x80;

uint32_t pcb_field(uint32_t offset) { return cdfm_state.play.pcb_address + offset; }

const char* slot_file_name(int32_t slot) {
    const DiscFileEntry* entry = cdfm_slot_file(slot);
    return entry ? entry->name : "?";
}

// Return addresses inside the game's code found on its stack, for the log
// line that tells which caller started a second play.
std::string caller_addresses() { return cpu_backtrace_text(cpu_backtrace(cpu.a[7], 2, 40, true), 200); }

void trace_cil(const char* kind, uint32_t cil, uint32_t channels) {
    if (cil == 0) return;
    for (uint32_t channel = 0; channel < channels; channel++) {
        uint32_t pcl = cpu_read32(cil + 4 * channel);
        if (pcl == 0) continue;
        log_message(2, "  %s cil %06x chan %u -> pcl %06x ctrl %02x buf %06x sz %u cnt %u nxt %06x sig %u", kind,
                    cil & kAddressMask, channel, pcl & kAddressMask, cpu_read8(pcl + kPclControl),
                    cpu_read32(pcl + kPclBuffer) & kAddressMask, cpu_read32(pcl + kPclSize),
                    cpu_read32(pcl + kPclCount), cpu_read32(pcl + kPclNext) & kAddressMask,
                    cpu_read16(pcl + kPclSignal));
    }
}

// Ends the watch of a play that ends now; `ran_out` when the file's last
// sector was read with records still asked for.
void note_play_end(bool ran_out) {
    CdPlayNotes& notes = cdfm_play_notes;
    if (!notes.watching) return;
    notes.watching = false;
    const CdPlayState& play = cdfm_state.play;
    if (notes.read_any && !notes.admitted && !notes.told_no_channel) {
        if (!log_state.muted) notes.told_no_channel = true;
        log_message(1, "real-time play of '%s' from sector %u: the file carries no sector on the play's channels "
                    "(mask %08x, audio %04x)",
                    slot_file_name(play.slot), notes.first_sector, cpu_read32(pcb_field(kPcbChannels)),
                    cpu_read16(pcb_field(kPcbAudioChannels)));
        return;
    }
    if (ran_out && (!notes.read_any || notes.admitted) && !notes.told_short_file) {
        if (!log_state.muted) notes.told_short_file = true;
        // The file's last sector, by its index within the file as the start is given.
        const uint32_t sectors = static_cast<uint32_t>(play.end_sector);
        char end[48];
        if (sectors == 0) std::snprintf(end, sizeof end, "holds no sector");
        else std::snprintf(end, sizeof end, "ends at sector %u", sectors - 1);
        log_message(1, "real-time play of '%s' from sector %u: the file %s with %u record(s) still asked for",
                    slot_file_name(play.slot), notes.first_sector, end, cpu_read32(pcb_field(kPcbRecords)));
    }
}

void send_to_player(uint32_t signal) {
    if (signal != 0) signal_send(static_cast<uint32_t>(cdfm_state.play.process), signal);
}

}  // namespace

int cdfm_ss_play(int slot) {
    CdPlayState& play = cdfm_state.play;
    uint32_t pcb = cpu.a[0];
    if (play.active) {
        log_message(1, "SS_Play while busy (old pcb %06x %s, new pcb %06x %s):%s", play.pcb_address & kAddressMask,
                    slot_file_name(play.slot), pcb & kAddressMask, slot_file_name(slot),
                    caller_addresses().c_str());
    }
    const DiscFileEntry* entry = cdfm_slot_file(slot);
    uint64_t size = entry ? entry->size : 0;
    play.pcb_address = pcb;
    play.active = 1;
    play.slot = slot;
    play.process = static_cast<int32_t>(proc_current_pid());
    play.next_sector = static_cast<int32_t>(cdfm_get_position(slot) / kSectorDataSize);
    // In 64 bits: a size near 4 GB must not wrap to an empty file.
    play.end_sector = static_cast<int32_t>((size + kSectorDataSize - 1) / kSectorDataSize);
    cpu_write16(pcb_field(kPcbStatus), 0);
    CdPlayNotes& notes = cdfm_play_notes;
    notes.watching = true;
    notes.slot = slot;
    notes.pcb_address = pcb;
    notes.first_sector = static_cast<uint32_t>(play.next_sector);
    notes.read_any = false;
    notes.admitted = false;

    if (log_state.level >= 2) {
        log_message(2, "SS_Play %s pcb %06x from sector %u chan %08x achan %04x rec %u", slot_file_name(slot),
                    pcb & kAddressMask, static_cast<uint32_t>(play.next_sector),
                    cpu_read32(pcb_field(kPcbChannels)), cpu_read16(pcb_field(kPcbAudioChannels)),
                    cpu_read32(pcb_field(kPcbRecords)));
        trace_cil("video", cpu_read32(pcb_field(kPcbVideoCil)), 32);
        trace_cil("audio", cpu_read32(pcb_field(kPcbAudioCil)), 16);
        trace_cil("data", cpu_read32(pcb_field(kPcbDataCil)), 32);
    }
    return 0;
}

void cdfm_ss_abort() {
    CdPlayState& play = cdfm_state.play;
    if (!play.active) return;
    cdfm_play_notes.watching = false;  // the game let it go: nothing to say about what it met
    if (log_state.level >= 2) log_message(2, "SS_Abort");
    play.active = 0;
}

void cdfm_finish_play(int error) {
    uint32_t status = cpu_read16(pcb_field(kPcbStatus));
    status |= error ? 0x8100 : 0x0100;
    cpu_write16(pcb_field(kPcbStatus), status);
    uint32_t signal = cpu_read16(pcb_field(kPcbSignal));
    if (error) cpu_write16(pcb_field(kPcbSignal), static_cast<uint32_t>(error));
    cdfm_state.play.active = 0;
    cdfm_play_notes.watching = false;
    if (log_state.level >= 2) log_message(2, "play finished (err %d), sig %u", error, signal);
    send_to_player(signal);
}

void cdfm_fill_pcl(uint32_t cil, uint32_t channel, const uint8_t* sector, uint32_t payload, uint8_t submode,
                   uint8_t coding) {
    channel &= 31;
    uint32_t cil_entry = cil + 4 * channel;
    uint32_t pcl = cpu_read32(cil_entry);
    if (pcl == 0) return;
    if (cpu_read8(pcl + kPclControl) & 1) {
        log_message(1, "play overrun on PCL %06x (chan %d)", pcl & kAddressMask, static_cast<int>(channel));
        cdfm_finish_play(kErrorPlayOverrun);
        return;
    }
    cpu_write8(pcl + kPclSubmode, submode);
    cpu_write8(pcl + kPclCoding, coding);

    uint32_t buffer = cpu_read32(pcl + kPclBuffer);
    uint32_t count = cpu_read32(pcl + kPclCount);
    uint64_t buffer_sectors = cpu_read32(pcl + kPclSize);
    bool full = true;
    if (buffer != 0) {
        // The buffer's room in 64 bits (its size in sectors times the payload
        // can pass 4 GB), and never more than the byte count can hold. A
        // payload that would end past the room is dropped and the list counts
        // as full, rather than overwriting whatever follows the game's buffer.
        uint64_t room = buffer_sectors * payload;
        if (room > UINT32_MAX) room = UINT32_MAX;
        if (uint64_t{count} + payload <= room) {
            cpu_copy_to_memory(buffer + count, sector + kSectorDataOffset, payload);
            count += payload;
            cpu_write32(pcl + kPclCount, count);
            full = count / payload >= buffer_sectors;
        }
    }
    if (!full) return;

    cpu_write8(pcl + kPclControl, cpu_read8(pcl + kPclControl) | 1);
    cpu_write32(cil_entry, cpu_read32(pcl + kPclNext));
    uint32_t signal = cpu_read16(pcl + kPclSignal);
    if (log_state.level >= 2) log_message(2, "PCL %06x full (%u sectors), sig %u", pcl & kAddressMask, count / payload, signal);
    send_to_player(signal);
}

void cdfm_play_sector() {
    CdPlayState& play = cdfm_state.play;
    if (!play.active) return;
    const DiscFileEntry* entry = cdfm_slot_file(play.slot);
    if (!entry) {
        // A play restored onto a slot that names no file cannot be served.
        play.active = 0;
        return;
    }
    uint32_t index = static_cast<uint32_t>(play.next_sector);
    if (index >= static_cast<uint32_t>(play.end_sector)) {
        note_play_end(cpu_read32(pcb_field(kPcbRecords)) != 0);
        cdfm_finish_play(0);
        return;
    }

    uint8_t sector[kRawSectorSize] = {};
    uint64_t lsn = uint64_t{entry->lsn} + index;
    if (lsn <= UINT32_MAX) disc_read_sector(static_cast<uint32_t>(lsn), sector);
    cdfm_state.slots[play.slot].position = static_cast<uint32_t>((uint64_t{index} + 1) * kSectorDataSize);
    play.next_sector = static_cast<int32_t>(index + 1);
    cdfm_play_notes.read_any = true;

    uint8_t file_number = sector[kSubheaderFile];
    uint32_t channel = sector[kSubheaderChannel] & 31u;
    uint8_t submode = sector[kSubheaderSubmode];
    uint8_t coding = sector[kSubheaderCoding];
    if (log_state.level >= 3)
        log_message(3, "  sector %u fn %u ch %u sm %02x ci %02x", index, file_number, channel, submode, coding);

    if (file_number != entry->file_number) return;
    if (!(cpu_read32(pcb_field(kPcbChannels)) >> channel & 1)) {
        if (submode & kEndOfFile) {
            note_play_end(false);
            cdfm_finish_play(0);
        }
        return;
    }
    cdfm_play_notes.admitted = true;
    uint32_t status = cpu_read16(pcb_field(kPcbStatus));
    cpu_write16(pcb_field(kPcbStatus), (status & 0x0100) | submode);

    uint32_t payload = !(submode & kForm2) ? 2048 : (submode & kAudio) ? 2304 : 2324;
    if (submode & (kVideo | kAudio | kData)) {
        bool audio = (submode & kAudio) != 0;
        if (audio && channel < 16 && (cpu_read16(pcb_field(kPcbAudioChannels)) >> channel & 1)) {
            device_disc_audio(sector);
        } else {
            uint32_t cil_field = (submode & kVideo) ? kPcbVideoCil : audio ? kPcbAudioCil : kPcbDataCil;
            uint32_t cil = cpu_read32(pcb_field(cil_field));
            if (cil != 0 && !(audio && channel >= 16)) cdfm_fill_pcl(cil, channel, sector, payload, submode, coding);
            if (!play.active) return;  // an overrun ended the play
        }
    }

    if (submode & kEndOfRecord) {
        uint32_t records = cpu_read32(pcb_field(kPcbRecords));
        if (records == 0) {
            cdfm_finish_play(0);
            return;
        }
        cpu_write32(pcb_field(kPcbRecords), records - 1);
        if (records - 1 == 0) {
            cdfm_finish_play(0);
            return;
        }
    }
    if (submode & (kEndOfRecord | kTrigger)) send_to_player(cpu_read16(pcb_field(kPcbSignal)));
    if (cpu_read32(pcb_field(kPcbRecords)) == 0 || (submode & kEndOfFile)) cdfm_finish_play(0);
}
