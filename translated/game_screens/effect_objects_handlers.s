| The routines an effect object carries besides its blitters: the handler
| that steps its six frames, the handler that keeps an object of a burst
| waiting, the removal routine, and the routine that ends an actor with an
| effect over it. GameState is the long at data+0x28. None of these
| touches A1, D2 or D3.

| animate_effect: D0 = the object (D1, the handler's value, is not used).
| The frame goes 1, 2, ... 5; the run after frame 5 finishes the object
| (state 2) with frame 5 kept. Keeps A0.
L_1060a0:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -12(A5),A0
        ADDQ.W  #1,38(A0)
        CMPI.W  #5,38(A0)
        BLE.S   L_1060c2
L_1060b8:
        MOVE.W  #5,38(A0)
        MOVE.W  #2,(A0)                 | finished
L_1060c2:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| release_effect_object: D0 = a finished object the runner has unlinked.
| Gives it back to the scene list's pool. Keeps A0.
L_1060cc:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVE.L  -12(A5),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the scene's object list
        JSR     JT_free_pool_object(A6)
L_1060e4:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| delayed_effect_start: D0 = an object of a burst, D1 = the passes left.
| Until the count is 1 the object stays invisible and this handler comes
| back with one less; at 1 it becomes an ordinary effect (its handler
| written directly, so the value stays) and sounds global effect 5. A
| count of k thus starts the object on its k-th pass. Keeps A0.
L_1060ee:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L D0,A0
        CMPI.L  #1,D1
        BEQ.S   L_106110
L_106100:
        SUBQ.L  #1,D1
        MOVE.L  D1,-(A7)
        MOVE.L  #L_1060ee,D1            | this handler again
        JSR     JT_set_actor_handler(A6)
L_10610e:
        BRA.S   L_106132
L_106110:
        MOVE.L  #L_1060a0,26(A0)        | animate_effect
        MOVE.L  #L_105e50,14(A0)        | draw_effect_frame
        MOVE.L  #L_105e96,22(A0)        | erase_effect_frame
        CLR.L   -(A7)                   | no position
        MOVEQ   #5,D1
        MOVEQ   #0,D0
        BSR.W   L_1077fe                | play_sound_effect
L_106132:
        ADDQ.L  #4,A7                   | either call's stacked long
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| spawn_object_from_state: D0 = an actor. Finishes the actor's own object
| (state 2), then puts an effect object over the actor (the second
| animation source); the actor's object is finished even when no effect
| object is free. Keeps A0.
L_10613e:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -12(A5),A0
        MOVEA.L 12(A0),A0               | the actor's object
        MOVE.W  #2,(A0)
        BSR.W   L_1027b4                | spawn_object_with_routines
L_106156:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
