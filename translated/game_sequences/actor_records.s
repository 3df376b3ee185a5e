| The shared utilities of the game's figures: the screen offset of an actor,
| one tick of its animation, the damage of a hit (the subtraction is the
| front end's invincibility hook), the drawing priority from the scene's
| priority boxes, and the test that takes back a move which left the screen
| area or ran into blocked terrain. Plain module routines: each keeps every
| register but D0 and D1. GameState is the long at data+0x28.

| actor_screen_offset: D0 = actor, D1 = its object. The offset y * 384 + x
| into the plane buffers, kept at object+2 and returned.
L_110d92:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A3,-(A7)
        MOVEA.L D0,A2                   | the actor
        MOVEA.L D1,A3                   | its object
        MOVE.W  46(A2),D0               | y
        MULS.W  #384,D0
        MOVE.W  44(A2),D1               | x
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.L  D0,2(A3)
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS

| actor_anim_tick: D0 = animation record, D1 = object. Counts the calls of
| the current frame; after the record's calls per frame the frame moves
| on (wrapping at the frame count). The object's image number is the
| current frame's on every call. Returns the actor (step_object_counter).
L_110dbc:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        MOVEA.L D0,A3                   | the animation record
        MOVEA.L D1,A4                   | the object
        MOVEA.L 46(A4),A2               | its actor
        ADDQ.W  #1,40(A4)
        MOVE.W  40(A4),D0
        CMP.W   20(A3),D0               | calls per frame
        BLT.S   L_110df2
        CLR.W   40(A4)
        ADDQ.B  #1,28(A2)               | the next frame
        MOVE.B  28(A2),D0
        EXT.W   D0
        CMP.W   16(A3),D0               | the frame count
        BLT.S   L_110df2
        CLR.B   28(A2)
L_110df2:
        MOVE.B  28(A2),D0
        EXT.W   D0
        MOVE.B  0(A3,D0.W),D0           | the frame's image
        EXT.W   D0
        MOVE.W  D0,38(A4)
        MOVE.L  A2,D0
        JSR     L_105a6a                | step_object_counter
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS

| actor_take_hit: D0 = the actor hit, D1 = the attacker. The attacker's
| attack less the target's defence (none when negative), plus the bonus
| when the target's class is the attacker's bonus class. The subtraction
| from the hit points is the invincibility hook; the hit points never stay
| negative.
L_110e14:
        LINK    A5,#0
        MOVEM.L D0-D2/A2-A4,-(A7)
        MOVEA.L -24(A5),A2              | the target
        MOVEA.L (A2),A4                 | its type
        MOVEA.L -20(A5),A3              | the attacker
        MOVEA.L (A3),A3                 | its type
        MOVE.W  18(A3),D2               | attack
        SUB.W   16(A4),D2               | less defence
        BTST    #15,D2
        BEQ.W   L_110e3a
        MOVEQ   #0,D2
L_110e3a:
        MOVEQ   #0,D0
        MOVE.B  40(A3),D0               | the bonus class
        MOVE.W  38(A4),D1               | the target's class
        EXT.L   D1
        CMP.L   D1,D0
        BNE.W   L_110e54
        MOVEQ   #0,D0
        MOVE.B  41(A3),D0               | the bonus damage
        ADD.W   D0,D2
L_110e54:
        TST.W   D2
        BLE.W   L_110e68
L_110e5a:
        SUB.W   D2,34(A2)               | hooked: the invincibility cheat
        TST.W   34(A2)
        BGE.S   L_110e68
        CLR.W   34(A2)
L_110e68:
        MOVEM.L -16(A5),D2/A2-A4
        UNLK    A5
        RTS

| actor_draw_priority: D0 = actor. The priority value of the first box
| (the array at GameState+4826, the count the word at the record of
| GameState+4822) that holds one of the three reference points of the
| actor's animation, tried point by point; -1 when none does.
L_110e72:
        LINK    A5,#0
        MOVEM.L D0/D2-D6/A0/A2-A4,-(A7)
        MOVEA.L -40(A5),A2              | the actor
        MOVEA.L 4(A2),A3
        ADDA.L  #24,A3                  | its reference points
        MOVEA.L -0x7fd8(A6),A4          | GameState
        MOVEQ   #0,D2
        BRA.W   L_110ef8
L_110e92:
        MOVE.W  (A3),D3
        ADD.W   44(A2),D3               | the point's x
        MOVE.W  2(A3),D4
        ADD.W   46(A2),D4               | and y
        MOVEA.L 4822(A4),A0
        MOVEQ   #0,D6
        MOVE.W  (A0),D6                 | the number of boxes
        MOVEA.L 4826(A4),A0             | the boxes
        MOVEQ   #0,D5
        BRA.W   L_110ee6
L_110eb2:
        CMP.W   (A0),D3
        BLT.W   L_110eda
        CMP.W   4(A0),D3
        BGT.W   L_110eda
        CMP.W   2(A0),D4
        BLT.W   L_110eda
        CMP.W   6(A0),D4
        BGT.W   L_110eda
        MOVE.W  8(A0),D0                | inside: its priority
        EXT.L   D0
        BRA.W   L_110f02
L_110eda:
        ADDI.L  #1,D5
        ADDA.L  #10,A0
L_110ee6:
        CMP.L   D6,D5
        BLT.W   L_110eb2
        ADDI.L  #1,D2
        ADDA.L  #4,A3
L_110ef8:
        MOVEQ   #3,D0
        CMP.L   D0,D2
        BLT.W   L_110e92
        MOVEQ   #-1,D0
L_110f02:
        MOVEM.L -36(A5),D2-D6/A0/A2-A4
        UNLK    A5
        RTS

| actor_edge_test: D0 = actor, D1 = dx, stacked dy, the move already made.
| Takes the move back and answers 1 when the actor left the screen area,
| 2 when one of its type's two terrain probes meets a blocking code (5;
| 6 to 127 unless the type is of kind 4); else 0. Clears bit 0 of each
| probe's dx in the type as it goes.
L_110f0c:
        LINK    A5,#0
        MOVEM.L D0-D4/A0/A2-A4,-(A7)
        MOVEA.L -36(A5),A2              | the actor
        MOVEA.L 12(A2),A3               | its object
        MOVEA.L (A2),A4                 | its type
        MOVE.L  12(A2),D1
        MOVE.L  -36(A5),D0
        BSR.W   L_110d92                | actor_screen_offset
        MOVEQ   #1,D4                   | outside the screen area
        MOVE.W  44(A2),D0
        EXT.L   D0
        MOVEA.L -36(A5),A0
        MOVEA.L (A0),A0
        MOVE.W  2(A0),D1                | width
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.L  #374,D1
        CMP.L   D1,D0
        BGT.W   L_110fec
        MOVE.W  46(A2),D0
        EXT.L   D0
        MOVEQ   #10,D1
        CMP.L   D1,D0
        BLT.W   L_110fec
        MOVE.W  46(A2),D0
        EXT.L   D0
        MOVEA.L -36(A5),A0
        MOVEA.L (A0),A0
        MOVE.W  (A0),D1                 | height
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.L  #230,D1
        CMP.L   D1,D0
        BGT.W   L_110fec
        MOVE.W  44(A2),D0
        EXT.L   D0
        CMPI.L  #10,D0
        BLT.W   L_110fec
        MOVEQ   #2,D4                   | blocked by terrain
        MOVEQ   #0,D2                   | the probe
        MOVEQ   #0,D3                   | its offset in the type
        BRA.W   L_110fde
L_110f92:
        MOVE.W  22(A4,D3.L),D0
        ANDI.W  #-2,D0                  | an even dx, kept in the type
        MOVE.W  D0,22(A4,D3.L)
        EXT.L   D0
        MOVE.W  24(A4,D3.L),D1          | dy
        MULS.W  #384,D1
        ADD.L   D1,D0
        ADD.L   2(A3),D0                | the actor's offset
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   4792(A0),D0             | in the background buffer
        MOVEA.L D0,A0
        MOVE.B  (A0),D0                 | the terrain code
        EXT.W   D0
        EXT.L   D0
        MOVEQ   #5,D1
        CMP.L   D1,D0
        BEQ.W   L_110fec
        MOVEQ   #6,D1
        CMP.L   D1,D0
        BLT.W   L_110fda
        CMPI.W  #4,34(A4)               | kind 4 passes codes 6 to 127
        BEQ.S   L_110fda
        BRA.W   L_110fec
L_110fda:
        ADDQ.L  #1,D2
        ADDQ.L  #4,D3
L_110fde:
        CMPI.L  #2,D2
        BLT.W   L_110f92
        MOVEQ   #0,D0
        BRA.S   L_110ffe
L_110fec:
        MOVE.W  -30(A5),D0              | dx
        SUB.W   D0,44(A2)
        MOVE.W  10(A5),D0               | dy
        SUB.W   D0,46(A2)
        MOVE.L  D4,D0
L_110ffe:
        MOVEM.L -28(A5),D2-D4/A0/A2-A4
        UNLK    A5
        RTS
