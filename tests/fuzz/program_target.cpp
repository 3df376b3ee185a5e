// The emulated program: the input is a program module as it would lie on the
// disc. It is loaded as the main program of a booted kernel with every
// device, over a disc with ordinary and real-time files, and runs on the
// interpreter for a field, so that whatever values the program holds
// reach the system calls and the devices. A run may end with one of the
// fatal errors that a faulty program meets (an unknown opcode, a call the
// kernel refuses); any other fatal error is a finding.
#include <string>

#include "disc/image.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "machine/cpu_state.h"
#include "os9/boot.h"
#include "os9/clock.h"

namespace {

constexpr int kFields = 1;

}  // namespace

std::string fuzz_program(const uint8_t* data, size_t size) {
    static const std::string saves = fuzz_saves_without_dump("program_saves");
    FuzzScope scope(saves, 1);
    std::string broken;
    try {
        if (!fuzz_boot_for_programs()) return "the program target's disc does not open";
        os9_load_main_module(data, static_cast<uint32_t>(size));
        timer_init();
        proc_run_fields(kFields);
    } catch (const FuzzFatal& fatal) {
        if (!fuzz_program_fault(fatal.message)) broken = "fatal error: " + fatal.message;
    } catch (const FuzzExit&) {
    }
    disc_reset();
    return broken;
}
