| The name entry's text cursor: the start of an entry (cursor place, the
| pointer records, the alarm's signal routed to the animation) and the
| animation itself, one frame per alarm, the next frame drawn at random.
| GameState is the long at data+0x28, read afresh for every access.

| alarm_random_signal_handler: D1 = the SaveScreenRecord R (saved at
| -12(A5)). An ended entry gives the signal back to the game's default
| handler (data 0x1948) and arms nothing; otherwise the frame R+134 of the
| table R+130 is drawn at the text cursor, the alarm armed again for 8/100 s
| and the next frame drawn from 0..4. Keeps A0 and A2.
L_106742:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.W  134(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -12(A5),A0
        MOVEA.L 130(A0),A2
        ADDA.L  D0,A2                   | the frame's {x, y, width, height}
        MOVEA.L -12(A5),A0
        TST.W   136(A0)
        BEQ.W   L_106790
L_10676c:
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | not immediate
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),-(A7)           | the task record as argument
        MOVE.L  -0x66b8(A6),D1          | the default handler
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0
        MOVE.L  48(A0),D0               | the task record's signal
        JSR     JT_set_signal_group_handler(A6)
L_10678c:
        ADDQ.L  #8,A7
        BRA.S   L_1067f8
L_106790:
        MOVEA.L -12(A5),A0
        MOVE.W  110(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | to the text cursor's y
        MOVE.W  108(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | and x
        MOVE.W  6(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | height
        MOVEA.W 4(A2),A0
        MOVE.L  A0,-(A7)                | width
        MOVEA.W 2(A2),A0
        MOVE.L  A0,-(A7)                | from y
        MOVEA.W (A2),A0
        MOVE.L  A0,-(A7)                | from x
        MOVEQ   #28,D1
        ADD.L   -12(A5),D1              | into the screen picture
        MOVEQ   #68,D0
        ADD.L   -12(A5),D0              | from the cursor picture
        BSR.W   L_1074fc                | copy_pixel_rect
L_1067cc:
        LEA     24(A7),A7
        MOVEQ   #8,D1                   | 8/100 s
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0
        MOVE.L  48(A0),D0
        JSR     JT_sys_f_alarm_set(A6)
L_1067e2:
        BSR.W   L_108ba2                | next_random
L_1067e6:
        MOVEQ   #13,D1
        ASR.L   D1,D0                   | 0..7
        MOVEA.L -12(A5),A0
        MOVE.W  D0,134(A0)
        CMPI.W  #4,D0
        BGT.S   L_1067e2                | 5..7 are drawn again
L_1067f8:
        MOVEM.L -8(A5),A0/A2
        UNLK    A5
        RTS

| install_alarm_random_handler: the completion of the screen's fade in,
| D0 = its tag, D1 = the SaveScreenRecord R (saved at -12(A5)). Links the
| input object to the screen's pointer records, puts the text cursor at
| (90, 92), routes the task record's signal to the animation, runs it once
| and shows the pointer. Keeps A0 and A2.
L_106802:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A2              | the task record
        PEA     0x7a.W                  | 122-byte records
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1             | the input object
        MOVEA.L -12(A5),A0
        MOVE.L  20(A0),D0               | the pointer records
        JSR     JT_attach_record_table(A6)
L_10682a:
        ADDQ.L  #4,A7
        MOVEA.L -12(A5),A0
        MOVE.W  #90,108(A0)
        MOVEA.L -12(A5),A0
        MOVE.W  #92,110(A0)
        MOVEA.L -12(A5),A0
        CLR.W   112(A0)                 | nothing typed
        CLR.L   -(A7)                   | not immediate
        MOVE.L  -12(A5),-(A7)           | the handler's argument: R
        LEA     L_106742(PC),A0
        MOVE.L  A0,D1
        MOVE.L  48(A2),D0
        JSR     JT_set_signal_group_handler(A6)
L_10685c:
        ADDQ.L  #8,A7
        MOVEA.L -12(A5),A0
        CLR.W   134(A0)                 | frame 0 first
        MOVE.L  -12(A5),-(A7)
        LEA     L_106742(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -16(A5),D0              | the tag passed on
        JSR     JT_post_deferred_call(A6)
L_106878:
        ADDQ.L  #4,A7
        MOVEA.L -12(A5),A0
        CLR.W   136(A0)                 | the entry runs
        BSR.W   L_1081f6                | show_pointer_cursor
L_106886:
        MOVEQ   #1,D0
        BSR.W   L_1081b2                | set_pointer_callback
L_10688c:
        CLR.W   -0x721c(A6)             | data 0x0DE4: the end guard
        MOVEM.L -8(A5),A0/A2
        UNLK    A5
        RTS
