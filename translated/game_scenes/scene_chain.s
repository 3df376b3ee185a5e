| The scene chain after the ring scene: two two-file scenes through
| play_streamed_scene, both in the scene record at GameState+6802 and the
| same plane buffers (B = GameState+162: three ring buffers at B, B+30576
| and B+61152), then end_scene_chain's third scene. Each link is the
| completion of the scene before it.

| continue_scene_chain: the second scene, completed by end_scene_chain with
| 1; a stop from now on leads to enter_saved_game_screen with 1. Keeps A0,
| A1.
L_10e484:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6802(A0),-(A7)          | the scene record
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D0,-(A7)                | no trigger handler
        PEA     0x1.W
        PEA     L_10de06(PC)            | then: end_scene_chain with 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),-(A7)          | the data buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0
        ADDI.L  #61152,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 162(A0),A0
        PEA     30576(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D1
        LEA     L_10eb9b(PC),A0         | the second scene
        MOVE.L  A0,D0
        BSR.W   L_10e0e2                | play_streamed_scene
L_10e4e8:
        LEA     40(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_108952(PC),A1         | a stop's successor: enter_saved_game_screen
        MOVE.L  A1,9828(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #1,9832(A0)             | with 1
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| start_scene_chain: the completion of the ring scene: the first scene,
| whose second file sets the display modes on its trigger, completed by
| continue_scene_chain. Keeps A0.
L_10e50e:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6802(A0),-(A7)          | the scene record
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        PEA     L_10ded6(PC)            | trigger: scene_display_modes_handler
        MOVE.L  D0,-(A7)
        PEA     L_10e484(PC)            | then: continue_scene_chain with 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0
        ADDI.L  #61152,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 162(A0),A0
        PEA     30576(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D1
        LEA     L_10eb9f(PC),A0         | the first scene
        MOVE.L  A0,D0
        BSR.W   L_10e0e2                | play_streamed_scene
L_10e572:
        LEA     40(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
