| The start of a zone scene: the four buffers its caller hands over go into
| the scene's record at GameState+9864, and one record of the zone scene's
| entry of the first stream file plays into them: two pictures of 94080
| bytes and two data blocks of 2048, with play_handler_10bd1a to follow.

| start_scene_play_10bd1a(picture 1, data 1, picture 2, data 2): the
| result of start_stream_play. Keeps D4 and A0-A4.
L_10c01c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0-A4,-(A7)
        MOVEA.L D0,A2                   | picture 1
        MOVEA.L D1,A3                   | data 1
        MOVEA.L 8(A5),A4                | picture 2
        MOVE.L  12(A5),D4               | data 2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A2,9864(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A3,9868(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A4,9876(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D4,9880(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A2,9888(A0)             | image reference A: picture 1,
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #384,9898(A0)           | 384 bytes a line,
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #240,9900(A0)           | 240 lines
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A4,9928(A0)             | image reference B: picture 2,
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #252,9938(A0)           | 252 bytes a line
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #2048,-(A7)
        MOVE.L  A3,-(A7)
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5978,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_10c0a2:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     2048.W
        MOVE.L  D4,-(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5978,D0
        JSR     JT_set_play_entry(A6)
L_10c0c0:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10c0ea:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  A4,-(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_10c10a:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)                | data list
        CLR.L   -(A7)                   | no audio
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5648,D1                | video list
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10c132:
        ADDQ.L  #8,A7
        LEA     L_10bd1a(PC),A0         | play_handler_10bd1a
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A0,6396(A1)
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #9864,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6400(A0)             | with the scene's record
        LEA     L_10c194(PC),A0         | the zone scene's entry
        MOVE.L  A0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6188,D0
        JSR     JT_prepare_stream_play(A6)
L_10c166:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10c176:
        MOVEM.L -24(A5),D4/A0-A4
        UNLK    A5
        RTS
