| The buttons of the pointer screens: drawing a button in one of its four
| states, the five state routines that the screens' action tables name (they
| run as posted calls: D0 the tag, D1 the event record, whose +0 is the slot
| number of the action to run and +22 the button), the current button, and
| the slots' routines. attach_record_table, which hangs a button or area
| table into the pointer input object's chain, lies among them.
|
| A button's pictures: state 0 at +90, 1 at +98, 2 at +94, 3 at +102, each
| {x, y}; y = -1 draws nothing, x = -1 fills the rectangle (+106 x, +108 y,
| +86 width, +88 height) of the destination image (+114) with y, anything
| else copies from (x, y) of the source image (+110) through the routine
| held in data+0x12DA (-0x6d26). data+0x69E (-0x7962) is the current button.
|
| Every routine checks its stack and keeps its arguments in the frame, saves
| A0 and A1 where it uses them, and returns nothing. Where a routine's code
| ends short of the next one, the bytes between are filler.

| release_current_button: the current button, if any, is drawn in state 0 and
| is current no longer. D1 comes back as it was.
L_116430:
        LINK    A5,#0
        MOVEM.L D0-D1,-(A7)
        MOVEQ   #-68,D0
        JSR     JT_stack_check(A6)
L_11643e:
        TST.L   -0x7962(A6)
        BEQ.W   L_116454
L_116446:
        MOVE.L  -0x7962(A6),D0
        MOVEQ   #0,D1
        BSR.W   L_116a70
L_116450:
        CLR.L   -0x7962(A6)
L_116454:
        MOVEM.L -4(A5),D1
        UNLK    A5
        RTS
        .skip   2

| button_run_action: posts the routine of the event's slot and steps the event
| on to that slot's next slot.
L_116460:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEQ   #-80,D0
        JSR     JT_stack_check(A6)
L_11646e:
        LEA     -4(A7),A7
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  (A0),D0
        MOVEQ   #3,D1
        LSL.L   D1,D0
        MOVE.L  30(A1,D0.L),-20(A5)
        MOVE.L  34(A1,D0.L),(A0)
        TST.L   -20(A5)
        BEQ.S   L_1164a2
L_116490:
        MOVE.L  -12(A5),-(A7)
        MOVE.L  -20(A5),D1
        MOVE.L  -16(A5),D0
        JSR     JT_post_deferred_call(A6)
L_1164a0:
        ADDQ.L  #4,A7
L_1164a2:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
        .skip   8

| button_toggle: states 0 and 2 go to 3 (1 when the state-3 picture is none),
| 1 and 3 to 2 (0 likewise); any other state stays and draws nothing. The
| button becomes current when its new picture is drawn, after the previous
| current button (another one) is released. Locals: the slot's routine
| -20(A5), the chosen picture -24 (0: none), the slot n -28, the state -30.
L_1164b4:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEQ   #-106,D0
        JSR     JT_stack_check(A6)
L_1164c2:
        LEA     -16(A7),A7
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  (A0),-28(A5)
        MOVE.L  (A0),D0
        MOVEQ   #3,D1
        LSL.L   D1,D0
        MOVE.L  30(A1,D0.L),-20(A5)
        CLR.L   -24(A5)
        MOVE.W  120(A1),D0
        MOVE.W  D0,-30(A5)
        BEQ.S   L_116524
L_1164ec:
        CMPI.W  #2,D0
        BEQ.S   L_116524
L_1164f2:
        CMPI.W  #1,D0
        BEQ.S   L_1164fe
L_1164f8:
        CMPI.W  #3,D0
        BNE.S   L_11654a
L_1164fe:
        CMPI.W  #-1,96(A1)
        BEQ.S   L_116516
L_116506:
        LEA     94(A1),A0
        MOVE.L  A0,-24(A5)
        MOVE.W  #2,-30(A5)
        BRA.S   L_11654a
L_116516:
        LEA     90(A1),A0
        MOVE.L  A0,-24(A5)
        CLR.W   -30(A5)
        BRA.S   L_11654a
L_116524:
        CMPI.W  #-1,104(A1)
        BEQ.S   L_11653c
L_11652c:
        LEA     102(A1),A0
        MOVE.L  A0,-24(A5)
        MOVE.W  #3,-30(A5)
        BRA.S   L_11654a
L_11653c:
        LEA     98(A1),A0
        MOVE.L  A0,-24(A5)
        MOVE.W  #1,-30(A5)
L_11654a:
        MOVE.W  -30(A5),120(A1)
        MOVEA.L -0x7962(A6),A0
        CMPA.L  A1,A0
        BEQ.S   L_11655c
L_116558:
        BSR.W   L_116430
L_11655c:
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        TST.L   -24(A5)
        BEQ.W   L_116600
L_11656c:
        MOVEA.L -24(A5),A0
        CMPI.W  #-1,2(A0)
        BEQ.W   L_116600
L_11657a:
        CMPI.W  #-1,(A0)
        BNE.S   L_1165b4
L_116580:
        MOVE.W  2(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  88(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  86(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  108(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  106(A1),D1
        EXT.L   D1
        MOVE.L  114(A1),D0
        JSR     JT_fill_image_rect(A6)
L_1165ae:
        LEA     16(A7),A7
        BRA.S   L_1165f4
L_1165b4:
        MOVE.W  108(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  106(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  88(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  86(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  2(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  (A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  114(A1),D1
        MOVE.L  110(A1),D0
        MOVEA.L -0x6d26(A6),A0
        JSR     (A0)
L_1165f0:
        LEA     24(A7),A7
L_1165f4:
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  A1,-0x7962(A6)
L_116600:
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  -28(A5),D0
        MOVEQ   #3,D1
        LSL.L   D1,D0
        MOVE.L  34(A1,D0.L),(A0)
        TST.L   -20(A5)
        BEQ.S   L_11662c
L_11661a:
        MOVE.L  -12(A5),-(A7)
        MOVE.L  -20(A5),D1
        MOVE.L  -16(A5),D0
        JSR     JT_post_deferred_call(A6)
L_11662a:
        ADDQ.L  #4,A7
L_11662c:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
        .skip   46

| button_highlight: the highlight picture (+98 in state 1, else +94 and state
| 2) after releasing the current button, whichever it is; posts slot 5's
| routine.
L_116664:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEQ   #-106,D0
        JSR     JT_stack_check(A6)
L_116672:
        LEA     -16(A7),A7
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  (A0),-28(A5)
        MOVE.L  70(A1),-20(A5)
        CMPI.W  #1,120(A1)
        BNE.S   L_11669a
L_116690:
        LEA     98(A1),A0
        MOVE.L  A0,-24(A5)
        BRA.S   L_1166a8
L_11669a:
        LEA     94(A1),A0
        MOVE.L  A0,-24(A5)
        MOVE.W  #2,120(A1)
L_1166a8:
        BSR.W   L_116430
L_1166ac:
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVEA.L -24(A5),A0
        CMPI.W  #-1,2(A0)
        BEQ.W   L_116748
L_1166c2:
        CMPI.W  #-1,(A0)
        BNE.S   L_1166fc
L_1166c8:
        MOVE.W  2(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  88(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  86(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  108(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  106(A1),D1
        EXT.L   D1
        MOVE.L  114(A1),D0
        JSR     JT_fill_image_rect(A6)
L_1166f6:
        LEA     16(A7),A7
        BRA.S   L_11673c
L_1166fc:
        MOVE.W  108(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  106(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  88(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  86(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  2(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  (A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  114(A1),D1
        MOVE.L  110(A1),D0
        MOVEA.L -0x6d26(A6),A0
        JSR     (A0)
L_116738:
        LEA     24(A7),A7
L_11673c:
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  A1,-0x7962(A6)
L_116748:
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  -28(A5),D0
        MOVEQ   #3,D1
        LSL.L   D1,D0
        MOVE.L  34(A1,D0.L),(A0)
        TST.L   -20(A5)
        BEQ.S   L_116774
L_116762:
        MOVE.L  -12(A5),-(A7)
        MOVE.L  -20(A5),D1
        MOVE.L  -16(A5),D0
        JSR     JT_post_deferred_call(A6)
L_116772:
        ADDQ.L  #4,A7
L_116774:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
        .skip   48

| button_reset: the state-0 picture, state 0, no current button; posts slot
| 6's routine.
L_1167ae:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEQ   #-102,D0
        JSR     JT_stack_check(A6)
L_1167bc:
        LEA     -16(A7),A7
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  (A0),-28(A5)
        MOVE.L  78(A1),-20(A5)
        CMPI.W  #-1,92(A1)
        BEQ.W   L_11685a
L_1167dc:
        CMPI.W  #-1,90(A1)
        BNE.S   L_116818
L_1167e4:
        MOVE.W  92(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  88(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  86(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  108(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  106(A1),D1
        EXT.L   D1
        MOVE.L  114(A1),D0
        JSR     JT_fill_image_rect(A6)
L_116812:
        LEA     16(A7),A7
        BRA.S   L_11685a
L_116818:
        MOVE.W  108(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  106(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  88(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  86(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  92(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  90(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  114(A1),D1
        MOVE.L  110(A1),D0
        MOVEA.L -0x6d26(A6),A0
        JSR     (A0)
L_116856:
        LEA     24(A7),A7
L_11685a:
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        CLR.L   -0x7962(A6)
        CLR.W   120(A1)
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  -28(A5),D0
        MOVEQ   #3,D1
        LSL.L   D1,D0
        MOVE.L  34(A1,D0.L),(A0)
        TST.L   -20(A5)
        BEQ.S   L_116896
L_116884:
        MOVE.L  -12(A5),-(A7)
        MOVE.L  -20(A5),D1
        MOVE.L  -16(A5),D0
        JSR     JT_post_deferred_call(A6)
L_116894:
        ADDQ.L  #4,A7
L_116896:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
        .skip   52

| button_toggle_keep_current: button_toggle without touching the current
| button.
L_1168d4:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEQ   #-106,D0
        JSR     JT_stack_check(A6)
L_1168e2:
        LEA     -16(A7),A7
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  (A0),-28(A5)
        MOVE.L  (A0),D0
        MOVEQ   #3,D1
        LSL.L   D1,D0
        MOVE.L  30(A1,D0.L),-20(A5)
        CLR.L   -24(A5)
        MOVE.W  120(A1),D0
        MOVE.W  D0,-30(A5)
        BEQ.S   L_116944
L_11690c:
        CMPI.W  #2,D0
        BEQ.S   L_116944
L_116912:
        CMPI.W  #1,D0
        BEQ.S   L_11691e
L_116918:
        CMPI.W  #3,D0
        BNE.S   L_11696a
L_11691e:
        CMPI.W  #-1,96(A1)
        BEQ.S   L_116936
L_116926:
        LEA     94(A1),A0
        MOVE.L  A0,-24(A5)
        MOVE.W  #2,-30(A5)
        BRA.S   L_11696a
L_116936:
        LEA     90(A1),A0
        MOVE.L  A0,-24(A5)
        CLR.W   -30(A5)
        BRA.S   L_11696a
L_116944:
        CMPI.W  #-1,104(A1)
        BEQ.S   L_11695c
L_11694c:
        LEA     102(A1),A0
        MOVE.L  A0,-24(A5)
        MOVE.W  #3,-30(A5)
        BRA.S   L_11696a
L_11695c:
        LEA     98(A1),A0
        MOVE.L  A0,-24(A5)
        MOVE.W  #1,-30(A5)
L_11696a:
        MOVE.W  -30(A5),120(A1)
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        TST.L   -24(A5)
        BEQ.W   L_116a08
L_116980:
        MOVEA.L -24(A5),A0
        CMPI.W  #-1,2(A0)
        BEQ.W   L_116a08
L_11698e:
        CMPI.W  #-1,(A0)
        BNE.S   L_1169c8
L_116994:
        MOVE.W  2(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  88(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  86(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  108(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  106(A1),D1
        EXT.L   D1
        MOVE.L  114(A1),D0
        JSR     JT_fill_image_rect(A6)
L_1169c2:
        LEA     16(A7),A7
        BRA.S   L_116a08
L_1169c8:
        MOVE.W  108(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  106(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  88(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  86(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  2(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  (A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  114(A1),D1
        MOVE.L  110(A1),D0
        MOVEA.L -0x6d26(A6),A0
        JSR     (A0)
L_116a04:
        LEA     24(A7),A7
L_116a08:
        MOVEA.L -12(A5),A0
        MOVEA.L 22(A0),A1
        MOVE.L  -28(A5),D0
        MOVEQ   #3,D1
        LSL.L   D1,D0
        MOVE.L  34(A1,D0.L),(A0)
        TST.L   -20(A5)
        BEQ.S   L_116a34
L_116a22:
        MOVE.L  -12(A5),-(A7)
        MOVE.L  -20(A5),D1
        MOVE.L  -16(A5),D0
        JSR     JT_post_deferred_call(A6)
L_116a32:
        ADDQ.L  #4,A7
L_116a34:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
        .skip   50

| draw_button_state: D0 = the button, D1.w = the state (above 3: nothing). The
| cases lie before the switch, the picture's drawing after its table.
| Locals: the picture -20(A5).
L_116a70:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEQ   #-98,D0
        JSR     JT_stack_check(A6)
L_116a7e:
        LEA     -4(A7),A7
        BRA.W   L_116ab6
L_116a86:
        MOVEA.L -16(A5),A0
        MOVE.L  98(A0),-20(A5)
        BRA.S   L_116ad4
L_116a92:
        MOVEA.L -16(A5),A0
        MOVE.L  90(A0),-20(A5)
        BRA.S   L_116ad4
L_116a9e:
        MOVEA.L -16(A5),A0
        MOVE.L  94(A0),-20(A5)
        BRA.S   L_116ad4
L_116aaa:
        MOVEA.L -16(A5),A0
        MOVE.L  102(A0),-20(A5)
        BRA.S   L_116ad4
L_116ab6:
        MOVE.W  -10(A5),D0
        CMPI.W  #3,D0
        BHI.W   L_116b6a
L_116ac2:
        ADD.W   D0,D0
        MOVE.W  L_116acc-.-2(PC,D0.W),D0
        JMP     L_116acc-.-2(PC,D0.W)
L_116acc:
        .word   L_116a92-L_116acc, L_116a86-L_116acc, L_116a9e-L_116acc, L_116aaa-L_116acc
L_116ad4:
        MOVEA.L -16(A5),A1
        CMPI.W  #-1,-18(A5)
        BEQ.W   L_116b60
L_116ae2:
        CMPI.W  #-1,-20(A5)
        BNE.S   L_116b1e
L_116aea:
        MOVE.W  -18(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  88(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  86(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  108(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  106(A1),D1
        EXT.L   D1
        MOVE.L  114(A1),D0
        JSR     JT_fill_image_rect(A6)
L_116b18:
        LEA     16(A7),A7
        BRA.S   L_116b60
L_116b1e:
        MOVE.W  108(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  106(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  88(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  86(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  -18(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  -20(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  114(A1),D1
        MOVE.L  110(A1),D0
        MOVEA.L -0x6d26(A6),A0
        JSR     (A0)
L_116b5c:
        LEA     24(A7),A7
L_116b60:
        MOVEA.L -16(A5),A0
        MOVE.W  -10(A5),120(A0)
L_116b6a:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
        .skip   24

| attach_record_table: D0 = a table's first record, D1 = the parent; stacked:
| the record size. The table's last record (+18 = 0) links on to the
| parent's first child, and the table becomes the first.
L_116b8c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEQ   #-64,D0
        JSR     JT_stack_check(A6)
L_116b9a:
        MOVEA.L -16(A5),A0
        BRA.S   L_116ba4
L_116ba0:
        ADDA.L  8(A5),A0
L_116ba4:
        TST.L   18(A0)
        BNE.S   L_116ba0
L_116baa:
        MOVEA.L -12(A5),A1
        MOVE.L  22(A1),18(A0)
        MOVE.L  -16(A5),22(A1)
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
        .skip   6

| set_button_actions: D0 = the button, D1 = the mask; stacked: the routine and
| its next slot, stored into each slot whose bit is set (0x004 slot 1, 0x010
| slot 3, 0x008 slot 2, 0x020 slot 4, 0x100 slot 5, 0x200 slot 6, 0x001
| slot 0, tested in that order).
L_116bca:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #-64,D0
        JSR     JT_stack_check(A6)
L_116bd8:
        BTST    #2,-5(A5)
        BEQ.S   L_116bf0
L_116be0:
        MOVEA.L -12(A5),A0
        MOVE.L  8(A5),38(A0)
        MOVE.L  12(A5),42(A0)
L_116bf0:
        BTST    #4,-5(A5)
        BEQ.S   L_116c08
L_116bf8:
        MOVEA.L -12(A5),A0
        MOVE.L  8(A5),54(A0)
        MOVE.L  12(A5),58(A0)
L_116c08:
        BTST    #3,-5(A5)
        BEQ.S   L_116c20
L_116c10:
        MOVEA.L -12(A5),A0
        MOVE.L  8(A5),46(A0)
        MOVE.L  12(A5),50(A0)
L_116c20:
        BTST    #5,-5(A5)
        BEQ.S   L_116c38
L_116c28:
        MOVEA.L -12(A5),A0
        MOVE.L  8(A5),62(A0)
        MOVE.L  12(A5),66(A0)
L_116c38:
        BTST    #0,-6(A5)
        BEQ.S   L_116c50
L_116c40:
        MOVEA.L -12(A5),A0
        MOVE.L  8(A5),70(A0)
        MOVE.L  12(A5),74(A0)
L_116c50:
        BTST    #1,-6(A5)
        BEQ.S   L_116c68
L_116c58:
        MOVEA.L -12(A5),A0
        MOVE.L  8(A5),78(A0)
        MOVE.L  12(A5),82(A0)
L_116c68:
        BTST    #0,-5(A5)
        BEQ.S   L_116c80
L_116c70:
        MOVEA.L -12(A5),A0
        MOVE.L  8(A5),30(A0)
        MOVE.L  12(A5),34(A0)
L_116c80:
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
        .skip   6

| clear_button_actions: D0 = the button; its seven slots emptied. Local: i
| -16(A5).
L_116c8e:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #-68,D0
        JSR     JT_stack_check(A6)
L_116c9c:
        LEA     -4(A7),A7
        CLR.L   -16(A5)
        BRA.S   L_116cbe
L_116ca6:
        MOVEA.L -12(A5),A0
        MOVE.L  -16(A5),D0
        MOVEQ   #3,D1
        LSL.L   D1,D0
        CLR.L   30(A0,D0.L)
        CLR.L   34(A0,D0.L)
        ADDQ.L  #1,-16(A5)
L_116cbe:
        MOVEQ   #7,D0
        CMP.L   -16(A5),D0
        BGT.S   L_116ca6
L_116cc6:
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
        .skip   4
