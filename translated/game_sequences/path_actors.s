| Figures that follow a path of packed steps (x step and y step + 8 in the
| low byte, a path code in the high byte), pauses, carriers that take the
| player along and drop it off, and the walk to a target. Plain module
| routines: each keeps every register but D0 and D1. GameState is the long
| at data+0x28.

| delay_handler: D0 = object, D1 = ticks left. Counts the pause down; at
| its end a path actor (kind 1) follows its path again, any other actor
| gets the routine its long +8 holds. An actor of kind 2 animates
| throughout.
L_112d3e:
        LINK    A5,#0
        MOVEM.L A2-A3,-(A7)
        MOVEA.L D0,A3                   | the object, in D0 for the handler calls
        MOVEA.L 46(A3),A2               | the actor
        SUBQ.L  #1,D1
        BLE.S   L_112d60
        MOVE.L  D1,-(A7)                | still pausing
        MOVE.L  #L_112d3e,D1
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        BRA.S   L_112d7a
L_112d60:
        CLR.L   -(A7)
        CMPI.W  #1,26(A2)
        BNE.S   L_112d72
        MOVE.L  #L_112f98,D1            | follow_path_handler
        BRA.S   L_112d76
L_112d72:
        MOVE.L  8(A2),D1                | the actor's next handler
L_112d76:
        JSR     JT_set_actor_handler(A6)
L_112d7a:
        CMPI.W  #2,26(A2)               | the value stays stacked until the exit
        BNE.S   L_112d8c
        MOVE.L  A3,D1
        MOVE.L  4(A2),D0
        BSR.W   L_110dbc                | actor_anim_tick
L_112d8c:
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS
        .fill   (0x5a - (. - L_112d3e)) / 2, 2, 0x4e71

| apply_path_code: D0 = actor, D1 = the code. The high nibble selects:
| 0x10 animation n, 0x20 a companion, 0x30 a pause of 0-127 ticks, 0x50
| byte +52 := n, 0x60 script 2 and the object's activation; n is the low
| nibble.
L_112d98:
        LINK    A5,#0
        MOVEM.L D2-D3/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 12(A2),A3
        MOVEQ   #15,D3
        AND.L   D1,D3                   | n
        MOVE.L  #0xf0,D2
        AND.L   D1,D2                   | the selector
        CMPI.W  #0x10,D2
        BNE.S   L_112dc8
        MOVE.L  D3,D1
        MOVE.L  A2,D0
        BSR.W   L_111d68                | actor_set_animation
        MOVE.W  D3,24(A2)
        BRA.W   L_112e1e
L_112dc8:
        CMPI.W  #0x20,D2
        BNE.S   L_112dda
        MOVE.L  (A2),D1
        MOVE.L  A2,D0
        JSR     L_105ce8                | actor_behaviour_driver
        BRA.S   L_112e1e
L_112dda:
        CMPI.W  #0x30,D2
        BNE.S   L_112dfc
        JSR     L_108ba2                | next_random
        MOVEQ   #9,D1
        ASR.L   D1,D0
        MOVE.L  D0,-(A7)
        MOVE.L  #L_112d3e,D1            | delay_handler
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        BRA.S   L_112e1e
L_112dfc:
        CMPI.W  #0x50,D2
        BNE.S   L_112e08
        MOVE.B  D3,52(A2)
        BRA.S   L_112e1e
L_112e08:
        CMPI.W  #0x60,D2
        BNE.S   L_112e1e
        MOVE.L  A2,D1
        MOVEQ   #2,D0
        JSR     L_100856                | run_actor_script
        MOVE.L  A2,D0
        BSR.W   L_112cae                | activate_actor_object
L_112e1e:
        MOVEM.L -16(A5),D2-D3/A2-A3
        UNLK    A5
        RTS
        .fill   (0x9a - (. - L_112d98)) / 2, 2, 0x4e71

| walk_to_target_handler: D0 = object. Up to 4 units per axis per call
| towards the target (+30, +32), x first, facing the way it moves; on the
| target the player's object (kind 4) gets the arrival routine and the
| control back, any other follows its path.
L_112e32:
        LINK    A5,#0
        MOVEM.L D2-D5/A0/A2-A4,-(A7)
        MOVEA.L D0,A3                   | the object
        MOVEA.L 46(A3),A2               | the actor
        MOVEA.L 4(A2),A4                | its animation record as on entry
        MOVE.W  24(A2),D5
        EXT.L   D5                      | the facing on entry
        MOVEQ   #0,D4                   | moved
        MOVE.W  30(A2),D0
        EXT.L   D0
        MOVE.W  44(A2),D1
        EXT.L   D1
        SUB.L   D1,D0
        JSR     JT_int_abs(A6)
        MOVE.W  D0,D2                   | the x step
        CMPI.W  #4,D2
        BLE.S   L_112e68
        MOVEQ   #4,D2
L_112e68:
        MOVE.W  32(A2),D0
        EXT.L   D0
        MOVE.W  46(A2),D1
        EXT.L   D1
        SUB.L   D1,D0
        JSR     JT_int_abs(A6)
        MOVE.W  D0,D3                   | the y step
        CMPI.W  #4,D3
        BLE.S   L_112e84
        MOVEQ   #4,D3
L_112e84:
        MOVE.W  44(A2),D0
        CMP.W   30(A2),D0
        BGE.S   L_112e9c
        ADD.W   D2,44(A2)               | right
        MOVEQ   #1,D4
        MOVE.W  #1,24(A2)
        BRA.S   L_112eaa
L_112e9c:
        BLE.S   L_112eaa
        SUB.W   D2,44(A2)               | left
        MOVEQ   #1,D4
        MOVE.W  #3,24(A2)
L_112eaa:
        MOVE.W  46(A2),D0
        CMP.W   32(A2),D0
        BGE.S   L_112ec2
        ADD.W   D3,46(A2)               | down
        MOVEQ   #1,D4
        MOVE.W  #2,24(A2)
        BRA.S   L_112ece
L_112ec2:
        BLE.S   L_112ece
        SUB.W   D3,46(A2)               | up
        MOVEQ   #1,D4
        CLR.W   24(A2)
L_112ece:
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_110d92                | actor_screen_offset
        MOVE.L  A3,D1
        MOVE.L  A4,D0
        BSR.W   L_110dbc                | actor_anim_tick
        MOVE.W  24(A2),D0
        EXT.L   D0
        CMP.L   D5,D0
        BEQ.S   L_112ef0
        MOVE.L  D0,D1
        MOVE.L  A2,D0
        BSR.W   L_111d68                | actor_set_animation
L_112ef0:
        TST.L   D4
        BNE.S   L_112f2e
        CMPI.W  #4,50(A3)               | arrived: the player's own object?
        BNE.S   L_112f1a
        CLR.L   -(A7)
        MOVE.L  -0x64c6(A6),D1          | arrival_routine
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5100(A0)
        MOVE.W  #1,5570(A0)             | the player has the control again
        BRA.S   L_112f2e
L_112f1a:
        CLR.L   -(A7)
        MOVE.L  #L_112f98,D1            | follow_path_handler
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        CLR.B   48(A2)
L_112f2e:
        MOVEM.L -32(A5),D2-D5/A0/A2-A4
        UNLK    A5
        RTS
        .fill   (0x166 - (. - L_112e32)) / 2, 2, 0x4e71

| follow_path_handler: D0 = object. One step of the word list per call (a
| carrier moves the player by the same step); at the list's end a path
| actor starts again, and a carrier drops the player off: the player walks
| to a place centred across the carrier with its bottom edge 20 lines
| below the carrier's middle, and the carrier bobs. Both types are those
| read at entry, before the carrier's script runs.
L_112f98:
        LINK    A5,#0
        MOVEM.L D2-D4/A0-A4,-(A7)
        MOVEA.L D0,A3                   | the object
        MOVEA.L 46(A3),A2               | the actor
        MOVEA.L 8(A2),A4                | its word list
        MOVEA.L 6(A4),A1                | the current step
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5018(A0),D4             | the player
        MOVE.L  (A2),D2                 | the actor's type
        MOVE.L  A1,D0
        SUB.L   10(A4),D0
        BPL.S   L_112fc2
        ADDQ.L  #1,D0
L_112fc2:
        ASR.L   #1,D0                   | the words already taken
        MOVEA.L D4,A0
        MOVE.L  (A0),D3                 | the player's type
        MOVE.W  4(A4),D1
        EXT.L   D1
        CMP.L   D1,D0
        BGE.S   L_113046
        MOVE.B  1(A1),D2
        LSR.B   #4,D2
        SUBQ.B  #8,D2
        EXT.W   D2
        EXT.L   D2                      | dx
        MOVEQ   #15,D3
        AND.B   1(A1),D3
        SUBQ.B  #8,D3
        EXT.W   D3
        EXT.L   D3                      | dy
        ADD.W   D2,44(A2)
        ADD.W   D3,46(A2)
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_110d92                | actor_screen_offset
        CMPI.W  #6,26(A2)
        BNE.S   L_113026
        MOVEA.L D4,A0                   | a carrier takes the player along
        ADD.W   D2,44(A0)
        ADD.W   D3,46(A0)
        MOVE.L  D3,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D4,D0
        JSR     L_10437e                | try_move_actor
        ADDQ.L  #4,A7
        MOVEA.L D4,A0
        MOVE.L  12(A0),D1
        MOVE.L  D4,D0
        BSR.W   L_110d92                | actor_screen_offset
L_113026:
        MOVE.B  (A1),D1                 | the path code
        BEQ.S   L_113034
        EXT.W   D1
        EXT.L   D1
        MOVE.L  A2,D0
        BSR.W   L_112d98                | apply_path_code
L_113034:
        MOVE.L  A3,D1
        MOVE.L  4(A2),D0
        BSR.W   L_110dbc                | actor_anim_tick
        ADDQ.L  #2,6(A4)
        BRA.W   L_1130c2
L_113046:
        CLR.L   26(A3)                  | the end of the path
        CMPI.W  #6,26(A2)
        BEQ.S   L_11305c
        MOVE.L  A2,D0
        BSR.W   L_11251e                | setup_path_actor: from the start again
        BRA.W   L_1130c2
L_11305c:
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   5582(A0)                | no carrier now
        CLR.L   18(A3)
        MOVE.L  #L_112a34,26(A3)        | bob_handler
        MOVE.L  A2,D1
        MOVEQ   #0,D0
        JSR     L_100856                | run_actor_script
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5570(A0)                | the player is walked
        MOVEA.L D2,A1                   | the carrier's type, as at entry
        MOVEA.L D4,A0
        MOVEA.L D3,A4                   | the player's type, as at entry
        MOVE.W  2(A1),D0
        ASR.W   #1,D0
        ADD.W   44(A2),D0
        MOVE.W  2(A4),D1
        ASR.W   #1,D1
        SUB.W   D1,D0
        MOVE.W  D0,30(A0)
        MOVE.W  (A1),D0
        ASR.W   #1,D0
        ADD.W   46(A2),D0
        SUB.W   (A4),D0
        ADDI.W  #20,D0
        MOVE.W  D0,32(A0)
        CLR.L   -(A7)
        MOVE.L  #L_112e32,D1            | walk_to_target_handler
        MOVE.L  12(A0),D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
L_1130c2:
        MOVEM.L -32(A5),D2-D4/A0-A4
        UNLK    A5
        RTS
        .fill   (0x198 - (. - L_112f98)) / 2, 2, 0x4e71
