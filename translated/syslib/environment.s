| The environment: a name looked up in the NULL-ended vector of name=value
| strings whose address the start-up code keeps at A6-0x7496, and the
| match of a name against one entry. Library convention: arguments in D0,
| D1; result in D0.

L_11ba60:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A3,-(A7)
        MOVEA.L D0,A2                   | A2 = name
        MOVEA.L D1,A3                   | A3 = entry
        BRA.S   L_11ba74
L_11ba6e:
        CMPI.B  #0x3d,(A2)+             | an equal '=' in the name: matched
        BEQ.S   L_11ba86
L_11ba74:
        MOVE.B  (A2),D0
        CMP.B   (A3)+,D0
        BEQ.S   L_11ba6e
L_11ba7a:
        TST.B   (A2)                    | the name ended where the entry has its '='?
        BNE.S   L_11ba8a
L_11ba7e:
        CMPI.B  #0x3d,-1(A3)
        BNE.S   L_11ba8a
L_11ba86:
        MOVE.L  A3,D0                   | the value: after the '='
        BRA.S   L_11ba8c
L_11ba8a:
        MOVEQ   #0,D0
L_11ba8c:
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS

L_11ba96:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        MOVEA.L D0,A2                   | A2 = name
        MOVEA.L -0x7496(A6),A3          | A3 = the environment vector
        BRA.S   L_11bab6
L_11baa6:
        MOVE.L  A2,D0
        MOVE.L  (A3)+,D1
        BSR.S   L_11ba60                | env_entry_match
L_11baac:
        MOVEA.L D0,A4
        TST.L   D0
        BEQ.S   L_11bab6
L_11bab2:
        MOVE.L  A4,D0                   | the first match wins
        BRA.S   L_11babc
L_11bab6:
        TST.L   (A3)
        BNE.S   L_11baa6
L_11baba:
        MOVEQ   #0,D0
L_11babc:
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS
