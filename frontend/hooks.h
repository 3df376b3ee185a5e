// The front end connects the layers below it at start: the hooks through
// which the kernel and the machine reach the front end and the devices.
#pragma once

void front_register_hooks();
// Fills the kernel's device table, in the order in which the path layer
// tests the devices' name prefixes.
void front_register_devices();
