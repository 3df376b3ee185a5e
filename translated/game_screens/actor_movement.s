| Actor movement against the scene map. The caller has moved the actor by
| (dx, dy) already; a refused step is taken back. The map buffer (the long
| GameState+4792) holds a byte per pixel, 384 a line: 5 and 7 are walls, 6
| a trigger that runs scene script 2. Actors are 54-byte records (type +0,
| display object +12, kind +26, x +44, y +46, contact flag +48); a type
| gives the rectangle's vertical +0 and horizontal +2 extents and the two
| probe points {dx, dy} at +22 and +26.

| test_actor_contacts: D0 = actor, D1 = dx, 8(A5) = dy. Each probe point
| against the rectangle of every listed actor of kind 4 of the scene's
| array (the mover itself included); a contact runs the contact handler
| (unless the touched actor's flag or GameState+5632 says not), takes the
| step back and gives 1; else 0, as with contacts switched off
| (GameState+5016 = 0). Keeps D4-D6, A0, A2-A4.
| Locals: probe count -48(A5), actor number -44(A5), px -40(A5), py -38(A5).
L_1041d2:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A4,-(A7)
        LEA     -12(A7),A7
        MOVEA.L D0,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6788(A0),A3             | the scene's actors
        MOVEQ   #44,D6
        ADD.L   A2,D6                   | the mover's position
        MOVE.L  (A2),D4
        ADDI.L  #22,D4                  | its probe points
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5016(A0)
        BEQ.W   L_1042b6
L_104200:
        CLR.L   -44(A5)
        BRA.W   L_1042a4
L_104208:
        MOVEA.L 12(A3),A4               | its display object
        MOVE.L  A4,D0
        BEQ.W   L_10429a
L_104212:
        CMPI.W  #1,(A4)
        BNE.W   L_10429a                | not in a list
L_10421a:
        MOVEQ   #22,D4
        ADD.L   (A2),D4
        MOVE.L  (A3),D5                 | its type
        CMPI.W  #4,26(A3)
        BNE.W   L_10429a
L_10422a:
        CLR.L   (A7)
        BRA.S   L_104294
L_10422e:
        MOVEA.L D6,A0
        MOVE.W  (A0),D0
        MOVEA.L D4,A0
        ADD.W   (A0),D0
        MOVE.W  D0,-40(A5)
        MOVEA.L D6,A0
        MOVE.W  2(A0),D0
        MOVEA.L D4,A0
        ADD.W   2(A0),D0
        MOVE.W  D0,-38(A5)
        MOVE.L  D5,-(A7)
        LEA     44(A3),A0
        MOVE.L  A0,-(A7)
        MOVE.W  D0,D1
        EXT.L   D1
        MOVE.W  -40(A5),D0
        EXT.L   D0
        JSR     JT_point_in_box(A6)
L_104260:
        ADDQ.L  #8,A7
        TST.L   D0
        BEQ.S   L_104290
L_104266:
        TST.B   48(A3)
        BNE.S   L_10427c
L_10426c:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5632(A0)
        BNE.S   L_10427c
L_104276:
        MOVE.L  A3,D0
        JSR     JT_try_start_push(A6)
L_10427c:
        MOVE.W  -30(A5),D0              | the step back
        SUB.W   D0,44(A2)
        MOVE.W  10(A5),D0
        SUB.W   D0,46(A2)
        MOVEQ   #1,D0
        BRA.S   L_1042b8
L_104290:
        ADDQ.L  #1,(A7)
        ADDQ.L  #4,D4
L_104294:
        MOVEQ   #2,D0
        CMP.L   (A7),D0
        BGT.S   L_10422e
L_10429a:
        ADDQ.L  #1,-44(A5)
        ADDA.L  #54,A3
L_1042a4:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6796(A0),D0
        EXT.L   D0
        CMP.L   -44(A5),D0
        BGT.W   L_104208
L_1042b6:
        MOVEQ   #0,D0
L_1042b8:
        LEA     12(A7),A7
        MOVEM.L -28(A5),D4-D6/A0/A2-A4
        UNLK    A5
        RTS

| sort_actor_by_depth: D0 = the player's display object, D1 = the player.
| The object is put just before the status emblem (GameState+7852), then
| every listed actor of the scene's array whose feet line (y + probe point
| 0's dy) is lower than the player's is moved to just after the player's
| own object. Keeps D4-D7, A0, A2-A4.
| Locals: the actor record -48(A5) (at (A7)), the player's feet -42(A5).
L_1042c6:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0/A2-A4,-(A7)
        LEA     -8(A7),A7
        MOVEA.L -40(A5),A2
        MOVEA.L -36(A5),A3
        MOVEQ   #44,D7
        ADD.L   A3,D7                   | the player's position
        MOVEQ   #22,D5
        ADD.L   (A3),D5                 | its probe point 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6788(A0),-48(A5)
        MOVEA.L D7,A0
        MOVE.W  2(A0),D0
        MOVEA.L D5,A0
        ADD.W   2(A0),D0
        MOVE.W  D0,-42(A5)              | its feet line
        MOVEA.L -0x7fd8(A6),A0
        PEA     7852(A0)
        MOVE.L  A2,D1
        MOVE.L  178(A0),D0
        JSR     JT_list_insert_before(A6)
L_10430e:
        ADDQ.L  #4,A7
        MOVEQ   #0,D4
        BRA.S   L_104364
L_104314:
        MOVEA.L (A7),A0
        MOVEA.L 12(A0),A4
        MOVE.L  A4,D0
        BEQ.S   L_10435c
L_10431e:
        CMPI.W  #1,(A4)
        BNE.S   L_10435c                | not in a list
L_104324:
        MOVEA.L -48(A5),A0
        MOVE.W  46(A0),D6
        EXT.L   D6
        MOVEA.L -48(A5),A0
        MOVEA.L (A0),A0
        MOVE.W  24(A0),D0
        EXT.L   D0
        ADD.L   D0,D6                   | its feet line
        MOVE.W  -42(A5),D0
        EXT.L   D0
        CMP.L   D0,D6
        BLE.W   L_10435c
L_104348:
        MOVE.L  12(A3),-(A7)
        MOVE.L  A4,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_insert_after(A6)
L_10435a:
        ADDQ.L  #4,A7
L_10435c:
        ADDQ.L  #1,D4
        ADDI.L  #54,(A7)
L_104364:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6796(A0),D0
        EXT.L   D0
        CMP.L   D4,D0
        BGT.S   L_104314
L_104372:
        ADDQ.L  #8,A7
        MOVEM.L -32(A5),D4-D7/A0/A2-A4
        UNLK    A5
        RTS

| try_move_actor: D0 = actor, D1 = dx, 8(A5) = dy. Contacts only while
| GameState+5618 is set. Confinement (the long GameState+5582, a confining
| actor): the movement box, then nudges of 4 pixels until probe point 0
| lies 16 pixels inside the confiner's sides and 2 inside its top and
| bottom; D0 = 1 when nudged. Else each probe point on the map: a wall
| (or a trigger while GameState+5628 is set, or whose script gives 0)
| takes the step back, D0 = 2; a trigger whose script gives 4 takes back a
| third of dx and half of dy and makes x even, D0 = 0; free points go on
| to the contact test. Keeps D2, D4-D7, A0, A2-A4.
| Locals: repeat -62(A5) (at (A7)), nudged -58(A5), cell -53(A5), px
| -52(A5), py -50(A5), confiner -48(A5). D2 = dx sign-extended.
L_10437e:
        LINK    A5,#0
        MOVEM.L D0-D2/D4-D7/A0/A2-A4,-(A7)
        LEA     -18(A7),A7
        MOVE.W  D1,D2
        EXT.L   D2
        MOVEA.L D0,A2
        MOVEA.L 12(A2),A3               | its display object
        MOVEA.L (A2),A4
        LEA     22(A4),A4               | probe point 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5582(A0),-48(A5)
        CLR.L   -58(A5)
        MOVEQ   #1,D0
        MOVE.L  D0,(A7)
        TST.W   5618(A0)
        BNE.W   L_10454a
L_1043b4:
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        JSR     JT_actor_screen_offset(A6)
L_1043bc:
        MOVEQ   #0,D4
        BRA.W   L_104542
L_1043c2:
        TST.L   -48(A5)
        BEQ.W   L_1044a8
L_1043ca:
        MOVE.W  10(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  D2,-(A7)
        MOVE.L  (A2),D1
        LEA     44(A2),A0
        MOVE.L  A0,D0
        JSR     JT_test_gs5586_box(A6)
L_1043e0:
        ADDQ.L  #8,A7
        MOVEA.L -48(A5),A0
        MOVE.L  (A0),D7                 | the confiner's type
        BRA.W   L_104484
L_1043ec:
        CLR.L   (A7)
        MOVE.W  -52(A5),D0
        EXT.L   D0
        MOVEA.L -48(A5),A0
        MOVE.W  44(A0),D1
        EXT.L   D1
        MOVEQ   #16,D5
        ADD.L   D5,D1
        CMP.L   D1,D0
        BGE.S   L_10440c
L_104406:
        ADDQ.W  #4,44(A2)
        BRA.S   L_104432
L_10440c:
        MOVE.W  -52(A5),D0
        EXT.L   D0
        MOVEA.L -48(A5),A0
        MOVE.W  44(A0),D1
        EXT.L   D1
        MOVEA.L D7,A0
        MOVE.W  2(A0),D5
        EXT.L   D5
        ADD.L   D5,D1
        MOVEQ   #16,D5
        SUB.L   D5,D1
        CMP.L   D1,D0
        BLE.S   L_10443c
L_10442e:
        SUBQ.W  #4,44(A2)
L_104432:
        MOVEQ   #1,D0
        MOVE.L  D0,-62(A5)
        MOVE.L  D0,-58(A5)
L_10443c:
        MOVE.W  -50(A5),D0
        EXT.L   D0
        MOVEA.L -48(A5),A0
        MOVE.W  46(A0),D1
        EXT.L   D1
        ADDQ.L  #2,D1
        CMP.L   D1,D0
        BGE.S   L_104458
L_104452:
        ADDQ.W  #4,46(A2)
        BRA.S   L_10447a
L_104458:
        MOVE.W  -50(A5),D0
        EXT.L   D0
        MOVEA.L -48(A5),A0
        MOVE.W  46(A0),D1
        EXT.L   D1
        MOVEA.L D7,A0
        MOVE.W  (A0),D5
        EXT.L   D5
        ADD.L   D5,D1
        SUBQ.L  #2,D1
        CMP.L   D1,D0
        BLE.S   L_104484
L_104476:
        SUBQ.W  #4,46(A2)
L_10447a:
        MOVEQ   #1,D0
        MOVE.L  D0,-62(A5)
        MOVE.L  D0,-58(A5)
L_104484:
        MOVE.W  44(A2),D0
        ADD.W   (A4),D0
        MOVE.W  D0,-52(A5)              | px
        MOVE.W  46(A2),D0
        ADD.W   2(A4),D0
        MOVE.W  D0,-50(A5)              | py
        TST.L   (A7)
        BNE.W   L_1043ec
L_1044a0:
        MOVE.L  -58(A5),D0
        BRA.W   L_10455e
L_1044a8:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4792(A0),D5             | the map
        ADD.L   2(A3),D5                | at the object's plane offset
        MOVE.W  (A4),D0
        EXT.L   D0
        ADD.L   D0,D5
        MOVE.W  2(A4),D0
        MULS.W  #384,D0
        ADD.L   D0,D5
        MOVEA.L D5,A0
        MOVE.W  (A0),D0
        LSR.W   #8,D0
        MOVE.B  D0,-53(A5)              | the cell
        CMPI.B  #5,-53(A5)
        BEQ.W   L_10452a
L_1044d8:
        CMPI.B  #7,-53(A5)
        BEQ.S   L_10452a
L_1044e0:
        CMPI.B  #6,-53(A5)
        BNE.S   L_10453e
L_1044e8:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5628(A0)
        BNE.S   L_10452a                | triggers held back: a wall
L_1044f2:
        MOVEQ   #2,D0
        BSR.W   L_10088c
L_1044f8:
        MOVE.L  D0,D6
        MOVEQ   #4,D1
        CMP.L   D1,D6
        BNE.S   L_104526
L_104500:
        MOVE.L  D2,D0
        DIVS.W  #3,D0
        SUB.W   D0,44(A2)
        MOVE.W  10(A5),D0
        EXT.L   D0
        TST.L   D0
        BGE.S   L_104516
L_104514:
        ADDQ.L  #1,D0
L_104516:
        ASR.L   #1,D0
        SUB.W   D0,46(A2)
        ANDI.W  #0xfffe,44(A2)
        MOVEQ   #0,D0
        BRA.S   L_10455e
L_104526:
        TST.L   D6
        BNE.S   L_10453e
L_10452a:
        MOVE.W  -38(A5),D0              | the step back
        SUB.W   D0,44(A2)
        MOVE.W  10(A5),D0
        SUB.W   D0,46(A2)
        MOVEQ   #2,D0
        BRA.S   L_10455e
L_10453e:
        ADDQ.L  #1,D4
        ADDQ.L  #4,A4                   | probe point 1
L_104542:
        MOVEQ   #2,D0
        CMP.L   D0,D4
        BLT.W   L_1043c2
L_10454a:
        MOVE.W  10(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  D2,D1
        MOVE.L  -44(A5),D0
        BSR.W   L_1041d2
L_10455c:
        ADDQ.L  #4,A7
L_10455e:
        LEA     18(A7),A7
        MOVEM.L -36(A5),D2/D4-D7/A0/A2-A4
        UNLK    A5
        RTS

| search_free_along_axis: D0 = actor, D1 = address of its x or y; 8(A5)..
| step, dx, dy, limit, mode, exit index, attempts (low words). Each
| attempt steps the coordinate toward the limit, tries the position (no
| step of its own), and steps again after a refusal; D0 = 1 where a try
| stood, 0 when the attempts ran out. Keeps D4-D7, A0, A2, A3.
| Locals: the limit's counter -40(A5), the attempt -38(A5).
L_10456c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0/A2-A3,-(A7)
        CLR.L   -(A7)
        MOVEA.L -36(A5),A2
        MOVEA.L D1,A3
        MOVE.W  10(A5),D4
        EXT.L   D4                      | step
        MOVE.W  22(A5),D5
        EXT.L   D5                      | limit
        MOVE.W  18(A5),D7
        EXT.L   D7                      | dy
        BRA.W   L_1045f0
L_104592:
        PEA     -40(A5)
        MOVE.L  A3,-(A7)
        MOVE.L  D4,-(A7)
        MOVE.W  30(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  26(A5),D1
        EXT.L   D1
        MOVE.L  D5,D0
        BSR.W   L_1048a4
L_1045ae:
        LEA     16(A7),A7
        MOVE.L  D7,-(A7)
        MOVE.W  14(A5),D1
        EXT.L   D1
        MOVE.L  A2,D0
        BSR.W   L_10437e
L_1045c0:
        ADDQ.L  #4,A7
        TST.L   D0
        BNE.S   L_1045ca
L_1045c6:
        MOVEQ   #1,D0                   | it stands here
        BRA.S   L_1045fc
L_1045ca:
        PEA     -40(A5)
        MOVE.L  A3,-(A7)
        MOVE.L  D4,-(A7)
        MOVE.W  30(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  26(A5),D1
        EXT.L   D1
        MOVE.L  D5,D0
        BSR.W   L_1048a4
L_1045e6:
        LEA     16(A7),A7
        CLR.W   (A7)
        ADDQ.W  #1,-38(A5)
L_1045f0:
        MOVE.W  -38(A5),D0
        CMP.W   34(A5),D0
        BLT.S   L_104592
L_1045fa:
        MOVEQ   #0,D0
L_1045fc:
        ADDQ.L  #4,A7
        MOVEM.L -28(A5),D4-D7/A0/A2-A3
        UNLK    A5
        RTS

| unstick_actor: D0 = actor. Sixteen passes of four searches (up, down,
| right, left; pass r with r attempts of 2 pixels each, within the
| movement box), the actor put back between them; the first free position
| ends it with D0 = 1. Else GameState+5646 := 1 and D0 = 0. Keeps D1,
| D4-D6, A0, A2.
L_104608:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2,-(A7)
        MOVEA.L D0,A2
        MOVE.W  44(A2),D4               | x0
        MOVE.W  46(A2),D5               | y0
        MOVEQ   #0,D6                   | the pass
        BRA.W   L_1046f8
L_104620:
        MOVE.L  D6,-(A7)                | up
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5588(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #-2,D0
        MOVE.L  D0,-(A7)
        CLR.L   -(A7)
        MOVEQ   #-2,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #46,D1
        ADD.L   A2,D1
        MOVE.L  A2,D0
        BSR.W   L_10456c
L_104646:
        LEA     28(A7),A7
        TST.L   D0
        BNE.W   L_10470a
L_104650:
        MOVE.W  D5,46(A2)
        MOVE.L  D6,-(A7)                | down
        MOVEQ   #2,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #1,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5592(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #2,D0
        MOVE.L  D0,-(A7)
        CLR.L   -(A7)
        MOVEQ   #2,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #46,D1
        ADD.L   A2,D1
        MOVE.L  A2,D0
        BSR.W   L_10456c
L_10467e:
        LEA     28(A7),A7
        TST.L   D0
        BNE.W   L_10470a
L_104688:
        MOVE.W  D5,46(A2)
        MOVE.L  D6,-(A7)                | right
        MOVEQ   #1,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #1,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5590(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        CLR.L   -(A7)
        MOVEQ   #2,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #2,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #44,D1
        ADD.L   A2,D1
        MOVE.L  A2,D0
        BSR.W   L_10456c
L_1046b6:
        LEA     28(A7),A7
        TST.L   D0
        BNE.S   L_10470a
L_1046be:
        MOVE.W  D4,44(A2)
        MOVE.L  D6,-(A7)                | left
        MOVEQ   #3,D0
        MOVE.L  D0,-(A7)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5586(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        CLR.L   -(A7)
        MOVEQ   #-2,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #-2,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #44,D1
        ADD.L   A2,D1
        MOVE.L  A2,D0
        BSR.W   L_10456c
L_1046ea:
        LEA     28(A7),A7
        TST.L   D0
        BNE.S   L_10470a
L_1046f2:
        MOVE.W  D4,44(A2)
        ADDQ.L  #1,D6
L_1046f8:
        MOVEQ   #16,D1
        CMP.L   D1,D6
        BLT.W   L_104620
L_104700:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5646(A0)             | no free place: stays
L_10470a:
        MOVEM.L -24(A5),D1/D4-D6/A0/A2
        UNLK    A5
        RTS

| check_player_position: the player tried where it stands with triggers
| held back (GameState+5628 set meanwhile); on a refused place it is
| moved to the nearest free one. Keeps D1, A0, A2.
L_104714:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A2             | the player
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5628(A0)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.L  A2,D0
        BSR.W   L_10437e
L_104738:
        ADDQ.L  #4,A7
        MOVEQ   #2,D1
        CMP.L   D1,D0
        BNE.S   L_104746
L_104740:
        MOVE.L  A2,D0
        BSR.W   L_104608
L_104746:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5628(A0)
        MOVEM.L -12(A5),D1/A0/A2
        UNLK    A5
        RTS
