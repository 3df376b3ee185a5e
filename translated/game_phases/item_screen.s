| The item screen's rows of item pictures, the selected item's box and the
| choice of an item by a pointer click. R is the item screen record (the
| long at data+0x2C), G the game state (the long at data+0x28). An image
| set holds at +4 its offset table: the long at [set+4] + 4 id is the
| picture of item id. The picture buffer (the long at R+0) has 384 bytes a
| line.

| draw_image_at_xy: D0 = x, D1 = y; stacked the picture and the mode (0:
| copy the picture, else paint its shape with 0xFF) at (x, y) of the
| screen's buffer, through a blit record on the stack (+0 the picture, +4
| the destination, +8 -1). Keeps D4, D5, D6, A0, A2.
L_109c08:
        LINK    A5,#-22
        MOVEM.L D0-D1/D4-D6/A0/A2,-(A7)
        MOVE.L  8(A5),-22(A5)           | the picture
        MOVEQ   #-1,D0
        MOVE.L  D0,-14(A5)
        MOVE.L  -50(A5),D4              | x
        MOVE.L  -46(A5),D0              | y
        MOVE.L  #384,D1
        JSR     JT_mul32(A6)
L_109c2e:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  (A0),D1
        ADD.L   D0,D1
        ADD.L   D4,D1
        MOVE.L  D1,-18(A5)              | the destination
        MOVEQ   #-22,D0
        ADD.L   A5,D0
        TST.L   12(A5)
        BNE.S   L_109c50
L_109c46:
        LEA     -22(A5),A0
        JSR     JT_blit_runs_copy(A6)
L_109c4e:
        BRA.S   L_109c58
L_109c50:
        LEA     -22(A5),A0
        JSR     JT_blit_runs_fill(A6)
L_109c58:
        MOVEM.L -42(A5),D4-D6/A0/A2
        UNLK    A5
        RTS
        .skip   4

| draw_selected_item: D0 = the table flag (non-zero: the first table), D1
| = the item id. Clears the 32 x 32 box at (322, 145) to 255 and, unless
| nothing is selected (G+6904 = 255), draws the item's picture in it.
| Keeps A0.
L_109c66:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     0xff.W                  | the value
        PEA     0x20.W                  | height
        PEA     0x20.W                  | width
        PEA     0x91.W                  | y 145
        MOVE.L  #322,D1
        MOVEQ   #32,D0
        ADD.L   -0x7fd4(A6),D0          | the screen
        BSR.W   L_107580                | fill_pixel_rect
L_109c8e:
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | mode 0: copy
        MOVEA.L -0x7fd8(A6),A0
        CMPI.W  #255,6904(A0)
        BNE.S   L_109ca2
L_109c9e:
        BRA.W   L_109cde
L_109ca2:
        MOVEA.L -0x7fd4(A6),A0
        MOVEA.L 28(A0),A0
        MOVEA.L 4(A0),A0                | the second table's pictures
        TST.L   -12(A5)
        BEQ.S   L_109cc4
L_109cb4:
        MOVEA.L -0x7fd4(A6),A0
        MOVEA.L 24(A0),A0
        MOVEA.L 4(A0),A0                | the first table's pictures
        NOP
        NOP
L_109cc4:
        MOVE.L  -8(A5),D1
        LSL.L   #2,D1
        MOVE.L  0(A0,D1.L),-(A7)        | the picture
        MOVE.L  #145,D1
        MOVE.W  #322,D0                 | D0 is 0 from above
        BSR.W   L_109c08                | draw_image_at_xy
L_109cdc:
        ADDQ.L  #8,A7
L_109cde:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| select_item_at_pointer: D1 = a record whose long +0 names the row
| (non-zero: the first table's) and whose word +6 is the pointer's x in
| half pixels. The column is (x - 58) / 38 (DIVS.W on the whole of D4,
| whose upper word is what it was on entry); the second table's row takes
| a column past 6 as 6. An index inside the table selects its item and
| draws it. Keeps D4, D5, D6, A0, A2.
L_109ce8:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2,-(A7)
        MOVEA.L -24(A5),A2
        MOVE.W  6(A2),D0
        ASR.W   #1,D0
        MOVE.W  D0,D4
        SUBI.W  #58,D4
        MOVE.L  (A2),D5                 | the row
        DIVS.W  #38,D4
        MOVE.W  D4,D6
        EXT.L   D6                      | the column
        TST.L   D5
        BNE.W   L_109d68
L_109d10:
        CMPI.W  #6,D6
        BLE.S   L_109d18
L_109d16:
        MOVEQ   #6,D6
L_109d18:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  198(A0),D0
        EXT.L   D0
        ADD.L   D6,D0
        MOVE.L  D0,D6                   | the index
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  194(A0),D0
        EXT.L   D0
        SUBI.L  #1,D0
        CMP.L   D6,D0
        BLT.W   L_109dba
L_109d3c:
        MOVEA.L -0x7fd8(A6),A0
        LEA     6840(A0),A0
        MOVEQ   #0,D0
        MOVE.B  0(A0,D6.L),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D0,6904(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   6906(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D1
        MOVE.W  6904(A0),D1
        MOVEQ   #0,D0
        BRA.S   L_109db6
L_109d68:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  196(A0),D0
        EXT.L   D0
        ADD.L   D6,D0
        MOVE.L  D0,D6                   | the index
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  192(A0),D0
        EXT.L   D0
        SUBI.L  #1,D0
        CMP.L   D6,D0
        BLT.S   L_109dba
L_109d8a:
        MOVEA.L -0x7fd8(A6),A0
        LEA     6808(A0),A0
        MOVEQ   #0,D0
        MOVE.B  0(A0,D6.L),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D0,6904(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,6906(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D1
        MOVE.W  6904(A0),D1
        MOVEQ   #1,D0
L_109db6:
        BSR.W   L_109c66                | draw_selected_item
L_109dba:
        MOVEM.L -20(A5),D4-D6/A0/A2
        UNLK    A5
        RTS

| fill_rect_longs: D0 = a buffer of 384 bytes a line, D1 = x; stacked y,
| width in bytes, height and the long to store: width / 4 longs on each
| line from (x, y). Keeps D4, D5, A2, A3, A4.
L_109dc4:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A2-A4,-(A7)
        MOVEQ   #0,D4                   | line
        MOVE.L  8(A5),D0
        MOVE.L  #384,D1
        JSR     JT_mul32(A6)
L_109ddc:
        MOVEA.L -28(A5),A2
        ADDA.L  D0,A2
        ADDA.L  -24(A5),A2              | the line's start
        BRA.S   L_109e08
L_109de8:
        MOVEA.L A2,A3
        MOVEQ   #0,D5
        BRA.S   L_109df6
L_109dee:
        MOVE.L  20(A5),(A3)
        ADDQ.L  #4,A3
        ADDQ.L  #1,D5
L_109df6:
        MOVE.L  12(A5),D0
        LSR.L   #2,D0
        CMP.L   D5,D0
        BGT.S   L_109dee
L_109e00:
        ADDQ.L  #1,D4
        ADDA.L  #384,A2
L_109e08:
        CMP.L   16(A5),D4
        BLT.S   L_109de8
L_109e0e:
        MOVEM.L -20(A5),D4-D5/A2-A4
        UNLK    A5
        RTS

| draw_item_row: D0 = x, D1 = y of the first item; stacked the image set,
| the first index, the count, the table and the mode of draw_image_at_xy.
| At most six items, 38 pixels apart; x is kept in the saved D0. Keeps D4,
| D5, D6, A0, A2, A3.
L_109e18:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A3,-(A7)
        MOVEA.L 8(A5),A2                | the image set
        MOVEA.L 20(A5),A3
        ADDA.L  12(A5),A3               | the first shown id
        MOVE.L  16(A5),D6
        MOVEQ   #6,D0
        CMP.L   D0,D6
        BLE.S   L_109e38
L_109e36:
        MOVEQ   #6,D6
L_109e38:
        MOVEQ   #0,D4
        BRA.W   L_109e66
L_109e3e:
        MOVE.L  24(A5),-(A7)            | the mode
        MOVEQ   #0,D0
        MOVE.B  (A3)+,D0
        LSL.L   #2,D0
        MOVEA.L 4(A2),A0
        MOVE.L  0(A0,D0.L),-(A7)        | the picture
        MOVE.L  -32(A5),D0
        MOVE.L  -28(A5),D1
        BSR.W   L_109c08                | draw_image_at_xy
L_109e5c:
        ADDQ.L  #8,A7
        ADDQ.L  #1,D4
        MOVEQ   #38,D0
        ADD.L   D0,-32(A5)
L_109e66:
        CMP.L   D6,D4
        BLT.S   L_109e3e
L_109e6a:
        MOVEM.L -24(A5),D4-D6/A0/A2-A3
        UNLK    A5
        RTS

| draw_item_rows: the second table's row at y 119, the first table's at
| y 177, both from x 58, then the selected item. Keeps D1 and A0.
L_109e74:
        LINK    A5,#0
        MOVEM.L D1/A0,-(A7)
        CLR.L   -(A7)                   | mode 0
        MOVEA.L -0x7fd8(A6),A0
        PEA     6840(A0)                | the second table
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  194(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  198(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  28(A0),-(A7)
        MOVEQ   #119,D1
        MOVEQ   #58,D0
        BSR.W   L_109e18                | draw_item_row
L_109eaa:
        LEA     20(A7),A7
        CLR.L   -(A7)                   | mode 0
        MOVEA.L -0x7fd8(A6),A0
        PEA     6808(A0)                | the first table
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  192(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  196(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  24(A0),-(A7)
        MOVE.L  #177,D1
        MOVEQ   #58,D0
        BSR.W   L_109e18                | draw_item_row
L_109ee0:
        LEA     20(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D0
        MOVE.W  6904(A0),D0
        MOVE.L  D0,D1                   | the id
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6906(A0),D0
        EXT.L   D0                      | the table flag
        BSR.W   L_109c66                | draw_selected_item
L_109efe:
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS
