| The player's status while the player steers: the timer task's second
| routine (palette cycling, defeat, count-up, plane B's fade-in, the
| countdown and the pointer's way out), the defeat's start, and the way
| into the choice screen or the saved-game screen. GameState is the long at
| data+0x28, read afresh for every access.

| begin_player_defeat: the idle objects of the timer list stopped, the
| player given the defeat routine and the defeat file played. Keeps D1,
| A0-A2.
L_103ede:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0              | the timer list
        MOVEA.L 24(A0),A2               | its last object
        BRA.S   L_103f06
L_103ef4:
        TST.W   50(A2)
        BNE.S   L_103f02                | busy: left running
L_103efa:
        CLR.L   26(A2)
        CLR.L   18(A2)
L_103f02:
        MOVEA.L 56(A2),A2               | the one before
L_103f06:
        MOVE.L  A2,D0
        BNE.S   L_103ef4
L_103f0a:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L 12(A0),A0               | the player's record
        MOVE.L  -0x6994(A6),D0          | its usual routine
        MOVE.L  D0,14(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5634(A0)                | no fade-in of plane B
        PEA     0xf.W
        MOVE.L  #L_10584e,D1            | player_defeat_handler
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVE.L  12(A0),D0
        JSR     JT_set_actor_handler(A6)
L_103f40:
        ADDQ.L  #4,A7
        JSR     JT_abort_current_play(A6)
L_103f46:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0             | the audio path
        JSR     JT_drv_sm_stop(A6)
L_103f52:
        BCLR    #0,-0x6e46(A6)          | data+0x11BA
        LEA     L_1059d9(PC),A0         | the defeat file
        MOVE.L  A0,D1
        MOVE.L  #6188,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_prepare_stream_play(A6)
L_103f6c:
        MOVEQ   #1,D0                   | one record, on the last play's lists
        JSR     JT_issue_stream_play(A6)
L_103f72:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #1,6412(A0)             | a play started
        MOVEM.L -16(A5),D1/A0-A2
        UNLK    A5
        RTS

| count_up_shown_number: D0 = the player. Up to 5 of the pending amount
| (GameState+5610) into the shown number (+5108), with a tick sound every
| second run. Keeps D1, D4, A0, A2.
L_103f88:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L D0,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5610(A0),D4
        CMPI.W  #5,D4
        BLE.S   L_103fa2
L_103fa0:
        MOVEQ   #5,D4
L_103fa2:
        MOVEA.L -0x7fd8(A6),A0
        ADD.W   D4,5108(A0)
        MOVEA.L -0x7fd8(A6),A0
        SUB.W   D4,5610(A0)
        BSR.W   L_10336a                | update_number_display
L_103fb6:
        ADDQ.L  #1,-0x7318(A6)          | data+0x0CE8: runs since the last tick
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5610(A0)
        BNE.S   L_103fc8
L_103fc4:
        CLR.L   -0x7318(A6)             | all shown: the count starts again
L_103fc8:
        MOVEQ   #1,D0
        CMP.L   -0x7318(A6),D0
        BGE.S   L_103fe0
L_103fd0:
        MOVE.L  A2,-(A7)
        MOVEQ   #3,D1
        MOVEQ   #0,D0
        BSR.W   L_1077fe                | play_sound_effect
L_103fda:
        ADDQ.L  #4,A7
        CLR.L   -0x7318(A6)
L_103fe0:
        MOVEM.L -16(A5),D1/D4/A0/A2
        UNLK    A5
        RTS

| fade_out_to_choice_screen: D0 tag, D1 argument (0: the choice screen, else
| the saved-game screen). With plane A shown both planes fade out first and
| the second fade's end runs the screen with argument 1; else it is posted
| at once. Keeps D4, D5, A0.
L_103fea:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D1,D5
        SUBQ.L  #4,A7
        MOVE.L  #L_103db2,(A7)          | play_choice_screen_pictures
        TST.L   D5
        BEQ.S   L_104008
L_104002:
        MOVE.L  #L_108952,(A7)          | enter_saved_game_screen
L_104008:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   100(A0)                 | plane A's weight
        BNE.S   L_104024
L_104012:
        PEA     0x1.W
        MOVE.L  4(A7),D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_104020:
        ADDQ.L  #4,A7
        BRA.S   L_104064
L_104024:
        PEA     0x3.W                   | step
        PEA     0x2.W                   | down
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)                   | to 0, nothing run at the end
        MOVEQ   #63,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10403e:
        LEA     20(A7),A7
        PEA     0x3.W
        PEA     0x2.W
        PEA     0x1.W
        MOVE.L  12(A7),-(A7)            | the screen, once both fades are done
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_104060:
        LEA     20(A7),A7
L_104064:
        ADDQ.L  #4,A7
        MOVEM.L -12(A5),D4-D5/A0
        UNLK    A5
        RTS

| start_choice_screen_sequence: D0 = 0 (choice screen) or 1 (saved-game
| screen). The play and the sound maps stopped; the timer task ends at its
| next run and posts fade_out_to_choice_screen with D0. D0 = the stop's
| result. Keeps D4, A0.
L_104070:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4
        JSR     JT_abort_current_play(A6)
L_10407e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sm_stop(A6)
L_10408a:
        MOVE.L  D4,-(A7)
        MOVE.L  #L_103fea,D1            | fade_out_to_choice_screen
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_timer_service_stop(A6)
L_10409e:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| player_status_tick: the timer task's second routine, once per expiry.
| Keeps D1, A0; the pointer's buttons, y and x in three locals.
L_1040aa:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        LEA     -12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4822(A0),A0
        TST.W   4(A0)                   | the scene cycles its colours
        BEQ.S   L_1040cc
L_1040c4:
        MOVEQ   #0,D0
        JSR     L_102f22                | cycle_palette_ranges
L_1040cc:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        TST.W   34(A0)                  | hit points
        BGT.S   L_104100
L_1040da:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5620(A0)
        BNE.S   L_104100
L_1040e4:
        BSR.W   L_103ede                | begin_player_defeat
L_1040e8:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVE.W  #1,34(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5630(A0)             | defeat in progress
L_104100:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5610(A0)                | an amount to count up
        BEQ.S   L_104116
L_10410a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5018(A0),D0
        BSR.W   L_103f88                | count_up_shown_number
L_104116:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5634(A0)                | plane B fading in
        BEQ.S   L_104170
L_104120:
        MOVEA.L -0x7fd8(A6),A0
        ADDQ.W  #2,5576(A0)
        MOVEA.L -0x7fd8(A6),A0
        CMPI.W  #63,5576(A0)
        BLT.S   L_104146
L_104134:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #63,5576(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5634(A0)
L_104146:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5576(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVE.L  36(A0,D0.L),D0          | its current LCT
        JSR     JT_write_plane_weight_instr(A6)
L_10416e:
        ADDQ.L  #8,A7
L_104170:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5012(A0)                | the countdown runs
        BEQ.S   L_1041c4
L_10417a:
        MOVEA.L -0x7fd8(A6),A0
        ADDQ.W  #1,5014(A0)
        MOVEA.L -0x7fd8(A6),A0
        CMPI.W  #840,5014(A0)
        BLE.S   L_104192
L_10418e:
        MOVEQ   #0,D0                   | time out: the choice screen
        BRA.S   L_1041c0
L_104192:
        PEA     -20(A5)                 | y
        PEA     -16(A5)                 | x
        LEA     -24(A5),A0              | buttons
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_drv_pt_coord(A6)
L_1041ac:
        MOVEQ   #3,D0
        AND.L   -24(A5),D0
        BEQ.S   L_1041c4
L_1041b4:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5630(A0)                | no way out during a defeat
        BNE.S   L_1041c4
L_1041be:
        MOVEQ   #1,D0                   | a button: the saved-game screen
L_1041c0:
        BSR.W   L_104070                | start_choice_screen_sequence
L_1041c4:
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS
