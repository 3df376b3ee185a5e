// Small system calls that belong to no larger subject.
#pragma once
#include <cstdint>

uint32_t os9_f_time(uint32_t after);
uint32_t os9_f_setsys(uint32_t after);
uint32_t os9_f_mem(uint32_t after);

