// The sample game on damaged data: the input damages one of the sample
// disc's data files (the stream directory, the piece groups' resource tree,
// the scene scripts, the display configuration or one of the real-time
// files, whose sectors carry the entry trees, pictures and scene resources)
// or the game's saved-game store file, and the game runs a few fields from
// one of the places a healthy run passed, translated or on the interpreter.
// Whatever the data holds, the run ends at its field count or with the
// game's own end, and meets no fatal error but those a faulty program meets.
//
// Input: byte 0 picks what is damaged (low four bits, kDamaged), where the
// run starts (bits 4-6, kStartFields) and bit 7 the interpreter; a 32-bit
// offset into what is damaged; then the bytes written over it there. A
// disc file's bytes are its sectors from their subheaders on (2336 a
// sector), so subheaders (channels, end-of-record marks) are damaged too.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "base/snapshot_stream.h"
#include "disc/image.h"
#include "frontend/snapshot.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "machine/dispatch.h"
#include "machine/module_map.h"
#include "os9/alarm.h"
#include "os9/boot.h"
#include "os9/native_call.h"
#include "os9/process.h"
#include "os9/clock.h"

std::string fuzz_sample_disc_path;

// Named, since the test program's unity build joins this file with others.
namespace sample_game_fuzz {

constexpr int kSampleFields = 24;
constexpr const char* kDamaged[] = {"strdir",  "pgroup",  "scripts", "dispcfg", "stream0",
                                    "stream1", "stream2", "stream3", "stream4", "stream5"};
constexpr size_t kDiscDamaged = sizeof kDamaged / sizeof kDamaged[0];
// Index kDiscDamaged (and above) damages the store file.
constexpr const char* kStoreFile = "nvr_mdeep.nvri";
// Fields of the healthy run at which runs may start: before the first, as
// the start-up opens the files and reads the stream directory and the store,
// the first plays, and on through the streamed and picture scenes.
constexpr int kStartFields[] = {0, 5, 9, 100, 400, 1000, 1700, 2500};
constexpr int kSampleStarts = sizeof kStartFields / sizeof kStartFields[0];
constexpr uint32_t kSectorBytesFromSubheader = kRawSectorSize - 16;

struct SamplePrepared {
    bool ok = false;
    std::string why;
    std::string image;             // the working copy the runs read
    std::string saves;
    std::vector<uint8_t> pristine;  // the whole image, to undo each run's damage
    std::vector<uint8_t> store;     // the store file as the healthy run left it
    SnapshotStream starts[kSampleStarts]{};
    int start_count = 0;
};

std::string write_image(const std::string& path, const std::vector<uint8_t>& bytes) {
    fuzz_write_file(path, bytes.data(), bytes.size());
    return path;
}

// Boots as the program does and loads the disc's program module.
bool boot_sample(const std::string& image, std::string& why) {
    fuzz_boot_kernel(true);
    audio_init();
    if (disc_open_image(image.c_str()) != 0) {
        why = "the sample disc does not open: " + image;
        return false;
    }
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    const DiscFileEntry* module = disc_file_lookup("cdi_marrowdeep");
    if (!module || disc_read_file(module, &buffer, &size) != 0 || !buffer) {
        why = "the sample disc holds no program module";
        return false;
    }
    snapshot_set_program_module(buffer, size);
    os9_load_main_module(buffer, size);
    std::free(buffer);
    dispatch_state.interp_all = 0;
    module_map_attach();
    timer_init();
    return true;
}

// The healthy run once per process: the snapshots at the start fields.
SamplePrepared& prepared() {
    static SamplePrepared p = [] {
        SamplePrepared q;
        if (fuzz_sample_disc_path.empty()) {
            const char* env = std::getenv("MARROWDEEP_FUZZ_SAMPLE_DISC");
            if (env) fuzz_sample_disc_path = env;
        }
        q.pristine = fuzz_read_file(fuzz_sample_disc_path);
        if (q.pristine.empty()) {
            q.why = "no sample disc image (MARROWDEEP_FUZZ_SAMPLE_DISC): '" + fuzz_sample_disc_path + "'";
            return q;
        }
        q.image = write_image(fuzz_folder("sample_game") + "/sample.bin", q.pristine);
        q.saves = fuzz_saves_without_dump("sample_game_saves");
        fuzz_empty_folder(q.saves);
        fuzz_saves_without_dump("sample_game_saves");
        FuzzScope scope(q.saves, 0);
        try {
            if (!boot_sample(q.image, q.why)) return q;
            int at = 0;
            for (int k = 0; k < kSampleStarts; k++) {
                proc_run_fields(kStartFields[k] - at);
                at = kStartFields[k];
                snapshot_save_memory(q.starts[k]);
                q.start_count = k + 1;
                if (k == 2) q.store = fuzz_read_file(q.saves + "/" + kStoreFile);
            }
        } catch (const FuzzFatal& fatal) {
            q.why = "the healthy sample run failed: " + fatal.message;
        } catch (const FuzzExit&) {
        }
        disc_reset();
        q.ok = q.start_count > 0 && q.why.empty();
        return q;
    }();
    return p;
}

// Writes the damage into the working image; returns where, to undo it.
struct SampleDamage {
    size_t at = 0, size = 0;
};

SampleDamage damage_disc_file(SamplePrepared& p, const char* name, uint32_t offset, const std::vector<uint8_t>& bytes) {
    SampleDamage d;
    if (disc_open_image(p.image.c_str()) != 0) return d;
    const DiscFileEntry* entry = disc_file_lookup(name);
    if (!entry || bytes.empty()) {
        disc_reset();
        return d;
    }
    // Taken before the table is let go.
    const uint64_t lsn = entry->lsn;
    const uint64_t sectors = (static_cast<uint64_t>(entry->size) + 2047) / 2048;
    const uint64_t span = sectors * kSectorBytesFromSubheader;
    disc_reset();
    if (span == 0) return d;
    uint64_t from = offset % span;
    std::FILE* file = std::fopen(p.image.c_str(), "r+b");
    if (!file) return d;
    d.at = lsn * kRawSectorSize;
    d.size = (sectors + 1) * kRawSectorSize;
    // Byte by byte: the damage skips each sector's sync and header.
    for (size_t i = 0; i < bytes.size() && from < span; i++, from++) {
        const uint64_t place =
            (lsn + from / kSectorBytesFromSubheader) * uint64_t{kRawSectorSize} + 16 + from % kSectorBytesFromSubheader;
        if (place >= p.pristine.size()) break;
        if (std::fseek(file, static_cast<long>(place), SEEK_SET) != 0 || std::fputc(bytes[i], file) == EOF) break;
    }
    std::fclose(file);
    return d;
}

void undo_damage(SamplePrepared& p, const SampleDamage& d) {
    if (d.size == 0 || d.at >= p.pristine.size()) return;
    const size_t size = std::min(d.size, p.pristine.size() - d.at);
    std::FILE* file = std::fopen(p.image.c_str(), "r+b");
    const bool undone = file && std::fseek(file, static_cast<long>(d.at), SEEK_SET) == 0 &&
                        std::fwrite(p.pristine.data() + d.at, 1, size, file) == size;
    if (file) std::fclose(file);
    // Damage left behind would reach the next run: start over from the whole image.
    if (!undone) write_image(p.image, p.pristine);
}

// The last run may have ended inside a slice (the game's exit or a fatal
// error is thrown from there); the start it goes back to lies between slices.
void leave_the_last_slice() {
    proc_set_current(nullptr);
    alarm_state.system_routine_depth = 0;
    native_call_state.nested_depth = 0;
}

}  // namespace sample_game_fuzz

std::string fuzz_sample_game(const uint8_t* data, size_t size) {
    using namespace sample_game_fuzz;
    SamplePrepared& p = prepared();
    if (!p.ok) return p.why;
    FuzzInput input(data, size);
    const uint8_t pick = input.u8();
    const size_t what = pick & 0x0F;
    const int start = ((pick >> 4) & 7) % p.start_count;
    const bool interp = (pick & 0x80) != 0;
    const uint32_t offset = input.u32();
    const std::vector<uint8_t> bytes = input.rest();

    FuzzScope scope(p.saves, 0);
    // The store as the healthy run left it, or damaged.
    std::vector<uint8_t> store = p.store;
    if (what >= kDiscDamaged && !bytes.empty()) {
        const size_t from = store.empty() ? 0 : offset % (store.size() + 1);
        if (store.size() < from + bytes.size()) store.resize(from + bytes.size());
        std::memcpy(store.data() + from, bytes.data(), bytes.size());
    }
    fuzz_write_file(p.saves + "/" + kStoreFile, store.data(), store.size());
    const SampleDamage damage = what < kDiscDamaged ? damage_disc_file(p, kDamaged[what], offset, bytes) : SampleDamage{};

    std::string broken;
    try {
        if (disc_open_image(p.image.c_str()) != 0) {
            broken = "the damaged sample disc does not open";
        } else if ((leave_the_last_slice(), snapshot_restore_memory(p.starts[start])) != 0) {
            broken = "a start of the healthy run does not restore";
        } else {
            dispatch_state.interp_all = interp ? 1 : 0;
            proc_run_fields(kSampleFields);
        }
    } catch (const FuzzFatal& fatal) {
        if (!fuzz_program_fault(fatal.message)) broken = "fatal error: " + fatal.message;
    } catch (const FuzzExit&) {
    }
    disc_reset();
    undo_damage(p, damage);
    return broken;
}
