| The arrival of the saved-game screen's data: the end-of-record handler of
| the screen's play. The delivered picture becomes plane A's image and its
| palette is loaded; the pointer boxes, the font's glyphs and the sound
| table are found in the two delivered entry trees; the store is opened and
| the slot names drawn, the slot shown last is selected again, and plane B
| fades out towards the screen's display set-up.

| play_handler_10d5c4: D0 = the tag, D1 = the screen's record R (kept at
| -16(A5)). Nothing looked up is checked: the screen's data holds it all.
| Keeps A0, A2, A3.
L_10d5c4:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L -0x7fd8(A6),A3
        LEA     82(A3),A3               | plane A's context
        MOVEA.L D1,A0
        MOVE.L  32(A0),4(A3)            | shows the screen picture
        MOVE.L  D1,-0x7fb8(A6)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5012(A0)                | not left for being idle
        MOVEA.L -16(A5),A0
        MOVE.L  (A0),D0
        ADDQ.L  #4,D0
        MOVE.L  D0,-(A7)                | the colours
        PEA     0x100.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),D0          | plane B's FCT
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     L_102672.L              | load_palette_entries
L_10d630:
        LEA     16(A7),A7
        MOVEA.L -16(A5),A0
        MOVE.L  12(A0),D0
        JSR     JT_resolve_entry_tree(A6)
L_10d640:
        LEA     L_10dc4b(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  12(A0),D0
        JSR     JT_get_entry_named(A6)
L_10d652:
        MOVEA.L -16(A5),A0
        MOVE.L  D0,20(A0)               | the 122-byte boxes
        LEA     L_10dc4f(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  12(A0),D0
        JSR     JT_find_child_by_name(A6)
L_10d66c:
        MOVEA.L D0,A2                   | their count at +8
        MOVE.L  8(A2),-(A7)
        MOVEA.L -16(A5),A0
        PEA     28(A0)
        MOVEA.L -16(A5),A0
        PEA     68(A0)
        MOVEQ   #0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  20(A0),D0
        JSR     JT_init_button_table(A6)
L_10d690:
        LEA     12(A7),A7
        MOVE.L  8(A2),-(A7)
        PEA     -0x7094(A6)             | data+0xF6C
        MOVEQ   #12,D1
        MOVEA.L -16(A5),A0
        MOVE.L  20(A0),D0
        BSR.W   L_108304                | pick_flag_value
L_10d6aa:
        ADDQ.L  #8,A7
        MOVE.L  8(A2),-(A7)
        PEA     -0x706c(A6)             | data+0xF94
        MOVE.L  #304,D1
        MOVEA.L -16(A5),A0
        MOVE.L  20(A0),D0
        BSR.W   L_108304                | pick_flag_value
L_10d6c6:
        ADDQ.L  #8,A7
        LEA     L_10827c(PC),A0
        MOVE.L  A0,-0x6d26(A6)          | the record routines' image copy
        LEA     L_10dc53(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  12(A0),D0
        JSR     JT_get_entry_named(A6)
L_10d6e2:
        MOVEA.L -16(A5),A0
        MOVE.L  D0,24(A0)               | the 30-byte boxes
        LEA     L_10dc59(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  12(A0),D0
        JSR     JT_find_child_by_name(A6)
L_10d6fc:
        MOVEA.L D0,A2
        MOVE.L  8(A2),-(A7)
        LEA     -0x7044(A6),A0          | data+0xFBC
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  24(A0),D0
        JSR     JT_init_area_table(A6)
L_10d714:
        ADDQ.L  #4,A7
        LEA     L_10dc5f(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  12(A0),D0
        JSR     JT_get_entry_named(A6)
L_10d728:
        MOVEA.L -16(A5),A0
        MOVE.L  D0,16(A0)               | the font's glyphs
        MOVEA.L -16(A5),A0
        MOVE.L  894(A0),D0
        JSR     JT_resolve_entry_tree(A6)
L_10d73c:
        LEA     L_10dc64(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  894(A0),D0
        JSR     JT_get_entry_named(A6)
L_10d74e:
        MOVEA.L -16(A5),A0
        MOVE.L  D0,898(A0)              | the sound table
        MOVE.L  -16(A5),D0
        BSR.W   L_10d24e                | save_screen_check_store
L_10d75e:
        CMPI.W  #-1,-0x7012(A6)         | no slot shown yet?
        BEQ.S   L_10d772
L_10d766:
        MOVEA.L -16(A5),A0
        MOVE.W  -0x7012(A6),186(A0)
        BRA.S   L_10d77e
L_10d772:
        MOVEA.L -16(A5),A0
        CLR.W   186(A0)
        CLR.W   -0x7012(A6)
L_10d77e:
        MOVEA.L -16(A5),A0
        MOVE.W  186(A0),D0
        EXT.L   D0
        BSR.W   L_10ca58                | save_screen_select_slot
L_10d78c:
        PEA     0x6.W                   | plane B out, then the display
        PEA     0x2.W
        MOVE.L  -16(A5),-(A7)
        PEA     L_10d332(PC)            | draw_save_screen
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_plane_fade(A6)
L_10d7aa:
        LEA     20(A7),A7
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS
