| Pushable actors: a solid actor that the player keeps running into in an
| allowed direction slides that way, one push step a tick, while the
| player's control is suspended, and settles where it stops. Plain module
| routines: each keeps every register but D0 and D1. GameState is the
| long at data+0x28; push_step_x and push_step_y are the word tables at
| data+0x1062 and data+0x106A.

| push_finish_handler: D0 = the pushed actor's object, D1 = 0 on the first
| tick after the slide (script 1 runs, the push ends, the player gets
| control back), 1 on the second (handler and erase routine removed).
L_1115a8:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L -20(A5),A3              | the object
        TST.L   -16(A5)
        BNE.W   L_1115f6
        MOVEA.L 46(A3),A2               | its actor
        MOVE.L  A2,D1
        MOVEQ   #1,D0
        JSR     L_100856                | run_actor_script
        MOVEA.L -0x7fd8(A6),A0          | GameState
        CLR.W   5614(A0)                | no push in progress
        MOVE.B  #1,48(A2)               | settled
        MOVE.W  #1,5570(A0)             | the player's control back
        MOVEQ   #1,D0
        MOVE.L  D0,-(A7)
        LEA     L_1115a8(PC),A0
        MOVE.L  A0,D1
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        LEA     4(A7),A7
        BRA.W   L_111606
L_1115f6:
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        CLR.L   22(A3)                  | no erase routine
L_111606:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| push_slide_handler: D0 = the pushed actor's object, D1 = the push
| direction. Moves the actor one push step that way and counts 2 more of
| distance; the edge and block tests get the steps of the actor's own
| direction. A blocking terrain code, a solid actor or a distance of its
| width + 2 ends the slide (push_finish_handler next tick).
L_111610:
        LINK    A5,#0
        MOVEM.L D0-D4/A0/A2-A3,-(A7)
        MOVEA.L -32(A5),A3              | the object
        MOVEA.L 46(A3),A2               | its actor
        MOVE.L  -28(A5),D0
        ADD.L   D0,D0                   | the push direction's entries
        LEA     -0x6f9e(A6),A0          | data+0x1062: push_step_x
        MOVE.W  0(A0,D0.L),D1
        ADD.W   D1,44(A2)
        MOVE.L  -28(A5),D0
        ADD.L   D0,D0
        LEA     -0x6f96(A6),A0          | data+0x106A: push_step_y
        MOVE.W  0(A0,D0.L),D1
        ADD.W   D1,46(A2)
        ADDQ.B  #2,53(A2)               | the distance
        MOVE.W  24(A2),D0               | the actor's own direction
        EXT.L   D0
        ADD.L   D0,D0
        LEA     -0x6f9e(A6),A0
        MOVE.W  0(A0,D0.L),D3
        EXT.L   D3                      | its x step
        MOVE.W  24(A2),D0
        EXT.L   D0
        ADD.L   D0,D0
        LEA     -0x6f96(A6),A0
        MOVE.W  0(A0,D0.L),D4
        EXT.L   D4                      | its y step
        MOVE.L  D4,-(A7)
        MOVE.L  D3,D1
        MOVE.L  A2,D0
        BSR.W   L_110f0c                | actor_edge_test
        LEA     4(A7),A7
        CMPI.L  #2,D0
        BEQ.W   L_1116c2                  | blocking terrain
        MOVE.L  -32(A5),D1
        MOVE.L  46(A3),D0
        BSR.W   L_110d92                | actor_screen_offset
        MOVE.L  D4,-(A7)
        MOVE.L  D3,D1
        MOVE.L  A2,D0
        BSR.W   L_11149a                | blocked_by_solid_actor
        LEA     4(A7),A7
        TST.L   D0
        BNE.W   L_1116c2
        MOVEA.L 46(A3),A0
        MOVEA.L (A0),A0
        MOVE.W  2(A0),D0                | the width
        EXT.L   D0
        ADDI.L  #2,D0
        MOVE.B  53(A2),D1
        EXT.W   D1
        EXT.L   D1
        CMP.L   D1,D0
        BGT.S   L_1116d4                 | not far enough yet
L_1116c2:
        CLR.L   -(A7)
        LEA     L_1115a8(PC),A0         | push_finish_handler
        MOVE.L  A0,D1
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        LEA     4(A7),A7
L_1116d4:
        MOVEM.L -24(A5),D2-D4/A0/A2-A3
        UNLK    A5
        RTS

| try_start_push: D0 = the solid actor run into. Counts contacts while
| the player faces a direction the actor allows (another direction resets
| the count); the eleventh starts the slide in the player's direction,
| which alone stays allowed, and takes the player's control away.
L_1116de:
        LINK    A5,#0
        MOVEM.L D0-D3/A0/A2-A4,-(A7)
        MOVEA.L -32(A5),A2              | the actor
        MOVEA.L 12(A2),A3               | its object
        MOVEA.L -0x7fd8(A6),A4          | GameState
        MOVEA.L 5018(A4),A0             | the player
        MOVE.W  24(A0),D2               | its direction
        MOVEQ   #1,D3
        LSL.L   D2,D3                   | its bit
        TST.W   5614(A4)
        BNE.W   L_11175e                 | a slide is running
        MOVE.W  D3,D0
        AND.W   50(A2),D0
        BNE.W   L_11171c
        CLR.W   42(A2)
        CLR.W   5614(A4)
        BRA.W   L_11175e
L_11171c:
        CMPI.W  #10,42(A2)
        BCC.W   L_111730
        ADDI.W  #1,42(A2)
        BRA.W   L_11175e
L_111730:
        MOVE.W  D3,50(A2)               | only this direction now
        MOVE.W  #1,5614(A4)
        LEA     L_1111ae(PC),A0         | sprite_draw_second_source
        MOVE.L  A0,22(A3)               | erases the actor as it slides
        MOVE.W  D2,D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        LEA     L_111610(PC),A0         | push_slide_handler
        MOVE.L  A0,D1
        MOVE.L  12(A2),D0
        JSR     JT_set_actor_handler(A6)
        LEA     4(A7),A7
        CLR.W   5570(A4)                | the player's control suspended
L_11175e:
        MOVEM.L -24(A5),D2-D3/A0/A2-A4
        UNLK    A5
        RTS
