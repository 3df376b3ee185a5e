| The routines that end the program: the normal exit through the two
| clean-up routines (empty in this module), an abort through the illegal
| instruction, the immediate exit, and a return with the carry set.

L_11d686:
        LINK    A5,#0                   | never removed
        MOVE.L  D0,D1                   | the status
        BSR.W   L_11d6ac                | exit_cleanup_first
L_11d690:
        BSR.W   L_11d6ae                | exit_cleanup_second
L_11d694:
        BRA.S   L_11d69e

L_11d696:
        LINK    A5,#0
        ILLEGAL

L_11d69c:
        MOVE.L  D0,D1                   | the status
L_11d69e:
        TRAP    #0                      | does not come back
        .word   0x0006                  | F$Exit
        NOP                             | never executed
        NOP

| The module's trap handler returns through here: its caller sees the
| carry set.
L_11d6a6:
        ORI.B   #1,CCR
        RTS

L_11d6ac:
        RTS

L_11d6ae:
        RTS
