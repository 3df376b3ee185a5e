| The driver subroutine module on the video path: install it by name, ask
| it for its identifying value (function 0x4212 under status code 0x51)
| and start its cursor and pointer functions (0x4200 under 0x52, 0x4202
| under 0x59). The kernel hands the functions 0x4200-0x4213 of video and
| pointer paths to the installed module, which answers in the registers.

| Cursor and pointer functions: saves D2 and D3; D1 is not restored.

| subroutine_module_setstat_a
L_11a9a2:
        MOVEM.L D2/D3,-(A7)
        MOVE.L  D0,D3                   | the path, for the second call
        .word   0x223c, 0x0000, 0x0052  | MOVE.L #0x52,D1: the long form
        MOVE.L  #0x4200,D2
L_11a9b4:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11a9b8:
        BCS.S   L_11a9d6                | a failed first call ends it
L_11a9ba:
        MOVE.L  D3,D0
        .word   0x223c, 0x0000, 0x0059  | MOVE.L #0x59,D1: the long form
        MOVE.L  #0x4202,D2
L_11a9c8:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11a9cc:
        BCS.S   L_11a9d6
L_11a9ce:
        MOVEQ   #0,D0
L_11a9d0:
        MOVEM.L (A7)+,D2/D3
        RTS
L_11a9d6:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11a9d0

| The module's value: the upper word of D0 after the call, whether the
| call failed or not. Saves only D2; errno is never set.

| subroutine_module_setstat_b
L_11a9de:
        MOVEM.L D2,-(A7)
        MOVEQ   #0,D1
        MOVE.W  #0x51,D1
        MOVE.W  #0x4212,D2
L_11a9ec:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11a9f0:
        CLR.W   D0
        SWAP    D0                      | D0's upper word, zero-extended
        MOVEM.L (A7)+,D2
        RTS

| Installs the module named right after this routine and starts it: 0, or
| -1 when the installation or the start fails. A value other than the one
| the game expects (the long at A6-0x6a3c) only leaves 0x2a03 in errno.
| Frame on A5 with D0, D1, D4, D5 and A0 saved below it, D0 lowest.

| install_driver_subroutine_module
L_11a9fa:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/A0,-(A7)
        MOVE.L  D0,D4                   | the path
        LEA     L_11aa44(PC),A0         | the module's name
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        BSR.W   L_11b60c                | drv_install_subroutine_module
L_11aa10:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_11aa34                | not installed: -1
L_11aa16:
        MOVE.L  D4,D0
        BSR.S   L_11a9de                | subroutine_module_setstat_b
L_11aa1a:
        MOVE.L  D0,D5
        CMP.L   -0x6a3c(A6),D0          | the value the game expects
        BEQ.S   L_11aa2a
L_11aa22:
        MOVE.L  #0x2a03,-0x7ff4(A6)     | errno: an unexpected module; go on all the same
L_11aa2a:
        MOVE.L  D4,D0
        BSR.W   L_11a9a2                | subroutine_module_setstat_a
L_11aa30:
        TST.L   D0
        BEQ.S   L_11aa38
L_11aa34:
        MOVEQ   #-1,D0
        BRA.S   L_11aa3a
L_11aa38:
        MOVEQ   #0,D0
L_11aa3a:
        MOVEM.L -16(A5),D1/D4/D5/A0
        UNLK    A5
        RTS
| The module's name follows here in the program module's data (up to
| 0x11aa4e); it comes from the disc with the module.
L_11aa44:
