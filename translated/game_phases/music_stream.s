| The music stream: CD-i ADPCM sectors played from disc into the
| five-sector stream ring that sound map 1 loops. Eight play entries fill
| the ring; from the fourth sector on each arriving sector gets the next
| sector of the pending effect merged in. The default music comes from the
| stream file at GameState+6256 (the entry named by +4848); a music change
| plays a request of the stream file at +6290, merges sound map 2's seven
| sectors into every sector instead of effects and keeps its position in
| +6990 so that it can be resumed. GameState is the long at data+0x28.
| Every routine keeps the registers but D0 and D1.

| music_stream_ended: the play handler of a stream that ended by itself
| (its arguments unused). Restarts sound map 2's loop; ends a music change
| (the source actor's script 4, attenuation 0); starts the default music
| again with no effect pending.
L_10798c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6950(A0),A1             | sound map 2's descriptor
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6974(A0),D0
        ADDQ.L  #8,D0
        MOVE.L  D0,10(A1)               | the music block's sectors
        MOVE.W  #144,26(A1)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6950(A0),A1
        MOVE.L  #18432,14(A1)
        PEA     10000.W
        PEA     125.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6934(A0),D1             | sound map 2
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sd_loop(A6)
L_1079da:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     6926(A0)                | its status block
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6934(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sm_out(A6)
L_1079fa:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        TST.W   6984(A0)                | a music change ended
        BEQ.S   L_107a34
L_107a06:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   6984(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6986(A0)                | its source actor
        BEQ.S   L_107a26
L_107a18:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6986(A0),D1
        MOVEQ   #4,D0
        BSR.W   L_100856                | run_actor_script
L_107a26:
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D1
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sc_atten(A6)
L_107a34:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4848(A0),D0             | the default music's entry name
        MOVEQ   #0,D1
        BSR.W   L_107b7c                | start_audio_stream
L_107a42:
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6978(A0)                | no effect pending
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   6982(A0)
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| merge_effect_into_sector: a play entry's routine, D1 = the entry whose
| sector has arrived (its +16 the sector). Merges the pending effect's
| next sector into it: the odd sound units, or the even ones during a
| music change, whose pending effect (sound map 2's seven sectors) starts
| over when it runs out. The length byte is counted down before it is
| tested, so 0 means 256 sectors. During a music change the stream's
| position is kept in +6990 for a later resume.
L_107a5c:
        LINK    A5,#-12
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -24(A5),A1              | the entry
        MOVE.L  16(A1),D0
        MOVE.L  D0,-4(A5)               | its sector
        MOVEA.L -0x7fd8(A6),A0
        CMPI.L  #0,6978(A0)             | an effect pending
        BEQ.W   L_107af4
L_107a80:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6978(A0),-12(A5)        | the merge block: from the effect
        MOVE.L  -4(A5),-8(A5)           | into the sector
        TST.W   6984(A0)
        BNE.S   L_107aa0
L_107a96:
        MOVEQ   #-12,D0
        ADD.L   A5,D0
        BSR.W   L_107f38                | merge_odd_sound_units
L_107a9e:
        BRA.S   L_107aa8
L_107aa0:
        MOVEQ   #-12,D0
        ADD.L   A5,D0
        BSR.W   L_107ff8                | merge_even_sound_units
L_107aa8:
        MOVEA.L -0x7fd8(A6),A0
        SUBQ.B  #1,6982(A0)
        MOVEA.L -0x7fd8(A6),A0
        ADDI.L  #2304,6978(A0)          | the effect's next sector
        MOVEA.L -0x7fd8(A6),A0
        TST.B   6982(A0)
        BNE.S   L_107af4
L_107ac6:
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   6978(A0)                | the effect has ended
        MOVEA.L -0x7fd8(A6),A0
        TST.W   6984(A0)
        BEQ.S   L_107af4
L_107ad8:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6974(A0),D0
        ADDQ.L  #8,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6978(A0)             | sound map 2's sectors again
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  #7,6982(A0)
L_107af4:
        MOVEA.L -0x7fd8(A6),A0
        TST.W   6984(A0)
        BEQ.S   L_107b12
L_107afe:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6290(A0),D0             | the music change's path
        JSR     JT_sys_i_getstt_pos(A6)
L_107b0a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6990(A0)             | kept for a resume
L_107b12:
        MOVEA.L -20(A5),A0
        MOVEA.L -16(A5),A1
        UNLK    A5
        RTS

| seek_music_stream: D0 = a StreamFile, D1 = a byte position. Selects the
| stream, sets up its channel record for the request of index +6994
| (unchecked against the file's request count) and seeks the file to the
| position. D0 = file_seek's result: the position, or -1.
L_107b1e:
        LINK    A5,#0
        MOVEM.L D0-D2/A0,-(A7)
        MOVE.L  -16(A5),D0
        JSR     (L_115ae4).L            | select_play_stream
L_107b30:
        MOVEA.L -16(A5),A0
        MOVE.W  32(A0),D0               | the size of a request
        EXT.L   D0
        MOVE.L  D0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6994(A0),D0             | the request's index
        JSR     JT_mul32(A6)
L_107b48:
        MOVEA.L -16(A5),A0
        MOVE.L  24(A0),D1               | the request table
        ADD.L   D0,D1
        MOVE.L  -16(A5),D0
        JSR     JT_setup_channel_record(A6)
L_107b5a:
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | from the start
        MOVE.L  -12(A5),D1
        MOVEA.L -16(A5),A0
        MOVE.L  (A0),D0                 | the path
        JSR     JT_file_seek(A6)
L_107b6c:
        ADDQ.L  #4,A7
        MOVE.L  D0,D2
        MOVE.L  D2,D0
        MOVEM.L -8(A5),D2/A0
        UNLK    A5
        RTS

| start_audio_stream: D0 = an entry name (mode 0), a request index (mode
| 1) or a byte position (any other mode); D1 = the mode. Builds the eight
| play entries that fill the stream ring (three once, then a cycle of
| five), the play request, sets the play library's options, prepares the
| default music (mode 0) or the music change's stream file, stores the
| end handler and starts the play. D0 = start_stream_play's result.
L_107b7c:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D1
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sc_atten(A6)
L_107b92:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6970(A0),-(A7)          | its value: ring + 0
        CLR.L   -(A7)                   | no routine
        PEA     2304.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6970(A0),-(A7)          | slot 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5802,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5780(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_107bc2:
        LEA     16(A7),A7
        CLR.L   -(A7)
        CLR.L   -(A7)
        PEA     2304.W
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6970(A0),A1
        PEA     2304(A1)                | slot 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5824,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5802(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_107bf4:
        LEA     16(A7),A7
        CLR.L   -(A7)
        PEA     L_1078a0(PC)            | start_stream_sound_map
        PEA     2304.W
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6970(A0),A1
        PEA     4608(A1)                | slot 2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5846,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5824(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_107c28:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6970(A0),A1
        PEA     6912(A1)
        PEA     L_107a5c(PC)            | merge_effect_into_sector
        PEA     2304.W
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6970(A0),A1
        PEA     6912(A1)                | slot 3
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5868,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5846(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_107c66:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6970(A0),A1
        PEA     9216(A1)
        PEA     L_107a5c(PC)
        PEA     2304.W
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6970(A0),A1
        PEA     9216(A1)                | slot 4
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5890,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5868(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_107ca4:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6970(A0),-(A7)
        PEA     L_107a5c(PC)
        PEA     2304.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6970(A0),-(A7)          | slot 0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5912,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5890(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_107cda:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6970(A0),A1
        PEA     2304(A1)
        PEA     L_107a5c(PC)
        PEA     2304.W
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6970(A0),A1
        PEA     2304(A1)                | slot 1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5934,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     5912(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_107d18:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6970(A0),A1
        PEA     4608(A1)
        PEA     L_107a5c(PC)
        PEA     2304.W
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6970(A0),A1
        PEA     4608(A1)                | slot 2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D1
        ADDI.L  #5846,D1                | back to the entry of slot 3
        MOVEA.L -0x7fd8(A6),A0
        LEA     5934(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_entry(A6)
L_107d56:
        LEA     16(A7),A7
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        PEA     5780(A0)                | the first entry
        MOVEQ   #0,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     6176(A0),A1
        MOVE.L  A1,D0
        JSR     JT_set_play_request(A6)
L_107d74:
        ADDQ.L  #8,A7
        ORI.W   #0x0190,-0x6e46(A6)     | the play library's options
        TST.L   -12(A5)
        BNE.S   L_107d94
L_107d82:
        MOVE.L  -16(A5),D1
        MOVE.L  A0,D0
        ADDI.L  #6256,D0                | the default music's stream file
        JSR     JT_prepare_stream_play(A6)
L_107d92:
        BRA.S   L_107dc6
L_107d94:
        MOVEQ   #1,D0
        CMP.L   -12(A5),D0
        BNE.S   L_107db6
L_107d9c:
        MOVE.L  -16(A5),D1
        MOVE.L  A0,D0
        ADDI.L  #6290,D0                | the music change's stream file
        JSR     JT_prepare_stream_play_c(A6)
L_107dac:
        MOVE.L  -16(A5),6994(A0)        | its request
        BRA.W   L_107dc6
L_107db6:
        MOVE.L  -16(A5),D1
        MOVE.L  A0,D0
        ADDI.L  #6290,D0
        BSR.W   L_107b1e                | seek_music_stream
L_107dc6:
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_10798c(PC),A1         | music_stream_ended
        MOVE.L  A1,6396(A0)             | the play handler
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -16(A5),6400(A0)        | and its argument
        MOVEQ   #1,D1
        MOVE.L  A0,D0
        ADDI.L  #6176,D0
        JSR     JT_start_stream_play(A6)
L_107dea:
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| change_music: D0 = a music number, D1 = the source Actor or 0. Nothing
| during a music change. After a change whose source was the player the
| new one has none. While changes are deferred (+5009) only the number is
| kept for player control; otherwise sound map 2's loop starts, the play in
| progress is aborted and the number's request of the music change's
| stream file plays, positioned by the source actor, with sound map 2's
| sectors as the pending effect.
L_107df4:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.W   6984(A0)                | a music change plays
        BNE.W   L_107eb8
L_107e08:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6986(A0),D0             | the previous change's source
        MOVEA.L -0x7fd8(A6),A0
        CMP.L   5018(A0),D0             | the player's actor
        BNE.S   L_107e1e
L_107e1a:
        CLR.L   -8(A5)
L_107e1e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -8(A5),6986(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.B   5009(A0)                | changes deferred
        BEQ.S   L_107e50
L_107e32:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  #1,5008(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  -10(A5),5010(A0)        | the number, for player control
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5009(A0)
        BRA.S   L_107eb8
L_107e50:
        BSR.W   L_107916                | start_music_map
L_107e54:
        JSR     JT_abort_current_play(A6)
L_107e58:
        MOVEA.L 4852(A0),A0             | the music numbers' base
        MOVE.L  (A0),D0
        ADD.L   -12(A5),D0
        MOVEQ   #1,D1
        JSR     (L_107b7c).L            | start_audio_stream
L_107e6a:
        TST.L   -8(A5)
        BEQ.S   L_107e80
L_107e70:
        MOVE.L  #0x0F0F0000,D1
        MOVE.L  -8(A5),D0
        BSR.W   L_107684                | set_attenuation_level
L_107e7e:
        BRA.S   L_107e92
L_107e80:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #0x0F0F0000,D1
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sc_atten(A6)
L_107e92:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,6984(A0)             | a music change plays
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6974(A0),D0
        ADDQ.L  #8,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6978(A0)             | sound map 2's sectors pending
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  #7,6982(A0)
L_107eb8:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| resume_music_change: D0 = a byte position in the music change's stream
| file. Sound map 2's loop again, the play in progress aborted, the
| change's request played from that position, the attenuation of its
| source actor, sound map 2's sectors pending. The music-change flag is
| left as it is.
L_107ec2:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        BSR.W   L_107916                | start_music_map
L_107ece:
        JSR     JT_abort_current_play(A6)
L_107ed2:
        MOVE.L  (A7),D0                 | the position
        MOVEQ   #2,D1
        BSR.W   L_107b7c                | start_audio_stream
L_107eda:
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6986(A0)
        BEQ.S   L_107ef8
L_107ee4:
        MOVE.L  #0x0F0F0000,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6986(A0),D0
        BSR.W   L_107684                | set_attenuation_level
L_107ef6:
        BRA.S   L_107f0a
L_107ef8:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #0x0F0F0000,D1
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sc_atten(A6)
L_107f0a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6974(A0),D0
        ADDQ.L  #8,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6978(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  #7,6982(A0)
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
