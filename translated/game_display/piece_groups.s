| Piece groups: up to eight small actors launched together around a leader,
| built from a command list in a resource tree, and the handlers that the
| object list service runs for each piece every tick. Plain module routines:
| each saves the registers it changes but D0 and D1. GameState is the long
| at data+0x28; the draw and erase routines of a piece are the longs at
| data+0x166C (sprite_draw_priority) and data+0x1828
| (sprite_draw_second_source).

| piece_hit_check: D0 = the piece's object, D1 passed on. The answer of
| strike_scene_actor; a piece without lifetime that hit something asks to
| be removed (state word 2).
L_11423c:
        LINK    A5,#0
        MOVEM.L D2/A2-A3,-(A7)
        MOVEA.L D0,A2                   | the object
        JSR     JT_strike_scene_actor(A6)
L_11424a:
        MOVE.L  D0,D2
        BEQ.W   L_114260
L_114250:
        MOVEA.L 46(A2),A3               | the piece
        TST.W   40(A3)
        BNE.W   L_114260                | it has a lifetime
L_11425c:
        MOVE.W  #2,(A2)
L_114260:
        MOVE.L  D2,D0
        MOVEM.L -12(A5),D2/A2-A3
        UNLK    A5
        RTS

| piece_removed: D0 = the object. One piece fewer in flight (the group is no
| longer in flight at 0); the draw and after-draw slots that the list
| service cleared are set again for the next launch.
L_11426c:
        LINK    A5,#0
        MOVEM.L A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L -0x7fd8(A6),A3
        SUBQ.W  #1,5562(A3)
        MOVEA.L -0x7fd8(A6),A3
        TST.W   5562(A3)
        BNE.W   L_114292
L_11428a:
        MOVEA.L -0x7fd8(A6),A3
        CLR.B   5565(A3)                | none in flight
L_114292:
        MOVE.L  -0x6994(A6),14(A2)      | draw: sprite_draw_priority
        LEA     L_11423c(PC),A3
        MOVE.L  A3,18(A2)               | after-draw: piece_hit_check
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS

| piece_move_fine: D0 = the object, D1 = the piece. piece_move with the
| position (+30, +32) in 1/16 pixel and no lifetime; each division by 16
| rounds toward zero, and x stays even.
L_1142aa:
        LINK    A5,#0
        MOVEM.L D2/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVE.W  50(A3),D0
        ADD.W   D0,30(A3)
        MOVE.W  42(A3),D0
        ADD.W   D0,32(A3)
        MOVE.W  30(A3),D0
        BGE.S   L_1142d0
L_1142cc:
        ADDI.W  #15,D0
L_1142d0:
        ASR.W   #4,D0
        MOVE.W  D0,44(A3)
        MOVE.W  32(A3),D0
        BGE.S   L_1142e0
L_1142dc:
        ADDI.W  #15,D0
L_1142e0:
        ASR.W   #4,D0
        MOVE.W  D0,46(A3)
        ANDI.W  #0xfffe,44(A3)          | x even
        MOVE.W  42(A3),D0
        BGE.S   L_1142f6
L_1142f2:
        ADDI.W  #15,D0
L_1142f6:
        ASR.W   #4,D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | y step
        MOVE.W  50(A3),D1
        BGE.S   L_114306
L_114302:
        ADDI.W  #15,D1
L_114306:
        ASR.W   #4,D1
        ANDI.W  #0xfffe,D1
        EXT.L   D1                      | x step
        MOVE.L  A3,D0
        BSR.W   L_110f0c                | actor_edge_test
L_114314:
        ADDQ.L  #4,A7
        MOVE.L  D0,D2
        BEQ.W   L_114330
L_11431c:
        MOVE.W  #2,(A2)                 | off the screen or blocked: remove
        CMPI.L  #2,D2
        BNE.W   L_114330
L_11432a:
        MOVE.L  A3,D0
        JSR     JT_spawn_object_with_routines(A6)
L_114330:
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        BSR.W   L_110d92                | actor_screen_offset
L_114338:
        MOVE.L  A2,D1
        MOVE.L  4(A3),D0
        BSR.W   L_110dbc                | actor_anim_tick
L_114342:
        MOVEM.L -12(A5),D2/A2-A3
        UNLK    A5
        RTS

| filler up to the next fixed address
        .fill   (0x11e - (. - L_11423c)) / 2, 2, 0x4e71
| piece_move: D0 = the object, D1 = the piece. Moves it by its speeds;
| at the end of its lifetime, off the screen or at a blocking cell it asks
| to be removed (a blocking cell also spawns the effect at the piece).
L_11435a:
        LINK    A5,#0
        MOVEM.L D2/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVE.W  50(A3),D0
        ADD.W   D0,44(A3)
        MOVE.W  42(A3),D0
        ADD.W   D0,46(A3)
        TST.W   40(A3)
        BEQ.S   L_114392               | no lifetime
L_11437c:
        ADDQ.W  #1,36(A3)
        MOVE.W  36(A3),D0
        CMP.W   40(A3),D0
        BLT.W   L_114392
L_11438c:
        MOVE.W  #2,(A2)                 | lived its time
        BRA.S   L_1143d4
L_114392:
        MOVE.W  42(A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  50(A3),D1
        EXT.L   D1
        MOVE.L  A3,D0
        BSR.W   L_110f0c                | actor_edge_test
L_1143a6:
        ADDQ.L  #4,A7
        MOVE.L  D0,D2
        BEQ.W   L_1143c2
L_1143ae:
        MOVE.W  #2,(A2)
        CMPI.L  #2,D2
        BNE.W   L_1143c2
L_1143bc:
        MOVE.L  A3,D0
        JSR     JT_spawn_object_with_routines(A6)
L_1143c2:
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        BSR.W   L_110d92                | actor_screen_offset
L_1143ca:
        MOVE.L  A2,D1
        MOVE.L  4(A3),D0
        BSR.W   L_110dbc                | actor_anim_tick
L_1143d4:
        MOVEM.L -12(A5),D2/A2-A3
        UNLK    A5
        RTS

| piece_delay: D0 = the object, D1 = the ticks left. The last tick of the
| delay hands the piece to piece_move with its three routines; before it
| the piece waits (animated when its +49 says so).
L_1143de:
        LINK    A5,#0
        MOVEM.L D2/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 46(A2),A3               | the piece
        MOVE.L  D1,D2
        SUBQ.L  #1,D2
        BNE.W   L_11441c
L_1143f4:
        MOVE.L  A3,-(A7)
        LEA     L_11435a(PC),A4
        MOVE.L  A4,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_114402:
        ADDQ.L  #4,A7
        MOVE.L  -0x6994(A6),14(A2)      | draw
        MOVE.L  -0x67d8(A6),22(A2)      | erase
        LEA     L_11423c(PC),A4
        MOVE.L  A4,18(A2)               | after-draw
        BRA.W   L_11443e
L_11441c:
        TST.B   49(A3)
        BEQ.W   L_11442e
L_114424:
        MOVE.L  A2,D1
        MOVE.L  4(A3),D0
        BSR.W   L_110dbc                | actor_anim_tick
L_11442e:
        MOVE.L  D2,-(A7)
        LEA     L_1143de(PC),A4
        MOVE.L  A4,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_11443c:
        ADDQ.L  #4,A7
L_11443e:
        MOVEM.L -16(A5),D2/A2-A4
        UNLK    A5
        RTS

| launch_piece_group: D0 = the group, D1 = the leader, 8(A5) the direction
| (its low word). Places each built piece around the leader's centre along
| the direction's axes, starts it (moving or waiting) and links it before
| the leader; a piece the edge test refuses is not started.
| Registers: A2 group, A3 leader, A4 piece, D2 k, D3 cx, D4 cy, D5 axis,
| D6 the other axis, D7 x multiplier; -2(A5) y multiplier, -4(A5) anim.
L_114448:
        LINK    A5,#-4
        MOVEM.L D2-D7/A1-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVEA.L (A3),A1                 | the leader's type
        MOVE.W  2(A1),D3
        ASR.W   #1,D3
        ADD.W   44(A3),D3               | cx
        MOVE.W  (A1),D4
        ASR.W   #1,D4
        ADD.W   46(A3),D4               | cy
        LEA     -0x6f34(A6),A1          | data+0x10CC: the axis of x by direction
        MOVE.W  10(A5),D0
        MOVE.B  0(A1,D0.W),D5
        EXT.W   D5
        EXT.L   D5
        TST.L   D5
        BNE.W   L_114484
L_11447e:
        MOVEQ   #1,D6
        BRA.W   L_114486
L_114484:
        MOVEQ   #0,D6
L_114486:
        LEA     -0x6f30(A6),A1          | data+0x10D0: the multipliers by direction
        MOVE.W  10(A5),D0
        ASL.W   #2,D0
        MOVE.W  0(A1,D0.W),D7
        MOVE.W  2(A1,D0.W),-2(A5)
        MOVE.W  444(A2),446(A2)         | launched: all, less the refused
        MOVEQ   #0,D2
L_1144a2:
        CMP.W   444(A2),D2
        BLT.W   L_1144ae
L_1144aa:
        BRA.W   L_1145d6
L_1144ae:
        MOVE.W  D2,D0
        MULS.W  #54,D0
        LEA     4(A2,D0.L),A4           | the piece
        MOVEA.L (A4),A1                 | its type
        MOVE.W  D5,D0
        ADD.W   D0,D0
        MOVE.W  30(A4,D0.W),D0
        MULS.W  D7,D0
        ADD.W   D3,D0
        MOVE.W  2(A1),D1
        ASR.W   #1,D1
        SUB.W   D1,D0
        MOVE.W  D0,44(A4)
        MOVE.W  D6,D0
        ADD.W   D0,D0
        MOVE.W  30(A4,D0.W),D0
        MULS.W  -2(A5),D0
        ADD.W   D4,D0
        MOVE.W  (A1),D1
        ASR.W   #1,D1
        SUB.W   D1,D0
        MOVE.W  D0,46(A4)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.L  A4,D0
        BSR.W   L_110f0c                | actor_edge_test
L_1144f4:
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.W   L_114504
L_1144fc:
        SUBQ.W  #1,446(A2)              | refused: not started
        BRA.W   L_1145d0
L_114504:
        MOVE.W  D5,D0
        ADD.W   D0,D0
        MOVE.W  8(A4,D0.W),D0
        MULS.W  D7,D0
        MOVE.W  D0,50(A4)               | x speed
        MOVE.W  D6,D0
        ADD.W   D0,D0
        MOVE.W  8(A4,D0.W),D0
        MULS.W  -2(A5),D0
        MOVE.W  D0,42(A4)               | y speed
        MOVE.L  12(A4),D1
        MOVE.L  A4,D0
        BSR.W   L_110d92                | actor_screen_offset
L_11452c:
        MOVE.B  29(A4),D0
        EXT.W   D0
        ADD.W   24(A3),D0
        MOVE.W  D0,-4(A5)
        CMPI.W  #3,-4(A5)
        BLE.W   L_11454e
L_114544:
        MOVE.W  -4(A5),D0
        SUBQ.W  #4,D0
        BRA.W   L_114552
L_11454e:
        MOVE.W  -4(A5),D0
L_114552:
        MOVE.W  D0,-4(A5)
        MOVE.W  -4(A5),24(A4)
        MOVE.W  -4(A5),D1
        EXT.L   D1
        MOVE.L  A4,D0
        BSR.W   L_111d68                | actor_set_animation
L_114568:
        CLR.W   36(A4)
        TST.W   34(A4)
        BNE.W   L_11458a
L_114574:
        MOVE.L  A4,-(A7)
        LEA     L_11435a(PC),A1
        MOVE.L  A1,D1
        MOVE.L  12(A4),D0
        JSR     JT_set_actor_handler(A6)
L_114584:
        ADDQ.L  #4,A7
        BRA.W   L_1145ba
L_11458a:
        TST.B   49(A4)
        BNE.W   L_1145a2
L_114592:
        MOVEA.L 12(A4),A1               | not drawn while it waits
        CLR.L   14(A1)
        CLR.L   22(A1)
        CLR.L   18(A1)
L_1145a2:
        MOVE.W  34(A4),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        LEA     L_1143de(PC),A1
        MOVE.L  A1,D1
        MOVE.L  12(A4),D0
        JSR     JT_set_actor_handler(A6)
L_1145b8:
        ADDQ.L  #4,A7
L_1145ba:
        MOVE.L  12(A3),-(A7)            | before the leader's object
        MOVE.L  12(A4),D1
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  178(A1),D0
        JSR     JT_list_insert_before(A6)
L_1145ce:
        ADDQ.L  #4,A7
L_1145d0:
        ADDQ.W  #1,D2
        BRA.W   L_1144a2
L_1145d6:
        MOVEM.L -44(A5),D2-D7/A1-A4
        UNLK    A5
        RTS

| filler up to the next fixed address
        .fill   (0x40e - (. - L_11423c)) / 2, 2, 0x4e71
| build_piece_group: D0 = the resource tree's group, D1 = the group record;
| stacked 8(A5) after-draw routine, 12(A5) removal routine, 16(A5) type,
| 20(A5) animation records, 24(A5) tag (its low word). Takes the group's
| objects out of the list and frees them, then runs the command list (the
| entry "pcmds"): 4-byte commands up to a zero long, the command word
| choosing its operation through the table below, operands a and b the
| bytes 2 and 3 less 128. Registers: A2 group, A3 current piece, A4
| command, D2 command, D3 a, D4 b, D5 tree group then the object list.
L_11464a:
        LINK    A5,#0
        MOVEM.L D2-D5/A2-A4,-(A7)
        MOVE.L  D0,D5
        MOVEA.L D1,A2
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.W  26(A5),D0
        EXT.L   D0
        BSR.W   L_111c30                | release_objects_of_kind: out of the list
L_114664:
        ADDQ.L  #4,A7
        MOVEQ   #8,D1
        MOVE.L  A2,D0
        ADDQ.L  #4,D0
        BSR.W   L_111bf0                | release_slot54_table: freed
L_114670:
        LEA     L_114858(PC),A4         | "pcmds"
        MOVE.L  A4,D1
        MOVE.L  D5,D0
        BSR.W   L_116034
L_11467c:
        MOVEA.L D0,A4                   | the command list
        CLR.W   446(A2)
        CLR.W   444(A2)
L_114686:
        TST.L   (A4)
        BEQ.W   L_1147be
L_11468c:
        MOVEQ   #0,D2
        MOVE.W  (A4),D2
        MOVEQ   #0,D3
        MOVE.B  2(A4),D3
        ADDI.W  #-128,D3
        MOVEQ   #0,D4
        MOVE.B  3(A4),D4
        ADDI.W  #-128,D4
        MOVE.L  D2,D0
        SUBQ.L  #1,D0
        CMPI.L  #5,D0
        BHI.W   L_114798                | not a command: skipped
L_1146b2:
        BRA.W   L_1147a8

| filler up to the next fixed address
        .fill   (0x49e - (. - L_11423c)) / 2, 2, 0x4e71
L_1146da:                                | new piece
        MOVEA.L -0x7fd8(A6),A3
        MOVE.L  178(A3),D5              | the object list
        MOVE.W  444(A2),D0
        MULS.W  #54,D0
        LEA     4(A2,D0.L),A3           | the next piece
        MOVE.W  26(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | tag
        MOVE.L  A3,-(A7)                | the piece
        CLR.L   -(A7)
        MOVE.L  12(A5),-(A7)            | removal
        CLR.L   -(A7)                   | no handler
        MOVE.L  -0x67d8(A6),-(A7)       | erase
        MOVE.L  8(A5),-(A7)             | after-draw
        MOVE.L  -0x6994(A6),D1          | draw
        MOVE.L  D5,D0
        JSR     JT_alloc_pool_object(A6)
L_114712:
        LEA     28(A7),A7
        MOVE.L  D0,12(A3)
        ADDQ.W  #1,444(A2)
        CLR.W   34(A3)
        CLR.B   49(A3)
        CLR.B   29(A3)
        MOVE.L  16(A5),(A3)             | type
        MOVE.L  20(A5),4(A3)            | animation records
        MOVE.L  20(A5),16(A3)
        MOVE.L  20(A5),20(A3)
        MOVE.W  #2,26(A3)
        BRA.W   L_114798

| filler up to the next fixed address
        .fill   (0x510 - (. - L_11423c)) / 2, 2, 0x4e71
L_11474c:
        MOVE.W  D3,30(A3)
        MOVE.W  D4,32(A3)
        BRA.W   L_114798

| filler up to the next fixed address
        .fill   (0x522 - (. - L_11423c)) / 2, 2, 0x4e71
L_11475e:
        MOVE.W  D3,8(A3)
        MOVE.W  D4,10(A3)
        BRA.W   L_114798

| filler up to the next fixed address
        .fill   (0x538 - (. - L_11423c)) / 2, 2, 0x4e71
L_114774:
        MOVE.W  D4,40(A3)
        BRA.W   L_114798

| filler up to the next fixed address
        .fill   (0x542 - (. - L_11423c)) / 2, 2, 0x4e71
L_11477e:
        MOVE.W  D4,34(A3)
        MOVE.B  D3,49(A3)
        BRA.W   L_114798

| filler up to the next fixed address
        .fill   (0x554 - (. - L_11423c)) / 2, 2, 0x4e71
L_114790:
        MOVE.B  D4,29(A3)
        BRA.W   L_114798
L_114798:
        ADDQ.L  #4,A4
        BRA.W   L_114686

| filler up to the next fixed address
        .fill   (0x56c - (. - L_11423c)) / 2, 2, 0x4e71
L_1147a8:
        ADD.W   D0,D0
        MOVE.W  L_1147b2-.-2(PC,D0.W),D0
        JMP     L_1147b2-.-2(PC,D0.W)
L_1147b2:
        .word   L_1146da-L_1147b2, L_11474c-L_1147b2, L_11475e-L_1147b2
        .word   L_114774-L_1147b2, L_11477e-L_1147b2, L_114790-L_1147b2
L_1147be:
        MOVEM.L -28(A5),D2-D5/A2-A4
        UNLK    A5
        RTS

| filler up to the next fixed address
        .fill   (0x59a - (. - L_11423c)) / 2, 2, 0x4e71
| setup_piece_group: D0 = the group record. Resolves its resource tree,
| binds the type ("ptype") to its animation records ("panims") and their
| images (the block at +436), builds the group with piece_hit_check and
| piece_removed and tag 5, and keeps the data of "pgrp" at +440. The group
| is ready and not in flight.
L_1147d6:
        MOVEM.L D2-D3/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVE.L  (A2),D0
        BSR.W   L_115e04
L_1147e2:
        MOVEA.L -0x7fd8(A6),A3
        CLR.B   5565(A3)
        LEA     L_114860(PC),A3         | "ptype"
        MOVE.L  A3,D1
        MOVE.L  (A2),D0
        BSR.W   L_116034
L_1147f6:
        MOVE.L  D0,D2
        LEA     L_114868(PC),A3         | "panims"
        MOVE.L  A3,D1
        MOVE.L  (A2),D0
        BSR.W   L_116034
L_114804:
        MOVE.L  D0,D3
        MOVEA.L D2,A3
        MOVE.L  D3,6(A3)
        MOVE.L  436(A2),D1
        MOVE.L  D2,D0
        BSR.W   L_111896                | relocate_animation_blocks
L_114816:
        PEA     5.W
        MOVE.L  D3,-(A7)
        MOVE.L  D2,-(A7)
        PEA     L_11426c(PC)
        PEA     L_11423c(PC)
        MOVE.L  A2,D1
        MOVE.L  (A2),D0
        BSR.W   L_11464a
L_11482e:
        LEA     20(A7),A7
        LEA     L_114872(PC),A3         | "pgrp"
        MOVE.L  A3,D1
        MOVE.L  (A2),D0
        BSR.W   L_116034
L_11483e:
        MOVE.L  D0,440(A2)
        MOVEA.L -0x7fd8(A6),A3
        MOVE.B  #1,5564(A3)
        MOVEM.L (A7)+,D2-D3/A2-A3
        RTS
| filler up to the module's data
        .fill   (0x61c - (. - L_11423c)) / 2, 2, 0x4e71
| The entry names lie here in the module's data: "pcmds", "ptype",
| "panims" and "pgrp" (up to 0x114878).
L_114858:
        .word   0x4e71, 0x4e71, 0x4e71, 0x4e71
L_114860:
        .word   0x4e71, 0x4e71, 0x4e71, 0x4e71
L_114868:
        .word   0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71
L_114872:
        .word   0x4e71, 0x4e71, 0x4e71
