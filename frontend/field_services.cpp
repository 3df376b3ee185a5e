#include "frontend/field_services.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "frontend/field_pacing.h"
#include "base/host.h"
#include "base/log.h"
#include "frontend/input.h"
#include "frontend/options.h"
#include "machine/memory.h"
#include "os9/memory_pool.h"
#include "video/frame_buffer.h"

// The field copy is taken from the video frame buffer once per field (black
// while there is none); the first field always reports the watched byte.
FieldServiceState field_state;

static void resolve_unset_display_choices() {
    const int fallback = host_headless ? 0 : 1;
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
    FILE* file = std::fopen(host_join_path(host_saves_folder, name).c_str(), "wb");
    if (!file) return;
    const uint32_t used = mem_pool_state.high_water < kMemorySize ? mem_pool_state.high_water : kMemorySize;
    std::fwrite(emulated_memory, 1, used, file);
    std::fclose(file);
}

static void copy_frame_buffer() {
    static_assert(kFieldWidth == kFrameWidth && kFieldHeight == kFrameHeight, "the field copy is a frame");
    if (video_frame_buffer) std::memcpy(field_state.field_copy, video_frame_buffer, sizeof field_state.field_copy);
}

void front_field() {
    field_state.service_field += 1;
    resolve_unset_display_choices();

    // A pending --load-state is loaded here once snapshots exist.
    input_poll();
    // The queued function keys are served here once the hot keys exist.

    watch_memory_byte();
    dump_used_memory();

    // Run-ahead (save, run further fields muted, restore) goes here once
    // snapshots exist. Until the sprite tracker exists, the field time is the
    // service field number.
    copy_frame_buffer();
    const double field_time = static_cast<double>(field_state.service_field);

    front_count_field(field_state.field_copy, kFieldWidth, kFieldHeight);
    present_pace_field(field_time);
}

const uint32_t* front_field_picture() { return field_state.field_copy; }

void front_field_services_reset() {
    field_state.service_field = 0;
    field_state.watch_reported = 0;
    field_state.watch_last_seen = 0;
    std::fill(std::begin(field_state.field_copy), std::end(field_state.field_copy), 0u);
}
