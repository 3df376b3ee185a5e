| Full-screen line tables of the screen transitions: the 240 display lines
| of a DYUV picture on plane B, each with its display start address and its
| DYUV start value, and the copies that feed them. GameState is the long at
| data+0x28; its long 4026 points to the current 720-byte table of start
| values (Y, U, V per line), and 4042 holds a copy of one.

| copy_lines_384: D0 = source, D1 = its line stride; stacked: destination,
| its line stride. Copies 240 lines of 384 bytes, each line by the
| overlap-safe mem_move. D0 = the last line's destination. Keeps D4-D6, A2
| and A3.
L_10f1c6:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A2-A3,-(A7)
        MOVEA.L D0,A2                   | the source line
        MOVE.L  D1,D4
        MOVEA.L 8(A5),A3                | the destination line
        MOVE.L  12(A5),D5
        MOVEQ   #0,D6                   | lines copied
        BRA.S   L_10f1f2
L_10f1de:
        PEA     384.W
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_mem_move(A6)
L_10f1ea:
        ADDQ.L  #4,A7
        ADDQ.L  #1,D6
        ADDA.L  D4,A2
        ADDA.L  D5,A3
L_10f1f2:
        CMPI.L  #240,D6
        BLT.S   L_10f1de
L_10f1fa:
        MOVEM.L -20(A5),D4-D6/A2-A3
        UNLK    A5
        RTS

| build_dyuv_line_table: D0 = the line table (240 entries of two
| instructions), D1 = the first picture line; stacked: the DYUV start
| table (3 bytes a line), the address step from line to line. Each entry:
| the line's display start address (its low 24 bits), then plane B's DYUV
| start value from the line's Y, U and V. Keeps D2, D4, D5 and A2-A4.
L_10f204:
        LINK    A5,#0
        MOVEM.L D0-D2/D4-D5/A2-A4,-(A7)
        MOVEA.L D0,A2                   | the entry
        MOVEA.L D1,A3                   | the line's address
        MOVEA.L 8(A5),A4                | its Y, U, V
        MOVE.L  12(A5),D4
        MOVEQ   #0,D5                   | lines done
        BRA.S   L_10f264
L_10f21c:
        MOVE.L  A3,D0
        ANDI.L  #0x00FFFFFF,D0
        ORI.L   #0x40000000,D0          | display start address
        MOVE.L  D0,(A2)
        ADDQ.L  #4,A2
        MOVE.B  (A4),D0
        ANDI.L  #0xFF,D0
        MOVEQ   #16,D2
        LSL.L   D2,D0                   | Y
        MOVE.B  1(A4),D1
        ANDI.L  #0xFF,D1
        LSL.L   #8,D1                   | U
        OR.L    D1,D0
        MOVE.B  2(A4),D1
        ANDI.L  #0xFF,D1                | V
        OR.L    D1,D0
        ORI.L   #0xCB000000,D0          | plane B's DYUV start value
        MOVE.L  D0,(A2)
        ADDQ.L  #4,A2
        ADDA.L  D4,A3
        ADDQ.L  #3,A4
        ADDQ.L  #1,D5
L_10f264:
        CMPI.L  #240,D5
        BLT.S   L_10f21c
L_10f26c:
        MOVEM.L -24(A5),D2/D4-D5/A2-A4
        UNLK    A5
        RTS

| copy_dyuv_start_table: the current table of start values copied into
| GameState+4042. D0 = that copy. Keeps D1 and A0.
L_10f276:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     720.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4026(A0),D1             | the current table
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #4042,D0
        JSR     JT_mem_move(A6)
L_10f298:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS
