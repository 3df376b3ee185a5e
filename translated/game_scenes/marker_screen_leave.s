| The marker screen's pointer: taken away when the screen is left for the
| item screen, given back when the screen has faded in. GameState is the
| long at data+0x28.

| start_sequence_10b340: reached by computed calls only. Pointer off, every
| queued call dropped, the input object's screen handling cleared, and both
| planes fade out (step 3), with enter_item_screen to follow and the item
| screen's play handler as its argument. Keeps A0 and A2.
L_10b340:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        BSR.W   L_108238                | hide_pointer_cursor
L_10b34c:
        MOVEQ   #0,D0
        BSR.W   L_1081b2                | set_pointer_callback: off
L_10b352:
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVEQ   #-1,D0                  | every queued call
        JSR     JT_cancel_deferred_calls(A6)
L_10b35c:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A2
        MOVEA.L 6780(A2),A2             | the input object
        CLR.L   26(A2)
        PEA     3.W                     | step
        PEA     2.W                     | down
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion routine
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10b384:
        LEA     20(A7),A7
        PEA     3.W
        PEA     2.W
        PEA     L_10a876(PC)            | the argument: item_screen_play_handler
        PEA     L_10ac48(PC)            | enter_item_screen
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10b3a6:
        LEA     20(A7),A7
        MOVEM.L -8(A5),A0/A2
        UNLK    A5
        RTS

| resume_pointer_input_10b3b4: the completion routine of the screen's
| fade-in. The cursor's item is updated, the pointer brought back to its
| rest point, the screen's pointer handling (data+0xF4A) put in the input
| object and the pointer callback turned on; the cursor is not shown here.
| Keeps D1, A0 and A1.
L_10b3b4:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | the item: the input object
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0                | the cursor object
        JSR     JT_pointer_object_update_item(A6)
L_10b3d2:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_recentre(A6)
L_10b3e0:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A1
        LEA     -0x70b6(A6),A0          | data+0xF4A
        MOVE.L  A0,26(A1)
        MOVEQ   #1,D0
        BSR.W   L_1081b2                | set_pointer_callback: on
L_10b3f6:
        MOVEM.L -12(A5),D1/A0-A1
        UNLK    A5
        RTS
