#include "frontend/field_services.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "frontend/field_pacing.h"
#include "base/host.h"
#include "base/log.h"
#include "frontend/dump_output.h"
#include "frontend/hotkeys.h"
#include "frontend/input.h"
#include "frontend/options.h"
#include "frontend/settings.h"
#include "frontend/snapshot.h"
#include "machine/hooks.h"
#include "os9/clock.h"
#include "os9/nvr.h"
#include "os9/process.h"
#include "audio/wave_out.h"
#include "machine/memory.h"
#include "os9/memory_pool.h"
#include "video/frame_buffer.h"
#include "video/sprite_interp.h"

// The field copy is taken from the video frame buffer once per field (black
// while there is none); the first field always reports the watched byte.
FieldServiceState field_state;

static void resolve_unset_display_choices() {
    const int fallback = host_state.headless ? 0 : 1;
    if (command_line.runahead < 0) command_line.runahead = fallback;
    if (command_line.smooth < 0) command_line.smooth = fallback;
}

static void watch_memory_byte() {
    const uint32_t address = command_line.watch_address;
    if (address == 0 || !emulated_memory) return;
    const uint32_t now = cpu_read8(address);
    if (field_state.watch_reported && now == field_state.watch_last_seen) return;
    log_message(1, "watch %06x: %02x -> %02x at field %llu", address & kAddressMask,
                field_state.watch_reported ? field_state.watch_last_seen : 0xFFu, now,
                static_cast<unsigned long long>(field_state.service_field));
    field_state.watch_reported = 1;
    field_state.watch_last_seen = now;
}

static void dump_used_memory() {
    const int every = command_line.ramdump_every;
    if (every <= 0 || field_state.service_field % static_cast<uint64_t>(every) != 0 || !emulated_memory) return;
    char name[64];
    std::snprintf(name, sizeof name, "ram_%06llu.bin", static_cast<unsigned long long>(field_state.service_field));
    const uint32_t used = mem_pool_state.high_water < kMemorySize ? mem_pool_state.high_water : kMemorySize;
    std::string path, failure;
    if (dump_output_write(name, {{emulated_memory, used}}, path, failure) || field_state.ramdump_failed) return;
    log_message(1, "dump %s not written: %s; later failures are not logged", path.c_str(), failure.c_str());
    field_state.ramdump_failed = 1;
}

// --load-state takes effect at the first field only.
static void load_pending_state() {
    std::string& path = command_line.load_state_path;
    if (path.empty()) return;
    std::string why;
    const int result = snapshot_load_file(path, &why);
    log_message(1, "--load-state %s: %s", path.c_str(), result == kSnapshotOk ? "ok" : "failed");
    if (result != kSnapshotOk) log_message(1, "%s: %s", path.c_str(), why.c_str());
    path.clear();
}

// The field's picture and the sprites' latest places; the time base of the
// in-between pictures is the sprite tracker's field number.
static double take_field() {
    static_assert(kFieldWidth == kFrameWidth && kFieldHeight == kFrameHeight, "the field copy is a frame");
    if (video_frame_buffer) std::memcpy(field_state.field_copy, video_frame_buffer, sizeof field_state.field_copy);
    field_state.field_picture = field_state.field_copy;
    sprite_interp_fold_update();
    return static_cast<double>(sprite_field_number());
}

// The same without run-ahead: the renderer's buffer holds the field until
// the next one is rendered, so it is shown where it lies (a copy costs as
// much as rendering it).
static double take_field_in_place() {
    field_state.field_picture = video_frame_buffer ? video_frame_buffer : field_state.field_copy;
    sprite_interp_fold_update();
    return static_cast<double>(sprite_field_number());
}

// The program's end, a fatal error or a change to a storage file met in a
// field that run-ahead runs.
struct EndMetAhead {};
[[noreturn]] static void end_met_ahead() { throw EndMetAhead{}; }
static void exit_met_ahead(int) { throw EndMetAhead{}; }
// A line for the player from a field run ahead: that field may never become
// real (the host may let the store be read in the real one), and the one
// that does tells its own.
static void tell_nothing_ahead(const char*) {}

// Shows the picture the machine will show `fields` fields later if the input
// does not change: the machine runs ahead with the log and the sound muted,
// its picture and sprites are kept, and it is put back, so it still advances
// one field at a time. Returns the field time of the picture.
// When the program ends or fails in a field ahead, that field's lines were
// muted: the machine is put back and runs the next `fields` fields for real,
// without run-ahead, so that the end, if it comes, is logged as it happens.
// A storage file about to change, or what the host refused of one about to
// be noted, is met the same way: the put-back machine would otherwise find
// the host file, or the device's note of it (a store held back for the run),
// as the future left them.
static double run_ahead(int fields) {
    static SnapshotStream stream;  // kept for the run: no allocation per field
    snapshot_save_memory(stream);
    log_state.muted = true;
    wave_output.muted = true;
    void (*const host_exit_before)(int) = proc_host_exit;
    proc_host_exit = exit_met_ahead;
    log_state.fatal_ahead = end_met_ahead;
    nvr_host_event_ahead = end_met_ahead;
    void (*const tell_before)(const char*) = machine_tell_player;
    if (tell_before) machine_tell_player = tell_nothing_ahead;
    bool end_met = false;
    double field_time = 0;
    try {
        proc_run_fields(fields);
        field_time = take_field();
    } catch (const EndMetAhead&) {
        end_met = true;
        proc_abandon_slice();
    }
    proc_host_exit = host_exit_before;
    log_state.fatal_ahead = nullptr;
    nvr_host_event_ahead = nullptr;
    machine_tell_player = tell_before;
    log_state.muted = false;
    wave_output.muted = false;
    // Going on from the future would be worse than stopping.
    if (snapshot_restore_memory(stream) != 0) fatal_error("run-ahead: snapshot restore failed");
    if (!end_met) return field_time;
    field_state.runahead_held = fields;
    return take_field();
}

void front_field() {
    field_state.service_field += 1;
    resolve_unset_display_choices();
    load_pending_state();

    // Writes that ended before this field are reported before its keys, so
    // a save begun by this field's key is reported at the next field at the
    // earliest, however fast its write ends.
    front_report_failed_saves();
    settings_retry_at_field();
    input_poll();
    // A quit asked for in this field comes after the keys queued before it:
    // a quick save pressed just before quitting is made, and the program's
    // end waits for its write.
    for (int keys = input_keys_to_serve(); keys > 0; keys--) {
        const int key = input_key_queue_pop();
        if (log_state.level >= 2)
            log_message(2, "key F%d at field %llu", key - kKeyF2 + 2,
                        static_cast<unsigned long long>(pacing_state.counted_fields));
        front_hotkey(key);
    }
    input_end_on_quit_request();

    watch_memory_byte();
    dump_used_memory();

    double field_time = 0;
    if (field_state.runahead_held > 0) {
        field_state.runahead_held -= 1;
        field_time = take_field();
    } else {
        field_time = command_line.runahead > 0 ? run_ahead(command_line.runahead) : take_field_in_place();
    }

    front_count_field(front_field_picture(), kFieldWidth, kFieldHeight);
    present_pace_field(field_time);
}

const uint32_t* front_field_picture() {
    return field_state.field_picture ? field_state.field_picture : field_state.field_copy;
}

void front_field_services_reset() {
    field_state.service_field = 0;
    field_state.watch_reported = 0;
    field_state.watch_last_seen = 0;
    field_state.quick_save_slot = 0;
    field_state.invincible = 0;
    field_state.ramdump_failed = 0;
    dump_output_reset();
    field_state.runahead_held = 0;
    std::fill(std::begin(field_state.latest_save_failed), std::end(field_state.latest_save_failed), uint8_t{0});
    field_state.field_picture = nullptr;
    std::fill(std::begin(field_state.field_copy), std::end(field_state.field_copy), 0u);
}
