| The button and area tables of the pointer screens: their records come
| from the resource files with every link an index into the same table (-1
| for none); init_button_table and init_area_table turn the links into
| addresses (0 for none) and mark each table's last record (bit 3 of +0);
| detach_record_table takes a table out of the pointer input object's chain
| again (attach_record_table, which hangs it in, lies further on among the
| button routines); unlink_button takes out one button.
|
| Records: +0 flags, +2 and +14 cleared, +18 next sibling, +22 first
| child, +26 a button's descriptor or an area's run of entries; a button
| (122 bytes) has its images at +110 (source) and +114 (destination), an
| area (30 bytes) only the header. data+0x69E (-0x7962) is the current
| button, data+0x1238 (-0x6dc8) the default descriptor.
|
| Every routine checks its stack, keeps its arguments in the frame and
| reads them from there, restores every register it changes but D0 and D1,
| and returns nothing.

| init_button_table: D0 = the table, D1 = the descriptor for +26 (0: the
| default); stacked: source image, destination image, record count.
| Frame: D0 -24(A5), D1 -20(A5). D4 = i, D5 = the descriptor, D6 = the
| table, A2 = record i (table + 122 x i, worked out again to store each
| link's new value, which waits on the stack meanwhile).
L_1161d6:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A2,-(A7)
        MOVEQ   #-64,D0
        JSR     JT_stack_check(A6)
L_1161e4:
        MOVE.L  -24(A5),D6
        MOVE.L  -20(A5),D5
        BNE.S   L_1161f4
L_1161ee:
        LEA     -0x6dc8(A6),A2          | the default descriptor
        MOVE.L  A2,D5
L_1161f4:
        MOVEQ   #0,D4
        BRA.W   L_116280
L_1161fa:
        MOVE.L  D4,D0
        MOVEQ   #122,D1
        JSR     JT_mul32(A6)
L_116202:
        MOVEA.L D6,A2
        ADDA.L  D0,A2
        CLR.L   2(A2)
        MOVE.L  22(A2),D0               | first child: index -1 becomes 0
        MOVEQ   #-1,D1
        CMP.L   D0,D1
        BNE.S   L_116218
L_116214:
        MOVEQ   #0,D0
        BRA.S   L_116220
L_116218:
        MOVEQ   #122,D1                 | else table + 122 x index
        JSR     JT_mul32(A6)
L_11621e:
        ADD.L   D6,D0
L_116220:
        MOVE.L  D0,-(A7)
        MOVE.L  D4,D0
        MOVEQ   #122,D1
        JSR     JT_mul32(A6)
L_11622a:
        MOVEA.L D6,A2
        ADDA.L  D0,A2
        MOVE.L  (A7)+,22(A2)
        MOVE.L  18(A2),D0               | next sibling, the same way
        MOVEQ   #-1,D1
        CMP.L   D0,D1
        BNE.S   L_116240
L_11623c:
        MOVEQ   #0,D0
        BRA.S   L_116248
L_116240:
        MOVEQ   #122,D1
        JSR     JT_mul32(A6)
L_116246:
        ADD.L   D6,D0
L_116248:
        MOVE.L  D0,-(A7)
        MOVE.L  D4,D0
        MOVEQ   #122,D1
        JSR     JT_mul32(A6)
L_116252:
        MOVEA.L D6,A2
        ADDA.L  D0,A2
        MOVE.L  (A7)+,18(A2)
        MOVE.L  D5,26(A2)
        CLR.L   14(A2)
        MOVE.L  8(A5),110(A2)           | source image
        MOVE.L  12(A5),114(A2)          | destination image
        MOVE.L  16(A5),D0
        SUBQ.L  #1,D0
        CMP.L   D4,D0
        BEQ.S   L_11627a
L_116278:
        BRA.S   L_11627e
L_11627a:
        BSET    #3,(A2)                 | the table's last record
L_11627e:
        ADDQ.L  #1,D4
L_116280:
        CMP.L   16(A5),D4
        BLT.W   L_1161fa
L_116288:
        MOVEM.L -16(A5),D4-D6/A2
        UNLK    A5
        RTS

| init_area_table: D0 = the table, D1 = the screen's first area entry;
| stacked: record count. Record i gets the run of 10-byte entries that
| starts where the previous record's ended and ends with the next entry
| whose first byte has bit 6 set. Frame: D0 -12(A5), D1 -8(A5); locals:
| i -16(A5), the entry pointer e -20(A5), record i -24(A5).
L_116292:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #-76,D0
        JSR     JT_stack_check(A6)
L_1162a0:
        LEA     -12(A7),A7
        MOVE.L  -8(A5),-20(A5)
        CLR.L   -16(A5)
        MOVE.L  -12(A5),-24(A5)
        BRA.W   L_116364
L_1162b8:
        MOVEA.L -24(A5),A0
        CLR.L   2(A0)
        MOVEQ   #-1,D0                  | first child: index -1 becomes 0
        CMP.L   22(A0),D0
        BNE.S   L_1162d0
L_1162c8:
        CLR.L   22(A0)
        BRA.W   L_1162ea
L_1162d0:
        MOVEA.L -24(A5),A0              | else table + 30 x index
        MOVE.L  22(A0),D0
        MOVEQ   #30,D1
        JSR     JT_mul32(A6)
L_1162de:
        ADD.L   -12(A5),D0
        MOVEA.L -24(A5),A0
        MOVE.L  D0,22(A0)
L_1162ea:
        MOVEA.L -24(A5),A0              | next sibling, the same way
        MOVEQ   #-1,D0
        CMP.L   18(A0),D0
        BNE.S   L_1162fe
L_1162f6:
        CLR.L   18(A0)
        BRA.W   L_116318
L_1162fe:
        MOVEA.L -24(A5),A0
        MOVE.L  18(A0),D0
        MOVEQ   #30,D1
        JSR     JT_mul32(A6)
L_11630c:
        ADD.L   -12(A5),D0
        MOVEA.L -24(A5),A0
        MOVE.L  D0,18(A0)
L_116318:
        MOVEA.L -24(A5),A0
        MOVE.L  -20(A5),26(A0)          | the record's run of entries
        CLR.L   14(A0)
        BRA.W   L_116332
L_11632a:
        ADDI.L  #10,-20(A5)
L_116332:
        MOVEA.L -20(A5),A0              | up to the entry that ends the run
        BTST    #6,(A0)
        BEQ.S   L_11632a
L_11633c:
        MOVE.L  8(A5),D0
        SUBQ.L  #1,D0
        CMP.L   -16(A5),D0
        BNE.S   L_116350
L_116348:
        MOVEA.L -24(A5),A0
        BSET    #3,(A0)                 | the table's last record
L_116350:
        ADDI.L  #10,-20(A5)             | past the entry that ended it
        ADDQ.L  #1,-16(A5)
        ADDI.L  #30,-24(A5)
L_116364:
        MOVE.L  -16(A5),D0
        CMP.L   8(A5),D0
        BLT.W   L_1162b8
L_116370:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| unlink_button: D0 = a button, D1 = its parent. The button's next sibling
| takes its place: in the parent's first child when it is the first (its
| position, +118 without bit 15, is 0), else in the record before it.
| Local: the position -18(A5).
L_11637a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEQ   #-68,D0
        JSR     JT_stack_check(A6)
L_116388:
        LEA     -4(A7),A7
        MOVEA.L -16(A5),A0
        MOVE.W  118(A0),D0
        ANDI.W  #0x7fff,D0
        MOVE.W  D0,-18(A5)
        TST.W   -18(A5)
        BNE.S   L_1163b2
L_1163a2:
        MOVEA.L -12(A5),A1              | the first child: the parent's link
        MOVEA.L -16(A5),A0
        MOVE.L  18(A0),22(A1)
        BRA.S   L_1163c0
L_1163b2:
        MOVEA.L -16(A5),A0              | else the record before it
        LEA     -122(A0),A1
        MOVE.L  18(A0),18(A1)
L_1163c0:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
        .skip   4

| detach_record_table: D0 = a table's first record, D1 = the parent;
| stacked: the record size. Walks to the record flagged last, forgetting
| the current button on the way if the table holds it, and gives the
| parent back what followed the table. Local: the record p -20(A5).
L_1163ce:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEQ   #-68,D0
        JSR     JT_stack_check(A6)
L_1163dc:
        LEA     -4(A7),A7
        MOVE.L  -16(A5),-20(A5)
L_1163e6:
        MOVEA.L -20(A5),A0
        BTST    #3,(A0)                 | the table's last record
        BNE.S   L_11640a
L_1163f0:
        MOVE.L  -20(A5),D0
        CMP.L   -0x7962(A6),D0
        BNE.S   L_1163fe
L_1163fa:
        CLR.L   -0x7962(A6)             | no longer the current button
L_1163fe:
        MOVE.L  8(A5),D0
        ADD.L   D0,-20(A5)
        BRA.W   L_1163e6
L_11640a:
        MOVEA.L -20(A5),A0
        CMPA.L  -0x7962(A6),A0
        BNE.S   L_116418
L_116414:
        CLR.L   -0x7962(A6)
L_116418:
        MOVEA.L -12(A5),A1
        MOVE.L  18(A0),22(A1)
        CLR.L   18(A0)
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
