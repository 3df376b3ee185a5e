| What a landed hit does at once to a scene actor: the knock-back
| decision with the hit sound, and the hit protection's countdown. None of
| these touches A1, D2 or D3.

| apply_hit_knockback: D0 = the struck actor, D1 = the attacker's type,
| stacked: the attacker's direction, the base number of steps. A target
| whose type's class is 0 or the attacker's attack class is knocked back
| (3 less its resistance, in the attacker's direction) and sounds effect
| 4; any other is only marked (+38) and sounds effect 5. Keeps A2-A4.
L_1059fa:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        MOVEA.L -20(A5),A2              | the target
        MOVEA.L -16(A5),A4              | the attacker's type
        MOVEA.L (A2),A3                 | the target's type
        MOVE.W  38(A3),D0               | its knock-back class
        EXT.L   D0
        BEQ.W   L_105a3c
L_105a16:
        MOVE.W  40(A4),D0
        EXT.L   D0
        ASR.L   #8,D0                   | the attack class
        MOVE.W  38(A3),D1
        EXT.L   D1
        CMP.L   D1,D0
        BEQ.S   L_105a3c
L_105a28:
        MOVE.W  #1,38(A2)               | struck, not knocked back
        MOVE.L  A2,-(A7)
        MOVEQ   #5,D1
        MOVEQ   #0,D0
        BSR.W   L_1077fe                | play_sound_effect
L_105a38:
        ADDQ.L  #4,A7
        BRA.S   L_105a60
L_105a3c:
        MOVE.L  A2,-(A7)
        MOVEQ   #4,D1
        MOVEQ   #0,D0
        BSR.W   L_1077fe                | play_sound_effect
L_105a46:
        ADDQ.L  #4,A7
        MOVE.L  12(A5),D0               | the base number of steps
        MOVE.B  43(A3),D1               | less the resistance
        EXT.W   D1
        SUB.W   D1,D0
        EXT.W   D0                      | as a byte
        MOVE.W  D0,40(A2)
        MOVE.B  11(A5),53(A2)           | the direction to be pushed in
L_105a60:
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS

| step_object_counter: D0 = an actor. Counts its hit protection down;
| at 0 the protection ends (for kind 5 it takes the shared byte at
| data+0x0F49 instead). Keeps A2.
L_105a6a:
        LINK    A5,#0
        MOVEM.L D0/A2,-(A7)
        MOVEA.L D0,A2
        TST.B   53(A2)
        BEQ.S   L_105a80
L_105a7a:
        SUBQ.B  #1,53(A2)
        BRA.S   L_105a94
L_105a80:
        CMPI.W  #5,26(A2)
        BEQ.S   L_105a8e
L_105a88:
        CLR.B   52(A2)
        BRA.S   L_105a94
L_105a8e:
        MOVE.B  -0x70b7(A6),52(A2)      | data+0x0F49
L_105a94:
        MOVEM.L -4(A5),A2
        UNLK    A5
        RTS
