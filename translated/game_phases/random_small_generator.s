| The game's random generator: seed' = seed * 0x04B05731 + 1 in the low
| word only, on the word GameState+6912.

| next_random: D0 = the new seed, 0..65535; N clear, Z for 0, V and C
| clear, X the carry of the 16-bit add. Keeps every register but D0 (D1
| against mul32's high half).
L_108ba2:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVEQ   #0,D4
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6912(A0),D4             | the seed
        MOVE.L  D4,D0
        MOVE.L  #0x04b05731,D1
        JSR     JT_mul32(A6)
L_108bc0:
        ADDQ.W  #1,D0                   | the carry out of the word is lost
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D0,6912(A0)
        ANDI.L  #0xffff,D0
        MOVEM.L -12(A5),D1/D4/A0
        UNLK    A5
        RTS
