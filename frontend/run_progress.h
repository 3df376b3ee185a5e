// How far a run has come, for a program that runs this one and must tell a
// slow run from a hung one (the tests' harness): when the environment names
// a file in MARROWDEEP_PROGRESS_FILE, the number of fields counted so far is
// written there, at the first field and then at most ten times a second.
#pragma once
#include <cstdint>

constexpr const char* kProgressFileVariable = "MARROWDEEP_PROGRESS_FILE";

// A field was counted (front_count_field); the run's last is always written.
void progress_note_field(uint64_t field, bool last);
// Forgets the file (a run's start, a test's).
void progress_reset();
