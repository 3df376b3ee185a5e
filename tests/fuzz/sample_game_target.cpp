// The sample game on damaged data: the input damages one of the sample
// disc's data files (the stream directory, the piece groups' resource tree,
// the scene scripts, the display configuration or one of the real-time
// files, whose sectors carry the entry trees, pictures and scene resources)
// or the game's saved-game store file, and the game runs from the healthy
// run's last snapshot before it reads the damaged place until a few fields
// after it (or after its record's end), translated or on the interpreter.
// Whatever the data holds, the run ends at its field count or with the
// game's own end, and meets no fatal error but those a faulty program meets.
//
// Input: byte 0 picks what is damaged (low four bits, kSampleDamaged), which
// of the healthy run's reads of the damaged place the run goes through (bits
// 4-5), a long run (bit 6: on until the damaged record's end came, for what
// the game takes in only then) and the interpreter (bit 7); a 32-bit offset
// into what is damaged; then the bytes written over it there. A disc file's
// bytes are its sectors from their subheaders on (2336 a sector), so
// subheaders (channels, end-of-record marks) are damaged too.
//
// The healthy run is played once per process (sample_game_prepare), before
// the fuzzer times its first input: at a few milliseconds a field under the
// sanitizers it takes seconds, a damaged run takes a handful of fields.
#include "fuzz/sample_game_plan.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "base/host.h"
#include "disc/cdfm.h"
#include "disc/image.h"
#include "frontend/snapshot.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "machine/dispatch.h"
#include "machine/module_map.h"
#include "os9/boot.h"
#include "os9/clock.h"
#include "os9/module_dir.h"

std::string fuzz_sample_disc_path;

// Named, since the test program's unity build joins this file with others.
namespace sample_game_fuzz {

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

// The store file, and whether there is one.
bool read_store(const HealthyRun& p, std::vector<uint8_t>& bytes) {
    const std::string path = p.saves + "/" + kSampleStoreFile;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    bytes = fuzz_read_file(path);
    return true;
}

// What the healthy run reads, field by field.
struct ReadNotes {
    std::vector<uint32_t> sectors_of;  // of each file of the disc's table
    std::vector<HealthyRead>* reads = nullptr;
    int field = 0;

    void add(int32_t file, uint32_t first, uint32_t last) {
        if (file < 0 || static_cast<size_t>(file) >= sectors_of.size() || sectors_of[file] == 0) return;
        const uint32_t count = sectors_of[file];
        if (count <= kSampleWholeFileSectors) first = 0, last = count - 1;
        if (first >= count) return;
        reads->push_back({field, file, first, std::min(last, count - 1)});
    }
};
ReadNotes read_notes;

// Data modules (the stream directory, the resource tree, the scripts) are
// loaded whole by name.
int noting_module_reader(const char* name, uint8_t** bytes, uint32_t* size) {
    const int result = disc_read_named_file(name, bytes, size);
    if (const DiscFileEntry* entry = result == 0 ? disc_file_lookup(name) : nullptr)
        read_notes.add(disc_file_index(entry), 0, UINT32_MAX);
    return result;
}

// The sectors that the field between `before` and `after` read through the
// open files: a short move forward (a read; a file opened in the field moved
// from its start), or else the sector a position moved to (a seek, perhaps
// with a read after it); and what the real-time play passed.
// True when the field opened a file.
bool note_reads(const CdfmState& before, const CdfmState& after) {
    bool opened = false;
    for (int i = 0; i < kOpenFileSlots; i++) {
        const OpenFileSlot& b = before.slots[i];
        const OpenFileSlot& a = after.slots[i];
        const bool reopened = a.in_use && (!b.in_use || a.file_index != b.file_index);
        opened = opened || reopened;
        if (!reopened && a.position == b.position) continue;
        const uint32_t was = reopened ? 0 : b.position;
        const uint32_t from = a.position > was && a.position - was <= kSampleReadBytes ? was : a.position;
        const uint32_t to = a.position > from ? a.position - 1 : from;
        read_notes.add(a.file_index, from / kSectorDataSize, to / kSectorDataSize);
    }
    const CdPlayState& bp = before.play;
    const CdPlayState& ap = after.play;
    if (ap.active || (bp.active && !ap.active)) {
        const CdPlayState& play = ap.active ? ap : bp;
        const bool same = bp.active && ap.active && bp.slot == ap.slot && bp.pcb_address == ap.pcb_address;
        const int32_t from = same ? bp.next_sector : (ap.active ? ap.next_sector : bp.next_sector);
        const int32_t to = ap.active ? ap.next_sector : bp.end_sector;
        if (from >= 0 && to > from && play.slot >= 0 && play.slot < kOpenFileSlots)
            read_notes.add(after.slots[play.slot].file_index, static_cast<uint32_t>(from),
                           static_cast<uint32_t>(to - 1));
    }
    return opened;
}

HealthyRun make_prepared() {
    HealthyRun q;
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
    // The game's calendar starts at the headless epoch, not at the host's
    // time: a run from a start goes as the healthy run went, and a finding
    // replays.
    host_state.headless = true;
    try {
        if (!boot_sample(q.image, q.why)) return q;
        // Each damaged file's place on the disc, in the sectors the runs count.
        for (size_t k = 0; k < kSampleDiscFiles; k++) {
            const DiscFileEntry* entry = disc_file_lookup(kSampleDamaged[k]);
            q.files[k].index = entry ? disc_file_index(entry) : -1;
            q.files[k].lsn = entry ? entry->lsn : 0;
            q.files[k].sectors = entry ? (entry->size + kSectorDataSize - 1) / kSectorDataSize : 0;
        }
        read_notes.reads = &q.reads;
        read_notes.sectors_of.assign(static_cast<size_t>(std::max(disc_file_count(), 0)), 0);
        for (size_t i = 0; i < read_notes.sectors_of.size(); i++)
            if (const DiscFileEntry* entry = disc_file_at(static_cast<int>(i)))
                read_notes.sectors_of[i] = (entry->size + kSectorDataSize - 1) / kSectorDataSize;
        module_read_disc_file = noting_module_reader;

        // Field by field: a snapshot before a field that reads, unless one
        // was kept less than kSampleSnapshotGap fields before.
        SnapshotStream scratch{}, last{};
        for (int field = 0; field < kSampleHealthyFields; field++) {
            const CdfmState before = cdfm_state;
            read_notes.field = field;
            snapshot_save_memory(scratch);
            std::vector<uint8_t> store;
            const bool store_present = read_store(q, store);
            const size_t had = q.reads.size();
            proc_run_fields(1);
            const bool opened = note_reads(before, cdfm_state);
            if (opened && q.startup_field < 0) q.startup_field = field;
            // Before the start-up's opens always: a run of damage read there
            // starts from it.
            const bool due = q.starts.empty() || field - q.starts.back().field >= kSampleSnapshotGap ||
                             field == q.startup_field;
            if ((q.reads.size() > had && due) || q.starts.empty()) {
                if (!sample_keep_start(q, field, scratch, last)) break;
                q.starts.back().store_present = store_present;
                q.starts.back().store = std::move(store);
                std::swap(scratch, last);
            }
        }
        snapshot_stream_free(scratch);
        snapshot_stream_free(last);
        read_store(q, q.store);
    } catch (const FuzzFatal& fatal) {
        q.why = "the healthy sample run failed: " + fatal.message;
    } catch (const FuzzExit&) {
    }
    disc_reset();
    q.ok = !q.starts.empty() && q.why.empty();
    return q;
}

// Writes the damage into the working image; returns where, to undo it.
struct DamageDone {
    size_t at = 0, size = 0;
};

DamageDone damage_disc_file(HealthyRun& p, const DamagedFile& file, uint32_t from, const std::vector<uint8_t>& bytes) {
    DamageDone d;
    const uint64_t span = uint64_t{file.sectors} * kSampleSectorBytes;
    if (bytes.empty() || from >= span) return d;
    std::FILE* image = std::fopen(p.image.c_str(), "r+b");
    if (!image) return d;
    // Byte by byte: the damage skips each sector's sync and header.
    size_t first = SIZE_MAX, last = 0;
    for (size_t i = 0; i < bytes.size() && from < span; i++, from++) {
        const uint64_t place = (file.lsn + from / kSampleSectorBytes) * uint64_t{kRawSectorSize} + 16 +
                               from % kSampleSectorBytes;
        if (place >= p.pristine.size()) break;
        if (std::fseek(image, static_cast<long>(place), SEEK_SET) != 0 || std::fputc(bytes[i], image) == EOF) break;
        first = std::min<size_t>(first, place);
        last = std::max<size_t>(last, place);
    }
    std::fclose(image);
    if (first <= last) d = {first, last - first + 1};
    return d;
}

void undo_damage(HealthyRun& p, const DamageDone& d) {
    if (d.size == 0 || d.at >= p.pristine.size()) return;
    const size_t size = std::min(d.size, p.pristine.size() - d.at);
    std::FILE* file = std::fopen(p.image.c_str(), "r+b");
    const bool undone = file && std::fseek(file, static_cast<long>(d.at), SEEK_SET) == 0 &&
                        std::fwrite(p.pristine.data() + d.at, 1, size, file) == size;
    if (file) std::fclose(file);
    // Damage left behind would reach the next run: start over from the whole image.
    if (!undone) write_image(p.image, p.pristine);
}

// The fields in which the healthy run read `sector` of `file`, in order.
std::vector<int> fields_reading(const HealthyRun& p, int32_t file, uint32_t sector) {
    std::vector<int> fields;
    for (const HealthyRead& read : p.reads)
        if (read.file == file && read.first <= sector && sector <= read.last &&
            (fields.empty() || fields.back() != read.field))
            fields.push_back(read.field);
    return fields;
}

// The sector that ends the record `sector` belongs to, by the healthy
// image's subheaders (end of record or of file), or the file's last.
uint32_t record_end(const HealthyRun& p, const DamagedFile& file, uint32_t sector) {
    constexpr uint8_t kEndOfRecord = 0x01, kEndOfFile = 0x80;
    for (; sector + 1 < file.sectors; sector++) {
        const uint64_t submode = (uint64_t{file.lsn} + sector) * kRawSectorSize + 18;
        if (submode >= p.pristine.size() || (p.pristine[submode] & (kEndOfRecord | kEndOfFile))) break;
    }
    return sector;
}

// A run from the last start at or before `first` on to `last` and a few
// fields more.
DamagedRun run_through(const HealthyRun& p, int first, int last) {
    DamagedRun run;
    while (run.start + 1 < static_cast<int>(p.starts.size()) && p.starts[run.start + 1].field <= first) run.start++;
    run.fields = std::min(std::max(last - p.starts[run.start].field, 0) + 1 + kSampleFieldsAfterRead, kSampleMaxFields);
    return run;
}

}  // namespace sample_game_fuzz

bool sample_keep_start(HealthyRun& p, int field, const SnapshotStream& snapshot, const SnapshotStream& last) {
    HealthyStart start{field, snapshot.size, p.starts.size() % kSampleKeyEvery == 0, {}, {}};
    if (start.key) {
        start.bytes.assign(snapshot.data, snapshot.data + snapshot.size);
    } else {
        for (uint64_t at = 0; at < snapshot.size; at += kSamplePageBytes) {
            const uint64_t length = std::min<uint64_t>(kSamplePageBytes, snapshot.size - at);
            if (at + length <= last.size && std::memcmp(snapshot.data + at, last.data + at, length) == 0) continue;
            start.pages.push_back(static_cast<uint32_t>(at / kSamplePageBytes));
            start.bytes.insert(start.bytes.end(), snapshot.data + at, snapshot.data + at + length);
        }
    }
    if (p.scratch.capacity < snapshot.size && !snapshot_stream_reserve_exact(p.scratch, snapshot.size + (1 << 20)))
        return false;
    p.starts.push_back(std::move(start));
    return true;
}

bool sample_assemble_start(HealthyRun& p, size_t index) {
    if (index >= p.starts.size()) return false;
    size_t key = index;
    while (!p.starts[key].key) key--;
    SnapshotStream& out = p.scratch;
    for (size_t i = key; i <= index; i++) {
        const HealthyStart& start = p.starts[i];
        if (start.size > out.capacity) return false;
        if (start.key) {
            std::memcpy(out.data, start.bytes.data(), start.bytes.size());
        } else {
            size_t from = 0;
            for (uint32_t page : start.pages) {
                const uint64_t at = uint64_t{page} * kSamplePageBytes;
                const size_t length = static_cast<size_t>(std::min<uint64_t>(kSamplePageBytes, start.size - at));
                std::memcpy(out.data + at, start.bytes.data() + from, length);
                from += length;
            }
        }
        out.size = start.size;
    }
    return true;
}

HealthyRun& sample_game_prepared() {
    static HealthyRun p = sample_game_fuzz::make_prepared();
    return p;
}

void sample_game_prepare() { sample_game_prepared(); }

DamagedRun sample_game_plan_run(const HealthyRun& p, size_t what, int pick, uint32_t offset, bool to_record_end) {
    using namespace sample_game_fuzz;
    if (p.starts.empty()) return DamagedRun{};
    const DamagedFile* file = what < kSampleDiscFiles ? &p.files[what] : nullptr;
    const uint64_t span = file ? uint64_t{file->sectors} * kSampleSectorBytes : 0;
    const uint32_t sector = span ? static_cast<uint32_t>(offset % span / kSampleSectorBytes) : 0;
    const std::vector<int> fields = file ? fields_reading(p, file->index, sector) : std::vector<int>{};
    if (fields.empty()) {
        // The store, and what the healthy run was not seen to read, are read
        // as the game starts, with the streams opened (a file opened, read
        // and closed within one field leaves no trace in the open files).
        const int startup = std::max(p.startup_field, 0);
        return run_through(p, startup, startup);
    }
    // A picture or a resource is taken in when its buffer is full, which
    // may be many fields after the damaged sector came: a long run goes on
    // until the healthy run read the end of the record.
    const int field = fields[static_cast<size_t>(pick) % fields.size()];
    if (!to_record_end) return run_through(p, field, field);
    const uint32_t end = record_end(p, *file, sector);
    int last = field;
    for (int later : fields_reading(p, file->index, end))
        if (later >= field) {
            last = later;
            break;
        }
    return run_through(p, field, last);
}

void sample_game_put_store(const HealthyRun& p, const DamagedRun& run, const std::vector<uint8_t>* damaged) {
    const std::string path = p.saves + "/" + kSampleStoreFile;
    const HealthyStart* start = static_cast<size_t>(run.start) < p.starts.size() ? &p.starts[run.start] : nullptr;
    const std::vector<uint8_t>* store = damaged                                ? damaged
                                        : start && start->store_present ? &start->store
                                                                        : nullptr;
    if (store)
        fuzz_write_file(path, store->data(), store->size());
    else
        std::remove(path.c_str());
}

std::string sample_game_run(HealthyRun& p, const DamagedRun& run, bool interp, SnapshotStream* after) {
    std::string broken;
    try {
        if (disc_open_image(p.image.c_str()) != 0) {
            broken = "the damaged sample disc does not open";
        } else if (!sample_assemble_start(p, static_cast<size_t>(run.start)) ||
                   (proc_abandon_slice(), snapshot_restore_memory(p.scratch)) != 0) {
            broken = "a start of the healthy run does not restore";
        } else {
            dispatch_state.interp_all = interp ? 1 : 0;
            module_read_disc_file = disc_read_named_file;
            host_state.headless = true;
            // Field by field, as the healthy run went.
            for (int field = 0; field < run.fields; field++) proc_run_fields(1);
            if (after) snapshot_save_memory(*after);
        }
    } catch (const FuzzFatal& fatal) {
        if (!fuzz_program_fault(fatal.message)) broken = "fatal error: " + fatal.message;
    } catch (const FuzzExit&) {
    }
    disc_reset();
    return broken;
}

std::string fuzz_sample_game(const uint8_t* data, size_t size) {
    using namespace sample_game_fuzz;
    HealthyRun& p = sample_game_prepared();
    if (!p.ok) return p.why;
    FuzzInput input(data, size);
    const uint8_t pick = input.u8();
    const size_t what = pick & 0x0F;
    const bool interp = (pick & 0x80) != 0;
    const uint32_t offset = input.u32();
    const std::vector<uint8_t> bytes = input.rest();
    const DamagedRun run = sample_game_plan_run(p, what, (pick >> 4) & 3, offset, (pick & 0x40) != 0);

    FuzzScope scope(p.saves, 0);
    // Damage to the store is done to the one the healthy run left.
    std::vector<uint8_t> store = p.store;
    if (what >= kSampleDiscFiles) {
        const size_t from = store.empty() ? 0 : offset % (store.size() + 1);
        if (store.size() < from + bytes.size()) store.resize(from + bytes.size());
        if (!bytes.empty()) std::memcpy(store.data() + from, bytes.data(), bytes.size());
    }
    sample_game_put_store(p, run, what >= kSampleDiscFiles ? &store : nullptr);
    DamageDone damage;
    if (what < kSampleDiscFiles && p.files[what].sectors) {
        const DamagedFile& file = p.files[what];
        const uint64_t span = uint64_t{file.sectors} * kSampleSectorBytes;
        damage = damage_disc_file(p, file, static_cast<uint32_t>(offset % span), bytes);
    }

    std::string broken = sample_game_run(p, run, interp, nullptr);
    undo_damage(p, damage);
    return broken;
}
