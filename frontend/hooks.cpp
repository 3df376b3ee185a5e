#include "frontend/hooks.h"

#include "disc/image.h"
#include "frontend/field_services.h"
#include "frontend/pc_hook.h"
#include "machine/hooks.h"
#include "os9/clock.h"
#include "os9/module_dir.h"

void front_register_hooks() {
    machine_pc_hook = front_pc_hook;
    proc_front_field = front_field;
    module_read_disc_file = disc_read_named_file;
}
