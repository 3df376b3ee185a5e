| The item screen's auto-repeat and the scrolling of its two rows. A scroll
| handler moves a row by one item and arms a one-shot alarm on the timer
| service's signal: 50 ticks after the press, 6 ticks between repeats.
| While the screen is open that signal's group runs poll_item_pointer,
| which posts the kept handler again as long as the first button is down.
| GameState is the long at data+0x28, the item screen record the long at
| data+0x2C; both are read afresh for every access.

| poll_item_pointer: the handler of the alarm's signal (posted, D0 the tag,
| D1 the record, unused). The buttons, x and y in three locals; the result
| of the pointer call is not tested. Keeps A0.
L_109f08:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        LEA     -12(A7),A7
        PEA     -24(A5)                 | y
        PEA     -20(A5)                 | x
        MOVEQ   #-16,D1
        ADD.L   A5,D1                   | buttons
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | the pointer's path
        JSR     JT_drv_pt_coord(A6)
L_109f2c:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd4(A6),A0
        CMPI.W  #1,208(A0)
        BNE.S   L_109f5e                | the repeat has ended
L_109f3a:
        MOVEQ   #1,D0
        AND.L   -16(A5),D0
        BEQ.S   L_109f5e                | the first button is up
L_109f42:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  214(A0),-(A7)           | the kept argument
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  210(A0),D1              | the kept handler
        MOVE.L  -12(A5),D0              | the tag
        JSR     JT_post_deferred_call(A6)
L_109f5a:
        ADDQ.L  #4,A7
        BRA.S   L_109f66
L_109f5e:
        MOVEA.L -0x7fd4(A6),A0
        CLR.W   208(A0)                 | the next press waits 50 ticks again
L_109f66:
        MOVEA.L -0x7fd4(A6),A0
        CLR.L   204(A0)                 | this alarm has fired
        LEA     12(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| cancel_repeat_alarm: ends the repeat and deletes the pending alarm, if
| any. Keeps A0.
L_109f7c:
        LINK    A5,#0
        MOVEM.L D0/A0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        CLR.W   208(A0)
        MOVEA.L -0x7fd4(A6),A0
        TST.L   204(A0)
        BEQ.S   L_109faa
L_109f96:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  204(A0),D0
        JSR     JT_sys_f_alarm_delete(A6)
L_109fa2:
        MOVEA.L -0x7fd4(A6),A0
        CLR.L   204(A0)
L_109faa:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| arm_repeat_alarm: D0 = the routine to run again, D1 = its argument. The
| first arming keeps both and waits 50 ticks; later ones wait 6 and keep
| what the first kept. D0 = the alarm's id (also in the record), -1 when
| it could not be set. Keeps A0.
L_109fb4:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        TST.W   208(A0)
        BNE.S   L_109fe6
L_109fc6:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  #1,208(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  -12(A5),210(A0)         | the routine
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D1,214(A0)              | its argument
        MOVEQ   #50,D1
        BRA.S   L_109fe8
L_109fe6:
        MOVEQ   #6,D1
L_109fe8:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  200(A0),D0              | the timer service's signal
        JSR     JT_sys_f_alarm_set(A6)
L_109ff4:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  D0,204(A0)
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| scroll_second_row_back: (posted, D0 the tag, D1 handed on to the alarm)
| the second row one item back while it can: its pictures erased, the
| first shown index lowered, the row drawn again and the repeat armed.
| The player faces back when its flag asks for it. Keeps A0.
L_10a006:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        BTST    #1,5623(A0)
        BEQ.S   L_10a022
L_10a01a:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5618(A0)
L_10a022:
        MOVEA.L -0x7fd4(A6),A0
        TST.W   198(A0)
        BLE.S   L_10a0a8                | at the row's start
L_10a02c:
        PEA     0x1.W                   | erase
        MOVEA.L -0x7fd8(A6),A0
        PEA     6840(A0)                | the second item table
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  194(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | its count
        MOVE.W  198(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | the first shown
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  28(A0),-(A7)            | the row's image set
        MOVEQ   #119,D1
        MOVEQ   #58,D0
        BSR.W   L_109e18                | draw_item_row
L_10a05c:
        LEA     20(A7),A7
        MOVEA.L -0x7fd4(A6),A0
        SUBQ.W  #1,198(A0)
        CLR.L   -(A7)                   | draw
        MOVEA.L -0x7fd8(A6),A0
        PEA     6840(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  194(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  198(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  28(A0),-(A7)
        MOVEQ   #119,D1
        MOVEQ   #58,D0
        BSR.W   L_109e18                | draw_item_row
L_10a096:
        LEA     20(A7),A7
        MOVE.L  -8(A5),D1
        MOVE.L  #L_10a006,D0            | itself, to run again
        BSR.W   L_109fb4                | arm_repeat_alarm
L_10a0a8:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| scroll_second_row_forward: the same, one item on while more than six
| remain from the first shown; the player faces forward when its flag
| asks for it. Keeps A0.
L_10a0b2:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        BTST    #1,5623(A0)
        BEQ.S   L_10a0d0
L_10a0c6:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5618(A0)
L_10a0d0:
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  194(A0),D0
        EXT.L   D0
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  198(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        MOVEQ   #6,D1
        CMP.L   D1,D0
        BLE.S   L_10a168                | the last six shown
L_10a0ec:
        PEA     0x1.W
        MOVEA.L -0x7fd8(A6),A0
        PEA     6840(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  194(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  198(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  28(A0),-(A7)
        MOVEQ   #119,D1
        MOVEQ   #58,D0
        BSR.W   L_109e18                | draw_item_row
L_10a11c:
        LEA     20(A7),A7
        MOVEA.L -0x7fd4(A6),A0
        ADDQ.W  #1,198(A0)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        PEA     6840(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  194(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  198(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  28(A0),-(A7)
        MOVEQ   #119,D1
        MOVEQ   #58,D0
        BSR.W   L_109e18                | draw_item_row
L_10a156:
        LEA     20(A7),A7
        MOVE.L  -8(A5),D1
        MOVE.L  #L_10a0b2,D0
        BSR.W   L_109fb4                | arm_repeat_alarm
L_10a168:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| scroll_first_row_back: the first row one item back while it can (the
| row lies lower, so its y takes a long). Keeps A0.
L_10a172:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        TST.W   196(A0)
        BLE.W   L_10a20a
L_10a186:
        PEA     0x1.W
        MOVEA.L -0x7fd8(A6),A0
        PEA     6808(A0)                | the first item table
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  192(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  196(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  24(A0),-(A7)
        MOVE.L  #177,D1
        MOVEQ   #58,D0
        BSR.W   L_109e18                | draw_item_row
L_10a1ba:
        LEA     20(A7),A7
        MOVEA.L -0x7fd4(A6),A0
        SUBQ.W  #1,196(A0)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        PEA     6808(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  192(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  196(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  24(A0),-(A7)
        MOVE.L  #177,D1
        MOVEQ   #58,D0
        BSR.W   L_109e18                | draw_item_row
L_10a1f8:
        LEA     20(A7),A7
        MOVE.L  -8(A5),D1
        MOVE.L  #L_10a172,D0
        BSR.W   L_109fb4                | arm_repeat_alarm
L_10a20a:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| scroll_first_row_forward: the first row one item on while more than six
| remain. Keeps A0.
L_10a214:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  192(A0),D0
        EXT.L   D0
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  196(A0),D1
        EXT.L   D1
        SUB.L   D1,D0
        MOVEQ   #6,D1
        CMP.L   D1,D0
        BLE.W   L_10a2be
L_10a23a:
        PEA     0x1.W
        MOVEA.L -0x7fd8(A6),A0
        PEA     6808(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  192(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  196(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  24(A0),-(A7)
        MOVE.L  #177,D1
        MOVEQ   #58,D0
        BSR.W   L_109e18                | draw_item_row
L_10a26e:
        LEA     20(A7),A7
        MOVEA.L -0x7fd4(A6),A0
        ADDQ.W  #1,196(A0)
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        PEA     6808(A0)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.W  192(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  196(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEA.L -0x7fd4(A6),A0
        MOVE.L  24(A0),-(A7)
        MOVE.L  #177,D1
        MOVEQ   #58,D0
        BSR.W   L_109e18                | draw_item_row
L_10a2ac:
        LEA     20(A7),A7
        MOVE.L  -8(A5),D1
        MOVE.L  #L_10a214,D0
        BSR.W   L_109fb4                | arm_repeat_alarm
L_10a2be:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
