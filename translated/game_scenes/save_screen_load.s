| Loading a slot of the saved-game screen: the slot's stored record goes
| into the game state, the restored progress names the scene to play, and
| the screen is left towards that scene. A few slot names are special and
| set flags of the game (GameState+5620, +5622) as the game is loaded.

| check_special_slot_name: D0 = the slot's name. Clears both flag words,
| then compares the name with each special name in turn. Keeps D1, A0; D0
| is the last comparison's result.
L_10cf4c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -12(A5),A1              | the name
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5622(A0)
        CLR.W   5620(A0)
        LEA     L_10dc20(PC),A0
        MOVE.L  A0,D1
        MOVE.L  A1,D0
        JSR     JT_string_compare(A6)
L_10cf70:
        TST.L   D0
        BNE.S   L_10cf7e
L_10cf74:
        MOVEA.L -0x7fd8(A6),A0
        ORI.B   #2,5623(A0)
L_10cf7e:
        LEA     L_10dc28(PC),A0
        MOVE.L  A0,D1
        MOVE.L  A1,D0
        JSR     JT_string_compare(A6)
L_10cf8a:
        TST.L   D0
        BNE.S   L_10cf98
L_10cf8e:
        MOVEA.L -0x7fd8(A6),A0
        ORI.B   #1,5623(A0)
L_10cf98:
        LEA     L_10dc33(PC),A0
        MOVE.L  A0,D1
        MOVE.L  A1,D0
        JSR     JT_string_compare(A6)
L_10cfa4:
        TST.L   D0
        BNE.S   L_10cfb2
L_10cfa8:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #3,5622(A0)
L_10cfb2:
        LEA     L_10dc3f(PC),A0
        MOVE.L  A0,D1
        MOVE.L  A1,D0
        JSR     JT_string_compare(A6)
L_10cfbe:
        TST.L   D0
        BNE.S   L_10cfcc
L_10cfc2:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,5620(A0)
L_10cfcc:
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| save_screen_load_slot: while the screen is active, makes the selected
| slot the game's, unpacks its record into the game state, takes the
| restored progress's scene name, checks the slot's name and leaves the
| screen towards the scene; then the click. Keeps A0, A1.
L_10cfd6:
        LINK    A5,#-4
        MOVEM.L A0-A1,-(A7)
        CMPI.W  #0,-0x7fac(A6)          | the screen active?
        BEQ.W   L_10d08a
L_10cfe8:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fb8(A6),A1
        MOVE.W  186(A1),5114(A0)        | the game's current slot
        BSR.W   L_10eba8                | saved_game_load_nop
L_10cffa:
        MOVEA.L -0x7fb8(A6),A0
        MOVE.W  186(A0),D0
        EXT.L   D0
        MOVE.L  D0,D1                   | times 228
        SWAP    D1
        MULU.W  #228,D1
        SWAP    D1
        CLR.W   D1
        MULU.W  #228,D0
        ADD.L   D1,D0
        ADDI.L  #206,D0
        ADD.L   -0x7fb8(A6),D0
        MOVE.L  D0,-4(A5)               | the slot's record copy
        MOVEA.L -4(A5),A1
        MOVE.L  -4(A5),D0
        BSR.W   L_10ef52                | unpack_saved_game_record
L_10d030:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0             | the progress record
        MOVE.W  316(A0),D0
        EXT.L   D0
        LSL.L   #2,D0
        LEA     -0x7376(A6),A0          | the scene names
        MOVE.L  0(A0,D0.L),D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #4856,D0
        JSR     JT_string_copy(A6)
L_10d056:
        MOVE.W  #1,-0x7014(A6)          | leave requested
        MOVE.L  A1,D0
        BSR.W   L_10cf4c                | check_special_slot_name
L_10d062:
        MOVEQ   #0,D1
        LEA     L_1089d4(PC),A0         | start_disc_play_for_scene
        MOVE.L  A0,D0
        BSR.W   L_10cd2c                | save_screen_leave
L_10d06e:
        PEA     0x2.W                   | the click
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  898(A0),-(A7)
        MOVEA.L -0x7fb8(A6),A0
        MOVE.L  890(A0),D1
        MOVEQ   #0,D0
        BSR.W   L_107750                | play_sound_map_entry
L_10d088:
        ADDQ.L  #8,A7
L_10d08a:
        MOVEA.L -12(A5),A0
        MOVEA.L -8(A5),A1
        UNLK    A5
        RTS
