| The recoil of a struck scene actor, the countdown that finishes a
| defeated actor's object, and the two removal routines of an actor's
| object. GameState is the long at data+0x28. None of these touches A1,
| D2 or D3.

| recoil_countdown_handler: D0 = a struck actor's object, D1 = the ticks
| left. Steps the phase counter and, while knock-back steps are left,
| pushes the actor one step; on the last tick the standard routines come
| back and the handler of the actor's kind follows (other kinds: the
| routine saved at +30, with 14 counts of hit protection). Keeps D4, A0,
| A2, A3.
L_105ee0:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A3,-(A7)
        MOVEA.L -24(A5),A2              | the object
        MOVEA.L 46(A2),A3               | its actor
        MOVE.L  -20(A5),D4              | the ticks left
        ADDQ.W  #1,50(A3)
        MOVE.W  50(A3),D0
        EXT.L   D0
        MOVEQ   #3,D1
        CMP.L   D1,D0
        BLE.S   L_105f08
L_105f04:
        CLR.W   50(A3)
L_105f08:
        TST.W   40(A3)                  | knock-back steps left
        BEQ.S   L_105f2c
L_105f0e:
        MOVE.L  -0x6712(A6),-(A7)       | data+0x18EE: the step's check
        PEA     0x5.W
        MOVE.B  53(A3),D1
        EXT.W   D1
        EXT.L   D1                      | the direction
        MOVE.L  46(A2),D0
        JSR     JT_step_actor_in_direction(A6)
L_105f26:
        ADDQ.L  #8,A7
        SUBQ.W  #1,40(A3)
L_105f2c:
        SUBQ.L  #1,D4
        BEQ.S   L_105f42
L_105f30:
        MOVE.L  D4,-(A7)
        LEA     L_105ee0(PC),A0         | this handler again
L_105f36:
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_105f3e:
        ADDQ.L  #4,A7
        BRA.S   L_105fa6
L_105f42:
        MOVE.L  -0x67de(A6),18(A2)      | data+0x1822: the strike routine
        MOVE.L  -0x6994(A6),14(A2)      | data+0x166C: the draw routine
        MOVE.L  -24(A5),D0
        CMPI.W  #2,26(A3)
        BNE.S   L_105f6c
L_105f5a:
        CLR.L   -(A7)
        MOVEA.L -0x674e(A6),A0          | data+0x18B2
L_105f60:
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_105f68:
        ADDQ.L  #4,A7
        BRA.S   L_105fa2
L_105f6c:
        CMPI.W  #1,26(A3)
        BNE.S   L_105f7c
L_105f74:
        CLR.L   -(A7)
        MOVEA.L -0x670c(A6),A0          | data+0x18F4; the struck flag stays
        BRA.S   L_105f36
L_105f7c:
        TST.W   26(A3)
        BNE.S   L_105f8a
L_105f82:
        MOVE.L  A3,-(A7)
        MOVEA.L -0x6724(A6),A0          | data+0x18DC
        BRA.S   L_105f60
L_105f8a:
        MOVE.L  A3,-(A7)
        MOVE.L  30(A3),D1               | the routine saved before the hit
        JSR     JT_set_actor_handler(A6)
L_105f94:
        ADDQ.L  #4,A7
        MOVE.B  #1,52(A3)               | hit protection
        MOVE.B  #14,53(A3)              | for 14 counts
L_105fa2:
        CLR.B   48(A3)                  | may be struck again
L_105fa6:
        MOVEM.L -16(A5),D4/A0/A2-A3
        UNLK    A5
        RTS

| release_actor_object: D0 = a finished actor's object (unlinked). Back
| to the pool; the actor loses it and runs its script 0; an actor whose
| type strikes with kind 1 counts down the current entry of the slot
| table. Keeps A0, A2, A3.
L_105fb0:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 46(A2),A3               | its actor
        MOVE.L  A2,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the scene's task record
        JSR     JT_free_pool_object(A6)
L_105fcc:
        CLR.L   12(A3)
        MOVE.L  A3,D1
        MOVEQ   #0,D0
        BSR.W   L_100856                | run_actor_script
L_105fd8:
        MOVEA.L (A3),A0
        CMPI.W  #1,34(A0)               | the strike kind
        BNE.S   L_105ff8
L_105fe2:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5000(A0),D0             | the current entry
        EXT.L   D0
        ASL.L   #2,D0
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  D0,A0
        SUBQ.W  #1,4874(A0)             | its counter
L_105ff8:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| rearm_actor_object: D0 = an actor's object that a script has finished.
| The standard routines again, then by kind: 9 and 0 get their handlers
| back; any other is released at its next end. Keeps A0, A2, A3.
L_106002:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 46(A2),A3               | its actor
        MOVE.L  -0x6994(A6),14(A2)      | data+0x166C: the draw routine
        LEA     L_105fb0(PC),A0         | release_actor_object
        MOVE.L  -0x6724(A6),D1          | data+0x18DC: kind 0's handler
        CMPI.W  #9,26(A3)
        BNE.W   L_106030
L_106028:
        MOVE.L  -0x6718(A6),D1          | data+0x18E8: kind 9's handler
        BRA.W   L_10603c
L_106030:
        TST.W   26(A3)
        BEQ.S   L_10603c
L_106036:
        MOVE.L  A0,30(A2)               | released at the next end
        BRA.S   L_106046
L_10603c:
        MOVE.L  A3,-(A7)
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_106044:
        ADDQ.L  #4,A7
L_106046:
        MOVE.L  -0x67de(A6),D0          | data+0x1822: the strike routine
        MOVE.L  D0,18(A2)
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| finish_after_countdown: D0 = an actor's object, D1 = the ticks left.
| Steps the phase counter; the run with 1 or less left finishes the
| object. Keeps D4, A0, A2, A3.
L_106058:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A3,-(A7)
        MOVEA.L -24(A5),A2              | the object
        MOVEA.L 46(A2),A3               | its actor
        MOVE.L  D1,D4
        ADDQ.W  #1,50(A3)
        CMPI.W  #3,50(A3)
        BLE.S   L_10607a
L_106076:
        CLR.W   50(A3)
L_10607a:
        SUBQ.L  #1,D4
        TST.L   D4
        BGT.S   L_106086
L_106080:
        MOVE.W  #2,(A2)                 | finished
        BRA.S   L_106096
L_106086:
        MOVE.L  D4,-(A7)
        MOVE.L  #L_106058,D1            | this handler again
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_106094:
        ADDQ.L  #4,A7
L_106096:
        MOVEM.L -16(A5),D4/A0/A2-A3
        UNLK    A5
        RTS
