| Event wrappers: F$Event (0x53) with the sub-function in D1. Four groups,
| each with a frame and ending of its own; later members branch back to the
| TRAP of their group's first member. On failure errno := D1 and D0 = -1.

| Group 1: create and info; D1 comes back as the kernel left it.
L_11d0e2:
        LINK    A5,#0
        MOVEM.L D2/D3/A0,-(A7)
        MOVE.L  D1,D2                   | wait increment
        MOVE.L  8(A5),D3                | signal increment
        MOVEA.L 12(A5),A0               | name
        MOVEQ   #2,D1                   | Ev$Creat
L_11d0f6:
        TRAP    #0
        .word   0x0053                  | F$Event
L_11d0fa:
        BCC.S   L_11d102
L_11d0fc:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
L_11d102:
        MOVEM.L -12(A5),D2/D3/A0
        UNLK    A5
        RTS

| Group 2: link, unlink and delete; D1 is restored.
L_11d10c:
        LINK    A5,#0
        MOVEM.L D1/D2/D3/A0,-(A7)
        MOVEA.L D0,A0                   | name
        MOVEQ   #0,D1                   | Ev$Link
L_11d118:
        TRAP    #0
        .word   0x0053                  | F$Event
L_11d11c:
        BCC.S   L_11d124
L_11d11e:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
L_11d124:
        MOVEM.L -16(A5),D1/D2/D3/A0
        UNLK    A5
        RTS

L_11d12e:
        LINK    A5,#0
        MOVEM.L D1/D2/D3/A0,-(A7)
        MOVEQ   #1,D1                   | Ev$UnLnk
        BRA.S   L_11d118

L_11d13a:
        LINK    A5,#0
        MOVEM.L D1/D2/D3/A0,-(A7)
        MOVEA.L D0,A0                   | name
        MOVEQ   #3,D1                   | Ev$Delet
        BRA.S   L_11d118

L_11d148:
        LINK    A5,#0
        MOVEM.L D2/D3/A0,-(A7)
        MOVEA.L D1,A0                   | buffer
        MOVEQ   #7,D1                   | Ev$Info
        BRA.S   L_11d0f6

| Group 3: the result is the kernel's D1, -1 in D0 and D1 on failure.
L_11d156:
        LINK    A5,#0
        ORI.W   #8,D1                   | Ev$Signl; bit 15 of the flags: all waiters
L_11d15e:
        TRAP    #0
        .word   0x0053                  | F$Event
L_11d162:
        BCC.S   L_11d16a
L_11d164:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D1
L_11d16a:
        MOVE.L  D1,D0
        UNLK    A5
        RTS

L_11d170:
        LINK    A5,#0
        MOVE.L  D1,-(A7)
        MOVEQ   #6,D1                   | Ev$Read
L_11d178:
        TRAP    #0
        .word   0x0053                  | F$Event
L_11d17c:
        BCC.S   L_11d184
L_11d17e:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D1
L_11d184:
        MOVE.L  D1,D0                   | the event's value
        MOVE.L  -4(A5),D1
        UNLK    A5
        RTS

L_11d18e:
        LINK    A5,#0
        MOVE.L  D2,-(A7)
        MOVEQ   #9,D2                   | Ev$Pulse
        BRA.S   L_11d1aa

L_11d198:
        LINK    A5,#0
        MOVE.L  D2,-(A7)
        MOVEQ   #10,D2                  | Ev$Set
        BRA.S   L_11d1aa

L_11d1a2:
        LINK    A5,#0
        MOVE.L  D2,-(A7)
        MOVEQ   #11,D2                  | Ev$SetR
L_11d1aa:
        EXG     D1,D2                   | D2 = the value, D1 = the sub-function
        OR.W    14(A7),D1               | the flags: the third argument's low word
L_11d1b0:
        TRAP    #0
        .word   0x0053                  | F$Event
L_11d1b4:
        BCC.S   L_11d1bc
L_11d1b6:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D1
L_11d1bc:
        MOVE.L  D1,D0
        MOVE.L  -4(A5),D2
        UNLK    A5
        RTS

| Group 4: wait for the value to lie in [minimum, maximum].
L_11d1c6:
        LINK    A5,#0
        MOVEM.L D2/D3,-(A7)
        MOVEQ   #4,D2                   | Ev$Wait
L_11d1d0:
        EXG     D1,D2                   | D2 = minimum, D1 = the sub-function
        MOVE.L  8(A5),D3                | maximum
L_11d1d6:
        TRAP    #0
        .word   0x0053                  | F$Event
L_11d1da:
        BCC.S   L_11d1e2
L_11d1dc:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D1
L_11d1e2:
        MOVE.L  D1,D0                   | the event's value
        MOVEM.L -8(A5),D2/D3
        UNLK    A5
        RTS

L_11d1ee:
        LINK    A5,#0
        MOVEM.L D2/D3,-(A7)
        MOVEQ   #5,D2                   | Ev$WaitR
        BRA.S   L_11d1d0
