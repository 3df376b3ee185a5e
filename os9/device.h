// The table of devices that I/O paths lead to. The layers above the kernel
// register their devices at start; the path layer gives a path the type of
// the device whose name prefix opens it and routes every later call on the
// path to that device's handlers, and the timer service runs the devices'
// timed work. The kernel itself knows no device by name.
#pragma once
#include <cstdint>

struct PathRecord;

constexpr int kMaxDevices = 16;
constexpr int kMaxDevicePrefixes = 4;
constexpr uint32_t kMaxPathTypes = 16;

// One device. Handlers return 0 or an OS-9 error number and take their
// further arguments from the CPU registers; a handler left null means the
// default noted beside it.
struct DeviceEntry {
    const char* name = nullptr;  // for messages
    uint32_t path_type = 0;      // the PathType of its paths (one entry per type)
    // Lower-case starts of the names that open it, tested in the order the
    // devices were registered; unused places are null.
    const char* prefixes[kMaxDevicePrefixes] = {};
    // A device of files: open takes the rest of the name after the prefix
    // (and one "/"); the prefix alone gives a path of type `device_type`.
    bool takes_file_names = false;
    bool takes_bare_names = false;  // also opens names without a leading "/"
    uint32_t device_type = 0;
    bool driver_subroutines = false;  // serves set-status 0x5A and the driver subroutine functions
    // Its paths name one of this many slots of its own (PathRecord::disc_slot);
    // 0 when they name none. A restored path must name one that exists.
    int32_t slot_count = 0;

    // null: nothing to open
    int (*open)(PathRecord& path, const char* file_name, uint32_t mode, bool create) = nullptr;
    // Run when a path closes (for a device with slots, the last path naming
    // its slot); null: nothing. 0 or an OS-9 error, which is the close's
    // (the path is closed all the same).
    int (*close)(PathRecord& path) = nullptr;
    // count: in the bytes asked for, out the bytes moved (D1 on success).
    int (*read)(PathRecord& path, uint32_t address, uint32_t* count, bool line) = nullptr;   // null: end of file
    int (*write)(PathRecord& path, uint32_t address, uint32_t* count, bool line) = nullptr;  // null: nothing written
    void (*seek)(PathRecord& path, uint32_t position) = nullptr;                            // null: nothing
    int (*getstat)(PathRecord& path, uint32_t code) = nullptr;                              // null: bad path
    int (*setstat)(PathRecord& path, uint32_t code) = nullptr;                              // null: bad path

    void (*reset)() = nullptr;  // back to the state at start
    // Timed work, run by the timer service in this order in every round: the
    // work due at the device's next event (which the deadline takes into
    // account), the CD sector period's and the video field's.
    int64_t (*next_event_time)() = nullptr;
    void (*catch_up)() = nullptr;
    void (*sector_work)() = nullptr;
    void (*field_work)() = nullptr;  // in registration order
    void (*disc_audio)(const uint8_t* raw_sector) = nullptr;  // audio sectors that real-time play hands on
};

// Adds a device, or replaces the one registered for its path type in its
// place. A prefix that an earlier device's prefix already starts could never
// be reached: that is fatal.
void device_register(const DeviceEntry& entry);
// Forgets every device (tests).
void device_table_reset();

// The device of a path type, or none.
const DeviceEntry* device_for_type(uint32_t path_type);
// The device whose prefix starts `lowered` (the first in registration order),
// or none; `rest` gets what follows the prefix and one "/".
const DeviceEntry* device_for_name(const char* lowered, const char** rest);
// The device that opens names without a leading "/", or none.
const DeviceEntry* device_for_bare_names();

// Runs every device's reset.
void device_reset_all();
// The timer service's work, each over all devices in registration order.
int64_t device_next_event_time();  // the earliest, kForever when none
bool device_catch_up(int64_t clock);  // runs the work due by then; true when any ran
void device_sector_work();
void device_field_work();
// Hands an audio sector of real-time play to the device that takes them;
// dropped when none does.
void device_disc_audio(const uint8_t* raw_sector);
