| Coloured memory: blocks of a memory type from the kernel (F$SRqCMem) and
| back (F$SRtMem). The caller keeps each block's size. Both make a frame on
| A5, save D0, D1, D4, D5 and A2 and restore D4, D5 and A2; D1 comes back
| as -1.

| alloc_coloured_memory: D0 size, D1 memory type; the block, or 0 with the
| kernel's error in errno.
L_11aa4e:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/A2,-(A7)
        MOVE.L  D1,D5
        MOVE.L  D0,D4
        MOVE.L  D4,D0
        MOVE.L  D5,D1
        BSR.W   L_11d5ca                | sys_f_srqcmem
L_11aa62:
        MOVEA.L D0,A2
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_11aa6e
L_11aa6a:
        MOVEQ   #0,D0
        BRA.S   L_11aa70
L_11aa6e:
        MOVE.L  A2,D0
L_11aa70:
        MOVEM.L -12(A5),D4/D5/A2
        UNLK    A5
        RTS

| free_coloured_memory: D0 size, D1 the block; what sys_f_srtmem gives.
L_11aa7a:
        LINK    A5,#0
        MOVEM.L D0/D1/D4/D5/A2,-(A7)
        MOVEA.L D1,A2
        MOVE.L  D0,D4
        MOVE.L  D4,D0
        MOVE.L  A2,D1
        BSR.W   L_11d342                | sys_f_srtmem
L_11aa8e:
        MOVE.L  D0,D5
        MOVEQ   #-1,D1
        CMP.L   D1,D5
        MOVE.L  D5,D0
        MOVEM.L -12(A5),D4/D5/A2
        UNLK    A5
        RTS
