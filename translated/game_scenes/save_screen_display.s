| The saved-game screen's display: plane A (the screen picture, CLUT8) in
| front of plane B (DYUV), both weights 0, the pointer on the centre of the
| screen's fourth box, and plane A's fade-in, which activates the screen.

| draw_save_screen: D1 = the fade's completion argument (the record); the
| record itself is the long at data+0x48. The box's centre is worked out
| afresh for every use, each half difference rounded towards zero. Keeps A0.
L_10d332:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fb8(A6),A0
        MOVEA.L 20(A0),A0
        MOVE.L  A0,-(A7)                | the box table: -16(A5)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's FCT
        MOVEQ   #0,D0                   | plane A in front
        JSR     JT_write_plane_order_instr(A6)
L_10d35e:
        JSR     JT_issue_dc_function16_all(A6)
L_10d362:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's LCT
        JSR     JT_write_signal_instr(A6)
L_10d37c:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_10d38c
L_10d388:
        MOVEQ   #1,D0
        BRA.S   L_10d38e
L_10d38c:
        MOVEQ   #0,D0
L_10d38e:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's other LCT
        JSR     JT_write_signal_instr(A6)
L_10d39c:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's LCT
        JSR     JT_write_plane_weight_instr(A6)
L_10d3bc:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's LCT
        JSR     JT_write_plane_weight_instr(A6)
L_10d3de:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0
        MOVE.L  D0,D1                   | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_10d406:
        ADDQ.L  #8,A7
        PEA     0x5.W                   | plane B DYUV
        PEA     0x1.W                   | plane A CLUT8
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_10d42c:
        ADDQ.L  #8,A7
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_10d44c:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1
        MOVEQ   #0,D0
        JSR     JT_write_plane_order_instr(A6)
L_10d468:
        PEA     0x800.W                 | the progress block's head cleared
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6908(A0),D0
        JSR     JT_mem_fill(A6)
L_10d47a:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5006(A0)
        MOVEA.L -16(A5),A0              | the box
        MOVE.W  378(A0),D0
        EXT.L   D0
        MOVE.W  374(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        TST.L   D0
        BGE.S   L_10d49a
L_10d498:
        ADDQ.L  #1,D0
L_10d49a:
        ASR.L   #1,D0
        MOVEA.L -16(A5),A0
        MOVE.W  374(A0),D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.L  D0,-(A7)                | the centre's y
        MOVEA.L -16(A5),A0              | the box
        MOVE.W  376(A0),D0
        EXT.L   D0
        MOVE.W  372(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        TST.L   D0
        BGE.S   L_10d4c2
L_10d4c0:
        ADDQ.L  #1,D0
L_10d4c2:
        ASR.L   #1,D0
        MOVEA.L -16(A5),A0
        MOVE.W  372(A0),D1
        EXT.L   D1
        ADD.L   D0,D1                   | its x
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0                | the cursor object
        JSR     JT_pointer_object_set_position(A6)
L_10d4dc:
        MOVEA.L -16(A5),A0              | the box
        MOVE.W  376(A0),D0
        EXT.L   D0
        MOVE.W  372(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        TST.L   D0
        BGE.S   L_10d4f4
L_10d4f2:
        ADDQ.L  #1,D0                   | towards zero
L_10d4f4:
        ASR.L   #1,D0
        ADD.W   372(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0               | the cursor's private block
        MOVE.W  D0,98(A0)          | x
        MOVEA.L -16(A5),A0              | the box
        MOVE.W  378(A0),D0
        EXT.L   D0
        MOVE.W  374(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        TST.L   D0
        BGE.S   L_10d522
L_10d520:
        ADDQ.L  #1,D0                   | towards zero
L_10d522:
        ASR.L   #1,D0
        ADD.W   374(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0               | the cursor's private block
        MOVE.W  D0,100(A0)          | y
        MOVEA.L -16(A5),A0              | the box
        MOVE.W  376(A0),D0
        EXT.L   D0
        MOVE.W  372(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        TST.L   D0
        BGE.S   L_10d550
L_10d54e:
        ADDQ.L  #1,D0                   | towards zero
L_10d550:
        ASR.L   #1,D0
        ADD.W   372(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0               | the cursor's private block
        MOVE.W  D0,22(A0)          | x, where the pointer comes back to
        MOVEA.L -16(A5),A0              | the box
        MOVE.W  378(A0),D0
        EXT.L   D0
        MOVE.W  374(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        TST.L   D0
        BGE.S   L_10d57e
L_10d57c:
        ADDQ.L  #1,D0
L_10d57e:
        ASR.L   #1,D0
        ADD.W   374(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  D0,24(A0)               | y
        PEA     0x3.W                   | plane A in, then the screen active
        PEA     0x0.W
        MOVE.L  -8(A5),-(A7)
        PEA     L_10d198(PC)            | save_screen_activate
        PEA     0x3f.W
        MOVEQ   #0,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_plane_fade(A6)
L_10d5b4:
        ADDA.L  #24,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
