#include "frontend/hotkeys.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/host.h"
#include "frontend/field_services.h"
#include "base/log.h"
#include "base/message_line.h"
#include "base/platform.h"
#include "base/saves_folder.h"
#include "frontend/input.h"
#include "frontend/options.h"
#include "frontend/osd.h"
#include "frontend/pc_hook.h"
#include "frontend/settings.h"
#include "frontend/snapshot.h"
#include "frontend/snapshot_writer.h"

// F6 goes through run-ahead 0, 1 and 2. The message line's texts are held
// to its room at the largest numbers these keys show.
constexpr int kRunAheadChoices = 3;
static_assert(kRunAheadChoices - 1 == kMessageLargestRunAhead);
static_assert(kQuickSaveSlots - 1 == kMessageLargestSlot);

std::string front_quick_save_path(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "quicksave_%d.state", slot);
    return host_join_path(host_state.saves_folder, name);
}

// "SLOT n NOT SAVED: <what the host refused>".
static std::string not_saved(int slot, HostRefusal refusal) {
    return message_slot_not_saved(slot, message_refusal_words(refusal));
}

static void note_latest_save_failed(int slot, HostRefusal refusal) {
    field_state.latest_save_failed[slot] = static_cast<uint8_t>(static_cast<int>(refusal) + 1);
}

// A write behind the game that failed. Shown for its whole time, unless a
// later save of the same slot has been made since: the player's last words
// about that slot are then the later save's, and this one only goes to the
// log.
static void report_failed_write(const SnapshotWriteFailure& failure, bool saved_again) {
    const std::string words = not_saved(failure.tag, failure.refusal);
    if (saved_again) {
        log_message(1, "%s (saved again since)", words.c_str());
    } else {
        osd_show_warning(words.c_str());
        note_latest_save_failed(failure.tag, failure.refusal);
    }
    log_message(1, "%s: %s", failure.path.c_str(), failure.why.c_str());
}

bool front_report_failed_saves(int slot) {
    bool told = false;
    for (const SnapshotWriteFailure& failure : snapshot_failed_writes()) {
        report_failed_write(failure, false);
        told = told || failure.tag == slot;
    }
    return told;
}

// The program's end waits for the last write. The screen has already said
// "SAVED TO SLOT n", so a write that failed after all is logged as a later
// field would, and a window run says so in a box before its window closes.
static void report_failed_saves_at_exit() {
    snapshot_wait_for_writes();
    for (const SnapshotWriteFailure& failure : snapshot_failed_writes()) {
        log_message(1, "%s", not_saved(failure.tag, failure.refusal).c_str());
        log_message(1, "%s: %s", failure.path.c_str(), failure.why.c_str());
        if (host_state.headless) continue;
        char text[1024];
        std::snprintf(text, sizeof text, "The quick save to slot %d was not written.\n\n%s: %s", failure.tag,
                      failure.path.c_str(), failure.why.c_str());
        log_show_error_box(kQuickSaveFailedCaption, text);
    }
}

// A key that saves or loads waits for the write before it (a slow disk, a
// program holding the slot's file), and the log says so.
static void wait_for_earlier_write() {
    int tag = 0;
    if (snapshot_write_pending(&tag))
        log_message(1, "quick save: the key waits for the save to slot %d, still being written", tag);
    snapshot_wait_for_writes();
}

// The file is written behind the game; what fails once the slot's file is
// created is reported when the write ends (front_report_failed_saves), or at
// the program's end. Registered after the writer's own exit step, so it runs
// before the writer stops and before the window closes.
// A write still going on when the key comes is waited for, and what became
// of it is shown first, for its whole time: this save's words follow it.
static void save_slot(int slot) {
    const std::string path = front_quick_save_path(slot);
    wait_for_earlier_write();
    const std::vector<SnapshotWriteFailure> earlier = snapshot_failed_writes();
    std::string why;
    HostRefusal refusal = HostRefusal::failed;
    const bool saved = snapshot_save_file_behind(path, slot, &why, &refusal) == kSnapshotOk;
    for (const SnapshotWriteFailure& failure : earlier) report_failed_write(failure, saved && failure.tag == slot);
    if (saved) {
        field_state.latest_save_failed[slot] = 0;
        osd_show_message(kMessageSavedToSlot, slot);
    } else {
        note_latest_save_failed(slot, refusal);
        osd_show_warning(not_saved(slot, refusal).c_str());
        log_message(1, "%s: %s", path.c_str(), why.c_str());
    }
    static bool reported_at_exit = false;
    if (saved && !reported_at_exit) std::atexit(report_failed_saves_at_exit);
    reported_at_exit = reported_at_exit || saved;
}

// What is in a slot's place: a plain file (done), nothing (missing),
// something else, or what keeps the program from knowing (refused, with
// why: a saves folder that may not be searched, or that could not be made,
// where nothing can be saved).
static PlainFile slot_file_at(const std::string& path, std::string& why, HostRefusal& refusal) {
    if (!saves_folder_make(&why, &refusal)) return PlainFile::refused;
    const PlainFile at = platform_kept_file_at(path, why);
    if (at == PlainFile::refused) refusal = platform_last_refusal();
    return at;
}

// Only a plain file counts: a FIFO or device in the slot's place is never
// opened, so it cannot hold the program up. A slot whose file's kind the
// host will not tell is not called empty: the player is told why.
static void next_slot() {
    const int slot = field_state.quick_save_slot = (field_state.quick_save_slot + 1) % kQuickSaveSlots;
    const std::string path = front_quick_save_path(slot);
    std::string why;
    HostRefusal refusal = HostRefusal::failed;
    const PlainFile at = slot_file_at(path, why, refusal);
    if (at == PlainFile::refused) {
        osd_show_text(message_slot_unreadable(slot, message_refusal_words(refusal)).c_str());
        log_message(1, "%s: %s", path.c_str(), why.c_str());
        return;
    }
    osd_show_message(at == PlainFile::done ? kMessageSlot : kMessageSlotEmpty, slot);
}

// A file the host would not let be read is no empty slot: the player is
// told why, in the saves' words, and the file is left as it is, so that no
// save is made over it as over an empty one. A write still going on is
// waited for and told first. A slot whose latest save failed holds an older
// save than the player may think: it is not loaded at the first F4, which
// says so, but at the next.
static void load_slot(int slot) {
    const std::string path = front_quick_save_path(slot);
    wait_for_earlier_write();
    const bool told = front_report_failed_saves(slot);
    std::string why;
    HostRefusal refusal = HostRefusal::failed;
    if (const int failed = field_state.latest_save_failed[slot]) {
        field_state.latest_save_failed[slot] = 0;
        if (!told) osd_show_warning(not_saved(slot, static_cast<HostRefusal>(failed - 1)).c_str());
        osd_show_message(kMessageSlotNotLoaded, slot);
        log_message(1, "%s: not loaded: the latest save to the slot failed, so it holds an earlier one", path.c_str());
        return;
    }
    if (!saves_folder_make(&why, &refusal)) {
        osd_show_warning(message_slot_unreadable(slot, message_refusal_words(refusal)).c_str());
        log_message(1, "%s: %s", path.c_str(), why.c_str());
        return;
    }
    const int result = snapshot_load_file(path, &why, &refusal);
    if (result == kSnapshotHostRefused)
        osd_show_warning(message_slot_unreadable(slot, message_refusal_words(refusal)).c_str());
    else
        osd_show_message(result == kSnapshotOk            ? kMessageLoadedSlot
                         : result == kSnapshotUnavailable ? kMessageSlotIsEmpty
                                                          : kMessageSlotNotThisGame,
                         slot);
    if (result != kSnapshotOk) log_message(1, "%s: %s", path.c_str(), why.c_str());
}

void front_hotkey(int key) {
    switch (key) {
        case kKeyF2: save_slot(field_state.quick_save_slot); break;
        case kKeyF3: next_slot(); break;
        case kKeyF4: load_slot(field_state.quick_save_slot); break;
        case kKeyF5:
            field_state.invincible = field_state.invincible ? 0 : 1;
            if (field_state.invincible) front_refill_player_hit_points();
            osd_show_message(field_state.invincible ? kMessageInvincibilityOn : kMessageInvincibilityOff, 0);
            break;
        case kKeyF6:
            command_line.runahead = (command_line.runahead + 1) % kRunAheadChoices;
            settings_save();
            osd_show_message(command_line.runahead ? kMessageRunAhead : kMessageRunAheadOff, command_line.runahead);
            break;
        case kKeyF7:
            command_line.smooth = command_line.smooth == 1 ? 0 : 1;
            settings_save();
            osd_show_message(command_line.smooth ? kMessageInterpolationOn : kMessageInterpolationOff, 0);
            break;
        default: break;  // F8 is queued like the others but does nothing
    }
}
