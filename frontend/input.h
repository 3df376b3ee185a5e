// Host input turned into the emulated pointer: the key states that the
// window keeps, the queue of function keys for the per-field services, the
// pad, and the random (--fuzz) and scripted (--script) input.
#pragma once
#include <cstdint>

#include "video/pointer_input.h"

// Windows virtual-key codes the input and the window act on.
enum VirtualKey : int {
    kKeyTab = 0x09, kKeyEnter = 0x0D, kKeyShift = 0x10, kKeyControl = 0x11, kKeyAlt = 0x12,
    kKeyEscape = 0x1B, kKeySpace = 0x20, kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27,
    kKeyDown = 0x28, kKeyA = 0x41, kKeyC = 0x43, kKeyS = 0x53, kKeyX = 0x58, kKeyZ = 0x5A,
    kKeyF2 = 0x71, kKeyF3 = 0x72, kKeyF4 = 0x73, kKeyF5 = 0x74, kKeyF6 = 0x75, kKeyF7 = 0x76, kKeyF8 = 0x77,
    kKeyF9 = 0x78, kKeyF10 = 0x79, kKeyF11 = 0x7A,
};

constexpr int kKeyQueueLimit = 16;
constexpr int kMaxScriptEvents = 256;
constexpr int kPointerStep = 6;       // units per field for a key or the d-pad
constexpr int kPointerFastStep = 12;  // with Shift

struct ScriptEvent {
    int32_t start_field;
    char action;
    int32_t duration;
};

// The --fuzz generator and the input it holds for a few fields.
struct FuzzState {
    uint32_t generator;  // 0 until seeded
    int32_t hold;
    int32_t dx, dy, button1, button2;
};

// Keys by the low byte of the virtual-key code. A field reads a key as down
// when it is down at the poll or went down since the last one, so a tap
// shorter than a field still counts, for one field. A key that the last
// poll read as down and that went up since is read as up, and a press after
// that release waits for the next field: two quick taps reach the game as
// two presses with a release between them.
struct InputState {
    int32_t key_down[256];             // down now
    int32_t pressed_since_poll[256];   // went down from up (auto-repeat is no press)
    int32_t released_since_poll[256];  // went up from down
    int32_t down_in_field[256];        // as the last poll read it
    int32_t key_queue[kKeyQueueLimit];  // F2-F8, oldest first
    int32_t key_count;
    int32_t quit_requested;        // Esc, Alt+F4 or closing the window; acted on at the next field
    int32_t keys_before_quit;      // keys queued when the quit was asked for
    FuzzState fuzz;
    ScriptEvent script[kMaxScriptEvents];
    int32_t script_count;
    PointerInput last_traced;      // the input of the last --trace3 line
};
extern InputState input_state;
void input_reset();

// A pad's state as XInput reports it.
struct PadState {
    int16_t lx, ly;     // left stick, up positive
    uint16_t buttons;   // XInput button bits
};
constexpr uint16_t kPadUp = 0x0001, kPadDown = 0x0002, kPadLeft = 0x0004, kPadRight = 0x0008,
                   kPadStart = 0x0010, kPadA = 0x1000, kPadB = 0x2000, kPadX = 0x4000, kPadY = 0x8000;

// Key messages of the window. Returns whether the key was down before.
bool input_key_event(int key, bool down);
void input_release_all_keys();  // focus lost
// Esc, Alt+F4 or closing the window: the run ends at the next field, once
// the keys queued before it are served.
void input_request_quit();
// The key is up and its press not counted (a key the window used itself).
void input_forget_key(int key);
// Appends F2-F8 to the queue; a full queue drops the key.
void input_key_queue_push(int key);
// The oldest queued key, removed; 0 when the queue is empty.
int input_key_queue_pop();
// How many queued keys the field serves: all of them, or after a quit
// request those queued before it.
int input_keys_to_serve();

// Once per field: pump the window's messages and form the pointer input
// from the keys, the pad, --fuzz and --script.
void input_poll();
// After the field's keys are served: on a quit request, logs it and ends
// the run.
void input_end_on_quit_request();
// Adds the first connected pad's input (Windows; nothing elsewhere).
void input_poll_xinput(PointerInput& input);
// The pad's motion and buttons added to the pointer input.
void input_add_pad(PointerInput& input, const PadState& pad);
// The fuzz step of one poll: replaces the motion and buttons.
void input_apply_fuzz(PointerInput& input, int seed);
// The script events active at counted field n.
void input_apply_script(PointerInput& input, uint64_t n);
// Appends the events of one --script argument.
void input_parse_script(const char* spec);
