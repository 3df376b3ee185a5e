// The message line at the top of the picture: one line of at most 32
// characters, 24 pixels each across the 768-pixel field. Every text the
// program shows there is made from what is here, so that the list below is
// the whole of them and each can be held to the line.
#pragma once
#include <string>
#include <vector>

#include "base/platform.h"

constexpr int kMessageLineCharacters = 32;

// The largest numbers the hot keys' messages show: a quick-save slot (0-9)
// and the fields of run-ahead (1 or 2).
constexpr int kMessageLargestSlot = 9;
constexpr int kMessageLargestRunAhead = 2;

// The hot keys' messages; %d is the slot, or the fields of run-ahead.
constexpr const char* kMessageSavedToSlot = "SAVED TO SLOT %d";
constexpr const char* kMessageSlot = "SLOT %d";
constexpr const char* kMessageSlotEmpty = "SLOT %d (EMPTY)";
constexpr const char* kMessageLoadedSlot = "LOADED SLOT %d";
constexpr const char* kMessageSlotIsEmpty = "SLOT %d IS EMPTY";
// F4 on a slot whose latest save failed: the slot holds an older one, which
// is loaded only at a second F4.
constexpr const char* kMessageSlotNotLoaded = "SLOT %d NOT LOADED: F4 AGAIN";
// A damaged file, another program's, or one saved from another disc.
constexpr const char* kMessageSlotNotThisGame = "SLOT %d: NOT A SAVE OF THIS GAME";
constexpr const char* kMessageInvincibilityOn = "INVINCIBILITY ON";
constexpr const char* kMessageInvincibilityOff = "INVINCIBILITY OFF";
constexpr const char* kMessageRunAhead = "RUN-AHEAD %d";
constexpr const char* kMessageRunAheadOff = "RUN-AHEAD OFF";
constexpr const char* kMessageInterpolationOn = "60 FPS SPRITE INTERPOLATION ON";
constexpr const char* kMessageInterpolationOff = "SPRITE INTERPOLATION OFF";

// A quick save that did not reach the disk: "SLOT <n> NOT SAVED: <WHY>",
// WHY what the host refused, in the words the saved games use
// (message_refusal_words).
std::string message_slot_not_saved(int slot, const char* why);

// A quick-save slot whose file is there but that the host would not let be
// read: "SLOT <n>: <WHY>", WHY in the same words.
std::string message_slot_unreadable(int slot, const char* why);

// A save of the game's own (its saved-game store) that did not reach the
// disk: "SAVES: <WHY> - NOT SAVED", WHY one of the words below, each naming
// what keeps the save from the disk, so that the player knows what to do.
std::string message_not_saved(const char* why);
constexpr const char* kSavesFileInUse = "FILE IN USE";      // another program has the file open
constexpr const char* kSavesDiskFull = "DISK FULL";
constexpr const char* kSavesNoPermission = "NO PERMISSION";  // a read-only file, a folder not to be written
constexpr const char* kSavesFileInWay = "FILE IN WAY";      // a file has the saves folder's name
constexpr const char* kSavesDiskError = "DISK ERROR";       // the host failed the call
constexpr const char* kSavesStoreFull = "STORE FULL";       // the game's storage has no room
constexpr const char* kSavesOpenFailed = "OPEN FAILED";     // the game could not open it (no path, no memory)
constexpr const char* kSavesStoreMissing = "STORE MISSING";  // gone since the saved-game screen read it
constexpr const char* kSavesStoreDamaged = "STORE DAMAGED";  // damaged, or not the game's
// What the host refused, in those words: FILE IN USE, DISK FULL, NO
// PERMISSION, FILE IN WAY or DISK ERROR.
const char* message_refusal_words(HostRefusal refusal);

// Said as the game starts when it is known then that nothing can be saved
// (the saves folder could not be made, or the host would not take the
// first file written there): "SAVES OFF: <WHY>", WHY in the words above.
std::string message_saves_off(const char* why);

// The saved-game store held back for the run (the host would not let it be
// read when the saved-game screen first read it): no save reaches it until
// the program starts again, so that none lands on slots the player was not
// shown. Told instead of "NOT SAVED" and its reason, which the log gives.
constexpr const char* kMessageSavesOff = "SAVES OFF: RESTART THE GAME";

// Every text the message line can show, with the largest numbers above.
std::vector<std::string> message_line_texts();
