| The stages of a full-screen sequence after its first play. Each reaches
| the current descriptor through data+0x8a: +4, +8, +12 plane B's three
| pictures and +16 the index of the one shown; +18 the overlay buffer and
| +22, +26 its second and third slots; +30, +34, +38 the data buffers
| (colour tables at +4 in each) and +42 the index of the current one; +52
| the plane swap record of the third play; +76 the base name. A field wait
| asks Ev$Wait for the field event (GameState+182) with the range 1 to 1
| and asks again until the answer is 1.

| run_fullscreen_sequence_10ff92: the second play's end. Both planes go to
| DYUV pictures in the slots not on view (the overlay buffer on plane A,
| picture 2 on plane B, plane B in front), made current at the next field;
| then the third play (the base name and the suffix at 0x11092e) runs into a
| ring of the two buffers, each filled buffer cross-fading the planes, and
| its end runs seq_fade_out_and_complete. D0 = the start's result; keeps A0
| and A1.
L_10ff92:
        LINK    A5,#-44                 | contexts, swap record, name buffer
        MOVEM.L A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A1
        MOVE.L  A1,-4(A5)               | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        LEA     122(A0),A1
        MOVE.L  A1,-8(A5)               | plane B's context
        MOVEA.L -0x7f76(A6),A0
        LEA     52(A0),A1
        MOVE.L  A1,-12(A5)              | the plane swap record
        MOVEA.L -0x7f76(A6),A0
        LEA     76(A0),A0
        MOVE.L  A0,D1                   | the base name
        LEA     -44(A5),A0
        MOVE.L  A0,D0
        JSR     JT_string_copy(A6)
L_10ffd2:
        LEA     L_11092e(PC),A0         | the third play's suffix
        MOVE.L  A0,D1
        LEA     -44(A5),A0
        MOVE.L  A0,D0
        JSR     JT_string_append(A6)
L_10ffe2:
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  -4(A5),52(A0)
        MOVE.L  -8(A5),56(A0)
        MOVE.W  #1,60(A0)               | plane B on view
        MOVEA.L -4(A5),A1
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  18(A0),4(A1)            | plane A: the overlay buffer
        MOVEA.L -8(A5),A1
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  12(A0),4(A1)            | plane B: picture 2
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVE.L  -4(A5),D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_11002c
L_110028:
        MOVEQ   #1,D0
        BRA.S   L_11002e
L_11002c:
        MOVEQ   #0,D0
L_11002e:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's other LCT
        JSR     JT_write_plane_image_instrs(A6)
L_11003c:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVE.L  -8(A5),D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_110056
L_110052:
        MOVEQ   #1,D0
        BRA.S   L_110058
L_110056:
        MOVEQ   #0,D0
L_110058:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's other LCT
        JSR     JT_write_plane_image_instrs(A6)
L_110066:
        ADDQ.L  #8,A7
        MOVE.L  #5,-(A7)                | both planes DYUV
        PEA     0x5.W
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_110080
L_11007c:
        MOVEQ   #1,D0
        BRA.S   L_110082
L_110080:
        MOVEQ   #0,D0
L_110082:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_110094:
        ADDQ.L  #8,A7
        CLR.L   -(A7)                   | no run-length lines
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_1100a6
L_1100a2:
        MOVEQ   #1,D0
        BRA.S   L_1100a8
L_1100a6:
        MOVEQ   #0,D0
L_1100a8:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's other FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_1100ba:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_1100ca
L_1100c6:
        MOVEQ   #1,D0
        BRA.S   L_1100cc
L_1100ca:
        MOVEQ   #0,D0
L_1100cc:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1
        MOVEQ   #1,D0                   | plane B in front
        JSR     JT_write_plane_order_instr(A6)
L_1100dc:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_1100ee:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_1100dc
L_1100f6:
        MOVE.L  -0x7fd8(A6),D0
        BSR.W   L_113af4                | setup_display_modes: the slots just written are shown
L_1100fe:
        MOVE.L  -12(A5),-(A7)
        PEA     L_1109ce(PC)            | plane_swap_crossfade_entry
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  18(A0),-(A7)            | the overlay buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5670,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_110130:
        LEA     16(A7),A7
        MOVE.L  -12(A5),-(A7)
        PEA     L_1109ce(PC)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  12(A0),-(A7)            | picture 2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5648,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_110166:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | no data list
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5648,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_11018a:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_10ff04(PC),A1         | the third play's end: seq_fade_out_and_complete
        MOVE.L  A1,6396(A0)
        CLR.L   6400(A0)
        LEA     -44(A5),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6222,D0
        JSR     JT_prepare_stream_play(A6)
L_1101b2:
        MOVEQ   #1,D1                   | one record
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_1101c4:
        MOVEM.L -52(A5),A0-A1
        UNLK    A5
        RTS

| seq_request_switch: the second play's trigger handler; asks for the next
| picture switch (data+0x56), which the next filled overlay slot carries
| out. Changes no register.
L_1101ce:
        LINK    A5,#0
        MOVE.W  #1,-0x7faa(A6)
        UNLK    A5
        RTS
        .word   0x4e71, 0x4e71              | filler up to the next routine
| run_fullscreen_sequence_1101e0: the picture switch. Plane B's next
| picture and the next colour table go into the slots not on view; at the
| next field those become current, and the trigger handler is armed again.
| D0 = the slot switch's result; keeps A0 and A1.
L_1101e0:
        LINK    A5,#0
        MOVEM.L A0-A1,-(A7)
        MOVEA.L -0x7f76(A6),A0
        ADDQ.W  #1,16(A0)               | the next picture
        MOVEA.L -0x7f76(A6),A0
        ADDQ.W  #1,42(A0)               | the next colour table
        MOVEA.L -0x7f76(A6),A0
        MOVE.W  16(A0),D0
        EXT.L   D0
        ASL.L   #2,D0
        MOVEA.L -0x7fd8(A6),A1
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  4(A0,D0.L),126(A1)      | plane B's display start
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #122,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_110232
L_11022e:
        MOVEQ   #1,D0
        BRA.S   L_110234
L_110232:
        MOVEQ   #0,D0
L_110234:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's other LCT
        JSR     JT_write_plane_image_instrs(A6)
L_110242:
        ADDQ.L  #8,A7
        MOVEA.L -0x7f76(A6),A0
        MOVE.W  42(A0),D0
        EXT.L   D0
        ASL.L   #2,D0
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  30(A0,D0.L),D0
        ADDQ.L  #4,D0                   | its colour table
        MOVE.L  D0,-(A7)
        PEA     0x80.W                  | 128 colours
        CLR.L   -(A7)                   | from 0
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_110270
L_11026c:
        MOVEQ   #1,D0
        BRA.S   L_110272
L_110270:
        MOVEQ   #0,D0
L_110272:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),D0          | plane B's other FCT
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_11028c
L_110288:
        MOVEQ   #1,D0
        BRA.S   L_11028e
L_11028c:
        MOVEQ   #0,D0
L_11028e:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's other FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_load_palette_entries(A6)
L_1102a4:
        LEA     16(A7),A7
L_1102a8:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_1102ba:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_1102a8
L_1102c2:
        MOVE.L  -0x7fd8(A6),D0
        BSR.W   L_113af4                | setup_display_modes
L_1102ca:
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_1101ce(PC),A1         | seq_request_switch
        MOVE.L  A1,6404(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6408(A0)
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| run_fullscreen_sequence_1102e8: the first play's end. The first colour
| table into both planes' current FCTs, the second play (the base name
| alone) into a ring of the overlay buffer's three slots, each shown on
| plane A as it fills, its trigger and end handlers, and both planes faded
| in by 1 per field. D0 = the last fade's result; keeps A0 and A1.
L_1102e8:
        LINK    A5,#0
        MOVEM.L A0-A1,-(A7)
        MOVEA.L -0x7f76(A6),A0
        MOVE.W  42(A0),D0
        EXT.L   D0
        ASL.L   #2,D0
        MOVE.L  30(A0,D0.L),D0
        ADDQ.L  #4,D0                   | the current colour table
        MOVE.L  D0,-(A7)
        MOVE.L  #128,-(A7)              | 128 colours
        CLR.L   -(A7)                   | from 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),D0          | plane B's current FCT
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_load_palette_entries(A6)
L_110342:
        LEA     16(A7),A7
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  22(A0),-(A7)
        PEA     L_10e580(PC)            | seq_show_overlay_slot
        MOVE.L  #94080,-(A7)
        MOVE.L  22(A0),-(A7)            | slot 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5670,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_110378:
        LEA     16(A7),A7
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  26(A0),-(A7)
        PEA     L_10e580(PC)
        MOVE.L  #94080,-(A7)
        MOVE.L  26(A0),-(A7)            | slot 2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5692,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_1103ae:
        LEA     16(A7),A7
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  18(A0),-(A7)
        PEA     L_10e580(PC)
        MOVE.L  #94080,-(A7)
        MOVE.L  18(A0),-(A7)            | slot 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5648,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_1103e4:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_1101ce(PC),A1         | trigger: seq_request_switch
        MOVE.L  A1,6404(A0)
        CLR.L   6408(A0)
        LEA     L_10ff92(PC),A1         | end: run_fullscreen_sequence_10ff92
        MOVE.L  A1,6396(A0)
        CLR.L   6400(A0)
        MOVEA.L -0x7f76(A6),A0
        LEA     76(A0),A0
        MOVE.L  A0,D1                   | the base name alone
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6222,D0
        JSR     JT_prepare_stream_play(A6)
L_11041e:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_110430:
        PEA     0x1.W                   | step
        CLR.L   -(A7)                   | up
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion
        PEA     0x3f.W                  | to 63
        MOVEQ   #0,D1                   | from 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #82,D0
        JSR     JT_start_plane_fade(A6)
L_110450:
        LEA     20(A7),A7
        PEA     0x1.W                   | step
        CLR.L   -(A7)                   | up
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion
        PEA     0x3f.W                  | to 63
        MOVEQ   #0,D1                   | from 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #122,D0
        JSR     JT_start_plane_fade(A6)
L_110474:
        LEA     20(A7),A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

