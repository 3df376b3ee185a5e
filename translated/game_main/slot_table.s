| The slot table: 32 entries {i16 key, i16 value} at GameState+4872 that
| remember the most recently entered locations. Word +5000 is the current
| entry (-1 after a failed search), +5002 the value a new entry gets, +5004
| the ring index of the next entry to fill. GameState is the long at
| data+0x28, read afresh for every access.

| current_slot_key: the location's key in D0.w (the upper word kept): word
| +320 of the progress record inside an area (its word +316 non-zero),
| else column + 32 x row of the open map, in 16 bits. Keeps D1, D4, A0.
L_101694:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0             | progress record
        TST.W   316(A0)                 | area number
        BNE.S   L_1016c4
L_1016aa:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  4846(A0),D4             | row
        EXT.L   D4
        ASL.L   #5,D4
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  4844(A0),D1             | column
        ADD.W   D1,D4
        BRA.W   L_1016d0
L_1016c4:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  320(A0),D4              | location inside the area
L_1016d0:
        MOVE.W  D4,D0
        MOVEM.L -12(A5),D1/D4/A0
        UNLK    A5
        RTS

| find_slot_entry: D0 = key (a long, compared with each key word
| sign-extended). Found: word +5000 := its index, D0 = 0; else +5000 := -1,
| D0 = 1. Keeps D4, D5, A0, A2.
L_1016dc:
        LINK    A5,#0
        MOVEM.L D0/D4-D5/A0/A2,-(A7)
        MOVEQ   #0,D4                   | index
        MOVE.L  #4872,D5
        ADD.L   -0x7fd8(A6),D5
        MOVEA.L D5,A2                   | its entry
        BRA.W   L_10170e
L_1016f6:
        MOVE.W  (A2),D5
        EXT.L   D5
        CMP.L   D0,D5
        BNE.S   L_10170a
L_1016fe:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D4,5000(A0)
        MOVEQ   #0,D0
        BRA.S   L_101720
L_10170a:
        ADDQ.L  #1,D4
        ADDQ.L  #4,A2
L_10170e:
        MOVEQ   #32,D5
        CMP.L   D5,D4
        BLT.S   L_1016f6
L_101714:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #-1,5000(A0)            | not in the table
        MOVEQ   #1,D0
L_101720:
        MOVEM.L -16(A5),D4-D5/A0/A2
        UNLK    A5
        RTS

| add_slot_entry: D0.w = key. The entry at the ring index becomes the
| current one and gets {key, word +5002}; the ring index moves on, from 31
| back to 0, so the oldest entry goes first. D0 is left holding the entry's
| address. Keeps D1, D4, A0-A2.
L_10172a:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0-A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  5004(A1),5000(A0)       | current := ring index
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5000(A0),D4
        EXT.L   D4
        ASL.L   #2,D4
        MOVE.L  #4872,D1
        ADD.L   -0x7fd8(A6),D1
        ADD.L   D4,D1
        MOVEA.L D1,A2                   | its entry
        MOVE.W  D0,(A2)
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  5002(A1),2(A2)
        MOVE.L  A2,D0
        MOVEA.L -0x7fd8(A6),A0
        ADDQ.W  #1,5004(A0)
        MOVEA.L -0x7fd8(A6),A0
        CMPI.W  #31,5004(A0)
        BLE.S   L_101784
L_10177c:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5004(A0)                | the ring starts again
L_101784:
        MOVEM.L -20(A5),D1/D4/A0-A2
        UNLK    A5
        RTS

| reset_slot_table: every entry {-1, 0}, the ring index 0; words +5000 and
| +5002 stay. Keeps D4, A0, A2.
L_10178e:
        LINK    A5,#0
        MOVEM.L D0/D4/A0/A2,-(A7)
        MOVEQ   #0,D4
        MOVE.L  #4872,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A2
        BRA.S   L_1017b2
L_1017a6:
        MOVE.W  #-1,(A2)
        CLR.W   2(A2)
        ADDQ.L  #1,D4
        ADDQ.L  #4,A2
L_1017b2:
        MOVEQ   #32,D0
        CMP.L   D0,D4
        BLT.S   L_1017a6
L_1017b8:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5004(A0)
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS
