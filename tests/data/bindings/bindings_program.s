| The bindings test program: an OS-9 program module that reaches the
| devices only through the game's driver bindings, which it carries at
| their own addresses (the module is loaded at 0x100000), so that a run
| calls the translated bindings and an --interp run the same code
| interpreted. Its own code lies above the translated range.
|
| It builds a display (an FCT with a CLUT and a CLUT8 plane, an LCT that
| changes a colour half-way down, linked and executed), shapes, colours
| and shows the graphics cursor at the pointer that PT_Pos placed, creates
| a looping sound map from the file "tone" and plays it at field 2, sets
| the attenuation at field 4, and at field 10 plays the real-time file
| "stream", whose video sectors fill the plane and whose audio sectors go
| to the audio processor. A binding that fails ends the program with its
| error number as the exit status.
|
| Assembled at address 0 with --register-prefix-optional.

    .equ F_Exit, 0x06
    .equ F_Event, 0x53
    .equ I_Open, 0x84
    .equ I_Read, 0x89
    .equ I_Close, 0x8F
    .equ Ev_Link, 0
    .equ Ev_Wait, 4

    .equ PLANE_BYTES, 53 * 2048       | 53 sectors cover 384 x 280 bytes
    .equ FCT_WORDS, 67                | the CLUT and codes; the plane's start follows
    .equ MAP_GROUPS, 18

    | The data area, addressed from A6, which points 0x8000 into it.
    .equ DATA_SIZE, 0x20000
    .equ STACK_SIZE, 0x1000
    .equ EVENT_ID, 0x00 - 0x8000      | longs: line_event, the paths, ids
    .equ VIDEO, 0x04 - 0x8000
    .equ POINTER, 0x08 - 0x8000
    .equ AUDIO, 0x0C - 0x8000
    .equ STREAM, 0x10 - 0x8000
    .equ FCT, 0x14 - 0x8000
    .equ LCT, 0x18 - 0x8000
    .equ MAP, 0x1C - 0x8000
    .equ MAP_BUFFER, 0x20 - 0x8000
    .equ BUTTONS, 0x24 - 0x8000       | PT_Coord's three longs
    .equ POINTER_X, 0x28 - 0x8000
    .equ POINTER_Y, 0x2C - 0x8000
    .equ BLOCK, 0x30 - 0x8000         | the sound map's status block
    .equ POSITION, 0x34 - 0x8000      | the block drv_cd_set_position is given
    .equ PCB, 0x40 - 0x8000           | 26 bytes
    .equ PCL, 0x60 - 0x8000           | 28 bytes
    .equ CIL, 0x80 - 0x8000           | 32 longs
    .equ PLANE, 0x100 - 0x8000

    .include "os9_program.inc"

    .text
    os9_program_header

| The bindings, at their addresses in the game's module.
    .org 0x1b12a
    .include "bindings_cd.s"
    .include "bindings_audio.s"
    .include "bindings_display.s"
    .include "bindings_pointer.s"
    .include "bindings_storage.s"

    .org 0x1d6b0
entry:
    | Upper words the bindings must leave alone for the devices to ignore.
    move.l #0xA5A50000, %d3
    move.l %d3, %d4
    move.l %d3, %d5
    move.l %d3, %d6
    move.l %d3, %d7

    lea event_name(%pc), %a0
    moveq #Ev_Link, %d1
    os9 F_Event
    bcs.w exit
    move.l %d0, EVENT_ID(%a6)
    lea video_name(%pc), %a0
    bsr.w open_device
    move.l %d0, VIDEO(%a6)
    lea pointer_name(%pc), %a0
    bsr.w open_device
    move.l %d0, POINTER(%a6)
    lea audio_name(%pc), %a0
    bsr.w open_device
    move.l %d0, AUDIO(%a6)
    lea stream_name(%pc), %a0
    moveq #1, %d0
    os9 I_Open
    bcs.w exit
    move.l %d0, STREAM(%a6)

| The display: FCT 1 for plane A with its CLUT, codes and the plane's start;
| LCT 1 of 280 lines, linked at line 0, loading CLUT entry 0 at line 140.
    move.l VIDEO(%a6), %d0
    moveq #0, %d1                      | plane A
    clr.l -(%sp)                       | flag
    pea FCT_WORDS + 1                  | length
    bsr.w L_11b3b2                     | drv_dc_crfct
    addq.l #8, %sp
    bsr.w check
    move.l %d0, FCT(%a6)

    move.l VIDEO(%a6), %d0
    move.l FCT(%a6), %d1
    pea fct_words(%pc)
    pea FCT_WORDS
    clr.l -(%sp)                       | from entry 0
    bsr.w L_11b4f8                     | drv_dc_write_fct_block
    lea 12(%sp), %sp
    bsr.w check

    lea PLANE(%a6), %a0
    move.l %a0, %d2
    andi.l #0x00FFFFFF, %d2
    ori.l #0x40000000, %d2             | display start address
    move.l VIDEO(%a6), %d0
    move.l FCT(%a6), %d1
    move.l %d2, -(%sp)
    pea FCT_WORDS
    bsr.w L_11b486                     | drv_dc_write_fct_instr
    addq.l #8, %sp
    bsr.w check

    move.l VIDEO(%a6), %d0
    moveq #0, %d1
    pea 1                              | full resolution
    pea 280
    bsr.w L_11b3da                     | drv_dc_crlct
    addq.l #8, %sp
    bsr.w check
    move.l %d0, LCT(%a6)

    move.l VIDEO(%a6), %d0
    move.l LCT(%a6), %d1
    move.l #0x80FF0000, -(%sp)         | CLUT entry 0 := red
    clr.l -(%sp)                       | column 0
    pea 140                            | line
    bsr.w L_11b47a                     | drv_dc_write_lct_instr
    lea 12(%sp), %sp
    bsr.w check

    move.l VIDEO(%a6), %d0
    move.l FCT(%a6), %d1
    clr.l -(%sp)                       | line 0
    move.l LCT(%a6), -(%sp)
    bsr.w L_11b444                     | drv_dc_flnk
    addq.l #8, %sp
    bsr.w check

    move.l VIDEO(%a6), %d0
    move.l FCT(%a6), %d1
    clr.l -(%sp)                       | nothing on plane B
    bsr.w L_11b496                     | drv_dc_exec
    addq.l #4, %sp
    bsr.w check

| The cursor: an 8-line frame, red, at the pointer.
    move.l VIDEO(%a6), %d0
    moveq #0, %d1                      | hot spot x
    pea cursor_rows(%pc)
    clr.l -(%sp)                       | resolution
    pea 8                              | lines
    pea 16                             | width
    clr.l -(%sp)                       | hot spot y
    bsr.w L_11b5c8                     | drv_gc_pattern
    lea 20(%sp), %sp
    bsr.w check

    move.l VIDEO(%a6), %d0
    move.l #0x80800000, %d1
    bsr.w L_11b5a6                     | drv_gc_colour
    bsr.w check

    move.l POINTER(%a6), %d0
    move.l #200, %d1
    pea 100
    bsr.w L_11b54e                     | drv_pt_pos
    addq.l #4, %sp
    bsr.w check

    move.l POINTER(%a6), %d0
    lea BUTTONS(%a6), %a0
    move.l %a0, %d1
    pea POINTER_Y(%a6)
    pea POINTER_X(%a6)
    bsr.w L_11b50e                     | drv_pt_coord
    addq.l #8, %sp
    bsr.w check

    move.l VIDEO(%a6), %d0
    move.l POINTER_X(%a6), %d1
    move.l POINTER_Y(%a6), -(%sp)
    bsr.w L_11b586                     | drv_gc_pos
    addq.l #4, %sp
    bsr.w check

    move.l VIDEO(%a6), %d0
    bsr.w L_11b596                     | drv_gc_show
    bsr.w check

| The sound map: created, filled from "tone", played twice over.
    move.l AUDIO(%a6), %d0
    moveq #1, %d1                      | stereo, 37800 Hz, 4 bits
    pea MAP_BUFFER(%a6)
    pea MAP_GROUPS
    bsr.w L_11b2e0                     | drv_sm_creat
    addq.l #8, %sp
    bsr.w check
    move.l %d0, MAP(%a6)

    lea tone_name(%pc), %a0
    moveq #1, %d0
    os9 I_Open
    bcs.w exit
    move.l %d0, -(%sp)
    move.l MAP_BUFFER(%a6), %a0
    move.l #MAP_GROUPS * 128, %d1
    os9 I_Read
    bcs.w exit
    move.l (%sp)+, %d0
    os9 I_Close

    move.l AUDIO(%a6), %d0
    move.l MAP(%a6), %d1
    pea 1                              | one more pass
    pea MAP_GROUPS - 1                 | last group
    clr.l -(%sp)                       | first group
    bsr.w L_11b2d8                     | drv_sd_loop
    lea 12(%sp), %sp
    bsr.w check

| The real-time play's structures: the plane's buffer for channel 0, the
| audio of channel 1 to the audio processor, and the file from its start.
    lea PCL(%a6), %a0
    clr.l (%a0)                        | control, submode, coding
    clr.l 4(%a0)                       | signal, next
    clr.w 8(%a0)
    lea PLANE(%a6), %a1
    move.l %a1, 10(%a0)                | buffer
    move.l #PLANE_BYTES / 2048, 14(%a0)
    clr.l 24(%a0)                      | bytes stored
    lea CIL(%a6), %a1
    move.l %a0, (%a1)                  | channel 0
    lea PCB(%a6), %a0
    clr.l (%a0)                        | status, no signal
    move.l #0xFFFF, 4(%a0)             | records
    move.l #3, 8(%a0)                  | channels 0 and 1
    move.w #2, 12(%a0)                 | audio of channel 1
    move.l %a1, 14(%a0)                | the video list
    clr.l 18(%a0)
    clr.l 22(%a0)

    move.l STREAM(%a6), %d0
    moveq #0, %d1                      | byte position 0
    pea POSITION(%a6)
    bsr.w L_11b12a                     | drv_cd_set_position
    addq.l #4, %sp
    bsr.w check

| Field 2: the sound map plays.
    moveq #2, %d0
    bsr.w wait_fields
    move.l AUDIO(%a6), %d0
    move.l MAP(%a6), %d1
    pea BLOCK(%a6)
    bsr.w L_11b30a                     | drv_sm_out
    addq.l #4, %sp
    bsr.w check

| Field 4: the attenuation.
    moveq #2, %d0
    bsr.w wait_fields
    move.l AUDIO(%a6), %d0
    move.l #0x0A0A1414, %d1
    bsr.w L_11b390                     | drv_sc_atten
    bsr.w check

| Field 10: the real-time play.
    moveq #6, %d0
    bsr.w wait_fields
    move.l STREAM(%a6), %d0
    lea PCB(%a6), %a0
    move.l %a0, %d1
    bsr.w L_11b146                     | drv_ss_play
    bsr.w check

forever:
    moveq #1, %d0
    bsr.w wait_fields
    bra.s forever

| A0 = the device's name; D0 := the path opened for reading and writing.
open_device:
    moveq #3, %d0
    os9 I_Open
    bcs.w exit
    rts

| A binding's -1 ends the program with the error number it left in errno.
check:
    cmpi.l #-1, %d0
    beq.s 1f
    rts
1:  move.l -0x7ff4(%a6), %d1
exit:
    os9 F_Exit

| Returns after D0 pulses of line_event (one a field).
wait_fields:
    move.l %d0, -(%sp)
1:  move.l EVENT_ID(%a6), %d0
    moveq #Ev_Wait, %d1
    moveq #1, %d2
    moveq #1, %d3
    os9 F_Event
    bcs.w exit
    subq.l #1, (%sp)
    bne.s 1b
    addq.l #4, %sp
    rts

| Bank 0, entries 0-63 (entry i: red 4i, green 252 - 4i, blue 37i), CLUT8
| on plane A.
fct_words:
    .long 0xC3000000
    .set clut_index, 0
    .rept 64
    .long ((0x80 + clut_index) << 24) + ((clut_index * 4) << 16) + ((252 - clut_index * 4) << 8) + ((clut_index * 37) & 0xFF)
    .set clut_index, clut_index + 1
    .endr
    .long 0xC0000001, 0xC1000008

cursor_rows:
    .word 0xFFFF, 0x8001, 0x8001, 0x8181, 0x8181, 0x8001, 0x8001, 0xFFFF

event_name:
    .asciz "line_event"
video_name:
    .asciz "/vid"
pointer_name:
    .asciz "/ptr"
audio_name:
    .asciz "/ap"
stream_name:
    .asciz "stream"
tone_name:
    .asciz "tone"
    .even
    .long 0                            | CRC, not checked
module_end:
