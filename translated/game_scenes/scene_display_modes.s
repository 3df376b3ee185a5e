| scene_display_modes_handler: the trigger handler of the first chained
| scene's second file: the display set-up of full-screen pictures, with D1
| (the table identifier) left as the handler got it.
L_10ded6:
        LINK    A5,#0
        MOVEM.L D0-D1,-(A7)
        MOVE.L  -0x7fd8(A6),D0          | the display
        BSR.W   L_113af4                | setup_display_modes
L_10dee6:
        UNLK    A5
        RTS
