/*
 * Finds XInput at run time and passes the first pad that answers to input_add_pad, keeping the
 * lookup's result in xinput_link for later polls.
 */
#include <windows.h>

#include <xinput.h>

#include <initializer_list>

#include "frontend/input.h"

// XInput is looked up once, in the first library that provides it; without
// it the keyboard alone drives the pointer.
using XInputGetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
struct XInputLink {
    bool looked_up;
    XInputGetStateFunction get_state;
};
static XInputLink xinput_link;

static void look_up_xinput() {
    // Set before the search, so a failed lookup is remembered too and not repeated at each poll.
    xinput_link.looked_up = true;
    for (const char* name : {"xinput1_4.dll", "xinput1_3.dll", "xinput9_1_0.dll"}) {
        HMODULE library = LoadLibraryA(name);
        if (!library) continue;
        auto get_state = reinterpret_cast<XInputGetStateFunction>(
            reinterpret_cast<void*>(GetProcAddress(library, "XInputGetState")));
        if (get_state) {
            // The library stays loaded, since get_state points into it.
            xinput_link.get_state = get_state;
            return;
        }
        FreeLibrary(library);
    }
}

void input_poll_xinput(PointerInput& input) {
    if (!xinput_link.looked_up) look_up_xinput();
    if (!xinput_link.get_state) return;
    for (DWORD pad = 0; pad < 4; pad++) {
        XINPUT_STATE state = {};
        // An empty slot is skipped; the first success ends the loop, so pads do not add up.
        if (xinput_link.get_state(pad, &state) != ERROR_SUCCESS) continue;
        input_add_pad(input, PadState{state.Gamepad.sThumbLX, state.Gamepad.sThumbLY, state.Gamepad.wButtons});
        return;
    }
}
