| start_disc_play_for_scene: the scene's main record played from stream 0
| into the game's buffers: four video fills, the sound buffer, and three
| data fills (the scene's resource tree first). Its play handler is
| load_scene_sequence; the handler's argument is left as the last play
| left it. No result is looked at. Keeps D4, A0-A2.
L_1089d4:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0-A2,-(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        MOVE.L  #46080,-(A7)
        MOVEA.L -0x7fd8(A6),A2
        MOVEA.L 6954(A2),A1
        MOVE.L  A1,-(A7)
        MOVEQ   #0,D1                   | the list's last
        MOVE.L  -0x7fd8(A6),D4
        ADDI.L  #5780,D4
        MOVE.L  D4,D0
        JSR     JT_set_play_entry(A6)
L_108a02:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        PEA     0x800.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4868(A0),-(A7)
        MOVE.L  -0x7fd8(A6),D4
        ADDI.L  #5978,D4
        MOVE.L  D4,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5956(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_108a30:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        MOVE.L  #36864,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5084(A0),-(A7)
        MOVE.L  -0x7fd8(A6),D4
        ADDI.L  #6000,D4
        MOVE.L  D4,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5978(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_108a60:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        PEA     0x5000.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6974(A0),-(A7)
        MOVEQ   #0,D1                   | the list's last
        MOVEA.L -0x7fd8(A6),A0
        LEA     6000(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_108a84:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        PEA     0x930.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  7842(A0),-(A7)
        MOVE.L  -0x7fd8(A6),D4
        ADDI.L  #5670,D4
        MOVE.L  D4,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5648(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_108ab2:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        PEA     0x1260.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5110(A0),-(A7)
        MOVE.L  -0x7fd8(A6),D4
        ADDI.L  #5692,D4
        MOVE.L  D4,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5670(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_108ae0:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        PEA     0x930.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5624(A0),-(A7)
        MOVE.L  -0x7fd8(A6),D4
        ADDI.L  #5714,D4
        MOVE.L  D4,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5692(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_108b0e:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        PEA     0x930.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  7846(A0),-(A7)
        MOVEQ   #0,D1                   | the list's last
        MOVEA.L -0x7fd8(A6),A0
        LEA     5714(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_108b32:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)                | the data list
        MOVEA.L -0x7fd8(A6),A0
        PEA     5780(A0)                | the sound list
        MOVE.L  -0x7fd8(A6),D4
        ADDI.L  #5648,D4
        MOVE.L  D4,D1                   | the video list
        MOVEA.L -0x7fd8(A6),A0
        LEA     6176(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_request(A6)
L_108b60:
        ADDQ.L  #8,A7
        ANDI.W  #0xfeff,-0x6e46(A6)     | the play library's first option off
        LEA     L_108ccb(PC),A1         | the scene's main record
        MOVE.L  A1,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     6188(A0),A1             | stream file 0
        MOVE.L  A1,D0
        JSR     JT_prepare_stream_play(A6)
L_108b7c:
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_108550(PC),A1         | load_scene_sequence
        MOVE.L  A1,6396(A0)             | the play handler
        MOVEQ   #1,D1                   | one record
        MOVEA.L -0x7fd8(A6),A0
        LEA     6176(A0),A1
        MOVE.L  A1,D0
        JSR     JT_start_stream_play(A6)
L_108b98:
        MOVEM.L -16(A5),D4/A0-A2
        UNLK    A5
        RTS
