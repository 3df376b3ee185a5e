| Leaving a zone scene, and the save that one of its exits leads to. The
| exits close the scene's pointer input, empty the deferred-call queue and
| fade plane A out towards the next screen; the save shows its picture on
| plane B and writes the running game into the current slot before the
| saved-game screen. GameState is the long at data+0x28, the zone scene's
| record the long at data+0x30; its long +8 is the zone table.

| close_zone_scene_input: takes the zone table off the input object's
| chain, hides the cursor, turns pointer input off and empties the queue.
| The number of calls cancelled. Keeps D1 and A0.
L_10ba16:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     122.W                   | record size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | the input object
        MOVEA.L -0x7fd0(A6),A0
        MOVE.L  8(A0),D0                | the zone table
        JSR     JT_detach_record_table(A6)
L_10ba36:
        ADDQ.L  #4,A7
        BSR.W   L_108238                | hide_pointer_cursor
L_10ba3c:
        MOVEQ   #0,D0
        BSR.W   L_1081b2                | set_pointer_callback: off
L_10ba42:
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVEQ   #-1,D0                  | every queued call
        JSR     JT_cancel_deferred_calls(A6)
L_10ba4c:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| leave_scene_to_10ac48: towards the item screen, whose play handler it
| also stores where D1 points. Keeps A0 and A1.
L_10ba58:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -12(A5),A0
        LEA     L_10a876(PC),A1         | item_screen_play_handler
        MOVE.L  A1,(A0)
        BSR.S   L_10ba16                | close_zone_scene_input
L_10ba6c:
        PEA     3.W                     | step
        PEA     2.W                     | down
        PEA     L_10a876(PC)
        PEA     L_10ac48(PC)            | enter_item_screen
        CLR.L   -(A7)                   | to weight 0
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10ba8a:
        LEA     20(A7),A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| leave_scene_to_saved_games: towards the saved-game screen (argument 1).
L_10ba98:
        LINK    A5,#0
        MOVEM.L D0-D1,-(A7)
        BSR.W   L_10ba16
L_10baa4:
        PEA     3.W
        PEA     2.W
        PEA     1.W
        PEA     L_108952(PC)            | enter_saved_game_screen
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_plane_fade(A6)
L_10bac2:
        LEA     20(A7),A7
        UNLK    A5
        RTS

| save_game_to_slot: the fade completion of the save picture (D0 = its
| tag). Reads the current slot's record, packs the game into it, writes it
| back and posts the saved-game screen under the same tag. Keeps A0.
| Locals: the store's control block at -258, the record at -240.
L_10baca:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        LEA     -246(A7),A7
        PEA     (A7)                    | the control block
        LEA     -240(A5),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5114(A0),D0             | the current slot
        EXT.L   D0
        BSR.W   L_10ec16                | read_saved_game_record
L_10baec:
        ADDQ.L  #4,A7
        LEA     -240(A5),A0
        MOVE.L  A0,D0
        BSR.W   L_10ed8e                | pack_saved_game_record
L_10baf8:
        PEA     (A7)
        LEA     -240(A5),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5114(A0),D0
        EXT.L   D0
        BSR.W   L_10ebb4                | write_saved_game_record
L_10bb0e:
        ADDQ.L  #4,A7
        CLR.L   -(A7)
        LEA     L_108952(PC),A0         | enter_saved_game_screen
        MOVE.L  A0,D1
        MOVE.L  -12(A5),D0              | our tag
        JSR     JT_post_deferred_call(A6)
L_10bb20:
        ADDA.L  #250,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| play_handler_10bb30: the save picture has played into the buffer at
| GameState+4792; it goes on plane B at weight 0 and fades in, with
| save_game_to_slot to follow. Keeps A0 and A1.
L_10bb30:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  4792(A1),126(A0)        | plane B's picture
        JSR     JT_issue_dc_function16_all(A6)
L_10bb4a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's LCT
        MOVEQ   #1,D1                   | the signal
        JSR     JT_write_signal_instr(A6)
L_10bb64:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        MOVEQ   #1,D1                   | plane B
        JSR     JT_write_plane_weight_instr(A6)
L_10bb84:
        LEA     8(A7),A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #122,D1
        ADD.L   -0x7fd8(A6),D1          | plane B's context
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_10bbac:
        ADDQ.L  #8,A7
        PEA     5.W
        PEA     5.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1          | plane A's LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_10bbd2:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's FCT
        MOVEQ   #1,D0
        JSR     JT_write_plane_order_instr(A6)
L_10bbee:
        PEA     6.W                     | step
        CLR.L   -(A7)                   | up
        CLR.L   -(A7)
        PEA     L_10baca(PC)            | save_game_to_slot
        PEA     63.W
        MOVEQ   #0,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_plane_fade(A6)
L_10bc0a:
        LEA     20(A7),A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| start_scene_play_10bb30: the fade completion of leave_scene_to_save;
| plays one record of the save picture into the buffer at GameState+4792.
| Keeps A0 and A1.
L_10bc18:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no callback
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4792(A0),-(A7)
        MOVEQ   #0,D1                   | the only entry
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10bc42:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5648,D1                | video only
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10bc64:
        ADDQ.L  #8,A7
        LEA     L_10bb30(PC),A0         | play_handler_10bb30
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A0,6396(A1)
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6400(A0)
        LEA     L_10c180(PC),A0         | the save picture's entry
        MOVE.L  A0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6188,D0
        JSR     JT_prepare_stream_play(A6)
L_10bc8e:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10bc9e:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| leave_scene_to_save: towards the save (start_scene_play_10bb30).
L_10bca8:
        LINK    A5,#0
        MOVEM.L D0-D1,-(A7)
        BSR.W   L_10ba16
L_10bcb4:
        PEA     3.W
        PEA     2.W
        CLR.L   -(A7)
        PEA     L_10bc18(PC)            | start_scene_play_10bb30
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_plane_fade(A6)
L_10bcd0:
        LEA     20(A7),A7
        UNLK    A5
        RTS

| open_zone_scene_input: the fade completion of the zone scene's handler
| (D1 = the scene's record): links the zone table into the input object's
| chain, brings the cursor back and turns pointer input on. Keeps A0.
L_10bcd8:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0
        CLR.L   26(A0)                  | no screen-specific pointer data
        PEA     122.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -8(A5),A0
        MOVE.L  8(A0),D0                | the zone table
        JSR     JT_attach_record_table(A6)
L_10bd04:
        ADDQ.L  #4,A7
        BSR.W   L_1081f6                | show_pointer_cursor
L_10bd0a:
        MOVEQ   #1,D0
        BSR.W   L_1081b2                | set_pointer_callback: on
L_10bd10:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
