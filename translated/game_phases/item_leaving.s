| Leaving the item screen, first stretch: the play of the selected item's
| entry, which the closing fade names as its completion routine, and the
| handler of that play. Both are reached only through their addresses, so
| D0 and D1 are a tag and an argument. GameState is the long at data+0x28;
| the item-screen record is the long at data+0x2C.

| item_play_handler: the play handler of play_item_screen's play. D1 is
| the item-data record (GameState+5116) whose buffer the play filled; the
| text actor is set up from it, then leave_item_screen is posted under our
| own tag. Keeps A0.
L_109aaa:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVE.L  -8(A5),D0               | the item-data record
        JSR     JT_setup_piece_group(A6)
L_109aba:
        CLR.L   -(A7)                   | its argument
        LEA     L_10a4a4(PC),A0         | leave_item_screen
        MOVE.L  A0,D1
        MOVE.L  -12(A5),D0              | our tag
        JSR     JT_post_deferred_call(A6)
L_109aca:
        ADDQ.L  #4,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| play_item_screen: plays the entry of the first stream file that belongs
| to the selected item of the first table (entry 0 for no item or an item
| of the second table) into the item-data record's buffers and the global
| effect bank, with item_play_handler to follow, then sleeps until a
| signal and one tick more. The results of the calls are not looked at.
| Keeps D4 and A0-A3.
L_109ad6:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0-A3,-(A7)
        MOVE.L  -0x7fd8(A6),D4
        ADDI.L  #5116,D4
        MOVEA.L D4,A3                   | the item-data record
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D4
        MOVE.W  6904(A0),D4             | the selected item
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6906(A0),D0
        CMPI.W  #1,D0                   | of the first table?
        BNE.S   L_109b0e
L_109b02:
        MOVEA.L -0x7fd8(A6),A0
        CMPI.W  #255,6904(A0)           | none selected
        BNE.S   L_109b18
L_109b0e:
        MOVEQ   #0,D4
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5564(A0)                | no text actor shown
L_109b18:
        MOVEQ   #6,D1
        MOVE.L  D4,D0
        JSR     JT_mul32(A6)
L_109b20:
        MOVEA.L -0x7fd4(A6),A0          | the item-screen record
        MOVEA.L 218(A0),A2
        ADDA.L  D0,A2                   | the entry's 6-byte name
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #2048,-(A7)
        MOVE.L  (A3),-(A7)              | the record's data buffer
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5978,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_109b4e:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #2048,-(A7)
        MOVE.L  436(A3),-(A7)           | the record's second buffer
        MOVE.L  -0x7fd8(A6),D0          | D1 kept: this entry goes on with itself
        ADDI.L  #5978,D0
        JSR     JT_set_play_entry(A6)
L_109b6e:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #2048,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6954(A0),-(A7)          | the global effect bank
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5780,D0
        JSR     JT_set_play_entry(A6)
L_109b92:
        LEA     16(A7),A7
        LEA     L_109aaa(PC),A1         | item_play_handler
        MOVE.L  A1,D4
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D4,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A3,6400(A0)             | its argument
        ANDI.W  #0xFEBF,-0x6e46(A6)     | play-library options, data+0x11BA
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)
        MOVEA.L -0x7fd8(A6),A0
        PEA     5780(A0)
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_109bd0:
        ADDQ.L  #8,A7
        MOVE.L  A2,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6188,D0                | the first stream file
        JSR     JT_prepare_stream_play(A6)
L_109be2:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_109bf2:
        MOVEQ   #0,D0                   | until a signal
        JSR     JT_sys_f_sleep(A6)
L_109bf8:
        MOVEQ   #1,D0
        JSR     JT_sys_f_sleep(A6)
L_109bfe:
        MOVEM.L -20(A5),D4/A0-A3
        UNLK    A5
        RTS
