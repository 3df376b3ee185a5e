| Unlinking a record from an object list: D0 = list, D1 = record. 0 once
| the record is out (both links 0, state word 8), -1 when the record or
| the list is null, the list is empty, or a record that is neither the
| list's first nor its last has a null link. Every register but D0 keeps
| its value; frame: D0 -20(A5), D1 -16(A5).

L_11736c:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        MOVEA.L D0,A2                   | A2 = list
        TST.L   D1
        BEQ.W   L_117448
L_11737c:
        TST.L   D0
        BEQ.W   L_117448
L_117382:
        MOVEA.L D1,A3                   | A3 = record
        TST.L   24(A2)                  | last
        BEQ.W   L_117448                | empty list
L_11738c:
        MOVE.L  -16(A5),D0
        CMP.L   24(A2),D0
        BNE.W   L_1173be
L_117398:                               | the record is the last
        MOVE.L  56(A3),24(A2)           | last = record's previous
        TST.L   24(A2)
        BNE.W   L_1173b0
L_1173a6:
        MOVEQ   #0,D0
        MOVE.L  D0,28(A2)               | now empty: first = 0
        BRA.W   L_11742c
L_1173b0:
        MOVEA.L 24(A2),A4
        MOVEQ   #0,D0
        MOVE.L  D0,52(A4)               | new last's next = 0
        BRA.W   L_11742c
L_1173be:
        MOVE.L  -16(A5),D0
        CMP.L   28(A2),D0
        BNE.W   L_1173f4
L_1173ca:                               | the record is the first
        MOVEA.L -16(A5),A3
        MOVE.L  52(A3),28(A2)           | first = record's next
        MOVEA.L 28(A2),A4
        MOVEQ   #0,D0
        MOVE.L  D0,56(A4)               | its previous = 0
        MOVEA.L -16(A5),A3
        MOVE.L  D0,56(A3)
        MOVE.L  D0,52(A3)
        MOVE.W  #8,D0
        MOVE.W  D0,(A3)                 | unlinked
        BRA.W   L_11743c
L_1173f4:                               | a middle record needs both links
        MOVEA.L -16(A5),A3
        TST.L   52(A3)
        BEQ.S   L_117448
L_1173fe:
        MOVEA.L -16(A5),A3
        TST.L   56(A3)
        BEQ.S   L_117448
L_117408:
        MOVEA.L -16(A5),A3
        MOVEA.L 52(A3),A4
        MOVE.L  56(A3),D0
        MOVE.L  D0,56(A4)               | next's previous = record's previous
        MOVEA.L -16(A5),A3
        MOVEA.L 56(A3),A4
        MOVE.L  52(A3),D0
        MOVE.L  D0,52(A4)               | previous's next = record's next
        BRA.W   L_11742c
L_11742c:
        CLR.L   56(A3)
        CLR.L   52(A3)
        MOVE.W  #8,(A3)                 | unlinked
        MOVEQ   #0,D0
        BRA.S   L_11744a
L_11743c:
        MOVEQ   #0,D0
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS
L_117448:                               | refused
        MOVEQ   #-1,D0
L_11744a:
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS
