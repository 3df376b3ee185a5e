| The actor tables: slot tables of 54-byte actors (word +38 the slot's
| state, long +12 its object), the release of objects by kind from the
| actor list, the release of all of a scene's actors at its clean-up, and
| the period counter of the moving behaviours. Counts are signed: none or
| a negative count visits nothing.

| claim_free_slot54: D0 = the first actor, D1 = the count. The first free
| slot (+38 = 0) is marked taken; D0 = it, or 0 when none is free.
L_111b8a:
        LINK    A5,#0
        MOVEM.L D2/A2,-(A7)
        MOVEA.L D0,A2
        MOVEQ   #0,D2
        BRA.S   L_111bae
L_111b98:
        TST.W   38(A2)
        BNE.S   L_111ba8
        MOVE.W  #1,38(A2)
        MOVE.L  A2,D0
        BRA.S   L_111bb4
L_111ba8:
        ADDA.W  #54,A2
        ADDQ.L  #1,D2
L_111bae:
        CMP.L   D1,D2
        BLT.S   L_111b98
        MOVEQ   #0,D0
L_111bb4:
        MOVEM.L -8(A5),D2/A2
        UNLK    A5
        RTS
        .skip   4

| reset_slot54_table: D0 = the first actor, D1 = the count. Every slot is
| free and has no object; the objects themselves are left alone.
L_111bc2:
        LINK    A5,#0
        MOVEM.L D2/A2,-(A7)
        MOVEA.L D0,A2
        MOVEQ   #0,D2
        BRA.S   L_111bde
L_111bd0:
        CLR.W   38(A2)
        CLR.L   12(A2)
        ADDA.W  #54,A2
        ADDQ.L  #1,D2
L_111bde:
        CMP.L   D1,D2
        BLT.S   L_111bd0
        MOVEM.L -8(A5),D2/A2
        UNLK    A5
        RTS
        .skip   4

| release_slot54_table: D0 = the first actor, D1 = the count. Each slot's
| object goes back to the actor list's pool and +12 is cleared; the
| slot's state (+38) stays.
L_111bf0:
        LINK    A5,#0
        MOVEM.L D2-D3/A0/A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D3
        MOVEQ   #0,D2
        BRA.S   L_111c20
L_111c00:
        TST.L   12(A2)
        BEQ.S   L_111c1a
        MOVE.L  12(A2),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the actor list
        JSR     JT_free_pool_object(A6)
        CLR.L   12(A2)
L_111c1a:
        ADDA.W  #54,A2
        ADDQ.L  #1,D2
L_111c20:
        CMP.L   D3,D2
        BLT.S   L_111c00
        MOVEM.L -16(A5),D2-D3/A0/A2
        UNLK    A5
        RTS
        .skip   2

| release_objects_of_kind: D0 = the kind, D1 = free them too, 8(A5) =
| then also clear their owners' +12. Walks the actor list from its last
| object back, reading each one's link before it may be unlinked.
L_111c30:
        LINK    A5,#0
        MOVEM.L D2-D3/A0/A2-A3,-(A7)
        MOVE.L  D0,D2
        MOVE.L  D1,D3
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A0
        MOVEA.L 24(A0),A2               | the last object
        BRA.S   L_111c88
L_111c4a:
        MOVEA.L 56(A2),A3               | the one before it
        MOVE.W  50(A2),D0
        EXT.L   D0
        CMP.L   D2,D0
        BNE.S   L_111c86
        MOVE.L  A2,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_remove(A6)
        TST.L   D3
        BEQ.S   L_111c86
        MOVE.L  A2,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_free_pool_object(A6)
        TST.L   8(A5)
        BEQ.S   L_111c86
        MOVEA.L 46(A2),A0
        CLR.L   12(A0)                  | the owner has no object now
L_111c86:
        MOVEA.L A3,A2
L_111c88:
        MOVE.L  A2,D0
        BNE.S   L_111c4a
        MOVEM.L -20(A5),D2-D3/A0/A2-A3
        UNLK    A5
        RTS
        .skip   2

| release_actor_tables: a scene's clean-up. Objects of kinds 0, 1 and 2 are
| freed and their owners cleared, those of kind 6 freed only; the slot
| tables are reset or released; objects of kind 5 are only unlinked.
L_111c98:
        LINK    A5,#0
        MOVE.L  A0,-(A7)
        MOVE.L  #1,-(A7)                | the clear flag, rewritten below
        MOVEQ   #1,D1
        MOVEQ   #0,D0
        BSR.W   L_111c30
        MOVE.L  #1,(A7)
        MOVEQ   #1,D1
        MOVEQ   #1,D0
        BSR.W   L_111c30
        MOVE.L  #1,(A7)
        MOVEQ   #1,D1
        MOVEQ   #2,D0
        BSR.W   L_111c30
        CLR.L   (A7)
        MOVEQ   #1,D1
        MOVEQ   #6,D0
        BSR.W   L_111c30
        MOVEQ   #8,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     8536(A0),A0
        MOVE.L  A0,D0
        BSR.W   L_111bc2
        MOVEQ   #8,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     9124(A0),A0
        MOVE.L  A0,D0
        BSR.W   L_111bf0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6796(A0),D1
        EXT.L   D1
        MOVE.L  6788(A0),D0             | the scene's own actors
        BSR.W   L_111bf0
        MOVEQ   #8,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     8104(A0),A0
        MOVE.L  A0,D0
        BSR.W   L_111bc2
        CLR.L   (A7)
        MOVEQ   #0,D1
        MOVEQ   #5,D0
        BSR.W   L_111c30
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5565(A0)
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
        .skip   10

| actor_timer_tick: D0 = an actor, D1 = its period. D0 = 0 on the call
| that completes the period (the counter +36 starts again), else 1.
L_111d3a:
        LINK    A5,#0
        MOVE.L  A2,-(A7)
        MOVEA.L D0,A2
        ADDQ.W  #1,36(A2)
        MOVE.W  36(A2),D0
        EXT.L   D0
        CMP.L   D1,D0
        BLT.S   L_111d58
        CLR.W   36(A2)
        MOVEQ   #0,D0
        BRA.S   L_111d5a
L_111d58:
        MOVEQ   #1,D0
L_111d5a:
        MOVEA.L -4(A5),A2
        UNLK    A5
        RTS
