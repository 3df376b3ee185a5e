| Streaming a scene into memory: its entry looked up in the current scene
| directory (GameState+6392), two chains of play control lists built by
| hand in GameState (+6440: the video chain of two, +6468 on: the data chain
| of ten), the running play stopped, the deferred-call queue emptied, the
| play prepared and hooked into channel 1 of both channel index lists, and
| the play started with begin_scene_transition as its handler. GameState is
| the long at data+0x28, read afresh for every access.

| init_pcl: D0 = the list, D1 = the next one (0 ends the chain), stacked:
| buffer, size in sectors. Control, status and signal cleared, the bytes
| filled 0; bytes +1, +2, +22 and +23 kept. Keeps D0, D1, D4, A2-A4.
L_101c08:
        LINK    A5,#0
        MOVEM.L D4/A2-A4,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D4
        MOVEA.L 8(A5),A3                | buffer
        MOVEA.L 12(A5),A4               | size
        CLR.B   (A2)
        CLR.B   3(A2)
        CLR.W   4(A2)                   | no signal when full
        MOVE.L  D4,6(A2)
        MOVE.L  A3,10(A2)
        MOVE.L  A4,14(A2)
        CLR.L   18(A2)
        CLR.L   24(A2)
        MOVEM.L -16(A5),D4/A2-A4
        UNLK    A5
        RTS

| play_scene_stream: D0 = the scene entry's name, D1 = the scene-change mode
| (mode 1 streams the kept picture into plane A's picture buffer). D0 = what
| start_stream_play answers, or -1; D1 = -1 after the start. Locals: -4 the
| index into table A, -8 into table B, -12 the entry, -16 the prepared
| stream. Keeps D4-D6, A0-A4.
L_101c44:
        LINK    A5,#-20
        MOVEM.L D0-D1/D4-D6/A0-A4,-(A7)
        MOVE.L  D0,D4                   | name
        MOVE.L  D1,D5                   | mode
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4776(A0),A3             | the third data list's buffer
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 162(A0),A2              | plane A's picture buffer
        MOVE.L  A2,D0
        ADDI.L  #23520,D0
        MOVEA.L D0,A1                   | its sound tree part
        MOVE.L  A2,D0
        ADDI.L  #28224,D0
        MOVE.L  D0,D6                   | its effect records part
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6392(A0),D0
        MOVEA.L D0,A4                   | the scene directory
        CLR.L   -4(A5)
        CLR.L   -8(A5)
        CMPI.L  #1,D5
        BNE.S   L_101c90
L_101c8e:
        MOVEA.L A2,A3
L_101c90:
        MOVE.W  -0x8000+0x11ba(A6),D0
        ANDI.W  #0xfeff,D0              | the play library's option bit 8
        MOVE.W  D0,-0x8000+0x11ba(A6)
        MOVE.L  D4,D1
        MOVE.L  A4,D0
        JSR     JT_find_stream_item(A6)
L_101ca4:
        MOVE.L  D0,-12(A5)              | the entry, not tested
        MOVEA.L D0,A0
        MOVE.W  6(A0),D0
        EXT.L   D0
        MOVE.L  D0,-4(A5)
        MOVEA.L -12(A5),A0
        MOVE.W  10(A0),D0
        EXT.L   D0
        MOVE.L  D0,-8(A5)
        MOVEA.L A4,A0
        MOVEA.L 12(A0),A0               | table A
        MOVE.L  -4(A5),D0
        ADDQ.L  #1,-4(A5)
        MOVEQ   #0,D1
        MOVE.B  0(A0,D0.L),D1
        MOVE.L  D1,-(A7)                | size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  170(A0),-(A7)
        MOVE.L  #6468,D1
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6440,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101cfc:
        ADDQ.L  #8,A7
        MOVEA.L A4,A0
        MOVEA.L 12(A0),A0               | table A
        MOVE.L  -4(A5),D0
        ADDQ.L  #1,-4(A5)
        MOVEQ   #0,D1
        MOVE.B  0(A0,D0.L),D1
        MOVE.L  D1,-(A7)                | size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),-(A7)
        MOVEQ   #0,D1                   | the chain ends
        MOVE.L  #6468,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101d2e:
        ADDQ.L  #8,A7
        MOVEA.L 20(A4),A0               | table B
        ADDA.L  -8(A5),A0
        ADDQ.L  #1,-8(A5)
        MOVEQ   #0,D1
        MOVE.B  (A0),D1
        MOVE.L  D1,-(A7)                | size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4026(A0),-(A7)
        MOVE.L  #6524,D1
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6496,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101d66:
        ADDQ.L  #8,A7
        MOVEA.L 20(A4),A0               | table B
        ADDA.L  -8(A5),A0
        ADDQ.L  #1,-8(A5)
        MOVEQ   #0,D1
        MOVE.B  (A0),D1
        MOVE.L  D1,-(A7)                | size
        MOVE.L  A3,-(A7)
        MOVE.L  #6552,D1
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6524,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101d98:
        ADDQ.L  #8,A7
        MOVEA.L 20(A4),A0               | table B
        ADDA.L  -8(A5),A0
        ADDQ.L  #1,-8(A5)
        MOVEQ   #0,D1
        MOVE.B  (A0),D1
        MOVE.L  D1,-(A7)                | size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4806(A0),-(A7)
        MOVE.L  #6580,D1
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6552,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101dd0:
        ADDQ.L  #8,A7
        MOVEA.L 20(A4),A0               | table B
        ADDA.L  -8(A5),A0
        ADDQ.L  #1,-8(A5)
        MOVEQ   #0,D1
        MOVE.B  (A0),D1
        MOVE.L  D1,-(A7)                | size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6974(A0),-(A7)
        MOVE.L  #6608,D1
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6580,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101e08:
        ADDQ.L  #8,A7
        MOVEA.L 20(A4),A0               | table B
        ADDA.L  -8(A5),A0
        ADDQ.L  #1,-8(A5)
        MOVEQ   #0,D1
        MOVE.B  (A0),D1
        MOVE.L  D1,-(A7)                | size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4814(A0),-(A7)
        MOVE.L  #6636,D1
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6608,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101e40:
        ADDQ.L  #8,A7
        MOVEA.L 20(A4),A0               | table B
        ADDA.L  -8(A5),A0
        ADDQ.L  #1,-8(A5)
        MOVEQ   #0,D1
        MOVE.B  (A0),D1
        MOVE.L  D1,-(A7)                | size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6798(A0),-(A7)
        MOVE.L  #6664,D1
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6636,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101e78:
        ADDQ.L  #8,A7
        MOVEA.L 20(A4),A0               | table B
        ADDA.L  -8(A5),A0
        ADDQ.L  #1,-8(A5)
        MOVEQ   #0,D1
        MOVE.B  (A0),D1
        MOVE.L  D1,-(A7)                | size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4818(A0),-(A7)
        MOVE.L  #6692,D1
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6664,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101eb0:
        ADDQ.L  #8,A7
        MOVEA.L 20(A4),A0               | table B
        ADDA.L  -8(A5),A0
        ADDQ.L  #1,-8(A5)
        MOVEQ   #0,D1
        MOVE.B  (A0),D1
        MOVE.L  D1,-(A7)                | size
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),-(A7)
        MOVE.L  #6720,D1
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6692,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101ee8:
        ADDQ.L  #8,A7
        MOVEA.L 20(A4),A0               | table B
        ADDA.L  -8(A5),A0
        ADDQ.L  #1,-8(A5)
        MOVEQ   #0,D1
        MOVE.B  (A0),D1
        MOVE.L  D1,-(A7)                | size
        MOVE.L  A1,-(A7)
        MOVE.L  #6748,D1
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6720,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101f1a:
        ADDQ.L  #8,A7
        MOVEA.L 20(A4),A0               | table B
        ADDA.L  -8(A5),A0
        ADDQ.L  #1,-8(A5)
        MOVEQ   #0,D1
        MOVE.B  (A0),D1
        MOVE.L  D1,-(A7)                | size
        MOVE.L  D6,-(A7)
        MOVEQ   #0,D1                   | the chain ends
        MOVE.L  #6748,D0
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D0
        BSR.W   L_101c08
L_101f42:
        ADDQ.L  #8,A7
        JSR     JT_abort_current_play(A6)
L_101f48:
        CLR.L   -(A7)
        MOVEQ   #0,D1                   | no completion
        MOVEQ   #-1,D0                  | every call
        JSR     JT_cancel_deferred_calls(A6)
L_101f52:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     5956(A0)                | the third entry
        CLR.L   -(A7)
        MOVE.L  #5648,D1                | the first entry
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   A0,D1
        MOVE.L  #6176,D0                | the request
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_set_play_request(A6)
L_101f78:
        LEA     8(A7),A7
        LEA     L_101b22(PC),A0         | begin_scene_transition
        MOVE.L  A0,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6396(A0)             | the play handler
        MOVE.L  D5,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6400(A0)             | and its argument
        MOVE.L  D4,D1
        MOVE.L  A4,D0
        JSR     JT_prepare_stream_play(A6)
L_101f9c:
        MOVE.L  D0,-16(A5)
        MOVE.L  #6440,D0
        ADD.L   -0x7fd8(A6),D0
        MOVE.L  D0,-0x8000+0x96(A6)     | channel 1 of the video list
        MOVE.L  #6496,D0
        ADD.L   -0x7fd8(A6),D0
        MOVE.L  D0,-0x8000+0x156(A6)    | channel 1 of the data list
        MOVEQ   #-1,D0
        CMP.L   -16(A5),D0
        BNE.S   L_101fc8
L_101fc4:
        MOVEQ   #-1,D0
        BRA.S   L_10201c
L_101fc8:
        LEA     L_102623(PC),A0
        MOVE.L  A0,D0
        JSR     JT_stack_check_stub_114b64(A6)
L_101fd2:
        MOVE.L  D4,D1
        LEA     L_10263f(PC),A0
        MOVE.L  A0,D0
        JSR     JT_stack_check_stub_114b64(A6)
L_101fde:
        LEA     L_102651(PC),A0
        MOVE.L  A0,D0
        JSR     JT_stack_check_stub_114b64(A6)
L_101fe8:
        MOVE.L  #0x88888888,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0             | the audio path
        JSR     JT_drv_sc_atten(A6)
L_101ffa:
        MOVEQ   #1,D1
        MOVE.L  #6176,D0
        ADD.L   -0x7fd8(A6),D0
        JSR     JT_start_stream_play(A6)
L_10200a:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_10201c
L_102010:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  #1,6412(A0)             | the scene play runs
L_10201c:
        MOVEM.L -52(A5),D4-D6/A0-A4
        UNLK    A5
        RTS
