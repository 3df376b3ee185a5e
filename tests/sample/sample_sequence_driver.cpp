/*
 * Supplies 68k assembly text whose stages hand over through the deferred-call queue: the start-up
 * call returns once the directory's play is under way, and a second call, posted at its end of
 * record, parses the directory and starts the sequence.
 */
#include "sample/sample_sequence_driver.h"

// The result points to a string literal, so callers must not free it. Parsing waits for
// directory_played because the 2048-byte buffer starts as zeros and is filled by the play.
const char* sample_numbered_sequence_driver() {
    return R"(
        .equ    GAME_STATE, 0x140028
        .include "startup_steps.inc"
        .include "stream_play_setup.inc"
        .equ    start_numbered_sequence, 0x1023de

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

| The start-up steps, the current sets shown, then stream 1's directory
| played from stream 0 into memory.
steps:
        STARTUP_STEPS sets=1
        STREAM_PLAY directory, 2048.w, directory_played, #directory_name, 1, 2 | the directory: one data fill
        moveq   #0,d0
        rts

| Posted at the directory's end of record: the directory read, then
| full-screen sequence 1 started as the game's numbered sequences start it.
directory_played:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l GAME_STATE,a2
        lea     6222(a2),a0
        move.l  a0,d0
        move.l  #directory,d1
        jsr     read_stream_directory
        tst.l   d0                      | 3: stream 1's directory read
        CHECK   3
        moveq   #1,d1                   | sequence 1
        moveq   #0,d0
        jsr     start_numbered_sequence
        movem.l (a7)+,d2-d7/a2-a5
        rts

        .even
directory:      .fill   2048, 1, 0
directory_name: .asciz  "sdir1"
        .even
)";
}
