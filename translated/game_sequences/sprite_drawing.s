| The draw and erase routines of the actors' list objects: the drawing
| with the actor's priority against the background's priority codes,
| plainly or recoloured (AND mask, OR colour), through the front end's
| hooked blitters; the draw routine that draws nothing but keeps the
| animation for the next erase; and the erase, which puts the background
| back under the shape last drawn into the buffer. Plain module routines:
| each keeps every register but D0 and D1. GameState is the long at
| data+0x28.

| sprite_draw_and_or: D0 = object, D1 = the actor's offset, stacked: the
| image number, the base of the display buffer drawn. Draws the image's
| shape in one colour: each long as (image AND 0xFF00FF00) OR the colour
| that the actor's state word picks a table for (data+0x1092) and its
| colour index picks in it; only over background pixels whose priority
| codes lie above the actor's when a priority box holds it. The animation
| drawn is kept for the buffer's next erase.
L_111008:
        LINK    A5,#-28                 | the blitter's parameters, the colours
        MOVEM.L D0-D2/A0/A2-A4,-(A7)
        MOVEA.L -56(A5),A3              | the object
        MOVEA.L 46(A3),A2               | its actor
        MOVEA.L 4(A2),A4                | its animation
        MOVEQ   #0,D0
        MOVE.W  38(A2),D0               | the state word: the colour table
        LSL.L   #2,D0
        LEA     -0x6f6e(A6),A0          | data+0x1092: the colour tables
        MOVE.L  0(A0,D0.L),-28(A5)
        MOVE.L  46(A3),D0
        BSR.W   L_110e72                | actor_draw_priority
        MOVE.L  D0,D2
        MOVE.L  12(A5),D0               | the buffer
        ADD.L   -52(A5),D0              | at the offset
        MOVE.L  D0,-20(A5)
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.L  4792(A0),D0             | the background
        ADD.L   -52(A5),D0
        MOVE.L  D0,-16(A5)
        MOVEA.L 68(A4),A0               | the image set
        MOVEA.L 4(A0),A0                | its run lists
        MOVE.L  8(A5),D0
        LSL.L   #2,D0
        MOVE.L  0(A0,D0.L),-24(A5)      | the image's run list
        MOVE.L  D2,D0
        MOVE.B  D0,-8(A5)               | the priority
        MOVE.W  50(A2),D0               | the colour index
        EXT.L   D0
        LSL.L   #2,D0
        MOVEA.L -28(A5),A0
        MOVE.L  0(A0,D0.L),-6(A5)       | the OR colour
        MOVE.L  #0xFF00FF00,-12(A5)     | the AND mask
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0              | the actor list
        MOVE.W  20(A0),D0               | the buffer being drawn
        EXT.L   D0
        ADD.L   D0,D0
        ADD.L   D0,D0
        MOVE.L  4(A2),16(A2,D0.L)       | the animation drawn there
        CMPI.L  #-1,D2
        BNE.W   L_1110b8
        LEA     -24(A5),A0
        MOVE.L  A0,D0
        JSR     JT_blit_runs_and_or(A6)
        BRA.W   L_1110c2
L_1110b8:
        LEA     -24(A5),A0
        MOVE.L  A0,D0
        JSR     JT_blit_runs_priority_and_or(A6)
L_1110c2:
        MOVEM.L -48(A5),D2/A0/A2-A4
        UNLK    A5
        RTS

| sprite_draw_priority: D0 = object, D1 = the actor's offset, stacked: the
| image number, the base of the display buffer drawn. The image is copied
| plainly when no priority box holds the actor; otherwise only over the
| background pixels whose priority codes (bytes 1 and 3 of each long) lie
| above the actor's, the type's hidden-pixel long elsewhere. The animation
| drawn is kept for the buffer's next erase.
L_1110cc:
        LINK    A5,#-24                 | the blitter's parameters
        MOVEM.L D0-D2/A0/A2-A4,-(A7)
        MOVEA.L -52(A5),A3              | the object
        MOVEA.L 46(A3),A2               | its actor
        MOVEA.L 4(A2),A4                | its animation
        MOVE.L  46(A3),D0
        BSR.W   L_110e72                | actor_draw_priority
        MOVE.L  D0,D2
        MOVE.L  12(A5),D0               | the buffer
        ADD.L   -48(A5),D0              | at the offset
        MOVE.L  D0,-20(A5)
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.L  4792(A0),D0             | the background
        ADD.L   -48(A5),D0
        MOVE.L  D0,-16(A5)
        MOVEA.L 68(A4),A0               | the image set
        MOVEA.L 4(A0),A0                | its run lists
        MOVE.L  8(A5),D0
        LSL.L   #2,D0
        MOVE.L  0(A0,D0.L),-24(A5)      | the image's run list
        MOVE.L  D2,D0
        MOVE.B  D0,-8(A5)               | the priority
        MOVEA.L 46(A3),A0
        MOVEA.L (A0),A0                 | the type
        MOVE.W  44(A0),D0               | its hidden-pixel index
        EXT.L   D0
        LSL.L   #2,D0
        LEA     -0x6f3c(A6),A0          | data+0x10C4: the hidden-pixel longs
        MOVE.L  0(A0,D0.L),-12(A5)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0              | the actor list
        MOVE.W  20(A0),D0               | the buffer being drawn
        EXT.L   D0
        LSL.L   #2,D0
        MOVE.L  4(A2),16(A2,D0.L)       | the animation drawn there
        CMPI.L  #-1,D2
        BNE.W   L_111166
        LEA     -24(A5),A0
        MOVE.L  A0,D0
        JSR     JT_blit_runs_copy_unrolled(A6)
        BRA.W   L_111170
L_111166:
        LEA     -24(A5),A0
        MOVE.L  A0,D0
        JSR     JT_blit_runs_priority(A6)
L_111170:
        MOVEM.L -44(A5),D2/A0/A2-A4
        UNLK    A5
        RTS

| sprite_draw_hidden: D0 = object (the other arguments unused). Draws
| nothing; keeps the actor's current animation as the one of the buffer
| being drawn, so that the buffer's next erase still knows it.
L_11117a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        MOVEA.L -16(A5),A0              | the object
        MOVEA.L 46(A0),A2               | its actor
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVEA.L 178(A0),A0              | the actor list
        MOVE.W  20(A0),D0               | the buffer being drawn
        EXT.L   D0
        ADD.L   D0,D0
        ADD.L   D0,D0
        MOVE.L  4(A2),D1
        MOVE.L  D1,16(A2,D0.L)
        MOVEM.L -8(A5),A0/A2
        UNLK    A5
        RTS

| sprite_draw_second_source, the erase routine: D0 = object, D1 = the
| offset drawn into the buffer before, stacked: the image drawn then, the
| base of the display buffer, its index. Fills the shape of that image of
| the animation kept for the buffer with the background under it.
L_1111ae:
        LINK    A5,#-24                 | the blitter's parameters
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L -44(A5),A3              | the object
        MOVEA.L 46(A3),A2               | its actor
        MOVEA.L A2,A0
        ADDA.L  #16,A0                  | the animations drawn
        MOVE.L  16(A5),D0               | into this buffer
        LSL.L   #2,D0
        MOVEA.L 0(A0,D0.L),A0
        MOVEA.L 68(A0),A0               | its image set
        MOVEA.L 4(A0),A0                | its run lists
        MOVE.W  10(A5),D0               | the image drawn
        EXT.L   D0
        LSL.L   #2,D0
        MOVE.L  0(A0,D0.L),-24(A5)      | its run list
        MOVE.L  12(A5),D0               | the buffer
        ADD.L   -40(A5),D0              | at the old offset
        MOVE.L  D0,-20(A5)
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.L  4792(A0),D0             | the background
        ADD.L   -40(A5),D0
        MOVE.L  D0,-16(A5)              | the second source
        LEA     -24(A5),A0
        MOVE.L  A0,D0
        JSR     JT_blit_runs_copy_from_second(A6)
        MOVEM.L -36(A5),A0/A2-A3
        UNLK    A5
        RTS
