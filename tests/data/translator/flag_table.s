| Flag stores that hang on single lines of the opcode table's flag sets: each
| instruction's comment names the flags some later instruction reads.
L_1000:
        SUB.B   D1,D0                   | X: CMP writes no X, and the shift by D5's count may leave it
        CMP.L   D5,D6                   | N, Z, V: BGT reads them; the shift overwrites C
        BGT.S   L_1000
L_1006:
        LSL.L   D5,D7                   | X: ADDX reads it; MOVEQ and ADDX overwrite the rest
        MOVEQ   #0,D2                   | Z: ADDX may leave it as it was
        ADDX.L  D3,D4                   | all five: RTS reads them
        RTS
