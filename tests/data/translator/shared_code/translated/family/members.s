| A family of routines in one unit whose members share a TRAP and end in a
| tail of another unit; the first member falls into the code its sibling
| branches back to.
L_2000:
        MOVEQ   #1,D1
L_2002:
        MOVEQ   #2,D2                   | also where second_member comes in
L_2004:
        TRAP    #0
        .word   0x0042
L_2008:
        BRA.W   L_3000

L_200c:
        MOVEQ   #5,D1
        BRA.S   L_2002

L_2010:
        BSR.W   L_2020                  | a routine of one RTS, called in line
L_2014:
        ORI.B   #0x11,CCR               | X and C set, the others kept
L_2018:
        TRAP    #0                      | F$Exit: nothing runs after it
        .word   0x0006
        NOP                             | never runs
        NOP

L_2020:
        RTS
