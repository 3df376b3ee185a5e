| The display layer's instruction writers and plane fades. The display
| record (the head of GameState) holds the video path at +8, the current set
| of plane A and B at +12 and +14 (s16), the FCT and LCT ids of plane A's
| sets at +16/+20 and +24/+28 and of plane B's at +32/+36 and +40/+44, and
| the first picture line at +66. Every single write goes through the
| display service's bracket (video_service_enter before the binding,
| video_service_leave after it), so that it reaches the service's path while
| the service redirects display writes; the brackets may change A1, which
| each writer keeps.

| write_plane_weight_instr: D0 the LCT, D1 the plane (0 = A); 8(A5) the
| weight, 12(A5) the display record. Column 3 of the first picture line.
L_11398c:
        LINK    A5,#0
        MOVEM.L D2-D3/A1-A2,-(A7)
        MOVE.L  D0,D3                   | the LCT
        MOVEA.L 12(A5),A2
        TST.L   D1
        BNE.W   L_1139a8
        MOVE.L  #0xdb000000,D2          | plane A's weight
        BRA.S   L_1139ae
L_1139a8:
        MOVE.L  #0xdc000000,D2          | plane B's weight
L_1139ae:
        MOVEQ   #63,D0
        AND.L   8(A5),D0
        OR.L    D0,D2
        MOVE.L  D2,-(A7)                | the instruction
        MOVEQ   #3,D0
        MOVE.L  D0,-(A7)                | column
        MOVE.W  66(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | line
        MOVE.L  D3,D1
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        LEA     12(A7),A7
        JSR     JT_video_service_leave(A6)
        MOVEM.L -16(A5),D2-D3/A1-A2
        UNLK    A5
        RTS

| write_plane_image_instrs: D0 the LCT, D1 the picture record; 8(A5) the
| line pair n, 12(A5) the display record. At line +66 + 2n: the display
| start (column 0), then the plane's transparent colour (column 6); only
| the second write is followed by video_service_leave. Local: the line at
| -4(A5).
L_1139e4:
        LINK    A5,#-12
        MOVEM.L D2-D4/A1-A3,-(A7)
        MOVE.L  D0,-8(A5)               | the LCT
        MOVE.L  D1,-12(A5)              | the picture
        MOVEA.L 12(A5),A2
        MOVE.W  66(A2),D0
        EXT.L   D0
        MOVE.L  D0,-4(A5)
        MOVE.L  8(A5),D0
        ADD.L   D0,D0
        ADD.L   D0,-4(A5)
        MOVEA.L -12(A5),A3
        MOVE.L  4(A3),D2
        ANDI.L  #0xffffff,D2
        ORI.L   #0x40000000,D2          | display start address
        MOVE.L  D2,-(A7)
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        MOVE.L  -4(A5),-(A7)
        MOVE.L  -8(A5),D1
        MOVEA.L 12(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        ADDA.L  #12,A7
        MOVEA.L -12(A5),A3
        TST.W   12(A3)
        BNE.W   L_113a5a
        MOVE.L  #0xc4000000,D2          | plane A's transparent colour
        BRA.W   L_113a60
L_113a5a:
        MOVE.L  #0xc6000000,D2          | plane B's
L_113a60:
        MOVEA.L -12(A5),A3
        MOVE.L  8(A3),D0
        ANDI.L  #0xffffff,D0
        OR.L    D0,D2
        MOVE.L  D2,-(A7)
        MOVE.L  #6,-(A7)
        MOVE.L  -4(A5),-(A7)
        MOVE.L  -8(A5),D1
        MOVEA.L 12(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        LEA     12(A7),A7
        JSR     JT_video_service_leave(A6)
        MOVEM.L -36(A5),D2-D4/A1-A3
        UNLK    A5
        RTS

| write_coding_method_instr: D0 the display record, D1 the LCT; 8(A5) plane
| A's coding, 12(A5) plane B's. Column 4 of the first picture line.
L_113aa2:
        LINK    A5,#0
        MOVEM.L D2-D3/A1-A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D3
        MOVEQ   #15,D2
        AND.L   12(A5),D2
        LSL.L   #8,D2
        MOVEQ   #15,D0
        AND.L   8(A5),D0
        OR.L    D0,D2
        ORI.L   #0xc0001010,D2
        MOVE.L  D2,-(A7)
        MOVE.L  #4,-(A7)
        MOVE.W  66(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  D3,D1
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        LEA     12(A7),A7
        JSR     JT_video_service_leave(A6)
        MOVEM.L -16(A5),D2-D3/A1-A2
        UNLK    A5
        RTS

| swap_display_sets: D0 the display record. Both planes change to their
| other set before anything else; the library then shows the new sets'
| FCTs, and DC function 19 gets the configuration flag +68.
L_113af4:
        LINK    A5,#-4
        MOVEM.L D2/A0/A2,-(A7)
        MOVE.L  D0,-4(A5)
        MOVEA.L -4(A5),A2
        TST.W   12(A2)
        BNE.W   L_113b16
        MOVE.W  #1,12(A2)
        BRA.W   L_113b1a
L_113b16:
        CLR.W   12(A2)
L_113b1a:
        TST.W   14(A2)
        BNE.W   L_113b2c
        MOVE.W  #1,14(A2)
        BRA.W   L_113b30
L_113b2c:
        CLR.W   14(A2)
L_113b30:
        MOVEA.L -4(A5),A2
        MOVE.W  14(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  32(A2,D0.L),-(A7)       | plane B's FCT
        MOVE.W  12(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  16(A2,D0.L),D1          | plane A's FCT
        MOVEA.L -4(A5),A2
        MOVE.L  4(A2),D0
        JSR     JT_video_lib_set_fcts(A6)
        LEA     4(A7),A7
        MOVEA.L -4(A5),A2
        MOVE.L  4(A2),D0
        JSR     JT_video_lib_drvsub_4206(A6)
        MOVE.L  68(A2),D1
        MOVE.L  8(A2),D0
        JSR     JT_drv_dc_nop_19(A6)
        MOVEM.L -16(A5),D2/A0/A2
        UNLK    A5
        RTS

| plane_fade_step_up: D0 the value the runner hands on, D1 the plane's
| context: +0 the display record, +12 the plane, +18 the weight, +20 the end
| weight, +22/+26 the routine posted at the end and its argument, +34 the
| step, +36 the fade's task node. The weight goes up by the step; at or
| past the end the end weight is written, the node released and the
| context's routine posted. Local: D0 at -4(A5); D3 the plane's current LCT.
L_113b7e:
        LINK    A5,#-12
        MOVEM.L D2-D3/A0-A3,-(A7)
        MOVE.L  D0,-4(A5)
        MOVE.L  D1,-8(A5)
        MOVEA.L -8(A5),A3
        MOVEA.L (A3),A2
        MOVE.W  34(A3),D0
        ADD.W   D0,18(A3)
        MOVEA.L -8(A5),A3
        TST.W   12(A3)
        BNE.W   L_113bba
        MOVE.W  12(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  20(A2,D0.L),-12(A5)
        BRA.W   L_113bc8
L_113bba:
        MOVE.W  14(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  36(A2,D0.L),-12(A5)
L_113bc8:
        MOVEA.L -8(A5),A3
        MOVE.W  18(A3),D0
        CMP.W   20(A3),D0
        BLT.W   L_113c46
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),-(A7)                | the end
        MOVEA.L -8(A5),A3
        MOVE.W  20(A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -8(A5),A3
        MOVE.W  12(A3),D1
        EXT.L   D1
        MOVE.L  -12(A5),D0
        BSR.W   L_11398c                | write_plane_weight_instr
        LEA     8(A7),A7
        MOVEA.L -8(A5),A3
        MOVE.L  36(A3),D1
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),D0
        BSR.W   L_11326a                | display_task_release
        MOVEA.L -8(A5),A3
        CLR.L   36(A3)
        MOVE.W  20(A3),D0
        MOVE.W  D0,18(A3)
        MOVEA.L -8(A5),A3
        TST.L   22(A3)
        BEQ.W   L_113c6e
        MOVE.L  26(A3),-(A7)
        MOVE.L  22(A3),D1
        MOVE.L  -4(A5),D0
        JSR     JT_post_deferred_call(A6)
        LEA     4(A7),A7
        BRA.W   L_113c6e
L_113c46:
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),-(A7)
        MOVEA.L -8(A5),A3
        MOVE.W  18(A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -8(A5),A3
        MOVE.W  12(A3),D1
        EXT.L   D1
        MOVE.L  -12(A5),D0
        BSR.W   L_11398c                | write_plane_weight_instr
        LEA     8(A7),A7
L_113c6e:
        MOVEM.L -36(A5),D2-D3/A0-A3
        UNLK    A5
        RTS

| plane_fade_step_down: as plane_fade_step_up, the weight going down.
L_113c78:
        LINK    A5,#-12
        MOVEM.L D2-D3/A0-A3,-(A7)
        MOVE.L  D0,-4(A5)
        MOVE.L  D1,-8(A5)
        MOVEA.L -8(A5),A3
        MOVEA.L (A3),A2
        MOVE.W  34(A3),D0
        SUB.W   D0,18(A3)
        MOVEA.L -8(A5),A3
        TST.W   12(A3)
        BNE.W   L_113cb4
        MOVE.W  12(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  20(A2,D0.L),-12(A5)
        BRA.W   L_113cc2
L_113cb4:
        MOVE.W  14(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  36(A2,D0.L),-12(A5)
L_113cc2:
        MOVEA.L -8(A5),A3
        MOVE.W  18(A3),D0
        CMP.W   20(A3),D0
        BGT.W   L_113d40
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),-(A7)                | the end
        MOVEA.L -8(A5),A3
        MOVE.W  20(A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -8(A5),A3
        MOVE.W  12(A3),D1
        EXT.L   D1
        MOVE.L  -12(A5),D0
        BSR.W   L_11398c                | write_plane_weight_instr
        LEA     8(A7),A7
        MOVEA.L -8(A5),A3
        MOVE.L  36(A3),D1
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),D0
        BSR.W   L_11326a                | display_task_release
        MOVEA.L -8(A5),A3
        CLR.L   36(A3)
        MOVE.W  20(A3),D0
        MOVE.W  D0,18(A3)
        MOVEA.L -8(A5),A3
        TST.L   22(A3)
        BEQ.W   L_113d68
        MOVE.L  26(A3),-(A7)
        MOVE.L  22(A3),D1
        MOVE.L  -4(A5),D0
        JSR     JT_post_deferred_call(A6)
        LEA     4(A7),A7
        BRA.W   L_113d68
L_113d40:
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),-(A7)
        MOVEA.L -8(A5),A3
        MOVE.W  18(A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -8(A5),A3
        MOVE.W  12(A3),D1
        EXT.L   D1
        MOVE.L  -12(A5),D0
        BSR.W   L_11398c                | write_plane_weight_instr
        LEA     8(A7),A7
L_113d68:
        MOVEM.L -36(A5),D2-D3/A0-A3
        UNLK    A5
        RTS

| write_display_params_instr: D0 the display record, D1 the FCT; 8(A5) the
| mode (1: run-length coding). FCT entry 7.
L_113d72:
        LINK    A5,#0
        MOVEM.L D2-D3/A1-A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D3
        MOVEQ   #1,D0
        CMP.L   8(A5),D0
        BNE.S   L_113d90
        MOVE.L  #0x78000402,D2
        BRA.W   L_113d96
L_113d90:
        MOVE.L  #0x78000400,D2
L_113d96:
        MOVE.L  D2,-(A7)
        MOVE.L  #7,-(A7)
        MOVE.L  D3,D1
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        JSR     JT_video_service_leave(A6)
        MOVEM.L -16(A5),D2-D3/A1-A2
        UNLK    A5
        RTS

| write_transparency_default_instr: D0 bit 0 = mixing off. Entry 1 of
| plane A's current FCT: plane A colour key, plane B never transparent.
L_113dbc:
        LINK    A5,#0
        MOVEM.L D2/A1-A2,-(A7)
        MOVEA.L -0x7fd8(A6),A2          | GameState
        MOVEQ   #1,D2
        AND.L   D0,D2
        MOVEQ   #23,D0
        LSL.L   D0,D2
        ORI.L   #0xc1000801,D2
        MOVE.L  D2,-(A7)
        MOVE.L  #1,-(A7)
        MOVE.W  12(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  16(A2,D0.L),D1
        MOVEA.L -0x7fd8(A6),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_fct_instr(A6)
        LEA     8(A7),A7
        JSR     JT_video_service_leave(A6)
        MOVEM.L -12(A5),D2/A1-A2
        UNLK    A5
        RTS

| write_plane_order_instr: D0 the order (1: plane B in front), D1 the FCT.
| Entry 2.
L_113e0c:
        LINK    A5,#0
        MOVEM.L D2/A1-A2,-(A7)
        MOVEA.L -0x7fd8(A6),A2          | GameState
        MOVEQ   #7,D2
        AND.L   D0,D2
        ORI.L   #0xc2000000,D2
        MOVE.L  D2,-(A7)
        MOVE.L  #2,-(A7)
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_fct_instr(A6)
        LEA     8(A7),A7
        JSR     JT_video_service_leave(A6)
        MOVEM.L -12(A5),D2/A1-A2
        UNLK    A5
        RTS

| write_mix_and_order_step: run from the deferred calls when a cross-fade
| has ended; D0 its tag, D1 the cross-fade record {order, routine,
| argument}. Mixing off, the plane that faded in in front, then the
| caller's routine posted with the same tag.
L_113e48:
        LINK    A5,#-8
        MOVEM.L A2-A3,-(A7)
        MOVE.L  D0,-4(A5)
        MOVE.L  D1,-8(A5)
        MOVEA.L -0x7fd8(A6),A2          | GameState
        MOVEQ   #1,D0
        BSR.W   L_113dbc                | write_transparency_default_instr
        MOVE.W  12(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  16(A2,D0.L),D1
        MOVEA.L -8(A5),A3
        MOVE.L  (A3),D0
        BSR.W   L_113e0c                | write_plane_order_instr
        MOVEA.L -8(A5),A3
        TST.L   4(A3)
        BEQ.W   L_113e96
        MOVE.L  8(A3),-(A7)
        MOVE.L  4(A3),D1
        MOVE.L  -4(A5),D0
        JSR     JT_post_deferred_call(A6)
        ADDQ.L  #4,A7
L_113e96:
        MOVEM.L -16(A5),A2-A3
        UNLK    A5
        RTS

| run_display_tasks: the per-field routine; D0 the value the service enters
| it with, D1 the display record. Each task is called with D0 and its
| argument; a task may release its own node, so the next node is read
| first. An empty list stops the runner and posts the display's completion
| routine (+72, argument +76).
L_113ea0:
        LINK    A5,#-8
        MOVEM.L A0/A2-A4,-(A7)
        MOVE.L  D0,-4(A5)
        MOVE.L  D1,-8(A5)
        MOVEA.L -8(A5),A2
        TST.L   48(A2)
        BNE.W   L_113edc
        CLR.W   60(A2)
        TST.L   72(A2)
        BEQ.S   L_113f10
        MOVE.L  76(A2),-(A7)
        MOVE.L  72(A2),D1
        MOVE.L  -4(A5),D0
        JSR     JT_post_deferred_call(A6)
        ADDQ.L  #4,A7
        BRA.W   L_113f10
L_113edc:
        MOVEA.L 48(A2),A3
L_113ee0:
        MOVEA.L 12(A3),A4               | the next node, before the call
        MOVE.L  4(A3),D1
        MOVE.L  -4(A5),D0
        MOVEA.L (A3),A0
        JSR     (A0)
        MOVEA.L A4,A3
        MOVE.L  A3,D0
        BNE.W   L_113ee0
        CLR.L   -(A7)
        MOVEA.L -8(A5),A2
        MOVE.L  A2,-(A7)
        LEA     L_113ea0(PC),A0
        MOVE.L  A0,D1
        MOVE.L  4(A2),D0
        JSR     JT_video_lib_install_field_routine(A6)
        ADDQ.L  #8,A7
L_113f10:
        MOVEM.L -24(A5),A0/A2-A4
        UNLK    A5
        RTS

| start_display_tasks: D0 the display record; installs the runner unless
| it runs already (+60).
L_113f1a:
        LINK    A5,#-4
        MOVEM.L A0/A2,-(A7)
        MOVE.L  D0,-4(A5)
        MOVEA.L -4(A5),A2
        TST.W   60(A2)
        BNE.S   L_113f4c
        MOVE.W  #1,60(A2)
        CLR.L   -(A7)
        MOVE.L  A2,-(A7)
        LEA     L_113ea0(PC),A0
        MOVE.L  A0,D1
        MOVE.L  4(A2),D0
        JSR     JT_video_lib_install_field_routine(A6)
        LEA     8(A7),A7
L_113f4c:
        MOVEM.L -12(A5),A0/A2
        UNLK    A5
        RTS

| start_plane_fade: D0 the context, D1 the start weight; 8(A5) the end
| weight, 12(A5) the display's completion routine, 16(A5) its argument,
| 20(A5) the direction (0 up), 24(A5) the step. Writes the start weight at
| once and queues the step as a display task.
L_113f56:
        LINK    A5,#-8
        MOVEM.L D2-D3/A0/A2-A3,-(A7)
        MOVE.L  D0,-8(A5)
        MOVEA.L -8(A5),A3
        MOVEA.L (A3),A2
        MOVE.W  D1,18(A3)
        MOVE.L  8(A5),D0
        MOVE.W  D0,20(A3)
        MOVE.L  12(A5),72(A2)
        MOVE.L  16(A5),76(A2)
        MOVE.L  24(A5),D0
        MOVE.W  D0,34(A3)
        CLR.L   22(A3)
        CLR.L   26(A3)
        TST.W   12(A3)
        BNE.W   L_113faa
        MOVE.W  12(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  20(A2,D0.L),-4(A5)
        BRA.W   L_113fb8
L_113faa:
        MOVE.W  14(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  36(A2,D0.L),-4(A5)
L_113fb8:
        MOVE.L  A2,-(A7)
        MOVE.W  18(A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  12(A3),D1
        EXT.L   D1
        MOVE.L  -4(A5),D0
        BSR.W   L_11398c                | write_plane_weight_instr
        LEA     8(A7),A7
        MOVE.L  A2,D0
        BSR.W   L_1131f4                | display_task_take
        MOVEA.L -8(A5),A3
        MOVE.L  D0,36(A3)
        MOVE.L  A3,-(A7)
        TST.L   20(A5)
        BNE.S   L_113ff2
        LEA     L_113b7e(PC),A0
        BRA.W   L_113ff6
L_113ff2:
        LEA     L_113c78(PC),A0
L_113ff6:
        MOVE.L  A0,-(A7)
        MOVEA.L -8(A5),A3
        MOVE.L  36(A3),D1
        MOVE.L  A2,D0
        BSR.W   L_11321e                | display_task_add
        LEA     8(A7),A7
        MOVE.L  A2,D0
        BSR.W   L_113f1a                | start_display_tasks
        MOVEM.L -28(A5),D2-D3/A0/A2-A3
        UNLK    A5
        RTS

| fade_both_planes: D0 the context that fades out, D1 the one that fades
| in; 8(A5) the step, 12(A5) the routine to post at the end, 16(A5) its
| argument. The cross-fade record (GameState+9968) keeps the plane order
| for the end: 1 when plane A fades out.
L_11401a:
        LINK    A5,#-8
        MOVEM.L D2/A0/A2-A4,-(A7)
        MOVE.L  D0,-4(A5)
        MOVE.L  D1,-8(A5)
        MOVEA.L -0x7fd8(A6),A2          | GameState
        ADDA.L  #9968,A2
        MOVEA.L -4(A5),A0
        TST.W   12(A0)
        BNE.W   L_114046
        MOVEQ   #1,D0
        BRA.W   L_114048
L_114046:
        MOVEQ   #0,D0
L_114048:
        MOVE.L  D0,(A2)
        MOVE.L  12(A5),4(A2)
        MOVE.L  16(A5),8(A2)
        MOVEQ   #0,D0
        BSR.W   L_113dbc                | write_transparency_default_instr: mixing on
        MOVE.L  8(A5),-(A7)
        MOVE.L  #2,-(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVE.L  -4(A5),D0
        BSR.W   L_113f56                | start_plane_fade: 63 down to 0
        LEA     20(A7),A7
        MOVE.L  8(A5),-(A7)
        CLR.L   -(A7)
        MOVE.L  A2,-(A7)
        LEA     L_113e48(PC),A0
        MOVE.L  A0,-(A7)
        MOVE.L  #63,-(A7)
        MOVEQ   #0,D1
        MOVE.L  -8(A5),D0
        BSR.W   L_113f56                | start_plane_fade: 0 up to 63
        LEA     20(A7),A7
        MOVEM.L -28(A5),D2/A0/A2-A4
        UNLK    A5
        RTS

| write_signal_instr: D0 the LCT, D1 the mode (1: the signal, else a no-op).
| Column 7 of line +66 + +80.
L_1140a6:
        LINK    A5,#0
        MOVEM.L D2-D3/A1-A2,-(A7)
        MOVE.L  D0,D3
        MOVEA.L -0x7fd8(A6),A2          | GameState
        CMPI.L  #1,D1
        BNE.W   L_1140c8
        MOVE.L  #0x60000000,D2
        BRA.W   L_1140ce
L_1140c8:
        MOVE.L  #0x10000000,D2
L_1140ce:
        MOVE.L  D2,-(A7)
        MOVE.L  #7,-(A7)
        MOVE.W  66(A2),D0
        ADD.W   80(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  D3,D1
        MOVEA.L -0x7fd8(A6),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        LEA     12(A7),A7
        JSR     JT_video_service_leave(A6)
        MOVEM.L -16(A5),D2-D3/A1-A2
        UNLK    A5
        RTS

| issue_dc_function16: D0 the display record, D1 the LCT; DC function 16
| with the first picture line, 0, 480 and 8.
L_114106:
        LINK    A5,#-4
        MOVE.L  A2,-(A7)
        MOVE.L  D0,-4(A5)
        MOVEA.L -4(A5),A2
        MOVEQ   #8,D0
        MOVE.L  D0,-(A7)
        MOVE.L  #480,-(A7)
        CLR.L   -(A7)
        MOVE.W  66(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -4(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_drv_dc_nop_16(A6)
        LEA     16(A7),A7
        MOVEA.L -8(A5),A2
        UNLK    A5
        RTS

| write_transparency_instr: D0 the display record, D1 the FCT; 8(A5) bit 0
| = mixing off, 12(A5) plane A's mode, 16(A5) plane B's. Entry 1.
L_114140:
        LINK    A5,#0
        MOVEM.L D2-D3/A1-A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D3
        MOVEQ   #15,D2
        AND.L   16(A5),D2
        LSL.L   #8,D2
        MOVEQ   #15,D0
        AND.L   12(A5),D0
        OR.L    D0,D2
        MOVEQ   #1,D0
        AND.L   8(A5),D0
        MOVEQ   #23,D1
        LSL.L   D1,D0
        OR.L    D0,D2
        ORI.L   #0xc1000000,D2
        MOVE.L  D2,-(A7)
        MOVE.L  #1,-(A7)
        MOVE.L  D3,D1
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        JSR     JT_video_service_leave(A6)
        MOVEM.L -16(A5),D2-D3/A1-A2
        UNLK    A5
        RTS

| issue_dc_function16_all: D0 the display record; function 16 for plane A's
| current LCT, plane B's, then plane A's other and plane B's other.
L_114194:
        LINK    A5,#-4
        MOVEM.L D2/A2,-(A7)
        MOVE.L  D0,-4(A5)
        MOVEA.L -4(A5),A2
        MOVEA.L -4(A5),A2
        MOVE.W  12(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  20(A2,D0.L),D1
        MOVE.L  -4(A5),D0
        BSR.W   L_114106
        MOVEA.L -4(A5),A2
        MOVE.W  14(A2),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  36(A2,D0.L),D1
        MOVE.L  -4(A5),D0
        BSR.W   L_114106
        MOVEA.L -4(A5),A2
        TST.W   12(A2)
        BNE.W   L_1141e6
        MOVE.L  #1,D2
        BRA.W   L_1141e8
L_1141e6:
        MOVEQ   #0,D2
L_1141e8:
        LSL.L   #3,D2
        MOVE.L  20(A2,D2.L),D1
        MOVE.L  -4(A5),D0
        BSR.W   L_114106
        MOVEA.L -4(A5),A2
        TST.W   14(A2)
        BNE.W   L_114208
        MOVE.L  #1,D2
        BRA.W   L_11420a
L_114208:
        MOVEQ   #0,D2
L_11420a:
        LSL.L   #3,D2
        MOVE.L  36(A2,D2.L),D1
        MOVE.L  -4(A5),D0
        BSR.W   L_114106
        MOVEM.L -12(A5),D2/A2
        UNLK    A5
        RTS
