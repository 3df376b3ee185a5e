| Hand-written test routine (not game code) at the hooked address 0x110e5a:
| subtracts D5.w from the word at 34(A2), tests the word and returns.
        .text
L_110e5a:
        sub.w   %d5,34(%a2)
        tst.w   34(%a2)
        rts
