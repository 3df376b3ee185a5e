| Module, memory and time wrappers: link, load, unlink and unload modules;
| zeroed memory from a system chunk, from the gap below the stack or by
| growing the data area; system memory requests and returns; the clock as
| six bytes, through four pointers, or in Julian form.
|
| Cells of the data area (from A6):
|   -0x7ffc gap pointer        -0x7ff8 gap limit (the start-up stack)
|   -0x7ff0 memory in all       -0x7fec data-area size from F$Mem
|   -0x74ae chunk pointer       -0x74aa bytes left in the chunk
|   -0x74a6 size granted by the last F$SRqMem
|   -0x699a minimum size of a new chunk

L_11d1fa:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEM.L A1/A2,-(A7)
        MOVEA.L D0,A0                   | name
        MOVE.W  D1,D0                   | type and language
L_11d20a:
        TRAP    #0
        .word   0x0000                  | F$Link
L_11d20e:
        BCS.S   L_11d212                | also the ending of sys_f_load
L_11d210:
        MOVE.L  A2,D0                   | the module's header
L_11d212:
        MOVEM.L (A7)+,A1/A2
        BRA.W   L_11d66e

L_11d21a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEM.L A1/A2,-(A7)
        MOVEA.L D0,A0
        MOVE.W  D1,D0
L_11d22a:
        TRAP    #0
        .word   0x0001                  | F$Load
L_11d22e:
        BRA.S   L_11d20e

L_11d230:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  A2,-(A7)
        MOVEA.L D0,A2                   | the module's header
L_11d23c:
        TRAP    #0
        .word   0x0002                  | F$UnLink
L_11d240:
        MOVEA.L (A7)+,A2
        BRA.W   L_11d66e

L_11d246:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | name
        MOVE.W  D1,D0                   | type and language
L_11d252:
        TRAP    #0
        .word   0x001d                  | F$UnLoad
L_11d256:
        BRA.W   L_11d66e

| A zeroed block of the size raised to even from the current system chunk;
| a chunk too small is abandoned for a new one of at least the minimum.
L_11d25a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D0,D1
        BNE.S   L_11d26c
L_11d266:
        MOVEQ   #-53,D1                 | size 0: bad mode
        BRA.W   L_11d670
L_11d26c:
        ADDQ.L  #1,D1                   | the even size
        ANDI.B  #0xfe,D1
        MOVE.L  -0x74aa(A6),D2
        SUB.L   D1,D2                   | bytes left after it
        BCS.S   L_11d28a
L_11d27a:
        MOVE.L  -0x74ae(A6),D0          | room: the block
        ADD.L   D1,-0x74ae(A6)
        MOVE.L  D2,-0x74aa(A6)
        BRA.W   L_11d30a
L_11d28a:
        MOVE.L  -0x699a(A6),D0          | a new chunk: the minimum size,
        CMP.L   D1,D0
        BHI.S   L_11d294
L_11d292:
        MOVE.L  D1,D0                   | or the block's if that is more
L_11d294:
        MOVEA.L A2,A0                   | the caller's A2
L_11d296:
        TRAP    #0
        .word   0x0028                  | F$SRqMem
L_11d29a:
        EXG     A0,A2
        BCS.W   L_11d670
L_11d2a0:
        MOVE.L  A0,-0x74ae(A6)
        MOVE.L  D0,-0x74aa(A6)          | the size granted
        ADD.L   D0,-0x7ff0(A6)
        BRA.S   L_11d26c

| A zeroed block of the size raised to even from the gap between the
| module's data and the stack.
L_11d2ae:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D0,D1
        ADDQ.L  #1,D1                   | the even size
        ANDI.B  #0xfe,D1
        MOVE.L  D1,D2
        ADD.L   -0x7ffc(A6),D1          | the new end
        BCS.S   L_11d2d8
L_11d2c6:
        CMP.L   -0x7ff8(A6),D1
        BCC.S   L_11d2d8
L_11d2cc:
        MOVE.L  -0x7ffc(A6),D0          | the block
        MOVE.L  D1,-0x7ffc(A6)
        MOVE.L  D2,D1
        BRA.S   L_11d30a
L_11d2d8:
        MOVEQ   #-49,D1                 | no memory
        BRA.W   L_11d670

| Grows the data area by the size raised to even; the new part, zeroed.
L_11d2de:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        ADDQ.L  #1,D0                   | the even size
        ANDI.B  #0xfe,D0
        MOVE.L  D0,D1
        MOVEA.L A1,A0                   | the caller's A1
        ADD.L   -0x7fec(A6),D0
L_11d2f4:
        TRAP    #0
        .word   0x0007                  | F$Mem
L_11d2f8:
        EXG     A0,A1                   | A0 = the new end
        BCS.W   L_11d670
L_11d2fe:
        MOVE.L  D0,-0x7fec(A6)
        ADD.L   D1,-0x7ff0(A6)
        MOVE.L  A0,D0
        SUB.L   D1,D0
| The allocators' clearing code: D1 bytes (even) from D0, which is the
| result.
L_11d30a:
        MOVEA.L D0,A0
        MOVEQ   #0,D2
        LSR.L   #2,D1                   | longs; the carry: a word more
        BCC.S   L_11d318
L_11d312:
        MOVE.W  D2,(A0)+
        BRA.S   L_11d318
L_11d316:
        MOVE.L  D2,(A0)+
L_11d318:
        DBRA    D1,L_11d316
L_11d31c:
        ADDQ.W  #1,D1                   | counts above 65535
        SUBQ.L  #1,D1
        BCC.S   L_11d316
L_11d322:
        TST.L   D0
        BRA.W   L_11d66e

L_11d328:
        LINK    A5,#0
        MOVE.L  A2,-(A7)
L_11d32e:
        TRAP    #0
        .word   0x0028                  | F$SRqMem
L_11d332:
        BCS.S   L_11d350
L_11d334:
        MOVE.L  D0,-0x74a6(A6)          | the size granted
        MOVE.L  A2,D0                   | the block
L_11d33a:
        MOVEA.L -4(A5),A2
        UNLK    A5
        RTS

L_11d342:
        LINK    A5,#0
        MOVE.L  A2,-(A7)
        MOVEA.L D1,A2                   | the block
L_11d34a:
        TRAP    #0
        .word   0x0029                  | F$SRtMem
L_11d34e:
        BCC.S   L_11d33a
L_11d350:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11d33a

| Sets the clock from six bytes: year - 1900, month, day, hour, minute,
| second.
L_11d358:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0
        MOVEQ   #0,D1                   | year << 16 | month << 8 | day
        MOVE.B  (A0),D1
        ADDI.W  #1900,D1
        SWAP    D1
        MOVE.B  1(A0),D1
        LSL.W   #8,D1
        MOVE.B  2(A0),D1
        MOVEQ   #0,D0                   | hour << 16 | minute << 8 | second
        MOVE.B  3(A0),D0
        SWAP    D0
        MOVE.B  4(A0),D0
        LSL.W   #8,D0
        MOVE.B  5(A0),D0
L_11d388:
        TRAP    #0
        .word   0x0016                  | F$STime
L_11d38c:
        BCS.W   L_11d670
L_11d390:
        MOVE.L  A0,D0                   | the buffer
        BRA.W   L_11d66e

| Reads the clock into six bytes, as above.
L_11d396:
        LINK    A5,#0
        MOVEM.L D1/D2/D3/A0,-(A7)
        MOVEA.L D0,A0
        MOVEQ   #0,D0                   | the packed format
L_11d3a2:
        TRAP    #0
        .word   0x0015                  | F$Time
L_11d3a6:
        BCS.S   L_11d3d4
L_11d3a8:
        MOVE.L  A0,D2
        SWAP    D1
        SUBI.W  #1900,D1
        MOVE.B  D1,(A0)+                | year
        SWAP    D1
        ROL.W   #8,D1
        MOVE.B  D1,(A0)+                | month
        ROL.W   #8,D1
        MOVE.B  D1,(A0)+                | day
        SWAP    D0
        MOVE.B  D0,(A0)+                | hour
        SWAP    D0
        ROL.W   #8,D0
        MOVE.B  D0,(A0)+                | minute
        ROL.W   #8,D0
        MOVE.B  D0,(A0)+                | second
        MOVE.L  D2,D0                   | the buffer
L_11d3cc:
        MOVEM.L (A7)+,D1/D2/D3/A0
        UNLK    A5
        RTS
L_11d3d4:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11d3cc

| Reads the clock through four pointers: time, date, day of the week
| (a word) and ticks. Returns 0, also after a failure.
L_11d3dc:
        LINK    A5,#0
        MOVEM.L D1/D2/D3/A0/A1,-(A7)
        MOVEQ   #0,D2
L_11d3e6:
        TRAP    #0                      | D0 = the format
        .word   0x0015                  | F$Time
L_11d3ea:
        BCS.S   L_11d40c
L_11d3ec:
        MOVEA.L -20(A5),A0              | the second argument, saved D1
        MOVE.L  D0,(A0)
        LEA     8(A5),A1
        MOVEA.L (A1)+,A0
        MOVE.L  D1,(A0)
        MOVEA.L (A1)+,A0
        MOVE.W  D2,(A0)
        MOVEA.L (A1)+,A0
        MOVE.L  D3,(A0)
L_11d402:
        MOVEQ   #0,D0
        MOVEM.L (A7)+,D1/D2/D3/A0/A1
        UNLK    A5
        RTS
L_11d40c:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11d402

L_11d414:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  A1,-(A7)
        MOVEA.L D0,A0                   | time
        MOVEA.L D1,A1                   | date
        MOVE.L  (A0),D0
        MOVE.L  (A1),D1
L_11d426:
        TRAP    #0
        .word   0x0020                  | F$Julian
L_11d42a:
        BCS.W   L_11d432
L_11d42e:
        MOVE.L  D0,(A0)
        MOVE.L  D1,(A1)
L_11d432:
        MOVEA.L (A7)+,A1
        BRA.W   L_11d66e
