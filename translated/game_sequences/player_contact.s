| The contact routine of the scene's actors (slot +18 of their objects,
| run after each tick's drawing with the picture just built): an actor
| whose hotspots touch the player is collected, runs its script 1, becomes
| the carrier, spawns an object or hurts the player (a sound, a knock-back
| of two steps along the actor's direction, the damage, the health icons).
| A plain module routine: keeps every register but D0 and D1. GameState is
| the long at data+0x28; bounded_move_check the long at data+0x1B04.

| actor_player_contact: D0 = object, D1 = the picture built this tick.
L_111768:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A4,-(A7)
        MOVEA.L -24(A5),A3              | the object
        MOVEA.L 46(A3),A2               | its actor
        MOVEA.L (A2),A3                 | its type
        MOVE.L  -20(A5),D1
        MOVE.L  A2,D0
        BSR.W   L_1113be                | actor_hotspots_touch_player
        TST.L   D0
        BEQ.W   L_11188c
        CMPI.W  #2,34(A3)
        BNE.W   L_1117a0               | not a pickup
        MOVE.L  A2,D0
        JSR     L_10293c                | collect_pickup
        BRA.W   L_11188c
L_1117a0:
        CMPI.W  #3,26(A2)
        BEQ.W   L_1117b4
        CMPI.W  #1,26(A2)
        BNE.W   L_1117be
L_1117b4:
        MOVE.L  A2,D1
        MOVEQ   #1,D0
        JSR     L_100856                | run_actor_script: script 1
L_1117be:
        CMPI.W  #1,34(A3)
        BEQ.W   L_1117fc
        CMPI.W  #4,34(A3)
        BEQ.W   L_1117fc
        CMPI.W  #5,34(A3)
        BEQ.W   L_1117fc
        CMPI.W  #6,26(A2)
        BNE.W   L_11188c                 | not a carrier
        MOVEA.L -0x7fd8(A6),A0          | GameState
        TST.L   5582(A0)
        BNE.W   L_11188c                 | a carrier is set already
        MOVE.L  A2,D0
        BSR.W   L_1125e8                | setup_carrier_path_actor
        BRA.W   L_11188c
L_1117fc:
        MOVEA.L -0x7fd8(A6),A4          | GameState
        TST.B   5094(A4)
        BNE.W   L_11188c                 | the player is recovering
        CMPI.W  #4,34(A3)
        BNE.W   L_111844
        MOVEA.L 6908(A4),A0             | the progress record
        TST.W   124(A0)
        BEQ.W   L_111844
        TST.W   5088(A4)
        BNE.W   L_111844
        TST.W   5100(A4)
        BNE.W   L_111844
        CMPI.W  #50,26(A2)
        BNE.W   L_111844
        MOVE.L  A2,D0
        JSR     L_10613e                | spawn_object_from_state
        BRA.W   L_11188c
L_111844:
        MOVEA.L 5018(A4),A3             | the player
        CLR.W   42(A3)                  | its recovery count
        MOVE.B  #1,5094(A4)
        MOVE.L  A3,-(A7)
        MOVEQ   #1,D1
        MOVEQ   #0,D0
        JSR     L_1077fe                | play_sound_effect: effect 1
        ADDQ.L  #4,A7
        MOVE.L  -0x64fc(A6),-(A7)       | bounded_move_check
        MOVEQ   #2,D0
        MOVE.L  D0,-(A7)                | two steps
        MOVE.W  24(A2),D1               | along the actor's direction
        EXT.L   D1
        MOVE.L  A3,D0
        BSR.W   L_111278                | step_actor_in_direction
        LEA     8(A7),A7
        MOVE.L  A2,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5018(A0),D0             | the player
        BSR.W   L_110e14                | actor_take_hit
        JSR     L_10307a                | update_health_icons
L_11188c:
        MOVEM.L -16(A5),A0/A2-A4
        UNLK    A5
        RTS
