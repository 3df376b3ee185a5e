| The player's routine while it walks a scene: the handler (+26) of the
| player's list object, run by the timer service once per tick with D0 = the
| object and D1 = its handler value. It reads the pointer once, takes its
| displacement from the rest point (30, 30) as the wish to walk, steps,
| faces, animates and places the player, and puts the pointer back at the
| rest point; button 1 starts the player's action, button 2 alone leaves for
| a sequence, and a long while without a step dims the display. GameState
| is the long at data+0x28, read afresh for every access.
|
| Frame: D0, D1, D4-D6, A0, A2-A4 saved below A5, then three longs for the
| pointer: y at -48(A5), x at -44(A5), buttons at -40(A5). Held through the
| call: A2 the object, D4 its value, A3 the player's Actor, A4 its type, D5
| the walking record to keep, D6 the inertia mode. Keeps D4-D6, A0, A2-A4.
L_104b84:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A4,-(A7)
        LEA     -12(A7),A7              | buttons, x, y
        MOVEA.L D0,A2                   | the handler object
        MOVE.L  D1,D4                   | its value
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A3             | the player's Actor
        MOVEA.L (A3),A4                 | its type
        MOVE.L  4(A3),D5                | the record it walks with
        MOVEQ   #0,D6
        MOVE.W  5608(A0),D6             | inertia mode, read once
        PEA     -48(A5)                 | y
        PEA     -44(A5)                 | x
        LEA     -40(A5),A0
        MOVE.L  A0,D1                   | buttons
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the pointer path
        JSR     JT_drv_pt_coord(%a6)    | its result is not looked at
L_104bc2:
        ADDQ.L  #8,A7
        CLR.W   -0x8000+0x0cf8(A6)      | no vertical step yet
        CLR.W   -0x8000+0x0cfa(A6)      | no horizontal step yet
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5088(A0)                | the step flag
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_1042c6                | order_player_in_display_list
L_104bdc:
        MOVEA.L -0x7fd8(A6),A0
        TST.B   5094(A0)                | a flash in progress?
        BEQ.S   L_104bee
L_104be6:
        MOVEQ   #0,D1
        MOVE.L  A2,D0
        BSR.W   L_1047fe                | player_flash_step
L_104bee:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5100(A0)                | an action in progress?
        BEQ.S   L_104c04
L_104bf8:
        MOVE.L  D4,D1
        MOVE.L  A2,D0
        BSR.W   L_1053b0                | step_player_action
L_104c00:
        BRA.W   L_104cae
L_104c04:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5012(A0)                | steered by another routine?
        BEQ.S   L_104c2e
L_104c0e:
        MOVEA.L -0x7fd8(A6),A0
        TST.B   5094(A0)                | not before the flash has ended
        BNE.W   L_104cae
L_104c1a:
        MOVE.L  #1,-(A7)
        MOVE.L  -0x8000+0x18b2(A6),D1   | the routine that takes over
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(%a6)
L_104c2a:
        BRA.W   L_104cae
L_104c2e:
        MOVEA.L -0x7fd8(A6),A0
        TST.B   5579(A0)                | a health refill in progress?
        BEQ.S   L_104c3e
L_104c38:
        MOVE.L  A3,D0
        BSR.W   L_1049be                | refill_player_health_step
L_104c3e:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5570(A0)                | control enabled?
        BEQ.S   L_104cae
L_104c48:
        MOVEA.L -0x7fd8(A6),A0
        TST.B   5095(A0)                | the action re-arm latch
        BEQ.S   L_104c5c
L_104c52:
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5095(A0)                | button 1 ignored this once
        BRA.S   L_104c8c
L_104c5c:
        BTST    #0,-37(A5)              | button 1
        BEQ.S   L_104c8c
L_104c64:
        BSR.W   L_105412                | start_player_action
L_104c68:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5638(A0)                | the idle count
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5636(A0)                | dimmed?
        BEQ.S   L_104cae
L_104c7a:
        MOVEQ   #0,D1
        MOVEQ   #0,D0
        BSR.W   L_1080b8                | set_display_dimmed: restored
L_104c82:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5636(A0)
        BRA.S   L_104cae
L_104c8c:
        BTST    #1,-37(A5)              | button 2
        BEQ.S   L_104cb6
L_104c94:
        BTST    #0,-37(A5)              | but not with button 1
        BNE.S   L_104cb6
L_104c9c:
        PEA     L_10a876(PC)            | the sequence to start
        LEA     L_10ad44(PC),A0         | stop_play_and_start_sequence
        MOVE.L  A0,D1
        MOVEQ   #0,D0                   | tag
        JSR     JT_post_deferred_call(%a6)
L_104cac:
        ADDQ.L  #4,A7
L_104cae:
        LEA     12(A7),A7               | the pointer's longs
        BRA.W   L_10514e

| The diagonal flag: beyond the dead zone on both axes.
L_104cb6:
        MOVEA.W -0x8000+0x0cda(A6),A0
        MOVEQ   #30,D0
        SUB.L   A0,D0
        CMP.L   -48(A5),D0
        BGE.S   L_104cd2                | y <= 30 - vy
L_104cc4:
        MOVEA.W -0x8000+0x0cda(A6),A0
        MOVEQ   #30,D0
        ADD.L   A0,D0
        CMP.L   -48(A5),D0
        BGT.S   L_104cfe                | nor y >= 30 + vy
L_104cd2:
        MOVE.W  -0x8000+0x0cdc(A6),D0
        EXT.L   D0
        MOVEQ   #30,D1
        SUB.L   D0,D1
        CMP.L   -44(A5),D1
        BGE.S   L_104cf2                | x <= 30 - vx
L_104ce2:
        MOVE.W  -0x8000+0x0cdc(A6),D0
        EXT.L   D0
        MOVEQ   #30,D1
        ADD.L   D0,D1
        CMP.L   -44(A5),D1
        BGT.S   L_104cfe                | nor x >= 30 + vx
L_104cf2:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5632(A0)
        BRA.S   L_104d06
L_104cfe:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5632(A0)

| Up: y <= 30 - vy.
L_104d06:
        MOVEA.W -0x8000+0x0cda(A6),A0
        MOVEQ   #30,D0
        SUB.L   A0,D0
        CMP.L   -48(A5),D0
        BLT.W   L_104db0
L_104d16:
        CLR.L   -(A7)                   | direction 0
        CLR.L   -(A7)                   | edge mode 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5588(A0),D0             | the top edge
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  A3,-(A7)
        PEA     1.W                     | the vertical axis
        PEA     46(A3)                  | y
        MOVEA.L -0x7fd8(A6),A0
        PEA     5604(A0)                | last vertical sign
        MOVEQ   #-1,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        LEA     5602(A0),A0
        MOVE.L  A0,D1                   | vertical end flag
        MOVEA.L -0x7fd8(A6),A0
        LEA     5594(A0),A0
        MOVE.L  A0,D0                   | vertical velocity cursor
        BSR.W   L_104ad4                | advance_axis_velocity
L_104d54:
        LEA     32(A7),A7
        TST.L   D0
        BNE.S   L_104d8c                | moved by the velocity table
L_104d5c:
        PEA     -0x8000+0x0022(A6)      | the edge-push counter
        PEA     46(A3)                  | y
        MOVEQ   #-5,D0
        MOVE.L  D0,-(A7)
        CLR.L   -(A7)                   | direction 0
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5588(A0),D0
        EXT.L   D0
        BSR.W   L_1048a4                | step_axis_with_edge
L_104d7a:
        LEA     16(A7),A7
        MOVEQ   #-5,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #0,D1
        MOVE.L  A3,D0
        BSR.W   L_10437e                | try_move_actor
L_104d8a:
        ADDQ.L  #4,A7
L_104d8c:
        MOVE.W  #1,-0x8000+0x0cf8(A6)
        CLR.W   -0x8000+0x0024(A6)
        CLR.W   24(A3)                  | facing up
        MOVE.L  6(A4),D5                | walking record 0
        PEA     -0x8000+0x0cf7(A6)
        MOVEQ   #0,D1
        LEA     -0x8000+0x0cf6(A6),A0
        MOVE.L  A0,D0
        BSR.W   L_104946                | track_direction_sequence
L_104dae:
        ADDQ.L  #4,A7

| Down: y >= 30 + vy.
L_104db0:
        MOVEA.W -0x8000+0x0cda(A6),A0
        MOVEQ   #30,D0
        ADD.L   A0,D0
        CMP.L   -48(A5),D0
        BGT.W   L_104e6c
L_104dc0:
        PEA     2.W                     | direction 2
        PEA     1.W                     | edge mode 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5592(A0),D0             | the bottom edge
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  A3,-(A7)
        PEA     1.W
        PEA     46(A3)
        MOVEA.L -0x7fd8(A6),A0
        PEA     5604(A0)
        PEA     1.W
        MOVEA.L -0x7fd8(A6),A0
        LEA     5602(A0),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5594(A0),A0
        MOVE.L  A0,D0
        BSR.W   L_104ad4                | advance_axis_velocity
L_104e02:
        LEA     32(A7),A7
        TST.L   D0
        BNE.S   L_104e2e
L_104e0a:
        PEA     -0x8000+0x0022(A6)
        PEA     46(A3)
        PEA     5.W
        PEA     2.W
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5592(A0),D0
        EXT.L   D0
        BSR.W   L_1048a4                | step_axis_with_edge
L_104e2a:
        LEA     16(A7),A7
L_104e2e:
        PEA     5.W
        MOVEQ   #0,D1
        MOVE.L  A3,D0
        BSR.W   L_10437e                | try_move_actor
L_104e3a:
        ADDQ.L  #4,A7
        MOVE.W  #1,-0x8000+0x0cf8(A6)
        MOVE.W  #2,-0x8000+0x0024(A6)
        MOVE.W  #2,24(A3)               | facing down
        MOVE.L  #144,D0
        ADD.L   6(A4),D0
        MOVE.L  D0,D5                   | walking record 2
        PEA     -0x8000+0x0cf7(A6)
        MOVEQ   #2,D1
        LEA     -0x8000+0x0cf6(A6),A0
        MOVE.L  A0,D0
        BSR.W   L_104946                | track_direction_sequence
L_104e6a:
        ADDQ.L  #4,A7

| Left: x <= 30 - vx.
L_104e6c:
        MOVE.W  -0x8000+0x0cdc(A6),D0
        EXT.L   D0
        MOVEQ   #30,D1
        SUB.L   D0,D1
        CMP.L   -44(A5),D1
        BLT.W   L_104f24
L_104e7e:
        PEA     3.W                     | direction 3
        CLR.L   -(A7)                   | edge mode 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5586(A0),D0             | the left edge
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  A3,-(A7)
        CLR.L   -(A7)                   | the horizontal axis
        PEA     44(A3)                  | x
        MOVEA.L -0x7fd8(A6),A0
        PEA     5606(A0)                | last horizontal sign
        MOVEQ   #-1,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        LEA     5603(A0),A0
        MOVE.L  A0,D1                   | horizontal end flag
        MOVEA.L -0x7fd8(A6),A0
        LEA     5598(A0),A0
        MOVE.L  A0,D0                   | horizontal velocity cursor
        BSR.W   L_104ad4                | advance_axis_velocity
L_104ebc:
        LEA     32(A7),A7
        TST.L   D0
        BNE.S   L_104ee8
L_104ec4:
        PEA     -0x8000+0x0022(A6)
        PEA     44(A3)
        MOVEQ   #-6,D0
        MOVE.L  D0,-(A7)
        PEA     3.W
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5586(A0),D0
        EXT.L   D0
        BSR.W   L_1048a4                | step_axis_with_edge
L_104ee4:
        LEA     16(A7),A7
L_104ee8:
        CLR.L   -(A7)
        MOVEQ   #-6,D1
        MOVE.L  A3,D0
        BSR.W   L_10437e                | try_move_actor
L_104ef2:
        ADDQ.L  #4,A7
        MOVE.W  #1,-0x8000+0x0cfa(A6)
        MOVE.W  #3,-0x8000+0x0026(A6)
        MOVE.W  #3,24(A3)               | facing left
        MOVE.L  #216,D0
        ADD.L   6(A4),D0
        MOVE.L  D0,D5                   | walking record 3
        PEA     -0x8000+0x0cf7(A6)
        MOVEQ   #3,D1
        LEA     -0x8000+0x0cf6(A6),A0
        MOVE.L  A0,D0
        BSR.W   L_104946                | track_direction_sequence
L_104f22:
        ADDQ.L  #4,A7

| Right: x >= 30 + vx.
L_104f24:
        MOVE.W  -0x8000+0x0cdc(A6),D0
        EXT.L   D0
        MOVEQ   #30,D1
        ADD.L   D0,D1
        CMP.L   -44(A5),D1
        BGT.W   L_104fda
L_104f36:
        PEA     1.W                     | direction 1
        PEA     1.W                     | edge mode 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5590(A0),D0             | the right edge
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  A3,-(A7)
        CLR.L   -(A7)
        PEA     44(A3)
        MOVEA.L -0x7fd8(A6),A0
        PEA     5606(A0)
        PEA     1.W
        MOVEA.L -0x7fd8(A6),A0
        LEA     5603(A0),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5598(A0),A0
        MOVE.L  A0,D0
        BSR.W   L_104ad4                | advance_axis_velocity
L_104f76:
        LEA     32(A7),A7
        TST.L   D0
        BNE.S   L_104fa2
L_104f7e:
        PEA     -0x8000+0x0022(A6)
        PEA     44(A3)
        PEA     6.W
        PEA     1.W
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5590(A0),D0
        EXT.L   D0
        BSR.W   L_1048a4                | step_axis_with_edge
L_104f9e:
        LEA     16(A7),A7
L_104fa2:
        CLR.L   -(A7)
        MOVEQ   #6,D1
        MOVE.L  A3,D0
        BSR.W   L_10437e                | try_move_actor
L_104fac:
        ADDQ.L  #4,A7
        MOVE.W  #1,-0x8000+0x0cfa(A6)
        MOVE.W  #1,-0x8000+0x0026(A6)
        MOVE.W  #1,24(A3)               | facing right
        MOVEQ   #72,D0
        ADD.L   6(A4),D0
        MOVE.L  D0,D5                   | walking record 1
        PEA     -0x8000+0x0cf7(A6)
        MOVEQ   #1,D1
        LEA     -0x8000+0x0cf6(A6),A0
        MOVE.L  A0,D0
        BSR.W   L_104946                | track_direction_sequence
L_104fd8:
        ADDQ.L  #4,A7

| A direction taken (even one undone at an edge): animate, place, recentre
| the pointer and wake the display.
L_104fda:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5088(A0)
        BEQ.S   L_105028
L_104fe4:
        MOVE.L  A2,D1
        MOVE.L  D5,D0
        JSR     JT_actor_anim_tick(%a6)
L_104fec:
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_actor_screen_offset(%a6)
L_104ff4:
        PEA     0x1e.W                  | y
        MOVEQ   #30,D1                  | x
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_drv_pt_pos(%a6)
L_105006:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5638(A0)                | the idle count
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5636(A0)
        BEQ.S   L_10505c
L_10501a:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5636(A0)
        MOVEQ   #0,D1
        MOVEQ   #0,D0                   | restored
        BRA.S   L_105058

| No step: the edge push ends and the idle count goes on.
L_105028:
        CLR.W   -0x8000+0x0022(A6)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5636(A0)                | already dimmed
        BNE.S   L_10505c
L_105036:
        MOVEA.L -0x7fd8(A6),A0
        ADDQ.W  #1,5638(A0)
        MOVEA.L -0x7fd8(A6),A0
        CMPI.W  #2880,5638(A0)
        BLE.S   L_10505c
L_10504a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5636(A0)
        MOVEQ   #0,D1
        MOVEQ   #1,D0                   | dimmed
L_105058:
        BSR.W   L_1080b8                | set_display_dimmed
L_10505c:
        TST.W   D6                      | inertia: drift back to rest
        BEQ.W   L_105134
L_105062:
        TST.W   -0x8000+0x0cf8(A6)
        BNE.S   L_1050ca
L_105068:
        TST.W   -0x8000+0x0024(A6)
        BNE.S   L_10507c
L_10506e:
        CLR.L   -(A7)                   | direction 0
        CLR.L   -(A7)                   | edge mode 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5588(A0),D0
        BRA.S   L_10508c
L_10507c:
        PEA     2.W                     | direction 2
        PEA     1.W                     | edge mode 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5592(A0),D0
L_10508c:
        EXT.L   D0
        MOVE.L  D0,-(A7)                | the edge
        MOVE.L  A3,-(A7)
        PEA     1.W                     | the vertical axis
        MOVEA.L -0x7fd8(A6),A0
        PEA     5604(A0)
        MOVEA.L -0x7fd8(A6),A0
        PEA     5602(A0)
        MOVE.L  A3,D1
        ADDI.L  #46,D1                  | y
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5594,D0
        BSR.W   L_104a4c                | drift_axis_to_rest
L_1050be:
        LEA     28(A7),A7
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_actor_screen_offset(%a6)
L_1050ca:
        TST.W   -0x8000+0x0cfa(A6)
        BNE.S   L_105134
L_1050d0:
        CMPI.W  #3,-0x8000+0x0026(A6)
        BNE.S   L_1050e8
L_1050d8:
        PEA     3.W                     | direction 3
        CLR.L   -(A7)                   | edge mode 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5586(A0),D0
        BRA.S   L_1050f8
L_1050e8:
        PEA     1.W                     | direction 1
        PEA     1.W                     | edge mode 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5590(A0),D0
L_1050f8:
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  A3,-(A7)
        CLR.L   -(A7)                   | the horizontal axis
        MOVEA.L -0x7fd8(A6),A0
        PEA     5606(A0)
        MOVEA.L -0x7fd8(A6),A0
        PEA     5603(A0)
        MOVE.L  A3,D1
        ADDI.L  #44,D1                  | x
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5598,D0
        BSR.W   L_104a4c                | drift_axis_to_rest
L_105128:
        LEA     28(A7),A7
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_actor_screen_offset(%a6)

| The walking record kept, unless an action has started meanwhile.
L_105134:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5100(A0)
        BNE.S   L_10514a
L_10513e:
        MOVE.L  A3,D0
        ADDI.L  #4,D0
        MOVEA.L D0,A0
        MOVE.L  D5,(A0)
L_10514a:
        LEA     12(A7),A7
L_10514e:
        MOVEM.L -28(A5),D4-D6/A0/A2-A4
        UNLK    A5
        RTS
