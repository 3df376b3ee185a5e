| Splits the process's parameter string into words in place and builds the
| argument count and vector on the stack for the start-up code.
| In: A0 = string, D5 = its length, D2 = entries the caller pushed.
| Out (from A7): count, vector address, vector; continues at the return
| address through A5.

L_11cb36:
        MOVEA.L (A7)+,A5                | the return address
L_11cb38:
        SUBQ.L  #1,D5                   | top level: bytes left?
        BCS.S   L_11cb9e
L_11cb3c:
        MOVE.B  (A0)+,D0
        BEQ.S   L_11cb38
L_11cb40:
        CMPI.B  #13,D0
        BEQ.S   L_11cb9e                | CR ends the scan
L_11cb46:
        CMPI.B  #32,D0
        BEQ.S   L_11cb38
L_11cb4c:
        CMPI.B  #9,D0
        BEQ.S   L_11cb38
L_11cb52:
        CMPI.B  #44,D0
        BEQ.S   L_11cb38
L_11cb58:
        ADDQ.L  #1,D2                   | a word starts
        CMPI.B  #34,D0
        BEQ.S   L_11cb90
L_11cb60:
        CMPI.B  #39,D0
        BEQ.S   L_11cb90
L_11cb66:
        PEA     -1(A0)                  | an unquoted word starts at this byte
L_11cb6a:
        SUBQ.L  #1,D5
        BCS.S   L_11cb9e
L_11cb6e:
        MOVE.B  (A0)+,D0
        BEQ.S   L_11cb38
L_11cb72:
        CMPI.B  #13,D0
        BEQ.S   L_11cb8a
L_11cb78:
        CMPI.B  #32,D0
        BEQ.S   L_11cb8a
L_11cb7e:
        CMPI.B  #9,D0
        BEQ.S   L_11cb8a
L_11cb84:
        CMPI.B  #44,D0
        BNE.S   L_11cb6a
L_11cb8a:
        CLR.B   -1(A0)                  | the separator becomes the word's NUL
        BRA.S   L_11cb38
L_11cb90:
        MOVE.L  A0,-(A7)                | a quoted word starts after the quote
L_11cb92:
        SUBQ.L  #1,D5
        BCS.S   L_11cb9e
L_11cb96:
        MOVE.B  (A0)+,D1
        CMP.B   D0,D1
        BNE.S   L_11cb92
L_11cb9c:
        BRA.S   L_11cb8a
L_11cb9e:
        MOVEA.L A7,A0                   | end: push the vector's address and the count
        MOVE.L  A7,-(A7)
        MOVE.L  D2,-(A7)
        SUBQ.L  #1,D2
        BEQ.S   L_11cbb8
L_11cba8:
        ASL.L   #2,D2
L_11cbaa:
        MOVE.L  0(A0,D2.L),D0           | put the pushed addresses in order
        MOVE.L  (A0),0(A0,D2.L)
        MOVE.L  D0,(A0)+
        SUBQ.L  #8,D2
        BHI.S   L_11cbaa
L_11cbb8:
        JMP     (A5)
