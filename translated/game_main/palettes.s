| Palette tables and the scene's resources. GameState is the long at
| data+0x28, read afresh for every access.

| find_palette_tables: the two colour tables named in the resource tree at
| GameState+4868, kept at +5090 and +6998 (0 for a name not found); D0 =
| the second. Keeps D1 and A0.
L_101146:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4868(A0),D0
        JSR     JT_resolve_entry_tree(A6)
L_10115a:
        LEA     L_1025e7(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4868(A0),D0
        JSR     JT_get_entry_named(A6)
L_10116c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,5090(A0)
        LEA     L_1025ed(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4868(A0),D0
        JSR     JT_get_entry_named(A6)
L_101186:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6998(A0)
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| load_scene_palettes: the scene's colours, the whole CLUT from the table
| at GameState+4830 and then five overlays, later ones over earlier ones;
| the video path and the current FCTs of both planes are read afresh for
| each call. D0 = the last call's result. Keeps D1 and A0.
L_101198:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        | the whole CLUT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4830(A0),D0
        ADDQ.L  #4,D0                   | past the table's header
        MOVE.L  D0,-(A7)
        PEA     0x100.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | video path
        BSR.W   L_102672
L_1011e6:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5090(A0),D0
        ADDQ.L  #4,D0                   | past the table's header
        MOVE.L  D0,-(A7)
        PEA     0x30.W
        PEA     0x18.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | video path
        BSR.W   L_102672
L_101232:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4834(A0),-(A7)
        PEA     0x8.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | video path
        BSR.W   L_102672
L_101278:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6998(A0),D0
        ADDQ.L  #4,D0                   | past the table's header
        MOVE.L  D0,-(A7)
        PEA     0x10.W
        PEA     0x8.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | video path
        BSR.W   L_102672
L_1012c4:
        LEA     16(A7),A7
        | GameState+5556 is never stored: 0 stays, so 4(0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5556(A0),D0
        ADDQ.L  #4,D0                   | past the table's header
        MOVE.L  D0,-(A7)
        PEA     0x10.W
        PEA     0x48.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | video path
        BSR.W   L_102672
L_101310:
        LEA     16(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4834(A0),-(A7)
        PEA     0x1.W
        PEA     0x80.W
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  14(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  32(A0,D0.L),-(A7)       | plane B's current FCT
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  12(A0),D0
        EXT.L   D0
        ASL.L   #3,D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  16(A0,D0.L),D1          | plane A's
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8(A0),D0                | video path
        BSR.W   L_102672
L_101358:
        LEA     16(A7),A7
        MOVEM.L -8(A5),D1/A0
        UNLK    A5
        RTS

| bind_scene_resources: at a scene's start, the named entries of its tree
| (GameState+4806) kept in GameState, the music value when the tree has
| one, the scene palettes loaded, the second tree (+4818) resolved and the
| loaded resources bound; then +4842 := 1 and the player's display object
| gets the long at data+0x166C at +14. D0 = what the binding returned.
| Keeps D1 and A0-A3.
L_101366:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A3,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4806(A0),D0
        JSR     JT_resolve_entry_tree(A6)
L_10137a:
        LEA     L_1025f5(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4806(A0),D0
        JSR     JT_get_entry_named(A6)
L_10138c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4822(A0)
        LEA     L_1025fa(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4806(A0),D0
        JSR     JT_get_entry_named(A6)
L_1013a6:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4826(A0)
        LEA     L_1025ff(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4806(A0),D0
        JSR     JT_get_entry_named(A6)
L_1013c0:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4838(A0)
        LEA     L_102605(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4806(A0),D0
        JSR     JT_get_entry_named(A6)
L_1013da:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4852(A0)
        LEA     L_10260b(PC),A0
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4806(A0),D0
        JSR     JT_find_child_by_name(A6)
L_1013f4:
        MOVEA.L D0,A2
        TST.L   D0
        BEQ.S   L_101406                | no music entry: +4848 stays
L_1013fa:
        MOVEA.L 12(A2),A3               | the entry's link
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  (A3),4848(A0)
L_101406:
        BSR.W   L_101198
L_10140a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4818(A0),D0
        JSR     JT_resolve_entry_tree(A6)
L_101416:
        JSR     JT_bind_loaded_resources(A6)
L_10141a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.W  #1,4842(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 5018(A0),A1             | the player's Actor
        MOVEA.L 12(A1),A2               | its display object
        LEA     -0x6994(A6),A3          | data+0x166C
        MOVE.L  (A3),14(A2)
        MOVEM.L -20(A5),D1/A0-A3
        UNLK    A5
        RTS
