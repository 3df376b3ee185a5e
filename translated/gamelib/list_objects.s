| Preparing ListObject records in place, relocating a block's offset table,
| and returning a record to its pool. Library convention: D0, D1, then the
| stack from 8(A5); result in D0. Every register but D0 keeps its value.

| init_list_object: D0 = draw routine, D1 = per-cycle routine; from 8(A5)
| the erase and handler routines, the retire callback, the drawing word
| (low word of 20(A5)), the creator's long and word (low word of 28(A5))
| and last the record. State 8, both links 0; the position is not
| written. D0 comes back unchanged. Frame: D0 -12(A5), D1 -8(A5).
L_117802:
        LINK    A5,#0
        MOVEM.L D0-D1/A2,-(A7)
        MOVEA.L 32(A5),A2
        MOVE.L  -12(A5),14(A2)          | draw
        MOVEA.L 32(A5),A2
        MOVE.L  -8(A5),18(A2)           | per-cycle
        MOVEA.L 32(A5),A2
        MOVE.L  8(A5),22(A2)            | erase
        MOVEA.L 32(A5),A2
        MOVE.L  12(A5),26(A2)           | handler
        MOVEA.L 32(A5),A2
        MOVE.L  16(A5),30(A2)           | retire callback
        MOVEA.L 32(A5),A2
        MOVEQ   #0,D1
        MOVE.L  D1,34(A2)               | handler value
        MOVEA.L 32(A5),A2
        MOVE.W  22(A5),38(A2)           | drawing word
        MOVE.W  #8,(A2)                 | prepared, not linked
        MOVEA.L 32(A5),A2
        CLR.L   6(A2)
        MOVEA.L 32(A5),A2
        CLR.L   10(A2)
        MOVEA.L 32(A5),A2
        MOVE.W  22(A5),42(A2)
        MOVEA.L 32(A5),A2
        MOVE.W  22(A5),44(A2)
        MOVEA.L 32(A5),A2
        CLR.W   40(A2)
        MOVEA.L 32(A5),A2
        MOVE.L  24(A5),46(A2)           | creator's long
        MOVEA.L 32(A5),A2
        MOVE.W  30(A5),50(A2)           | creator's word
        MOVEA.L 32(A5),A2
        CLR.L   52(A2)
        MOVEA.L 32(A5),A2
        CLR.L   56(A2)
        MOVEM.L -12(A5),D0-D1/A2
        UNLK    A5
        RTS

| relocate_offset_table: D0 = block {u32 count, u32 entries' address,
| count longs of offsets from the block}; turns the offsets into
| addresses and returns the block. Frame: D0 -20(A5).
L_1178ae:
        LINK    A5,#0
        MOVEM.L D0-D2/A1-A2,-(A7)
        MOVE.L  -20(A5),D1
        ADDQ.L  #8,D1
        MOVEA.L -20(A5),A2
        MOVE.L  D1,4(A2)                | +4 = the entries
        MOVEA.L -20(A5),A1
        ADDQ.L  #8,A1
        MOVEQ   #0,D2                   | i
        BRA.S   L_1178d8
L_1178ce:
        MOVE.L  -20(A5),D0
        ADD.L   D0,(A1)
        ADDQ.L  #4,A1
        ADDQ.L  #1,D2
L_1178d8:
        MOVE.L  (A2),D1
        CMP.L   D1,D2
        BCS.S   L_1178ce                | unsigned count
L_1178de:
        MOVE.L  -20(A5),D0
        MOVEM.L -16(A5),D1-D2/A1-A2
        UNLK    A5
        RTS

| free_pool_object: D0 = pool, D1 = record; only a record in state 8
| enters the pool's free chain (state 0, chained through +56).
| Frame: D0 -16(A5), D1 -12(A5).
L_1178ec:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A3,-(A7)
        TST.L   D0
        BEQ.S   L_117908
L_1178f8:
        MOVEA.L D1,A3
        TST.L   D1
        BEQ.S   L_117908
L_1178fe:
        MOVEA.L -12(A5),A3
        CMPI.W  #8,(A3)
        BEQ.S   L_11790c
L_117908:                               | refused
        MOVEQ   #-1,D0
        BRA.S   L_117928
L_11790c:
        MOVEA.L -12(A5),A3
        CLR.W   (A3)                    | free
        MOVEA.L -16(A5),A2
        MOVEA.L -12(A5),A3
        MOVE.L  32(A2),56(A3)
        MOVE.L  -12(A5),32(A2)          | the head of the free chain
        MOVEQ   #0,D0
L_117928:
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS
