| The closing picture: one picture of the first stream file into plane
| buffer 0, shown on plane A through the line and field tables of its other
| set, then the pointer polled until a button ends the program with the
| buttons as its status. GameState is the long at data+0x28; plane A's
| other set is set 1 when its current one (word 12) is 0, else set 0.

| play_handler_10c86e: the picture's end-of-record handler; D0 = the tag.
| Empties the deferred-call queue (nothing queued before the picture runs),
| writes plane A's display programme in its other set, then polls the
| pointer without waiting until a button is down. Does not return: the
| program ends. The three longs below the saved registers (buttons, x, y)
| start at 0.
L_10c86e:
        MOVEM.L D0-D1/A0-A1/A5,-(A7)
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | y
        MOVE.L  D0,-(A7)                | x
        MOVE.L  D0,-(A7)                | the buttons
        BSR.W   L_108238                | hide_pointer_cursor
L_10c87e:
        CLR.L   -(A7)
        MOVEQ   #0,D1                   | no completion
        MOVEQ   #-1,D0                  | every call
        JSR     JT_cancel_deferred_calls(A6)
L_10c888:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  162(A1),86(A0)          | plane A shows plane buffer 0
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10c8a6
L_10c8a2:
        MOVEQ   #1,D1
        BRA.S   L_10c8a8
L_10c8a6:
        MOVEQ   #0,D1
L_10c8a8:
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1          | plane A's other LCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_issue_dc_function16(A6)
L_10c8ba:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | from the first line
        MOVE.L  -0x7fd8(A6),D1
        MOVEQ   #82,D0
        ADD.L   D0,D1                   | plane A's context as the image
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10c8d6
L_10c8d2:
        MOVEQ   #1,D0
        BRA.S   L_10c8d8
L_10c8d6:
        MOVEQ   #0,D0
L_10c8d8:
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_10c8e6:
        ADDQ.L  #8,A7
        PEA     5.W                     | DYUV on both planes
        PEA     5.W
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10c8fe
L_10c8fa:
        MOVEQ   #1,D1
        BRA.S   L_10c900
L_10c8fe:
        MOVEQ   #0,D1
L_10c900:
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_10c912:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10c922
L_10c91e:
        MOVEQ   #1,D1
        BRA.S   L_10c924
L_10c922:
        MOVEQ   #0,D1
L_10c924:
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's other FCT
        MOVEQ   #0,D0                   | plane A in front
        JSR     JT_write_plane_order_instr(A6)
L_10c934:
        MOVE.L  -0x7fd8(A6),-(A7)
        PEA     63.W                    | full weight
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10c94c
L_10c948:
        MOVEQ   #1,D0
        BRA.S   L_10c94e
L_10c94c:
        MOVEQ   #0,D0
L_10c94e:
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_10c95c:
        ADDQ.L  #8,A7
        PEA     8.W
        PEA     1.W
        PEA     1.W
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10c978
L_10c974:
        MOVEQ   #1,D1
        BRA.S   L_10c97a
L_10c978:
        MOVEQ   #0,D1
L_10c97a:
        LSL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_transparency_instr(A6)
L_10c98c:
        LEA     12(A7),A7
        MOVE.L  -0x7fd8(A6),D0          | D1 still the other FCT
        JSR     JT_swap_display_sets(A6)  | setup_display_modes
L_10c998:
        PEA     8(A7)                   | y
        PEA     8(A7)                   | x
        MOVE.L  A7,D1
        ADDQ.L  #8,D1                   | the buttons
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the pointer's path
        JSR     JT_drv_pt_coord(A6)
L_10c9b0:
        ADDQ.L  #8,A7
        MOVEQ   #3,D0
        AND.L   (A7),D0
        TST.L   D0                      | no button down: poll again
        BEQ.S   L_10c998
L_10c9ba:
        JSR     JT_run_exit_hooks_and_exit(A6)  | with the buttons as status
L_10c9be:
        LEA     12(A7),A7
        LEA     8(A7),A7                | the saved D0 and D1
        MOVEM.L (A7)+,A0-A1/A5
        RTS

| start_scene_play_10c86e: plays the closing picture's entry of the first
| stream file into plane buffer 0, with play_handler_10c86e to follow (its
| argument word left as it is). D0 = what start_stream_play gives. Keeps
| D1, A0, A1 and A5.
L_10c9cc:
        MOVEM.L D0-D1/A0-A1/A5,-(A7)
        LEA     20(A7),A5               | above the saved registers
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no buffer callback
        MOVE.L  #94080,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),-(A7)           | plane buffer 0
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10c9f6:
        LEA     16(A7),A7
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | no data list
        MOVE.L  D0,-(A7)                | no audio list
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10ca18:
        ADDQ.L  #8,A7
        LEA     L_10c86e(PC),A1         | play_handler_10c86e
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A1,6396(A0)
        LEA     L_10ca54(PC),A1         | the picture's entry name
        MOVE.L  A1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6188,D0                | the first stream file
        JSR     JT_prepare_stream_play(A6)
L_10ca3a:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10ca4a:
        LEA     4(A7),A7                | the saved D0
        MOVEM.L (A7)+,D1/A0-A1/A5
        RTS
