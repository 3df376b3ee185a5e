| The end of the program: the exit with a status, and the last sequence
| played before it. GameState is the long at data+0x28, read afresh for
| every access.

| terminate_program: D0 = the exit status. The exit hooks run and the
| process ends; the return is never taken.
L_108bea:
        LINK    A5,#0
        MOVEM.L D0-D1,-(A7)
        MOVE.L  -8(A5),D0
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108bfa:
        MOVEM.L -4(A5),D1
        UNLK    A5
        RTS

| play_final_sequence_and_exit: the last sequence, muted, with the exit
| to follow; once the word GameState+9858 has reached 52 the exit comes
| at once with status 0. Keeps D4, A0 and A2.
L_108c04:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  9858(A0),D4
        CMPI.W  #52,D4
        BGE.W   L_108c58
L_108c1c:
        MOVE.L  #0x80808080,D1          | every channel attenuated
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0             | the audio path
        JSR     JT_drv_sc_atten(A6)
L_108c2e:
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     L_108bea(PC)            | terminate_program afterwards
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        LEA     L_108cd1(PC),A2
        MOVE.L  A2,D0
        BSR.W   L_110b50                | play_scene_110b50
L_108c52:
        LEA     20(A7),A7
        BRA.S   L_108c5e
L_108c58:
        MOVEQ   #0,D1
        MOVEQ   #0,D0
        BSR.S   L_108bea                | terminate_program
L_108c5e:
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS
