| The name-entry screen of the saved-game screen: the play of its entry of
| the first stream file (pictures, sounds, colours and two resource trees
| into the SaveScreenRecord's buffers), and the handler that builds the
| screen from them and fades plane A in. GameState is the long at
| data+0x28, read afresh for every access.

| build_named_table_screen: the play handler, D1 = the SaveScreenRecord R
| (saved at -20(A5)): colours, the trees' named entries, the pointer
| records, the pointer put in the middle of the third record, then plane A
| fades in and hands over to install_alarm_random_handler. Keeps all but
| D0 and D1.
L_10689a:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A3,-(A7)
        MOVEA.L -20(A5),A0
        MOVE.W  #252,82(A0)             | bytes per line of the cursor picture
        MOVEA.L -20(A5),A0
        MOVE.L  (A0),D0
        ADDQ.L  #4,D0
        MOVE.L  D0,-(A7)                | the colour entries
        PEA     0x100.W                 | 256 of them
        CLR.L   -(A7)                   | from 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        BSR.W   L_102672                | load_palette_entries
L_1068f0:
        LEA     16(A7),A7
        MOVEA.L -20(A5),A0
        MOVE.L  12(A0),D0               | the screen's tree
        JSR     JT_resolve_entry_tree(A6)
L_106900:
        MOVEA.L -20(A5),A0
        MOVE.L  894(A0),D0              | the sound tree
        JSR     JT_resolve_entry_tree(A6)
L_10690c:
        LEA     L_106d3c(PC),A0         | the sound table
        MOVE.L  A0,D1
        MOVEA.L -20(A5),A0
        MOVE.L  894(A0),D0
        JSR     JT_get_entry_named(A6)
L_10691e:
        MOVEA.L -20(A5),A0
        MOVE.L  D0,898(A0)
        LEA     L_106d44(PC),A0         | the pointer records
        MOVE.L  A0,D1
        MOVEA.L -20(A5),A0
        MOVE.L  12(A0),D0
        JSR     JT_get_entry_named(A6)
L_106938:
        MOVEA.L -20(A5),A0
        MOVE.L  D0,20(A0)
        LEA     L_106d49(PC),A0         | the glyph table
        MOVE.L  A0,D1
        MOVEA.L -20(A5),A0
        MOVE.L  12(A0),D0
        JSR     JT_get_entry_named(A6)
L_106952:
        MOVEA.L -20(A5),A0
        MOVE.L  D0,16(A0)
        LEA     L_106d4e(PC),A0         | the record count, as stored
        MOVE.L  A0,D1
        MOVEA.L -20(A5),A0
        MOVE.L  12(A0),D0
        JSR     JT_find_child_by_name(A6)
L_10696c:
        MOVEA.L D0,A2
        LEA     L_106d53(PC),A0         | the cursor frames
        MOVE.L  A0,D1
        MOVEA.L -20(A5),A0
        MOVE.L  12(A0),D0
        JSR     JT_get_entry_named(A6)
L_106980:
        MOVEA.L -20(A5),A0
        MOVE.L  D0,130(A0)
        MOVE.L  8(A2),-(A7)             | the count
        MOVEA.L -20(A5),A0
        PEA     28(A0)                  | the screen picture
        MOVEA.L -20(A5),A0
        PEA     68(A0)                  | the cursor picture
        MOVEQ   #0,D1
        MOVEA.L -20(A5),A0
        MOVE.L  20(A0),D0
        JSR     JT_init_button_table(A6)
L_1069aa:
        LEA     12(A7),A7
        MOVEQ   #0,D4
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A3               | record D4
        BRA.S   L_1069ca
L_1069ba:
        MOVE.L  A3,D0
        MOVEQ   #0,D1
        JSR     JT_draw_button_state(A6)
L_1069c2:
        ADDQ.L  #1,D4
        ADDA.L  #122,A3
L_1069ca:
        CMP.L   8(A2),D4
        BCS.S   L_1069ba
L_1069d0:
        MOVE.L  8(A2),-(A7)
        PEA     -0x72fc(A6)             | data 0x0D04: a pair per record
        MOVEQ   #4,D1
        MOVEA.L -20(A5),A0
        MOVE.L  20(A0),D0
        BSR.W   L_108304                | store_record_pairs
L_1069e6:
        ADDQ.L  #8,A7
        LEA     L_10827c(PC),A0         | copy_image_block
        MOVE.L  A0,-0x6d26(A6)          | the records' image copier
| The middle of the third record (R+20 + 244: x0 +6, y0 +8, x1 +10, y1
| +12), each half truncated toward zero: y first, stacked.
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  256(A0),D0              | y1
        EXT.L   D0
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  252(A0),D1              | y0
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_106a12
L_106a10:
        ADDQ.L  #1,D0
L_106a12:
        ASR.L   #1,D0
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  252(A0),D1
        EXT.L   D1
        ADD.L   D0,D1
        MOVE.L  D1,-(A7)                | cy
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  254(A0),D0              | x1
        EXT.L   D0
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  250(A0),D1              | x0
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_106a48
L_106a46:
        ADDQ.L  #1,D0
L_106a48:
        ASR.L   #1,D0
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  250(A0),D1
        EXT.L   D1
        ADD.L   D0,D1                   | cx
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0                | the cursor object
        JSR     JT_pointer_object_set_position(A6)
| The cursor object's private block keeps the same place twice over.
L_106a66:
        ADDQ.L  #4,A7
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  254(A0),D0
        EXT.L   D0
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  250(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_106a8a
L_106a88:
        ADDQ.L  #1,D0
L_106a8a:
        ASR.L   #1,D0
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  250(A0),D1
        EXT.L   D1
        ADD.L   D0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  D1,98(A0)               | cx
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        LEA     244(A0),A0              | the third record
        MOVE.W  12(A0),D0
        EXT.L   D0
        MOVE.W  8(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_106aca
L_106ac8:
        ADDQ.L  #1,D0
L_106aca:
        ASR.L   #1,D0
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  252(A0),D1
        EXT.L   D1
        ADD.L   D0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  D1,100(A0)              | cy
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        LEA     244(A0),A0
        MOVE.W  10(A0),D0
        EXT.L   D0
        MOVE.W  6(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_106b0a
L_106b08:
        ADDQ.L  #1,D0
L_106b0a:
        ASR.L   #1,D0
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        MOVE.W  250(A0),D1
        EXT.L   D1
        ADD.L   D0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  D1,22(A0)               | cx
        MOVEA.L -20(A5),A0
        MOVEA.L 20(A0),A0
        LEA     244(A0),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        MOVE.W  8(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_106b4a
L_106b48:
        ADDQ.L  #1,D0
L_106b4a:
        ASR.L   #1,D0
        MOVE.W  8(A0),D1                | A0 is still the third record
        EXT.L   D1
        ADD.L   D0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  D1,24(A0)               | cy
        PEA     0x3.W                   | step
        CLR.L   -(A7)                   | up
        MOVE.L  -20(A5),-(A7)           | the completion's argument: R
        PEA     L_106802(PC)            | install_alarm_random_handler
        PEA     0x3f.W                  | to 63
        MOVEQ   #0,D1                   | from 0
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #82,D0                  | plane A
        JSR     JT_start_plane_fade(A6)
L_106b86:
        LEA     20(A7),A7
        MOVEM.L -16(A5),D4/A0/A2-A3
        UNLK    A5
        RTS

| start_named_table_play: the completion of the saved-game screen's fade
| out, D1 = the SaveScreenRecord R (saved at -12(A5)). The data records
| (colours, screen tree, sound tree), the three pictures and the sounds
| into R's buffers, build_named_table_screen as the play's handler; the
| result is start_stream_play's. Keeps A0 and A1.
L_106b94:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D0,-(A7)
        PEA     0x800.W
        MOVEA.L -12(A5),A0
        MOVE.L  (A0),-(A7)              | +5956: the colours, R+0
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5978,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_106bc4:
        LEA     16(A7),A7
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D0,-(A7)
        PEA     0x1800.W
        MOVEA.L -12(A5),A0
        MOVE.L  12(A0),-(A7)            | +5978: the screen tree, R+12
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #6000,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5978,D0
        JSR     JT_set_play_entry(A6)
L_106bf2:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     0x800.W
        MOVEA.L -12(A5),A0
        MOVE.L  894(A0),-(A7)           | +6000: the sound tree, R+894
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6000,D0
        JSR     JT_set_play_entry(A6)
L_106c16:
        LEA     16(A7),A7
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  32(A0),-(A7)            | +5648: the screen picture, R+32
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_106c46:
        LEA     16(A7),A7
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  4(A0),-(A7)             | +5670: the cursor picture, R+4
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_106c76:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  8(A0),-(A7)             | +5692: the glyph picture, R+8
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_106c9c:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #48384,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  890(A0),-(A7)           | +5780: the sounds, R+890
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5780,D0
        JSR     JT_set_play_entry(A6)
L_106cc2:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)                | data list
        MOVEA.L -0x7fd8(A6),A0
        PEA     5780(A0)                | audio list
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1                | video list
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_106cf0:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_10689a(PC),A1         | end of play: build_named_table_screen
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -12(A5),6400(A0)
        ANDI.W  #0xfeff,-0x6e46(A6)     | data 0x11BA: option bit 0 off
        LEA     L_106d59(PC),A0         | the screen's entry
        MOVE.L  A0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6188,D0                | the first stream file
        JSR     JT_prepare_stream_play(A6)
L_106d22:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_106d32:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
