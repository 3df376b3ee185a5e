| Picture loading: the scene picture's run-length decoder, and the picture
| shows (a still picture on both planes, an animation through a ring of three
| buffers, a fade out, a closing full-screen sequence, then a follow-up).
| GameState is the long at data+0x28, read afresh for every access.

| decode_run_length_picture: no arguments. The coded picture at the second
| plane buffer (GameState+166: a long count N of coded bytes, then the
| bytes) into the first (GameState+162), 384-byte lines without gaps. A
| byte below 0x80 is one pixel; a byte b of 0x80 or more and a count n
| fill n pixels of b & 0x7F, or up to the end of the line when n is 0.
| A2 the source, A3 the destination, D4 N, D5 the bytes consumed, D6 the
| column. Keeps all but D0.
L_106d5e:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A3,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 166(A0),A2              | the coded picture
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 162(A0),A3              | the plane buffer
        MOVE.L  (A2),D4                 | N
        ADDQ.L  #4,A2
        MOVEQ   #0,D5
        MOVEQ   #0,D6
        BRA.W   L_106dfc
L_106d82:
        BTST    #7,(A2)
        BEQ.S   L_106de8                | a single pixel
L_106d88:
        TST.B   1(A2)
        BEQ.S   L_106dba                | to the end of the line
L_106d8e:
        MOVEQ   #0,D0
        MOVE.B  1(A2),D0
        MOVE.L  D0,-(A7)                | n pixels
        MOVEQ   #0,D1
        MOVE.B  (A2),D1
        ANDI.W  #0x7f,D1
        MOVE.L  A3,D0
        JSR     JT_mem_fill(A6)
L_106da4:
        LEA     4(A7),A7
        MOVEQ   #0,D0
        MOVE.B  1(A2),D0
        ADDA.L  D0,A3
        ADD.L   D0,D6                   | the column is not wrapped here
        ADDQ.L  #2,A2
        ADDQ.L  #2,D5
        BRA.W   L_106de4
L_106dba:
        MOVE.L  #384,D0
        SUB.L   D6,D0
        MOVE.L  D0,-(A7)                | the rest of the line
        MOVEQ   #0,D1
        MOVE.B  (A2),D1
        ANDI.W  #0x7f,D1
        MOVE.L  A3,D0
        JSR     JT_mem_fill(A6)
L_106dd2:
        ADDQ.L  #4,A7
        MOVE.L  #384,D0
        SUB.L   D6,D0
        ADDA.L  D0,A3
        MOVEQ   #0,D6
        ADDQ.L  #2,A2
        ADDQ.L  #2,D5
L_106de4:
        BRA.W   L_106dfc
L_106de8:
        MOVE.B  (A2),(A3)
        ADDQ.L  #1,A2
        ADDQ.L  #1,A3
        ADDQ.L  #1,D5
        ADDQ.L  #1,D6
        CMPI.L  #384,D6
        BLT.S   L_106dfc
L_106dfa:
        MOVEQ   #0,D6                   | the next line
L_106dfc:
        CMP.L   D4,D5
        BCS.W   L_106d82
L_106e02:
        MOVEM.L -28(A5),D1/D4-D6/A0/A2-A3
        UNLK    A5
        RTS

| play_last_sequence_and_terminate: the follow-up of the second show (its
| argument is not used): the last full-screen sequence into the first plane
| buffer and the picture buffer, then terminate_program. Keeps A0.
L_106e0c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)                   | its argument
        PEA     L_108bea(PC)            | then: terminate_program
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)          | second buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1              | first buffer
        LEA     L_107462(PC),A0         | the last sequence
        MOVE.L  A0,D0
        JSR     JT_play_scene_110b50(A6)
L_106e38:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| load_picture_half_buffer: the follow-up of the first show (its argument
| is not used): the second show, its first ring buffer in the second half of
| the first plane buffer, then play_last_sequence_and_terminate. Keeps A0.
L_106e46:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     L_107467(PC)            | closing sequence
        PEA     L_10746c(PC)            | animation
        PEA     L_107471(PC)            | picture
        CLR.L   -(A7)
        LEA     L_106e0c(PC),A0         | play_last_sequence_and_terminate
        MOVE.L  A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4806(A0),-(A7)          | the show's record
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),-(A7)          | data buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),-(A7)           | first sequence buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)          | plane B's picture
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6798(A0),-(A7)          | second ring buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        ADDI.L  #47040,D1               | first ring buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0              | plane A's picture
        BSR.W   L_107122                | load_picture_via_disc_play
L_106ea4:
        LEA     40(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| play_picture_show_sequence: the completion of the show's fade out, D1 =
| its PictureShow R: both planes DYUV, plane A's display parameters back to
| normal, then the closing sequence (R+42) into R+12 and R+16, which posts
| R+24 with R+28 when it has played. Keeps A0.
L_106eb2:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     0x5.W                   | plane B DYUV
        PEA     0x5.W                   | plane A DYUV
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1          | plane A's current LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_106ede:
        ADDQ.L  #8,A7
        CLR.L   -(A7)                   | mode 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_106efe:
        ADDQ.L  #4,A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVEA.L -8(A5),A0
        MOVE.L  28(A0),-(A7)            | the follow-up's argument
        MOVEA.L -8(A5),A0
        MOVE.L  24(A0),-(A7)            | the follow-up
        MOVEA.L -8(A5),A0
        MOVE.L  16(A0),-(A7)            | second buffer
        MOVEA.L -8(A5),A0
        MOVE.L  12(A0),D1               | first buffer
        MOVEA.L -8(A5),A0
        MOVE.L  42(A0),D0               | the closing sequence
        JSR     JT_play_scene_110b50(A6)
L_106f30:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| fade_out_picture_show: the play handler when the animation has ended, D1
| = the PictureShow: both planes fade from 63 to 0 in steps of 3, the
| closing routine named with plane B's fade. Keeps no register.
L_106f3e:
        LINK    A5,#0
        MOVEM.L D0-D1,-(A7)
        PEA     0x3.W                   | step
        PEA     0x2.W                   | down
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1                  | from 63
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_106f60:
        LEA     20(A7),A7
        PEA     0x3.W
        PEA     0x2.W
        MOVE.L  -4(A5),-(A7)            | the show
        PEA     L_106eb2(PC)            | then: play_picture_show_sequence
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_106f82:
        LEA     20(A7),A7
        UNLK    A5
        RTS

| start_picture_show_animation: the play handler when the picture has
| arrived, D1 = the PictureShow R: 128 colours from the data buffer (R+20,
| 4 bytes in) into both current FCTs; the animation (R+38) played through a
| ring of R+4, R+8 and R+0, each filled buffer shown on plane A; both planes
| fade from 60 to 63. D0 = what the last fade gives. Keeps A0, A1.
L_106f8a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -12(A5),A0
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
        BSR.W   L_102672                | load_palette_entries
L_106fd8:
        LEA     16(A7),A7
        MOVEA.L -12(A5),A0
        MOVE.L  4(A0),-(A7)             | shown: the buffer itself
        LEA     L_10e580(PC),A0         | show_filled_ring_buffer
        MOVE.L  A0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  4(A0),-(A7)             | +5648: R+4
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_107010:
        LEA     16(A7),A7
        MOVEA.L -12(A5),A0
        MOVE.L  8(A0),-(A7)
        LEA     L_10e580(PC),A0
        MOVE.L  A0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  8(A0),-(A7)             | +5670: R+8
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_107048:
        LEA     16(A7),A7
        MOVEA.L -12(A5),A0
        MOVE.L  (A0),-(A7)
        LEA     L_10e580(PC),A0
        MOVE.L  A0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  (A0),-(A7)              | +5692: R+0, back to +5648
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_10707c:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_106f3e(PC),A1         | end of play: fade_out_picture_show
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -12(A5),6400(A0)
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | no data list
        MOVE.L  D0,-(A7)                | no audio list
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1                | the ring
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_1070b4:
        ADDQ.L  #8,A7
        MOVEA.L -12(A5),A0
        MOVE.L  38(A0),D1               | the animation
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6222,D0
        JSR     JT_prepare_stream_play(A6)
L_1070cc:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_1070dc:
        PEA     0x3.W                   | step
        CLR.L   -(A7)                   | up
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion
        PEA     0x3f.W                  | to 63
        MOVEQ   #60,D1                  | from 60
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_1070f6:
        LEA     20(A7),A7
        PEA     0x3.W
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     0x3f.W
        MOVEQ   #60,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_107114:
        LEA     20(A7),A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| load_picture_via_disc_play: D0 plane A's picture, D1 the first ring
| buffer; stacked: 1 the second ring buffer, 2 plane B's picture, 3 the
| first sequence buffer, 4 the data buffer, 5 the PictureShow, 6 and 7 the
| follow-up and its argument, 8-10 the names of the picture, the animation
| and the closing sequence. Fills the record, sets both planes up (plane A
| CLUT7 in run-length mode at weight 40, plane B DYUV at weight 0) in both
| table sets, and plays the picture into the two pictures and the data
| buffer with start_picture_show_animation as the play handler; a picture
| the stream file lacks ends the program. D0 = what start_stream_play
| gives. Keeps D4-D7, A0-A4; locals: -48(A5) the preparation's result,
| -52(A5) plane A's current set times 8, -56(A5) plane B's.
L_107122:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0-A4,-(A7)
        LEA     -12(A7),A7
        MOVE.L  -44(A5),D4              | plane A's picture
        MOVE.L  -40(A5),D5              | ring buffer 1
        MOVE.L  8(A5),D6                | ring buffer 2
        MOVE.L  12(A5),D7               | plane B's picture
        MOVEA.L 16(A5),A3               | first sequence buffer
        MOVEA.L 20(A5),A4               | data buffer
        MOVEA.L 24(A5),A2               | the record
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVE.L  D0,-52(A5)
        PEA     0x2e.W
        MOVEQ   #0,D1
        MOVE.L  A2,D0
        JSR     JT_mem_fill(A6)
L_107166:
        LEA     4(A7),A7
        MOVE.L  D4,(A2)
        MOVE.L  D5,4(A2)
        MOVE.L  D6,8(A2)
        MOVE.L  A3,12(A2)
        MOVE.L  D7,16(A2)
        MOVE.L  A4,20(A2)
        MOVE.L  28(A5),24(A2)           | the follow-up
        MOVE.L  32(A5),28(A2)           | its argument
        MOVE.W  #0,32(A2)
        MOVE.L  36(A5),34(A2)           | the names
        MOVE.L  40(A5),38(A2)
        MOVE.L  44(A5),42(A2)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVE.L  D0,-56(A5)
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A1               | plane A's context
        MOVE.L  D4,4(A1)
        MOVE.L  #0x0fff00ff,D0          | its transparent colour
        MOVE.L  D0,8(A1)
        MOVEA.L -0x7fd8(A6),A0
        LEA     122(A0),A1              | plane B's
        MOVE.L  D7,4(A1)
        MOVE.L  -52(A5),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1          | plane A's current LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_issue_dc_function16(A6)
L_1071ea:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D1          | plane B's current LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_issue_dc_function16(A6)
L_107206:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_107214
L_107210:
        MOVEQ   #1,D0                   | plane A's other set
        BRA.S   L_107216
L_107214:
        MOVEQ   #0,D0
L_107216:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_issue_dc_function16(A6)
L_107228:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_107236
L_107232:
        MOVEQ   #1,D0                   | plane B's other set
        BRA.S   L_107238
L_107236:
        MOVEQ   #0,D0
L_107238:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_issue_dc_function16(A6)
L_10724a:
        MOVEQ   #1,D1                   | signal
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_107264:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_107274
L_107270:
        MOVEQ   #1,D0                   | and its other one
        BRA.S   L_107276
L_107274:
        MOVEQ   #0,D0
L_107276:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_signal_instr(A6)
L_107284:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVEQ   #0,D0                   | order 0
        JSR     JT_write_plane_order_instr(A6)
L_10729e:
        MOVE.L  -0x7fd8(A6),-(A7)
        PEA     0x28.W                  | weight 40
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D0          | the FCT id, as the table to write
        JSR     JT_write_plane_weight_instr(A6)
L_1072c0:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),D0          | plane B's FCT id, likewise
        JSR     JT_write_plane_weight_instr(A6)
L_1072e2:
        LEA     8(A7),A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVEQ   #82,D1
        ADD.L   -0x7fd8(A6),D1          | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's current LCT
        JSR     JT_write_plane_image_instrs(A6)
L_10730a:
        LEA     8(A7),A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #122,D1
        ADD.L   -0x7fd8(A6),D1          | plane B's context
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_plane_image_instrs(A6)
L_107332:
        ADDQ.L  #8,A7
        PEA     0x5.W                   | plane B DYUV
        PEA     0x3.W                   | plane A CLUT7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1          | plane A's current LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_107358:
        ADDQ.L  #8,A7
        PEA     0x1.W                   | run-length display
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_10737a:
        ADDQ.L  #4,A7
        CLR.L   -(A7)                   | +5956, alone: the data buffer
        CLR.L   -(A7)
        PEA     0x800.W
        MOVE.L  A4,-(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_107396:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | +5648 -> +5670: plane A's picture
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  -44(A5),-(A7)
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_1073c0:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | +5670, the last: plane B's
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  D7,-(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_1073e0:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_106f8a(PC),A1         | end of play: start_picture_show_animation
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A2,6400(A0)
        BCLR    #0,-0x6e46(A6)          | data+0x11BA: the play library's option
        MOVEA.L -0x7fd8(A6),A0
        LEA     5956(A0),A0
        MOVE.L  A0,-(A7)                | the data list
        CLR.L   -(A7)                   | no audio list
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1                | the video list
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_107422:
        ADDQ.L  #8,A7
        MOVE.L  36(A5),D1               | the picture
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6222,D0
        JSR     JT_prepare_stream_play(A6)
L_107436:
        MOVE.L  D0,-48(A5)
        ADDQ.L  #1,D0
        BNE.S   L_107444
L_10743e:
        MOVEQ   #0,D0                   | not on the disc: the end
        JSR     JT_program_exit(A6)
L_107444:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_107454:
        MOVEM.L -36(A5),D4-D7/A0-A4
        UNLK    A5
        RTS
