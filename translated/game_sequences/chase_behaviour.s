| The chase: a decision handler draws an axis, a direction and a number of
| 6-pixel steps toward the target (the player, or for the player's own
| object the first kind-1 figure), and installs the walk of that axis; the
| walks step once per period and hand back to the decision when done.

| chase_walk_x: D0 = the object. One step along x per period; the move is
| tested against the map and the box (the player's object) or the screen
| edges and terrain, and a refused step ends the walk.
L_111fec:
        LINK    A5,#0
        MOVEM.L D2-D4/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 46(A2),A3               | the actor
        MOVE.B  51(A3),D3
        ANDI.B  #15,D3
        SUBQ.B  #1,D3                   | -1, 0 or +1
        MOVEA.L 4(A3),A4                | its animation record
        MOVEQ   #0,D2                   | not blocked
        MOVEQ   #0,D1
        MOVE.W  38(A3),D1               | the step period
        MOVE.L  A3,D0
        BSR.W   L_111d3a                | actor_timer_tick
        TST.L   D0
        BNE.W   L_112084
        CMPI.W  #1,38(A3)
        BEQ.S   L_11202a
        MOVE.L  A3,D0
        BSR.W   L_111f08                | actor_notice_player
L_11202a:
        MOVE.B  D3,D0
        EXT.W   D0
        MULS.W  #6,D0
        MOVE.L  D0,D4                   | the step
        MOVE.B  D4,D0
        EXT.W   D0
        ADD.W   D0,44(A3)
        CMPI.W  #4,50(A2)
        BNE.S   L_112068
        CLR.L   -(A7)
        MOVE.L  D4,D1
        MOVE.L  A3,D0
        JSR     L_10437e                | try_move_actor
        ADDQ.L  #4,A7
        MOVE.L  D0,D2
        CLR.L   -(A7)
        MOVE.L  D4,-(A7)
        MOVE.L  (A3),D1
        MOVEQ   #44,D0
        ADD.L   A3,D0                   | its x and y
        BSR.W   L_111216                | test_gs5586_box
        ADDQ.L  #8,A7
        OR.L    D0,D2
        BRA.S   L_112076
L_112068:
        CLR.L   -(A7)
        MOVE.L  D4,D1
        MOVE.L  A3,D0
        BSR.W   L_110f0c                | actor_edge_test
        ADDQ.L  #4,A7
        MOVE.L  D0,D2
L_112076:
        MOVE.L  D2,-(A7)
        MOVE.L  A4,-(A7)
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_111f8a                | actor_count_and_hand_over
        ADDQ.L  #8,A7
L_112084:
        MOVEM.L -24(A5),D2-D4/A2-A4
        UNLK    A5
        RTS
        .skip   16

| chase_walk_y: as chase_walk_x along y.
L_11209e:
        LINK    A5,#0
        MOVEM.L D2-D4/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 46(A2),A3
        MOVE.B  51(A3),D3
        ANDI.B  #15,D3
        SUBQ.B  #1,D3
        MOVEA.L 4(A3),A4
        MOVEQ   #0,D2
        MOVEQ   #0,D1
        MOVE.W  38(A3),D1
        MOVE.L  A3,D0
        BSR.W   L_111d3a                | actor_timer_tick
        TST.L   D0
        BNE.W   L_112136
        CMPI.W  #1,38(A3)
        BEQ.S   L_1120dc
        MOVE.L  A3,D0
        BSR.W   L_111f08                | actor_notice_player
L_1120dc:
        MOVE.B  D3,D0
        EXT.W   D0
        MULS.W  #6,D0
        MOVE.L  D0,D4
        MOVE.B  D4,D0
        EXT.W   D0
        ADD.W   D0,46(A3)
        CMPI.W  #4,50(A2)
        BNE.S   L_11211a
        MOVE.L  D4,-(A7)
        MOVEQ   #0,D1
        MOVE.L  A3,D0
        JSR     L_10437e                | try_move_actor
        ADDQ.L  #4,A7
        MOVE.L  D0,D2
        MOVE.L  D4,-(A7)
        CLR.L   -(A7)
        MOVE.L  (A3),D1
        MOVEQ   #44,D0
        ADD.L   A3,D0
        BSR.W   L_111216                | test_gs5586_box
        ADDQ.L  #8,A7
        OR.L    D0,D2
        BRA.S   L_112128
L_11211a:
        MOVE.L  D4,-(A7)
        MOVEQ   #0,D1
        MOVE.L  A3,D0
        BSR.W   L_110f0c                | actor_edge_test
        ADDQ.L  #4,A7
        MOVE.L  D0,D2
L_112128:
        MOVE.L  D2,-(A7)
        MOVE.L  A4,-(A7)
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_111f8a                | actor_count_and_hand_over
        ADDQ.L  #8,A7
L_112136:
        MOVEM.L -24(A5),D2-D4/A2-A4
        UNLK    A5
        RTS
        .skip   18

| find_first_kind1_actor_position: D0 = the address of the x word of the
| first scene actor whose type is of kind 1 and that has an object, or 0.
L_112152:
        LINK    A5,#0
        MOVEM.L D2-D3/A2-A3,-(A7)
        MOVEA.L -0x7fd8(A6),A2
        MOVEA.L 6788(A2),A3
        MOVE.W  6796(A2),D3
        EXT.L   D3
        MOVEQ   #0,D2
        BRA.S   L_112188
L_11216c:
        MOVEA.L (A3),A2
        CMPI.W  #1,34(A2)
        BNE.S   L_112182
        TST.L   12(A3)
        BEQ.S   L_112182
        MOVEQ   #44,D0
        ADD.L   A3,D0
        BRA.S   L_11218e
L_112182:
        ADDA.W  #54,A3
        ADDQ.L  #1,D2
L_112188:
        CMP.L   D3,D2
        BLT.S   L_11216c
        MOVEQ   #0,D0
L_11218e:
        MOVEM.L -16(A5),D2-D3/A2-A3
        UNLK    A5
        RTS
        .skip   6

| actor_behaviour_11219e: D0 = the object, D1 = its value. The chase
| decision (random draws: the axis, the steps, the direction when far, the
| pause). Far (over 120 across or 80 up or down) walks take 2 ticks a
| step and 0-60 steps, near ones 1 tick and 0-12 steps. The player's own
| object (kind 4) chases the first kind-1 figure and, with value 0, goes
| back to the player's control after each decision.
L_11219e:
        LINK    A5,#0
        MOVEM.L D2-D6/A1-A4,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D2                   | the value
        MOVEA.L 46(A2),A3               | the actor
        MOVEA.L (A3),A4                 | its type
        MOVEA.L -0x7fd8(A6),A1
        MOVEA.L 5018(A1),A1
        LEA     44(A1),A1               | the player's x and y
        CLR.W   50(A3)
        JSR     L_108ba2                | next_random
        MOVEQ   #15,D1
        ASR.L   D1,D0
        MOVE.L  D0,D3                   | the axis
        CMPI.W  #4,50(A2)
        BNE.S   L_1121ec
        BSR.W   L_112152                | find_first_kind1_actor_position
        TST.L   D0
        BEQ.S   L_1121e0
        MOVEA.L D0,A1
        BRA.S   L_1121ec
L_1121e0:
        MOVEQ   #0,D0
        JSR     L_104070                | start_choice_screen_sequence
        BRA.W   L_11245e
L_1121ec:
        MOVE.W  44(A3),D0
        EXT.L   D0
        MOVE.W  (A1),D1
        EXT.L   D1
        SUB.L   D1,D0
        JSR     JT_int_abs(A6)
        MOVE.W  D0,D5                   | across
        MOVE.W  46(A3),D0
        EXT.L   D0
        MOVE.W  2(A1),D1
        EXT.L   D1
        SUB.L   D1,D0
        JSR     JT_int_abs(A6)
        MOVE.W  D0,D6                   | up or down
        JSR     L_108ba2                | next_random
        MOVEQ   #12,D1
        ASR.L   D1,D0
        MOVE.L  D0,D4                   | 0-15
        CMPI.W  #120,D5
        BGT.S   L_11224e
        CMPI.W  #80,D6
        BGT.S   L_11224e
        CMPI.W  #2,38(A3)
        BNE.S   L_112240
        MOVE.L  A3,-(A7)
        MOVEQ   #0,D1
        MOVEQ   #1,D0
        JSR     L_1077fe                | play_sound_effect: noticed
        ADDQ.L  #4,A7
L_112240:
        MOVE.W  #1,38(A3)
        ANDI.W  #12,D4
        MOVEQ   #0,D5
        BRA.S   L_112258
L_11224e:
        MOVE.W  #2,38(A3)
        LSL.W   #2,D4
        MOVEQ   #1,D5
L_112258:
        TST.L   D3
        BNE.W   L_11231a
        TST.W   D5
        BNE.S   L_1122b4
        MOVE.W  44(A3),D0
        CMP.W   (A1),D0
        BGE.S   L_11228a
        MOVEQ   #2,D3
        MOVE.W  #1,24(A3)
        CMPI.W  #5,34(A4)
        BNE.S   L_11227e
        BRA.W   L_1122fc
L_11227e:
        MOVEQ   #1,D1
        MOVE.L  A3,D0
        BSR.W   L_111d68                | actor_set_animation
        BRA.W   L_1122fc
L_11228a:
        BEQ.S   L_1122ae
L_11228c:
        MOVEQ   #0,D3
        MOVE.W  #3,24(A3)
        CMPI.W  #5,34(A4)
        BNE.W   L_1122a2
        BRA.W   L_1122fc
L_1122a2:
        MOVEQ   #3,D1
        MOVE.L  A3,D0
        BSR.W   L_111d68                | actor_set_animation
        BRA.W   L_1122fc
L_1122ae:
        MOVEQ   #1,D3
        BRA.W   L_1122fc
L_1122b4:
        JSR     L_108ba2                | next_random
        MOVEQ   #15,D1
        ASR.L   D1,D0
        TST.L   D0
        BEQ.W   L_11228c
        MOVEQ   #2,D3
        MOVE.W  #1,24(A3)
        CMPI.W  #5,34(A4)
        BEQ.W   L_1122de
        MOVEQ   #1,D1
        MOVE.L  A3,D0
        BSR.W   L_111d68                | actor_set_animation
L_1122de:
        MOVE.W  D3,50(A3)
        MOVE.W  D4,42(A3)
        PEA     0.W
        MOVE.L  #L_111fec,D1            | chase_walk_x
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        BRA.W   L_1123da
L_1122fc:
        MOVE.W  D3,50(A3)               | the direction
        MOVE.W  D4,42(A3)               | the steps
        PEA     0.W
        MOVE.L  #L_111fec,D1            | chase_walk_x
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        BRA.W   L_1123da
L_11231a:
        TST.W   D5
        BNE.W   L_112378
        MOVE.W  46(A3),D0
        CMP.W   2(A1),D0
        BGE.W   L_11234e
        MOVEQ   #2,D3
        MOVE.W  #2,24(A3)
        CMPI.W  #5,34(A4)
        BNE.W   L_112342
        BRA.W   L_1123c0
L_112342:
        MOVEQ   #2,D1
        MOVE.L  A3,D0
        BSR.W   L_111d68                | actor_set_animation
        BRA.W   L_1123c0
L_11234e:
        BEQ.W   L_112372
L_112352:
        MOVEQ   #0,D3
        MOVE.W  #0,24(A3)
        CMPI.W  #5,34(A4)
        BNE.S   L_112366
        BRA.W   L_1123c0
L_112366:
        MOVEQ   #0,D1
        MOVE.L  A3,D0
        BSR.W   L_111d68                | actor_set_animation
        BRA.W   L_1123c0
L_112372:
        MOVEQ   #1,D3
        BRA.W   L_1123c0
L_112378:
        JSR     L_108ba2                | next_random
        MOVEQ   #15,D1
        ASR.L   D1,D0
        TST.L   D0
        BEQ.W   L_112352
        MOVEQ   #2,D3
        MOVE.W  #2,24(A3)
        CMPI.W  #5,34(A4)
        BEQ.W   L_1123a2
        MOVEQ   #2,D1
        MOVE.L  A3,D0
        BSR.W   L_111d68                | actor_set_animation
L_1123a2:
        MOVE.W  D3,50(A3)
        MOVE.W  D4,42(A3)
        PEA     0.W
        MOVE.L  #L_11209e,D1            | chase_walk_y
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        BRA.W   L_1123da
L_1123c0:
        MOVE.W  D3,50(A3)
        MOVE.W  D4,42(A3)
        PEA     0.W
        MOVE.L  #L_11209e,D1            | chase_walk_y
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
L_1123da:
        TST.B   49(A3)
        BNE.S   L_112432
        TST.B   42(A4)
        BEQ.S   L_112432
        CMPI.W  #5,34(A4)
        BEQ.S   L_112432
        JSR     L_108ba2                | next_random
        MOVEQ   #14,D1
        ASR.L   D1,D0
        CMPI.L  #1,D0
        BNE.S   L_112436
        CMPI.W  #4,50(A2)
        BEQ.S   L_112436
        MOVE.L  A4,D1
        MOVE.L  A3,D0
        JSR     L_105ce8                | actor_behaviour_driver
        MOVE.L  26(A2),8(A3)            | the walk to resume
        PEA     10.W
        MOVE.L  #0x112d3e,D1            | delay_handler
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        MOVE.B  #1,49(A3)
        BRA.S   L_112436
L_112432:
        CLR.B   49(A3)
L_112436:
        CMPI.W  #4,50(A2)
        BNE.S   L_11244a
        TST.L   D2
        BNE.S   L_11244a
        JSR     L_105412                | restore_player_control
        BRA.S   L_11245e
L_11244a:
        CMPI.W  #5,34(A4)
        BNE.S   L_11245e
        MOVE.L  8(A3),D1                | its counter record
        MOVE.L  A2,D0
        JSR     L_10b0aa                | set_actor_handler_10b0e4
L_11245e:
        MOVEM.L -36(A5),D2-D6/A1-A4
        UNLK    A5
        RTS
