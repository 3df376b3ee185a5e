| Into the item screen and out of it: the player control's request, the
| fade-out that opens the page, the page closed towards a given routine,
| and a zone scene started on the page's buffers. GameState is the long at
| data+0x28; the item-screen record is the long at data+0x2C.

| fade_out_for_item_screen: every queued call dropped, the sound maps
| stopped and the disc play aborted (again, after request_item_screen),
| then plane B fades out from its normal weight and plane A from 63, with
| enter_item_screen to follow. Keeps A0.
L_10acce:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVEQ   #-1,D0                  | every queued call
        JSR     JT_cancel_deferred_calls(A6)
L_10ace0:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0             | the audio path
        JSR     JT_drv_sm_stop(A6)
L_10acee:
        JSR     JT_abort_current_play(A6)
L_10acf2:
        PEA     6.W                     | step
        PEA     2.W                     | down
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)                   | to 0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.W 5576(A0),A0
        MOVE.L  A0,D1                   | from plane B's weight
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10ad14:
        LEA     16(A7),A7
        MOVEQ   #6,D0
        MOVE.L  D0,(A7)
        PEA     2.W
        PEA     L_10a876(PC)            | the argument: item_screen_play_handler
        PEA     L_10ac48(PC)            | enter_item_screen
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10ad36:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| request_item_screen: posted by the player control. The sound maps are
| stopped (D1 as it comes) and the play aborted; fade_out_for_item_screen
| then runs posted with our tag and argument when the timer object is
| allocated but not linked (state 8), else as the timer's next routine.
| Keeps A0.
L_10ad44:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sm_stop(A6)
L_10ad58:
        JSR     JT_abort_current_play(A6)
L_10ad5c:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0              | the timer object
        CMPI.W  #8,(A0)
        BEQ.S   L_10ad82
L_10ad6a:
        MOVE.L  -8(A5),-(A7)            | our argument
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        LEA     L_10acce(PC),A0         | fade_out_for_item_screen
        MOVE.L  A0,D1
        JSR     JT_timer_service_stop(A6)
L_10ad80:
        BRA.S   L_10ad94
L_10ad82:
        MOVE.L  -8(A5),-(A7)
        LEA     L_10acce(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -12(A5),D0              | our tag
        JSR     JT_post_deferred_call(A6)
L_10ad94:
        ADDQ.L  #4,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| play_scene_from_item_screen: the zone scene played into plane A's buffer
| and the page's buffers (+4 picture, +20 and +24 data). Keeps A0.
L_10ada0:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  24(A0),-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  4(A0),-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  20(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0
        BSR.W   L_10c01c                | start_scene_play_10bd1a
L_10adcc:
        ADDQ.L  #8,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| close_item_screen: D1 points at the long that holds the routine to run
| after the fade-out; it is read once, on entry. The page's boxes leave the
| input object, the cursor goes off, the queue is emptied, the timer's
| signal group gets its usual handler back and both planes fade out.
| Keeps A0.
L_10add8:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),-(A7)              | the follow-up routine
        MOVE.L  #30,-(A7)               | the 30-byte boxes
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | the input object
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  16(A0),D0
        JSR     JT_detach_record_table(A6)
L_10ae00:
        MOVE.L  #122,(A7)               | the 122-byte boxes
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  12(A0),D0
        JSR     JT_detach_record_table(A6)
L_10ae1a:
        MOVE.L  #-1,(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | the item: the input object
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0                | the cursor object
        JSR     JT_pointer_object_update_item(A6)
L_10ae34:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_set_busy(A6)
L_10ae42:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_hide_cursor(A6)
L_10ae4e:
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVEQ   #-1,D0                  | every queued call
        JSR     JT_cancel_deferred_calls(A6)
L_10ae58:
        ADDQ.L  #4,A7
        BSR.W   L_109a76                | restore_timer_signal_handler
L_10ae5e:
        PEA     6.W                     | step
        PEA     2.W                     | down
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion routine
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10ae78:
        LEA     16(A7),A7
        MOVEQ   #6,D0
        MOVE.L  D0,(A7)
        PEA     2.W
        CLR.L   -(A7)
        MOVE.L  -16(A5),-(A7)           | the follow-up routine
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10ae98:
        LEA     24(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
