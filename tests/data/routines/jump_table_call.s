| Hand-written test routines (not game code). Loaded at 0x101500.
| The caller reaches the callee through a jump-table slot at A6-0x7000
| (with A6 = 0x148000 the slot is at 0x141000: jmp 0x101600); the computed
| caller calls whatever A0 points at.
        .text
L_101500:                               | jump-table caller
        jsr     -28672(%a6)
L_101504:
        addq.l  #1,%d0
        rts

        .org    0x100
L_101600:                               | callee
        moveq   #40,%d0
        rts

        .org    0x200
L_101700:                               | computed caller
        jsr     (%a0)
L_101702:
        addq.l  #1,%d0
        rts
