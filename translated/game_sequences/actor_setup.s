| Bringing a scene's figures into play: the set-up routine of each actor
| kind places the actor at its start, stores its screen offset in its
| object and installs the first handler of its behaviour; the group start
| gives an actor an object from the pool, runs the set-up its kind selects
| through the module's table and puts the object at the front of the actor
| list. Plain module routines: D0 = the actor; each keeps every register
| but D0 and D1. GameState is the long at data+0x28 (-0x7fd8 from A6).

| setup_chasing_actor: at its start, handed to the chase behaviour.
L_112488:
        MOVEM.L A2-A3,-(A7)
        MOVEA.L D0,A2                   | the actor
        MOVEA.L 12(A2),A3               | its object
        MOVE.W  30(A2),44(A2)           | x := start x
        MOVE.W  32(A2),46(A2)           | y := start y
        MOVE.L  A3,D1
        BSR.W   L_110d92                | actor_screen_offset
        CLR.L   -(A7)
        MOVE.L  #L_11219e,D1            | the chase behaviour
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        MOVEM.L (A7)+,A2-A3
        RTS
        .fill   (0x3c - (. - L_112488)) / 2, 2, 0x4e71

| actor_handler_1124c4: at its start; a type of kind 6 is never erased; a
| carrier bobs, any other actor animates in place.
L_1124c4:
        MOVEM.L A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 12(A2),A3
        MOVE.W  30(A2),44(A2)
        MOVE.W  32(A2),46(A2)
        MOVE.L  A3,D1
        BSR.W   L_110d92                | actor_screen_offset
        MOVEA.L (A2),A0                 | its type
        CMPI.W  #6,34(A0)
        BNE.S   L_1124ee
        CLR.L   22(A3)                  | no erase routine
L_1124ee:
        CMPI.W  #6,26(A2)               | a carrier?
        BNE.S   L_1124fe
        MOVE.L  #L_112a34,D1            | bob_handler
        BRA.S   L_112504
L_1124fe:
        MOVE.L  #L_111db2,D1            | actor_animate_handler
L_112504:
        CLR.L   -(A7)
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        MOVEM.L (A7)+,A0/A2-A3
        RTS
        .fill   (0x5a - (. - L_1124c4)) / 2, 2, 0x4e71

| setup_path_actor: back to the start of its word list, which starts again
| at its first word; then one step of the list per call.
L_11251e:
        MOVEM.L A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 12(A2),A3
        MOVEA.L 8(A2),A4                | its word list
        MOVE.W  (A4),44(A2)
        MOVE.W  2(A4),46(A2)
        MOVE.L  10(A4),6(A4)            | the current word := the first
        MOVE.L  A3,D1
        BSR.W   L_110d92                | actor_screen_offset
        CLR.L   -(A7)
        MOVE.L  #L_112f98,D1            | follow_path_handler
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        MOVEM.L (A7)+,A2-A4
        RTS
        .fill   (0x44 - (. - L_11251e)) / 2, 2, 0x4e71

| setup_still_actor: at its start, without handler, per-buffer routine or
| erase routine; the scene then has a still figure.
L_112562:
        MOVEM.L A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 12(A2),A3
        MOVE.W  30(A2),44(A2)
        MOVE.W  32(A2),46(A2)
        MOVE.L  A3,D1
        BSR.W   L_110d92                | actor_screen_offset
        CLR.L   -(A7)
        MOVEQ   #0,D1                   | no handler
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        CLR.L   18(A3)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5016(A0)
        CLR.L   22(A3)
        MOVEM.L (A7)+,A0/A2-A3
        RTS
        .fill   (0x4a - (. - L_112562)) / 2, 2, 0x4e71

| setup_text_actor: at its start, run by the text figures' handler with
| the actor as its value.
L_1125ac:
        MOVEM.L A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 12(A2),A3
        MOVE.W  30(A2),44(A2)
        MOVE.W  32(A2),46(A2)
        MOVE.L  A3,D1
        BSR.W   L_110d92                | actor_screen_offset
        MOVE.L  A2,-(A7)
        MOVE.L  #L_10b0e4,D1            | text_actor_state_10b0e4
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        MOVEM.L (A7)+,A2-A3
        RTS
        .fill   (0x3c - (. - L_1125ac)) / 2, 2, 0x4e71

| setup_carrier_path_actor: the actor becomes the carrier, then a path
| actor.
L_1125e8:
        MOVE.L  A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,5582(A0)             | the carrier actor
        BSR.W   L_11251e                | setup_path_actor
        MOVEA.L (A7)+,A0
        RTS
        .fill   (0x22 - (. - L_1125e8)) / 2, 2, 0x4e71

| setup_player_on_carrier: the player's box centred across the actor's
| start box and 10 lines above its centre; the actor becomes the carrier
| (kind 6) on its path.
L_11260a:
        MOVEM.L D2/A0-A4,-(A7)
        MOVEA.L D0,A2                   | the carrier
        MOVEA.L (A2),A3                 | its type
        MOVEA.L -0x7fd8(A6),A1
        MOVEA.L 5018(A1),A4             | the player
        MOVEA.L (A4),A0                 | the player's type
        MOVE.W  2(A3),D2
        ASR.W   #1,D2
        ADD.W   30(A2),D2
        MOVE.W  2(A0),D1
        ASR.W   #1,D1
        SUB.W   D1,D2
        MOVE.W  D2,44(A4)
        MOVE.W  (A3),D2
        ASR.W   #1,D2
        ADD.W   32(A2),D2
        MOVE.W  (A0),D1
        ASR.W   #1,D1
        SUB.W   D1,D2
        SUBI.W  #10,D2
        MOVE.W  D2,46(A4)
        MOVE.L  12(A4),D1
        MOVE.L  A4,D0
        BSR.W   L_110d92                | actor_screen_offset
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A2,5582(A1)             | the carrier actor
        MOVE.W  #6,26(A2)
        MOVE.L  A2,D0
        BSR.W   L_11251e                | setup_path_actor
        MOVEM.L (A7)+,D2/A0-A4
        RTS
        .fill   (0x72 - (. - L_11260a)) / 2, 2, 0x4e71

| setup_wandering_actor: one of the four wander velocities at random (drawn
| first), then at its start, handed to the wander handler.
L_11267c:
        MOVEM.L D2/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 12(A2),A3
        JSR     L_108ba2                | next_random
        MOVEQ   #3,D2
        AND.L   D0,D2
        LSL.L   #2,D2                   | the entry of wander_directions
        MOVE.W  30(A2),44(A2)
        MOVE.W  32(A2),46(A2)
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_110d92                | actor_screen_offset
        LEA     -0x6fbe(A6),A0          | wander_directions (data+0x1042)
        MOVE.W  0(A0,D2.L),30(A2)
        MOVE.W  2(A0,D2.L),32(A2)
        MOVE.L  A2,-(A7)
        MOVE.L  #L_111dea,D1            | actor_wander_handler
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        MOVEM.L (A7)+,D2/A0/A2-A3
        RTS
        .fill   (0x66 - (. - L_11267c)) / 2, 2, 0x4e71

| setup_patrolling_actor: at its start on the first entry of one of the two
| patrol tables (word +50 chooses), handed to the patrol handler.
L_1126e2:
        MOVEM.L A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 12(A2),A3
        MOVE.W  30(A2),44(A2)
        MOVE.W  32(A2),46(A2)
        MOVE.L  A3,D1
        BSR.W   L_110d92                | actor_screen_offset
        TST.W   50(A2)
        BEQ.S   L_11270a
        LEA     -0x6fa6(A6),A0          | the second table (data+0x105a)
        BRA.S   L_11270e
L_11270a:
        LEA     -0x6fae(A6),A0          | the first table (data+0x1052)
L_11270e:
        MOVE.L  A0,8(A2)
        CLR.W   24(A2)
        MOVE.W  24(A2),D0
        EXT.L   D0
        LSL.L   #2,D0
        MOVE.W  0(A0,D0.L),30(A2)
        MOVE.W  2(A0,D0.L),32(A2)
        MOVE.L  A2,-(A7)
        MOVE.L  #L_111e88,D1            | actor_patrol_handler
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        MOVEM.L (A7)+,A0/A2-A3
        RTS
        .fill   (0x74 - (. - L_1126e2)) / 2, 2, 0x4e71

| start_actor_group_112488_1126e2: an object from the pool when the actor
| has none (draw, per-buffer and erase routines, the end routine held at
| data+0x1b0a, the actor as owner), the set-up of its kind, the front of
| the actor list, and the count of started actors of type kind 1.
L_112756:
        LINK    A5,#0
        MOVEM.L A0/A2-A3,-(A7)
        MOVEA.L D0,A2                   | the actor
        MOVEA.L (A2),A3                 | its type
        TST.L   12(A2)
        BNE.W   L_112798
        CLR.L   -(A7)                   | object kind 0
        MOVE.L  A2,-(A7)                | the owner
        CLR.L   -(A7)                   | image 0
        MOVE.L  -0x64f6(A6),-(A7)       | the end routine
        CLR.L   -(A7)                   | no handler
        PEA     L_1111ae(PC)            | sprite_draw_second_source
        PEA     L_111768(PC)            | actor_player_contact
        MOVE.L  #L_1110cc,D1            | sprite_draw_priority
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the actor list
        JSR     JT_alloc_pool_object(A6)
        LEA     28(A7),A7
        MOVE.L  D0,12(A2)
L_112798:
        BRA.W   L_1127dc
L_11279c:
        MOVE.L  A2,D0
        BSR.W   L_11251e                | setup_path_actor
        BRA.S   L_112804
L_1127a4:
        MOVE.L  A2,D0
        BSR.W   L_112488                | setup_chasing_actor
        BRA.S   L_112804
L_1127ac:
        MOVE.L  A2,D0
        BSR.W   L_112562                | setup_still_actor
        BRA.S   L_112804
L_1127b4:
        MOVE.L  A2,D0
        BSR.W   L_1125ac                | setup_text_actor
        BRA.S   L_112804
L_1127bc:
        MOVE.L  A2,D0
        BSR.W   L_1124c4                | actor_handler_1124c4
        BRA.S   L_112804
L_1127c4:
        MOVE.L  A2,D0
        BSR.W   L_11260a                | setup_player_on_carrier
        BRA.S   L_112804
L_1127cc:
        MOVE.L  A2,D0
        BSR.W   L_11267c                | setup_wandering_actor
        BRA.S   L_112804
L_1127d4:
        MOVE.L  A2,D0
        BSR.W   L_1126e2                | setup_patrolling_actor
        BRA.S   L_112804
L_1127dc:
        MOVE.W  26(A2),D0               | the actor kind
        CMPI.W  #9,D0
        BHI.S   L_112804
        ADD.W   D0,D0
        MOVE.W  L_1127f0-.-2(PC,D0.W),D0
        JMP     L_1127f0-.-2(PC,D0.W)
| The set-up by actor kind 0-9: chasing, path, chasing, wandering, still,
| text, hand-over handler, player on a carrier, patrolling; 9 sets nothing
| up. The kinds keep what the other actor code takes them for: 1, 6 and 7
| are bound to word lists (a path, a carrier's, the carrier the player
| rides), 2 is animated while a chase pauses, 4 is solid (standing still,
| it switches the contact test on), 5 is what a text command list makes,
| and a carrier (6) bobs until the player steps on.
L_1127f0:
        .word   L_1127a4-L_1127f0, L_11279c-L_1127f0, L_1127a4-L_1127f0
        .word   L_1127cc-L_1127f0, L_1127ac-L_1127f0, L_1127b4-L_1127f0
        .word   L_1127bc-L_1127f0, L_1127c4-L_1127f0, L_1127d4-L_1127f0
        .word   L_112804-L_1127f0
L_112804:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  12(A2),D1
        MOVE.L  178(A0),D0
        JSR     JT_list_push_front(A6)
        CMPI.W  #1,34(A3)               | type kind 1
        BNE.S   L_11282a
        TST.W   26(A2)                  | and a non-zero actor kind
        BEQ.S   L_11282a
        MOVEA.L -0x7fd8(A6),A0
        ADDQ.W  #1,5002(A0)
L_11282a:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS
        .fill   (0xde - (. - L_112756)) / 2, 2, 0x4e71
