| The scene load after its main record has arrived: the scene rebuilt from
| the buffers the record filled, then the three stream directories played
| one after another, each step posted by the play of the one before, and at
| the end the scene change for the scene's name. Each runs as a posted call
| (D0 = tag, D1 = argument); none waits. GameState is the long at data+0x28,
| read afresh for every access.

| scene_load_finish: the scene change posted with tag 4 and the scene's
| name. Keeps D4, A0 and A2.
L_10849e:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A2
        LEA     4856(A2),A0             | the scene name
        MOVE.L  A0,-(A7)
        LEA     L_1022c0(PC),A0         | change_scene_by_name
        MOVE.L  A0,D1
        MOVEQ   #4,D4
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_1084be:
        ADDQ.L  #4,A7
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| scene_load_step_3: stream 3's directory played, then scene_load_finish.
| Keeps D4, A0 and A2.
L_1084ca:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVEQ   #0,D4
        MOVE.L  D4,-(A7)                | the routine's argument
        LEA     L_10849e(PC),A2         | scene_load_finish
        MOVE.L  A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        PEA     6290(A0)                | stream file 3
        LEA     L_108ca9(PC),A2
        MOVE.L  A2,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6424(A0),D0             | its directory's buffer
        BSR.W   L_10c6c6                | play_disc_file_with_handler
L_1084f6:
        LEA     12(A7),A7
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| scene_load_step_2: D1 = the argument handed on to scene_load_step_3.
| Stream 4's directory played; stream 4 becomes the current scene
| directory. Keeps D4, A0 and A2.
L_108504:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0/A2,-(A7)
        MOVE.L  -16(A5),-(A7)           | our own argument, handed on
        LEA     L_1084ca(PC),A2         | scene_load_step_3
        MOVE.L  A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        PEA     6324(A0)                | stream file 4
        LEA     L_108cae(PC),A2
        MOVE.L  A2,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6436(A0),D0
        BSR.W   L_10c6c6                | play_disc_file_with_handler
L_108530:
        LEA     12(A7),A7
        MOVE.L  -0x7fd8(A6),D4
        ADDI.L  #6324,D4
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D4,6392(A0)             | the scene directory in use
        MOVEM.L -12(A5),D4/A0/A2
        UNLK    A5
        RTS

| load_scene_sequence: the play handler of the scene's main record. Sound
| at full volume, the scene's name drawn in the saved-game mode, the
| timer's pool emptied, palettes, status display, player, sound tables,
| slots; then both planes' display instructions for the scene (signals in
| plane B's tables, plane A's picture with its coding and order, plane B's
| weight in the table not shown, the transparency) and stream 2's
| directory played with scene_load_step_2 to follow. Keeps D4, A0-A2.
L_108550:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0-A2,-(A7)
        MOVEQ   #0,D4
        MOVE.L  D4,D1                   | no attenuation
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D4
        MOVE.L  D4,D0                   | the audio path
        JSR     JT_drv_sc_atten(A6)
L_10856a:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   5012(A0)
        BEQ.S   L_108580
L_108574:
        BSR.W   L_108344                | pick_random_scene_name
L_108578:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5014(A0)
L_108580:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the timer service's pool
        JSR     JT_init_object_pool(A6)
L_10858c:
        BSR.W   L_101146                | find_palette_tables
L_108590:
        BSR.W   L_103208                | setup_status_display
L_108594:
        BSR.W   L_105158                | setup_player_actor
L_108598:
        MOVEQ   #5,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6946(A0),D0             | sound map 1
        BSR.W   L_107714                | set_sound_map_coding
L_1085a6:
        BSR.W   L_1076e8                | find_effect_table
L_1085aa:
        BSR.W   L_10284c                | lookup_scene_entries
L_1085ae:
        MOVEQ   #8,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     8536(A0),A1
        MOVE.L  A1,D0
        JSR     JT_reset_slot54_table(A6)
L_1085be:
        MOVEQ   #8,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5120(A0),A1
        MOVE.L  A1,D0
        JSR     JT_reset_slot54_table(A6)
L_1085ce:
        BSR.W   L_10178e                | reset_slot_table
L_1085d2:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6780(A0),A1             | the input object
        CLR.L   26(A1)
        JSR     JT_issue_dc_function16_all(A6)
L_1085e2:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #478,80(A0)             | the signal's line
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_108606:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_108616
L_108612:
        MOVEQ   #1,D0
        BRA.S   L_108618
L_108616:
        MOVEQ   #0,D0
L_108618:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's other LCT
        JSR     JT_write_signal_instr(A6)
L_108626:
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   90(A0)                  | transparent colour 0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  162(A1),86(A0)          | plane A's picture
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVEQ   #0,D0
        JSR     JT_write_plane_order_instr(A6)
L_108656:
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #82,D4
        ADD.L   -0x7fd8(A6),D4
        MOVE.L  D4,D1                   | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's current LCT
        JSR     JT_write_plane_image_instrs(A6)
L_10867c:
        ADDQ.L  #8,A7
        PEA     0x5.W                   | plane B's coding
        PEA     0x1.W                   | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_1086a2:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        CLR.L   -(A7)
        MOVEQ   #82,D4
        ADD.L   -0x7fd8(A6),D4
        MOVE.L  D4,D1                   | plane A's context
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_1086c0
L_1086bc:
        MOVEQ   #1,D0
        BRA.S   L_1086c2
L_1086c0:
        MOVEQ   #0,D0
L_1086c2:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),D0          | plane A's other LCT
        JSR     JT_write_plane_image_instrs(A6)
L_1086d0:
        ADDQ.L  #8,A7
        PEA     0x5.W
        PEA     0x1.W
        MOVEA.L -0x7fd8(A6),A0
        TST.W   12(A0)
        BNE.S   L_1086e8
L_1086e4:
        MOVEQ   #1,D1
        BRA.S   L_1086ea
L_1086e8:
        MOVEQ   #0,D1
L_1086ea:
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D1.L),D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_coding_method_instr(A6)
L_1086fc:
        ADDQ.L  #8,A7
        MOVE.L  -0x7fd8(A6),-(A7)
        PEA     0x3f.W                  | full weight
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_108716
L_108712:
        MOVEQ   #1,D0
        BRA.S   L_108718
L_108716:
        MOVEQ   #0,D0
L_108718:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's other LCT
        JSR     JT_write_plane_weight_instr(A6)
L_108726:
        ADDQ.L  #8,A7
        PEA     0x8.W                   | plane B's transparency
        PEA     0x1.W                   | plane A's
        PEA     0x1.W                   | bit 23
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_transparency_instr(A6)
L_108750:
        LEA     12(A7),A7
        CLR.L   -(A7)                   | the routine's argument
        PEA     L_108504(PC)            | scene_load_step_2
        MOVEA.L -0x7fd8(A6),A0
        PEA     6256(A0)                | stream file 2
        LEA     L_108cb3(PC),A1
        MOVE.L  A1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6428(A0),D0
        BSR.W   L_10c6c6                | play_disc_file_with_handler
L_108774:
        LEA     12(A7),A7
        MOVEM.L -16(A5),D4/A0-A2
        UNLK    A5
        RTS
