| The game's spine: game_main configures the deferred-call queue and starts
| it with start_game, which installs the signal intercept, registers
| shutdown_program as the only exit hook and runs the start-up steps
| (game_init_and_start); the queue's loop then runs the game for ever.
| GameState is the long at data+0x28.

| shutdown_program: the exit hook. Releases the cursor's pointer object,
| stops the video service process and ends the process: the status asked
| for is not looked at, the exit is always 0.
L_108cd8:
        LINK    A5,#0
        MOVEM.L D0/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_video_lib_release(A6)
L_108cec:
        JSR     JT_video_service_stop(A6)
L_108cf0:
        MOVEQ   #0,D0
        JSR     JT_program_exit(A6)
L_108cf6:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| start_game: run once by the deferred-call queue's start-up with argc and
| argv; D0 = the start-up's result (negative ends the program).
L_108d00:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        JSR     JT_install_signal_dispatcher(A6)
L_108d0c:
        LEA     L_108cd8(PC),A0         | shutdown_program, with the entry D1
        MOVE.L  A0,D0
        NOP                             | filler: the next call's return lies 2 bytes on
        JSR     JT_add_exit_hook(A6)
L_108d18:
        MOVEM.L -12(A5),D0-D1
        BSR.W   L_1010da                | game_init_and_start
L_108d22:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| queue_default_routine: the queue's overflow hook; it does nothing.
L_108d2c:
        LINK    A5,#0
        MOVE.L  D0,-4(A5)
        UNLK    A5
        RTS

| game_main: D0 argc, D1 argv, envp stacked. A queue of 50 calls in memory
| of type 0x80, its hook at 20 queued, then its loop, which never returns.
L_108d38:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        PEA     L_108d2c(PC)            | queue_default_routine
        PEA     0x14.W                  | the high-water mark
        MOVE.L  #0x80,D1
        MOVEQ   #50,D0
        JSR     JT_configure_deferred_calls(A6)
L_108d54:
        ADDQ.L  #8,A7
        MOVE.L  -8(A5),-(A7)            | argv, start_game's D1
        MOVE.L  -12(A5),D1              | argc, its D0
        LEA     L_108d00(PC),A0         | start_game
        MOVE.L  A0,D0
        JSR     JT_start_deferred_call_loop(A6)
L_108d68:
        ADDQ.L  #4,A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
