// The storage device's host files as the device knows them. The device keeps
// each file's bytes as it last read them whole or wrote them: a path reads
// from them, and a write changes them and puts the whole file in place. So a
// file is read from the host once per open and never in part, and nothing is
// ever written from a read that failed. Opening a path reads the file again,
// so what another program put there is seen. Files are named by their names
// in the saves folder ("nvr_<name>").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class NvrFileState {
    ready,      // its bytes are known
    missing,    // there is no file of that name
    not_plain,  // a link, a folder or something else that is no plain file
    too_large,  // larger than any file of the device can be
    refused,    // the host would not let it be read (locked, no permission, a read error)
};

struct NvrFileView {
    NvrFileState state = NvrFileState::missing;
    const std::vector<uint8_t>* bytes = nullptr;  // ready: the whole file, valid until the next call here
    std::string why;                              // not_plain, refused: in words
};

// Larger files are never read: the device holds 8192 bytes.
constexpr uint64_t kNvrLargestFile = 1 << 20;
// How often, and how far apart, a host refusal (a read, a rename) is tried:
// a program that holds a file for a moment (a backup, a scan) lets it go.
constexpr int kNvrHostAttempts = 3;
constexpr uint32_t kNvrHostRetryMs = 20;

// The file's bytes as known, else read whole from the host; `fresh` reads
// them again in any case.
NvrFileView nvr_file_view(const std::string& file, bool fresh);
// Makes `bytes` the whole of `file`: written beside it ("nvrtmp_<name>") and
// renamed over it. False, with the file as it was and `why`, when the host
// refused or something other than a plain file is at either name.
bool nvr_file_put(const std::string& file, const std::vector<uint8_t>& bytes, std::string& why);
// Makes `file` anew, empty, in one step (no file beside it): a plain file
// at the name is replaced, anything else refused.
NvrFileState nvr_file_make_empty(const std::string& file, std::string& why);
// Renames `from` over `to` (missing or a plain file); what was known of
// `from` becomes `to`'s.
bool nvr_file_rename(const std::string& from, const std::string& to, std::string& why);
// Removes `file` when it is a plain file; true also when there was none.
bool nvr_file_remove(const std::string& file, std::string& why);
// Forgets what is known of `file`, which changed by other means.
void nvr_file_forget(const std::string& file);

// Why the host refused the device's last attempt to read `file`; "" when
// that attempt read it or found it missing.
std::string nvr_file_refusal(const std::string& file);
// Holds `file` back for the rest of the run, giving `why` as the reason:
// the device opens, creates, writes, moves and removes it no more.
void nvr_file_hold(const std::string& file, const std::string& why);
// Whether `file` is held back, and why.
bool nvr_file_held(const std::string& file, std::string* why = nullptr);

// Forgets everything: the start of a run.
void nvr_files_reset();
