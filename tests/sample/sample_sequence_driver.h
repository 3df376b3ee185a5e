// The driver that starts full-screen sequence 1 as the game's numbered
// sequences do, after the start-up steps and stream 1's directory: the
// tests of that sequence differ only in the disc they give it.
#pragma once

// Checks 1-3: the directory's item found, its play started, the directory
// read.
const char* sample_numbered_sequence_driver();
