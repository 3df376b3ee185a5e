| Installing a driver subroutine module on the video path (I$SetStt 0x5a
| with the module's name) and asking the storage device for its free bytes
| (I$GetStt 0x43). A failure sets errno (the whole D1) and returns -1.

| Saves only A0: D1 comes back with the status code (or the error number)
| in its low word.

| drv_install_subroutine_module
L_11b60c:
        MOVE.L  A0,-(A7)
        MOVEA.L D1,A0                   | the module's name
        MOVE.W  #0x5a,D1
L_11b614:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b618:
        BCS.S   L_11b620
L_11b61a:
        MOVEQ   #0,D0
L_11b61c:
        MOVEA.L (A7)+,A0
        RTS
L_11b620:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11b61c

| A frame on A5; saves D1 and D2.

| drv_nvr_free_space
L_11b628:
        LINK    A5,#0
        MOVEM.L D1/D2,-(A7)
        MOVE.W  #0x43,D1                | free space
L_11b634:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11b638:
        BCS.S   L_11b644
L_11b63a:
        MOVE.L  D2,D0                   | the free bytes
L_11b63c:
        MOVEM.L (A7)+,D1/D2
        UNLK    A5
        RTS
L_11b644:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_11b63c
