| The zone scene's handler: posted at the end of the record that
| start_scene_play_10bd1a plays, with the scene's record (GameState+9864).
| It loads the colour table of the first data block, builds the zone table
| from the resource tree in the second, shows the first picture on plane A,
| puts the pointer at the centre of the first zone and fades plane A in,
| with open_zone_scene_input to follow.

| play_handler_10bd1a: D1 = the scene's record. The fade's result. Keeps
| A0-A2. A centre is left + (right - left) / 2, the halving rounded
| towards 0 (a negative difference is raised by 1 before the shift).
L_10bd1a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A2,-(A7)
        MOVE.L  -16(A5),-0x7fd0(A6)     | the current zone scene
        MOVEA.L -16(A5),A0
        MOVE.L  4(A0),D0
        ADDQ.L  #4,D0
        MOVE.L  D0,-(A7)                | the colour table
        PEA     256.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_load_palette_entries(A6)
L_10bd6e:
        LEA     16(A7),A7
        MOVEA.L -16(A5),A0
        MOVE.L  16(A0),D0               | the tree in data block 2
        JSR     JT_resolve_entry_tree(A6)
L_10bd7e:
        LEA     L_10c184(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  16(A0),D0
        JSR     JT_get_entry_named(A6)
L_10bd90:
        MOVEA.L -16(A5),A0
        MOVE.L  D0,8(A0)                | the zone table
        LEA     L_10c18c(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  16(A0),D0
        JSR     JT_find_child_by_name(A6)
L_10bdaa:
        MOVEA.L D0,A2                   | its count: long +8
        MOVE.L  8(A2),-(A7)
        MOVEA.L -16(A5),A0
        PEA     20(A0)                  | image reference A
        MOVEA.L -16(A5),A0
        PEA     60(A0)                  | image reference B
        MOVEQ   #0,D1
        MOVEA.L -16(A5),A0
        MOVE.L  8(A0),D0
        JSR     JT_init_button_table(A6)
L_10bdce:
        LEA     12(A7),A7
        MOVE.L  8(A2),-(A7)
        PEA     -0x70ac(A6)             | the pairs at data+0xF54
        MOVEQ   #12,D1
        MOVEA.L -16(A5),A0
        MOVE.L  8(A0),D0
        BSR.W   L_108304                | pick_flag_value
L_10bde8:
        ADDQ.L  #8,A7
        LEA     L_10827c(PC),A0         | copy_image_rect_10827c
        MOVE.L  A0,-0x6d26(A6)
        MOVEA.L -16(A5),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  (A0),86(A1)             | plane A: picture 1
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #82,D1
        MOVEA.L -0x7fd8(A6),A1
        ADD.L   A1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's LCT
        JSR     JT_write_plane_image_instrs(A6)
L_10be24:
        ADDQ.L  #8,A7
        PEA     5.W
        PEA     1.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_10be4a:
        ADDQ.L  #8,A7
        MOVEA.L -16(A5),A0              | y: bottom - top
        MOVEA.L 8(A0),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        MOVEA.L -16(A5),A1
        MOVEA.L 8(A1),A1
        MOVE.W  8(A1),D1
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_10be6e
L_10be6c:
        ADDQ.L  #1,D0
L_10be6e:
        ASR.L   #1,D0
        MOVEA.L -16(A5),A0
        MOVEA.L 8(A0),A0
        MOVE.W  8(A0),D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.L  D0,-(A7)                | y
        MOVEA.L -16(A5),A0              | x: right - left
        MOVEA.L 8(A0),A0
        MOVE.W  10(A0),D0
        EXT.L   D0
        MOVEA.L -16(A5),A1
        MOVEA.L 8(A1),A1
        MOVE.W  6(A1),D1
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_10bea4
L_10bea2:
        ADDQ.L  #1,D0
L_10bea4:
        ASR.L   #1,D0
        MOVEA.L -16(A5),A0
        MOVEA.L 8(A0),A0
        MOVE.W  6(A0),D1
        EXT.L   D1
        ADD.L   D0,D1                   | x
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0                | the cursor object
        JSR     JT_pointer_object_set_position(A6)
L_10bec2:
        ADDQ.L  #4,A7
        MOVEA.L -16(A5),A0
        MOVEA.L 8(A0),A0
        MOVE.W  10(A0),D0
        EXT.L   D0
        MOVEA.L -16(A5),A1
        MOVEA.L 8(A1),A1
        MOVE.W  6(A1),D1
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_10bee6
L_10bee4:
        ADDQ.L  #1,D0
L_10bee6:
        ASR.L   #1,D0
        MOVEA.L -16(A5),A0
        MOVEA.L 8(A0),A0
        ADD.W   6(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0               | the cursor's private block
        MOVE.W  D0,98(A0)
        MOVEA.L -16(A5),A0
        MOVEA.L 8(A0),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        MOVEA.L -16(A5),A1
        MOVEA.L 8(A1),A1
        MOVE.W  8(A1),D1
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_10bf26
L_10bf24:
        ADDQ.L  #1,D0
L_10bf26:
        ASR.L   #1,D0
        MOVEA.L -16(A5),A0
        MOVEA.L 8(A0),A0
        ADD.W   8(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  D0,100(A0)
        MOVEA.L -16(A5),A0
        MOVEA.L 8(A0),A0
        MOVE.W  10(A0),D0
        EXT.L   D0
        MOVEA.L -16(A5),A1
        MOVEA.L 8(A1),A1
        MOVE.W  6(A1),D1
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_10bf66
L_10bf64:
        ADDQ.L  #1,D0
L_10bf66:
        ASR.L   #1,D0
        MOVEA.L -16(A5),A0
        MOVEA.L 8(A0),A0
        ADD.W   6(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  D0,22(A0)               | where the cursor comes back to
        MOVEA.L -16(A5),A0
        MOVEA.L 8(A0),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        MOVEA.L -16(A5),A1
        MOVEA.L 8(A1),A1
        MOVE.W  8(A1),D1
        EXT.L   D1
        SUB.L   D1,D0
        BGE.S   L_10bfa6
L_10bfa4:
        ADDQ.L  #1,D0
L_10bfa6:
        ASR.L   #1,D0
        MOVEA.L -16(A5),A0
        MOVEA.L 8(A0),A0
        ADD.W   8(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  D0,24(A0)
        PEA     8.W
        PEA     8.W
        PEA     1.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_transparency_instr(A6)
L_10bfec:
        LEA     12(A7),A7
        PEA     3.W                     | step
        CLR.L   -(A7)                   | up
        MOVE.L  -16(A5),-(A7)
        PEA     L_10bcd8(PC)            | open_zone_scene_input
        PEA     63.W
        MOVEQ   #0,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_plane_fade(A6)
L_10c00e:
        LEA     20(A7),A7
        MOVEM.L -12(A5),A0-A2
        UNLK    A5
        RTS
