| The choice screen: its picture played from the disc, shown over a fresh
| star field, both planes faded in a step a field; a pointer button fades
| them out to the saved-game screen, and after 450 fields without one they
| fade out to the scene's disc play. Each routine is a posted call (D0 tag,
| D1 argument) and hands its tag on. GameState is the long at data+0x28,
| read afresh for every access.

| run_choice_screen: one run a field, posting itself. A2-A4 and D4, D5 hold
| the addresses of the weights, the counter and the two flags. Keeps D4, D5,
| A0, A2-A4; the buttons, x and y in three locals.
L_103a46:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A4,-(A7)
        LEA     -12(A7),A7
        MOVE.W  #100,D0
        EXT.L   D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A2                   | plane A's weight
        MOVE.L  #140,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A3                   | plane B's weight
        MOVE.L  #9988,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A4                   | the field counter
        MOVE.L  #9980,D4
        ADD.L   -0x7fd8(A6),D4                  | fading out
        MOVE.L  #9984,D5
        ADD.L   -0x7fd8(A6),D5                  | fading in
        PEA     -44(A5)                 | y
        PEA     -40(A5)                 | x
        MOVEQ   #-36,D1
        ADD.L   A5,D1                   | buttons
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_drv_pt_coord(A6)
L_103aa2:
        ADDQ.L  #8,A7
        MOVEQ   #3,D0
        AND.L   -36(A5),D0
        BEQ.S   L_103af4
L_103aac:
        PEA     0x3.W                   | a button: both planes out by 3
        PEA     0x2.W
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.W  (A2),D1
        EXT.L   D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_plane_fade(A6)
L_103ac8:
        PEA     0x3.W
        PEA     0x2.W
        PEA     0x1.W
        PEA     L_108952                | enter_saved_game_screen, once both are done
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        MOVE.W  (A3),D1
        EXT.L   D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_plane_fade(A6)
L_103aec:
        LEA     40(A7),A7
        BRA.W   L_103bc2
L_103af4:
        MOVEA.L D5,A0
        TST.L   (A0)
        BEQ.S   L_103afe
L_103afa:
        ADDQ.W  #1,(A2)
        ADDQ.W  #1,(A3)
L_103afe:
        MOVEA.L D4,A0
        TST.L   (A0)
        BEQ.S   L_103b08
L_103b04:
        SUBQ.W  #1,(A2)
        SUBQ.W  #1,(A3)
L_103b08:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_103b1a:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_103b08
L_103b22:
        MOVEA.L D5,A0
        TST.L   (A0)
        BNE.S   L_103b2e
L_103b28:
        MOVEA.L D4,A0
        TST.L   (A0)
        BEQ.S   L_103b96
L_103b2e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,-(A7)
        MOVE.W  (A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVE.L  20(A0,D0.L),D0          | LCT A
        JSR     JT_write_plane_weight_instr(A6)
L_103b50:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,-(A7)
        MOVE.W  (A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVE.L  36(A0,D0.L),D0          | LCT B
        JSR     JT_write_plane_weight_instr(A6)
L_103b74:
        ADDQ.L  #8,A7
        CMPI.W  #63,(A2)
        BNE.S   L_103b86
L_103b7c:
        CMPI.W  #63,(A3)
        BNE.S   L_103b86
L_103b82:
        MOVEA.L D5,A0
        CLR.L   (A0)                    | faded in
L_103b86:
        TST.W   (A2)
        BNE.S   L_103b96
L_103b8a:
        TST.W   (A3)
        BNE.S   L_103b96
L_103b8e:
        MOVE.L  #L_1089d4,D1            | faded out: start_disc_play_for_scene
        BRA.S   L_103bb6
L_103b96:
        BSR.W   L_1035b2                | step_all_stars
L_103b9a:
        ADDQ.L  #1,(A4)
        MOVE.L  (A4),D0
        MOVE.L  #450,D1
        CMP.L   D1,D0
        BLE.S   L_103bb0
L_103ba8:
        MOVEA.L D4,A0
        MOVE.L  #1,(A0)                 | time out: fade out
L_103bb0:
        MOVE.L  #L_103a46,D1            | run_choice_screen, next field
L_103bb6:
        CLR.L   -(A7)
        MOVE.L  -32(A5),D0              | the tag
        JSR     JT_post_deferred_call(A6)
L_103bc0:
        ADDQ.L  #4,A7
L_103bc2:
        LEA     12(A7),A7
        MOVEM.L -24(A5),D4-D5/A0/A2-A4
        UNLK    A5
        RTS

| setup_choice_screen: the play handler at the end of the picture's play.
| The picture on plane A over the star field on plane B, in the current
| tables; the picture's colours and the stars' loaded, the stars started
| and run_choice_screen posted. Keeps A0, A1.
L_103bd0:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  162(A0),86(A1)          | plane A shows plane buffer 0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  4038(A0),126(A1)        | plane B the star buffer
        MOVE.L  #0x16800,-(A7)          | 240 lines
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D0
        JSR     JT_mem_fill(A6)
L_103c08:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0        | LCT B
        JSR     JT_write_signal_instr(A6)
L_103c24:
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   90(A0)                  | black is transparent on plane A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,-(A7)
        CLR.L   -(A7)
        MOVEQ   #82,D1
        ADD.L   -0x7fd8(A6),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0        | LCT A
        JSR     JT_write_plane_image_instrs(A6)
L_103c52:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,-(A7)
        CLR.L   -(A7)
        MOVEQ   #122,D1
        ADD.L   -0x7fd8(A6),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0        | LCT B
        JSR     JT_write_plane_image_instrs(A6)
L_103c7a:
        ADDQ.L  #8,A7
        PEA     0x3.W
        PEA     0x3.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1        | LCT A
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_103ca0:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1        | FCT A
        MOVEQ   #0,D0                   | plane A in front
        JSR     JT_write_plane_order_instr(A6)
L_103cbc:
        PEA     0x8.W
        PEA     0x1.W
        PEA     0x1.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1        | FCT A
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_transparency_instr(A6)
L_103ce4:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),D0
        ADDQ.L  #4,D0                   | past the header
        MOVE.L  D0,-(A7)
        PEA     0x80.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)     | FCT B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1        | FCT A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        BSR.W   L_102672                | load_palette_entries
L_103d2e:
        LEA     16(A7),A7
        PEA     -0x73aa(A6)             | data+0x0C56: the star colours
        PEA     0x5.W
        PEA     0x80.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)     | FCT B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1        | FCT A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        BSR.W   L_102672                | load_palette_entries
L_103d72:
        LEA     16(A7),A7
        BSR.W   L_1035e4                | init_all_stars
L_103d7a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #1,9984(A0)             | fading in
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   9980(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   9988(A0)
        CLR.L   -(A7)
        MOVE.L  #L_103a46,D1            | run_choice_screen
        MOVE.L  -16(A5),D0              | the tag
        JSR     JT_post_deferred_call(A6)
L_103da6:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| play_choice_screen_pictures: both planes dark, the queue emptied, and the
| picture (into plane buffer 0) and its colours (into the colour buffer)
| played from their stream entry, setup_choice_screen as the play handler.
| D1, the entries' link, is passed on as it came. Keeps A0, A1.
L_103db2:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        JSR     JT_issue_dc_function16_all(A6)
L_103dbe:
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #0x16F80,-(A7)          | the picture
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),-(A7)           | into plane buffer 0
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  #5648,A0
        MOVE.L  A0,D0
        JSR     JT_set_play_entry(A6)
L_103de0:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     0x800.W                 | its colours
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  #5956,A0
        MOVE.L  A0,D0
        JSR     JT_set_play_entry(A6)
L_103e04:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)
        CLR.L   -(A7)
        MOVE.L  #5648,D1
        ADD.L   -0x7fd8(A6),D1
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  #6176,A0
        MOVE.L  A0,D0
        JSR     JT_set_play_request(A6)
L_103e2c:
        ADDQ.L  #8,A7
        JSR     JT_abort_current_play(A6)
L_103e32:
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVEQ   #-1,D0                  | every queued call
        JSR     JT_cancel_deferred_calls(A6)
L_103e3c:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #L_103bd0,6396(A0)      | setup_choice_screen at the play's end
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6400(A0)
        ANDI.W  #0xFEBF,-0x6e46(A6)     | data+0x11BA
        LEA     L_103eda(PC),A0         | the picture's entry
        MOVE.L  A0,D1
        MOVE.L  #6188,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_prepare_stream_play(A6)
L_103e6c:
        MOVEQ   #1,D1
        MOVE.L  #6176,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_stream_play(A6)
L_103e7c:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0        | LCT B
        JSR     JT_write_plane_weight_instr(A6)
L_103e9c:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0        | LCT A
        JSR     JT_write_plane_weight_instr(A6)
L_103ebe:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   100(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   140(A0)
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
