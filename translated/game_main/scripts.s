| The script interpreter: the packed scripts of scenes and actor types. A
| script word is opcode (bits 31-26, signed), operand a (bits 25-16) and
| operand b (bits 15-0); a list is a run of {condition, then, else} clause
| triples. GameState is the long at data+0x28 and the progress record the
| long GameState+6908, both read afresh for every access; the script
| result is the long at data+0x0B6E.

| clear_progress_block: bytes 272-307 of the progress record to 0; D0 is
| left as mem_fill leaves it. Keeps D1, D4, A0, A2.
L_100292:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #272,D4
        ADD.L   6908(A0),D4
        PEA     36.W
        MOVEQ   #0,D1
        MOVE.L  D4,D0
        MOVEA.L D4,A2
        JSR     JT_mem_fill(A6)
L_1002b6:
        ADDQ.L  #4,A7
        MOVEM.L -16(A5),D1/D4/A0/A2
        UNLK    A5
        RTS

| request_scene_change: D0 = a name field (a NUL first byte is skipped),
| D1 = the mode. An empty name posts nothing (D0 = 0). Otherwise the mode
| is kept in the progress record, becomes 4 unless byte 5 of the field is
| 's', byte 5 ends the name, and change_scene is posted with the name
| (D0 = 1). Keeps D4, A0, A2, A3.
L_1002c2:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D4
        MOVE.L  A2,D0
        ADDQ.L  #5,D0
        MOVEA.L D0,A3                   | byte 5 of the field
        TST.B   (A2)
        BNE.S   L_1002da
L_1002d8:
        ADDQ.L  #1,A2                   | the name starts at the second byte
L_1002da:
        TST.B   (A2)
        BNE.S   L_1002e2
L_1002de:
        MOVEQ   #0,D0
        BRA.S   L_10030a
L_1002e2:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  D4,312(A0)              | the last requested mode
        CMPI.B  #0x73,(A3)
        BEQ.S   L_1002f6
L_1002f4:
        MOVEQ   #4,D4
L_1002f6:
        CLR.B   (A3)
        MOVE.L  A2,-(A7)
        LEA     L_1022c0(PC),A0         | change_scene
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_100306:
        ADDQ.L  #4,A7
        MOVEQ   #1,D0
L_10030a:
        MOVEM.L -16(A5),D4/A0/A2-A3
        UNLK    A5
        RTS

| test_script_condition: D0 = a condition word; D0 non-zero when it holds.
| The module's table at 0x1003bc picks the test for opcodes 0-6; any other
| opcode holds. Keeps D4-D6, A0.
L_100314:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0,-(A7)
        MOVE.L  -24(A5),D4
        ANDI.L  #0xFC000000,D4
        MOVEQ   #26,D0
        ASR.L   D0,D4                   | opcode
        MOVE.L  -24(A5),D5
        ANDI.L  #0x03FF0000,D5
        MOVEQ   #16,D0
        ASR.L   D0,D5                   | a
        MOVE.L  -24(A5),D6
        ANDI.L  #0xFFFF,D6              | b
        BRA.S   L_1003a8
L_100344:                               | word a > b
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.L  D5,D0
        ADD.L   D0,D0
        MOVE.W  0(A0,D0.L),D0
        EXT.L   D0
        CMP.L   D6,D0
        BLE.S   L_1003a4
L_10035a:
        MOVEQ   #1,D0
        BRA.S   L_1003ca
L_10035e:                               | word a < b
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.L  D5,D0
        ADD.L   D0,D0
        MOVE.W  0(A0,D0.L),D0
        EXT.L   D0
        CMP.L   D6,D0
        BGE.S   L_1003a4
L_100374:
        BRA.S   L_10035a
L_100376:                               | word a = b
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.L  D5,D0
        ADD.L   D0,D0
        MOVE.W  0(A0,D0.L),D0
        EXT.L   D0
        CMP.L   D6,D0
        BNE.S   L_1003a4
L_10038c:
        BRA.S   L_10035a
L_10038e:                               | word a <> b
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.L  D5,D0
        ADD.L   D0,D0
        MOVE.W  0(A0,D0.L),D0
        EXT.L   D0
        CMP.L   D6,D0
        BNE.S   L_10035a
L_1003a4:
        MOVEQ   #0,D0
        BRA.S   L_1003ca
L_1003a8:
        MOVE.L  D4,D0
        MOVEQ   #6,D1
        CMP.L   D1,D0
        BHI.W   L_1003ca                | D0 = the opcode: holds
L_1003b2:
        ADD.W   D0,D0
        MOVE.W  L_1003bc-.-2(PC,D0.W),D0
        JMP     L_1003bc-.-2(PC,D0.W)
L_1003bc:
        .word   L_10035a-L_1003bc, L_100344-L_1003bc, L_10035e-L_1003bc, L_100376-L_1003bc
        .word   L_10038e-L_1003bc, L_1003ca-L_1003bc, L_10035a-L_1003bc
L_1003ca:
        MOVEM.L -16(A5),D4-D6/A0
        UNLK    A5
        RTS

| run_script_command: D0 = a command word, D1 = its subject (kept at
| -28(A5)). The module's table at 0x10074e picks the handler for opcodes
| 0-28; any other opcode does nothing. R(n) is the 54-byte actor record n
| of the array at GameState+6788. Keeps D2, D4-D6, A0, A1.
L_1003d4:
        LINK    A5,#0
        MOVEM.L D0-D2/D4-D6/A0-A1,-(A7)
        MOVE.L  -32(A5),D4
        ANDI.L  #0xFC000000,D4
        MOVEQ   #26,D0
        ASR.L   D0,D4                   | opcode
        MOVE.L  -32(A5),D5
        ANDI.L  #0x03FF0000,D5
        MOVEQ   #16,D0
        ASR.L   D0,D5                   | a
        MOVE.L  -32(A5),D6
        ANDI.L  #0xFFFF,D6              | b
        BRA.W   L_10073a
L_100406:                               | word a := b
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.L  D5,D0
        ADD.L   D0,D0
        MOVE.W  D6,0(A0,D0.L)
        BRA.W   L_100788
L_10041a:                               | word a += b
        MOVE.L  D5,D0
        ADD.L   D0,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  D6,D1
        ADD.W   D1,0(A0,D0.L)
        BRA.W   L_100788
L_100430:                               | word a -= b
        MOVE.L  D5,D0
        ADD.L   D0,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  D6,D1
        SUB.W   D1,0(A0,D0.L)
        BRA.W   L_100788
L_100446:                               | an effect object at the subject
        MOVE.L  -28(A5),D0
        BSR.W   L_1027b4                | spawn_object_with_routines
L_10044e:
        MOVEA.L -28(A5),A0
        MOVEA.L 12(A0),A0
        BRA.W   L_1005c8
L_10045a:                               | scene change to the name at word a, mode b
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6908(A0),D0
        MOVE.L  D5,D1
        ADD.L   D1,D1
        ADD.L   D1,D0
        MOVE.L  D6,D1
        BSR.W   L_1002c2                | request_scene_change
L_10046e:
        TST.L   D0
        BEQ.W   L_100788
L_100474:
        MOVE.L  D6,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5096(A0),A0
        MOVEA.L 16(A0),A0
        MOVEA.L 12(A0),A0
        MOVE.L  4(A0),D0                | the scene's list 1
        BSR.W   L_100792                | run_script_list
L_10048e:
        MOVEQ   #4,D0
        BSR.W   L_104876                | reset_task_and_set_state
L_100494:
        BRA.W   L_100788
L_100498:                               | script result := b; a sound when a <> 0
        MOVE.L  D6,-0x7492(A6)
        TST.L   D5
        BEQ.W   L_100788
L_1004a2:
        CLR.L   -(A7)
        MOVEQ   #2,D1
        MOVEQ   #0,D0
        BSR.W   L_1077fe                | play_sound_effect
L_1004ac:
        BRA.W   L_100788                | the exit's UNLK drops the argument
L_1004b0:                               | actor b falls (a = 1) or starts
        MOVEQ   #1,D0
        CMP.L   D5,D0
        BNE.S   L_1004ce
L_1004b6:
        MOVEQ   #54,D1
        MOVE.L  D6,D0
        JSR     JT_mul32(A6)
L_1004be:
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   6788(A0),D0
        BSR.W   L_102cd0                | start_group_actor_fall
L_1004ca:
        BRA.W   L_100788
L_1004ce:
        MOVEQ   #54,D1
        MOVE.L  D6,D0
        JSR     JT_mul32(A6)
L_1004d6:
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   6788(A0),D0
        BRA.W   L_100710
L_1004e2:                               | music b, for the subject or R(a - 10)
        TST.L   D5
        BEQ.S   L_1004fe
L_1004e6:
        MOVEQ   #54,D1
        MOVEQ   #-10,D0
        ADD.L   D5,D0
        JSR     JT_mul32(A6)
L_1004f0:
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   6788(A0),D0
        MOVE.L  D0,-(A7)
        BRA.W   L_100502
L_1004fe:
        MOVE.L  -28(A5),-(A7)
L_100502:
        MOVE.L  D6,D0
        LEA     L_107df4(PC),A0         | change_music
        MOVE.L  A0,D1
        BRA.W   L_1005da
L_10050e:                               | animation b of the subject
        MOVE.L  D6,D1
        MOVE.L  -28(A5),D0
        JSR     JT_actor_set_animation(A6)
L_100518:
        BRA.W   L_100788
L_10051c:
        MOVE.L  -28(A5),D0
        JSR     JT_script_start_contact_blink(A6)
L_100524:
        BRA.W   L_100788
L_100528:
        MOVEA.L -28(A5),A0
        MOVEA.L (A0),A0
        MOVE.W  18(A0),D1               | of the subject's type record
        EXT.L   D1
        MOVE.L  -28(A5),D0
        JSR     JT_script_pay_from_counter(A6)
L_10053c:
        BRA.W   L_100788
L_100540:
        MOVE.L  D6,D1
        MOVE.L  D5,D0
        JSR     JT_script_adjust_counters(A6)
L_100548:
        BRA.W   L_100788
L_10054c:                               | R(b) becomes active
        MOVEQ   #54,D1
        MOVE.L  D6,D0
        JSR     JT_mul32(A6)
L_100554:
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   6788(A0),D0
        JSR     JT_activate_actor_object(A6)
L_100560:
        BRA.W   L_100788
L_100564:                               | sound 3; its third argument is what the stack holds
        MOVEQ   #3,D1
        MOVEQ   #0,D0
        BSR.W   L_1077fe                | play_sound_effect
L_10056c:
        BRA.W   L_100788
L_100570:                               | R(b)'s object: shown again (a <> 0) or ended
        TST.L   D5
        BEQ.S   L_100598
L_100574:
        MOVEQ   #54,D1
        MOVE.L  D6,D0
        JSR     JT_mul32(A6)
L_10057c:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6788(A0),A0
        MOVE.L  12(A0,D0.L),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the timer list
        JSR     JT_list_push_front(A6)
L_100594:
        BRA.W   L_100788
L_100598:
        MOVEQ   #54,D1
        MOVE.L  D6,D0
        JSR     JT_mul32(A6)
L_1005a0:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6788(A0),A0
        MOVEA.L 12(A0,D0.L),A0
        LEA     L_106002(PC),A1
        MOVE.L  A1,30(A0)
        MOVEQ   #54,D1
        MOVE.L  D6,D0
        JSR     JT_mul32(A6)
L_1005bc:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6788(A0),A0
        MOVEA.L 12(A0,D0.L),A0
L_1005c8:
        MOVE.W  #2,(A0)                 | the object's state: ended
        BRA.W   L_100788
L_1005d0:                               | sequence b
        MOVE.L  D6,-(A7)
        MOVEQ   #0,D0
        LEA     L_102570(PC),A0         | schedule_sequence
        MOVE.L  A0,D1
L_1005da:
        JSR     JT_post_deferred_call(A6)
L_1005de:
        ADDQ.L  #4,A7
        BRA.W   L_100788
L_1005e4:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #4,5576(A0)
        BRA.W   L_100788
L_1005f2:
        BSR.W   L_105966                | damage_player
L_1005f6:
        BRA.W   L_100788
L_1005fa:                               | more hit points (a <> 0), or a timed state
        TST.L   D5
        BNE.S   L_10063a
L_1005fe:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  #1,5579(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5570(A0)
        TST.L   D6
        BEQ.S   L_100628
L_100614:
        MOVEQ   #20,D1
        MOVE.L  D6,D0
        JSR     JT_mul32(A6)
L_10061c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D0,5580(A0)
        BRA.W   L_100788
L_100628:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  5106(A1),5580(A0)
        BRA.W   L_100788
L_10063a:
        MOVEA.L -0x7fd8(A6),A0
        ADDI.W  #20,5106(A0)            | the maximum
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  5106(A1),34(A0)         | the player refilled to it
        BSR.W   L_102fec                | setup_health_icons
L_10065a:
        BSR.W   L_10307a                | update_health_icons
L_10065e:
        BRA.W   L_100788
L_100662:                               | the player's object drawn (b <> 0) or not
        TST.L   D6
        BNE.S   L_100682
L_100666:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L 12(A0),A0
        CLR.L   14(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5570(A0)
        BRA.W   L_100788
L_100682:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVEA.L 12(A0),A0
        MOVE.L  -0x6994(A6),D0
        MOVE.L  D0,14(A0)
        BRA.W   L_100788
L_10069a:                               | the player's x := b
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVE.W  D6,44(A0)
        BRA.S   L_1006b4
L_1006a8:                               | the player's y := b
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVE.W  D6,46(A0)
L_1006b4:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A0
        MOVE.L  12(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5018(A0),D0
        JSR     JT_actor_screen_offset(A6)
L_1006cc:
        BRA.W   L_100788
L_1006d0:
        MOVE.L  D6,D1
        MOVE.L  -28(A5),D0
        JSR     JT_script_swap_actor_handler(A6)
L_1006da:
        BRA.W   L_100788
L_1006de:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D6,5570(A0)
        BRA.W   L_100788
L_1006ea:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5608(A0)
        BRA.W   L_100788
L_1006f8:                               | location: column a, row b
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D5,4844(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D6,4846(A0)
        BRA.W   L_100788
L_10070c:                               | the subject's group starts
        MOVE.L  -28(A5),D0
L_100710:
        JSR     JT_start_actor_group_112488_1126e2(A6)
L_100714:
        BRA.S   L_100788
L_100716:                               | slot-table entry b removed
        MOVE.L  D6,D0
        BSR.W   L_1016dc                | find_slot_entry
L_10071c:
        TST.L   D0
        BNE.S   L_100788
L_100720:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5000(A0),D0
        EXT.L   D0
        ASL.L   #2,D0
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  D0,A0
        MOVE.W  #-1,4872(A0)
        BRA.S   L_100788
L_10073a:
        MOVE.L  D4,D0
        MOVEQ   #28,D1
        CMP.L   D1,D0
        BHI.W   L_100788
L_100744:
        ADD.W   D0,D0
        MOVE.W  L_10074e-.-2(PC,D0.W),D0
        JMP     L_10074e-.-2(PC,D0.W)
L_10074e:
        .word   L_100406-L_10074e, L_10041a-L_10074e, L_100430-L_10074e, L_100446-L_10074e
        .word   L_10045a-L_10074e, L_100498-L_10074e, L_1004b0-L_10074e, L_1004e2-L_10074e
        .word   L_10050e-L_10074e, L_10051c-L_10074e, L_100528-L_10074e, L_100540-L_10074e
        .word   L_10054c-L_10074e, L_100564-L_10074e, L_100570-L_10074e, L_1005d0-L_10074e
        .word   L_1005e4-L_10074e, L_1005f2-L_10074e, L_1005fa-L_10074e, L_100662-L_10074e
        .word   L_10069a-L_10074e, L_1006a8-L_10074e, L_1006d0-L_10074e, L_1006de-L_10074e
        .word   L_1006ea-L_10074e, L_1006f8-L_10074e, L_10070c-L_10074e, L_100716-L_10074e
        .word   L_100788-L_10074e
L_100788:
        MOVEM.L -24(A5),D2/D4-D6/A0-A1
        UNLK    A5
        RTS

| run_script_list: D0 = a list (kept at the top of the frame), D1 = the
| subject. For each triple: the then-clause when every condition word of
| the first clause holds, else the else-clause. Keeps D4-D6, A0, A2, A3.
L_100792:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A3,-(A7)
        MOVEQ   #0,D4                   | clause index
        BRA.W   L_100842
L_1007a0:
        MOVEA.L (A7),A0
        MOVEA.L 16(A0),A0
        MOVEA.L 12(A0),A0
        MOVE.L  D4,D0
        ASL.L   #2,D0
        MOVEA.L 0(A0,D0.L),A3           | the condition clause
        MOVEQ   #1,D6                   | holds so far
        MOVEQ   #0,D5
        MOVEA.L 16(A3),A2
        BRA.S   L_1007d2
L_1007bc:
        MOVE.L  -28(A5),D1
        MOVE.L  (A2),D0
        BSR.W   L_100314                | test_script_condition
L_1007c6:
        TST.L   D0
        BNE.S   L_1007ce
L_1007ca:
        MOVEQ   #0,D6
        BRA.S   L_1007d8
L_1007ce:
        ADDQ.L  #1,D5
        ADDQ.L  #4,A2
L_1007d2:
        CMP.L   8(A3),D5
        BCS.S   L_1007bc
L_1007d8:
        TST.L   D6
        BEQ.S   L_100810
L_1007dc:
        ADDQ.L  #1,D4
        MOVEA.L (A7),A0
        MOVEA.L 16(A0),A0
        MOVEA.L 12(A0),A0
        MOVE.L  D4,D0
        ASL.L   #2,D0
        MOVEA.L 0(A0,D0.L),A3           | the then-clause
        MOVEQ   #0,D5
        MOVEA.L 16(A3),A2
        BRA.S   L_100806
L_1007f8:
        MOVE.L  -28(A5),D1
        MOVE.L  (A2),D0
        BSR.W   L_1003d4                | run_script_command
L_100802:
        ADDQ.L  #1,D5
        ADDQ.L  #4,A2
L_100806:
        CMP.L   8(A3),D5
        BCS.S   L_1007f8
L_10080c:
        ADDQ.L  #2,D4
        BRA.S   L_100842
L_100810:
        ADDQ.L  #2,D4
        MOVEA.L (A7),A0
        MOVEA.L 16(A0),A0
        MOVEA.L 12(A0),A0
        MOVE.L  D4,D0
        ASL.L   #2,D0
        MOVEA.L 0(A0,D0.L),A3           | the else-clause
        MOVEQ   #0,D5
        MOVEA.L 16(A3),A2
        BRA.S   L_10083a
L_10082c:
        MOVE.L  -28(A5),D1
        MOVE.L  (A2),D0
        BSR.W   L_1003d4                | run_script_command
L_100836:
        ADDQ.L  #1,D5
        ADDQ.L  #4,A2
L_10083a:
        CMP.L   8(A3),D5
        BCS.S   L_10082c
L_100840:
        ADDQ.L  #1,D4
L_100842:
        MOVEA.L (A7),A0
        CMP.L   8(A0),D4
        BCS.W   L_1007a0
L_10084c:
        MOVEM.L -24(A5),D4-D6/A0/A2-A3
        UNLK    A5
        RTS

| run_actor_script: D0 = n, D1 = an actor. Runs list n of the actor's type
| on the actor; D0 = the script result. Keeps D4, A0, A2.
L_100856:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVE.L  D0,D4
        MOVEA.L D1,A2
        MOVEA.L (A2),A0                 | the type record
        MOVEA.L 10(A0),A0
        MOVEA.L 16(A0),A0
        MOVEA.L 12(A0),A0
        MOVE.L  D4,D0
        ASL.L   #2,D0
        MOVE.L  0(A0,D0.L),D0
        MOVE.L  A2,D1
        BSR.W   L_100792                | run_script_list
L_10087e:
        MOVE.L  -0x7492(A6),D0
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| run_scene_script_on_player: D0 = n. Runs the scene's list n on the
| player's actor; D0 = the script result. Keeps D1, A0.
L_10088c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5018(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5096(A0),A0
        MOVEA.L 16(A0),A0
        MOVEA.L 12(A0),A0
        MOVE.L  (A7),D0
        ASL.L   #2,D0
        MOVE.L  0(A0,D0.L),D0
        BSR.W   L_100792                | run_script_list
L_1008b8:
        MOVE.L  -0x7492(A6),D0
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| request_indexed_scene_change: D0 = an exit index. The scene change to the
| exit's name field (its word offset from the table at data+0x0B72); when
| it is posted, the scene's list 1 runs with the index as subject. D0 =
| request_scene_change's answer. Keeps D1, D4, D5, A0.
L_1008c6:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        MOVE.L  D0,D4
        MOVE.L  D0,D1
        MOVE.L  D4,D0
        ASL.L   #2,D0
        LEA     -0x748e(A6),A0
        MOVE.L  0(A0,D0.L),D0
        ADD.L   D0,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   6908(A0),D0
        BSR.W   L_1002c2                | request_scene_change
L_1008ec:
        MOVE.L  D0,D5
        TST.L   D5
        BEQ.S   L_10090c
L_1008f2:
        MOVE.L  D4,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5096(A0),A0
        MOVEA.L 16(A0),A0
        MOVEA.L 12(A0),A0
        MOVE.L  4(A0),D0
        BSR.W   L_100792                | run_script_list
L_10090c:
        MOVE.L  D5,D0
        MOVEM.L -16(A5),D1/D4-D5/A0
        UNLK    A5
        RTS
