| Hand-written benchmark loop (not game code): a memory copy, a compare loop,
| branches, a subroutine call and a few shifts. D7 outer passes; the loop ends
| at system call 0x77. Position-independent apart from its two data blocks at
| 0x300000 (source) and 0x310000 (copy). Translated at 0x103000 by the
| translator (mixed_loop_generated.cpp in the build tree).
        .text

L_103000:                               | outer
        lea     0x300000,%a0
        lea     0x310000,%a1
        moveq   #31,%d0
L_10300e:                               | copy
        move.l  (%a0)+,(%a1)+
        dbf     %d0,L_10300e
L_103014:
        lea     0x300000,%a0
        lea     0x310000,%a1
        moveq   #31,%d0
L_103022:                               | compare
        cmpm.l  (%a0)+,(%a1)+
        bne.s   L_10302a
L_103026:
        dbf     %d0,L_103022
L_10302a:                               | differ
        move.l  %d6,%d1
        bsr.s   L_10303a
L_10302e:
        add.l   %d1,%d5
        addq.l  #1,%d6
        subq.l  #1,%d7
        bne.s   L_103000
L_103036:
        trap    #0
        .word   0x0077

L_10303a:                               | mix
        lsl.l   #3,%d1
        asr.w   #1,%d1
        eor.l   %d6,%d1
        tst.w   %d1
        beq.s   L_103046
L_103044:
        addq.w  #1,%d1
L_103046:
        rts
