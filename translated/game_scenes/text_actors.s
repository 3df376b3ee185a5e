| Text actors: a command list under a fixed name of a loaded resource tree
| creates up to two actors of the actor table, places them and starts
| their scripts; each script then drives its actor one command per run of
| its handler. Commands are longs {code word, p1 + 128, p2 + 128}; the list
| ends at a long of 0. GameState is the long at data+0x28; the scripts'
| records lie 76 bytes apart from GameState+8968.

| text_actor_install_routines: handed to the actor table's set-up as the
| routine for each drawing object (D0): its drawing and second routine,
| and one actor fewer to count. D0 comes back as it came. Keeps A0, A1.
L_10af80:
        LINK    A5,#0
        MOVEM.L D0/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        SUBQ.W  #1,9566(A0)
        MOVEA.L -12(A5),A0              | the drawing object
        LEA     L_1110cc(PC),A1         | sprite_draw_priority
        MOVE.L  A1,14(A0)
        LEA     L_111768(PC),A1         | actor_player_contact
        MOVE.L  A1,18(A0)
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| text_actor_state_10afae: the walk command's handler (D0 = the drawing
| object, D1 = the actor). One step of at most 8 on each axis towards the
| script's target; a run in which neither axis moves gives the object back
| to the script. Keeps D4-D6 and A0-A4.
L_10afae:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0-A4,-(A7)
        LEA     -4(A7),A7               | dx, dy
        MOVEA.L D0,A2                   | the drawing object
        MOVEA.L D1,A3                   | the actor
        MOVEA.L 8(A3),A4                | its script
        MOVE.L  A4,D5
        ADDQ.L  #8,D5                   | the target
        MOVE.L  A3,D4
        ADDI.L  #44,D4                  | the actor's place
        MOVEQ   #0,D6                   | nothing moved yet
        MOVEA.L D5,A0
        MOVE.W  (A0),D0
        EXT.L   D0
        MOVEA.L D4,A1
        MOVE.W  (A1),D1
        EXT.L   D1
        SUB.L   D1,D0
        JSR     JT_int_abs(A6)
L_10afe2:
        MOVE.W  D0,-44(A5)              | dx
        MOVEA.L D5,A0
        MOVE.W  2(A0),D0
        EXT.L   D0
        MOVEA.L D4,A1
        MOVE.W  2(A1),D1
        EXT.L   D1
        SUB.L   D1,D0
        JSR     JT_int_abs(A6)
L_10affc:
        MOVE.W  D0,-42(A5)              | dy
        CMPI.W  #8,(A7)
        BLE.S   L_10b00a
L_10b006:
        MOVE.W  #8,(A7)
L_10b00a:
        CMPI.W  #8,2(A7)
        BLE.S   L_10b018
L_10b012:
        MOVE.W  #8,2(A7)
L_10b018:
        MOVEA.L D4,A0
        MOVEA.L D5,A1
        MOVE.W  (A0),D0
        CMP.W   (A1),D0
        BGE.S   L_10b02a
L_10b022:
        MOVE.W  (A7),D0
        MOVEA.L D4,A0
        ADD.W   D0,(A0)
        BRA.S   L_10b03a
L_10b02a:
        MOVEA.L D4,A0
        MOVEA.L D5,A1
        MOVE.W  (A0),D0
        CMP.W   (A1),D0
        BLE.S   L_10b03c
L_10b034:
        MOVE.W  (A7),D0
        MOVEA.L D4,A0
        SUB.W   D0,(A0)
L_10b03a:
        MOVEQ   #1,D6
L_10b03c:
        MOVEA.L D4,A0
        MOVEA.L D5,A1
        MOVE.W  2(A0),D0
        CMP.W   2(A1),D0
        BGE.S   L_10b056
L_10b04a:
        MOVE.W  2(A7),D0
        MOVEA.L D4,A0
        ADD.W   D0,2(A0)
        BRA.S   L_10b06e
L_10b056:
        MOVEA.L D4,A0
        MOVEA.L D5,A1
        MOVE.W  2(A0),D0
        CMP.W   2(A1),D0
        BLE.S   L_10b070
L_10b064:
        MOVE.W  2(A7),D0
        MOVEA.L D4,A0
        SUB.W   D0,2(A0)
L_10b06e:
        MOVEQ   #1,D6
L_10b070:
        MOVE.L  A2,D1
        MOVE.L  4(A3),D0                | the current animation
        JSR     JT_actor_anim_tick(A6)
L_10b07a:
        TST.L   D6
        BNE.S   L_10b090
L_10b07e:
        MOVE.L  46(A2),-(A7)            | arrived: back to the script
        LEA     L_10b0e4(PC),A0         | text_actor_state_10b0e4
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_10b08e:
        ADDQ.L  #4,A7
L_10b090:
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_actor_screen_offset(A6)
L_10b098:
        MOVE.L  A3,D0
        BSR.W   L_105a6a                | step_object_counter
L_10b09e:
        ADDQ.L  #4,A7
        MOVEM.L -32(A5),D4-D6/A0-A4
        UNLK    A5
        RTS

| set_actor_handler_10b0e4: called by the behaviour a script handed its
| actor over to (D0 = the drawing object, D1 = the script): one more run,
| and at the script's limit the object goes back to the script. Keeps A0,
| A2 and A3.
L_10b0aa:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        ADDQ.W  #1,14(A3)               | the runs so far
        MOVE.W  14(A3),D0
        CMP.W   12(A3),D0               | the limit
        BLT.S   L_10b0da
L_10b0c4:
        CLR.W   14(A3)
        MOVE.L  46(A2),-(A7)            | the actor
        LEA     L_10b0e4(PC),A0         | text_actor_state_10b0e4
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_10b0d8:
        ADDQ.L  #4,A7
L_10b0da:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| text_actor_state_10b0e4: the script interpreter (D0 = the drawing
| object, D1 = the actor). One command per run: codes 4-9 through the
| module's table (animation, walking step, hand over, walk to, parameter,
| sound), any other code only advances; past the last command the script
| starts over. Keeps D4-D7, A0 and A2-A4.
L_10b0e4:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0/A2-A4,-(A7)
        MOVEA.L -40(A5),A2              | the drawing object
        MOVEA.L D1,A3                   | the actor
        MOVEA.L 8(A3),A4                | its script
        MOVE.L  4(A4),D4                | the current command
        MOVEA.L D4,A0
        MOVE.W  (A0),D5
        ANDI.L  #0xFFFF,D5              | its code
        MOVEA.L D4,A0
        MOVE.B  2(A0),D6
        ANDI.L  #0xFF,D6
        ADDI.L  #-128,D6                | p1
        MOVEA.L D4,A0
        MOVE.B  3(A0),D7
        ANDI.L  #0xFF,D7
        ADDI.L  #-128,D7                | p2
        BRA.W   L_10b1cc
L_10b12c:
        MOVE.L  D7,D1                   | set animation p2
        MOVE.L  A3,D0
        JSR     JT_actor_set_animation(A6)
L_10b134:
        BRA.W   L_10b1ee
L_10b138:
        MOVEA.L -0x7fd8(A6),A0          | walking step, unless the
        TST.W   9566(A0)                | table's count says otherwise
        BNE.W   L_10b1ee
L_10b144:
        PEA     2.W
        MOVE.L  A3,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #9120,D0                | the actor table
        JSR     JT_launch_piece_group(A6)
L_10b158:
        ADDQ.L  #4,A7
        MOVE.L  A2,D1
        MOVE.L  4(A3),D0
        JSR     JT_actor_anim_tick(A6)
L_10b164:
        BRA.W   L_10b1ee
L_10b168:
        TST.L   D6                      | hand over: p1 picks the behaviour
        BEQ.S   L_10b174
L_10b16c:
        CLR.L   -(A7)
        LEA     L_11219e(PC),A0         | actor_behaviour_11219e
        BRA.S   L_10b17a
L_10b174:
        MOVE.L  A3,-(A7)
        LEA     L_111db2(PC),A0         | actor_animate_handler
L_10b17a:
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_10b182:
        ADDQ.L  #4,A7
        MOVE.W  D7,12(A4)               | p2 runs
        CLR.W   14(A4)
        BRA.S   L_10b1ee
L_10b18e:
        MOVE.L  D6,D0                   | walk to (2 p1, 2 p2)
        ADD.L   D0,D0
        MOVE.W  D0,8(A4)
        MOVE.L  D7,D0
        ADD.L   D0,D0
        MOVE.W  D0,10(A4)
        MOVE.L  A3,-(A7)
        LEA     L_10afae(PC),A0         | text_actor_state_10afae
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_set_actor_handler(A6)
L_10b1ac:
        BRA.S   L_10b1ee
L_10b1ae:
        MOVE.L  D7,-0x70ba(A6)          | the parameter, data+0xF46
        TST.B   53(A3)
        BNE.S   L_10b1ee
L_10b1b8:
        MOVE.B  D7,52(A3)
        BRA.S   L_10b1ee
L_10b1be:
        MOVE.L  A3,-(A7)                | sound effect p2
        MOVE.L  D7,D1
        MOVEQ   #1,D0
        BSR.W   L_1077fe                | play_sound_effect
L_10b1c8:
        ADDQ.L  #4,A7
        BRA.S   L_10b1ee
L_10b1cc:
        MOVE.L  D5,D0
        SUBQ.L  #4,D0
        CMPI.L  #5,D0
        BHI.S   L_10b1ee
L_10b1d8:
        ADD.W   D0,D0
        MOVE.W  L_10b1e2-.-2(PC,D0.W),D0
        JMP     L_10b1e2-.-2(PC,D0.W)
L_10b1e2:
        .word   L_10b12c-L_10b1e2, L_10b138-L_10b1e2, L_10b168-L_10b1e2
        .word   L_10b18e-L_10b1e2, L_10b1ae-L_10b1e2, L_10b1be-L_10b1e2
L_10b1ee:
        ADDQ.L  #4,4(A4)                | the next command
        MOVEA.L 4(A4),A0
        TST.L   (A0)
        BNE.S   L_10b1fe
L_10b1fa:
        MOVE.L  (A4),4(A4)              | past the last: from the first again
L_10b1fe:
        MOVEM.L -32(A5),D4-D7/A0/A2-A4
        UNLK    A5
        RTS

| show_named_text_actor: D0 = the resolved tree, D1 = the first actor's
| type record R; the second stacked long is the first actor to fill. The
| command list's codes 1 (a new actor and script record), 2 (its place)
| and 3 (its script's start, the command after it) are read; then the
| table's set-up builds the actors' drawing objects (handing each to
| text_actor_install_routines) and the text parameter is cleared. D0 is
| the set-up's result. Keeps D4-D6, A0 and A2-A4.
L_10b208:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A4,-(A7)
        MOVEA.L -36(A5),A2              | the tree
        MOVEA.L D1,A3                   | R
        MOVEA.L 8(A5),A4
        MOVE.L  12(A5),D4
        SUBI.L  #54,D4                  | before the first actor
        LEA     -12(A7),A7              | code, p2, p1
        MOVE.L  -0x7fd8(A6),D6
        ADDI.L  #8968,D6                | the first script record
        LEA     L_10b338(PC),A0         | the command list's name
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        JSR     JT_get_entry_named(A6)
L_10b23e:
        MOVE.L  D0,D5                   | the first command
        SUBI.L  #76,D6
        BRA.W   L_10b2ee
L_10b24a:
        MOVEA.L D5,A0
        MOVE.L  (A0),D0
        MOVEQ   #16,D1
        LSR.L   D1,D0
        MOVE.L  D0,(A7)                 | code
        MOVEA.L D5,A0
        MOVE.L  (A0),D0
        LSR.L   #8,D0
        ANDI.L  #0xFF,D0
        ADDI.L  #-128,D0
        MOVE.L  D0,8(A7)                | p1
        MOVEA.L D5,A0
        MOVE.L  (A0),D0
        ANDI.L  #0xFF,D0
        ADDI.L  #-128,D0
        MOVE.L  D0,4(A7)                | p2
        BRA.S   L_10b2d0
L_10b280:
        ADDI.L  #54,D4                  | 1: the next actor
        ADDI.L  #76,D6                  | and script record
        MOVEA.L D4,A0
        MOVE.L  D6,8(A0)
        MOVEA.L D4,A0
        MOVE.W  #5,26(A0)               | a text actor
        MOVEA.L D4,A0
        CLR.B   49(A0)
        BRA.S   L_10b2ec
L_10b2a2:
        MOVE.L  8(A7),D0                | 2: its place (2 p1, 2 p2)
        ADD.L   D0,D0
        MOVEA.L D4,A0
        MOVE.W  D0,44(A0)
        MOVE.L  4(A7),D0
        ADD.L   D0,D0
        MOVEA.L D4,A0
        MOVE.W  D0,46(A0)
        BRA.S   L_10b2ec
L_10b2bc:
        MOVE.L  D5,D0                   | 3: the script from the next command
        ADDQ.L  #4,D0
        MOVEA.L D6,A0
        MOVE.L  D0,(A0)
        MOVE.L  D5,D0
        ADDQ.L  #4,D0
        MOVEA.L D6,A0
        MOVE.L  D0,4(A0)
        BRA.S   L_10b2ec
L_10b2d0:
        MOVE.L  (A7),D0
        CMPI.L  #255,D0
        BHI.S   L_10b2ec
L_10b2da:
        SUBQ.L  #1,D0
        BEQ.W   L_10b280
L_10b2e0:
        SUBQ.L  #1,D0
        BEQ.W   L_10b2a2
L_10b2e6:
        SUBQ.L  #1,D0
        BEQ.W   L_10b2bc
L_10b2ec:
        ADDQ.L  #4,D5
L_10b2ee:
        MOVEA.L D5,A0
        TST.L   (A0)
        BNE.W   L_10b24a
L_10b2f6:
        MOVEA.L A3,A0
        LEA     46(A0),A3
        MOVEA.L 52(A0),A4
        PEA     2.W
        MOVE.L  A4,-(A7)
        MOVE.L  A3,-(A7)
        PEA     L_10af80(PC)            | text_actor_install_routines
        PEA     L_111768(PC)            | actor_player_contact
        MOVE.L  -0x7fd8(A6),D1
        ADDI.L  #9120,D1                | the actor table
        MOVE.L  -36(A5),D0              | the tree
        JSR     JT_build_piece_group(A6)
L_10b322:
        LEA     20(A7),A7
        CLR.L   -0x70ba(A6)             | the text parameter, data+0xF46
        MOVEM.L -28(A5),D4-D6/A0/A2-A4
        UNLK    A5
        RTS
