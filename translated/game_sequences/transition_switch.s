| The transition engine's line-table switch: the final step of every chain,
| the fade-in entry step and the two switch steps that put a half of the
| transition line table (GameState+186, 480 lines of two instructions) on
| screen. Each runs as a posted call, D0 = tag, D1 = its argument. Plane B's
| FCT of the home buffer (word GameState+14) is the one linked; the LCT
| alternates between the two buffers, the current one in GameState+4800, so
| that the table written is never the one on screen. A field wait asks
| Ev$Wait for the field event (GameState+182) with the range 1 to 1 and asks
| again until the answer is 1. GameState is the long at data+0x28, read
| afresh for every access.

| finish_transition: after a field, puts the upper half (the lower half in
| table mode 2) back into the home buffer's LCT when another buffer's is
| linked, then posts the completion left in GameState+4768 with its
| argument (+4772) and clears both. Keeps A0, A1 (video_service_enter
| may change A1). Locals: the other buffer at -4(A5), the source at -8(A5).
L_10f2a4:
        LINK    A5,#-16
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVE.L  D0,-16(A5)              | tag
L_10f2b0:
        MOVE.L  #1,-(A7)                | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_10f2c4:
        LEA     4(A7),A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BEQ.W   L_10f2d4
L_10f2d0:
        BRA.W   L_10f2b0
L_10f2d4:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4800(A0),D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | the current buffer's LCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        CMP.L   36(A0,D1.L),D0          | the home buffer's
        BNE.W   L_10f302
L_10f2fe:
        BRA.W   L_10f3e2                | linked already: the completion only
L_10f302:
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4800(A0)
        BNE.W   L_10f314
L_10f30e:
        MOVEQ   #1,D0
        BRA.W   L_10f316
L_10f314:
        MOVEQ   #0,D0
L_10f316:
        MOVE.L  D0,-4(A5)               | the other buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  4804(A0),D0
        CMPI.W  #2,D0
        BNE.W   L_10f330
L_10f32a:
        MOVEQ   #1,D0
        BRA.W   L_10f332
L_10f330:
        MOVEQ   #0,D0
L_10f332:
        TST.L   D0
        BEQ.W   L_10f348
L_10f338:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4762(A0),D0             | table mode 2: the lower half
        MOVE.L  D0,-8(A5)
        BRA.W   L_10f354
L_10f348:
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A0              | the upper half
        MOVE.L  A0,-8(A5)
L_10f354:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_video_service_enter(A6)
L_10f360:
        MOVE.L  D0,-12(A5)              | the path as the service gives it
        MOVE.L  -8(A5),-(A7)
        MOVE.L  #2,-(A7)
        MOVE.L  #0xF0,-(A7)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  66(A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        MOVE.L  D1,-(A7)                | from the first display line
        MOVE.L  -4(A5),D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D1.L),D1
        MOVE.L  -12(A5),D0
        JSR     JT_drv_dc_write_lct_block_full(A6)
L_10f39a:
        LEA     20(A7),A7
        CLR.L   -(A7)                   | at line 0
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4800(A0)
        BNE.W   L_10f3b2
L_10f3ac:
        MOVEQ   #1,D1
        BRA.W   L_10f3b4
L_10f3b2:
        MOVEQ   #0,D1
L_10f3b4:
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D1.L),-(A7)       | the other buffer's LCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D1.L),D1          | to the home buffer's FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_drv_dc_flnk(A6)
L_10f3de:
        LEA     8(A7),A7
L_10f3e2:
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4768(A0)
        BEQ.W   L_10f41c                | no completion: both fields stay
L_10f3ee:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4772(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4768(A0),D1
        MOVE.L  -16(A5),D0
        JSR     JT_post_deferred_call(A6)
L_10f406:
        LEA     4(A7),A7
        MOVEQ   #0,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4768(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4772(A0)
L_10f41c:
        MOVEM.L -24(A5),A0-A1
        UNLK    A5
        RTS

| fade_in_picture: the incoming picture's table into the upper half, after
| a field straight into the home buffer's LCT (no switch, no link), its
| DYUV start table saved, then both planes faded up by 3 per field: plane
| A to 63, plane B to word GameState+5576; the fades' end posts
| finish_transition with argument 0. Keeps A0.
L_10f426:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     0x180.W                 | 384 bytes per line
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4026(A0),-(A7)          | the incoming DYUV start table
        MOVE.L  4038(A0),D1             | the incoming picture
        LEA     186(A0),A0
        MOVE.L  A0,D0
        BSR.W   L_10f204                | build_dyuv_line_table
L_10f448:
        LEA     8(A7),A7
L_10f44c:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_10f45e:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_10f44c
L_10f466:
        MOVEA.L -0x7fd8(A6),A0
        PEA     186(A0)                 | the upper half
        PEA     0x2.W
        PEA     0xF0.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  66(A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        MOVE.L  D1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D1.L),D1          | the home buffer's own LCT
        MOVE.L  8(A0),D0
        JSR     JT_drv_dc_write_lct_block_full(A6)
L_10f4a2:
        LEA     20(A7),A7
        BSR.W   L_10f276                | copy_dyuv_start_table
L_10f4aa:
        PEA     0x3.W                   | step
        CLR.L   -(A7)                   | up
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)
        PEA     0x3F.W                  | to 63
        MOVEQ   #0,D1                   | from 0
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A0               | plane A
        MOVE.L  A0,D0
        JSR     JT_start_plane_fade(A6)
L_10f4c8:
        LEA     20(A7),A7
        PEA     0x3.W
        CLR.L   -(A7)
        CLR.L   -(A7)                   | argument 0
        PEA     L_10f2a4(PC)            | then finish_transition
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5576(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | to plane B's weight
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     122(A0),A0              | plane B
        MOVE.L  A0,D0
        JSR     JT_start_plane_fade(A6)
L_10f4f4:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| show_upper_table: the upper half into the other buffer's LCT, that buffer
| made current, then after a field the home buffer's FCT linked to it; the
| continuation (D1, 0 = none) is posted with default_step_argument. Keeps
| D4, D5, A0, A1.
L_10f502:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0-A1,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.L  D1,D5                   | continuation
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_video_service_enter(A6)
L_10f51a:
        MOVEA.L -0x7fd8(A6),A0
        PEA     186(A0)                 | the upper half
        PEA     0x2.W
        PEA     0xF0.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  66(A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        MOVE.L  D1,-(A7)                | from the first display line
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4800(A0)
        BNE.S   L_10f548
L_10f544:
        MOVEQ   #1,D1
        BRA.S   L_10f54a
L_10f548:
        MOVEQ   #0,D1
L_10f54a:
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D1.L),D1          | the other buffer's LCT
        JSR     JT_drv_dc_write_lct_block_full(A6)
L_10f558:
        LEA     20(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4800(A0)
        BNE.S   L_10f56a
L_10f566:
        MOVEQ   #1,D0
        BRA.S   L_10f56c
L_10f56a:
        MOVEQ   #0,D0
L_10f56c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4800(A0)             | the written buffer is current
L_10f574:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_10f586:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_10f574
L_10f58e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_video_service_enter(A6)
L_10f59a:
        CLR.L   -(A7)                   | at line 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4800(A0),D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D1.L),-(A7)       | the current buffer's LCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D1.L),D1          | to the home buffer's FCT
        JSR     JT_drv_dc_flnk(A6)
L_10f5c6:
        LEA     8(A7),A7
        JSR     JT_video_service_leave(A6)
L_10f5ce:
        TST.L   D5
        BEQ.S   L_10f5e0
L_10f5d2:
        PEA     -0x6ffe(A6)             | default_step_argument
        MOVE.L  D5,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10f5de:
        ADDQ.L  #4,A7
L_10f5e0:
        MOVEM.L -16(A5),D4-D5/A0-A1
        UNLK    A5
        RTS

| show_lower_table: after a field, the lower half (the address in
| GameState+4762) into the other buffer's LCT, that buffer made current and
| linked to the home buffer's FCT; the continuation as show_upper_table's.
| Keeps D4, D5, A0, A1.
L_10f5ea:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0-A1,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.L  D1,D5                   | continuation
L_10f5f6:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_10f608:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_10f5f6
L_10f610:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_video_service_enter(A6)
L_10f61c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4762(A0),-(A7)          | the lower half
        PEA     0x2.W
        PEA     0xF0.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  66(A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        MOVE.L  D1,-(A7)                | from the first display line
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4800(A0)
        BNE.S   L_10f64a
L_10f646:
        MOVEQ   #1,D1
        BRA.S   L_10f64c
L_10f64a:
        MOVEQ   #0,D1
L_10f64c:
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D1.L),D1          | the other buffer's LCT
        JSR     JT_drv_dc_write_lct_block_full(A6)
L_10f65a:
        LEA     20(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4800(A0)
        BNE.S   L_10f66c
L_10f668:
        MOVEQ   #1,D0
        BRA.S   L_10f66e
L_10f66c:
        MOVEQ   #0,D0
L_10f66e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4800(A0)             | the written buffer is current
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_video_service_enter(A6)
L_10f682:
        CLR.L   -(A7)                   | at line 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4800(A0),D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D1.L),-(A7)       | the current buffer's LCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D1.L),D1          | to the home buffer's FCT
        JSR     JT_drv_dc_flnk(A6)
L_10f6ae:
        LEA     8(A7),A7
        JSR     JT_video_service_leave(A6)
L_10f6b6:
        TST.L   D5
        BEQ.S   L_10f6c8
L_10f6ba:
        PEA     -0x6ffe(A6)             | default_step_argument
        MOVE.L  D5,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10f6c6:
        ADDQ.L  #4,A7
L_10f6c8:
        MOVEM.L -16(A5),D4-D5/A0-A1
        UNLK    A5
        RTS
