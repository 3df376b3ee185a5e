| Which flag stores the translator keeps: each instruction's comment names
| the flags some later instruction (or the leaving of the routine) reads.
L_1000:
        TST.B   (A0)+                   | Z: the loop's TST.B and the CMP after it overwrite N, V, C
        BNE.S   L_1000
L_1004:
        CMP.L   D5,D6                   | C: a budget return continues at the TST.B, SUB.B overwrites all
        BCS.S   L_1000
L_1008:
        SUB.B   D1,D0                   | X: ADDX reads it; MOVEQ and ADDX overwrite the rest
        MOVEQ   #0,D2                   | Z: ADDX only clears it
        ADDX.L  D3,D4                   | all five: RTS reads them
        RTS
