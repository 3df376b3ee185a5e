| Process, signal and intercept wrappers: send a signal, wait for a child,
| set a priority, start a module as a new process (fork) or in place of
| this one (chain), read and set the ids, and install the signal intercept.
| All keep the wrappers' frame and end in the shared result tail
| (wrappers_result_tail.s), except the intercept entry.
|
| The intercept's handler lives at -0x74a2(A6).

L_11d438:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
L_11d440:
        TRAP    #0                      | D0 = process, D1 = signal
        .word   0x0008                  | F$Send
L_11d444:
        BRA.W   L_11d66e

| Waits for a child; its id is the result, and its exit status goes to the
| long at the address given, when that is not 0.
L_11d448:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | the status address
        MOVEQ   #0,D0
L_11d454:
        TRAP    #0
        .word   0x0004                  | F$Wait
L_11d458:
        BCS.W   L_11d670
L_11d45c:
        MOVE.L  A0,D2
        BEQ.W   L_11d66e
L_11d462:
        CLR.W   (A0)+
        MOVE.W  D1,(A0)                 | the exit status
        BRA.W   L_11d66e

L_11d46a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
L_11d472:
        TRAP    #0                      | D0 = process, D1 = priority
        .word   0x000d                  | F$SPrior
L_11d476:
        BRA.W   L_11d66e

| Starting a process: (name, parameter size, parameter address, type and
| language, D0's upper word, extra memory, priority, path count). The
| selector in D5: bit 0 chains instead of forking, bit 1 takes the path
| count from the eighth argument instead of 3.
L_11d47a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEM.L D3/D4/D5/A1,-(A7)
        MOVEQ   #3,D5
        BRA.S   L_11d4b8

L_11d48a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEM.L D3/D4/D5/A1,-(A7)
        MOVEQ   #1,D5
        BRA.S   L_11d4b8

L_11d49a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEM.L D3/D4/D5/A1,-(A7)
        MOVEQ   #2,D5
        BRA.S   L_11d4b8

L_11d4aa:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEM.L D3/D4/D5/A1,-(A7)
        MOVEQ   #0,D5
L_11d4b8:
        MOVE.L  D1,D2                   | parameter size
        MOVEA.L D0,A0                   | name
        MOVEA.L 8(A5),A1                | parameters
        MOVE.W  18(A5),D0               | D0's upper word
        SWAP    D0
        MOVE.W  14(A5),D0               | type and language
        MOVE.L  20(A5),D1               | extra memory
        MOVEQ   #3,D3                   | paths
        BTST    #1,D5
        BEQ.S   L_11d4da
L_11d4d6:
        MOVE.L  28(A5),D3
L_11d4da:
        MOVE.L  24(A5),D4               | priority
        BTST    #0,D5
        BNE.S   L_11d4ea
L_11d4e4:
        TRAP    #0
        .word   0x0003                  | F$Fork
L_11d4e8:
        BRA.S   L_11d4ee
L_11d4ea:
        TRAP    #0
        .word   0x0005                  | F$Chain
L_11d4ee:
        MOVEM.L (A7)+,D3/D4/D5/A1
        BRA.W   L_11d66e

L_11d4f6:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
L_11d4fe:
        TRAP    #0
        .word   0x000c                  | F$ID
L_11d502:
        BRA.W   L_11d66e

L_11d506:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
L_11d50e:
        TRAP    #0
        .word   0x000c                  | F$ID
L_11d512:
        BCS.W   L_11d670
L_11d516:
        MOVE.L  D1,D0                   | the user id
        BRA.W   L_11d66e

L_11d51c:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D0,D1
L_11d526:
        TRAP    #0
        .word   0x001c                  | F$SUser
L_11d52a:
        BRA.W   L_11d66e

| Installs the handler: the kernel starts sys_intercept_entry on each
| signal, which calls the handler. A handler of 0 removes the intercept.
L_11d52e:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        LEA     L_11d54a(PC),A0
        MOVE.L  D0,-0x74a2(A6)          | the handler
        BNE.S   L_11d542
L_11d540:
        MOVEA.L D0,A0
L_11d542:
        TRAP    #0                      | A6 goes with it as the data pointer
        .word   0x0009                  | F$Icpt
L_11d546:
        BRA.W   L_11d66e

| Entered by the kernel with the signal in D1; the handler gets it in D0
| (and D1), then F$RTE resumes the interrupted code.
L_11d54a:
        MOVE.L  D1,D0
        MOVEA.L -0x74a2(A6),A0
        JSR     (A0)
L_11d552:
        TRAP    #0
        .word   0x001e                  | F$RTE
