| Driver bindings for the audio path: sound maps (status code 0x3b), loops
| inside a sound map (0x3c) and the attenuation (0x3d). Each loads the
| function into D2 with a quick move and the map id (the second argument)
| into D3.w, issues one I$SetStt (0x8e) or I$GetStt (0x8d), and turns a
| failure into errno (the whole D1) and -1 (drv_sm_get_descriptor: 0).
| Word arguments go into low words; the upper words keep the caller's.
|
| Each group's first member runs on into the group's shared loads, TRAP and
| exits; the others branch back to them and carry their own copy.

| SD group: saves D1-D7 (28 bytes); stacked k.w at 30+4k(A7).

| drv_sd_function0
L_11b29e:
        MOVEM.L D1-D7,-(A7)
        MOVEQ   #0,D2
L_11b2a4:
        MOVE.W  D1,D3                   | the map
        MOVE.W  34(A7),D4
        MOVE.W  38(A7),D5
        MOVE.W  42(A7),D6
        MOVE.W  #0x3c,D1
L_11b2b6:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b2ba:
        BCS.S   L_11b2c4
L_11b2bc:
        MOVEQ   #0,D0
L_11b2be:
        MOVEM.L (A7)+,D1-D7
        RTS
L_11b2c4:
        MOVEQ   #-1,D0
        MOVE.L  D1,-0x7ff4(A6)          | errno
        BRA.S   L_11b2be

| drv_sd_function1
L_11b2cc:
        MOVEM.L D1-D7,-(A7)
        MOVEQ   #1,D2
        MOVE.W  46(A7),D7               | the fourth stacked argument
        BRA.S   L_11b2a4

| drv_sd_loop
L_11b2d8:
        MOVEM.L D1-D7,-(A7)
        MOVEQ   #2,D2                   | SD_Loop: D4 first group, D5 last, D6 count
        BRA.S   L_11b2a4

| SM_Creat: saves D1-D4, A0 and A1 (24 bytes).

| drv_sm_creat
L_11b2e0:
        MOVEM.L D1-D4/A0-A1,-(A7)
        MOVE.W  D1,D3                   | coding
        MOVEQ   #0,D2                   | SM_Creat
        MOVE.W  #0x3b,D1
        MOVE.W  30(A7),D4               | groups
        MOVEA.L 32(A7),A1               | where the buffer address goes
L_11b2f4:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b2f8:
        BCS.S   L_11b302
L_11b2fa:
        MOVE.L  A0,(A1)                 | the buffer the call allocated; D0 is the id
L_11b2fc:
        MOVEM.L (A7)+,D1-D4/A0-A1
        RTS
L_11b302:
        MOVEQ   #-1,D0
        MOVE.L  D1,-0x7ff4(A6)
        BRA.S   L_11b2fc

| SM group: saves D1-D4 and A0 (20 bytes); stacked 1 at 24(A7).

| drv_sm_out
L_11b30a:
        MOVEM.L D1-D4/A0,-(A7)
        MOVEQ   #1,D2                   | SM_Out
        MOVEA.L 24(A7),A0               | the status block
L_11b314:
        MOVE.W  D1,D3                   | the map
        MOVE.W  #0x3b,D1
L_11b31a:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b31e:
        BCS.S   L_11b328
L_11b320:
        MOVEQ   #0,D0
L_11b322:
        MOVEM.L (A7)+,D1-D4/A0
        RTS
L_11b328:
        MOVEQ   #-1,D0
        MOVE.L  D1,-0x7ff4(A6)
        BRA.S   L_11b322

| drv_sm_stop
L_11b330:
        MOVEM.L D1-D4/A0,-(A7)
        MOVEQ   #2,D2                   | stop all output
        BRA.S   L_11b314

| drv_sm_release
L_11b338:
        MOVEM.L D1-D4/A0,-(A7)
        MOVEQ   #3,D2                   | release the map
        MOVEA.L 24(A7),A0
        BRA.S   L_11b314

| drv_sm_function4
L_11b344:
        MOVEM.L D1-D4/A0,-(A7)
        MOVEQ   #4,D2
        BRA.S   L_11b314

| The map's descriptor: saves D1-D3 and A0 (16 bytes); 0 on failure.

| drv_sm_get_descriptor
L_11b34c:
        MOVEM.L D1-D3/A0,-(A7)
        MOVE.W  D1,D3                   | the map
        MOVEQ   #0,D2
        MOVE.W  #0x3b,D1
L_11b358:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11b35c:
        BCS.S   L_11b366
L_11b35e:
        MOVE.L  A0,D0                   | the descriptor's address
L_11b360:
        MOVEM.L (A7)+,D1-D3/A0
        RTS
L_11b366:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #0,D0                   | 0, not -1
        BRA.S   L_11b360

| The output status: saves D1, D2 and A0 (12 bytes). D3 is not loaded.

| drv_sm_status
L_11b36e:
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0                   | the status buffer
        MOVE.W  #0x3b,D1
        MOVEQ   #1,D2
L_11b37a:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11b37e:
        BCS.S   L_11b388
L_11b380:
        MOVEQ   #0,D0
L_11b382:
        MOVEM.L (A7)+,D1/D2/A0
        RTS
L_11b388:
        MOVEQ   #-1,D0
        MOVE.L  D1,-0x7ff4(A6)
        BRA.S   L_11b382

| The attenuation: saves D1-D3 (12 bytes); the failure block lies before
| the restore, so no path branches backward.

| drv_sc_atten
L_11b390:
        MOVEM.L D1-D3,-(A7)
        MOVE.L  D1,D3                   | the four attenuations, whole
        MOVE.W  #0x3d,D1
        MOVEQ   #0,D2
L_11b39c:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b3a0:
        BCS.S   L_11b3a6
L_11b3a2:
        MOVEQ   #0,D0
        BRA.S   L_11b3ac
L_11b3a6:
        MOVEQ   #-1,D0
        MOVE.L  D1,-0x7ff4(A6)
L_11b3ac:
        MOVEM.L (A7)+,D1-D3
        RTS
