| Stream selection, channel records and seeking: the play of an item is
| prepared by selecting its StreamFile (data+0x8E), finding the item, setting
| up one channel record per item (channel bits of the PCB, its PCLs and the
| CIL entries) and positioning the file at the item's first sector.
|
| Data area (from A6): -0x7f72 selected StreamFile; -0x7f6e, -0x7eee, -0x7eae
| video, audio and data CILs; -0x7e2e position request block; -0x7e2a the
| four channel records (298 bytes each); -0x796a records set up; -0x7966
| lowest start sector (-1: none); -0x6e60 the PCB (+2 signal, +8 channel
| mask, +12 audio mask); -0x6e46 play flags (bit 0 of the byte: audio into
| memory); -0x6e38 play signal code; -0x6e34 position signal code; -0x6e24
| positioning through the CD position call.
|
| An item: +1 channel (bit 7 an audio item), +2 first sector, then (12-byte
| items) the first indexes into the video, audio and data sector tables,
| -1 for a kind the item does not have.

| find_stream_item: D0 the StreamFile, D1 a name; the item of that name, or 0.
L_115752:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/A0,-(A7)
        MOVEQ   #-84,D0
        JSR     JT_stack_check(A6)
L_115760:
        TST.L   -16(A5)
        BEQ.S   L_1157b2
L_115766:
        TST.L   -12(A5)
        BEQ.S   L_1157b2
L_11576c:
        MOVEQ   #0,D2
        BRA.S   L_1157a8
L_115770:
        MOVEA.L -16(A5),A0
        MOVEA.L 28(A0),A0               | the item names
        MOVE.L  D2,D0
        LSL.L   #2,D0
        MOVE.L  0(A0,D0.L),D0
        MOVE.L  -12(A5),D1
        JSR     JT_string_compare(A6)
L_115788:
        TST.L   D0
        BNE.S   L_1157a6
L_11578c:
        MOVEA.L -16(A5),A0
        MOVE.W  32(A0),D1               | the item size
        EXT.L   D1
        MOVE.L  D2,D0
        JSR     JT_mul32(A6)
L_11579c:
        MOVEA.L -16(A5),A0
        ADD.L   24(A0),D0
        BRA.S   L_1157b4
L_1157a6:
        ADDQ.L  #1,D2
L_1157a8:
        MOVEA.L -16(A5),A0
        CMP.L   8(A0),D2
        BLT.S   L_115770
L_1157b2:
        MOVEQ   #0,D0
L_1157b4:
        MOVEM.L -8(A5),D2/A0
        UNLK    A5
        RTS
        .skip   (0x1157fa - 0x115752) - (. - L_115752)  | not reached

| build_channel_pcls: D0 the StreamFile, D1 an item (12 bytes), the channel
| record on the stack. For each kind the item has: the record's current PCL
| is its first, the three PCLs are emptied and sized from the stream's
| sector table (one sector each for audio into memory), the next index is
| kept and the kind's CIL entry of the channel is the first PCL.
L_1157fa:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/D3/A0/A1,-(A7)
        MOVEQ   #-80,D0
        JSR     JT_stack_check(A6)
L_115808:
        MOVEA.L -20(A5),A0
        MOVEQ   #0,D3
        MOVE.B  1(A0),D3
        MOVEQ   #0x7f,D0
        AND.L   D0,D3                   | the channel
        MOVEA.L 8(A5),A0
        MOVE.L  D3,(A0)
        MOVEA.L -20(A5),A0
        CMPI.W  #-1,6(A0)
        BEQ.W   L_11588a
L_11582a:
        MOVEA.L 8(A5),A0
        LEA     4(A0),A1
        MOVE.L  A1,256(A0)
        MOVEQ   #0,D2
        BRA.S   L_115864
L_11583a:
        CLR.B   (A1)
        CLR.L   24(A1)
        MOVEA.L -20(A5),A0
        MOVE.W  6(A0),D0
        EXT.L   D0
        ADD.L   D2,D0
        MOVEA.L -24(A5),A0
        MOVEA.L 12(A0),A0
        MOVEQ   #0,D1
        MOVE.B  0(A0,D0.L),D1
        MOVE.L  D1,14(A1)
        LEA     28(A1),A1
        ADDQ.L  #1,D2
L_115864:
        MOVEQ   #3,D0
        CMP.L   D0,D2
        BLT.S   L_11583a
L_11586a:
        MOVEA.L -20(A5),A0
        MOVE.W  6(A0),D0
        ADDQ.W  #3,D0
        MOVEA.L 8(A5),A0
        MOVE.W  D0,292(A0)
        MOVE.L  D3,D0
        LSL.L   #2,D0
        LEA     -0x7f6e(A6),A1
        ADDQ.L  #4,A0
        MOVE.L  A0,0(A1,D0.L)
L_11588a:
        BTST    #0,-0x6e46(A6)          | audio into memory?
        BNE.S   L_1158a0
L_115892:
        MOVEA.L -20(A5),A0
        CMPI.W  #-1,8(A0)
        BEQ.W   L_115918
L_1158a0:
        MOVEA.L 8(A5),A0
        LEA     88(A0),A1
        MOVE.L  A1,260(A0)
        MOVEQ   #0,D2
        BRA.S   L_1158e4
L_1158b0:
        CLR.B   (A1)
        CLR.L   24(A1)
        MOVEQ   #1,D1                   | into memory: one sector a fill
        BTST    #0,-0x6e46(A6)
        BNE.S   L_1158da
L_1158c0:
        MOVEA.L -20(A5),A0
        MOVE.W  8(A0),D0
        EXT.L   D0
        ADD.L   D2,D0
        MOVEA.L -24(A5),A0
        MOVEA.L 16(A0),A0
        MOVEQ   #0,D1
        MOVE.B  0(A0,D0.L),D1
L_1158da:
        MOVE.L  D1,14(A1)
        LEA     28(A1),A1
        ADDQ.L  #1,D2
L_1158e4:
        MOVEQ   #3,D0
        CMP.L   D0,D2
        BLT.S   L_1158b0
L_1158ea:
        BTST    #0,-0x6e46(A6)
        BNE.S   L_115904
L_1158f2:
        MOVEA.L -20(A5),A0
        MOVE.W  8(A0),D0
        ADDQ.W  #3,D0
        MOVEA.L 8(A5),A0
        MOVE.W  D0,294(A0)
L_115904:
        MOVEA.L 8(A5),A0
        MOVE.L  D3,D0
        LSL.L   #2,D0
        LEA     -0x7eee(A6),A1
        LEA     88(A0),A0
        MOVE.L  A0,0(A1,D0.L)
L_115918:
        MOVEA.L -20(A5),A0
        CMPI.W  #-1,10(A0)
        BEQ.W   L_115988
L_115926:
        MOVEA.L 8(A5),A0
        LEA     172(A0),A1
        MOVE.L  A1,264(A0)
        MOVEQ   #0,D2
        BRA.S   L_115960
L_115936:
        CLR.B   (A1)
        CLR.L   24(A1)
        MOVEA.L -20(A5),A0
        MOVE.W  10(A0),D0
        EXT.L   D0
        ADD.L   D2,D0
        MOVEA.L -24(A5),A0
        MOVEA.L 20(A0),A0
        MOVEQ   #0,D1
        MOVE.B  0(A0,D0.L),D1
        MOVE.L  D1,14(A1)
        LEA     28(A1),A1
        ADDQ.L  #1,D2
L_115960:
        MOVEQ   #3,D0
        CMP.L   D0,D2
        BLT.S   L_115936
L_115966:
        MOVEA.L -20(A5),A0
        MOVE.W  10(A0),D0
        ADDQ.W  #3,D0
        MOVEA.L 8(A5),A0
        MOVE.W  D0,296(A0)
        MOVE.L  D3,D0
        LSL.L   #2,D0
        LEA     -0x7eae(A6),A1
        LEA     172(A0),A0
        MOVE.L  A0,0(A1,D0.L)
L_115988:
        MOVEM.L -16(A5),D2/D3/A0/A1
        UNLK    A5
        RTS
        .skip   (0x115a7c - 0x1157fa) - (. - L_1157fa)  | not reached

| clear_play_lists: the PCB's signal is the play signal, its channel and
| audio masks are cleared, and so are the three CILs.
L_115a7c:
        LINK    A5,#0
        MOVEM.L D0/D1/A0,-(A7)
        MOVEQ   #-72,D0
        JSR     JT_stack_check(A6)
L_115a8a:
        MOVE.W  -0x6e36(A6),D0
        ANDI.W  #0xff00,D0
        MOVE.W  D0,-0x6e5e(A6)
        CLR.L   -0x6e58(A6)
        CLR.W   -0x6e54(A6)
        PEA     128.W
        MOVEQ   #0,D1
        LEA     -0x7f6e(A6),A0
        MOVE.L  A0,D0
        JSR     JT_mem_fill(A6)
L_115aae:
        PEA     64.W
        MOVEQ   #0,D1
        LEA     -0x7eee(A6),A0
        MOVE.L  A0,D0
        JSR     JT_mem_fill(A6)
L_115abe:
        PEA     128.W
        MOVEQ   #0,D1
        LEA     -0x7eae(A6),A0
        MOVE.L  A0,D0
        JSR     JT_mem_fill(A6)
L_115ace:
        LEA     12(A7),A7
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS
        .skip   (0x115ae4 - 0x115a7c) - (. - L_115a7c)  | not reached

| select_play_stream: D0 the StreamFile the next play comes from; no
| channel record set up yet, no lowest sector, the play lists cleared.
| 0, or -1 for a null StreamFile.
L_115ae4:
        LINK    A5,#0
        MOVE.L  D0,-(A7)
        MOVEQ   #-68,D0
        JSR     JT_stack_check(A6)
L_115af0:
        TST.L   -4(A5)
        BNE.S   L_115afa
L_115af6:
        MOVEQ   #-1,D0
        BRA.S   L_115b10
L_115afa:
        MOVE.L  -4(A5),-0x7f72(A6)
        CLR.L   -0x796a(A6)
        MOVEQ   #-1,D0
        MOVE.L  D0,-0x7966(A6)
        BSR.W   L_115a7c                | clear_play_lists
L_115b0e:
        MOVEQ   #0,D0
L_115b10:
        UNLK    A5
        RTS
        .skip   (0x115b20 - 0x115ae4) - (. - L_115ae4)  | not reached

| setup_channel_record: D0 the StreamFile, D1 an item. The item's channel
| joins the PCB's channel mask (and, for an audio item played to the audio
| processor, the audio mask takes the channel mask's low word); a 12-byte
| item gets the next channel record. Returns the lowest start sector of the
| items set up so far.
L_115b20:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/A0,-(A7)
        MOVEQ   #-72,D0
        JSR     JT_stack_check(A6)
L_115b2e:
        MOVEA.L -12(A5),A0
        MOVEQ   #0,D2
        MOVE.B  1(A0),D2
        MOVEQ   #0x7f,D0
        AND.L   D0,D2
        MOVEQ   #1,D0
        LSL.L   D2,D0
        OR.L    D0,-0x6e58(A6)
        BTST    #7,1(A0)
        BEQ.S   L_115b5a
L_115b4c:
        BTST    #0,-0x6e46(A6)
        BNE.S   L_115b5a
L_115b54:
        MOVE.W  -0x6e56(A6),-0x6e54(A6)
L_115b5a:
        MOVEA.L -16(A5),A0
        CMPI.W  #12,32(A0)
        BNE.S   L_115b8a
L_115b66:
        MOVE.L  -0x796a(A6),D0
        MOVE.L  #298,D1
        JSR     JT_mul32(A6)
L_115b74:
        LEA     -0x7e2a(A6),A0
        ADD.L   A0,D0
        MOVE.L  D0,-(A7)
        MOVE.L  -12(A5),D1
        MOVE.L  -16(A5),D0
        BSR.W   L_1157fa                | build_channel_pcls
L_115b88:
        ADDQ.L  #4,A7
L_115b8a:
        ADDQ.L  #1,-0x796a(A6)
        MOVEA.L -12(A5),A0
        MOVEQ   #-1,D0
        CMP.L   -0x7966(A6),D0
        BEQ.S   L_115ba4
L_115b9a:
        MOVE.L  -0x7966(A6),D0
        CMP.L   2(A0),D0
        BLE.S   L_115baa
L_115ba4:
        MOVE.L  2(A0),-0x7966(A6)
L_115baa:
        MOVE.L  -0x7966(A6),D0
        BRA.W   L_115bb2
L_115bb2:
        MOVEM.L -8(A5),D2/A0
        UNLK    A5
        RTS
        .skip   (0x115bd0 - 0x115b20) - (. - L_115b20)  | not reached

| seek_stream_sector: D0 the StreamFile, D1 a sector. Positions the file at
| the sector's byte (sector x 2048), through the CD position call when the
| game asks for it (with the position signal in the request block), else
| through a seek from the start. The call's result, -1 on failure.
L_115bd0:
        LINK    A5,#0
        MOVEM.L D0/D1/A0,-(A7)
        MOVEQ   #-76,D0
        JSR     JT_stack_check(A6)
L_115bde:
        TST.L   -0x6e24(A6)
        BEQ.S   L_115c18
L_115be4:
        CLR.W   -0x7e2e(A6)
        MOVE.W  -0x6e32(A6),D0
        ANDI.W  #0xff00,D0
        MOVE.W  D0,-0x7e2c(A6)
        PEA     -0x7e2e(A6)
        MOVE.L  -8(A5),D1
        MOVEQ   #11,D0
        LSL.L   D0,D1
        MOVEA.L -12(A5),A0
        MOVE.L  (A0),D0
        JSR     JT_drv_cd_set_position(A6)
L_115c0a:
        ADDQ.L  #4,A7
        CMPI.L  #-1,D0
        BNE.S   L_115c2e
L_115c14:
        MOVEQ   #-1,D0
        BRA.S   L_115c2e
L_115c18:
        CLR.L   -(A7)                   | from the start
        MOVE.L  -8(A5),D1
        MOVEQ   #11,D0
        LSL.L   D0,D1
        MOVEA.L -12(A5),A0
        MOVE.L  (A0),D0
        JSR     JT_file_seek(A6)
L_115c2c:
        ADDQ.L  #4,A7
L_115c2e:
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
        .skip   (0x115c48 - 0x115bd0) - (. - L_115bd0)  | not reached

| prepare_stream_play: D0 the StreamFile, D1 an item's name. Selects the
| stream, sets up the item's channel record and positions the file at its
| first sector; the position, 0 when the stream has no item names (nothing
| further is prepared), or -1.
L_115c48:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/A0,-(A7)
        MOVEQ   #-76,D0
        JSR     JT_stack_check(A6)
L_115c56:
        MOVE.L  -16(A5),D0
        BSR.W   L_115ae4                | select_play_stream
L_115c5e:
        MOVE.L  D0,D2
        MOVEQ   #-1,D1
        CMP.L   D1,D2
        BEQ.S   L_115ca2
L_115c66:
        MOVEA.L -16(A5),A0
        TST.L   28(A0)
        BNE.S   L_115c74
L_115c70:
        MOVE.L  D2,D0
        BRA.S   L_115ca4
L_115c74:
        MOVE.L  -12(A5),D1
        MOVE.L  -16(A5),D0
        BSR.W   L_115752                | find_stream_item
L_115c80:
        TST.L   D0
        BEQ.S   L_115ca2
L_115c84:
        MOVE.L  D0,D1
        MOVE.L  -16(A5),D0
        BSR.W   L_115b20                | setup_channel_record
L_115c8e:
        MOVE.L  D0,D2
        MOVEQ   #-1,D1
        CMP.L   D1,D2
        BEQ.S   L_115ca2
L_115c96:
        MOVE.L  D2,D1
        MOVE.L  -16(A5),D0
        BSR.W   L_115bd0                | seek_stream_sector
L_115ca0:
        BRA.S   L_115ca4
L_115ca2:
        MOVEQ   #-1,D0
L_115ca4:
        MOVEM.L -8(A5),D2/A0
        UNLK    A5
        RTS
        .skip   (0x115cd0 - 0x115c48) - (. - L_115c48)  | not reached

| prepare_stream_play_b: D0 the StreamFile, D1 an array of item names, the
| number of names on the stack; as prepare_stream_play for each name, each
| in the next channel record, and the file positioned at the lowest sector.
L_115cd0:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/D3/A0,-(A7)
        MOVEQ   #-80,D0
        JSR     JT_stack_check(A6)
L_115cde:
        MOVE.L  -20(A5),D0
        BSR.W   L_115ae4                | select_play_stream
L_115ce6:
        MOVE.L  D0,D2
        MOVEQ   #-1,D1
        CMP.L   D1,D2
        BEQ.S   L_115d40
L_115cee:
        MOVEA.L -20(A5),A0
        TST.L   28(A0)
        BNE.S   L_115cfc
L_115cf8:
        MOVE.L  D2,D0
        BRA.S   L_115d42
L_115cfc:
        MOVEQ   #0,D3
        BRA.S   L_115d26
L_115d00:
        MOVEA.L -16(A5),A0
        MOVE.L  D3,D0
        LSL.L   #2,D0
        MOVE.L  0(A0,D0.L),D1
        MOVE.L  -20(A5),D0
        BSR.W   L_115752                | find_stream_item
L_115d14:
        TST.L   D0
        BEQ.S   L_115d40
L_115d18:
        MOVE.L  D0,D1
        MOVE.L  -20(A5),D0
        BSR.W   L_115b20                | setup_channel_record
L_115d22:
        MOVE.L  D0,D2
        ADDQ.L  #1,D3
L_115d26:
        CMP.L   8(A5),D3
        BLT.S   L_115d00
L_115d2c:
        MOVEQ   #-1,D1
        CMP.L   D1,D2
        BEQ.S   L_115d40
L_115d32:
        MOVE.L  -0x7966(A6),D1
        MOVE.L  -20(A5),D0
        BSR.W   L_115bd0                | seek_stream_sector
L_115d3e:
        BRA.S   L_115d42
L_115d40:
        MOVEQ   #-1,D0
L_115d42:
        MOVEM.L -12(A5),D2/D3/A0
        UNLK    A5
        RTS
        .skip   (0x115d82 - 0x115cd0) - (. - L_115cd0)  | not reached

| prepare_stream_play_c: D0 the StreamFile, D1 an item's index; as
| prepare_stream_play without the item names. The stream must not be null.
L_115d82:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/A0,-(A7)
        MOVEQ   #-72,D0
        JSR     JT_stack_check(A6)
L_115d90:
        MOVE.L  -16(A5),D0
        BSR.W   L_115ae4                | select_play_stream
L_115d98:
        MOVEA.L -16(A5),A0
        MOVE.L  -12(A5),D0
        CMP.L   8(A0),D0
        BLT.S   L_115daa
L_115da6:
        MOVEQ   #-1,D0
        BRA.S   L_115ddc
L_115daa:
        MOVE.W  32(A0),D1
        EXT.L   D1
        JSR     JT_mul32(A6)
L_115db4:
        MOVEA.L -16(A5),A0
        ADD.L   24(A0),D0
        MOVE.L  D0,D1
        MOVE.L  -16(A5),D0
        BSR.W   L_115b20                | setup_channel_record
L_115dc6:
        MOVE.L  D0,D2
        MOVEQ   #-1,D1
        CMP.L   D1,D2
        BEQ.S   L_115dda
L_115dce:
        MOVE.L  D2,D1
        MOVE.L  -16(A5),D0
        BSR.W   L_115bd0                | seek_stream_sector
L_115dd8:
        BRA.S   L_115ddc
L_115dda:
        MOVEQ   #-1,D0
L_115ddc:
        MOVEM.L -8(A5),D2/A0
        UNLK    A5
        RTS
        .skip   (0x115e04 - 0x115d82) - (. - L_115d82)  | not reached

