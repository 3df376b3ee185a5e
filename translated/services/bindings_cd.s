| Driver bindings for CD file manager paths: each issues one status call,
| I$SetStt (0x8e) or I$GetStt (0x8d), with the status code in D1.w on the
| path in D0, and turns a failure into errno (the whole D1) and -1.
| Every member saves D1, D2 and A0 (12 bytes), so the first stacked
| argument lies at 16(A7) and its low word at 18(A7).
|
| Shared code: the members from drv_ss_play to drv_cd_setstt_36 and
| drv_cd_setstt_91 issue their call at the TRAP below drv_cd_setstt_36; all
| end in the failure exit at 0x11b258 or through 0x11b264/0x11b26a to the
| restore at 0x11b26c, which lie below drv_cd_getstt_pos. Each routine that
| reaches such code carries its own copy of it.

| drv_cd_set_position
L_11b12a:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D1,D2                   | the byte position
        MOVEA.L 16(A7),A0               | the 4-byte block
        MOVE.W  #0x30,D1                | set position
L_11b138:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b13c:
        BCS.W   L_11b258
L_11b140:
        MOVE.L  A0,D0                   | the block's address, as the call left A0
        BRA.W   L_11b26a

| drv_ss_play
L_11b146:
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0                   | the play control block
        MOVE.W  #0x2d,D1                | SS_Play
        BRA.S   L_11b1b2

| drv_ss_abort
L_11b152:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x31,D1                | SS_Abort
        BRA.S   L_11b1b2

| drv_cd_setstt_32
L_11b15c:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D1,D2
        MOVEA.L 16(A7),A0
        MOVE.W  #0x32,D1
        BRA.S   L_11b1b2

| drv_cd_setstt_33
L_11b16c:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x33,D1
        BRA.S   L_11b1b2

| drv_cd_setstt_34
L_11b176:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x34,D1
        BRA.S   L_11b1b2

| drv_cd_setstt_35
L_11b180:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D1,D2
        MOVE.W  #0x35,D1
        BRA.S   L_11b1b2

| drv_cd_setstt_38
L_11b18c:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x38,D1
        BRA.S   L_11b1b2

| drv_cd_setstt_39
L_11b196:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x39,D1
        BRA.S   L_11b1b2

| drv_cd_setstt_37
L_11b1a0:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x37,D1
        BRA.S   L_11b1b2

| drv_cd_setstt_36
L_11b1aa:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x36,D1                | runs on into the group's TRAP
L_11b1b2:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b1b6:
        BCS.W   L_11b258
L_11b1ba:
        BRA.W   L_11b264                | success: 0

| drv_cd_setstt_2f
L_11b1be:
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0
        MOVE.L  16(A7),D2
        MOVE.W  #0x2f,D1
L_11b1cc:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b1d0:
        BCS.W   L_11b258
L_11b1d4:
        MOVE.L  D1,D0                   | D1 as the call left it
        BRA.W   L_11b26a

| drv_cd_setstt_3a
L_11b1da:
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0
        MOVE.L  16(A7),D2
        MOVE.W  #0x3a,D1
L_11b1e8:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b1ec:
        BCS.W   L_11b258
L_11b1f0:
        BRA.W   L_11b264

| drv_cd_setstt_00
L_11b1f4:
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0
        MOVE.W  #0x00,D1
L_11b1fe:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11b202:
        BCS.W   L_11b258
L_11b206:
        BRA.W   L_11b264

| drv_cd_setstt_91
L_11b20a:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x91,D1
        BRA.S   L_11b1b2                | back to the group's TRAP

| drv_cd_getstt_00
L_11b214:
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0                   | the buffer
        MOVE.W  #0x00,D1
L_11b21e:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11b222:
        BCS.S   L_11b258
L_11b224:
        BRA.S   L_11b264

| drv_cd_getstt_size
L_11b226:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x02,D1                | file size
L_11b22e:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11b232:
        BCS.S   L_11b258
L_11b234:
        MOVE.L  D2,D0                   | the size or position the call returned
        BRA.S   L_11b26a

| drv_cd_getstt_90
L_11b238:
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0
        MOVE.W  18(A7),D2               | a word argument: D2's upper word stays
        MOVE.W  #0x90,D1
L_11b246:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11b24a:
        BCS.S   L_11b258
L_11b24c:
        BRA.S   L_11b264

| drv_cd_getstt_pos
L_11b24e:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x05,D1                | file position
        BRA.S   L_11b22e                | continues in drv_cd_getstt_size
L_11b258:
        MOVE.L  D1,-0x7ff4(A6)          | failure: errno := D1, all 32 bits
        MOVEQ   #-1,D0
        MOVEM.L (A7)+,D1/D2/A0
        RTS
L_11b264:
        .word   0x203c, 0x0000, 0x0000  | MOVE.L #0,D0: the long form, which clears the carry
L_11b26a:
        BCS.S   L_11b258                | never taken: every way here moved into D0
L_11b26c:
        MOVEM.L (A7)+,D1/D2/A0
        RTS

| drv_cd_getstt_eof
L_11b272:
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x06,D1                | end of file?
L_11b27a:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11b27e:
        BCC.S   L_11b264                | before the end: 0
L_11b280:
        CMPI.W  #0xd3,D1                | any error but 211 (end of file) fails
        BNE.S   L_11b258
L_11b286:
        MOVEQ   #1,D0                   | at the end: 1, errno untouched
        BRA.S   L_11b26a

| drv_cd_getstt_2c
L_11b28a:
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0
        MOVE.W  #0x2c,D1
L_11b294:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11b298:
        BCS.S   L_11b258
L_11b29a:
        MOVE.L  A0,D0                   | A0 as the call left it
        BRA.S   L_11b26a
