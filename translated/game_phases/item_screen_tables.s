| update_item_tables: relocates the two image sets of the item screen
| record R (the long at data+0x2C) and rebuilds the item tables of the game
| state G (the long at data+0x28) from the progress record (the long at
| G+6908): the first table (G+6808, count R+192) from the words k = 1..24
| that are 1, the second (G+6840, count R+194) from k = 26..77. A
| selection whose progress word is 0 becomes 255 (none). Keeps D1, D4, A0,
| A2, A3.
L_10a2c8:
        LINK    A5,#0
        MOVEM.L D1/D4/A0/A2-A3,-(A7)
        MOVEA.L -0x7fd4(A6),A2
        MOVE.L  28(A2),D0
        JSR     JT_relocate_offset_table(A6)
L_10a2dc:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D0,28(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  24(A0),D0
        JSR     JT_relocate_offset_table(A6)
L_10a2f0:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D0,24(A0)
        MOVEQ   #32,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6808,D0                | the first table
        MOVEA.L -0x7fd8(A6),A3
        LEA     6808(A3),A3             | its next position
        MOVEA.L -0x7fd8(A6),A2
        MOVEQ   #1,D4                   | k
        JSR     JT_mem_fill(A6)
L_10a31c:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd4(A6),A0
        CLR.W   192(A0)
        CLR.W   194(A0)
        MOVEA.L 6908(A2),A2
        ADDQ.L  #2,A2                   | the word of k
        BRA.S   L_10a34a
L_10a332:
        CMPI.W  #1,(A2)
        BNE.S   L_10a346
L_10a338:
        MOVE.L  D4,D0
        SUBQ.L  #1,D0
        MOVE.B  D0,(A3)+
        MOVEA.L -0x7fd4(A6),A0
        ADDQ.W  #1,192(A0)
L_10a346:
        ADDQ.L  #1,D4
        ADDQ.L  #2,A2
L_10a34a:
        MOVEQ   #25,D0
        CMP.L   D0,D4
        BLT.S   L_10a332
L_10a350:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   6906(A0)
        BEQ.S   L_10a36a
L_10a35a:
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D0
        MOVE.W  6904(A0),D0
        ADDQ.L  #1,D0
        ADD.L   D0,D0
        BRA.S   L_10a376
L_10a36a:
        MOVEQ   #0,D0
        MOVE.W  6904(A0),D0
        MOVEQ   #26,D1
        ADD.L   D1,D0
        ADD.L   D0,D0
L_10a376:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  0(A0,D0.L),D1
        TST.W   D1
        BNE.S   L_10a390
L_10a386:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #255,6904(A0)           | no longer held: nothing selected
L_10a390:
        MOVEQ   #64,D0
        MOVE.L  D0,-(A7)
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A3
        LEA     6840(A3),A3             | the second table's next position
        MOVE.L  A3,D0
        MOVEA.L -0x7fd8(A6),A2
        MOVEA.L 6908(A2),A2
        ADDA.L  #52,A2                  | the word of k = 26
        MOVEQ   #26,D4
        JSR     JT_mem_fill(A6)
L_10a3b4:
        ADDQ.L  #4,A7
        BRA.W   L_10a3d2
L_10a3ba:
        CMPI.W  #1,(A2)
        BNE.S   L_10a3ce
L_10a3c0:
        MOVEQ   #-26,D0
        ADD.L   D4,D0
        MOVE.B  D0,(A3)+
        MOVEA.L -0x7fd4(A6),A0
        ADDQ.W  #1,194(A0)
L_10a3ce:
        ADDQ.L  #1,D4
        ADDQ.L  #2,A2
L_10a3d2:
        MOVEQ   #78,D0
        CMP.L   D0,D4
        BLT.S   L_10a3ba
L_10a3d8:
        MOVEM.L -20(A5),D1/D4/A0/A2-A3
        UNLK    A5
        RTS
