| Image rectangles. An image descriptor holds a flags byte (+0; bit 0 set:
| not to be drawn into), a kind byte (+1: kind number in bits 0-3, the
| horizontal code in bits 4-5, the vertical code in bits 6-7), the width
| (+2) and height (+4) in rectangle units, the line length in bytes (+6) and
| the pixels' address (+12). Kind 3 with horizontal code 1 holds 4-bit
| pixels, two to a byte, the left one in the high nibble; every other image
| one byte a pixel. A rectangle is four words {x, y, w, h}; a horizontal or
| vertical code other than 1 counts two units a pixel or a line.
|
| The descriptor's kind is read with the flags byte as one word and masked.
| The flags byte is read with an explicit zero displacement, written as
| words since the assembler would drop it.

| copy_image_rect: D0 = source image, D1 = destination image; stacked sx,
| sy, w, h, dx, dy. The source rectangle R1 (-60) is clipped first and its
| size rules the copy; the destination rectangle R2 (-68) only places it.
| Locals: destination 4-bit flag -36, its phase -40, clip result -44,
| source 4-bit flag -48, its phase -52.
L_117eae:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/A0/A2-A4,-(A7)
        LEA     -36(A7),A7
        MOVEA.L D0,A2                   | source
        MOVEA.L D1,A3                   | destination
        MOVE.W  10(A5),-60(A5)          | R1 := {sx, sy, w, h}
        MOVE.W  14(A5),-58(A5)
        MOVE.W  18(A5),-56(A5)
        MOVE.W  22(A5),-54(A5)
        MOVE.L  A2,D0
        LEA     -60(A5),A0
        MOVE.L  A0,D1
        BSR.W   L_118152                | clip_rect_to_image
L_117ee2:
        MOVE.L  D0,-44(A5)
        MOVEQ   #1,D0
        CMP.L   -44(A5),D0
        BEQ.W   L_11805c                | nothing of it on the source
L_117ef0:
        MOVEQ   #-1,D0
        CMP.L   -44(A5),D0
        BEQ.W   L_11802a
L_117efa:
        MOVEQ   #15,D0
        AND.W   (A2),D0
        CMPI.W  #3,D0
        BNE.S   L_117f12
L_117f04:
        MOVEQ   #0x30,D0
        AND.W   (A2),D0
        CMPI.W  #0x10,D0
        BNE.S   L_117f12
L_117f0e:
        MOVEQ   #1,D0
        BRA.S   L_117f14
L_117f12:
        MOVEQ   #0,D0
L_117f14:
        MOVE.L  D0,-48(A5)              | source 4-bit
        TST.L   -48(A5)
        BEQ.S   L_117f2e
L_117f1e:
        MOVEQ   #1,D0                   | source phase := R1.x & 1
        AND.W   -60(A5),D0
        EXT.L   D0
        MOVE.L  D0,-52(A5)
        ASR.W   -60(A5)                 | R1.x in bytes
L_117f2e:
        SUBQ.L  #8,A0                   | R2, below R1 (the clip keeps A0)
        MOVE.W  26(A5),(A0)             | R2 := {dx, dy, w, h}
        MOVE.W  30(A5),2(A0)
        MOVE.W  18(A5),4(A0)
        MOVE.W  22(A5),6(A0)
        MOVE.L  A3,D0
        MOVE.L  A0,D1
        BSR.W   L_118152                | clip_rect_to_image
L_117f4e:
        MOVE.L  D0,-44(A5)
        MOVEQ   #1,D0
        CMP.L   -44(A5),D0
        BEQ.W   L_11805c
L_117f5c:
        MOVEQ   #-1,D0
        CMP.L   -44(A5),D0
        BEQ.W   L_11802a
L_117f66:
        MOVEQ   #15,D0
        AND.W   (A3),D0
        CMPI.W  #3,D0
        BNE.S   L_117f7e
L_117f70:
        MOVEQ   #0x30,D0
        AND.W   (A3),D0
        CMPI.W  #0x10,D0
        BNE.S   L_117f7e
L_117f7a:
        MOVEQ   #1,D0
        BRA.S   L_117f80
L_117f7e:
        MOVEQ   #0,D0
L_117f80:
        MOVE.L  D0,-36(A5)              | destination 4-bit
        TST.L   -36(A5)
        BEQ.S   L_117f96
L_117f8a:
        MOVEQ   #1,D0                   | destination phase := R2.x & 1
        AND.W   (A0),D0
        EXT.L   D0
        MOVE.L  D0,-40(A5)
        ASR.W   (A0)
L_117f96:
        MOVEQ   #0,D5                   | row
        MOVE.W  -58(A5),D0              | D4 := source line of R1
        MULS.W  6(A2),D0
        MOVE.L  12(A2),D4
        ADD.L   D0,D4
        MOVE.W  -60(A5),D0
        EXT.L   D0
        ADD.L   D0,D4
        MOVE.W  -66(A5),D0              | A4 := destination line of R2
        MULS.W  6(A3),D0
        MOVEA.L 12(A3),A4
        ADDA.L  D0,A4
        MOVE.W  (A0),D0
        EXT.L   D0
        ADDA.L  D0,A4
        BRA.W   L_118050
L_117fc6:
        TST.L   -48(A5)
        BEQ.S   L_11800a
L_117fcc:
        TST.L   -36(A5)
        BEQ.S   L_117ff4
L_117fd2:
        MOVE.L  -52(A5),-(A7)
        MOVE.L  -40(A5),-(A7)
        MOVEA.W -56(A5),A0
        MOVE.L  A0,-(A7)
        MOVE.L  D4,D1
        MOVE.L  A4,D0
        BSR.W   L_11ab6c                | copy_nibbles
L_117fe8:
        LEA     12(A7),A7
L_117fec:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_11802a
L_117ff2:
        BRA.S   L_11803e
L_117ff4:
        MOVE.L  -52(A5),-(A7)
        MOVEA.W -56(A5),A0
        MOVE.L  A0,-(A7)
        MOVE.L  D4,D1
        MOVE.L  A4,D0
        BSR.W   L_11ac96                | copy_nibbles_to_bytes
L_118006:
        ADDQ.L  #8,A7
        BRA.S   L_117fec
L_11800a:
        TST.L   -36(A5)
        BEQ.S   L_11802e
L_118010:
        MOVE.L  -40(A5),-(A7)
        MOVEA.W -56(A5),A0
        MOVE.L  A0,-(A7)
        MOVE.L  D4,D1
        MOVE.L  A4,D0
        BSR.W   L_11ac36                | copy_bytes_to_nibbles
L_118022:
        ADDQ.L  #8,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_11803e
L_11802a:
        MOVEQ   #-1,D0
        BRA.S   L_11805e
L_11802e:
        MOVEA.W -56(A5),A0
        MOVE.L  A0,-(A7)
        MOVE.L  D4,D1
        MOVE.L  A4,D0
        BSR.W   L_11c870                | mem_move
L_11803c:
        ADDQ.L  #4,A7
L_11803e:
        ADDQ.L  #1,D5
        MOVE.W  6(A2),D0
        EXT.L   D0
        ADD.L   D0,D4
        MOVE.W  6(A3),D0
        EXT.L   D0
        ADDA.L  D0,A4
L_118050:
        MOVE.W  -54(A5),D0
        EXT.L   D0
        CMP.L   D5,D0
        BGT.W   L_117fc6
L_11805c:
        MOVEQ   #0,D0
L_11805e:
        LEA     36(A7),A7
        MOVEM.L -24(A5),D4/D5/A0/A2-A4
        UNLK    A5
        RTS

| fill_image_rect: D0 = image, D1 = x; stacked y, w, h, value. The
| rectangle (-48) is clipped, then filled line by line with the value's low
| byte (a 4-bit image: its low nibble). Clip result at -40.
L_11806c:
        LINK    A5,#0
        MOVEM.L D0/D1/D4-D7/A0/A2/A3,-(A7)
        LEA     -12(A7),A7
        MOVEA.L D0,A2                   | image
        MOVE.L  20(A5),D4               | value
        LEA     -48(A5),A0
        MOVE.W  D1,(A0)                 | {x, y, w, h}
        MOVE.W  10(A5),2(A0)
        MOVE.W  14(A5),4(A0)
        MOVE.W  18(A5),6(A0)
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        BSR.W   L_118152                | clip_rect_to_image
L_11809e:
        MOVE.L  D0,-40(A5)
        MOVEQ   #1,D0
        CMP.L   -40(A5),D0
        BEQ.W   L_118142
L_1180ac:
        MOVEQ   #-1,D0
        CMP.L   -40(A5),D0
        BEQ.S   L_118116
L_1180b4:
        MOVEQ   #15,D0
        AND.W   (A2),D0
        CMPI.W  #3,D0
        BNE.S   L_1180cc
L_1180be:
        MOVEQ   #0x30,D0
        AND.W   (A2),D0
        CMPI.W  #0x10,D0
        BNE.S   L_1180cc
L_1180c8:
        MOVEQ   #1,D0
        BRA.S   L_1180ce
L_1180cc:
        MOVEQ   #0,D0
L_1180ce:
        MOVE.L  D0,D5                   | 4-bit
        TST.L   D5
        BEQ.S   L_1180de
L_1180d4:
        MOVE.W  (A0),D6                 | phase := x & 1
        EXT.L   D6
        MOVEQ   #1,D0
        AND.L   D0,D6
        ASR.W   (A0)                    | x in bytes
L_1180de:
        MOVEQ   #0,D7                   | row
        MOVE.W  -46(A5),D0              | A3 := the first line's first byte
        MULS.W  6(A2),D0
        MOVEA.L 12(A2),A3
        ADDA.L  D0,A3
        MOVE.W  (A0),D0
        EXT.L   D0
        ADDA.L  D0,A3
        BRA.S   L_118138
L_1180f6:
        TST.L   D5
        BEQ.S   L_11811a
L_1180fa:
        MOVE.L  D6,-(A7)
        MOVEA.W -44(A5),A0
        MOVE.L  A0,-(A7)
        MOVE.L  D4,D0
        MOVEQ   #0,D1
        MOVE.B  D0,D1
        MOVE.L  A3,D0
        BSR.W   L_11aaa0                | fill_nibbles
L_11810e:
        ADDQ.L  #8,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_11812e
L_118116:
        MOVEQ   #-1,D0
        BRA.S   L_118144
L_11811a:
        MOVEA.W -44(A5),A0
        MOVE.L  A0,-(A7)
        MOVE.L  D4,D0
        MOVEQ   #0,D1
        MOVE.B  D0,D1
        MOVE.L  A3,D0
        BSR.W   L_11ab14                | mem_fill_fast
L_11812c:
        ADDQ.L  #4,A7
L_11812e:
        MOVE.W  6(A2),D0
        EXT.L   D0
        ADDA.L  D0,A3
        ADDQ.L  #1,D7
L_118138:
        MOVE.W  -42(A5),D0
        EXT.L   D0
        CMP.L   D7,D0
        BGT.S   L_1180f6
L_118142:
        MOVEQ   #0,D0
L_118144:
        LEA     12(A7),A7
        MOVEM.L -28(A5),D4-D7/A0/A2/A3
        UNLK    A5
        RTS

| clip_rect_to_image: D0 = image, D1 = rectangle, clipped in place and
| turned into pixels and lines. 0: done; 1: nothing of it lies on the
| image; -1 and errno 0x2A01: no image or rectangle, or an image not to be
| drawn into.
L_118152:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/A2/A3,-(A7)
        MOVEA.L D0,A2                   | image
        MOVEA.L D1,A3                   | rectangle
        TST.L   D0
        BEQ.S   L_11818c
L_118162:
        TST.L   D1
        BEQ.S   L_11818c
L_118166:
        MOVEQ   #0,D4
        MOVE.W  (A2),D4
        MOVEQ   #15,D0
        AND.L   D0,D4                   | kind number
        MOVEQ   #6,D0
        CMP.L   D0,D4
        BEQ.S   L_11818c
L_118174:
        MOVEQ   #7,D0
        CMP.L   D0,D4
        BEQ.S   L_11818c
L_11817a:
        .word   0x102a, 0x0000          | MOVE.B 0(A2),D0: the flags byte
        EXT.W   D0
        EXT.L   D0
        ANDI.L  #1,D0
        BEQ.W   L_11819a
L_11818c:
        MOVE.L  #0x2a01,-0x7ff4(A6)     | errno
        MOVEQ   #-1,D0
        BRA.W   L_118256
L_11819a:
        TST.W   (A3)
        BGE.S   L_1181a0
L_11819e:
        CLR.W   (A3)
L_1181a0:
        TST.W   2(A3)
        BGE.S   L_1181aa
L_1181a6:
        CLR.W   2(A3)
L_1181aa:
        MOVE.W  (A3),D0
        CMP.W   2(A2),D0
        BGE.S   L_1181bc
L_1181b2:
        MOVE.W  2(A3),D0
        CMP.W   4(A2),D0
        BLT.S   L_1181c2
L_1181bc:
        MOVEQ   #1,D0
        BRA.W   L_118256
L_1181c2:
        TST.W   4(A3)
        BEQ.S   L_1181de
L_1181c8:
        MOVE.W  (A3),D0                 | x + w against the width
        EXT.L   D0
        MOVE.W  4(A3),D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.W  2(A2),D1
        EXT.L   D1
        CMP.L   D1,D0
        BLE.S   L_1181e8
L_1181de:
        MOVE.W  2(A2),D0                | w := width - x
        SUB.W   (A3),D0
        MOVE.W  D0,4(A3)
L_1181e8:
        TST.W   6(A3)
        BEQ.S   L_118206
L_1181ee:
        MOVE.W  2(A3),D0                | y + h against the height
        EXT.L   D0
        MOVE.W  6(A3),D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.W  4(A2),D1
        EXT.L   D1
        CMP.L   D1,D0
        BLE.S   L_118212
L_118206:
        MOVE.W  4(A2),D0                | h := height - y
        SUB.W   2(A3),D0
        MOVE.W  D0,6(A3)
L_118212:
        MOVEQ   #0x30,D0
        AND.W   (A2),D0
        CMPI.W  #0x10,D0
        BEQ.S   L_118230
L_11821c:
        MOVE.W  (A3),D0                 | two units a pixel
        ASR.W   #1,D0
        MOVE.W  D0,(A3)
        MOVE.W  4(A3),D0
        EXT.L   D0
        ADDQ.L  #1,D0
        ASR.L   #1,D0
        MOVE.W  D0,4(A3)
L_118230:
        MOVE.W  #0xc0,D0
        AND.W   (A2),D0
        CMPI.W  #0x40,D0
        BEQ.S   L_118254
L_11823c:
        MOVE.W  2(A3),D0                | two units a line
        ASR.W   #1,D0
        MOVE.W  D0,2(A3)
        MOVE.W  6(A3),D0
        EXT.L   D0
        ADDQ.L  #1,D0
        ASR.L   #1,D0
        MOVE.W  D0,6(A3)
L_118254:
        MOVEQ   #0,D0
L_118256:
        MOVEM.L -12(A5),D4/A2/A3
        UNLK    A5
        RTS
