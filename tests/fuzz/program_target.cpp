// The emulated program: the input is a program module as it would lie on the
// disc. It is loaded as the main program of a booted kernel with every
// device, over a disc with ordinary and real-time files, and runs on the
// interpreter for two fields, so that whatever values the program holds
// reach the system calls and the devices. A run may end with one of the
// fatal errors that a faulty program meets (an unknown opcode, a call the
// kernel refuses); any other fatal error is a finding.
#include <string>
#include <vector>

#include "disc/image.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "machine/cpu_state.h"
#include "os9/boot.h"
#include "os9/clock.h"

namespace {

constexpr int kFields = 1;

bool program_fault(const std::string& message) {
    static const char* const kKnown[] = {
        "interpreter: unsupported opcode ", "CPU exception ", "call to unrecompiled code address ",
        "jump to unrecompiled code address ", "bad entry ", "F$Chain not supported", "F$Exit outside a process",
        "F$RTE without signal context", "F$TLink outside a process", "blocking system call ",
        "main module is ", "main program is not an OS-9 module", "module directory full",
        "nested call without a process", "nested native calls deeper than ", "no process slot for the main program",
        "out of memory creating process", "signal context overflow", "trap #"};
    for (const char* known : kKnown)
        if (message.rfind(known, 0) == 0) return true;
    return false;
}

// The disc under the program: the real-time seed of the disc target, with
// the 16 sectors before its label.
const std::string& program_disc() {
    static const std::string path = [] {
        std::vector<uint8_t> bytes(16 * kRawSectorSize, 0);
        std::vector<uint8_t> rest = fuzz_read_file(fuzz_data_dir + "/fuzz/seeds/disc_image/real_time_play.bin");
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        std::string image = fuzz_folder("program") + "/disc.bin";
        fuzz_write_file(image, bytes.data(), bytes.size());
        return image;
    }();
    return path;
}

}  // namespace

std::string fuzz_program(const uint8_t* data, size_t size) {
    static const std::string saves = fuzz_saves_without_dump("program_saves");
    const std::string& disc = program_disc();
    FuzzScope scope(saves, 1);
    std::string broken;
    try {
        fuzz_boot_kernel(true);
        if (disc_open_image(disc.c_str()) != 0) return "the program target's disc does not open";
        interp_all = 1;
        os9_load_main_module(data, static_cast<uint32_t>(size));
        timer_init();
        proc_run_fields(kFields);
    } catch (const FuzzFatal& fatal) {
        if (!program_fault(fatal.message)) broken = "fatal error: " + fatal.message;
    } catch (const FuzzExit&) {
    }
    disc_reset();
    return broken;
}
