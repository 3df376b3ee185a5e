| The scene stop and the end of the scene chain. A skip request stops a
| running scene: the play is aborted, the deferred-call queue emptied and
| every visible plane faded out; when the fades have ended the two frame
| control instructions are set back and the successor the scene left in
| GameState+9828 is posted with its argument (+9832). GameState is the long
| at data+0x28, read afresh for every access.

| scene_stop_finish: the completion of stop_scene's fades, D0 = the tag,
| which the successor's post carries on. Keeps A0.
L_10dc7e:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #1,D0
        BSR.W   L_113dbc                | write_transparency_default_instr
L_10dc8c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVEQ   #0,D0                   | order 0
        JSR     JT_write_plane_order_instr(A6)
L_10dca6:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  9832(A0),-(A7)          | the successor's argument
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  9828(A0),D1             | the successor
        MOVE.L  -12(A5),D0              | with our own tag
        JSR     JT_post_deferred_call(A6)
L_10dcbe:
        ADDQ.L  #4,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| stop_scene: aborts the play, clears the stop words, empties the queue and
| fades each plane whose weight is not 0 down by 3 a field, with
| scene_stop_finish as the completion. Keeps A0, A2, A3.
L_10dcca:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A2               | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        LEA     122(A0),A3              | plane B's
        JSR     JT_abort_current_play(A6)
L_10dce6:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   9826(A0)                | no skippable play runs
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   9824(A0)                | no stop pending
        CLR.L   -(A7)
        MOVEQ   #0,D1                   | no completion
        MOVEQ   #-1,D0                  | every queued call
        JSR     JT_cancel_deferred_calls(A6)
L_10dd00:
        ADDQ.L  #4,A7
        TST.W   18(A3)
        BEQ.S   L_10dd28                | plane B not shown
L_10dd08:
        PEA     0x3.W                   | step
        PEA     0x2.W                   | falling
        CLR.L   -(A7)
        PEA     L_10dc7e(PC)            | then: scene_stop_finish
        CLR.L   -(A7)                   | to 0
        MOVEQ   #0,D1
        MOVE.W  18(A3),D1               | from its weight
        MOVE.L  A3,D0
        JSR     JT_start_plane_fade(A6)
L_10dd24:
        LEA     20(A7),A7
L_10dd28:
        TST.W   18(A2)
        BEQ.S   L_10dd4e                | plane A not shown
L_10dd2e:
        PEA     0x3.W
        PEA     0x2.W
        CLR.L   -(A7)
        PEA     L_10dc7e(PC)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.W  18(A2),D1
        MOVE.L  A2,D0
        JSR     JT_start_plane_fade(A6)
L_10dd4a:
        LEA     20(A7),A7
L_10dd4e:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| request_scene_skip: a deferred call, D0 = tag, D1 = argument. Hides the
| pointer and stops its handling; returns when a stop is pending; with no
| skippable play yet, marks the stop pending and posts itself again; with
| no display task, stops at once; else cuts both plane tasks off and leaves
| stop_scene as the display's completion. Keeps A0-A4.
L_10dd58:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A4,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A0
        MOVEA.L A0,A2                   | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        LEA     122(A0),A0
        MOVEA.L A0,A3                   | plane B's
        MOVEA.L -0x7fd8(A6),A4
        BSR.W   L_108238                | hide_pointer_cursor
L_10dd7c:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0
        CLR.L   26(A0)                  | no pointer handling
        MOVEA.L -0x7fd8(A6),A0
        TST.W   9824(A0)
        BNE.S   L_10ddfc                | a stop is pending already
L_10dd92:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   9826(A0)
        BNE.S   L_10ddbc                | a skippable play runs
L_10dd9c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,9824(A0)             | the stop waits for it
        MOVE.L  -24(A5),-(A7)           | our argument
        LEA     L_10dd58(PC),A0         | this routine again
        MOVE.L  A0,D1
        MOVE.L  -28(A5),D0              | with our tag
        JSR     JT_post_deferred_call(A6)
L_10ddb8:
        ADDQ.L  #4,A7
        BRA.S   L_10ddfc
L_10ddbc:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   60(A0)
        BEQ.S   L_10ddf4                | no display task runs
L_10ddc6:
        TST.L   36(A2)
        BEQ.S   L_10ddd6
L_10ddcc:
        MOVE.L  36(A2),D1               | plane A's task node
        MOVE.L  (A2),D0
        BSR.W   L_11326a                | display_task_release
L_10ddd6:
        TST.L   36(A3)
        BEQ.S   L_10dde6
L_10dddc:
        MOVE.L  36(A3),D1               | plane B's
        MOVE.L  (A3),D0
        BSR.W   L_11326a                | display_task_release
L_10dde6:
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_10dcca(PC),A1         | stop_scene once the tasks are gone
        MOVE.L  A1,72(A0)
        BRA.S   L_10ddfc
L_10ddf4:
        MOVEQ   #0,D1
        MOVEQ   #0,D0
        BSR.W   L_10dcca                | stop_scene
L_10ddfc:
        MOVEM.L -20(A5),A0-A4
        UNLK    A5
        RTS

| end_scene_chain: the completion of the chain's second scene. Plane order
| and display parameters back to normal, then the third scene, whose
| successor is enter_saved_game_screen with 1. Keeps A0.
L_10de06:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVEQ   #0,D0
        JSR     JT_write_plane_order_instr(A6)
L_10de28:
        CLR.L   -(A7)                   | mode 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_10de46:
        ADDQ.L  #4,A7
        PEA     0x1.W
        CLR.L   -(A7)
        PEA     0x1.W                   | the successor's argument
        PEA     L_108952(PC)            | then: enter_saved_game_screen
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)          | plane B's buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1              | plane A's
        LEA     L_10eb94(PC),A0         | the third scene
        MOVE.L  A0,D0
        JSR     JT_play_scene_110b50(A6)
L_10de70:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
