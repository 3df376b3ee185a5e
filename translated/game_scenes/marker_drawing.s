| The marker screen's markers, drawn over the played picture with the
| images of the played image table (relocated here, once per play): a row
| of markers from the played tree's coordinates, or the grid of marked
| cells with the position marker. Images: 0 unflagged, 1 flagged (and a
| marked cell), 2 current (and the position), 3 special. GameState is the
| long at data+0x28; its long +6908 is the progress record P.

| draw_marker_row_10b400: P's word +316 is the row n, +320 the current
| marker; the words of P+74 and P+108 at 2n - 2 allow the special marker
| and the unflagged ones. A marker (X, Y) is drawn at (16 X + 72, 10 Y +
| 60). D0 is the last call's result. Keeps D1, D2, D4-D7, A0, A2-A4.
L_10b400:
        LINK    A5,#0
        MOVEM.L D0-D2/D4-D7/A0/A2-A4,-(A7)
        LEA     -10(A7),A7              | P+74, P+108, n
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6908(A0),D0
        ADDI.L  #74,D0
        MOVE.L  D0,(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6908(A0),D0
        ADDI.L  #108,D0
        MOVE.L  D0,4(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A2
        MOVE.W  316(A2),8(A7)           | the row
        MOVE.W  320(A2),D7              | the current marker
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4796(A0),D0             | the image table
        JSR     JT_relocate_offset_table(A6)
L_10b44c:
        MOVEA.L D0,A4
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0              | the played tree
        JSR     JT_resolve_entry_tree(A6)
L_10b45a:
        LEA     L_10b87c(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0
        JSR     JT_get_entry_named(A6)
L_10b46c:
        MOVEA.L D0,A3                   | the coordinates
        LEA     L_10b880(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0
        JSR     JT_find_child_by_name(A6)
L_10b480:
        MOVEA.L D0,A2                   | their count at +8
        LEA     L_10b884(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0
        JSR     JT_get_entry_named(A6)
L_10b494:
        MOVE.L  D0,D6                   | the special marker's number
        MOVEQ   #0,D4
        BRA.W   L_10b540
L_10b49c:
        MOVE.L  D4,D0
        ADDQ.L  #1,D0
        MOVE.W  D7,D1
        EXT.L   D1
        CMP.L   D1,D0
        BNE.S   L_10b4ac
L_10b4a8:
        MOVEQ   #2,D5                   | the current marker
        BRA.S   L_10b50a
L_10b4ac:
        MOVE.L  D4,D0
        ADDQ.L  #1,D0
        MOVEA.L D6,A0
        MOVE.W  (A0),D1
        EXT.L   D1
        CMP.L   D1,D0
        BNE.S   L_10b4d0
L_10b4ba:
        MOVE.W  8(A7),D0
        EXT.L   D0
        ADD.L   D0,D0
        SUBQ.L  #2,D0
        MOVEA.L (A7),A0
        TST.W   0(A0,D0.L)
        BEQ.S   L_10b4d0
L_10b4cc:
        MOVEQ   #3,D5                   | the special marker
        BRA.S   L_10b50a
L_10b4d0:
        MOVE.W  8(A7),D0
        EXT.L   D0
        MOVEQ   #5,D1
        LSL.L   D1,D0
        ADD.L   D4,D0
        ADDQ.L  #1,D0
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  D0,A0
        TST.B   9568(A0)                | the marker's flag in row n
        BEQ.S   L_10b4ee
L_10b4ea:
        MOVEQ   #1,D5                   | flagged
        BRA.S   L_10b50a
L_10b4ee:
        MOVE.W  8(A7),D0
        EXT.L   D0
        ADD.L   D0,D0
        SUBQ.L  #2,D0
        MOVEA.L 4(A7),A0
        CMPI.W  #1,0(A0,D0.L)
        BNE.S   L_10b508
L_10b504:
        MOVEQ   #0,D5                   | unflagged
        BRA.S   L_10b50a
L_10b508:
        MOVEQ   #-1,D5                  | none
L_10b50a:
        TST.L   D5
        BLT.W   L_10b53c
L_10b510:
        CLR.L   -(A7)                   | copy
        MOVE.L  D5,D0
        LSL.L   #2,D0
        MOVEA.L 4(A4),A0
        MOVE.L  0(A0,D0.L),-(A7)        | the image
        MOVE.W  2(A3),D1
        EXT.L   D1
        MULS.W  #10,D1
        MOVEQ   #60,D2
        ADD.L   D2,D1
        MOVE.W  (A3),D0
        EXT.L   D0
        LSL.L   #4,D0
        MOVEQ   #72,D2
        ADD.L   D2,D0
        BSR.W   L_109c08                | draw_image_at_xy
L_10b53a:
        ADDQ.L  #8,A7
L_10b53c:
        ADDQ.L  #1,D4
        ADDQ.L  #4,A3
L_10b540:
        CMP.L   8(A2),D4
        BCS.W   L_10b49c
L_10b548:
        LEA     10(A7),A7
        MOVEM.L -40(A5),D1-D2/D4-D7/A0/A2-A4
        UNLK    A5
        RTS

| draw_cell_grid_10b556: the 32 x 33 cells of the array at GameState+8092
| (columns outer, rows inner), a cell whose byte is exactly 1 drawn at
| (8 k + 66, 5 j + 58), then the position marker from GameState+4844/4846
| over them, wherever it lies. D0 is the last drawing's result. Keeps D1,
| D2, D4, D5, A0, A2, A3.
L_10b556:
        LINK    A5,#0
        MOVEM.L D0-D2/D4-D5/A0/A2-A3,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 8092(A0),A2             | the cells
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4796(A0),D0             | the image table
        JSR     JT_relocate_offset_table(A6)
L_10b572:
        MOVEA.L D0,A3
        MOVEQ   #0,D4                   | column k
        BRA.S   L_10b5ba
L_10b578:
        MOVEQ   #0,D5                   | row j
        BRA.S   L_10b5b2
L_10b57c:
        MOVE.L  D5,D0
        LSL.L   #5,D0
        ADD.L   D4,D0
        CMPI.B  #1,0(A2,D0.L)
        BNE.S   L_10b5b0
L_10b58a:
        CLR.L   -(A7)                   | copy
        MOVEA.L 4(A3),A0
        MOVE.L  4(A0),-(A7)             | image 1
        MOVEQ   #5,D1
        MOVE.L  D5,D0
        JSR     JT_mul32(A6)
L_10b59c:
        MOVE.L  D0,D1
        MOVEQ   #58,D2
        ADD.L   D2,D1
        MOVE.L  D4,D0
        LSL.L   #3,D0
        MOVEQ   #66,D2
        ADD.L   D2,D0
        BSR.W   L_109c08                | draw_image_at_xy
L_10b5ae:
        ADDQ.L  #8,A7
L_10b5b0:
        ADDQ.L  #1,D5
L_10b5b2:
        MOVEQ   #33,D0
        CMP.L   D0,D5
        BLT.S   L_10b57c
L_10b5b8:
        ADDQ.L  #1,D4
L_10b5ba:
        MOVEQ   #32,D0
        CMP.L   D0,D4
        BLT.S   L_10b578
L_10b5c0:
        CLR.L   -(A7)
        MOVEA.L 4(A3),A0
        MOVE.L  8(A0),-(A7)             | image 2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  4846(A0),D1
        EXT.L   D1
        MULS.W  #5,D1
        ADDI.L  #58,D1
        MOVE.W  4844(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEQ   #66,D2
        ADD.L   D2,D0
        BSR.W   L_109c08
L_10b5ee:
        ADDQ.L  #8,A7
        MOVEM.L -28(A5),D1-D2/D4-D5/A0/A2-A3
        UNLK    A5
        RTS
