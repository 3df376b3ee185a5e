| The named-entry trees of the game's data files. A file is read with every
| link stored as an offset from the entry that holds it; resolve_entry_tree
| turns the links into addresses in place, and the lookups find a group's
| child by name or by index. An entry: +0 kind (0 group, 1 reference, 2
| table; bit 15 the resolved mark), +8 count, +12 names table or element
| array, +16 children table, base or referenced data. Every routine is
| stack-checked and keeps A0.

| resolve_entry_tree: D0 = entry (0 allowed). 0 when done; -1 when the
| entry is already marked, or for a group without children table or a
| table without element array (what was converted before the test stays,
| the entry is not marked). Recursive: 36 bytes of stack a level.
| Frame: D0 -8(A5), A0 -4(A5); i -12(A5), a table's base -16(A5) and its
| element array -20(A5).
L_115e04:
        LINK    A5,#0
        MOVEM.L D0/A0,-(A7)
        MOVEQ   #-88,D0
        JSR     JT_stack_check(A6)
L_115e12:
        LEA     -20(A7),A7
        TST.L   -8(A5)
        BNE.W   L_115e24
L_115e1e:
        MOVEQ   #0,D0
        BRA.W   L_115f5c
L_115e24:
        MOVEA.L -8(A5),A0
        BTST    #7,2(A0)                | resolved already
        BNE.W   L_115f5a
L_115e32:
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),D0
        BNE.W   L_115eba
L_115e3c:
        MOVEA.L -8(A5),A0
        TST.L   12(A0)
        BEQ.W   L_115e62
L_115e48:
        MOVEA.L -8(A5),A0
        MOVE.L  A0,D0
        ADD.L   D0,12(A0)
        MOVEA.L -8(A5),A0
        MOVE.L  12(A0),D0
        BSR.W   L_115e04               | the names table
L_115e5e:
        MOVEA.L -8(A5),A0
L_115e62:
        TST.L   16(A0)
        BEQ.W   L_115f5a                | no children table
L_115e6a:
        MOVEA.L -8(A5),A0
        MOVE.L  A0,D0
        ADD.L   D0,16(A0)
        MOVEA.L -8(A5),A0
        MOVE.L  16(A0),D0
        BSR.W   L_115e04               | the children table
L_115e80:
        CLR.L   -12(A5)
        BRA.W   L_115ea6
L_115e88:
        MOVEA.L -8(A5),A0               | each child; a shared one answers -1,
        MOVEA.L 16(A0),A0               | which is not looked at
        MOVEA.L 12(A0),A0
        MOVE.L  -12(A5),D0
        LSL.L   #2,D0
        MOVE.L  0(A0,D0.L),D0
        BSR.W   L_115e04
L_115ea2:
        ADDQ.L  #1,-12(A5)
L_115ea6:
        MOVEA.L -8(A5),A0
        MOVE.L  -12(A5),D0
        CMP.L   8(A0),D0
        BCS.W   L_115e88               | below the group's count (unsigned)
L_115eb6:
        BRA.W   L_115f4a
L_115eba:
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),D0
        CMPI.L  #1,D0
        BNE.W   L_115ed8
L_115eca:
        MOVEA.L -8(A5),A0
        MOVE.L  A0,D0
        ADD.L   D0,16(A0)               | the referenced data
        BRA.W   L_115f4a
L_115ed8:
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),D0
        CMPI.L  #2,D0
        BNE.W   L_115f4a                | a leaf of another kind
L_115ee8:
        MOVEA.L -8(A5),A0
        MOVE.L  A0,D0
        ADD.L   D0,16(A0)               | the base
        MOVEA.L -8(A5),A0
        TST.L   12(A0)
        BEQ.W   L_115f5a                | no element array
L_115efe:
        MOVEA.L -8(A5),A0
        MOVE.L  A0,D0
        ADD.L   D0,12(A0)
        MOVEA.L -8(A5),A0
        MOVE.L  16(A0),-16(A5)
        MOVEA.L -8(A5),A0
        MOVE.L  12(A0),-20(A5)
        CLR.L   -12(A5)
        BRA.W   L_115f3a
L_115f24:
        MOVEA.L -20(A5),A0              | element i += the base
        MOVE.L  -12(A5),D0
        LSL.L   #2,D0
        ADDA.L  D0,A0
        MOVE.L  -16(A5),D0
        ADD.L   D0,(A0)
        ADDQ.L  #1,-12(A5)
L_115f3a:
        MOVEA.L -8(A5),A0
        MOVE.L  -12(A5),D0
        CMP.L   8(A0),D0
        BCS.W   L_115f24               | below the table's count (unsigned)
L_115f4a:
        MOVEA.L -8(A5),A0
        BSET    #7,2(A0)                | done: marked
        MOVEQ   #0,D0
        BRA.W   L_115f5c
L_115f5a:
        MOVEQ   #-1,D0
L_115f5c:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| filler up to the next routine
        .word   0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71

| entry_count: D0 = entry. Its count (+8) whatever its kind; -1 for entry 0.
| No routine of the module calls it. Frame: D0 -8(A5), A0 -4(A5).
L_115f84:
        LINK    A5,#0
        MOVEM.L D0/A0,-(A7)
        MOVEQ   #-68,D0
        JSR     JT_stack_check(A6)
L_115f92:
        TST.L   -8(A5)
        BNE.W   L_115fa0
L_115f9a:
        MOVEQ   #-1,D0
        BRA.W   L_115fa8
L_115fa0:
        MOVEA.L -8(A5),A0
        MOVE.L  8(A0),D0
L_115fa8:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| filler up to the next routine
        .word   0x4e71, 0x4e71

| child_count_at: D0 = group, D1 = index. The count of child index; -1 for
| group 0, an index outside 0..count-1 or no such child.
| Frame: D0 -12(A5), D1 -8(A5), A0 -4(A5).
L_115fb6:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #-68,D0
        JSR     JT_stack_check(A6)
L_115fc4:
        TST.L   -12(A5)
        BEQ.S   L_115ff4
L_115fca:
        MOVE.L  -8(A5),D1
        BLT.S   L_115ff4              | a negative index
L_115fd0:
        MOVEA.L -12(A5),A0
        CMP.L   8(A0),D1
        BGE.S   L_115ff4              | not below the count
L_115fda:
        MOVE.L  -12(A5),D0
        BSR.W   L_11611e
L_115fe2:
        TST.L   D0
        BEQ.S   L_115ff4
L_115fe6:
        MOVEA.L D0,A0
        MOVE.L  8(A0),D0
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
L_115ff4:
        MOVEQ   #-1,D0
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS

| child_count_named: D0 = group, D1 = name. The count of the child of that
| name; -1 when there is none. Frame: D0 -12(A5), D1 -8(A5), A0 -4(A5).
L_115ffe:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #-68,D0
        JSR     JT_stack_check(A6)
L_11600c:
        MOVE.L  -8(A5),D1
        MOVE.L  -12(A5),D0
        BSR.W   L_116062
L_116018:
        TST.L   D0
        BNE.W   L_116024
L_11601e:
        MOVEQ   #-1,D0
        BRA.W   L_11602a
L_116024:
        MOVEA.L D0,A0
        MOVE.L  8(A0),D0
L_11602a:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| get_entry_named: D0 = group, D1 = name. What the child of that name holds
| (deref_entry); 0 when there is none. Frame: D0 -12(A5), D1 -8(A5),
| A0 -4(A5).
L_116034:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #-72,D0
        JSR     JT_stack_check(A6)
L_116042:
        MOVE.L  -8(A5),D1
        MOVE.L  -12(A5),D0
        BSR.W   L_116062
L_11604e:
        BSR.W   L_116174
L_116052:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| filler up to the next routine
        .word   0x4e71, 0x4e71, 0x4e71

| find_child_by_name: D0 = group, D1 = name. The first child whose name is
| the same string (case counts); 0 for none, for group 0, for an entry that
| is no group and for a group without names table.
| Frame: D0 -12(A5), D1 -8(A5), A0 -4(A5); i -16(A5).
L_116062:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #-80,D0
        JSR     JT_stack_check(A6)
L_116070:
        SUBQ.L  #4,A7
        TST.L   -12(A5)
        BEQ.W   L_1160e4
L_11607a:
        MOVEA.L -12(A5),A0
        MOVE.L  (A0),D0
        ANDI.L  #0xffff7fff,D0
        BNE.W   L_1160e4                | not a group
L_11608a:
        MOVEA.L -12(A5),A0
        TST.L   12(A0)
        BEQ.W   L_1160e4                | no names
L_116096:
        CLR.L   -16(A5)
        BRA.S   L_1160d4
L_11609c:
        MOVE.L  -8(A5),D1
        MOVEA.L -12(A5),A0
        MOVEA.L 12(A0),A0
        MOVEA.L 12(A0),A0
        MOVE.L  -16(A5),D0
        LSL.L   #2,D0
        MOVE.L  0(A0,D0.L),D0
        BSR.W   L_11bd94                | string_compare
L_1160ba:
        TST.L   D0
        BNE.W   L_1160d0
L_1160c0:
        MOVE.L  -16(A5),D1
        MOVE.L  -12(A5),D0
        BSR.W   L_11611e
L_1160cc:
        BRA.W   L_1160e6
L_1160d0:
        ADDQ.L  #1,-16(A5)
L_1160d4:
        MOVEA.L -12(A5),A0
        MOVE.L  -16(A5),D0
        CMP.L   8(A0),D0
        BLT.W   L_11609c                | below the count (signed)
L_1160e4:
        MOVEQ   #0,D0
L_1160e6:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| get_entry_at: D0 = group, D1 = index. What child index holds
| (deref_entry); 0 when there is none. Frame: D0 -12(A5), D1 -8(A5),
| A0 -4(A5).
L_1160f0:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #-72,D0
        JSR     JT_stack_check(A6)
L_1160fe:
        MOVE.L  -8(A5),D1
        MOVE.L  -12(A5),D0
        BSR.W   L_11611e
L_11610a:
        BSR.W   L_116174
L_11610e:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| filler up to the next routine
        .word   0x4e71, 0x4e71, 0x4e71

| child_at_index: D0 = group, D1 = index. Child index (an entry); 0 for
| group 0, an entry that is no group, an index outside 0..count-1 or a
| group without children table. Frame: D0 -12(A5), D1 -8(A5), A0 -4(A5).
L_11611e:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEQ   #-64,D0
        JSR     JT_stack_check(A6)
L_11612c:
        MOVEA.L -12(A5),A0
        MOVE.L  A0,D0
        BEQ.S   L_116168
L_116134:
        MOVE.L  (A0),D0
        ANDI.L  #0xffff7fff,D0
        BNE.S   L_116168               | not a group
L_11613e:
        MOVE.L  -8(A5),D0
        BLT.S   L_116168               | a negative index
L_116144:
        CMP.L   8(A0),D0
        BGE.S   L_116168               | not below the count
L_11614a:
        TST.L   16(A0)
        BEQ.S   L_116168               | no children table
L_116150:
        MOVEA.L 16(A0),A0
        MOVEA.L 12(A0),A0
        LSL.L   #2,D0
        MOVE.L  0(A0,D0.L),D0
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
L_116168:
        MOVEQ   #0,D0
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| deref_entry: D0 = entry. A reference's data (+16), a table's element
| array (+12); 0 for entry 0, a group or a leaf of another kind.
| Frame: D0 -8(A5), A0 -4(A5); the kind -12(A5).
L_116174:
        LINK    A5,#0
        MOVEM.L D0/A0,-(A7)
        MOVEQ   #-72,D0
        JSR     JT_stack_check(A6)
L_116182:
        SUBQ.L  #4,A7
        TST.L   -8(A5)
        BNE.W   L_116192
L_11618c:
        MOVEQ   #0,D0
        BRA.W   L_1161c8
L_116192:
        MOVEA.L -8(A5),A0
        MOVE.L  (A0),D0
        ANDI.L  #0xffff7fff,D0
        MOVE.L  D0,-12(A5)
        SUBQ.L  #1,D0
        BEQ.W   L_1161b4
L_1161a8:
        SUBQ.L  #1,D0
        BEQ.W   L_1161c0
L_1161ae:
        MOVEQ   #0,D0
        BRA.W   L_1161c8
L_1161b4:
        MOVEA.L -8(A5),A0
        MOVE.L  16(A0),D0
        BRA.W   L_1161c8
L_1161c0:
        MOVEA.L -8(A5),A0
        MOVE.L  12(A0),D0
L_1161c8:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS
| filler up to the next routine
        .word   0x4e71, 0x4e71
