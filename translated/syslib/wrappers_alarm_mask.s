| Alarm, coloured-memory and signal-mask wrappers: the F$Alarm functions,
| memory of a colour, a module load and a data module in a colour, and the
| signal mask. Each has a frame and ending of its own; on failure errno :=
| D1 and D0 = -1, with D1 restored where the frame saved it.
|
| The block of the last coloured request lives at -0x749e(A6).

L_11d556:
        LINK    A5,#0
        MOVE.L  D1,-(A7)
        MOVEQ   #0,D1                   | delete
L_11d55e:
        TRAP    #0                      | D0 = the alarm, 0 for all
        .word   0x0056                  | F$Alarm
L_11d562:
        BCS.S   L_11d56c
L_11d564:
        MOVEQ   #0,D0
L_11d566:
        MOVE.L  (A7)+,D1
        UNLK    A5
        RTS
L_11d56c:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11d566

| Setting an alarm: (signal, time[, date]); the result is the alarm's id.
L_11d574:
        LINK    A5,#0
        MOVEM.L D1/D2/D3/D4,-(A7)
        MOVE.L  D1,D3                   | time
        MOVEQ   #1,D1                   | set
L_11d580:
        MOVE.W  D0,D2                   | signal
        MOVEQ   #0,D0
L_11d584:
        TRAP    #0
        .word   0x0056                  | F$Alarm
L_11d588:
        BCC.S   L_11d590
L_11d58a:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
L_11d590:
        MOVEM.L (A7)+,D1/D2/D3/D4
        UNLK    A5
        RTS

L_11d598:
        LINK    A5,#0
        MOVEM.L D1/D2/D3/D4,-(A7)
        MOVE.L  D1,D3
        MOVEQ   #2,D1                   | cycle
        BRA.S   L_11d580

L_11d5a6:
        LINK    A5,#0
        MOVEM.L D1/D2/D3/D4,-(A7)
        MOVE.L  D1,D3
        MOVE.W  #3,D1                   | at a date
L_11d5b4:
        MOVE.L  8(A5),D4                | date
        BRA.S   L_11d580

L_11d5ba:
        LINK    A5,#0
        MOVEM.L D1/D2/D3/D4,-(A7)
        MOVE.L  D1,D3
        MOVE.W  #4,D1                   | at a Julian date
        BRA.S   L_11d5b4

L_11d5ca:
        LINK    A5,#0
        MOVEM.L D1/A2,-(A7)
L_11d5d2:
        TRAP    #0                      | D0 = size, D1 = colour
        .word   0x005c                  | F$SRqCMem
L_11d5d6:
        BCS.S   L_11d5e6
L_11d5d8:
        MOVE.L  A2,-0x749e(A6)
        MOVE.L  A2,D0                   | the block
L_11d5de:
        MOVEM.L (A7)+,D1/A2
        UNLK    A5
        RTS
L_11d5e6:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11d5de

L_11d5ee:
        LINK    A5,#0
        MOVEM.L D1/A0/A1/A2,-(A7)
        MOVEA.L D0,A0                   | name
        MOVE.B  D1,D0                   | mode,
        ORI.B   #0x80,D0                | in a colour
        MOVE.L  8(A5),D1                | colour
L_11d602:
        TRAP    #0
        .word   0x0001                  | F$Load
L_11d606:
        BCS.S   L_11d612
L_11d608:
        MOVE.L  A2,D0                   | the module's header
L_11d60a:
        MOVEM.L (A7)+,D1/A0/A1/A2
        UNLK    A5
        RTS
L_11d612:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11d60a

L_11d61a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEM.L D3/D4/A1/A2,-(A7)
        MOVE.L  12(A5),D2               | permissions,
        BSET    #15,D2                  | with a colour
        MOVE.L  16(A5),D3               | type and language
        MOVE.L  20(A5),D4               | colour
        MOVEA.L D0,A0                   | name
        MOVE.L  D1,D0                   | size
        MOVE.L  8(A5),D1                | attributes and revision
L_11d63e:
        TRAP    #0
        .word   0x0025                  | F$DatMod
L_11d642:
        BCS.S   L_11d646
L_11d644:
        MOVE.L  A2,D0                   | the module
L_11d646:
        MOVEM.L (A7)+,D3/D4/A1/A2
        BRA.W   L_11d66e

| Level 1 masks one level more, -1 one less, 0 clears the mask.
L_11d64e:
        LINK    A5,#0
        MOVE.L  D1,-(A7)
        MOVE.L  D0,D1                   | level
        MOVEQ   #0,D0
L_11d658:
        TRAP    #0
        .word   0x0057                  | F$SigMask
L_11d65c:
        BCS.S   L_11d666
L_11d65e:
        MOVEQ   #0,D0
L_11d660:
        MOVE.L  (A7)+,D1
        UNLK    A5
        RTS
L_11d666:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11d660
