| Play requests and real-time play: the buffers of a play (PlayEntry chains
| of a PlayRequest) go into the channel records' PCLs, the PCB gets its
| record count and the play starts with SS_Play on the selected stream's
| path; an abort stops it and the play's queued callbacks can be cancelled.
|
| PlayEntry: +0 next, +4 buffer, +8 size in bytes, +12 routine, +16 its
| argument, +20 the filling PCL's control byte, +21 its last coding byte.
| PlayRequest: per channel record the first entries of the video, audio and
| data chains. Channel record: +0 channel, PCLs at +4, +88 and +172 (28
| bytes each, +10 the buffer), +268 the entry being filled, +280 the next
| entry waiting, per kind.
|
| Data area (from A6): -0x7fd8 GameState; -0x7f72 selected StreamFile;
| -0x7f6e, -0x7eee, -0x7eae video, audio and data CILs; -0x7e2a the channel
| records; -0x7982 (three longs) buffers handed to PCLs per kind, -0x7976
| channel signals handled, -0x7972 full PCLs with control bit 7; -0x796e
| the play's record count; -0x796a channel records set up; -0x6e60 the PCB
| (+4 record count). The deferred-call queue: -0x6a6a capacity (word),
| -0x6a66 tail, -0x6a62 head, -0x6a5e count, -0x6a4c the calls (12 bytes:
| tag, routine, argument), -0x6a48 busy word, -0x793e its event.

| build_play_lists: D0 the PlayRequest; 0, or -1 for a null request. The
| first three entries of each chain lend their buffers to the kind's PCLs;
| a kind with no chain loses its CIL entry.
L_114878:
        MOVEM.L D2/D3/A0-A4,-(A7)
        MOVEA.L D0,A0
        TST.L   D0
        BNE.S   L_114888
L_114882:
        MOVEQ   #-1,D0
        BRA.W   L_114990
L_114888:
        CLR.L   -0x7982(A6)
        CLR.L   -0x797e(A6)
        CLR.L   -0x797a(A6)
        CLR.L   -0x7976(A6)
        CLR.L   -0x7972(A6)
        MOVEQ   #0,D2
        BRA.W   L_114986
L_1148a2:
        MOVE.L  D2,D0
        MOVE.L  #298,D1
        JSR     JT_mul32(A6)
L_1148ae:
        LEA     -0x7e2a(A6),A2          | the channel record
        ADDA.L  D0,A2
        MOVE.L  D2,D0
        ADD.L   D0,D0
        ADD.L   D2,D0
        LSL.L   #2,D0
        LEA     0(A0,D0.L),A3           | its request triple
        MOVE.L  (A3),D0                 | video
        BNE.S   L_1148d2
L_1148c4:
        MOVE.L  (A2),D0
        LSL.L   #2,D0
        LEA     -0x7f6e(A6),A1
        CLR.L   0(A1,D0.L)
        BRA.S   L_114900
L_1148d2:
        MOVE.L  D0,268(A2)
        MOVEA.L D0,A4
        LEA     4(A2),A1
        MOVEQ   #0,D3
        BRA.S   L_1148f2
L_1148e0:
        MOVE.L  4(A4),10(A1)
        ADDQ.L  #1,-0x7982(A6)
        MOVEA.L (A4),A4
        ADDQ.L  #1,D3
        LEA     28(A1),A1
L_1148f2:
        MOVEQ   #3,D0
        CMP.L   D0,D3
        BGE.S   L_1148fc
L_1148f8:
        MOVE.L  A4,D0
        BNE.S   L_1148e0
L_1148fc:
        MOVE.L  A4,280(A2)
L_114900:
        MOVE.L  4(A3),D0
        BNE.S   L_114914
L_114906:
        MOVE.L  (A2),D0
        LSL.L   #2,D0
        LEA     -0x7eee(A6),A1
        CLR.L   0(A1,D0.L)
        BRA.S   L_114942
L_114914:
        MOVE.L  D0,272(A2)
        MOVEA.L D0,A4
        LEA     88(A2),A1
        MOVEQ   #0,D3
        BRA.S   L_114934
L_114922:
        MOVE.L  4(A4),10(A1)
        ADDQ.L  #1,-0x797e(A6)
        MOVEA.L (A4),A4
        ADDQ.L  #1,D3
        LEA     28(A1),A1
L_114934:
        MOVEQ   #3,D0
        CMP.L   D0,D3
        BGE.S   L_11493e
L_11493a:
        MOVE.L  A4,D0
        BNE.S   L_114922
L_11493e:
        MOVE.L  A4,284(A2)
L_114942:
        MOVE.L  8(A3),D0
        BNE.S   L_114956
L_114948:
        MOVE.L  (A2),D0
        LSL.L   #2,D0
        LEA     -0x7eae(A6),A1
        CLR.L   0(A1,D0.L)
        BRA.S   L_114984
L_114956:
        MOVE.L  D0,276(A2)
        MOVEA.L D0,A4
        LEA     172(A2),A1
        MOVEQ   #0,D3
        BRA.S   L_114976
L_114964:
        MOVE.L  4(A4),10(A1)
        ADDQ.L  #1,-0x797a(A6)
        MOVEA.L (A4),A4
        ADDQ.L  #1,D3
        LEA     28(A1),A1
L_114976:
        MOVEQ   #3,D0
        CMP.L   D0,D3
        BGE.S   L_114980
L_11497c:
        MOVE.L  A4,D0
        BNE.S   L_114964
L_114980:
        MOVE.L  A4,288(A2)
L_114984:
        ADDQ.L  #1,D2
L_114986:
        CMP.L   -0x796a(A6),D2
        BLT.W   L_1148a2
L_11498e:
        MOVEQ   #0,D0
L_114990:
        MOVEM.L (A7)+,D2/D3/A0-A4
        RTS
        .skip   (0x114a66 - 0x114878) - (. - L_114878)  | not reached

| issue_stream_play: D0 the record count. The PCB's count and status are
| set and the play starts on the selected stream's path; the binding's
| result. The game's play flag (GameState+6776) is cleared whatever it is.
L_114a66:
        MOVEM.L D1/A0,-(A7)
        MOVE.L  D0,-0x6e5c(A6)
        MOVE.L  D0,-0x796e(A6)
        CLR.W   -0x6e60(A6)
        LEA     -0x6e60(A6),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7f72(A6),A0
        MOVE.L  (A0),D0
        JSR     JT_drv_ss_play(A6)
L_114a86:
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6776(A0)
        MOVEM.L (A7)+,D1/A0
        RTS
        .skip   (0x114aa8 - 0x114a66) - (. - L_114a66)  | not reached

| start_stream_play: D0 the PlayRequest, D1 the record count; -1 for a null
| request (nothing started), else issue_stream_play's result.
L_114aa8:
        MOVE.L  D1,-(A7)
        BSR.W   L_114878                | build_play_lists
L_114aae:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_114ab8
L_114ab4:
        MOVEQ   #-1,D0
        BRA.S   L_114abe
L_114ab8:
        MOVE.L  (A7),D0
        BSR.W   L_114a66                | issue_stream_play
L_114abe:
        MOVE.L  (A7)+,D1
        RTS
        .skip   (0x114ad6 - 0x114aa8) - (. - L_114aa8)  | not reached

| cancelled_call_nop: what a cancelled queue entry calls; nothing.
L_114ad6:
        MOVEM.L D0/D1,-(A7)
        MOVEM.L (A7)+,D0/D1
        RTS
        .skip   2                       | not reached

| mute_deferred_calls: D0 a tag mask. Mask -1 drops every queued call (the
| queue empties and its event is reset); any other mask turns every call
| whose tag has all the mask's bits into a call of cancelled_call_nop.
| Returns the number of calls dropped or cancelled.
L_114ae2:
        LINK    A5,#0
        MOVEM.L D4-D6/A0/A2/A3,-(A7)
        MOVE.L  D0,D4
        MOVEQ   #1,D0
        JSR     JT_sys_f_sigmask(A6)
L_114af2:
        MOVE.W  #1,-0x6a48(A6)
        MOVEQ   #-1,D0
        CMP.L   D0,D4
        BEQ.S   L_114b2c
L_114afe:
        MOVEQ   #0,D5
        MOVEA.L -0x6a4c(A6),A3
        MOVEA.L A3,A2
        MOVEQ   #0,D6
L_114b08:
        MOVEQ   #0,D0
        MOVE.W  -0x6a6a(A6),D0
        CMP.L   D0,D6
        BGE.S   L_114b48
L_114b12:
        MOVE.L  (A2),D0
        AND.L   D4,D0
        CMP.L   D4,D0
        BNE.S   L_114b24
L_114b1a:
        LEA     L_114ad6(PC),A0         | cancelled_call_nop
        MOVE.L  A0,4(A2)
        ADDQ.L  #1,D5
L_114b24:
        LEA     12(A2),A2
        ADDQ.L  #1,D6
        BRA.S   L_114b08
L_114b2c:
        MOVE.L  -0x6a5e(A6),D5
        CLR.L   -0x6a5e(A6)
        CLR.L   -0x6a62(A6)
        CLR.L   -0x6a66(A6)
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x793e(A6),D0
        JSR     JT_sys_ev_set(A6)
L_114b48:
        CLR.W   -0x6a48(A6)
        MOVEQ   #-1,D0
        JSR     JT_sys_f_sigmask(A6)
L_114b52:
        MOVE.L  D5,D0
        MOVEM.L -24(A5),D4-D6/A0/A2/A3
        UNLK    A5
        RTS
        .skip   (0x114b64 - 0x114ae2) - (. - L_114ae2)  | not reached

| Three stack-checked routines that do nothing else.
L_114b64:
        LINK    A5,#0
        MOVEM.L D0,-(A7)
        MOVEQ   #-64,D0
        JSR     JT_stack_check(A6)
L_114b72:
        UNLK    A5
        RTS
        .skip   (0x114b7a - 0x114b64) - (. - L_114b64)  | not reached
L_114b7a:
        LINK    A5,#0
        MOVEM.L D0,-(A7)
        MOVEQ   #-64,D0
        JSR     JT_stack_check(A6)
L_114b88:
        UNLK    A5
        RTS
        .skip   (0x114b90 - 0x114b7a) - (. - L_114b7a)  | not reached
L_114b90:
        LINK    A5,#0
        MOVEM.L D0,-(A7)
        MOVEQ   #-64,D0
        JSR     JT_stack_check(A6)
L_114b9e:
        UNLK    A5
        RTS
        .skip   (0x114ba6 - 0x114b90) - (. - L_114b90)  | not reached

| abort_stream_play: stops the play on the selected stream's path; -1 when
| no stream is selected, else SS_Abort's result.
L_114ba6:
        LINK    A5,#0
        MOVEM.L D0/A0,-(A7)
        MOVEQ   #-72,D0
        JSR     JT_stack_check(A6)
L_114bb4:
        TST.L   -0x7f72(A6)
        BEQ.S   L_114bd0
L_114bba:
        MOVEA.L -0x7f72(A6),A0
        MOVE.L  (A0),D0
        JSR     JT_drv_ss_abort(A6)
L_114bc4:
        CMPI.L  #-1,D0
        BEQ.S   L_114bd0
L_114bcc:
        MOVEQ   #0,D0
        BRA.S   L_114bd2
L_114bd0:
        MOVEQ   #-1,D0
L_114bd2:
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
        .skip   (0x114bea - 0x114ba6) - (. - L_114ba6)  | not reached

| set_play_entry: D0 the PlayEntry, D1 the next entry; on the stack the
| buffer, its size in bytes, the routine called when it is filled and its
| argument. 0, or -1 for a null entry.
L_114bea:
        LINK    A5,#0
        MOVEM.L D0/D1/A0,-(A7)
        MOVEQ   #-68,D0
        JSR     JT_stack_check(A6)
L_114bf8:
        TST.L   -12(A5)
        BEQ.S   L_114c00
L_114bfe:
        BRA.S   L_114c04
L_114c00:
        MOVEQ   #-1,D0
        BRA.S   L_114c2e
L_114c04:
        MOVEA.L -12(A5),A0
        MOVE.L  -8(A5),(A0)
        MOVE.L  8(A5),4(A0)
        MOVE.L  12(A5),8(A0)
        MOVE.L  16(A5),12(A0)
        MOVE.L  20(A5),16(A0)
        CLR.B   20(A0)
        CLR.B   21(A0)
        MOVEQ   #0,D0
L_114c2e:
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
        .skip   (0x114c64 - 0x114bea) - (. - L_114bea)  | not reached

| set_play_request: D0 a PlayRequest triple, D1 the first video entry; on
| the stack the first audio and data entries. 0, or -1 for a null triple.
L_114c64:
        LINK    A5,#0
        MOVEM.L D0/D1/A0,-(A7)
        MOVEQ   #-68,D0
        JSR     JT_stack_check(A6)
L_114c72:
        TST.L   -12(A5)
        BEQ.S   L_114c7a
L_114c78:
        BRA.S   L_114c7e
L_114c7a:
        MOVEQ   #-1,D0
        BRA.S   L_114c94
L_114c7e:
        MOVEA.L -12(A5),A0
        MOVE.L  -8(A5),(A0)
        MOVE.L  8(A5),4(A0)
        MOVE.L  12(A5),8(A0)
        MOVEQ   #0,D0
L_114c94:
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
        .skip   (0x114cba - 0x114c64) - (. - L_114c64)  | not reached

