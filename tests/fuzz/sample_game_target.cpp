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
// The healthy run plays with pointer input (kSampleHealthyScript: a new game
// typed, saved and loaded, the item screen, the scenes walked), so that it
// reads every data file and the store; a run from one of its starts replays
// the same input from there.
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
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "base/host.h"
#include "disc/cdfm.h"
#include "disc/image.h"
#include "frontend/hooks.h"
#include "frontend/input.h"
#include "frontend/snapshot.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/module_map.h"
#include "os9/boot.h"
#include "os9/clock.h"
#include "os9/module_dir.h"
#include "os9/nvr.h"
#include "os9/nvr_files.h"
#include "os9/path.h"
#include "os9/system_calls.h"
#include "video/pointer_input.h"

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
    // The game's whole table, whatever an earlier test of this process
    // left: the runs from the healthy run's starts dispatch over it too.
    dispatch_build_table();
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
    void add_store() {
        if (reads->empty() || reads->back().field != field || reads->back().file != kSampleStoreRead)
            reads->push_back({field, kSampleStoreRead, 0, 0});
    }

    // The real-time play followed since its SS_Play: its file, and the
    // first sector it passed that is not noted yet. A play that stops
    // keeps its next sector, so what it read is known exactly.
    int32_t play_file = -1;
    int32_t play_noted = 0;
    void note_play() {
        const int32_t next = cdfm_state.play.next_sector;
        if (play_file >= 0 && next > play_noted && play_noted >= 0)
            add(play_file, static_cast<uint32_t>(play_noted), static_cast<uint32_t>(next - 1));
        play_noted = next;
    }
    void follow_play() {
        const CdPlayState& play = cdfm_state.play;
        const bool known = play.active && play.slot >= 0 && play.slot < kOpenFileSlots;
        play_file = known ? cdfm_state.slots[play.slot].file_index : -1;
        play_noted = play.next_sector;
    }
};
ReadNotes read_notes;

// The healthy run's script as the pointer input of each field: what the
// program's front end polls after a field is the next field's input.
// Both host-side, never in a snapshot; put back when the run ends.
struct ScriptedInput {
    InputState saved_state = input_state;
    PointerInput saved_pointer = pointer_input;
    ScriptedInput() {
        input_reset();
        input_parse_script(kSampleHealthyScript);
    }
    ~ScriptedInput() {
        input_state = saved_state;
        pointer_input = saved_pointer;
    }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;
    void before(int field) {
        PointerInput input{};
        if (field > 0) input_apply_script(input, static_cast<uint64_t>(field - 1));
        pointer_input = input;
    }
};

// Whether an open path is the game's store file.
bool is_store_path(const PathRecord& path) {
    if (path.type != kPathStorage) return false;
    std::string name = "nvr_";
    for (size_t i = 0; i < sizeof path.name && path.name[i]; i++)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(path.name[i])));
    const size_t device = name.find("/nvr/");
    return device == 4 && name.erase(4, 5) == kSampleStoreFile;
}

// The kernel's system calls, watched in the healthy run: each read of a
// disc file notes the sectors its position passed over (however short the
// file's time open), each read of the store file that it was read, and
// each SS_Play what the play before it passed and which play follows.
uint32_t (*kernel_trap0)(uint32_t, uint32_t) = nullptr;
constexpr uint32_t kReadCall = 0x89, kReadLineCall = 0x8B, kSetStatusCall = 0x8E, kPlayCode = 0x2D;

uint32_t noting_trap0(uint32_t code, uint32_t next) {
    const bool read = code == kReadCall || code == kReadLineCall;
    const bool set_status = code == kSetStatusCall;
    const PathRecord* path = read || set_status ? path_lookup(static_cast<uint32_t>(cpu.d[0]) & 0xFFFF) : nullptr;
    const bool disc_file = path && path->type == kPathDiscFile && path->disc_slot >= 0 &&
                           path->disc_slot < kOpenFileSlots;
    const bool play = disc_file && set_status && (static_cast<uint32_t>(cpu.d[1]) & 0xFFFF) == kPlayCode;
    const int slot = disc_file ? path->disc_slot : 0;
    const int32_t file = cdfm_state.slots[slot].file_index;
    const uint32_t from = cdfm_state.slots[slot].position;
    const bool store = read && path && is_store_path(*path);
    if (play) read_notes.note_play();
    const uint32_t result = kernel_trap0(code, next);
    const OpenFileSlot& after = cdfm_state.slots[slot];
    if (read && disc_file && after.file_index == file && after.position > from)
        read_notes.add(file, from / kSectorDataSize, (after.position - 1) / kSectorDataSize);
    if (store) read_notes.add_store();
    if (play) read_notes.follow_play();
    return result;
}

// The store file changes only where the store says so: the healthy run
// reads it again after such a field, not after every field.
bool store_changed = false;
void note_store_change() { store_changed = true; }

// Puts back the hooks the healthy run watches through.
struct HealthyHooks {
    uint32_t (*trap0)(uint32_t, uint32_t) = machine_trap0;
    void (*change)() = nvr_host_event_ahead;
    HealthyHooks() {
        kernel_trap0 = machine_trap0;
        machine_trap0 = noting_trap0;
        nvr_host_event_ahead = note_store_change;
    }
    ~HealthyHooks() {
        machine_trap0 = trap0;
        nvr_host_event_ahead = change;
    }
    HealthyHooks(const HealthyHooks&) = delete;
    HealthyHooks& operator=(const HealthyHooks&) = delete;
};

// Data modules (the stream directory, the resource tree, the scripts) are
// loaded whole by name.
int noting_module_reader(const char* name, uint8_t** bytes, uint32_t* size) {
    const int result = disc_read_named_file(name, bytes, size);
    if (const DiscFileEntry* entry = result == 0 ? disc_file_lookup(name) : nullptr)
        read_notes.add(disc_file_index(entry), 0, UINT32_MAX);
    return result;
}

// Notes what the real-time play passed in the field between `before` and
// `after` (the reads through paths are noted as they are made); true when
// the field opened a file.
bool note_field(const CdfmState& before, const CdfmState& after) {
    read_notes.note_play();
    bool opened = false;
    for (int i = 0; i < kOpenFileSlots; i++) {
        const OpenFileSlot& b = before.slots[i];
        const OpenFileSlot& a = after.slots[i];
        opened = opened || (a.in_use && (!b.in_use || a.file_index != b.file_index));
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
    // time nor at a start an earlier run left chosen (the game seeds its
    // random numbers from it): a run from a start goes as the healthy run
    // went, and a finding replays.
    host_state.headless = true;
    host_state.game_time_start = kOs9HeadlessEpoch;
    try {
        if (!boot_sample(q.image, q.why)) return q;
        q.expected_a6 = dispatch_state.expected_a6;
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
        HealthyHooks hooks;
        ScriptedInput input;
        read_notes.follow_play();

        // Field by field: a snapshot before a field that reads, unless one
        // was kept less than kSampleSnapshotGap fields before (the snapshot
        // is taken only where it may be kept).
        SnapshotStream scratch{}, last{};
        std::vector<uint8_t> store;
        bool store_present = read_store(q, store);
        for (int field = 0; field < kSampleHealthyFields; field++) {
            const CdfmState before = cdfm_state;
            read_notes.field = field;
            const bool may_keep = q.starts.empty() || q.startup_field < 0 ||
                                  field - q.starts.back().field >= kSampleSnapshotGap;
            if (may_keep) snapshot_save_memory(scratch);
            const size_t had = q.reads.size();
            input.before(field);
            store_changed = false;
            proc_run_fields(1);
            const bool opened = note_field(before, cdfm_state);
            if (opened && q.startup_field < 0) q.startup_field = field;
            // Before the start-up's opens always: a run of damage read there
            // starts from it.
            const bool due = q.starts.empty() || field - q.starts.back().field >= kSampleSnapshotGap ||
                             field == q.startup_field;
            if ((q.reads.size() > had && due) || q.starts.empty()) {
                if (!sample_keep_start(q, field, scratch, last)) break;
                q.starts.back().store_present = store_present;
                q.starts.back().store = store;
                std::swap(scratch, last);
            }
            if (store_changed) store_present = read_store(q, store);
        }
        snapshot_stream_free(scratch);
        snapshot_stream_free(last);
        read_store(q, q.store);
    } catch (const FuzzFatal& fatal) {
        q.why = "the healthy sample run failed: " + fatal.message;
    } catch (const FuzzExit&) {
    }
    read_notes.reads = nullptr;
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
    HealthyStart start{field, snapshot.size, p.starts.size() % kSampleKeyEvery == 0, {}, {}, false, {}};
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
    const std::vector<int> fields = fields_reading(p, file ? file->index : kSampleStoreRead, sector);
    if (fields.empty()) {
        // What the healthy run never read: from the start-up, which opens
        // the streams.
        const int startup = std::max(p.startup_field, 0);
        return run_through(p, startup, startup);
    }
    // A picture or a resource is taken in when its buffer is full, which
    // may be many fields after the damaged sector came: a long run goes on
    // until the healthy run read the end of the record.
    const int field = fields[static_cast<size_t>(pick) % fields.size()];
    if (!file || !to_record_end) return run_through(p, field, field);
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

std::string sample_game_run(HealthyRun& p, const DamagedRun& run, bool interp, SnapshotStream* after,
                            std::vector<HealthyRead>* reads) {
    using namespace sample_game_fuzz;
    std::string broken;
    try {
        // Tests that ran in this process since the healthy run may have left
        // tables of their own (a dispatch table of a few routines, another
        // module's data area): the start runs over the game's table, bound
        // again to the module its memory holds, as after the healthy boot.
        // So may their devices (a device table with a recording audio
        // device of its own) and their storage device (the store file held
        // back for the run, a failure noted against it, its bytes known):
        // the start runs over the program's devices and meets the store as
        // the healthy run, which began at a boot, met it.
        dispatch_build_table();
        front_register_devices();
        nvr_files_reset();
        if (disc_open_image(p.image.c_str()) != 0) {
            broken = "the damaged sample disc does not open";
        } else if (!sample_assemble_start(p, static_cast<size_t>(run.start)) ||
                   (proc_abandon_slice(), snapshot_restore_memory(p.scratch)) != 0) {
            broken = "a start of the healthy run does not restore";
        } else {
            dispatch_state.expected_a6 = p.expected_a6;
            dispatch_state.interp_all = 0;
            module_map_attach();
            dispatch_state.interp_all = interp ? 1 : 0;
            module_read_disc_file = disc_read_named_file;
            host_state.headless = true;
            host_state.game_time_start = kOs9HeadlessEpoch;  // as the healthy run's
            // Field by field, with the input the healthy run had.
            ScriptedInput input;
            std::optional<HealthyHooks> hooks;
            if (reads) {
                hooks.emplace();
                read_notes.reads = reads;
                module_read_disc_file = noting_module_reader;
                read_notes.follow_play();
            }
            const int from = p.starts[static_cast<size_t>(run.start)].field;
            for (int field = 0; field < run.fields; field++) {
                input.before(from + field);
                read_notes.field = from + field;
                proc_run_fields(1);
                if (reads) read_notes.note_play();
            }
            if (after) snapshot_save_memory(*after);
        }
    } catch (const FuzzFatal& fatal) {
        if (!fuzz_program_fault(fatal.message)) broken = "fatal error: " + fatal.message;
    } catch (const FuzzExit&) {
    }
    read_notes.reads = nullptr;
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
    // Damage to the store is done to the one the run's start had, or where
    // it had none, to the one the healthy run left.
    const HealthyStart& start = p.starts[static_cast<size_t>(run.start)];
    std::vector<uint8_t> store = start.store_present ? start.store : p.store;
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
