// The named-entry trees on the sample disc, end to end: a small driver takes
// the place of the game's start-up code in the sample module, reads the
// stream directory "strdir" and the piece group's tree "pgroup" from the
// disc, resolves both with resolve_entry_tree and asks the lookups what the
// test computes from the disc's description. The run ends with status 0
// when every answer was right, or with the number of the first wrong one;
// translated and with --interp alike, with the same console lines.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"

namespace {
namespace sample_entry_tree_checks {

// DRIVER is appended to the main module, outside the translated range; it
// calls the tree routines at their entries (translated, or interpreted with
// --interp). ITEMS and FIRST_NAME (the first long of stream 0's first item
// name) come from the disc's description.
const char* const kDriver = R"(
        .macro  LOOKUP routine, group, name
        lea     \name,a0
        move.l  a0,d1
        move.l  \group,d0
        jsr     \routine
        .endm
        .equ    RESOLVE, 0x115e04
        .equ    ENTRY_COUNT, 0x115f84
        .equ    CHILD_COUNT_AT, 0x115fb6
        .equ    CHILD_COUNT_NAMED, 0x115ffe
        .equ    GET_ENTRY_NAMED, 0x116034
        .equ    FIND_CHILD, 0x116062
        .equ    GET_ENTRY_AT, 0x1160f0

driver:
        lea     strdir_name,a0          | 1: stream 0's directory
        lea     directory,a1
        bsr.w   load
        CHECK   1
        lea     piece_name,a0           | 2: the piece group's tree
        lea     pieces,a1
        bsr.w   load
        CHECK   2
        lea     directory,a0            | 3: resolved
        move.l  a0,d0
        jsr     RESOLVE
        tst.l   d0
        CHECK   3
        lea     pieces,a0               | 4: resolved
        move.l  a0,d0
        jsr     RESOLVE
        tst.l   d0
        CHECK   4
        lea     directory,a0            | 5: a second time: -1
        move.l  a0,d0
        jsr     RESOLVE
        cmpi.l  #-1,d0
        CHECK   5
        lea     directory,a2
        LOOKUP  CHILD_COUNT_NAMED, a2, count_entry   | 6: the item count
        cmpi.l  #ITEMS,d0
        CHECK   6
        LOOKUP  GET_ENTRY_NAMED, a2, names_entry     | 7: the names' element array
        movea.l d0,a0
        movea.l (a0),a0
        cmpi.l  #FIRST_NAME,(a0)
        CHECK   7
        move.l  a2,d0                   | 8: six entries
        jsr     ENTRY_COUNT
        cmpi.l  #6,d0
        CHECK   8
        moveq   #1,d1                   | 9: child 1 counts the items too
        move.l  a2,d0
        jsr     CHILD_COUNT_AT
        cmpi.l  #ITEMS,d0
        CHECK   9
        moveq   #6,d1                   | 10: there is no child 6
        move.l  a2,d0
        jsr     GET_ENTRY_AT
        tst.l   d0
        CHECK   10
        LOOKUP  FIND_CHILD, a2, missing              | 11: nor one of that name
        tst.l   d0
        CHECK   11
        lea     pieces,a2
        LOOKUP  GET_ENTRY_NAMED, a2, commands_entry  | 12: the first command: a new piece
        movea.l d0,a0
        cmpi.l  #0x00018080,(a0)
        CHECK   12
        LOOKUP  CHILD_COUNT_NAMED, a2, commands_entry  | 13: twelve commands
        cmpi.l  #12,d0
        CHECK   13
        LOOKUP  GET_ENTRY_NAMED, a2, type_entry      | 14: the type: 8 x 8
        movea.l d0,a0
        cmpi.l  #0x00080008,(a0)
        CHECK   14
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

| A0 = the file's name, A1 = where it goes (4096 bytes at most);
| Z set when it was read.
load:
        move.l  a1,-(a7)
        moveq   #1,d0
        OS9     0x84                    | I$Open
        bcs.s   2f
        move.w  d0,path
        movea.l (a7),a0
        move.l  #4096,d1
        OS9     0x89                    | I$Read
        bcs.s   2f
        move.w  path,d0
        OS9     0x8f                    | I$Close
        bcs.s   2f
        addq.l  #4,a7
        moveq   #0,d0
        rts
2:      addq.l  #4,a7
        moveq   #1,d0
        rts

        .even
path:           .word   0
strdir_name:    .asciz  "strdir"
piece_name:     .asciz  "pgroup"
count_entry:    .asciz  "c"
names_entry:    .asciz  "n"
missing:        .asciz  "x"
commands_entry: .asciz  "pcmds"
type_entry:     .asciz  "ptype"
done:           .ascii  "entry trees: every answer as expected\r"
        .balign 4
directory:      .fill   4096, 1, 0
pieces:         .fill   4096, 1, 0
)";

std::vector<std::string> console_lines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("[console]") != std::string::npos) lines.push_back(line.substr(line.find("[console]")));
    return lines;
}

TEST(SampleEntryTrees, DriverResolvesAndLooksUpTheDiscsTreesInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const SampleDiscDescription description = sample_read_description(sample_description_path());
    ASSERT_FALSE(description.streams.empty());
    const SampleStream& stream0 = description.streams[0];
    ASSERT_FALSE(stream0.items.empty());
    std::string first = stream0.items[0].name + std::string(4, '\0');
    const uint32_t first_name = uint32_t(uint8_t(first[0])) << 24 | uint32_t(uint8_t(first[1])) << 16 |
                                uint32_t(uint8_t(first[2])) << 8 | uint8_t(first[3]);

    const std::string folder = test_temp_folder();
    const std::string source = "        .equ    ITEMS, " + std::to_string(stream0.items.size()) + "\n" +
                               "        .equ    FIRST_NAME, " + std::to_string(first_name) + "\n" + kDriver;
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(description, source, folder, "trees", error)) << error;

    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "trees", 100);
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] entry trees: every answer as expected"), std::string::npos) << log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
    }
    EXPECT_NE(runs[0].log.find("routines run translated"), std::string::npos) << runs[0].log;
    EXPECT_EQ(console_lines(runs[0].log), console_lines(runs[1].log));
    test_remove_folder(folder);
}

}  // namespace sample_entry_tree_checks
}  // namespace
