| The item screen's fixed icons and its counter text, drawn into the
| screen's picture buffer (the pixel area at +32 of the item screen record,
| whose address is the long at data+0x2C). The progress record is the long
| at +6908 of the game state (data+0x28).

| draw_fixed_item_icons: each of the seven icons whose progress word (from
| +158) is non-zero is copied from the icon sheet (area +112) by its entry
| in the icon table (+226: dx, dy, sx, sy, width, height), its 0 pixels
| leaving the screen as it was. D0 is left 7. Keeps D1, D4, A0, A2, A3.
L_109928:
        LINK    A5,#0
        MOVEM.L D1/D4/A0/A2-A3,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A3
        ADDA.L  #158,A3                 | the first icon's progress word
        MOVEA.L -0x7fd4(A6),A0
        MOVEA.L 226(A0),A2              | the first icon's entry
        MOVEQ   #0,D4
        BRA.W   L_109994
L_10994c:
        TST.W   (A3)
        BEQ.S   L_10998a
L_109950:
        CLR.L   -(A7)                   | key byte 0
        MOVEA.W 2(A2),A0
        MOVE.L  A0,-(A7)                | destination y
        MOVEA.W (A2),A0
        MOVE.L  A0,-(A7)                | destination x
        MOVEA.W 10(A2),A0
        MOVE.L  A0,-(A7)                | height
        MOVEA.W 8(A2),A0
        MOVE.L  A0,-(A7)                | width
        MOVEA.W 6(A2),A0
        MOVE.L  A0,-(A7)                | source y
        MOVEA.W 4(A2),A0
        MOVE.L  A0,-(A7)                | source x
        MOVEQ   #32,D1
        ADD.L   -0x7fd4(A6),D1          | the screen
        MOVEQ   #112,D0
        ADD.L   -0x7fd4(A6),D0          | the icon sheet
        JSR     (L_107478).L            | copy_pixel_rect_keyed
L_109986:
        LEA     28(A7),A7
L_10998a:
        ADDQ.L  #1,D4
        ADDQ.L  #2,A3
        ADDA.L  #12,A2
L_109994:
        MOVEQ   #7,D0
        CMP.L   D4,D0
        BGT.S   L_10994c
L_10999a:
        MOVEM.L -20(A5),D1/D4/A0/A2-A3
        UNLK    A5
        RTS

| draw_item_counter: the module's string at 0x10aea8 (only its first
| character when the counter is non-zero) followed by the counter's decimal
| digits, drawn glyph by glyph from (324, 118) with the digit font (area
| +152, glyph table +222 whose entry for ch is at 8 ch - 384), each glyph
| right after the one before. Two 10-byte buffers on the stack: the text at
| -10, the digits at -20. Keeps D1, D4, D5, A0, A2, A3.
L_1099a4:
        LINK    A5,#-20
        MOVEM.L D1/D4-D5/A0/A2-A3,-(A7)
        MOVEA.L -0x7fd4(A6),A2          | the item screen record
        LEA     -10(A5),A3              | the next character
        MOVE.L  #324,D4                 | x
        LEA     L_10aea8(PC),A0
        MOVE.L  A0,D1
        LEA     -10(A5),A0
        MOVE.L  A0,D0
        JSR     JT_string_copy(A6)
L_1099ca:
        MOVEQ   #5,D0
        MOVE.L  D0,-(A7)                | at most five digits
        MOVEQ   #10,D0
        MOVE.L  D0,-(A7)                | decimal
        LEA     -20(A5),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  314(A0),D0
        EXT.L   D0
        BSR.W   L_10aed4                | int_to_digits
L_1099ea:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        TST.W   314(A0)
        BEQ.S   L_1099fe
L_1099fa:
        CLR.B   -9(A5)                  | only the string's first character
L_1099fe:
        LEA     -20(A5),A0
        MOVE.L  A0,D1
        MOVEQ   #-9,D0
        ADD.L   A5,D0
        JSR     JT_string_append(A6)
L_109a0c:
        BRA.S   L_109a64
L_109a0e:
        MOVE.B  (A3)+,D0
        EXT.W   D0
        EXT.L   D0
        LSL.L   #3,D0
        ADD.L   222(A2),D0
        ADDI.L  #-384,D0
        MOVE.L  D0,D5                   | the glyph
        MOVEQ   #118,D0
        MOVE.L  D0,-(A7)                | y
        MOVE.W  D4,D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | x
        MOVEA.L D5,A0
        MOVE.W  6(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | height
        MOVE.W  4(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | width
        MOVE.W  2(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | source y
        MOVE.W  (A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | source x
        MOVEQ   #32,D1
        ADD.L   A2,D1                   | the screen
        LEA     152(A2),A0
        MOVE.L  A0,D0                   | the digit font
        BSR.W   L_1074fc                | copy_pixel_rect
L_109a5a:
        LEA     24(A7),A7
        MOVEA.L D5,A0
        ADD.W   4(A0),D4                | no spacing pixel
L_109a64:
        TST.B   (A3)
        BNE.S   L_109a0e
L_109a68:
        MOVEM.L -44(A5),D1/D4-D5/A0/A2-A3
        UNLK    A5
        RTS
