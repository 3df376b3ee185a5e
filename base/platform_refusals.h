// Host refusals made up for tests: from the Nth to the Mth call of some kinds
// on one file, the platform layer's plain-file calls fail as they fail on a
// file that another program holds (a backup, a sync or a virus scan): the
// open or the rename is refused, a read stops part-way through the file, a
// write finds the disk full, a flush to the disk fails; a look at what is
// at a name fails as in a folder that may not be searched, and a folder
// made where a write is refused finds the disk full. Each gives the code
// the host gives then (a rename over a held file: ERROR_ACCESS_DENIED on
// Windows, told from a read-only file as a real one is; EBUSY on POSIX).
// Nothing in the program sets a rule; the tests, and the test build of the
// program, do.
#pragma once
#include <cstdint>
#include <string>

enum PlatformCall : uint32_t {
    kPlatformOpen = 1,    // opening or creating the file
    kPlatformRead = 2,    // each read from it
    kPlatformWrite = 4,   // each write to it
    kPlatformRename = 8,  // renaming it, or renaming another file over it
    kPlatformFlush = 16,  // flushing it (a file's bytes, a folder's names) to the disk
    kPlatformLook = 32,   // looking at what is at its name (refused as by a folder that may not be searched)
};

// Calls of the kinds in `calls` on files named `file_name` (the name alone,
// without its folder) are counted from 1 in one count; calls `first` to
// `last` fail (first 0: none fails, the calls are only counted).
void platform_refuse_calls(const std::string& file_name, uint32_t calls, uint32_t first, uint32_t last);
// The calls that the rule made last refuses wait, before they fail, until
// something is at `release_path`: a write that the host holds up and then
// refuses, ended where a test needs it (once the program has reached the
// point the case is about), not after a time.
void platform_hold_refused_calls_until(const std::string& release_path);
// Forgets every rule.
void platform_refusals_clear();
// How many calls the rules for `file_name` have counted (summed over them).
uint32_t platform_calls_counted(const std::string& file_name);
// Each rule in words, with its count: "FILE CALLS counted N" per line.
std::string platform_refusals_report();
// The calls the rules counted, in the order they were made: "FILE KIND"
// each (KIND one of open, read, write, rename, flush, look), separated by ", "; a
// run of writes to one file shows once.
std::string platform_calls_in_order();
// Counts a call of kind `call` on the file at `path`; true when it is to fail.
bool platform_call_refused(const std::string& path, PlatformCall call);
