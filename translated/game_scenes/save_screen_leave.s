| Leaving the saved-game screen. Every way out goes through
| save_screen_leave, which waits (re-posting itself) until the screen's
| tick has answered the leave request in data+0xFEC, then takes the
| screen's input away and fades plane A out with the next routine as the
| fade's completion. The request routines are the actions of the screen's
| boxes; they do nothing while the screen is not active (data+0x54 = 0).

| save_screen_leave: D0 = the routine to run once the screen has gone, D1
| its argument. Keeps A0.
L_10cd2c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        CLR.W   -0x7fac(A6)             | the screen's actions off
        CMPI.W  #2,-0x7014(A6)          | has the tick answered?
        BEQ.S   L_10cd5e
L_10cd40:
        MOVE.W  #1,-0x7014(A6)          | not yet: ask, and come again
        MOVE.L  -8(A5),-(A7)
        LEA     L_10cd2c(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -12(A5),D0
        JSR     JT_post_deferred_call(A6)
L_10cd58:
        ADDQ.L  #4,A7
        BRA.W   L_10cdf2
L_10cd5e:
        PEA     0x0.W                   | the timer task's own handler back
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),-(A7)
        MOVE.L  -0x66b8(A6),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0
        MOVE.L  48(A0),D0
        JSR     JT_set_signal_group_handler(A6)
L_10cd7e:
        ADDQ.L  #8,A7
        PEA     0x1e.W                  | both box tables off the input
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  24(A0),D0
        JSR     JT_detach_record_table(A6)
L_10cd98:
        ADDQ.L  #4,A7
        PEA     0x7a.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  20(A0),D0
        JSR     JT_detach_record_table(A6)
L_10cdb2:
        ADDQ.L  #4,A7
        BSR.W   L_108238                | hide_pointer_cursor
L_10cdb8:
        CLR.L   -(A7)                   | every queued call dropped
        MOVEQ   #0,D1
        MOVEQ   #-1,D0
        JSR     JT_cancel_deferred_calls(A6)
L_10cdc2:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0
        CLR.L   26(A0)
        PEA     0x3.W                   | plane A out, then the next routine
        PEA     0x2.W
        MOVE.L  -8(A5),-(A7)
        MOVE.L  -12(A5),-(A7)
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_plane_fade(A6)
L_10cdee:
        LEA     20(A7),A7
L_10cdf2:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| save_screen_play_scene_and_return: a full-screen scene, then the
| saved-game screen again. Keeps A0.
L_10cdfc:
        LINK    A5,#0
        MOVEM.L A0,-(A7)
        PEA     0x1.W
        CLR.L   -(A7)
        PEA     0x1.W
        PEA     L_108952(PC)            | enter_saved_game_screen
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)          | plane B's picture buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1              | plane A's
        LEA     L_10dc17(PC),A0
        MOVE.L  A0,D0
        BSR.W   L_110b50                | play_scene_110b50
L_10ce2c:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| save_screen_request_scene: leave towards a scene that comes back here.
| Keeps A0.
L_10ce3a:
        LINK    A5,#0
        MOVEM.L A0,-(A7)
        TST.W   -0x7fac(A6)
        BEQ.S   L_10ce76
L_10ce48:
        MOVE.W  #1,-0x7014(A6)
        MOVEQ   #0,D1
        LEA     L_10cdfc(PC),A0         | save_screen_play_scene_and_return
        MOVE.L  A0,D0
        BSR.W   L_10cd2c                | save_screen_leave
L_10ce5a:
        PEA     0x2.W                   | the click
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  898(A0),-(A7)
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  890(A0),D1
        MOVEQ   #0,D0
        BSR.W   L_107750                | play_sound_map_entry
L_10ce74:
        ADDQ.L  #8,A7
L_10ce76:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| save_screen_play_scene_and_quit: a full-screen scene, then the final
| sequence and the end of the game. Keeps A0.
L_10ce80:
        LINK    A5,#0
        MOVEM.L A0,-(A7)
        PEA     0x1.W
        PEA     0x34.W
        CLR.L   -(A7)
        PEA     L_108c04(PC)            | play_final_sequence_and_exit
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        LEA     L_10dc1b(PC),A0
        MOVE.L  A0,D0
        BSR.W   L_110b50                | play_scene_110b50
L_10ceb0:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| save_screen_request_quit: the click, then leave towards the last scene
| and the end. Keeps A0.
L_10cebe:
        LINK    A5,#0
        MOVEM.L A0,-(A7)
        TST.W   -0x7fac(A6)
        BEQ.S   L_10cefa
L_10cecc:
        PEA     0x2.W
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  898(A0),-(A7)
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  890(A0),D1
        MOVEQ   #0,D0
        BSR.W   L_107750                | play_sound_map_entry
L_10cee6:
        ADDQ.L  #8,A7
        MOVE.W  #1,-0x7014(A6)
        MOVEQ   #0,D1
        LEA     L_10ce80(PC),A0         | save_screen_play_scene_and_quit
        MOVE.L  A0,D0
        BSR.W   L_10cd2c                | save_screen_leave
L_10cefa:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| save_screen_request_table_screen: leave towards the screen built from
| named tables, which gets the record. Keeps A0.
L_10cf04:
        LINK    A5,#0
        MOVEM.L A0,-(A7)
        TST.W   -0x7fac(A6)
        BEQ.S   L_10cf42
L_10cf12:
        MOVE.W  #1,-0x7014(A6)
        MOVE.L  -0x7fb8(A6),D1
        LEA     L_106b94(PC),A0         | start_named_table_play
        MOVE.L  A0,D0
        BSR.W   L_10cd2c                | save_screen_leave
L_10cf26:
        PEA     0x2.W
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  898(A0),-(A7)
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  890(A0),D1
        MOVEQ   #0,D0
        BSR.W   L_107750                | play_sound_map_entry
L_10cf40:
        ADDQ.L  #8,A7
L_10cf42:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
