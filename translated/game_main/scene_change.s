| A change of scene: the request that waits for the timer service, commits
| the change and posts the mode's routine; the routine that places the
| player at the opposite edge and streams the new scene; and the blanking of
| both planes between scenes. They run as posted calls (D0 = tag, D1 =
| argument). GameState is the long at data+0x28, read afresh for every
| access. A field wait asks Ev$Wait for the field event (GameState+182) with
| the range 1 to 1 and asks again until the answer is 1.

| clear_scene_display: both picture buffers filled with 4, the queue
| emptied, then after a field plane A's transparency and display start
| written, the timer list's drawn buffer reset and the slot tables
| refreshed. Keeps D1 and A0 (A1 is what video_service_enter left).
L_10202a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVE.L  #0x16800,-(A7)          | 384 x 240 bytes
        MOVEQ   #4,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0              | plane A's picture
        JSR     JT_mem_fill_fast(A6)
L_102046:
        MOVE.L  #0x16800,D0
        MOVE.L  D0,(A7)
        MOVEQ   #4,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0              | the second picture
        JSR     JT_mem_fill_fast(A6)
L_10205c:
        ADDQ.L  #4,A7
        CLR.L   -(A7)
        MOVEQ   #0,D1                   | no completion
        MOVEQ   #-1,D0                  | every call
        JSR     JT_cancel_deferred_calls(A6)
L_102068:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6978(A0)
L_102072:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_102084:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_102072
L_10208c:
        PEA     0x8.W                   | plane B's mode
        CLR.L   -(A7)                   | plane A's
        PEA     0x1.W                   | flag
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_transparency_instr(A6)
L_1020b2:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0
        ANDI.L  #0xffffff,D0
        ORI.L   #0x40000000,D0          | display start of plane A's picture
        MOVE.L  D0,-(A7)
        CLR.L   -(A7)                   | column 0
        MOVE.W  66(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | its line
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D1          | plane A's current LCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_video_service_enter(A6)
L_1020f6:
        JSR     JT_drv_dc_write_lct_instr(A6)
L_1020fa:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0
        CLR.W   20(A0)                  | the timer list draws buffer 0
        JSR     JT_release_actor_tables(A6)
L_10210e:
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5094(A0)
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| move_to_next_scene: D0 = tag, D1 = argument (only passed on when it
| waits). Waits for the display tasks, clears the display after a mode-4
| change, keeps the crossing point and the way back (or, with the return
| flag, turns the player round), places the player at the opposite edge
| and steps the grid on the open map, then streams the scene named at
| GameState+4780. D0 = the play's (or the post's) result. Keeps D4, A0-A4.
L_102120:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0-A4,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A2             | the player's actor
        MOVEA.L 12(A2),A3               | its object
        MOVEA.L (A2),A4                 | its type
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  316(A0),D4              | the area: 0 on the open map
        MOVEA.L -0x7fd8(A6),A0
        TST.W   60(A0)
        BEQ.S   L_102164
L_10214c:
        MOVE.L  -28(A5),-(A7)           | display tasks run: again later
        LEA     L_102120(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -32(A5),D0
        JSR     JT_post_deferred_call(A6)
L_10215e:
        ADDQ.L  #4,A7
        BRA.W   L_1022b6
L_102164:
        MOVEA.L -0x7fd8(A6),A0
        CMPI.W  #4,4804(A0)
        BNE.S   L_102174
L_102170:
        BSR.W   L_10202a                | clear_scene_display
L_102174:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5646(A0)
        BNE.S   L_1021b0
L_10217e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5612(A0),D0
        EXT.L   D0
        ADDQ.L  #2,D0
        MOVEQ   #4,D1
        JSR     JT_mod32s(A6)
L_102190:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D0,5644(A0)             | the way back
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  44(A2),5640(A0)         | the crossing point
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  46(A2),5642(A0)
        BRA.W   L_102220
L_1021b0:
        MOVEA.L -0x7fd8(A6),A0          | turned round: back the way it came
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  5644(A1),5612(A0)
        BRA.S   L_102220
L_1021c0:
        MOVE.W  (A4),D0                 | at the bottom edge
        MOVE.W  #240,D1
        SUB.W   D0,D1
        SUBQ.W  #5,D1
        MOVE.W  D1,46(A2)
        TST.W   D4
        BNE.S   L_102240
L_1021d2:
        MOVEA.L -0x7fd8(A6),A0
        SUBQ.W  #1,4846(A0)             | a row up
        BRA.S   L_102240
L_1021dc:
        MOVE.W  #5,46(A2)               | at the top edge
        TST.W   D4
        BNE.S   L_102240
L_1021e6:
        MOVEA.L -0x7fd8(A6),A0
        ADDQ.W  #1,4846(A0)             | a row down
        BRA.S   L_102240
L_1021f0:
        MOVE.W  #6,44(A2)               | at the left edge
        TST.W   D4
        BNE.S   L_102240
L_1021fa:
        MOVEA.L -0x7fd8(A6),A0
        ADDQ.W  #1,4844(A0)             | a column right
        BRA.S   L_102240
L_102204:
        MOVE.W  #384,D0                 | at the right edge
        SUB.W   2(A4),D0
        SUBQ.W  #6,D0
        MOVE.W  D0,44(A2)
        TST.W   D4
        BNE.S   L_102240
L_102216:
        MOVEA.L -0x7fd8(A6),A0
        SUBQ.W  #1,4844(A0)             | a column left
        BRA.S   L_102240
L_102220:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5612(A0),D0
        CMPI.W  #3,D0
        BHI.S   L_102240                | no edge: the player stays
L_10222e:
        ADD.W   D0,D0
        MOVE.W  L_102238-.-2(PC,D0.W),D0
        JMP     L_102238-.-2(PC,D0.W)
L_102238:
        .word   L_1021c0-L_102238, L_1021f0-L_102238, L_1021dc-L_102238, L_102204-L_102238
L_102240:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5646(A0)
        BEQ.S   L_10225e
L_10224a:
        MOVEA.L -0x7fd8(A6),A0          | back to the crossing point
        MOVE.W  5640(A0),44(A2)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5642(A0),46(A2)
L_10225e:
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        JSR     JT_actor_screen_offset(A6)
L_102266:
        MOVEQ   #0,D1                   | no signal
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_102280:
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_102290
L_10228c:
        MOVEQ   #1,D0
        BRA.S   L_102292
L_102290:
        MOVEQ   #0,D0
L_102292:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's other LCT
        JSR     JT_write_signal_instr(A6)
L_1022a0:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6400(A0),D1             | the scene-change mode
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #4780,D0                | the scene's entry name
        BSR.W   L_101c44                | play_scene_stream
L_1022b6:
        MOVEM.L -24(A5),D4/A0-A4
        UNLK    A5
        RTS

| change_scene: D0 = the scene-change mode, D1 = the entry name. Waits
| until the timer service has stopped, then commits the change: mode and
| name kept, the display cleared (mode 4: only the queue emptied), disc
| play and sound stopped, the mode's routine (data+0x0BBA) posted, and the
| line signal of plane B moved 2 lines below the display start. D0 = the
| last call's result. Keeps D4, D5, A0, A2.
L_1022c0:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2,-(A7)
        MOVE.L  D0,D4                   | mode
        MOVEA.L D1,A2                   | name
        MOVEQ   #0,D5
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D4,4804(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0
        CMPI.W  #8,(A0)                 | the timer service has stopped?
        BEQ.S   L_1022f8
L_1022e4:
        MOVE.L  A2,-(A7)                | not yet: again later
        LEA     L_1022c0(PC),A0
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_1022f2:
        ADDQ.L  #4,A7
        BRA.W   L_1023d4
L_1022f8:
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6396(A0)                | no play handler
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D4,6400(A0)
        MOVEQ   #4,D0
        CMP.L   D0,D4
        BEQ.S   L_102314
L_10230e:
        BSR.W   L_10202a                | clear_scene_display
L_102312:
        BRA.S   L_102320
L_102314:
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVEQ   #-1,D0                  | mode 4: only the queue emptied
        JSR     JT_cancel_deferred_calls(A6)
L_10231e:
        ADDQ.L  #4,A7
L_102320:
        MOVE.L  A2,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #4780,D0
        JSR     JT_string_copy(A6)
L_102330:
        JSR     JT_abort_current_play(A6)
L_102334:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0             | the audio path
        JSR     JT_drv_sm_stop(A6)
L_102340:
        CLR.L   -(A7)
        MOVE.L  D4,D0
        ASL.L   #2,D0
        LEA     -0x7446(A6),A0          | the routines by mode
        MOVE.L  0(A0,D0.L),D1
        MOVEQ   #0,D0
        JSR     JT_post_deferred_call(A6)
L_102354:
        ADDQ.L  #4,A7
        MOVEQ   #0,D1                   | no-op where the old offset put it
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_102370:
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_102380
L_10237c:
        MOVEQ   #1,D0
        BRA.S   L_102382
L_102380:
        MOVEQ   #0,D0
L_102382:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's other LCT
        JSR     JT_write_signal_instr(A6)
L_102390:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #2,80(A0)
        MOVEQ   #1,D1                   | the signal, 2 lines down
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_signal_instr(A6)
L_1023b4:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_1023c4
L_1023c0:
        MOVEQ   #1,D0
        BRA.S   L_1023c6
L_1023c4:
        MOVEQ   #0,D0
L_1023c6:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0
        JSR     JT_write_signal_instr(A6)
L_1023d4:
        MOVEM.L -16(A5),D4-D5/A0/A2
        UNLK    A5
        RTS
