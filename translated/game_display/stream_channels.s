| The play's signals: the signal codes of the channel groups and of the
| play, the PCLs' signal words and rings, the three channel handlers and the
| handler of the PCB's signal, all run at once by the signal dispatcher
| inside the intercept routine.
|
| Data area (from A6): -0x7f72 selected StreamFile; -0x7e2a the channel
| records (298 bytes; PCLs at +4, +88, +172, current PCL +256.., current
| entry +268.., next entry +280.., table index +292.. per kind); -0x7982,
| -0x797e, -0x797a buffers reloaded per kind; -0x7976 channel signals;
| -0x7972 filled PCLs with control bit 7; -0x796e records still expected;
| -0x6e60 the PCB status; -0x6e46/-0x6e45 the play flags' bytes; -0x6e44,
| -0x6e40, -0x6e3c the video, audio and data group codes (-1: no group);
| -0x6e38 the play signal, -0x6e34 the position signal; -0x6e30, -0x6e2c,
| -0x6e28 the record-end, trigger and error callbacks.

| init_stream_channels: every PCL's signal word is its kind's group code plus
| the record's index (0 for a kind with no group), and each kind's three
| PCLs of a record form a ring.
L_114cba:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/D3/A0/A1/A2,-(A7)
        MOVEQ   #-76,D0
        JSR     JT_stack_check(A6)
L_114cc8:
        MOVEQ   #0,D2
        BRA.W   L_114df4
L_114cce:
        MOVEQ   #0,D3
        BRA.W   L_114d96
L_114cd4:
        MOVE.L  D2,D0                   | v
        MOVE.L  #298,D1
        JSR     JT_mul32(A6)
L_114ce0:
        LEA     -0x7e2a(A6),A2          | the record
        ADDA.L  D0,A2
        MOVE.L  D3,D0
        MOVEQ   #28,D1
        JSR     JT_mul32(A6)
L_114cee:
        LEA     4(A2),A1               | its PCL j
        ADDA.L  D0,A1
        MOVEQ   #-1,D0
        CMP.L   -0x6e44(A6),D0
        BNE.S   L_114d00
L_114cfc:
        MOVEQ   #1,D1
        BRA.S   L_114d02
L_114d00:
        MOVEQ   #0,D1
L_114d02:
        TST.L   D1
        BEQ.S   L_114d0a
L_114d06:
        MOVEQ   #0,D0                   | no group: no signal
        BRA.S   L_114d10
L_114d0a:
        MOVE.W  -0x6e42(A6),D0
        ADD.W   D2,D0
L_114d10:
        MOVE.W  D0,4(A1)
        MOVE.L  D2,D0                   | a
        MOVE.L  #298,D1
        JSR     JT_mul32(A6)
L_114d20:
        LEA     -0x7e2a(A6),A2          | the record
        ADDA.L  D0,A2
        MOVE.L  D3,D0
        MOVEQ   #28,D1
        JSR     JT_mul32(A6)
L_114d2e:
        LEA     88(A2),A1               | its PCL j
        ADDA.L  D0,A1
        MOVEQ   #-1,D0
        CMP.L   -0x6e40(A6),D0
        BNE.S   L_114d40
L_114d3c:
        MOVEQ   #1,D1
        BRA.S   L_114d42
L_114d40:
        MOVEQ   #0,D1
L_114d42:
        TST.L   D1
        BEQ.S   L_114d4a
L_114d46:
        MOVEQ   #0,D0                   | no group: no signal
        BRA.S   L_114d50
L_114d4a:
        MOVE.W  -0x6e3e(A6),D0
        ADD.W   D2,D0
L_114d50:
        MOVE.W  D0,4(A1)
        MOVE.L  D2,D0                   | d
        MOVE.L  #298,D1
        JSR     JT_mul32(A6)
L_114d60:
        LEA     -0x7e2a(A6),A2          | the record
        ADDA.L  D0,A2
        MOVE.L  D3,D0
        MOVEQ   #28,D1
        JSR     JT_mul32(A6)
L_114d6e:
        LEA     172(A2),A1               | its PCL j
        ADDA.L  D0,A1
        MOVEQ   #-1,D0
        CMP.L   -0x6e3c(A6),D0
        BNE.S   L_114d80
L_114d7c:
        MOVEQ   #1,D1
        BRA.S   L_114d82
L_114d80:
        MOVEQ   #0,D1
L_114d82:
        TST.L   D1
        BEQ.S   L_114d8a
L_114d86:
        MOVEQ   #0,D0                   | no group: no signal
        BRA.S   L_114d90
L_114d8a:
        MOVE.W  -0x6e3a(A6),D0
        ADD.W   D2,D0
L_114d90:
        MOVE.W  D0,4(A1)
        ADDQ.L  #1,D3
L_114d96:
        MOVEQ   #3,D0
        CMP.L   D0,D3
        BLT.W   L_114cd4
L_114d9e:
        LEA     4(A2),A0
        LEA     32(A2),A1
        MOVE.L  A1,6(A0)
        LEA     60(A2),A0
        MOVE.L  A0,6(A1)
        LEA     4(A2),A1
        MOVE.L  A1,6(A0)
        LEA     88(A2),A0
        LEA     116(A2),A1
        MOVE.L  A1,6(A0)
        LEA     144(A2),A0
        MOVE.L  A0,6(A1)
        LEA     88(A2),A1
        MOVE.L  A1,6(A0)
        LEA     172(A2),A0
        LEA     200(A2),A1
        MOVE.L  A1,6(A0)
        LEA     228(A2),A0
        MOVE.L  A0,6(A1)
        LEA     172(A2),A1
        MOVE.L  A1,6(A0)
        ADDQ.L  #1,D2
L_114df4:
        MOVEQ   #4,D0
        CMP.L   D0,D2
        BLT.W   L_114cce
L_114dfc:
        MOVEM.L -24(A5),D1/D2/D3/A0/A1/A2
        UNLK    A5
        RTS
        .skip   (0x114ec4 - 0x114cba) - (. - L_114cba)  | not reached

| stream_channel_signal_a: the video PCL of channel record D0 AND 0xFF has filled. It is
| loaded again with the next waiting entry's buffer (when one is left), the
| filled entry is reported to its routine (called, or posted when the play
| flags ask), and the record's current PCL and entry move one step on.
L_114ec4:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/A0/A1/A2,-(A7)
        MOVEQ   #-80,D0
        JSR     JT_stack_check(A6)
L_114ed2:
        MOVE.L  -24(A5),D2
        ANDI.L  #0xff,D2                | the record's index
        ADDQ.L  #1,-0x7976(A6)
        MOVE.W  D2,D0
        MULU    #298,D0
        LEA     -0x7e2a(A6),A2
        ADDA.L  D0,A2
        TST.L   280(A2)
        BEQ.W   L_114f44
L_114ef4:
        MOVEA.L 256(A2),A1            | the filled PCL
        MOVEA.L 268(A2),A0            | the entry whose buffer it holds
        MOVE.B  (A1),20(A0)
        MOVE.B  3(A1),21(A0)
        BTST    #7,(A1)
        BEQ.S   L_114f10
L_114f0c:
        ADDQ.L  #1,-0x7972(A6)
L_114f10:
        CLR.B   (A1)
        CLR.L   24(A1)
        MOVEA.L -0x7f72(A6),A0          | the stream's sector-count table
        MOVEA.L 12(A0),A0
        MOVE.W  292(A2),D0
        EXT.L   D0
        MOVEQ   #0,D1
        MOVE.B  0(A0,D0.L),D1
        ADDQ.W  #1,292(A2)
        MOVE.L  D1,14(A1)
        MOVEA.L 280(A2),A0            | the next entry lends its buffer
        MOVE.L  4(A0),10(A1)
        ADDQ.L  #1,-0x7982(A6)
        MOVE.L  (A0),280(A2)
L_114f44:
        MOVEA.L 268(A2),A0
        MOVE.L  A0,D0
        BEQ.S   L_114f68
L_114f4c:
        MOVE.L  12(A0),D1               | its routine
        BEQ.S   L_114f68
L_114f52:
        BTST    #1,-0x6e45(A6)
        BNE.S   L_114f88
L_114f5a:
        MOVEA.L D1,A1
        MOVE.L  A0,D1
        MOVE.L  #0xfb030000,D0
        ADD.L   D2,D0
        JSR     (A1)
L_114f68:
        MOVEA.L 256(A2),A0
        MOVE.L  6(A0),256(A2)
        MOVE.L  268(A2),D0
        BEQ.S   L_114f7e
L_114f78:
        MOVEA.L D0,A0
        MOVE.L  (A0),268(A2)
L_114f7e:
        MOVEM.L -20(A5),D2/A0/A1/A2
        UNLK    A5
        RTS
L_114f88:
        MOVE.L  A0,-(A7)
        MOVE.L  #0xfb020000,D0
        ADD.L   D2,D0
        JSR     JT_post_deferred_call(A6)
L_114f96:
        ADDQ.L  #4,A7
        BRA.S   L_114f68
        .skip   (0x11503e - 0x114ec4) - (. - L_114ec4)  | not reached

| stream_channel_signal_b: the audio PCL of channel record D0 AND 0xFF has filled. It is
| loaded again with the next waiting entry's buffer (when one is left), the
| filled entry is reported to its routine (called, or posted when the play
| flags ask), and the record's current PCL and entry move one step on.
L_11503e:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/A0/A1/A2,-(A7)
        MOVEQ   #-80,D0
        JSR     JT_stack_check(A6)
L_11504c:
        MOVE.L  -24(A5),D2
        ANDI.L  #0xff,D2                | the record's index
        ADDQ.L  #1,-0x7976(A6)
        MOVE.W  D2,D0
        MULU    #298,D0
        LEA     -0x7e2a(A6),A2
        ADDA.L  D0,A2
        TST.L   284(A2)
        BEQ.W   L_1150ca
L_11506e:
        MOVEA.L 260(A2),A1            | the filled PCL
        MOVEA.L 272(A2),A0            | the entry whose buffer it holds
        MOVE.B  (A1),20(A0)
        MOVE.B  3(A1),21(A0)
        BTST    #7,(A1)
        BEQ.S   L_11508a
L_115086:
        ADDQ.L  #1,-0x7972(A6)
L_11508a:
        CLR.B   (A1)
        CLR.L   24(A1)
        BTST    #0,-0x6e46(A6)          | audio into memory: one sector
        BEQ.S   L_11509c
L_115098:
        MOVEQ   #1,D1
        BRA.S   L_1150b4
L_11509c:
        MOVEA.L -0x7f72(A6),A0          | the stream's sector-count table
        MOVEA.L 16(A0),A0
        MOVE.W  294(A2),D0
        EXT.L   D0
        MOVEQ   #0,D1
        MOVE.B  0(A0,D0.L),D1
        ADDQ.W  #1,294(A2)
L_1150b4:
        MOVE.L  D1,14(A1)
        MOVEA.L 284(A2),A0            | the next entry lends its buffer
        MOVE.L  4(A0),10(A1)
        ADDQ.L  #1,-0x797e(A6)
        MOVE.L  (A0),284(A2)
L_1150ca:
        MOVEA.L 272(A2),A0
        MOVE.L  A0,D0
        BEQ.S   L_1150ee
L_1150d2:
        MOVE.L  12(A0),D1               | its routine
        BEQ.S   L_1150ee
L_1150d8:
        BTST    #2,-0x6e45(A6)
        BNE.S   L_11510e
L_1150e0:
        MOVEA.L D1,A1
        MOVE.L  A0,D1
        MOVE.L  #0xfb050000,D0
        ADD.L   D2,D0
        JSR     (A1)
L_1150ee:
        MOVEA.L 260(A2),A0
        MOVE.L  6(A0),260(A2)
        MOVE.L  272(A2),D0
        BEQ.S   L_115104
L_1150fe:
        MOVEA.L D0,A0
        MOVE.L  (A0),272(A2)
L_115104:
        MOVEM.L -20(A5),D2/A0/A1/A2
        UNLK    A5
        RTS
L_11510e:
        MOVE.L  A0,-(A7)
        MOVE.L  #0xfb040000,D0
        ADD.L   D2,D0
        JSR     JT_post_deferred_call(A6)
L_11511c:
        ADDQ.L  #4,A7
        BRA.S   L_1150ee
        .skip   (0x1151d4 - 0x11503e) - (. - L_11503e)  | not reached

| stream_channel_signal_c: the data PCL of channel record D0 AND 0xFF has filled. It is
| loaded again with the next waiting entry's buffer (when one is left), the
| filled entry is reported to its routine (called, or posted when the play
| flags ask), and the record's current PCL and entry move one step on.
L_1151d4:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/A0/A1/A2,-(A7)
        MOVEQ   #-80,D0
        JSR     JT_stack_check(A6)
L_1151e2:
        MOVE.L  -24(A5),D2
        ANDI.L  #0xff,D2                | the record's index
        ADDQ.L  #1,-0x7976(A6)
        MOVE.W  D2,D0
        MULU    #298,D0
        LEA     -0x7e2a(A6),A2
        ADDA.L  D0,A2
        TST.L   288(A2)
        BEQ.W   L_115254
L_115204:
        MOVEA.L 264(A2),A1            | the filled PCL
        MOVEA.L 276(A2),A0            | the entry whose buffer it holds
        MOVE.B  (A1),20(A0)
        MOVE.B  3(A1),21(A0)
        BTST    #7,(A1)
        BEQ.S   L_115220
L_11521c:
        ADDQ.L  #1,-0x7972(A6)
L_115220:
        CLR.B   (A1)
        CLR.L   24(A1)
        MOVEA.L -0x7f72(A6),A0          | the stream's sector-count table
        MOVEA.L 20(A0),A0
        MOVE.W  296(A2),D0
        EXT.L   D0
        MOVEQ   #0,D1
        MOVE.B  0(A0,D0.L),D1
        ADDQ.W  #1,296(A2)
        MOVE.L  D1,14(A1)
        MOVEA.L 288(A2),A0            | the next entry lends its buffer
        MOVE.L  4(A0),10(A1)
        ADDQ.L  #1,-0x797a(A6)
        MOVE.L  (A0),288(A2)
L_115254:
        MOVEA.L 276(A2),A0
        MOVE.L  A0,D0
        BEQ.S   L_115278
L_11525c:
        MOVE.L  12(A0),D1               | its routine
        BEQ.S   L_115278
L_115262:
        BTST    #3,-0x6e45(A6)
        BNE.S   L_115298
L_11526a:
        MOVEA.L D1,A1
        MOVE.L  A0,D1
        MOVE.L  #0xfb090000,D0
        ADD.L   D2,D0
        JSR     (A1)
L_115278:
        MOVEA.L 264(A2),A0
        MOVE.L  6(A0),264(A2)
        MOVE.L  276(A2),D0
        BEQ.S   L_11528e
L_115288:
        MOVEA.L D0,A0
        MOVE.L  (A0),276(A2)
L_11528e:
        MOVEM.L -20(A5),D2/A0/A1/A2
        UNLK    A5
        RTS
L_115298:
        MOVE.L  A0,-(A7)
        MOVE.L  #0xfb080000,D0
        ADD.L   D2,D0
        JSR     JT_post_deferred_call(A6)
L_1152a6:
        ADDQ.L  #4,A7
        BRA.S   L_115278
        .skip   (0x11534e - 0x1151d4) - (. - L_1151d4)  | not reached

| play_status_signal: the PCB's signal (D0 low byte 0). From the PCB status:
| a trigger runs the trigger callback; else an end of record counts the
| records down and runs the record-end callback (at every record, or at the
| last when flags bit 0 asks); else an error end aborts the play and runs the
| error callback. Each callback is called, or posted when its flag bit asks.
L_11534e:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/D3/A0,-(A7)
        MOVEQ   #-76,D0
        JSR     JT_stack_check(A6)
L_11535c:
        MOVE.W  -0x6e60(A6),D2          | the status, sign-extended
        EXT.L   D2
        MOVE.L  -20(A5),D3
        ANDI.L  #0xff,D3
        BTST    #4,D2                   | trigger
        BEQ.S   L_1153a8
L_115372:
        MOVE.L  -0x6e2c(A6),D1
        BEQ.W   L_115434
L_11537a:
        BTST    #5,-0x6e45(A6)
        BEQ.S   L_115396
L_115382:
        MOVE.L  D2,-(A7)
        MOVE.L  #0xfb200000,D0
        ADD.L   D3,D0
        JSR     JT_post_deferred_call(A6)
L_115390:
        ADDQ.L  #4,A7
        BRA.W   L_115434
L_115396:
        MOVEA.L D1,A0
        MOVE.L  D2,D1
        MOVE.L  #0xfb210000,D0
        ADD.L   D3,D0
        JSR     (A0)
L_1153a4:
        BRA.W   L_115434
L_1153a8:
        BTST    #0,D2                   | end of record
        BEQ.S   L_1153f0
L_1153ae:
        SUBQ.L  #1,-0x796e(A6)
        BEQ.S   L_1153be
L_1153b4:
        BTST    #0,-0x6e45(A6)
        BNE.W   L_115434
L_1153be:
        MOVE.L  -0x6e30(A6),D1
        BEQ.W   L_115434
L_1153c6:
        BTST    #4,-0x6e45(A6)
        BEQ.S   L_1153e0
L_1153ce:
        MOVE.L  D2,-(A7)
        MOVE.L  #0xfb100000,D0
        ADD.L   D3,D0
        JSR     JT_post_deferred_call(A6)
L_1153dc:
        ADDQ.L  #4,A7
        BRA.S   L_115434
L_1153e0:
        MOVEA.L D1,A0
        MOVE.L  D2,D1
        MOVE.L  #0xfb110000,D0
        ADD.L   D3,D0
        JSR     (A0)
L_1153ee:
        BRA.S   L_115434
L_1153f0:
        TST.W   D2                      | an error end
        BPL.S   L_115434
L_1153f4:
        TST.L   -0x7f72(A6)
        BNE.S   L_1153fc
L_1153fa:
        BRA.S   L_115406
L_1153fc:
        MOVEA.L -0x7f72(A6),A0
        MOVE.L  (A0),D0
        JSR     JT_drv_ss_abort(A6)
L_115406:
        MOVE.L  -0x6e28(A6),D1
        BEQ.S   L_115434
L_11540c:
        BTST    #7,-0x6e45(A6)
        BNE.S   L_115424
L_115414:
        MOVEA.L D1,A0
        MOVE.L  D2,D1
        MOVE.L  #0xfb810000,D0
        ADD.L   D3,D0
        JSR     (A0)
L_115422:
        BRA.S   L_115434
L_115424:
        MOVE.L  D2,-(A7)
        MOVE.L  #0xfb800000,D0
        ADD.L   D3,D0
        JSR     JT_post_deferred_call(A6)
L_115432:
        ADDQ.L  #4,A7
L_115434:
        MOVEM.L -12(A5),D2/D3/A0
        UNLK    A5
        RTS
        .skip   (0x1154ae - 0x11534e) - (. - L_11534e)  | not reached

| install_stream_handlers: D0, D1 and the stacked long the numbers of video,
| audio and data codes (1-31, 1-15, 1-31; another number leaves the kind's
| code as it was). Allocates the groups and the play and position codes,
| installs the four handlers as immediate ones, gives the PCLs their signals
| and rings, and marks the PCB as not playing.
L_1154ae:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/A0,-(A7)
        MOVEQ   #-80,D0
        JSR     JT_stack_check(A6)
L_1154bc:
        MOVEQ   #0,D2
        MOVE.L  -16(A5),D0
        BLE.S   L_1154cc
L_1154c4:
        MOVEQ   #32,D1
        CMP.L   D1,D0
        BGE.S   L_1154cc
L_1154ca:
        MOVEQ   #1,D2
L_1154cc:
        TST.L   D2
        BEQ.S   L_1154e2
L_1154d0:
        MOVE.L  -16(A5),D0
        JSR     JT_allocate_signal_codes(A6)
L_1154d8:
        ANDI.L  #0xffff,D0
        MOVE.L  D0,-0x6e44(A6)
L_1154e2:
        MOVEQ   #0,D2
        MOVE.L  -12(A5),D0
        BLE.S   L_1154f2
L_1154ea:
        MOVEQ   #16,D1
        CMP.L   D1,D0
        BGE.S   L_1154f2
L_1154f0:
        MOVEQ   #1,D2
L_1154f2:
        TST.L   D2
        BEQ.S   L_115508
L_1154f6:
        MOVE.L  -12(A5),D0
        JSR     JT_allocate_signal_codes(A6)
L_1154fe:
        ANDI.L  #0xffff,D0
        MOVE.L  D0,-0x6e40(A6)
L_115508:
        MOVEQ   #0,D2
        MOVE.L  8(A5),D0
        BLE.S   L_115518
L_115510:
        MOVEQ   #32,D1
        CMP.L   D1,D0
        BGE.S   L_115518
L_115516:
        MOVEQ   #1,D2
L_115518:
        TST.L   D2
        BEQ.S   L_11552e
L_11551c:
        MOVE.L  8(A5),D0
        JSR     JT_allocate_signal_codes(A6)
L_115524:
        ANDI.L  #0xffff,D0
        MOVE.L  D0,-0x6e3c(A6)
L_11552e:
        MOVEQ   #1,D0                   | the play signal
        JSR     JT_allocate_signal_codes(A6)
L_115534:
        ANDI.L  #0xffff,D0
        MOVE.L  D0,-0x6e38(A6)
        MOVEQ   #1,D0                   | the position signal
        JSR     JT_allocate_signal_codes(A6)
L_115544:
        ANDI.L  #0xffff,D0
        MOVE.L  D0,-0x6e34(A6)
        PEA     1.W                     | immediate
        CLR.L   -(A7)                   | argument 0
        LEA     L_114ec4(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -0x6e44(A6),D0
        ANDI.L  #0xff00,D0
        JSR     JT_set_signal_group_handler(A6)
L_115568:
        ADDQ.L  #8,A7
        PEA     1.W                     | immediate
        CLR.L   -(A7)                   | argument 0
        LEA     L_11503e(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -0x6e40(A6),D0
        ANDI.L  #0xff00,D0
        JSR     JT_set_signal_group_handler(A6)
L_115584:
        ADDQ.L  #8,A7
        PEA     1.W                     | immediate
        CLR.L   -(A7)                   | argument 0
        LEA     L_1151d4(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -0x6e3c(A6),D0
        ANDI.L  #0xff00,D0
        JSR     JT_set_signal_group_handler(A6)
L_1155a0:
        ADDQ.L  #8,A7
        PEA     1.W                     | immediate
        CLR.L   -(A7)                   | argument 0
        LEA     L_11534e(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -0x6e38(A6),D0
        ANDI.L  #0xff00,D0
        JSR     JT_set_signal_handler(A6)
L_1155bc:
        ADDQ.L  #8,A7
        BSR.W   L_114cba                | init_stream_channels
L_1155c2:
        MOVE.W  #0x100,-0x6e60(A6)      | no play running
        MOVEM.L -8(A5),D2/A0
        UNLK    A5
        RTS
        .skip   (0x115606 - 0x1154ae) - (. - L_1154ae)  | not reached

