| The player's actor outside its per-field control: its set-up in every
| scene (records from the scene's tree, its list object, values, play-field
| edges, its place in the timer list) and its action (the four-frame action
| animation, an item's use, the projectile paid from the shown counter).
| GameState is the long at data+0x28, read afresh for most accesses.

| setup_player_actor: no arguments. The player's Actor, ActorType and
| animation array found by name in the scene's tree (GameState+4868), its
| list object at GameState+5022 set up with the strike routine and the
| player's handler and linked last into the timer list, then the status
| record and the three digit records. D0 is left with a scratch value;
| keeps D1, D4, A0, A2, A3.
L_105158:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A3,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4810(A0),D0             | never set: the call returns at once
        JSR     JT_resolve_entry_tree(A6)
L_10516c:
        LEA     L_1059dc(PC),A0         | "player"
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4868(A0),D0
        JSR     JT_get_entry_named(A6)
L_10517e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,5018(A0)             | the player's Actor
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A2
        LEA     L_1059e5(PC),A0         | "ptype"
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4868(A0),D0
        JSR     JT_get_entry_named(A6)
L_1051a0:
        MOVE.L  D0,(A2)                 | its type
        MOVEA.L (A2),A3
        LEA     L_1059ee(PC),A0         | "panims"
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4868(A0),D0
        JSR     JT_get_entry_named(A6)
L_1051b6:
        MOVE.L  D0,6(A3)                | the type's animation array
        MOVE.L  6(A3),4(A2)             | the first animation shown and kept
        MOVE.L  6(A3),16(A2)
        MOVE.L  6(A3),20(A2)
        MOVE.L  #5022,D0
        ADD.L   -0x7fd8(A6),D0
        MOVE.L  D0,12(A2)               | its list object, inside GameState
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5094(A0)                | no flash
        MOVEA.L -0x7fd8(A6),A0
        PEA     5022(A0)                | the object
        PEA     0x4.W
        MOVE.L  A2,-(A7)                | the record it stands for
        CLR.L   -(A7)                   | frame 0
        CLR.L   -(A7)                   | no removal routine
        PEA     L_104b84(PC)            | player_control_handler
        MOVE.L  -0x67d8(A6),-(A7)       | second draw: the long at data+0x1828
        MOVE.L  #L_105688,D1            | strike_scene_actor
        MOVE.L  -0x6994(A6),D0          | draw: the long at data+0x166C
        JSR     JT_init_list_object(A6)
L_10520a:
        LEA     28(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5084(A0),D1
        MOVE.L  A3,D0
        JSR     JT_relocate_animation_blocks(A6)
L_10521c:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  #1,266(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5106(A0),34(A2)         | full hit points
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5566(A0),18(A3)         | strength
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5568(A0),16(A3)         | defence
        MOVE.B  #1,42(A3)
        MOVE.W  #99,38(A3)              | weakness code no attacker has
        MOVE.W  #1,44(A3)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5012(A0)
        BEQ.S   L_105296
L_105264:
        MOVE.W  #140,34(A2)             | the saved-game screen's fixed values
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #140,5106(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  #1,2(A0)
        MOVE.W  #36,18(A3)
        MOVE.W  #36,16(A3)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5108(A0)
L_105296:
        MOVE.L  12(A2),D1
        MOVE.L  A2,D0
        JSR     JT_actor_screen_offset(A6)
L_1052a0:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5570(A0)             | control enabled
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #63,5576(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5564(A0)                | no projectile allowed yet
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,6906(A0)             | the first item table
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        TST.W   2(A0)
        BEQ.S   L_1052de
L_1052d4:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   6904(A0)                | the basic action selected
        BRA.S   L_1052e8
L_1052de:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #255,6904(A0)           | nothing selected
L_1052e8:
        MOVE.W  #100,44(A2)
        MOVE.W  #80,46(A2)
        MOVE.L  12(A2),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the timer list
        JSR     JT_list_append(A6)
L_105304:
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  #7852,A0                | the status record
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_append(A6)
L_10531c:
        MOVEQ   #0,D4
        BRA.S   L_105344
L_105320:
        MOVE.L  D4,D0
        MOVEQ   #60,D1
        JSR     JT_mul32(A6)
L_105328:
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  #7912,A0                | digit record i
        ADDA.L  D0,A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_append(A6)
L_105342:
        ADDQ.L  #1,D4
L_105344:
        MOVEQ   #3,D0
        CMP.L   D4,D0
        BGT.S   L_105320
L_10534a:
        BSR.W   L_102fec                | setup_health_icons
L_10534e:
        BSR.W   L_10336a                | update_number_display
L_105352:
        MOVEQ   #2,D1                   | walking down
        MOVE.L  A2,D0
        JSR     JT_actor_set_animation(A6)
L_10535a:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5586(A0)                | left
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5588(A0)                | top
        MOVE.W  #384,D0
        SUB.W   2(A3),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D0,5590(A0)             | right: the last x the box fits at
        MOVE.W  #240,D0
        SUB.W   (A3),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D0,5592(A0)             | bottom
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5608(A0)             | inertia mode
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -0x7330(A6),5594(A0)    | both velocities at rest (data+0x0CD0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -0x7330(A6),5598(A0)
        MOVEM.L -20(A5),D1/D4/A0/A2-A3
        UNLK    A5
        RTS

| step_player_action: D0 = the player's list object, D1 = the step shown so
| far (0..3). The next frame of the action animation, or past the last one
| the walking animation back and the action over. Keeps D4, A0-A3; D1 is
| left changed.
L_1053b0:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A3             | the player's Actor
        MOVEA.L 4(A3),A1                | the animation shown
        MOVE.L  D1,D4
        ADDQ.L  #1,D4
        MOVEQ   #3,D0
        CMP.L   D4,D0
        BGE.S   L_1053ee
L_1053d0:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5102(A0),4(A3)          | the walking animation again
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5100(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  #1,5095(A0)             | a held button waits a run
        BRA.S   L_105408
L_1053ee:
        MOVE.B  0(A1,D4.L),D0           | frame number of step s
        EXT.W   D0
        MOVE.W  D0,38(A2)
        MOVE.L  D4,-(A7)
        MOVE.L  #L_104b84,D1            | player_control_handler
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_105406:
        ADDQ.L  #4,A7
L_105408:
        MOVEM.L -20(A5),D4/A0-A3
        UNLK    A5
        RTS

| start_player_action: no arguments. With the first item table's selection
| the action animation of the current facing starts (and a projectile, when
| allowed and paid for); with an item of the second table that item is
| used, or the selection falls back. Keeps D1, D4, A0, A2-A4.
L_105412:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A4,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L 12(A0),A2               | the player's list object
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A3             | its Actor
        MOVEA.L (A3),A4                 | its type
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5100(A0)
        BNE.W   L_1055a0                | an action is running
L_10543c:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   6906(A0)
        BNE.S   L_1054b4
L_105446:
        MOVEA.L -0x7fd8(A6),A0
        CMPI.W  #255,6904(A0)
        BEQ.S   L_1054b4
L_105452:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6904(A0),D0             | the selected item n
        EXT.L   D0
        ADD.L   D0,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        ADDA.L  D0,A0
        TST.W   52(A0)                  | item n available?
        BNE.W   L_1054a2
L_105470:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        TST.W   2(A0)
        BNE.S   L_10548c
L_10547e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #255,6904(A0)
        BRA.W   L_1055a0
L_10548c:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   6904(A0)                | the basic action instead, next time
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,6906(A0)
        BRA.W   L_1055a0
L_1054a2:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6904(A0),D0
        EXT.L   D0
        JSR     JT_use_item(A6)
L_1054b0:
        BRA.W   L_1055a0
L_1054b4:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        TST.W   2(A0)
        BEQ.W   L_1055a0                | no basic action yet
L_1054c4:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A3),5102(A0)          | the walking animation kept
        MOVE.W  24(A3),D0
        EXT.L   D0
        ADDQ.L  #4,D0                   | the action animation of the facing
        MOVEQ   #72,D1
        JSR     JT_mul32(A6)
L_1054dc:
        ADD.L   6(A4),D0
        MOVE.L  D0,4(A3)
        MOVEA.L 4(A3),A0
        CLR.W   18(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5100(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5095(A0)
        CLR.W   38(A2)                  | its frame 0 first
        MOVE.L  A3,-(A7)
        MOVEQ   #0,D1
        MOVEQ   #0,D0
        BSR.W   L_1077fe                | play_sound_effect
L_10550c:
        ADDQ.L  #4,A7
        CLR.L   -(A7)
        MOVE.L  #L_104b84,D1            | player_control_handler
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_10551c:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        TST.B   5564(A0)
        BEQ.W   L_1055a0                | no projectile allowed
L_10552a:
        MOVEA.L -0x7fd8(A6),A0
        TST.B   5565(A0)
        BNE.S   L_1055a0                | one is out already
L_105534:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   6904(A0)
        BEQ.W   L_1055a0
L_105540:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5120(A0),A0
        MOVE.W  16(A0),D4               | the cost of one projectile
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5108(A0),D0
        CMP.W   D4,D0
        BLT.S   L_1055a0
L_105558:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  #1,5565(A0)
        MOVE.W  24(A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | the facing
        MOVE.L  A3,D1
        MOVE.L  A0,D0
        ADDI.L  #5116,D0                | the projectile group
        JSR     JT_launch_piece_group(A6)
L_105578:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5562(A0)
        BNE.S   L_10558e
L_105584:
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5565(A0)                | nothing left: none out
        BRA.S   L_1055a0
L_10558e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5108(A0),D0
        SUB.W   D4,D0
        MOVE.W  D0,5108(A0)             | paid from the shown counter
        BSR.W   L_10336a                | update_number_display
L_1055a0:
        MOVEM.L -24(A5),D1/D4/A0/A2-A4
        UNLK    A5
        RTS
