| The saved-game store: three 228-byte records behind the signed-file
| header of one storage file, and the packing of the part of GameState a
| saved game keeps. GameState is the long at data+0x28; its long +6908 is
| the progress record (flag words), +8092 the 1056-byte flag array, and
| bytes +9568..+9823 a further flag table. Bits go most significant first.

| saved_game_load_nop: keeps D0 and does nothing else.
L_10eba8:
        LINK    A5,#0
        MOVEM.L D0,-(A7)
        UNLK    A5
        RTS

| write_saved_game_record(slot, record, control block): opens the store,
| writes the record at slot x 228 of its data and closes it (which signs it
| again). The close's result; 0 when the store does not open. Keeps A0.
L_10ebb4:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVE.L  8(A5),-(A7)             | the control block
        PEA     128.W                   | memory type
        LEA     L_10f15c(PC),A0         | signature
        MOVE.L  A0,D1
        LEA     L_10f162(PC),A0         | the store's name
        MOVE.L  A0,D0
        JSR     JT_open_signed_file(A6)
L_10ebd4:
        ADDQ.L  #8,A7
        TST.L   D0
        BEQ.W   L_10ec0c                | not open: 0
L_10ebdc:
        MOVE.L  #228,D1
        MOVE.L  (A7),D0                 | the slot
        JSR     JT_mul32(A6)
L_10ebe8:
        MOVE.L  D0,D1                   | slot 0 is refused and stays at the data's start
        MOVE.L  8(A5),D0
        JSR     JT_file_ctl_set_position(A6)
L_10ebf2:
        PEA     228.W
        MOVE.L  -8(A5),D1               | the record
        MOVE.L  8(A5),D0
        JSR     JT_file_write_at(A6)
L_10ec02:
        ADDQ.L  #4,A7
        MOVE.L  8(A5),D0
        JSR     JT_close_signed_file(A6)
L_10ec0c:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| read_saved_game_record(slot, record, control block): the writer's twin,
| reading the record.
L_10ec16:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVE.L  8(A5),-(A7)
        PEA     128.W
        LEA     L_10f172(PC),A0
        MOVE.L  A0,D1
        LEA     L_10f178(PC),A0
        MOVE.L  A0,D0
        JSR     JT_open_signed_file(A6)
L_10ec36:
        ADDQ.L  #8,A7
        TST.L   D0
        BEQ.W   L_10ec6e
L_10ec3e:
        MOVE.L  #228,D1
        MOVE.L  (A7),D0
        JSR     JT_mul32(A6)
L_10ec4a:
        MOVE.L  D0,D1
        MOVE.L  8(A5),D0
        JSR     JT_file_ctl_set_position(A6)
L_10ec54:
        PEA     228.W
        MOVE.L  -8(A5),D1
        MOVE.L  8(A5),D0
        JSR     JT_file_read_at(A6)
L_10ec64:
        ADDQ.L  #4,A7
        MOVE.L  8(A5),D0
        JSR     JT_close_signed_file(A6)
L_10ec6e:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| open_or_create_saved_game_store(name 0, name 1, name 2, control block,
| records): reads the three records of the store into the 684-byte buffer;
| a store that does not open is made anew with three empty slots. Then the
| slots' names go to the three name buffers. Keeps A0.
| Locals: -24 the open's result, -20 the record being built, -16 its count.
L_10ec78:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        LEA     -12(A7),A7
        MOVE.L  16(A5),-20(A5)          | the first record
        MOVE.L  12(A5),-(A7)            | the control block
        PEA     128.W
        LEA     L_10f188(PC),A0
        MOVE.L  A0,D1
        LEA     L_10f18e(PC),A0
        MOVE.L  A0,D0
        JSR     JT_open_signed_file(A6)
L_10eca2:
        ADDQ.L  #8,A7
        MOVE.L  D0,-24(A5)
        BNE.W   L_10ed32                | open: read what it holds
L_10ecac:
        MOVE.L  12(A5),-(A7)
        PEA     128.W
        PEA     684.W                   | the data area: three records
        PEA     L_10f19e(PC)            | description
        LEA     L_10f1aa(PC),A0
        MOVE.L  A0,D1
        LEA     L_10f1b0(PC),A0
        MOVE.L  A0,D0
        BSR.W   L_10b892                | create_store_file
L_10eccc:
        LEA     16(A7),A7
        MOVEQ   #0,D0
        MOVE.L  D0,-16(A5)
        BRA.W   L_10ed0e
L_10ecda:
        LEA     L_10f1c0(PC),A0         | the empty slot's name
        MOVE.L  A0,D1
        MOVE.L  -20(A5),D0
        JSR     JT_string_copy(A6)
L_10ece8:
        PEA     50.W
        MOVEQ   #0,D1
        MOVEQ   #18,D0
        ADD.L   -20(A5),D0
        JSR     JT_mem_fill(A6)
L_10ecf8:
        ADDQ.L  #4,A7
        MOVEA.L -20(A5),A0
        CLR.W   16(A0)                  | not in use
        ADDI.L  #228,-20(A5)
        ADDQ.L  #1,-16(A5)
L_10ed0e:
        MOVEQ   #3,D0
        CMP.L   -16(A5),D0
        BGT.S   L_10ecda
L_10ed16:
        PEA     684.W
        MOVE.L  16(A5),D1
        MOVE.L  12(A5),D0
        JSR     JT_file_write_at(A6)
L_10ed26:
        ADDQ.L  #4,A7
        MOVEQ   #0,D1                   | refused: the position stays after the records
        MOVE.L  12(A5),D0
        JSR     JT_file_ctl_set_position(A6)
L_10ed32:
        PEA     684.W
        MOVE.L  16(A5),D1
        MOVE.L  12(A5),D0
        JSR     JT_file_read_at(A6)
L_10ed42:
        ADDQ.L  #4,A7
        MOVE.L  12(A5),D0
        JSR     JT_close_signed_file(A6)
L_10ed4c:
        MOVE.L  16(A5),D1
        MOVE.L  -12(A5),D0
        JSR     JT_string_copy(A6)
L_10ed58:
        MOVE.L  16(A5),D0
        ADDI.L  #228,D0
        MOVE.L  D0,D1
        MOVE.L  -8(A5),D0
        JSR     JT_string_copy(A6)
L_10ed6c:
        MOVE.L  16(A5),D0
        ADDI.L  #456,D0
        MOVE.L  D0,D1
        MOVE.L  8(A5),D0
        JSR     JT_string_copy(A6)
L_10ed80:
        LEA     12(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| pack_saved_game_record(record): packs the saved part of GameState into
| bytes 18-213 of the record: 126 progress flags (bit 0 of words 0..125),
| progress words 155..158 as bytes, the 1056 bytes of the flag array and
| the 256 bytes at +9568 as bits, then six words. Bits are OR-ed in.
| A2 walks the record, k (-46) is the bit, D4 the count, D6 the index.
| Keeps D1, D2, D4-D6 and A0-A4.
L_10ed8e:
        LINK    A5,#0
        MOVEM.L D0-D2/D4-D6/A0-A4,-(A7)
        SUBQ.L  #8,A7
        MOVEA.L D0,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A4             | the progress record
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 8092(A0),A1             | the flag array
        MOVEA.L -0x7fd8(A6),A3
        CLR.W   -46(A5)
        MOVEQ   #0,D5
        MOVE.L  A2,-52(A5)              | the record
        BNE.S   L_10edbe
L_10edba:
        MOVEA.L -52(A5),A2
L_10edbe:
        MOVEQ   #0,D4
        MOVEQ   #0,D6
        MOVEQ   #0,D2
        MOVEA.L -52(A5),A0
        LEA     18(A0),A0
        MOVEA.L A0,A2                   | byte 18
        CLR.W   -48(A5)
        MOVEA.L -0x7fd8(A6),A3
        MOVEQ   #0,D1
        PEA     50.W
        MOVEQ   #0,D1
        MOVE.L  A0,D0
        JSR     JT_mem_fill(A6)
L_10ede4:
        ADDQ.L  #4,A7
        BRA.W   L_10ee1e
L_10edea:
        MOVEQ   #0,D1
        MOVE.W  0(A4,D6.L),D1
        ANDI.L  #1,D1
        MOVEQ   #7,D0
        MOVE.W  -46(A5),D2
        EXT.L   D2
        SUB.L   D2,D0
        LSL.L   D0,D1
        MOVE.B  (A2),D0
        OR.B    D1,D0
        MOVE.B  D0,(A2)
        ADDQ.W  #1,-46(A5)
        CMPI.W  #7,-46(A5)
        BLE.S   L_10ee1a
L_10ee14:
        CLR.W   -46(A5)
        ADDQ.L  #1,A2
L_10ee1a:
        ADDQ.L  #1,D4
        ADDQ.L  #2,D6
L_10ee1e:
        MOVEQ   #126,D0
        CMP.L   D4,D0
        BGT.S   L_10edea
L_10ee24:
        LEA     1(A2),A2                | byte 34
        MOVE.L  #155,D4
        MOVE.L  D4,D6
        ADD.L   D6,D6
        MOVEA.L 6908(A3),A4
        BRA.W   L_10ee44
L_10ee3a:
        MOVE.W  0(A4,D6.L),D0
        MOVE.B  D0,(A2)+
        ADDQ.L  #1,D4
        ADDQ.L  #2,D6
L_10ee44:
        MOVE.L  #158,D0
        CMP.L   D4,D0
        BGE.S   L_10ee3a
L_10ee4e:
        ADDQ.L  #1,A2                   | byte 38 is left out
        CLR.W   -46(A5)
        MOVEQ   #0,D4
        MOVEA.L 8092(A3),A1
        MOVEQ   #0,D6
        BRA.W   L_10ee88
L_10ee60:
        MOVE.B  0(A1,D6.L),D1           | the whole byte
        MOVEQ   #7,D0
        MOVE.W  -46(A5),D2
        EXT.L   D2
        SUB.L   D2,D0
        LSL.L   D0,D1
        OR.B    D1,(A2)
        ADDQ.W  #1,-46(A5)
        CMPI.W  #7,-46(A5)
        BLE.S   L_10ee84
L_10ee7e:
        CLR.W   -46(A5)
        ADDQ.L  #1,A2
L_10ee84:
        ADDQ.L  #1,D4
        ADDQ.L  #1,D6
L_10ee88:
        CMPI.L  #1056,D4
        BLT.S   L_10ee60
L_10ee90:
        MOVEQ   #2,D1
        MOVE.L  A2,D0
        JSR     JT_mod32s(A6)
L_10ee98:
        BEQ.S   L_10ee9c
L_10ee9a:
        ADDQ.L  #1,A2                   | to an even address
L_10ee9c:
        CLR.W   -46(A5)
        MOVEQ   #0,D4
        BRA.S   L_10eee4
L_10eea4:
        MOVEQ   #0,D6
        BRA.S   L_10eedc
L_10eea8:
        MOVE.L  D4,D0
        MOVEQ   #5,D1
        LSL.L   D1,D0
        ADD.L   D6,D0                   | 32 j + n
        LEA     9568(A3),A0
        MOVEQ   #0,D1
        MOVE.B  0(A0,D0.L),D1
        MOVEQ   #7,D0
        MOVE.W  -46(A5),D2
        EXT.L   D2
        SUB.L   D2,D0
        LSL.L   D0,D1
        OR.B    D1,(A2)
        ADDQ.W  #1,-46(A5)
        CMPI.W  #7,-46(A5)
        BLE.S   L_10eeda
L_10eed4:
        CLR.W   -46(A5)
        ADDQ.L  #1,A2
L_10eeda:
        ADDQ.L  #1,D6
L_10eedc:
        MOVEQ   #32,D0
        CMP.L   D6,D0
        BGT.S   L_10eea8
L_10eee2:
        ADDQ.L  #1,D4
L_10eee4:
        MOVEQ   #8,D0
        CMP.L   D4,D0
        BGT.S   L_10eea4
L_10eeea:
        MOVEQ   #2,D1
        MOVE.L  A2,D0
        JSR     JT_mod32s(A6)
L_10eef2:
        BEQ.S   L_10eef6
L_10eef4:
        ADDQ.L  #1,A2
L_10eef6:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5108(A0),D0
        MOVE.W  D0,(A2)
        ADDQ.L  #2,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5106(A0),D0
        MOVE.W  D0,(A2)
        ADDQ.L  #2,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5566(A0),D0
        MOVE.W  D0,(A2)
        ADDQ.L  #2,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5568(A0),D0
        MOVE.W  D0,(A2)
        ADDQ.L  #2,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D0
        MOVE.W  6904(A0),D0
        MOVEQ   #8,D1
        LSL.W   D1,D0
        MOVE.W  D0,(A2)
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D1
        MOVE.W  6906(A0),D1
        OR.W    D1,(A2)
        ADDQ.L  #2,A2
        LEA     8(A7),A7
        MOVEM.L -40(A5),D1-D2/D4-D6/A0-A4
        UNLK    A5
        RTS

| unpack_saved_game_record(record): the packer's inverse over the same
| bytes; k is D5 here. Keeps D1, D4-D6 and A0-A4.
L_10ef52:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0-A4,-(A7)
        SUBQ.L  #6,A7
        MOVEA.L D0,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A4
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 8092(A0),A1
        MOVEA.L -0x7fd8(A6),A3
        CLR.W   -42(A5)
        MOVE.L  A2,-46(A5)
        BNE.S   L_10ef80
L_10ef7c:
        MOVEA.L -46(A5),A2
L_10ef80:
        MOVEQ   #0,D4
        MOVEQ   #0,D6
        MOVEQ   #0,D5
        MOVEA.L -46(A5),A0
        LEA     18(A0),A0
        MOVEA.L A0,A2
        MOVEA.L -0x7fd8(A6),A3
        MOVEQ   #0,D1
        BRA.W   L_10efc0
L_10ef9a:
        MOVEQ   #0,D1
        MOVE.B  (A2),D1
        MOVEQ   #7,D0
        SUB.W   D5,D0
        LSR.B   D0,D1
        ANDI.L  #1,D1
        LEA     0(A4,D6.L),A0
        MOVE.W  D1,(A0)
        ADDQ.W  #1,D5
        CMPI.W  #7,D5
        BLE.S   L_10efbc
L_10efb8:
        MOVEQ   #0,D5
        ADDQ.L  #1,A2
L_10efbc:
        ADDQ.L  #1,D4
        ADDQ.L  #2,D6
L_10efc0:
        MOVEQ   #126,D0
        CMP.L   D4,D0
        BGT.S   L_10ef9a
L_10efc6:
        LEA     1(A2),A2
        MOVE.L  #155,D4
        MOVE.L  D4,D6
        ADD.L   D6,D6
        MOVEA.L 6908(A3),A4
        BRA.W   L_10efe8
L_10efdc:
        MOVEQ   #0,D0
        MOVE.B  (A2)+,D0
        MOVE.W  D0,0(A4,D6.L)
        ADDQ.L  #1,D4
        ADDQ.L  #2,D6
L_10efe8:
        MOVE.L  #158,D0
        CMP.L   D4,D0
        BGE.S   L_10efdc
L_10eff2:
        ADDQ.L  #1,A2
        MOVEQ   #0,D5
        MOVEQ   #0,D4
        MOVEA.L 8092(A3),A1
        MOVEQ   #0,D6
        BRA.W   L_10f026
L_10f002:
        MOVEQ   #0,D1
        MOVE.B  (A2),D1
        MOVEQ   #7,D0
        SUB.W   D5,D0
        LSR.B   D0,D1
        ANDI.L  #1,D1
        MOVE.B  D1,0(A1,D6.L)
        ADDQ.W  #1,D5
        CMPI.W  #7,D5
        BLE.S   L_10f022
L_10f01e:
        MOVEQ   #0,D5
        ADDQ.L  #1,A2
L_10f022:
        ADDQ.L  #1,D4
        ADDQ.L  #1,D6
L_10f026:
        CMPI.L  #1056,D4
        BLT.S   L_10f002
L_10f02e:
        MOVEQ   #2,D1
        MOVE.L  A2,D0
        JSR     JT_mod32s(A6)
L_10f036:
        BEQ.S   L_10f03a
L_10f038:
        ADDQ.L  #1,A2
L_10f03a:
        MOVEQ   #0,D5
        MOVEQ   #0,D4
        BRA.S   L_10f07a
L_10f040:
        MOVEQ   #0,D6
        BRA.S   L_10f072
L_10f044:
        MOVEQ   #0,D1
        MOVE.B  (A2),D1
        MOVEQ   #7,D0
        SUB.W   D5,D0
        EXT.L   D0
        LSR.B   D0,D1
        ANDI.L  #1,D1
        MOVE.L  D4,D0
        LSL.L   #5,D0
        ADD.L   D6,D0
        LEA     9568(A3),A0
        MOVE.B  D1,0(A0,D0.L)
        ADDQ.W  #1,D5
        CMPI.W  #7,D5
        BLE.S   L_10f070
L_10f06c:
        MOVEQ   #0,D5
        ADDQ.L  #1,A2
L_10f070:
        ADDQ.L  #1,D6
L_10f072:
        MOVEQ   #32,D0
        CMP.L   D6,D0
        BGT.S   L_10f044
L_10f078:
        ADDQ.L  #1,D4
L_10f07a:
        MOVEQ   #8,D0
        CMP.L   D4,D0
        BGT.S   L_10f040
L_10f080:
        MOVEQ   #2,D1
        MOVE.L  A2,D0
        JSR     JT_mod32s(A6)
L_10f088:
        BEQ.S   L_10f08c
L_10f08a:
        ADDQ.L  #1,A2
L_10f08c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  (A2),D0
        MOVE.W  D0,5108(A0)
        ADDQ.L  #2,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  (A2),D0
        MOVE.W  D0,5106(A0)
        ADDQ.L  #2,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  (A2),D0
        MOVE.W  D0,5566(A0)
        ADDQ.L  #2,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  (A2),D0
        MOVE.W  D0,5568(A0)
        ADDQ.L  #2,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  (A2),D0
        ANDI.W  #255,D0
        MOVE.W  D0,6904(A0)
        ADDQ.L  #1,A2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  (A2),D0
        ANDI.W  #255,D0
        MOVE.W  D0,6906(A0)
        ADDQ.L  #1,A2
        LEA     6(A7),A7
        MOVEM.L -36(A5),D1/D4-D6/A0-A4
        UNLK    A5
        RTS

| pack_new_game_record(record): a new game's values, then packed.
| Keeps D1 and A0.
L_10f0ea:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #60,5106(A0)            | maximum health
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #30,5566(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #30,5568(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #255,6904(A0)           | no item selected
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5108(A0)
        PEA     256.W
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #9568,D0
        JSR     JT_mem_fill(A6)
L_10f136:
        ADDQ.L  #4,A7
        PEA     1056.W
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8092(A0),D0
        JSR     JT_mem_fill(A6)
L_10f14a:
        ADDQ.L  #4,A7
        MOVE.L  (A7),D0                 | the record
        BSR.W   L_10ed8e                | pack_saved_game_record
L_10f152:
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS
