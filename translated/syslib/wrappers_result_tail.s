| The result tail that the system-call wrappers share. A wrapper joins it
| in one of three ways, with the frame of LINK A5,#0 and
| MOVEM.L D1/D2/A0,-(A7) on the stack:
|   L_11d66e  with the carry of its call: the kernel's D0 on success;
|   L_11d670  on failure: errno := D1, result -1;
|   L_11d678  with the carry of its call: 0 on success.
| The tail has no routine of its own: every wrapper that reaches it carries
| the blocks it can reach, and the dispatch table maps its labels to the
| first wrappers that do (sys_i_getstt_opt and sys_i_getstt_eof).

L_11d66e:
        BCC.S   L_11d67c                | success: D0 unchanged
L_11d670:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11d67c
L_11d678:
        BCS.S   L_11d670
L_11d67a:
        MOVEQ   #0,D0
L_11d67c:
        MOVEM.L -12(A5),D1/D2/A0
        UNLK    A5
        RTS
