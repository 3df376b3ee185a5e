| run_fullscreen_sequence: starts a full-screen sequence. D0 = the base name
| of its stream entries, D1 = plane B's picture 0; stacked: pictures 1 and
| 2, the overlay buffer, data buffers 0, 1 and 2, the descriptor (90 bytes),
| the completion routine and its argument. Fills the descriptor and makes it
| the current one (data+0x8a), sets up both slots of both planes (the current
| ones dark, the others at full weight), builds the first play's lists (four
| pictures, three colour-table buffers) and starts that play; the rest runs
| from its play handler. D0 = the start's result; keeps A0 and A1.
L_110482:
        LINK    A5,#-44                 | contexts, name buffer, the preparation's result
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A1
        MOVE.L  A1,-4(A5)               | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        LEA     122(A0),A1
        MOVE.L  A1,-8(A5)               | plane B's context
        MOVE.L  32(A5),-0x7f76(A6)      | the current descriptor
        MOVE.L  #90,-(A7)               | 90 bytes
        MOVEQ   #0,D1
        MOVE.L  -0x7f76(A6),D0
        JSR     JT_mem_fill(A6)
L_1104b8:
        ADDQ.L  #4,A7
        MOVE.L  -60(A5),D1              | the base name
        MOVEA.L -0x7f76(A6),A0
        LEA     76(A0),A0
        MOVE.L  A0,D0
        JSR     JT_string_copy(A6)
L_1104cc:
        MOVE.L  -60(A5),D1
        LEA     -40(A5),A0
        MOVE.L  A0,D0
        JSR     JT_string_copy(A6)
L_1104da:
        LEA     L_110931(PC),A0         | the first play's suffix
        MOVE.L  A0,D1
        LEA     -40(A5),A0
        MOVE.L  A0,D0
        JSR     JT_string_append(A6)
L_1104ea:
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  -56(A5),4(A0)           | picture 0
        MOVE.L  8(A5),8(A0)             | picture 1
        MOVE.L  12(A5),12(A0)           | picture 2
        CLR.W   16(A0)
        MOVE.L  16(A5),18(A0)           | the overlay buffer: slot 0
        MOVE.L  16(A5),D0
        ADDI.L  #30576,D0
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  D0,22(A0)               | slot 1
        MOVE.L  16(A5),D0
        ADDI.L  #61152,D0
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  D0,26(A0)               | slot 2
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  20(A5),30(A0)           | data buffers
        MOVE.L  24(A5),34(A0)
        MOVE.L  28(A5),38(A0)
        MOVEA.L -0x7f76(A6),A0
        CLR.W   42(A0)
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  36(A5),44(A0)           | completion
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  40(A5),48(A0)
        MOVEA.L -4(A5),A0
        MOVE.L  16(A5),4(A0)            | plane A starts at the overlay
        MOVEA.L -8(A5),A0
        MOVE.L  -56(A5),4(A0)           | plane B at picture 0
        MOVEA.L -4(A5),A0
        MOVE.L  #0xff00ff,8(A0)         | plane A's transparent colour
        JSR     JT_issue_dc_function16_all(A6)
L_110584:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_11059e:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_1105ae
L_1105aa:
        MOVEQ   #1,D0
        BRA.S   L_1105b0
L_1105ae:
        MOVEQ   #0,D0
L_1105b0:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's other LCT
        JSR     JT_write_signal_instr(A6)
L_1105be:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_1105de:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_110600:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        PEA     0x3f.W                  | weight 63
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_11061a
L_110616:
        MOVEQ   #1,D0
        BRA.S   L_11061c
L_11061a:
        MOVEQ   #0,D0
L_11061c:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_11062a:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        PEA     0x3f.W                  | weight 63
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_110644
L_110640:
        MOVEQ   #1,D0
        BRA.S   L_110646
L_110644:
        MOVEQ   #0,D0
L_110646:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_110654:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVE.L  -4(A5),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's current LCT
        JSR     JT_write_plane_image_instrs(A6)
L_110678:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVE.L  -8(A5),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's
        JSR     JT_write_plane_image_instrs(A6)
L_11069c:
        ADDQ.L  #8,A7
        PEA     0x5.W                   | plane B: DYUV
        PEA     0x3.W                   | plane A: CLUT7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_1106c2:
        ADDQ.L  #8,A7
        PEA     0x1.W                   | plane A's lines run-length coded
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_1106e4:
        ADDQ.L  #4,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVE.L  -4(A5),D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_1106fe
L_1106fa:
        MOVEQ   #1,D0
        BRA.S   L_110700
L_1106fe:
        MOVEQ   #0,D0
L_110700:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's other LCT
        JSR     JT_write_plane_image_instrs(A6)
L_11070e:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVE.L  -8(A5),D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_110728
L_110724:
        MOVEQ   #1,D0
        BRA.S   L_11072a
L_110728:
        MOVEQ   #0,D0
L_11072a:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's
        JSR     JT_write_plane_image_instrs(A6)
L_110738:
        ADDQ.L  #8,A7
        PEA     0x5.W                   | plane B: DYUV
        PEA     0x3.W                   | plane A: CLUT7
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_110750
L_11074c:
        MOVEQ   #1,D0
        BRA.S   L_110752
L_110750:
        MOVEQ   #0,D0
L_110752:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_110764:
        ADDQ.L  #8,A7
        PEA     0x1.W                   | plane A's lines run-length coded
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_110778
L_110774:
        MOVEQ   #1,D0
        BRA.S   L_11077a
L_110778:
        MOVEQ   #0,D0
L_11077a:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_11078c:
        ADDQ.L  #4,A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        PEA     0x800.W
        MOVE.L  20(A5),-(A7)            | data buffer 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5978,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_1107b6:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        PEA     0x800.W
        MOVE.L  24(A5),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #6000,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5978,D0
        JSR     JT_set_play_entry(A6)
L_1107e2:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        PEA     0x800.W
        MOVE.L  28(A5),-(A7)
        MOVEQ   #0,D1                   | the list ends
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6000,D0
        JSR     JT_set_play_entry(A6)
L_110804:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        MOVE.L  #94080,-(A7)
        MOVE.L  16(A5),-(A7)            | the overlay
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5670,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_110832:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        MOVE.L  #94080,-(A7)
        MOVE.L  -56(A5),-(A7)           | picture 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5692,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_110860:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        MOVE.L  #94080,-(A7)
        MOVE.L  8(A5),-(A7)             | picture 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5714,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_11088e:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no routine
        MOVE.L  #94080,-(A7)
        MOVE.L  12(A5),-(A7)            | picture 2
        MOVEQ   #0,D1                   | the list ends
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5714,D0
        JSR     JT_set_play_entry(A6)
L_1108b2:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)                | the data list
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5648,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_1108dc:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_1102e8(PC),A1         | the first play's end: run_fullscreen_sequence_1102e8
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6400(A0)
        BCLR    #0,-0x6e46(A6)          | the play library's option bit 8
        LEA     -40(A5),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6222,D0
        JSR     JT_prepare_stream_play(A6)
L_11090e:
        MOVE.L  D0,-44(A5)
        MOVEQ   #1,D1                   | one record
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_110924:
        MOVEM.L -52(A5),A0-A1
        UNLK    A5
        RTS
