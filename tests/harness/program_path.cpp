// The programs the end-to-end tests start: compiled into each test program
// on its own (the test files' objects are shared), so that the sanitized
// test program starts the sanitized programs.
#include "disc/disc_builder.h"

std::string test_program_path() { return TEST_PROGRAM_PATH; }
std::string test_refusing_program_path() { return TEST_REFUSING_PROGRAM_PATH; }
