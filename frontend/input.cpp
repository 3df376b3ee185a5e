/*
 * Merges window key events, a pad, random input and a script into one PointerInput per field. Key
 * events leave their marks in the shared input_state as they arrive; input_poll settles which keys
 * count as down, builds the keyboard's motion from them, and passes the result through pad, fuzz
 * and script before storing it in pointer_input. Script events can also push function keys onto
 * the key queue. A quit request is merely recorded until input_end_on_quit_request acts on it.
 */
#include "frontend/input.h"

#include <algorithm>
#include <cstring>

#include "base/host.h"
#include "base/log.h"
#include "frontend/field_pacing.h"
#include "frontend/options.h"
#include "frontend/window.h"

InputState input_state;

void input_reset() { std::memset(&input_state, 0, sizeof input_state); }

bool input_key_event(int key, bool down) {
    const int index = key & 0xFF;
    const bool was_down = input_state.key_down[index] != 0;
    input_state.key_down[index] = down ? 1 : 0;
    // An auto-repeat of a held key is no new press: its release must be
    // seen at the next field, not one field later.
    if (down && !was_down) input_state.pressed_since_poll[index] = 1;
    if (!down && was_down) input_state.released_since_poll[index] = 1;
    return was_down;
}

void input_forget_key(int key) {
    input_state.key_down[key & 0xFF] = 0;
    input_state.pressed_since_poll[key & 0xFF] = 0;
}

void input_release_all_keys() {
    // Going through input_key_event marks the releases and leaves press marks alone, so a key
    // pressed and lost between two polls still counts as a tap.
    for (int key = 0; key < 256; key++)
        if (input_state.key_down[key]) input_key_event(key, false);
}

void input_request_quit() {
    // A repeated request must not move the mark, or keys queued after the first one would be
    // served too.
    if (!input_state.quit_requested) input_state.keys_before_quit = input_state.key_count;
    input_state.quit_requested = 1;
}

void input_key_queue_push(int key) {
    if (input_state.key_count >= kKeyQueueLimit) return;
    input_state.key_queue[input_state.key_count++] = key;
}

int input_keys_to_serve() {
    // With 3 keys queued at the quit and 2 after it, this gives min(3, 5) = 3. Popping lowers
    // key_count but not keys_before_quit, so take the number before the first pop.
    return input_state.quit_requested ? std::min(input_state.keys_before_quit, input_state.key_count)
                                      : input_state.key_count;
}

int input_key_queue_pop() {
    if (input_state.key_count <= 0) return 0;
    const int key = input_state.key_queue[0];
    input_state.key_count--;
    // The ranges overlap, hence memmove; key_count is already lowered to the number of keys left
    // to shift.
    std::memmove(input_state.key_queue, input_state.key_queue + 1, sizeof(int32_t) * input_state.key_count);
    return key;
}

// Each key as this field reads it (InputState). With --trace, a key read as
// down for a press that was released again before the poll is named: the
// field takes it as held.
static void read_keys_for_field() {
    for (int key = 0; key < 256; key++) {
        // A release after the last field's press is shown first; a press
        // after it waits for the next field.
        const bool release_shown = input_state.down_in_field[key] && input_state.released_since_poll[key];
        // Say the key was down last field, then went up and down again: this poll reads it as up
        // and keeps the press mark, and the next reads it as down even if it has been let go by
        // then.
        const bool down = !release_shown && (input_state.key_down[key] || input_state.pressed_since_poll[key]);
        if (down && !input_state.key_down[key] && log_state.level >= 2)
            log_message(2, "tap of key 0x%02x within field %llu", key,
                        static_cast<unsigned long long>(pacing_state.counted_fields));
        if (!release_shown) input_state.pressed_since_poll[key] = 0;
        // A release mark left standing would make a later press read as up one field after it
        // began.
        input_state.released_since_poll[key] = 0;
        input_state.down_in_field[key] = down ? 1 : 0;
    }
}

static bool key_is_down(int key) { return input_state.down_in_field[key & 0xFF] != 0; }

static PointerInput keyboard_input() {
    const int step = key_is_down(kKeyShift) ? kPointerFastStep : kPointerStep;
    PointerInput input = {};
    input.dx = (key_is_down(kKeyRight) ? step : 0) - (key_is_down(kKeyLeft) ? step : 0);
    input.dy = (key_is_down(kKeyDown) ? step : 0) - (key_is_down(kKeyUp) ? step : 0);
    const bool both = key_is_down(kKeyC) || key_is_down(kKeyEnter);
    input.button1 = both || key_is_down(kKeyZ) || key_is_down(kKeySpace) || key_is_down(kKeyA);
    input.button2 = both || key_is_down(kKeyX) || key_is_down(kKeyControl) || key_is_down(kKeyS);
    return input;
}

// Past the dead zone, a stick moves up to 10 units per field at full deflection.
constexpr int kStickDeadZone = 8000;
// Subtracting the dead zone makes motion grow from 0 at its edge. 20000 gives 120000 / 24767 = 4
// and 32767 gives 10; integer division drops the fraction, so values up to 10476 still give 0.
static int stick_motion(int value) {
    if (value > kStickDeadZone) return (10 * value - 10 * kStickDeadZone) / (32767 - kStickDeadZone);
    if (value < -kStickDeadZone) return (10 * value + 10 * kStickDeadZone) / (32767 - kStickDeadZone);
    return 0;
}

// Stick, d-pad and the motion already in input add up; a button can be set here but not cleared.
void input_add_pad(PointerInput& input, const PadState& pad) {
    input.dx += stick_motion(pad.lx);
    input.dy -= stick_motion(pad.ly);  // stick up moves up
    if (pad.buttons & kPadUp) input.dy -= kPointerStep;
    if (pad.buttons & kPadDown) input.dy += kPointerStep;
    if (pad.buttons & kPadLeft) input.dx -= kPointerStep;
    if (pad.buttons & kPadRight) input.dx += kPointerStep;
    if (pad.buttons & (kPadA | kPadX | kPadStart)) input.button1 = 1;
    if (pad.buttons & (kPadB | kPadX | kPadStart | kPadY)) input.button2 = 1;
}

void input_apply_fuzz(PointerInput& input, int seed) {
    FuzzState& fuzz = input_state.fuzz;
    // The arithmetic is unsigned, so a negative seed simply wraps. While the generator is nonzero
    // the seed is not looked at again.
    if (fuzz.generator == 0) fuzz.generator = 1u - static_cast<uint32_t>(seed) * 0x61C8864Fu;
    fuzz.hold -= 1;
    if (fuzz.hold <= 0) {
        fuzz.generator = fuzz.generator * 1103515245u + 12345u;
        const uint32_t state = fuzz.generator;
        const uint32_t r = state >> 8;
        // A draw lasts 2 to 41 polls, this one included.
        fuzz.hold = static_cast<int32_t>(r % 40) + 2;
        const uint32_t d = (state >> 14) % 9;  // one of eight directions, or rest
        // The remainder of d picks the column and the quotient the row: d = 5 gives dx = 2 * 6 - 6
        // = 6 and dy = 1 * 6 - 6 = 0, a move right; d = 4 is rest.
        fuzz.dx = static_cast<int32_t>(d % 3) * kPointerStep - kPointerStep;
        fuzz.dy = static_cast<int32_t>(d / 3) * kPointerStep - kPointerStep;
        fuzz.button1 = (r & 0xC00) == 0 ? 1 : 0;
        fuzz.button2 = (state >> 21) % 6 == 0 ? 1 : 0;
    }
    input.dx = fuzz.dx;
    input.dy = fuzz.dy;
    input.button1 = fuzz.button1;
    input.button2 = fuzz.button2;
}

// Events apply in stored order, so a later one wins on the same axis, while what no event touches
// keeps its earlier value.
void input_apply_script(PointerInput& input, uint64_t n) {
    const int64_t field = static_cast<int64_t>(n);
    for (int i = 0; i < input_state.script_count; i++) {
        const ScriptEvent& event = input_state.script[i];
        // 64 bits: a start and a duration near the limits must not wrap.
        const int64_t start = event.start_field;
        // The end is exclusive: start 100 with duration 6 covers fields 100 to 105. A duration of
        // 0 or less covers none, so even a key action is skipped.
        if (field < start || field >= start + event.duration) continue;
        switch (event.action) {
            case '1': input.button1 = 1; break;
            case '2': input.button2 = 1; break;
            case 'L': input.dx = -kPointerStep; break;
            case 'R': input.dx = kPointerStep; break;
            case 'U': input.dy = -kPointerStep; break;
            case 'D': input.dy = kPointerStep; break;
            default: break;
        }
        // Without this, a key action would be queued again in each field of its duration.
        if (field != start) continue;
        switch (event.action) {
            case 's': input_key_queue_push(kKeyF2); break;
            case 'n': input_key_queue_push(kKeyF3); break;
            case 'l': input_key_queue_push(kKeyF4); break;
            case 'i': input_key_queue_push(kKeyF5); break;
            default: break;
        }
    }
}

static bool is_script_action(char c) { return c != 0 && std::strchr("12LRUDsnli", c) != nullptr; }

// An entry read otherwise than FIELD:ACTION[:DURATION] is named, with what
// was made of it, and where the reading stopped early, what it left.
static void note_malformed_entry(const char* spec, const char* entry, const ScriptEvent& event, const char* rest) {
    log_message(1,
                "--script %s: entry '%.*s' is not FIELD:ACTION[:DURATION] with ACTION one of 1 2 L R U D s n l i; "
                "read as field %d, action '%c', %d fields%s%s%s",
                spec, static_cast<int>(std::strcspn(entry, ",")), entry, event.start_field, event.action,
                event.duration, *rest ? "; '" : "", rest, *rest ? "' not read" : "");
}

// "120:R:30,200:s" appends {120, 'R', 30} and {200, 's', 6}; a further call adds to the events
// already stored.
void input_parse_script(const char* spec) {
    if (!spec) return;
    const char* cursor = spec;
    while (*cursor && input_state.script_count < kMaxScriptEvents) {
        const char* entry = cursor;
        ScriptEvent event = {0, '1', 6};
        int value = 0;
        // On failure the cursor stays put, so "R:10" is read as field 0, action R, 10 fields, and
        // noted as malformed.
        bool well_formed = options_read_decimal_at(cursor, value);
        if (well_formed) event.start_field = value;
        if (*cursor == ':') cursor++;
        if (*cursor) {
            event.action = *cursor++;
            well_formed = well_formed && is_script_action(event.action);
        }
        if (*cursor == ':') {
            cursor++;
            const bool digits = options_read_decimal_at(cursor, value);
            event.duration = digits ? value : 0;
            well_formed = well_formed && digits;
        }
        if (*cursor != 0 && *cursor != ',') well_formed = false;
        if (!well_formed) note_malformed_entry(spec, entry, event, *cursor == ',' ? "" : cursor);
        input_state.script[input_state.script_count++] = event;
        // A malformed entry has been stored all the same, but reading continues only if it stopped
        // at a comma.
        if (*cursor != ',') break;
        cursor++;
    }
}

// With --trace, each change of the pointer input is logged with the field
// it starts at (the count --script takes), so that a run can be replayed.
static void trace_input(const PointerInput& input) {
    if (log_state.level < 2 || std::memcmp(&input, &input_state.last_traced, sizeof input) == 0) return;
    input_state.last_traced = input;
    log_message(2, "input: dx %d dy %d buttons %d %d at field %llu", input.dx, input.dy, input.button1,
                input.button2, static_cast<unsigned long long>(pacing_state.counted_fields));
}

void input_poll() {
    // Pumping comes first so that key events waiting in the window count for this field.
    if (!host_state.headless) window_pump_messages();
    read_keys_for_field();
    PointerInput input = keyboard_input();
    if (!host_state.headless) input_poll_xinput(input);
    pacing_state.fast_forward = key_is_down(kKeyTab);  // Tab held: fast forward
    // Fuzz overwrites what keys and pad gave; the script follows it so that its events still take
    // effect.
    if (command_line.fuzz_seed != 0) input_apply_fuzz(input, command_line.fuzz_seed);
    if (input_state.script_count > 0) input_apply_script(input, pacing_state.counted_fields);
    pointer_input = input;
    trace_input(input);
}

void input_end_on_quit_request() {
    if (!input_state.quit_requested) return;
    log_message(1, "quit requested");
    host_exit(0);
}
