| The plane swap handlers of streamed pictures. They share one 24-byte
| record R: +0 and +4 the two planes' contexts, +8 the plane on view (0 the
| first), +10 and +14 the routine posted after the scene's fade-out and its
| argument, +18 the pictures handled, +20 the picture limit of the
| cross-fades (0: none), +22 the pointer hand-back flag. Two of them are
| play-list handlers (D1 = the play entry, whose +16 holds R); the others
| run as fade completions or the play handler (D1 = R). GameState is the
| long at data+0x28, read afresh for every access.

| plane_swap_finish: after the scene's fade-out, plane order 0 in plane A's
| current FCT, then the scene's continuation posted with the completion's
| tag. D0 = the post's result, or the order write's.
L_110934:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's current FCT
        MOVEQ   #0,D0                   | plane order 0
        JSR     JT_write_plane_order_instr(A6)
L_110956:
        MOVEA.L -8(A5),A0               | record
        TST.L   10(A0)
        BEQ.S   L_11097a                | no continuation
L_110960:
        MOVEA.L -8(A5),A0
        MOVE.L  14(A0),-(A7)
        MOVEA.L -8(A5),A0
        MOVE.L  10(A0),D1
        MOVE.L  -12(A5),D0              | the tag
        JSR     JT_post_deferred_call(A6)
L_110978:
        ADDQ.L  #4,A7
L_11097a:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| plane_swap_fade_out: the play handler at the scene's end; the plane on
| view (the second only when R+8 is exactly 1) fades out from 63 by 1 per
| field, and its end runs plane_swap_finish with R.
L_110984:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -12(A5),A0              | record
        MOVEA.L (A0),A1                 | the first plane
        CMPI.W  #1,8(A0)
        BNE.S   L_1109a2
L_11099a:
        MOVEA.L -12(A5),A0
        MOVEA.L 4(A0),A1                | the second
L_1109a2:
        MOVE.L  #1,-(A7)                | step
        MOVE.L  #2,-(A7)                | direction: down
        MOVE.L  -12(A5),-(A7)           | the record, for the completion
        PEA     L_110934(PC)            | plane_swap_finish
        CLR.L   -(A7)                   | to 0
        MOVEQ   #63,D1                  | from 63
        MOVE.L  A1,D0
        JSR     JT_start_plane_fade(A6)
L_1109c0:
        LEA     20(A7),A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| plane_swap_crossfade_entry: a picture has filled its buffer; cross-fade
| from the plane on view to the other by 3 per field and note the picture.
| At the limit (R+20 not 0) the pointer is locked out: its item is marked,
| the cursor busy, and the input object's routine cleared.
L_1109ce:
        LINK    A5,#-4
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -12(A5),A0              | the play entry
        MOVE.L  16(A0),-4(A5)           | record
        MOVEA.L -4(A5),A0
        TST.W   8(A0)
        BNE.S   L_110a10
L_1109ea:
        CLR.L   -(A7)                   | no completion
        CLR.L   -(A7)
        PEA     0x3.W                   | step
        MOVEA.L -4(A5),A0
        MOVE.L  4(A0),D1                | in: the second plane
        MOVE.L  (A0),D0                 | out: the first
        JSR     JT_fade_both_planes(A6)
L_110a00:
        LEA     12(A7),A7
        MOVEA.L -4(A5),A0
        MOVE.W  #1,8(A0)
        BRA.S   L_110a32
L_110a10:
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     0x3.W
        MOVEA.L -4(A5),A0
        MOVE.L  (A0),D1                 | in: the first plane
        MOVE.L  4(A0),D0                | out: the second
        JSR     JT_fade_both_planes(A6)
L_110a26:
        LEA     12(A7),A7
        MOVEA.L -4(A5),A0
        CLR.W   8(A0)
L_110a32:
        MOVEA.L -4(A5),A0
        ADDQ.W  #1,18(A0)
        MOVE.W  18(A0),D0
        CMP.W   20(A0),D0
        BGE.S   L_110a46
L_110a44:
        BRA.S   L_110a82                | below the limit
L_110a46:
        TST.W   20(A0)
        BNE.S   L_110a4e
L_110a4c:
        BRA.S   L_110a82                | no limit
L_110a4e:
        MOVE.L  #-1,-(A7)               | mark the item
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_update_item(A6)
L_110a68:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_set_busy(A6)
L_110a76:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0
        CLR.L   26(A0)                  | the input object's routine
L_110a82:
        MOVEM.L -8(A5),A0
        UNLK    A5
        RTS

| plane_swap_fade_in_done: the first plane is in; when R+22 asks for it the
| pointer is handed back: the scene's routine recorded as the pending
| action, the item freed, the cursor recentred and the input object's
| routine set again (data+0xff0).
L_110a8c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -12(A5),A1              | record
        TST.W   22(A1)
        BEQ.S   L_110b00
L_110a9e:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   9824(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,9826(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -12(A5),A1
        MOVE.L  10(A1),9828(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -12(A5),A1
        MOVE.L  14(A1),9832(A0)
        CLR.L   -(A7)                   | free the item
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_update_item(A6)
L_110ae2:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_recentre(A6)
L_110af0:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A0
        LEA     -0x7010(A6),A1
        MOVE.L  A1,26(A0)
L_110b00:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| plane_swap_fade_in_entry: the first picture has filled its buffer; the
| first plane fades in from 0 by 3 per field (21 fields), and its end runs
| plane_swap_fade_in_done with R.
L_110b0a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -12(A5),A0              | the play entry
        MOVEA.L 16(A0),A1               | record
        MOVE.L  #3,-(A7)                | step
        CLR.L   -(A7)                   | direction: up
        MOVE.L  A1,-(A7)
        PEA     L_110a8c(PC)            | plane_swap_fade_in_done
        MOVE.L  #63,-(A7)               | to 63
        MOVEQ   #0,D1                   | from 0
        MOVE.L  (A1),D0                 | the first plane
        JSR     JT_start_plane_fade(A6)
L_110b36:
        LEA     20(A7),A7
        MOVEA.L -12(A5),A0
        MOVEA.L 16(A0),A0
        ADDQ.W  #1,18(A0)
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
