| Handing a new scene to the player: the pointer recentred, the line signal
| moved to its place in both of plane B's line tables, the timer task armed
| with the display refresh and the player's status tick, the scene's audio
| started and the player given its routine. Both routines are posted calls
| (D0 = tag, D1 = argument) that pass the tag and argument on. GameState is
| the long at data+0x28, read afresh for every access.

| start_player_control: arms the timer task (alarm 6: timer_display_refresh,
| then player_status_tick), changes the music or starts the audio stream,
| gives the player player_control_handler, takes its hit points for a
| defeat in progress or else makes it blink after a hit, and recentres the
| pointer. Keeps D4, D5, A0-A2.
L_101442:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0-A2,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.L  D1,D5                   | argument
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A2             | the player's Actor
        PEA     L_1040aa(PC)            | player_status_tick
        PEA     L_1083a2(PC)            | timer_display_refresh
        CLR.L   -(A7)
        MOVEQ   #6,D1                   | alarm time
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the timer list
        JSR     JT_timer_service_arm(A6)
L_10146e:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        TST.B   5008(A0)
        BEQ.S   L_101486
L_10147c:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5646(A0)
        BEQ.S   L_101496
L_101486:
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4848(A0),D0
        BSR.W   L_107b7c                | start_audio_stream
L_101494:
        BRA.S   L_1014ac
L_101496:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6986(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5010(A0),D0
        EXT.L   D0
        BSR.W   L_107df4                | change_music
L_1014ac:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0             | the input object
        CLR.L   26(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVEA.L 178(A1),A1
        MOVE.L  20(A0,D0.L),12(A1)      | plane A's current LCT
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5009(A0)                | the scene is entered
        CLR.L   -0x8000+0x0b6e(A6)      | the script result
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   5572(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5614(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5636(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5638(A0)
        CLR.L   -(A7)
        LEA     L_104b84(PC),A0         | player_control_handler
        MOVE.L  A0,D1
        MOVE.L  12(A2),D0
        JSR     JT_set_actor_handler(A6)
L_101512:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5630(A0)                | a defeat in progress?
        BEQ.S   L_101528
L_10151e:
        CLR.W   34(A2)                  | hit points
        BSR.W   L_10307a                | update_health_icons
L_101526:
        BRA.S   L_10154e
L_101528:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5646(A0)
        BEQ.S   L_10154e
L_101532:
        CLR.L   -(A7)
        LEA     L_104758(PC),A0         | player_blink_handler
        MOVE.L  A0,D1
        MOVE.L  12(A2),D0
        JSR     JT_set_actor_handler(A6)
L_101542:
        ADDQ.L  #4,A7
        CLR.W   42(A2)                  | its call counter
        MOVE.B  #1,48(A2)
L_10154e:
        PEA     0x1e.W                  | y
        MOVEQ   #30,D1                  | x
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the pointer path
        JSR     JT_drv_pt_pos(A6)
L_101560:
        ADDQ.L  #4,A7
        MOVEM.L -20(A5),D4-D5/A0-A2
        UNLK    A5
        RTS

| prepare_player_control: recentres the pointer, moves the line signal to
| line 478 in both of plane B's line tables and posts start_player_control;
| for the argument 4 it runs the timer task's display refresh once, gives
| the player player_control_handler directly, leaves start_player_control
| to the display transition and posts the routine at data+0x1774 instead.
| Keeps D4, D5, A0, A1.
L_10156c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0-A1,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.L  D1,D5                   | argument
        PEA     0x1e.W
        MOVEQ   #30,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_drv_pt_pos(A6)
L_10158a:
        ADDQ.L  #4,A7
        MOVEQ   #0,D1                   | the signal off where it was
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_1015a6:
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_1015b6
L_1015b2:
        MOVEQ   #1,D0
        BRA.S   L_1015b8
L_1015b6:
        MOVEQ   #0,D0
L_1015b8:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | and its other one
        JSR     JT_write_signal_instr(A6)
L_1015c6:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #478,80(A0)             | the signal's line
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_signal_instr(A6)
L_1015ea:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_1015fa
L_1015f6:
        MOVEQ   #1,D0
        BRA.S   L_1015fc
L_1015fa:
        MOVEQ   #0,D0
L_1015fc:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_signal_instr(A6)
L_10160a:
        MOVEQ   #4,D0
        CMP.L   D0,D5
        BNE.S   L_10166a
L_101610:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L 12(A0),A0               | the player's record
        CLR.L   26(A0)                  | no routine while the task runs
        CLR.L   -(A7)                   | no second routine
        PEA     L_1083a2(PC)            | timer_display_refresh
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_timer_service_run_now(A6)
L_101634:
        LEA     8(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L 12(A0),A0
        LEA     L_104b84(PC),A1         | player_control_handler
        MOVE.L  A1,26(A0)
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_101442(PC),A1         | start_player_control after the transition
        MOVE.L  A1,4768(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D5,4772(A0)
        CLR.L   -(A7)
        MOVE.L  -0x8000+0x1774(A6),D1
        MOVEQ   #0,D0
        BRA.S   L_101674
L_10166a:
        MOVE.L  D5,-(A7)
        LEA     L_101442(PC),A0         | start_player_control
        MOVE.L  A0,D1
        MOVE.L  D4,D0
L_101674:
        JSR     JT_post_deferred_call(A6)
L_101678:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   5582(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5634(A0)
        MOVEM.L -16(A5),D4-D5/A0-A1
        UNLK    A5
        RTS
