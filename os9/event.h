// Named 32-bit counters that processes create, change and wait on.
#pragma once
#include <cstdint>

struct EventRecord {
    uint32_t in_use;
    uint32_t id;  // index | (index + 1) << 16
    char name[32];
    int32_t value;
    int16_t wait_increment;
    int16_t signal_increment;
    uint32_t link_count;
};
static_assert(sizeof(EventRecord) == 52);

constexpr int kEventSlots = 32;

struct EventState {
    EventRecord table[kEventSlots];
    uint32_t wait_sequence;    // orders the waiters of an event
    int32_t line_event_index;  // -1 until boot creates it
};

extern EventState event_state;

void event_reset();
int event_create(const char* name, int32_t value, int16_t wait_increment, int16_t signal_increment);
int event_find(uint32_t id);
void event_wake_waiters(int index, bool all);

uint32_t os9_f_event(uint32_t after);
