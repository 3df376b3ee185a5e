| Hand-written test routine (not game code): copies D2 longs (1 to 4) from
| (A1) to (A2) by jumping into a row of four one-instruction steps; the
| count is loaded as a long immediate, written as words since the assembler
| would shorten it.
L_003000:
        .word   0x263c, 0x0000, 0x0004  | MOVE.L #4,D3
        SUB.L   D2,D3
        LSL.L   #1,D3
        JMP     2(PC,D3.L)
L_00300e:
        MOVE.L  (A1)+,(A2)+
L_003010:
        MOVE.L  (A1)+,(A2)+
L_003012:
        MOVE.L  (A1)+,(A2)+
L_003014:
        MOVE.L  (A1)+,(A2)+
L_003016:
        RTS
