| init_object_pool: D0 = pool (an ObjectList); empties the list and chains
| every record of the pool's array into the free chain, in address order.
| 0, or -1 for a null pool. Every register but D0 keeps its value.
| Frame: D0 -20(A5).

L_117e40:
        LINK    A5,#0
        MOVEM.L D0-D2/A2-A3,-(A7)
        TST.L   D0
        BNE.S   L_117e50
L_117e4c:
        MOVEQ   #-1,D0
        BRA.S   L_117ea4
L_117e50:
        MOVEA.L -20(A5),A2
        CLR.L   24(A2)                  | last
        CLR.L   28(A2)                  | first
        MOVE.L  36(A2),32(A2)           | free chain = the array
        MOVEA.L -20(A5),A2
        MOVE.L  36(A2),D0
        MOVEA.L D0,A3                   | A3 = the record
        MOVEQ   #0,D2                   | i
        BRA.S   L_117e8c
L_117e70:
        MOVEA.L -20(A5),A2
        MOVEQ   #0,D0
        MOVE.W  D0,(A3)                 | free
        CLR.L   52(A3)
        MOVE.L  A3,D0
        ADD.L   44(A2),D0
        MOVE.L  D0,56(A3)               | next free = the next record
        ADDA.L  44(A2),A3
        ADDQ.L  #1,D2
L_117e8c:
        MOVE.L  40(A2),D0
        SUBQ.L  #1,D0
        CMP.L   D2,D0
        BGT.W   L_117e70                | i < count - 1
L_117e98:
        CLR.W   (A3)                    | the record reached last ends the chain
        CLR.L   52(A3)
        CLR.L   56(A3)
        MOVEQ   #0,D0
L_117ea4:
        MOVEM.L -12(A5),D2/A2-A3
        UNLK    A5
        RTS
