| The single steps of the player's control: the player's flash (as its
| handler routine, and as one step of the control routine), the hand-over
| of the scene's task record to a new state, a step along one axis with the
| play field's edge test and its edge scripts, the detector of a sequence
| of walking directions, one step of a health refill, and the inertia steps
| through the velocity table (its rest entry is the long at data+0x0CD0; a
| 99 stops a cursor). GameState is the long at data+0x28, read afresh for
| every access.

| player_flash_handler: the player's handler routine while it flashes. D0 =
| the handler object O (its Actor at O+46), D1 = the call count n kept as
| the handler's value. Every fifth call swaps O's draw routine (the
| normal one at data+0x166C, the flashing one at data+0x1888) and sounds
| effect 2 every other time; once the Actor's counter +42 has passed 30 the
| normal routine is put back and the script of GameState+5644 runs. It
| stays the handler, with the count. Keeps D5, A0, A2, A3.
L_104758:
        LINK    A5,#0
        MOVEM.L D0-D1/D5/A0/A2-A3,-(A7)
        MOVEA.L D0,A2                   | O
        MOVE.L  D1,D5                   | n
        MOVEA.L 46(A2),A3               | its Actor
        ADDQ.W  #1,42(A3)               | the flash counter
        ADDQ.L  #1,D5
        MOVEQ   #5,D0
        CMP.L   D0,D5
        BLT.S   L_1047b0
L_104774:
        MOVE.L  14(A2),D0               | the draw routine
        CMP.L   -0x8000+0x166c(A6),D0
        BNE.S   L_104784
L_10477e:
        MOVE.L  -0x8000+0x1888(A6),D0   | flashing
        BRA.S   L_104788
L_104784:
        MOVE.L  -0x8000+0x166c(A6),D0   | normal
L_104788:
        MOVE.L  D0,14(A2)
        TST.W   -0x8000+0x0cec(A6)      | sound every other swap
        BNE.S   L_10479e
L_104792:
        CLR.L   -(A7)                   | no position
        MOVEQ   #2,D1                   | effect 2
        MOVEQ   #0,D0                   | global
        BSR.W   L_1077fe                | play_sound_effect
L_10479c:
        ADDQ.L  #4,A7
L_10479e:
        TST.W   -0x8000+0x0cec(A6)
        BNE.S   L_1047a8
L_1047a4:
        MOVEQ   #1,D0
        BRA.S   L_1047aa
L_1047a8:
        MOVEQ   #0,D0
L_1047aa:
        MOVE.W  D0,-0x8000+0x0cec(A6)
        MOVEQ   #0,D5
L_1047b0:
        CMPI.W  #30,42(A3)
        BLS.S   L_1047e2
L_1047b8:
        MOVE.L  -0x8000+0x166c(A6),D0
        MOVE.L  D0,14(A2)               | normal again
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5644(A0),D0             | the script after the flash
        EXT.L   D0
        BSR.W   L_1008c6                | run_scene_script_if_flag
L_1047ce:
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_1047e2
L_1047d4:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5644(A0),D0
        EXT.L   D0
        BSR.W   L_104876                | reset_task_and_set_state
L_1047e2:
        MOVE.L  D5,-(A7)                | the count
        LEA     L_104758(PC),A0         | this routine
        MOVE.L  A0,D1
        MOVE.L  12(A3),D0               | the handler object
        JSR     JT_set_actor_handler(A6)
L_1047f2:
        ADDQ.L  #4,A7
        MOVEM.L -16(A5),D5/A0/A2-A3
        UNLK    A5
        RTS

| player_flash_step: one step of the flash that the control routine runs
| while GameState+5094 is set (D0 = the handler object O). Swaps O's draw
| routine; after the Actor's counter +42 passes 10 the normal routine is
| put back, the flash ends and, where GameState+5646 asks for it, the
| script of GameState+5644 runs. Keeps A0, A2, A3.
L_1047fe:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A2                   | O
        MOVEA.L 46(A2),A3               | its Actor
        ADDQ.W  #1,42(A3)
        MOVE.L  14(A2),D0
        CMP.L   -0x8000+0x166c(A6),D0
        BNE.W   L_104822
L_10481c:
        MOVE.L  -0x8000+0x1888(A6),D0
        BRA.S   L_104826
L_104822:
        MOVE.L  -0x8000+0x166c(A6),D0
L_104826:
        MOVE.L  D0,14(A2)
        CMPI.W  #10,42(A3)
        BLS.S   L_10486c
L_104832:
        MOVE.L  -0x8000+0x166c(A6),D0
        MOVE.L  D0,14(A2)
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5094(A0)                | the flash is over
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5646(A0)                | a script after it?
        BEQ.S   L_10486c
L_10484c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5644(A0),D0
        EXT.L   D0
        BSR.W   L_1008c6                | run_scene_script_if_flag
L_10485a:
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_10486c
L_104860:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5644(A0),D0             | a word is all it reads
        BSR.W   L_104876                | reset_task_and_set_state
L_10486c:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| reset_task_and_set_state: the scene's task record started again with no
| routine, no argument and sub-state 2, and D0.w handed to the scene flow
| in GameState+5612. D0 = what timer_entry_start leaves. Keeps D1, D4, A0.
L_104876:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | the state
        CLR.L   -(A7)                   | no argument
        MOVEQ   #0,D1                   | no routine
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the task record
        JSR     JT_timer_service_stop(A6)
L_104890:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  D4,5612(A0)
        MOVEM.L -12(A5),D1/D4/A0
        UNLK    A5
        RTS

| step_axis_with_edge: p += d on the position word, then the edge test
| (mode 0: p may not fall below the edge D0; mode 1: p may not rise above
| it; other modes never cross). A crossing step is undone and counted in
| the push counter; from its fifth count on, while neither GameState+5630
| nor +5582 blocks it, the counter is cleared and the script of the
| direction runs, which may hand a new state to the scene flow. D0 = edge,
| D1 = mode; stacked direction, d, the position word's address, the
| counter's address. D0 = 1 when a script asked for a new state, else 0.
| Keeps D4-D6, A0, A2, A3.
L_1048a4:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A3,-(A7)
        MOVE.L  D0,D4                   | edge
        MOVE.L  D1,D6                   | mode
        MOVE.L  8(A5),D5                | direction
        MOVEA.L 16(A5),A3               | the position word
        MOVEA.L 20(A5),A2               | the push counter
        CLR.L   -(A7)                   | crossed
        MOVE.W  14(A5),D0               | d
        EXT.L   D0
        ADD.W   D0,(A3)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5088(A0)             | a step was taken
        BRA.W   L_1048ec
L_1048d4:
        MOVE.W  (A3),D0                 | mode 0: below the edge?
        CMP.W   D4,D0
        BGE.W   L_1048f8
L_1048dc:
        BRA.S   L_1048e6
L_1048de:
        MOVE.W  (A3),D0                 | mode 1: above the edge?
        CMP.W   D4,D0
        BLE.W   L_1048f8
L_1048e6:
        MOVEQ   #1,D0
        MOVE.L  D0,(A7)
        BRA.S   L_1048f8
L_1048ec:
        TST.L   D6
        BEQ.S   L_1048d4
L_1048f0:
        CMPI.L  #1,D6
        BEQ.S   L_1048de
L_1048f8:
        TST.L   (A7)
        BEQ.S   L_104938
L_1048fc:
        MOVE.W  14(A5),D0
        SUB.W   D0,(A3)                 | the step undone
        ADDQ.W  #1,(A2)                 | and counted
        MOVE.W  (A2),D0
        CMPI.W  #4,D0
        BLE.S   L_104938
L_10490c:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5630(A0)
        BNE.S   L_104938
L_104916:
        MOVEA.L -0x7fd8(A6),A0
        TST.L   5582(A0)
        BNE.S   L_104938
L_104920:
        CLR.W   (A2)
        MOVE.L  D5,D0                   | the edge's script
        BSR.W   L_1008c6                | run_scene_script_if_flag
L_104928:
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_104938
L_10492e:
        MOVE.L  D5,D0
        BSR.W   L_104876                | reset_task_and_set_state
L_104934:
        MOVEQ   #1,D0
        BRA.S   L_10493a
L_104938:
        MOVEQ   #0,D0
L_10493a:
        ADDQ.L  #4,A7
        MOVEM.L -24(A5),D4-D6/A0/A2-A3
        UNLK    A5
        RTS

| track_direction_sequence: while bit 0 of GameState+5623 allows it and
| the sequence is not complete (GameState+5620), a new direction (D1, not
| the last one in the byte at stacked 1) either matches the table at
| data+0x0CDE at the match count (the byte at D0) and counts, the tenth
| match completing the sequence with effect 2, or sets the count to 0.
| Keeps D5, A0, A2, A3.
L_104946:
        LINK    A5,#0
        MOVEM.L D0-D1/D5/A0/A2-A3,-(A7)
        MOVEA.L D0,A2                   | the match count
        MOVE.L  D1,D5                   | the direction
        MOVEA.L 8(A5),A3                | the last direction
        MOVEA.L -0x7fd8(A6),A0
        BTST    #0,5623(A0)
        BEQ.S   L_1049b4
L_104962:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5620(A0)                | complete already
        BNE.S   L_1049b4
L_10496c:
        MOVEQ   #0,D0
        MOVE.B  (A3),D0
        CMP.L   D0,D5
        BEQ.W   L_1049b4
L_104976:
        MOVE.B  (A2),D0
        EXT.W   D0
        EXT.L   D0
        LEA     -0x8000+0x0cde(A6),A0   | the sequence
        MOVEQ   #0,D1
        MOVE.B  0(A0,D0.L),D1
        CMP.L   D5,D1
        BNE.W   L_1049b0
L_10498c:
        ADDQ.B  #1,(A2)
        MOVE.B  (A2),D0
        EXT.W   D0
        CMPI.W  #10,D0
        BLT.S   L_1049b2
L_104998:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5620(A0)             | complete
        CLR.L   -(A7)
        MOVEQ   #2,D1
        MOVEQ   #0,D0
        BSR.W   L_1077fe                | play_sound_effect
L_1049ac:
        ADDQ.L  #4,A7
        BRA.S   L_1049b2
L_1049b0:
        CLR.B   (A2)
L_1049b2:
        MOVE.B  D5,(A3)
L_1049b4:
        MOVEM.L -16(A5),D5/A0/A2-A3
        UNLK    A5
        RTS

| refill_player_health_step: on every second call (data+0x0CEE) the
| Actor's hit points (D0 = the Actor) rise by 10, up to the maximum in
| GameState+5106, the icons follow and effect 2 sounds every other time
| (data+0x0CF2); at the maximum the refill ends and control is given
| back. Keeps D1, A0, A2.
L_1049be:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        MOVEA.L D0,A2                   | the Actor
        TST.L   -0x8000+0x0cee(A6)
        BNE.S   L_1049d2
L_1049ce:
        MOVEQ   #1,D0
        BRA.S   L_1049d4
L_1049d2:
        MOVEQ   #0,D0
L_1049d4:
        MOVE.L  D0,-0x8000+0x0cee(A6)
        TST.L   -0x8000+0x0cee(A6)
        BEQ.S   L_104a42
L_1049de:
        ADDI.W  #10,34(A2)              | hit points
        MOVE.W  34(A2),D0
        MOVEA.L -0x7fd8(A6),A0
        CMP.W   5106(A0),D0             | the maximum
        BLE.S   L_1049fc
L_1049f2:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5106(A0),34(A2)
L_1049fc:
        BSR.W   L_10307a                | update_health_icons
L_104a00:
        TST.L   -0x8000+0x0cf2(A6)
        BNE.S   L_104a12
L_104a06:
        CLR.L   -(A7)
        MOVEQ   #2,D1
        MOVEQ   #0,D0
        BSR.W   L_1077fe                | play_sound_effect
L_104a10:
        ADDQ.L  #4,A7
L_104a12:
        TST.L   -0x8000+0x0cf2(A6)
        BNE.S   L_104a1c
L_104a18:
        MOVEQ   #1,D0
        BRA.S   L_104a1e
L_104a1c:
        MOVEQ   #0,D0
L_104a1e:
        MOVE.L  D0,-0x8000+0x0cf2(A6)
        MOVE.W  34(A2),D0
        MOVEA.L -0x7fd8(A6),A0
        CMP.W   5106(A0),D0
        BNE.S   L_104a42
L_104a30:
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5579(A0)                | the refill is over
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5570(A0)             | control again
L_104a42:
        MOVEM.L -12(A5),D1/A0/A2
        UNLK    A5
        RTS

| drift_axis_to_rest: one step of an axis's cursor back toward the rest
| entry, with the step found there taken through the edge test (a private
| push counter, so no script runs) and the Actor moved by it. D0 = the
| cursor's address, D1 = the position word's address; stacked the end
| flag's and the last step's addresses (both cleared), the axis (1
| vertical), the Actor, edge, mode, direction. Keeps D4-D6, A0, A2, A3.
L_104a4c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A3,-(A7)
        MOVEA.L D0,A2                   | the cursor
        MOVE.L  D1,D4                   | the position word
        MOVE.L  16(A5),D5               | axis
        MOVE.L  20(A5),D6               | the Actor
        SUBQ.L  #2,A7
        CLR.W   (A7)                    | the private push counter, -34(A5)
        MOVEA.L 12(A5),A0
        CLR.B   (A0)                    | no last step
        MOVEA.L 8(A5),A0
        CLR.B   (A0)                    | no end
        MOVE.L  -0x8000+0x0cd0(A6),D0   | the rest entry
        CMP.L   (A2),D0
        BEQ.W   L_104ac8
L_104a7a:
        CMP.L   (A2),D0
        BCC.S   L_104a82
L_104a7e:
        SUBQ.L  #2,(A2)
        BRA.S   L_104a84
L_104a82:
        ADDQ.L  #2,(A2)
L_104a84:
        MOVEA.L (A2),A3                 | the entry
        LEA     -34(A5),A0
        MOVE.L  A0,-(A7)
        MOVE.L  D4,-(A7)
        MOVE.W  (A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | its step
        MOVE.L  32(A5),-(A7)            | direction
        MOVE.L  28(A5),D1               | mode
        MOVE.L  24(A5),D0               | edge
        BSR.W   L_1048a4                | step_axis_with_edge
L_104aa4:
        LEA     16(A7),A7
        MOVEQ   #1,D0
        CMP.W   D5,D0
        BNE.S   L_104ab8
L_104aae:
        MOVE.W  (A3),D0                 | vertical: y by the step
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #0,D1
        BRA.S   L_104ac0
L_104ab8:
        CLR.L   -(A7)                   | horizontal: x by the step
        MOVE.W  (A3),D0
        EXT.L   D0
        MOVE.L  D0,D1
L_104ac0:
        MOVE.L  D6,D0
        BSR.W   L_10437e                | try_move_actor
L_104ac6:
        ADDQ.L  #4,A7
L_104ac8:
        ADDQ.L  #2,A7
        MOVEM.L -24(A5),D4-D6/A0/A2-A3
        UNLK    A5
        RTS

| advance_axis_velocity: while the inertia mode (GameState+5608) is on,
| moves an axis's cursor one entry in the direction of the step sign s and
| steps by the entry found, through the edge test (a private push counter)
| and try_move_actor; a 99 entry sets the end flag and holds the cursor,
| which stays until s reverses. D0 = the cursor's address, D1 = the end
| flag's; stacked s, the last step's address, the position word's address,
| the axis (1 vertical), the Actor, edge, mode, direction. D0 = 1 when it
| moved the Actor. Keeps D4-D7, A0-A4.
L_104ad4:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0-A4,-(A7)
        MOVEA.L D0,A2                   | the cursor
        MOVEA.L D1,A4                   | the end flag
        MOVE.L  8(A5),D4                | s
        MOVEA.L 12(A5),A1               | the last step
        MOVE.L  16(A5),D7               | the position word
        MOVE.L  20(A5),D5               | axis
        MOVE.L  24(A5),D6               | the Actor
        SUBQ.L  #2,A7
        CLR.W   (A7)                    | the private push counter, -46(A5)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5608(A0)                | inertia on?
        BEQ.S   L_104b24
L_104b02:
        CMP.B   (A1),D4
        BNE.S   L_104b0a
L_104b06:
        TST.B   (A4)                    | held at the end this way
        BNE.S   L_104b24
L_104b0a:
        MOVE.L  D4,D0
        ADD.L   D0,D0
        ADD.L   D0,(A2)                 | one entry on
        MOVE.B  D4,(A1)
        CLR.B   (A4)
        MOVEA.L (A2),A0
        MOVE.W  (A0),D0
        EXT.L   D0
        MOVEQ   #99,D1
        CMP.L   D1,D0
        BNE.S   L_104b28
L_104b20:
        MOVE.B  #1,(A4)                 | the end: held there
L_104b24:
        MOVEQ   #0,D0
        BRA.S   L_104b78
L_104b28:
        MOVEA.L (A2),A3                 | the entry
        LEA     -46(A5),A0
        MOVE.L  A0,-(A7)
        MOVE.L  D7,-(A7)
        MOVE.W  (A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | its step
        MOVE.L  36(A5),-(A7)            | direction
        MOVE.L  32(A5),D1               | mode
        MOVE.L  28(A5),D0               | edge
        BSR.W   L_1048a4                | step_axis_with_edge
L_104b48:
        LEA     16(A7),A7
        MOVEQ   #1,D0
        CMP.W   D5,D0
        BNE.S   L_104b5c
L_104b52:
        MOVE.W  (A3),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVEQ   #0,D1
        BRA.S   L_104b64
L_104b5c:
        CLR.L   -(A7)
        MOVE.W  (A3),D0
        EXT.L   D0
        MOVE.L  D0,D1
L_104b64:
        MOVE.L  D6,D0
        BSR.W   L_10437e                | try_move_actor
L_104b6a:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5088(A0)             | a step was taken
        MOVEQ   #1,D0
L_104b78:
        ADDQ.L  #2,A7
        MOVEM.L -36(A5),D4-D7/A0-A4
        UNLK    A5
        RTS
