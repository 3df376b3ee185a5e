| The start-up code's set-up of the three standard stream records of the
| data area (28 bytes apart): each gets its mode word and its path word.

L_11c1b4:
        LINK    A5,#0
        MOVE.L  D0,-(A7)
        MOVE.W  #0x41,-0x782a(A6)       | input: read
        MOVE.W  #0,-0x7828(A6)          | path 0
        MOVE.W  #0x02,-0x780e(A6)       | output: write
        MOVE.W  #1,-0x780c(A6)          | path 1
        MOVE.W  #0x02,-0x77f2(A6)       | error: write
        MOVE.W  #2,-0x77f0(A6)          | path 2
        UNLK    A5
        RTS
