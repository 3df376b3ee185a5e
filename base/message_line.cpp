#include "base/message_line.h"

#include <cstdio>

namespace {

std::string with_number(const char* format, int number) {
    char text[128];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

std::string message_not_saved(const char* why) { return std::string("SAVES: ") + why + " - NOT SAVED"; }

std::vector<std::string> message_line_texts() {
    std::vector<std::string> texts;
    for (const char* format : {kMessageSavedToSlot, kMessageSlotSaveFailed, kMessageSlot, kMessageSlotEmpty,
                               kMessageLoadedSlot, kMessageSlotIsEmpty, kMessageSlotNotThisGame})
        texts.push_back(with_number(format, kMessageLargestSlot));
    texts.push_back(with_number(kMessageRunAhead, kMessageLargestRunAhead));
    for (const char* text : {kMessageInvincibilityOn, kMessageInvincibilityOff, kMessageRunAheadOff,
                             kMessageInterpolationOn, kMessageInterpolationOff})
        texts.push_back(text);
    for (const char* why : {kSavesFileInUse, kSavesDiskFull, kSavesNoPermission, kSavesDiskError, kSavesStoreFull,
                            kSavesOpenFailed, kSavesStoreMissing, kSavesStoreDamaged})
        texts.push_back(message_not_saved(why));
    return texts;
}
