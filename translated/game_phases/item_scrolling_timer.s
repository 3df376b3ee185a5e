| restore_timer_signal_handler: gives the timer service's signal back to
| the service's own handler (the long at data+0x1948, with the service's
| control block as argument, posted) when the item screen closes; while
| the screen was open its alarms drove the scrolling's repeat. D0 = what
| the signal library answers. Keeps D1, A0.
L_109a76:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | posted, not at once
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),-(A7)           | the service's control block
        MOVE.L  -0x66b8(A6),D1          | the service's handler
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0
        MOVE.L  48(A0),D0               | its signal
        JSR     JT_set_signal_group_handler(A6)
L_109a9e:
        ADDQ.L  #8,A7
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS
