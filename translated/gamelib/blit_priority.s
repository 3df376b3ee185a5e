| blit_runs_priority: draws a long only where both low bytes (offsets 1 and
| 3) of the priority buffer's long at the same place lie above the priority
| byte; elsewhere it writes the hidden-fill long. The priority buffer (A3)
| moves with the destination. The entry is hooked like every blitter's
| (see blit_copy_fill.s for the run-list format).
L_117932:
        MOVEM.L D2-D5/A0-A2,-(A7)
        MOVEA.L D0,A0
        .word   0x2268, 0x0000          | MOVEA.L 0(A0),A1: written as words: the assembler would drop the 0
        ADDQ.L  #4,A1
        MOVEA.L 4(A0),A2                | destination
        MOVEQ   #0,D1
        MOVEQ   #0,D2
        MOVEA.L 8(A0),A3                | priority buffer
        MOVE.L  12(A0),D5               | hidden-fill long
        MOVE.B  16(A0),D4               | priority
L_117952:
        MOVE.L  (A1),D3
        BEQ.S   L_11797c
L_117956:
        MOVE.W  (A1)+,D1
        ADDA.L  D1,A2
        ADDA.L  D1,A3
        MOVE.W  (A1)+,D2
        BEQ.S   L_117952
L_117960:
        CMP.B   1(A3),D4
        BCC.S   L_117970                | buffer byte <= priority: hidden
L_117966:
        CMP.B   3(A3),D4
        BCC.S   L_117970
L_11796c:
        MOVE.L  (A1)+,(A2)+
        BRA.S   L_117974
L_117970:
        MOVE.L  D5,(A2)+
        ADDQ.L  #4,A1
L_117974:
        ADDQ.L  #4,A3
        SUBQ.L  #1,D2
        BNE.S   L_117960
L_11797a:
        BRA.S   L_117952
L_11797c:
        MOVEM.L (A7)+,D2-D5/A0-A2
        RTS
