// The disc image: the input is the image from its disc label (LSN 16) on;
// the 16 sectors before it, which nothing reads, are written as zeros. The
// image is opened, its file table built, every file read twice (whole, and
// through the CD file manager in pieces, also into the top of memory) and
// the first files played in real time into lists with buffers and to the
// audio decoder.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "disc/cdfm.h"
#include "disc/image.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/process.h"

namespace {

constexpr uint32_t kLeadingSectors = 16;
constexpr int kPlayedFiles = 4;
constexpr int kPlayPeriods = 32;
constexpr uint32_t kReadPiece = 3000;          // a piece spans sector boundaries
constexpr uint32_t kReadAddress = 0x300000;
constexpr uint32_t kTopOfMemory = 0xFFF000;    // pieces read here wrap to address 0
constexpr uint32_t kMaxReadPerFile = 1 << 18;

// The play's structures in emulated memory.
constexpr uint32_t kPcb = 0x200000;
constexpr uint32_t kVideoCil = 0x200100;
constexpr uint32_t kAudioCil = 0x200200;
constexpr uint32_t kDataCil = 0x200300;
constexpr uint32_t kPcls = 0x201000;           // four lists per kind, 0x40 bytes each
constexpr uint32_t kBuffers = 0x210000;        // one per list, kBufferSpacing apart
constexpr uint32_t kBufferSpacing = 0x2000;
constexpr uint32_t kBufferSectors = 2;
constexpr uint32_t kLargestPayload = 2324;
constexpr uint16_t kPcbSignal = 0x40;
constexpr uint16_t kPclSignal = 0x41;

uint32_t pcl_address(int kind, int list) { return kPcls + (kind * 4 + list) * 0x40; }
uint32_t buffer_address(int kind, int list) { return kBuffers + (kind * 4 + list) * kBufferSpacing; }

// Lists 0-3 of each kind, channel n taking list n % 4; lists 0 and 1 have a
// buffer of two sectors and lead to lists 2 and 3, which have none.
void build_play_structures(uint32_t records, uint16_t audio_channels) {
    cpu_fill_memory(kPcb, 0, kBuffers + 12 * kBufferSpacing - kPcb);
    cpu_write16(kPcb + 2, kPcbSignal);
    cpu_write32(kPcb + 4, records);
    cpu_write32(kPcb + 8, 0xFFFFFFFFu);
    cpu_write16(kPcb + 12, audio_channels);
    const uint32_t cils[3] = {kVideoCil, kAudioCil, kDataCil};
    for (int kind = 0; kind < 3; kind++) {
        cpu_write32(kPcb + 14 + 4 * kind, cils[kind]);
        for (int list = 0; list < 4; list++) {
            uint32_t pcl = pcl_address(kind, list);
            cpu_write16(pcl + 4, kPclSignal);
            if (list < 2) {
                cpu_write32(pcl + 6, pcl_address(kind, list + 2));
                cpu_write32(pcl + 10, buffer_address(kind, list));
                cpu_write32(pcl + 14, kBufferSectors);
            }
        }
        for (uint32_t channel = 0; channel < 32; channel++)
            cpu_write32(cils[kind] + 4 * channel, pcl_address(kind, channel % 4));
    }
}

// What the game does between sectors: empties full lists and hands
// channels whose lists ran out their first list again.
void consume_lists() {
    const uint32_t cils[3] = {kVideoCil, kAudioCil, kDataCil};
    for (int kind = 0; kind < 3; kind++) {
        for (int list = 0; list < 4; list++) {
            uint32_t pcl = pcl_address(kind, list);
            if (!(cpu_read8(pcl) & 1)) continue;
            cpu_write8(pcl, cpu_read8(pcl) & ~1u);
            cpu_write32(pcl + 24, 0);
        }
        for (uint32_t channel = 0; channel < 32; channel++)
            if (cpu_read32(cils[kind] + 4 * channel) == 0)
                cpu_write32(cils[kind] + 4 * channel, pcl_address(kind, channel % 4));
    }
}

// Bytes past each buffer's room must stay untouched.
std::string check_buffers() {
    constexpr uint32_t kRoom = kBufferSectors * kLargestPayload;
    uint8_t beyond[kBufferSpacing - kRoom];
    for (int kind = 0; kind < 3; kind++)
        for (int list = 0; list < 2; list++) {
            const uint32_t end = buffer_address(kind, list) + kRoom;
            cpu_copy_from_memory(beyond, end, sizeof beyond);
            for (uint32_t i = 0; i < sizeof beyond; i++)
                if (beyond[i] != 0) return "a play wrote past the buffer of a list, at " + std::to_string(end + i);
        }
    return "";
}

std::string play_file(const DiscFileEntry& entry, ProcessDescriptor* player, uint32_t records,
                      uint16_t audio_channels) {
    int slot = cdfm_open(entry.name, 1);
    if (slot < 0) return "";
    build_play_structures(records, audio_channels);
    proc_set_current(player);
    cpu.a[0] = kPcb;
    int result = cdfm_setstat(slot, 0x2D);
    proc_set_current(nullptr);
    if (result != 0) return "SS_Play failed with " + std::to_string(result);
    for (int period = 0; period < kPlayPeriods && cdfm_state.play.active; period++) {
        cpu.clock += 53333;
        cdfm_play_sector();
        consume_lists();
        audio_catch_up();
        if (period % 3 == 2) audio_field_flush();
        player->queued_signals = 0;
    }
    cdfm_close(slot);
    if (cdfm_state.play.active) return "closing the played file left the play running";
    return check_buffers();
}

// The file as the CD file manager reads it in pieces must be the file as
// read whole.
std::string read_in_pieces(const DiscFileEntry& entry, uint32_t address) {
    const DiscFileEntry* found = disc_file_lookup(entry.name);
    if (!found) return std::string("a listed file is not found by its name: ") + entry.name;
    uint8_t* whole = nullptr;
    uint32_t size = 0;
    if (disc_read_file(found, &whole, &size) != 0) return "";
    if (size != found->size) {
        std::free(whole);
        return "a whole read gave a size other than the file's";
    }
    int slot = cdfm_open(entry.name, 1);
    std::string broken;
    if (slot >= 0) {
        uint32_t done = 0, got = 0;
        std::vector<uint8_t> piece(kReadPiece);
        while (done < kMaxReadPerFile && cdfm_read(slot, address, kReadPiece, &got) == 0) {
            if (got == 0 || got > kReadPiece || done + got > size) {
                broken = "a read in pieces returned " + std::to_string(got) + " bytes at " + std::to_string(done);
                break;
            }
            cpu_copy_from_memory(piece.data(), address, got);
            if (std::memcmp(piece.data(), whole + done, got) != 0) {
                broken = "a read in pieces differs from the whole file at " + std::to_string(done);
                break;
            }
            done += got;
        }
        if (broken.empty() && done < kMaxReadPerFile && done != size)
            broken = "reading in pieces ended after " + std::to_string(done) + " of " + std::to_string(size) + " bytes";
        cdfm_close(slot);
    }
    std::free(whole);
    return broken;
}

std::string check_table() {
    const uint64_t image_bytes = disc_image_sector_count() * kSectorDataSize;
    if (disc_file_count() < 0 || disc_file_count() > kMaxDiscFiles) return "file count out of range";
    for (int i = 0; i < disc_file_count(); i++) {
        const DiscFileEntry* e = disc_file_at(i);
        if (!e || std::memchr(e->name, 0, sizeof e->name) == nullptr) return "a file name is not terminated";
        if (e->attributes & 0x8000) return "a folder is listed as a file";
        uint64_t available = e->lsn < disc_image_sector_count() ? image_bytes - uint64_t{e->lsn} * kSectorDataSize : 0;
        if (e->size > available) return std::string("file ") + e->name + " claims more than the image holds";
    }
    // The file start-up refuses the image by: the first cut one, which needs
    // more sectors than the image has.
    const DiscFileEntry* cut = disc_first_cut_file();
    for (int i = 0; i < disc_file_count(); i++) {
        const DiscFileEntry* e = disc_file_at(i);
        if (e == cut) break;
        if (e->recorded_size != e->size) return std::string("file ") + e->name + " is cut but not named first";
    }
    if (cut && disc_file_sectors_needed(cut) <= disc_image_sector_count())
        return std::string("cut file ") + cut->name + " needs no more sectors than the image has";
    return "";
}

std::string run_disc(const std::string& image) {
    if (disc_open_image(image.c_str()) != 0) {
        if (disc_file_count() != 0) return "a refused image left files in the table";
        return "";
    }
    std::string broken = check_table();
    for (int i = 0; broken.empty() && i < disc_file_count(); i++) {
        broken = read_in_pieces(*disc_file_at(i), kReadAddress);
        if (broken.empty() && i < kPlayedFiles) broken = read_in_pieces(*disc_file_at(i), kTopOfMemory);
    }
    ProcessDescriptor* player = proc_alloc(0, 128);
    for (int i = 0; broken.empty() && i < std::min(disc_file_count(), kPlayedFiles); i++) {
        // Long records with channels 0 and 1 to the decoder, then one record
        // with every audio channel in lists.
        broken = play_file(*disc_file_at(i), player, 1000, 0x0003);
        if (broken.empty()) broken = play_file(*disc_file_at(i), player, 1, 0);
    }
    return broken;
}

}  // namespace

std::string fuzz_disc_image(const uint8_t* data, size_t size) {
    static const std::string saves = fuzz_saves_without_dump("disc_image_saves");
    static const std::string image = fuzz_folder("disc_image") + "/disc.bin";
    FuzzScope scope(saves, 3);
    std::vector<uint8_t> bytes(kLeadingSectors * kRawSectorSize, 0);
    bytes.insert(bytes.end(), data, data + size);
    fuzz_write_file(image, bytes.data(), bytes.size());
    fuzz_boot_kernel(false);
    std::string broken;
    try {
        broken = run_disc(image);
    } catch (const FuzzFatal& fatal) {
        broken = "fatal error: " + fatal.message;
    }
    cdfm_reset();
    disc_reset();
    return broken;
}
