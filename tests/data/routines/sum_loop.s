| Hand-written test routine (not game code): sums D1 into D0, D2+1 times.
| Loaded at 0x101000. A two-instruction loop closed by DBF: its budget test
| fires when the deadline has passed.
        .text
L_101000:
        moveq   #0,%d0
L_101002:
        add.l   %d1,%d0
        dbf     %d2,L_101002
L_101008:
        rts
