/*
 * Keeps the table of devices, each an entry of optional handlers, and passes kernel work on to
 * them. Registration indexes an entry by path type and stops the program on clashing name
 * prefixes; lookups then find a device by type, by name or as the taker of bare names. The timer
 * service asks for the next event time and drives the catch-up, sector and field handlers, which
 * run in registration order.
 */
#include "os9/device.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "os9/clock.h"

namespace {

DeviceEntry devices[kMaxDevices];
int device_count = 0;
int by_type[kMaxPathTypes];  // index into devices, -1 for none

bool starts_with(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

}  // namespace

void device_table_reset() {
    device_count = 0;
    std::fill(std::begin(by_type), std::end(by_type), -1);
}

void device_register(const DeviceEntry& entry) {
    // Before the first registration by_type may hold zeros, which would pass for index 0, so it is
    // filled with -1 here even if device_table_reset was not called.
    if (device_count == 0) std::fill(std::begin(by_type), std::end(by_type), -1);
    if (entry.path_type == 0 || entry.path_type >= kMaxPathTypes)
        fatal_error("device %s: path type %u out of range", entry.name, entry.path_type);
    // Registering a path type again replaces its entry in place and keeps its position in the
    // order.
    int index = by_type[entry.path_type];
    if (index < 0) {
        if (device_count == kMaxDevices) fatal_error("device table full at %s", entry.name);
        index = device_count++;
        by_type[entry.path_type] = index;
    }
    devices[index] = entry;
    // Names are classified by the first prefix that matches, in registration
    // order: a prefix that starts with an earlier device's prefix never would.
    for (int i = 0; i < device_count; i++) {
        if (i == index) continue;
        // Order goes by table index, since a replaced entry may sit before others. With "/t"
        // first, a later "/t1" is refused; with "/t1" first, both are accepted. Equal prefixes
        // clash either way.
        const DeviceEntry& earlier = i < index ? devices[i] : entry;
        const DeviceEntry& later = i < index ? entry : devices[i];
        for (const char* first : earlier.prefixes)
            for (const char* second : later.prefixes)
                if (first && second && starts_with(second, first))
                    fatal_error("device %s: prefix '%s' is hidden by '%s' of %s", later.name, second, first,
                                earlier.name);
    }
}

const DeviceEntry* device_for_type(uint32_t path_type) {
    if (device_count == 0 || path_type >= kMaxPathTypes || by_type[path_type] < 0) return nullptr;
    return &devices[by_type[path_type]];
}

const DeviceEntry* device_for_name(const char* lowered, const char** rest) {
    for (int i = 0; i < device_count; i++)
        for (const char* prefix : devices[i].prefixes) {
            if (!prefix || !starts_with(lowered, prefix)) continue;
            // One slash after the prefix is dropped: "/nil/a" leaves "a" and "/nil" an empty
            // string. The result points into the caller's text, and without a match it is not set.
            const char* after = lowered + std::strlen(prefix);
            *rest = *after == '/' ? after + 1 : after;
            return &devices[i];
        }
    return nullptr;
}

const DeviceEntry* device_for_bare_names() {
    for (int i = 0; i < device_count; i++)
        if (devices[i].takes_bare_names) return &devices[i];
    return nullptr;
}

void device_reset_all() {
    for (int i = 0; i < device_count; i++)
        if (devices[i].reset) devices[i].reset();
}

int64_t device_next_event_time() {
    int64_t earliest = kForever;
    for (int i = 0; i < device_count; i++)
        if (devices[i].next_event_time) earliest = std::min(earliest, devices[i].next_event_time());
    return earliest;
}

bool device_catch_up(int64_t clock) {
    bool worked = false;
    for (int i = 0; i < device_count; i++) {
        const DeviceEntry& d = devices[i];
        // A device is caught up at most once per call. timer_service repeats while this returns
        // true, so catch_up must in the end move the next event time past the clock or that loop
        // never finishes.
        if (!d.next_event_time || !d.catch_up || clock < d.next_event_time()) continue;
        d.catch_up();
        worked = true;
    }
    return worked;
}

void device_sector_work() {
    for (int i = 0; i < device_count; i++)
        if (devices[i].sector_work) devices[i].sector_work();
}

void device_field_work() {
    for (int i = 0; i < device_count; i++)
        if (devices[i].field_work) devices[i].field_work();
}

void device_disc_audio(const uint8_t* raw_sector) {
    for (int i = 0; i < device_count; i++)
        if (devices[i].disc_audio) {
            // Only the first registered device with this handler gets the sector.
            devices[i].disc_audio(raw_sector);
            return;
        }
}
