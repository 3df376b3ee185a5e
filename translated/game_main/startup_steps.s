| Start-up steps: the GameState record, the audio device and its two sound
| maps, the plane contexts, the cursor and the timer service, the data
| files, the saved-data check and the start-up play. Each runs once, in the
| order of the start-up sequence; few results are tested. GameState is the
| long at data+0x28, read afresh for every access.

| load_whole_file: the stream directory file into the 14336-byte load buffer
| (GameState+6420), as many bytes as the file holds. A file that does not
| open ends the program through the exit hooks. Keeps D1, D4, D5 and A0;
| D0 = the close's result.
L_10930c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        MOVEQ   #1,D1                   | read
        LEA     L_1098b6(PC),A0
        MOVE.L  A0,D0
        JSR     JT_sys_i_open(A6)
L_109320:
        MOVE.L  D0,D4                   | the path
        MOVEQ   #-1,D0
        CMP.L   D0,D4
        BNE.S   L_10932c
L_109328:
        JSR     JT_run_exit_hooks_and_exit(A6) | status -1, does not come back
L_10932c:
        PEA     2.W                     | from the end: the size
        MOVEQ   #0,D1
        MOVE.L  D4,D0
        JSR     JT_file_seek(A6)
L_109338:
        MOVE.L  D0,D5
        CLR.L   0.W(A7)                 | back to the start
        MOVEQ   #0,D1
        MOVE.L  D4,D0
        JSR     JT_file_seek(A6)
L_109346:
        MOVE.L  D5,0.W(A7)              | the whole file
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6420(A0),D1
        MOVE.L  D4,D0
        JSR     JT_sys_i_read(A6)
L_109358:
        ADDQ.L  #4,A7
        MOVE.L  D4,D0
        JSR     JT_sys_i_close(A6)
L_109360:
        MOVEM.L -16(A5),D1/D4-D5/A0
        UNLK    A5
        RTS

| open_data_files: the play library's handlers and end callbacks, stream 0
| with its directory loaded whole, then the five other stream files. No
| result is acted on. Keeps D1, D4 and A0; D0 = -1.
L_10936a:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        PEA     1.W
        MOVEQ   #1,D1
        MOVEQ   #1,D0
        JSR     JT_install_stream_handlers(A6)
L_10937e:
        ADDQ.L  #4,A7
        ORI.W   #0x0090,-0x6e46(A6)     | end callbacks and trigger posted
        LEA     L_10c76a(PC),A0         | post_record_end_handler
        MOVE.L  A0,-0x6e30(A6)
        LEA     L_10c7c6(PC),A0         | post_play_trigger_handler
        MOVE.L  A0,-0x6e2c(A6)
        LEA     L_10c812(PC),A0         | stop_play_audio_10c812
        MOVE.L  A0,-0x6e28(A6)
        CLR.B   -0x6e24(A6)             | seek through the standard seek
        LEA     L_1098c3(PC),A0
        MOVE.L  A0,D1
        MOVE.L  #6188,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_open_stream_file(A6)
L_1093b6:
        MOVE.L  D0,D4
        MOVEQ   #-1,D0
        NOP                             | filler: the call takes 2 bytes more
        BSR.W   L_10930c                | load_whole_file
L_1093c0:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6420(A0),D1             | the loaded directory
        MOVE.L  #6188,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_read_stream_directory(A6)
L_1093d6:
        MOVE.L  D0,D4
        LEA     L_1098cd(PC),A0
        MOVE.L  A0,D1
        MOVE.L  #6222,D0
        ADD.L   -0x7fd8(A6),D0
        NOP                             | filler: these five calls take 4
        NOP                             | bytes more than the first
        JSR     JT_open_stream_file(A6)
L_1093f0:
        MOVE.L  D0,D4
        LEA     L_1098da(PC),A0
        MOVE.L  A0,D1
        MOVE.L  #6256,D0
        ADD.L   -0x7fd8(A6),D0
        NOP
        NOP
        JSR     JT_open_stream_file(A6)
L_10940a:
        MOVE.L  D0,D4
        LEA     L_1098ea(PC),A0
        MOVE.L  A0,D1
        MOVE.L  #6290,D0
        ADD.L   -0x7fd8(A6),D0
        NOP
        NOP
        JSR     JT_open_stream_file(A6)
L_109424:
        MOVE.L  D0,D4
        LEA     L_1098fa(PC),A0
        MOVE.L  A0,D1
        MOVE.L  #6324,D0
        ADD.L   -0x7fd8(A6),D0
        NOP
        NOP
        JSR     JT_open_stream_file(A6)
L_10943e:
        MOVE.L  D0,D4
        LEA     L_109903(PC),A0
        MOVE.L  A0,D1
        MOVE.L  #6358,D0
        ADD.L   -0x7fd8(A6),D0
        NOP
        NOP
        JSR     JT_open_stream_file(A6)
L_109458:
        MOVE.L  D0,D4
        MOVEQ   #-1,D0
        MOVEM.L -12(A5),D1/D4/A0
        UNLK    A5
        RTS
        .skip   (0x109468 - 0x10936a) - (. - L_10936a)  | not reached

| setup_plane_contexts: the three picture buffers filled with colour 4, the
| double buffer cleared, the plane contexts of A (GameState+82) and B
| (+122), then plane B's signal instruction in its current LCT. Keeps D1,
| A0, A2 and A3; D0 = write_signal_instr's result.
L_109468:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEQ   #82,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A2                   | plane context A
        MOVEQ   #122,D0
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L D0,A3                   | plane context B
        MOVE.L  #0x2df00,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  174(A0),D0              | the double buffer
        MOVEQ   #0,D1
        JSR     JT_mem_fill_fast(A6)
L_109494:
        MOVE.L  #0x16f80,0.W(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D0
        MOVEQ   #4,D1
        JSR     JT_mem_fill_fast(A6)
L_1094aa:
        MOVE.L  #0x16f80,0.W(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0
        MOVEQ   #4,D1
        JSR     JT_mem_fill_fast(A6)
L_1094c0:
        MOVE.L  #0x16f80,0.W(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D0
        MOVEQ   #4,D1
        JSR     JT_mem_fill_fast(A6)
L_1094d6:
        ADDQ.L  #4,A7
        CLR.W   18(A2)
        CLR.W   18(A3)
        CLR.L   8(A2)
        CLR.L   8(A3)
        MOVE.W  #0x180,14(A2)           | 384 bytes a line
        MOVE.W  #0xf0,16(A2)            | 240 lines
        MOVE.W  #0x180,14(A3)
        MOVE.W  #0xf0,16(A3)
        MOVE.L  -0x7fd8(A6),(A2)        | the display fields
        MOVE.L  -0x7fd8(A6),(A3)
        CLR.W   12(A2)                  | plane A
        MOVE.W  #1,12(A3)               | plane B
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0               | plane B's current set
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | its LCT
        JSR     JT_write_signal_instr(A6)
L_10952c:
        MOVEM.L -16(A5),D1/A0/A2-A3
        UNLK    A5
        RTS

| open_audio: the audio device named by entry 2 of the text file, its
| attenuation, and two sound maps of 18 groups whose buffers go back to
| the system at once. No result is tested. Keeps D1 and A0; D0 = the last
| get-status result.
L_109536:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #2,D0                   | entry 2
        MOVEQ   #1,D1                   | its first line
        JSR     JT_text_lookup_number(A6)
L_109546:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6918(A0)             | the device's name
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6918(A0),D0
        MOVEQ   #3,D1                   | read and write
        JSR     JT_sys_i_open(A6)
L_10955c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6914(A0)             | the audio path
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6918(A0),D0
        JSR     JT_heap_free(A6)
L_109570:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0
        MOVE.L  #0x800080,D1
        JSR     JT_drv_sc_atten(A6)
L_109582:
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   6924(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   6928(A0)
        MOVEA.L -0x7fd8(A6),A0
        PEA     6970(A0)                | receives map 1's buffer
        PEA     0x12.W                  | 18 sound groups
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0
        MOVEQ   #5,D1
        JSR     JT_drv_sm_creat(A6)
L_1095ac:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6930(A0)             | map 1
        MOVE.L  #0x900,D0               | its 18 x 128 bytes back to the system
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6970(A0),D1
        JSR     JT_sys_f_srtmem(A6)
L_1095c8:
        MOVEQ   #-1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6930(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6914(A0),A0
        MOVE.L  A0,D0
        JSR     JT_drv_sm_get_descriptor(A6)
L_1095e0:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6946(A0)
        MOVEA.L -0x7fd8(A6),A0
        PEA     6974(A0)                | receives map 2's buffer
        PEA     0x12.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0
        MOVEQ   #5,D1
        JSR     JT_drv_sm_creat(A6)
L_109602:
        ADDQ.L  #8,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6934(A0)             | map 2
        MOVE.L  #0x900,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6974(A0),D1
        JSR     JT_sys_f_srtmem(A6)
L_10961e:
        MOVEQ   #-1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6934(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6914(A0),A0
        MOVE.L  A0,D0
        JSR     JT_drv_sm_get_descriptor(A6)
L_109636:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6950(A0)
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| allocate_game_state: the 9992-byte GameState from coloured memory,
| published at data+0x28 and cleared. A refused request leaves 0 there and
| returns 0. Keeps D1; D0 = the record (mem_fill's result) or 0.
L_109648:
        LINK    A5,#0
        MOVEM.L D0-D1,-(A7)
        MOVE.L  #0x2708,D0
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_109660:
        MOVE.L  D0,-0x7fd8(A6)
        TST.L   -0x7fd8(A6)
        BEQ.S   L_10967a
L_10966a:
        PEA     0x2708.W
        MOVEQ   #0,D1
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_mem_fill(A6)
L_109678:
        ADDQ.L  #4,A7
L_10967a:
        MOVEM.L -4(A5),D1
        UNLK    A5
        RTS

| setup_timers_and_cursor: the input pointer object (data+0xE48) with its
| cursor colour, its item in the cursor's object, the cursor records, the
| timer service on plane A's current display entry, then the pointer's
| position (168, 148) and its area, lower on a display whose GameState+62
| is set. Keeps D1, A0 and A1; D0 = pointer_object_set_area's result.
L_109684:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        LEA     -0x71b8(A6),A0          | data+0xE48: the input object
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  A0,6780(A1)
        MOVEA.L 2(A0),A0
        MOVEA.L 2(A0),A0
        MOVE.L  #-256,4(A0)             | the cursor colour
        MOVE.L  #0x80,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  66(A0),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  #0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6780(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0                | the cursor's pointer object
        JSR     JT_pointer_object_add_item(A6)
L_1096d4:
        LEA     12(A7),A7
        LEA     -0x71da(A6),A0          | data+0xE26
        MOVE.L  A0,D1
        LEA     -0x6bcc(A6),A0          | data+0x1434
        MOVE.L  A0,D0
        BSR.W   L_10846a                | init_cursor_object
L_1096e8:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),-(A7)             | the video path
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0               | plane A's current set
        EXT.L   D0
        LSL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  20(A0,D0.L),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),-(A7)
        PEA     0x80.W
        MOVEQ   #60,D1
        MOVEQ   #32,D0
        JSR     JT_timer_service_init(A6)
L_109720:
        LEA     20(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,178(A0)              | the timer list
        PEA     0x94.W                  | y 148
        MOVE.L  #0xa8,D1                | x 168
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_set_position(A6)
L_109742:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0               | the object's private block
        MOVE.W  #0xa8,98(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  #0x94,100(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  #0xa8,22(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4(A0),A0
        MOVEA.L 38(A0),A0
        MOVE.W  #0x94,24(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   62(A0)
        BEQ.S   L_1097a4
L_109796:
        PEA     0x1d6.W                 | bottom 470
        PEA     0x2bc.W                 | right 700
        PEA     0x58.W                  | top 88
        BRA.S   L_1097b0
L_1097a4:
        PEA     0x1ae.W                 | bottom 430
        PEA     0x2bc.W
        PEA     0x30.W                  | top 48
L_1097b0:
        MOVEQ   #68,D1                  | left
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4(A0),D0
        JSR     JT_pointer_object_set_area(A6)
L_1097be:
        LEA     12(A7),A7
        MOVEM.L -12(A5),D1/A0-A1
        UNLK    A5
        RTS
        .skip   (0x1097d4 - 0x109684) - (. - L_109684)  | not reached

| check_saved_data: the saved-data file opened with its signature and its
| block written back: 0. Otherwise the non-volatile store's free space
| decides: 0 from 800 bytes on, -1 below (and when the query fails). Keeps
| D1, D4, D5 and A0; the file's control block is a local (A5-38).
L_1097d4:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0,-(A7)
        LEA     -18(A7),A7
        PEA     -38(A5)                 | the control block
        CLR.L   -(A7)
        LEA     L_10990d(PC),A0         | its mode
        MOVE.L  A0,D1
        LEA     L_109913(PC),A0         | the saved-data file
        MOVE.L  A0,D0
        JSR     JT_open_signed_file(A6)
L_1097f6:
        ADDQ.L  #8,A7
        MOVE.L  D0,D5
        TST.L   D0
        BNE.S   L_109810
L_1097fe:
        JSR     JT_query_device_free_space(A6)
L_109802:
        MOVE.L  D0,D4
        CMPI.L  #0x320,D4               | 800 bytes
        BGE.S   L_109818
L_10980c:
        MOVEQ   #-1,D0                  | a shortage
        BRA.S   L_10981a
L_109810:
        MOVEA.L D5,A0
        MOVE.L  A0,D0
        JSR     JT_close_signed_file(A6) | writes the block back, closes
L_109818:
        MOVEQ   #0,D0
L_10981a:
        MOVEM.L -16(A5),D1/D4-D5/A0
        UNLK    A5
        RTS
        .skip   (0x109828 - 0x1097d4) - (. - L_1097d4)  | not reached

| startup_disc_play: the start-up file played into the 7056-byte buffer at
| GameState+9836, then F$Sleep until a signal wakes the process and once
| more for the rest of the slice; only then the routine in D0 becomes the
| play handler. No result is tested. Keeps D1 and A0; D0 = the last
| F$Sleep's result.
L_109828:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        CLR.L   -(A7)
        CLR.L   -(A7)
        MOVE.L  #0x1b90,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  9836(A0),-(A7)
        MOVE.L  #5648,D0                | the PlayEntry
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_set_play_entry(A6)
L_109850:
        LEA     12(A7),A7
        CLR.L   0.W(A7)
        CLR.L   -(A7)
        MOVE.L  #5648,D1
        ADD.L   -0x7fd8(A6),D1
        MOVE.L  #6176,D0                | the play request
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_set_play_request(A6)
L_109872:
        ADDQ.L  #8,A7
        LEA     L_109923(PC),A0         | the start-up file
        MOVE.L  A0,D1
        MOVE.L  #6188,D0                | stream 0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_prepare_stream_play(A6)
L_109888:
        MOVEQ   #1,D1
        MOVE.L  #6176,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_stream_play(A6)
L_109898:
        MOVEQ   #0,D0                   | until a signal
        JSR     JT_sys_f_sleep(A6)
L_10989e:
        MOVEQ   #1,D0                   | the rest of the slice
        JSR     JT_sys_f_sleep(A6)
L_1098a4:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  (A7),6396(A0)           | the saved D0: the play handler
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS
