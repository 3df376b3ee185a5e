| The status display: up to 14 health icons in two rows of seven (one per
| 20 points of the maximum hit points, each showing 0, 1 or 2 halves of 10
| points), a three-digit counter and an emblem, each a 60-byte display
| object of the timer list (GameState+178). GameState is the long at
| data+0x28, read afresh for every access.

| setup_health_icons: every linked icon out of the list, then the count
| (maximum hit points / 20, toward zero) stored at +7850 and that many icons
| appended; D0 = the count. Keeps D1, D4, A0, A2.
L_102fec:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEQ   #0,D4
        MOVE.L  #7002,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A2                   | icon 0
        BRA.S   L_103020
L_103004:
        CMPI.W  #1,(A2)
        BNE.S   L_103018                | not linked
L_10300a:
        MOVE.L  A2,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_remove(A6)
L_103018:
        ADDQ.L  #1,D4
        ADDA.L  #60,A2
L_103020:
        MOVEQ   #14,D0
        CMP.L   D0,D4
        BLT.S   L_103004
L_103026:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5106(A0),D0             | maximum hit points
        EXT.L   D0
        DIVS.W  #20,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D0,7850(A0)             | the icon count, not bounded
        MOVEQ   #0,D4
        MOVE.L  #7002,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A2
        BRA.S   L_103062
L_10304c:
        MOVE.L  A2,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_append(A6)
L_10305a:
        ADDQ.L  #1,D4
        ADDA.L  #60,A2
L_103062:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  7850(A0),D0
        EXT.L   D0
        CMP.L   D0,D4
        BLT.S   L_10304c
L_103070:
        MOVEM.L -16(A5),D1/D4/A0/A2
        UNLK    A5
        RTS

| update_health_icons: the linked icons emptied, then filled from icon 0 a
| half per 10 of the player's hit points, two halves an icon, a remainder
| below 10 dropped, but 1-9 points show one half. Keeps D4-D6, A0, A2.
L_10307a:
        LINK    A5,#0
        MOVEM.L D0/D4-D6/A0/A2,-(A7)
        MOVEQ   #0,D5                   | icon number
        MOVE.L  #7002,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0             | the player
        MOVE.W  34(A0),D6               | hit points
        MOVEQ   #0,D4
        BRA.S   L_1030ac
L_1030a0:
        CLR.W   38(A2)
        ADDQ.L  #1,D4
        ADDA.L  #60,A2
L_1030ac:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  7850(A0),D0
        EXT.L   D0
        CMP.L   D0,D4
        BLT.S   L_1030a0
L_1030ba:
        MOVE.L  #7002,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A2
        BRA.S   L_1030f4
L_1030c8:
        ADDQ.W  #1,38(A2)               | a half more
        CMPI.W  #2,38(A2)
        BLE.S   L_1030f0
L_1030d4:
        MOVE.W  #2,38(A2)               | full: the half goes to the next icon
        ADDA.L  #60,A2
        ADDQ.W  #1,38(A2)
        ADDQ.W  #1,D5
        MOVEA.L -0x7fd8(A6),A0
        CMP.W   7850(A0),D5
        BGT.S   L_1030fa
L_1030f0:
        SUBI.W  #10,D6
L_1030f4:
        CMPI.W  #10,D6
        BGE.S   L_1030c8
L_1030fa:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        TST.W   34(A0)
        BLE.S   L_10311c
L_103108:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        CMPI.W  #10,34(A0)
        BGE.S   L_10311c
L_103118:
        ADDQ.W  #1,38(A2)               | 1-9 points: one half in icon 0
L_10311c:
        MOVEM.L -20(A5),D4-D6/A0/A2
        UNLK    A5
        RTS

| draw_icon_sprite: D1 = plane offset; 8(A5) the sprite index (low word),
| 12(A5) the plane buffer. Copies sprite n of the icon block there. Keeps
| D4, D5, A0, A2, A3. Frame: D0 -28(A5), D1 -24(A5).
L_103126:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A3,-(A7)
        LEA     -22(A7),A7              | the blit's parameters
        MOVE.L  -24(A5),D0
        ADD.L   12(A5),D0
        MOVE.L  D0,4(A7)                | destination: offset + buffer
        MOVE.W  10(A5),D4
        EXT.L   D4                      | sprite index
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 7842(A0),A2               | the icon sprites
        MOVEA.L 4(A2),A3
        MOVE.L  D4,D5
        ADD.L   D5,D5
        ADD.L   D5,D5
        MOVE.L  0(A3,D5.L),(A7)         | its run list
        LEA     (A7),A0
        MOVE.L  A0,D0
        JSR     JT_blit_runs_copy(A6)
L_103162:
        LEA     22(A7),A7
        MOVEM.L -20(A5),D4-D5/A0/A2-A3
        UNLK    A5
        RTS
| erase_digit_sprite: as draw_icon_sprite, the shape of digit n painted over
| in colour 0.
L_103170:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A3,-(A7)
        LEA     -22(A7),A7              | the blit's parameters
        MOVE.L  -24(A5),D0
        ADD.L   12(A5),D0
        MOVE.L  D0,4(A7)                | destination: offset + buffer
        MOVE.W  10(A5),D4
        EXT.L   D4                      | sprite index
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 7846(A0),A2               | the digit sprites
        MOVEA.L 4(A2),A3
        MOVE.L  D4,D5
        ADD.L   D5,D5
        ADD.L   D5,D5
        MOVE.L  0(A3,D5.L),(A7)         | its run list
        CLR.L   8(A7)                   | painted in colour 0
        LEA     (A7),A0
        MOVE.L  A0,D0
        JSR     JT_blit_runs_fill(A6)
L_1031b0:
        LEA     22(A7),A7
        MOVEM.L -20(A5),D4-D5/A0/A2-A3
        UNLK    A5
        RTS
| draw_digit_sprite: as draw_icon_sprite, from the digit block.
L_1031be:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A3,-(A7)
        LEA     -22(A7),A7              | the blit's parameters
        MOVE.L  -24(A5),D0
        ADD.L   12(A5),D0
        MOVE.L  D0,4(A7)                | destination: offset + buffer
        MOVE.W  10(A5),D4
        EXT.L   D4                      | sprite index
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 7846(A0),A2               | the digit sprites
        MOVEA.L 4(A2),A3
        MOVE.L  D4,D5
        ADD.L   D5,D5
        ADD.L   D5,D5
        MOVE.L  0(A3,D5.L),(A7)         | its run list
        LEA     (A7),A0
        MOVE.L  A0,D0
        JSR     JT_blit_runs_copy(A6)
L_1031fa:
        LEA     22(A7),A7
        MOVEM.L -20(A5),D4-D5/A0/A2-A3
        UNLK    A5
        RTS
| setup_status_display: the sprite blocks and two loaded blocks relocated,
| then the 14 icons (line 24, then 38 from icon 7; columns from 236 by 16),
| the three digits (line 24, columns 48, 60, 72) and the emblem (line 26,
| column 36) made display objects, none linked. Keeps D1, D2, D4-D7, A0, A2.
L_103208:
        LINK    A5,#0
        MOVEM.L D0-D2/D4-D7/A0/A2,-(A7)
        MOVEQ   #24,D5                  | line
        MOVE.L  #236,D6                 | column
        MOVEQ   #0,D7                   | second row
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  7842(A0),D0
        JSR     JT_relocate_offset_table(A6)
L_103226:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  7846(A0),D0
        JSR     JT_relocate_offset_table(A6)
L_103232:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5110(A0),D0
        JSR     JT_relocate_offset_table(A6)
L_10323e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5624(A0),D0
        JSR     JT_relocate_offset_table(A6)
L_10324a:
        MOVEQ   #0,D4
        MOVE.L  #7002,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A2
        BRA.S   L_1032ae
L_10325a:
        MOVE.L  A2,-(A7)
        PEA     3.W                     | class word
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        LEA     L_103126(PC),A0         | draw_icon_sprite
        MOVE.L  A0,D0
        JSR     JT_init_list_object(A6)
L_103276:
        LEA     28(A7),A7
        MOVEQ   #7,D0
        CMP.L   D0,D4
        BLT.S   L_103290
L_103280:
        TST.L   D7
        BNE.S   L_103290
L_103284:
        MOVE.L  #236,D6                 | the second row
        MOVEQ   #1,D7
        MOVEQ   #14,D0
        ADD.L   D0,D5
L_103290:
        MOVE.L  D5,D0
        MOVE.L  #384,D1
        JSR     JT_mul32(A6)
L_10329c:
        ADD.L   D6,D0
        MOVE.L  D0,2(A2)                | plane offset
        ADDQ.L  #1,D4
        MOVEQ   #16,D0
        ADD.L   D0,D6
        ADDA.L  #60,A2
L_1032ae:
        MOVEQ   #14,D0
        CMP.L   D0,D4
        BLT.S   L_10325a
L_1032b4:
        MOVEQ   #0,D4
        BRA.S   L_10331e
L_1032b8:
        MOVE.L  D4,D0
        MOVEQ   #60,D1
        JSR     JT_mul32(A6)
L_1032c0:
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  D0,A0
        PEA     7912(A0)                | digit D4
        PEA     3.W
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        LEA     L_1031be(PC),A0         | draw_digit_sprite
        MOVE.L  A0,D0
        JSR     JT_init_list_object(A6)
L_1032e4:
        LEA     28(A7),A7
        MOVE.L  D4,D0
        MOVEQ   #12,D1
        JSR     JT_mul32(A6)
L_1032f0:
        MOVE.L  D0,D2
        ADDI.L  #9264,D2                | line 24, column 48 + 12 x D4
        MOVE.L  D4,D0
        MOVEQ   #60,D1
        JSR     JT_mul32(A6)
L_103300:
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  D0,A0
        MOVE.L  D2,7914(A0)
        MOVE.L  D4,D0
        MOVEQ   #60,D1
        JSR     JT_mul32(A6)
L_103312:
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  D0,A0
        CLR.W   7950(A0)
        ADDQ.L  #1,D4
L_10331e:
        MOVEQ   #3,D0
        CMP.L   D0,D4
        BLT.S   L_1032b8
L_103324:
        MOVEA.L -0x7fd8(A6),A0
        PEA     7852(A0)                | the emblem
        PEA     3.W
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        LEA     L_103126(PC),A0
        MOVE.L  A0,D0
        JSR     JT_init_list_object(A6)
L_103346:
        LEA     28(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #0x2724,7854(A0)        | line 26, column 36
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #3,7890(A0)             | sprite 3
        MOVEM.L -32(A5),D1-D2/D4-D7/A0/A2
        UNLK    A5
        RTS

| update_number_display: the counter (GameState+5108) stored back within
| 0..999 and shown in the three digits with leading zeros; every digit gets
| the erase routine; the progress record's words +144 (counter non-zero)
| and +268 (the counter). Keeps D1, D4, D5, A0-A2. Frame: D0 -28(A5),
| D1 -24(A5); the digits' text at -34(A5), written from -33(A5).
L_10336a:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0-A2,-(A7)
        SUBQ.L  #6,A7
        MOVE.L  #7912,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A2                   | digit 0
        MOVEQ   #0,D5
        MOVEA.L -0x7fd8(A6),A0
        CMPI.W  #999,5108(A0)
        BLE.S   L_103398
L_10338e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #999,5108(A0)
L_103398:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5108(A0)
        BGE.S   L_1033aa
L_1033a2:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5108(A0)
L_1033aa:
        PEA     5.W                     | bytes cleared
        PEA     10.W                    | radix
        LEA     -33(A5),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5108(A0),D0
        EXT.L   D0
        BSR.W   L_10aed4                | int_to_digits
L_1033c6:
        ADDQ.L  #8,A7
        MOVEQ   #0,D4
        BRA.S   L_1033e0
L_1033cc:
        CLR.W   38(A2)                  | a leading zero
        LEA     L_103170(PC),A0         | erase_digit_sprite
        MOVE.L  A0,22(A2)
        ADDQ.L  #1,D4
        ADDA.L  #60,A2
L_1033e0:
        LEA     -33(A5),A0
        MOVE.L  A0,D0
        JSR     JT_string_length(A6)
L_1033ea:
        MOVEQ   #3,D1
        SUB.L   D0,D1
        CMP.L   D1,D4
        BLT.S   L_1033cc
L_1033f2:
        LEA     -33(A5),A0
        MOVE.L  A0,D0
        JSR     JT_string_length(A6)
L_1033fc:
        MOVEQ   #3,D1
        SUB.L   D0,D1
        MOVE.L  D1,D4
        BRA.S   L_103428
L_103404:
        LEA     -33(A5),A0
        MOVEQ   #0,D0
        MOVE.B  0(A0,D5.L),D0
        SUBI.W  #0x30,D0                | the character less '0'
        MOVE.W  D0,38(A2)
        LEA     L_103170(PC),A1
        MOVE.L  A1,22(A2)
        ADDQ.L  #1,D4
        ADDQ.L  #1,D5
        ADDA.L  #60,A2
L_103428:
        MOVEQ   #3,D0
        CMP.L   D0,D4
        BLT.S   L_103404
L_10342e:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5108(A0)
        BEQ.S   L_103448
L_103438:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A1             | progress record
        MOVE.W  #1,144(A1)
        BRA.S   L_103454
L_103448:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A1
        CLR.W   144(A1)
L_103454:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5108(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A1
        MOVE.W  D0,268(A1)
        MOVEM.L -24(A5),D1/D4-D5/A0-A2
        UNLK    A5
        RTS
