| The sprite-motion test program: a white sprite of 8 x 8 bytes drawn with
| the game's hooked blitter entries into a CLUT8 plane buffer of 384 bytes
| per line shown on plane A, moved 8 columns to the right every second field;
| before each draw the clean-copy entry restores its old place from a clean
| copy of the buffer. The two blitters are copied to the hooked addresses at
| start, so the program must run on the interpreter (--interp).
|
| Assembled at address 0 and position-independent (tools/build-test-module).

    .equ F_Exit, 0x06
    .equ F_SRqMem, 0x28
    .equ F_Event, 0x53
    .equ I_Open, 0x84
    .equ I_SetStt, 0x8E
    .equ Ev_Link, 0
    .equ Ev_Wait, 4

    .equ DRAW, 0x117454             | a hooked sprite draw
    .equ CLEAN, 0x117640            | the hooked clean copy
    .equ LINE, 384                  | bytes per buffer line
    .equ SPRITE_Y, 100              | the sprite's row
    .equ FIRST_X, 40                | its first column
    .equ STEP_X, 8                  | columns it moves per draw
    .equ FCT_WORDS, 6

    | The data area, addressed from A6, which points 0x8000 into it.
    .equ DATA_SIZE, 0x1000
    .equ STACK_SIZE, 0x400
    .equ EVENT_ID, 0x00 - 0x8000    | long: line_event
    .equ VIDEO, 0x04 - 0x8000       | long: the video path
    .equ PLANE, 0x08 - 0x8000       | long: the plane buffer
    .equ BACKGROUND, 0x0C - 0x8000  | long: its clean copy
    .equ X, 0x10 - 0x8000           | long: the sprite's column, -1 before the first draw
    .equ PARAMS, 0x20 - 0x8000      | the blitters' parameter block: source, destination, clean source
    .equ WORDS, 0x40 - 0x8000       | the FCT's words
    .equ RUNS, 0x80 - 0x8000        | the sprite's run list

    .include "os9_program.inc"

    .text
    os9_program_header

entry:
    lea draw_code(%pc), %a0
    movea.l #DRAW, %a1
    move.w #(draw_end - draw_code) / 2 - 1, %d0
1:  move.w (%a0)+, (%a1)+
    dbra %d0, 1b
    lea clean_code(%pc), %a0
    movea.l #CLEAN, %a1
    move.w #(clean_end - clean_code) / 2 - 1, %d0
1:  move.w (%a0)+, (%a1)+
    dbra %d0, 1b

    lea event_name(%pc), %a0
    moveq #Ev_Link, %d1
    os9 F_Event
    bcs.w failed
    move.l %d0, EVENT_ID(%a6)

    | The buffer and its clean copy, both background (colour 0) as the pool
    | gives them.
    move.l #LINE * 280, %d0
    os9 F_SRqMem
    bcs.w failed
    move.l %a2, PLANE(%a6)
    move.l #LINE * 280, %d0
    os9 F_SRqMem
    bcs.w failed
    move.l %a2, BACKGROUND(%a6)

    | The run list: a header long, then per row a skip to it, 2 longs of
    | colour 1, and a 0 long at the end.
    lea RUNS(%a6), %a0
    clr.l (%a0)+
    moveq #7, %d0
    moveq #0, %d1                   | the first row's skip
1:  move.w %d1, (%a0)+
    move.w #2, (%a0)+
    move.l #0x01010101, (%a0)+
    move.l #0x01010101, (%a0)+
    move.w #LINE - 8, %d1
    dbra %d0, 1b
    clr.l (%a0)

    | The display: the buffer in CLUT8 on plane A, colour 0 black, 1 white.
    lea video_name(%pc), %a0
    moveq #3, %d0
    os9 I_Open
    bcs.w failed
    move.l %d0, VIDEO(%a6)
    moveq #0, %d2                   | DC_CrFCT: plane A
    moveq #0, %d3
    moveq #FCT_WORDS, %d4
    moveq #0, %d5
    bsr.w dc_call
    move.l %d0, %d7
    lea fct_words(%pc), %a0
    lea WORDS(%a6), %a1
    moveq #FCT_WORDS - 1, %d0
1:  move.l (%a0)+, (%a1)+
    dbra %d0, 1b
    move.l PLANE(%a6), %d0
    ori.l #0x40000000, %d0
    move.l %d0, WORDS+8(%a6)
    moveq #2, %d2                   | write the FCT
    move.l %d7, %d3
    moveq #0, %d4
    moveq #FCT_WORDS, %d5
    lea WORDS(%a6), %a0
    bsr.w dc_call
    moveq #14, %d2                  | DC_Exec
    move.l %d7, %d3
    moveq #0, %d4
    bsr.w dc_call

    moveq #-1, %d0
    move.l %d0, X(%a6)
    move.l #FIRST_X, %d6            | the next place
move_loop:
    bsr.w wait_field
    bsr.w wait_field
    move.l X(%a6), %d0
    bmi.s 1f
    bsr.s place                     | the old place back from the clean copy
    move.l %a0, PARAMS+4(%a6)
    suba.l PLANE(%a6), %a0
    adda.l BACKGROUND(%a6), %a0
    move.l %a0, PARAMS+8(%a6)
    lea RUNS(%a6), %a0
    move.l %a0, PARAMS(%a6)
    lea PARAMS(%a6), %a0
    move.l %a0, %d0
    jsr CLEAN
1:  move.l %d6, %d0                 | the sprite at its new place
    move.l %d0, X(%a6)
    bsr.s place
    move.l %a0, PARAMS+4(%a6)
    lea RUNS(%a6), %a0
    move.l %a0, PARAMS(%a6)
    clr.l PARAMS+8(%a6)
    lea PARAMS(%a6), %a0
    move.l %a0, %d0
    jsr DRAW
    addq.l #STEP_X, %d6
    bra.s move_loop

| A0 := the buffer address of column D0 on the sprite's row.
place:
    movea.l PLANE(%a6), %a0
    adda.l #SPRITE_Y * LINE, %a0
    adda.l %d0, %a0
    rts

dc_call:
    move.l VIDEO(%a6), %d0
    moveq #0x56, %d1
    os9 I_SetStt
    bcs.s failed
    rts

wait_field:
    move.l EVENT_ID(%a6), %d0
    moveq #Ev_Wait, %d1
    moveq #1, %d2
    moveq #1, %d3
    os9 F_Event
    bcs.s failed
    rts

failed:
    os9 F_Exit

| The draw: D0 the parameter block; the run list from its second long.
draw_code:
    movea.l %d0, %a0
    movea.l (%a0), %a1
    movea.l 4(%a0), %a2
    addq.l #4, %a1
1:  tst.l (%a1)
    beq.s 9f
    move.w (%a1)+, %d1
    adda.w %d1, %a2
    move.w (%a1)+, %d1
    bra.s 3f
2:  move.l (%a1)+, (%a2)+
3:  dbra %d1, 2b
    bra.s 1b
9:  rts
draw_end:

| The clean copy: 8 rows of 8 bytes from the clean source to the destination.
clean_code:
    movea.l %d0, %a0
    movea.l 4(%a0), %a1
    movea.l 8(%a0), %a2
    moveq #7, %d1
1:  move.l (%a2)+, (%a1)+
    move.l (%a2)+, (%a1)+
    lea LINE - 8(%a1), %a1
    lea LINE - 8(%a2), %a2
    dbra %d1, 1b
    rts
clean_end:

fct_words:
    .long 0xC0000001                | plane A: CLUT8
    .long 0xC1000008                | never transparent
    .long 0x40000000                | display start: the buffer's address is put in
    .long 0xC3000000                | CLUT bank 0
    .long 0x80000000                | colour 0 black
    .long 0x81FFFFFF                | colour 1 white
event_name:
    .asciz "line_event"
video_name:
    .asciz "/vid"
    .even
    .long 0                         | CRC
module_end:
