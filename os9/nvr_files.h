// The storage device's host files as the device knows them. The device keeps
// each file's bytes as it last read them whole, with the changes its paths
// made since: a path reads from them and writes into them, and the whole file
// is put in place (written beside it, then renamed over it) once the paths
// that changed it have closed. So a file is read from the host once per open
// and never in part, nothing is ever written from a read that failed, and
// what a path changed lands whole or not at all: a record and its check word
// never land one without the other. Opening a path reads the file again
// unless changes wait for it, so that what another program put there is
// seen. Files are named by their names in the saves folder ("nvr_<name>").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/platform.h"

enum class NvrFileState {
    ready,      // its bytes are known
    missing,    // there is no file of that name (or its creation failed)
    not_plain,  // a link, a folder or something else that is no plain file
    too_large,  // larger than any file of the device can be
    refused,    // the host would not let it be read (locked, no permission, a read error)
};

struct NvrFileView {
    NvrFileState state = NvrFileState::missing;
    const std::vector<uint8_t>* bytes = nullptr;  // ready: the whole file, valid until the next call here
    std::string why;                              // not_plain, too_large, refused: in words
    std::string words;                            // the same for the player (message_refusal_words)
};

// Larger files are never read: the device holds 8192 bytes.
constexpr uint64_t kNvrLargestFile = 1 << 20;
// How often, and how far apart, a call the host refuses (a read, a rename)
// is made: a program that holds a file for a moment (a backup, a scan) lets
// it go.
constexpr int kNvrHostAttempts = 3;
constexpr uint32_t kNvrHostRetryMs = 20;

// The file's bytes as known, else read whole from the host; `fresh` reads
// them again unless changes wait for the file.
NvrFileView nvr_file_view(const std::string& file, bool fresh);
// The known bytes of `file` (nvr_file_view said ready) to change; the
// change waits until nvr_file_put_changes.
std::vector<uint8_t>& nvr_file_change(const std::string& file);
// `file` made anew, empty (I$Create): nothing is on the host until the
// change is put.
void nvr_file_start(const std::string& file);
// A write to a file being made failed: it is not made (what the host holds
// stays), and until its changes are put or dropped it reads as missing.
void nvr_file_abandon(const std::string& file);
// Whether changes wait for `file`, and whether it is being made.
bool nvr_file_changed(const std::string& file);
bool nvr_file_being_made(const std::string& file);
// Every file whose changes wait, with its size then (an abandoned one has
// nothing to put).
struct NvrWaiting {
    std::string file;
    uint64_t size;
    bool abandoned;
};
std::vector<NvrWaiting> nvr_files_waiting();
// Puts what waits for `file` in place (nothing for an abandoned one) and
// forgets that it waited. False when the host refused or something other
// than a plain file is at either name (`why`): the host file stays as it
// was and the changes are dropped.
bool nvr_file_put_changes(const std::string& file, std::string& why);
// Makes `bytes` the whole of `file` at once, the same way.
bool nvr_file_put(const std::string& file, const std::vector<uint8_t>& bytes, std::string& why);
// `bytes` are `file` for the rest of the run, whatever the host holds: a
// file the host would not take (a saves folder that may not be written, a
// full disk) that the program makes afresh at every start. Opens read these
// bytes, never the host's file.
void nvr_file_keep(const std::string& file, const std::vector<uint8_t>& bytes);
// Renames `from` to `to` unless something has that name, and forgets
// `from`. False with the host's words in `why`.
bool nvr_file_move(const std::string& from, const std::string& to, std::string& why);
// Removes `file` when it is a plain file (true also when there was none),
// and forgets it.
bool nvr_file_remove(const std::string& file, std::string& why);
// Forgets what is known of `file`, which changed by other means.
void nvr_file_forget(const std::string& file);

// Whether the host refused the device's last attempt to read `file` (false
// when that attempt read it or found it missing), and why: the host's
// words and the player's.
bool nvr_file_refusal(const std::string& file, std::string& why, std::string& words);
// Holds `file` back for the rest of the run, giving `why` as the reason:
// the device opens, creates, writes, moves and removes it no more.
void nvr_file_hold(const std::string& file, const std::string& why, const std::string& words);
// Whether `file` is held back, and why.
bool nvr_file_held(const std::string& file, std::string* why = nullptr, std::string* words = nullptr);

// What last kept the device from doing what was asked of `file` (a read,
// a write or a put the host refused, the file held back, no room): the
// host's words and the player's, noted here and by the device, until the
// device clears them at the file's next open, or finds the file gone (what
// keeps it from the file then is that there is none), unless the file was
// never made: then what kept it from being made stays.
void nvr_file_note_failure(const std::string& file, const std::string& why, const std::string& words);
// The same for what kept `file` from being made (a creation the host
// refused, no room for it): an open that finds no file, which is what a
// failed creation leaves, keeps it, until the file is opened again or made.
void nvr_file_note_making_failure(const std::string& file, const std::string& why, const std::string& words);
void nvr_file_clear_failure(const std::string& file);
bool nvr_file_failure(const std::string& file, std::string& why, std::string& words);

// Forgets everything: the start of a run.
void nvr_files_reset();
