| The module's heap: system blocks from F$SRqMem cut into 8-byte units, one
| circular free list in address order with a sentinel in the data area,
| next-fit search from the rover, a block's tail handed out, neighbours
| joined on every release, and a wholly free system block given back to the
| kernel once it is large enough.
|
| Cells of the data area (from A6):
|   -0x6a34 the sentinel (link, units 0)   -0x6a2c first system block record
|   -0x6a24 the rover (0: uninitialised)   -0x6a20 growth granule in units
|   -0x74b6 smallest system block asked for, in units
|   -0x74b2 return threshold in units      -0x74a6 size of the last F$SRqMem
|
| Records: a handed-out block starts with the tag 0x8765ABCD and its units
| (header included); a free run with its link and its units; a system block
| with the link to the next lower one and its units.

| heap_insert_block: D0 = a new system block whose record units are set.
| The chain runs down in address order; a block that touches its neighbour
| is merged into the lower record and the other record becomes free memory.
L_11c1e2:
        LINK    A5,#0
        MOVEM.L D0/D1/A2-A4,-(A7)
        LEA     -0x6a2c(A6),A4          | A4 = the link that leads to A3
        MOVEA.L D0,A2
        MOVEA.L -0x6a2c(A6),A3
        BRA.S   L_11c25e
L_11c1f6:
        MOVE.L  4(A2),D0
        LSL.L   #3,D0
        ADD.L   A2,D0
        CMP.L   A3,D0
        BNE.S   L_11c232
L_11c202:
        MOVE.L  A2,(A4)                 | the new block ends where A3 begins
        MOVE.L  (A3),(A2)
        MOVE.L  4(A3),D0
        ADD.L   D0,4(A2)
        MOVEQ   #8,D1
        MOVE.L  A3,D0                   | A3's record becomes free memory
        BSR.W   L_11c69e
L_11c216:
        MOVE.L  4(A4),D0                | does the record above end here too?
        LSL.L   #3,D0
        ADD.L   A4,D0
        CMP.L   A2,D0
        BNE.S   L_11c266
L_11c222:
        MOVE.L  4(A2),D0                | then it takes the new block in
        ADD.L   D0,4(A4)
        MOVE.L  (A2),(A4)
        MOVEQ   #8,D1
        MOVE.L  A2,D0
        BRA.S   L_11c24a
L_11c232:
        MOVE.L  4(A3),D0
        LSL.L   #3,D0
        ADD.L   A3,D0
        CMP.L   A2,D0
        BNE.S   L_11c250
L_11c23e:
        MOVE.L  4(A2),D0                | A3 ends where the new block begins
        ADD.L   D0,4(A3)
        MOVEQ   #8,D1
        MOVE.L  A2,D0
L_11c24a:
        BSR.W   L_11c69e                | the new record becomes free memory
L_11c24e:
        BRA.S   L_11c266
L_11c250:
        CMPA.L  A2,A3
        BCC.S   L_11c25a
L_11c254:
        MOVE.L  A2,(A4)                 | linked in above A3
        MOVE.L  A3,(A2)
        BRA.S   L_11c266
L_11c25a:
        MOVEA.L A3,A4
        MOVEA.L (A3),A3
L_11c25e:
        MOVE.L  A3,D0
        BNE.S   L_11c1f6
L_11c262:
        MOVE.L  A2,(A4)                 | the lowest: appended
        CLR.L   (A2)
L_11c266:
        MOVEM.L -20(A5),D0/D1/A2-A4
        UNLK    A5
        RTS

| heap_grow: D0 = units wanted. A system block of at least the minimum
| (and one unit more for its record) joins the chain and the free list.
| D0 = the rover afterwards, or 0 when the kernel has no memory.
L_11c270:
        LINK    A5,#0
        MOVEM.L D1/D4/A2,-(A7)
        MOVE.L  D0,D4
        ADDQ.L  #1,D4
        CMP.L   -0x74b6(A6),D4
        BCC.S   L_11c286
L_11c282:
        MOVE.L  -0x74b6(A6),D4
L_11c286:
        MOVE.L  D4,D0
        LSL.L   #3,D0
        BSR.W   L_11d328                | sys_f_srqmem
L_11c28e:
        MOVEQ   #-1,D1
        MOVEA.L D0,A2
        CMP.L   D0,D1
        BNE.S   L_11c29a
L_11c296:
        MOVEQ   #0,D0
        BRA.S   L_11c2be
L_11c29a:
        MOVE.L  -0x74a6(A6),D0          | what the kernel granted
        LSR.L   #3,D0
        MOVE.L  D0,4(A2)
        MOVE.L  A2,D0
        BSR.W   L_11c1e2                | heap_insert_block
L_11c2aa:
        MOVE.L  -0x74a6(A6),D0
        SUBQ.L  #8,D0
        MOVE.L  D0,D1
        MOVE.L  A2,D0
        ADDQ.L  #8,D0
        BSR.W   L_11c69e                | heap_free_range: all after the record
L_11c2ba:
        MOVE.L  -0x6a24(A6),D0
L_11c2be:
        MOVEM.L -12(A5),D1/D4/A2
        UNLK    A5
        RTS

| heap_alloc_units: D0 = bytes. Next fit from the rover; a larger block
| gives up its tail. D0 = the block, or 0.
L_11c2c8:
        LINK    A5,#0
        MOVEM.L D4/D5/A2/A3,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D4,D0
        ADDQ.L  #7,D0
        LSR.L   #3,D0
        MOVE.L  D0,D5                   | D5 = units wanted
        TST.L   -0x6a24(A6)
        BNE.S   L_11c2e2
L_11c2e0:
        BSR.S   L_11c32e                | heap_init
L_11c2e2:
        MOVEA.L -0x6a24(A6),A3
        BRA.S   L_11c300
L_11c2e8:
        CMPA.L  -0x6a24(A6),A2          | once round the list?
        BNE.S   L_11c2fe
L_11c2ee:
        MOVE.L  D5,D0
        BSR.W   L_11c270                | heap_grow
L_11c2f4:
        MOVEA.L D0,A2
        TST.L   D0
        BNE.S   L_11c2fe
L_11c2fa:
        MOVEQ   #0,D0
        BRA.S   L_11c324
L_11c2fe:
        MOVEA.L A2,A3
L_11c300:
        MOVEA.L (A3),A2
        CMP.L   4(A2),D5
        BHI.S   L_11c2e8
L_11c308:
        CMP.L   4(A2),D5
        BNE.S   L_11c312
L_11c30e:
        MOVE.L  (A2),(A3)               | an exact fit leaves the list
        BRA.S   L_11c31e
L_11c312:
        SUB.L   D5,4(A2)                | the tail is handed out
        MOVE.L  4(A2),D0
        LSL.L   #3,D0
        ADDA.L  D0,A2
L_11c31e:
        MOVE.L  A3,-0x6a24(A6)
        MOVE.L  A2,D0
L_11c324:
        MOVEM.L -16(A5),D4/D5/A2/A3
        UNLK    A5
        RTS

| heap_init: the rover at the sentinel; the granule raised to the system
| value at offset 0x7c in units; threshold and minimum set to it.
L_11c32e:
        LINK    A5,#0
        MOVEM.L D0/D1/A0,-(A7)
        SUBQ.L  #4,A7
        LEA     -0x6a34(A6),A0
        MOVE.L  A0,-0x6a24(A6)
        MOVEQ   #4,D1
        MOVEQ   #0x7c,D0
        BSR.W   L_11d082                | sys_f_setsys_read
L_11c348:
        BPL.S   L_11c34c
L_11c34a:
        ADDQ.L  #7,D0                   | rounds the shift toward zero
L_11c34c:
        ASR.L   #3,D0
        MOVE.L  D0,(A7)
        CMP.L   -0x6a20(A6),D0
        BLS.S   L_11c35a
L_11c356:
        MOVE.L  D0,-0x6a20(A6)
L_11c35a:
        MOVE.L  -0x6a20(A6),D0
        MOVE.L  D0,-0x74b6(A6)
        MOVE.L  D0,-0x74b2(A6)
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| heap_alloc: D0 = bytes. D0 = the address after an 8-byte header (tag,
| units), or 0.
L_11c372:
        LINK    A5,#0
        MOVEM.L D4/A2,-(A7)
        MOVE.L  D0,D4
        TST.L   D4
        BNE.S   L_11c384
L_11c380:
        MOVEQ   #0,D0
        BRA.S   L_11c3a6
L_11c384:
        ADDQ.L  #8,D4
        MOVE.L  D4,D0
        BSR.W   L_11c2c8                | heap_alloc_units
L_11c38c:
        MOVEA.L D0,A2
        TST.L   D0
        BEQ.S   L_11c3a4
L_11c392:
        MOVE.L  D4,D0
        ADDQ.L  #7,D0
        LSR.L   #3,D0
        MOVE.L  D0,4(A2)
        MOVE.L  #0x8765ABCD,(A2)
        ADDQ.L  #8,A2
L_11c3a4:
        MOVE.L  A2,D0
L_11c3a6:
        MOVEM.L -8(A5),D4/A2
        UNLK    A5
        RTS

| heap_resize_block: D0 = block, D1 = new bytes, 4(A7) = old bytes. Shrinks
| by releasing the tail, grows into a free neighbour that starts at its end,
| or moves (header and contents copied). D0 = the block, or 0.
| Locals: -52(A5), -48(A5) the old header; -44(A5) the new units.
L_11c3b0:
        LINK    A5,#0
        MOVEM.L D0/D1/D4-D7/A0/A2-A4,-(A7)
        LEA     -12(A7),A7
        MOVEA.L D0,A2
        MOVE.L  D1,D4
        MOVE.L  8(A5),D5
        MOVE.L  A2,D0
        BNE.S   L_11c3d2
L_11c3c8:
        MOVE.L  D4,D0
        BSR.W   L_11c2c8                | heap_alloc_units
L_11c3ce:
        BRA.W   L_11c50a
L_11c3d2:
        TST.L   D4
        BNE.S   L_11c3e0
L_11c3d6:
        MOVE.L  D5,D1
        MOVE.L  A2,D0
        BSR.W   L_11c57e                | heap_release
L_11c3de:
        BRA.S   L_11c3ec
L_11c3e0:
        MOVE.L  D5,D1
        MOVE.L  A2,D0
        BSR.W   L_11c72e                | heap_check_range
L_11c3e8:
        TST.L   D0
        BNE.S   L_11c3f2
L_11c3ec:
        MOVEQ   #0,D0
        BRA.W   L_11c50a
L_11c3f2:
        MOVEA.L A2,A3
        MOVE.L  D5,D0
        ADDQ.L  #7,D0
        LSR.L   #3,D0
        MOVE.L  D0,D7                   | D7 = old units
        MOVE.L  D4,D0
        ADDQ.L  #7,D0
        LSR.L   #3,D0
        MOVE.L  D0,-44(A5)              | new units
        CMP.L   -44(A5),D7
        BCS.S   L_11c42e
L_11c40c:
        CMP.L   -44(A5),D7
        BEQ.W   L_11c4a6
L_11c414:
        MOVE.L  D7,D0                   | the tail goes back
        SUB.L   -44(A5),D0
        LSL.L   #3,D0
        MOVE.L  D0,D1
        MOVE.L  -44(A5),D0
        LSL.L   #3,D0
        ADD.L   A2,D0
        BSR.W   L_11c57e                | heap_release
L_11c42a:
        BRA.W   L_11c4a6
L_11c42e:
        MOVEA.L -0x6a24(A6),A4          | the free block the block follows
        BRA.S   L_11c436
L_11c434:
        MOVEA.L (A4),A4
L_11c436:
        CMPA.L  A4,A2
        BLS.S   L_11c440
L_11c43a:
        CMPA.L  (A4),A2
        BCS.S   L_11c448
L_11c43e:
        BRA.S   L_11c444
L_11c440:
        CMPA.L  (A4),A2
        BCC.S   L_11c434
L_11c444:
        CMPA.L  (A4),A4
        BCS.S   L_11c434
L_11c448:
        MOVE.L  (A4),D6                 | D6 = the next free block above
        MOVE.L  D7,D0
        LSL.L   #3,D0
        ADD.L   A2,D0
        CMP.L   D6,D0
        BNE.S   L_11c4aa
L_11c454:
        MOVEA.L D6,A0
        MOVE.L  4(A0),D0
        ADD.L   D7,D0
        CMP.L   -44(A5),D0
        BCS.S   L_11c4aa
L_11c462:
        MOVEA.L D6,A0
        MOVE.L  4(A0),D0
        ADD.L   D7,D0
        CMP.L   -44(A5),D0
        BLS.S   L_11c49e
L_11c470:
        MOVE.L  -44(A5),D0              | the neighbour's rest takes its place
        LSL.L   #3,D0
        MOVEA.L D6,A0
        MOVE.L  (A0),0(A2,D0.L)
        MOVE.L  -44(A5),D0
        LSL.L   #3,D0
        MOVEA.L D6,A0
        MOVE.L  4(A0),D1
        ADD.L   D7,D1
        SUB.L   -44(A5),D1
        MOVE.L  D1,4(A2,D0.L)
        MOVE.L  -44(A5),D0
        LSL.L   #3,D0
        ADD.L   A2,D0
        MOVE.L  D0,(A4)
        BRA.S   L_11c4a2
L_11c49e:
        MOVEA.L D6,A0                   | the whole neighbour is taken
        MOVE.L  (A0),(A4)
L_11c4a2:
        MOVE.L  A4,-0x6a24(A6)
L_11c4a6:
        MOVE.L  A2,D0
        BRA.S   L_11c50a
L_11c4aa:
        MOVE.L  (A2),(A7)               | keep the header
        MOVE.L  4(A2),4(A7)
        MOVE.L  D5,D1
        MOVE.L  A2,D0
        BSR.W   L_11c69e                | heap_free_range
L_11c4ba:
        MOVEA.L D0,A4                   | a system block that may go back
        MOVE.L  D4,D0
        BSR.W   L_11c2c8                | heap_alloc_units
L_11c4c2:
        MOVE.L  D0,D6
        BEQ.S   L_11c4fe
L_11c4c6:
        MOVEA.L D6,A0
        MOVE.L  -52(A5),(A0)
        MOVE.L  -48(A5),4(A0)
        MOVE.L  D7,D0
        LSL.L   #3,D0
        SUBQ.L  #8,D0
        MOVE.L  D0,-(A7)
        MOVE.L  A2,D1
        ADDQ.L  #8,D1
        MOVE.L  D6,D0
        ADDQ.L  #8,D0
        BSR.W   L_11c870                | mem_move
L_11c4e6:
        ADDQ.L  #4,A7
        MOVE.L  A4,D0
        BEQ.S   L_11c508
L_11c4ec:
        CMPA.L  D6,A4
        BCS.S   L_11c502
L_11c4f0:
        MOVE.L  -44(A5),D0
        LSL.L   #3,D0
        ADD.L   D6,D0
        CMPA.L  D0,A4
        BCS.S   L_11c508                | inside the new block: it stays
L_11c4fc:
        BRA.S   L_11c502
L_11c4fe:
        MOVE.L  A4,D0
        BEQ.S   L_11c508
L_11c502:
        MOVE.L  A4,D0
        BSR.W   L_11c800                | heap_return_system_block
L_11c508:
        MOVE.L  D6,D0
L_11c50a:
        LEA     12(A7),A7
        MOVEM.L -32(A5),D4-D7/A0/A2-A4
        UNLK    A5
        RTS

| heap_resize: D0 = user address, D1 = new bytes. D0 = the user address
| (same or moved), or 0.
L_11c518:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/A0/A2/A3,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D4
        MOVE.L  A2,D0
        BNE.S   L_11c530
L_11c528:
        MOVE.L  D4,D0
        BSR.W   L_11c372                | heap_alloc
L_11c52e:
        BRA.S   L_11c574
L_11c530:
        MOVE.L  A2,D0
        BTST    #0,D0
        BNE.S   L_11c548
L_11c538:
        MOVEA.L A2,A0
        SUBQ.L  #8,A0
        MOVEA.L A0,A3
        MOVE.L  (A3),D0
        CMPI.L  #0x8765ABCD,D0
        BEQ.S   L_11c54c
L_11c548:
        MOVEQ   #0,D0
        BRA.S   L_11c574
L_11c54c:
        MOVE.L  4(A3),D0
        LSL.L   #3,D0
        MOVE.L  D0,-(A7)                | the old size
        ADDQ.L  #8,D4
        MOVE.L  D4,D1
        MOVE.L  A3,D0
        BSR.W   L_11c3b0                | heap_resize_block
L_11c55e:
        ADDQ.L  #4,A7
        MOVEA.L D0,A3
        TST.L   D0
        BEQ.S   L_11c572
L_11c566:
        MOVE.L  D4,D0
        ADDQ.L  #7,D0
        LSR.L   #3,D0
        MOVE.L  D0,4(A3)
        ADDQ.L  #8,A3
L_11c572:
        MOVE.L  A3,D0
L_11c574:
        MOVEM.L -16(A5),D4/A0/A2/A3
        UNLK    A5
        RTS

| heap_release: D0 = block, D1 = bytes. A range inside the heap joins the
| free list; a system block left wholly free may go back.
L_11c57e:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/A2/A3,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D4
        MOVE.L  D4,D1
        MOVE.L  A2,D0
        BSR.W   L_11c72e                | heap_check_range
L_11c592:
        TST.L   D0
        BEQ.S   L_11c5aa
L_11c596:
        MOVE.L  D4,D1
        MOVE.L  A2,D0
        BSR.W   L_11c69e                | heap_free_range
L_11c59e:
        MOVEA.L D0,A3
        TST.L   D0
        BEQ.S   L_11c5aa
L_11c5a4:
        MOVE.L  A3,D0
        BSR.W   L_11c800                | heap_return_system_block
L_11c5aa:
        MOVEM.L -16(A5),D1/D4/A2/A3
        UNLK    A5
        RTS

| heap_free: D0 = user address. Null, odd and untagged pointers are
| ignored.
L_11c5b4:
        LINK    A5,#0
        MOVEM.L D0/D1/A2/A3,-(A7)
        MOVEA.L D0,A2
        MOVE.L  A2,D0
        BEQ.S   L_11c5e6
L_11c5c2:
        MOVE.L  A2,D0
        BTST    #0,D0
        BNE.S   L_11c5e6
L_11c5ca:
        MOVEA.L A2,A3
        SUBQ.L  #8,A3
        MOVE.L  A3,D0
        MOVE.L  (A3),D1
        CMPI.L  #0x8765ABCD,D1
        BNE.S   L_11c5e6
L_11c5da:
        MOVE.L  4(A3),D0
        LSL.L   #3,D0
        MOVE.L  D0,D1
        MOVE.L  A3,D0
        BSR.S   L_11c57e                | heap_release
L_11c5e6:
        MOVEM.L -12(A5),D1/A2/A3
        UNLK    A5
        RTS

| heap_set_return_threshold: D0 = bytes, rounded up to whole granules; a
| negative size keeps every system block.
L_11c5f0:
        LINK    A5,#0
        MOVEM.L D0/D1/D4,-(A7)
        MOVE.L  D0,D4
        TST.L   -0x6a24(A6)
        BNE.S   L_11c604
L_11c600:
        BSR.W   L_11c32e                | heap_init
L_11c604:
        TST.L   D4
        BGE.S   L_11c612
L_11c608:
        MOVE.L  #0x80000000,-0x74b2(A6)
        BRA.S   L_11c644
L_11c612:
        TST.L   D4
        BGE.S   L_11c618
L_11c616:
        ADDQ.L  #7,D4
L_11c618:
        ASR.L   #3,D4
        CMP.L   -0x6a20(A6),D4
        BCS.S   L_11c644
L_11c620:
        MOVE.L  D4,D0
        ADD.L   -0x6a20(A6),D0
        SUBQ.L  #1,D0
        MOVE.L  -0x6a20(A6),D1
        BSR.W   L_11cab2                | div32u
L_11c630:
        MOVE.L  D0,-0x74b2(A6)
        MOVE.L  -0x6a20(A6),D0
        MOVE.L  -0x74b2(A6),D1
        BSR.W   L_11ca40                | mul32
L_11c640:
        MOVE.L  D0,-0x74b2(A6)
L_11c644:
        MOVEM.L -8(A5),D1/D4
        UNLK    A5
        RTS

| heap_set_grow_minimum: D0 = bytes, rounded up to whole granules.
L_11c64e:
        LINK    A5,#0
        MOVEM.L D0/D1/D4,-(A7)
        MOVE.L  D0,D4
        TST.L   -0x6a24(A6)
        BNE.S   L_11c662
L_11c65e:
        BSR.W   L_11c32e                | heap_init
L_11c662:
        TST.L   D4
        BGE.S   L_11c668
L_11c666:
        ADDQ.L  #7,D4
L_11c668:
        ASR.L   #3,D4
        CMP.L   -0x6a20(A6),D4
        BCS.S   L_11c694
L_11c670:
        MOVE.L  D4,D0
        ADD.L   -0x6a20(A6),D0
        SUBQ.L  #1,D0
        MOVE.L  -0x6a20(A6),D1
        BSR.W   L_11cab2                | div32u
L_11c680:
        MOVE.L  D0,-0x74b6(A6)
        MOVE.L  -0x6a20(A6),D0
        MOVE.L  -0x74b6(A6),D1
        BSR.W   L_11ca40                | mul32
L_11c690:
        MOVE.L  D0,-0x74b6(A6)
L_11c694:
        MOVEM.L -8(A5),D1/D4
        UNLK    A5
        RTS

| heap_free_range: D0 = address, D1 = bytes. The range joins the free list
| in address order, merged with the free blocks it touches; the rover is
| left before it. D0 = the merged block when it may go back, else 0.
L_11c69e:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/A0/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D0,A4
        MOVE.L  D1,D4
        MOVE.L  D4,D0
        ADDQ.L  #7,D0
        LSR.L   #3,D0
        MOVE.L  D0,D4                   | D4 = units
        MOVEA.L -0x6a24(A6),A3
        BRA.S   L_11c6bc
L_11c6ba:
        MOVEA.L (A3),A3
L_11c6bc:
        CMPA.L  A3,A2
        BLS.S   L_11c6c6
L_11c6c0:
        CMPA.L  (A3),A2
        BCS.S   L_11c6ce                | between A3 and its link
L_11c6c4:
        BRA.S   L_11c6ca
L_11c6c6:
        CMPA.L  (A3),A2
        BCC.S   L_11c6ba
L_11c6ca:
        CMPA.L  (A3),A3
        BCS.S   L_11c6ba                | not where the list wraps
L_11c6ce:
        MOVE.L  D4,D0
        LSL.L   #3,D0
        ADD.L   A2,D0
        CMP.L   (A3),D0
        BNE.S   L_11c6ea
L_11c6d8:
        MOVE.L  D4,D0                   | joined with the block above
        MOVEA.L (A3),A0
        ADD.L   4(A0),D0
        MOVE.L  D0,4(A2)
        MOVEA.L (A3),A0
        MOVE.L  (A0),(A2)
        BRA.S   L_11c6f0
L_11c6ea:
        MOVE.L  D4,4(A2)
        MOVE.L  (A3),(A2)
L_11c6f0:
        MOVE.L  4(A3),D0
        LSL.L   #3,D0
        ADD.L   A3,D0
        CMP.L   A2,D0
        BNE.S   L_11c70a
L_11c6fc:
        MOVE.L  4(A2),D0                | joined into the block below
        ADD.L   D0,4(A3)
        MOVE.L  (A2),(A3)
        MOVEA.L A3,A4
        BRA.S   L_11c70c
L_11c70a:
        MOVE.L  A2,(A3)
L_11c70c:
        MOVE.L  A3,-0x6a24(A6)
        MOVE.L  -0x74b2(A6),D0
        SUBQ.L  #1,D0
        CMP.L   4(A4),D0
        BHI.S   L_11c720
L_11c71c:
        MOVEA.L A4,A0
        BRA.S   L_11c722
L_11c720:
        SUBA.L  A0,A0
L_11c722:
        MOVE.L  A0,D0
        MOVEM.L -24(A5),D1/D4/A0/A2-A4
        UNLK    A5
        RTS

| heap_check_range: D0 = address, D1 = bytes. D0 = 1 when the range lies
| inside one system block above its record, else 0.
L_11c72e:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D4
        TST.L   -0x6a24(A6)
        BEQ.S   L_11c778
L_11c740:
        MOVE.L  A2,D0
        BEQ.S   L_11c778
L_11c744:
        MOVE.L  A2,D0
        BTST    #0,D0
        BNE.S   L_11c778
L_11c74c:
        MOVE.L  D4,D0
        ADDQ.L  #7,D0
        MOVEQ   #-8,D1
        AND.L   D1,D0
        ADD.L   A2,D0
        MOVEA.L D0,A4                   | A4 = the range's end
        MOVEA.L -0x6a2c(A6),A3
        BRA.S   L_11c774
L_11c75e:
        CMPA.L  A3,A2
        BLS.S   L_11c772
L_11c762:
        MOVE.L  4(A3),D0
        LSL.L   #3,D0
        ADD.L   A3,D0
        CMP.L   A4,D0
        BCS.S   L_11c772
L_11c76e:
        MOVEQ   #1,D0
        BRA.S   L_11c77a
L_11c772:
        MOVEA.L (A3),A3
L_11c774:
        MOVE.L  A3,D0
        BNE.S   L_11c75e
L_11c778:
        MOVEQ   #0,D0
L_11c77a:
        MOVEM.L -20(A5),D1/D4/A2-A4
        UNLK    A5
        RTS

| heap_calloc: D0 = count, D1 = size. D0 = the user address of a cleared
| block with its header, or 0; D1 comes back 0.
L_11c784:
        LINK    A5,#0
        MOVEM.L D0-D2/D4-D6/A2,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D1,D5
        MOVEQ   #1,D2
        MOVEQ   #0,D6
        MOVE.L  D4,D0
        MOVE.L  D5,D1
        BSR.W   L_11ca40                | mul32
L_11c79c:
        ADDQ.L  #8,D0
        MOVE.L  D0,D6                   | D6 = bytes with the header
        MOVE.L  D2,D1
        BSR.S   L_11c7c8                | heap_alloc_zeroed
L_11c7a4:
        MOVEA.L D0,A2
        TST.L   D0
        BEQ.S   L_11c7bc
L_11c7aa:
        MOVE.L  D6,D0
        ADDQ.L  #7,D0
        LSR.L   #3,D0
        MOVE.L  D0,4(A2)
        MOVE.L  #0x8765ABCD,(A2)
        ADDQ.L  #8,A2
L_11c7bc:
        MOVE.L  A2,D0
        MOVEM.L -20(A5),D2/D4-D6/A2
        UNLK    A5
        RTS

| heap_alloc_zeroed: D0 = count, D1 = size. A block of count x size bytes
| (the low 32 bits), those bytes cleared; D0 = the block, or 0.
L_11c7c8:
        LINK    A5,#0
        MOVEM.L D0/D1/D4-D6/A2,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D1,D5
        MOVE.L  D4,D0
        MOVE.L  D5,D1
        BSR.W   L_11ca40                | mul32
L_11c7dc:
        MOVE.L  D0,D6
        BSR.W   L_11c2c8                | heap_alloc_units
L_11c7e2:
        MOVEA.L D0,A2
        TST.L   D0
        BEQ.S   L_11c7f4
L_11c7e8:
        MOVE.L  D6,-(A7)
        MOVEQ   #0,D1
        MOVE.L  A2,D0
        BSR.W   L_11c98a                | mem_fill
L_11c7f2:
        ADDQ.L  #4,A7
L_11c7f4:
        MOVE.L  A2,D0
        MOVEM.L -16(A5),D4-D6/A2
        UNLK    A5
        RTS

| heap_return_system_block: D0 = a free block. When it is the whole of a
| system block after the record, the record leaves the chain, the block
| leaves the free list and the memory goes back with F$SRtMem.
L_11c800:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/A0/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVE.L  4(A2),D0
        ADDQ.L  #1,D0
        CMP.L   -4(A2),D0               | the units of a record just below?
        BNE.S   L_11c866
L_11c816:
        LEA     -8(A2),A4               | A4 = that record
        MOVE.L  A4,D0
        MOVE.L  D0,D1
        LEA     -0x6a2c(A6),A0          | the chain's head, read as a link
        MOVE.L  A0,D0
        MOVEA.L D0,A3
        BRA.S   L_11c82c
L_11c828:
        CMPA.L  A4,A3
        BEQ.S   L_11c838
L_11c82c:
        MOVE.L  A3,D4                   | D4 = the link that leads on
        BEQ.S   L_11c834
L_11c830:
        MOVEA.L (A3),A3
        BRA.S   L_11c828
L_11c834:
        MOVEQ   #0,D0                   | not a record of the chain
        BRA.S   L_11c866
L_11c838:
        MOVEA.L D4,A0
        MOVE.L  (A4),(A0)               | the record leaves the chain
        MOVEA.L -0x6a24(A6),A3
        BRA.S   L_11c846
L_11c842:
        MOVE.L  (A3),D0
        MOVEA.L D0,A3
L_11c846:
        MOVE.L  (A3),D0
        CMP.L   A2,D0
        BNE.S   L_11c842
L_11c84c:
        CMPA.L  -0x6a24(A6),A2
        BNE.S   L_11c856
L_11c852:
        MOVE.L  A3,-0x6a24(A6)
L_11c856:
        MOVE.L  (A2),(A3)               | the block leaves the free list
        MOVE.L  A4,D0
        MOVE.L  D0,D1
        MOVE.L  4(A4),D0
        LSL.L   #3,D0
        BSR.W   L_11d342                | sys_f_srtmem
L_11c866:
        MOVEM.L -24(A5),D1/D4/A0/A2-A4
        UNLK    A5
        RTS
