| Display-control bindings: I$SetStt (0x8e) with status code 0x56 on the
| video path and the display-control function in D2 (a quick move, except
| drv_dc_nop_16). D3.w takes the second argument, D4-D7 and A0 further
| ones; word arguments go into low words and the upper words keep the
| caller's values. A failure sets errno (the whole D1) and returns -1.
|
| Four groups, each saving its own set of registers. The first member of a
| group runs on into the group's shared loads, TRAP and exits; the others
| branch back to them and carry their own copy.

| Group 1: create a table, read one instruction; saves D1-D5 (20 bytes),
| stacked k.w at 22+4k(A7). D0 comes back as the call left it.

| drv_dc_crfct
L_11b3b2:
        MOVEM.L D1-D5,-(A7)
        MOVEQ   #0,D2                   | DC_CrFCT
L_11b3b8:
        MOVE.W  D1,D3
        MOVE.W  26(A7),D4
        MOVE.W  30(A7),D5
        MOVE.W  #0x56,D1
L_11b3c6:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b3ca:
        BCS.S   L_11b3d2
L_11b3cc:
        MOVEM.L (A7)+,D1-D5
        RTS
L_11b3d2:
        MOVEQ   #-1,D0
        MOVE.L  D1,-0x7ff4(A6)          | errno
        BRA.S   L_11b3cc

| drv_dc_crlct
L_11b3da:
        MOVEM.L D1-D5,-(A7)
        MOVEQ   #6,D2                   | DC_CrLCT
        BRA.S   L_11b3b8

| drv_dc_read_fct_instr
L_11b3e2:
        MOVEM.L D1-D5,-(A7)
        MOVEQ   #3,D2
        BRA.S   L_11b3b8

| drv_dc_read_lct_instr
L_11b3ea:
        MOVEM.L D1-D5,-(A7)
        MOVEQ   #9,D2
        BRA.S   L_11b3b8

| Group 2: one table or value; saves D1-D3 (12 bytes).

| drv_dc_delete_lct
L_11b3f2:
        MOVEM.L D1-D3,-(A7)
        MOVEQ   #11,D2
L_11b3f8:
        MOVE.W  D1,D3
        MOVE.W  #0x56,D1
L_11b3fe:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b402:
        BCS.S   L_11b40c
L_11b404:
        MOVEQ   #0,D0
L_11b406:
        MOVEM.L (A7)+,D1-D3
        RTS
L_11b40c:
        MOVEQ   #-1,D0
        MOVE.L  D1,-0x7ff4(A6)
        BRA.S   L_11b406

| drv_dc_delete_fct
L_11b414:
        MOVEM.L D1-D3,-(A7)
        MOVEQ   #5,D2
        BRA.S   L_11b3f8

| drv_dc_line_signal_release
L_11b41c:
        MOVEM.L D1-D3,-(A7)
        MOVEQ   #18,D2
        BRA.S   L_11b3f8

| drv_dc_nop_15
L_11b424:
        MOVEM.L D1-D3,-(A7)
        MOVEQ   #15,D2
        BRA.S   L_11b3f8

| drv_dc_nop_19
L_11b42c:
        MOVEM.L D1-D3,-(A7)
        MOVE.W  D1,D3
        MOVEQ   #19,D2
        MOVE.W  #0x56,D1
L_11b438:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b43c:
        BCS.S   L_11b40c                | the group's failure block
L_11b43e:
        MOVEM.L (A7)+,D1-D3             | D0 as the call left it
        RTS

| Group 3: links and single instructions; saves D1-D6 (24 bytes), stacked
| k at 24+4k(A7). The third argument goes to D4 as a word, the fourth to
| D5 whole.

| drv_dc_flnk
L_11b444:
        MOVEM.L D1-D6,-(A7)
        MOVEQ   #12,D2                  | DC_FLnk
L_11b44a:
        MOVE.L  32(A7),D5
L_11b44e:
        MOVE.W  30(A7),D4
        MOVE.W  D1,D3
        MOVE.W  #0x56,D1
L_11b458:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b45c:
        BCS.S   L_11b466
L_11b45e:
        MOVEQ   #0,D0
L_11b460:
        MOVEM.L (A7)+,D1-D6
        RTS
L_11b466:
        MOVEQ   #-1,D0
        MOVE.L  D1,-0x7ff4(A6)
        BRA.S   L_11b460

| drv_dc_llnk
L_11b46e:
        MOVEM.L D1-D6,-(A7)
        MOVEQ   #13,D2                  | DC_LLnk
        MOVE.W  38(A7),D6               | the target line
        BRA.S   L_11b44a

| drv_dc_write_lct_instr
L_11b47a:
        MOVEM.L D1-D6,-(A7)
        MOVEQ   #10,D2
        MOVE.L  36(A7),D6               | the instruction
        BRA.S   L_11b44a

| drv_dc_write_fct_instr
L_11b486:
        MOVEM.L D1-D6,-(A7)
        MOVEQ   #4,D2
        BRA.S   L_11b44a

| drv_dc_line_signal
L_11b48e:
        MOVEM.L D1-D6,-(A7)
        MOVEQ   #17,D2                  | D5 stays the caller's
        BRA.S   L_11b44e

| drv_dc_exec
L_11b496:
        MOVEM.L D1-D6,-(A7)
        MOVEQ   #14,D2                  | DC_Exec; D5 stays the caller's
        BRA.S   L_11b44e

| Group 4: blocks of instructions; saves D1-D7 and A0 (32 bytes), stacked
| k at 32+4k(A7).

| drv_dc_read_lct_block
L_11b49e:
        MOVEM.L D1-D7/A0,-(A7)
        MOVEQ   #7,D2
L_11b4a4:
        MOVEA.L 52(A7),A0               | the buffer
L_11b4a8:
        MOVE.W  50(A7),D7               | columns
        MOVE.W  46(A7),D6               | lines
L_11b4b0:
        MOVE.W  42(A7),D5
        MOVE.W  38(A7),D4
        MOVE.W  D1,D3
        MOVE.W  #0x56,D1
L_11b4be:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b4c2:
        BCS.S   L_11b4cc
L_11b4c4:
        MOVEQ   #0,D0
L_11b4c6:
        MOVEM.L (A7)+,D1-D7/A0
        RTS
L_11b4cc:
        MOVEQ   #-1,D0
        MOVE.L  D1,-0x7ff4(A6)
        BRA.S   L_11b4c6

| drv_dc_read_lct_block_full
L_11b4d4:
        MOVEM.L D1-D7/A0,-(A7)
        MOVEQ   #27,D2
        BRA.S   L_11b4a4

| drv_dc_write_lct_block
L_11b4dc:
        MOVEM.L D1-D7/A0,-(A7)
        MOVEQ   #8,D2
        BRA.S   L_11b4a4

| drv_dc_write_lct_block_full
L_11b4e4:
        MOVEM.L D1-D7/A0,-(A7)
        MOVEQ   #28,D2
        BRA.S   L_11b4a4

| drv_dc_read_fct_block
L_11b4ec:
        MOVEM.L D1-D7/A0,-(A7)
        MOVEQ   #1,D2
        MOVEA.L 44(A7),A0               | the buffer, third stacked
        BRA.S   L_11b4b0

| drv_dc_write_fct_block
L_11b4f8:
        MOVEM.L D1-D7/A0,-(A7)
        MOVEQ   #2,D2
        MOVEA.L 44(A7),A0
        BRA.S   L_11b4b0

| drv_dc_nop_16
L_11b504:
        MOVEM.L D1-D7/A0,-(A7)
        MOVE.W  #16,D2                  | a word: D2's upper word and A0 stay the caller's
        BRA.S   L_11b4a8
