| The item screen shown once its record has been played into its buffers:
| the page prepared from the played tree, plane A pointed at its picture,
| both planes faded in, and then the page's pointer boxes bound to the
| input object. GameState is the long at data+0x28; the item-screen record
| is the long at data+0x2C, its long +8 the root of the played tree.

| prepare_item_screen: the palette from the played colour table into both
| current tables, the tree resolved and its two named entries kept, the
| item tables rebuilt and drawn. Keeps D1 and A0.
L_10a66a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6802(A0),D0
        ADDQ.L  #4,D0
        MOVE.L  D0,-(A7)                | the colours
        PEA     256.W                   | all of them
        CLR.L   -(A7)                   | from the first
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current field table
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current field table
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_load_palette_entries(A6)
L_10a6b8:
        LEA     16(A7),A7
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  8(A0),D0                | the played tree
        JSR     JT_resolve_entry_tree(A6)
L_10a6c8:
        LEA     L_10aeab(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_get_entry_named(A6)
L_10a6da:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D0,222(A0)
        LEA     L_10aeb0(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_get_entry_named(A6)
L_10a6f4:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D0,226(A0)
        BSR.W   L_10a2c8                | update_item_tables
L_10a700:
        BSR.W   L_109e74                | draw_item_rows
L_10a704:
        BSR.W   L_109928                | draw_fixed_item_icons
L_10a708:
        BSR.W   L_1099a4                | draw_item_counter
L_10a70c:
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| activate_item_screen: the completion routine of the fade-in. The page's
| two tables of pointer boxes (122-byte and 30-byte records), each with the
| count of its named entry, are prepared and put in front of the input
| object's chain; then the screen's pointer handling and the cursor come
| on. Keeps A0-A2.
L_10a716:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A2,-(A7)
        LEA     L_10aeb6(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_get_entry_named(A6)
L_10a730:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D0,218(A0)
        LEA     L_10aebd(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_get_entry_named(A6)
L_10a74a:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D0,12(A0)               | the 122-byte boxes
        LEA     L_10aec1(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_find_child_by_name(A6)
L_10a764:
        MOVEA.L D0,A2
        MOVE.L  8(A2),-(A7)             | their count
        MOVEA.L -0x7fd4(A6),A0
        PEA     32(A0)                  | the first image block
        MOVEA.L -0x7fd4(A6),A0
        PEA     72(A0)                  | the second image block
        MOVEQ   #0,D1                   | the default descriptor
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  12(A0),D0
        JSR     JT_init_button_table(A6)
L_10a788:
        ADDQ.L  #4,A7
        MOVE.L  A6,D0
        ADDI.L  #-0x719a,D0
        MOVE.L  D0,(A7)                 | the pairs at data+0xE66
        MOVEQ   #4,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  12(A0),D0
        BSR.W   L_108304                | store_record_pairs
L_10a7a2:
        MOVE.L  A6,D0
        ADDI.L  #-0x716a,D0
        MOVE.L  D0,(A7)                 | the pairs at data+0xE96
        MOVEQ   #8,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  12(A0),D0
        BSR.W   L_108304
L_10a7ba:
        MOVE.L  A6,D0
        ADDI.L  #-0x713a,D0
        MOVE.L  D0,(A7)                 | the pairs at data+0xEC6
        MOVE.L  #304,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  12(A0),D0
        BSR.W   L_108304
L_10a7d6:
        ADDQ.L  #8,A7
        PEA     122.W                   | the record size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | the input object
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  12(A0),D0
        JSR     JT_attach_record_table(A6)
L_10a7f0:
        ADDQ.L  #4,A7
        LEA     L_10aec5(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_get_entry_named(A6)
L_10a804:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D0,16(A0)               | the 30-byte boxes
        LEA     L_10aec9(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_find_child_by_name(A6)
L_10a81e:
        MOVEA.L D0,A2
        MOVE.L  8(A2),-(A7)             | their count
        LEA     -0x710a(A6),A0          | the descriptors at data+0xEF6
        MOVE.L  A0,D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  16(A0),D0
        JSR     JT_init_area_table(A6)
L_10a836:
        MOVE.L  #30,(A7)                | the record size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  16(A0),D0
        JSR     JT_attach_record_table(A6)
L_10a850:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A1
        LEA     -0x70ce(A6),A0          | the page's pointer handling, data+0xF32
        MOVE.L  A0,26(A1)
        BSR.W   L_1081f6                | show_pointer_cursor
L_10a866:
        MOVEQ   #1,D0
        BSR.W   L_1081b2                | set_pointer_callback: on
L_10a86c:
        MOVEM.L -12(A5),A0-A2
        UNLK    A5
        RTS

| item_screen_play_handler: the play's end-of-record handler. Plane A shows
| its picture buffer from the current line table's first line, the
| transparency is set (plane A's colour key, plane B mode 8), and both
| planes fade in from 0, plane B with activate_item_screen to follow.
| Keeps A0.
L_10a876:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        BSR.W   L_10a66a                | prepare_item_screen
L_10a882:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0
        ANDI.L  #0xFFFFFF,D0
        ORI.L   #0x40000000,D0          | display start address
        MOVE.L  D0,-(A7)
        CLR.L   -(A7)                   | column 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1                   | the current display set
        ADD.L   -0x7fd8(A6),D1
        MOVEA.L D1,A0
        MOVE.L  20(A0),D1               | plane A's line control table
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        MOVEA.W 66(A0),A0
        MOVE.L  A0,-(A7)                | the line
        JSR     JT_video_service_enter(A6)
L_10a8c2:
        JSR     JT_drv_dc_write_lct_instr(A6)
L_10a8c6:
        ADDQ.L  #8,A7
        MOVE.L  #8,(A7)                 | plane B's mode
        PEA     1.W                     | plane A's mode
        PEA     1.W                     | transparency on
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's field control table
        MOVE.L  -0x7fd8(A6),D0          | the display
        JSR     JT_write_transparency_instr(A6)
L_10a8f2:
        ADDQ.L  #8,A7
        MOVE.L  #6,(A7)                 | step
        CLR.L   -(A7)                   | up
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion routine
        PEA     63.W                    | end weight
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        MOVEQ   #0,D1                   | from 0
        JSR     JT_start_plane_fade(A6)
L_10a910:
        LEA     16(A7),A7
        MOVEQ   #6,D1
        MOVE.L  D1,(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     L_10a716(PC)            | activate_item_screen
        PEA     63.W
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        MOVEQ   #0,D1
        JSR     JT_start_plane_fade(A6)
L_10a930:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
