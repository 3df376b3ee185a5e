| The saved-game screen while it is shown: its activation after the
| fade-in, its tick (every 10 system ticks from the timer task's alarm) and
| the idle timeout. The tick watches the pointer: 300 ticks without motion
| leave the screen. While the erase countdown runs it counts that instead,
| clicks every 10 and erases the slot after 30. A leave request (data+0xFEC
| = 1) is answered with 2 and ends the tick's chain.

| save_screen_idle_timeout: leave towards the game's scene with the idle
| flag set; the tick that calls this has already stopped. Keeps A0.
L_10d096:
        LINK    A5,#0
        MOVEM.L A0,-(A7)
        MOVE.W  #2,-0x7014(A6)          | no tick pending
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5012(A0)             | left for being idle
        MOVEQ   #0,D1
        LEA     L_1089d4(PC),A0         | start_disc_play_for_scene
        MOVE.L  A0,D0
        BSR.W   L_10cd2c                | save_screen_leave
L_10d0ba:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| save_screen_tick: D0, D1 not read. Keeps A0, A2.
L_10d0c4:
        LINK    A5,#-12                 | buttons, x, y
        MOVEM.L D0-D1/A0/A2,-(A7)
        MOVEA.L -0x7fb8(A6),A2          | R
        CMPI.W  #0,-0x7014(A6)          | a leave request?
        BEQ.W   L_10d0e4
L_10d0da:
        MOVE.W  #2,-0x7014(A6)          | answered: no alarm any more
        BRA.W   L_10d18a
L_10d0e4:
        TST.W   906(A2)                 | the erase countdown running?
        BNE.S   L_10d13c
L_10d0ea:
        PEA     -12(A5)                 | y
        PEA     -8(A5)                  | x
        MOVE.L  A5,D1
        SUBQ.L  #4,D1                   | the buttons
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_drv_pt_coord(A6)
L_10d102:
        LEA     -8(A5),A0
        MOVE.L  (A0),D0
        CMP.L   -0x7fb4(A6),D0          | moved?
        BNE.S   L_10d12c
L_10d10e:
        MOVE.L  -(A0),D1
        CMP.L   -0x7fb0(A6),D1
        BNE.S   L_10d12c
L_10d116:
        ADDQ.W  #1,-0x7016(A6)          | one more still tick
        CMPI.W  #300,-0x7016(A6)
        BLE.S   L_10d130
L_10d122:
        BSR.W   L_10d096                | save_screen_idle_timeout
L_10d126:
        CLR.W   -0x7016(A6)
        BRA.S   L_10d18a
L_10d12c:
        CLR.W   -0x7016(A6)             | moved: count again
L_10d130:
        MOVE.L  D0,-0x7fb4(A6)          | where it is now
        MOVE.L  -12(A5),-0x7fb0(A6)
        BRA.S   L_10d178
L_10d13c:
        ADDQ.W  #1,908(A2)
        CMPI.W  #30,908(A2)
        BLE.S   L_10d14c
L_10d148:
        BSR.W   L_10cb76                | save_screen_write_slot
L_10d14c:
        MOVE.W  908(A2),D0
        EXT.L   D0
        DIVS.W  #10,D0
        SWAP    D0
        TST.W   D0                      | every tenth count
        BNE.S   L_10d178
L_10d15c:
        PEA     0x2.W                   | the click
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  898(A0),-(A7)
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  890(A0),D1
        MOVEQ   #0,D0
        BSR.W   L_107750                | play_sound_map_entry
L_10d176:
        ADDQ.L  #8,A7
L_10d178:
        MOVEQ   #10,D1                  | again in 10 ticks
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0
        MOVE.L  48(A0),D0               | the timer task's signal
        JSR     JT_sys_f_alarm_set(A6)
L_10d18a:
        LEA     8(A7),A7
        MOVEM.L -20(A5),A0/A2
        UNLK    A5
        RTS

| save_screen_activate: D0 = the tag, D1 = R; the completion of the
| screen's fade-in. The pointer's place now is the idle test's start; the
| tick takes the timer task's signal, the box tables join the input, the
| cursor shows, the first tick is posted and the screen is active.
| Keeps A0, A1, A2.
L_10d198:
        LINK    A5,#-4                  | the buttons
        MOVEM.L D0-D1/A0-A2,-(A7)
        MOVEQ   #0,D0
        MOVE.L  D0,-0x7016(A6)          | idle count and handshake
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A2              | the timer task
        LEA     -0x7fb0(A6),A0
        MOVE.L  A0,-(A7)
        LEA     -0x7fb4(A6),A0
        MOVE.L  A0,-(A7)
        LEA     -4(A5),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_drv_pt_coord(A6)
L_10d1cc:
        ADDQ.L  #8,A7
        CLR.L   -(A7)                   | posted, not at once
        CLR.L   -(A7)
        LEA     L_10d0c4(PC),A0         | save_screen_tick
        MOVE.L  A0,D1
        MOVE.L  48(A2),D0
        JSR     JT_set_signal_group_handler(A6)
L_10d1e0:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0             | the input object
        LEA     -0x7026(A6),A1
        MOVE.L  A1,26(A0)
        PEA     0x7a.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -20(A5),A0
        MOVE.L  20(A0),D0               | the 122-byte boxes
        JSR     JT_attach_record_table(A6)
L_10d20a:
        ADDQ.L  #4,A7
        PEA     0x1e.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -20(A5),A0
        MOVE.L  24(A0),D0               | the 30-byte boxes
        JSR     JT_attach_record_table(A6)
L_10d224:
        ADDQ.L  #4,A7
        BSR.W   L_1081f6                | show_pointer_cursor
L_10d22a:
        CLR.L   -(A7)
        LEA     L_10d0c4(PC),A0         | the first tick
        MOVE.L  A0,D1
        MOVE.L  -24(A5),D0
        JSR     JT_post_deferred_call(A6)
L_10d23a:
        ADDQ.L  #4,A7
        MOVE.W  #1,D0
        MOVE.W  D0,-0x7fac(A6)          | active
        MOVEM.L -16(A5),A0-A2
        UNLK    A5
        RTS
