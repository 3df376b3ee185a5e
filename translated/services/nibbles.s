| Runs of 4-bit pixels (two to a byte, the lower-numbered pixel in the high
| nibble; a run starts at a byte and a phase: 0 high nibble, 1 low nibble)
| and of bytes: fill, copy between the two formats, and a byte copy that
| leaves the destination alone where the source holds the key. Library
| convention: arguments in D0, D1, then longs on the stack; result in D0
| (0, or -1 for a null address), set last. A frame on A5 with D0 and D1
| saved beside the other registers but not restored.

| fill_nibbles (address, value, count, odd): odd non-zero starts at the low
| nibble. One leading nibble, a byte fill of value * 0x11, one trailing
| nibble.
L_11aaa0:
        LINK    A5,#0
        MOVEM.L D0/D1/D4-D7/A2,-(A7)
        MOVEA.L D0,A2                   | A2 = address
        MOVE.L  8(A5),D5                | D5 = count
        MOVE.L  12(A5),D6               | D6 = odd
        MOVE.L  D1,D4                   | D4 = value
        MOVE.L  A2,D0
        BNE.S   L_11aabc
L_11aab8:
        MOVEQ   #-1,D0
        BRA.S   L_11ab0a
L_11aabc:
        ANDI.B  #0x0f,D4                | v
        MOVEQ   #0,D0
        MOVE.B  D4,D0
        LSL.B   #4,D0
        OR.B    D4,D0
        MOVE.B  D0,D7                   | v in both nibbles
        TST.L   D6
        BEQ.S   L_11aadc
L_11aace:
        MOVE.B  (A2),D0                 | the leading low nibble
        ANDI.B  #0xf0,D0
        OR.B    D4,D0
        MOVE.B  D0,(A2)
        ADDQ.L  #1,A2
        SUBQ.L  #1,D5
L_11aadc:
        MOVEQ   #1,D6
        AND.L   D5,D6                   | D6 = a trailing nibble?
        MOVE.L  D5,D0
        LSR.L   #1,D0
        MOVE.L  D0,D5                   | D5 = whole bytes
        MOVE.L  D5,-(A7)
        MOVEQ   #0,D1
        MOVE.B  D7,D1
        MOVE.L  A2,D0
        BSR.W   L_11ab14                | mem_fill_fast
L_11aaf2:
        ADDQ.L  #4,A7
        TST.L   D6
        BEQ.S   L_11ab08
L_11aaf8:
        ADDA.L  D5,A2                   | the trailing high nibble
        MOVEQ   #0x0f,D0
        AND.B   (A2),D0
        MOVEQ   #0,D1
        MOVE.B  D4,D1
        LSL.B   #4,D1
        OR.B    D1,D0
        MOVE.B  D0,(A2)
L_11ab08:
        MOVEQ   #0,D0
L_11ab0a:
        MOVEM.L -20(A5),D4-D7/A2
        UNLK    A5
        RTS

| mem_fill_fast (address, byte, count): single bytes up to the first
| multiple of 4, longs, single bytes after the last one. No result. The
| pattern repeats D1's low byte in every lane when D1 is below 256.
L_11ab14:
        LINK    A5,#0
        MOVEM.L D0-D2/D4/D5/A2-A4,-(A7)
        MOVEA.L D0,A2                   | A2 = address
        MOVE.L  8(A5),D5                | D5 = count
        MOVE.L  D1,D4
        LSL.L   #8,D1
        OR.W    D1,D4
        MOVE.W  D4,D1
        SWAP    D1
        OR.L    D1,D4                   | D4 = the pattern
        BRA.W   L_11ab36
L_11ab32:
        MOVE.B  D4,(A2)+
        SUBQ.L  #1,D5
L_11ab36:
        MOVE.L  A2,D0
        MOVEQ   #3,D1
        AND.L   D1,D0
        BEQ.S   L_11ab42
L_11ab3e:
        TST.L   D5
        BNE.S   L_11ab32
L_11ab42:
        MOVEA.L A2,A3
        ADDA.L  D5,A3                   | A3 = the end
        MOVE.L  A3,D0
        MOVEQ   #-4,D1
        AND.L   D1,D0
        MOVEA.L D0,A4                   | A4 = the end of the longs
        BRA.W   L_11ab54
L_11ab52:
        MOVE.L  D4,(A2)+
L_11ab54:
        CMPA.L  A4,A2
        BCS.S   L_11ab52
L_11ab58:
        BRA.W   L_11ab5e
L_11ab5c:
        MOVE.B  D4,(A2)+
L_11ab5e:
        CMPA.L  A3,A2
        BCS.S   L_11ab5c
L_11ab62:
        MOVEM.L -24(A5),D2/D4/D5/A2-A4
        UNLK    A5
        RTS

| copy_nibbles (destination, source, count, destination phase, source
| phase): in the same phase the whole bytes go to mem_move, with a leading
| and a trailing nibble; otherwise pixel by pixel, the phases toggled in
| their argument slots. A local long flags the trailing nibble.
L_11ab6c:
        LINK    A5,#0
        MOVEM.L D0/D1/D4-D6/A2/A3,-(A7)
        SUBQ.L  #4,A7
        MOVEA.L D0,A2                   | A2 = destination
        MOVEA.L D1,A3                   | A3 = source
        MOVE.L  8(A5),D4                | D4 = count
        MOVE.L  A3,D0
        BEQ.S   L_11ab86
L_11ab82:
        MOVE.L  A2,D0
        BNE.S   L_11ab8c
L_11ab86:
        MOVEQ   #-1,D0
        BRA.W   L_11ac2a
L_11ab8c:
        MOVE.L  16(A5),D0
        CMP.L   12(A5),D0
        BNE.S   L_11abde                | the phases differ
L_11ab96:
        MOVEQ   #1,D0
        CMP.L   16(A5),D0
        BNE.S   L_11abb2
L_11ab9e:
        MOVE.B  (A2),D0                 | the leading low nibble
        ANDI.B  #0xf0,D0
        MOVEQ   #0x0f,D1
        AND.B   (A3),D1
        OR.B    D1,D0
        MOVE.B  D0,(A2)
        ADDQ.L  #1,A2
        ADDQ.L  #1,A3
        SUBQ.L  #1,D4
L_11abb2:
        MOVEQ   #1,D0
        AND.L   D4,D0
        MOVE.L  D0,(A7)                 | a trailing nibble?
        LSR.L   #1,D4                   | D4 = whole bytes
        MOVE.L  D4,-(A7)
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_11c870                | mem_move
L_11abc4:
        ADDQ.L  #4,A7
        TST.L   (A7)
        BEQ.S   L_11ac28
L_11abca:
        ADDA.L  D4,A3                   | the trailing high nibble
        ADDA.L  D4,A2
        MOVEQ   #0x0f,D0
        AND.B   (A2),D0
        MOVE.B  (A3),D1
        ANDI.B  #0xf0,D1
        OR.B    D1,D0
        MOVE.B  D0,(A2)
        BRA.S   L_11ac28
L_11abde:
        MOVEQ   #0,D6                   | D6 = pixels done
        BRA.S   L_11ac24
L_11abe2:
        TST.L   16(A5)
        BEQ.S   L_11abee
L_11abe8:
        MOVEQ   #0x0f,D0                | a low nibble: the next byte follows
        AND.B   (A3)+,D0
        BRA.S   L_11abf2
L_11abee:
        MOVE.B  (A3),D0
        LSR.B   #4,D0
L_11abf2:
        MOVE.B  D0,D5                   | the pixel
        MOVEQ   #1,D0
        EOR.L   D0,16(A5)
        TST.L   12(A5)
        BEQ.S   L_11ac0e
L_11ac00:
        MOVE.B  (A2),D0
        ANDI.B  #0xf0,D0
        OR.B    D5,D0
        MOVE.B  D0,(A2)
        ADDQ.L  #1,A2
        BRA.S   L_11ac1c
L_11ac0e:
        MOVEQ   #0x0f,D0
        AND.B   (A2),D0
        MOVEQ   #0,D1
        MOVE.B  D5,D1
        LSL.B   #4,D1
        OR.B    D1,D0
        MOVE.B  D0,(A2)
L_11ac1c:
        MOVEQ   #1,D0
        EOR.L   D0,12(A5)
        ADDQ.L  #1,D6
L_11ac24:
        CMP.L   D4,D6
        BCS.S   L_11abe2
L_11ac28:
        MOVEQ   #0,D0
L_11ac2a:
        ADDQ.L  #4,A7
        MOVEM.L -20(A5),D4-D6/A2/A3
        UNLK    A5
        RTS

| copy_bytes_to_nibbles (destination, source, count, destination phase):
| the low nibble of each source byte; the phase toggles in D5.
L_11ac36:
        LINK    A5,#0
        MOVEM.L D0/D1/D4-D7/A2/A3,-(A7)
        MOVEA.L D0,A2                   | A2 = destination
        MOVEA.L D1,A3                   | A3 = source
        MOVE.L  8(A5),D4                | D4 = count
        MOVE.L  12(A5),D5               | D5 = phase
        MOVE.L  A3,D0
        BEQ.S   L_11ac52
L_11ac4e:
        MOVE.L  A2,D0
        BNE.S   L_11ac56
L_11ac52:
        MOVEQ   #-1,D0
        BRA.S   L_11ac8c
L_11ac56:
        MOVEQ   #0,D7                   | D7 = pixels done
        BRA.S   L_11ac86
L_11ac5a:
        MOVE.B  (A3)+,D6
        MOVEQ   #0x0f,D0
        AND.B   D0,D6                   | the pixel
        TST.L   D5
        BEQ.S   L_11ac72
L_11ac64:
        MOVE.B  (A2),D0
        ANDI.B  #0xf0,D0
        OR.B    D6,D0
        MOVE.B  D0,(A2)
        ADDQ.L  #1,A2
        BRA.S   L_11ac80
L_11ac72:
        MOVEQ   #0x0f,D0
        AND.B   (A2),D0
        MOVEQ   #0,D1
        MOVE.B  D6,D1
        LSL.B   #4,D1
        OR.B    D1,D0
        MOVE.B  D0,(A2)
L_11ac80:
        MOVEQ   #1,D0
        EOR.L   D0,D5
        ADDQ.L  #1,D7
L_11ac86:
        CMP.L   D4,D7
        BCS.S   L_11ac5a
L_11ac8a:
        MOVEQ   #0,D0
L_11ac8c:
        MOVEM.L -24(A5),D4-D7/A2/A3
        UNLK    A5
        RTS

| copy_nibbles_to_bytes (destination, source, count, source phase): one
| pixel 0-15 per destination byte; the phase toggles in its argument slot.
L_11ac96:
        LINK    A5,#0
        MOVEM.L D0/D1/D4-D6/A2/A3,-(A7)
        MOVEA.L D0,A2                   | A2 = destination
        MOVEA.L D1,A3                   | A3 = source
        MOVE.L  8(A5),D4                | D4 = count
        MOVE.L  A3,D0
        BEQ.S   L_11acae
L_11acaa:
        MOVE.L  A2,D0
        BNE.S   L_11acb2
L_11acae:
        MOVEQ   #-1,D0
        BRA.S   L_11acd8
L_11acb2:
        MOVEQ   #0,D6                   | D6 = pixels done
        BRA.S   L_11acd2
L_11acb6:
        TST.L   12(A5)
        BEQ.S   L_11acc2
L_11acbc:
        MOVEQ   #0x0f,D0
        AND.B   (A3)+,D0
        BRA.S   L_11acc6
L_11acc2:
        MOVE.B  (A3),D0
        LSR.B   #4,D0
L_11acc6:
        MOVE.B  D0,D5                   | the pixel
        MOVEQ   #1,D0
        EOR.L   D0,12(A5)
        MOVE.B  D5,(A2)+
        ADDQ.L  #1,D6
L_11acd2:
        CMP.L   D4,D6
        BCS.S   L_11acb6
L_11acd6:
        MOVEQ   #0,D0
L_11acd8:
        MOVEM.L -20(A5),D4-D6/A2/A3
        UNLK    A5
        RTS

| copy_bytes_transparent (destination, source, count, key): a source byte
| equal to the key's low byte leaves its destination byte as it was.
L_11ace2:
        LINK    A5,#0
        MOVEM.L D0/D1/D4-D6/A2/A3,-(A7)
        MOVEA.L D1,A3                   | A3 = source
        MOVEA.L D0,A2                   | A2 = destination
        MOVE.L  8(A5),D4                | D4 = count
        MOVE.L  12(A5),D5               | D5 = key
        MOVE.L  A2,D0
        BEQ.S   L_11acfe
L_11acfa:
        MOVE.L  A3,D0
        BNE.S   L_11ad0e
L_11acfe:
        MOVEQ   #-1,D0
        BRA.S   L_11ad18
L_11ad02:
        MOVE.B  (A3)+,D6
        CMP.B   D5,D6
        BEQ.S   L_11ad0c
L_11ad08:
        MOVE.B  D6,(A2)+
        BRA.S   L_11ad0e
L_11ad0c:
        ADDQ.L  #1,A2                   | a key byte: the destination stays
L_11ad0e:
        MOVE.L  D4,D0
        SUBQ.L  #1,D4
        TST.L   D0
        BNE.S   L_11ad02
L_11ad16:
        MOVEQ   #0,D0
L_11ad18:
        MOVEM.L -20(A5),D4-D6/A2/A3
        UNLK    A5
        RTS
