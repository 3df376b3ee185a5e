// Named events: creation, linking, changes that release waiters, and waits.
#include "os9/event.h"

#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/process.h"
#include "os9/signal.h"
#include "os9/syscall.h"

// Keeps a fixed table of events and serves the F$Event functions on it. os9_f_event picks the
// function from D1 and finds the event by name or id. A wait either succeeds at once or records
// its range in the process descriptor and blocks; a later signal, pulse or set calls
// event_wake_waiters, which makes matching processes ready. A released process runs its TRAP
// again, and event_wait then hands it the value noted at its release.
EventState event_state = {{}, 0, -1};

void event_reset() {
    std::memset(&event_state, 0, sizeof event_state);
    // Zero would be a valid slot, so the cleared field has to become -1 to mean no event.
    event_state.line_event_index = -1;
}

// Event values wrap like the 68k's 32-bit arithmetic.
static int32_t add_wrap(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Compares without regard to ASCII case. The final test needs both names to end together, so "abc"
// does not match "abcd".
static bool event_name_equal(const char* a, const char* b) {
    for (; *a && *b; a++, b++) {
        char ca = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a + 32) : *a;
        char cb = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b + 32) : *b;
        if (ca != cb) return false;
    }
    return *a == *b;
}

static int event_find_name(const char* name) {
    for (int i = 0; i < kEventSlots; i++)
        if (event_state.table[i].in_use && event_name_equal(event_state.table[i].name, name)) return i;
    return -1;
}

// Takes the first free slot and returns its index, or -1 when the table is full. It does not look
// for duplicate names; Ev$Creat does that before calling.
int event_create(const char* name, int32_t value, int16_t wait_increment, int16_t signal_increment) {
    for (int i = 0; i < kEventSlots; i++) {
        EventRecord& e = event_state.table[i];
        if (e.in_use) continue;
        // Clearing the whole record also terminates the name, since the copy below fills at most
        // 31 of its 32 bytes.
        std::memset(&e, 0, sizeof e);
        e.in_use = 1;
        // Slot 3 gives the id 0x00040003. The upper half is at least 1, so no event has the id 0.
        e.id = static_cast<uint32_t>(i) | static_cast<uint32_t>(i + 1) << 16;
        for (size_t k = 0; k < sizeof e.name - 1 && name[k]; k++) e.name[k] = name[k];
        e.value = value;
        e.wait_increment = wait_increment;
        e.signal_increment = signal_increment;
        e.link_count = 1;
        return i;
    }
    return -1;
}

int event_find(uint32_t id) {
    for (int i = 0; i < kEventSlots; i++)
        if (event_state.table[i].in_use && event_state.table[i].id == id) return i;
    return -1;
}

// Releases the longest waiting process whose range holds the value, or with `all` repeats this
// until none matches. Each release adds the wait increment before the next test: with value 1,
// increment -1 and two waiters for 1..1, the first is released, the value falls to 0 and the
// second keeps waiting.
void event_wake_waiters(int index, bool all) {
    if (index < 0 || index >= kEventSlots) return;
    EventRecord& e = event_state.table[index];
    for (;;) {
        ProcessDescriptor* chosen = nullptr;
        for (ProcessDescriptor& p : proc_state.table) {
            if (!p.in_use || p.state != kProcEventWait || p.event_index != static_cast<uint32_t>(index)) continue;
            if (e.value < p.wait_min || e.value > p.wait_max) continue;
            if (!chosen || p.wait_sequence < chosen->wait_sequence) chosen = &p;
        }
        if (!chosen) return;
        // Noted before the increment below, because the waiter must receive the value that
        // satisfied it.
        chosen->value_at_wakeup = e.value;
        chosen->woken_by_event = 1;
        chosen->state = kProcReady;
        e.value = add_wrap(e.value, e.wait_increment);
        if (!all) return;
    }
}

static uint32_t event_wait(int index, bool relative, uint32_t after) {
    EventRecord& e = event_state.table[index];
    ProcessDescriptor* p = proc_current();
    // Second pass of a wait that blocked earlier. If an event released the process, the wait
    // increment has already been applied, so only the noted value is returned. Otherwise the wait
    // is tested afresh below.
    if (p && p->event_wait) {
        p->event_wait = 0;
        if (p->woken_by_event) {
            p->woken_by_event = 0;
            cpu.d[1] = p->value_at_wakeup;
            return os9_ok(after);
        }
    }
    int32_t minimum = cpu.d[2], maximum = cpu.d[3];
    // Turns the range into absolute bounds: with value 5, D2 = 1 and D3 = 3, the wait is for 6..8.
    if (relative) {
        minimum = add_wrap(minimum, e.value);
        maximum = add_wrap(maximum, e.value);
    }
    if (e.value >= minimum && e.value <= maximum) {
        cpu.d[1] = e.value;
        e.value = add_wrap(e.value, e.wait_increment);
        return os9_ok(after);
    }
    // Looked at only after the value has failed the test, so a wait that can succeed does so even
    // with a signal pending.
    if (signal_deliverable()) {
        // The wait is tried again from its TRAP after F$RTE.
        cpu.pc = after - 4;
        signal_deliver();
        return PC_ALREADY_SET;
    }
    if (p) {
        p->event_index = static_cast<uint32_t>(index);
        p->wait_min = minimum;
        p->wait_max = maximum;
        p->woken_by_event = 0;
        // A growing number gives the order in which waiters are served.
        p->wait_sequence = ++event_state.wait_sequence;
        p->event_wait = 1;
    }
    // Resuming at the TRAP brings the process back into event_wait, where event_wait and
    // woken_by_event tell how it was resumed.
    return proc_block_current(kProcEventWait, after - 4);
}

// Reads the name at A0 for the event functions (at most 31 characters).
static void event_read_name(char* name) { os9_read_name(cpu.a[0], name, 32); }

uint32_t os9_f_event(uint32_t after) {
    uint32_t d1 = static_cast<uint32_t>(cpu.d[1]);
    uint32_t function = d1 & 0xFF;
    // Bit 15 of D1 asks for every matching waiter to be released: 0x8008 is a signal to all,
    // 0x0008 to one.
    bool all = (d1 & 0x8000) != 0;
    char name[32];
    int index;
    switch (function) {
        case 0:  // Ev$Link
            event_read_name(name);
            index = event_find_name(name);
            if (index < 0) {
                log_message(1, "Ev$Link '%s': no such event", name);
                return os9_fail(E_NoEvent, after);
            }
            event_state.table[index].link_count += 1;
            cpu.d[0] = static_cast<int32_t>(event_state.table[index].id);
            os9_skip_name_a0();
            if (log_state.level >= 2) log_message(2, "Ev$Link '%s' -> %x", name, event_state.table[index].id);
            return os9_ok(after);
        case 1:  // Ev$UnLnk
            index = event_find(static_cast<uint32_t>(cpu.d[0]));
            if (index < 0) return os9_fail(E_NoEvent, after);
            // The count stops at 0 and the event stays in the table until Ev$Delet removes it.
            if (event_state.table[index].link_count > 0) event_state.table[index].link_count -= 1;
            return os9_ok(after);
        case 2: {  // Ev$Creat
            event_read_name(name);
            if (event_find_name(name) >= 0) return os9_fail(E_EventBusy, after);
            index = event_create(name, cpu.d[0], static_cast<int16_t>(cpu.d[2]), static_cast<int16_t>(cpu.d[3]));
            if (index < 0) return os9_fail(E_NoRam, after);
            const EventRecord& e = event_state.table[index];
            log_message(1, "Ev$Creat '%s' value %d winc %d sinc %d -> %x", name, e.value, e.wait_increment,
                        e.signal_increment, e.id);
            cpu.d[0] = static_cast<int32_t>(e.id);
            os9_skip_name_a0();
            return os9_ok(after);
        }
        case 3:  // Ev$Delet
            event_read_name(name);
            index = event_find_name(name);
            if (index < 0) return os9_fail(E_NoEvent, after);
            // Deletion needs a link count of 0. Creation counts as one link, so even the creator
            // has to unlink first.
            if (event_state.table[index].link_count > 0) return os9_fail(E_EventBusy, after);
            event_state.table[index].in_use = 0;
            os9_skip_name_a0();
            return os9_ok(after);
        case 4:  // Ev$Wait
        case 5:  // Ev$WaitR
            index = event_find(static_cast<uint32_t>(cpu.d[0]));
            if (index < 0) return os9_fail(E_NoEvent, after);
            return event_wait(index, function == 5, after);
        case 6:  // Ev$Read
            index = event_find(static_cast<uint32_t>(cpu.d[0]));
            if (index < 0) return os9_fail(E_NoEvent, after);
            cpu.d[1] = event_state.table[index].value;
            return os9_ok(after);
        case 7: {  // Ev$Info
            uint32_t start = cpu.d[0] & 0xFFFF;
            index = -1;
            // Searches upward from the index in D0 and returns the index found, so a caller can
            // list the events by asking again from that index plus one. A start of 32 or more
            // finds nothing.
            for (uint32_t i = start; i < kEventSlots; i++)
                if (event_state.table[i].in_use) {
                    index = static_cast<int>(i);
                    break;
                }
            if (index < 0) return os9_fail(E_NoEvent, after);
            const EventRecord& e = event_state.table[index];
            uint32_t buffer = cpu.a[0];
            cpu_fill_memory(buffer, 0, 32);
            cpu_write32(buffer, e.id);
            // At most 11 characters go to offsets 4 to 14; offset 15 stays zero from the fill and
            // ends the name.
            for (uint32_t i = 0; i < 11 && e.name[i]; i++) cpu_write8(buffer + 4 + i, static_cast<uint8_t>(e.name[i]));
            cpu_write32(buffer + 16, static_cast<uint32_t>(e.value));
            cpu_write16(buffer + 20, static_cast<uint16_t>(e.wait_increment));
            cpu_write16(buffer + 22, e.link_count & 0xFFFF);
            cpu_write16(buffer + 24, static_cast<uint16_t>(e.signal_increment));
            cpu.d[0] = index;
            return os9_ok(after);
        }
        case 8:  // Ev$Signl
        case 9:  // Ev$Pulse
        case 10:  // Ev$Set
        case 11: {  // Ev$SetR
            index = event_find(static_cast<uint32_t>(cpu.d[0]));
            if (index < 0) return os9_fail(E_NoEvent, after);
            EventRecord& e = event_state.table[index];
            int32_t old = e.value;
            if (function == 8) {
                e.value = add_wrap(e.value, e.signal_increment);
            } else if (function == 9) {
                e.value = cpu.d[2];
                // Waiters are tested against the temporary value. Restoring the old one afterwards
                // also drops the wait increments of the releases: a pulse of 5 on value 0 with
                // increment -1 may pass through 4 but ends at 0.
                event_wake_waiters(index, all);
                e.value = old;
                return os9_ok(after);
            } else {
                // Both set functions return the previous value in D1: Ev$SetR with D2 = -3 on
                // value 10 leaves 7 and returns 10.
                cpu.d[1] = old;
                e.value = function == 10 ? cpu.d[2] : add_wrap(old, cpu.d[2]);
            }
            event_wake_waiters(index, all);
            return os9_ok(after);
        }
        default:
            log_message(1, "F$Event function %u not implemented", function);
            return os9_fail(E_UnkSvc, after);
    }
}
