| Making the saved-game store: a signed file of the game libraries' format,
| created at its whole size with its header and its two packed strings;
| the data area is left for the caller to write.

| create_store_file(name, signature; description, data size, memory type,
| control block): the signature (32 characters at most) and the
| description (40) packed with the alphabet at data+0x130A, 4 bits a code;
| the file created with attributes 0x5B at 8 + p1 + p2 + the data size;
| header, signature and description written; the control block filled
| (path, memory type, header, position at the data). The block, or 0 with
| errno 0x3000 (name) or 0x3004 (creation or a write failed; the path
| closed). Keeps D4, A0 and A2-A4.
| Locals: -116 the packed description, -76 the packed signature, -44 the
| path, -40 p2, -36 p1, -32 the total size.
L_10b892:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A4,-(A7)
        LEA     -88(A7),A7
        MOVEA.L D0,A2                   | name
        MOVEA.L D1,A3                   | signature
        MOVEA.L 8(A5),A4                | description
        MOVE.L  20(A5),D4               | control block
        MOVE.L  A3,D0
        JSR     JT_string_length(A6)
L_10b8b0:
        MOVE.L  D0,-36(A5)
        MOVEQ   #32,D1
        CMP.L   D1,D0
        BLE.S   L_10b8c0
L_10b8ba:
        MOVEQ   #32,D0
        MOVE.L  D0,-36(A5)
L_10b8c0:
        MOVE.L  A4,D0
        JSR     JT_string_length(A6)
L_10b8c6:
        MOVE.L  D0,-40(A5)
        MOVEQ   #40,D1
        CMP.L   D1,D0
        BLE.S   L_10b8d6
L_10b8d0:
        MOVEQ   #40,D0
        MOVE.L  D0,-40(A5)
L_10b8d6:
        PEA     4.W                     | code width
        PEA     -0x6cf6(A6)             | the alphabet
        MOVE.L  -36(A5),-(A7)
        LEA     -76(A5),A0
        MOVE.L  A0,D1
        MOVE.L  A3,D0
        JSR     JT_bit_pack(A6)
L_10b8ee:
        LEA     12(A7),A7
        MOVE.L  D0,-36(A5)              | p1
        PEA     4.W
        PEA     -0x6cf6(A6)
        MOVE.L  -40(A5),-(A7)
        LEA     -116(A5),A0
        MOVE.L  A0,D1
        MOVE.L  A4,D0
        JSR     JT_bit_pack(A6)
L_10b90e:
        LEA     12(A7),A7
        MOVE.L  D0,-40(A5)              | p2
        MOVE.L  -36(A5),D0
        ADDQ.L  #8,D0
        ADD.L   -40(A5),D0
        ADD.L   12(A5),D0
        MOVE.L  D0,-32(A5)              | the whole file
        MOVE.L  A2,D0
        JSR     JT_check_file_name(A6)
L_10b92e:
        TST.L   D0
        BEQ.W   L_10ba06                | errno 0x3000 from the check
L_10b934:
        MOVE.L  -32(A5),-(A7)           | initial size
        PEA     0x5b.W                  | attributes
        MOVEQ   #3,D1                   | read and write
        MOVE.L  A2,D0
        JSR     JT_sys_i_create(A6)
L_10b944:
        ADDQ.L  #8,A7
        MOVE.L  D0,-44(A5)
        CMPI.L  #-1,D0
        BEQ.W   L_10b9fe
L_10b954:
        TST.L   D4
        BEQ.W   L_10b9f6
L_10b95a:
        MOVEA.L D4,A0
        MOVE.W  #8,8(A0)                | the signature's offset
        MOVEA.L D4,A0
        MOVE.W  8(A0),D0
        ADD.W   -34(A5),D0
        MOVEA.L D4,A0
        MOVE.W  D0,10(A0)               | the description's
        MOVEA.L D4,A0
        MOVE.W  10(A0),D0
        ADD.W   -38(A5),D0
        MOVEA.L D4,A0
        MOVE.W  D0,12(A0)               | the data's
        MOVEA.L D4,A0
        CLR.W   6(A0)                   | check word: the close signs it
        PEA     8.W
        LEA     6(A0),A0
        MOVE.L  A0,D1
        MOVE.L  -44(A5),D0
        JSR     JT_sys_i_write(A6)
L_10b99a:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_10b9f6
L_10b9a2:
        MOVE.L  -36(A5),-(A7)
        LEA     -76(A5),A0
        MOVE.L  A0,D1
        MOVE.L  -44(A5),D0
        JSR     JT_sys_i_write(A6)
L_10b9b4:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_10b9f6
L_10b9bc:
        MOVE.L  -40(A5),-(A7)
        LEA     -116(A5),A0
        MOVE.L  A0,D1
        MOVE.L  -44(A5),D0
        JSR     JT_sys_i_write(A6)
L_10b9ce:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_10b9f6
L_10b9d6:
        MOVEA.L D4,A0
        MOVE.L  -44(A5),(A0)            | the path
        MOVEA.L D4,A0
        MOVE.W  18(A5),4(A0)            | the memory type's low word
        MOVEA.L D4,A0
        MOVEQ   #0,D0
        MOVE.W  12(A0),D0
        MOVEA.L D4,A0
        MOVE.L  D0,14(A0)               | at the data
        MOVE.L  D4,D0
        BRA.S   L_10ba08
L_10b9f6:
        MOVE.L  -44(A5),D0
        JSR     JT_sys_i_close(A6)
L_10b9fe:
        MOVE.L  #0x3004,-0x7ff4(A6)
L_10ba06:
        MOVEQ   #0,D0
L_10ba08:
        LEA     88(A7),A7
        MOVEM.L -20(A5),D4/A0/A2-A4
        UNLK    A5
        RTS
