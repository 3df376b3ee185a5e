| The item screen played again: the page's pointer boxes leave the input
| object, the pointer goes off and both planes fade out, with the play of
| the selected item's entry to follow. GameState is the long at data+0x28;
| the item-screen record is the long at data+0x2C.

| replay_item_screen: reached only through its address. Neither the sound
| nor the disc play is stopped here. Keeps A0.
L_10a5d0:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        BSR.W   L_108238                | hide_pointer_cursor
L_10a5dc:
        CLR.L   -(A7)                   | no completion's argument
        MOVEQ   #0,D1                   | no completion routine
        MOVEQ   #-1,D0                  | every queued call
        JSR     JT_cancel_deferred_calls(A6)
L_10a5e6:
        MOVE.L  #30,(A7)                | the 30-byte boxes
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | the input object
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  16(A0),D0
        JSR     JT_detach_record_table(A6)
L_10a600:
        MOVE.L  #122,(A7)               | the 122-byte boxes
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  12(A0),D0
        JSR     JT_detach_record_table(A6)
L_10a61a:
        ADDQ.L  #4,A7
        MOVEQ   #0,D0                   | the pointer callback off
        BSR.W   L_1081b2                | set_pointer_callback
L_10a622:
        PEA     6.W                     | step
        PEA     2.W                     | down
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no completion routine
        CLR.L   -(A7)                   | end weight
        MOVEQ   #63,D1
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0          | plane A
        JSR     JT_start_plane_fade(A6)
L_10a63c:
        LEA     16(A7),A7
        MOVEQ   #6,D0
        MOVE.L  D0,(A7)                 | step
        PEA     2.W
        CLR.L   -(A7)
        PEA     L_109ad6(PC)            | play_item_screen
        CLR.L   -(A7)
        MOVEQ   #63,D1
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0          | plane B
        JSR     JT_start_plane_fade(A6)
L_10a65c:
        LEA     20(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
