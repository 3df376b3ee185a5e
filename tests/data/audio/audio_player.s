| The audio test program: an OS-9 program module that reads a script file
| of 32-byte commands from its disc and carries them out on the audio
| device, so the tests can play sound maps, loops, queues, attenuation and
| disc audio and compare what the program records with what they expect.
|
| Each command: +0 op, +2 a, +4 b, +6 c (words), +8 d, +12 e (longs),
| +16 a file name of up to 15 characters. Commands run one after another;
| WAIT lets line_event pulse a number of times (one pulse per field), so
| the commands after it run at the start of a known field.
|
| Assembled at address 0 and position-independent.

    .equ F_Chain, 0x05
    .equ F_Exit, 0x06
    .equ F_Event, 0x53
    .equ I_Open, 0x84
    .equ I_Read, 0x89
    .equ I_WritLn, 0x8C
    .equ I_Close, 0x8F
    .equ I_SetStt, 0x8E

    .equ Ev_Link, 0
    .equ Ev_Wait, 4
    .equ SS_Play, 0x2D
    .equ SS_SM, 0x3B              | sound maps: function 0 create, 1 out, 2 stop, 3 release
    .equ SS_SD, 0x3C              | sound data: function 2 loop
    .equ SS_Atten, 0x3D

    .equ COMMAND_SIZE, 32

    | The data area, addressed from A6, which points 0x8000 into it.
    .equ DATA_SIZE, 0x1000
    .equ STACK_SIZE, 0x400
    .equ EVENT_ID, 0x00 - 0x8000      | long: line_event
    .equ AUDIO_PATH, 0x04 - 0x8000    | word
    .equ PLAY_PATH, 0x06 - 0x8000     | word
    .equ IDS, 0x10 - 0x8000           | 16 longs: the map id of each slot
    .equ BLOCKS, 0x50 - 0x8000        | 16 status blocks of 4 bytes
    .equ PCB, 0x90 - 0x8000           | the play control block, 26 bytes
    .equ LINE, 0xB0 - 0x8000          | a console line
    .equ SCRIPT, 0x100 - 0x8000
    .equ SCRIPT_SIZE, 0x800

    .include "os9_program.inc"

    .text
    os9_program_header

entry:
    lea event_name(%pc), %a0
    moveq #Ev_Link, %d1
    os9 F_Event
    bcs.w failed
    move.l %d0, EVENT_ID(%a6)

    lea audio_name(%pc), %a0
    moveq #3, %d0
    os9 I_Open
    bcs.w failed
    move.w %d0, AUDIO_PATH(%a6)

    lea script_name(%pc), %a0
    moveq #1, %d0
    os9 I_Open
    bcs.w failed
    move.w %d0, %d7
    lea SCRIPT(%a6), %a0
    move.l #SCRIPT_SIZE, %d1
    os9 I_Read
    bcs.w failed
    move.w %d7, %d0
    os9 I_Close
    lea SCRIPT(%a6), %a5

next_command:
    move.w (%a5), %d0
    add.w %d0, %d0
    move.w commands(%pc,%d0.w), %d0
    jmp commands(%pc,%d0.w)
commands:
    .word cmd_end - commands        | 0
    .word cmd_wait - commands       | 1: a pulses
    .word cmd_create - commands     | 2: slot a, coding b, c groups, from the file
    .word cmd_loop - commands       | 3: slot a, groups b to c, d passes
    .word cmd_out - commands        | 4: slot a, status block b with signal d
    .word cmd_atten - commands      | 5: attenuation word d
    .word cmd_stop - commands       | 6
    .word cmd_release - commands    | 7: slot a
    .word cmd_play - commands       | 8: the file, audio channels a, channels d, e records
    .word cmd_fatal - commands      | 9
    .word cmd_report - commands     | 10: prints status block b

done:
    lea COMMAND_SIZE(%a5), %a5
    bra.s next_command

| Waits for fields until the run is ended from outside.
cmd_end:
    bsr.w wait_field
    bra.s cmd_end

cmd_wait:
    move.w 2(%a5), %d7
    bra.s 2f
1:  bsr.w wait_field
2:  dbra %d7, 1b
    bra.w done

cmd_create:
    move.w AUDIO_PATH(%a6), %d0
    moveq #SS_SM, %d1
    moveq #0, %d2
    moveq #0, %d3
    move.b 5(%a5), %d3
    moveq #0, %d4
    move.w 6(%a5), %d4
    os9 I_SetStt
    bcs.w failed
    bsr.w slot_address
    move.l %d0, (%a1)
    move.l %a0, %a4             | the map's buffer
    lea 16(%a5), %a0
    moveq #1, %d0
    os9 I_Open
    bcs.w failed
    move.w %d0, %d7
    move.l %a4, %a0
    moveq #0, %d1
    move.w 6(%a5), %d1
    lsl.l #7, %d1               | 128 bytes a group
    os9 I_Read
    bcs.w failed
    move.w %d7, %d0
    os9 I_Close
    bra.w done

cmd_loop:
    bsr.w slot_address
    move.w AUDIO_PATH(%a6), %d0
    moveq #SS_SD, %d1
    moveq #2, %d2
    move.l (%a1), %d3
    move.w 4(%a5), %d4
    move.w 6(%a5), %d5
    move.l 8(%a5), %d6
    os9 I_SetStt
    bcs.w failed
    bra.w done

cmd_out:
    bsr.w slot_address
    move.l (%a1), %d3
    bsr.w block_address
    move.w 10(%a5), 2(%a0)      | the signal sent at completion
    move.w AUDIO_PATH(%a6), %d0
    moveq #SS_SM, %d1
    moveq #1, %d2
    os9 I_SetStt
    bcs.w failed
    bra.w done

cmd_atten:
    move.w AUDIO_PATH(%a6), %d0
    moveq #SS_Atten, %d1
    moveq #0, %d2
    move.l 8(%a5), %d3
    os9 I_SetStt
    bcs.w failed
    bra.w done

cmd_stop:
    move.w AUDIO_PATH(%a6), %d0
    moveq #SS_SM, %d1
    moveq #2, %d2
    os9 I_SetStt
    bcs.w failed
    bra.w done

cmd_release:
    bsr.w slot_address
    move.l (%a1), %d3
    move.w AUDIO_PATH(%a6), %d0
    moveq #SS_SM, %d1
    moveq #3, %d2
    os9 I_SetStt
    bcs.w failed
    bra.w done

cmd_play:
    lea 16(%a5), %a0
    moveq #1, %d0
    os9 I_Open
    bcs.w failed
    move.w %d0, PLAY_PATH(%a6)
    lea PCB(%a6), %a0
    clr.l (%a0)                 | status and signal
    move.l 12(%a5), 4(%a0)      | record count
    move.l 8(%a5), 8(%a0)       | channel mask
    move.w 2(%a5), 12(%a0)      | audio channel mask
    clr.l 14(%a0)               | no video, audio or data lists
    clr.l 18(%a0)
    clr.l 22(%a0)
    move.w PLAY_PATH(%a6), %d0
    moveq #SS_Play, %d1
    os9 I_SetStt
    bcs.w failed
    bra.w done

cmd_fatal:
    os9 F_Chain

| Prints "sm status XXXX" with the status word of block b in hexadecimal.
cmd_report:
    bsr.w block_address
    move.w (%a0), %d5
    lea LINE(%a6), %a1
    lea status_text(%pc), %a0
1:  move.b (%a0)+, (%a1)+
    bne.s 1b
    subq.l #1, %a1
    moveq #3, %d6
2:  rol.w #4, %d5
    moveq #15, %d4
    and.b %d5, %d4
    cmpi.b #10, %d4
    blt.s 3f
    addq.b #7, %d4
3:  addi.b #'0', %d4
    move.b %d4, (%a1)+
    dbra %d6, 2b
    move.b #13, (%a1)
    moveq #1, %d0
    lea LINE(%a6), %a0
    moveq #32, %d1
    os9 I_WritLn
    bcs.w failed
    bra.w done

| A1 := where the id of slot a is kept.
slot_address:
    lea IDS(%a6), %a1
    move.w 2(%a5), %d6
    lsl.w #2, %d6
    add.w %d6, %a1
    rts

| A0 := status block b.
block_address:
    lea BLOCKS(%a6), %a0
    move.w 4(%a5), %d6
    lsl.w #2, %d6
    add.w %d6, %a0
    rts

| Returns after the next pulse of line_event.
wait_field:
    move.l EVENT_ID(%a6), %d0
    moveq #Ev_Wait, %d1
    moveq #1, %d2
    moveq #1, %d3
    os9 F_Event
    bcs.w failed
    rts

| A failed call ends the program with its error number as the status.
failed:
    os9 F_Exit

event_name:
    .asciz "line_event"
audio_name:
    .asciz "/ap"
script_name:
    .asciz "script"
status_text:
    .asciz "sm status "
    .even
    .long 0                     | CRC, not checked
module_end:
