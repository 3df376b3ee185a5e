| A group whose first member runs on into code that the second member
| branches back to; both save one register with MOVEM.

L_2000:
        MOVEM.L D2,-(A7)
L_2004:
        MOVEQ   #1,D0
        MOVEM.L (A7)+,D2
        RTS

L_200c:
        MOVEM.L D2,-(A7)
        BRA.S   L_2004
