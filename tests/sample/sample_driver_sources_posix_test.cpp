// The drivers' shared sources: a driver takes them by `.include` of a plain
// name of sample/drivers, each once however often it is named, and every
// macro of theirs, in each of its forms, assembles; a name that is not
// there, or one with a folder in it, fails the driver with a message.
#include <gtest/gtest.h>

#include <string>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"

namespace {
namespace sample_driver_sources_checks {

// Every macro in every form; not run, only assembled.
const char* const kEveryForm = R"(
        .include "startup_steps.inc"
        .include "display_setup.inc"
        .include "stream_play_setup.inc"
        .include "startup_steps.inc"    | named again: taken once
        .equ    GS_CELL, 0x140028
driver:
        STARTUP_STEPS
        STARTUP_STEPS sets=1
        STARTUP_DISPLAY reg=a3
        SHOW_CURRENT_SETS a0
        SHOW_SETS back=1
        SHOW_SETS a0, 1
        STARTUP_DEVICES
        STREAM_PLAY directory, 2048.w, done, #name, 1, 2
        STREAM_PLAY d0, 10240.w, done, d4
        STREAM_PLAY directory, 2048.w, done, #name, 3
        OPEN_PLANE_A 3, 32
        OPEN_PLANE_A 6, 142
        WRITE_PLANE_A_HEADER 5, 10
        SHOW_PLANE_A 6
        OPEN_FIELD_EVENT 7
        WAIT_FIELD 8
        SHOW_FIELDS 8, 8
        SHOW_FIELDS 9, 2
done:
        moveq   #0,d1
failed:
        OS9     0x06
        PLANE_A_CALLS
        .even
header: .long   0xc0000001, 0xc1000008, 0x40000000, 0xdb00003f
        PLANE_A_NAMES
name:   .asciz  "sdir1"
        .even
directory:
        .fill   2048, 1, 0
)";

struct Case {
    const char* name;
    std::string source;
    bool assembles;
    const char* message;  // part of the error when it does not
};

TEST(SampleDriverSources, IncludedOnceByPlainNameAndEveryMacroFormAssembles) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const Case cases[] = {
        {"every_form", kEveryForm, true, ""},
        {"missing", "        .include \"no_such_steps.inc\"\n        OS9     0x06\n", false, "no_such_steps.inc"},
        {"folder", "        .include \"../module/standin.s\"\n        OS9     0x06\n", false, "not a driver source"},
        {"unquoted", "        .include startup_steps.inc\n        OS9     0x06\n", false, "not a driver source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = test_temp_folder();
        std::string error;
        EXPECT_EQ(sample_write_driver_disc(sample_read_description(sample_description_path()), c.source,
                                           folder, "sources", error),
                  c.assembles)
            << error;
        if (!c.assembles) {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
        test_remove_folder(folder);
    }
}

}  // namespace sample_driver_sources_checks
}  // namespace
