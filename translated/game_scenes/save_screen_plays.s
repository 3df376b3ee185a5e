| The saved-game screen's start and its streamed plays. The start clears
| and fills the screen's record with the buffers the screen's data goes
| into and plays the screen's directory entry; the directory's handler then
| posts one of the two set-ups: the screen's own play (its pictures, data
| and sound), or first a lead-in picture, whose display set-up runs the
| screen's play when its fade-in ends.

| save_screen_start_play: D0 = the tag, D1 = the screen's record. Plays the
| screen's entry into the record's seven buffers, with play_handler_10d5c4
| to follow, then sleeps until a signal and one tick more. Keeps A0, A1.
L_10d7b8:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        CLR.L   -(A7)                   | no buffer callback
        CLR.L   -(A7)
        PEA     0x800.W
        MOVEA.L -12(A5),A0
        MOVE.L  (A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5978,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5956,D0
        JSR     JT_set_play_entry(A6)
L_10d7e8:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | no buffer callback
        CLR.L   -(A7)
        PEA     0x800.W
        MOVEA.L -12(A5),A0
        MOVE.L  12(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #6000,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5978,D0
        JSR     JT_set_play_entry(A6)
L_10d816:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | no buffer callback
        CLR.L   -(A7)
        PEA     0x800.W
        MOVEA.L -12(A5),A0
        MOVE.L  894(A0),-(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6000,D0
        JSR     JT_set_play_entry(A6)
L_10d83a:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | no buffer callback
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  890(A0),-(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5780,D0
        JSR     JT_set_play_entry(A6)
L_10d860:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | no buffer callback
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  32(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5670,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10d890:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | no buffer callback
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  4(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5692,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5670,D0
        JSR     JT_set_play_entry(A6)
L_10d8c0:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | no buffer callback
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  8(A0),-(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5692,D0
        JSR     JT_set_play_entry(A6)
L_10d8e6:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)                | data
        MOVEA.L -0x7fd8(A6),A0
        PEA     5780(A0)                | audio
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5648,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10d914:
        ADDQ.L  #8,A7
        LEA     L_10d5c4(PC),A0         | play_handler_10d5c4
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A0,6396(A1)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -0x7fb8(A6),6400(A0)    | with the record
        LEA     L_10dc6c(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6188,D0
        JSR     JT_prepare_stream_play(A6)
L_10d940:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10d950:
        MOVEQ   #0,D0
        JSR     JT_sys_f_sleep(A6)
L_10d956:
        MOVEQ   #1,D0
        JSR     JT_sys_f_sleep(A6)
L_10d95c:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
