/*
 * Builds the texts of the message line from the formats and words in the header. The small
 * functions join a slot number or a reason to fixed words, and message_line_texts runs them over
 * the formats, reasons and refusals to list what the line can show. A new message or reason has to
 * be added to those loops by hand, or the list no longer covers it.
 */
#include "base/message_line.h"

#include <cstdio>

namespace {

// `format` must hold exactly one %d and no other conversion, since the one int is all that is
// passed.
std::string with_number(const char* format, int number) {
    char text[128];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

std::string message_not_saved(const char* why) { return std::string("SAVES: ") + why + " - NOT SAVED"; }

std::string message_slot_not_saved(int slot, const char* why) {
    return with_number("SLOT %d NOT SAVED: ", slot) + why;
}

std::string message_slot_unreadable(int slot, const char* why) { return with_number("SLOT %d: ", slot) + why; }

std::string message_saves_off(const char* why) { return std::string("SAVES OFF: ") + why; }

const char* message_refusal_words(HostRefusal refusal) {
    switch (refusal) {
        case HostRefusal::in_use: return kSavesFileInUse;
        case HostRefusal::disk_full: return kSavesDiskFull;
        case HostRefusal::no_permission: return kSavesNoPermission;
        case HostRefusal::in_the_way: return kSavesFileInWay;
        // HostRefusal::failed lands here.
        default: return kSavesDiskError;
    }
}

std::vector<std::string> message_line_texts() {
    std::vector<std::string> texts;
    for (const char* format : {kMessageSavedToSlot, kMessageSlot, kMessageSlotEmpty,
                               kMessageLoadedSlot, kMessageSlotIsEmpty, kMessageSlotNotLoaded,
                               kMessageSlotNotThisGame})
        texts.push_back(with_number(format, kMessageLargestSlot));
    texts.push_back(with_number(kMessageRunAhead, kMessageLargestRunAhead));
    for (const char* text : {kMessageInvincibilityOn, kMessageInvincibilityOff, kMessageRunAheadOff,
                             kMessageInterpolationOn, kMessageInterpolationOff})
        texts.push_back(text);
    // The longest of these fill the line exactly: "SAVES: NO PERMISSION - NOT SAVED" is 7 + 13 +
    // 12 = 32 characters, so a reason of 14 would not fit.
    for (const char* why : {kSavesFileInUse, kSavesDiskFull, kSavesNoPermission, kSavesFileInWay, kSavesDiskError,
                            kSavesStoreFull, kSavesOpenFailed, kSavesStoreMissing, kSavesStoreDamaged})
        texts.push_back(message_not_saved(why));
    texts.push_back(kMessageSavesOff);
    for (const HostRefusal refusal : {HostRefusal::in_use, HostRefusal::disk_full, HostRefusal::no_permission,
                                      HostRefusal::in_the_way, HostRefusal::failed}) {
        texts.push_back(message_slot_not_saved(kMessageLargestSlot, message_refusal_words(refusal)));
        texts.push_back(message_slot_unreadable(kMessageLargestSlot, message_refusal_words(refusal)));
        texts.push_back(message_saves_off(message_refusal_words(refusal)));
    }
    return texts;
}
