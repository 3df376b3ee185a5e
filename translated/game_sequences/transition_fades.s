| Fade-outs of both video planes that end a screen change: the quick one
| of the transition engine, which hands on to the step held in
| follow_up_step (data+0x1AC8), and the slow one that ends a full-screen
| sequence by posting the completion recorded in the current sequence
| descriptor (the long at data+0x8A). Fades go through start_plane_fade,
| whose display keeps one completion for all its fades. GameState is the
| long at data+0x28, read afresh for every access.

| transition_step_fade_planes: with plane A dark already (its weight at
| GameState+100 is 0), follow_up_step's step at once with tag 0 and
| argument 0; else plane A from 63 and plane B from word GameState+5576
| down to 0 by 3 a field, the end of both posting follow_up_step's step.
| Keeps A0.
L_10fe64:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   100(A0)
        BNE.S   L_10fe86
L_10fe76:
        CLR.L   -(A7)
        MOVE.L  -0x6538(A6),D1          | follow_up_step
        MOVEQ   #0,D0
        JSR     JT_post_deferred_call(A6)
L_10fe82:
        ADDQ.L  #4,A7
        BRA.S   L_10fed0
L_10fe86:
        PEA     0x3.W                   | step
        PEA     0x2.W                   | down
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1                  | from 63
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A0               | plane A
        MOVE.L  A0,D0
        JSR     JT_start_plane_fade(A6)
L_10fea4:
        LEA     20(A7),A7
        PEA     0x3.W
        PEA     0x2.W
        CLR.L   -(A7)                   | argument 0
        MOVE.L  -0x6538(A6),-(A7)       | then follow_up_step's step
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5576(A0),D1
        EXT.L   D1                      | from plane B's weight
        LEA     122(A0),A0              | plane B
        MOVE.L  A0,D0
        JSR     JT_start_plane_fade(A6)
L_10fecc:
        LEA     20(A7),A7
L_10fed0:
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS

| seq_post_completion: posts the current sequence descriptor's completion
| routine (+44) with its argument (+48) and the tag received. Keeps A0.
L_10fed8:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVEA.L -0x7f76(A6),A0          | the current SequenceDescriptor
        MOVE.L  48(A0),-(A7)
        MOVEA.L -0x7f76(A6),A0
        MOVE.L  44(A0),D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10fef8:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| seq_fade_out_and_complete: while a display task runs (word GameState+60)
| posts itself again with its tag and argument; else fades both planes
| from 63 to 0 by 1 a field, plane B's end posting seq_post_completion,
| adds 20 to the maximum hit points and 2 to the counters at +5566 and
| +5568, and resets the slot table. Keeps D4, D5, A0.
L_10ff04:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.L  D1,D5                   | argument
        MOVEA.L -0x7fd8(A6),A0
        TST.W   60(A0)
        BEQ.S   L_10ff2e
L_10ff1a:
        MOVE.L  D5,-(A7)
        LEA     L_10ff04(PC),A0         | again, on a later pass
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10ff28:
        LEA     4(A7),A7
        BRA.S   L_10ff88
L_10ff2e:
        PEA     0x1.W                   | step
        PEA     0x2.W                   | down
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1                  | from 63
        LEA     82(A0),A0               | plane A
        MOVE.L  A0,D0
        JSR     JT_start_plane_fade(A6)
L_10ff48:
        LEA     20(A7),A7
        PEA     0x1.W
        PEA     0x2.W
        CLR.L   -(A7)
        PEA     L_10fed8(PC)            | then seq_post_completion
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     122(A0),A0              | plane B
        MOVE.L  A0,D0
        JSR     JT_start_plane_fade(A6)
L_10ff6c:
        LEA     20(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        ADDI.W  #20,5106(A0)            | maximum hit points
        ADDQ.W  #2,5566(A0)
        ADDQ.W  #2,5568(A0)
        JSR     L_10178e                | reset_slot_table
L_10ff88:
        MOVEM.L -12(A5),D4-D5/A0
        UNLK    A5
        RTS
