// The machine's hooks as the program registers them: the kernel's trap
// entries and deadline work and the front end's PC hook (with the game
// layer's hooked instructions, registered once). They are installed
// when the test program starts; a test that answers a hook itself puts them
// back with this call.
#pragma once

void test_install_program_hooks();
