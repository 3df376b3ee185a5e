| The program fuzz target's tour of the devices: an OS-9 program module that
| carries out a table of system calls whose registers all come from the
| table, so that a fuzzer changing the module's bytes changes every value
| the calls take. It opens every device, makes display-control, pointer,
| cursor, sound-map, attenuation, real-time play, storage, event, alarm,
| signal and memory calls, then sleeps.
|
| A record is 48 bytes: +0 the call code (0xFFFF ends the table, 0xFFFE
| copies D0 bytes from A0 to A1), +2 flags (bit 0: A0 is an offset into the
| module, bit 1: into the data area; bits 2 and 3 the same for A1), +4 D0 to
| D7, +36 A0, +40 A1, +44 unused.
|
| Assembled at address 0 and position-independent.

    .equ DATA_SIZE, 0x4000
    .equ STACK_SIZE, 0x800
    .equ A0_MODULE, 1
    .equ A0_DATA, 2
    .equ A1_MODULE, 4
    .equ A1_DATA, 8

    | Offsets into the data area (A6 points 0x8000 into it).
    .equ PCB, 0x100
    .equ VIDEO_CIL, 0x140
    .equ DATA_CIL, 0x1C0
    .equ PCL, 0x240
    .equ BUFFER, 0x400
    .equ BLOCK, 0x80
    .equ READ_AREA, 0x2000

    .include "os9_program.inc"

    .macro call code, flags=0, d0=0, d1=0, d2=0, d3=0, d4=0, d5=0, d6=0, d7=0, a0=0, a1=0
    .word \code, \flags
    .long \d0, \d1, \d2, \d3, \d4, \d5, \d6, \d7, \a0, \a1, 0
    .endm

    .text
    os9_program_header

entry:
    lea table(%pc), %a5
next:
    move.w (%a5), %d7
    cmp.w #0xFFFF, %d7
    beq.s idle
    move.w 2(%a5), %d6
    move.l 36(%a5), %a0
    move.l 40(%a5), %a1
    btst #0, %d6
    beq.s 1f
    lea module(%pc), %a2
    add.l %a2, %a0
1:  btst #1, %d6
    beq.s 2f
    lea -0x8000(%a6), %a2
    add.l %a2, %a0
2:  btst #2, %d6
    beq.s 3f
    lea module(%pc), %a2
    add.l %a2, %a1
3:  btst #3, %d6
    beq.s 4f
    lea -0x8000(%a6), %a2
    add.l %a2, %a1
4:  cmp.w #0xFFFE, %d7
    beq.s copy
    lea call_site(%pc), %a2
    move.w %d7, 2(%a2)
    movem.l 4(%a5), %d0-%d7
call_site:
    trap #0
    .word 0
    lea 48(%a5), %a5
    bra.s next

copy:
    move.l 4(%a5), %d0
    bra.s 6f
5:  move.b (%a0)+, (%a1)+
6:  dbra %d0, 5b
    lea 48(%a5), %a5
    bra.s next

idle:
    moveq #2, %d0
    os9 0x0A
    bra.s idle

| Signals arrive here (F$Icpt below) and return at once.
intercept:
    os9 0x1E

table:
    | Paths 3 to 8: video, pointer, audio, two disc files, a storage file.
    call 0x84, A0_MODULE, d0=3, a0=vid_name-module
    call 0x84, A0_MODULE, d0=3, a0=ptr_name-module
    call 0x84, A0_MODULE, d0=3, a0=ap_name-module
    call 0x84, A0_MODULE, d0=1, a0=play_name-module
    call 0x84, A0_MODULE, d0=1, a0=data_name-module
    call 0x83, A0_MODULE, d0=3, a0=nvr_name-module
    call 0x09, A0_MODULE, a0=intercept-module
    | Display control: a field control table and a line control table, written, linked and shown.
    call 0x8E, 0, d0=3, d1=0x56, d2=0, d3=0, d4=16
    call 0x8E, 0, d0=3, d1=0x56, d2=6, d3=0, d4=280, d5=1
    call 0x8E, A0_MODULE, d0=3, d1=0x56, d2=2, d3=0, d4=0, d5=4, a0=fct_words-module
    call 0x8E, 0, d0=3, d1=0x56, d2=10, d3=0, d4=5, d5=2, d6=0x10000000
    call 0x8E, 0, d0=3, d1=0x56, d2=12, d3=0, d4=0
    call 0x8E, 0, d0=3, d1=0x56, d2=3, d3=0, d4=1
    call 0x8E, 0, d0=3, d1=0x56, d2=14, d3=0, d4=-1
    call 0x8E, 0, d0=3, d1=0x56, d2=17, d3=20
    call 0x8D, A0_DATA, d0=3, d1=0x56, d2=4, d3=0, a0=BLOCK
    | Pointer and cursor.
    call 0x8E, 0, d0=4, d1=0x59, d2=0, d3=1
    call 0x8D, A0_DATA, d0=4, d1=0x59, d2=1, a0=BLOCK
    call 0x8E, 0, d0=3, d1=0x52, d2=0, d3=100, d4=60
    call 0x8E, A0_MODULE, d0=3, d1=0x52, d2=3, d3=0, d4=0, d5=8, a0=fct_words-module
    call 0x8E, 0, d0=3, d1=0x52, d2=1
    | Sound maps: create, loop, out with a status block, attenuation, stop, release.
    call 0x8E, 0, d0=5, d1=0x3B, d2=0, d3=0x10, d4=4
    call 0x8E, 0, d0=5, d1=0x3C, d2=2, d3=0, d4=0, d5=3, d6=2
    call 0x8E, A0_DATA, d0=5, d1=0x3B, d2=1, d3=0, a0=BLOCK
    call 0x8E, 0, d0=5, d1=0x3D, d3=0x10203040
    call 0x8D, A0_DATA, d0=5, d1=0x3B, d2=0, d3=0, a0=BLOCK
    | Real-time play of "play" into lists in the data area.
    call 0xFFFE, A0_MODULE|A1_DATA, d0=pcb_end-pcb_template, a0=pcb_template-module, a1=PCB
    call 0x8E, 0, d0=6, d1=0x30, d2=0
    call 0x8E, A0_DATA, d0=6, d1=0x2D, a0=PCB
    call 0x0A, 0, d0=3
    call 0x8E, 0, d0=6, d1=0x31
    call 0x8E, 0, d0=5, d1=0x3B, d2=2
    call 0x8E, 0, d0=5, d1=0x3B, d2=3, d3=0
    | A disc file read, and its status.
    call 0x89, A0_DATA, d0=7, d1=3000, a0=READ_AREA
    call 0x8D, 0, d0=7, d1=2
    call 0x8D, 0, d0=7, d1=6
    | A storage file written, read back, measured and deleted.
    call 0x8A, A0_MODULE, d0=8, d1=64, a0=fct_words-module
    call 0x88, 0, d0=8, d1=0
    call 0x8B, A0_DATA, d0=8, d1=100, a0=READ_AREA
    call 0x8D, 0, d0=8, d1=0x43
    call 0x87, A0_MODULE, a0=nvr_name-module
    | Events, an alarm, a signal to itself, memory.
    call 0x53, A0_MODULE, d0=0, d1=2, d2=1, d3=-1, a0=event_name-module
    call 0x53, 0, d0=0x10001, d1=8, d2=1
    call 0x56, 0, d1=1, d2=0x41, d3=2
    call 0x08, 0, d0=1, d1=0x42
    call 0x28, 0, d0=0x800
    call 0x5C, 0, d0=0x400, d1=0
    call 0x07, 0, d0=0
    call 0x15, A0_DATA, d0=0, a0=BLOCK
    call 0x0C
    call 0x8F, 0, d0=6
    .word 0xFFFF

pcb_template:
    .word 0, 0x40                     | status, end signal
    .long 10                          | records
    .long 0xFFFFFFFF                  | channels
    .word 0x0003                      | channels to the audio decoder
    .long 0, 0, 0                     | no lists: audio to the decoder, the rest dropped
pcb_end:

fct_words:
    .long 0x10000000, 0x40000000, 0x78000000, 0xC0000010
    .long 0x10000000, 0x40000000, 0x78000000, 0xC0000010
    .long 0x10000000, 0x40000000, 0x78000000, 0xC0000010
    .long 0x10000000, 0x40000000, 0x78000000, 0xC0000010

vid_name:   .asciz "/vid"
ptr_name:   .asciz "/ptr"
ap_name:    .asciz "/ap"
play_name:  .asciz "/cd/play"
data_name:  .asciz "/cd/data"
nvr_name:   .asciz "/nvr/fuzz"
event_name: .asciz "fuzz_event"
    .even
    .long 0                           | CRC, not checked
module_end:
