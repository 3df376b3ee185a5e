| A scene actor's defeat: one effect over it, or for kind 5 a burst of
| effects around it, and the clamp that keeps an effect on the screen.
| GameState is the long at data+0x28. None of these touches A1, D2 or D3.

| clamp_effect_position: D0 = the address of a word x, D1 = that of a
| word y. Keeps an effect's corner on the screen: y in 0..200, then x in
| 0..364. Keeps A2, A3.
L_106160:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        TST.W   (A3)
        BGE.S   L_106174
L_106170:
        CLR.W   (A3)
        BRA.S   L_10617e
L_106174:
        CMPI.W  #200,(A3)
        BLE.S   L_10617e
L_10617a:
        MOVE.W  #200,(A3)
L_10617e:
        TST.W   (A2)
        BGE.S   L_106186
L_106182:
        CLR.W   (A2)
        BRA.S   L_106190
L_106186:
        CMPI.W  #364,(A2)
        BLE.S   L_106190
L_10618c:
        MOVE.W  #364,(A2)
L_106190:
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS

| defeat_actor: D0 = an actor whose hit points have run out. Its object
| is finished after a short countdown (4 ticks; 14 for kind 5), covered
| by one effect centred on the actor, or for kind 5 by a burst of up to
| twenty effects at random places around it, each starting after a random
| delay. Without a free object the effects are fewer. Keeps D4-D7, A0,
| A2-A4; x and y of the single effect are locals.
L_10619a:
        LINK    A5,#-4
        MOVEM.L D0-D1/D4-D7/A0/A2-A4,-(A7)
        NOP                             | filler: the test below lies
        NOP                             | 8 bytes further on
        NOP
        NOP
        MOVEA.L D0,A2                   | the actor
        MOVEA.L 12(A2),A3               | its object
        MOVEA.L (A2),A4                 | its type
        MOVEQ   #0,D5                   | the burst's first source
        MOVE.W  26(A2),D0
        EXT.L   D0
        MOVEQ   #5,D1
        CMP.L   D1,D0
        BEQ.W   L_106270
L_1061c2:
        PEA     0x4.W
        MOVE.L  #L_106058,D1            | finish_after_countdown
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
L_1061d2:
        ADDQ.L  #4,A7
        PEA     0x6.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5110(A0),-(A7)          | the first animation source
        CLR.L   -(A7)
        PEA     L_1060cc(PC)            | release_effect_object
        PEA     L_1060a0(PC)            | animate_effect
        PEA     L_105e96(PC)            | erase_effect_frame
        CLR.L   -(A7)
        MOVE.L  #L_105e50,D1            | draw_effect_frame
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_alloc_pool_object(A6)
L_106202:
        LEA     28(A7),A7
        MOVE.L  D0,D4                   | the effect
        TST.L   D4
        BEQ.W   L_10638c
L_10620e:
        MOVE.L  D4,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_append(A6)
L_10621c:
        MOVE.W  44(A2),D0
        EXT.L   D0
        MOVE.W  2(A4),D1
        ASR.W   #1,D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVEQ   #16,D1
        SUB.L   D1,D0
        MOVE.W  D0,-2(A5)               | x of a 32 x 32 box on the centre
        MOVE.W  46(A2),D0
        EXT.L   D0
        MOVE.W  (A4),D1
        ASR.W   #1,D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVEQ   #16,D1
        SUB.L   D1,D0
        MOVE.W  D0,-4(A5)               | y
        LEA     -4(A5),A0
        MOVE.L  A0,D1
        MOVE.L  A5,D0
        SUBQ.L  #2,D0
        MOVEA.L D4,A0
        BSR.W   L_106160                | clamp_effect_position
L_10625a:
        MOVE.W  -4(A5),D0
        MULS.W  #384,D0
        MOVEA.W -2(A5),A4
        ADDA.L  D0,A4
        MOVE.L  A4,2(A0)                | the effect's place
        BRA.W   L_10638c
L_106270:
        MOVEQ   #0,D6                   | none made yet
        BRA.W   L_106372
L_106276:
        TST.L   D5
        BNE.S   L_106284
L_10627a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5110(A0),D4
        BRA.S   L_10628c
L_106284:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5624(A0),D4
L_10628c:
        TST.L   D5
        BNE.S   L_106294
L_106290:
        MOVEQ   #1,D5
        BRA.S   L_106296
L_106294:
        MOVEQ   #0,D5
L_106296:
        PEA     0x6.W
        MOVE.L  D4,-(A7)                | the animation source
        CLR.L   -(A7)
        MOVE.L  #L_1060cc,-(A7)         | release_effect_object
        CLR.L   -(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVEQ   #0,D1                   | drawn only once started
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_alloc_pool_object(A6)
L_1062b8:
        LEA     28(A7),A7
        MOVE.L  D0,D4                   | the effect
        TST.L   D4
        BEQ.W   L_10637a
L_1062c4:
        MOVE.L  D4,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_append(A6)
L_1062d2:
        MOVE.W  44(A2),D0
        EXT.L   D0
        MOVE.W  2(A4),D1
        ASR.W   #1,D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.W  D0,-2(A5)               | the centre's x
        BSR.W   L_108ba2                | next_random
L_1062ea:
        MOVE.W  -2(A5),D7
        ANDI.W  #62,D0
        ADD.W   D0,D7
        SUBI.W  #32,D7                  | x: -32 to +30 around it
        MOVE.W  46(A2),D0
        EXT.L   D0
        MOVE.W  (A4),D1
        ASR.W   #1,D1
        ADD.W   D1,D0
        MOVE.W  D0,-4(A5)               | the centre's y
        BSR.W   L_108ba2                | next_random
L_10630c:
        ANDI.L  #62,D0
        MOVEQ   #32,D1
        SUB.W   D1,D0
        ADD.W   D0,-4(A5)               | y
        TST.W   -4(A5)
        BGE.S   L_106326
L_106320:
        CLR.W   -4(A5)
        BRA.S   L_106334
L_106326:
        CMPI.W  #200,-4(A5)
        BLE.S   L_106334
L_10632e:
        MOVE.W  #200,-4(A5)
L_106334:
        TST.W   D7
        BGE.S   L_10633c
L_106338:
        MOVEQ   #0,D7
        BRA.S   L_106346
L_10633c:
        CMPI.W  #364,D7
        BLE.S   L_106346
L_106342:
        MOVE.W  #364,D7
L_106346:
        MOVE.W  -4(A5),D0
        MULS.W  #384,D0
        EXT.L   D7
        ADD.L   D7,D0
        MOVEA.L D4,A0
        MOVE.L  D0,2(A0)                | the effect's place
        BSR.W   L_108ba2                | next_random
L_10635c:
        ASR.L   #8,D0
        ASR.L   #3,D0                   | a delay of 0 to 31
        MOVE.L  D0,-(A7)
        MOVE.L  #L_1060ee,D1            | delayed_effect_start
        MOVE.L  D4,D0
        JSR     JT_set_actor_handler(A6)
L_10636e:
        ADDQ.L  #4,A7
        ADDQ.L  #1,D6
L_106372:
        MOVEQ   #20,D0
        CMP.L   D6,D0
        BGT.W   L_106276
L_10637a:
        PEA     0xe.W
        MOVE.L  #L_106058,D1            | finish_after_countdown
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
L_10638a:
        ADDQ.L  #4,A7
L_10638c:
        MOVEM.L -36(A5),D4-D7/A0/A2-A4
        UNLK    A5
        RTS
