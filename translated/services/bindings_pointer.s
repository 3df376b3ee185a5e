| Pointer and graphics-cursor bindings: the pointer (status code 0x59) and
| the graphics cursor (0x52) on the pointer or video path. A position
| travels as one long, x in the upper word and y in the lower: the
| bindings pack it from two arguments with word moves and a swap. A
| failure sets errno (the whole D1) and returns -1, writing nothing
| through the caller's pointers.

| PT_Coord: saves D1, D2 and A0 (12 bytes); D1 is loaded whole, so errno's
| upper word is 0 after a failure. The buttons, y and x go to the three
| longs the arguments point to, in that order.

| drv_pt_coord
L_11b50e:
        MOVEM.L D1/D2/A0,-(A7)
        MOVEQ   #0x59,D1
        MOVE.W  #0,D2                   | PT_Coord
L_11b518:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11b51c:
        BCS.S   L_11b546
L_11b51e:
        .word   0x206f, 0x0000          | MOVEA.L 0(A7),A0: the buttons address (the saved D1)
        CLR.L   (A0)
        MOVE.W  D0,2(A0)                | the button word, zero-extended
        MOVE.W  D1,D0
        EXT.L   D0                      | y
        MOVEA.L 20(A7),A0
        MOVE.L  D0,(A0)
        SWAP    D1
        EXT.L   D1                      | x
        MOVEA.L 16(A7),A0
        CLR.L   (A0)
        MOVE.L  D1,(A0)
        MOVEQ   #0,D0
L_11b540:
        MOVEM.L (A7)+,D1/D2/A0
        RTS
L_11b546:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11b540

| PT group (I$SetStt 0x59): saves D1-D3 (12 bytes).

| drv_pt_pos
L_11b54e:
        MOVEM.L D1-D3,-(A7)
        MOVEQ   #3,D2                   | PT_Pos
L_11b554:
        MOVE.W  D1,D3                   | x
        SWAP    D3
        MOVE.W  18(A7),D3               | y
        MOVE.W  #0x59,D1
L_11b560:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b564:
        BCS.S   L_11b56e
L_11b566:
        MOVEQ   #0,D0
L_11b568:
        MOVEM.L (A7)+,D1-D3
        RTS
L_11b56e:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_11b568

| drv_pt_function4
L_11b576:
        MOVEM.L D1-D3,-(A7)
        MOVEQ   #4,D2
        BRA.S   L_11b554

| GC group (I$SetStt 0x52): saves D1-D3 (12 bytes). Its shared code lies in
| the ranges of drv_gc_pos and drv_gc_colour; its labels belong to
| drv_gc_blink, the first routine that reaches it.

| drv_gc_blink
L_11b57e:
        MOVEM.L D1-D3,-(A7)
        MOVEQ   #6,D2
        BRA.S   L_11b58c

| drv_gc_pos
L_11b586:
        MOVEM.L D1-D3,-(A7)
        MOVEQ   #0,D2                   | position
L_11b58c:
        MOVE.W  D1,D3                   | x
        SWAP    D3
        MOVE.W  18(A7),D3               | y
        BRA.S   L_11b5ae

| drv_gc_show
L_11b596:
        MOVEM.L D1-D3,-(A7)
        MOVEQ   #1,D2                   | D3 stays the caller's
        BRA.S   L_11b5ae

| drv_gc_hide
L_11b59e:
        MOVEM.L D1-D3,-(A7)
        MOVEQ   #2,D2
        BRA.S   L_11b5ae

| drv_gc_colour
L_11b5a6:
        MOVEM.L D1-D3,-(A7)
        MOVE.L  D1,D3                   | the colour word, whole
        MOVEQ   #4,D2
L_11b5ae:
        MOVE.W  #0x52,D1
L_11b5b2:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b5b6:
        BCS.S   L_11b5c0
L_11b5b8:
        MOVEQ   #0,D0
L_11b5ba:
        MOVEM.L (A7)+,D1-D3
        RTS
L_11b5c0:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_11b5ba

| The cursor's pattern: saves D1-D5 and A0 (24 bytes); stacked k at
| 24+4k(A7).

| drv_gc_pattern
L_11b5c8:
        MOVEM.L D1-D5/A0,-(A7)
        MOVE.W  D1,D3                   | hot spot x
        SWAP    D3
        MOVE.W  30(A7),D3               | hot spot y
        MOVE.W  34(A7),D4               | width
        SWAP    D4
        MOVE.W  38(A7),D4               | lines
        MOVE.W  42(A7),D5               | resolution
        MOVEA.L 44(A7),A0               | the pattern rows
        MOVEQ   #3,D2
        MOVE.W  #0x52,D1
L_11b5ec:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b5f0:
        BCS.S   L_11b5fa
L_11b5f2:
        MOVEQ   #0,D0
L_11b5f4:
        MOVEM.L (A7)+,D1-D5/A0
        RTS
L_11b5fa:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_11b5f4

| drv_gc_origin
L_11b602:
        MOVEM.L D1-D3,-(A7)
        MOVE.L  D1,D3
        MOVEQ   #5,D2
        BRA.S   L_11b5ae
