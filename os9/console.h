// The character devices of the kernel: the console behind paths 0-2, whose
// output goes to the log, and the null and keyboard devices.
#pragma once

// Registers the console, "/nil" (with "/term" and "/t1") and "/kb".
void console_register_devices();
