| Pixel rectangles and glyph strings on byte-per-pixel areas. An area
| descriptor holds the address of pixel (0, 0) at +4 and the bytes per line
| at +14 (a word); pixel (x, y) is at +4 + x + y * (+14), the product a
| signed 16-bit one. Coordinates, sizes and counts are the low words of
| their longs. Nothing is clipped: callers keep rectangles inside their
| areas. A line count is compared unsigned, so a height of 0 copies nothing.

| copy_pixel_rect_keyed: D0 = source area, D1 = destination area; stacked
| sx, sy, width, height, dx, dy, key. Each line goes through
| copy_bytes_transparent, which leaves the destination byte under a key
| byte; its result is not looked at. D0 = the height. Keeps D4-D7, A0,
| A2-A4.
L_107478:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0/A2-A4,-(A7)
        MOVEA.L -40(A5),A0              | source area
        MOVE.W  14(A5),D0
        MULS.W  14(A0),D0
        MOVEA.L -40(A5),A0
        MOVEA.L 4(A0),A2
        ADDA.L  D0,A2
        MOVE.W  10(A5),D0
        EXT.L   D0
        ADDA.L  D0,A2                   | source line
        MOVEA.L -36(A5),A4              | destination area
        MOVE.W  30(A5),D0
        MULS.W  14(A4),D0
        MOVEA.L 4(A4),A3
        ADDA.L  D0,A3
        MOVE.W  26(A5),D0
        EXT.L   D0
        ADDA.L  D0,A3                   | destination line
        MOVEQ   #0,D4                   | row
        BRA.S   L_1074e8
L_1074bc:
        MOVE.B  35(A5),D0               | the key, sign-extended
        EXT.W   D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.W 18(A5),A0
        MOVE.L  A0,-(A7)
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_copy_bytes_transparent(A6)
L_1074d4:
        ADDQ.L  #8,A7
        ADDQ.L  #1,D4
        MOVEA.L -40(A5),A0
        MOVEA.W 14(A0),A0
        ADDA.L  A0,A2
        MOVEA.W 14(A4),A0
        ADDA.L  A0,A3
L_1074e8:
        MOVE.W  22(A5),D0
        EXT.L   D0
        CMP.L   D4,D0
        BHI.S   L_1074bc
L_1074f2:
        MOVEM.L -32(A5),D4-D7/A0/A2-A4
        UNLK    A5
        RTS

| copy_pixel_rect: as copy_pixel_rect_keyed without the key, each line by
| mem_move, so that overlapping lines copy as they were. D0 = the height.
| Keeps D4, A0, A2, A3.
L_1074fc:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A3,-(A7)
        MOVEA.L -24(A5),A0              | source area
        MOVE.W  14(A5),D0
        MULS.W  14(A0),D0
        MOVEA.L -24(A5),A0
        MOVEA.L 4(A0),A2
        ADDA.L  D0,A2
        MOVE.W  10(A5),D0
        EXT.L   D0
        ADDA.L  D0,A2                   | source line
        MOVEA.L -20(A5),A0              | destination area
        MOVE.W  30(A5),D0
        MULS.W  14(A0),D0
        MOVEA.L -20(A5),A0
        MOVEA.L 4(A0),A3
        ADDA.L  D0,A3
        MOVE.W  26(A5),D0
        EXT.L   D0
        ADDA.L  D0,A3                   | destination line
        MOVEQ   #0,D4                   | row
        BRA.S   L_10756c
L_107544:
        MOVEA.W 18(A5),A0
        MOVE.L  A0,-(A7)
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_mem_move(A6)
L_107552:
        LEA     4(A7),A7
        ADDQ.L  #1,D4
        MOVEA.L -24(A5),A0
        MOVEA.W 14(A0),A0
        ADDA.L  A0,A2
        MOVEA.L -20(A5),A0
        MOVEA.W 14(A0),A0
        ADDA.L  A0,A3
L_10756c:
        MOVE.W  22(A5),D0
        EXT.L   D0
        CMP.L   D4,D0
        BHI.S   L_107544
L_107576:
        MOVEM.L -16(A5),D4/A0/A2-A3
        UNLK    A5
        RTS

| fill_pixel_rect: D0 = area, D1 = x; stacked y, width, height, fill
| byte. Each line by mem_fill. D0 = the height. Keeps D4, A0, A2.
L_107580:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L -20(A5),A0
        MOVE.W  10(A5),D0
        MULS.W  14(A0),D0
        MOVEA.L 4(A0),A2
        ADDA.L  D0,A2
        MOVE.W  -14(A5),D0              | x, the low word of D1
        EXT.L   D0
        ADDA.L  D0,A2                   | first line
        MOVEQ   #0,D4                   | row
        BRA.W   L_1075ca
L_1075a8:
        MOVE.W  14(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #0,D1
        MOVE.B  23(A5),D1               | the fill byte
        MOVE.L  A2,D0
        JSR     JT_mem_fill(A6)
L_1075bc:
        ADDQ.L  #4,A7
        ADDQ.L  #1,D4
        MOVEA.L -20(A5),A0
        MOVEA.W 14(A0),A0
        ADDA.L  A0,A2
L_1075ca:
        MOVE.W  18(A5),D0
        EXT.L   D0
        CMP.L   D4,D0
        BHI.S   L_1075a8
L_1075d4:
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| A character's glyph: the 8-byte entry {x, y, width, height} in the font's
| area, entry ch - 55 of the table for the signed byte ch.

| draw_glyph_string: D0 = string, D1 = x of the first glyph; stacked y,
| font area, destination area, font table. Each glyph copied by
| copy_pixel_rect at x, then x moves on by its width + 1 (a word, kept in
| the low word of the saved D1). Keeps A0, A2, A3.
L_1075de:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        BRA.S   L_10763a
L_1075ea:
        MOVE.B  (A2),D0
        EXT.W   D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L 20(A5),A3
        ADDA.L  D0,A3
        LEA     -440(A3),A3             | the glyph
        MOVEA.W 10(A5),A0               | y
        MOVE.L  A0,-(A7)
        MOVEA.W -14(A5),A0              | x
        MOVE.L  A0,-(A7)
        MOVEA.W 6(A3),A0
        MOVE.L  A0,-(A7)
        MOVEA.W 4(A3),A0
        MOVE.L  A0,-(A7)
        MOVEA.W 2(A3),A0
        MOVE.L  A0,-(A7)
        MOVEA.W (A3),A0
        MOVE.L  A0,-(A7)
        MOVE.L  16(A5),D1
        MOVE.L  12(A5),D0
        BSR.W   L_1074fc                | copy_pixel_rect
L_10762a:
        LEA     24(A7),A7
        MOVE.W  4(A3),D0
        ADDQ.W  #1,D0
        ADD.W   D0,-14(A5)
        ADDQ.L  #1,A2
L_10763a:
        TST.B   (A2)
        BNE.S   L_1075ea
L_10763e:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| measure_glyph_string: D0 = string, D1 = font table. D0 = the sum of
| (width + 1) over the glyphs, so one trailing pixel of spacing is
| counted. Keeps D1, D4, A2, A3.
L_107648:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2-A3,-(A7)
        MOVEQ   #0,D4
        MOVEA.L D0,A2
        BRA.S   L_107674
L_107656:
        MOVE.B  (A2),D0
        EXT.W   D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -16(A5),A3
        ADDA.L  D0,A3
        LEA     -440(A3),A3
        MOVE.W  4(A3),D0
        EXT.L   D0
        ADD.L   D0,D4
        ADDQ.L  #1,D4
        ADDQ.L  #1,A2
L_107674:
        TST.B   (A2)
        BNE.S   L_107656
L_107678:
        MOVE.L  D4,D0
        MOVEM.L -12(A5),D4/A2-A3
        UNLK    A5
        RTS
