| The transition window steps and the staging steps: a slide builds the
| incoming picture into one half of the transition line table and moves the
| 240-line window (its first line in word GameState+4766) 4 lines a field
| through wait_field_and_relink; a staging step copies the incoming picture
| into a half of the scroll area and builds a half of the table from it with
| the saved DYUV start values, then hands over to a switch step that posts
| the step held in follow_up_step (data+0x1AC8). Every step runs as a posted
| call, D0 = tag; the staging steps post with tag 0. GameState is the long
| at data+0x28, read afresh for every access.

| wait_field_and_relink: after a field, the 240-line window from line
| word GameState+4766 of the transition line table into the other buffer's
| LCT, that buffer made current and linked to the home buffer's FCT; the
| continuation as show_upper_table's. Keeps D4, D5, A0, A1.
L_10fa16:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0-A1,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.L  D1,D5                   | continuation
L_10fa22:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_10fa34:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_10fa22
L_10fa3c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_video_service_enter(A6)
L_10fa48:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  4766(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        LEA     186(A0),A0
        ADDA.L  D1,A0
        MOVE.L  A0,-(A7)                | the window from its line
        PEA     0x2.W
        PEA     0xF0.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  66(A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        MOVE.L  D1,-(A7)                | from the first display line
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4800(A0)
        BNE.S   L_10fa82
L_10fa7e:
        MOVEQ   #1,D1
        BRA.S   L_10fa84
L_10fa82:
        MOVEQ   #0,D1
L_10fa84:
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D1.L),D1          | the other buffer's LCT
        JSR     JT_drv_dc_write_lct_block_full(A6)
L_10fa92:
        LEA     20(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4800(A0)
        BNE.S   L_10faa4
L_10faa0:
        MOVEQ   #1,D0
        BRA.S   L_10faa6
L_10faa4:
        MOVEQ   #0,D0
L_10faa6:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4800(A0)             | the written buffer is current
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_video_service_enter(A6)
L_10faba:
        CLR.L   -(A7)                   | at line 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4800(A0),D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D1.L),-(A7)       | the current buffer's LCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D1.L),D1          | to the home buffer's FCT
        JSR     JT_drv_dc_flnk(A6)
L_10fae6:
        LEA     8(A7),A7
        JSR     JT_video_service_leave(A6)
L_10faee:
        TST.L   D5
        BEQ.S   L_10fb02
L_10faf2:
        PEA     -0x6ffe(A6)             | default_step_argument
        MOVE.L  D5,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10fafe:
        LEA     4(A7),A7
L_10fb02:
        MOVEM.L -16(A5),D4-D5/A0-A1
        UNLK    A5
        RTS

| transition_step_apply_table: the end of a grow: the incoming picture's
| table into the upper half too; show_upper_table then finish_transition;
| the DYUV start table saved. The window line stays past 240. Keeps D4, A0.
L_10fb0c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        PEA     0x180.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4026(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D1             | the incoming picture
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A0              | into the upper half
        MOVE.L  A0,D0
        BSR.W   L_10f204                | build_dyuv_line_table
L_10fb38:
        ADDQ.L  #8,A7
        PEA     L_10f2a4(PC)            | then finish_transition
        LEA     L_10f502(PC),A0         | show_upper_table
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10fb4a:
        ADDQ.L  #4,A7
        BSR.W   L_10f276                | copy_dyuv_start_table
L_10fb50:
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| transition_step_grow: the window 4 lines further down; past line 240
| transition_step_apply_table, else wait_field_and_relink and this step
| again. Keeps D4, A0.
L_10fb5a:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVEA.L -0x7fd8(A6),A0
        ADDQ.W  #4,4766(A0)
        CMPI.W  #240,4766(A0)
        BLE.S   L_10fb7e
L_10fb74:
        CLR.L   -(A7)
        LEA     L_10fb0c(PC),A0         | transition_step_apply_table
        MOVE.L  A0,D1
        BRA.S   L_10fb88
L_10fb7e:
        PEA     L_10fb5a(PC)            | this step again
        LEA     L_10fa16(PC),A0         | after wait_field_and_relink
        MOVE.L  A0,D1
L_10fb88:
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10fb8e:
        LEA     4(A7),A7
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| transition_step_start_grow: the incoming picture into the lower half, the
| window at line 0, then the first transition_step_grow at once with this
| step's D0 and D1. Keeps D4, D5, A0.
L_10fb9c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.L  D1,D5
        PEA     0x180.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4026(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D1             | the incoming picture
        MOVE.L  4762(A0),D0             | into the lower half
        BSR.W   L_10f204                | build_dyuv_line_table
L_10fbc4:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   4766(A0)
        MOVE.L  D5,D1
        MOVE.L  D4,D0
        BSR.W   L_10fb5a                | transition_step_grow
L_10fbd6:
        MOVEM.L -12(A5),D4-D5/A0
        UNLK    A5
        RTS

| transition_step_restore: the end of a shrink: the window back at line 0,
| the DYUV start table saved, then finish_transition. Keeps D4, A0.
L_10fbe0:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   4766(A0)
        BSR.W   L_10f276                | copy_dyuv_start_table
L_10fbf6:
        CLR.L   -(A7)
        LEA     L_10f2a4(PC),A0         | finish_transition
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10fc04:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| transition_step_shrink: the window 4 lines further up; above line 0
| transition_step_restore, else wait_field_and_relink and this step again.
| Keeps D4, A0.
L_10fc10:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVEA.L -0x7fd8(A6),A0
        SUBQ.W  #4,4766(A0)
        TST.W   4766(A0)
        BGE.S   L_10fc32
L_10fc28:
        CLR.L   -(A7)
        LEA     L_10fbe0(PC),A0         | transition_step_restore
        MOVE.L  A0,D1
        BRA.S   L_10fc3c
L_10fc32:
        PEA     L_10fc10(PC)            | this step again
        LEA     L_10fa16(PC),A0         | after wait_field_and_relink
        MOVE.L  A0,D1
L_10fc3c:
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10fc42:
        LEA     4(A7),A7
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| transition_step_start_shrink: the left half of the scroll area with the
| saved DYUV start values into the lower half, the incoming picture into
| the upper half, the window at line 240; wait_field_and_relink then
| transition_step_shrink. Keeps D4, A0.
L_10fc50:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        PEA     4042(A0)                | the saved DYUV start table
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4030(A0),D1             | the left half
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4762(A0),D0             | into the lower half
        BSR.W   L_10f204                | build_dyuv_line_table
L_10fc7a:
        ADDQ.L  #8,A7
        PEA     0x180.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4026(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D1             | the incoming picture
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A0              | into the upper half
        MOVE.L  A0,D0
        BSR.W   L_10f204                | build_dyuv_line_table
L_10fc9e:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #240,4766(A0)
        PEA     L_10fc10(PC)            | then transition_step_shrink
        LEA     L_10fa16(PC),A0         | wait_field_and_relink
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10fcba:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| transition_step_copy_lines_a: the incoming picture into the left half of
| the scroll area, the lower half built from it; show_lower_table then the
| step in follow_up_step, posted with tag 0. Keeps A0.
L_10fcc6:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4030(A0),-(A7)          | into the left half
        MOVE.L  #384,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D0             | the incoming picture
        BSR.W   L_10f1c6                | copy_lines_384
L_10fcec:
        ADDQ.L  #8,A7
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        PEA     4042(A0)                | the saved DYUV start table
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4030(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4762(A0),D0             | into the lower half
        BSR.W   L_10f204                | build_dyuv_line_table
L_10fd0e:
        ADDQ.L  #8,A7
        MOVE.L  -0x6538(A6),-(A7)       | follow_up_step
        LEA     L_10f5ea(PC),A0         | show_lower_table
        MOVE.L  A0,D1
        MOVEQ   #0,D0
        JSR     JT_post_deferred_call(A6)
L_10fd20:
        ADDQ.L  #4,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| transition_step_copy_lines_b: the incoming picture into the left half,
| the upper half built from it; show_upper_table then follow_up_step's
| step, posted with tag 0. Keeps A0.
L_10fd2c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4030(A0),-(A7)          | into the left half
        MOVE.L  #384,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D0
        BSR.W   L_10f1c6                | copy_lines_384
L_10fd52:
        ADDQ.L  #8,A7
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        PEA     4042(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4030(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A0              | into the upper half
        MOVE.L  A0,D0
        BSR.W   L_10f204                | build_dyuv_line_table
L_10fd76:
        ADDQ.L  #8,A7
        MOVE.L  -0x6538(A6),-(A7)       | follow_up_step
        LEA     L_10f502(PC),A0         | show_upper_table
        MOVE.L  A0,D1
        MOVEQ   #0,D0
        JSR     JT_post_deferred_call(A6)
L_10fd88:
        ADDQ.L  #4,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| transition_step_copy_lines_c: transition_step_copy_lines_b's work, step
| for step. Keeps A0.
L_10fd94:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4030(A0),-(A7)          | into the left half
        MOVE.L  #384,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D0
        BSR.W   L_10f1c6                | copy_lines_384
L_10fdba:
        ADDQ.L  #8,A7
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        PEA     4042(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4030(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A0              | into the upper half
        MOVE.L  A0,D0
        BSR.W   L_10f204                | build_dyuv_line_table
L_10fdde:
        ADDQ.L  #8,A7
        MOVE.L  -0x6538(A6),-(A7)       | follow_up_step
        LEA     L_10f502(PC),A0         | show_upper_table
        MOVE.L  A0,D1
        MOVEQ   #0,D0
        JSR     JT_post_deferred_call(A6)
L_10fdf0:
        ADDQ.L  #4,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| transition_step_copy_lines_d: the incoming picture into the right half,
| the upper half built from it; show_upper_table then follow_up_step's
| step, posted with tag 0. Keeps A0.
L_10fdfc:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4034(A0),-(A7)          | into the right half
        MOVE.L  #384,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D0
        BSR.W   L_10f1c6                | copy_lines_384
L_10fe22:
        ADDQ.L  #8,A7
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        PEA     4042(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4034(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A0              | into the upper half
        MOVE.L  A0,D0
        BSR.W   L_10f204                | build_dyuv_line_table
L_10fe46:
        ADDQ.L  #8,A7
        MOVE.L  -0x6538(A6),-(A7)       | follow_up_step
        LEA     L_10f502(PC),A0         | show_upper_table
        MOVE.L  A0,D1
        MOVEQ   #0,D0
        JSR     JT_post_deferred_call(A6)
L_10fe58:
        ADDQ.L  #4,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
