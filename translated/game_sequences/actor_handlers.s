| Animation selection and the simple actor handlers: the animate, wander
| and patrol handlers (D0 = the object, D1 = its value), and the two steps
| of a chase walk that notice the player and count the walk's steps.

| actor_set_animation: D0 = an actor, D1 = an animation number of its
| type. Restarts that animation at frame 0 (also the current one); a
| number at or above the type's count changes nothing.
L_111d68:
        LINK    A5,#0
        MOVEM.L D2/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D2
        MOVEA.L (A2),A3                 | the type
        MOVE.W  4(A3),D0
        EXT.L   D0
        CMP.L   D0,D2
        BGE.S   L_111da6
        MOVEQ   #72,D1
        MOVE.L  D2,D0
        JSR     JT_mul32(A6)
        ADD.L   6(A3),D0
        MOVE.L  D0,4(A2)
        CLR.B   28(A2)
        MOVEA.L D0,A3
        MOVE.B  (A3),D0                 | frame 0's image
        EXT.W   D0
        MOVEA.L 12(A2),A3
        MOVE.W  D0,38(A3)
        MOVE.W  D2,24(A2)
L_111da6:
        MOVEM.L -12(A5),D2/A2-A3
        UNLK    A5
        RTS
        .skip   2

| actor_animate_handler: D0 = the object. One animation step; a text
| figure also counts towards its hand-over to the text state.
L_111db2:
        LINK    A5,#0
        MOVEM.L A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 46(A2),A3
        MOVE.L  A2,D1
        MOVE.L  4(A3),D0
        BSR.W   L_110dbc                | actor_anim_tick
        MOVEA.L (A3),A4
        CMPI.W  #5,34(A4)
        BNE.S   L_111dde
        MOVE.L  8(A3),D1                | its counter record
        MOVE.L  A2,D0
        BSR.W   L_10b0aa                | set_actor_handler_10b0e4
L_111dde:
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS
        .skip   2

| actor_wander_handler: D0 = the object, D1 = its actor. Moves by the
| velocity; where the edge test takes the move back, a velocity from
| wander_directions (data+0x1042) drawn at random applies from the next call.
L_111dea:
        LINK    A5,#0
        MOVEM.L A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVE.W  30(A3),D0
        ADD.W   D0,44(A3)
        MOVE.W  32(A3),D0
        ADD.W   D0,46(A3)
        MOVE.W  32(A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  30(A3),D1
        EXT.L   D1
        MOVE.L  A3,D0
        BSR.W   L_110f0c                | actor_edge_test
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.S   L_111e3c
        JSR     L_108ba2                | next_random
        MOVEQ   #3,D1
        AND.L   D1,D0
        LSL.L   #2,D0
        LEA     -0x6fbe(A6),A4          | wander_directions
        MOVE.W  0(A4,D0.L),30(A3)
        MOVE.W  2(A4,D0.L),32(A3)
L_111e3c:
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        BSR.W   L_110d92                | actor_screen_offset
        MOVE.L  A2,D1
        MOVE.L  4(A3),D0
        BSR.W   L_110dbc                | actor_anim_tick
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS
        .skip   48

| actor_patrol_handler: D0 = the object, D1 = its actor. As the wanderer,
| but a refused move turns to the other entry of its patrol table (+8).
L_111e88:
        LINK    A5,#0
        MOVEM.L A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVE.W  30(A3),D0
        ADD.W   D0,44(A3)
        MOVE.W  32(A3),D0
        ADD.W   D0,46(A3)
        MOVE.W  32(A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  30(A3),D1
        EXT.L   D1
        MOVE.L  A3,D0
        BSR.W   L_110f0c                | actor_edge_test
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.S   L_111ee6
        TST.W   24(A3)
        BNE.S   L_111ec8
        MOVEQ   #1,D0
        BRA.S   L_111eca
L_111ec8:
        MOVEQ   #0,D0
L_111eca:
        MOVE.W  D0,24(A3)               | the patrol direction
        MOVEA.L 8(A3),A4
        MOVE.W  24(A3),D0
        EXT.L   D0
        LSL.L   #2,D0
        MOVE.W  0(A4,D0.L),30(A3)
        MOVE.W  2(A4,D0.L),32(A3)
L_111ee6:
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        BSR.W   L_110d92                | actor_screen_offset
        MOVE.L  A2,D1
        MOVE.L  4(A3),D0
        BSR.W   L_110dbc                | actor_anim_tick
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS
        .skip   6

| actor_notice_player: D0 = a walking actor. Nearer than 120 across and
| 80 up or down, the walk turns fast (period 1, the rest of its steps
| halved), with sound effect 1 unless it is the player's own object.
L_111f08:
        LINK    A5,#0
        MOVEM.L D2/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L -0x7fd8(A6),A3
        MOVEA.L 5018(A3),A3             | the player
        MOVE.W  44(A2),D0
        EXT.L   D0
        MOVE.W  44(A3),D1
        EXT.L   D1
        SUB.L   D1,D0
        JSR     JT_int_abs(A6)
        MOVE.W  D0,D2
        MOVE.W  46(A2),D0
        EXT.L   D0
        MOVE.W  46(A3),D1
        EXT.L   D1
        SUB.L   D1,D0
        JSR     JT_int_abs(A6)
        CMPI.W  #120,D2
        BGE.S   L_111f76
        CMPI.W  #80,D0
        BGE.S   L_111f76
        MOVEA.L 12(A2),A3
        CMPI.W  #4,50(A3)
        BEQ.S   L_111f66
        MOVE.L  A2,-(A7)
        MOVEQ   #0,D1
        MOVEQ   #1,D0
        JSR     L_1077fe                | play_sound_effect
        ADDQ.L  #4,A7
L_111f66:
        MOVE.W  #1,38(A2)
        MOVE.W  42(A2),D0
        LSR.W   #1,D0
        MOVE.W  D0,42(A2)
L_111f76:
        MOVEM.L -12(A5),D2/A2-A3
        UNLK    A5
        RTS
        .skip   10

| actor_count_and_hand_over: D0 = the object, D1 = its actor; stacked:
| the animation record to tick, a long whose low word stops the walk.
| Counts the step in the high byte of +50 and hands back to the chase
| decision when the steps reach +42 (unsigned) or the walk was stopped.
L_111f8a:
        LINK    A5,#0
        MOVEM.L D2/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        BSR.W   L_110d92                | actor_screen_offset
        MOVE.W  50(A3),D2
        ASR.W   #8,D2
        ADDQ.W  #1,D2                   | the steps done
        MOVE.B  D2,50(A3)
        MOVE.L  A2,D1
        MOVE.L  8(A5),D0
        BSR.W   L_110dbc                | actor_anim_tick
        CMP.W   42(A3),D2
        BCC.S   L_111fc0
        TST.W   14(A5)
        BEQ.S   L_111fd0
L_111fc0:
        CLR.L   -(A7)
        MOVE.L  #L_11219e,D1            | actor_behaviour_11219e
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
L_111fd0:
        MOVEM.L -12(A5),D2/A2-A3
        UNLK    A5
        RTS
