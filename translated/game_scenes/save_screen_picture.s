| The saved-game screen's lead-in picture on plane B: the end-of-record
| handler of the picture's play. Plane B shows the DYUV picture in front of
| plane A, never transparent, and fades in; the end of the fade starts the
| screen's own play.

| save_screen_show_picture: D0 = the tag, D1 = the screen's record.
| Keeps A0, A1.
L_10d966:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -12(A5),A1
        MOVE.L  902(A1),126(A0)         | plane B's image: the picture
        JSR     JT_issue_dc_function16_all(A6)
L_10d980:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #478,80(A0)             | the signal's line
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's LCT
        JSR     JT_write_signal_instr(A6)
L_10d9a4:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_10d9c4:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0
        MOVE.L  D0,D1                   | plane B's context
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_10d9ec:
        ADDQ.L  #8,A7
        PEA     0x5.W                   | both planes DYUV
        PEA     0x5.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1          | plane A's LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_10da12:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's FCT
        MOVEQ   #1,D0                   | plane B in front
        JSR     JT_write_plane_order_instr(A6)
L_10da2e:
        PEA     0x8.W                   | never transparent, mixing off
        PEA     0x8.W
        PEA     0x1.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_transparency_instr(A6)
L_10da56:
        LEA     12(A7),A7
        PEA     0x6.W                   | plane B in, then the screen's play
        CLR.L   -(A7)
        MOVE.L  -12(A5),-(A7)
        PEA     L_10d7b8(PC)            | save_screen_start_play
        PEA     0x3f.W
        MOVEQ   #0,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_plane_fade(A6)
L_10da78:
        LEA     20(A7),A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
