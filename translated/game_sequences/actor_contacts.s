| Moving actors and their contacts: the play-area box test, the walk of a
| number of steps with a check after each, the player's body box and the
| hotspots that touch the player's colours in the picture, the point-in-box
| test and the solid actors that block a move. Plain module routines: each
| keeps every register but D0 and D1. GameState is the long at data+0x28.

| test_gs5586_box: D0 = a position (word x, word y), stacked dx, dy, the
| move already made. Outside the box GameState+5586..5592 (x min, y min,
| x max, y max, edges inside) the move is taken back and the answer is 1.
L_111216:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A3,-(A7)
        MOVEA.L -16(A5),A2              | the position
        MOVEA.L -0x7fd8(A6),A3          | GameState
        MOVE.W  (A2),D0
        CMP.W   5590(A3),D0             | x max
        BGT.W   L_11125e
        MOVE.W  2(A2),D0
        CMP.W   5588(A3),D0             | y min
        BLT.W   L_11125e
        MOVE.W  2(A2),D0
        CMP.W   5592(A3),D0             | y max
        BGT.W   L_11125e
        MOVE.W  (A2),D0
        EXT.L   D0
        MOVE.W  5586(A3),D1             | x min
        EXT.L   D1
        CMP.L   D1,D0
        BLT.W   L_11125e
        MOVEQ   #0,D0
        BRA.W   L_11126e
L_11125e:
        MOVE.W  10(A5),D0               | dx
        SUB.W   D0,(A2)
        MOVE.W  14(A5),D0               | dy
        SUB.W   D0,2(A2)
        MOVEQ   #1,D0
L_11126e:
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS

| step_actor_in_direction: D0 = actor, D1 = direction, stacked: the number
| of steps, the check routine. Each step adds the direction's entry of
| direction_steps (data+0x1032); with the check routine of
| bounded_move_check (data+0x1B04) the play-area box is tested first. The
| first non-zero answer ends the walk and is returned; after the last step
| the check's 0. Without steps D0 is the address of the actor's x.
L_111278:
        LINK    A5,#0
        MOVEM.L D0-D4/A0/A2-A4,-(A7)
        MOVEA.L D0,A2                   | the actor
        MOVE.L  -32(A5),D0              | the direction
        LSL.L   #2,D0
        LEA     -0x6fce(A6),A3          | data+0x1032: direction_steps
        ADDA.L  D0,A3                   | the direction's step
        MOVE.W  (A3),D3
        EXT.L   D3                      | dx
        MOVE.W  2(A3),D4
        EXT.L   D4                      | dy
        LEA     44(A2),A4               | the position
        MOVE.L  A4,D0
        MOVEQ   #0,D2
        BRA.W   L_1112e6
L_1112a4:
        ADD.W   D3,44(A2)
        ADD.W   D4,46(A2)
        MOVE.L  12(A5),D0
        CMP.L   -0x64fc(A6),D0          | bounded_move_check
        BNE.W   L_1112cc
        MOVE.L  D4,-(A7)                | dy
        MOVE.L  D3,-(A7)                | dx
        MOVE.L  (A2),D1
        MOVE.L  A4,D0
        BSR.W   L_111216                | test_gs5586_box
        ADDQ.L  #8,A7
        TST.L   D0
        BNE.W   L_1112ee
L_1112cc:
        MOVE.L  D4,-(A7)                | dy
        MOVE.L  D3,D1                   | dx
        MOVE.L  A2,D0
        MOVEA.L 12(A5),A0
        JSR     (A0)                    | the check routine
        ADDQ.L  #4,A7
        TST.L   D0
        BNE.W   L_1112ee
        ADDI.L  #1,D2
L_1112e6:
        CMP.L   8(A5),D2
        BLT.W   L_1112a4
L_1112ee:
        MOVEM.L -28(A5),D2-D4/A0/A2-A4
        UNLK    A5
        RTS

| hotspot_in_player_body: D0 = actor, D1 = hotspot index. 1 when the
| hotspot of the actor's animation lies strictly inside the player's body
| box (22 in from the player's left, 12 down from the top, 20 in from the
| right, 14 up from the bottom of the player's type); else 0.
L_1112f8:
        LINK    A5,#0
        MOVEM.L D0-D5/A0/A2-A4,-(A7)
        MOVEA.L -40(A5),A2              | the actor
        MOVE.L  -36(A5),D0
        LSL.L   #2,D0
        MOVEA.L 4(A2),A3
        LEA     36(A3,D0.L),A3          | the hotspot
        MOVE.W  44(A2),D2
        EXT.L   D2
        MOVE.W  (A3),D0
        EXT.L   D0
        ADD.L   D0,D2                   | its x
        MOVE.W  46(A2),D3
        EXT.L   D3
        MOVE.W  2(A3),D0
        EXT.L   D0
        ADD.L   D0,D3                   | its y
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVEA.L 5018(A0),A4             | the player
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L (A0),A3                 | its type
        MOVE.W  44(A4),D4
        ADD.W   2(A3),D4
        SUBI.W  #20,D4                  | the body's right
        MOVE.W  46(A4),D5
        ADD.W   (A3),D5
        SUBI.W  #14,D5                  | its bottom
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A4
        MOVE.W  44(A4),D0
        EXT.L   D0
        ADDI.L  #22,D0
        CMP.L   D2,D0
        BGE.W   L_1113b2
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A4
        MOVE.W  D4,D0
        EXT.L   D0
        CMP.L   D0,D2
        BGE.W   L_1113b2
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A4
        MOVE.W  46(A4),D0
        EXT.L   D0
        ADDI.L  #12,D0
        CMP.L   D3,D0
        BGE.W   L_1113b2
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A4
        MOVE.W  D5,D0
        EXT.L   D0
        CMP.L   D0,D3
        BGE.W   L_1113b2
        MOVEQ   #1,D0
        BRA.W   L_1113b4
L_1113b2:
        MOVEQ   #0,D0
L_1113b4:
        MOVEM.L -32(A5),D2-D5/A0/A2-A4
        UNLK    A5
        RTS

| actor_hotspots_touch_player: D0 = actor, D1 = the picture being built.
| 1 when one of the hotspots of the actor's animation lies on a pixel of
| the player's colours (24 to 71) inside the player's body box; else 0.
L_1113be:
        LINK    A5,#0
        MOVEM.L D0-D3/A0/A2-A4,-(A7)
        MOVEA.L -32(A5),A2              | the actor
        MOVEA.L -32(A5),A0
        MOVEA.L 4(A0),A3                | its animation
        MOVEA.L 12(A2),A4
        MOVE.L  2(A4),D3                | its offset
        MOVE.L  -28(A5),D0
        ADD.L   D0,D3                   | in the picture
        MOVE.L  #0,D2
        BRA.W   L_11142c
L_1113e6:
        MOVE.L  D2,D0
        LSL.L   #2,D0
        MOVE.W  38(A3,D0.L),D1          | the hotspot's dy
        MULS.W  #384,D1
        MOVE.W  36(A3,D0.L),D0          | its dx
        EXT.L   D0
        ADD.L   D1,D0
        ADD.L   D3,D0
        MOVEA.L D0,A4
        MOVEQ   #0,D0
        MOVE.B  (A4),D0                 | the pixel there
        SUBI.B  #24,D0
        CMPI.B  #48,D0
        BCC.W   L_111426                 | not the player's colours
        MOVE.L  D2,D1
        MOVE.L  A2,D0
        BSR.W   L_1112f8                | hotspot_in_player_body
        CMPI.L  #1,D0
        BNE.W   L_111426
        MOVEQ   #1,D0
        BRA.W   L_11143a
L_111426:
        ADDI.L  #1,D2
L_11142c:
        MOVE.W  22(A3),D0               | the number of hotspots
        EXT.L   D0
        CMP.L   D0,D2
        BLT.W   L_1113e6
        MOVEQ   #0,D0
L_11143a:
        MOVEM.L -24(A5),D2-D3/A0/A2-A4
        UNLK    A5
        RTS

| point_in_box: D0 = x, D1 = y, stacked: a position (word x, word y), a
| size (word height, word width). 1 when the point lies in the box, its
| edges included; else 0.
L_111444:
        LINK    A5,#0
        MOVEM.L D0-D3/A2-A3,-(A7)
        MOVEA.L 8(A5),A2                | the position
        MOVEA.L 12(A5),A3               | the size
        CMP.W   (A2),D0
        BLT.W   L_11148e
        CMP.W   2(A2),D1
        BLT.W   L_11148e
        MOVE.W  (A2),D2
        EXT.L   D2
        MOVE.W  2(A3),D3                | width
        EXT.L   D3
        ADD.L   D3,D2
        MOVE.W  D0,D3
        EXT.L   D3
        CMP.L   D3,D2
        BLT.S   L_11148e
        MOVE.W  2(A2),D2
        EXT.L   D2
        MOVE.W  (A3),D3                 | height
        EXT.L   D3
        ADD.L   D3,D2
        MOVE.W  D1,D3
        EXT.L   D3
        CMP.L   D3,D2
        BLT.S   L_11148e
        MOVEQ   #1,D0
        BRA.S   L_111490
L_11148e:
        MOVEQ   #0,D0
L_111490:
        MOVEM.L -16(A5),D2-D3/A2-A3
        UNLK    A5
        RTS

| blocked_by_solid_actor: D0 = actor, D1 = dx, stacked dy, the move
| already made. 1 when a corner of the actor's box lies in the box of a
| solid actor (kind 4, with an object, not the actor itself) of the
| scene's table; the move is then taken back. Else 0.
L_11149a:
        LINK    A5,#0
        MOVEM.L D0-D5/A0/A2-A4,-(A7)
        MOVEA.L -40(A5),A2              | the actor
        MOVEA.L -40(A5),A0
        MOVEA.L (A0),A3                 | its type
        MOVEQ   #0,D3                   | not blocked
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.L  6788(A0),D0
        MOVEA.L D0,A4                   | the scene's actors
        MOVEQ   #0,D2
        BRA.W   L_111570
L_1114be:
        TST.L   12(A4)
        BEQ.W   L_111568                 | no object
        CMPA.L  A2,A4
        BEQ.W   L_111568                 | itself
        CMPI.W  #4,26(A4)
        BNE.W   L_111568                 | not solid
        MOVE.L  (A4),-(A7)              | its size
        PEA     44(A4)                  | its position
        MOVE.W  46(A2),D1
        EXT.L   D1
        MOVE.W  44(A2),D0
        EXT.L   D0
        BSR.W   L_111444                | point_in_box: top left
        LEA     8(A7),A7
        TST.L   D0
        BNE.W   L_1115a2
        MOVE.L  (A4),-(A7)
        PEA     44(A4)
        MOVE.W  46(A2),D1
        EXT.L   D1
        MOVEA.L (A2),A3
        MOVE.W  44(A2),D0
        ADD.W   2(A3),D0
        EXT.L   D0
        BSR.W   L_111444                | top right
        LEA     8(A7),A7
        TST.L   D0
        BNE.W   L_1115a2
        MOVE.L  (A4),-(A7)
        PEA     44(A4)
        MOVEA.L (A2),A3
        MOVE.W  46(A2),D1
        ADD.W   (A3),D1
        EXT.L   D1
        MOVE.W  44(A2),D0
        EXT.L   D0
        BSR.W   L_111444                | bottom left
        LEA     8(A7),A7
        TST.L   D0
        BNE.W   L_1115a2
        MOVE.L  (A4),-(A7)
        PEA     44(A4)
        MOVEA.L (A2),A3
        MOVE.W  46(A2),D1
        ADD.W   (A3),D1
        EXT.L   D1
        MOVE.W  44(A2),D0
        ADD.W   2(A3),D0
        EXT.L   D0
        BSR.W   L_111444                | bottom right
        LEA     8(A7),A7
        TST.L   D0
        BNE.W   L_1115a2
L_111568:
        ADDQ.L  #1,D2
        ADDA.L  #54,A4
L_111570:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6796(A0),D0             | the number of actors
        EXT.L   D0
        CMP.L   D0,D2
        BLT.W   L_1114be
L_111580:
        TST.L   D3
        BEQ.W   L_111596
        MOVE.W  -34(A5),D0              | dx
        SUB.W   D0,44(A2)
        MOVE.W  10(A5),D0               | dy
        SUB.W   D0,46(A2)
L_111596:
        MOVE.L  D3,D0
        MOVEM.L -32(A5),D2-D5/A0/A2-A4
        UNLK    A5
        RTS
L_1115a2:
        MOVEQ   #1,D3
        BRA.W   L_111580
