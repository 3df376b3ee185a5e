| Play control: the end-of-play callbacks that the play library runs (end
| of a record, trigger sector, error), the generic load of a stream file's
| directory followed by a posted routine, and the abort of the play in
| progress. GameState is the long at data+0x28; its words 6396/6400 hold
| the end-of-record handler and its argument, 6404/6408 the trigger
| handler and its argument, 6776 the play-aborted flag. The directory
| load's block {buffer, routine, argument, stream file, entry name} is at
| data+0x34. Every call that a play causes carries a tag with all the bits
| of 0xFB000000, which is what the abort cancels by.

| play_handler_trampoline: posted by post_play_end_handler once the
| directory entry has been played; D0 = the tag, D1 = the block. Reads the
| buffer as the stream file's directory and posts the block's routine with
| its argument under the same tag. Keeps A0 and A5.
L_10c67e:
        MOVEM.L D0-D1/A0/A5,-(A7)
        LEA     16(A7),A5               | above the saved registers
        MOVEA.L D1,A0                   | the block
        MOVE.L  12(A0),D0               | its stream file
        MOVEA.L -12(A5),A0
        MOVE.L  (A0),D1                 | the played buffer
        NOP
        NOP
        JSR     JT_read_stream_directory(A6)
L_10c69a:
        MOVE.L  D0,-(A7)                | (post_deferred_call reads one long)
        MOVEA.L -12(A5),A0
        MOVE.L  8(A0),-(A7)             | the routine's argument
        MOVEA.L -12(A5),A0
        MOVE.L  4(A0),D1                | the routine
        MOVE.L  -16(A5),D0              | our tag
        NOP
        NOP
        JSR     JT_post_deferred_call(A6)
L_10c6b8:
        LEA     8(A7),A7
        LEA     8(A7),A7                | the saved D0 and D1
        MOVEM.L (A7)+,A0/A5
        RTS

| play_disc_file_with_handler: D0 = a 10240-byte buffer, D1 = an entry
| name; stacked: the stream file whose directory that entry holds, the
| routine to post once it is read, and the routine's argument. Plays the
| entry of the first stream file into the buffer, with the trampoline as
| end-of-record handler. No result is tested on the way; D0 = what
| start_stream_play gives. Keeps A0, A1 and A5.
L_10c6c6:
        MOVEM.L D0-D1/A0-A1/A5,-(A7)
        LEA     20(A7),A5               | the return address; arguments above
        MOVE.L  D0,-0x7fcc(A6)          | the block: buffer,
        MOVE.L  8(A5),-0x7fc8(A6)       | routine,
        MOVE.L  12(A5),-0x7fc4(A6)      | argument,
        MOVE.L  4(A5),-0x7fc0(A6)       | stream file,
        MOVE.L  D1,-0x7fbc(A6)          | entry name
        CLR.L   -(A7)
        CLR.L   -(A7)                   | no buffer callback
        MOVE.L  #10240,-(A7)
        MOVE.L  -20(A5),-(A7)           | the buffer
        MOVEQ   #0,D1                   | the only entry of its list
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_10c706:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        LEA     5956(A0),A1
        MOVE.L  A1,-(A7)                | the data list
        CLR.L   -(A7)                   | no audio list; D1 still 0: no video list
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10c724:
        ADDQ.L  #8,A7
        LEA     L_10c67e(PC),A1         | play_handler_trampoline
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A1,6396(A0)
        LEA     -0x7fcc(A6),A1          | with the block
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A1,6400(A0)
        MOVE.L  -16(A5),D1              | the entry name
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6188,D0                | the first stream file
        JSR     JT_prepare_stream_play(A6)
L_10c750:
        MOVEQ   #1,D1                   | one record
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10c760:
        LEA     8(A7),A7                | the saved D0 and D1
        MOVEM.L (A7)+,A0-A1/A5
        RTS

| post_play_end_handler: the play library's end-of-record callback, D0 =
| its tag, D1 = the play's status. Clears the flag at GameState+6412,
| hides the pointer cursor, and posts the end-of-record handler with its
| argument under the same tag, once: posting clears both words. Nothing is
| posted after an abort. Keeps A0.
L_10c76a:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6412(A0)
        BSR.W   L_108238                | hide_pointer_cursor
L_10c77e:
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6396(A0)                | no handler
        BEQ.S   L_10c7bc
L_10c788:
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6776(A0)                | the play was aborted
        BNE.S   L_10c7bc
L_10c792:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6400(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6396(A0),D1
        MOVE.L  -12(A5),D0              | the tag we were given
        JSR     JT_post_deferred_call(A6)
L_10c7aa:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6400(A0)
L_10c7bc:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| post_play_trigger_handler: the trigger callback; the same on the trigger
| words, without touching GameState+6412 or the cursor. The argument word
| is left as it was. Keeps A0.
L_10c7c6:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6404(A0)                | no trigger handler
        BEQ.S   L_10c808
L_10c7d8:
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6776(A0)                | the play was aborted
        BNE.S   L_10c808
L_10c7e2:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6408(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6404(A0),D1
        MOVE.L  -12(A5),D0              | the tag we were given
        JSR     JT_post_deferred_call(A6)
L_10c7fa:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #0,6404(A0)
L_10c808:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| stop_play_audio_10c812: the error callback. Stops the sound output (D1,
| the play's status, goes to the binding as it is) and shows the exit
| screen, which ends the program on a button. Keeps A0.
L_10c812:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0             | the audio path
        JSR     JT_drv_sm_stop(A6)
L_10c826:
        JSR     JT_run_exit_pointer_screen(A6)
L_10c82a:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| abort_current_play: stops the play of the selected stream file, turns
| every queued call that a play caused into the empty routine, and marks
| the play aborted with its end-of-record handler cleared. D0 = the number
| of calls neutralised. Keeps D1 and A0.
L_10c834:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        JSR     JT_abort_stream_play(A6)
L_10c840:
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.L  #0xFB000000,D0          | every tag a play gives
        JSR     JT_mute_deferred_calls(A6)   | cancel_play_callbacks
L_10c84e:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6396(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #1,6776(A0)
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS
