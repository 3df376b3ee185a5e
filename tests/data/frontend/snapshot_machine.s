| A machine whose every field changes what a save state must carry: the main
| program and a child that signal each other, a cyclic alarm, a hole in the
| memory pool, a real-time play of the disc file "stream" whose two play
| control lists hand over to each other and whose end starts it again, and a
| sound map that is played again each time it ends, with a second output
| queued behind the first, and a display: a picture on plane A set up by an
| FCT and an LCT, the cursor, the pointer's signal and the line signal, the
| picture scrolling and a colour and the cursor changing at every alarm.
| Results: +0x00 path, +0x04 work block (PCB at +0, data CIL at +0x40, PCLs
| at +0x100 and +0x120, buffers at +0x200 and +0x1200, sound status block at
| +0x2200), +0x10 signals taken, +0x14 a running sum over them, +0x18 full
| lists, +0x1c ends of play, +0x20 alarms, +0x24 child's signals, +0x28 turns
| of the main loop, +0x2c turns of the child, +0x30 ends of the sound, +0x34
| audio path, +0x38 sound map id, +0x3c video path, +0x40 FCT, +0x44 LCT,
| +0x48 picture, +0x4c line signals, +0x50 alarm turns seen by the display.
|
| Assembled at address 0 and position-independent (tools/build-test-module);
| with PROGRAM defined, the main module is named as the game's program module.
        .include "os9/module.inc"
        .equ    F_SRqMem, 0x28
        .equ    F_SRtMem, 0x29
        .equ    I_Open, 0x84
        .equ    I_Seek, 0x88
        .equ    I_SetStt, 0x8e
        .equ    I_WritLn, 0x8c
        .equ    SIG_ALARM, 0x21
        .equ    SIG_END, 0x22
        .equ    SIG_PCL, 0x23
        .equ    SIG_TICK, 0x30
        .equ    SIG_SOUND, 0x24
        .equ    SS_SM, 0x3b
        .equ    SS_Atten, 0x3d
        .equ    SOUND, 0x2200                   | the sound map's status block in the work block
        .equ    FCT, 0x2240                     | the FCT's words before they are written
        .equ    SIG_LINE, 0x25
        .equ    SIG_PTR, 0x26
        .equ    FCT_WORDS, 12
        .equ    V_PATH, RESULTS+0x00
        .equ    V_WORK, RESULTS+0x04
        .equ    V_SIGNALS, RESULTS+0x10
        .equ    V_SUM, RESULTS+0x14
        .equ    V_FULL, RESULTS+0x18
        .equ    V_END, RESULTS+0x1c
        .equ    V_ALARM, RESULTS+0x20
        .equ    V_TICK, RESULTS+0x24
        .equ    V_LOOPS, RESULTS+0x28
        .equ    V_CHILD, RESULTS+0x2c
        .equ    V_SOUND, RESULTS+0x30
        .equ    V_AUDIO, RESULTS+0x34
        .equ    V_MAP, RESULTS+0x38
        .equ    V_VIDEO, RESULTS+0x3c
        .equ    V_FCT, RESULTS+0x40
        .equ    V_LCT, RESULTS+0x44
        .equ    V_PICTURE, RESULTS+0x48
        .equ    V_LINES, RESULTS+0x4c
        .equ    V_FRAME, RESULTS+0x50

        .text
        MODULE  main, main_name, main_entry, main_end
main_name:
        .ifdef  PROGRAM
        .asciz  "cdi_marrowdeep"                | the game's program module on a test disc
        .else
        .asciz  "snapmach"
        .endif
        .even
main_entry:
        lea     intercept(%pc),%a0
        OS9     F_Icpt
        move.l  #0x300,%d0              | a hole: two requests, the first given back
        OS9     F_SRqMem
        FAIL_ON_CARRY
        movea.l %a2,%a3
        move.l  #0x2300,%d0
        OS9     F_SRqMem
        FAIL_ON_CARRY
        move.l  %a2,V_WORK
        movea.l %a3,%a2
        move.l  #0x300,%d0
        OS9     F_SRtMem

        lea     child_name(%pc),%a0
        moveq   #0,%d0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        OS9     F_Fork
        FAIL_ON_CARRY

        moveq   #2,%d1                  | cyclic, every 3/100 s
        moveq   #SIG_ALARM,%d2
        moveq   #3,%d3
        OS9     F_Alarm
        FAIL_ON_CARRY

        lea     stream_name(%pc),%a0
        moveq   #1,%d0
        OS9     I_Open
        FAIL_ON_CARRY
        move.l  %d0,V_PATH
        movea.l V_WORK,%a0
        move.w  #SIG_END,2(%a0)         | PCB: end signal, records, channel 0
        move.l  #1000,4(%a0)
        move.l  #1,8(%a0)
        clr.w   12(%a0)
        clr.l   14(%a0)
        clr.l   18(%a0)
        lea     0x40(%a0),%a1
        move.l  %a1,22(%a0)             | data CIL
        lea     0x100(%a0),%a2
        lea     0x120(%a0),%a3
        move.l  %a2,(%a1)               | channel 0 starts with PCL A
        move.w  #SIG_PCL,4(%a2)
        move.l  %a3,6(%a2)
        lea     0x200(%a0),%a4
        move.l  %a4,10(%a2)
        move.l  #2,14(%a2)
        move.w  #SIG_PCL,4(%a3)
        move.l  %a2,6(%a3)
        lea     0x1200(%a0),%a4
        move.l  %a4,10(%a3)
        move.l  #2,14(%a3)
        bsr     start_play

| The sound: a map of four groups of noise, attenuated, played twice in a
| row (the second output queued), and again whenever it ends.
        lea     audio_name(%pc),%a0
        moveq   #3,%d0
        OS9     I_Open
        FAIL_ON_CARRY
        move.l  %d0,V_AUDIO
        moveq   #SS_SM,%d1
        moveq   #0,%d2                  | SM_Creat: 4-bit mono at 37800 Hz, 4 groups
        moveq   #0,%d3
        moveq   #4,%d4
        OS9     I_SetStt
        FAIL_ON_CARRY
        move.l  %d0,V_MAP
        move.w  #4*128/4-1,%d7
        move.l  #0x12345678,%d0
1:      move.l  %d0,(%a0)+
        rol.l   #7,%d0
        add.l   #0x9e3779b9,%d0
        dbra    %d7,1b
        move.l  V_AUDIO,%d0
        moveq   #SS_Atten,%d1
        move.l  #0xff04ff10,%d3
        OS9     I_SetStt
        FAIL_ON_CARRY
        movea.l V_WORK,%a0
        move.w  #SIG_SOUND,SOUND+2(%a0)
        bsr     play_sound
        bsr     play_sound

| The display. The picture: 384 x 280 bytes of diagonal stripes in colours
| 0 to 3.
        move.l  #384*280,%d0
        OS9     F_SRqMem
        FAIL_ON_CARRY
        move.l  %a2,V_PICTURE
        movea.l %a2,%a0
        moveq   #0,%d1                  | line
1:      moveq   #0,%d2                  | column
2:      move.w  %d1,%d3
        add.w   %d2,%d3
        lsr.w   #3,%d3
        andi.w  #3,%d3
        move.b  %d3,(%a0)+
        addq.w  #1,%d2
        cmpi.w  #384,%d2
        bne.s   2b
        addq.w  #1,%d1
        cmpi.w  #280,%d1
        bne.s   1b
        lea     video_name(%pc),%a0
        moveq   #3,%d0
        OS9     I_Open
        FAIL_ON_CARRY
        move.l  %d0,V_VIDEO
        moveq   #0,%d2                  | DC_CrFCT: plane A
        moveq   #0,%d3
        moveq   #FCT_WORDS,%d4
        moveq   #0,%d5
        bsr     dc_call
        move.l  %d0,V_FCT
        movea.l V_WORK,%a0              | its words, with the picture's address
        lea     FCT(%a0),%a0
        lea     fct_words(%pc),%a1
        moveq   #FCT_WORDS-1,%d7
3:      move.l  (%a1)+,(%a0)+
        dbra    %d7,3b
        movea.l V_WORK,%a0
        lea     FCT(%a0),%a0
        move.l  V_PICTURE,%d0
        ori.l   #0x40000000,%d0
        move.l  %d0,8(%a0)
        moveq   #2,%d2                  | write the FCT block
        move.l  V_FCT,%d3
        moveq   #0,%d4
        moveq   #FCT_WORDS,%d5
        bsr     dc_call
        moveq   #6,%d2                  | DC_CrLCT: plane A, 20 lines, full resolution
        moveq   #0,%d3
        moveq   #20,%d4
        moveq   #1,%d5
        bsr     dc_call
        move.l  %d0,V_LCT
        moveq   #10,%d2                 | line 10 changes colour 0
        move.l  V_LCT,%d3
        moveq   #10,%d4
        moveq   #0,%d5
        move.l  #0x8000ffff,%d6
        bsr     dc_call
        moveq   #13,%d2                 | DC_LLnk: line 19 goes on at line 0
        move.l  V_LCT,%d3
        moveq   #19,%d4
        move.l  V_LCT,%d5
        moveq   #0,%d6
        bsr     dc_call
        moveq   #12,%d2                 | DC_FLnk: the FCT goes on at line 0 of the LCT
        move.l  V_FCT,%d3
        move.l  V_LCT,%d4
        moveq   #0,%d5
        bsr     dc_call
        bsr     arm_line_signal
        moveq   #14,%d2                 | DC_Exec: the FCT on plane A
        move.l  V_FCT,%d3
        moveq   #0,%d4
        bsr     dc_call
        moveq   #3,%d2                  | the cursor: its pattern, colour, place, shown
        moveq   #0,%d3
        move.l  #(16<<16)+4,%d4
        moveq   #1,%d5
        lea     cursor_rows(%pc),%a0
        bsr     cursor_call
        moveq   #4,%d2
        move.l  #0x80808080,%d3
        bsr     cursor_call
        bsr     move_cursor
        moveq   #1,%d2
        bsr     cursor_call
        move.l  V_VIDEO,%d0             | the pointer's signal
        moveq   #0x59,%d1
        moveq   #1,%d2
        moveq   #SIG_PTR,%d3
        OS9     I_SetStt
        FAIL_ON_CARRY
main_loop:
        addq.l  #1,V_LOOPS
        moveq   #0,%d0
        OS9     F_Sleep
        bra.s   main_loop

| Plays the file from its first sector.
start_play:
        move.l  V_PATH,%d0
        moveq   #0,%d1
        OS9     I_Seek
        move.l  V_PATH,%d0
        moveq   #0x2d,%d1
        movea.l V_WORK,%a0
        OS9     I_SetStt
        rts

| A display control function D2 on the video path.
dc_call:
        move.l  V_VIDEO,%d0
        moveq   #0x56,%d1
        OS9     I_SetStt
        FAIL_ON_CARRY
        rts

| A graphics cursor function D2.
cursor_call:
        move.l  V_VIDEO,%d0
        moveq   #0x52,%d1
        OS9     I_SetStt
        rts

| The line signal, sent after the next signal instruction.
arm_line_signal:
        moveq   #17,%d2
        moveq   #SIG_LINE,%d3
        moveq   #0,%d4
        bra     dc_call

move_cursor:
        moveq   #0,%d2
        move.l  V_FRAME,%d3
        andi.l  #63,%d3
        addi.l  #100,%d3
        swap    %d3
        move.w  #200,%d3
        bra     cursor_call

| At each alarm: the picture scrolls by a line, colour 1 and the cursor move.
animate:
        addq.l  #1,V_FRAME
        moveq   #4,%d2                  | FCT word 2: the display start
        move.l  V_FCT,%d3
        moveq   #2,%d4
        move.l  V_FRAME,%d5
        andi.l  #7,%d5
        mulu.w  #384,%d5
        add.l   V_PICTURE,%d5
        ori.l   #0x40000000,%d5
        bsr     dc_call
        moveq   #4,%d2                  | FCT word 5: colour 1
        move.l  V_FCT,%d3
        moveq   #5,%d4
        move.l  V_FRAME,%d5
        mulu.w  #0x0305,%d5
        andi.l  #0xffff,%d5
        ori.l   #0x81000000,%d5
        bsr     dc_call
        bra     move_cursor

| SM_Out of the map with the status block of the work block.
play_sound:
        move.l  V_AUDIO,%d0
        moveq   #SS_SM,%d1
        moveq   #1,%d2
        move.l  V_MAP,%d3
        movea.l V_WORK,%a0
        lea     SOUND(%a0),%a0
        OS9     I_SetStt
        rts

intercept:
        addq.l  #1,V_SIGNALS
        move.l  V_SUM,%d0
        rol.l   #5,%d0
        add.l   %d1,%d0
        move.l  %d0,V_SUM
        cmp.w   #SIG_PCL,%d1
        bne.s   1f
        addq.l  #1,V_FULL
        movea.l V_WORK,%a0
        lea     0x100(%a0),%a1
        bsr.s   rearm
        lea     0x120(%a0),%a1
        bsr.s   rearm
        bra.s   9f
1:      cmp.w   #SIG_END,%d1
        bne.s   2f
        addq.l  #1,V_END
        moveq   #1,%d0                  | a line in the log for each end
        moveq   #ended_end-ended,%d1
        lea     ended(%pc),%a0
        OS9     I_WritLn
        bsr     start_play
        bra.s   9f
2:      cmp.w   #SIG_ALARM,%d1
        bne.s   3f
        addq.l  #1,V_ALARM
        bsr     animate
        bra.s   9f
3:      cmp.w   #SIG_SOUND,%d1
        bne.s   4f
        addq.l  #1,V_SOUND
        bsr     play_sound
        bra.s   9f
4:      cmp.w   #SIG_LINE,%d1
        bne.s   5f
        addq.l  #1,V_LINES
        bsr     arm_line_signal
        bra.s   9f
5:      cmp.w   #SIG_TICK,%d1
        bne.s   9f
        addq.l  #1,V_TICK
9:      OS9     F_RTE

| A full list takes sectors again from the start of its buffer.
rearm:  btst    #0,(%a1)
        beq.s   1f
        clr.b   (%a1)
        clr.l   24(%a1)
1:      rts

child_name:
        .asciz  "snapchild"
stream_name:
        .asciz  "stream"
audio_name:
        .asciz  "/ap"
video_name:
        .asciz  "/vid"
ended:  .ascii  "snapmach: the play ended\r"
ended_end:
        .even
fct_words:
        .long   0xc0000001              | plane A: CLUT8
        .long   0xc1000008              | plane A is never transparent
        .long   0x40000000              | display start: the picture's address is put in
        .long   0xc3000000              | CLUT bank 0
        .long   0x80ff0000              | colours 0 to 3
        .long   0x8100ff00
        .long   0x820000ff
        .long   0x83ffff00
        .long   0x60000000              | a signal instruction, for the line signal
        .long   0xd8000009              | backdrop
        .long   0x10000000
        .long   0x10000000
cursor_rows:
        .word   0xf000, 0x9000, 0x9000, 0xf000
        .even
main_end:

        MODULE  child, child_modname, child_entry, child_end
child_modname:
        .asciz  "snapchild"
        .even
child_entry:
        moveq   #2,%d0
        OS9     F_Sleep
        addq.l  #1,V_CHILD
        moveq   #1,%d0
        moveq   #SIG_TICK,%d1
        OS9     F_Send
        bra.s   child_entry
child_end:
