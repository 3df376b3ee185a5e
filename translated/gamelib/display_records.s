| The display library's PointerObject records and its calls of the driver
| subroutine module. The object is a 78-byte base from the template at
| data+0x13B2 and, with creation flag bit 4, a 134-byte private block
| behind it (template data+0x144E) holding a ring of 26-byte records at
| +60 {array, current index, last index}. Object fields used here: +0
| flags (+1 bit 0: in use), +2/+4 the FCT ids of planes A and B, +8 the
| video path, +14/+18 cleared on release, +38 the private block, +42 the
| game's A6, +46 the deferred-call queue's busy word, +62/+66/+70 the line
| signal tables. A driver subroutine call is I$SetStt on the object's path
| with status code 0x51, the function in D2 and the object in A0; the
| installed module answers it. Hand-written library code: D1 and A0 may
| change, the other registers are kept; errors go to errno.

| drvsub_call_420e: the object to the module, function 0x420E. 0, or -1
| with errno := D1. Keeps D2.
L_119826:
        MOVE.L  D2,-(A7)
        MOVEA.L D0,A0                   | the object
        MOVE.W  8(A0),D0                | its path
        MOVE.W  #0x51,D1
        MOVE.W  #0x420e,D2
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11983a:
        BCC.S   L_119844
L_11983c:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_119846
L_119844:
        MOVEQ   #0,D0
L_119846:
        MOVE.L  (A7)+,D2
        RTS

| video_lib_release: the object's records, then its memory (212 bytes with
| a private block, else 78). The memory call's result, or -1 when the
| records cannot be released. Keeps D2, A2.
        .skip   4
L_11984e:
        MOVEM.L D2/A2,-(A7)
        MOVEA.L D0,A2
        MOVEQ   #0,D2                   | creation flags: no block
        TST.L   38(A2)
        BEQ.S   L_11985e
L_11985c:
        MOVEQ   #16,D2                  | with a private block
L_11985e:
        MOVE.L  A2,D0
        BSR.S   L_1198ba                | video_lib_release_records
L_119862:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_11987a
L_119868:
        MOVE.L  D2,D0
        BSR.W   L_119bb0                | video_lib_object_size
L_11986e:
        MOVE.L  A2,D1
        BSR.W   L_11aa7a                | free_coloured_memory
L_119874:
        MOVEM.L (A7)+,D2/A2
        RTS
L_11987a:
        MOVEQ   #-1,D0
        MOVEM.L (A7)+,D2/A2
        RTS

| video_lib_record_free (ring): gives the ring's (last + 1) x 26 bytes
| back; the memory call's result. Keeps A2.
        .skip   12
L_11988e:
        MOVE.L  A2,-(A7)
        MOVEA.L D0,A2
        MOVE.W  6(A2),D0                | the last index
        EXT.L   D0
        ADDQ.L  #1,D0
        MOVEQ   #26,D1
        BSR.W   L_11ca40                | mul32
L_1198a0:
        MOVE.L  (A2),D1                 | the array
        BSR.W   L_11aa7a                | free_coloured_memory
L_1198a6:
        MOVEA.L (A7)+,A2
        RTS

| video_lib_release_records (object): refused for 0 (0x2A01) or an object
| in use (+1 bit 0, 0x3300); otherwise clears +0 (word), +18 and +14 and
| frees the private block's ring. 0, the ring's release, or -1. Keeps A2.
        .skip   16
L_1198ba:
        MOVE.L  A2,-(A7)
        MOVEA.L D0,A2
        TST.L   D0
        BNE.S   L_1198cc
L_1198c2:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        BRA.S   L_1198dc
L_1198cc:
        BTST    #0,1(A2)
        BEQ.S   L_1198e0
L_1198d4:
        MOVE.L  #0x3300,-0x7ff4(A6)     | in use
L_1198dc:
        MOVEQ   #-1,D0
        BRA.S   L_1198fe
L_1198e0:
        CLR.W   (A2)
        CLR.L   18(A2)
        CLR.L   14(A2)
        TST.L   38(A2)
        BEQ.S   L_1198fc
L_1198f0:
        MOVEQ   #60,D0
        ADD.L   38(A2),D0               | the ring in the private block
        BSR.S   L_11988e                | video_lib_record_free
L_1198f8:
        MOVEA.L (A7)+,A2
        RTS
L_1198fc:
        MOVEQ   #0,D0
L_1198fe:
        MOVEA.L (A7)+,A2
        RTS

| video_lib_set_fcts (object, FCT of plane A, stacked FCT of plane B):
| stores both ids' low words at +2 and +4. 0, or -1 for object 0 (0x2A01)
| or an id of -1 (0x3301, nothing stored).
        .skip   12
L_11990e:
        TST.L   D0
        BNE.S   L_11991c
L_119912:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        BRA.S   L_119946
L_11991c:
        CMPI.L  #-1,D1
        BEQ.S   L_11993e
L_119924:
        CMPI.L  #-1,4(A7)
        BEQ.S   L_11993e
L_11992e:
        MOVEA.L D0,A0
        MOVE.W  D1,2(A0)                | plane A
        MOVE.W  6(A7),4(A0)             | plane B
        MOVEQ   #0,D0
        BRA.S   L_119948
L_11993e:
        MOVE.L  #0x3301,-0x7ff4(A6)
L_119946:
        MOVEQ   #-1,D0
L_119948:
        RTS

| video_lib_trap5_update (object): announces an object that has its line
| signal tables to the trap-5 service (function 8, its result unused),
| then function 0x4208 of the driver module. 0, or -1 (0x2A01, or the
| driver call's failure). Keeps A2.
        .skip   14
L_119958:
        MOVE.L  A2,-(A7)
        MOVEA.L D0,A2
        TST.L   D0
        BNE.S   L_11996a
L_119960:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        BRA.S   L_119990
L_11996a:
        TST.L   62(A2)
        BNE.S   L_11997c
L_119970:
        TST.L   66(A2)
        BNE.S   L_11997c
L_119976:
        TST.L   70(A2)
        BEQ.S   L_119982
L_11997c:
        MOVE.L  A2,D0
        BSR.W   L_119bd6                | trap5_service_call_8_b
L_119982:
        MOVE.L  A2,D0
        BSR.S   L_1199ba                | drvsub_call_4208
L_119986:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_119990
L_11998c:
        MOVEQ   #0,D0
        BRA.S   L_119992
L_119990:
        MOVEQ   #-1,D0
L_119992:
        MOVEA.L (A7)+,A2
        RTS

| video_lib_drvsub_4210 (object): function 0x4210 with A2 = the object for
| the call's time; the call's D0.
        .skip   12
L_1199a2:
        MOVE.L  A2,-(A7)
        MOVEA.L D0,A2
        BSR.S   L_1199e2                | drvsub_call_4210
L_1199a8:
        MOVEA.L (A7)+,A2
        RTS

| drvsub_call_4208: as drvsub_call_420e, function 0x4208. Keeps D2.
        .skip   14
L_1199ba:
        MOVE.L  D2,-(A7)
        MOVEA.L D0,A0
        MOVE.W  8(A0),D0
        MOVE.W  #0x51,D1
        MOVE.W  #0x4208,D2
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_1199ce:
        BCC.S   L_1199d8
L_1199d0:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_1199da
L_1199d8:
        MOVEQ   #0,D0
L_1199da:
        MOVE.L  (A7)+,D2
        RTS

| drvsub_call_4210: function 0x4210 with D0 cleared first (the path alone);
| D0 as the call leaves it, errno untouched. Keeps D2.
        .skip   4
L_1199e2:
        MOVE.L  D2,-(A7)
        MOVEA.L D0,A0
        MOVEQ   #0,D0
        MOVE.W  8(A0),D0
        MOVE.W  #0x51,D1
        MOVE.W  #0x4210,D2
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_1199f8:
        MOVE.L  (A7)+,D2
        RTS

| video_lib_drvsub_4206 (object; D1 passed on): function 0x4206. 0, or -1
| (0x2A01 for object 0, or the call's failure).
        .skip   4
L_119a00:
        TST.L   D0
        BNE.S   L_119a0e
L_119a04:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        BRA.S   L_119a1c
L_119a0e:
        BSR.S   L_119a32                | drvsub_call_4206
L_119a10:
        CMPI.L  #-1,D0
        BEQ.S   L_119a1c
L_119a18:
        MOVEQ   #0,D0
        BRA.S   L_119a1e
L_119a1c:
        MOVEQ   #-1,D0
L_119a1e:
        RTS

| drvsub_call_4206: function 0x4206; D1's upper word passes through to the
| module. Keeps D1 and A0, leaves 0x4206 in D2's low word.
        .skip   18
L_119a32:
        MOVEM.L D1/A0,-(A7)
        MOVEA.L D0,A0
        MOVE.W  8(A0),D0
        MOVE.W  #0x51,D1
        MOVE.W  #0x4206,D2
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_119a48:
        BCC.S   L_119a52
L_119a4a:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_119a54
L_119a52:
        MOVEQ   #0,D0
L_119a54:
        MOVEM.L (A7)+,D1/A0
        RTS

| video_lib_create_object (path, creation flags, stacked memory colour):
| the object's memory, then video_lib_init_object. The object, or 0.
| Keeps D2, D3.
L_119a5a:
        MOVEM.L D2-D3,-(A7)             | the colour at 12(A7)
        MOVE.L  D0,D2                   | the path
        MOVE.L  D1,D3                   | the flags
        MOVE.L  D1,D0
        BSR.W   L_119bb0                | video_lib_object_size
L_119a68:
        MOVE.L  12(A7),D1
        BSR.W   L_11aa4e                | alloc_coloured_memory
L_119a70:
        TST.L   D0
        BNE.S   L_119a78
L_119a74:
        MOVEQ   #0,D0
        BRA.S   L_119a88
L_119a78:
        MOVE.L  D0,-(A7)                | the object
        MOVE.L  16(A7),-(A7)            | the colour
        MOVE.L  D3,D1
        MOVE.L  D2,D0
        BSR.W   L_119b16                | video_lib_init_object
L_119a86:
        ADDQ.L  #8,A7
L_119a88:
        MOVEM.L (A7)+,D2-D3
        RTS

| video_lib_record_alloc (private block, last index, stacked colour): the
| ring at block+60 gets last + 1 records of 26 bytes, current index 0.
| The record array, or 0 (0x2AED). Keeps A2.
        .skip   10
L_119a98:
        MOVE.L  A2,-(A7)
        MOVEA.L D0,A2
        LEA     60(A2),A2               | the ring
        MOVE.W  D1,6(A2)                | the last index
        CLR.W   4(A2)                   | the current one
        MOVE.L  D1,D0
        ADDQ.L  #1,D0
        MOVEQ   #26,D1
        BSR.W   L_11ca40                | mul32
L_119ab2:
        MOVE.L  8(A7),D1                | the colour
        BSR.W   L_11aa4e                | alloc_coloured_memory
L_119aba:
        MOVE.L  D0,(A2)
        BNE.S   L_119aca
L_119abe:
        MOVE.L  #0x2aed,-0x7ff4(A6)
        MOVEQ   #0,D0
        BRA.S   L_119acc
L_119aca:
        MOVE.L  (A2),D0
L_119acc:
        MOVEA.L (A7)+,A2
        RTS

| video_lib_next_ring_record (ring): steps the current index, back to 0
| after the last, and returns that record's address.
        .skip   24
L_119ae8:
        MOVEA.L D0,A0
        MOVE.W  4(A0),D1                | the current index
        ADDQ.W  #1,4(A0)
        CMP.W   6(A0),D1
        BNE.S   L_119afc
L_119af8:
        CLR.W   4(A0)
L_119afc:
        MOVE.W  4(A0),D0
        MULS.W  #26,D0
        ADD.L   (A0),D0
        RTS

| video_lib_init_object (path, flags, stacked colour and object): the
| template copied in, the path, the game's A6 and the queue's busy word;
| with flags bit 4 the private block from its template, the pointer's
| settings from the text file and the record ring (one record more than
| the deferred-call queue has slots). The object, or 0 (object 0: 0x2A01;
| no ring: the object stays allocated). Keeps D2, D3, A1, A2.
        .skip   14
L_119b16:
        MOVEM.L D2-D3/A1-A2,-(A7)       | the colour at 20(A7), the object at 24(A7)
        MOVE.L  D0,D2                   | the path
        MOVE.L  D1,D3                   | the flags
        MOVEA.L 24(A7),A2               | the object
        MOVE.L  A2,D0
        BNE.S   L_119b30
L_119b26:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        BRA.S   L_119b9c
L_119b30:
        LEA     -0x6c4e(A6),A0          | the object's template
        MOVEA.L A2,A1
        MOVEQ   #18,D0                  | 19 longs, then a word
L_119b38:
        MOVE.L  (A0)+,(A1)+
        DBRA    D0,L_119b38
L_119b3e:
        MOVE.W  (A0),(A1)
        MOVE.W  D2,8(A2)                | the path
        BSR.W   L_119bac                | video_lib_data_base
L_119b48:
        MOVE.L  D0,42(A2)               | the game's A6
        LEA     -0x6a48(A6),A0
        MOVE.L  A0,46(A2)               | the queue's busy word
        BTST    #4,D3
        BEQ.S   L_119b98
L_119b5a:
        LEA     78(A2),A1               | the private block
        MOVE.L  A1,38(A2)
        LEA     -0x6bb2(A6),A0          | its template
        MOVEQ   #32,D0                  | 33 longs, then a word
L_119b68:
        MOVE.L  (A0)+,(A1)+
        DBRA    D0,L_119b68
L_119b6e:
        MOVE.W  (A0),(A1)
        MOVE.L  A2,D0
        BSR.W   L_119ec2                | pointer_object_load
L_119b76:
        MOVE.L  20(A7),-(A7)            | the colour
        MOVE.W  -0x6a6a(A6),D1          | the queue's capacity: the ring's last index
        EXT.L   D1
        MOVE.L  38(A2),D0
        BSR.W   L_119a98                | video_lib_record_alloc
L_119b88:
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.S   L_119b9c
L_119b8e:
        MOVEA.L 38(A2),A1
        MOVE.L  20(A7),56(A1)           | the colour
L_119b98:
        MOVE.L  A2,D0
        BRA.S   L_119b9e
L_119b9c:
        MOVEQ   #0,D0
L_119b9e:
        MOVEM.L (A7)+,D2-D3/A1-A2
        RTS

| video_lib_data_base: D0 := A6.
        .skip   8
L_119bac:
        MOVE.L  A6,D0
        RTS

| video_lib_object_size (flags): 212 with a private block (bit 4), else 78.
L_119bb0:
        BTST    #4,D0
        BEQ.S   L_119bbe
L_119bb6:
        MOVE.L  #212,D0
        BRA.S   L_119bc0
L_119bbe:
        MOVEQ   #78,D0
L_119bc0:
        RTS

| trap5_service_call_8_b: TRAP #5 function 8 with D0 as the caller left
| it. 0, or -1 with errno := D1.
        .skip   20
L_119bd6:
        TRAP    #5
        .word   8
L_119bda:
        BCC.S   L_119be4
L_119bdc:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #-1,D0
        RTS
L_119be4:
        MOVEQ   #0,D0
        RTS
