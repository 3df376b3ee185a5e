| Hand-written test routines (not game code): a chain outer -> middle -> inner.
| Loaded at 0x101100. With D0 = 0 the inner routine makes system call 0x42;
| otherwise it replaces its return address with the landing routine's start.
        .text
L_101100:                               | outer
        moveq   #0,%d6
        bsr.w   L_101200
L_101106:
        moveq   #1,%d6
        rts

        .org    0x100
L_101200:                               | middle
        addq.l  #1,%d5
        bsr.w   L_101300
L_101206:
        addq.l  #1,%d4
        rts

        .org    0x200
L_101300:                               | inner
        tst.l   %d0
        bne.s   L_10130a
L_101304:
        trap    #0
        .word   0x0042
L_101308:
        rts
L_10130a:
        move.l  #0x101400,(%a7)
        rts

        .org    0x300
L_101400:                               | landing
        moveq   #7,%d7
        rts
