| The reader of the configuration file: numbered text lines
| "number:name:parameters" ended by CR, read with I$ReadLn into the one line
| buffer at A6-0x793a. Lookups by number (the name field) and by name (the
| parameter text, compared without case) return heap copies; on them stand
| the revision of entry 0 and the display standard of entry 3 or 8. The
| file's name (its address at A6-0x6a38) and the pattern texts are the
| module's data. Library convention; a frame on A5 with D0 (and D1) saved
| beside the other registers but not restored.

| read_display_mode (selector, mode word, rate word, width word, height
| word): 0, or -1 with errno 0x2a01 (a null word address) or 0x2b05 (no
| known standard), or -1 without a parameter text. Locals: the result at
| -28(A5), the name of entry 8 at -32(A5) = (A7). A2 = the name of entry 3,
| A3 = the parameter text.
L_11ad22:
        LINK    A5,#0
        MOVEM.L D0/D1/A0/A2-A4,-(A7)
        SUBQ.L  #8,A7
        TST.L   -20(A5)                 | the mode word's address
        BEQ.S   L_11ad44
L_11ad32:
        TST.L   8(A5)                   | the rate word's
        BEQ.S   L_11ad44
L_11ad38:
        TST.L   12(A5)                  | the width word's
        BEQ.S   L_11ad44
L_11ad3e:
        TST.L   16(A5)                  | the height word's
        BNE.S   L_11ad4e
L_11ad44:
        MOVE.L  #0x2a01,-0x7ff4(A6)     | errno: a null argument
        BRA.S   L_11ad96
L_11ad4e:
        TST.L   -24(A5)                 | the selector
        BPL.S   L_11ad5e
L_11ad54:
        MOVEQ   #0,D0
        BSR.W   L_11ae66                | read_config_revision(0)
L_11ad5a:
        MOVE.L  D0,-24(A5)
L_11ad5e:
        MOVEQ   #1,D1
        MOVEQ   #3,D0
        BSR.W   L_11afe6                | text_lookup_number(3, 1)
L_11ad66:
        MOVEA.L D0,A2
        MOVEQ   #1,D1
        MOVEQ   #8,D0
        BSR.W   L_11afe6                | text_lookup_number(8, 1)
L_11ad70:
        MOVE.L  D0,(A7)
        TST.L   -24(A5)
        BEQ.S   L_11ad7c
L_11ad78:
        MOVE.L  A2,D0
        BRA.S   L_11ad7e
L_11ad7c:
        MOVE.L  (A7),D0
L_11ad7e:
        TST.L   D0
        BSR.W   L_11b05c                | text_lookup_name
L_11ad84:
        MOVEA.L D0,A3
        TST.L   D0
        BNE.S   L_11ad9c
L_11ad8a:
        MOVE.L  A2,D0
        BSR.W   L_11c5b4                | heap_free
L_11ad90:
        MOVE.L  (A7),D0
        BSR.W   L_11c5b4
L_11ad96:
        MOVEQ   #-1,D0
        BRA.W   L_11ae4e
L_11ad9c:
        CLR.L   -28(A5)                 | the result
        PEA     L_11ae5a(PC)            | pattern P1
        MOVE.L  A3,D1
        MOVEQ   #1,D0
        BSR.W   L_11bcf8                | string_find_from
L_11adac:
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.S   L_11adf6
L_11adb2:
        PEA     L_11ae5e(PC)            | pattern P2
        MOVE.L  A3,D1
        MOVEQ   #1,D0
        BSR.W   L_11bcf8
L_11adbe:
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.S   L_11add4
L_11adc4:
        MOVEA.L -20(A5),A0              | mode 0, 768 wide
        CLR.W   (A0)
        MOVEA.L 12(A5),A0
        MOVE.W  #768,(A0)
        BRA.S   L_11ade4
L_11add4:
        MOVEA.L -20(A5),A0              | mode 1, 720 wide
        MOVE.W  #1,(A0)
        MOVEA.L 12(A5),A0
        MOVE.W  #720,(A0)
L_11ade4:
        MOVEA.L 8(A5),A0                | 60 Hz, 480 lines
        MOVE.W  #60,(A0)
        MOVEA.L 16(A5),A0
        MOVE.W  #480,(A0)
        BRA.S   L_11ae38
L_11adf6:
        PEA     L_11ae61(PC)            | pattern P3
        MOVE.L  A3,D1
        MOVEQ   #1,D0
        BSR.W   L_11bcf8
L_11ae02:
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.S   L_11ae2a
L_11ae08:
        MOVEA.L -20(A5),A0              | mode 2, 50 Hz, 560 lines, 768 wide
        MOVE.W  #2,(A0)
        MOVEA.L 8(A5),A0
        MOVE.W  #50,(A0)
        MOVEA.L 16(A5),A0
        MOVE.W  #560,(A0)
        MOVEA.L 12(A5),A0
        MOVE.W  #768,(A0)
        BRA.S   L_11ae38
L_11ae2a:
        MOVE.L  #0x2b05,-0x7ff4(A6)     | errno: no known standard
        MOVEQ   #-1,D0
        MOVE.L  D0,-28(A5)
L_11ae38:
        MOVE.L  A2,D0
        BSR.W   L_11c5b4                | heap_free: the name of entry 3,
L_11ae3e:
        MOVE.L  A3,D0
        BSR.W   L_11c5b4                | the parameter text,
L_11ae44:
        MOVE.L  (A7),D0
        BSR.W   L_11c5b4                | the name of entry 8
L_11ae4a:
        MOVE.L  -28(A5),D0
L_11ae4e:
        TST.L   D0
        MOVEM.L -16(A5),A0/A2-A4
        UNLK    A5
        RTS
| The pattern texts P1 (0x11ae5a), P2 (0x11ae5e) and P3 (0x11ae61) of the
| display standards, from the disc with the module.
        .skip   12

| read_config_revision (destination or 0): the first character of the text
| after pattern PR in entry 0's parameters as a digit (0 when it is none or
| anything is missing); the text up to a double quote is copied to the
| destination. Locals: the 128-byte copy at -166(A5), the digit string at
| -38(A5), the match position at -36(A5). D4 = the name, then the value;
| D5 = the parameter text; A2 = the revision text.
L_11ae66:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/A0/A2-A4,-(A7)
        LEA     -138(A7),A7
        MOVEQ   #1,D1
        MOVEQ   #0,D0
        BSR.W   L_11afe6                | text_lookup_number(0, 1)
L_11ae7a:
        MOVE.L  D0,D4
        TST.L   D4
        BEQ.S   L_11aec4
L_11ae80:
        MOVE.L  D4,D0
        BSR.W   L_11b05c                | text_lookup_name
L_11ae86:
        MOVE.L  D0,D5
        PEA     (0x80).W
        MOVE.L  D5,D1
        LEA     -166(A5),A0
        MOVE.L  A0,D0
        BSR.W   L_11be76                | string_copy_n(copy, parameters, 128)
L_11ae98:
        ADDQ.L  #4,A7
        CLR.B   -39(A5)                 | at most 127 characters
        MOVE.L  D4,D0
        BSR.W   L_11c5b4                | heap_free
L_11aea4:
        TST.L   D5
        BEQ.S   L_11aeae
L_11aea8:
        MOVE.L  D5,D0
        BSR.W   L_11c5b4
L_11aeae:
        PEA     L_11af1c(PC)            | pattern PR
        LEA     -166(A5),A0
        MOVE.L  A0,D1
        MOVEQ   #1,D0
        BSR.W   L_11bcf8                | string_find_from
L_11aebe:
        ADDQ.L  #4,A7
        TST.L   D0
        BNE.S   L_11aec8
L_11aec4:
        MOVEQ   #0,D0
        BRA.S   L_11af0e
L_11aec8:
        MOVE.L  D0,-36(A5)
        LEA     -166(A5),A0
        ADDA.L  D0,A0
        ADDQ.L  #3,A0                   | four past the match's start
        MOVEA.L A0,A2
        MOVEQ   #0x22,D1
        MOVE.L  A2,D0
        BSR.W   L_11bf18                | string_find_char(text, '"')
L_11aede:
        MOVEA.L D0,A3
        TST.L   D0
        BEQ.S   L_11aee8
L_11aee4:
        MOVEQ   #0,D1
        MOVE.B  D1,(A3)                 | the text ends before the quote
L_11aee8:
        MOVE.B  (A2),-38(A5)            | its first character alone
        CLR.B   -37(A5)
        LEA     -38(A5),A0
        MOVE.L  A0,D0
        BSR.W   L_11bf60                | string_to_long
L_11aefa:
        MOVE.L  D0,D4
        TST.L   -32(A5)                 | a destination?
        BEQ.S   L_11af0c
L_11af02:
        MOVE.L  A2,D1
        MOVE.L  -32(A5),D0
        BSR.W   L_11be26                | string_copy
L_11af0c:
        MOVE.L  D4,D0
L_11af0e:
        MOVEM.L -28(A5),D1/D4/D5/A0/A2-A4
        UNLK    A5
        RTS
| Module data up to 0x11af20, the pattern text PR at 0x11af1c among it.
        .skip   8

| text_skip_past_colon (text): the address after the first ':'.
L_11af20:
        LINK    A5,#0
        MOVEM.L D0/A2,-(A7)
        MOVEA.L D0,A2
L_11af2a:
        CMPI.B  #0x3a,(A2)+
        BNE.S   L_11af2a
L_11af30:
        MOVE.L  A2,D0
        MOVEM.L -4(A5),A2
        UNLK    A5
        RTS

| text_skip_past_cr (text): the address after the first CR.
L_11af3c:
        LINK    A5,#0
        MOVEM.L D0/A2,-(A7)
        MOVEA.L D0,A2
L_11af46:
        CMPI.B  #0x0d,(A2)+
        BNE.S   L_11af46
L_11af4c:
        MOVE.L  A2,D0
        MOVEM.L -4(A5),A2
        UNLK    A5
        RTS

| text_name_equals (wanted name, field): 1 when the name, up to its first
| ':' or NUL, is the whole field (up to ':' or NUL), case aside; else 0.
L_11af58:
        LINK    A5,#0
        MOVEM.L D0/D1/A2/A3,-(A7)
        MOVEA.L D0,A2                   | A2 = the wanted name
        MOVEA.L D1,A3                   | A3 = the field
        BRA.S   L_11af6a
L_11af66:
        ADDQ.L  #1,A2
        ADDQ.L  #1,A3
L_11af6a:
        TST.B   (A2)
        BEQ.S   L_11af8e
L_11af6e:
        CMPI.B  #0x3a,(A2)
        BEQ.S   L_11af8e
L_11af74:
        MOVE.B  (A3),D0
        EXT.W   D0
        EXT.L   D0
        BSR.W   L_11c928                | char_to_upper
L_11af7e:
        MOVE.L  D0,D1
        MOVE.B  (A2),D0
        EXT.W   D0
        EXT.L   D0
        BSR.W   L_11c928
L_11af8a:
        CMP.L   D0,D1
        BEQ.S   L_11af66
L_11af8e:
        TST.B   (A2)
        BEQ.S   L_11af98
L_11af92:
        CMPI.B  #0x3a,(A2)
        BNE.S   L_11afa6
L_11af98:
        TST.B   (A3)
        BEQ.S   L_11afa2
L_11af9c:
        CMPI.B  #0x3a,(A3)
        BNE.S   L_11afa6
L_11afa2:
        MOVEQ   #1,D0
        BRA.S   L_11afa8
L_11afa6:
        MOVEQ   #0,D0
L_11afa8:
        MOVEM.L -8(A5),A2/A3
        UNLK    A5
        RTS

| text_store_string (text): a heap copy of the text, or 0.
L_11afb2:
        LINK    A5,#0
        MOVEM.L D0/D1/A2/A3,-(A7)
        MOVEA.L D0,A2
        MOVE.L  A2,D0
        BSR.W   L_11be08                | string_length
L_11afc2:
        ADDQ.L  #1,D0
        BSR.W   L_11c372                | heap_alloc
L_11afc8:
        MOVEA.L D0,A3
        TST.L   D0
        BNE.S   L_11afd2
L_11afce:
        MOVEQ   #0,D0
        BRA.S   L_11afdc
L_11afd2:
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        BSR.W   L_11be26                | string_copy
L_11afda:
        MOVE.L  A3,D0
L_11afdc:
        MOVEM.L -12(A5),D1/A2/A3
        UNLK    A5
        RTS

| text_lookup_number (number, occurrence): a heap copy of the name field of
| that occurrence (1 the first) of a line with that number, or 0. D4 = the
| number, D5 = the occurrence, D6 = the path, D7 = lines seen.
L_11afe6:
        LINK    A5,#0
        MOVEM.L D0/D1/D4-D7/A0,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D1,D5
        MOVEQ   #1,D1                   | read
        MOVE.L  -0x6a38(A6),D0          | the file's name
        BSR.W   L_11cd64                | sys_i_open
L_11affc:
        MOVE.L  D0,D6
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_11b050
L_11b004:
        MOVEQ   #1,D7
        BRA.S   L_11b034
L_11b008:
        LEA     -0x793a(A6),A0          | the line buffer
        MOVE.L  A0,D0
        BSR.W   L_11bf60                | string_to_long
L_11b012:
        CMP.L   D4,D0
        BNE.S   L_11b034
L_11b016:
        MOVE.L  D7,D0
        ADDQ.L  #1,D7
        CMP.L   D5,D0
        BNE.S   L_11b034
L_11b01e:
        MOVE.L  D6,D0
        BSR.W   L_11cd7a                | sys_i_close
L_11b024:
        LEA     -0x793a(A6),A0
        MOVE.L  A0,D0
        BSR.W   L_11b0ce                | text_cut_name_field
L_11b02e:
        BSR.W   L_11afb2                | text_store_string
L_11b032:
        BRA.S   L_11b052
L_11b034:
        PEA     (0x100).W
        LEA     -0x793a(A6),A0
        MOVE.L  A0,D1
        MOVE.L  D6,D0
        BSR.W   L_11ce7e                | sys_i_readln
L_11b044:
        ADDQ.L  #4,A7
        TST.L   D0
        BGT.S   L_11b008
L_11b04a:
        MOVE.L  D6,D0
        BSR.W   L_11cd7a                | sys_i_close
L_11b050:
        MOVEQ   #0,D0
L_11b052:
        MOVEM.L -20(A5),D4-D7/A0
        UNLK    A5
        RTS

| text_lookup_name (name or 0): a heap copy of the parameter text of the
| first line whose name field is the name, or 0. D4 = the name, D5 = the
| path, A2 = the field.
L_11b05c:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/A0/A2/A3,-(A7)
        MOVE.L  D0,D4
        TST.L   D4
        BEQ.S   L_11b0c2
L_11b06a:
        MOVEQ   #1,D1                   | read
        MOVE.L  -0x6a38(A6),D0          | the file's name
        BSR.W   L_11cd64                | sys_i_open
L_11b074:
        MOVE.L  D0,D5
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_11b0a6
L_11b07c:
        BRA.S   L_11b0c2
L_11b07e:
        LEA     -0x793a(A6),A0          | the line buffer
        MOVE.L  A0,D0
        BSR.W   L_11af20                | text_skip_past_colon
L_11b088:
        MOVEA.L D0,A2
        MOVE.L  D0,D1
        MOVE.L  D4,D0
        BSR.W   L_11af58                | text_name_equals
L_11b092:
        TST.L   D0
        BEQ.S   L_11b0a6
L_11b096:
        MOVE.L  D5,D0
        BSR.W   L_11cd7a                | sys_i_close
L_11b09c:
        MOVE.L  A2,D0
        BSR.S   L_11b0f6                | text_cut_parameters
L_11b0a0:
        BSR.W   L_11afb2                | text_store_string
L_11b0a4:
        BRA.S   L_11b0c4
L_11b0a6:
        PEA     (0x100).W
        LEA     -0x793a(A6),A0
        MOVE.L  A0,D1
        MOVE.L  D5,D0
        BSR.W   L_11ce7e                | sys_i_readln
L_11b0b6:
        ADDQ.L  #4,A7
        TST.L   D0
        BGT.S   L_11b07e
L_11b0bc:
        MOVE.L  D5,D0
        BSR.W   L_11cd7a                | sys_i_close
L_11b0c2:
        MOVEQ   #0,D0
L_11b0c4:
        MOVEM.L -24(A5),D1/D4/D5/A0/A2/A3
        UNLK    A5
        RTS

| text_cut_name_field (line): the field after the first ':', at least one
| character long, ended by a NUL written over the next ':'.
L_11b0ce:
        LINK    A5,#0
        MOVEM.L D0/A2/A3,-(A7)
        MOVEA.L D0,A2
L_11b0d8:
        CMPI.B  #0x3a,(A2)+
        BNE.S   L_11b0d8
L_11b0de:
        MOVEA.L A2,A3
L_11b0e0:
        ADDQ.L  #1,A3
        CMPI.B  #0x3a,(A3)
        BNE.S   L_11b0e0
L_11b0e8:
        CLR.B   (A3)
        MOVE.L  A2,D0
        MOVEM.L -8(A5),A2/A3
        UNLK    A5
        RTS

| text_cut_parameters (text): the text after the first ':', ended by a NUL
| written over the next CR.
L_11b0f6:
        LINK    A5,#0
        MOVEM.L D0/A2/A3,-(A7)
        MOVEA.L D0,A2
L_11b100:
        CMPI.B  #0x3a,(A2)+
        BNE.S   L_11b100
L_11b106:
        MOVEA.L A2,A3
        BRA.S   L_11b10c
L_11b10a:
        ADDQ.L  #1,A3
L_11b10c:
        CMPI.B  #0x0d,(A3)
        BNE.S   L_11b10a
L_11b112:
        CLR.B   (A3)
        MOVE.L  A2,D0
        MOVEM.L -8(A5),A2/A3
        UNLK    A5
        RTS
