| Hand-written test routines (not game code): a routine rebuilt from a
| description, whose blocks add the module's own instruction counts, calling
| a routine that is a single RTS. Loaded at 0x101800.
        .text
L_101800:                               | rebuilt caller
        move.w  #1,%d0
        bsr.s   L_101880
L_101806:
        addq.l  #1,%d0
        rts

        .org    0x80
L_101880:                               | leaf: a single RTS
        rts
