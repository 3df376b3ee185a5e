| The timer service: the game's one ObjectList is also its control block
| (+0 state: 8 idle, 1 running, 2 stop requested, 0x10 single cycle; +2/+6
| display buffers; +10 line and +12 table of the default display switch;
| +16 the switch's value; +20 buffer index; +22 alarm period; +48 signal
| code; +52 ready word; +54 display switch; +58 after-cycle routine; +62/+66
| completion routine and argument). Each cycle, run from the deferred-call
| loop when the service's alarm signal arrives, erases and redraws the
| listed objects in one buffer, switches the display to it and runs the
| objects' per-cycle routines and behaviour handlers.

| timer_service_init: D0 = record count, D1 = record size; from 8(A5) the
| memory type, buffers 0 and 1, the line control table and the switch
| value. The control block (state 8, its signal handler installed), or 0.
| Frame: D0 -24(A5), D1 -20(A5).
L_116f9c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2,-(A7)
        TST.L   12(A5)
        BEQ.S   L_116fe6
L_116faa:
        TST.L   16(A5)
        BEQ.S   L_116fe6
L_116fb0:
        MOVE.L  -20(A5),D5              | D5 = record size
        BEQ.S   L_116fe6
L_116fb6:
        MOVEQ   #70,D0
        MOVE.L  8(A5),D1
        BSR.W   L_11aa4e                | alloc_coloured_memory(70, type)
L_116fc0:
        MOVEA.L D0,A2                   | A2 = the control block
        TST.L   D0
        BEQ.S   L_116fe6
L_116fc6:
        MOVE.L  8(A5),D4                | D4 = memory type
        MOVE.L  -24(A5),D0
        MOVE.L  -20(A5),D1
        BSR.W   L_11ca40                | mul32(count, size)
L_116fd6:
        MOVE.L  D4,D1
        BSR.W   L_11aa4e                | alloc_coloured_memory(array, type)
L_116fdc:
        MOVE.L  D0,36(A2)
        TST.L   36(A2)
        BNE.S   L_116fea
L_116fe6:
        MOVEQ   #0,D0
        BRA.S   L_11704c
L_116fea:
        MOVE.L  D5,44(A2)               | record size
        MOVE.L  -24(A5),40(A2)          | record count
        MOVE.L  A2,D0
        BSR.W   L_117e40                | init_object_pool(block)
L_116ffa:
        MOVE.L  20(A5),12(A2)           | line control table
        MOVE.L  12(A5),2(A2)            | buffer 0
        MOVE.L  16(A5),6(A2)            | buffer 1
        CLR.W   20(A2)
        CLR.L   24(A2)
        CLR.L   28(A2)
        MOVE.L  36(A2),32(A2)
        MOVE.L  24(A5),16(A2)           | the display switch's value
        MOVE.W  #8,(A2)                 | idle
        MOVEQ   #1,D0
        BSR.W   L_11a162                | allocate_signal_codes(1)
L_11702e:
        MOVEQ   #0,D1
        MOVE.W  D0,D1
        MOVE.L  D1,48(A2)               | the service's signal code
        CLR.L   -(A7)                   | posted, not called in the intercept
        MOVE.L  A2,-(A7)
        MOVE.L  48(A2),D0
        LEA     L_11709a(PC),A0
        MOVE.L  A0,D1
        BSR.W   L_11a29a                | set_signal_group_handler(code, timer_service_signal, block, 0)
L_117048:
        ADDQ.L  #8,A7
        MOVE.L  A2,D0
L_11704c:
        MOVEM.L -16(A5),D4-D5/A0/A2
        UNLK    A5
        RTS

| timer_default_routine: D0 = control block, D1 = video path, 8(A5) = the
| buffer to show: a display-start instruction at column 0 of the block's
| line in its line control table, then the switch counts as done.
| Frame: D0 -12(A5), D1 -8(A5).
L_117056:
        LINK    A5,#0
        MOVEM.L D0-D1/A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  8(A5),D0
        ANDI.L  #0xffffff,D0
        ORI.L   #0x40000000,D0
        MOVE.L  D0,-(A7)                | instruction: display start
        CLR.L   -(A7)                   | column 0
        MOVE.W  10(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | line
        MOVE.L  D1,D0                   | path
        MOVE.L  12(A2),D1               | table
        BSR.W   L_11b47a                | drv_dc_write_lct_instr
L_117086:
        LEA     12(A7),A7
        MOVE.W  #1,52(A2)               | ready
        MOVEM.L -4(A5),A2
        UNLK    A5
        RTS

| timer_service_signal: D0 = tag, D1 = control block; one cycle. A2 = the
| block, D4 = the buffer index, D5 = the buffer's address, A3 = the
| record of a walk, A4 = the record after it. Frame: D0 -32(A5), D1 -28(A5).
L_11709a:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A4,-(A7)
        MOVEA.L -28(A5),A2
        MOVE.W  20(A2),D4
        EXT.L   D4
        MOVEQ   #0,D5
        MOVEA.L -28(A5),A2
        TST.W   20(A2)
        BEQ.S   L_1170bc
L_1170b8:
        MOVEQ   #4,D0
        BRA.S   L_1170be
L_1170bc:
        MOVEQ   #0,D0
L_1170be:
        MOVEA.L -28(A5),A2
        LEA     2(A2),A0
        MOVE.L  0(A0,D0.L),D5           | the buffer drawn in this cycle
        TST.W   52(A2)
        BNE.S   L_1170da
L_1170d0:                               | the last switch is not done: again later
        MOVE.L  A2,-(A7)
        LEA     L_11709a(PC),A0
        MOVE.L  A0,D1
        BRA.S   L_11710a
L_1170da:
        CMPI.W  #1,(A2)
        BNE.S   L_1170f0
L_1170e0:                               | running: the next alarm first
        MOVE.W  22(A2),D1
        EXT.L   D1
        MOVE.L  48(A2),D0
        BSR.W   L_11d574                | sys_f_alarm_set(code, period)
L_1170ee:
        BRA.S   L_117118
L_1170f0:
        CMPI.W  #2,(A2)
        BNE.S   L_117118
L_1170f6:                               | stop requested: idle, post the completion
        MOVE.W  #8,(A2)
        TST.L   62(A2)
        BEQ.W   L_117258
L_117102:
        MOVE.L  66(A2),-(A7)
        MOVE.L  62(A2),D1
L_11710a:
        MOVE.L  -32(A5),D0
        BSR.W   L_11a7bc                | post_deferred_call(tag, routine, argument)
L_117112:
        ADDQ.L  #4,A7
        BRA.W   L_117258
L_117118:                               | erase, from the last record back
        MOVEA.L 24(A2),A3
        BRA.S   L_11718a
L_11711e:
        TST.L   22(A3)
        BEQ.S   L_117146
L_117124:
        MOVE.L  D4,-(A7)                | index
        MOVE.L  D5,-(A7)                | buffer
        MOVE.L  D4,D0
        ADD.L   D0,D0
        MOVE.W  42(A3,D0.L),D1
        EXT.L   D1
        MOVE.L  D1,-(A7)                | the word drawn into this buffer
        ADD.L   D0,D0
        MOVE.L  6(A3,D0.L),D1           | the position drawn into this buffer
        MOVE.L  A3,D0
        MOVEA.L 22(A3),A0
        JSR     (A0)                    | erase
L_117142:
        LEA     12(A7),A7
L_117146:
        MOVEA.L 56(A3),A4               | the next record of the walk
        BTST    #1,1(A3)
        BEQ.S   L_117188                | no retirement asked
L_117152:
        BTST    #2,1(A3)
        BEQ.S   L_117176
L_11715a:                               | second retiring cycle: out of the list
        MOVE.W  #8,(A3)
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_11736c                | list_remove(block, record)
L_117166:
        MOVE.L  30(A3),D1
        BEQ.S   L_117188
L_11716c:
        MOVEA.L D1,A0
        MOVE.L  A3,D1
        MOVE.L  A3,D0
        JSR     (A0)                    | retire callback
L_117174:
        BRA.S   L_117188
L_117176:                               | first retiring cycle: nothing more to run
        BSET    #2,1(A3)
        CLR.L   26(A3)
        CLR.L   18(A3)
        CLR.L   14(A3)
L_117188:
        MOVEA.L A4,A3
L_11718a:
        MOVE.L  A3,D0
        BNE.S   L_11711e
L_11718e:                               | draw, from the first record on
        MOVEA.L 28(A2),A3
        BRA.S   L_1171c8
L_117194:
        TST.L   14(A3)
        BEQ.S   L_1171b0
L_11719a:
        MOVE.L  D5,-(A7)                | buffer
        MOVEA.W 38(A3),A0
        MOVE.L  A0,-(A7)                | drawing word
        MOVE.L  2(A3),D1                | position
        MOVE.L  A3,D0
        MOVEA.L 14(A3),A0
        JSR     (A0)                    | draw
L_1171ae:
        ADDQ.L  #8,A7
L_1171b0:
        MOVE.L  D4,D0
        LSL.L   #2,D0
        MOVE.L  2(A3),6(A3,D0.L)        | what this buffer now shows
        MOVE.L  D4,D0
        ADD.L   D0,D0
        MOVE.W  38(A3),42(A3,D0.L)
        MOVEA.L 52(A3),A3
L_1171c8:
        MOVE.L  A3,D0
        BNE.S   L_117194
L_1171cc:
        MOVEA.L -28(A5),A2
        CLR.W   52(A2)                  | the switch sets it again
        MOVE.L  D4,-(A7)
        MOVE.L  D5,-(A7)
        MOVE.L  16(A2),D1
        MOVE.L  A2,D0
        MOVEA.L 54(A2),A0
        JSR     (A0)                    | display switch
L_1171e4:
        ADDQ.L  #8,A7
        CMPI.W  #16,(A2)
        BNE.S   L_1171fe
L_1171ec:                               | single cycle: toggle the index, return it
        TST.W   20(A2)
        BNE.S   L_1171f6
L_1171f2:
        MOVEQ   #1,D0
        BRA.S   L_1171f8
L_1171f6:
        MOVEQ   #0,D0
L_1171f8:
        MOVE.W  D0,20(A2)
        BRA.S   L_117258
L_1171fe:                               | per-cycle routines, from the last record back
        MOVEA.L 24(A2),A3
        BRA.S   L_117218
L_117204:
        TST.L   18(A3)
        BEQ.S   L_117214
L_11720a:
        MOVE.L  D5,D1
        MOVE.L  A3,D0
        MOVEA.L 18(A3),A0
        JSR     (A0)
L_117214:
        MOVEA.L 56(A3),A3
L_117218:
        MOVE.L  A3,D0
        BNE.S   L_117204
L_11721c:                               | behaviour handlers, from the last record back
        MOVEA.L 24(A2),A3
        BRA.S   L_117238
L_117222:
        TST.L   26(A3)
        BEQ.S   L_117234
L_117228:
        MOVE.L  34(A3),D1
        MOVE.L  A3,D0
        MOVEA.L 26(A3),A0
        JSR     (A0)
L_117234:
        MOVEA.L 56(A3),A3
L_117238:
        MOVE.L  A3,D0
        BNE.S   L_117222
L_11723c:
        TST.W   20(A2)
        BNE.S   L_117246
L_117242:
        MOVEQ   #1,D0
        BRA.S   L_117248
L_117246:
        MOVEQ   #0,D0
L_117248:
        MOVE.W  D0,20(A2)               | the other buffer next time
        TST.L   58(A2)
        BEQ.S   L_117258
L_117252:
        MOVEA.L 58(A2),A0
        JSR     (A0)                    | after-cycle routine (new index)
L_117258:
        EXT.L   D0
        MOVEM.L -24(A5),D4-D5/A0/A2-A4
        UNLK    A5
        RTS

| timer_service_arm: D0 = control block, D1 = period (low word); from
| 8(A5) the line (low word), the display switch (0: the default), the
| after-cycle routine and the completion long kept at +62. Running, its
| first alarm requested; 0, or -1 for a null block.
| Frame: D0 -16(A5), D1 -12(A5).
L_117264:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        TST.L   D0
        BNE.S   L_117274
L_117270:
        MOVEQ   #-1,D0
        BRA.S   L_1172d0
L_117274:
        TST.L   12(A5)
        BEQ.S   L_117284
L_11727a:
        MOVE.L  12(A5),D1
        MOVEA.L -16(A5),A2
        BRA.S   L_11728e
L_117284:
        LEA     L_117056(PC),A0         | timer_default_routine
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A2
L_11728e:
        MOVE.L  D1,54(A2)               | display switch
        MOVE.W  -10(A5),22(A2)          | period
        MOVEA.L -16(A5),A2
        MOVE.W  #1,(A2)                 | running
        MOVE.W  10(A5),10(A2)           | line
        MOVEA.L -16(A5),A2
        MOVE.L  16(A5),58(A2)           | after-cycle routine
        MOVE.L  20(A5),62(A2)
        MOVEA.L -16(A5),A2
        MOVE.W  #1,52(A2)               | ready
        MOVE.W  22(A2),D1
        EXT.L   D1
        MOVE.L  48(A2),D0
        BSR.W   L_11d574                | sys_f_alarm_set(code, period)
L_1172ce:
        MOVEQ   #0,D0
L_1172d0:
        MOVEM.L -8(A5),A0/A2
        UNLK    A5
        RTS

| timer_service_run_now: D0 = control block, D1 = line (low word); from
| 8(A5) the display switch (0: the default) and the after-cycle routine.
| One cycle at once, in state 0x10; its new buffer index, or -1 for a
| null block. Frame: D0 -16(A5), D1 -12(A5).
L_1172da:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        TST.L   D0
        BNE.S   L_1172ea
L_1172e6:
        MOVEQ   #-1,D0
        BRA.S   L_117330
L_1172ea:
        TST.L   8(A5)
        BEQ.S   L_1172fa
L_1172f0:
        MOVE.L  8(A5),D1
        MOVEA.L -16(A5),A2
        BRA.S   L_117304
L_1172fa:
        LEA     L_117056(PC),A0         | timer_default_routine
        MOVE.L  A0,D1
        MOVEA.L -16(A5),A2
L_117304:
        MOVE.L  D1,54(A2)
        MOVE.W  #16,(A2)                | single cycle
        MOVE.W  -10(A5),10(A2)          | line
        MOVE.L  12(A5),58(A2)
        MOVEA.L -16(A5),A2
        MOVE.W  #1,52(A2)
        CLR.L   62(A2)
        MOVE.L  -16(A5),D1
        MOVEQ   #0,D0
        BSR.W   L_11709a                | timer_service_signal(0, block)
L_117330:
        MOVEM.L -8(A5),A0/A2
        UNLK    A5
        RTS

| timer_service_stop: D0 = control block, D1 = completion routine (0 =
| none), 8(A5) = its argument. The next cycle stops the service and posts
| the completion. 0, or -1 for a null block. Frame: D0 -12(A5), D1 -8(A5).
L_11733a:
        LINK    A5,#0
        MOVEM.L D0-D1/A2,-(A7)
        TST.L   D0
        BNE.S   L_11734a
L_117346:
        MOVEQ   #-1,D0
        BRA.S   L_117362
L_11734a:
        MOVEA.L D0,A2
        MOVE.W  #2,(A2)                 | stop requested
        MOVE.L  -8(A5),62(A2)
        MOVEA.L -12(A5),A2
        MOVE.L  8(A5),66(A2)
        MOVEQ   #0,D0
L_117362:
        MOVEM.L -4(A5),A2
        UNLK    A5
        RTS
