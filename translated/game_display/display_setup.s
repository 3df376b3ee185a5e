| create_plane_fct: D0 the plane (0 A, else B), D1 the video path. Creates
| an FCT of 142 instructions for the plane and writes its first entries;
| returns its id. Only three arguments go to DC_CrFCT: its flag word is the
| saved D0 just above them, the plane. A failed creation ends the process
| with status -1. D2 the FCT, D3 the path, D4 the plane.
L_1132ec:
        LINK    A5,#0
        MOVEM.L D0/D2-D4,-(A7)
        MOVE.L  D1,D3
        MOVE.L  D0,D4
        MOVE.L  #142,-(A7)
        MOVE.L  D4,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_crfct(A6)
        ADDQ.L  #4,A7
        MOVE.L  D0,D2
        MOVEQ   #-1,D0
        CMP.L   D2,D0
        BNE.S   L_113314
        JSR     JT_run_exit_hooks_and_exit(A6)
L_113314:
        TST.L   D4
        BNE.W   L_11336a
        MOVE.L  #0xc0001313,-(A7)                | both planes CLUT7
        MOVEQ   #0,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        MOVE.L  #0xc1800801,-(A7)                | A colour key, B opaque, no mixing
        MOVEQ   #1,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        MOVE.L  #0xc2000000,-(A7)                | plane A in front
        MOVEQ   #2,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        MOVE.L  #0xd8000000,-(A7)                | black backdrop
        MOVEQ   #8,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
L_11336a:
        TST.L   D4
        BNE.S   L_113376
        MOVE.L  #0xc4000000,D0
        BRA.S   L_11337c
L_113376:
        MOVE.L  #0xc6000000,D0
L_11337c:
        MOVE.L  D0,-(A7)                | transparent colour 0
        MOVEQ   #3,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        TST.L   D4
        BNE.S   L_113398
        MOVE.L  #0xc7000000,D0
        BRA.S   L_11339e
L_113398:
        MOVE.L  #0xc9000000,D0
L_11339e:
        MOVE.L  D0,-(A7)                | mask colour 0
        MOVEQ   #4,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        TST.L   D4
        BNE.S   L_1133ba
        MOVE.L  #0xd9000000,D0
        BRA.S   L_1133c0
L_1133ba:
        MOVE.L  #0xda000000,D0
L_1133c0:
        MOVE.L  D0,-(A7)                | no mosaic
        MOVEQ   #5,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        TST.L   D4
        BNE.S   L_1133dc
        MOVE.L  #0xdb000000,D0
        BRA.S   L_1133e2
L_1133dc:
        MOVE.L  #0xdc000000,D0
L_1133e2:
        MOVE.L  D0,-(A7)                | weight 0
        MOVEQ   #6,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        MOVE.L  #0x78000400,D0
        TST.L   D4
        BEQ.S   L_113402
        MOVE.L  #0x78000400,D0
L_113402:
        MOVE.L  D0,-(A7)                | display parameters
        MOVEQ   #7,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        TST.L   D4
        BNE.S   L_11341e
        MOVE.L  #0xca808080,D0
        BRA.S   L_113424
L_11341e:
        MOVE.L  #0xcb808080,D0
L_113424:
        MOVE.L  D0,-(A7)                | DYUV start
        MOVEQ   #9,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        MOVE.L  D4,D0
        ADD.L   D0,D0
        MOVEQ   #3,D1
        AND.L   D1,D0
        ORI.L   #0xc3000000,D0
        MOVE.L  D0,-(A7)                | CLUT bank 2 x plane
        MOVEQ   #10,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        MOVE.L  D4,D0
        ADD.L   D0,D0
        ADDQ.L  #1,D0
        MOVEQ   #3,D1
        AND.L   D1,D0
        ORI.L   #0xc3000000,D0
        MOVE.L  D0,-(A7)                | and the next
        MOVEQ   #76,D1
        MOVE.L  D1,-(A7)
        MOVE.L  D2,D1
        MOVE.L  D3,D0
        JSR     JT_drv_dc_write_fct_instr(A6)
        ADDQ.L  #8,A7
        MOVE.L  D2,D0
        MOVEM.L -12(A5),D2-D4
        UNLK    A5
        RTS

| setup_display: D0 GameState, whose head is the display record. Opens the
| video device that configuration entry 3 names, makes two display sets per
| plane (an FCT and an LCT each, the FCT continuing at line 0 of its LCT),
| puts weight 0 and no mixing into line 520 of the LCTs, the pool of three
| task nodes, the driver subroutine module, the display library with its
| pointer object, reads the display configuration (which may close the LCTs
| into loops) and links the display event, whose id it returns. The record
| is reached through the argument kept at -32(A5); the current-set words,
| +80 and +182 through the GameState pointer. Every failure it tests ends
| the process with D0 as the status. D2 the name, D3 8 x the set.
L_11347e:
        LINK    A5,#-4
        MOVEM.L D0/D2-D4/A0-A2,-(A7)
        TST.L   D0
        BNE.S   L_113490
        MOVEQ   #-1,D0
        BRA.W   L_113982
L_113490:
        MOVEQ   #1,D1
        MOVEQ   #3,D0
        JSR     JT_text_lookup_number(A6)
        MOVE.L  D0,D2
        BNE.S   L_1134a0
L_11349c:
        JSR     JT_run_exit_hooks_and_exit(A6)  | status 0: no device named
L_1134a0:
        MOVEQ   #1,D1
        MOVE.L  D2,D0
        JSR     JT_sys_i_open(A6)
        MOVEA.L -32(A5),A2
        MOVE.L  D0,8(A2)
        CMPI.L  #-1,8(A2)
        BNE.W   L_1134c0
        JSR     JT_run_exit_hooks_and_exit(A6)  | status -1
L_1134c0:
        MOVE.L  D2,D0
        JSR     JT_heap_free(A6)
        MOVEQ   #0,D3
L_1134c8:
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D1
        MOVEQ   #0,D0
        BSR.W   L_1132ec                | create_plane_fct
        MOVEA.L -32(A5),A2
        MOVE.L  D0,16(A2,D3.L)
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D1
        MOVEQ   #1,D0
        BSR.W   L_1132ec                | create_plane_fct
        MOVEA.L -32(A5),A2
        MOVE.L  D0,32(A2,D3.L)
        CLR.L   -(A7)
        MOVE.L  #522,-(A7)
        MOVEQ   #0,D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_drv_dc_crlct(A6)
        ADDQ.L  #8,A7
        MOVEA.L -32(A5),A2
        MOVE.L  D0,20(A2,D3.L)
        CLR.L   -(A7)
        MOVE.L  #522,-(A7)
        MOVEQ   #1,D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_drv_dc_crlct(A6)
        ADDQ.L  #8,A7
        MOVEA.L -32(A5),A2
        MOVE.L  D0,36(A2,D3.L)
        MOVE.L  D3,D0                   | the status, should an LCT be missing
        MOVEQ   #-1,D1
        CMP.L   20(A2,D3.L),D1
        BEQ.W   L_113548
        CMP.L   36(A2,D3.L),D1
        BNE.W   L_11354c
L_113548:
        JSR     JT_run_exit_hooks_and_exit(A6)  | status 8 x the set
L_11354c:
        CLR.L   -(A7)
        MOVEA.L -32(A5),A2
        MOVE.L  20(A2,D3.L),-(A7)
        MOVE.L  16(A2,D3.L),D1
        MOVE.L  8(A2),D0
        JSR     JT_drv_dc_flnk(A6)
        ADDQ.L  #8,A7
        CLR.L   -(A7)
        MOVEA.L -32(A5),A2
        MOVE.L  36(A2,D3.L),-(A7)
        MOVE.L  32(A2,D3.L),D1
        MOVE.L  8(A2),D0
        JSR     JT_drv_dc_flnk(A6)
        ADDQ.L  #8,A7
        ADDQ.L  #8,D3
        CMPI.L  #16,D3
        BLT.W   L_1134c8
        MOVE.L  #0xdb000000,-(A7)            | plane A's weight 0
        MOVE.L  #3,-(A7)
        MOVE.L  #520,-(A7)
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  20(A2,D0.L),D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        LEA     12(A7),A7
        MOVE.L  #0xdb000000,-(A7)
        MOVE.L  #3,-(A7)
        MOVE.L  #520,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.W   L_1135e6
        MOVEQ   #1,D0
        BRA.W   L_1135e8
L_1135e6:
        MOVEQ   #0,D0
L_1135e8:
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  20(A2,D0.L),D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        LEA     12(A7),A7
        MOVE.L  #0xdc000000,-(A7)            | plane B's weight 0
        MOVE.L  #3,-(A7)
        MOVE.L  #520,-(A7)
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  36(A2,D0.L),D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        LEA     12(A7),A7
        MOVE.L  #0xdc000000,-(A7)
        MOVE.L  #3,-(A7)
        MOVE.L  #520,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.W   L_113664
        MOVEQ   #1,D0
        BRA.W   L_113666
L_113664:
        MOVEQ   #0,D0
L_113666:
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  36(A2,D0.L),D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        LEA     12(A7),A7
        MOVE.L  #0xc1800808,-(A7)            | neither plane transparent, no mixing
        MOVE.L  #6,-(A7)
        MOVE.L  #520,-(A7)
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  20(A2,D0.L),D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        LEA     12(A7),A7
        MOVE.L  #0xc1800808,-(A7)
        MOVE.L  #6,-(A7)
        MOVE.L  #520,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.W   L_1136e2
        MOVEQ   #1,D0
        BRA.W   L_1136e4
L_1136e2:
        MOVEQ   #0,D0
L_1136e4:
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  20(A2,D0.L),D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_service_enter(A6)
        JSR     JT_drv_dc_write_lct_instr(A6)
        LEA     12(A7),A7
        MOVEA.L -32(A5),A2
        CLR.W   12(A2)
        CLR.W   14(A2)
        MOVE.L  #0x80,D1
        MOVEQ   #48,D0
        JSR     JT_alloc_coloured_memory(A6)
        MOVEA.L -32(A5),A2
        MOVE.L  D0,52(A2)
        BNE.W   L_11372a
L_113726:
        JSR     JT_run_exit_hooks_and_exit(A6)  | status 0: no task nodes
L_11372a:
        CLR.L   48(A2)
        MOVE.L  52(A2),56(A2)
        MOVEA.L 52(A2),A0
        MOVEQ   #0,D3
L_11373a:
        CLR.L   8(A0,D3.L)
        LEA     16(A0,D3.L),A1
        MOVE.L  A1,12(A0,D3.L)
        ADDI.L  #16,D3
        CMPI.L  #32,D3
        BLT.W   L_11373a
        CLR.L   40(A0)
        CLR.L   44(A0)
        CLR.W   60(A2)
        MOVE.L  8(A2),D0
        JSR     JT_install_driver_subroutine_module(A6)
        MOVE.L  #0x80,-(A7)
        MOVEQ   #16,D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_video_lib_create_object(A6)
        ADDQ.L  #4,A7
        MOVEA.L -32(A5),A2
        MOVE.L  D0,4(A2)
        BNE.W   L_113790
L_11378c:
        JSR     JT_run_exit_hooks_and_exit(A6)  | status 0: no pointer object
L_113790:
        MOVEA.L -32(A5),A2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  32(A2,D0.L),-(A7)
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVE.L  16(A2,D0.L),D1
        MOVE.L  4(A2),D0
        JSR     JT_video_lib_set_fcts(A6)
        ADDQ.L  #4,A7
        MOVEA.L -32(A5),A2
        MOVE.L  4(A2),D0
        JSR     JT_pointer_object_hide_cursor(A6)
        MOVEA.L -32(A5),A2
        MOVE.L  4(A2),D0
        JSR     JT_video_lib_trap5_update(A6)
        MOVEQ   #1,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D0,-(A7)
        MOVE.L  #0x80,D1
        MOVEA.L -32(A5),A2
        MOVE.L  4(A2),D0
        JSR     JT_video_lib_alloc_tables(A6)
        ADDQ.L  #8,A7
        MOVEQ   #-1,D1
        CMP.L   D0,D1
        BNE.W   L_1137f8
        JSR     JT_run_exit_hooks_and_exit(A6)  | status -1
L_1137f8:
        MOVEA.L -32(A5),A2
        MOVE.L  4(A2),D0
        JSR     JT_video_lib_state_op(A6)
        MOVEA.L -32(A5),A2
        MOVE.L  4(A2),D0
        JSR     JT_video_lib_drvsub_4206(A6)
        MOVEA.L -32(A5),A2
        PEA     68(A2)
        LEA     62(A2),A0
        MOVE.L  A0,D1
        MOVE.L  8(A2),D0
        BSR.W   L_113130                | read_display_config
        ADDQ.L  #4,A7
        MOVEA.L -32(A5),A2
        TST.L   62(A2)
        BEQ.W   L_113966
        MOVE.W  #40,66(A2)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  20(A2,D0.L),-(A7)
        MOVE.L  #520,-(A7)
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  20(A2,D0.L),D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_drv_dc_llnk(A6)
        LEA     12(A7),A7
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.W   L_11388e
        MOVEQ   #1,D0
        BRA.W   L_113890
L_11388e:
        MOVEQ   #0,D0
L_113890:
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  20(A2,D0.L),-(A7)
        MOVE.L  #520,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.W   L_1138b2
        MOVEQ   #1,D0
        BRA.W   L_1138b4
L_1138b2:
        MOVEQ   #0,D0
L_1138b4:
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  20(A2,D0.L),D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_drv_dc_llnk(A6)
        LEA     12(A7),A7
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  36(A2,D0.L),-(A7)
        MOVE.L  #520,-(A7)
        MOVEA.L -0x7fd8(A6),A0          | GameState
        MOVE.W  14(A0),D0
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  36(A2,D0.L),D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_drv_dc_llnk(A6)
        LEA     12(A7),A7
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.W   L_113922
        MOVEQ   #1,D0
        BRA.W   L_113924
L_113922:
        MOVEQ   #0,D0
L_113924:
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  36(A2,D0.L),-(A7)
        MOVE.L  #520,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.W   L_113946
        MOVEQ   #1,D0
        BRA.W   L_113948
L_113946:
        MOVEQ   #0,D0
L_113948:
        LSL.L   #3,D0
        MOVEA.L -32(A5),A2
        MOVE.L  36(A2,D0.L),D1
        MOVEA.L -32(A5),A2
        MOVE.L  8(A2),D0
        JSR     JT_drv_dc_llnk(A6)
        LEA     12(A7),A7
        BRA.W   L_11396a
L_113966:
        CLR.W   66(A2)
L_11396a:
        LEA     L_114230(PC),A0         | the display event's name
        MOVE.L  A0,D0
        JSR     JT_sys_ev_link(A6)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,182(A0)
        MOVE.W  #478,80(A0)
L_113982:
        MOVEM.L -28(A5),D2-D4/A0-A2
        UNLK    A5
        RTS
