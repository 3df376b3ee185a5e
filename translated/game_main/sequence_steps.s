| The step chain of a five-buffer picture sequence, run through its second
| play: each routine gets D0 = tag and D1 = the sequence record (plane A's
| and plane B's contexts, the five pictures, the palette record and the
| routine run when the last fade-out ends). None is called directly: play
| handler slots, posted calls and fade completions run them. GameState is
| the long at data+0x28, read afresh for every access. A field wait asks
| Ev$Wait for the field event (GameState+182) with the range 1 to 1 and asks
| again until the answer is 1.

| sequence_end_fade_out: at the second play's end of record, unless the
| skip handling has taken over (GameState word +9824), fades both planes
| from 63 to 0 by 2 per field; plane B's fade runs the record's follow-up
| routine (+40) when it ends. D0 = the second fade's result, or the tag.
| Keeps D1 and D4, A0, A2.
L_100918:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVEA.L D1,A2                   | record
        MOVEA.L -0x7fd8(A6),A0
        TST.W   9824(A0)
        BNE.S   L_100966                | skipped: nothing to fade
L_10092e:
        PEA     0x2.W                   | step
        PEA     0x2.W                   | direction: down
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1                  | from 63
        MOVE.L  (A2),D0                 | plane A
        JSR     JT_start_plane_fade(A6)
L_100944:
        LEA     20(A7),A7
        PEA     0x2.W
        PEA     0x2.W
        CLR.L   -(A7)                   | its argument
        MOVE.L  40(A2),-(A7)            | the follow-up routine
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVE.L  4(A2),D0                | plane B
        JSR     JT_start_plane_fade(A6)
L_100962:
        LEA     20(A7),A7
L_100966:
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| sequence_show_picture_5: after a field, picture 5 on plane A and the
| cross-fade back from plane B to plane A, by 1 per field, with nothing
| after it: the chain ends here. D0 = the fade's result. Keeps D1 and D4,
| A0, A2.
L_100970:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVE.L  D0,D4
        MOVEA.L D1,A2
L_10097c:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_10098e:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_10097c
L_100996:
        MOVEA.L (A2),A0                 | plane A shows picture 5
        MOVE.L  32(A2),4(A0)
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVE.L  (A2),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's current LCT
        JSR     JT_write_plane_image_instrs(A6)
L_1009be:
        ADDQ.L  #8,A7
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)
        PEA     0x1.W                   | step
        MOVE.L  (A2),D1                 | in: plane A
        MOVE.L  4(A2),D0                | out: plane B
        JSR     JT_fade_both_planes(A6)
L_1009d2:
        LEA     12(A7),A7
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| sequence_show_picture_4: after a field, picture 4 on plane B and the
| cross-fade from plane A to plane B, by 1 per field, whose end runs
| sequence_show_picture_5. D0 = the fade's result. Keeps D1, A0 and A1.
L_1009e0:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
L_1009e8:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_1009fa:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_1009e8
L_100a02:
        MOVEA.L -12(A5),A1              | record
        MOVEA.L 4(A1),A0                | plane B shows picture 4
        MOVE.L  28(A1),D0
        MOVE.L  D0,4(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVEA.L -12(A5),A1
        MOVE.L  4(A1),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_plane_image_instrs(A6)
L_100a3a:
        ADDQ.L  #8,A7
        MOVE.L  -12(A5),-(A7)           | the record, for the completion
        LEA     L_100970(PC),A0
        MOVE.L  A0,-(A7)
        MOVE.L  #1,-(A7)                | step
        MOVEA.L -12(A5),A1
        MOVE.L  4(A1),D1                | in: plane B
        MOVE.L  (A1),D0                 | out: plane A
        JSR     JT_fade_both_planes(A6)
L_100a5a:
        LEA     12(A7),A7
        MOVEM.L -8(A5),A0/A1
        UNLK    A5
        RTS

| sequence_show_picture_3: after a field, picture 3 on plane A at the
| weight it has, both planes' coding 5 and display mode 0, then posts
| sequence_show_picture_4 with its own tag. D0 = the post's result. Keeps
| D1, A0 and A1.
L_100a68:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
L_100a70:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_100a82:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_100a70
L_100a8a:
        MOVEA.L -12(A5),A1              | record
        MOVEA.L (A1),A0                 | plane A shows picture 3
        MOVE.L  24(A1),D0
        MOVE.L  D0,4(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVEA.L -12(A5),A1
        MOVE.L  (A1),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's current LCT
        JSR     JT_write_plane_image_instrs(A6)
L_100abe:
        ADDQ.L  #8,A7
        CLR.L   -(A7)                   | mode 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_100ade:
        ADDQ.L  #4,A7
        PEA     0x5.W                   | plane B's coding
        PEA     0x5.W                   | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1          | plane A's current LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_100b04:
        ADDQ.L  #8,A7
        MOVE.L  -12(A5),-(A7)           | the record
        LEA     L_1009e0(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -16(A5),D0              | its own tag
        JSR     JT_post_deferred_call(A6)
L_100b18:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),A0/A1
        UNLK    A5
        RTS

| sequence_fade_in_plane_b: at the second play's first trigger sector,
| fades plane B in from 0 to 63 by 3 per field and arms the next trigger
| with sequence_show_picture_3. D0 = the fade's result. Keeps D1, A0 and
| A1.
L_100b24:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        PEA     0x3.W                   | step
        CLR.L   -(A7)                   | direction: up
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)
        PEA     0x3f.W                  | to 63
        MOVEQ   #0,D1                   | from 0
        MOVEA.L -12(A5),A1
        MOVE.L  4(A1),D0                | plane B
        JSR     JT_start_plane_fade(A6)
L_100b48:
        LEA     20(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_100a68(PC),A1
        MOVE.L  A1,6404(A0)             | the next trigger's routine
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -12(A5),6408(A0)        | and its argument
        MOVEM.L -8(A5),A0/A1
        UNLK    A5
        RTS
