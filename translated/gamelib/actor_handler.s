| set_actor_handler: D0 = record, D1 = handler routine, 8(A5) = the value
| handed to it; the record's next behaviour step. D0 comes back as the
| record. Frame: D0 -12(A5).

L_117982:
        LINK    A5,#0
        MOVEM.L D0-D1/A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,26(A2)               | handler
        MOVEA.L -12(A5),A2
        MOVE.L  8(A5),34(A2)            | its value
        MOVEM.L -4(A5),A2
        UNLK    A5
        RTS
