| Signals: the dispatcher that the intercept entry calls for every signal,
| and the signal groups it resolves codes against. A code is a 16-bit
| number, the group id in its upper byte and the index in its lower; a
| group is a record of count handler entries {function, argument,
| immediate byte, spare} behind a default entry, kept in 16 chains by
| id AND 15 (heads at A6-0x6ab0). Every routine opens a frame on A5 and
| saves D0 first, so the saved D0 is the lowest long of its save area.

| The dispatcher: the handler is called at once (immediate byte set) with
| errno kept and the active flag (A6-0x6ab6) raised around it, or posted
| to the deferred-call queue. Saves D0, D1, D4, D5, A0, A2.

| signal_dispatcher
L_11a052:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2,-(A7)
        MOVE.L  D0,D4                   | the code
        MOVE.L  D4,D0
        BSR.S   L_11a0ca                | find_signal_handler
L_11a060:
        MOVEA.L D0,A2
        TST.L   D0
        BEQ.S   L_11a0a4                | no group owns it: dropped
L_11a066:
        TST.B   8(A2)                   | immediate?
        BEQ.S   L_11a090
L_11a06c:
        MOVE.L  -0x7ff4(A6),D5          | errno, kept across the handler
        MOVEQ   #1,D0
        MOVE.L  D0,-0x6ab6(A6)          | inside a handler called at once
        MOVE.L  4(A2),D1                | its argument
        MOVE.L  D4,D0
        ORI.L   #0xf5020000,D0          | the tag of a call inside the intercept
        MOVEA.L (A2),A0
        JSR     (A0)
L_11a086:
        CLR.L   -0x6ab6(A6)
        MOVE.L  D5,-0x7ff4(A6)
        BRA.S   L_11a0a4
L_11a090:
        MOVE.L  4(A2),-(A7)             | the argument
        MOVE.L  (A2),D1                 | the function
        MOVE.L  D4,D0
        ORI.L   #0xf5010000,D0          | the tag of a posted handler
        BSR.W   L_11a7bc                | post_deferred_call
L_11a0a2:
        ADDQ.L  #4,A7
L_11a0a4:
        MOVEM.L -20(A5),D1/D4-D5/A0/A2
        UNLK    A5
        RTS

| Makes the dispatcher the process's intercept routine. Saves D0, A0.

| install_signal_dispatcher
L_11a0ae:
        LINK    A5,#0
        MOVEM.L D0/A0,-(A7)
        LEA     L_11a052(PC),A0
        MOVE.L  A0,D0
        BSR.W   L_11d52e                | sys_f_icpt
L_11a0c0:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| The handler entry of a code: its group's entry of that index, the
| group's default entry for an index at or beyond the count, or 0. The key
| is the code shifted right arithmetically, so a code of 0x10000 or more
| or a negative one matches no id. Saves D0, D1, D4, D5, A0, A2.

| find_signal_handler
L_11a0ca:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2,-(A7)
        MOVE.L  D0,D1
        ANDI.L  #0xff,D1
        MOVE.L  D1,D5                   | the index
        MOVEQ   #8,D1
        MOVE.L  D0,D4
        ASR.L   D1,D4                   | the key
        MOVE.L  D4,D0
        MOVEQ   #15,D1
        AND.L   D1,D0
        LSL.L   #2,D0
        LEA     -0x6ab0(A6),A0          | the bucket heads
        MOVEA.L 0(A0,D0.L),A2
        BRA.S   L_11a120
L_11a0f4:
        MOVEQ   #0,D0
        MOVE.B  6(A2),D0                | the group's id
        CMP.L   D4,D0
        BNE.S   L_11a11e
L_11a0fe:
        MOVEQ   #0,D0
        MOVE.W  4(A2),D0                | its count
        CMP.L   D5,D0
        BLE.S   L_11a118
L_11a108:
        MOVE.L  D5,D0
        MOVEQ   #10,D1
        BSR.W   L_11ca40                | mul32
L_11a110:
        MOVEQ   #18,D1
        ADD.L   D1,D0
        ADD.L   A2,D0                   | entry number index
        BRA.S   L_11a126
L_11a118:
        MOVE.L  A2,D0
        ADDQ.L  #8,D0                   | the default entry
        BRA.S   L_11a126
L_11a11e:
        MOVEA.L (A2),A2
L_11a120:
        MOVE.L  A2,D0
        BNE.S   L_11a0f4
L_11a124:
        MOVEQ   #0,D0
L_11a126:
        MOVEM.L -20(A5),D1/D4-D5/A0/A2
        UNLK    A5
        RTS

| Every new group's handler: takes the tag and argument and gives the tag
| back. Saves D0, D1, D4, A2.

| signal_handler_nop
L_11a130:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2,-(A7)
        MOVE.L  D0,D4
        MOVEA.L D1,A2
        MOVEM.L -8(A5),D4/A2
        UNLK    A5
        RTS

| A handler that ends the program with status 0 through the exit hooks.
| Saves D0, D1, D4, D5.

| exit_service_success
L_11a146:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D1,D5
        MOVEQ   #0,D0
        BSR.W   L_11a6ba                | run_exit_hooks_and_exit
L_11a158:
        MOVEM.L -8(A5),D4-D5
        UNLK    A5
        RTS

| A group of count codes from memory of type 0. Saves D0, D1, D4.

| allocate_signal_codes
L_11a162:
        LINK    A5,#0
        MOVEM.L D0-D1/D4,-(A7)
        MOVE.L  D0,D4
        MOVEQ   #0,D1
        MOVE.L  D4,D0
        BSR.S   L_11a17c                | allocate_signal_codes_typed
L_11a172:
        MOVEM.L -8(A5),D1/D4
        UNLK    A5
        RTS

| A group of count codes (1 to 256) with the next id, its record from
| memory of type D1: its base code id << 8, or 0xFFFF with errno set. The
| record is complete before one store links it at the end of its chain.
| Saves D0, D1, A0, A2, A3; D1 is not restored.

| allocate_signal_codes_typed
L_11a17c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEQ   #1,D0
        CMP.L   (A7),D0                 | the count below 1?
        BGT.S   L_11a192
L_11a18a:
        CMPI.L  #256,(A7)
        BLE.S   L_11a19c
L_11a192:
        MOVE.L  #0x2f03,-0x7ff4(A6)     | errno: bad count
        BRA.S   L_11a1ca
L_11a19c:
        CMPI.B  #0xfe,-0x6ab2(A6)       | the last id given out
        BLS.S   L_11a1ae
L_11a1a4:
        MOVE.L  #0x2f00,-0x7ff4(A6)     | errno: no id left
        BRA.S   L_11a1ca
L_11a1ae:
        MOVE.L  -16(A5),-(A7)           | the memory type
        MOVE.L  -20(A5),D1              | the count
        MOVEQ   #0,D0
        MOVE.B  -0x6ab2(A6),D0
        ADDQ.W  #1,D0
        EXT.L   D0                      | the next id
        BSR.S   L_11a21c                | create_signal_group
L_11a1c2:
        ADDQ.L  #4,A7
        MOVEA.L D0,A2
        TST.L   D0
        BNE.S   L_11a1d0
L_11a1ca:
        MOVE.W  #-1,D0
        BRA.S   L_11a212
L_11a1d0:
        ADDQ.B  #1,-0x6ab2(A6)
        MOVEQ   #0,D0
        MOVE.B  -0x6ab2(A6),D0
        MOVEQ   #15,D1
        AND.L   D1,D0
        LSL.L   #2,D0
        LEA     -0x6ab0(A6),A0
        MOVEA.L 0(A0,D0.L),A3           | the bucket's head
        MOVE.L  A3,D0
        BNE.S   L_11a204
L_11a1ec:
        MOVEQ   #0,D0
        MOVE.B  -0x6ab2(A6),D0
        MOVEQ   #15,D1
        AND.L   D1,D0
        LSL.L   #2,D0
        LEA     -0x6ab0(A6),A0
        MOVE.L  A2,0(A0,D0.L)           | the first group of its bucket
        BRA.S   L_11a20a
L_11a202:
        MOVEA.L (A3),A3
L_11a204:
        TST.L   (A3)
        BNE.S   L_11a202
L_11a208:
        MOVE.L  A2,(A3)                 | after the last group of its bucket
L_11a20a:
        MOVEQ   #0,D0
        MOVE.B  -0x6ab2(A6),D0
        LSL.W   #8,D0                   | the base code
L_11a212:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| The record of a group: 28 + (count - 1) * 10 bytes of coloured memory,
| linked nowhere; the default entry {signal_handler_nop, the record, 1}
| and count copies of it. D0 id, D1 count, stacked memory type; the
| record, or 0. Saves D0, D1, D2, D4, D5, D6, A0, A2; D1 is not restored.

| create_signal_group
L_11a21c:
        LINK    A5,#0
        MOVEM.L D0-D2/D4-D6/A0/A2,-(A7)
        MOVE.L  D0,D4                   | the id
        MOVE.L  D1,D5                   | the count
        MOVE.L  8(A5),D2                | the memory type
        MOVEQ   #0,D0
        MOVE.W  D5,D0
        MOVEQ   #1,D1
        SUB.L   D1,D0
        MOVEQ   #10,D1
        BSR.W   L_11ca40                | mul32
L_11a23a:
        MOVEQ   #28,D1
        ADD.L   D1,D0
        MOVE.L  D2,D1
        BSR.W   L_11aa4e                | alloc_coloured_memory
L_11a244:
        MOVEA.L D0,A2
        TST.L   D0
        BEQ.S   L_11a28e
L_11a24a:
        CLR.L   (A2)                    | next
        MOVE.W  D5,4(A2)                | count
        MOVE.B  D4,6(A2)                | id
        LEA     L_11a130(PC),A0         | signal_handler_nop
        MOVE.L  A0,8(A2)
        MOVE.L  A2,12(A2)               | its argument: the record
        MOVE.B  #1,16(A2)               | called at once
        MOVEQ   #0,D6
        BRA.S   L_11a28a
L_11a26a:
        MOVEQ   #0,D0
        MOVE.W  D6,D0
        MOVEQ   #10,D1
        BSR.W   L_11ca40                | mul32
L_11a274:
        LEA     18(A2,D0.L),A0          | entry D6 := the default
        MOVE.L  8(A2),(A0)
        MOVE.L  12(A2),4(A0)
        MOVE.W  16(A2),8(A0)
        ADDQ.W  #1,D6
L_11a28a:
        CMP.W   D5,D6
        BCS.S   L_11a26a
L_11a28e:
        MOVE.L  A2,D0
        MOVEM.L -24(A5),D2/D4-D6/A0/A2
        UNLK    A5
        RTS

| The handler of a whole group: D0 any code of it, D1 the function (0: back
| to signal_handler_nop with the record as argument, called at once),
| stacked argument and immediate flag. Every entry still equal to the
| default, and the default, take the new entry, with signals masked; 0,
| or -1 with errno 0x2f01. Saves D0, D1, D4, D5, D6, A0, A2, A3, A4; the
| new entry is a 10-byte local at the top of the stack.

| set_signal_group_handler
L_11a29a:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A4,-(A7)
        MOVEA.L D1,A2                   | the function
        MOVE.L  D0,D4                   | the code
        MOVEA.L 8(A5),A3                | the argument
        MOVE.L  12(A5),D5               | the immediate flag
        MOVE.L  D4,D0
        BSR.W   L_11a40c                | find_signal_group
L_11a2b4:
        MOVEA.L D0,A4
        TST.L   D0
        BNE.S   L_11a2c6
L_11a2ba:
        MOVE.L  #0x2f01,-0x7ff4(A6)     | errno: no group owns the code
        BRA.W   L_11a364
L_11a2c6:
        LEA     -10(A7),A7
        MOVE.L  A2,D0
        BNE.S   L_11a2d6
L_11a2ce:
        LEA     L_11a130(PC),A2         | signal_handler_nop
        MOVEA.L A4,A3
        MOVEQ   #1,D5
L_11a2d6:
        MOVE.L  A2,(A7)
        MOVE.L  A3,4(A7)
        MOVE.B  D5,8(A7)
        MOVEQ   #1,D0
        BSR.W   L_11d64e                | sys_f_sigmask: raise
L_11a2e6:
        MOVEQ   #0,D6
        BRA.S   L_11a33c
L_11a2ea:
        MOVE.L  D6,D0
        MOVEQ   #10,D1
        BSR.W   L_11ca40                | mul32
L_11a2f2:
        MOVE.L  18(A4,D0.L),D1
        CMP.L   8(A4),D1                | the default's function?
        BNE.S   L_11a33a
L_11a2fc:
        MOVE.L  D6,D0
        MOVEQ   #10,D1
        BSR.W   L_11ca40
L_11a304:
        MOVE.L  22(A4,D0.L),D1
        CMP.L   12(A4),D1               | its argument?
        BNE.S   L_11a33a
L_11a30e:
        MOVE.L  D6,D0
        MOVEQ   #10,D1
        BSR.W   L_11ca40
L_11a316:
        MOVE.B  26(A4,D0.L),D1
        CMP.B   16(A4),D1               | its immediate byte?
        BNE.S   L_11a33a
L_11a320:
        MOVE.L  D6,D0
        MOVEQ   #10,D1
        BSR.W   L_11ca40
L_11a328:
        LEA     18(A4,D0.L),A0
        MOVE.L  (A7),(A0)
        MOVE.L  4(A7),4(A0)
        MOVE.W  8(A7),8(A0)
L_11a33a:
        ADDQ.L  #1,D6
L_11a33c:
        MOVEQ   #0,D0
        MOVE.W  4(A4),D0
        CMP.L   D6,D0
        BGT.S   L_11a2ea
L_11a346:
        MOVE.L  (A7),8(A4)              | the new default
        MOVE.L  4(A7),12(A4)
        MOVE.W  8(A7),16(A4)
        MOVEQ   #-1,D0
        BSR.W   L_11d64e                | sys_f_sigmask: lower
L_11a35c:
        LEA     10(A7),A7
        MOVEQ   #0,D0
        BRA.S   L_11a366
L_11a364:
        MOVEQ   #-1,D0
L_11a366:
        MOVEM.L -28(A5),D4-D6/A0/A2-A4
        UNLK    A5
        RTS

| The handler of one code: D0 the code, D1 the function (not 0), stacked
| argument and immediate flag; stored with signals masked, the entry's
| spare byte left alone. 0, or -1 with errno 0x2f01, 0x2f02 or 0x2f05,
| tested in that order. Saves D0, D1, D4, D5, A2, A3, A4; the index is a
| word local at the top of the stack.

| set_signal_handler
L_11a370:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A2-A4,-(A7)
        SUBQ.L  #2,A7
        MOVEA.L D1,A2                   | the function
        MOVE.L  D0,D4                   | the code
        MOVEA.L 8(A5),A3                | the argument
        MOVE.L  12(A5),D5               | the immediate flag
        MOVEQ   #0,D0
        MOVE.W  D4,D0
        BSR.W   L_11a40c                | find_signal_group
L_11a38e:
        MOVEA.L D0,A4
        TST.L   D0
        BNE.S   L_11a39e
L_11a394:
        MOVE.L  #0x2f01,-0x7ff4(A6)     | errno: no group owns the code
        BRA.S   L_11a3fe
L_11a39e:
        MOVE.W  D4,D0
        ANDI.W  #0xff,D0
        MOVE.W  D0,(A7)                 | the index
        CMP.W   4(A4),D0
        BCS.S   L_11a3b6
L_11a3ac:
        MOVE.L  #0x2f02,-0x7ff4(A6)     | errno: beyond the group's count
        BRA.S   L_11a3fe
L_11a3b6:
        MOVE.L  A2,D0
        BNE.S   L_11a3c4
L_11a3ba:
        MOVE.L  #0x2f05,-0x7ff4(A6)     | errno: no function
        BRA.S   L_11a3fe
L_11a3c4:
        MOVEQ   #1,D0
        BSR.W   L_11d64e                | sys_f_sigmask: raise
L_11a3ca:
        MOVEQ   #0,D0
        MOVE.W  (A7),D0
        MOVEQ   #10,D1
        BSR.W   L_11ca40                | mul32
L_11a3d4:
        MOVE.L  A2,18(A4,D0.L)          | the function
        MOVEQ   #0,D0
        MOVE.W  (A7),D0
        MOVEQ   #10,D1
        BSR.W   L_11ca40
L_11a3e2:
        MOVE.L  A3,22(A4,D0.L)          | the argument
        MOVEQ   #0,D0
        MOVE.W  (A7),D0
        MOVEQ   #10,D1
        BSR.W   L_11ca40
L_11a3f0:
        MOVE.B  D5,26(A4,D0.L)          | the immediate byte
        MOVEQ   #-1,D0
        BSR.W   L_11d64e                | sys_f_sigmask: lower
L_11a3fa:
        MOVEQ   #0,D0
        BRA.S   L_11a400
L_11a3fe:
        MOVEQ   #-1,D0
L_11a400:
        ADDQ.L  #2,A7
        MOVEM.L -20(A5),D4-D5/A2-A4
        UNLK    A5
        RTS

| The group of a code, by the low 16 bits only: the record, or 0. Saves D0,
| D1, D4, A0, A2.

| find_signal_group
L_11a40c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEQ   #0,D4
        MOVE.W  D0,D4
        MOVEQ   #8,D1
        LSR.W   D1,D4                   | the key
        MOVE.L  D4,D0
        ANDI.W  #15,D0
        ADD.L   D0,D0
        ADD.L   D0,D0
        LEA     -0x6ab0(A6),A0
        ADDA.L  D0,A0
        MOVEA.L (A0),A2
        BRA.S   L_11a440
L_11a430:
        MOVEQ   #0,D0
        MOVE.B  6(A2),D0
        CMP.W   D4,D0
        BNE.S   L_11a43e
L_11a43a:
        MOVE.L  A2,D0
        BRA.S   L_11a446
L_11a43e:
        MOVEA.L (A2),A2
L_11a440:
        MOVE.L  A2,D0
        BNE.S   L_11a430
L_11a444:
        MOVEQ   #0,D0
L_11a446:
        MOVEM.L -16(A5),D1/D4/A0/A2
        UNLK    A5
        RTS

| Sends the code to the own process (F$ID, then F$Send). Saves D0, D1, D4.

| send_signal_to_self
L_11a450:
        LINK    A5,#0
        MOVEM.L D0-D1/D4,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D4,D1
        BSR.W   L_11d4f6                | sys_f_id
L_11a460:
        BSR.W   L_11d438                | sys_f_send
L_11a464:
        MOVEM.L -8(A5),D1/D4
        UNLK    A5
        RTS

| 1 while a handler called at once runs, else 0.

| in_signal_handler
L_11a46e:
        LINK    A5,#0
        MOVEM.L D0,-(A7)
        MOVE.L  -0x6ab6(A6),D0
        UNLK    A5
        RTS
