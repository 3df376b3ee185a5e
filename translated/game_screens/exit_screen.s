| The exit pointer screen: the picture on plane A over the star field on
| plane B, written into the table sets not shown and made current at once;
| then one step a field (the stars every field, the ramp every second one)
| until a pointer button ends the program with the buttons as its status.
| GameState is the long at data+0x28, read afresh for every access.

| run_exit_pointer_screen: no arguments; does not return unless the exit
| does. Keeps D1, A0, A1; the buttons, x and y in three locals.
L_103746:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        LEA     -12(A7),A7
        BSR.W   L_108238                | hide_pointer_cursor
L_103756:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  9836(A0),86(A1)         | plane A shows the picture
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  4038(A0),126(A1)        | plane B the star buffer
        MOVE.L  #0x16800,-(A7)          | 240 lines
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D0
        JSR     JT_mem_fill(A6)
L_103786:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5084(A0),-0x7fe2(A6)    | data+0x1E: the ramp table
        PEA     0x60.W
        MOVEQ   #0,D1
        MOVE.L  -0x7fe2(A6),D0
        JSR     JT_mem_fill(A6)
L_1037a0:
        ADDQ.L  #4,A7
        BSR.W   L_103616                | build_colour_ramp
L_1037a6:
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   90(A0)                  | black is transparent
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   130(A0)
        JSR     JT_issue_dc_function16_all(A6)
| Each table below is the one of the set not shown: 1 when the plane's
| index word is 0, else 0.
L_1037ba:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_1037ca
L_1037c6:
        MOVEQ   #1,D0
        BRA.S   L_1037cc
L_1037ca:
        MOVEQ   #0,D0
L_1037cc:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | LCT B'
        JSR     JT_write_signal_instr(A6)
L_1037da:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,-(A7)
        CLR.L   -(A7)
        MOVEQ   #82,D1
        ADD.L   -0x7fd8(A6),D1          | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_1037f6
L_1037f2:
        MOVEQ   #1,D0
        BRA.S   L_1037f8
L_1037f6:
        MOVEQ   #0,D0
L_1037f8:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | LCT A'
        JSR     JT_write_plane_image_instrs(A6)
L_103806:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,-(A7)
        CLR.L   -(A7)
        MOVEQ   #122,D1
        ADD.L   -0x7fd8(A6),D1          | plane B's context
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_103824
L_103820:
        MOVEQ   #1,D0
        BRA.S   L_103826
L_103824:
        MOVEQ   #0,D0
L_103826:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | LCT B'
        JSR     JT_write_plane_image_instrs(A6)
L_103834:
        ADDQ.L  #8,A7
        PEA     0x3.W
        PEA     0x3.W                   | coding method 3 for both planes
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10384c
L_103848:
        MOVEQ   #1,D0
        BRA.S   L_10384e
L_10384c:
        MOVEQ   #0,D0
L_10384e:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1          | LCT A'
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_103860:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_103870
L_10386c:
        MOVEQ   #1,D0
        BRA.S   L_103872
L_103870:
        MOVEQ   #0,D0
L_103872:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | FCT A'
        MOVEQ   #0,D0                   | plane A in front
        JSR     JT_write_plane_order_instr(A6)
L_103882:
        PEA     0x1.W                   | run-length
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_103894
L_103890:
        MOVEQ   #1,D0
        BRA.S   L_103896
L_103894:
        MOVEQ   #0,D0
L_103896:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | FCT A'
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_1038a8:
        ADDQ.L  #4,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        PEA     0x3f.W                  | full weight
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_1038c2
L_1038be:
        MOVEQ   #1,D0
        BRA.S   L_1038c4
L_1038c2:
        MOVEQ   #0,D0
L_1038c4:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | LCT A'
        JSR     JT_write_plane_weight_instr(A6)
L_1038d2:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        PEA     0x3f.W
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_1038ec
L_1038e8:
        MOVEQ   #1,D0
        BRA.S   L_1038ee
L_1038ec:
        MOVEQ   #0,D0
L_1038ee:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | LCT B'
        JSR     JT_write_plane_weight_instr(A6)
L_1038fc:
        ADDQ.L  #8,A7
        PEA     0x8.W                   | plane B never transparent
        PEA     0x1.W                   | plane A: colour key
        PEA     0x1.W
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_103918
L_103914:
        MOVEQ   #1,D0
        BRA.S   L_10391a
L_103918:
        MOVEQ   #0,D0
L_10391a:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | FCT A'
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_transparency_instr(A6)
L_10392c:
        LEA     12(A7),A7
        MOVE.L  -0x7fe2(A6),-(A7)       | the ramp, then three black
        PEA     0x20.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_103948
L_103944:
        MOVEQ   #1,D0
        BRA.S   L_10394a
L_103948:
        MOVEQ   #0,D0
L_10394a:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | FCT B'
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_103962
L_10395e:
        MOVEQ   #1,D0
        BRA.S   L_103964
L_103962:
        MOVEQ   #0,D0
L_103964:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | FCT A'
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        BSR.W   L_102672                | load_palette_entries
L_10397a:
        LEA     16(A7),A7
        PEA     -0x73aa(A6)             | data+0x0C56: the star colours
        PEA     0x5.W
        PEA     0x80.W
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_103998
L_103994:
        MOVEQ   #1,D0
        BRA.S   L_10399a
L_103998:
        MOVEQ   #0,D0
L_10399a:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | FCT B'
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_1039b2
L_1039ae:
        MOVEQ   #1,D0
        BRA.S   L_1039b4
L_1039b2:
        MOVEQ   #0,D0
L_1039b4:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | FCT A'
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        BSR.W   L_102672                | load_palette_entries
L_1039ca:
        LEA     16(A7),A7
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_swap_display_sets(A6)        | all of it shown at once
L_1039d6:
        BSR.W   L_1035e4                | init_all_stars
L_1039da:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_1039ec:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_1039da
L_1039f4:
        BSR.W   L_1035b2                | step_all_stars
L_1039f8:
        TST.L   -0x739a(A6)             | data+0x0C66: every second field
        BNE.S   L_103a02
L_1039fe:
        BSR.W   L_10367e                | rotate_colour_ramp
L_103a02:
        TST.L   -0x739a(A6)
        BNE.S   L_103a0c
L_103a08:
        MOVEQ   #1,D0
        BRA.S   L_103a0e
L_103a0c:
        MOVEQ   #0,D0
L_103a0e:
        MOVE.L  D0,-0x739a(A6)
        PEA     -28(A5)                 | y
        PEA     -24(A5)                 | x
        MOVEQ   #-20,D1
        ADD.L   A5,D1                   | buttons
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_drv_pt_coord(A6)
L_103a2a:
        ADDQ.L  #8,A7
        MOVEQ   #3,D0
        AND.L   -20(A5),D0
        BEQ.S   L_1039da
L_103a34:
        JSR     JT_run_exit_hooks_and_exit(A6)  | status: the buttons
L_103a38:
        LEA     12(A7),A7
        MOVEM.L -12(A5),D1/A0-A1
        UNLK    A5
        RTS
