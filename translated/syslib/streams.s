| Directory streams: a directory opened for reading, its entries one at a
| time in the record of the stream, positions in it, and its closing; names
| whose last character carries bit 7 made into ordinary strings.
|
| DirStream, 268 bytes from heap_alloc: +0 path, +4 device type (the first
| byte of the path's options, sign-extended; 5 reads CD-i directory
| records), +8 not used, +12 DirEntry: +0 first block of the file, +4 not
| written, +8 the name.

L_11bac6:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        LEA     -132(A7),A7             | the path, then 128 bytes of options
        MOVE.L  #0x81,D1                | read, directory
        MOVE.L  -16(A5),D0              | name
        BSR.W   L_11cd64                | sys_i_open
L_11bae0:
        MOVE.L  D0,(A7)
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_11bafe                | not opened: 0
L_11bae8:
        MOVE.L  #268,D0
        BSR.W   L_11c372                | heap_alloc
L_11baf2:
        MOVEA.L D0,A2
        TST.L   D0
        BNE.S   L_11bb02
L_11baf8:
        MOVE.L  (A7),D0                 | no memory: close the path again
        BSR.W   L_11cd7a                | sys_i_close
L_11bafe:
        MOVEQ   #0,D0
        BRA.S   L_11bb1e
L_11bb02:
        MOVE.L  (A7),(A2)               | the path
        LEA     4(A7),A0
        MOVE.L  A0,D1
        MOVE.L  (A7),D0
        BSR.W   L_11cbba                | sys_i_getstt_opt; its result is not looked at
L_11bb10:
        MOVE.B  4(A7),D0                | the device type
        EXT.W   D0
        EXT.L   D0
        MOVE.L  D0,4(A2)
        MOVE.L  A2,D0
L_11bb1e:
        LEA     132(A7),A7
        MOVEM.L -12(A5),D1/A0/A2
        UNLK    A5
        RTS

| Locals: the 32-byte entry at -90(A5), the 33 bytes of a CD-i record's
| fixed part at -58(A5) (its first block at -52, its name length at -26).
L_11bb2c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A3,-(A7)
        LEA     -66(A7),A7
        MOVEA.L D0,A2                   | the stream
        MOVEQ   #5,D0
        CMP.L   4(A2),D0
        BNE.W   L_11bbda                | not a CD-i directory: 32-byte entries
L_11bb44:
        PEA     0x21.W                  | a record's fixed part
        LEA     -58(A5),A0
        MOVE.L  A0,D1
        MOVE.L  (A2),D0
        BSR.W   L_11ce5e                | sys_i_read
L_11bb54:
        ADDQ.L  #4,A7
        TST.L   D0
        BLE.W   L_11bbfc
L_11bb5c:
        MOVEQ   #12,D0                  | A3 = the entry
        ADD.L   A2,D0
        MOVEA.L D0,A3
        MOVE.L  -52(A5),D1              | its first block
        MOVE.L  D1,(A3)
        MOVEQ   #0,D0
        MOVE.B  -26(A5),D0              | the name's length
        MOVE.L  D0,-(A7)
        MOVE.L  A3,D1
        ADDQ.L  #8,D1
        MOVE.L  (A2),D0
        BSR.W   L_11ce5e                | sys_i_read: the name
L_11bb7a:
        ADDQ.L  #4,A7
        TST.L   D0
        BGT.S   L_11bba6
L_11bb80:
        BRA.W   L_11bbfc
L_11bb84:
        MOVEQ   #0x2e,D0                | the parent: ".."
        MOVE.B  D0,8(A3)
        MOVE.B  D0,9(A3)
        CLR.B   10(A3)
        BRA.S   L_11bbb8
L_11bb94:
        MOVE.B  #0x2e,8(A3)             | the directory itself: "."
L_11bb9a:
        MOVEQ   #0,D0                   | the name's end
        MOVE.B  -26(A5),D0
        CLR.B   8(A3,D0.L)
        BRA.S   L_11bbb8
L_11bba6:
        MOVE.B  8(A3),D0
        EXT.W   D0
        TST.W   D0
        BEQ.S   L_11bb94
L_11bbb0:
        CMPI.W  #1,D0
        BEQ.S   L_11bb84
L_11bbb6:
        BRA.S   L_11bb9a
L_11bbb8:
        PEA     1.W                     | from the current position:
        MOVEQ   #0,D0                   | the rest of the record
        MOVE.B  -58(A5),D0
        MOVEQ   #0,D1
        MOVE.B  -26(A5),D1
        SUB.L   D1,D0
        MOVEQ   #33,D1
        SUB.L   D1,D0
        MOVE.L  D0,D1
        MOVE.L  (A2),D0
        BSR.W   L_11cec8                | file_seek; its result is not looked at
L_11bbd6:
        ADDQ.L  #4,A7
        BRA.S   L_11bc42
L_11bbda:
        PEA     0x20.W
        LEA     -90(A5),A0
        MOVE.L  A0,D1
        MOVE.L  (A2),D0
        BSR.W   L_11ce5e                | sys_i_read: one entry
L_11bbea:
        ADDQ.L  #4,A7
        MOVE.L  D0,D4
        MOVEQ   #32,D1
        CMP.L   D1,D4
        BNE.S   L_11bbf8
L_11bbf4:
        TST.B   (A7)                    | a deleted entry: the next one
        BEQ.S   L_11bbda
L_11bbf8:
        TST.L   D4
        BGT.S   L_11bc00
L_11bbfc:
        MOVEQ   #0,D0                   | the end, or an error
        BRA.S   L_11bc44
L_11bc00:
        MOVEQ   #12,D0                  | A3 = the entry
        ADD.L   A2,D0
        MOVEA.L D0,A3
        MOVEA.L A7,A0
        MOVE.B  29(A0),D0               | the first sector, from bytes 29-31
        EXT.W   D0
        ANDI.W  #0xff,D0
        EXT.L   D0
        MOVEQ   #16,D1
        LSL.L   D1,D0
        MOVE.B  30(A0),D1
        EXT.W   D1
        ANDI.W  #0xff,D1
        EXT.L   D1
        LSL.L   #8,D1
        OR.L    D1,D0
        MOVE.B  31(A0),D1
        EXT.W   D1
        ANDI.W  #0xff,D1
        EXT.L   D1
        OR.L    D1,D0
        MOVE.L  D0,(A3)
        MOVE.L  A0,D1
        MOVE.L  A3,D0
        ADDQ.L  #8,D0
        BSR.W   L_11bcd0                | string_copy_hibit: the name
L_11bc42:
        MOVE.L  A3,D0
L_11bc44:
        LEA     66(A7),A7
        MOVEM.L -20(A5),D1/D4/A0/A2-A3
        UNLK    A5
        RTS

L_11bc52:
        LINK    A5,#0
        MOVEM.L D1/A0,-(A7)
        PEA     1.W                     | from the current position
        MOVEQ   #0,D1
        MOVEA.L D0,A0
        MOVE.L  (A0),D0
        BSR.W   L_11cec8                | file_seek
L_11bc68:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

L_11bc74:
        LINK    A5,#0
        MOVEM.L D1/A0,-(A7)
        PEA     0.W                     | from the start
        MOVE.L  -8(A5),D1               | the position
        MOVEA.L D0,A0
        MOVE.L  (A0),D0
        BSR.W   L_11cec8                | file_seek
L_11bc8c:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

L_11bc98:
        LINK    A5,#0
        MOVE.L  D0,-(A7)
        MOVE.L  D1,-(A7)
        MOVEQ   #0,D1
        BSR.W   L_11bc74                | stream_seek
L_11bca6:
        MOVEM.L -8(A5),D1
        UNLK    A5
        RTS

L_11bcb0:
        LINK    A5,#0
        MOVEM.L D0/A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  (A2),D0
        BSR.W   L_11cd7a                | sys_i_close; its result is not looked at
L_11bcc0:
        MOVE.L  A2,D0
        BSR.W   L_11c5b4                | heap_free
L_11bcc6:
        MOVEM.L -4(A5),A2
        UNLK    A5
        RTS

| Copies up to and including the first byte that is 0 or has bit 7 set,
| clears that bit and puts a NUL after it.
L_11bcd0:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D0,A4
        MOVEA.L D1,A3
L_11bcde:
        MOVE.B  (A3)+,D0
        MOVE.B  D0,(A4)+
        BGT.S   L_11bcde
L_11bce4:
        ANDI.B  #0x7f,-1(A4)
        CLR.B   (A4)
        MOVE.L  A2,D0
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS
