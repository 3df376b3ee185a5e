| The two frame blitters of an effect object: a six-frame animation shown
| for a moment over an actor (a defeat, a burst). The runner calls the draw
| routine with the object's place and frame, and the second draw routine
| with the place and frame it last drew into the buffer now being drawn,
| so that the old image is removed before the new one goes in. None of
| these touches A1, D2 or D3.

| draw_effect_frame: D0 = the object, D1 = its plane offset (y x 384 + x),
| stacked 1 = the frame (its low word), stacked 2 = the buffer's base.
| Copies the frame's runs (the frame table is the long +4 of the record
| at the object's +46) into the buffer. Keeps A0.
L_105e50:
        LINK    A5,#-22                 | the blit's parameter block
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -34(A5),A0              | the object
        MOVEA.L 46(A0),A0               | its animation source
        MOVEA.L 4(A0),A0                | the frame table
        MOVE.W  10(A5),D0               | the frame
        EXT.L   D0
        ASL.L   #2,D0
        MOVE.L  0(A0,D0.L),-22(A5)      | the frame's run list
        MOVE.L  12(A5),D0
        ADD.L   -30(A5),D0
        MOVE.L  D0,-18(A5)              | where it goes in the buffer
        LEA     -22(A5),A0
        MOVE.L  A0,D0
        JSR     JT_blit_runs_copy_unrolled(A6)
L_105e88:
        NOP                             | filler: the next routine starts
        NOP                             | 4 bytes past the return
        MOVEM.L -26(A5),A0
        UNLK    A5
        RTS

| erase_effect_frame: the same arguments (stacked 3, the buffer's index,
| is not used). Sets every pixel of the frame's shape to 0 at that place,
| which takes away the image drawn there before; only the shape, never a
| rectangle around it. Keeps A0.
L_105e96:
        LINK    A5,#-22
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -34(A5),A0
        MOVEA.L 46(A0),A0
        MOVEA.L 4(A0),A0
        MOVE.W  10(A5),D0
        EXT.L   D0
        ASL.L   #2,D0
        MOVE.L  0(A0,D0.L),-22(A5)
        MOVE.L  12(A5),D0
        ADD.L   -30(A5),D0
        MOVE.L  D0,-18(A5)
        CLR.L   -14(A5)                 | the fill: 0
        LEA     -22(A5),A0
        MOVE.L  A0,D0
        JSR     JT_blit_runs_fill(A6)
L_105ed2:
        NOP                             | filler, as in draw_effect_frame
        NOP
        MOVEM.L -26(A5),A0
        UNLK    A5
        RTS
