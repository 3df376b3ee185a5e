// The function keys that the window queues for the per-field services: the
// ten quick-save slots, invincibility, run-ahead and sprite interpolation.
#pragma once
#include <cstdint>
#include <string>

constexpr int kQuickSaveSlots = 10;

// The slot F2 and F4 use; host state only, starting at 0.
extern int32_t front_quick_save_slot;

// "<saves>/quicksave_<slot>.state"
std::string front_quick_save_path(int slot);

// Acts on one queued key (F2-F8); every action shows its message.
void front_hotkey(int key);
