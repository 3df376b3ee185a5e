#include "os9/nvr_files.h"

#include "base/host.h"
#include "base/message_line.h"
#include "base/platform.h"
#include "base/saves_folder.h"
#include "os9/nvr.h"

namespace {

struct Known {
    std::string file;
    std::vector<uint8_t> bytes;
    uint64_t last_use = 0;
    bool changed = false;    // changes wait to be put
    bool made = false;       // made anew by the changes: not yet on the host as such
    bool abandoned = false;  // a creation that failed: nothing to put
    bool kept = false;       // the host would not take it: these bytes are the file for the run
};

struct Reason {
    std::string file;
    std::string why;
    std::string words;    // for the player
    bool making = false;  // what kept the file from being made: it outlasts opens that find no file
};

// A handful of files are open at a time; the least used of more, when no
// change waits for it, is read again when it is needed.
constexpr size_t kKnownFiles = 32;

struct NvrFiles {
    std::vector<Known> known;
    uint64_t uses = 0;
    std::vector<Reason> refusals;  // the last read of each file the host refused
    std::vector<Reason> held;
    std::vector<Reason> failures;  // what last kept the device from each file
} files;

std::string host_of(const std::string& file) { return host_join_path(host_state.saves_folder, file); }

// "nvrtmp_<name>" for "nvr_<name>": outside the "nvr_" pattern, so
// free-space counting never sees it.
std::string temporary_of(const std::string& file) { return "nvrtmp_" + file.substr(file.find('_') + 1); }

Known* find_known(const std::string& file) {
    for (Known& k : files.known)
        if (k.file == file) {
            k.last_use = ++files.uses;
            return &k;
        }
    return nullptr;
}

Known& remember(const std::string& file, std::vector<uint8_t> bytes) {
    if (Known* k = find_known(file)) {
        k->bytes = std::move(bytes);
        k->changed = k->made = k->abandoned = false;
        return *k;
    }
    if (files.known.size() >= kKnownFiles) {
        size_t oldest = files.known.size();
        for (size_t i = 0; i < files.known.size(); i++)
            if (!files.known[i].changed && !files.known[i].kept &&
                (oldest == files.known.size() || files.known[i].last_use < files.known[oldest].last_use))
                oldest = i;
        if (oldest < files.known.size()) files.known.erase(files.known.begin() + static_cast<std::ptrdiff_t>(oldest));
    }
    files.known.push_back(Known{file, std::move(bytes), ++files.uses});
    return files.known.back();
}

// A reason noted anew is the host's side of the device, which a machine put
// back does not take back: run-ahead leaves the field first.
void set_reason(std::vector<Reason>& table, const std::string& file, const std::string& why,
                const std::string& words, bool making = false) {
    Reason* found = nullptr;
    for (Reason& r : table)
        if (r.file == file) found = &r;
    if (found && found->why == why && found->words == words && found->making == making) return;
    if (nvr_host_event_ahead) nvr_host_event_ahead();
    if (!found) {
        table.push_back(Reason{file, why, words, making});
        return;
    }
    found->why = why;
    found->words = words;
    found->making = making;
}

void clear_reason(std::vector<Reason>& table, const std::string& file) {
    for (size_t i = 0; i < table.size(); i++)
        if (table[i].file == file) {
            table.erase(table.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

const Reason* find_reason(const std::vector<Reason>& table, const std::string& file) {
    for (const Reason& r : table)
        if (r.file == file) return &r;
    return nullptr;
}

const char* words_for(PlainFile result) {
    switch (result) {
        case PlainFile::link: return "a link is there, and links are not followed";
        case PlainFile::not_plain: return "something other than a plain file is there";
        case PlainFile::too_large: return "it is larger than any file of the device";
        case PlainFile::missing: return "its folder is not there";
        default: return "";
    }
}

// A host call made again while the host refuses it, a few times.
template <typename Call>
PlainFile with_retries(Call call) {
    PlainFile result = call();
    for (int attempt = 1; attempt < kNvrHostAttempts && result == PlainFile::refused; attempt++) {
        platform_sleep_ms(kNvrHostRetryMs);
        result = call();
    }
    return result;
}

// One attempt: the bytes written beside the file, flushed to the disk and
// renamed over it. `refusal` says what a refused call came to.
PlainFile put_once(const std::string& file, const std::vector<uint8_t>& bytes, std::string& why,
                   HostRefusal& refusal) {
    const std::string host = host_of(file);
    PlainFile result = platform_plain_file_at(host);
    if (result == PlainFile::link || result == PlainFile::not_plain) {
        why = words_for(result);
        return result;
    }
    // A saves folder that could not be made at start is asked for again.
    if (!saves_folder_make(&why, &refusal)) return PlainFile::refused;
    PlatformNewFile beside;
    result = platform_create_new_file(host_of(temporary_of(file)), beside, why);
    if (result == PlainFile::done) {
        result = platform_write_new_file(beside, bytes.data(), bytes.size(), why);
        if (result == PlainFile::done)
            result = platform_put_in_place(beside, host, PlatformFlush::to_disk, why);
        else
            platform_discard_new_file(beside);
    } else if (result != PlainFile::refused) {
        why = temporary_of(file) + ": " + words_for(result);
    }
    if (result == PlainFile::refused) refusal = platform_last_refusal();
    return result;
}

// A file that could not be made is not there, and that is not what keeps
// the device from it: the host's reason is.
std::string making_failure(const std::string& why) { return "it could not be created (" + why + ")"; }

// What a failure came to, noted for the file.
void note_failure(const std::string& file, PlainFile result, HostRefusal refusal, const std::string& why,
                  bool making) {
    const HostRefusal kind = result == PlainFile::refused ? refusal : HostRefusal::failed;
    set_reason(files.failures, file, making ? making_failure(why) : why, message_refusal_words(kind), making);
}

// A disk that is full stays full for the moment; anything else the host
// refused is tried again, from the start.
bool put_whole(const std::string& file, const std::vector<uint8_t>& bytes, std::string& why, bool making) {
    HostRefusal refusal = HostRefusal::failed;
    PlainFile result = put_once(file, bytes, why, refusal);
    for (int attempt = 1; attempt < kNvrHostAttempts && result == PlainFile::refused &&
                          refusal != HostRefusal::disk_full;
         attempt++) {
        platform_sleep_ms(kNvrHostRetryMs);
        result = put_once(file, bytes, why, refusal);
    }
    if (result == PlainFile::done) return true;
    note_failure(file, result, refusal, why, making);
    return false;
}

}  // namespace

NvrFileView nvr_file_view(const std::string& file, bool fresh) {
    NvrFileView view;
    if (Known* k = find_known(file); k && (!fresh || k->changed || k->kept)) {
        if (k->abandoned) return view;  // missing
        view.state = NvrFileState::ready;
        view.bytes = &k->bytes;
        return view;
    }
    std::vector<uint8_t> bytes;
    const std::string host = host_of(file);
    const PlainFile result =
        with_retries([&] { return platform_read_plain_file(host, bytes, kNvrLargestFile, view.why); });
    if (result == PlainFile::refused) {
        view.words = message_refusal_words(platform_last_refusal());
        set_reason(files.refusals, file, view.why, view.words);
        set_reason(files.failures, file, view.why, view.words);
    } else {
        clear_reason(files.refusals, file);
    }
    switch (result) {
        case PlainFile::done:
            view.state = NvrFileState::ready;
            view.bytes = &remember(file, std::move(bytes)).bytes;
            break;
        case PlainFile::missing:
            nvr_file_forget(file);
            // No file is what a failed creation leaves; what kept it from
            // being made still keeps the device from it.
            if (const Reason* r = find_reason(files.failures, file); r && !r->making)
                clear_reason(files.failures, file);
            view.state = NvrFileState::missing;
            break;
        case PlainFile::refused: view.state = NvrFileState::refused; break;
        default:
            view.state = result == PlainFile::too_large ? NvrFileState::too_large : NvrFileState::not_plain;
            view.why = words_for(result);
            view.words = message_refusal_words(HostRefusal::failed);
            set_reason(files.failures, file, view.why, view.words);
            break;
    }
    return view;
}

std::vector<uint8_t>& nvr_file_change(const std::string& file) {
    Known* k = find_known(file);
    if (!k) k = &remember(file, {});
    k->changed = true;
    return k->bytes;
}

void nvr_file_start(const std::string& file) {
    Known& k = remember(file, {});
    k.changed = k.made = true;
}

void nvr_file_abandon(const std::string& file) {
    Known& k = remember(file, {});
    k.changed = k.made = k.abandoned = true;
}

bool nvr_file_changed(const std::string& file) {
    const Known* k = find_known(file);
    return k && k->changed;
}

bool nvr_file_being_made(const std::string& file) {
    const Known* k = find_known(file);
    return k && k->made && !k->abandoned;
}

std::vector<NvrWaiting> nvr_files_waiting() {
    std::vector<NvrWaiting> waiting;
    for (const Known& k : files.known)
        if (k.changed) waiting.push_back(NvrWaiting{k.file, k.bytes.size(), k.abandoned});
    return waiting;
}

bool nvr_file_put_changes(const std::string& file, std::string& why) {
    Known* k = find_known(file);
    if (!k || !k->changed) return true;
    if (k->abandoned) {
        nvr_file_forget(file);
        return true;
    }
    if (put_whole(file, k->bytes, why, k->made)) {
        k->changed = k->made = false;
        return true;
    }
    // A file kept for the run stays as its paths left it.
    if (k->kept)
        k->changed = k->made = false;
    else
        nvr_file_forget(file);
    return false;
}

bool nvr_file_put(const std::string& file, const std::vector<uint8_t>& bytes, std::string& why) {
    if (!put_whole(file, bytes, why, false)) return false;
    remember(file, bytes);
    return true;
}

void nvr_file_keep(const std::string& file, const std::vector<uint8_t>& bytes) {
    remember(file, bytes).kept = true;
}

bool nvr_file_move(const std::string& from, const std::string& to, std::string& why) {
    const PlainFile result = with_retries([&] {
        return platform_rename_keeping_target(host_of(from), host_of(to), &why) ? PlainFile::done
                                                                                : PlainFile::refused;
    });
    if (result != PlainFile::done) return false;
    nvr_file_forget(from);
    return true;
}

bool nvr_file_remove(const std::string& file, std::string& why) {
    const PlainFile result = platform_remove_plain_file(host_of(file), why);
    if (result != PlainFile::done && result != PlainFile::missing) {
        if (result != PlainFile::refused) why = words_for(result);
        return false;
    }
    nvr_file_forget(file);
    return true;
}

void nvr_file_forget(const std::string& file) {
    for (size_t i = 0; i < files.known.size(); i++)
        if (files.known[i].file == file) {
            files.known.erase(files.known.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

bool nvr_file_refusal(const std::string& file, std::string& why, std::string& words) {
    const Reason* r = find_reason(files.refusals, file);
    if (r) why = r->why, words = r->words;
    return r != nullptr;
}

void nvr_file_hold(const std::string& file, const std::string& why, const std::string& words) {
    set_reason(files.held, file, why, words);
}

bool nvr_file_held(const std::string& file, std::string* why, std::string* words) {
    const Reason* r = find_reason(files.held, file);
    if (r && why) *why = r->why;
    if (r && words) *words = r->words;
    return r != nullptr;
}

void nvr_file_note_failure(const std::string& file, const std::string& why, const std::string& words) {
    set_reason(files.failures, file, why, words);
}

void nvr_file_note_making_failure(const std::string& file, const std::string& why, const std::string& words) {
    set_reason(files.failures, file, making_failure(why), words, true);
}

void nvr_file_clear_failure(const std::string& file) { clear_reason(files.failures, file); }

bool nvr_file_failure(const std::string& file, std::string& why, std::string& words) {
    const Reason* r = find_reason(files.failures, file);
    if (r) why = r->why, words = r->words;
    return r != nullptr;
}

void nvr_files_reset() { files = NvrFiles{}; }
