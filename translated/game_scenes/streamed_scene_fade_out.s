| scene_fade_out_handler: the end of play_streamed_scene's second file.
| Both planes fall from 63 to 0 by 1 a field; plane B's fade leaves the
| scene record's completion routine and argument (the record is the long
| at data+0x58) as the display's completion. Keeps A0.
L_10de7e:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     0x1.W                   | step
        PEA     0x2.W                   | falling
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1                  | from 63
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10dea0:
        LEA     20(A7),A7
        PEA     0x1.W
        PEA     0x2.W
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  4(A0),-(A7)             | the record's completion argument
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  (A0),-(A7)              | and routine
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10dec8:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
