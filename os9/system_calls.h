// Small system calls that belong to no larger subject.
#pragma once
#include <cstdint>

// 1996-01-01 00:00:00 UTC: a headless run's calendar start, so that its
// dates repeat from run to run.
constexpr int64_t kOs9HeadlessEpoch = 820454400;

// F$Time: the calendar time host_state.game_time_start plus the emulated
// clock (chosen on the first call when the front end chose none).
uint32_t os9_f_time(uint32_t after);
uint32_t os9_f_setsys(uint32_t after);
uint32_t os9_f_mem(uint32_t after);

