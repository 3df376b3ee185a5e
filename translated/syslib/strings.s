| The module's string library: searching, comparing, measuring and copying
| NUL-ended byte strings. Library convention: arguments in D0, D1, then the
| stack from 4(A7); result in D0.

L_11bcf8:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2-A3,-(A7)
        MOVE.L  D0,D4                   | D4 = position
        MOVEA.L D1,A2
        MOVEA.L 8(A5),A3                | A3 = t
        MOVE.L  D4,D0
        SUBQ.L  #1,D0
        ADDA.L  D0,A2                   | A2 = s + start - 1
        BRA.S   L_11bd22
L_11bd10:
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        ADDQ.L  #1,A2
        BSR.S   L_11bd6e                | string_has_prefix(A2, t)
L_11bd18:
        TST.L   D0
        BEQ.S   L_11bd20
L_11bd1c:
        MOVE.L  D4,D0                   | found: the position
        BRA.S   L_11bd28
L_11bd20:
        ADDQ.L  #1,D4
L_11bd22:
        TST.B   (A2)                    | end of s?
        BNE.S   L_11bd10
L_11bd26:
        MOVEQ   #0,D0
L_11bd28:
        MOVEM.L -12(A5),D4/A2-A3
        UNLK    A5
        RTS

L_11bd32:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2-A3,-(A7)
        MOVE.L  D0,D4
        MOVEA.L D1,A2
        MOVEA.L 8(A5),A3
        MOVE.L  D4,D0
        SUBQ.L  #1,D0
        ADDA.L  D0,A2
        BRA.S   L_11bd5c
L_11bd4a:
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        ADDQ.L  #1,A2
        BSR.S   L_11bd6e
L_11bd52:
        TST.L   D0
        BEQ.S   L_11bd5a
L_11bd56:
        MOVE.L  D4,D0
        BRA.S   L_11bd64
L_11bd5a:
        ADDQ.L  #1,D4
L_11bd5c:
        CMP.L   32(A7),D4               | position <= last (signed)?
        BLE.S   L_11bd4a
L_11bd62:
        MOVEQ   #0,D0
L_11bd64:
        MOVEM.L -12(A5),D4/A2-A3
        UNLK    A5
        RTS

L_11bd6e:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        BRA.S   L_11bd84
L_11bd7c:
        CMPM.B  (A3)+,(A2)+
        BEQ.S   L_11bd84
L_11bd80:
        MOVEQ   #0,D0                   | bytes differ
        BRA.S   L_11bd8a
L_11bd84:
        TST.B   (A3)                    | end of p?
        BNE.S   L_11bd7c
L_11bd88:
        MOVEQ   #1,D0
L_11bd8a:
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS

L_11bd94:
        MOVE.L  A0,-(A7)
        MOVEA.L D0,A0
        EOR.B   D1,D0
        BTST    #0,D0
        BNE.S   L_11bdf2                | parities differ: byte loop
L_11bda0:
        BTST    #0,D1
        EXG     D1,A1
        BEQ.S   L_11bdc0                | both even: word loop
L_11bda8:
        CMPM.B  (A1)+,(A0)+             | both odd: the leading byte
        BCS.S   L_11bddc
L_11bdac:
        BHI.S   L_11bdce
L_11bdae:
        TST.B   -1(A0)
        BNE.S   L_11bdc0
L_11bdb4:
        BRA.S   L_11bdea
L_11bdb6:
        TST.B   D0
        BEQ.S   L_11bdea
L_11bdba:
        CMPI.W  #255,D0
        BLS.S   L_11bdea
L_11bdc0:
        MOVE.W  (A0)+,D0                | word loop
        CMP.W   (A1)+,D0
        BEQ.S   L_11bdb6
L_11bdc6:
        BCS.S   L_11bdd6
L_11bdc8:
        CMPI.W  #255,D0
        BLS.S   L_11bde4
L_11bdce:
        MOVEQ   #1,D0
        EXG     D1,A1
        MOVEA.L (A7)+,A0
        RTS
L_11bdd6:
        CMPI.W  #255,D0
        BLS.S   L_11bde4
L_11bddc:
        MOVEQ   #-1,D0
        EXG     D1,A1
        MOVEA.L (A7)+,A0
        RTS
L_11bde4:
        TST.B   -2(A1)
        BNE.S   L_11bddc
L_11bdea:
        MOVEQ   #0,D0
        EXG     D1,A1
        MOVEA.L (A7)+,A0
        RTS
L_11bdf2:
        EXG     D1,A1
        MOVEQ   #0,D0
L_11bdf6:
        MOVE.B  (A0)+,D0                | byte loop: the byte is the DBNE count
        CMP.B   (A1)+,D0
        DBNE    D0,L_11bdf6
L_11bdfe:
        BCS.S   L_11bddc
L_11be00:
        ADDQ.W  #1,D0
        EXG     D1,A1
        MOVEA.L (A7)+,A0
        RTS

L_11be08:
        MOVE.L  A0,-(A7)
        MOVEA.L D0,A0
L_11be0c:
        TST.B   (A0)+
        BEQ.S   L_11be1c
L_11be10:
        TST.B   (A0)+
        BEQ.S   L_11be1c
L_11be14:
        TST.B   (A0)+
        BEQ.S   L_11be1c
L_11be18:
        TST.B   (A0)+
        BNE.S   L_11be0c
L_11be1c:
        SUBA.L  D0,A0
        MOVE.L  A0,D0
        SUBQ.L  #1,D0
        MOVEA.L (A7)+,A0
        RTS

L_11be26:
        MOVE.L  A0,-(A7)
        MOVEA.L D0,A0
        EXG     D1,A1
L_11be2c:
        MOVE.B  (A1)+,(A0)+
        BEQ.S   L_11be3c
L_11be30:
        MOVE.B  (A1)+,(A0)+
        BEQ.S   L_11be3c
L_11be34:
        MOVE.B  (A1)+,(A0)+
        BEQ.S   L_11be3c
L_11be38:
        MOVE.B  (A1)+,(A0)+
        BNE.S   L_11be2c
L_11be3c:
        EXG     D1,A1
        MOVEA.L (A7)+,A0
        RTS

L_11be42:
        MOVE.L  A0,-(A7)
        MOVEA.L D0,A0
        EXG     D1,A1
L_11be48:
        TST.B   (A0)+
        BEQ.S   L_11be58
L_11be4c:
        TST.B   (A0)+
        BEQ.S   L_11be58
L_11be50:
        TST.B   (A0)+
        BEQ.S   L_11be58
L_11be54:
        TST.B   (A0)+
        BNE.S   L_11be48
L_11be58:
        MOVE.B  (A1)+,-1(A0)            | src's first byte onto dst's NUL
        BNE.S   L_11be2c                | the rest in string_copy's loop
L_11be5e:
        BRA.S   L_11be3c
        .word   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0      | not reached

L_11be76:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2-A4,-(A7)
        MOVEA.L D1,A3
        MOVEA.L D0,A2
        MOVEA.L D0,A4
        MOVE.L  8(A5),D4
L_11be88:
        SUBQ.L  #1,D4
        BLT.S   L_11be94
L_11be8c:
        MOVE.B  (A3)+,(A4)+
        BNE.S   L_11be88
L_11be90:
        BRA.S   L_11be94
L_11be92:
        CLR.B   (A4)+
L_11be94:
        SUBQ.L  #1,D4
        BGE.S   L_11be92
L_11be98:
        MOVE.L  A2,D0
        MOVEM.L -16(A5),D4/A2-A4
        UNLK    A5
        RTS

L_11bea4:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVE.L  8(A5),D4
        BRA.S   L_11bebc
L_11beb6:
        TST.B   (A3)+                   | equal bytes: both NUL gives 0
        BEQ.S   L_11beca
L_11beba:
        ADDQ.L  #1,A2
L_11bebc:
        SUBQ.L  #1,D4
        BLT.S   L_11bec6
L_11bec0:
        MOVE.B  (A2),D0
        CMP.B   (A3),D0
        BEQ.S   L_11beb6
L_11bec6:
        TST.L   D4                      | count not run out: the bytes differ
        BGE.S   L_11bece
L_11beca:
        MOVEQ   #0,D0
        BRA.S   L_11bedc
L_11bece:
        MOVE.B  (A3),D1                 | signed difference of the two bytes
        EXT.W   D1
        MOVE.B  (A2),D0
        EXT.W   D0
        SUB.W   D1,D0
        EXT.L   D0
        MOVE.L  D0,D1
L_11bedc:
        MOVEM.L -12(A5),D4/A2-A3
        UNLK    A5
        RTS

L_11bee6:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2-A4,-(A7)
        MOVEA.L D1,A3
        MOVEA.L D0,A2
        MOVEA.L D0,A4
        MOVE.L  8(A5),D4
L_11bef8:
        TST.B   (A4)+
        BNE.S   L_11bef8
L_11befc:
        SUBQ.L  #1,A4
L_11befe:
        SUBQ.L  #1,D4
        BLT.S   L_11bf06
L_11bf02:
        MOVE.B  (A3)+,(A4)+
        BNE.S   L_11befe
L_11bf06:
        TST.L   D4
        BGE.S   L_11bf0c
L_11bf0a:
        CLR.B   (A4)
L_11bf0c:
        MOVE.L  A2,D0
        MOVEM.L -16(A5),D4/A2-A4
        UNLK    A5
        RTS

L_11bf18:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2,-(A7)
        MOVE.L  D1,D4
        MOVEA.L D0,A2
L_11bf24:
        CMP.B   (A2),D4
        BNE.S   L_11bf2c
L_11bf28:
        MOVE.L  A2,D0
        BRA.S   L_11bf32
L_11bf2c:
        TST.B   (A2)+
        BNE.S   L_11bf24
L_11bf30:
        MOVEQ   #0,D0
L_11bf32:
        MOVEM.L -8(A5),D4/A2
        UNLK    A5
        RTS

L_11bf3c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2-A3,-(A7)
        MOVE.L  D1,D4
        MOVEA.L D0,A2
        SUBA.L  A3,A3
L_11bf4a:
        CMP.B   (A2),D4
        BNE.S   L_11bf50
L_11bf4e:
        MOVEA.L A2,A3
L_11bf50:
        TST.B   (A2)+
        BNE.S   L_11bf4a
L_11bf54:
        MOVE.L  A3,D0
        MOVEM.L -12(A5),D4/A2-A3
        UNLK    A5
        RTS
