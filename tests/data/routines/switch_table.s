| Hand-written test routine (not game code): a switch statement as the
| module's compiler writes it. The low word of D0 (0-3) picks a case through
| the table of word offsets at 0x101a1a; cases 0 and 1 lie before the jump,
| so reaching them closes a loop. Case k adds k + 1 to D1; another index
| leaves D1 as it is. Loaded at 0x101a00.
        .text
L_101a00:
        bra.s   L_101a0a                | the dispatch follows the cases
L_101a02:                               | case 0
        addq.l  #1,%d1
        rts
L_101a06:                               | case 1
        addq.l  #2,%d1
        rts
L_101a0a:
        cmpi.w  #3,%d0
        bhi.s   L_101a26
L_101a10:
        add.w   %d0,%d0
        move.w  L_101a1a-.-2(%pc,%d0.w),%d0
        jmp     L_101a1a-.-2(%pc,%d0.w)
L_101a1a:
        .word   L_101a02-L_101a1a, L_101a06-L_101a1a, L_101a22-L_101a1a, L_101a26-L_101a1a
L_101a22:                               | case 2
        addq.l  #3,%d1
        rts
L_101a26:                               | case 3, and any other index
        rts
