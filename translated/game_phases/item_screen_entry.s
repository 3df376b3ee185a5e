| The item screen opened once the previous picture has faded out: its
| record placed inside plane B's picture buffer and filled, the timer's
| signal group routed to the page's pointer polling, and one record of the
| item screen's entry streamed into the record's six picture buffers and
| two data blocks. GameState is the long at data+0x28; the item-screen
| record is the long at data+0x2C.

| start_item_screen_play: posted by open_item_screen; its tag and argument
| are not used. Two chains of play entries (six pictures of 94080 bytes,
| two data blocks of 2048) in one request, item_screen_play_handler at the
| end of the record; the display service is left and the timer's word +20
| cleared before the play starts. Nothing the play library answers is
| looked at. Keeps A0 and A1.
L_10a93e:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no buffer callback
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  4(A0),-(A7)             | plane B's picture
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A1,D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10a972:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  28(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A1,D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_10a9a2:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  24(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A1,D1
        ADDI.L  #5714,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_10a9d2:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  (A0),-(A7)              | plane A's picture
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A1,D1
        ADDI.L  #5736,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5714,D0
        JSR     JT_set_play_entry(A6)
L_10aa00:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  116(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A1,D1
        ADDI.L  #5758,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5736,D0
        JSR     JT_set_play_entry(A6)
L_10aa30:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  156(A0),-(A7)
        MOVEQ   #0,D1                   | the last picture
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5758,D0
        JSR     JT_set_play_entry(A6)
L_10aa56:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     2048.W
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  20(A0),-(A7)            | the first data block
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A1,D1
        ADDI.L  #5978,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_10aa84:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     2048.W
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  8(A0),-(A7)             | the second: the page's tree
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5978,D0
        JSR     JT_set_play_entry(A6)
L_10aaa8:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)                | the data chain
        CLR.L   -(A7)                   | no audio
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A1,D1
        ADDI.L  #5648,D1                | the picture chain
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10aad0:
        ADDQ.L  #8,A7
        LEA     L_10a876(PC),A1         | item_screen_play_handler
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6400(A0)                | its argument
        JSR     JT_video_service_leave(A6)
L_10aaea:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0
        CLR.W   20(A0)                  | the timer object's word +20
        LEA     L_10aecd(PC),A0         | the item screen's entry
        MOVE.L  A0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6188,D0                | the first stream file
        JSR     JT_prepare_stream_play(A6)
L_10ab0a:
        MOVEQ   #1,D1                   | one record
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10ab1a:
        MOVEQ   #0,D0                   | until a signal
        JSR     JT_sys_f_sleep(A6)
L_10ab20:
        MOVEQ   #1,D0
        JSR     JT_sys_f_sleep(A6)
L_10ab26:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| open_item_screen: D0 and D1 are the planes' picture buffers; the stacked
| longs are the buffers for record +24, +28, +20, +8, +116 and +156, the
| record's place and the argument of the posted play. data+0x2C is set
| before the record is cleared. Keeps D4-D7 and A0-A4.
L_10ab30:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0-A4,-(A7)
        MOVEA.L 8(A5),A2
        MOVEA.L 12(A5),A3
        MOVEA.L 16(A5),A4
        MOVE.L  20(A5),D4
        MOVE.L  24(A5),D5
        MOVE.L  28(A5),D6
        MOVE.L  32(A5),D7               | the record
        MOVE.L  D7,-0x7fd4(A6)
        PEA     230.W
        MOVEQ   #0,D1
        MOVE.L  D7,D0
        JSR     JT_mem_fill(A6)
L_10ab64:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  -44(A5),(A0)            | D0 as received
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  -40(A5),4(A0)           | D1 as received
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  A2,24(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  A3,28(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  A4,20(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D4,8(A0)
        MOVEA.L -0x7fd4(A6),A0
        CLR.W   196(A0)
        MOVEA.L -0x7fd4(A6),A0
        CLR.W   198(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVEA.L 178(A1),A1
        MOVE.L  48(A1),200(A0)          | the timer's signal group
        MOVEA.L -0x7fd4(A6),A0
        CLR.W   208(A0)
        MOVEA.L -0x7fd4(A6),A0
        CLR.L   204(A0)                 | no repeat alarm
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D5,116(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D6,156(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  #88,126(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  #128,166(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  #384,46(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  #196,86(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  -44(A5),36(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  -40(A5),76(A0)
        CLR.L   -(A7)                   | posted, not called at once
        MOVE.L  D7,-(A7)                | the handler's argument: the record
        LEA     L_109f08(PC),A0         | poll_item_pointer
        MOVE.L  A0,D1
        MOVEA.L D7,A0
        MOVE.L  200(A0),D0
        JSR     JT_set_signal_group_handler(A6)
L_10ac2a:
        ADDQ.L  #8,A7
        MOVE.L  36(A5),-(A7)            | the play's argument
        LEA     L_10a93e(PC),A0         | start_item_screen_play
        MOVE.L  A0,D1
        MOVEQ   #0,D0
        JSR     JT_post_deferred_call(A6)
L_10ac3c:
        ADDQ.L  #4,A7
        MOVEM.L -36(A5),D4-D7/A0-A4
        UNLK    A5
        RTS

| enter_item_screen: the completion routine of a pair of fades. The record
| and three of the buffers lie inside plane B's picture buffer (+65856,
| +23520, +28224, +47040); D1 goes on as the posted play's argument.
| Keeps A0.
L_10ac48:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVE.L  -8(A5),-(A7)            | our argument
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0
        ADDI.L  #65856,D0
        MOVE.L  D0,-(A7)                | the record
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0
        ADDI.L  #47040,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0
        ADDI.L  #28224,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0
        ADDI.L  #23520,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6802(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4796(A0),D0
        ADDI.L  #23520,D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4796(A0),-(A7)
        MOVE.L  166(A0),D1              | plane B's picture
        MOVE.L  162(A0),D0              | plane A's picture
        BSR.W   L_10ab30                | open_item_screen
L_10acc0:
        LEA     32(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
