| Object lists: linking ListObject records into the doubly linked list of
| an ObjectList (first at +28, last at +24; a record's next link at +52,
| its previous link at +56, its state word at +0: 1 linked, 8 unlinked),
| and taking a record from the list's pool. Library convention: D0, D1,
| then the stack from 8(A5); result in D0 (0 done, -1 refused). Every
| register but D0 keeps its value; frame: D0 -20(A5), D1 -16(A5).

| list_insert_before: D0 = list, D1 = record, 8(A5) = reference
L_116cd2:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        TST.L   D0
        BEQ.S   L_116d38
L_116cde:
        TST.L   D1
        BEQ.W   L_116d38
L_116ce4:
        TST.L   8(A5)
        BEQ.S   L_116d38
L_116cea:
        MOVEA.L 8(A5),A3                | A3 = reference
        MOVEA.L D1,A2                   | A2 = record
        BSR.W   L_11736c                | list_remove(list, record)
L_116cf4:
        MOVEA.L -20(A5),A4              | A4 = list
        CMPA.L  28(A4),A3
        BNE.W   L_116d2e
L_116d00:                               | before the first
        MOVEA.L 8(A5),A3
        MOVE.L  -16(A5),56(A3)          | reference's previous = record
        MOVEA.L -16(A5),A2
        MOVE.L  8(A5),52(A2)            | record's next = reference
        MOVEA.L -16(A5),A2
        CLR.L   56(A2)
        MOVE.W  #1,(A2)
        MOVEA.L -20(A5),A4
        MOVE.L  -16(A5),28(A4)          | first = record
        BRA.W   L_116d74
L_116d2e:
        MOVEA.L 8(A5),A3
        TST.L   56(A3)
        BNE.S   L_116d3c
L_116d38:                               | refused
        MOVEQ   #-1,D0
        BRA.S   L_116d76
L_116d3c:                               | between the reference's previous and it
        MOVEA.L -16(A5),A2
        MOVEA.L 8(A5),A3
        MOVE.L  56(A3),56(A2)           | record's previous = reference's previous
        MOVEA.L -16(A5),A2
        MOVEA.L 56(A2),A4
        MOVE.L  -16(A5),52(A4)          | that record's next = record
        MOVEA.L -16(A5),A2
        MOVE.L  8(A5),52(A2)            | record's next = reference
        MOVEA.L 8(A5),A3
        MOVE.L  -16(A5),56(A3)          | reference's previous = record
        MOVEA.L -16(A5),A2
        MOVE.W  #1,(A2)
L_116d74:
        MOVEQ   #0,D0
L_116d76:
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS

| list_push_front: D0 = list, D1 = record
L_116d80:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        TST.L   D0
        BEQ.S   L_116d92
L_116d8c:
        MOVEA.L D0,A4                   | A4 = list
        TST.L   D1
        BNE.S   L_116d96
L_116d92:                               | refused
        MOVEQ   #-1,D0
        BRA.S   L_116dfa
L_116d96:
        MOVEA.L -20(A5),A4
        CMP.L   28(A4),D1
        BEQ.W   L_116df8                | already first: nothing to do
L_116da2:
        MOVEA.L D1,A2                   | A2 = record
        MOVE.L  -20(A5),D0
        BSR.W   L_11736c                | list_remove(list, record)
L_116dac:
        TST.L   28(A4)
        BEQ.W   L_116de0
L_116db4:                               | in front of the old first
        MOVEA.L -16(A5),A2
        MOVEA.L -20(A5),A4
        MOVE.L  28(A4),52(A2)           | record's next = old first
        MOVEA.L 28(A4),A3
        MOVE.L  -16(A5),56(A3)          | old first's previous = record
        MOVEA.L -16(A5),A2
        CLR.L   56(A2)
        MOVEA.L -20(A5),A4
        MOVE.L  -16(A5),28(A4)          | first = record
        BRA.S   L_116df0
L_116de0:                               | empty list
        MOVEA.L -20(A5),A4
        MOVE.L  -16(A5),28(A4)
        MOVE.L  -16(A5),24(A4)
L_116df0:
        MOVEA.L -16(A5),A2
        MOVE.W  #1,(A2)
L_116df8:
        MOVEQ   #0,D0
L_116dfa:
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS

| alloc_pool_object: D0 = pool, D1 = draw routine, then from 8(A5) the
| per-cycle, erase and handler routines, the retire callback, the drawing
| word (low word of 24(A5)), the creator's long and word (low word of
| 32(A5)). The record (state 8), or 0 when the pool is null or used up.
| Frame: D0 -16(A5), D1 -12(A5).
L_116e04:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A3,-(A7)
        TST.L   D0
        BEQ.S   L_116e18
L_116e10:
        MOVEA.L D0,A2                   | A2 = pool
        TST.L   32(A2)
        BNE.S   L_116e1c
L_116e18:
        MOVEQ   #0,D0
        BRA.S   L_116e80
L_116e1c:
        MOVEA.L -16(A5),A2
        MOVEA.L 32(A2),A3               | the head of the free chain
        MOVE.L  56(A3),32(A2)
        CLR.L   56(A3)
        MOVE.L  -12(A5),14(A3)          | draw
        MOVE.L  8(A5),18(A3)            | per-cycle
        MOVE.L  12(A5),22(A3)           | erase
        MOVE.L  16(A5),26(A3)           | handler
        MOVE.L  20(A5),30(A3)           | retire callback
        CLR.L   34(A3)
        MOVE.W  26(A5),38(A3)           | drawing word
        MOVE.W  #8,(A3)
        CLR.L   6(A3)
        CLR.L   10(A3)
        MOVE.W  26(A5),42(A3)
        MOVE.W  26(A5),44(A3)
        CLR.W   40(A3)
        MOVE.L  28(A5),46(A3)           | creator's long
        MOVE.W  34(A5),50(A3)           | creator's word
        MOVE.L  A3,D0
L_116e80:
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS

| list_insert_after: D0 = list, D1 = record, 8(A5) = reference
L_116e8a:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        TST.L   D0
        BEQ.S   L_116ef0
L_116e96:
        TST.L   D1
        BEQ.W   L_116ef0
L_116e9c:
        TST.L   8(A5)
        BEQ.S   L_116ef0
L_116ea2:
        MOVEA.L 8(A5),A3                | A3 = reference
        MOVEA.L D1,A2                   | A2 = record
        BSR.W   L_11736c                | list_remove(list, record)
L_116eac:
        MOVEA.L -20(A5),A4              | A4 = list
        CMPA.L  24(A4),A3
        BNE.W   L_116ee6
L_116eb8:                               | after the last
        MOVEA.L 8(A5),A3
        MOVE.L  -16(A5),52(A3)          | reference's next = record
        MOVEA.L -16(A5),A2
        MOVE.L  8(A5),56(A2)            | record's previous = reference
        MOVEA.L -16(A5),A2
        CLR.L   52(A2)
        MOVE.W  #1,(A2)
        MOVEA.L -20(A5),A4
        MOVE.L  -16(A5),24(A4)          | last = record
        BRA.W   L_116f2c
L_116ee6:
        MOVEA.L 8(A5),A3
        TST.L   52(A3)
        BNE.S   L_116ef4
L_116ef0:                               | refused
        MOVEQ   #-1,D0
        BRA.S   L_116f2e
L_116ef4:                               | between the reference and its next
        MOVEA.L 8(A5),A3
        MOVEA.L 52(A3),A4
        MOVE.L  -16(A5),56(A4)          | reference's next's previous = record
        MOVEA.L -16(A5),A2
        MOVEA.L 8(A5),A3
        MOVE.L  52(A3),52(A2)           | record's next = reference's next
        MOVEA.L -16(A5),A2
        MOVE.L  8(A5),56(A2)            | record's previous = reference
        MOVEA.L 8(A5),A3
        MOVE.L  -16(A5),52(A3)          | reference's next = record
        MOVEA.L -16(A5),A2
        MOVE.W  #1,(A2)
L_116f2c:
        MOVEQ   #0,D0
L_116f2e:
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS

| list_append: D0 = list (not tested), D1 = record (must be unlinked)
L_116f38:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        MOVEA.L D0,A4                   | A4 = list
        TST.L   D1
        BNE.S   L_116f4a
L_116f46:
        MOVEQ   #-1,D0
        BRA.S   L_116f92
L_116f4a:
        MOVEA.L -16(A5),A2              | A2 = record
        MOVEA.L -20(A5),A4
        MOVE.L  24(A4),56(A2)           | record's previous = last
        MOVEA.L -20(A5),A4
        MOVE.L  -16(A5),24(A4)          | last = record
        MOVEA.L -16(A5),A2
        MOVEQ   #0,D0
        MOVE.L  D0,52(A2)
        MOVE.W  #1,(A2)
        TST.L   56(A2)
        BNE.W   L_116f88
L_116f78:                               | the list was empty
        MOVEA.L -20(A5),A4
        MOVEA.L -16(A5),A2
        MOVE.L  -16(A5),28(A4)          | first = record
        BRA.S   L_116f90
L_116f88:
        MOVEA.L 56(A2),A3
        MOVE.L  A2,52(A3)               | old last's next = record
L_116f90:
        MOVEQ   #0,D0
L_116f92:
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS
