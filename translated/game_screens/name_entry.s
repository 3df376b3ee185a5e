| The name entry of the saved-game screen: typing and deleting the name of
| a new saved game in the screen record (the long at data+0x48), ending the
| entry with a fade of plane A, fading plane B's picture in, then writing
| the saved game and entering the saved-game screen again. The text is at
| record+114 (NUL-terminated), its length at +112, the text cursor at
| +108/+110. GameState is the long at data+0x28.

| name_entry_delete_char: takes the last character away, erasing it and the
| cursor cell, with sound 2. Nothing at all with an empty text. Keeps D4,
| A0, A2.
L_106398:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        SUBQ.L  #2,A7                   | the one-character text
        MOVEA.L -0x7fb8(A6),A2          | the screen record
        CLR.B   1(A7)
        TST.W   112(A2)
        BEQ.W   L_10643a                | nothing typed
L_1063b2:
        PEA     0xff.W
        MOVEQ   #16,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D0,-(A7)                | a 16 x 16 cell
        MOVE.W  110(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  108(A2),D1
        EXT.L   D1
        MOVEQ   #28,D0
        ADD.L   A2,D0                   | the screen picture
        BSR.W   L_107580                | fill_pixel_rect: the cursor erased
L_1063d2:
        LEA     16(A7),A7
        MOVE.W  112(A2),D0
        EXT.L   D0
        ADD.L   A2,D0
        MOVEA.L D0,A0
        MOVE.B  113(A0),(A7)            | the last character
        MOVE.L  16(A2),D1               | the glyph table
        MOVE.L  A7,D0
        BSR.W   L_107648                | measure_glyph_string
L_1063ee:
        MOVE.L  D0,D4                   | its width
        SUB.W   D4,108(A2)
        SUBQ.W  #1,112(A2)
        MOVEA.L A2,A0
        ADDA.W  112(A2),A0
        CLR.B   114(A0)
        PEA     0xff.W
        PEA     0x10.W
        MOVE.L  D4,-(A7)
        MOVE.W  110(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  108(A2),D1
        EXT.L   D1
        MOVEQ   #28,D0
        ADD.L   A2,D0
        BSR.W   L_107580                | fill_pixel_rect: the character erased
L_106422:
        LEA     16(A7),A7
        PEA     0x2.W                   | coding selector
        MOVE.L  898(A2),-(A7)           | the sound table
        MOVE.L  890(A2),D1              | the sound buffer
        MOVEQ   #2,D0
        BSR.W   L_107750                | play_sound_map_entry
L_106438:
        ADDQ.L  #8,A7
L_10643a:
        LEA     -12(A5),A7
        MOVEM.L (A7)+,D4/A0/A2
        UNLK    A5
        RTS

| name_entry_add_char: D1 = a record whose byte +3 is the character. Draws
| it at the text cursor and appends it, with sound 0, unless the text has
| 15 characters or is 184 pixels wide already. Keeps D4, D5, A0, A2.
L_106446:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2,-(A7)
        LEA     -42(A7),A7              | glyph picture area, one-character text at +40
        MOVEA.L -0x7fb8(A6),A2
        MOVE.L  8(A2),4(A7)             | the glyph picture
        MOVE.W  #524,14(A7)             | its bytes per line
        CLR.B   41(A7)
        MOVEA.L D1,A0
        MOVE.B  3(A0),D5                | the character
        MOVE.L  16(A2),D1
        LEA     114(A2),A0
        MOVE.L  A0,D0
        BSR.W   L_107648                | measure_glyph_string: the text so far
L_10647a:
        MOVE.L  D0,D4
        CMPI.W  #15,112(A2)
        BGE.W   L_10651e                | the text is full
L_106486:
        CMPI.L  #184,D4
        BGE.W   L_10651e                | no room for another character
L_106490:
        MOVE.B  D5,40(A7)
        PEA     0xff.W
        MOVEQ   #16,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D0,-(A7)
        MOVE.W  110(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  108(A2),D1
        EXT.L   D1
        MOVEQ   #28,D0
        ADD.L   A2,D0
        BSR.W   L_107580                | fill_pixel_rect: the cursor erased
L_1064b4:
        LEA     16(A7),A7
        MOVE.L  16(A2),-(A7)            | the glyph table
        PEA     28(A2)                  | into the screen picture
        PEA     8(A7)                   | from the glyph picture
        MOVE.W  110(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  108(A2),D1
        EXT.L   D1
        MOVEQ   #56,D0
        ADD.L   A7,D0                   | the one-character text
        BSR.W   L_1075de                | draw_glyph_string
L_1064da:
        LEA     16(A7),A7
        MOVE.L  16(A2),D1
        LEA     40(A7),A0
        MOVE.L  A0,D0
        BSR.W   L_107648                | measure_glyph_string: its width
L_1064ec:
        ADD.W   D0,108(A2)
        MOVEA.L A2,A0
        ADDA.W  112(A2),A0
        MOVE.B  D5,114(A0)
        ADDQ.W  #1,112(A2)
        MOVE.W  112(A2),D0
        MOVEA.L A2,A0
        ADDA.W  D0,A0
        CLR.B   114(A0)
        PEA     0x2.W
        MOVE.L  898(A2),-(A7)
        MOVE.L  890(A2),D1
        MOVEQ   #0,D0
        BSR.W   L_107750                | play_sound_map_entry
L_10651c:
        ADDQ.L  #8,A7
L_10651e:
        LEA     -16(A5),A7
        MOVEM.L (A7)+,D4-D5/A0/A2
        UNLK    A5
        RTS
        NOP                             | filler to the next routine

| save_entered_name: D1 = the screen record. With a name typed, a new-game
| record named after it is written to the slot the screen chose; then the
| saved-game screen starts again with its last arguments, in mode 0.
| Keeps A0.
L_10652c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        LEA     -228(A7),A7             | the saved-game record
        PEA     0xe4.W
        MOVEQ   #0,D1
        LEA     4(A7),A0
        MOVE.L  A0,D0
        JSR     JT_mem_fill(A6)
L_106548:
        ADDQ.L  #4,A7
        MOVEA.L -8(A5),A0               | the screen record
        TST.B   114(A0)
        BEQ.S   L_106590                | nothing typed: nothing written
L_106554:
        MOVEQ   #114,D1
        ADD.L   -8(A5),D1
        LEA     -240(A5),A0
        MOVE.L  A0,D0
        JSR     JT_string_copy(A6)
L_106564:
        MOVEA.L A7,A0
        MOVE.W  #1,16(A0)
        MOVE.L  A0,D0
        JSR     JT_pack_new_game_record(A6)
L_106572:
        MOVEA.L -8(A5),A0
        PEA     188(A0)
        LEA     -240(A5),A0
        MOVE.L  A0,D1
        MOVEA.L -8(A5),A0
        MOVE.W  186(A0),D0              | the slot
        EXT.L   D0
        JSR     JT_write_saved_game_record(A6)
L_10658e:
        ADDQ.L  #4,A7
L_106590:
        CLR.L   -(A7)                   | mode 0
        MOVEA.L -8(A5),A0
        MOVE.L  902(A0),-(A7)
        MOVE.L  -8(A5),-(A7)
        MOVEA.L -8(A5),A0
        MOVE.L  894(A0),-(A7)
        MOVEA.L -8(A5),A0
        MOVE.L  890(A0),-(A7)
        MOVEA.L -8(A5),A0
        MOVE.L  12(A0),-(A7)
        MOVEA.L -8(A5),A0
        MOVE.L  8(A0),-(A7)
        MOVEA.L -8(A5),A0
        MOVE.L  4(A0),-(A7)
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),D1
        MOVEA.L -8(A5),A0
        MOVE.L  32(A0),D0
        BSR.W   L_10db24                | run_saved_game_screen
L_1065d8:
        LEA     32(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
        NOP                             | filler to the next routine
        NOP

| fade_in_plane_b_picture: D1 = the screen record. Plane B shows the
| record's picture (+902) at weight 0, both planes take coding method 5,
| plane B is put in front and fades in by 6 a field; save_entered_name
| runs at the end. Keeps A0, A1.
L_1065ea:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L D1,A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  902(A0),D0
        MOVE.L  D0,126(A1)              | plane B's display start
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  14(A1),D0
        EXT.L   D0
        ASL.L   #3,D0
        ADD.L   A1,D0
        MOVEA.L D0,A1
        MOVE.L  36(A1),D0               | plane B's line control table
        JSR     JT_write_plane_weight_instr(A6)
L_106620:
        LEA     8(A7),A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVEQ   #122,D1
        ADD.L   -0x7fd8(A6),D1          | plane B's context
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  14(A1),D0
        EXT.L   D0
        ASL.L   #3,D0
        ADD.L   A1,D0
        MOVEA.L D0,A1
        MOVE.L  36(A1),D0
        JSR     JT_write_plane_image_instrs(A6)
L_106648:
        ADDQ.L  #8,A7
        PEA     0x5.W
        PEA     0x5.W                   | coding method 5 on both planes
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  12(A1),D0
        EXT.L   D0
        ASL.L   #3,D0
        ADD.L   A1,D0
        MOVEA.L D0,A1
        MOVE.L  20(A1),D1               | plane A's line control table
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_10666e:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  12(A1),D0
        EXT.L   D0
        ASL.L   #3,D0
        ADD.L   A1,D0
        MOVEA.L D0,A1
        MOVE.L  16(A1),D1               | plane A's field control table
        MOVEQ   #1,D0
        JSR     JT_write_plane_order_instr(A6)
L_10668a:
        PEA     0x6.W                   | step
        CLR.L   -(A7)                   | up
        MOVE.L  A0,-(A7)                | the record, for save_entered_name
        MOVE.L  #L_10652c,-(A7)         | save_entered_name
        PEA     0x3f.W                  | to full weight
        MOVEQ   #0,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_1066a8:
        LEA     20(A7),A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| end_name_entry: once per entry (the guard at data+0x0DE4): the pointer
| records and callbacks taken away, the cursor hidden, sound 1, and plane A
| fading out by 3 a field; fade_in_plane_b_picture runs at the end. Keeps
| A0.
L_1066b6:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        CMPI.W  #1,-0x721c(A6)          | data+0x0DE4: ended already
        BEQ.S   L_106738
L_1066c6:
        MOVE.W  #1,-0x721c(A6)
        MOVEA.L -0x7fb8(A6),A0
        MOVE.W  #1,136(A0)              | the ended flag
        PEA     0x7a.W                  | record size; stays to the end
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | the input object
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  20(A0),D0               | the screen's pointer records
        JSR     JT_detach_record_table(A6)
L_1066ee:
        MOVEQ   #0,D0
        JSR     L_1081b2                | set_pointer_callback: none
L_1066f6:
        BSR.W   L_108238                | hide_pointer_cursor
L_1066fa:
        PEA     0x2.W
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  898(A0),-(A7)
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  890(A0),D1
        MOVEQ   #1,D0
        BSR.W   L_107750                | play_sound_map_entry
L_106714:
        ADDQ.L  #8,A7
        PEA     0x3.W                   | step
        PEA     0x2.W                   | down
        MOVE.L  -0x7fb8(A6),-(A7)       | the record, for the next step
        PEA     L_1065ea(PC)            | fade_in_plane_b_picture
        CLR.L   -(A7)                   | to weight 0
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_106734:
        LEA     24(A7),A7
L_106738:
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
