| Packed strings: a bit stream, most significant bit first, of w-bit codes
| (w = 4 in the game): 0 a run of 8-bit values whose bit 7 says "another
| follows", 1 one escaped byte, k >= 2 the alphabet's entry k - 2.
| The readers take a signed file's packed label or signature into a text.

| read_packed_label(block, text): the bytes from the label offset to the
| data offset, through a 40-byte local, unpacked into the text. 0, or -1
| with the text empty.
L_1188ba:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A3,-(A7)
        LEA     -40(A7),A7
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        TST.L   D0
        BNE.S   L_1188d8
L_1188ce:
        MOVE.L  #0x3002,-0x7ff4(A6)     | no control block
        BRA.S   L_118942
L_1188d8:
        CLR.L   -(A7)
        MOVEQ   #0,D0
        MOVE.W  10(A2),D0
        MOVE.L  D0,D1
        MOVE.L  (A2),D0
        BSR.W   L_11cec8                | file_seek to the label
L_1188e8:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_118940
L_1188f0:
        MOVEQ   #0,D1
        MOVE.W  12(A2),D1
        MOVEQ   #0,D0
        MOVE.W  10(A2),D0
        SUB.L   D0,D1                   | its length (see the mend table)
        MOVE.L  D1,D4
        BEQ.S   L_118940
L_118902:
        MOVE.L  D4,-(A7)
        LEA     -68(A5),A0
        MOVE.L  A0,D1
        MOVE.L  (A2),D0
        BSR.W   L_11ce5e                | sys_i_read
L_118910:
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.S   L_118940
L_118916:
        CLR.B   -68(A5,D4.L)
        MOVEQ   #4,D0                   | the code width
        MOVE.L  D0,-(A7)
        PEA     -0x6cf6(A6)             | the alphabet
        MOVE.L  D4,-(A7)
        MOVE.L  -24(A5),D1
        LEA     -68(A5),A0
        MOVE.L  A0,D0
        BSR.W   L_118b38                | bit_unpack
L_118932:
        LEA     12(A7),A7
        MOVEA.L A3,A0
        CLR.B   0(A0,D0.L)
        MOVEQ   #0,D0
        BRA.S   L_118944
L_118940:
        CLR.B   (A3)
L_118942:
        MOVEQ   #-1,D0
L_118944:
        LEA     40(A7),A7
        MOVEM.L -20(A5),D4-D5/A0/A2-A3
        UNLK    A5
        RTS

| read_packed_signature(block, text): the same for the bytes from the
| signature offset to the label offset, through a 32-byte local.
L_118952:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        LEA     -32(A7),A7
        TST.L   -20(A5)
        BNE.S   L_118970
L_118964:
        MOVE.L  #0x3002,-0x7ff4(A6)
        BRA.W   L_1189f8
L_118970:
        CLR.L   -(A7)
        MOVEA.L -20(A5),A0
        MOVEQ   #0,D0
        MOVE.W  8(A0),D0
        MOVE.L  D0,D1
        MOVEA.L -20(A5),A0
        MOVE.L  (A0),D0
        BSR.W   L_11cec8                | file_seek to the signature
L_118988:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_1189f2
L_118990:
        MOVEA.L -20(A5),A0
        MOVEQ   #0,D0
        MOVE.W  10(A0),D0
        MOVEQ   #0,D1
        MOVE.W  8(A0),D1
        SUB.L   D1,D0                   | its length (see the mend table)
        MOVE.L  D0,D1
        MOVE.L  D1,D4
        BEQ.W   L_1189f2
L_1189aa:
        MOVE.L  D4,-(A7)
        LEA     -52(A5),A0
        MOVE.L  A0,D1
        MOVEA.L -20(A5),A0
        MOVE.L  (A0),D0
        BSR.W   L_11ce5e                | sys_i_read
L_1189bc:
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.S   L_1189f2
L_1189c2:
        CLR.B   -52(A5,D4.L)
        PEA     4.W                     | the code width
        PEA     -0x6cf6(A6)             | the alphabet
        MOVE.L  D4,-(A7)
        MOVE.L  -16(A5),D0
        MOVE.L  D0,D1
        LEA     -52(A5),A0
        MOVE.L  A0,D0
        BSR.W   L_118b38                | bit_unpack
L_1189e0:
        LEA     12(A7),A7
        MOVEA.L -16(A5),A0
        ADDA.L  D0,A0
        CLR.B   (A0)
        MOVEQ   #0,D0
        BRA.W   L_1189fa
L_1189f2:
        MOVEA.L -16(A5),A0
        CLR.B   (A0)
L_1189f8:
        MOVEQ   #-1,D0
L_1189fa:
        LEA     32(A7),A7
        MOVEM.L -12(A5),D4-D5/A0
        UNLK    A5
        RTS

| bit_pack(input, output, count, table, width): packs count bytes (an
| 8-bit down-counter) and returns the packed length: the number of the
| byte that holds the next free bit, from 1. No frame: D2-D7/A0-A2 are
| saved, so the arguments lie at 40(A7). State: D0 the input byte, bit 31
| a literal run open; D4 the free bits of the output byte at A1; D6 the
| width; D7 the first code past the alphabet (2^w - 2).
L_118a08:
        MOVEM.L D2-D7/A0-A2,-(A7)
        TST.L   D0
        BEQ.S   L_118a20
L_118a10:
        TST.L   D1
        BEQ.S   L_118a20
L_118a14:
        MOVEA.L D0,A0
        MOVE.L  D1,D2
        MOVEA.L D1,A1
        MOVE.L  40(A7),D1
        BGT.S   L_118a26
L_118a20:
        MOVEQ   #0,D0
        BRA.W   L_118b2c
L_118a26:
        MOVE.L  48(A7),D6
        CMPI.B  #7,D6
        BGT.S   L_118a20
L_118a30:
        MOVEQ   #-1,D7
        MOVEQ   #8,D3
        SUB.B   D6,D3
        LSR.B   D3,D7
        SUBQ.B  #1,D7
        MOVEA.L 44(A7),A2
        MOVEQ   #0,D0
        MOVEQ   #8,D4
        CLR.B   (A1)
        BRA.S   L_118a4c
L_118a46:
        SUBQ.B  #1,D1
        BEQ.W   L_118b2c
L_118a4c:
        MOVEQ   #2,D3
        MOVE.B  (A0)+,D0
L_118a50:
        CMP.B   -2(A2,D3.W),D0
        BEQ.W   L_118ad8
L_118a58:
        ADDQ.B  #1,D3
        CMP.B   D7,D3
        BLT.S   L_118a50
L_118a5e:
        BTST    #7,D0
        BNE.S   L_118a6e
L_118a64:
        BTST    #31,D0
        BNE.W   L_118b04
L_118a6c:
        BRA.S   L_118a72
L_118a6e:
        MOVEQ   #1,D3                   | escape
        BRA.S   L_118a74
L_118a72:
        MOVEQ   #0,D3                   | a new run
L_118a74:
        CMP.B   D6,D4
        BLT.S   L_118aa4
L_118a78:
        SUB.B   D6,D4
        LSL.B   D4,D3
        OR.B    D3,(A1)
        TST.B   D4
        BNE.S   L_118a88
L_118a82:
        ADDQ.L  #1,A1
        CLR.B   (A1)
        MOVEQ   #8,D4
L_118a88:
        CMPI.B  #8,D4
        BNE.S   L_118abe
L_118a8e:
        MOVE.B  D0,(A1)+
L_118a90:
        CLR.B   (A1)
L_118a92:
        ANDI.L  #0x80,D0                | an escaped byte closes the run
        BNE.W   L_118a46
L_118a9c:
        BSET    #31,D0                  | a literal opens one
        BRA.W   L_118a46
L_118aa4:
        SUB.B   D4,D6                   | the code's last D6 bits spill
        MOVE.B  D3,D5
        LSR.B   D6,D5
        OR.B    D5,(A1)+
        CLR.B   (A1)
        MOVEQ   #8,D5
        SUB.B   D6,D5
        LSL.B   D5,D3
        OR.B    D3,(A1)
        ADD.B   D4,D6
        MOVE.B  D5,D4
        BRA.W   L_118a88
L_118abe:
        MOVEQ   #8,D5                   | a value across two bytes
        SUB.B   D4,D5
        MOVE.B  D0,D3
        LSR.B   D5,D3
        OR.B    D3,(A1)+
        MOVE.B  D0,D3
        LSL.B   D4,D3
        MOVE.B  D3,(A1)
        TST.B   D4
        BNE.S   L_118a92
L_118ad2:
        ADDQ.L  #1,A1
        MOVEQ   #8,D4
        BRA.S   L_118a90
L_118ad8:
        BCLR    #31,D0                  | an alphabet code ends any run
        CMP.B   D6,D4
        BLT.S   L_118aea
L_118ae0:
        SUB.B   D6,D4
        LSL.B   D4,D3
        OR.B    D3,(A1)
        TST.B   D4
        BRA.S   L_118b1e
L_118aea:
        SUB.B   D4,D6
        MOVE.B  D3,D5
        LSR.B   D6,D5
        OR.B    D5,(A1)+
        CLR.B   (A1)
        MOVEQ   #8,D5
        SUB.B   D6,D5
        LSL.B   D5,D3
        OR.B    D3,(A1)
        ADD.B   D4,D6
        MOVE.B  D5,D4
        BRA.W   L_118a46
L_118b04:
        MOVE.B  D4,D5                   | the run goes on: mark the value
        SUBQ.B  #1,D5                   | before as not its last
        BSET    D5,-1(A1)
        MOVEQ   #8,D5
        SUB.B   D4,D5
        MOVE.B  D0,D3
        LSR.B   D5,D3
        OR.B    D3,(A1)+
        MOVE.B  D0,D3
        LSL.B   D4,D3
        MOVE.B  D3,(A1)
        TST.B   D4
L_118b1e:
        BNE.W   L_118a46
L_118b22:
        ADDQ.L  #1,A1
        CLR.B   (A1)
        MOVEQ   #8,D4
        BRA.W   L_118a46
L_118b2c:
        SUBA.L  D2,A1
        MOVE.L  A1,D0
        ADDQ.W  #1,D0
        MOVEM.L (A7)+,D2-D7/A0-A2
        RTS

| bit_unpack(packed, output, length, table, width): one output byte per
| character, no NUL; the number of bytes written. State: D0 the input byte
| or the code and value being read, bit 31 a run open, bit 30 an escaped
| byte; D4 the unread bits of the input byte at A0; D7 the code mask.
L_118b38:
        MOVEM.L D2-D7/A0-A2,-(A7)
        TST.L   D0
        BEQ.S   L_118b50
L_118b40:
        TST.L   D1
        BEQ.S   L_118b50
L_118b44:
        MOVEA.L D0,A0
        MOVE.L  D1,D2
        MOVEA.L D1,A1
        MOVE.L  40(A7),D1
        BGT.S   L_118b56
L_118b50:
        MOVEQ   #0,D0
        BRA.W   L_118c82
L_118b56:
        MOVE.L  48(A7),D6
        CMPI.B  #7,D6
        BGT.W   L_118a20
L_118b62:
        MOVEQ   #-1,D7
        MOVEQ   #8,D3
        SUB.B   D6,D3
        LSR.B   D3,D7
        MOVEA.L 44(A7),A2
        MOVEQ   #0,D0
        MOVEQ   #8,D4
L_118b72:
        TST.B   D4
        BNE.S   L_118b80
L_118b76:
        SUBQ.B  #1,D1
        BEQ.W   L_118c82
L_118b7c:
        MOVEQ   #8,D4
        ADDQ.L  #1,A0
L_118b80:
        MOVE.B  D6,D5
        BCLR    #30,D0
        MOVE.B  (A0),D0
        CMP.B   D6,D4
        BLT.S   L_118bb2
L_118b8c:
        SUB.B   D6,D4
        LSR.B   D4,D0
        AND.B   D7,D0                   | the code
        BTST    #31,D0
        BNE.S   L_118be6
L_118b98:
        TST.B   D0
        BEQ.W   L_118c44
L_118b9e:
        CMPI.B  #1,D0
        BRA.S   L_118bdc
L_118ba4:
        MOVEQ   #0,D3                   | an alphabet code
        MOVE.B  D0,D3
        MOVE.B  -2(A2,D3.W),(A1)+
        BCLR    #31,D0
        BRA.S   L_118b72
L_118bb2:
        SUB.B   D4,D5                   | the code's last D5 bits are in
        LSL.B   D5,D0                   | the next byte
        AND.B   D7,D0
        SUBQ.B  #1,D1
        BEQ.W   L_118c82
L_118bbe:
        ADDQ.L  #1,A0
        MOVEQ   #0,D3
        MOVEQ   #8,D4
        SUB.B   D5,D4
        MOVE.B  (A0),D3
        LSR.B   D4,D3
        OR.B    D3,D0
        BTST    #31,D0
        BNE.S   L_118be6
L_118bd2:
        TST.B   D0
        BEQ.W   L_118c44
L_118bd8:
        CMPI.B  #1,D0
L_118bdc:
        BNE.S   L_118ba4
L_118bde:
        BSET    #30,D0                  | an escaped byte follows
        BRA.W   L_118c44
L_118be6:
        MOVEQ   #8,D5                   | in a run the code's bits begin
        SUB.B   D6,D5                   | the next value
        LSL.B   D5,D0
        CMP.B   D4,D5
        BLT.S   L_118c16
L_118bf0:
        MOVE.B  (A0),D3                 | its rest runs into the next byte
        ANDI.W  #0xff,D3
        SUB.B   D4,D5
        LSL.B   D5,D3
        OR.B    D0,D3
        SUBQ.B  #1,D1
        BEQ.W   L_118c82
L_118c02:
        ADDQ.L  #1,A0
        MOVE.L  D5,D4
        NEG.B   D4
        ADDQ.B  #8,D4
        MOVEQ   #0,D5
        MOVE.B  (A0),D5
        LSR.B   D4,D5
        OR.B    D5,D3
        TST.B   D3
        BRA.S   L_118c3a
L_118c16:
        MOVE.B  (A0),D3                 | its rest lies in this byte
        SUB.B   D5,D4
        BNE.S   L_118c28
L_118c1c:
        SUBQ.B  #1,D1
        BEQ.W   L_118c82
L_118c22:
        ADDQ.L  #1,A0
        MOVEQ   #8,D4
        SUB.B   D5,D4
L_118c28:
        MOVEQ   #0,D3
        MOVE.B  (A0),D3
        LSR.B   D4,D3
        LSL.B   D6,D3
        LSR.B   D6,D3
        ANDI.W  #0xff,D3
        OR.B    D0,D3
        TST.B   D3
L_118c3a:
        MOVE.B  D3,D0
        BCLR    #7,-1(A1)
        BRA.S   L_118c4e
L_118c44:
        MOVE.B  (A0),D0                 | an 8-bit value
        MOVEQ   #8,D3
        CMP.B   D3,D4
        BNE.S   L_118c62
L_118c4c:
        MOVEQ   #0,D4                   | the whole byte: taken
L_118c4e:
        TST.B   D0
        BPL.W   L_118c78
L_118c54:
        ANDI.B  #0x7f,D0                | another value follows
        MOVE.B  D0,(A1)+
        BSET    #31,D0
        BRA.W   L_118b72
L_118c62:
        MOVE.B  D4,D5                   | the value straddles two bytes
        LSL.W   #8,D0
        SUBQ.B  #1,D1
        BEQ.S   L_118c82
L_118c6a:
        ADDQ.L  #1,A0
        MOVEQ   #0,D3
        MOVE.B  (A0),D0
        LSR.W   D4,D0                   | both bytes' bits: the value
        BTST    #30,D0
        BEQ.S   L_118c4e
L_118c78:
        MOVE.B  D0,(A1)+
        BCLR    #31,D0
        BRA.W   L_118b72
L_118c82:
        MOVE.L  A1,D0
        SUB.L   D2,D0
        MOVEM.L (A7)+,D2-D7/A0-A2
        RTS
