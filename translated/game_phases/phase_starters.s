| The phase starters: each hands the game's buffers to one of the
| full-screen players and returns; the player and the deferred-call loop
| carry the game on. They are reached only through their addresses (posted,
| stored as play routines or handed to a player to run afterwards), so D0
| and D1 are a tag and an argument they ignore, except the saved-game
| screen's mode. GameState is the long at data+0x28, read afresh for every
| access.

| begin_picture_loading: the picture sequence that ends the program, from
| plane A's picture buffer (its two halves) and the records named here.
| Keeps D4, A0 and A2.
L_108782:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        LEA     L_108cb8(PC),A2
        MOVE.L  A2,-(A7)
        PEA     L_108cbd(PC)
        PEA     L_108cc1(PC)
        MOVEQ   #0,D4
        MOVE.L  D4,-(A7)
        LEA     L_106e46(PC),A2         | load_picture_half_buffer
        MOVE.L  A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4806(A0),-(A7)          | the picture show
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),-(A7)           | plane B's picture
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6798(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        ADDI.L  #47040,D1               | the second half of plane A's picture
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0
        BSR.W   L_107122                | load_picture_via_disc_play
L_1087e4:
        LEA     40(A7),A7
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| begin_picture_scene: the start-up's picture scene, its pictures at
| plane A's picture buffer and two places inside it. Keeps D1 and A0.
L_1087f2:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6798(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0
        ADDI.L  #61152,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 162(A0),A0
        LEA     30576(A0),A0
        MOVE.L  A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D0
        BSR.W   L_10c4ba                | play_scene_with_picture_10c4ba
L_10883c:
        LEA     16(A7),A7
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| begin_five_buffer_sequence: a five-buffer picture sequence, its third,
| fourth and fifth buffers at steps of 11760 bytes in one buffer. Keeps D4,
| A0 and A2.
L_10884a:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6802(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6798(A0),A2
        LEA     23520(A2),A2
        MOVE.L  A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6798(A0),A2
        LEA     11760(A2),A2
        MOVE.L  A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6798(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4030(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D0
        BSR.W   L_100d68                | start_five_buffer_sequence_play
L_1088aa:
        LEA     28(A7),A7
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| begin_streamed_scene_ring: the streamed scene's ring over plane A's
| picture buffer (its two halves) and plane B's. Keeps D4, A0 and A2.
L_1088b8:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4830(A0),A2
        MOVE.L  A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 166(A0),A2
        MOVE.L  A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D4
        ADDI.L  #47040,D4
        MOVE.L  D4,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 174(A0),A2
        MOVE.L  A2,D0
        BSR.W   L_10e822                | play_streamed_scene_ring
L_1088fa:
        LEA     12(A7),A7
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| begin_sequence_scene: the sequence named here, then the streamed scene's
| ring. The signal instruction goes on line 478. Keeps D4, A0 and A2.
L_108908:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #478,80(A0)
        PEA     0x1.W
        MOVEQ   #0,D4
        MOVE.L  D4,-(A7)
        MOVE.L  D4,-(A7)
        LEA     L_1088b8(PC),A2         | begin_streamed_scene_ring
        MOVE.L  A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        LEA     L_108cc7(PC),A2
        MOVE.L  A2,D0
        JSR     JT_play_scene_110b50(A6)
L_108944:
        LEA     20(A7),A7
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| enter_saved_game_screen: D1 = the screen's mode (its low word). Sound at
| full volume, then the saved-game screen over the game's buffers. Keeps
| D4, D5 and A0.
L_108952:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        ANDI.W  #0xfeff,-0x6e46(A6)     | the play library's first option off
        MOVEQ   #0,D4
        MOVE.L  D4,D1                   | no attenuation
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D5
        MOVE.L  D5,D0                   | the audio path
        JSR     JT_drv_sc_atten(A6)
L_108972:
        MOVE.W  -14(A5),D4              | the mode: our argument's low word
        EXT.L   D4
        MOVE.L  D4,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4792(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5084(A0),D5
        ADDI.L  #23520,D5
        MOVE.L  D5,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6798(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5084(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4796(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)
        MOVE.L  4830(A0),D1
        MOVE.L  162(A0),D0
        BSR.W   L_10db24                | run_saved_game_screen
L_1089c6:
        LEA     32(A7),A7
        MOVEM.L -12(A5),D4-D5/A0
        UNLK    A5
        RTS
