| The play handler of a scene play (D0 = tag, D1 = the scene-change mode):
| binds the scene's resources, starts the music map, arms the line signal
| at line 478 in both of plane B's line tables, posts for a mode of 0 to 4
| the continuation the mode's switch picks (enter_scene, or a routine held
| in the data area), leaves enter_scene with the mode to the display
| transition, and sets full volume. GameState is the long at data+0x28,
| read afresh for every access. Keeps D4, D5, A0, A1.
L_101b22:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0-A1,-(A7)
        MOVE.L  D0,D4                   | tag
        MOVE.L  D1,D5                   | mode
        BSR.W   L_101366                | bind_scene_resources
L_101b32:
        BSR.W   L_107916                | start_music_map
L_101b36:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #478,80(A0)             | the signal's line
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | plane B's current LCT
        JSR     JT_write_signal_instr(A6)
L_101b5a:
        MOVEQ   #1,D1
        MOVEA.L -0x7fd8(A6),A0
        TST.W   14(A0)
        BNE.S   L_101b6a
L_101b66:
        MOVEQ   #1,D0
        BRA.S   L_101b6c
L_101b6a:
        MOVEQ   #0,D0
L_101b6c:
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  36(A0,D0.L),D0          | and its other one
        JSR     JT_write_signal_instr(A6)
L_101b7a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        MOVE.L  D0,4800(A0)
        BRA.W   L_101bbe
L_101b8c:
        LEA     L_1017ca(PC),A0         | enter_scene now
        MOVE.L  A0,D1
        BRA.S   L_101bb2
L_101b94:
        MOVEA.L -0x8000+0x176e(A6),A0
        MOVE.L  A0,D1
        BRA.S   L_101bb2
L_101b9c:
        MOVEA.L -0x8000+0x1786(A6),A0
        MOVE.L  A0,D1
        BRA.S   L_101bb2
L_101ba4:
        MOVEA.L -0x8000+0x1780(A6),A0
        MOVE.L  A0,D1
        BRA.S   L_101bb2
L_101bac:
        MOVEA.L -0x8000+0x177a(A6),A0
        MOVE.L  A0,D1
L_101bb2:
        MOVE.L  D5,-(A7)
        MOVE.L  D4,D0
        JSR     JT_post_deferred_call(A6)
L_101bba:
        ADDQ.L  #4,A7
        BRA.S   L_101bdc
L_101bbe:
        MOVE.L  D5,D0
        MOVEQ   #4,D1
        CMP.L   D1,D0
        BHI.W   L_101bdc                | no continuation posted
L_101bc8:
        ADD.W   D0,D0
        MOVE.W  L_101bd2-.-2(PC,D0.W),D0
        JMP     L_101bd2-.-2(PC,D0.W)
L_101bd2:
        .word   L_101b8c-L_101bd2, L_101b94-L_101bd2, L_101b9c-L_101bd2, L_101ba4-L_101bd2
        .word   L_101bac-L_101bd2
L_101bdc:
        MOVEA.L -0x7fd8(A6),A0
        LEA     L_1017ca(PC),A1         | enter_scene when the transition ends
        MOVE.L  A1,4768(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D5,4772(A0)
        MOVEQ   #0,D1                   | full volume
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0             | the audio path
        JSR     JT_drv_sc_atten(A6)
L_101bfe:
        MOVEM.L -16(A5),D4-D5/A0-A1
        UNLK    A5
        RTS
