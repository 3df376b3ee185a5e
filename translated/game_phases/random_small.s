| Small routines beside the random generator: the pick of a random scene
| name, the timer task's two display routines (the colour instructions
| rewritten, the second after the display event and plane A's new
| picture), the seeding of the generator from the clock and the cursor
| record's links. GameState is the long at data+0x28, read afresh for every
| access.

| pick_random_scene_name: one of the sixteen names of the table at
| data+0x0DE6, chosen by the top four bits of the next random value, copied
| into GameState+4856. D0 = what string_copy leaves (the copy's address).
| Keeps D1, D4, A0.
L_108344:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        BSR.W   L_108ba2                | next_random
L_108350:
        MOVE.L  D0,D4
        MOVEQ   #12,D0
        ASR.L   D0,D4                   | 0..15
        ASL.L   #2,D4
        LEA     -0x8000+0x0de6(A6),A0   | the names
        MOVE.L  0(A0,D4.L),D1           | source
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #4856,D0                | destination
        JSR     JT_string_copy(A6)
L_108370:
        MOVEM.L -12(A5),D1/D4/A0
        UNLK    A5
        RTS

| timer_task_recolour: the timer service's display routine that only marks
| its record and rewrites the colour instructions (D0 and D1 go on to
| write_colour_instructions, which does not read them). D0 = what that
| leaves. Keeps D4, A0, A2.
L_10837a:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVE.L  D0,D4
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A2              | the timer record
        MOVE.W  #1,52(A2)               | displayed
        MOVE.L  D4,D0
        BSR.W   L_102d48                | write_colour_instructions
L_108398:
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| timer_task_show_buffer: the display routine the player's timer task runs
| instead of the service's own. It waits for the display event (1 to 1,
| asked again until it answers 1), loads the display start of plane A's
| current LCT with the picture at stacked 1 (its low 24 bits), marks the
| timer record and rewrites the colour instructions. D0 = what
| write_colour_instructions leaves. Keeps D4, D5, A0, A2, A3.
L_1083a2:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A3,-(A7)
        MOVE.L  8(A5),D5                | the picture
        ANDI.L  #0xffffff,D5
        MOVEQ   #0,D4
L_1083b6:
        PEA     1.W                     | at most 1
        MOVEQ   #1,D1                   | at least 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0              | the display event
        JSR     JT_sys_ev_wait(A6)
L_1083c8:
        ADDQ.L  #4,A7
        MOVEQ   #1,D4
        CMP.L   D0,D4
        BNE.S   L_1083b6
L_1083d0:
        MOVE.L  D5,D0
        ORI.L   #0x40000000,D0          | load the display start
        MOVE.L  D0,-(A7)
        CLR.L   -(A7)                   | column
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  66(A0),D0               | the LCTs' first line
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A3
        MOVE.W  12(A3),D0               | plane A's current buffer
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  D0,A0
        MOVE.L  20(A0),D1               | its LCT
        MOVEA.L -0x7fd8(A6),A3
        MOVE.L  8(A3),D0                | the video path
        JSR     JT_drv_dc_write_lct_instr(A6)
L_10840a:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A2              | the timer record
        MOVE.W  #1,52(A2)               | displayed
        BSR.W   L_102d48                | write_colour_instructions
L_108420:
        MOVEM.L -20(A5),D4-D5/A0/A2-A3
        UNLK    A5
        RTS

| seed_random_from_time: the generator's seed from the clock (F$Time in
| format 3: the time cell holds hour << 16 | minute << 8 | second; its low
| word, minute and second, becomes the seed). D0 = what sys_f_time_parts
| leaves. Keeps D1, A0.
L_10842a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        LEA     -14(A7),A7              | time -16(A5), date -20, day -22, tick -26
        PEA     -26(A5)                 | tick
        PEA     -22(A5)                 | day
        PEA     -20(A5)                 | date
        LEA     -16(A5),A0
        MOVE.L  A0,D1                   | time
        MOVEQ   #3,D0                   | format
        JSR     JT_sys_f_time_parts(A6)
L_10844e:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  -14(A5),6912(A0)        | the seed
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS
        .skip   (0x10846a - 0x10842a) - (. - L_10842a)  | not reached

| init_cursor_object: marks the cursor object's private block changed (bit
| 2 of its byte +7) and stores V (D1) into the longs that the record R (D0)
| points at through +10 and +2. Keeps A0, A2-A4.
L_10846a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A4,-(A7)
        MOVEA.L D0,A4                   | R
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A3                | the cursor object
        MOVEA.L 38(A3),A2               | its private block
        BSET    #2,7(A2)                | changed
        MOVEA.L 10(A4),A0
        MOVE.L  D1,(A0)
        MOVEA.L 2(A4),A0
        MOVE.L  D1,(A0)
        MOVEM.L -16(A5),A0/A2-A4
        UNLK    A5
        RTS
