| The horizontal scroll transitions: the incoming picture (GameState+4038,
| 384 bytes a line) is copied into one half of the double-width scroll
| area (GameState+174, 768 bytes a line; its halves at +4030 and +4034), and
| every field the display start of each of the 240 lines moves 16 bytes
| across the area, each table built into the upper half of the transition
| line table (GameState+186) and put on screen by show_upper_table, which
| then posts the next step. The DYUV start values of a view at byte offset
| 16n come from table n of the offset tables (long GameState+4776, 720
| bytes each). Every step runs as a posted call, D0 = tag, and posts with
| that tag. GameState is the long at data+0x28, read afresh for every access.

| show_incoming_picture: the incoming picture's own table into the upper
| half; show_upper_table then finish_transition; the DYUV start table saved.
| Keeps D4, A0.
L_10f6d2:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        PEA     0x180.W                 | 384 bytes per line
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4026(A0),-(A7)          | its DYUV start table
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D1             | the incoming picture
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A0
        MOVE.L  A0,D0
        BSR.W   L_10f204                | build_dyuv_line_table
L_10f6fe:
        ADDQ.L  #8,A7
        PEA     L_10f2a4(PC)            | then finish_transition
        LEA     L_10f502(PC),A0         | show_upper_table
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10f710:
        ADDQ.L  #4,A7
        BSR.W   L_10f276                | copy_dyuv_start_table
L_10f716:
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| show_right_half: the right half of the scroll area with the incoming
| picture's DYUV start table into the upper half; show_upper_table then
| show_incoming_picture. Keeps D4, A0.
L_10f720:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        PEA     0x300.W                 | 768 bytes per line
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4026(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4034(A0),D1             | the right half
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A0
        MOVE.L  A0,D0
        BSR.W   L_10f204                | build_dyuv_line_table
L_10f74c:
        ADDQ.L  #8,A7
        PEA     L_10f6d2(PC)            | then show_incoming_picture
        LEA     L_10f502(PC),A0
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10f75e:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| scroll_forward_step: the offset table for x = forward_scroll_offset
| (data+0x1012) into the upper half, x += 16; past 384 the offset starts
| again at 0 and show_right_half follows (the tag its argument), else
| show_upper_table and this step again. Keeps D2-D5, A0-A2.
L_10f76a:
        LINK    A5,#0
        MOVEM.L D0-D5/A0-A2,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.W  -0x6fee(A6),D5          | x
        EXT.L   D5
        MOVEQ   #0,D0
        MOVE.W  D5,D0
        LSR.W   #4,D0                   | x / 16, unsigned
        MULU.W  #720,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   4776(A0),D0
        MOVEA.L D0,A2                   | its DYUV start table
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  174(A0),D2
        ADD.L   D5,D2                   | line 0 starts x bytes in
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A1              | the upper half
        MOVEQ   #0,D3
        BRA.S   L_10f800
L_10f7a4:
        MOVE.L  D3,D0
        MULU.W  #768,D0
        ADD.L   D2,D0
        ANDI.L  #0xFFFFFF,D0
        ORI.L   #0x40000000,D0
        MOVE.L  D3,D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A1
        MOVE.L  D0,0(A1,D1.L)           | display start of line k
        MOVE.L  D3,D1
        MULU.W  #3,D1
        MOVEQ   #0,D0
        MOVE.B  0(A2,D1.L),D0
        SWAP    D0
        MOVEQ   #0,D5
        MOVE.B  1(A2,D1.L),D5
        LSL.L   #8,D5
        OR.L    D5,D0
        MOVEQ   #0,D5
        MOVE.B  2(A2,D1.L),D5
        OR.L    D5,D0
        ORI.L   #0xCB000000,D0
        MOVE.L  D3,D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A1
        MOVE.L  D0,4(A1,D1.L)           | its DYUV start value
        ADDQ.L  #1,D3
L_10f800:
        CMPI.L  #240,D3
        BLT.W   L_10f7a4
L_10f80a:
        ADDI.W  #16,-0x6fee(A6)
        CMPI.W  #384,-0x6fee(A6)
        BLE.S   L_10f826
L_10f818:
        CLR.W   -0x6fee(A6)             | the view has reached the right half
        MOVE.L  D4,-(A7)
        LEA     L_10f720(PC),A0         | show_right_half
        MOVE.L  A0,D1
        BRA.S   L_10f830
L_10f826:
        PEA     L_10f76a(PC)            | this step again
        LEA     L_10f502(PC),A0         | after show_upper_table
        MOVE.L  A0,D1
L_10f830:
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10f836:
        ADDQ.L  #4,A7
        MOVEM.L -28(A5),D2-D5/A0-A2
        UNLK    A5
        RTS

| start_scroll_forward: the incoming picture into the right half, then the
| first scroll_forward_step at once. Keeps D4, A0.
L_10f842:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        PEA     0x300.W                 | 768 bytes per line
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4034(A0),-(A7)          | into the right half
        MOVE.L  #384,D1
        MOVE.L  4038(A0),D0             | the incoming picture
        BSR.W   L_10f1c6                | copy_lines_384
L_10f866:
        LEA     8(A7),A7
        LEA     -0x6ffe(A6),A0          | default_step_argument
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        BSR.W   L_10f76a                | scroll_forward_step
L_10f876:
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| save_then_show_incoming_picture: the DYUV start table saved, the incoming
| picture's own table into the upper half; show_upper_table then
| finish_transition. Keeps D4, A0.
L_10f880:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        BSR.W   L_10f276                | copy_dyuv_start_table
L_10f88e:
        PEA     0x180.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4026(A0),-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A0
        MOVE.L  A0,D0
        BSR.W   L_10f204                | build_dyuv_line_table
L_10f8b0:
        ADDQ.L  #8,A7
        PEA     L_10f2a4(PC)            | then finish_transition
        LEA     L_10f502(PC),A0
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10f8c2:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS

| scroll_back_step: the offset table for x = back_scroll_offset
| (data+0x1014), x -= 16; below 0 the offset starts again at 368 and
| save_then_show_incoming_picture follows (the tag its argument), else
| show_upper_table and this step again. Keeps D2-D5, A0-A2.
L_10f8ce:
        LINK    A5,#0
        MOVEM.L D0-D5/A0-A2,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.W  -0x6fec(A6),D5          | x
        EXT.L   D5
        MOVE.L  D5,D0
        BGE.S   L_10f8e8
L_10f8e2:
        ADDI.L  #15,D0                  | x / 16 towards zero
L_10f8e8:
        ASR.L   #4,D0
        MULS.W  #720,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   4776(A0),D0
        MOVEA.L D0,A2                   | its DYUV start table
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  174(A0),D2
        ADD.L   D5,D2                   | line 0 starts x bytes in
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A1              | the upper half
        MOVEQ   #0,D3
        BRA.S   L_10f96a
L_10f90e:
        MOVE.L  D3,D0
        MULU.W  #768,D0
        ADD.L   D2,D0
        ANDI.L  #0xFFFFFF,D0
        ORI.L   #0x40000000,D0
        MOVE.L  D3,D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A1
        MOVE.L  D0,0(A1,D1.L)           | display start of line k
        MOVE.L  D3,D1
        MULU.W  #3,D1
        MOVEQ   #0,D0
        MOVE.B  0(A2,D1.L),D0
        SWAP    D0
        MOVEQ   #0,D5
        MOVE.B  1(A2,D1.L),D5
        LSL.L   #8,D5
        OR.L    D5,D0
        MOVEQ   #0,D5
        MOVE.B  2(A2,D1.L),D5
        OR.L    D5,D0
        ORI.L   #0xCB000000,D0
        MOVE.L  D3,D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A1
        MOVE.L  D0,4(A1,D1.L)           | its DYUV start value
        ADDQ.L  #1,D3
L_10f96a:
        CMPI.L  #240,D3
        BLT.W   L_10f90e
L_10f974:
        SUBI.W  #16,-0x6fec(A6)
        TST.W   -0x6fec(A6)
        BGE.S   L_10f990
L_10f980:
        MOVE.W  #368,-0x6fec(A6)        | the view has reached the left half
        MOVE.L  D4,-(A7)
        LEA     L_10f880(PC),A0         | save_then_show_incoming_picture
        MOVE.L  A0,D1
        BRA.S   L_10f99a
L_10f990:
        PEA     L_10f8ce(PC)            | this step again
        LEA     L_10f502(PC),A0         | after show_upper_table
        MOVE.L  A0,D1
L_10f99a:
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10f9a0:
        ADDQ.L  #4,A7
        MOVEM.L -28(A5),D2-D5/A0-A2
        UNLK    A5
        RTS

| start_scroll_back: the incoming picture into the left half, the right
| half with the saved DYUV start table (the picture on screen) into the
| upper half; show_upper_table then scroll_back_step. Keeps D4, A0.
L_10f9ac:
        LINK    A5,#0
        MOVEM.L D0-D1/D4/A0,-(A7)
        MOVE.L  D0,D4                   | tag
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4030(A0),-(A7)          | into the left half
        MOVE.L  #384,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4038(A0),D0
        BSR.W   L_10f1c6                | copy_lines_384
L_10f9d4:
        ADDQ.L  #8,A7
        PEA     0x300.W
        MOVEA.L -0x7fd8(A6),A0
        PEA     4042(A0)                | the saved DYUV start table
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4034(A0),D1             | the right half
        MOVEA.L -0x7fd8(A6),A0
        LEA     186(A0),A0
        MOVE.L  A0,D0
        BSR.W   L_10f204                | build_dyuv_line_table
L_10f9f8:
        ADDQ.L  #8,A7
        PEA     L_10f8ce(PC)            | then scroll_back_step
        LEA     L_10f502(PC),A0
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_10fa0a:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),D4/A0
        UNLK    A5
        RTS
