| Hand-written test routine (not game code) for declared changes: D0 = D1 + 1,
| doubled when D2 is not zero, plus 3. Loaded at 0x101900.
        .text
L_101900:
        move.l  %d1,%d0
        addq.l  #1,%d0
        tst.l   %d2
        beq.s   L_10190a
        add.l   %d0,%d0
L_10190a:
        addq.l  #3,%d0
        rts
