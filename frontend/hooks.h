// The front end connects the layers below it at start: the hooks through
// which the kernel and the machine reach the front end and the devices.
#pragma once

void front_register_hooks();
