// Snapshot files: the input is a file as the quick-save slots and
// --load-state read it (the seeds carry no trailer, see below). It is loaded over a booted kernel with every device
// and the programs' disc. A file the load refuses must leave the machine
// exactly as it was; one it takes runs two fields on the interpreter, where
// it may meet the fatal errors that a faulty program meets.
#include <cstring>
#include <string>
#include <vector>

#include "base/snapshot_stream.h"
#include "disc/image.h"
#include "frontend/snapshot.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "machine/cpu_state.h"
#include "os9/boot.h"
#include "os9/clock.h"

namespace {

constexpr int kFieldsAfterLoad = 2;

// The machine before and after a refused load, compared byte for byte.
SnapshotStream before{}, after{};

bool same_machine() {
    return before.size == after.size && std::memcmp(before.data, after.data, before.size) == 0;
}

}  // namespace

std::string fuzz_snapshot(const uint8_t* data, size_t size) {
    static const std::string saves = fuzz_saves_without_dump("snapshot_saves");
    static const std::string file = fuzz_folder("snapshot") + "/input.snap";
    FuzzScope scope(saves, 0);
    std::string broken;
    try {
        if (!fuzz_boot_for_programs()) return "the snapshot target's disc does not open";
        timer_init();
        fuzz_write_file(file, data, size);
        snapshot_save_memory(before);
        const int result = snapshot_load_file(file);
        if (result == kSnapshotOk) {
            proc_run_fields(kFieldsAfterLoad);
        } else if (result == kSnapshotRefused || result == kSnapshotUnavailable) {
            snapshot_save_memory(after);
            if (!same_machine()) broken = "a refused snapshot changed the machine";
        } else {
            broken = "snapshot load returned " + std::to_string(result);
        }
    } catch (const FuzzFatal& fatal) {
        if (!fuzz_program_fault(fatal.message)) broken = "fatal error: " + fatal.message;
    } catch (const FuzzExit&) {
    }
    disc_reset();
    return broken;
}

std::vector<uint8_t> fuzz_snapshot_seed(const std::vector<uint8_t>& program, int fields) {
    static const std::string saves = fuzz_saves_without_dump("snapshot_seed_saves");
    const std::string file = fuzz_folder("snapshot") + "/seed.snap";
    FuzzScope scope(saves, 0);
    std::vector<uint8_t> bytes;
    try {
        if (!fuzz_boot_for_programs()) return bytes;
        os9_load_main_module(program.data(), static_cast<uint32_t>(program.size()));
        timer_init();
        proc_run_fields(fields);
        if (snapshot_save_file(file) == kSnapshotOk) bytes = fuzz_read_file(file);
        // Without the trailer: its checksum would refuse nearly every
        // mutation before the payload's checks, which are what is fuzzed. A
        // file without one loads as those written before it existed.
        if (bytes.size() >= kSnapshotHeaderSize + kSnapshotTrailerSize) bytes.resize(bytes.size() - kSnapshotTrailerSize);
    } catch (const FuzzFatal&) {
    } catch (const FuzzExit&) {
    }
    disc_reset();
    return bytes;
}
