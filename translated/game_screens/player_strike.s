| A striker's strike points against the scene's actors: the search of the
| actor table for a point, the search over an animation's strike points,
| and the strike itself (damage, knock-back, recoil, hit script or
| defeat). GameState is the long at data+0x28.

| find_actor_at_point: D0.w = x, D1.w = y. The first actor of the scene's
| table that takes part, can be struck (strike kind 1 or 5) and holds the
| point strictly inside its box; 0 when none. Keeps D1, D4-D7, A0, A2.
L_1055aa:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0/A2,-(A7)
        SUBQ.L  #4,A7                   | the box's right and bottom edge
        MOVE.W  D0,D6
        MOVE.W  D1,D7
        MOVEQ   #0,D4
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6788(A0),A2             | the scene's actor table
        BRA.S   L_105612
L_1055c4:
        TST.L   12(A2)
        BEQ.S   L_10560a                | takes no part
L_1055ca:
        MOVEA.L (A2),A0
        CMPI.W  #1,34(A0)
        BEQ.S   L_1055dc
L_1055d4:
        CMPI.W  #5,34(A0)
        BNE.S   L_10560a
L_1055dc:
        MOVE.W  44(A2),D0
        ADD.W   2(A0),D0
        MOVE.W  D0,(A7)                 | right
        MOVE.W  46(A2),D0
        ADD.W   (A0),D0
        MOVE.W  D0,2(A7)                | bottom
        CMP.W   44(A2),D6
        BLE.S   L_10560a
L_1055f6:
        CMP.W   (A7),D6
        BGE.S   L_10560a
L_1055fa:
        CMP.W   46(A2),D7
        BLE.S   L_10560a
L_105600:
        CMP.W   2(A7),D7
        BGE.S   L_10560a
L_105606:
        MOVE.L  A2,D5
        BRA.S   L_105622
L_10560a:
        ADDQ.L  #1,D4
        ADDA.L  #54,A2
L_105612:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6796(A0),D0
        EXT.L   D0
        CMP.L   D0,D4
        BLT.S   L_1055c4
L_105620:
        MOVEQ   #0,D5
L_105622:
        MOVE.L  D5,D0
        MOVEM.L -28(A5),D1/D4-D7/A0/A2
        UNLK    A5
        RTS

| find_actor_under_strike_points: D0 = the striking Actor. The actor under
| the first of its current animation's strike points that lies over one;
| 0 when none does. Keeps D1, D4, D5, A2-A4.
L_10562e:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 4(A2),A3                | the animation shown
        LEA     36(A3),A4               | its strike points
        MOVEQ   #0,D4
        MOVEQ   #0,D5
        BRA.W   L_105672
L_105648:
        MOVE.L  D4,D0
        ASL.L   #2,D0
        MOVE.W  2(A4,D0.L),D1
        ADD.W   46(A2),D1
        EXT.L   D1
        MOVE.L  D4,D0
        ASL.L   #2,D0
        MOVE.W  0(A4,D0.L),D0
        ADD.W   44(A2),D0
        EXT.L   D0
        BSR.W   L_1055aa                | find_actor_at_point
L_105668:
        MOVE.L  D0,D5
        TST.L   D5
        BNE.S   L_10567c
L_10566e:
        ADDI.W  #1,D4
L_105672:
        MOVE.W  22(A3),D0
        EXT.L   D0
        CMP.L   D0,D4
        BLT.S   L_105648
L_10567c:
        MOVE.L  D5,D0
        MOVEM.L -24(A5),D1/D4-D5/A2-A4
        UNLK    A5
        RTS

| strike_scene_actor: D0 = the striking list object. The actor under its
| strike points takes the hit (unless struck already or protected),
| recoils, and runs its hit script or is defeated. D0 = 1 after a strike,
| else 0. Keeps D4, A0, A2, A3; D1 is left changed.
L_105688:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A3,-(A7)
        MOVEA.L D0,A0
        MOVEA.L 46(A0),A2               | the striker S
        MOVE.L  46(A0),D0
        BSR.W   L_10562e                | find_actor_under_strike_points
L_10569e:
        MOVEA.L D0,A3                   | the target T
        TST.L   D0
        BEQ.S   L_1056b4
L_1056a4:
        MOVE.B  48(A3),D0
        EXT.W   D0
        BNE.S   L_1056b4                | struck already
L_1056ac:
        MOVE.B  52(A3),D0
        EXT.W   D0
        BEQ.S   L_1056ba
L_1056b4:
        MOVEQ   #0,D0
        BRA.W   L_10578e
L_1056ba:
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_actor_take_hit(A6)
L_1056c2:
        CLR.W   38(A3)
        CLR.W   50(A3)
        MOVEA.L 12(A3),A0
        MOVE.L  -0x6772(A6),14(A0)      | the long at data+0x188E
        PEA     0x3.W
        MOVEA.W 24(A2),A0               | the striker's facing
        MOVE.L  A0,-(A7)
        MOVE.L  (A2),D1
        MOVE.L  A3,D0
        BSR.W   L_1059fa                | apply_hit_knockback
L_1056e6:
        LEA     8(A7),A7
        MOVE.W  26(A3),D0
        EXT.L   D0
        CMPI.L  #5,D0
        BNE.W   L_105704
L_1056fa:
        MOVEA.L 12(A3),A0
        MOVE.L  26(A0),30(A3)           | kind 5: its handler kept
L_105704:
        MOVEQ   #5,D4                   | recoil ticks
        MOVE.W  26(A3),D0
        EXT.L   D0
        CMPI.L  #1,D0
        BNE.W   L_105728
L_105716:
        MOVEA.L A3,A0
        MOVE.W  44(A0),D0               | kind 1: its place kept
        MOVE.W  D0,30(A0)
        MOVE.W  46(A0),D0
        MOVE.W  D0,32(A0)
L_105728:
        MOVEA.L (A3),A0
        MOVE.W  34(A0),D0
        EXT.L   D0
        MOVEQ   #5,D1
        CMP.L   D0,D1
        BNE.S   L_105738
L_105736:
        MOVEQ   #10,D4
L_105738:
        MOVE.L  D4,-(A7)
        LEA     L_105ee0,A0             | recoil_countdown_handler
        MOVE.L  A0,D1
        MOVEA.L 12(A3),A0
        MOVE.L  A0,D0
        JSR     JT_set_actor_handler(A6)
L_10574c:
        ADDQ.L  #4,A7
        MOVE.W  34(A3),D0
        EXT.L   D0
        TST.L   D0
        BGT.S   L_105772
L_105758:
        MOVE.L  A3,D0
        BSR.W   L_10619a                | defeat_actor
L_10575e:
        MOVE.L  A3,D0
        BSR.W   L_102b40                | spawn_child_object
L_105764:
        MOVE.L  A3,-(A7)
        MOVEQ   #5,D1
        JSR     L_1077fe                | play_sound_effect, D0 as spawned
L_10576e:
        ADDQ.L  #4,A7
        BRA.S   L_10577a
L_105772:
        MOVE.L  A3,D1
        MOVEQ   #3,D0                   | the hit script
        BSR.W   L_100856                | run_actor_script
L_10577a:
        MOVEA.L 12(A3),A0
        MOVE.L  #0,18(A0)               | it strikes no more
        MOVE.B  #1,48(A3)
        MOVEQ   #1,D0
L_10578e:
        MOVEM.L -16(A5),D4/A0/A2-A3
        UNLK    A5
        RTS
