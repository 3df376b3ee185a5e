| The marker screen: both planes faded out, the picture of the entry named
| after the progress record's row streamed from the disc with its tree,
| image table and palette, the markers drawn over it and both planes faded
| in, with the pointer given back at the end. Every fade has step 3.
| GameState is the long at data+0x28; its long +6908 is the progress
| record P.

| play_handler_10b5fa: the play's end-of-record handler. The played palette
| into both current tables, the markers (a row for P+316 not 0, else the
| cell grid) and both planes in from 0, plane B with
| resume_pointer_input_10b3b4 to follow. Keeps A0.
L_10b5fa:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6802(A0),D0
        ADDQ.L  #4,D0
        MOVE.L  D0,-(A7)                | the colours
        PEA     256.W
        CLR.L   -(A7)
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
L_10b648:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        TST.W   316(A0)                 | the row
        BNE.S   L_10b660
L_10b65a:
        BSR.W   L_10b556                | draw_cell_grid_10b556
L_10b65e:
        BRA.S   L_10b664
L_10b660:
        BSR.W   L_10b400                | draw_marker_row_10b400
L_10b664:
        PEA     3.W                     | step
        CLR.L   -(A7)                   | up
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion routine
        PEA     63.W
        MOVEQ   #0,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10b67e:
        LEA     20(A7),A7
        PEA     3.W
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     L_10b3b4(PC)            | resume_pointer_input_10b3b4
        PEA     63.W
        MOVEQ   #0,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10b69e:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| start_scene_play_10b5fa: the completion routine of the fade-out. The
| entry's name is the module's string with P+316's decimal digits from its
| fourth byte (the string alone for a row of 0); palette block and tree in
| the data chain, picture and image table in the picture chain, one record
| with play_handler_10b5fa at its end. D0 is start_stream_play's result.
| Keeps A0 and A1.
L_10b6ac:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        LEA     -32(A7),A7              | the name, the digits
        LEA     L_10b88d(PC),A0
        MOVE.L  A0,D1
        LEA     -32(A5),A0
        MOVE.L  A0,D0
        JSR     JT_string_copy(A6)
L_10b6c8:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        TST.W   316(A0)
        BEQ.S   L_10b706
L_10b6d6:
        PEA     16.W                    | the digit buffer's size
        PEA     10.W                    | decimal
        LEA     -48(A5),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  316(A0),D0
        EXT.L   D0
        BSR.W   L_10aed4                | int_to_digits
L_10b6f6:
        ADDQ.L  #8,A7
        LEA     -48(A5),A0
        MOVE.L  A0,D1
        MOVEQ   #-29,D0
        ADD.L   A5,D0                   | the name's fourth byte
        JSR     JT_string_copy(A6)
L_10b706:
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     2048.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6802(A0),-(A7)          | the palette block
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A1,D1
        ADDI.L  #5978,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_10b730:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),-(A7)           | the tree
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5978,D0
        JSR     JT_set_play_entry(A6)
L_10b756:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),-(A7)           | the picture
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A1,D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10b786:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4796(A0),-(A7)          | the image table
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_10b7ac:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)                | the data chain
        CLR.L   -(A7)                   | no audio
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A1,D1
        ADDI.L  #5648,D1                | the picture chain
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10b7d4:
        ADDQ.L  #8,A7
        LEA     L_10b5fa(PC),A1         | play_handler_10b5fa
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6400(A0)
        LEA     -32(A5),A0              | the name
        MOVE.L  A0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6188,D0                | the first stream file
        JSR     JT_prepare_stream_play(A6)
L_10b7fe:
        MOVEQ   #1,D1                   | one record
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10b80e:
        LEA     32(A7),A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| start_sequence_10b81c: reached by computed calls only. The cursor goes
| off, every queued call is dropped and both planes fade out, with
| start_scene_play_10b5fa to follow; the pointer callback and the input
| object are left as they are. D0 is the second fade's result. Keeps D1.
L_10b81c:
        LINK    A5,#0
        MOVEM.L D0-D1,-(A7)
        BSR.W   L_108238                | hide_pointer_cursor
L_10b828:
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVEQ   #-1,D0                  | every queued call
        JSR     JT_cancel_deferred_calls(A6)
L_10b832:
        ADDQ.L  #4,A7
        PEA     3.W                     | step
        PEA     2.W                     | down
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion routine
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10b84e:
        LEA     20(A7),A7
        PEA     3.W
        PEA     2.W
        CLR.L   -(A7)
        PEA     L_10b6ac(PC)            | start_scene_play_10b5fa
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10b86e:
        LEA     20(A7),A7
        MOVEM.L -4(A5),D1
        UNLK    A5
        RTS
