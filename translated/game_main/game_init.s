| The game's start-up sequence, the first routine that start_game runs.
| GameState is the long at data+0x28.

| game_init_and_start: the start-up steps in their fixed order (no result
| looked at), then the first activity: the start-up play with the first
| scene as its handler when the saved data is fine, else a posted call of
| the routine the module's data holds at data+0x1750. D1 (start_game's)
| goes through every step unchanged. Keeps A0; D0 = the last call's result.
L_1010da:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        LEA     L_10113e(PC),A0
        MOVE.L  A0,D0
        JSR     JT_stack_check_stub_114b64(A6)
L_1010ec:
        JSR     JT_allocate_game_state(A6)
L_1010f0:
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_setup_display(A6)
L_1010f8:
        JSR     JT_open_audio(A6)
L_1010fc:
        BSR.W   L_108d74                | allocate_game_buffers
L_101100:
        JSR     JT_setup_plane_contexts(A6)
L_101104:
        JSR     JT_setup_timers_and_cursor(A6)
L_101108:
        BSR.W   L_10842a                | seed_random_from_time
L_10110c:
        JSR     JT_open_data_files(A6)
L_101110:
        JSR     JT_check_saved_data(A6)
L_101114:
        TST.L   D0
        BNE.S   L_101124
L_101118:
        LEA     L_1087f2(PC),A0         | start_first_scene, the play's handler
        MOVE.L  A0,D0
        JSR     JT_startup_disc_play(A6)
L_101122:
        BRA.S   L_101134
L_101124:
        CLR.L   -(A7)                   | the argument
        MOVEA.L -0x68b0(A6),A0          | the routine
        MOVE.L  A0,D1
        MOVEQ   #0,D0                   | the tag
        JSR     JT_post_deferred_call(A6)
L_101132:
        ADDQ.L  #4,A7
L_101134:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| A text of the program module's data lies here; it comes from the disc
| with the module.
L_10113e:
        .skip   8
