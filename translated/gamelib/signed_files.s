| Signed data files on the storage device: an 8-byte header (check word,
| offsets of the packed signature, the packed label and the data area),
| then the data. A file opens into an 18-byte control block:
|   +0 path, +4 memory type, +6 check word, +8 signature offset,
|   +10 label offset, +12 data offset, +14 position.
| Library convention: D0, D1, then the stack from 8(A5); result in D0;
| failure sets errno (-0x7ff4(A6)) and returns -1 (or 0 for the openers).

| file_write_at(block, buffer, n): writes n bytes at the position.
L_118260:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        TST.L   D0
        BNE.S   L_11827a
L_118270:
        MOVE.L  #0x3002,-0x7ff4(A6)     | no control block
        BRA.S   L_1182b4
L_11827a:
        CLR.L   -(A7)                   | from the start of the file
        MOVE.L  14(A2),D1
        MOVE.L  (A2),D0
        BSR.W   L_11cec8                | file_seek
L_118286:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_1182ac
L_11828e:
        MOVE.L  8(A5),-(A7)
        MOVE.L  A3,D1
        MOVE.L  (A2),D0
        BSR.W   L_11ce98                | sys_i_write
L_11829a:
        ADDQ.L  #4,A7
        MOVE.L  D0,D4
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_1182ac
L_1182a4:
        ADD.L   D4,14(A2)
        MOVE.L  D4,D0
        BRA.S   L_1182b6
L_1182ac:
        MOVE.L  #0x3003,-0x7ff4(A6)     | seek or write failed
L_1182b4:
        MOVEQ   #-1,D0
L_1182b6:
        MOVEM.L -12(A5),D4/A2-A3
        UNLK    A5
        RTS

| file_ctl_set_position(block, offset): position := data offset + offset.
L_1182c0:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2,-(A7)
        MOVE.L  D1,D4
        MOVEA.L D0,A2
        TST.L   D0
        BNE.S   L_1182da
L_1182d0:
        MOVE.L  #0x3002,-0x7ff4(A6)
        BRA.S   L_1182f4
L_1182da:
        TST.L   D4
        BLT.S   L_1182ec
L_1182de:
        MOVEQ   #0,D0
        MOVE.W  12(A2),D0
        ADD.L   D4,D0
        MOVE.L  D0,14(A2)
        BRA.S   L_1182f6
L_1182ec:
        MOVE.L  #0x3003,-0x7ff4(A6)     | negative offset
L_1182f4:
        MOVEQ   #-1,D0
L_1182f6:
        MOVEM.L -8(A5),D4/A2
        UNLK    A5
        RTS

| file_read_at(block, buffer, n): reads up to n bytes at the position.
L_118300:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        TST.L   D0
        BNE.S   L_118316
L_11830c:
        MOVE.L  #0x3002,-0x7ff4(A6)
        BRA.S   L_11835a
L_118316:
        CLR.L   -(A7)
        MOVEA.L -16(A5),A0
        MOVE.L  14(A0),D1
        MOVEA.L -16(A5),A0
        MOVE.L  (A0),D0
        BSR.W   L_11cec8                | file_seek
L_11832a:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_118352
L_118332:
        MOVE.L  8(A5),-(A7)
        MOVE.L  -12(A5),D1
        MOVEA.L -16(A5),A0
        MOVE.L  (A0),D0
        BSR.W   L_11ce5e                | sys_i_read (keeps A0)
L_118344:
        ADDQ.L  #4,A7
        MOVE.L  D0,D4
        TST.L   D0
        ADD.L   D4,14(A0)               | the bytes read (see the mend table)
        MOVE.L  D4,D0
        BRA.S   L_11835c
L_118352:
        MOVE.L  #0x3003,-0x7ff4(A6)
L_11835a:
        MOVEQ   #-1,D0
L_11835c:
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| open_signed_file(name, signature, memory type, block): opens a file whose
| name ends in "nvri", whose signature is the one expected (or the
| expectation is the wildcard) and whose checksum holds. The block, or 0.
L_118366:
        LINK    A5,#0
        MOVEM.L D0-D2/D4/A0/A2-A4,-(A7)
        MOVEA.L D1,A3
        MOVEA.L D0,A2
        MOVEA.L 12(A5),A4
        LEA     -32(A7),A7              | the unpacked signature
        MOVE.L  A2,D0
        BSR.W   L_118582                | check_file_name
L_118380:
        TST.L   D0
        BEQ.S   L_118398
L_118384:
        MOVE.L  A2,D0
        MOVEQ   #3,D1                   | read and write
        BSR.W   L_11cd64                | sys_i_open
L_11838c:
        MOVE.L  D0,D4
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.W   L_118440
L_118396:
        BRA.S   L_1183a4
L_118398:
        MOVE.L  #0x3005,-0x7ff4(A6)     | not a signed file's name
        BRA.W   L_118440
L_1183a4:
        MOVE.L  A4,D0
        BEQ.W   L_11843a
L_1183aa:
        MOVE.L  D4,(A4)
        MOVE.W  10(A5),4(A4)
        MOVEQ   #8,D0
        MOVE.L  D0,-(A7)
        LEA     6(A4),A0                | the header into the block
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        BSR.W   L_11ce5e                | sys_i_read
L_1183c2:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_11843a
L_1183ca:
        MOVE.L  A3,D0
        LEA     L_11849c(PC),A0         | the wildcard
        MOVE.L  A0,D1
        BSR.W   L_11bd94                | string_compare
L_1183d6:
        TST.L   D0
        BEQ.S   L_118410
L_1183da:
        MOVE.L  A4,D0
        LEA     (A7),A0
        MOVE.L  A0,D1
        BSR.W   L_118952                | read_packed_signature
L_1183e4:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_1183f8
L_1183ea:
        LEA     (A7),A0
        MOVE.L  A0,D1
        MOVE.L  A3,D0
        BSR.W   L_11bd94                | string_compare
L_1183f4:
        TST.L   D0
        BEQ.S   L_118410
L_1183f8:
        MOVE.L  #0x3001,-0x7ff4(A6)     | another signature
        MOVE.L  D4,D0
        BSR.W   L_11cd7a                | sys_i_close
L_118406:
        TST.L   D0
        TST.L   D1
        BRA.W   L_11840e
L_11840e:
        BRA.S   L_118440
L_118410:
        MOVE.L  A4,D0
        BSR.W   L_1185d2                | signed_file_checksum
L_118416:
        MOVE.W  6(A4),D1
        ANDI.W  #0x3fff,D1
        MOVEQ   #0,D2
        MOVE.W  D1,D2
        ANDI.L  #0x3fff,D0
        CMP.L   D2,D0
        BNE.S   L_11843a
L_11842c:
        MOVEQ   #0,D0
        MOVE.W  12(A4),D0
        MOVE.L  D0,14(A4)               | at the data
        MOVE.L  A4,D0
        BRA.S   L_118442
L_11843a:
        MOVE.L  D4,D0
        BSR.W   L_11cd7a                | sys_i_close
L_118440:
        MOVEQ   #0,D0
L_118442:
        LEA     32(A7),A7
        MOVEM.L -24(A5),D2/D4/A0/A2-A4
        UNLK    A5
        RTS

| open_signed_file_alloc(name, signature, memory type): the same into a
| block of its own.
L_118450:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVE.L  8(A5),D1
        MOVEQ   #18,D0
        BSR.W   L_11aa4e                | alloc_coloured_memory
L_118466:
        MOVEA.L D0,A4
        TST.L   D0
        BEQ.S   L_118490
L_11846c:
        MOVE.L  A4,-(A7)
        MOVE.L  8(A5),-(A7)
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_118366                | open_signed_file
L_11847a:
        ADDQ.L  #4,A7
        ADDQ.L  #4,A7
        TST.L   D0
        BNE.S   L_11848c
L_118482:
        MOVE.L  A4,D1
        MOVEQ   #18,D0
        BSR.W   L_11aa7a                | free_coloured_memory
L_11848a:
        BRA.S   L_118490
L_11848c:
        MOVE.L  A4,D0
        BRA.S   L_118492
L_118490:
        MOVEQ   #0,D0
L_118492:
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS
| The wildcard signature lies here in the module's data (up to 0x1184a0).
L_11849c:
        .word   0x4e71, 0x4e71

| close_signed_file(block): rewrites the check word from the file's
| present contents and closes the path. 0 or -1.
L_1184a0:
        LINK    A5,#0
        MOVEM.L D0-D1/A2,-(A7)
        MOVEA.L D0,A2
        TST.L   D0
        BNE.S   L_1184b8
L_1184ae:
        MOVE.L  #0x3002,-0x7ff4(A6)
        BRA.S   L_118506
L_1184b8:
        MOVEQ   #0,D1
        MOVE.W  6(A2),D1
        ANDI.W  #0xc000,D1              | the flag bits stay
        MOVE.L  A2,D0
        BSR.W   L_1185d2                | signed_file_checksum
L_1184c8:
        ANDI.W  #0x3fff,D0
        OR.W    D1,D0
        MOVE.W  D0,6(A2)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.L  (A2),D0
        BSR.W   L_11cec8                | file_seek to 0
L_1184dc:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_118506
L_1184e4:
        PEA     2.W
        MOVE.L  A2,D0
        ADDQ.L  #6,D0
        MOVE.L  D0,D1
        MOVE.L  (A2),D0
        BSR.W   L_11ce98                | sys_i_write: the check word
L_1184f4:
        ADDQ.L  #4,A7
        MOVE.L  (A2),D0
        BSR.W   L_11cd7a                | sys_i_close
L_1184fc:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_118506
L_118502:
        MOVEQ   #0,D0
        BRA.S   L_118508
L_118506:
        MOVEQ   #-1,D0
L_118508:
        MOVEM.L -8(A5),D1/A2
        UNLK    A5
        RTS

| close_signed_file_free(block): closes and returns the block.
L_118512:
        LINK    A5,#0
        MOVEM.L D0-D1/A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  A2,D0
        BSR.W   L_1184a0                | close_signed_file
L_118522:
        TST.L   D0
        BNE.S   L_118532
L_118526:
        MOVE.L  A2,D1
        MOVEQ   #18,D0
        BSR.W   L_11aa7a                | free_coloured_memory
L_11852e:
        MOVEQ   #0,D0
        BRA.S   L_118534
L_118532:
        MOVEQ   #-1,D0
L_118534:
        MOVEM.L -8(A5),D1/A2
        UNLK    A5
        RTS

| query_device_free_space(): the storage device's free bytes, or -1.
L_11853e:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        MOVE.L  #0x80,D1                | the device itself
        LEA     L_11857c(PC),A0         | its name
        MOVE.L  A0,D0
        BSR.W   L_11cd64                | sys_i_open
L_118556:
        MOVE.L  D0,D4
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_118562
L_11855e:
        MOVEQ   #-1,D0
        BRA.S   L_118572
L_118562:
        MOVE.L  D4,D0
        BSR.W   L_11b628                | drv_nvr_free_space
L_118568:
        MOVE.L  D0,D5
        MOVE.L  D4,D0
        BSR.W   L_11cd7a                | sys_i_close
L_118570:
        MOVE.L  D5,D0
L_118572:
        MOVEM.L -16(A5),D1/D4-D5/A0
        UNLK    A5
        RTS
| The storage device's name lies here in the module's data (to 0x118582).
L_11857c:
        .word   0x4e71, 0x4e71, 0x4e71

| check_file_name(name): 1 when the name ends in "nvri", else errno 0x3000
| and 0. A name shorter than four characters compares from its start, so
| its terminating NUL fails it and nothing before the name is read.
L_118582:
        LINK    A5,#0
        MOVEM.L D0/A2,-(A7)
        SUBQ.L  #4,A7
        MOVEA.L -8(A5),A2
        BSR.W   L_11be08                | string_length
L_118594:
        SUBQ.L  #4,D0                   | borrow: fewer than four
        LEA     0(A2,D0.L),A2
        SUBX.L  D1,D1
        AND.L   D0,D1
        SUBA.L  D1,A2                   | then the name's start
        CMPI.B  #0x6e,(A2)+
        BNE.S   L_1185bc
L_1185a6:
        CMPI.B  #0x76,(A2)+
        BNE.S   L_1185bc
L_1185ac:
        CMPI.B  #0x72,(A2)+
        BNE.S   L_1185bc
L_1185b2:
        CMPI.B  #0x69,(A2)+
        BNE.S   L_1185bc
L_1185b8:
        MOVEQ   #1,D0
        BRA.S   L_1185c6
L_1185bc:
        MOVE.L  #0x3000,-0x7ff4(A6)
        MOVEQ   #0,D0
L_1185c6:
        ADDQ.L  #4,A7
        MOVEM.L -4(A5),A2
        UNLK    A5
        RTS

| signed_file_checksum(block): the sum of the file's bytes from the
| signature offset to the end, read one byte per call.
L_1185d2:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        SUBQ.L  #2,A7
        MOVEA.L D0,A2
        MOVEQ   #0,D4
        CLR.L   -(A7)
        MOVEQ   #0,D0
        MOVE.W  8(A2),D0
        MOVE.L  D0,D1
        MOVE.L  (A2),D0
        BSR.W   L_11cec8                | file_seek
L_1185f0:
        ADDQ.L  #4,A7
        BRA.S   L_1185fc
L_1185f4:
        MOVEQ   #0,D0
        MOVE.B  -21(A5),D0
        ADD.L   D0,D4
L_1185fc:
        PEA     1.W
        LEA     -21(A5),A0
        MOVE.L  A0,D1
        MOVE.L  (A2),D0
        BSR.W   L_11ce5e                | sys_i_read
L_11860c:
        ADDQ.L  #4,A7
        TST.L   D0
        BNE.S   L_1185f4
L_118612:
        MOVE.L  D4,D0
        ADDQ.L  #2,A7
        MOVEM.L -16(A5),D1/D4/A0/A2
        UNLK    A5
        RTS
