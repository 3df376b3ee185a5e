| Spawned objects and pickups: effect objects, the eight pickup actors at
| GameState+8104 and what they do in the timer list (the ObjectList at the
| long GameState+178), and the fall of a script-addressed actor. GameState
| is the long at data+0x28, read afresh for every access. data+0x0BCE is
| the fall table (dy words, ended by 0), data+0x0BF8 the hop table ({dx,
| dy} words, ended by dx 99); the longs data+0x166C, +0x1822 and +0x1828
| are the pickups' draw routine and two routine-slot values.

| spawn_object_with_routines: D0 = an actor. An effect object whose top
| left corner lies 16 pixels left of and above the actor's centre,
| appended to the timer list; D0 = its plane offset, 0 when the pool is
| empty. Keeps D1, A0, A2, A3.
L_1027b4:
        LINK    A5,#-4
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        PEA     6.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5624(A0),-(A7)
        PEA     0.W
        PEA     L_1060cc(PC)
        PEA     L_1060a0(PC)
        PEA     L_105e96(PC)
        CLR.L   -(A7)
        LEA     L_105e50(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_alloc_pool_object(A6)
L_1027ee:
        LEA     28(A7),A7
        MOVEA.L D0,A3
        TST.L   D0
        BEQ.S   L_102840
L_1027f8:
        MOVE.L  A3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_append(A6)
L_102806:
        MOVEA.L (A2),A0                 | the actor's type: +0 height, +2 width
        MOVE.W  2(A0),D0
        ASR.W   #1,D0
        ADD.W   44(A2),D0
        SUBI.W  #16,D0
        MOVE.W  D0,-4(A5)               | x
        MOVEA.L (A2),A0
        MOVE.W  (A0),D0
        ASR.W   #1,D0
        ADD.W   46(A2),D0
        SUBI.W  #16,D0
        MOVE.W  D0,-2(A5)               | y
        MOVE.W  -2(A5),D0
        MULS    #384,D0
        MOVE.W  -4(A5),D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.L  D0,2(A3)
L_102840:
        LEA     -20(A5),A7
        MOVEM.L (A7)+,D1/A0/A2-A3
        UNLK    A5
        RTS

| lookup_scene_entries: the pickup type and animation entries of the
| resource tree at GameState+4868; the eight pickup actors get them and
| are free. Keeps D1, D4, A0-A2.
L_10284c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0-A2,-(A7)
        MOVE.L  #8104,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A2                   | the first pickup actor
        LEA     L_102d34(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4868(A0),D0
        JSR     JT_get_entry_named(A6)
L_102872:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,8100(A0)
        LEA     L_102d3d(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4868(A0),D0
        JSR     JT_get_entry_named(A6)
L_10288c:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 8100(A0),A0
        MOVE.L  D0,6(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 8100(A0),A0
        MOVEA.L 6(A0),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  7842(A1),68(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 8100(A0),A0
        CLR.W   44(A0)
        MOVEQ   #0,D4
        BRA.S   L_1028fc
L_1028be:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8100(A0),(A2)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 8100(A0),A0
        MOVE.L  6(A0),16(A2)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 8100(A0),A0
        MOVE.L  6(A0),20(A2)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 8100(A0),A0
        MOVE.L  6(A0),4(A2)
        CLR.W   38(A2)                  | free
        ADDQ.L  #1,D4
        ADDA.L  #54,A2
L_1028fc:
        MOVEQ   #8,D0
        CMP.L   D0,D4
        BLT.S   L_1028be
L_102902:
        MOVEM.L -20(A5),D1/D4/A0-A2
        UNLK    A5
        RTS

| release_pickup_object: D0 = a pickup's object (routine slot +30). The
| pickup actor is free again, the object goes back to the pool and an
| effect object takes its place. Keeps D1, A0, A2, A3.
L_10290c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 46(A2),A3               | its pickup actor
        CLR.W   38(A3)
        MOVE.L  A2,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_free_pool_object(A6)
L_10292c:
        MOVE.L  A3,D0
        BSR.W   L_1027b4                | spawn_object_with_routines
L_102932:
        MOVEM.L -16(A5),D1/A0/A2-A3
        UNLK    A5
        RTS

| collect_pickup: D0 = a pickup actor the player takes. Kind 2 heals 20
| (up to the maximum) unless GameState+5630 is set; otherwise the counter
| at GameState+5610 rises by 5 (kind 0) or 10. Keeps D1, A0-A3.
L_10293c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 12(A2),A3
        MOVE.W  #2,(A3)                 | the object ends
        CMPI.W  #2,26(A2)
        BNE.S   L_10299c
L_102956:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5630(A0)
        BNE.S   L_10299c
L_102960:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        ADDI.W  #20,34(A0)              | the player's hit points
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  34(A0),D0
        CMP.W   5106(A1),D0
        BLE.S   L_102996
L_102984:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  5106(A1),34(A0)
L_102996:
        BSR.W   L_10307a                | update_health_icons
L_10299a:
        BRA.S   L_1029ba
L_10299c:
        TST.W   26(A2)
        BNE.S   L_1029ac
L_1029a2:
        MOVEA.L -0x7fd8(A6),A0
        ADDQ.W  #5,5610(A0)
        BRA.S   L_1029b6
L_1029ac:
        MOVEA.L -0x7fd8(A6),A0
        ADDI.W  #10,5610(A0)
L_1029b6:
        BSR.W   L_10336a                | update_number_display
L_1029ba:
        MOVE.L  A2,-(A7)
        MOVEQ   #3,D1
        MOVEQ   #0,D0
        BSR.W   L_1077fe                | play_sound_effect
L_1029c4:
        ADDQ.L  #4,A7
        MOVEM.L -20(A5),D1/A0-A3
        UNLK    A5
        RTS

| pick_drop_kind: D0 = an actor type. The module's table at 0x102a06 turns
| the drop selector (word +36, 0-4) into a kind; a selector above 4 comes
| back as it is. Keeps D1, A2.
L_1029d0:
        LINK    A5,#0
        MOVEM.L D0-D1/A2,-(A7)
        MOVEA.L D0,A2
        BRA.S   L_1029f2
L_1029dc:
        MOVEQ   #0,D0
        BRA.S   L_102a10
L_1029e0:
        MOVEQ   #1,D0
        BRA.S   L_102a10
L_1029e4:
        MOVEQ   #2,D0
        BRA.S   L_102a10
L_1029e8:
        BSR.W   L_108ba2                | next_random
L_1029ec:
        MOVEQ   #14,D1
        ASR.L   D1,D0                   | 0-3
        BRA.S   L_102a10
L_1029f2:
        MOVE.W  36(A2),D0
        CMPI.W  #4,D0
        BHI.S   L_102a10
L_1029fc:
        ADD.W   D0,D0
        MOVE.W  L_102a06-.-2(PC,D0.W),D0
        JMP     L_102a06-.-2(PC,D0.W)
L_102a06:
        .word   L_1029dc-L_102a06, L_1029e0-L_102a06, L_1029e4-L_102a06, L_1029e8-L_102a06
        .word   L_1029e8-L_102a06
L_102a10:
        MOVEM.L -8(A5),D1/A2
        UNLK    A5
        RTS

| pickup_countdown_handler: D0 = a pickup's object, D1 = the calls left.
| Blinks during the last 15 calls and ends the object when none is left.
| Keeps D4, A0, A2.
L_102a1a:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D4
        SUBQ.L  #1,D4
        TST.L   D4
        BGE.S   L_102a32
L_102a2c:
        MOVE.W  #2,(A2)                 | ended
        BRA.S   L_102a5c
L_102a32:
        MOVEQ   #15,D0
        CMP.L   D0,D4
        BGE.S   L_102a4c
L_102a38:
        TST.L   14(A2)
        BEQ.S   L_102a44
L_102a3e:
        CLR.L   14(A2)                  | hidden
        BRA.S   L_102a4c
L_102a44:
        MOVE.L  -0x6994(A6),D0
        MOVE.L  D0,14(A2)               | drawn
L_102a4c:
        MOVE.L  D4,-(A7)
        LEA     L_102a1a(PC),A0
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_102a5a:
        ADDQ.L  #4,A7
L_102a5c:
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| pickup_fall_handler: D0 = a pickup's object, D1 = its pickup actor. One
| step down the fall table; at its end the countdown of 90 calls starts.
| Keeps A0, A2, A3.
L_102a66:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVE.W  50(A3),D0
        EXT.L   D0
        ADD.L   D0,D0
        LEA     -0x7432(A6),A0          | the fall table
        MOVE.W  0(A0,D0.L),D0
        ADD.W   D0,46(A3)
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_actor_screen_offset(A6)
L_102a8e:
        ADDQ.W  #1,50(A3)
        MOVE.W  50(A3),D0
        EXT.L   D0
        ADD.L   D0,D0
        LEA     -0x7432(A6),A0
        TST.W   0(A0,D0.L)
        BNE.S   L_102abe
L_102aa4:
        PEA     90.W
        LEA     L_102a1a(PC),A0         | pickup_countdown_handler
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_102ab4:
        ADDQ.L  #4,A7
        MOVE.L  -0x67de(A6),D0
        MOVE.L  D0,18(A2)
L_102abe:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| pickup_hop_handler: D0 = a pickup's object, D1 = its pickup actor. One
| step along the hop table; at its end the countdown of 90 calls starts.
| Keeps A0, A2, A3.
L_102ac8:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVE.W  50(A3),D0
        EXT.L   D0
        ASL.L   #2,D0
        LEA     -0x7408(A6),A0          | the hop table
        MOVE.W  0(A0,D0.L),D1
        ADD.W   D1,44(A3)
        MOVE.W  50(A3),D0
        EXT.L   D0
        ASL.L   #2,D0
        LEA     -0x7408(A6),A0
        MOVE.W  2(A0,D0.L),D1
        ADD.W   D1,46(A3)
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_actor_screen_offset(A6)
L_102b04:
        ADDQ.W  #1,50(A3)
        MOVE.W  50(A3),D0
        EXT.L   D0
        ASL.L   #2,D0
        LEA     -0x7408(A6),A0
        CMPI.W  #99,0(A0,D0.L)
        BNE.S   L_102b36
L_102b1c:
        PEA     90.W
        LEA     L_102a1a(PC),A0         | pickup_countdown_handler
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_102b2c:
        ADDQ.L  #4,A7
        MOVE.L  -0x67de(A6),D0
        MOVE.L  D0,18(A2)
L_102b36:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| spawn_child_object: D0 = an actor that may drop a pickup (its type's
| word +36). A free pickup actor gets the kind, a place near the actor's
| centre kept inside the screen, and an object at the front of the timer
| list that falls (kinds 0, 1) or hops (kind 2). Keeps D1, D4, A0, A2-A4.
L_102b40:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVE.L  (A2),D4                 | its type
        MOVEA.L D4,A0
        TST.W   36(A0)
        BEQ.W   L_102c60
L_102b56:
        MOVEQ   #8,D1
        MOVE.L  #8104,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_claim_free_slot54(A6)
L_102b66:
        MOVEA.L D0,A4                   | the pickup actor
        TST.L   D0
        BEQ.W   L_102c60
L_102b6e:
        MOVE.L  D4,D0
        BSR.W   L_1029d0                | pick_drop_kind
L_102b74:
        MOVE.W  D0,26(A4)
        CMPI.W  #2,26(A4)
        BLE.S   L_102b88
L_102b80:
        CLR.W   38(A4)                  | no pickup: the actor is free again
        BRA.W   L_102c60
L_102b88:
        MOVE.W  44(A2),D0
        MOVEA.L D4,A0
        MOVE.W  2(A0),D1
        ASR.W   #1,D1
        ADD.W   D1,D0
        SUBQ.W  #6,D0
        MOVE.W  D0,44(A4)
        MOVE.W  46(A2),D0
        MOVEA.L D4,A0
        MOVE.W  (A0),D1
        ASR.W   #1,D1
        ADD.W   D1,D0
        SUBQ.W  #6,D0
        MOVE.W  D0,46(A4)
        CMPI.W  #20,44(A4)
        BGE.S   L_102bbe
L_102bb6:
        MOVE.W  #20,44(A4)
        BRA.S   L_102bcc
L_102bbe:
        CMPI.W  #362,44(A4)
        BLE.S   L_102bcc
L_102bc6:
        MOVE.W  #363,44(A4)
L_102bcc:
        CMPI.W  #20,46(A4)
        BGE.S   L_102bdc
L_102bd4:
        MOVE.W  #20,46(A4)
        BRA.S   L_102bea
L_102bdc:
        CMPI.W  #218,46(A4)
        BLE.S   L_102bea
L_102be4:
        MOVE.W  #219,46(A4)
L_102bea:
        CLR.W   50(A4)                  | step 0
        PEA     0.W
        MOVE.L  A4,-(A7)
        PEA     0.W
        PEA     L_10290c(PC)            | release_pickup_object
        PEA     L_102a66(PC)            | pickup_fall_handler
        MOVE.L  -0x67d8(A6),-(A7)
        CLR.L   -(A7)
        MOVE.L  -0x6994(A6),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_alloc_pool_object(A6)
L_102c16:
        LEA     28(A7),A7
        MOVEA.L D0,A3
        MOVE.L  D0,12(A4)
        BEQ.W   L_102c60
L_102c24:
        MOVE.L  A4,34(A3)               | the handler's value
        CMPI.W  #2,26(A4)
        BNE.S   L_102c40
L_102c30:
        MOVE.L  A4,-(A7)
        LEA     L_102ac8(PC),A0         | pickup_hop_handler
        MOVE.L  A0,D1
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
L_102c3e:
        ADDQ.L  #4,A7
L_102c40:
        MOVE.L  A3,D1
        MOVE.L  A4,D0
        JSR     JT_actor_screen_offset(A6)
L_102c48:
        MOVE.W  26(A4),D0
        ADDQ.W  #3,D0
        MOVE.W  D0,38(A3)               | the kind's image
        MOVE.L  A3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_push_front(A6)
L_102c60:
        MOVEM.L -24(A5),D1/D4/A0/A2-A4
        UNLK    A5
        RTS

| group_actor_fall_handler: D0 = the object of a falling actor (its +46).
| One step down the fall table; at its end actor_handler_1124c4 takes the
| actor over. Keeps A0, A2-A4.
L_102c6a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 46(A2),A4
        MOVE.W  50(A4),D0
        EXT.L   D0
        ADD.L   D0,D0
        LEA     -0x7432(A6),A0          | the fall table
        MOVE.W  0(A0,D0.L),D0
        ADD.W   D0,46(A4)
        MOVE.W  46(A4),D0
        EXT.L   D0
        MULS    #384,D0
        MOVE.W  44(A4),D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.L  D0,2(A2)
        ADDQ.W  #1,50(A4)
        MOVE.W  50(A4),D0
        EXT.L   D0
        ADD.L   D0,D0
        LEA     -0x7432(A6),A0
        TST.W   0(A0,D0.L)
        BNE.S   L_102cc6
L_102cb8:
        MOVE.L  -0x67de(A6),D0
        MOVE.L  D0,18(A2)
        MOVE.L  A4,D0
        JSR     JT_actor_handler_1124c4(A6)
L_102cc6:
        MOVEM.L -16(A5),A0/A2-A4
        UNLK    A5
        RTS

| start_group_actor_fall: D0 = a 54-byte actor record. Starts it, puts its
| object at the front of the timer list at the actor's home place and
| lets it fall. Keeps D1, A0, A2, A3.
L_102cd0:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVE.L  A2,D0
        JSR     JT_start_actor_group_112488_1126e2(A6)
L_102ce0:
        MOVEA.L 12(A2),A3
        CLR.W   50(A2)
        MOVE.L  A3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_push_front(A6)
L_102cf6:
        CLR.L   18(A3)
        MOVE.W  30(A2),44(A2)           | home x
        MOVE.W  32(A2),46(A2)           | home y
        MOVE.W  46(A2),D0
        MULS    #384,D0
        MOVE.W  44(A2),D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.L  D0,2(A3)
        CLR.L   -(A7)
        LEA     L_102c6a(PC),A0         | group_actor_fall_handler
        MOVE.L  A0,D1
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
L_102d28:
        ADDQ.L  #4,A7
        MOVEM.L -16(A5),D1/A0/A2-A3
        UNLK    A5
        RTS
