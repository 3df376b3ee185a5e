| The pointer and the graphics cursor shared by the pointer-driven screens:
| the two planes' brightness, the cursor's colour, the pointer object's
| idle callbacks, the pointer's input item and the cursor shown or hidden;
| and two helpers of the screens' 122-byte pointer records. GameState is
| the long at data+0x28, read afresh for every access; the cursor object
| is its +4, the input object its +6780.

| set_display_dimmed: D0 = 1 dims (weight 20), anything else restores
| (63); plane A always, plane B when D1 is non-zero or its scene level
| (+5576) is full. Each weight goes into the line table its plane shows.
| Keeps D4-D6, A0.
L_1080b8:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0,-(A7)
        MOVE.L  D1,D5                   | plane B in any case
        MOVEQ   #63,D4
        CMPI.L  #1,D0
        BNE.S   L_1080ce
L_1080cc:
        MOVEQ   #20,D4                  | the weight
L_1080ce:
        MOVE.L  -0x7fd8(A6),-(A7)       | the display record
        MOVE.L  D4,-(A7)
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | the table plane A shows
        JSR     JT_write_plane_weight_instr(A6)
L_1080ee:
        ADDQ.L  #8,A7
        TST.L   D5
        BNE.S   L_108100
L_1080f4:
        MOVEA.L -0x7fd8(A6),A0
        CMPI.W  #63,5576(A0)
        BNE.S   L_108122                | plane B kept down in this scene
L_108100:
        MOVE.L  -0x7fd8(A6),-(A7)
        MOVE.L  D4,-(A7)
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | the table plane B shows
        JSR     JT_write_plane_weight_instr(A6)
L_108120:
        ADDQ.L  #8,A7
L_108122:
        MOVEM.L -16(A5),D4-D6/A0
        UNLK    A5
        RTS

| set_cursor_colour: D0 = the colour, into the long +4 of the record the
| input object reaches through its +2 twice; then the colour's change flag
| (bit 2 of byte +7 of the cursor object's private block). Keeps D4, A0,
| A2.
L_10812c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A2             | the input object
        MOVEA.L 2(A2),A2
        MOVEA.L 2(A2),A2
        MOVE.L  -20(A5),4(A2)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0                | the cursor object
        MOVEA.L 38(A0),A0               | its private block
        BSET    #2,7(A0)
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| dim_display_and_cursor: the cursor dark grey, both planes dimmed.
| Keeps D4, A2.
L_108166:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2,-(A7)
        MOVE.L  #0x0F0F0F00,D0
        JSR     (L_10812c).L            | set_cursor_colour
L_10817a:
        MOVEQ   #1,D1
        MOVEQ   #1,D0
        BSR.W   L_1080b8                | set_display_dimmed
L_108182:
        MOVEM.L -8(A5),D4/A2
        UNLK    A5
        RTS

| undim_display_and_cursor: the cursor white, both planes at full weight.
| Keeps D4, A2.
L_10818c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A2,-(A7)
        MOVE.L  #0xFFFFFF00,D0
        JSR     (L_10812c).L            | set_cursor_colour
L_1081a0:
        MOVEQ   #1,D1
        MOVEQ   #0,D0
        BSR.W   L_1080b8                | set_display_dimmed
L_1081a8:
        MOVEM.L -8(A5),D4/A2
        UNLK    A5
        RTS

| set_pointer_callback: D0 = 1 gives the cursor object the two routines
| above as its idle callbacks with a time of 2400; anything else removes
| them. D0 = what the pointer object answers. Keeps D1, D4, A0.
L_1081b2:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        CMPI.L  #1,D0
        BNE.S   L_1081d4
L_1081c2:
        PEA     0x960.W                 | 2400
        CLR.L   -(A7)
        PEA     L_10818c(PC)            | undim_display_and_cursor
        LEA     L_108166(PC),A0         | dim_display_and_cursor
        MOVE.L  A0,D1
        BRA.S   L_1081dc
L_1081d4:
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVEQ   #0,D1
L_1081dc:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_set_callbacks(A6)
L_1081e8:
        LEA     12(A7),A7
        MOVEM.L -12(A5),D1/D4/A0
        UNLK    A5
        RTS

| show_pointer_cursor: the input object's item switched on, the pointer
| put back at the centre, the graphics cursor shown. D0 = what showing
| answers. Keeps D1, A0.
L_1081f6:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        CLR.L   -(A7)                   | on
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_update_item(A6)
L_108214:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_recentre(A6)
L_108222:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_show_cursor(A6)
L_10822e:
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| hide_pointer_cursor: the input object's item switched off, the pointer
| object marked busy, the graphics cursor hidden. D0 = what hiding
| answers. Keeps D1, A0.
L_108238:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     -1.W                    | off
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_update_item(A6)
L_108258:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_set_busy(A6)
L_108266:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_hide_cursor(A6)
L_108272:
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| copy_image_block: D0 = source area, D1 = destination area; stacked sx,
| sy, width, height, dx, dy in units of half a pixel: each word halved
| (arithmetically, so -1 stays -1), then the lines copied by mem_move.
| The line count is compared unsigned. Keeps D4-D7, A2-A4.
L_10827c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A2-A4,-(A7)
        MOVEA.L D0,A2                   | source area
        MOVEA.L D1,A3                   | destination area
        MOVE.W  14(A5),D0
        EXT.L   D0
        MOVEQ   #1,D1
        ASR.L   D1,D0
        MULS.W  14(A2),D0
        MOVE.W  10(A5),D6
        EXT.L   D6
        MOVEQ   #1,D1
        ASR.L   D1,D6
        ADD.L   D0,D6
        ADD.L   4(A2),D6                | source line
        MOVE.W  30(A5),D0
        EXT.L   D0
        MOVEQ   #1,D1
        ASR.L   D1,D0
        MULS.W  14(A3),D0
        MOVE.W  26(A5),D7
        EXT.L   D7
        MOVEQ   #1,D1
        ASR.L   D1,D7
        ADD.L   D0,D7
        ADD.L   4(A3),D7                | destination line
        MOVEQ   #0,D4                   | line
        BRA.S   L_1082ee
L_1082c8:
        MOVE.W  18(A5),D0
        EXT.L   D0
        ASR.L   #1,D0                   | bytes a line
        MOVE.L  D0,-(A7)
        MOVE.L  D6,D1
        MOVE.L  D7,D0
        JSR     JT_mem_move(A6)
L_1082da:
        ADDQ.L  #4,A7
        ADDQ.L  #1,D4
        MOVE.W  14(A2),D0
        EXT.L   D0
        ADD.L   D0,D6
        MOVE.W  14(A3),D0
        EXT.L   D0
        ADD.L   D0,D7
L_1082ee:
        MOVE.W  22(A5),D0
        EXT.L   D0
        ASR.L   #1,D0                   | lines
        CMP.L   D4,D0
        BHI.S   L_1082c8
L_1082fa:
        MOVEM.L -28(A5),D4-D7/A2-A4
        UNLK    A5
        RTS

| store_record_pairs: D0 = the first of an array of 122-byte pointer
| records, D1 passed on; stacked pair array, count (signed). Record i gets
| pair i through set_button_actions, which stores it where the record's
| flags select. Keeps D4-D6, A2, A3.
L_108304:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A2-A3,-(A7)
        MOVEA.L D0,A2                   | record
        MOVEA.L 8(A5),A3                | pair
        MOVE.L  12(A5),D5               | count
        MOVE.L  D1,D6
        MOVEQ   #0,D4
        BRA.S   L_108336
L_10831c:
        MOVE.L  4(A3),-(A7)
        MOVE.L  (A3),-(A7)
        MOVE.L  D6,D1
        MOVE.L  A2,D0
        JSR     JT_set_button_actions(A6)
L_10832a:
        ADDQ.L  #8,A7
        ADDQ.L  #1,D4
        ADDQ.L  #8,A3
        ADDA.L  #122,A2
L_108336:
        CMP.L   D5,D4
        BLT.S   L_10831c
L_10833a:
        MOVEM.L -20(A5),D4-D6/A2-A3
        UNLK    A5
        RTS
