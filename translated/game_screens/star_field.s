| The star field and the colour ramp of the exit and choice screens. Stars
| are 18-byte records, 75 of them at the long GameState+9964: x +0 and y +2
| in eighths of a pixel, the pixel drawn last +4, velocity +8/+10, colour
| +12 (its low byte is drawn), life +14, age +16. They are drawn into the
| byte buffer at GameState+4038, 384 bytes a line, inside columns 4-379
| and lines 4-235. The ramp is 29 RGB triples at the long data+0x1E,
| rotated into CLUT entries 0-28 by the word data+0x0C54.

| init_star: D0 = star. Velocity from two random values (-32..31 each, an
| x of 0 made 1), placed at the centre and advanced 6-37 steps at once, a
| colour 1-4 and a life 0-63. D0 = the last random value >> 10. Keeps D1,
| D4, D5, A0, A2.
L_103472:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2,-(A7)
        MOVEA.L D0,A2
        BSR.W   L_108ba2
L_103480:
        MOVEQ   #11,D1
        ASR.L   D1,D0
        ADDQ.L  #6,D0
        MOVE.L  D0,D5                   | steps taken at once
        CLR.W   8(A2)
        CLR.W   10(A2)
        BSR.W   L_108ba2
L_103494:
        MOVEQ   #10,D1
        ASR.L   D1,D0
        MOVEQ   #32,D1
        SUB.L   D1,D0
        MOVE.W  D0,8(A2)
        BSR.W   L_108ba2
L_1034a4:
        MOVEQ   #10,D1
        ASR.L   D1,D0
        MOVEQ   #32,D1
        SUB.L   D1,D0
        MOVE.W  D0,10(A2)
        TST.W   8(A2)
        BNE.S   L_1034ba
L_1034b6:
        ADDQ.W  #1,8(A2)                | never still across
L_1034ba:
        MOVE.W  #0x0600,(A2)            | column 192
        MOVE.W  #0x03c0,2(A2)           | line 120
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),4(A2)
        MOVEQ   #0,D4
        BRA.S   L_1034e2
L_1034d2:
        MOVE.W  8(A2),D0
        ADD.W   D0,(A2)
        MOVE.W  10(A2),D0
        ADD.W   D0,2(A2)
        ADDQ.L  #1,D4
L_1034e2:
        CMP.L   D5,D4
        BLT.S   L_1034d2
L_1034e6:
        BSR.W   L_108ba2
L_1034ea:
        MOVEQ   #14,D1
        ASR.L   D1,D0
        ADDQ.L  #1,D0
        MOVE.W  D0,12(A2)
        CLR.W   16(A2)
        BSR.W   L_108ba2
L_1034fc:
        MOVEQ   #10,D1
        ASR.L   D1,D0
        MOVE.W  D0,14(A2)
        MOVEM.L -20(A5),D1/D4-D5/A0/A2
        UNLK    A5
        RTS

| step_star: D0 = star. The last pixel erased; at the end of its life the
| speed doubles and the life halves; one step; drawn inside the area, else
| restarted (and not drawn until its next step). D0 = the pixel's address
| or what init_star left. Keeps D1, D4, D5, A0, A2.
L_10350e:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 4(A2),A0
        CLR.B   (A0)
        ADDQ.W  #1,16(A2)
        MOVE.W  16(A2),D0
        CMP.W   14(A2),D0
        BLT.S   L_10354a
L_10352c:
        CLR.W   16(A2)
        MOVE.W  8(A2),D0
        ADD.W   D0,8(A2)
        MOVE.W  10(A2),D0
        ADD.W   D0,10(A2)
        MOVE.W  14(A2),D0
        ASR.W   #1,D0
        MOVE.W  D0,14(A2)
L_10354a:
        MOVE.W  (A2),D0
        ADD.W   8(A2),D0
        MOVE.W  D0,(A2)
        MOVE.W  10(A2),D0
        ADD.W   D0,2(A2)
        MOVE.W  (A2),D4
        ASR.W   #3,D4                   | column
        MOVE.W  2(A2),D5
        ASR.W   #3,D5                   | line
        CMPI.W  #4,D4
        BLT.W   L_10357e
L_10356c:
        CMPI.W  #380,D4
        BGE.S   L_10357e
L_103572:
        CMPI.W  #4,D5
        BLT.S   L_10357e
L_103578:
        CMPI.W  #236,D5
        BLT.S   L_103586
L_10357e:
        MOVE.L  A2,D0
        BSR.W   L_103472
L_103584:
        BRA.S   L_1035a8
L_103586:
        MOVE.W  D5,D0
        EXT.L   D0
        MULS.W  #384,D0
        MOVE.W  D4,D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   4038(A0),D0
        MOVE.L  D0,4(A2)
        MOVEA.L 4(A2),A0
        MOVE.B  13(A2),(A0)
L_1035a8:
        MOVEM.L -20(A5),D1/D4-D5/A0/A2
        UNLK    A5
        RTS

| step_all_stars: step_star on the 75 records in address order. D0 = 75.
| Keeps D4, A0, A2.
L_1035b2:
        LINK    A5,#0
        MOVEM.L D0/D4/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 9964(A0),A2
        MOVEQ   #0,D4
        BRA.S   L_1035d4
L_1035c6:
        MOVE.L  A2,D0
        BSR.W   L_10350e
L_1035cc:
        ADDQ.L  #1,D4
        ADDA.L  #18,A2
L_1035d4:
        MOVEQ   #75,D0
        CMP.L   D4,D0
        BGT.S   L_1035c6
L_1035da:
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| init_all_stars: init_star on the 75 records in address order. D0 = 75.
| Keeps D4, A0, A2.
L_1035e4:
        LINK    A5,#0
        MOVEM.L D0/D4/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 9964(A0),A2
        MOVEQ   #0,D4
        BRA.S   L_103606
L_1035f8:
        MOVE.L  A2,D0
        BSR.W   L_103472
L_1035fe:
        ADDQ.L  #1,D4
        ADDA.L  #18,A2
L_103606:
        MOVEQ   #75,D0
        CMP.L   D4,D0
        BGT.S   L_1035f8
L_10360c:
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| build_colour_ramp: 29 triples (15k, 15k, 239), k from 14 down to 1 and
| then from 0 up to 14: light to dark and back. D0 = 15. Keeps D1, D4, A2.
L_103616:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2,-(A7)
        MOVEA.L -0x7fe2(A6),A2
        MOVEQ   #14,D4
        BRA.S   L_103646
L_103626:
        MOVE.L  D4,D0
        MOVEQ   #15,D1
        JSR     JT_mul32(A6)
L_10362e:
        MOVE.B  D0,(A2)
        MOVE.L  D4,D0
        MOVEQ   #15,D1
        JSR     JT_mul32(A6)
L_103638:
        MOVE.B  D0,1(A2)
        MOVE.B  #0xef,2(A2)
        SUBQ.L  #1,D4
        ADDQ.L  #3,A2
L_103646:
        TST.L   D4
        BGT.S   L_103626
L_10364a:
        MOVEQ   #0,D4
        BRA.S   L_10366e
L_10364e:
        MOVE.L  D4,D0
        MOVEQ   #15,D1
        JSR     JT_mul32(A6)
L_103656:
        MOVE.B  D0,(A2)
        MOVE.L  D4,D0
        MOVEQ   #15,D1
        JSR     JT_mul32(A6)
L_103660:
        MOVE.B  D0,1(A2)
        MOVE.B  #0xef,2(A2)
        ADDQ.L  #1,D4
        ADDQ.L  #3,A2
L_10366e:
        MOVEQ   #15,D0
        CMP.L   D0,D4
        BLT.S   L_10364e
L_103674:
        MOVEM.L -12(A5),D1/D4/A2
        UNLK    A5
        RTS

| rotate_colour_ramp: the rotation n steps on (0-29, wrapping after 29);
| CLUT entries 0 to n - 1 get ramp entries 29 - n to 28 and entries n to
| 28 get ramp entries 0 to 28 - n, two loads through the current display
| tables (a count of 0 is loaded all the same). D0 = the second load's
| result. Keeps D1, A0.
L_10367e:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        ADDQ.W  #1,-0x73ac(A6)
        CMPI.W  #29,-0x73ac(A6)
        BLE.S   L_103696
L_103692:
        CLR.W   -0x73ac(A6)
L_103696:
        MOVE.W  -0x73ac(A6),D0
        EXT.L   D0
        MOVEQ   #29,D1
        SUB.L   D0,D1
        MOVEQ   #3,D0
        JSR     JT_mul32(A6)
L_1036a6:
        ADD.L   -0x7fe2(A6),D0
        MOVE.L  D0,-(A7)                | ramp entry 29 - n
        MOVE.W  -0x73ac(A6),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | count n
        CLR.L   -(A7)                   | from entry 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        BSR.W   L_102672
L_1036ea:
        LEA     16(A7),A7
        MOVE.L  -0x7fe2(A6),-(A7)       | ramp entry 0
        MOVEQ   #29,D0
        SUB.W   -0x73ac(A6),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | count 29 - n
        MOVE.W  -0x73ac(A6),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | from entry n
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        BSR.W   L_102672
L_103738:
        LEA     16(A7),A7
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS
