// Every file a test writes goes below one folder of this test program's own
// in the system's temporary folder, which is removed when the program ends,
// so a run leaves nothing behind (dumps of expected fatal errors included).
#pragma once
#include <filesystem>

// Created on first use; unique to this process.
std::filesystem::path test_scratch_root();
// Removes the folder that this process made (the tests' run does after its
// last test).
void test_scratch_remove();
