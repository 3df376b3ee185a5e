// Non-volatile storage: each file of the "/nvr" device is one host file
// "nvr_<name>" in the saves folder, read whole when a path opens it and
// written whole at each change (os9/nvr_files.h). No host file stays open
// between calls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/message_line.h"

struct PathRecord;

constexpr uint32_t kNvrCapacity = 8192;
constexpr uint32_t kNvrFileOverhead = 64;
// Longest storage file name accepted.
constexpr uint32_t kNvrNameMax = 64;

// Whether a storage file name (already lower-cased) is one this store
// accepts: letters, digits, '_', '-' and '.', not "." or "..", not ending in
// '.', at most kNvrNameMax characters, and not the name of a file moved
// aside (below). Anything else could name another host file.
bool nvr_name_is_safe(const char* name);

// A storage file that exists but cannot be used is moved out of the store
// rather than replaced: renamed beside itself to "nvr_<name>.unreadable",
// or "nvr_<name>.unreadable-2" up to "-99" when that is taken, never over
// anything. A moved file is no longer one of the store's: the emulated
// program can neither open nor remove it, and it takes no room.
constexpr const char* kNvrMovedAsideMark = ".unreadable";
constexpr int kNvrMovedAsideNames = 99;
// Whether a host file name ("nvr_..." or without the prefix) is one of a
// moved file.
bool nvr_is_moved_aside(const std::string& name);
// Moves the storage file that the OS-9 path name ("/nvr/<name>") names. On
// success `from` and `to` get the host file names before and after; false
// (nothing moved, `from` still set when the name was one) when the name is
// not a storage file's, the file is missing or not a plain file, every
// name is taken, or the host refuses the rename.
bool nvr_move_aside(const std::string& path_name, std::string& from, std::string& to);
// "<saves>/nvr_<name>"; the name must be safe.
std::string nvr_host_path(const char* name);
// The bytes an open storage path reads: its file as read whole, with what
// its paths changed since. False for a path without a file, or whose file
// cannot be read.
bool nvr_path_bytes(const PathRecord& path, std::vector<uint8_t>& bytes);

// A storage file that the host would not let the device read (locked by
// another program, no permission, a read error) says nothing of what it
// holds, and must never be taken for a missing or damaged one. Whether the
// host refused the device's last attempt to read the file that the OS-9 path
// name ("/nvr/<name>") names: if so the device holds that file back for the
// rest of the run (it opens, creates, writes, moves and removes it no more,
// so that nothing is written over what the program has not seen) and true
// is returned, with the host file's name in `file` and the host's words in
// `why`. The next run tries again.
bool nvr_hold_if_refused(const std::string& path_name, std::string& file, std::string& why);

// Holds the storage file that the OS-9 path name names back for the rest of
// the run, as above, for `why`: a file the game could not open for another
// reason than what it holds (no path free, no memory). `file` gets the host
// file's name; false when the name is no storage file's.
bool nvr_hold(const std::string& path_name, const std::string& why, std::string& file);
constexpr const char* kNvrNotOpenedWords = kSavesOpenFailed;
// Whether the storage file that the OS-9 path name names is held back for
// the rest of the run (above).
bool nvr_is_held(const std::string& path_name);

// What last kept the device from doing what was asked of the storage file
// that the OS-9 path name names, since the file last opened: the host's
// words (or the device's) in `why`, a few words for the player in `words`
// ("FILE IN USE", "DISK FULL", "STORE FULL"). False when nothing did;
// `file` gets the host file's name.
bool nvr_last_failure(const std::string& path_name, std::string& file, std::string& why, std::string& words);
constexpr const char* kNvrFullWords = kSavesStoreFull;

// Registers the "/nvr" device.
void nvr_register_device();

// Bytes the storage files use, and what is left of the capacity; storage files other than "csd" use size + 64.
uint64_t nvr_used_space();
uint32_t nvr_free_space();
// The start of a run (boot): forgets what the last run knew of the host
// files and writes the configuration file "csd", which the game reads to
// start: when the host will not take it, it is kept for the run (the game
// reads it all the same) and the log says why once.
void nvr_start_run();
// Whether the host would not take the configuration file at this run's
// start: then, as a rule, it takes nothing the player saves either (a saves
// folder that may not be written or could not be made, a full disk).
// `words` (when given) gets why, in the player's words.
bool nvr_configuration_refused(std::string* words = nullptr);

uint32_t os9_i_delete(uint32_t after);

// Called, when set, just before the store changes a host file (creates,
// writes or deletes one) or notes what kept it from one (a refusal of the
// host, a file held back, no room). A machine put back to an earlier state
// does not put its host files back, nor what the device noted of them, so
// run-ahead sets it to leave a field it runs ahead before the change or the
// note is made, and runs that field for real instead: what the host refused
// only while a field ran ahead changes nothing of the run.
extern void (*nvr_host_event_ahead)();
