| The game's deferred-call queue and its loop, and the exit hooks.
|
| A deferred call is a 12-byte slot {tag, routine, argument} of a ring in
| coloured memory; the routine runs with D0 = tag and D1 = argument. The
| queue's control data lies in the data area below A6:
|   -0x6a70 w  overflow reported        -0x6a5a w  high-water mark
|   -0x6a6e l  exit-hook list head      -0x6a58 l  overflow hook
|   -0x6a6a w  capacity (slots)         -0x6a54 l  pending completion routine
|   -0x6a68 w  memory type              -0x6a50 l  pending completion argument
|   -0x6a66 l  tail                     -0x6a4c l  the ring
|   -0x6a62 l  head                     -0x6a48 w  busy
|   -0x6a5e l  count                    -0x6a46    the event's name
| and the event id at -0x793e, errno at -0x7ff4. Every posted call signals
| the event once; the loop waits on it, so the process sleeps while the
| queue is empty and wakes for each post, also one made from a signal.
|
| Each routine makes a frame on A5 and saves D0 and D1 with the registers
| it changes, but restores only the others: D0 carries the result.

| run_deferred_calls: the game's main loop; never returns. A2 points at
| the control data throughout.
L_11a47e:
        LINK    A5,#0
        MOVEM.L D0/D1/A0/A2/A3,-(A7)
        LEA     -0x6a6a(A6),A2
L_11a48a:
        MOVE.L  -0x793e(A6),D0          | the event
        BSR.W   L_11d170                | sys_ev_read
L_11a492:
        TST.L   D0
        BNE.S   L_11a4be                | calls are waiting: take them first
L_11a496:
        TST.L   0x16(A2)                | a pending completion?
        BEQ.S   L_11a4be
L_11a49c:
        MOVE.W  #1,0x22(A2)             | busy
        MOVE.L  0x1a(A2),-(A7)          | its argument
        MOVE.L  0x16(A2),D1             | its routine
        MOVE.L  #0xfd020000,D0          | the completion tag
        BSR.W   L_11a8aa                | enqueue_deferred_call
L_11a4b4:
        ADDQ.L  #4,A7
        CLR.L   0x16(A2)
        CLR.W   0x22(A2)
L_11a4be:
        MOVEA.W -0x6a6a(A6),A0          | at most the capacity,
        MOVE.L  A0,-(A7)
        MOVEQ   #1,D1                   | at least one call
        MOVE.L  -0x793e(A6),D0
        BSR.W   L_11d1c6                | sys_ev_wait
L_11a4ce:
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.S   L_11a4be
L_11a4d4:
        MOVE.W  0x10(A2),D0             | the high-water mark
        EXT.L   D0
        CMP.L   0xc(A2),D0
        BGT.S   L_11a504                | below it
L_11a4e0:
        TST.W   -6(A2)                  | reported already
        BNE.S   L_11a508
L_11a4e6:
        TST.L   0x12(A2)                | no overflow hook
        BEQ.S   L_11a508
L_11a4ec:
        MOVE.W  #1,-6(A2)
        MOVE.L  0xc(A2),D1              | the backlog
        MOVE.L  #0xfd010000,D0          | the overflow tag
        MOVEA.L 0x12(A2),A0
        JSR     (A0)
L_11a502:
        BRA.S   L_11a508
L_11a504:
        CLR.W   -6(A2)                  | armed again
L_11a508:
        MOVE.W  #1,0x22(A2)             | busy while the head moves
        MOVE.L  8(A2),D0
        MOVEQ   #12,D1
        BSR.W   L_11ca40                | mul32
L_11a518:
        MOVEA.L 0x1e(A2),A3
        ADDA.L  D0,A3                   | the head slot
        SUBQ.L  #1,0xc(A2)
        ADDQ.L  #1,8(A2)
        MOVE.W  -0x6a6a(A6),D0
        EXT.L   D0
        CMP.L   8(A2),D0
        BGT.S   L_11a536
L_11a532:
        CLR.L   8(A2)                   | the head wraps
L_11a536:
        CLR.W   0x22(A2)
        MOVE.L  8(A3),D1                | argument
        MOVE.L  (A3),D0                 | tag
        MOVEA.L 4(A3),A0                | routine
        JSR     (A0)
L_11a546:
        BRA.W   L_11a48a
        MOVEM.L -12(A5),A0/A2/A3        | never reached
        UNLK    A5
        RTS

| start_deferred_call_loop: makes the ring and the event, calls the start
| routine (D0; D1 and the stacked argument go to it in D0 and D1) and runs
| the loop. -1 when the ring or the event cannot be had; a start routine
| that fails ends the program with errno as the status.
L_11a554:
        LINK    A5,#0
        MOVEM.L D0/D1/A0,-(A7)
        MOVEA.W -0x6a68(A6),A0          | the memory type
        MOVE.L  A0,D1
        MOVEQ   #12,D0
        MULS.W  -0x6a6a(A6),D0          | capacity slots of 12 bytes
        BSR.W   L_11aa4e                | alloc_coloured_memory
L_11a56c:
        MOVE.L  D0,-0x6a4c(A6)
        TST.L   -0x6a4c(A6)
        BNE.S   L_11a580
L_11a576:
        MOVE.L  #0x2aed,-0x7ff4(A6)     | errno: no memory
        BRA.S   L_11a5dc
L_11a580:
        BSR.W   L_11d4f6                | sys_f_id
L_11a584:
        MOVE.L  D0,-(A7)                | the process id
        LEA     L_11a612(PC),A0
        MOVE.L  A0,D1
        LEA     -0x6a42(A6),A0
        MOVE.L  A0,D0
        BSR.W   L_114b7a                | stack_check_stub_114b7a: changes nothing
L_11a596:
        LEA     -0x6a46(A6),A0          | the event's name,
        MOVE.L  A0,(A7)
        PEA     1.W                     | signal increment 1,
        MOVEQ   #-1,D1                  | wait increment -1,
        MOVEQ   #0,D0                   | value 0
        BSR.W   L_11d0e2                | sys_ev_creat
L_11a5a8:
        ADDQ.L  #8,A7
        MOVE.L  D0,-0x793e(A6)
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_11a5e0
L_11a5b4:
        LEA     -0x6a46(A6),A0          | it exists: link it
        MOVE.L  A0,D0
        BSR.W   L_11d10c                | sys_ev_link
L_11a5be:
        MOVE.L  D0,-0x793e(A6)
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_11a5dc
L_11a5c8:
        CLR.L   -(A7)
        MOVEQ   #0,D1                   | and empty it
        MOVE.L  -0x793e(A6),D0
        BSR.W   L_11d198                | sys_ev_set
L_11a5d4:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_11a5e0
L_11a5dc:
        MOVEQ   #-1,D0
        BRA.S   L_11a608
L_11a5e0:
        MOVEQ   #2,D0
        BSR.W   L_11cf5a                | sys_f_sleep
L_11a5e6:
        TST.L   (A7)                    | the start routine
        BEQ.S   L_11a602
L_11a5ea:
        MOVE.L  8(A5),D1
        MOVE.L  -8(A5),D0
        MOVEA.L (A7),A0
        JSR     (A0)
L_11a5f6:
        TST.L   D0
        BGE.S   L_11a602
L_11a5fa:
        MOVE.L  -0x7ff4(A6),D0          | it failed: errno is the status
        BSR.W   L_11a6ba                | run_exit_hooks_and_exit
L_11a602:
        BSR.W   L_11a47e                | run_deferred_calls
L_11a606:
        MOVEQ   #0,D0
L_11a608:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
| A text of the program module's data lies here (up to 0x11a61a); it comes
| from the disc with the module.
L_11a612:
        .skip   8

| add_exit_hook: D0 the routine, D1 its argument; 0, or -1 with errno.
L_11a61a:
        LINK    A5,#0
        MOVEM.L D0/D1/A0/A2/A3/A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVEA.W -0x6a68(A6),A0          | the queue's memory type
        MOVE.L  A0,D1
        MOVEQ   #12,D0
        BSR.W   L_11aa4e                | alloc_coloured_memory
L_11a632:
        MOVEA.L D0,A4                   | the node
        MOVE.L  A4,D0
        BNE.S   L_11a642
L_11a638:
        MOVE.L  #0x2aed,-0x7ff4(A6)     | errno: no memory
        BRA.S   L_11a670
L_11a642:
        MOVE.L  A2,D0
        BNE.S   L_11a650
L_11a646:
        MOVE.L  #0x2a01,-0x7ff4(A6)     | errno: no routine
        BRA.S   L_11a670
L_11a650:
        MOVE.L  A2,4(A4)
        MOVE.L  A3,8(A4)
        MOVEQ   #1,D0
        BSR.W   L_11d64e                | sys_f_sigmask: mask
L_11a65e:
        MOVE.L  -0x6a6e(A6),(A4)        | in front of the list
        MOVE.L  A4,-0x6a6e(A6)
        MOVEQ   #-1,D0
        BSR.W   L_11d64e                | sys_f_sigmask: unmask
L_11a66c:
        MOVEQ   #0,D0
        BRA.S   L_11a672
L_11a670:
        MOVEQ   #-1,D0
L_11a672:
        MOVEM.L -16(A5),A0/A2/A3/A4
        UNLK    A5
        RTS

| remove_exit_hook: withdraws the latest hook; what freeing its node gives,
| or -1 with errno 0x2a01 when there is none.
L_11a67c:
        LINK    A5,#0
        MOVEM.L D0/D1/A2,-(A7)
        MOVEA.L -0x6a6e(A6),A2
        MOVE.L  A2,D0
        BEQ.S   L_11a6a6
L_11a68c:
        MOVEQ   #1,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_11a692:
        MOVE.L  (A2),-0x6a6e(A6)
        MOVEQ   #-1,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_11a69c:
        MOVE.L  A2,D1
        MOVEQ   #12,D0
        BSR.W   L_11aa7a                | free_coloured_memory
L_11a6a4:
        BRA.S   L_11a6b0
L_11a6a6:
        MOVE.L  #0x2a01,-0x7ff4(A6)     | errno: the list is empty
        MOVEQ   #-1,D0
L_11a6b0:
        MOVEM.L -8(A5),D1/A2
        UNLK    A5
        RTS

| run_exit_hooks_and_exit: D0 the status. Runs the hooks from the latest to
| the oldest (hooks added meanwhile in a further turn), releases the
| queue's event from every link and ends the process. 32 bytes below the
| saved registers take the event's information.
L_11a6ba:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/A0/A2/A3,-(A7)
        LEA     -32(A7),A7
        MOVE.L  D0,D4                   | the status
        BRA.S   L_11a6fc
L_11a6ca:
        MOVEQ   #1,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_11a6d0:
        MOVEA.L -0x6a6e(A6),A2          | take the whole list
        CLR.L   -0x6a6e(A6)
        MOVEQ   #-1,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_11a6de:
        BRA.S   L_11a6f8
L_11a6e0:
        MOVE.L  D4,D0
        MOVE.L  8(A2),D1
        MOVEA.L 4(A2),A0
        JSR     (A0)
L_11a6ec:
        MOVEA.L (A2),A3
        MOVE.L  A2,D1
        MOVEQ   #12,D0
        BSR.W   L_11aa7a                | free_coloured_memory
L_11a6f6:
        MOVEA.L A3,A2
L_11a6f8:
        MOVE.L  A2,D0
        BNE.S   L_11a6e0
L_11a6fc:
        TST.L   -0x6a6e(A6)
        BNE.S   L_11a6ca
L_11a702:
        MOVEA.L A7,A0
        MOVE.L  A0,D1
        MOVE.L  -0x793e(A6),D0
        ANDI.L  #0xffff,D0              | the event's own table index
        BSR.W   L_11d148                | sys_ev_info
L_11a714:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_11a73c
L_11a71a:
        MOVEQ   #0,D5
        BRA.S   L_11a728
L_11a71e:
        MOVE.L  -0x793e(A6),D0
        BSR.W   L_11d12e                | sys_ev_unlnk
L_11a726:
        ADDQ.L  #1,D5
L_11a728:
        MOVEQ   #0,D0
        MOVE.W  22(A7),D0               | its link count
        CMP.L   D5,D0
        BGT.S   L_11a71e
L_11a732:
        LEA     -0x6a46(A6),A0
        MOVE.L  A0,D0
        BSR.W   L_11d13a                | sys_ev_delet
L_11a73c:
        MOVE.L  D4,D0
        BSR.W   L_11d686                | program_exit
L_11a742:
        LEA     32(A7),A7
        MOVEM.L -20(A5),D4/D5/A0/A2/A3
        UNLK    A5
        RTS

| empty_service_routine
L_11a750:
        LINK    A5,#0
        MOVEM.L D0,-(A7)
        UNLK    A5
        RTS

| configure_deferred_calls: D0 capacity, D1 memory type, then the
| high-water mark and the overflow hook (0: the hook stays) on the stack.
L_11a75c:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/D6/A2,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D1,D5
        MOVE.L  8(A5),D6
        MOVEA.L 12(A5),A2
        MOVE.W  D4,-0x6a6a(A6)
        MOVE.W  D5,-0x6a68(A6)
        MOVE.W  D6,-0x6a5a(A6)
        MOVE.L  A2,D0
        BEQ.S   L_11a784
L_11a780:
        MOVE.L  A2,-0x6a58(A6)
L_11a784:
        MOVEM.L -16(A5),D4/D5/D6/A2
        UNLK    A5
        RTS

| deferred_call_count
L_11a78e:
        LINK    A5,#0
        MOVEM.L D0,-(A7)
        MOVE.L  -0x6a5e(A6),D0
        UNLK    A5
        RTS

| deferred_calls_size: D0 slots; their bytes with the control data's 38.
L_11a79e:
        LINK    A5,#0
        MOVEM.L D0/D1,-(A7)
        MOVE.L  (A7),D0
        MOVEQ   #12,D1
        BSR.W   L_11ca40                | mul32
L_11a7ae:
        MOVEQ   #38,D1
        ADD.L   D1,D0
        MOVEM.L -4(A5),D1
        UNLK    A5
        RTS

| post_deferred_call: D0 tag, D1 routine, the argument on the stack. 0, or
| -1 with errno 0x3501 (no routine) or 0x3500 (the queue is full).
L_11a7bc:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/A2/A3,-(A7)
        MOVE.L  D0,D4
        MOVEA.L D1,A2
        MOVEA.L 8(A5),A3
        MOVE.L  A2,D0
        BNE.S   L_11a7da
L_11a7d0:
        MOVE.L  #0x3501,-0x7ff4(A6)     | errno: no routine
        BRA.S   L_11a806
L_11a7da:
        MOVEQ   #1,D0
        BSR.W   L_11d64e                | sys_f_sigmask: no signal meanwhile
L_11a7e0:
        MOVE.W  #1,-0x6a48(A6)
        MOVE.L  A3,-(A7)
        MOVE.L  A2,D1
        MOVE.L  D4,D0
        BSR.W   L_11a8aa                | enqueue_deferred_call
L_11a7f0:
        ADDQ.L  #4,A7
        MOVE.L  D0,D5
        CLR.W   -0x6a48(A6)
        MOVEQ   #-1,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_11a7fe:
        TST.L   D5
        BEQ.S   L_11a80a
L_11a802:
        MOVE.L  D5,-0x7ff4(A6)          | errno: the queue is full
L_11a806:
        MOVEQ   #-1,D0
        BRA.S   L_11a80c
L_11a80a:
        MOVEQ   #0,D0
L_11a80c:
        MOVEM.L -16(A5),D4/D5/A2/A3
        UNLK    A5
        RTS

| cancel_deferred_calls: D0 tag mask, D1 a completion routine (0: none),
| its argument on the stack. Mask -1 empties the queue; any other mask
| clears the routine of every slot whose tag holds all its bits. The
| number cancelled; the completion is posted after them.
L_11a816:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/D6/A2/A3,-(A7)
        MOVE.L  D0,D4
        MOVEA.L D1,A2
        MOVEA.L -0x6a4c(A6),A3
        MOVEQ   #0,D5                   | slot index
        MOVEQ   #0,D6                   | cancelled
        MOVEQ   #1,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_11a830:
        MOVE.W  #1,-0x6a48(A6)
        MOVEQ   #-1,D0
        CMP.L   D0,D4
        BNE.S   L_11a874
L_11a83c:
        MOVEQ   #0,D0
        MOVE.L  -0x6a5e(A6),D6          | all of them
        MOVE.L  D0,-0x6a5e(A6)
        MOVE.L  D0,-0x6a62(A6)
        MOVE.L  D0,-0x6a66(A6)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x793e(A6),D0
        BSR.W   L_11d198                | sys_ev_set: nothing waits
L_11a85a:
        ADDQ.L  #4,A7
        BRA.S   L_11a87e
L_11a85e:
        MOVE.L  (A3),D0
        AND.L   D4,D0
        CMP.L   D4,D0
        BNE.S   L_11a86c
L_11a866:
        CLR.L   4(A3)
        ADDQ.L  #1,D6
L_11a86c:
        ADDQ.L  #1,D5
        ADDA.L  #12,A3
L_11a874:
        MOVE.W  -0x6a6a(A6),D0
        EXT.L   D0
        CMP.L   D5,D0
        BGT.S   L_11a85e
L_11a87e:
        CLR.W   -0x6a48(A6)
        MOVEQ   #-1,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_11a888:
        MOVE.L  A2,D0
        BEQ.S   L_11a89e
L_11a88c:
        MOVE.L  8(A5),-(A7)
        MOVE.L  A2,D1
        MOVE.L  #0xfd020000,D0          | the completion tag
        BSR.W   L_11a7bc                | post_deferred_call
L_11a89c:
        ADDQ.L  #4,A7
L_11a89e:
        MOVE.L  D6,D0
        MOVEM.L -20(A5),D4/D5/D6/A2/A3
        UNLK    A5
        RTS

| enqueue_deferred_call: the post itself, without the mask; 0, or 0x3500
| when the queue is full (errno untouched).
L_11a8aa:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/A0/A2/A3/A4,-(A7)
        MOVE.L  D0,D4
        LEA     -0x6a6a(A6),A4
        MOVEA.L D1,A2
        MOVEA.L 8(A5),A3
        MOVE.W  (A4),D0
        EXT.L   D0
        CMP.L   12(A4),D0
        BLE.S   L_11a90e
L_11a8c8:
        MOVE.L  4(A4),D0                | the tail
        MOVEQ   #12,D1
        BSR.W   L_11ca40                | mul32
L_11a8d2:
        MOVE.L  0x1e(A4),D5
        ADD.L   D0,D5
        MOVEA.L D5,A0                   | the tail slot
        MOVE.L  A2,4(A0)
        MOVE.L  A3,8(A0)
        MOVE.L  D4,(A0)
        MOVE.L  12(A4),D0
        ADDQ.L  #1,D0
        MOVE.L  D0,12(A4)
        MOVE.L  4(A4),D0
        ADDQ.L  #1,D0
        MOVE.W  (A4),D1
        EXT.L   D1
        BSR.W   L_11caa2                | mod32s
L_11a8fc:
        MOVE.L  D0,4(A4)
        MOVEQ   #0,D1
        MOVE.L  -0x793e(A6),D0
        BSR.W   L_11d156                | sys_ev_signl: one waiter
L_11a90a:
        MOVEQ   #0,D0
        BRA.S   L_11a914
L_11a90e:
        MOVE.L  #0x3500,D0
L_11a914:
        MOVEM.L -24(A5),D4/D5/A0/A2/A3/A4
        UNLK    A5
        RTS

| post_deferred_call_first: the call goes in front of the oldest one. 0, or
| -1 when the queue is full (errno untouched).
L_11a91e:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/A2/A3/A4,-(A7)
        MOVE.L  D0,D4
        MOVEA.L D1,A2
        MOVEA.L 8(A5),A3
        MOVEQ   #1,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_11a934:
        MOVE.W  #1,-0x6a48(A6)
        MOVE.W  -0x6a6a(A6),D0
        EXT.L   D0
        CMP.L   -0x6a5e(A6),D0
        BLE.S   L_11a98a
L_11a946:
        TST.L   -0x6a62(A6)
        BEQ.S   L_11a952
L_11a94c:
        MOVE.L  -0x6a62(A6),D0
        BRA.S   L_11a958
L_11a952:
        MOVE.W  -0x6a6a(A6),D0
        EXT.L   D0
L_11a958:
        SUBQ.L  #1,D0
        MOVE.L  D0,-0x6a62(A6)
        MOVE.L  -0x6a62(A6),D0
        MOVEQ   #12,D1
        BSR.W   L_11ca40                | mul32
L_11a968:
        MOVEA.L -0x6a4c(A6),A4
        ADDA.L  D0,A4                   | the new head slot
        MOVE.L  A2,4(A4)
        MOVE.L  A3,8(A4)
        MOVE.L  D4,(A4)
        ADDQ.L  #1,-0x6a5e(A6)
        MOVEQ   #0,D1
        MOVE.L  -0x793e(A6),D0
        BSR.W   L_11d156                | sys_ev_signl
L_11a986:
        MOVEQ   #0,D5
        BRA.S   L_11a98c
L_11a98a:
        MOVEQ   #-1,D5
L_11a98c:
        CLR.W   -0x6a48(A6)
        MOVEQ   #-1,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_11a996:
        MOVE.L  D5,D0
        MOVEM.L -20(A5),D4/D5/A2/A3/A4
        UNLK    A5
        RTS
