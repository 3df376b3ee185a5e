| The scene entry's passes over the actors, the work of five script
| commands on the script's actor, the contact blink, the bobbing of a
| carrier at rest and the use of an item. Plain module routines: each keeps
| every register but D0 and D1. GameState is the long at data+0x28.

| trim_kind1_actors: takes out of the actor list, from its last object on,
| as many counted actors (type kind 1, non-zero actor kind, object kind 0)
| as were started beyond the count the scene entry recorded.
L_112834:
        LINK    A5,#0
        MOVEM.L D2-D3/A0-A4,-(A7)
        MOVEA.L -0x7fd8(A6),A4
        MOVEA.L 178(A4),A3              | the actor list
        MOVE.W  5000(A4),D0
        EXT.L   D0
        LSL.L   #2,D0
        LEA     4874(A4),A0             | the history entries' counts
        MOVE.W  0(A0,D0.L),D1
        EXT.L   D1
        MOVE.W  5002(A4),D2
        EXT.L   D2
        SUB.L   D1,D2                   | how many to take out
        BEQ.W   L_1128ae
        MOVEQ   #0,D3                   | taken out so far
        MOVEA.L 24(A3),A2               | the last object
        BRA.W   L_1128aa
L_11286c:
        MOVEA.L 56(A2),A1               | its previous, before anything changes
        TST.W   50(A2)
        BNE.S   L_1128a8
        MOVEA.L 46(A2),A0               | the actor
        MOVEA.L (A0),A4                 | its type
        CMPI.W  #1,34(A4)
        BNE.S   L_1128a8
        TST.W   26(A0)
        BEQ.S   L_1128a8
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_list_remove(A6)
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        JSR     JT_free_pool_object(A6)
        MOVEA.L 46(A2),A0
        CLR.L   12(A0)                  | the actor has no object now
        ADDQ.L  #1,D3
        CMP.L   D2,D3
        BGE.S   L_1128ae
L_1128a8:
        MOVEA.L A1,A2
L_1128aa:
        MOVE.L  A2,D0
        BNE.S   L_11286c
L_1128ae:
        MOVEM.L -28(A5),D2-D3/A0-A4
        UNLK    A5
        RTS
        .fill   (0x96 - (. - L_112834)) / 2, 2, 0x4e71

| run_script5_on_scene_actors: the started count starts again at 0, and
| each actor of the scene table runs its script 5.
L_1128ca:
        MOVEM.L D2/A0/A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        CLR.W   5002(A0)
        MOVEA.L 6788(A0),A2             | the scene's actors
        MOVEQ   #0,D2
        BRA.S   L_1128ee
L_1128de:
        MOVE.L  A2,D1
        MOVEQ   #5,D0
        JSR     L_100856                | run_actor_script
        ADDQ.L  #1,D2
        LEA     54(A2),A2
L_1128ee:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  6796(A0),D0
        EXT.L   D0
        CMP.L   D0,D2
        BLT.S   L_1128de
        MOVEM.L (A7)+,D2/A0/A2
        RTS
        .fill   (0x44 - (. - L_1128ca)) / 2, 2, 0x4e71

| script_swap_actor_handler: D0 = actor, D1 = operand. Operand 0 puts the
| actor back on actor_animate_handler; any other operand names the address
| of the actor's field +30. The handler value stays.
L_11290e:
        LINK    A5,#0
        MOVEM.L A2-A3,-(A7)
        MOVEA.L D0,A2
        MOVEA.L 12(A2),A3               | its object
        TST.L   D1
        BEQ.S   L_112926
        MOVEQ   #30,D1
        ADD.L   A2,D1
        BRA.S   L_11292c
L_112926:
        MOVE.L  #L_111db2,D1            | actor_animate_handler
L_11292c:
        MOVE.L  34(A3),-(A7)            | the handler value as it is
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS
        .fill   (0x42 - (. - L_11290e)) / 2, 2, 0x4e71

| contact_blink_handler: D0 = object, D1 = ticks to the next flip. While
| the player touches the actor it shows animation 0 or 1 by its phase
| (word +50), flipping every 8 ticks; when the contact ends it animates
| again and the contact actor slot is free.
L_112950:
        MOVEM.L D2/A0-A3,-(A7)
        MOVEA.L D0,A3                   | the object
        MOVE.L  D1,D2                   | the ticks
        MOVEA.L 46(A3),A2               | the actor
        MOVEQ   #0,D1
        MOVE.L  A2,D0
        BSR.W   L_111d68                | actor_set_animation
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 178(A0),A1
        MOVE.W  20(A1),D1               | the display buffer being drawn
        EXT.L   D1
        LSL.L   #2,D1
        MOVE.L  2(A1,D1.L),D1
        MOVE.L  A2,D0
        BSR.W   L_1113be                | actor_hotspots_touch_player
        TST.L   D0
        BNE.S   L_1129a4
        MOVEQ   #0,D1
        MOVE.L  A2,D0
        BSR.W   L_111d68                | actor_set_animation
        CLR.L   -(A7)
        MOVE.L  #L_111db2,D1            | actor_animate_handler
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   5572(A0)                | the contact actor slot is free
        BRA.S   L_1129ee
L_1129a4:
        MOVEQ   #0,D1
        MOVE.W  50(A2),D1
        MOVE.L  A2,D0
        BSR.W   L_111d68                | actor_set_animation
        SUBQ.L  #1,D2
        BLE.S   L_1129c6
        MOVE.L  D2,-(A7)
        MOVE.L  #L_112950,D1
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
        BRA.S   L_1129ee
L_1129c6:
        MOVEQ   #1,D0                   | the other phase
        TST.W   50(A2)
        BEQ.S   L_1129d0
        MOVEQ   #0,D0
L_1129d0:
        MOVE.W  D0,50(A2)
        MOVE.L  D0,D1
        MOVE.L  A2,D0
        BSR.W   L_111d68                | actor_set_animation
        PEA     (8).W
        MOVE.L  #L_112950,D1
        MOVE.L  A3,D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
L_1129ee:
        MOVEM.L (A7)+,D2/A0-A3
        RTS
        .fill   (0xa6 - (. - L_112950)) / 2, 2, 0x4e71

| script_start_contact_blink: D0 = actor. Unless the slot is held, the
| actor becomes the contact actor and starts blinking at phase 0.
L_1129f6:
        MOVEM.L A0/A2,-(A7)
        MOVEA.L D0,A2
        MOVEA.L -0x7fd8(A6),A0
        TST.L   5572(A0)
        BNE.S   L_112a22
        MOVE.L  A2,5572(A0)
        CLR.W   50(A2)
        PEA     (8).W
        MOVE.L  #L_112950,D1            | contact_blink_handler
        MOVE.L  12(A2),D0
        JSR     JT_set_actor_handler(A6)
        ADDQ.L  #4,A7
L_112a22:
        MOVEM.L (A7)+,A0/A2
        RTS
        .fill   (0x3e - (. - L_1129f6)) / 2, 2, 0x4e71

| bob_handler: D0 = object. One offset of bob_offsets (data+0x109a, ended
| by 99) per call added to the actor's y, round and round.
L_112a34:
        MOVEM.L D2/A0-A2,-(A7)
        MOVEA.L D0,A1                   | the object
        MOVEA.L 46(A1),A2               | the actor
        LEA     -0x6f66(A6),A0          | bob_offsets
        MOVE.W  50(A2),D2
        EXT.L   D2
        ADD.L   D2,D2
        MOVE.W  0(A0,D2.L),D0
        ADD.W   D0,46(A2)
        ADDQ.W  #1,50(A2)
        MOVE.W  50(A2),D2
        EXT.L   D2
        ADD.L   D2,D2
        CMPI.W  #99,0(A0,D2.L)
        BNE.S   L_112a6a
        CLR.W   50(A2)
L_112a6a:
        MOVE.L  A1,D1
        MOVE.L  A2,D0
        BSR.W   L_110d92                | actor_screen_offset
        MOVEM.L (A7)+,D2/A0-A2
        RTS
        .fill   (0x52 - (. - L_112a34)) / 2, 2, 0x4e71

| script_pay_from_counter: D0 = actor, D1 = amount. When the shown counter
| holds the amount: it pays, sounds, runs the actor's script 2 and frees
| the contact actor slot.
L_112a86:
        MOVEM.L D2/A0/A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  D1,D2
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  5108(A0),D0
        EXT.L   D0
        CMP.L   D2,D0
        BLT.S   L_112ac6
        SUB.W   D2,5108(A0)
        JSR     L_10336a                | update_number_display
        MOVE.L  A2,-(A7)
        MOVEQ   #3,D1
        MOVEQ   #0,D0
        JSR     L_1077fe                | play_sound_effect
        ADDQ.L  #4,A7
        MOVE.L  A2,D1
        MOVEQ   #2,D0
        JSR     L_100856                | run_actor_script
        MOVEA.L -0x7fd8(A6),A0
        CLR.L   5572(A0)
L_112ac6:
        MOVEM.L (A7)+,D2/A0/A2
        RTS
        .fill   (0x4e - (. - L_112a86)) / 2, 2, 0x4e71

| script_adjust_counters: D0 = selector, D1 = amount. Selector 0 takes the
| amount from the shown counter, any other adds it to the second counter;
| the display and a sound follow either way.
L_112ad4:
        MOVE.L  A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   D0
        BNE.S   L_112ae4
        SUB.W   D1,5108(A0)
        BRA.S   L_112ae8
L_112ae4:
        ADD.W   D1,5610(A0)
L_112ae8:
        JSR     L_10336a                | update_number_display
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5018(A0),-(A7)          | at the player's place
        MOVEQ   #3,D1
        MOVEQ   #0,D0
        JSR     L_1077fe                | play_sound_effect
        ADDQ.L  #4,A7
        MOVEA.L (A7)+,A0
        RTS
        .fill   (0x46 - (. - L_112ad4)) / 2, 2, 0x4e71

| use_item: D0 = item number. Items 46 (with a contact actor), 8, 27, 25
| (on a stage 1-7) and 11-17 (on no stage, off any carrier) have their own
| effect; any other item runs script 4 of the first scene actor whose type
| answers to it, or sounds a refusal.
L_112b1a:
        LINK    A5,#0
        MOVEM.L D2-D3/A0-A3,-(A7)
        MOVE.L  D0,D2                   | the item
        MOVEA.L -0x7fd8(A6),A3
        TST.L   5572(A3)                | 46: the contact actor's script 3
        BEQ.S   L_112b44
        MOVEQ   #46,D0
        CMP.L   D2,D0
        BNE.S   L_112b44
        MOVE.L  5572(A3),D1
        MOVEQ   #3,D0
        JSR     L_100856                | run_actor_script
        BRA.W   L_112c64
L_112b44:
        MOVEQ   #8,D0                   | 8: plane B not yet at full weight
        CMP.L   D2,D0
        BNE.S   L_112b64
        CMPI.W  #63,5576(A3)
        BGE.S   L_112b64
        MOVEA.L 6908(A3),A0
        CLR.W   68(A0)                  | used up
        MOVE.W  #1,5634(A3)
        BRA.W   L_112c64
L_112b64:
        MOVEQ   #27,D0
        CMP.L   D2,D0
        BNE.S   L_112b86
        MOVE.B  #1,5579(A3)
        CLR.W   5570(A3)
        MOVE.W  5106(A3),5580(A3)
        MOVEA.L 6908(A3),A0
        CLR.W   106(A0)                 | used up
        BRA.W   L_112c64
L_112b86:
        MOVEQ   #25,D0                  | 25: on a stage 1-7
        CMP.L   D2,D0
        BNE.S   L_112bcc
        MOVEA.L 6908(A3),A0
        TST.W   316(A0)
        BEQ.S   L_112bcc
        CMPI.W  #7,316(A0)
        BGT.S   L_112bcc
        MOVE.W  #1,266(A0)
        MOVE.W  5616(A3),D0
        EXT.L   D0
        LSL.L   #2,D0
        LEA     -0x7376(A6),A0          | stage_scene_names
        MOVE.L  0(A0,D0.L),-(A7)
        MOVE.L  -0x6520(A6),D1          | item_use_routine
        MOVEQ   #4,D0
        JSR     JT_post_deferred_call(A6)
        ADDQ.L  #4,A7
        MOVEQ   #4,D0
        JSR     L_104876                | reset_task_and_set_state
        BRA.W   L_112c64
L_112bcc:
        MOVE.L  D2,D0                   | 11-17: on no stage, off any carrier
        SUBI.L  #11,D0
        CMPI.L  #6,D0
        BHI.S   L_112c14
        MOVEA.L 6908(A3),A0
        TST.W   316(A0)
        BNE.S   L_112c14
        TST.L   5582(A3)
        BNE.S   L_112c14
        MOVE.W  #1,266(A0)
        LSL.L   #2,D0
        LEA     -0x6fea(A6),A0          | item_call_arguments
        MOVE.L  0(A0,D0.L),-(A7)
        MOVE.L  -0x6520(A6),D1          | item_use_routine
        MOVEQ   #4,D0
        JSR     JT_post_deferred_call(A6)
        ADDQ.L  #4,A7
        MOVEQ   #4,D0
        JSR     L_104876                | reset_task_and_set_state
        BRA.W   L_112c64
L_112c14:
        MOVEA.L 6788(A3),A2             | the first actor answering to it
        MOVEQ   #0,D3
        BRA.S   L_112c4c
L_112c1c:
        MOVEA.L (A2),A0
        MOVEQ   #0,D0
        MOVE.B  40(A0),D0
        CMP.L   D2,D0
        BNE.S   L_112c46
        MOVEA.L 6908(A3),A0
        MOVE.W  #1,264(A0)
        MOVE.L  A2,D1
        MOVEQ   #4,D0
        JSR     L_100856                | run_actor_script
        MOVEA.L 6908(A3),A0
        CLR.W   264(A0)
        BRA.S   L_112c64
L_112c46:
        ADDQ.L  #1,D3
        LEA     54(A2),A2
L_112c4c:
        MOVE.W  6796(A3),D0
        EXT.L   D0
        CMP.L   D0,D3
        BLT.S   L_112c1c
        CLR.L   -(A7)                   | none: the refusal
        MOVEQ   #2,D1
        MOVEQ   #0,D0
        JSR     L_1077fe                | play_sound_effect
        ADDQ.L  #4,A7
L_112c64:
        MOVEM.L -24(A5),D2-D3/A0-A3
        UNLK    A5
        RTS
        .fill   (0x194 - (. - L_112b1a)) / 2, 2, 0x4e71

| activate_actor_object: D0 = actor. Its object gets state 2; a type of
| kind 6 or an actor of kind 4 is erased from the background from now on.
L_112cae:
        MOVEM.L A0-A2,-(A7)
        MOVEA.L D0,A0
        MOVEA.L 12(A0),A1               | its object
        MOVEA.L (A0),A2                 | its type
        CMPI.W  #6,34(A2)
        BEQ.S   L_112cca
        CMPI.W  #4,26(A0)
        BNE.S   L_112cd2
L_112cca:
        MOVE.L  #L_1111ae,22(A1)        | sprite_draw_second_source
L_112cd2:
        MOVE.W  #2,(A1)
        MOVEM.L (A7)+,A0-A2
        RTS
        .fill   (0x90 - (. - L_112cae)) / 2, 2, 0x4e71
