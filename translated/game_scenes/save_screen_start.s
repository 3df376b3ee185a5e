| The saved-game screen's lead-in picture and its start: the picture's
| play, and the start of the screen itself, which clears and fills the
| screen's record and plays the screen's directory entry.

| save_screen_start_picture_play: D0 = the tag, D1 = the screen's record.
| Plays the lead-in picture into the record's buffer +902 with
| save_screen_show_picture to follow, then sleeps. Keeps A0, A1.
L_10da86:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        CLR.L   -(A7)                   | no buffer callback
        CLR.L   -(A7)
        MOVE.L  #94080,-(A7)
        MOVEA.L -12(A5),A0
        MOVE.L  902(A0),-(A7)
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #5648,D0
        JSR     JT_set_play_entry(A6)
L_10dab0:
        LEA     16(A7),A7
        CLR.L   -(A7)                   | no data
        CLR.L   -(A7)                   | no audio
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5648,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_set_play_request(A6)
L_10dad2:
        ADDQ.L  #8,A7
        LEA     L_10d966(PC),A0         | save_screen_show_picture
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A0,6396(A1)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -0x7fb8(A6),6400(A0)
        LEA     L_10dc70(PC),A0
        MOVE.L  A0,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6188,D0
        JSR     JT_prepare_stream_play(A6)
L_10dafe:
        MOVEQ   #1,D1
        MOVE.L  -0x7fd8(A6),D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_10db0e:
        MOVEQ   #0,D0
        JSR     JT_sys_f_sleep(A6)
L_10db14:
        MOVEQ   #1,D0
        JSR     JT_sys_f_sleep(A6)
L_10db1a:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| run_saved_game_screen: D0, D1 and the stacked longs 1-5 and 7 are the
| buffers, stacked 6 the record, the low word of stacked 8 the picture
| flag. The record is cleared whole before the fields are stored, so a
| caller may pass the record's own fields. Keeps A0.
L_10db24:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVE.L  28(A5),-0x7fb8(A6)      | the record
        PEA     0x38e.W
        MOVEQ   #0,D1
        MOVE.L  28(A5),D0
        JSR     JT_mem_fill(A6)
L_10db40:
        MOVEA.L 28(A5),A0
        MOVE.L  -8(A5),(A0)
        MOVEA.L 28(A5),A0
        MOVE.L  8(A5),4(A0)
        MOVEA.L 28(A5),A0
        MOVE.L  12(A5),8(A0)
        MOVEA.L 28(A5),A0
        MOVE.L  16(A5),12(A0)
        MOVEA.L 28(A5),A0
        MOVE.L  -12(A5),32(A0)
        MOVEA.L 28(A5),A0
        MOVE.W  #384,42(A0)
        MOVEA.L 28(A5),A0
        MOVE.W  #240,44(A0)
        MOVEA.L 28(A5),A0
        MOVE.L  20(A5),890(A0)
        MOVEA.L 28(A5),A0
        MOVE.L  24(A5),894(A0)
        MOVEA.L 28(A5),A0
        MOVE.L  32(A5),902(A0)
        MOVEA.L 28(A5),A0
        MOVE.L  8(A5),72(A0)
        MOVEA.L 28(A5),A0
        MOVE.W  #100,82(A0)
        ANDI.W  #0xfeff,-0x6e46(A6)     | the play library's bit 8 off
        TST.W   38(A5)                  | the picture flag
        BEQ.S   L_10dbd8
L_10dbc2:
        MOVE.L  28(A5),-(A7)            | the record, for the set-up
        PEA     L_10da86(PC)            | save_screen_start_picture_play
        MOVEA.L -0x7fd8(A6),A0
        PEA     6222(A0)                | whose directory it is
        LEA     L_10dc74(PC),A0
        BRA.S   L_10dbec
L_10dbd8:
        MOVE.L  28(A5),-(A7)
        PEA     L_10d7b8(PC)            | save_screen_start_play
        MOVEA.L -0x7fd8(A6),A0
        PEA     6222(A0)
        LEA     L_10dc79(PC),A0
L_10dbec:
        MOVE.L  A0,D1                   | the directory entry's name
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6432(A0),D0             | the directory's buffer
        JSR     JT_play_disc_file_with_handler(A6)
L_10dbfa:
        LEA     12(A7),A7
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
