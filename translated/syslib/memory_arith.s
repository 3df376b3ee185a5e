| Memory, character and arithmetic routines: overlap-safe copy, fill, case
| conversion through the module's character-class table, absolute value,
| 32 x 32-bit multiplication and the 32-bit divisions.

L_11c870:
        LINK    A5,#0
        MOVEM.L D0-D2/A0-A2,-(A7)
        MOVEA.L D0,A0                   | A0 = destination
        MOVEA.L D1,A2                   | A2 = source
        MOVE.L  8(A5),D2                | D2 = count
        BEQ.S   L_11c884
L_11c882:
        BSR.S   L_11c88e                | mem_move_core
L_11c884:
        MOVEM.L -24(A5),D0-D2/A0-A2
        UNLK    A5
        RTS

L_11c88e:
        TST.L   D2
        BEQ.S   L_11c8dc
L_11c892:
        CMPA.L  A2,A0
        BHI.S   L_11c8de                | destination above the source: copy downward
L_11c896:
        BEQ.S   L_11c8dc
L_11c898:
        MOVE.W  A2,D0
        BTST    #0,D0
        BEQ.S   L_11c8a4
L_11c8a0:
        MOVE.B  (A2)+,(A0)+             | align the source
        SUBQ.L  #1,D2
L_11c8a4:
        MOVE.W  A0,D0
        BTST    #0,D0
        BNE.S   L_11c8d0                | alignments differ: bytes
L_11c8ac:
        LSR.L   #1,D2
        BCC.S   L_11c8b6                | even count: words and longs only
L_11c8b0:
        BSR.S   L_11c8b6
L_11c8b2:
        MOVE.B  (A2)+,(A0)+             | the last byte of an odd count
        RTS

L_11c8b6:
        LSR.L   #1,D2
        BCC.S   L_11c8c0
L_11c8ba:
        MOVE.W  (A2)+,(A0)+
        BRA.S   L_11c8c0
L_11c8be:
        MOVE.L  (A2)+,(A0)+
L_11c8c0:
        DBF     D2,L_11c8be
L_11c8c4:
        CLR.W   D2                      | borrow from the high word of the count
        SUBQ.L  #1,D2
        BCC.S   L_11c8be
L_11c8ca:
        MOVEQ   #0,D2
        RTS

| (mem_move_core, continued)
L_11c8ce:
        MOVE.B  (A2)+,(A0)+
L_11c8d0:
        DBF     D2,L_11c8ce
L_11c8d4:
        CLR.W   D2
        SUBQ.L  #1,D2
        BCC.S   L_11c8ce
L_11c8da:
        MOVEQ   #0,D2
L_11c8dc:
        RTS
L_11c8de:
        ADDA.L  D2,A2                   | copy from the ends downward
        ADDA.L  D2,A0
        MOVE.W  A2,D0
        BTST    #0,D0
        BEQ.S   L_11c8ee
L_11c8ea:
        MOVE.B  -(A2),-(A0)
        SUBQ.L  #1,D2
L_11c8ee:
        MOVE.W  A0,D0
        BTST    #0,D0
        BNE.S   L_11c91a
L_11c8f6:
        LSR.L   #1,D2
        BCC.S   L_11c900
L_11c8fa:
        BSR.S   L_11c900
L_11c8fc:
        MOVE.B  -(A2),-(A0)
        RTS

L_11c900:
        LSR.L   #1,D2
        BCC.S   L_11c90a
L_11c904:
        MOVE.W  -(A2),-(A0)
        BRA.S   L_11c90a
L_11c908:
        MOVE.L  -(A2),-(A0)
L_11c90a:
        DBF     D2,L_11c908
L_11c90e:
        CLR.W   D2
        SUBQ.L  #1,D2
        BCC.S   L_11c908
L_11c914:
        MOVEQ   #0,D2
        RTS

| (mem_move_core, continued)
L_11c918:
        MOVE.B  -(A2),-(A0)
L_11c91a:
        DBF     D2,L_11c918
L_11c91e:
        CLR.W   D2
        SUBQ.L  #1,D2
        BCC.S   L_11c918
L_11c924:
        MOVEQ   #0,D2
        RTS

L_11c928:
        LINK    A5,#0
        MOVEM.L D1/A0,-(A7)
        MOVE.L  D0,-(A7)                | the argument, kept in a local
        MOVE.L  (A7),D0
        LEA     -0x6a1b(A6),A0          | the character-class table
        MOVE.B  0(A0,D0.L),D1
        BTST    #2,D1                   | lower-case letter?
        BEQ.S   L_11c94a
L_11c942:
        ANDI.L  #0xDF,D0
        BRA.S   L_11c94c
L_11c94a:
        MOVE.L  (A7),D0
L_11c94c:
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

L_11c956:
        LINK    A5,#0
        MOVEM.L D1/A0,-(A7)
        MOVE.L  D0,-(A7)
        MOVE.L  (A7),D0
        LEA     -0x6a1b(A6),A0
        MOVE.B  0(A0,D0.L),D1
        BTST    #1,D1                   | upper-case letter?
        BEQ.S   L_11c976
L_11c970:
        BSET    #5,D0
        BRA.S   L_11c978
L_11c976:
        MOVE.L  (A7),D0
L_11c978:
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

L_11c982:
        TST.L   D0
        BPL.S   L_11c988
L_11c986:
        NEG.L   D0
L_11c988:
        RTS

L_11c98a:
        LINK    A5,#0
        MOVEM.L D0/D2/A0,-(A7)
        MOVEA.L D0,A0
        MOVE.L  8(A5),D2
        CMPI.L  #12,D2
        BCC.S   L_11c9b0
L_11c9a0:
        SUBQ.W  #1,D2                   | below 12: byte by byte
        BCS.W   L_11ca36
L_11c9a6:
        MOVE.B  D1,(A0)+
        DBF     D2,L_11c9a6
L_11c9ac:
        BRA.W   L_11ca36
L_11c9b0:
        MOVE.L  D1,-(A7)                | the byte twice in D1's low word
        LSL.W   #8,D1
        MOVE.B  3(A7),D1
        ADDQ.L  #4,A7
        BTST    #0,D0
        BEQ.S   L_11c9c6
L_11c9c0:
        MOVE.B  D1,(A0)+                | odd destination: one byte
        SUBQ.L  #1,D2
        MOVE.L  A0,D0
L_11c9c6:
        BTST    #1,D0
        BEQ.S   L_11c9d0
L_11c9cc:
        MOVE.W  D1,(A0)+                | then one word to reach a long boundary
        SUBQ.L  #2,D2
L_11c9d0:
        MOVE.L  D1,D0                   | the byte in all four bytes of D1
        SWAP    D1
        MOVE.W  D0,D1
        MOVEQ   #96,D0
        CMP.L   D0,D2
        BCS.S   L_11ca1a                | fewer than 96 left: longs only
L_11c9dc:
        MOVE.L  D2,D0
        ANDI.W  #0xFFE0,D0              | D0 = the part filled in 32-byte blocks
        ANDI.W  #0x1F,D2                | D2 = what is left after them
        ADDA.L  D0,A0                   | blocks are filled from their top end down
        MOVEM.L D3-D7/A0-A2,-(A7)
        MOVE.L  D1,D3
        MOVE.L  D1,D4
        MOVE.L  D1,D5
        MOVE.L  D1,D6
        MOVE.L  D1,D7
        MOVEA.L D1,A1
        MOVEA.L D1,A2
        LSR.L   #5,D0
        SUBQ.L  #1,D0
L_11c9fe:
        MOVEM.L D1/D3-D7/A1/A2,-(A0)
        DBF     D0,L_11c9fe
L_11ca06:
        CLR.W   D0
        SUBQ.L  #1,D0
        BCC.S   L_11c9fe
L_11ca0c:
        MOVEM.L (A7)+,D3-D7/A0-A2       | A0 = the end of the blocks
        MOVE.W  D2,D0
        BEQ.S   L_11ca36
L_11ca14:
        LSR.W   #2,D0
        BNE.S   L_11ca1e
L_11ca18:
        BRA.S   L_11ca26
L_11ca1a:
        MOVE.W  D2,D0
        LSR.W   #2,D0
L_11ca1e:
        SUBQ.W  #1,D0
L_11ca20:
        MOVE.L  D1,(A0)+
        DBF     D0,L_11ca20
L_11ca26:
        BTST    #1,D2
        BEQ.S   L_11ca2e
L_11ca2c:
        MOVE.W  D1,(A0)+
L_11ca2e:
        BTST    #0,D2
        BEQ.S   L_11ca36
L_11ca34:
        MOVE.B  D1,(A0)+
L_11ca36:
        MOVEM.L -12(A5),D0/D2/A0
        UNLK    A5
        RTS

L_11ca40:
        MOVEM.L D2-D4,-(A7)
        MOVE.L  D0,D2
        MOVE.L  D0,D3
        SWAP    D3                      | D3.w = a high
        MOVE.L  D1,D4
        SWAP    D4                      | D4.w = b high
        MULU.W  D1,D0                   | low x low
        MULU.W  D3,D1                   | high x low
        MULU.W  D4,D2                   | low x high
        MULU.W  D4,D3                   | high x high
        MOVEQ   #0,D4
        ADD.L   D2,D1                   | the two middle products
        ADDX.L  D4,D4                   | and their carry
        SWAP    D4
        MOVE.L  D1,D2
        SWAP    D2
        CLR.W   D2                      | D2 = middle << 16
        CLR.W   D1
        SWAP    D1                      | D1 = middle >> 16
        ADD.L   D4,D1                   | plus its carry at bit 16
        ADD.L   D2,D0                   | low long
        ADDX.L  D1,D3                   | high long (never carries)
        MOVE.L  D3,D1
        MOVEM.L (A7)+,D2-D4
        TST.L   D0
        RTS

L_11ca78:
        MOVE.L  D2,-(A7)
        MOVEQ   #0,D2
        TST.L   D0
        BPL.S   L_11ca84
L_11ca80:
        NEG.L   D0                      | negative dividend: both results negated
        MOVEQ   #3,D2
L_11ca84:
        TST.L   D1
        BPL.S   L_11ca8e
L_11ca88:
        NEG.L   D1                      | negative divisor: the quotient's sign flips
        EORI.B  #1,D2
L_11ca8e:
        BSR.S   L_11cab2                | div32u
L_11ca90:
        LSR.B   #1,D2
        BCC.S   L_11ca96
L_11ca94:
        NEG.L   D0
L_11ca96:
        LSR.B   #1,D2
        BCC.S   L_11ca9c
L_11ca9a:
        NEG.L   D1
L_11ca9c:
        MOVE.L  (A7)+,D2
        TST.L   D0
        RTS

L_11caa2:
        BSR.S   L_11ca78                | div32s
L_11caa4:
        EXG     D0,D1
        TST.L   D0
        RTS
        .word   0, 0, 0, 0              | not reached

L_11cab2:
        MOVEM.L D2-D4,-(A7)
        MOVE.L  D1,D2
        BNE.S   L_11cac0
L_11caba:
        DIVS.W  #0,D0                   | divisor 0: the division-by-zero exception
        BRA.S   L_11cb2e
L_11cac0:
        SUBQ.L  #1,D1
        BEQ.S   L_11cb2e                | divisor 1: quotient = dividend, remainder 0
L_11cac4:
        MOVE.L  D1,D4                   | D4 = divisor - 1
        MOVE.L  D0,D1
        CMP.L   D0,D2
        BCS.S   L_11cad8
L_11cacc:
        BEQ.S   L_11cad2
L_11cace:
        MOVEQ   #0,D0                   | dividend below the divisor
        BRA.S   L_11cb2e
L_11cad2:
        MOVEQ   #1,D0
        SUB.L   D2,D1
        BRA.S   L_11cb2e
L_11cad8:
        MOVE.L  D2,D3
        BMI.S   L_11cad2                | top bit set: quotient 1
L_11cadc:
        AND.L   D4,D3
        BNE.S   L_11caf2
L_11cae0:
        MOVEQ   #-1,D3                  | a power of two: shift and mask
        LSR.L   #1,D2
L_11cae4:
        LSR.L   #1,D2
        DBCS    D3,L_11cae4
L_11caea:
        NEG.L   D3
        LSR.L   D3,D0
        AND.L   D4,D1
        BRA.S   L_11cb2e
L_11caf2:
        MOVEQ   #0,D0
        MOVEQ   #-1,D3
L_11caf6:
        ASL.L   #1,D2                   | double the divisor up to the dividend
        BPL.S   L_11cb00
L_11cafa:
        CMP.L   D1,D2
        BHI.S   L_11cb08
L_11cafe:
        BRA.S   L_11cb0c
L_11cb00:
        CMP.L   D1,D2
        DBCC    D3,L_11caf6
L_11cb06:
        BEQ.S   L_11cb0c
L_11cb08:
        ADDQ.L  #1,D3
        LSR.L   #1,D2
L_11cb0c:
        NEG.L   D3
        BRA.S   L_11cb14
L_11cb10:
        ADD.L   D0,D0                   | one quotient bit per round, non-restoring
        LSR.L   #1,D2
L_11cb14:
        SUB.L   D2,D1
        BCS.S   L_11cb28
L_11cb18:
        ADDQ.L  #1,D0
        DBF     D3,L_11cb10
L_11cb1e:
        BRA.S   L_11cb2e
L_11cb20:
        ADD.L   D0,D0
        LSR.L   #1,D2
        ADD.L   D2,D1
        BCS.S   L_11cb18
L_11cb28:
        DBF     D3,L_11cb20
L_11cb2c:
        ADD.L   D2,D1                   | undo a final borrow
L_11cb2e:
        MOVEM.L (A7)+,D2-D4
        TST.L   D0
        RTS
