| Entering a scene once its data has streamed into the plane buffers: the
| loaded sound tree, effect records and picture go to their users, the scene
| part of the player's state starts afresh, the location is marked visited
| and kept in the slot table, and control passes on to
| prepare_player_control. GameState is the long at data+0x28, read afresh
| for every access; the progress record is its long +6908.

| enter_scene: a posted call, D0 = tag, D1 = argument (1 keeps the first
| 18432 bytes of plane buffer 1 in the buffer at +4776). Within one area
| prepare_player_control is posted with the same tag and argument; a new
| area first plays its scene directory file, whose end runs it. Keeps
| D4-D7, A0-A4.
L_1017ca:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0-A4,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.L  D1,D5                   | argument
        MOVEQ   #1,D7
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 162(A0),A2              | plane buffer 1
        MOVE.L  A2,D0
        ADDI.L  #28224,D0
        MOVEA.L D0,A4                   | the effect records
        MOVE.L  A2,D0
        ADDI.L  #23520,D0
        MOVEA.L D0,A3                   | the sound entry tree
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5018(A0),D0
        MOVE.L  D0,-(A7)                | the player's Actor, at -48(A5)
        MOVE.L  #92160,-(A7)            | 240 lines of 384
        MOVEQ   #4,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4792(A0),D0             | the map buffer
        JSR     JT_mem_fill_fast(A6)
L_101812:
        ADDQ.L  #4,A7
        MOVEQ   #1,D0
        CMP.L   D0,D5
        BNE.S   L_101834
L_10181a:
        PEA     0x4800.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4776(A0),D0
        JSR     JT_mem_move(A6)
L_101832:
        ADDQ.L  #4,A7
L_101834:
        PEA     0x800.W
        MOVE.L  A3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6966(A0),D0             | the sound tree
        JSR     JT_mem_move(A6)
L_101846:
        ADDQ.L  #4,A7
        PEA     0x6800.W
        MOVE.L  A4,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6958(A0),D0             | the effect records
        JSR     JT_mem_move(A6)
L_10185a:
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6966(A0),D0
        JSR     JT_resolve_entry_tree(A6)
L_101868:
        LEA     L_102611(PC),A0         | the scene's effect entry
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6966(A0),D0
        JSR     JT_get_entry_named(A6)
L_10187a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6942(A0)             | whatever it found
        BSR.W   L_106d5e                | decode_run_length_picture
L_101886:
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   5582(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5016(A0)
        MOVE.W  #1,5570(A0)
        MOVEA.L -48(A5),A0
        MOVE.W  24(A0),D1
        EXT.L   D1
        MOVE.L  -48(A5),D0
        JSR     JT_actor_set_animation(A6)
L_1018ae:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 4822(A0),A0
        TST.W   2(A0)
        BEQ.S   L_1018c0
L_1018bc:
        JSR     JT_run_script5_on_scene_actors(A6)
L_1018c0:
        MOVE.L  #92160,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  166(A0),D0              | plane buffer 2
        JSR     JT_mem_move(A6)
L_1018da:
        ADDQ.L  #4,A7
        MOVE.L  #92160,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  162(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4792(A0),D0             | the map buffer
        JSR     JT_mem_move(A6)
L_1018f6:
        ADDQ.L  #4,A7
L_1018f8:
        PEA     0x1.W                   | the next field
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  182(A0),D0
        JSR     JT_sys_ev_wait(A6)
L_10190a:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1
        CMP.L   D1,D0
        BNE.S   L_1018f8
L_101912:
        PEA     0x8.W                   | plane B mode 8
        PEA     0x1.W                   | plane A mode 1
        PEA     0x1.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D1
        EXT.L   D1
        ASL.L   #3,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D1.L),D1          | plane A's current FCT
        MOVE.L  -0x7fd8(A6),D0
        JSR     JT_write_transparency_instr(A6)
L_10193a:
        LEA     12(A7),A7
        BSR.W   L_10307a                | update_health_icons
L_101942:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #63,5576(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   6984(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  #1,5009(A0)             | until start_player_control
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5008(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5608(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -0x8000+0x0cd0(A6),5594(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  -0x8000+0x0cd0(A6),5598(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5604(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5606(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5602(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.B   5603(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5100(A0)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5646(A0)
        MOVEQ   #0,D0                   | scene script 0
        BSR.W   L_10088c                | run_scene_script_on_player
L_1019b8:
        BSR.W   L_104714                | check_player_position
L_1019bc:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        TST.W   316(A0)                 | inside an area?
        BNE.S   L_1019f2
L_1019ca:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  4846(A0),D0             | row
        EXT.L   D0
        ASL.L   #5,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  4844(A0),D1             | column
        EXT.L   D1
        ADD.L   D1,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 8092(A0),A0             | the open map's visited table
        MOVE.B  #1,0(A0,D0.L)
        BRA.S   L_101a1e
L_1019f2:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  316(A0),D0              | area
        EXT.L   D0
        ASL.L   #5,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  320(A0),D1              | location
        EXT.L   D1
        ADD.L   D1,D0
        MOVEA.L -0x7fd8(A6),A0
        ADDA.L  D0,A0
        MOVE.B  #1,9568(A0)             | the areas' visited table
L_101a1e:
        BSR.W   L_101694                | current_slot_key
L_101a22:
        MOVE.W  D0,D6
        EXT.L   D6                      | the key
        MOVE.L  D6,D0
        BSR.W   L_1016dc                | find_slot_entry
L_101a2c:
        MOVE.W  D0,D7
        TST.W   D7
        BNE.S   L_101a3a
L_101a32:
        JSR     JT_trim_kind1_actors(A6)    | entered again
L_101a36:
        BRA.W   L_101a42
L_101a3a:
        MOVE.W  D6,D0
        EXT.L   D0
        BSR.W   L_10172a                | add_slot_entry
L_101a42:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        TST.W   316(A0)
        BEQ.S   L_101a62
L_101a50:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  316(A0),5616(A1)        | the last area entered
L_101a62:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  5006(A1),D0             | the area of the previous entry
        CMP.W   316(A0),D0
        BEQ.W   L_101af4
L_101a7a:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        TST.W   316(A0)
        BEQ.S   L_101ab4
L_101a88:
        MOVE.L  D5,-(A7)                | the argument goes on
        PEA     L_10156c(PC)            | prepare_player_control at the end
        MOVEA.L -0x7fd8(A6),A0
        PEA     6358(A0)                | stream record
        LEA     L_102619(PC),A0         | an area's scene directory
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6436(A0),D0
        JSR     JT_play_disc_file_with_handler(A6)
L_101aa8:
        LEA     12(A7),A7
        MOVE.L  #6358,D7
        BRA.S   L_101ade
L_101ab4:
        MOVE.L  D5,-(A7)
        PEA     L_10156c(PC)
        MOVEA.L -0x7fd8(A6),A0
        PEA     6324(A0)
        LEA     L_10261e(PC),A0         | the open map's scene directory
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6436(A0),D0
        JSR     JT_play_disc_file_with_handler(A6)
L_101ad4:
        LEA     12(A7),A7
        MOVE.L  #6324,D7
L_101ade:
        ADD.L   -0x7fd8(A6),D7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D7,6392(A0)             | the current scene directory
        BSR.W   L_100292                | clear_progress_block
L_101aee:
        BSR.W   L_10178e                | reset_slot_table
L_101af2:
        BRA.S   L_101b04
L_101af4:
        MOVE.L  D5,-(A7)
        LEA     L_10156c(PC),A0         | prepare_player_control
        MOVE.L  A0,D1
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_101b02:
        ADDQ.L  #4,A7
L_101b04:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6908(A0),A0
        MOVE.W  316(A0),D0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.W  D0,5006(A1)             | the area of this entry
        MOVEM.L -36(A5),D4-D7/A0-A4
        UNLK    A5
        RTS
