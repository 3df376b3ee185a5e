#include "frontend/field_services.h"

#include <cstdio>
#include <vector>

#include "frontend/field_pacing.h"
#include "base/host.h"
#include "base/log.h"
#include "base/platform.h"
#include "frontend/options.h"
#include "machine/memory.h"
#include "os9/memory_pool.h"

uint64_t front_service_field = 0;

// The field's picture as pacing and the dumps see it; black until the video
// emulation fills a frame buffer to copy from.
static std::vector<uint32_t> field_copy;
static int32_t watch_last_seen = -1;  // -1: the first field always reports

static void resolve_unset_display_choices() {
    const int fallback = host_headless ? 0 : 1;
    if (command_line.runahead < 0) command_line.runahead = fallback;
    if (command_line.smooth < 0) command_line.smooth = fallback;
}

static void watch_memory_byte() {
    const uint32_t address = command_line.watch_address;
    if (address == 0 || !emulated_memory) return;
    const int32_t now = static_cast<int32_t>(cpu_read8(address));
    if (now == watch_last_seen) return;
    log_message(1, "watch %06x: %02x -> %02x at field %llu", address & kAddressMask,
                static_cast<unsigned>(watch_last_seen) & 0xFF, static_cast<unsigned>(now),
                static_cast<unsigned long long>(front_service_field));
    watch_last_seen = now;
}

static void dump_used_memory() {
    const int every = command_line.ramdump_every;
    if (every <= 0 || front_service_field % static_cast<uint64_t>(every) != 0 || !emulated_memory) return;
    char name[64];
    std::snprintf(name, sizeof name, "ram_%06llu.bin", static_cast<unsigned long long>(front_service_field));
    FILE* file = platform_fopen(host_join_path(host_saves_folder, name), "wb");
    if (!file) return;
    const uint32_t used = mem_high_water < kMemorySize ? mem_high_water : kMemorySize;
    std::fwrite(emulated_memory, 1, used, file);
    std::fclose(file);
}

void front_field() {
    front_service_field += 1;
    resolve_unset_display_choices();
    if (field_copy.empty()) field_copy.assign(static_cast<size_t>(kFieldWidth) * kFieldHeight, 0);

    // A pending --load-state is loaded here once snapshots exist; host input
    // is polled and the queued hot keys are served here once the window and
    // its input exist.

    watch_memory_byte();
    dump_used_memory();

    // Run-ahead (save, run further fields muted, restore) goes here once
    // snapshots exist. Until the video emulation draws fields, the field copy
    // stays black and the field time is the service field number in place of
    // the sprite tracker's.
    const double field_time = static_cast<double>(front_service_field);

    front_count_field(field_copy.data(), kFieldWidth, kFieldHeight);
    present_pace_field(field_time);
}

void front_field_services_reset() {
    front_service_field = 0;
    field_copy.clear();
    watch_last_seen = -1;
}
