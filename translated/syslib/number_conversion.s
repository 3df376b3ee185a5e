| Number conversion: signed decimal text, signed text in a base (or the base
| from a 0x or 0 prefix), and the unsigned digit reader both rely on, which
| detects overflow exactly. Library convention: arguments in D0, D1, then
| the stack from 4(A7); result in D0. The range error is 256 in errno
| (A6-0x7ff4); characters are classed through the module's table at
| A6-0x6a1b: 0x10 white space, 0x08 digit, 0x02 upper case, 0x04 lower case.

L_11bf60:
        LINK    A5,#0
        MOVEM.L D0-D1/A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  #10,-(A7)               | base 10
        MOVEQ   #0,D1                   | no end pointer
        MOVE.L  A2,D0
        BSR.S   L_11bf82                | string_to_long_base
L_11bf76:
        ADDQ.L  #4,A7
        MOVEM.L -4(A5),A2
        UNLK    A5
        RTS

L_11bf82:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A3,-(A7)
        MOVEA.L D1,A3                   | A3 = end pointer
        MOVEA.L D0,A2                   | A2 = text
        MOVE.L  8(A5),D4                | D4 = base
        MOVEQ   #0,D5                   | D5 = minus sign read
        MOVEQ   #0,D6
L_11bf96:
        MOVE.B  (A2)+,D0                | skip white space
        EXT.W   D0
        EXT.L   D0
        LEA     -0x6a1b(A6),A0
        MOVE.B  0(A0,D0.L),D0
        EXT.W   D0
        BTST    #4,D0
        BNE.S   L_11bf96
L_11bfac:
        BRA.S   L_11bfb4
L_11bfae:
        ADDQ.L  #1,D5                   | '-'
L_11bfb0:
        ADDQ.L  #1,A2                   | '+' or '-': skip it
        BRA.S   L_11bfc4
L_11bfb4:
        MOVE.B  -(A2),D0                | back onto the first other byte
        EXT.W   D0
        CMPI.W  #43,D0
        BEQ.S   L_11bfb0
L_11bfbe:
        CMPI.W  #45,D0
        BEQ.S   L_11bfae
L_11bfc4:
        CLR.L   -0x7ff4(A6)             | errno
        MOVE.L  D4,-(A7)
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_11c028                | string_to_ulong_digits
L_11bfd2:
        ADDQ.L  #4,A7
        MOVE.L  D0,D6
        CMPI.L  #256,-0x7ff4(A6)
        BEQ.S   L_11bff4                | the digits overflowed
L_11bfe0:
        TST.L   D5
        BEQ.S   L_11bfec
L_11bfe4:
        CMPI.L  #0x80000000,D6
        BHI.S   L_11bff4
L_11bfec:
        CMPI.L  #0x7fffffff,D6          | both signs: 0x80000000 itself overflows
        BLS.S   L_11c012
L_11bff4:
        TST.L   D5
        BEQ.S   L_11c000
L_11bff8:
        MOVE.L  #0x80000000,D0
        BRA.S   L_11c006
L_11c000:
        MOVE.L  #0x7fffffff,D0
L_11c006:
        MOVE.L  D0,D6
        MOVE.L  #256,-0x7ff4(A6)        | range error
        BRA.S   L_11c01c
L_11c012:
        TST.L   D5
        BEQ.S   L_11c01c
L_11c016:
        MOVE.L  D6,D0
        NEG.L   D0
        MOVE.L  D0,D6
L_11c01c:
        MOVE.L  D6,D0
        MOVEM.L -24(A5),D4-D6/A0/A2-A3
        UNLK    A5
        RTS

L_11c028:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0/A2-A3,-(A7)
        MOVEA.L D1,A3                   | A3 = end pointer
        MOVEA.L D0,A2                   | A2 = text
        MOVE.L  8(A5),D4                | D4 = base
        MOVEQ   #0,D5                   | D5 = minus sign read
        MOVEQ   #0,D6                   | D6 = value
L_11c03c:
        MOVE.B  (A2)+,D0                | skip white space
        EXT.W   D0
        EXT.L   D0
        LEA     -0x6a1b(A6),A0
        MOVE.B  0(A0,D0.L),D0
        EXT.W   D0
        BTST    #4,D0
        BNE.S   L_11c03c
L_11c052:
        SUBQ.L  #1,A2
        MOVE.L  A3,D0
        BEQ.S   L_11c05a
L_11c058:
        MOVE.L  A2,(A3)                 | the end so far: after the white space
L_11c05a:
        MOVEQ   #1,D0
        CMP.L   D0,D4
        BHI.S   L_11c064
L_11c060:
        TST.L   D4
        BNE.S   L_11c08e                | base 1
L_11c064:
        MOVEQ   #35,D0
        CMP.L   D0,D4
        BHI.S   L_11c08e                | base above 35 (or negative)
L_11c06a:
        BRA.S   L_11c0a2
L_11c06c:
        ADDQ.L  #1,D5                   | '-'
L_11c06e:
        ADDQ.L  #1,A2                   | '+' or '-': skip it
L_11c070:
        CMPI.B  #'x',1(A2)              | a prefix: the byte after this one
        BEQ.S   L_11c080
L_11c078:
        CMPI.B  #'X',1(A2)
        BNE.S   L_11c098
L_11c080:
        TST.L   D4
        BNE.S   L_11c088
L_11c084:
        MOVEQ   #16,D4                  | base 0 with 0x: hexadecimal
        BRA.S   L_11c094
L_11c088:
        MOVEQ   #16,D0
        CMP.L   D0,D4
        BEQ.S   L_11c094
L_11c08e:
        MOVEQ   #0,D0                   | no number
        BRA.W   L_11c1aa
L_11c094:
        ADDQ.L  #2,A2                   | past the prefix
        BRA.S   L_11c0be
L_11c098:
        TST.L   D4
        BNE.S   L_11c0be
L_11c09c:
        MOVEQ   #8,D4                   | base 0 with a leading 0: octal
        ADDQ.L  #1,A2
        BRA.S   L_11c0be
L_11c0a2:
        MOVE.B  (A2),D0                 | the first byte: a sign or a 0?
        EXT.W   D0
        TST.W   D0
        BMI.W   L_11c0be
L_11c0ac:
        CMPI.W  #43,D0
        BEQ.S   L_11c06e
L_11c0b2:
        CMPI.W  #45,D0
        BEQ.S   L_11c06c
L_11c0b8:
        CMPI.W  #48,D0
        BEQ.S   L_11c070
L_11c0be:
        TST.L   D4
        BNE.S   L_11c0c4
L_11c0c2:
        MOVEQ   #10,D4                  | base 0 without a prefix: decimal
L_11c0c4:
        MOVEQ   #10,D0
        CMP.L   D0,D4
        BHI.W   L_11c14a
L_11c0cc:
        BRA.S   L_11c0f6

| Bases 2 to 10: decimal digits only.
L_11c0ce:
        MOVE.L  D4,D1                   | a digit: would value x base + digit pass 2^32 - 1?
        MOVE.L  D7,D0
        NOT.L   D0
        BSR.W   L_11cab2                | div32u: (0xffffffff - digit) / base
L_11c0d8:
        CMP.L   D0,D6
        BHI.S   L_11c0ea
L_11c0dc:
        MOVE.L  D4,D1
        MOVE.L  D6,D0
        BSR.W   L_11ca40                | mul32
L_11c0e4:
        ADD.L   D7,D0
        MOVE.L  D0,D6
        BRA.S   L_11c0f4
L_11c0ea:
        MOVE.L  #256,-0x7ff4(A6)        | overflow: the value stays at the limit
        MOVEQ   #-1,D6
L_11c0f4:
        ADDQ.L  #1,A2
L_11c0f6:
        MOVE.B  (A2),D0
        EXT.W   D0
        EXT.L   D0
        LEA     -0x6a1b(A6),A0
        MOVE.B  0(A0,D0.L),D0
        EXT.W   D0
        BTST    #3,D0
        BEQ.W   L_11c198                | no digit: the end
L_11c10e:
        MOVE.B  (A2),D0
        EXT.W   D0
        SUBI.W  #48,D0
        EXT.L   D0
        MOVE.L  D0,D7
        CMP.L   D4,D7
        BCS.S   L_11c0ce                | below the base: take it
L_11c11e:
        BRA.W   L_11c198

| Bases 11 to 35: digits and letters.
L_11c122:
        MOVE.L  D4,D1
        MOVE.L  D7,D0
        NOT.L   D0
        BSR.W   L_11cab2                | div32u
L_11c12c:
        CMP.L   D0,D6
        BHI.S   L_11c13e
L_11c130:
        MOVE.L  D4,D1
        MOVE.L  D6,D0
        BSR.W   L_11ca40                | mul32
L_11c138:
        ADD.L   D7,D0
        MOVE.L  D0,D6
        BRA.S   L_11c148
L_11c13e:
        MOVE.L  #256,-0x7ff4(A6)
        MOVEQ   #-1,D6
L_11c148:
        ADDQ.L  #1,A2
L_11c14a:
        MOVE.B  (A2),D0
        EXT.W   D0
        EXT.L   D0
        LEA     -0x6a1b(A6),A0
        MOVE.B  0(A0,D0.L),D0
        EXT.W   D0
        BTST    #3,D0
        BEQ.S   L_11c16e
L_11c160:
        MOVE.B  (A2),D0                 | a decimal digit, taken whatever the base
        EXT.W   D0
        SUBI.W  #48,D0
        EXT.L   D0
        MOVE.L  D0,D7
        BRA.S   L_11c122
L_11c16e:
        MOVE.B  (A2),D0
        EXT.W   D0
        EXT.L   D0
        LEA     -0x6a1b(A6),A0
        MOVE.B  0(A0,D0.L),D0
        EXT.W   D0
        ANDI.W  #6,D0                   | a letter?
        BEQ.S   L_11c198
L_11c184:
        MOVEQ   #55,D1
        MOVE.B  (A2),D0
        EXT.W   D0
        EXT.L   D0
        ANDI.W  #0xdf,D0                | the letter's value: upper case - 55
        SUB.L   D1,D0
        MOVE.L  D0,D7
        CMP.L   D4,D7
        BCS.S   L_11c122
L_11c198:
        MOVE.L  A3,D0
        BEQ.S   L_11c19e
L_11c19c:
        MOVE.L  A2,(A3)                 | the end: the first byte not taken
L_11c19e:
        TST.L   D5
        BEQ.S   L_11c1a8
L_11c1a2:
        MOVE.L  D6,D0
        NEG.L   D0
        MOVE.L  D0,D6
L_11c1a8:
        MOVE.L  D6,D0
L_11c1aa:
        MOVEM.L -28(A5),D4-D7/A0/A2-A3
        UNLK    A5
        RTS
