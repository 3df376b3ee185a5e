| The launcher's helpers: copying one word of an argument or environment
| block with a blank after it, the system memory request and return of the
| parameter block, and a counted forward copy that returns the end.
| Library convention: arguments in D0, D1, then the stack from 4(A7);
| result in D0.

L_11b64c:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A3,-(A7)
        MOVEA.L D0,A2                   | A2 = dst
        MOVEA.L D1,A3                   | A3 = src
L_11b658:
        MOVE.B  (A3)+,(A2)+             | the word and its NUL
        BNE.S   L_11b658
L_11b65c:
        MOVE.B  #0x20,-1(A2)            | a blank in place of the NUL
        MOVE.L  A2,D0                   | where the next word goes
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS

L_11b66e:
        MOVEM.L A0/A2,-(A7)
L_11b672:
        TRAP    #0
        .word   0x0028                  | F$SRqMem: D0 = size
L_11b676:
        BCS.S   L_11b684
L_11b678:
        MOVEA.L D1,A0
        MOVE.L  D0,(A0)                 | the size granted
        MOVE.L  A2,D0                   | the block
L_11b67e:
        MOVEM.L (A7)+,A0/A2
        RTS
L_11b684:
        MOVEQ   #-1,D0
        MOVE.L  D1,-0x7ff4(A6)          | errno
        BRA.S   L_11b67e

L_11b68c:
        MOVE.L  A2,-(A7)
        MOVEA.L D1,A2                   | the block
L_11b690:
        TRAP    #0
        .word   0x0029                  | F$SRtMem: D0 = size; the carry is not looked at
L_11b694:
        MOVEA.L (A7)+,A2
        RTS

L_11b698:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2-A3,-(A7)
        MOVEA.L D0,A2                   | A2 = dst
        MOVEA.L D1,A3                   | A3 = src
        MOVE.L  8(A5),D4                | the count: its low word, signed
        BRA.S   L_11b6ac
L_11b6aa:
        MOVE.B  (A3)+,(A2)+
L_11b6ac:
        SUBQ.W  #1,D4
        BGE.S   L_11b6aa
L_11b6b0:
        MOVE.L  A2,D0                   | the address after the last byte
        MOVEM.L -12(A5),D4/A2-A3
        UNLK    A5
        RTS
