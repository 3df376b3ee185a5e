| read_display_config: D0 the video path, D1 the address of the flag that
| the three-character word sets, 8(A5) the address of the flag that is 1
| when the device's entry holds neither word. The device is the text of
| configuration entry 3; its own entry is the line keyed by that name. Each
| word is looked for at every position of the entry. 0, or -1 when the name
| or the entry is missing. D2 the name, D3 the entry, D4 the path, A2 the
| position, A3 the flag +62, A4 the flag +68.
L_113130:
        LINK    A5,#0
        MOVEM.L D2-D4/A0/A2-A4,-(A7)
        MOVE.L  D0,D4
        MOVEA.L D1,A3
        MOVEQ   #1,D1
        MOVEQ   #3,D0
        JSR     JT_text_lookup_number(A6)
        MOVE.L  D0,D2
        BEQ.W   L_11315c
        MOVE.L  D2,D0
        JSR     JT_text_lookup_name(A6)
        MOVE.L  D0,D3
        BNE.W   L_113162
        MOVE.L  D2,D0
        JSR     JT_heap_free(A6)
L_11315c:
        MOVEQ   #-1,D0
        BRA.W   L_1131ea
L_113162:
        MOVEA.L 8(A5),A4                | the flag +68
        MOVEQ   #1,D0
        MOVE.L  D0,(A4)
        MOVEA.L D3,A2
        TST.B   (A2)
        BEQ.W   L_11319a
L_113172:
        LEA     L_114222(PC),A0         | word 1's length
        MOVE.L  A0,D0
        JSR     JT_string_length(A6)
        MOVE.L  D0,-(A7)
        LEA     L_114222+3(PC),A0       | word 1
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_string_compare_n(A6)
        ADDQ.L  #4,A7
        TST.L   D0
        BNE.S   L_113194
        CLR.L   (A4)
        BRA.S   L_11319a
L_113194:
        ADDQ.L  #1,A2
        TST.B   (A2)
        BNE.S   L_113172
L_11319a:
        CLR.L   (A3)
        MOVEA.L D3,A2
        TST.B   (A2)
        BEQ.W   L_1131d4
L_1131a4:
        LEA     L_114222+6(PC),A0       | word 2's length
        MOVE.L  A0,D0
        JSR     JT_string_length(A6)
        MOVE.L  D0,-(A7)
        LEA     L_114222+10(PC),A0      | word 2
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_string_compare_n(A6)
        ADDQ.L  #4,A7
        TST.L   D0
        BNE.S   L_1131ce
        MOVEQ   #1,D0
        MOVE.L  D0,(A3)
        CMP.L   (A4),D0                 | D0 is still 1
        BNE.S   L_1131d4
        CLR.L   (A4)
        BRA.S   L_1131d4
L_1131ce:
        ADDQ.L  #1,A2
        TST.B   (A2)
        BNE.S   L_1131a4
L_1131d4:
        MOVE.L  D2,D0
        JSR     JT_heap_free(A6)
        MOVE.L  D3,D0
        JSR     JT_heap_free(A6)
        MOVE.L  (A4),D1
        MOVE.L  D4,D0
        JSR     JT_drv_dc_nop_19(A6)
        MOVEQ   #0,D0
L_1131ea:
        MOVEM.L -28(A5),D2-D4/A0/A2-A4
        UNLK    A5
        RTS
