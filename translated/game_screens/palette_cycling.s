| Palette cycling: up to four ranges of the scene's palette table (the RGB
| triples 4 bytes into the palette record at GameState+4830) rotate in
| memory, and CLUT entries 88-127 of the table go to plane A's current FCT
| as colour-load instructions. The cycling records are four 20-byte records
| at the long GameState+4838: first colour +0, count +2, mode +4 (1 up,
| 2 back and forth), period +6, position +8, direction +10, enabled +12,
| timer +14, random delay +16 (3), cycle completed +18.

| write_colour_instructions: 40 instructions (0x80 | slot 24-63, R, G, B)
| built in a block on the stack from colour 88 on, written at entries
| 101-140 of plane A's current FCT between the service brackets. D0 = what
| the closing bracket leaves. Keeps D1, D2, D4-D6, A0, A2, A3.
L_102d48:
        LINK    A5,#0
        MOVEM.L D0-D2/D4-D6/A0/A2-A3,-(A7)
        LEA     -160(A7),A7             | the block, at -196(A5)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),D0             | the palette record
        ADDQ.L  #4,D0                   | its table
        ADDI.L  #264,D0                 | colour 88
        MOVEA.L D0,A3
        LEA     -196(A5),A2
        MOVEQ   #0,D5
        MOVEQ   #0,D4                   | n
        BRA.W   L_102db2
L_102d72:
        MOVE.L  D4,D2
        ADDI.L  #24,D2
        ANDI.L  #63,D2                  | slot of bank 1
        ORI.L   #0x80,D2
        MOVEQ   #24,D0
        LSL.L   D0,D2
        MOVEQ   #0,D5
        MOVE.B  (A3)+,D5                | red
        MOVEQ   #16,D0
        LSL.L   D0,D5
        OR.L    D5,D2
        MOVEQ   #0,D5
        MOVE.B  (A3)+,D5                | green
        LSL.L   #8,D5
        OR.L    D5,D2
        MOVEQ   #0,D5
        MOVE.B  (A3)+,D5                | blue
        OR.L    D5,D2
        MOVE.L  D4,D6
        ADD.L   D6,D6
        ADD.L   D6,D6
        LEA     -196(A5),A0
        MOVE.L  D2,0(A0,D6.L)
        ADDQ.L  #1,D4
L_102db2:
        MOVEQ   #40,D0
        CMP.L   D0,D4
        BLT.S   L_102d72
L_102db8:
        MOVE.L  A2,D0
        MOVE.L  D0,-(A7)                | the block
        PEA     40.W                    | count
        PEA     101.W                   | first entry
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1               | plane A's current set
        EXT.L   D1
        LSL.L   #3,D1
        MOVE.L  16(A0,D1.L),D1          | its FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_video_service_enter(A6)
L_102de0:
        JSR     JT_drv_dc_write_fct_block(A6)
L_102de4:
        LEA     12(A7),A7
        JSR     JT_video_service_leave(A6)
L_102dec:
        LEA     160(A7),A7
        MOVEM.L -32(A5),D1-D2/D4-D6/A0/A2-A3
        UNLK    A5
        RTS

| rotate_palette_range: D0 = direction (1 up, else down), D1 = cycling
| record. Up: the last colour saved in bytes 1-3 of a stack long, the
| others moved one place up from the top, the saved one stored at the
| first; the position counts up to count - 1 and wraps to 0 (mode 1 then
| marks the cycle completed). Down: the first saved, the rest moved down in
| one move, the saved one stored at the last; the position counts down and
| wraps to count - 1. Colours are moved with mem_move. D0 = what the last
| call left. Keeps D4, D5, A0, A2-A4.
L_102dfa:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A4,-(A7)
        SUBQ.L  #4,A7                   | the saved colour, at -36(A5)
        MOVEA.L -28(A5),A2
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4830(A0),A3             | the palette record; its table at 4(A3)
        CMPI.L  #1,-32(A5)
        BNE.W   L_102ea8
L_102e1c:
        MOVE.W  (A2),D5
        ADD.W   2(A2),D5
        EXT.L   D5
        SUBQ.L  #1,D5                   | last
        MOVE.L  D5,D0
        SUBQ.L  #1,D5                   | k: the colour moved first
        MOVEQ   #3,D1
        JSR     JT_mul32(A6)
L_102e30:
        LEA     1(A3,D0.L),A4           | colour k
        PEA     3.W
        MOVE.L  A4,D1
        ADDQ.L  #3,D1                   | colour last
        MOVEQ   #-35,D0
        ADD.L   A5,D0
        JSR     JT_mem_move(A6)
L_102e44:
        ADDQ.L  #4,A7
        BRA.W   L_102e60
L_102e4a:
        PEA     3.W
        MOVE.L  A4,D1
        LEA     3(A4),A0
        MOVE.L  A0,D0
        JSR     JT_mem_move(A6)
L_102e5a:
        ADDQ.L  #4,A7
        SUBQ.L  #3,A4
        SUBQ.L  #1,D5
L_102e60:
        MOVE.W  (A2),D0
        EXT.L   D0
        CMP.L   D0,D5
        BGE.W   L_102e4a
L_102e6a:
        MOVE.W  (A2),D0
        MULS.W  #3,D0
        LEA     4(A3,D0.L),A0           | colour first
        MOVE.L  A0,D0
        PEA     3.W
        MOVEQ   #-35,D1
        ADD.L   A5,D1
        JSR     JT_mem_move(A6)
L_102e82:
        ADDQ.L  #4,A7
        ADDQ.W  #1,8(A2)
        MOVE.W  8(A2),D1
        CMP.W   2(A2),D1
        BLT.W   L_102f16
L_102e94:
        CLR.W   8(A2)
        CMPI.W  #1,4(A2)
        BNE.S   L_102f16
L_102ea0:
        MOVE.W  #1,18(A2)               | mode 1: a cycle completed
        BRA.S   L_102f16
L_102ea8:
        MOVE.W  (A2),D0
        MULS.W  #3,D0
        LEA     4(A3,D0.L),A4           | colour first
        PEA     3.W
        MOVE.L  A4,D1
        MOVEQ   #-35,D0
        ADD.L   A5,D0
        JSR     JT_mem_move(A6)
L_102ec0:
        MOVE.W  2(A2),D0
        SUBQ.W  #1,D0
        MULS.W  #3,D0
        MOVE.L  D0,(A7)                 | the count's place reused
        MOVE.L  A4,D1
        ADDQ.L  #3,D1
        MOVE.L  A4,D0
        JSR     JT_mem_move(A6)
L_102ed6:
        ADDQ.L  #4,A7
        MOVE.W  (A2),D0
        EXT.L   D0
        MOVE.W  2(A2),D1
        EXT.L   D1
        ADD.L   D1,D0
        SUBQ.L  #1,D0                   | last
        MOVEQ   #3,D1
        JSR     JT_mul32(A6)
L_102eec:
        LEA     -35(A5),A0
        MOVE.L  A0,D1
        LEA     4(A3,D0.L),A0           | colour last
        MOVE.L  A0,D0
        PEA     3.W
        JSR     JT_mem_move(A6)
L_102f00:
        ADDQ.L  #4,A7
        SUBQ.W  #1,8(A2)
        TST.W   8(A2)
        BGE.S   L_102f16
L_102f0c:
        MOVE.W  2(A2),8(A2)
        SUBQ.W  #1,8(A2)
L_102f16:
        ADDQ.L  #4,A7
        MOVEM.L -24(A5),D4-D5/A0/A2-A4
        UNLK    A5
        RTS

| cycle_palette_ranges: each of the four records in turn; an enabled one
| whose timer is 0 steps (mode 1 up; mode 2 turns at either end, a cycle
| completed when back at 0); every record's timer counts the calls and
| wraps at the period, and a completed cycle with a random delay (3) sets
| the timer back by 0-127 calls. D0 = 4. Keeps D4, D5, A0, A2.
L_102f22:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4838(A0),A2
        MOVEQ   #0,D4
        BRA.W   L_102fda
L_102f38:
        CMPI.W  #1,12(A2)
        BNE.S   L_102f9e                | not enabled
L_102f40:
        TST.W   14(A2)
        BNE.S   L_102f9e
L_102f46:
        CMPI.W  #1,4(A2)
        BNE.S   L_102f58
L_102f4e:
        MOVE.L  A2,D1
        MOVEQ   #1,D0
        BSR.W   L_102dfa
L_102f56:
        BRA.S   L_102f9e
L_102f58:
        CMPI.W  #2,4(A2)
        BNE.S   L_102f9e
L_102f60:
        TST.W   8(A2)
        BNE.S   L_102f6e
L_102f66:
        MOVE.W  #1,10(A2)               | at the bottom: up
        BRA.S   L_102f86
L_102f6e:
        MOVE.W  2(A2),D0
        EXT.L   D0
        SUBQ.L  #1,D0
        MOVE.W  8(A2),D1
        EXT.L   D1
        CMP.L   D0,D1
        BNE.S   L_102f86
L_102f80:
        MOVE.W  #2,10(A2)               | at the top: down
L_102f86:
        MOVE.W  10(A2),D0
        EXT.L   D0
        MOVE.L  A2,D1
        BSR.W   L_102dfa
L_102f92:
        TST.W   8(A2)
        BNE.S   L_102f9e
L_102f98:
        MOVE.W  #1,18(A2)
L_102f9e:
        ADDQ.W  #1,14(A2)
        MOVE.W  14(A2),D0
        CMP.W   6(A2),D0
        BLT.S   L_102fd2
L_102fac:
        CLR.W   14(A2)
        CMPI.W  #1,18(A2)
        BNE.S   L_102fd2
L_102fb8:
        CLR.W   18(A2)
        CMPI.W  #3,16(A2)
        BNE.S   L_102fd2
L_102fc4:
        BSR.W   L_108ba2
L_102fc8:
        MOVEQ   #9,D1
        LSR.W   D1,D0
        NEG.W   D0
        MOVE.W  D0,14(A2)               | a delay of 0-127 calls
L_102fd2:
        ADDQ.L  #1,D4
        ADDA.L  #20,A2
L_102fda:
        MOVEQ   #4,D0
        CMP.L   D0,D4
        BLT.W   L_102f38
L_102fe2:
        MOVEM.L -16(A5),D4-D5/A0/A2
        UNLK    A5
        RTS
