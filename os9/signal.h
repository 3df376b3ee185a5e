// Signals: the queue of each process, delivery into its intercept routine
// with a saved context, and the calls that send, install and return.
#pragma once
#include <cstdint>

// There is a current process outside system state whose queue is not empty,
// mask 0 and intercept routine set.
bool signal_deliverable();

void signal_send(uint32_t pid, uint32_t signal);

// Delivers the oldest queued signal, returning to cpu.pc afterwards; 1 when
// one was delivered.
int signal_deliver();

uint32_t os9_f_send(uint32_t after);
uint32_t os9_f_icpt(uint32_t after);
uint32_t os9_f_rte(uint32_t after);
uint32_t os9_f_sigmask(uint32_t after);
