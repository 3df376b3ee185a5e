| The player's defeat and the damage that leads to it: the defeat's own
| handler (the player turning while the defeat file plays, both planes
| fading out from its fifteenth run), what follows the defeat (a restart
| scene with full hit points, or the choice screen in the saved-game
| screen's mode) and the script's damage command. GameState is the long at
| data+0x28.

| resolve_player_state: D0 = the player's object. In the saved-game mode
| the object loses its handler and the choice screen starts; otherwise the
| player gets player control back with full hit points and the restart
| scene of the progress record is posted. Keeps D1, A0-A3.
L_105798:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A3,-(A7)
        NOP                             | filler: the test below lies
        NOP                             | 10 bytes further on
        NOP
        NOP
        NOP
        MOVEA.L D0,A2                   | the object
        MOVEA.L 46(A2),A3               | the player
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5630(A0)                | the edge scripts unblocked
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5012(A0)                | the saved-game screen's mode
        BEQ.W   L_1057d8
L_1057c4:
        CLR.L   -(A7)
        MOVEQ   #0,D1                   | no handler any more
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_1057ce:
        ADDQ.L  #4,A7
        MOVEQ   #0,D0
        BSR.W   L_104070                | start_choice_screen_sequence
L_1057d6:
        BRA.S   L_105844
L_1057d8:
        CLR.L   -(A7)
        MOVE.L  #L_104b84,D1            | player_control_handler
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_1057e6:
        ADDQ.L  #4,A7
        MOVEQ   #4,D0
        BSR.W   L_104876                | reset_task_and_set_state
L_1057ee:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0             | the progress record
        TST.W   258(A0)
        BEQ.S   L_105808
L_1057fc:
        MOVE.W  316(A0),D0              | the restart entry
        ASL.W   #2,D0
        LEA     -0x7396(A6),A1          | data+0x0C6A: the first table
        BRA.S   L_105812
L_105808:
        MOVE.W  316(A0),D0
        ASL.W   #2,D0
        LEA     -0x7376(A6),A1          | data+0x0C8A: the second table
L_105812:
        MOVE.L  0(A1,D0.W),-(A7)        | the scene's name
        MOVE.L  #L_1022c0,D1            | change_scene_by_name
        MOVEQ   #4,D0
        JSR     JT_post_deferred_call(A6)
L_105822:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  #1,266(A0)              | restarted
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5106(A0),34(A3)         | full hit points
        BSR.W   L_10178e                | reset_slot_table
L_105840:
        BSR.W   L_100292                | clear_progress_block
L_105844:
        MOVEM.L -20(A5),D1/A0-A3
        UNLK    A5
        RTS

| player_defeat_handler: D0 = the player's object, D1 = its handler value
| n (15 at the first run, one less at each run). From n = 1 on, each run
| waits for a field and writes both planes' weights, which then fall by 3
| until both are 0. While the defeat file plays the player turns (two runs
| a direction) and the handler stays with n - 1; after it has ended the
| defeat is resolved. Keeps D4, D5, A0, A2-A4; D1 is not kept.
L_10584e:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A4,-(A7)
        MOVEA.L D0,A2                   | the object
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5018(A0),D5             | the player
        MOVEA.L -0x7fd8(A6),A3
        LEA     100(A3),A3              | plane A's weight
        MOVEA.L -0x7fd8(A6),A4
        LEA     140(A4),A4              | plane B's weight
        MOVE.L  D1,D4
        SUBQ.L  #1,D4                   | the next run's value
        MOVEQ   #1,D0
        CMP.L   D1,D0
        BNE.W   L_105882
L_10587c:
        MOVEQ   #1,D0
        MOVE.L  D0,-0x7300(A6)          | data+0x0D00: the fade begins
L_105882:
        TST.L   -0x7300(A6)
        BEQ.W   L_105910
L_10588a:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_10589c:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_10588a
L_1058a4:
        MOVE.L  -0x7fd8(A6),-(A7)       | the display record
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  100(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #0,D1                   | plane A
        MOVEQ   #0,D0
        MOVE.W  12(A0),D0
        LSL.L   #3,D0
        MOVE.L  20(A0,D0.L),D0          | its current LCT
        JSR     JT_write_plane_weight_instr(A6)
L_1058c6:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,-(A7)
        MOVE.W  140(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D0
        MOVE.W  14(A0),D0
        LSL.L   #3,D0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_1058ec:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        SUBQ.W  #3,(A3)
        TST.W   (A3)
        BPL.S   L_1058fa
L_1058f8:
        CLR.W   (A3)
L_1058fa:
        SUBQ.W  #3,140(A0)
        BPL.S   L_105904
L_105900:
        CLR.W   140(A0)
L_105904:
        TST.W   (A3)
        BNE.S   L_105910
L_105908:
        TST.W   (A4)
        BNE.S   L_105910
L_10590c:
        CLR.L   -0x7300(A6)             | both out: the fade is over
L_105910:
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6412(A0)                | the defeat file still plays
        BNE.S   L_10592e
L_10591a:
        MOVE.L  A2,D0
        BSR.W   L_105798                | resolve_player_state
L_105920:
        CLR.L   -0x7304(A6)             | data+0x0CFC: the turning from up
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5578(A0)
        BRA.S   L_10595c
L_10592e:
        MOVE.L  D4,-(A7)
        MOVE.L  #L_10584e,D1            | this handler again
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_10593c:
        ADDQ.L  #4,A7
        MOVE.L  -0x7304(A6),D0
        ASR.L   #1,D0                   | two runs a direction
        MOVE.L  D0,D1
        MOVE.L  D5,D0
        JSR     JT_actor_set_animation(A6)
L_10594c:
        ADDQ.L  #1,-0x7304(A6)
        MOVEQ   #8,D0
        CMP.L   -0x7304(A6),D0
        BGT.S   L_10595c
L_105958:
        CLR.L   -0x7304(A6)
L_10595c:
        MOVEM.L -24(A5),D4-D5/A0/A2-A4
        UNLK    A5
        RTS

| damage_player: the script's damage command. 20 hit points off the
| player (no lower bound), then the health icons again. Keeps A0.
L_105966:
        LINK    A5,#0
        MOVEM.L A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        SUBI.W  #20,34(A0)
        BSR.W   L_10307a                | update_health_icons
L_105980:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
