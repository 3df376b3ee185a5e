| The saved-game screen's slots: the selection marker and the pointer boxes
| that follow the selected slot, the erase countdown's switches and the
| erase itself, and the pick of a slot from the screen's boxes. The screen's
| record is the long at data+0x48 (R below); slot n's copy of the stored
| record is at R+206 + 228n, its line's top is the word data+0xFE4 + 2n.
| The click is play_sound_map_entry of entry 0 of the screen's sound table.

| save_screen_select_slot: D0 = the slot. Blanks the marker column, draws
| the marker on the slot's line, remembers the slot in the record and in
| data+0xFEE, and switches the boxes: a used slot offers box 0, an empty
| one boxes 1 and 3. Keeps D1, D4, A0.
L_10ca58:
        LINK    A5,#-32
        MOVEM.L D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | the slot
        MOVE.L  -0x7fb8(A6),-30(A5)     | R
        MOVEA.L -30(A5),A0
        MOVE.L  20(A0),-8(A5)           | the 122-byte box table
        CLR.B   -31(A5)                 | the marker text's end
        MOVE.L  #228,D1
        MOVE.L  D4,D0
        JSR     JT_mul32(A6)
L_10ca82:
        ADD.L   -30(A5),D0
        ADDI.L  #206,D0
        MOVE.L  D0,-4(A5)               | the slot's record copy
        MOVEA.L -30(A5),A0
        MOVE.L  8(A0),-22(A5)           | the font bitmap: its pixels
        MOVE.W  #524,-12(A5)            | and its bytes per line
        PEA     0xff.W                  | the marker column blanked
        PEA     0x40.W
        PEA     0xc.W
        PEA     0x34.W
        MOVEQ   #80,D1
        MOVEQ   #28,D0
        ADD.L   -30(A5),D0              | the screen picture
        BSR.W   L_107580                | fill_block_call
L_10cabc:
        LEA     16(A7),A7
        MOVE.B  #0x5b,-32(A5)           | "["
        MOVEA.L -30(A5),A0
        MOVE.L  16(A0),-(A7)            | the glyph table
        MOVEA.L -30(A5),A0
        PEA     28(A0)                  | the screen picture
        PEA     -26(A5)                 | the font
        MOVE.L  D4,D0
        ADD.L   D0,D0
        LEA     -0x701c(A6),A0          | the slots' lines
        MOVE.W  0(A0,D0.L),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | y
        MOVEQ   #82,D1
        MOVE.L  A5,D0
        SUBI.L  #32,D0                  | the marker text
        BSR.W   L_1075de                | draw_text
L_10caf8:
        MOVEA.L -30(A5),A0
        MOVE.W  D4,186(A0)              | the selected slot
        MOVE.W  D4,-0x7012(A6)          | and the one shown last
        MOVEA.L -4(A5),A0
        TST.W   16(A0)                  | an empty slot?
        BEQ.W   L_10cb2e
L_10cb10:
        MOVEA.L -8(A5),A0
        ORI.B   #0x80,(A0)              | box 0 on
        MOVEA.L -8(A5),A0
        ANDI.W  #0x7fff,122(A0)         | boxes 1 and 3 off
        MOVEA.L -8(A5),A0
        ANDI.W  #0x7fff,366(A0)
        BRA.S   L_10cb4a
L_10cb2e:
        MOVEA.L -8(A5),A0
        ORI.B   #0x80,122(A0)           | boxes 1 and 3 on
        MOVEA.L -8(A5),A0
        ORI.B   #0x80,366(A0)
        MOVEA.L -8(A5),A0
        ANDI.W  #0x7fff,(A0)            | box 0 off
L_10cb4a:
        LEA     16(A7),A7
        MOVEM.L -44(A5),D1/D4/A0
        UNLK    A5
        RTS

| save_screen_cancel_erase: the erase countdown off; its count stays.
| Keeps D4, A2, A3.
L_10cb58:
        LINK    A5,#0
        MOVEM.L D4/A2/A3,-(A7)
        MOVE.L  D0,D4
        MOVEA.L D1,A2
        MOVEA.L -0x7fb8(A6),A3
        CLR.W   906(A3)
        MOVEM.L -12(A5),D4/A2/A3
        UNLK    A5
        RTS

| save_screen_write_slot: the erase, when the countdown has run out. The
| selected slot's copy becomes an empty record (the empty-slot name, the
| rest 0), a message stands on its line while the copy is written to the
| store, then the line shows the new name and the marker and boxes follow
| the emptied slot. The pointer is frozen meanwhile. Keeps D1, A0, A2, A3.
L_10cb76:
        LINK    A5,#-40
        MOVEM.L D1/A0/A2/A3,-(A7)
        MOVEA.L -0x7fb8(A6),A2          | R
        MOVE.W  186(A2),D0
        EXT.L   D0
        MOVE.L  D0,-4(A5)               | the slot
        MOVE.W  186(A2),D0
        MULS.W  #228,D0
        LEA     206(A2),A3
        ADDA.L  D0,A3                   | its record copy
        MOVE.L  8(A2),-36(A5)           | the font bitmap: its pixels
        MOVE.W  #524,-26(A5)            | and its bytes per line
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0                | the cursor object
        JSR     JT_pointer_object_set_busy(A6)
L_10cbb2:
        LEA     L_10dc08(PC),A0         | the empty slot's name
        MOVE.L  A0,D1
        MOVE.L  A3,D0
        JSR     JT_string_copy(A6)
L_10cbbe:
        CLR.W   16(A3)                  | empty
        PEA     0xd2.W
        MOVEQ   #0,D1
        MOVEQ   #18,D0
        ADD.L   A3,D0                   | the rest of the record
        JSR     JT_mem_fill(A6)
L_10cbd0:
        ADDQ.L  #4,A7
        PEA     0xff.W                  | the slot's line blanked
        PEA     0x10.W
        PEA     0xd2.W
        MOVE.L  -4(A5),D0
        ADD.L   D0,D0
        LEA     -0x701c(A6),A0
        MOVE.W  0(A0,D0.L),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | y
        MOVEQ   #94,D1
        MOVEQ   #28,D0
        ADD.L   A2,D0
        BSR.W   L_107580                | fill_block_call
L_10cbfa:
        LEA     16(A7),A7
        MOVE.L  16(A2),-(A7)            | the glyph table
        PEA     28(A2)                  | the screen picture
        PEA     -40(A5)                 | the font
        MOVE.L  -4(A5),D0
        ADD.L   D0,D0
        LEA     -0x701c(A6),A0
        MOVE.W  0(A0,D0.L),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | y
        MOVEQ   #94,D1
        LEA     L_10dc0e(PC),A0         | the message while it is written
        MOVE.L  A0,D0
        BSR.W   L_1075de                | draw_text
L_10cc28:
        LEA     16(A7),A7
        PEA     188(A2)                 | the store's control record
        MOVE.L  A3,D1
        MOVE.W  186(A2),D0
        EXT.L   D0
        JSR     JT_write_saved_game_record(A6)
L_10cc3c:
        ADDQ.L  #4,A7
        PEA     0xff.W                  | the line blanked again
        PEA     0x10.W
        PEA     0xd2.W
        MOVE.L  -4(A5),D0
        ADD.L   D0,D0
        LEA     -0x701c(A6),A0
        MOVE.W  0(A0,D0.L),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #94,D1
        MOVEQ   #28,D0
        ADD.L   A2,D0
        BSR.W   L_107580                | fill_block_call
L_10cc66:
        LEA     16(A7),A7
        MOVE.W  186(A2),D0
        EXT.L   D0
        BSR.W   L_10ca58                | save_screen_select_slot
L_10cc74:
        MOVE.L  16(A2),-(A7)
        PEA     28(A2)
        PEA     -40(A5)
        MOVE.L  -4(A5),D0
        ADD.L   D0,D0
        LEA     -0x701c(A6),A0
        MOVE.W  0(A0,D0.L),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #94,D1
        MOVE.L  A3,D0                   | the new name
        BSR.W   L_1075de                | draw_text
L_10cc9a:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_recentre(A6)
L_10ccaa:
        PEA     0x2.W                   | the click
        MOVE.L  898(A2),-(A7)
        MOVE.L  890(A2),D1
        MOVEQ   #0,D0
        BSR.W   L_107750                | play_sound_map_entry
L_10ccbc:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fb8(A6),A0
        CLR.W   906(A0)                 | the countdown off
        MOVEM.L -56(A5),D1/A0/A2/A3
        UNLK    A5
        RTS

| save_screen_arm_erase: the erase countdown on, from 0. Keeps D4, A2, A3.
L_10ccd0:
        LINK    A5,#0
        MOVEM.L D4/A2/A3,-(A7)
        MOVE.L  D0,D4
        MOVEA.L D1,A2
        MOVEA.L -0x7fb8(A6),A3
        ADDA.W  #906,A3
        MOVE.L  #0x10000,(A3)           | running, count 0
        MOVEM.L -12(A5),D4/A2/A3
        UNLK    A5
        RTS

| save_screen_pick_slot: D1 = the address of the slot's number. Selects it
| and clicks. Keeps A0.
L_10ccf4:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),D0
        BSR.W   L_10ca58                | save_screen_select_slot
L_10cd06:
        PEA     0x2.W
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  898(A0),-(A7)
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  890(A0),D1
        MOVEQ   #0,D0
        BSR.W   L_107750                | play_sound_map_entry
L_10cd20:
        ADDQ.L  #8,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
