| The ring scene and the routines the streamed scenes run as their buffers
| fill: play_streamed_scene_ring plays one file into a first video buffer,
| a double buffer whose arrival fades both planes in, and a ring of three
| buffers shown as they fill, with a palette from its data buffer and, on
| its trigger sector, plane B's display start scrolled upward. Its scene
| record is the one at data+0x5c. GameState is the long at data+0x28, read
| afresh for every access.

| show_filled_video_buffer: the callback of a filled video entry (D1):
| the buffer becomes plane A's display start in its current LCT, or, while
| a full-screen sequence is requested (the word at data+0x56), in its other
| LCT, and the sequence runs once. Keeps D4, A0, A2.
L_10e580:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L -16(A5),A0
        MOVEA.L 16(A0),A2               | the filled buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D4          | plane A's current LCT
        TST.W   -0x7faa(A6)
        BEQ.S   L_10e5c4                | no sequence requested
L_10e5aa:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_10e5b8
L_10e5b4:
        MOVEQ   #1,D0                   | its other LCT
        BRA.S   L_10e5ba
L_10e5b8:
        MOVEQ   #0,D0
L_10e5ba:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D4
L_10e5c4:
        MOVE.L  A2,D0
        ANDI.L  #0xffffff,D0
        ORI.L   #0x40000000,D0
        MOVE.L  D0,-(A7)                | display start: the buffer
        CLR.L   -(A7)                   | column 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  66(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | the first LCT line
        MOVE.L  D4,D1
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_video_service_enter(A6)
L_10e5ec:
        JSR     JT_drv_dc_write_lct_instr(A6)
L_10e5f0:
        LEA     12(A7),A7
        TST.W   -0x7faa(A6)
        BEQ.S   L_10e606
L_10e5fa:
        MOVEQ   #0,D1
        MOVEQ   #0,D0
        BSR.W   L_1101e0                | run_fullscreen_sequence_1101e0
L_10e602:
        CLR.W   -0x7faa(A6)             | the request is done
L_10e606:
        JSR     JT_video_service_leave(A6)
L_10e60a:
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| load_scene_palette_from_data: the callback of the ring scene's filled
| data entry (D1): 128 colours from its buffer, 4 bytes in, into both
| current FCTs. Keeps A0.
L_10e614:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -8(A5),A0               | the data entry
        MOVE.L  16(A0),D0
        ADDQ.L  #4,D0
        MOVE.L  D0,-(A7)                | the colours
        MOVE.L  #128,-(A7)              | 128 of them
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | from 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_load_palette_entries(A6)
L_10e666:
        LEA     16(A7),A7
        MOVEQ   #0,D0
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| ring_scene_fade_out_handler: the end of the ring scene's play, D1 = its
| scene record: both planes fall from 63 to 0 by 1 a field, plane B's fade
| with the record's completion, which is then taken out of the record so
| that it runs once. Keeps A0.
L_10e676:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     0x1.W                   | step
        PEA     0x2.W                   | falling
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1                  | from 63
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10e698:
        LEA     20(A7),A7
        PEA     0x1.W
        PEA     0x2.W
        MOVEA.L -8(A5),A0
        MOVE.L  4(A0),-(A7)             | the completion's argument
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),-(A7)              | and routine
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10e6c0:
        LEA     20(A7),A7
        MOVEA.L -8(A5),A0
        CLR.L   (A0)
        MOVEA.L -8(A5),A0
        CLR.L   4(A0)
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| ring_scene_fade_in_callback: the callback of the filled double buffer:
| both planes rise from 0 to 63 by 1 a field, then scene_fade_in_done.
L_10e6dc:
        LINK    A5,#0
        MOVEM.L D0-D1,-(A7)
        PEA     0x1.W                   | step
        CLR.L   -(A7)                   | rising
        CLR.L   -(A7)
        PEA     L_10deea(PC)            | then: scene_fade_in_done
        PEA     0x3f.W                  | to 63
        MOVEQ   #0,D1                   | from 0
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10e700:
        LEA     20(A7),A7
        PEA     0x1.W
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     L_10deea(PC)
        PEA     0x3f.W
        MOVEQ   #0,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10e720:
        LEA     20(A7),A7
        UNLK    A5
        RTS

| scroll_plane_b_task: plane B's display task, D1 = the display start S:
| S becomes plane B's display start in its current LCT; every second field
| (the phase at data+0x0ffe) the next start is one 384-byte line earlier
| and the counter at data+0x0ffa one less; once the counter is 0 or below
| the task releases its node. Keeps D4, A0, A2, A3.
L_10e728:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A3,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        LEA     122(A0),A3              | plane B's context
        MOVEA.L D1,A2                   | S
        MOVE.L  A2,D0
        ANDI.L  #0xffffff,D0
        ORI.L   #0x40000000,D0
        MOVE.L  D0,-(A7)                | display start: S
        CLR.L   -(A7)                   | column 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  66(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | the first LCT line
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D4
        EXT.L   D4
        ASL.L   #3,D4
        MOVE.L  36(A0,D4.L),D4          | plane B's current LCT
        MOVE.L  D4,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_video_service_enter(A6)
L_10e776:
        JSR     JT_drv_dc_write_lct_instr(A6)
L_10e77a:
        LEA     12(A7),A7
        JSR     JT_video_service_leave(A6)
L_10e782:
        TST.L   -0x7002(A6)
        BNE.S   L_10e79a                | not this field
L_10e788:
        SUBA.L  #384,A2                 | a line earlier
        SUBQ.L  #1,-0x7006(A6)
        MOVEA.L 36(A3),A0
        MOVE.L  A2,4(A0)                | the task's next argument
L_10e79a:
        TST.L   -0x7002(A6)
        BNE.S   L_10e7a4
L_10e7a0:
        MOVEQ   #1,D0
        BRA.S   L_10e7a6
L_10e7a4:
        MOVEQ   #0,D0
L_10e7a6:
        MOVE.L  D0,-0x7002(A6)          | the phase turns
        TST.L   -0x7006(A6)
        BGT.S   L_10e7be                | lines left
L_10e7b0:
        MOVE.L  36(A3),D1
        MOVE.L  (A3),D0
        BSR.W   L_11326a                | display_task_release
L_10e7ba:
        CLR.L   36(A3)
L_10e7be:
        MOVEM.L -16(A5),D4/A0/A2-A3
        UNLK    A5
        RTS

| start_plane_b_scroll: the ring scene's trigger handler, D1 = the first
| display start of plane B: unless a stop is pending, the scroll task from
| there. Keeps A0; local -16(A5) plane B's context.
L_10e7c8:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        SUBQ.L  #4,A7
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0
        MOVE.L  D0,(A7)                 | plane B's context
        MOVEA.L -0x7fd8(A6),A0
        TST.W   9824(A0)
        BNE.S   L_10e816                | a stop is pending
L_10e7e4:
        MOVEA.L D0,A0
        MOVE.L  (A0),D0                 | the display
        BSR.W   L_1131f4                | display_task_take
L_10e7ec:
        MOVEA.L -16(A5),A0
        MOVE.L  D0,36(A0)               | the context's node
        MOVE.L  -8(A5),-(A7)            | from the first start
        LEA     L_10e728(PC),A0         | scroll_plane_b_task
        MOVE.L  A0,-(A7)
        MOVEA.L -16(A5),A0
        MOVE.L  36(A0),D1
        MOVE.L  (A0),D0
        BSR.W   L_11321e                | display_task_add
L_10e80c:
        MOVEA.L -16(A5),A0
        MOVE.L  (A0),D0
        BSR.W   L_113f1a                | start_display_tasks
L_10e816:
        ADDQ.L  #8,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| play_streamed_scene_ring: D0 the double buffer, D1 the first video
| buffer; stacked: 1 and 2 the other video buffers, 3 the data buffer. Sets
| both planes up (plane A the first buffer, plane B 92160 bytes into the
| double buffer, both at weight 0), plays the module's ring file and
| sleeps. The scene record at data+0x5c completes with start_scene_chain; a
| stop leads to enter_saved_game_screen with 1. Keeps A0, A1; locals
| -20(A5) plane A's context, -24(A5) plane B's.
L_10e822:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        SUBQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     82(A0),A1
        MOVE.L  A1,-20(A5)              | plane A's context
        LEA     122(A0),A1
        MOVE.L  A1,-24(A5)              | plane B's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D1,86(A0)               | plane A's image
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,126(A0)              | plane B's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #0x00ff00ff,90(A0)      | plane A's transparent colour
        JSR     JT_issue_dc_function16_all(A6)
L_10e860:
        MOVEQ   #1,D1                   | signal
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_10e87a:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_10e88a
L_10e886:
        MOVEQ   #1,D0                   | and its other one
        BRA.S   L_10e88c
L_10e88a:
        MOVEQ   #0,D0
L_10e88c:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_signal_instr(A6)
L_10e89a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVEQ   #0,D0                   | order 0
        JSR     JT_write_plane_order_instr(A6)
L_10e8b4:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | weight 0
        MOVEQ   #0,D1                   | plane A
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D0          | the FCT id, as the table to write
        JSR     JT_write_plane_weight_instr(A6)
L_10e8d4:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #1,D1                   | plane B
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),D0          | plane B's FCT id, likewise
        JSR     JT_write_plane_weight_instr(A6)
L_10e8f6:
        LEA     8(A7),A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)                   | line offset 0
        MOVEQ   #82,D1
        ADD.L   -0x7fd8(A6),D1          | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's current LCT
        JSR     JT_write_plane_image_instrs(A6)
L_10e91e:
        ADDQ.L  #8,A7
        PEA     0x5.W                   | plane B DYUV
        PEA     0x3.W                   | plane A CLUT7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_10e944:
        ADDQ.L  #8,A7
        PEA     0x1.W                   | mode 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_display_params_instr(A6)
L_10e966:
        ADDQ.L  #4,A7
        MOVE.L  -16(A5),D0
        ADDI.L  #92160,D0
        ANDI.L  #0xffffff,D0
        ORI.L   #0x40000000,D0
        MOVE.L  D0,-(A7)                | display start: 240 lines into the double buffer
        CLR.L   -(A7)                   | column 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  66(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | the first LCT line
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D1.L),D1          | plane B's current LCT
        MOVE.L  8(A0),D0
        JSR     JT_drv_dc_write_lct_instr(A6)
L_10e9aa:
        LEA     12(A7),A7
        MOVE.L  16(A5),-(A7)            | loads its palette when filled
        PEA     L_10e614(PC)            | load_scene_palette_from_data
        PEA     0x800.W
        MOVE.L  16(A5),-(A7)            | +5956: the data buffer, alone
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_10e9ce:
        LEA     16(A7),A7
        MOVE.L  -12(A5),-(A7)
        LEA     L_10e580(PC),A0         | show_filled_video_buffer
        MOVE.L  A0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  -12(A5),-(A7)           | +5648: the first video buffer
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10e9fe:
        LEA     16(A7),A7
        PEA     -0x7fa4(A6)             | the scene record
        LEA     L_10e6dc(PC),A0         | ring_scene_fade_in_callback
        MOVE.L  A0,-(A7)
        MOVE.L  #188160,-(A7)
        MOVE.L  -16(A5),-(A7)           | +5670: the double buffer
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_10ea2e:
        LEA     16(A7),A7
        MOVE.L  8(A5),-(A7)
        LEA     L_10e580(PC),A0
        MOVE.L  A0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  8(A5),-(A7)             | +5692: the second video buffer
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5714,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_10ea5e:
        LEA     16(A7),A7
        MOVE.L  12(A5),-(A7)
        LEA     L_10e580(PC),A0
        MOVE.L  A0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  12(A5),-(A7)            | +5714: the third
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5736,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5714,D0
        JSR     JT_set_play_entry(A6)
L_10ea8e:
        LEA     16(A7),A7
        MOVE.L  -12(A5),-(A7)
        LEA     L_10e580(PC),A0
        MOVE.L  A0,-(A7)
        MOVE.L  #94080,-(A7)
        MOVE.L  -12(A5),-(A7)           | +5736: the first again, back to +5692
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5736,D0
        JSR     JT_set_play_entry(A6)
L_10eabe:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)                | the data list
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | no audio list
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #5648,D1                | the video list
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10eae6:
        ADDQ.L  #8,A7
        LEA     L_10e50e(PC),A0         | the record's completion: start_scene_chain
        MOVE.L  A0,-0x7fa4(A6)
        CLR.L   -0x7fa0(A6)             | with 0
        CLR.W   -0x7f84(A6)
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_10e676(PC),A1         | end of play: ring_scene_fade_out_handler
        MOVE.L  A1,6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        LEA     -0x7fa4(A6),A1          | with the record
        MOVE.L  A1,6400(A0)
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_10e7c8(PC),A1         | trigger: start_plane_b_scroll
        MOVE.L  A1,6404(A0)
        ADDI.L  #92160,-16(A5)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -16(A5),6408(A0)        | from plane B's first start
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_108952(PC),A1         | a stop's successor: enter_saved_game_screen
        MOVE.L  A1,9828(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #1,9832(A0)             | with 1
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   9826(A0)                | not skippable yet
        LEA     L_10eba3(PC),A0         | the ring file
        MOVE.L  A0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6222,D0
        JSR     JT_prepare_stream_play(A6)
L_10eb62:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,9826(A0)             | skippable from now on
        MOVEQ   #1,D1                   | one record
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10eb7c:
        MOVEQ   #0,D0
        JSR     JT_sys_f_sleep(A6)
L_10eb82:
        MOVEQ   #1,D0
        JSR     JT_sys_f_sleep(A6)
L_10eb88:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
