// The function keys that the window queues for the per-field services: the
// ten quick-save slots, invincibility, run-ahead and sprite interpolation.
#pragma once
#include <cstdint>
#include <string>

constexpr int kQuickSaveSlots = 10;
// The box of a quick save whose write failed at the program's end.
constexpr const char* kQuickSaveFailedCaption = "Marrowdeep: quick save failed";

// "<saves>/quicksave_<slot>.state"
std::string front_quick_save_path(int slot);

// Acts on one queued key (F2-F8); every action shows its message.
void front_hotkey(int key);

// Quick saves whose file could not be written after all: each is shown and
// logged (once per field, from the field's services). True when one of them
// was the save to `slot`.
bool front_report_failed_saves(int slot = -1);
