| Leaving the item screen, second stretch: the scene given back once the
| item's play has ended, and the game's own course resumed when plane B
| has faded in. Both are reached only through their addresses (a fade's
| completion routine, a posted call), so D0 and D1 are a tag and an
| argument. GameState is the long at data+0x28.

| resume_after_item_screen: the completion routine of plane B's fade-in.
| The timer service is armed again (its fourth stacked long, which only
| three are pushed for, is our saved D0), the player's and the input's
| state cleared, and the music started again, or a music change resumed
| where it was kept. Keeps A0 and A1.
L_10a3e2:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        PEA     L_1040aa(PC)            | watch_player_timer_task
        PEA     L_1083a2(PC)            | timer_task_show_buffer
        CLR.L   -(A7)
        MOVEQ   #6,D1                   | the period in ticks
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the timer service
        JSR     JT_timer_service_arm(A6)
L_10a402:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        LSL.L   #3,D0                   | the current display set
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVEA.L 178(A1),A1
        MOVE.L  20(A0,D0.L),12(A1)      | plane A's line control table
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0
        CLR.L   26(A0)                  | the input object
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5636(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5638(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5630(A0)
        BEQ.S   L_10a45a
L_10a44a:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        CLR.W   34(A0)                  | the player's hit points
        BSR.W   L_10307a                | update_health_icons
L_10a45a:
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6978(A0)                | no effect pending
        MOVEA.L -0x7fd8(A6),A0
        TST.W   6984(A0)                | a music change under way?
        BNE.S   L_10a48e
L_10a46c:
        MOVEQ   #0,D1                   | no attenuation
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sc_atten(A6)
L_10a47a:
        BSR.W   L_107916                | start_music_map
L_10a47e:
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4848(A0),D0             | the default music
        BSR.W   L_107b7c                | start_audio_stream
L_10a48c:
        BRA.S   L_10a49a
L_10a48e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6990(A0),D0             | the kept stream position
        BSR.W   L_107ec2                | resume_music_change
L_10a49a:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| leave_item_screen: posted by item_play_handler. The scene's palettes and
| its saved picture come back into both planes, plane A shows its picture
| again, the timer signal and the player's control are given back with the
| pointer at its rest point, and both planes fade in, plane B with
| resume_after_item_screen to follow. The fades start from whatever D1 the
| call before each leaves. Keeps A0 and A1.
L_10a4a4:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        JSR     JT_load_scene_palettes(A6)
L_10a4b0:
        MOVE.L  #92160,-(A7)            | 240 lines of 384 bytes
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4792(A0),D1             | the saved scene picture
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0              | plane A's picture
        JSR     JT_mem_move(A6)
L_10a4ca:
        ADDQ.L  #4,A7
        MOVE.L  #92160,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4792(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0              | plane B's picture
        JSR     JT_mem_move(A6)
L_10a4e6:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0
        ANDI.L  #0xFFFFFF,D0
        ORI.L   #0x40000000,D0          | display start address
        MOVE.L  D0,-(A7)
        CLR.L   -(A7)                   | column 0
        MOVE.W  66(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | the line
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        LSL.L   #3,D1                   | the current display set
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1          | plane A's line control table
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the video path
        JSR     JT_video_service_enter(A6)
L_10a528:
        JSR     JT_drv_dc_write_lct_instr(A6)
L_10a52c:
        LEA     12(A7),A7
        BSR.W   L_109a76                | restore_timer_signal_handler
L_10a534:
        PEA     30.W                    | the pointer's rest point
        MOVEQ   #30,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0
        JSR     JT_drv_pt_pos(A6)
L_10a546:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L 12(A0),A0
        CLR.L   26(A0)                  | no handler while the service runs
        CLR.L   -(A7)
        PEA     L_1083a2(PC)            | timer_task_show_buffer
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_timer_service_run_now(A6)
L_10a56c:
        LEA     8(A7),A7
        LEA     L_104b84(PC),A1         | player_control_handler
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L 12(A0),A0
        MOVE.L  A1,26(A0)
        PEA     6.W                     | step
        CLR.L   -(A7)                   | up
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion routine
        PEA     63.W                    | end weight
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10a59c:
        LEA     20(A7),A7
        PEA     6.W
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     L_10a3e2(PC)            | resume_after_item_screen
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5576(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | plane B's normal weight
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10a5c2:
        LEA     20(A7),A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
