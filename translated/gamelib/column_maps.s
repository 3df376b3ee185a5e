| Line slots of the display library: the band record that covers a display
| line, and runs of the eight LCT instruction columns taken or given back
| over a range of lines in a column map. A BandTable: +0 the first of its
| 38-byte band records, +80 their count (s16). A band: +4 0xFFFFFFFF after
| the last one, +28 its first display line, +30 its number of lines (s16).
| A ColumnMap: +6 the full-resolution flag (0: one byte per two display
| lines), +16 the column bytes, one per line (bit c: column c taken).
| D1 and A0 may change; the rest is kept.

| video_lib_find_band (table, line): the first band whose lines hold the
| line, or 0 (table 0: 0x2A01; none: 0x2B01).
L_11956a:
        MOVEM.L D2-D4/A1,-(A7)
        MOVEA.L D0,A1                   | the table
        TST.L   D0
        BEQ.S   L_1195ac
L_119574:
        MOVEA.L (A1),A0                 | the first band
        MOVEQ   #0,D2                   | its number
L_119578:
        MOVEQ   #-1,D0
        CMP.L   4(A0),D0
        BEQ.S   L_1195b6               | past the last one
L_119580:
        MOVE.W  80(A1),D0
        EXT.L   D0
        CMP.L   D0,D2
        BGE.S   L_1195b6
L_11958a:
        MOVE.W  28(A0),D3
        EXT.L   D3                      | its first line
        CMP.L   D1,D3
        BGT.S   L_1195a4
L_119594:
        MOVE.W  30(A0),D4
        EXT.L   D4
        ADD.L   D3,D4                   | the line after its last
        CMP.L   D4,D1
        BGE.S   L_1195a4
L_1195a0:
        MOVE.L  A0,D0
        BRA.S   L_1195c0
L_1195a4:
        ADDQ.L  #1,D2
        LEA     38(A0),A0
        BRA.S   L_119578
L_1195ac:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        BRA.S   L_1195be
L_1195b6:
        MOVE.L  #0x2b01,-0x7ff4(A6)
L_1195be:
        MOVEQ   #0,D0
L_1195c0:
        MOVEM.L (A7)+,D2-D4/A1
        RTS

| video_lib_alloc_columns (map, first line; stacked line count, width): the
| lowest run of width columns free on every line of the range, taken on
| all of them. Its first column, or -1 (map 0: 0x2A01; no run: 0x2B35).
        .skip   18
L_1195d8:
        LINK    A5,#0
        MOVEM.L D2-D6/A1-A2,-(A7)
        MOVE.L  8(A5),D2                | the line count
        MOVE.L  12(A5),D3               | the width
        MOVEA.L D0,A1                   | the map
        TST.L   D0
        BNE.S   L_1195f8
L_1195ee:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        BRA.S   L_11964c
L_1195f8:
        TST.B   6(A1)
        BNE.S   L_11960c
L_1195fe:
        BTST    #0,D1                   | an odd first line reaches one byte further
        BEQ.S   L_119606
L_119604:
        ADDQ.L  #1,D2
L_119606:
        ADDQ.L  #1,D2
        ASR.L   #1,D2
        ASR.L   #1,D1
L_11960c:
        MOVEA.L 16(A1),A2
        ADDA.L  D1,A2                   | the first line's byte
        MOVEA.L A2,A0
        MOVEQ   #0,D4                   | the columns taken on any line
        MOVE.L  D2,D0
        BRA.S   L_11961c
L_11961a:
        OR.B    (A0)+,D4
L_11961c:
        SUBQ.L  #1,D0
        BGE.S   L_11961a
L_119620:
        MOVEQ   #0,D5                   | the run's length
        MOVEQ   #-1,D6                  | its first column
        MOVEQ   #0,D0
L_119626:
        BTST    D0,D4
        BEQ.S   L_119630
L_11962a:
        MOVEQ   #0,D5
        MOVEQ   #-1,D6
        BRA.S   L_119638
L_119630:
        ADDQ.L  #1,D5
        TST.L   D6
        BPL.S   L_119638
L_119636:
        MOVE.L  D0,D6
L_119638:
        CMP.L   D3,D5
        BEQ.S   L_119650
L_11963c:
        ADDQ.L  #1,D0
        MOVEQ   #8,D1
        CMP.L   D1,D0
        BLT.S   L_119626
L_119644:
        MOVE.L  #0x2b35,-0x7ff4(A6)
L_11964c:
        MOVEQ   #-1,D0
        BRA.S   L_119666
L_119650:
        MOVE.L  D3,D1
        MOVE.L  D6,D0
        BSR.W   L_119768                | video_lib_column_mask
L_119658:
        MOVEA.L A2,A0
        MOVE.L  D2,D1
        BRA.S   L_119660
L_11965e:
        OR.B    D0,(A0)+
L_119660:
        SUBQ.L  #1,D1
        BGE.S   L_11965e
L_119664:
        MOVE.L  D6,D0
L_119666:
        MOVEM.L (A7)+,D2-D6/A1-A2
        UNLK    A5
        RTS

| video_lib_free_columns (map, first line; stacked first column, line
| count, width): the run's columns cleared on every line of the range.
| 0, or -1 (0x2A01); D1 is -1 afterwards.
        .skip   66
L_1196b0:
        MOVEM.L D2-D3,-(A7)             | the column at 12(A7), count 16, width 20
        MOVE.L  D0,D2                   | the map
        BNE.S   L_1196c2
L_1196b8:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        BRA.S   L_1196e8
L_1196c2:
        MOVE.L  D1,D3                   | the first line
        MOVE.L  20(A7),D1
        MOVE.L  12(A7),D0
        BSR.W   L_119768                | video_lib_column_mask
L_1196d0:
        MOVE.L  D0,-(A7)                | the mask
        MOVE.L  20(A7),-(A7)            | the line count
        MOVE.L  D3,D1
        MOVE.L  D2,D0
        BSR.S   L_119702                | video_lib_clear_columns
L_1196dc:
        ADDQ.L  #8,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_1196e8
L_1196e4:
        MOVEQ   #0,D0
        BRA.S   L_1196ea
L_1196e8:
        MOVEQ   #-1,D0
L_1196ea:
        MOVEM.L (A7)+,D2-D3
        RTS

| video_lib_clear_columns (map, first line; stacked line count, column
| mask): the mask's columns cleared on count lines. The loop stops when
| the count before its decrement was 0. 0, or -1 (0x2A01).
        .skip   18
L_119702:
        MOVEM.L D2-D3/A1,-(A7)          | the count at 16(A7), the mask at 20(A7)
        MOVEA.L D0,A1
        TST.L   D0
        BNE.S   L_119718
L_11970c:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_119744
L_119718:
        MOVE.L  16(A7),D2
        MOVE.L  20(A7),D3
        NOT.B   D3                      | the columns kept
        TST.B   6(A1)
        BNE.S   L_119734
L_119728:
        MOVEQ   #1,D0
        AND.L   D1,D0
        ADD.L   D0,D2
        ADDQ.L  #1,D2
        ASR.L   #1,D2
        ASR.L   #1,D1
L_119734:
        MOVEA.L 16(A1),A0
        ADDA.L  D1,A0
        BRA.S   L_11973e
L_11973c:
        AND.B   D3,(A0)+
L_11973e:
        SUBQ.L  #1,D2
        BCC.S   L_11973c
L_119742:
        MOVEQ   #0,D0
L_119744:
        MOVEM.L (A7)+,D2-D3/A1
        RTS

| video_lib_column_mask (first column, width): ((0xFF >> (8 - width)) <<
| first) & 0xFF by byte shifts (a count of 8 or more gives 0); D0 the mask,
| D1 0xFFFFFF00 + the mask.
        .skip   30
L_119768:
        MOVE.L  D2,-(A7)
        MOVEQ   #8,D2
        SUB.L   D1,D2
        MOVEQ   #-1,D1
        LSR.B   D2,D1
        LSL.B   D0,D1
        MOVEQ   #0,D0
        MOVE.B  D1,D0
        MOVE.L  (A7)+,D2
        RTS
