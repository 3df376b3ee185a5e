// Non-volatile storage: each file of the "/nvr" device is one host file
// "nvr_<name>" in the saves folder. Host files are opened and closed inside
// every call.
#pragma once
#include <cstdint>
#include <string>

struct PathRecord;

constexpr uint32_t kNvrCapacity = 8192;
constexpr uint32_t kNvrFileOverhead = 64;
// Longest storage file name accepted.
constexpr uint32_t kNvrNameMax = 64;

// Whether a storage file name (already lower-cased) is one this store
// accepts: letters, digits, '_', '-' and '.', not "." or "..", not ending in
// '.', at most kNvrNameMax characters. Anything else could name another host
// file.
bool nvr_name_is_safe(const char* name);
// "<saves>/nvr_<name>"; the name must be safe.
std::string nvr_host_path(const char* name);

// Registers the "/nvr" device.
void nvr_register_device();

uint32_t nvr_file_size(const PathRecord& path);
// Bytes the storage files use, and what is left of the capacity; storage files other than "csd" use size + 64.
uint64_t nvr_used_space();
uint32_t nvr_free_space();
// Writes the configuration file "csd" (boot).
void nvr_write_config();

uint32_t os9_i_delete(uint32_t after);

// Called, when set, just before the store changes a host file (creates,
// writes or deletes one). A machine put back to an earlier state does not
// put its host files back, so run-ahead sets it to leave a field it runs
// ahead before the change is made, and runs that field for real instead.
extern void (*nvr_host_change_ahead)();
