| Picture scenes: a scene started in three plays chained by play control.
| The first loads the second stream file's directory with both planes
| showing two given pictures at weight 0; the second plays the scene's data
| sector and its two pictures; the third loads the palette caught in that
| sector and plays a ring of three picture buffers, shown as they fill,
| fading plane A in and cross-fading to plane B at the play's trigger
| sector. The scene's 44-byte record (its planes, the pictures and ring
| buffers, the data buffer at +36) is the argument of each step. GameState
| is the long at data+0x28. The handlers lie in the module's own words, so
| their D0 and D1 are a tag and the record.

| scene_trigger_fade_10c198: the ring play's trigger handler. Unless a
| stop is pending, plane A fades out while plane B fades in, one step a
| field, with no completion. Keeps A0 and A5.
L_10c198:
        MOVEM.L D0-D1/A0/A5,-(A7)
        LEA     16(A7),A5               | above the saved registers
        MOVEA.L -0x7fd8(A6),A0
        TST.W   9824(A0)                | a stop pending
        BNE.S   L_10c1c8
L_10c1aa:
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)
        PEA     1.W                     | one weight step a field
        MOVEA.L -12(A5),A0              | the record
        MOVE.L  4(A0),D1                | plane B's context
        MOVEA.L -12(A5),A0
        MOVE.L  (A0),D0                 | plane A's context
        JSR     JT_fade_both_planes(A6)
L_10c1c4:
        LEA     12(A7),A7
L_10c1c8:
        LEA     8(A7),A7                | the saved D0 and D1
        MOVEM.L (A7)+,A0/A5
        RTS

| start_scene_play_10c198: the end-of-record handler of the pictures' play.
| Loads the 128 colours that follow the data sector's first long into both
| of plane A's current tables' neighbours, plays the ring entry into the
| three buffers (each shown as it fills), with the module's ring handler to
| follow and the trigger fade, fades plane A in, marks the play skippable
| with the ring scene as its successor, and gives the pointer back with the
| screen's pointer data. Keeps A0, A1 and A5.
L_10c1d2:
        MOVEM.L D0-D1/A0-A1/A5,-(A7)
        LEA     20(A7),A5               | above the saved registers
        MOVEA.L -16(A5),A0              | the record
        MOVE.L  36(A0),D0
        ADDQ.L  #4,D0                   | the palette in the data sector
        MOVE.L  D0,-(A7)
        PEA     128.W
        CLR.L   -(A7)                   | from colour 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_load_palette_entries(A6)
L_10c220:
        LEA     16(A7),A7
        MOVEA.L -16(A5),A0
        MOVE.L  12(A0),-(A7)            | the buffer, as the callback's value
        LEA     L_10e580(PC),A1         | show_filled_video_buffer
        MOVE.L  A1,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -16(A5),A0
        MOVE.L  12(A0),-(A7)            | the ring's first buffer
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10c258:
        LEA     16(A7),A7
        MOVEA.L -16(A5),A0
        MOVE.L  16(A0),-(A7)
        LEA     L_10e580(PC),A1
        MOVE.L  A1,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -16(A5),A0
        MOVE.L  16(A0),-(A7)            | the second
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_10c290:
        LEA     16(A7),A7
        MOVEA.L -16(A5),A0
        MOVE.L  8(A0),-(A7)
        LEA     L_10e580(PC),A1
        MOVE.L  A1,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -16(A5),A0
        MOVE.L  8(A0),-(A7)             | plane A's picture, back to the first
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_10c2c8:
        LEA     16(A7),A7
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | no data list
        MOVE.L  D0,-(A7)                | no audio list
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1                | the ring as the video list
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10c2ea:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -0x6568(A6),D0          | the ring handler, data+0x1A98
        MOVE.L  D0,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -16(A5),6400(A0)        | with the record
        LEA     L_10c198(PC),A1         | scene_trigger_fade_10c198
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A1,6404(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -16(A5),6408(A0)
        LEA     L_10884a(PC),A1         | resume_sequence_play_10884a
        MOVEA.L -16(A5),A0
        MOVE.L  A1,40(A0)
        LEA     L_10c66c(PC),A1         | the ring's entry name
        MOVE.L  A1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6222,D0                | the second stream file
        JSR     JT_prepare_stream_play(A6)
L_10c338:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10c348:
        PEA     15.W                    | the weight step
        CLR.L   -(A7)                   | rising
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion
        PEA     63.W                    | up to full weight
        MOVEQ   #0,D1                   | from 0
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10c362:
        LEA     20(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   9824(A0)                | no stop pending
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,9826(A0)             | a skippable play
        LEA     L_1088b8(PC),A1         | start_ring_scene_1088b8 after a skip
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A1,9828(A0)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | the input object
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0                | the cursor object
        JSR     JT_pointer_object_update_item(A6)
L_10c39a:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0          | D1 still the input object
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_recentre(A6)
L_10c3a8:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0
        LEA     -0x7010(A6),A1          | the screen's pointer data, data+0xFF0
        MOVE.L  A1,26(A0)
        LEA     8(A7),A7                | the saved D0 and D1
        MOVEM.L (A7)+,A0-A1/A5
        RTS

| play_scene_pictures_10c3c2: posted once the second stream file's
| directory is read; plays the scene's entry: one data sector into the
| record's data buffer and the two pictures, the first shown as it fills,
| with start_scene_play_10c198 to follow. D0 = what start_stream_play
| gives. Keeps A0, A1 and A5.
L_10c3c2:
        MOVEM.L D0-D1/A0-A1/A5,-(A7)
        LEA     20(A7),A5               | above the saved registers
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no buffer callback
        PEA     2048.W
        MOVEA.L -16(A5),A0              | the record
        MOVE.L  36(A0),-(A7)            | its data buffer
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_10c3ea:
        LEA     16(A7),A7
        MOVEA.L -16(A5),A0
        MOVE.L  8(A0),-(A7)             | the buffer, as the callback's value
        LEA     L_10e580(PC),A1         | show_filled_video_buffer
        MOVE.L  A1,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -16(A5),A0
        MOVE.L  8(A0),-(A7)             | plane A's picture
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10c422:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -16(A5),A0
        MOVE.L  20(A0),-(A7)            | plane B's picture
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_10c448:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     5956(A0),A1
        MOVE.L  A1,-(A7)                | the data list
        CLR.L   -(A7)                   | no audio list
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1                | the video list
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10c470:
        ADDQ.L  #8,A7
        LEA     L_10c1d2(PC),A1         | start_scene_play_10c198
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -16(A5),6400(A0)        | with the record
        LEA     L_10c671(PC),A1         | the pictures' entry name
        MOVE.L  A1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6222,D0                | the second stream file
        JSR     JT_prepare_stream_play(A6)
L_10c49c:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        NOP
        NOP
        JSR     JT_start_stream_play(A6)
L_10c4b0:
        LEA     8(A7),A7                | the saved D0 and D1
        MOVEM.L (A7)+,A0-A1/A5
        RTS

| play_scene_with_picture_10c4ba: D0 = plane B's picture, D1 = plane A's;
| stacked: the ring's first and second buffers, the 2048-byte data buffer
| and the 44-byte record, which it clears and fills. Both planes show
| their picture at weight 0 (the signal in both of plane B's line tables),
| and the second stream file's directory is loaded with
| play_scene_pictures_10c3c2 to follow. D0 = what the load gives. Keeps A0
| and A2-A5.
L_10c4ba:
        MOVEM.L D0-D1/A0/A2-A5,-(A7)
        LEA     28(A7),A5               | the return address; arguments above
        MOVEA.L 16(A5),A2               | the record
        MOVE.L  #44,-(A7)
        MOVEQ   #0,D1
        MOVE.L  16(A5),D0
        JSR     JT_mem_fill(A6)
L_10c4d6:
        LEA     4(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A3               | plane A's context
        LEA     122(A0),A4              | plane B's
        MOVE.L  A3,(A2)
        MOVE.L  A4,4(A2)
        MOVE.L  -28(A5),20(A2)          | plane B's picture
        MOVE.L  -24(A5),8(A2)           | plane A's picture
        MOVE.L  4(A5),12(A2)            | the ring's buffers
        MOVE.L  8(A5),16(A2)
        MOVE.L  12(A5),36(A2)           | the data buffer
        LEA     L_1088b8(PC),A0         | start_ring_scene_1088b8
        MOVE.L  A0,40(A2)
        CLR.L   8(A3)                   | no transparent colour
        MOVE.L  8(A2),4(A3)
        MOVE.L  20(A2),4(A4)
        MOVE.W  #0,18(A3)               | both planes at weight 0
        MOVE.W  #0,18(A4)
        JSR     JT_issue_dc_function16_all(A6)
L_10c532:
        MOVEQ   #1,D1                   | a signal
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | in plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_10c54c:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_10c55c
L_10c558:
        MOVEQ   #1,D0
        BRA.S   L_10c55e
L_10c55c:
        MOVEQ   #0,D0
L_10c55e:
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | and in its other LCT
        JSR     JT_write_signal_instr(A6)
L_10c56c:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_10c58c:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_10c5ae:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | from the first line
        MOVE.L  (A2),D1                 | plane A's context as the image
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_10c5d0:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVE.L  4(A2),D1                | plane B's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_10c5f4:
        ADDQ.L  #8,A7
        PEA     5.W                     | plane B's coding
        PEA     3.W                     | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1          | plane A's current LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_10c61a:
        ADDQ.L  #8,A7
        PEA     1.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_10c63c:
        ADDQ.L  #4,A7
        MOVE.L  A2,-(A7)                | the record, as the argument
        PEA     L_10c3c2(PC)            | play_scene_pictures_10c3c2
        MOVEA.L -0x7fd8(A6),A0
        PEA     6222(A0)                | the second stream file
        LEA     L_10c678(PC),A0         | its directory's entry name
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6432(A0),D0             | the directory buffer
        JSR     JT_play_disc_file_with_handler(A6)
L_10c65e:
        LEA     12(A7),A7
        LEA     8(A7),A7                | the saved D0 and D1
        MOVEM.L (A7)+,A0/A2-A5
        RTS
