// Quick saves written behind the game. At the key the machine is copied and
// the slot's temporary file created, so that a folder that cannot be written
// is known at once; a worker writes the bytes and puts the file in its place
// while the game runs on (replacing a file of megabytes can hold a field up
// for milliseconds on some file systems), and a failure there is reported at
// a later field, or at the program's end. A load waits for the write before
// it, and so does the program's end: no save is lost to a quick exit.
#pragma once
#include <string>
#include <vector>

#include "base/platform.h"

// Like snapshot_save_file, but the file is complete only once the write is
// done (snapshot_wait_for_writes). `tag` comes back with a failure. On
// failure `refusal` (when given) says what the host refused (failed when it
// refused nothing).
int snapshot_save_file_behind(const std::string& path, int tag, std::string* why = nullptr,
                              HostRefusal* refusal = nullptr);

struct SnapshotWriteFailure {
    int tag;
    std::string path, why;
    HostRefusal refusal;
};
// The writes that failed since the last call.
std::vector<SnapshotWriteFailure> snapshot_failed_writes();

// Returns once every write begun so far is done.
void snapshot_wait_for_writes();
// Whether a write is still going on; `tag` (when given) gets its tag.
bool snapshot_write_pending(int* tag = nullptr);
