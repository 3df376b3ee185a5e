| Binding a loaded scene: its resource tree's named entries go into the
| game state, the actor types get their animation records and scripts,
| the scene's actors their types, first animations and word lists, and the
| animation blocks (offset tables, three levels) are relocated in place.

| relocate_animation_blocks: D0 = the type table, D1 = the top offset
| table (one entry per type, each a table of the type's image sets). The
| image sets land in +68 of the type's animation records, as many as the
| second-level table holds.
L_111896:
        LINK    A5,#0
        MOVEM.L D2-D4/A2-A4,-(A7)
        MOVEA.L D0,A3
        MOVE.L  D1,D0
        JSR     JT_relocate_offset_table(A6)
        MOVEA.L D0,A2                   | the top table
        MOVEQ   #0,D2
        BRA.S   L_1118ec
L_1118ac:
        MOVEA.L 4(A2),A4
        MOVE.L  D2,D0
        LSL.L   #2,D0
        MOVE.L  0(A4,D0.L),D0
        JSR     JT_relocate_offset_table(A6)
        MOVEA.L D0,A4                   | the type's table
        MOVE.L  6(A3),D4                | its first animation record
        MOVEQ   #0,D3
        BRA.S   L_1118e2
L_1118c6:
        MOVEA.L 4(A4),A0
        MOVE.L  D3,D0
        LSL.L   #2,D0
        MOVE.L  0(A0,D0.L),D0
        JSR     JT_relocate_offset_table(A6)
        MOVEA.L D4,A0
        MOVE.L  D0,68(A0)
        MOVEQ   #72,D0
        ADD.L   D0,D4
        ADDQ.L  #1,D3
L_1118e2:
        CMP.L   (A4),D3
        BCS.S   L_1118c6
        ADDA.W  #46,A3
        ADDQ.L  #1,D2
L_1118ec:
        CMP.L   (A2),D2
        BCS.S   L_1118ac
        MOVEM.L -24(A5),D2-D4/A2-A4
        UNLK    A5
        RTS
        .skip   20

| bind_loaded_resources: no arguments. With the scene's actor flag set the
| first tree is resolved and looked up by name, and types and actors are
| bound; the scene record and the word block (copied to +356 of the
| progress record) come from the second tree's children after the types.
| Frame: -4 the type count, -8 the animation cursor, -12 the word-list
| cursor, -16 the word cursor, -20 the word block.
L_11190e:
        LINK    A5,#-20
        MOVEM.L D2-D3/A0/A2-A4,-(A7)
        MOVEA.L -0x7fd8(A6),A2
        MOVEA.L 4818(A2),A0             | the second tree
        MOVEA.L 16(A0),A0
        MOVEA.L 12(A0),A4               | its children
        MOVEQ   #0,D2
        MOVEA.L 4822(A2),A0
        TST.W   2(A0)
        BEQ.W   L_1119fc
        MOVE.L  4814(A2),D0
        JSR     L_115e04                | resolve_entry_tree
        MOVE.L  #0x112d01,D1
        MOVE.L  4814(A2),D0
        JSR     L_116034                | get_entry_named
        MOVE.L  D0,6792(A2)             | the types
        MOVE.L  #0x112d09,D1
        MOVE.L  4814(A2),D0
        JSR     L_115ffe                | find_entry_named
        MOVE.L  D0,-4(A5)               | their count
        MOVE.L  #0x112d11,D1
        MOVE.L  4814(A2),D0
        JSR     L_116034
        MOVE.L  D0,-8(A5)               | the animation records
        MOVE.L  #0x112d1b,D1
        MOVE.L  4814(A2),D0
        JSR     L_116034
        MOVE.L  D0,-12(A5)              | the word lists
        MOVE.L  #0x112d25,D1
        MOVE.L  4814(A2),D0
        JSR     L_116034
        MOVE.L  D0,-16(A5)              | their words
        MOVE.L  #0x112d2e,D1
        MOVE.L  4814(A2),D0
        JSR     L_116034
        MOVE.L  D0,6788(A2)             | the scene's actors
        MOVE.L  #0x112d36,D1
        MOVE.L  4814(A2),D0
        JSR     L_115ffe
        MOVE.W  D0,6796(A2)             | their count
        MOVEA.L 6792(A2),A3
        BRA.S   L_1119f6
L_1119d0:
        MOVE.L  -8(A5),6(A3)
        CLR.W   44(A3)
        MOVE.W  4(A3),D0
        MULS.W  #72,D0
        ADD.L   D0,-8(A5)
        MOVE.L  D2,D0
        LSL.L   #2,D0
        MOVE.L  0(A4,D0.L),10(A3)       | its script group
        ADDA.W  #46,A3
        ADDQ.L  #1,D2
L_1119f6:
        CMP.L   -4(A5),D2
        BLT.S   L_1119d0
L_1119fc:
        MOVE.L  D2,D0
        LSL.L   #2,D0
        MOVE.L  0(A4,D0.L),5096(A2)     | the scene record
        MOVE.L  4(A4,D0.L),D3           | the word block's entry
        ADDQ.L  #2,D2
        MOVEQ   #0,D1
        MOVE.L  D3,D0
        JSR     L_1160f0                | get_entry_at
        MOVE.L  D0,-20(A5)
        MOVEQ   #0,D1
        MOVE.L  D3,D0
        JSR     L_115fb6                | find_entry_at
        ADD.L   D0,D0
        MOVE.L  D0,-(A7)                | the bytes
        MOVE.L  -20(A5),D1
        MOVEA.L 6908(A2),A0
        LEA     356(A0),A0
        MOVE.L  A0,D0
        JSR     JT_mem_move(A6)
        ADDQ.L  #4,A7
        MOVEA.L 4822(A2),A0
        TST.W   2(A0)
        BEQ.W   L_111aea
        MOVEA.L 6788(A2),A3
        MOVEQ   #0,D2
        BRA.W   L_111ad2
L_111a52:
        MOVE.B  29(A3),D0
        EXT.W   D0
        MULS.W  #46,D0
        ADD.L   6792(A2),D0
        MOVE.L  D0,(A3)                 | its type
        MOVEA.L D0,A0
        MOVE.L  6(A0),4(A3)             | animation 0
        MOVE.L  4(A3),16(A3)
        MOVE.L  4(A3),20(A3)
        MOVE.W  26(A3),D0
        CMPI.W  #1,D0
        BEQ.S   L_111a8c
        CMPI.W  #6,D0
        BEQ.S   L_111a8c
        CMPI.W  #7,D0
        BNE.S   L_111aae
L_111a8c:
        MOVE.L  -12(A5),8(A3)           | kinds 1, 6 and 7: the next word list
        MOVEA.L 8(A3),A0
        MOVE.L  -16(A5),10(A0)
        MOVEQ   #14,D0
        ADD.L   D0,-12(A5)
        MOVE.W  4(A0),D0
        EXT.L   D0
        ADD.L   D0,D0
        ADD.L   D0,-16(A5)
L_111aae:
        MOVEA.L (A3),A0
        CMPI.W  #5,34(A0)
        BNE.S   L_111acc
        MOVE.L  A3,-(A7)
        MOVE.L  4(A3),-(A7)
        MOVE.L  (A3),D1
        MOVE.L  4814(A2),D0
        JSR     L_10b208                | show_named_text_actor
        ADDQ.L  #8,A7
L_111acc:
        ADDA.W  #54,A3
        ADDQ.L  #1,D2
L_111ad2:
        MOVE.W  6796(A2),D0
        EXT.L   D0
        CMP.L   D0,D2
        BLT.W   L_111a52
        MOVE.L  6798(A2),D1
        MOVE.L  6792(A2),D0
        BSR.W   L_111896                | relocate_animation_blocks
L_111aea:
        MOVEM.L -44(A5),D2-D3/A0/A2-A4
        UNLK    A5
        RTS
