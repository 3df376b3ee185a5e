| A five-buffer picture sequence: one play of the stream file delivers five
| pictures and a palette record, the first two go on the planes, and a
| second play, a ring of three video buffers, carries the step chain of
| sequence_steps.s. GameState is the long at data+0x28, read afresh for
| every access; plane A's current table set is word GameState+12, plane B's
| word +14 (the FCT and LCT ids at +16/+20 + 8i and +32/+36 + 8j).

| sequence_play_handler: at the first play's first end of record passed on:
| colours 0-127 from the palette record, the video list made a ring of three
| buffers (no audio or data list), the second play's one-shot handlers armed
| (end of record: sequence_end_fade_out, trigger: sequence_fade_in_plane_b),
| the follow-up routine changed, the second play started, plane A faded in
| by 2 per field, the skip state set and the pointer recentred. D0 = tag,
| D1 = the sequence record. D0 = pointer_object_recentre's result. Keeps D1,
| A0 and A1.
L_100b6c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -12(A5),A1
        MOVE.L  36(A1),D0
        ADDQ.L  #4,D0                   | past the palette record's header
        MOVE.L  D0,-(A7)
        PEA     0x80.W                  | 128 colours
        CLR.L   -(A7)                   | from colour 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | video path
        BSR.W   L_102672                | load_palette_entries
L_100bba:
        LEA     16(A7),A7
        MOVEA.L -12(A5),A1              | +5648 -> +5670: ring buffer 1
        MOVE.L  12(A1),-(A7)
        MOVE.L  -0x6946(A6),D0          | the filled-buffer routine (data+0x16BA)
        MOVE.L  D0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A1
        MOVE.L  12(A1),-(A7)
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_100bf2:
        LEA     16(A7),A7
        MOVEA.L -12(A5),A1              | +5670 -> +5692: ring buffer 2
        MOVE.L  16(A1),-(A7)
        MOVE.L  -0x6946(A6),D0
        MOVE.L  D0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A1
        MOVE.L  16(A1),-(A7)
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_100c2a:
        LEA     16(A7),A7
        MOVEA.L -12(A5),A1              | +5692 -> +5648: picture 1, closing the ring
        MOVE.L  8(A1),-(A7)
        MOVE.L  -0x6946(A6),D0
        MOVE.L  D0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A1
        MOVE.L  8(A1),-(A7)
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_100c62:
        LEA     16(A7),A7
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | no data list
        MOVE.L  D0,-(A7)                | no audio list
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1                | the video ring
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0                | the play request
        JSR     JT_set_play_request(A6)
L_100c84:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_100918(PC),A1         | end of record: sequence_end_fade_out
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -12(A5),6400(A0)
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_100b24(PC),A1         | trigger: sequence_fade_in_plane_b
        MOVE.L  A1,6404(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -12(A5),6408(A0)
        MOVEA.L -12(A5),A0
        LEA     L_108908(PC),A1         | the follow-up routine from now on
        MOVE.L  A1,40(A0)
        LEA     L_1010d2(PC),A0         | the second play's entry
        MOVE.L  A0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6222,D0                | the stream file
        JSR     JT_prepare_stream_play(A6)
L_100cd2:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_100ce2:
        MOVEQ   #0,D0                   | until a signal
        JSR     JT_sys_f_sleep(A6)
L_100ce8:
        MOVEQ   #1,D0                   | the rest of the slice
        JSR     JT_sys_f_sleep(A6)
L_100cee:
        PEA     0x2.W                   | step
        CLR.L   -(A7)                   | direction: up
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)
        PEA     0x3f.W                  | to 63
        MOVEQ   #0,D1                   | from 0
        MOVEA.L -12(A5),A1
        MOVE.L  (A1),D0                 | plane A
        JSR     JT_start_plane_fade(A6)
L_100d08:
        LEA     20(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   9824(A0)                | the skip state
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,9826(A0)
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_1088b8(PC),A1
        MOVE.L  A1,9828(A0)
        CLR.L   -(A7)                   | value 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | key: the input object
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0                | the cursor object
        JSR     JT_pointer_object_update_item(A6)
L_100d40:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_recentre(A6)
L_100d4e:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0
        LEA     -0x7010(A6),A1          | data+0x0FF0
        MOVE.L  A1,26(A0)
        MOVEM.L -8(A5),A0/A1
        UNLK    A5
        RTS

| start_five_buffer_sequence_play: D0 = picture 2, D1 = picture 3, stacked
| picture 4, picture 5, picture 1, ring buffers 1 and 2, the palette record
| buffer and the sequence record. Fills the record, puts picture 1 on plane
| A and picture 2 on plane B, both invisible, with signal instructions in
| both of plane B's line tables, and plays the first entry into the five
| pictures and the palette record; sequence_play_handler runs at its end of
| record. Sleeps until a signal and gives up the slice. D0 = the last
| sleep's result. Keeps D4-D7 and A0-A4.
L_100d68:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0-A4,-(A7)
        MOVE.L  -44(A5),D4              | picture 2
        MOVE.L  -40(A5),D5              | picture 3
        MOVE.L  8(A5),D6                | picture 4
        MOVE.L  12(A5),D7               | picture 5
        MOVEA.L 16(A5),A2               | picture 1
        MOVEA.L 20(A5),A3               | ring buffer 1
        PEA     0x2c.W
        MOVEQ   #0,D1
        MOVE.L  32(A5),D0               | the record, cleared
        JSR     JT_mem_fill(A6)
L_100d96:
        ADDQ.L  #4,A7
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #82,D0
        MOVEA.L 32(A5),A0
        MOVE.L  D0,(A0)                 | plane A's context
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #122,D0
        MOVEA.L 32(A5),A0
        MOVE.L  D0,4(A0)                | plane B's
        MOVEA.L 32(A5),A0
        MOVE.L  D4,20(A0)
        MOVEA.L 32(A5),A0
        MOVE.L  D5,24(A0)
        MOVEA.L 32(A5),A0
        MOVE.L  D6,28(A0)
        MOVEA.L 32(A5),A0
        MOVE.L  D7,32(A0)
        MOVEA.L 32(A5),A0
        MOVE.L  A2,8(A0)
        MOVEA.L 32(A5),A0
        MOVE.L  A3,12(A0)
        MOVEA.L 32(A5),A0
        MOVE.L  24(A5),16(A0)           | ring buffer 2
        MOVEA.L 32(A5),A0
        MOVE.L  28(A5),36(A0)           | palette record buffer
        LEA     L_1088b8(PC),A1
        MOVEA.L 32(A5),A0
        MOVE.L  A1,40(A0)               | the follow-up routine
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   90(A0)                  | plane A: transparent colour 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A2,86(A0)               | plane A shows picture 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D4,126(A0)              | plane B picture 2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #0,100(A0)              | both weights 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #0,140(A0)
        JSR     JT_issue_dc_function16_all(A6)
L_100e3a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #2,80(A0)               | the signal instruction's line offset
        MOVEQ   #1,D1                   | signal
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_100e5e:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_100e6e
L_100e6a:
        MOVEQ   #1,D0                   | plane B's other set
        BRA.S   L_100e70
L_100e6e:
        MOVEQ   #0,D0
L_100e70:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | its LCT
        JSR     JT_write_signal_instr(A6)
L_100e7e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's current FCT
        MOVEQ   #0,D0                   | order 0
        JSR     JT_write_plane_order_instr(A6)
L_100e98:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_100eb8:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_100eda:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVEA.L 32(A5),A0
        MOVE.L  (A0),D1                 | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_100f00:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEA.L 32(A5),A0
        MOVE.L  4(A0),D1                | plane B's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_100f28:
        ADDQ.L  #8,A7
        PEA     0x5.W                   | plane B's coding
        PEA     0x3.W                   | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1          | plane A's current LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_100f4e:
        ADDQ.L  #8,A7
        PEA     0x1.W                   | mode 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_100f70:
        ADDQ.L  #4,A7
        CLR.L   -(A7)                   | +5956, alone: the palette record
        CLR.L   -(A7)
        PEA     0x800.W
        MOVE.L  28(A5),-(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_100f8e:
        LEA     16(A7),A7
        MOVE.L  A2,-(A7)                | +5648 -> +5670: picture 1
        MOVE.L  -0x6946(A6),-(A7)       | the filled-buffer routine (data+0x16BA)
        MOVE.L  #94080,-(A7)
        MOVE.L  16(A5),-(A7)
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_100fba:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | +5670 -> +5692: picture 2
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  -44(A5),-(A7)
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_100fe4:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | +5692 -> +5714: picture 3
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  -40(A5),-(A7)
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5714,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_10100e:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | +5714 -> +5736: picture 4
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  8(A5),-(A7)
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5736,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5714,D0
        JSR     JT_set_play_entry(A6)
L_101038:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | +5736, the last: picture 5
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  D7,-(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5736,D0
        JSR     JT_set_play_entry(A6)
L_101058:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     5956(A0),A0
        MOVE.L  A0,-(A7)                | the data list
        CLR.L   -(A7)                   | no audio list
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1                | the video list
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_101080:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_100b6c(PC),A1         | end of record: sequence_play_handler
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A5),6400(A0)
        LEA     L_1010d6(PC),A0         | the first play's entry
        MOVE.L  A0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6222,D0
        JSR     JT_prepare_stream_play(A6)
L_1010ac:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_1010bc:
        MOVEQ   #0,D0
        JSR     JT_sys_f_sleep(A6)
L_1010c2:
        MOVEQ   #1,D0
        JSR     JT_sys_f_sleep(A6)
L_1010c8:
        MOVEM.L -36(A5),D4-D7/A0-A4
        UNLK    A5
        RTS
