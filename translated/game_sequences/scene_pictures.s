| play_scene_110b50: starts the real-time play of a file of full-plane
| pictures into two buffers used in turn. D0 = the file's name, D1 = picture
| buffer 1; stacked: picture buffer 2, the routine to post once the scene
| has faded out and its argument, the cross-fades' picture limit and the
| pointer hand-back flag (low words). Fills the plane swap record at
| GameState+9840, sets both planes dark with the buffers as their pictures
| (DYUV), builds the ring of three play entries (the first fades plane A
| in, the others cross-fade), installs the play handler that fades the
| scene out, starts the play and sleeps until the first signal, then gives
| up the rest of the slice. D0 = the second sleep's result; keeps A0, A1.
L_110b50:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  12(A5),9850(A0)         | the routine after the fade-out
        MOVE.L  16(A5),9854(A0)         | its argument
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A1
        MOVE.L  A1,9840(A0)             | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        LEA     122(A0),A1
        MOVE.L  A1,9844(A0)             | plane B's context
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -12(A5),86(A0)          | plane A shows buffer 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A5),126(A0)           | plane B buffer 2
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   9848(A0)                | plane A on view
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   9858(A0)                | no picture yet
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  22(A5),9860(A0)         | the picture limit
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  26(A5),9862(A0)         | the hand-back flag
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D0
        MOVE.W  12(A0),D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_110bd8:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D0
        MOVE.W  14(A0),D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_weight_instr(A6)
L_110bfa:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #82,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D0
        MOVE.W  12(A0),D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_110c26:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #122,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D0
        MOVE.W  14(A0),D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_plane_image_instrs(A6)
L_110c52:
        ADDQ.L  #8,A7
        PEA     0x5.W                   | plane B: DYUV
        PEA     0x5.W                   | plane A: DYUV
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D0
        MOVE.W  12(A0),D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_110c78:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     9840(A0)                | the record
        PEA     L_110b0a(PC)            | plane_swap_fade_in_entry
        MOVE.L  #94080,-(A7)
        MOVE.L  -12(A5),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5670,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_110cac:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     9840(A0)                | the record
        PEA     L_1109ce(PC)            | plane_swap_crossfade_entry
        MOVE.L  #94080,-(A7)
        MOVE.L  8(A5),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5692,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_110ce2:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     9840(A0)                | the record
        PEA     L_1109ce(PC)            | back to the second entry
        MOVE.L  #94080,-(A7)
        MOVE.L  -12(A5),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5670,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_110d18:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5648,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_110d3c:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_110984(PC),A1         | the play's end: plane_swap_fade_out
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        LEA     9840(A0),A1
        MOVE.L  A1,6400(A0)
        MOVE.L  -16(A5),D1              | the file
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6222,D0
        JSR     JT_prepare_stream_play(A6)
L_110d6a:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_110d7c:

        MOVEQ   #0,D0                   | until a signal
        JSR     JT_sys_f_sleep(A6)
L_110d82:
        MOVEQ   #1,D0                   | the rest of the slice
        JSR     JT_sys_f_sleep(A6)
L_110d88:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
