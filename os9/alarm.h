// Alarms: a signal or a system routine after a delay, once or periodically.
#pragma once
#include <cstdint>

struct AlarmRecord {
    uint32_t active;
    uint32_t owner_pid;
    uint32_t alarm_id;
    uint32_t signal;
    uint32_t register_frame;  // 0 = a signal alarm
    uint32_t reserved;
    int64_t due_time;
    int64_t period;  // 0 = fires once
};
static_assert(sizeof(AlarmRecord) == 40);

constexpr int kAlarmSlots = 16;

struct AlarmState {
    AlarmRecord table[kAlarmSlots];
    uint32_t next_alarm_id;
    uint32_t system_routine_depth;  // system routines running (not saved: none between slices)
};

extern AlarmState alarm_state;

void alarm_reset();
void alarm_service();
void alarm_remove_owner(uint32_t pid);

uint32_t os9_f_alarm(uint32_t after);
