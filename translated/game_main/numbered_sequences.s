| A numbered full-screen sequence, n = 1 to 7, as a chain of posted calls
| that pass n on (D1): the timer service stops with the fade-out, both
| planes fade out, the prelude file plays, then the sequence itself runs
| (n of 8 and above: the picture loader instead). GameState is the long at
| data+0x28, read afresh for every access. Each routine keeps D4, D5 and A0
| (D4 := the tag, D5 := n).

| start_numbered_sequence: the prelude's follow-up. Runs full-screen
| sequence n (its value from data+0x0B82) with start_disc_play_for_scene as
| its completion; n of 8 and above posts load_picture_47040 with its own
| tag instead. D0 = the last call's result.
L_1023de:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D1,D5
        MOVEQ   #8,D0
        CMP.L   D0,D5
        BGE.S   L_102452
L_1023f0:
        CLR.L   -(A7)                   | the completion's argument
        PEA     L_1089d4(PC)            | start_disc_play_for_scene
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6798(A0),D0
        ADDI.L  #2048,D0                | the sequence descriptor
        MOVE.L  D0,-(A7)
        MOVE.L  6802(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6798(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4792(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4796(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D1
        MOVE.L  D5,D0
        SUBQ.L  #1,D0
        ASL.L   #2,D0
        LEA     -0x747e(A6),A0          | the sequence values
        MOVE.L  0(A0,D0.L),D0
        JSR     JT_run_fullscreen_sequence(A6)
L_10244c:
        LEA     36(A7),A7
        BRA.S   L_102462
L_102452:
        CLR.L   -(A7)
        LEA     L_108782(PC),A0         | load_picture_47040
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_102460:
        ADDQ.L  #4,A7
L_102462:
        MOVEM.L -12(A5),D4-D5/A0
        UNLK    A5
        RTS

| play_sequence_prelude: plane B's fade-out has ended. Blanks the display,
| after a field sets the transparency 0xC1800801 and plays the prelude file
| (the literal at 0x10266d) with start_numbered_sequence and n as the
| play's follow-up. D0 = the play's result.
L_10246c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D1,D5
        BSR.W   L_10202a                | clear_scene_display
L_10247c:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_10248e:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_10247c
L_102496:
        PEA     0x8.W                   | plane B's mode
        PEA     0x1.W                   | plane A's
        PEA     0x1.W                   | flag
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_transparency_instr(A6)
L_1024be:
        ADDQ.L  #8,A7
        MOVE.L  D5,(A7)                 | the follow-up's argument
        LEA     L_1023de(PC),A0
        MOVE.L  A0,-(A7)                | the follow-up
        MOVEA.L -0x7fd8(A6),A0
        PEA     6222(A0)                | the stream record
        LEA     L_10266d(PC),A0
        MOVE.L  A0,D1                   | the prelude's file
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6432(A0),D0             | the play's buffer
        JSR     JT_play_disc_file_with_handler(A6)
L_1024e2:
        LEA     12(A7),A7
        MOVEM.L -12(A5),D4-D5/A0
        UNLK    A5
        RTS

| fade_out_for_sequence: posted by the timer service. Stops sound and disc
| play, keeps the name of the scene after sequence n (data+0x0B9E) at
| GameState+4856 and fades both planes from 63 to 0 by 2 per field, plane
| B's fade running play_sequence_prelude with n. D0 = the second fade's
| result.
L_1024f0:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D1,D5
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0             | the audio path; D1 = n
        JSR     JT_drv_sm_stop(A6)
L_102508:
        JSR     JT_abort_current_play(A6)
L_10250c:
        MOVE.L  D5,D0
        SUBQ.L  #1,D0
        ASL.L   #2,D0
        LEA     -0x7462(A6),A0          | the scene names
        MOVE.L  0(A0,D0.L),D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #4856,D0
        JSR     JT_string_copy(A6)
L_102528:
        PEA     0x2.W                   | step
        PEA     0x2.W                   | direction: down
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1                  | from 63
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_102542:
        LEA     16(A7),A7
        MOVEQ   #2,D0
        MOVE.L  D0,(A7)                 | step
        PEA     0x2.W                   | direction: down
        MOVE.L  D5,-(A7)                | the completion's argument
        PEA     L_10246c(PC)            | play_sequence_prelude
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1                  | from 63
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_102562:
        LEA     20(A7),A7
        MOVEM.L -12(A5),D4-D5/A0
        UNLK    A5
        RTS

| schedule_sequence: posted by a script command with n; the timer service
| stops and posts fade_out_for_sequence with n. D0 = the timer call's
| result.
L_102570:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D1,D5
        MOVE.L  D5,-(A7)
        LEA     L_1024f0(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the timer list
        JSR     JT_timer_service_stop(A6)
L_102590:
        ADDQ.L  #4,A7
        MOVEM.L -12(A5),D4-D5/A0
        UNLK    A5
        RTS
