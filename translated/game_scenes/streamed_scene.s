| The two-file streamed scene: play_streamed_scene plays the first file
| (the name and the suffix "_a" of the module) into three video buffers and
| a data buffer; at its end scene_second_file_handler loads the palette the
| data buffer caught, plays the second file into a ring of three buffers
| shown as they fill and fades both planes in; scene_fade_in_done gives the
| pointer back. The scene record is the long at data+0x58; GameState the
| long at data+0x28, both read afresh for every access.

| scene_fade_in_done: the completion of the fade-ins: the pointer item on,
| the pointer back to its place, and the screen's pointer handling at
| data+0x0ff0. Keeps A0, A1.
L_10deea:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        CLR.L   -(A7)                   | value 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | the input object
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0                | the cursor object
        JSR     JT_pointer_object_update_item(A6)
L_10df08:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_recentre(A6)
L_10df16:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0
        LEA     -0x7010(A6),A1          | data+0x0ff0
        MOVE.L  A1,26(A0)
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| scene_second_file_handler: the end of the first file. 128 colours from
| the data buffer (4 bytes in) into both current FCTs, the ring R+12 ->
| R+16 -> R+8 -> R+12 with each filled buffer shown, the handlers of the
| second file, its play (its preparation's result not looked at), and both
| planes fading in from 0 to 63 by 1 a field. Keeps A0, A1.
L_10df30:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  20(A0),D0
        ADDQ.L  #4,D0
        MOVE.L  D0,-(A7)                | the colours
        PEA     0x80.W                  | 128 of them
        CLR.L   -(A7)                   | from 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_load_palette_entries(A6)
L_10df7e:
        LEA     16(A7),A7
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  12(A0),-(A7)            | shown: the buffer itself
        LEA     L_10e580(PC),A0         | show_filled_video_buffer
        MOVE.L  A0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  12(A0),-(A7)            | +5648: R+12
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10dfb6:
        LEA     16(A7),A7
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  16(A0),-(A7)
        LEA     L_10e580(PC),A0
        MOVE.L  A0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  16(A0),-(A7)            | +5670: R+16
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_10dfee:
        LEA     16(A7),A7
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  8(A0),-(A7)
        LEA     L_10e580(PC),A0
        MOVE.L  A0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  8(A0),-(A7)             | +5692: R+8, back to +5648
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_10e026:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fa8(A6),A1
        MOVE.L  38(A1),6404(A0)         | the record's trigger handler
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fa8(A6),A1
        MOVE.L  42(A1),6408(A0)         | and its argument
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_10de7e(PC),A1         | end of play: scene_fade_out_handler
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fa8(A6),A1
        MOVE.L  4(A1),6400(A0)          | with the completion's argument
        ANDI.W  #0xfeff,-0x6e46(A6)     | refilled lists keep their sizes
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  34(A0),D1               | the second file: the bare name
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6222,D0
        JSR     JT_prepare_stream_play(A6)
L_10e07c:
        MOVEQ   #1,D1                   | one record
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0                | the first file's request again
        JSR     JT_start_stream_play(A6)
L_10e08c:
        MOVEQ   #0,D0
        JSR     JT_sys_f_sleep(A6)
L_10e092:
        MOVEQ   #1,D0
        JSR     JT_sys_f_sleep(A6)
L_10e098:
        PEA     0x1.W                   | step
        CLR.L   -(A7)                   | rising
        CLR.L   -(A7)
        PEA     L_10deea(PC)            | then: scene_fade_in_done
        PEA     0x3f.W                  | to 63
        MOVEQ   #0,D1                   | from 0
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10e0b4:
        LEA     20(A7),A7
        PEA     0x1.W
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     L_10deea(PC)
        PEA     0x3f.W
        MOVEQ   #0,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10e0d4:
        LEA     20(A7),A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| play_streamed_scene: D0 the file name, D1 a video buffer; stacked: 1-4
| video buffers, 5 the data buffer, 6 and 7 the completion and its
| argument, 8 and 9 the second file's trigger handler and its argument, 10
| the 46-byte scene record to fill. Sets both planes up (plane A the third
| buffer at 0 in its current LCT, the first at 63 in its other one; plane B
| the second at 0), plays the first file (name + "_a") into the three
| buffers and the data buffer, and sleeps; a first file that cannot be
| prepared ends the program. Keeps A0, A1; locals: -60(A5) the name,
| -28(A5) plane B's context, -24(A5) plane A's, -20(A5) the preparation's
| result.
L_10e0e2:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        LEA     -44(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A1
        MOVE.L  A1,-24(A5)              | plane A's context
        LEA     122(A0),A1
        MOVE.L  A1,-28(A5)              | plane B's
        MOVE.L  D0,D1
        LEA     -60(A5),A0
        MOVE.L  A0,D0
        JSR     JT_string_copy(A6)
L_10e10e:
        MOVEA.L D0,A0
        LEA     L_10eb98(PC),A1         | the first file's suffix
        MOVE.L  A1,D1
        MOVE.L  A0,D0
        JSR     JT_string_append(A6)
L_10e11c:
        PEA     0x2e.W
        MOVEQ   #0,D1
        MOVE.L  44(A5),D0               | the record, cleared
        JSR     JT_mem_fill(A6)
L_10e12a:
        ADDQ.L  #4,A7
        MOVE.L  44(A5),-0x7fa8(A6)      | the current scene record
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  -16(A5),34(A0)          | the name
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  -12(A5),24(A0)
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  8(A5),28(A0)
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  12(A5),8(A0)
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  16(A5),12(A0)
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  20(A5),16(A0)
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  24(A5),20(A0)           | the data buffer
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  36(A5),38(A0)           | the trigger handler
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  40(A5),42(A0)
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  28(A5),(A0)             | the completion
        MOVEA.L -0x7fa8(A6),A0
        MOVE.L  32(A5),4(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A5),126(A0)           | plane B's image
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #0x00ff00ff,90(A0)      | plane A's transparent colour
        JSR     JT_issue_dc_function16_all(A6)
L_10e1b8:
        MOVEQ   #1,D1                   | signal
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_10e1d2:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_10e1e2
L_10e1de:
        MOVEQ   #1,D0                   | and its other one
        BRA.S   L_10e1e4
L_10e1e2:
        MOVEQ   #0,D0
L_10e1e4:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_signal_instr(A6)
L_10e1f2:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's current LCT
        JSR     JT_write_plane_weight_instr(A6)
L_10e212:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_plane_weight_instr(A6)
L_10e234:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        PEA     0x3f.W                  | weight 63
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10e24e
L_10e24a:
        MOVEQ   #1,D0                   | its other LCT
        BRA.S   L_10e250
L_10e24e:
        MOVEQ   #0,D0
L_10e250:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_10e25e:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVE.L  -28(A5),D1              | plane B's context
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_plane_image_instrs(A6)
L_10e282:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -12(A5),86(A0)          | plane A's image: D1
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVE.L  -24(A5),D1              | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10e2a6
L_10e2a2:
        MOVEQ   #1,D0                   | into its other LCT
        BRA.S   L_10e2a8
L_10e2a6:
        MOVEQ   #0,D0
L_10e2a8:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_10e2b6:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  12(A5),86(A0)           | plane A's image: the second buffer
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVE.L  -24(A5),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | into its current LCT
        JSR     JT_write_plane_image_instrs(A6)
L_10e2e4:
        ADDQ.L  #8,A7
        PEA     0x5.W                   | plane B DYUV
        PEA     0x3.W                   | plane A CLUT7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1          | plane A's current LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_10e30a:
        ADDQ.L  #8,A7
        PEA     0x1.W                   | mode 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_10e32c:
        ADDQ.L  #4,A7
        PEA     0x5.W
        PEA     0x5.W                   | both DYUV
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10e344
L_10e340:
        MOVEQ   #1,D1                   | in plane A's other LCT
        BRA.S   L_10e346
L_10e344:
        MOVEQ   #0,D1
L_10e346:
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_10e358:
        ADDQ.L  #8,A7
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no callback
        PEA     0x800.W
        MOVE.L  24(A5),-(A7)            | +5956: the data buffer, alone
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_10e376:
        LEA     16(A7),A7
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  12(A5),-(A7)            | +5648: the second buffer
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10e3a2:
        LEA     16(A7),A7
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  8(A5),-(A7)             | +5670: the first
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_10e3ce:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  -12(A5),-(A7)           | +5692: D1, the chain's end
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_10e3f0:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)                | the data list
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | no audio list
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1                | the video list
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10e418:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_10df30(PC),A1         | end of play: scene_second_file_handler
        MOVE.L  A1,6396(A0)
        MOVE.L  32(A5),6400(A0)         | with the completion's argument
        ANDI.W  #0xfeff,-0x6e46(A6)     | refilled lists keep their sizes
        LEA     -60(A5),A0
        MOVE.L  A0,D1                   | the first file
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6222,D0
        JSR     JT_prepare_stream_play(A6)
L_10e448:
        MOVE.L  D0,-20(A5)
        MOVEQ   #-1,D0
        CMP.L   -20(A5),D0
        BNE.S   L_10e45a
L_10e454:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_10e458:
        BRA.S   L_10e476
L_10e45a:
        MOVEQ   #1,D1                   | one record
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10e46a:
        MOVEQ   #0,D0
        JSR     JT_sys_f_sleep(A6)
L_10e470:
        MOVEQ   #1,D0
        JSR     JT_sys_f_sleep(A6)
L_10e476:
        MOVE.L  -20(A5),D0
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
