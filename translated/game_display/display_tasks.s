| The display task nodes: taken from the free list, queued at the head of
| the task list, released back to the free list. The fields are those of the
| display record (the head of GameState): +48 the task list, +56 the free
| list. A node is {routine, argument, previous, next}.

| display_task_take: D0 the display record; the first free node, unlinked.
| The free list is not tested for emptiness: callers keep at most three
| tasks.
L_1131f4:
        LINK    A5,#0
        MOVEM.L A0/A2,-(A7)
        MOVEA.L D0,A2
        MOVE.L  56(A2),D0               | the node
        MOVEA.L D0,A0
        MOVE.L  12(A0),56(A2)           | the free list goes on at its next
        MOVEQ   #0,D1
        MOVE.L  D1,12(A0)
        MOVE.L  D1,8(A0)
        MOVEM.L -8(A5),A0/A2
        UNLK    A5
        RTS

| display_task_add: D0 the display record, D1 the node; 8(A5) the routine,
| 12(A5) its argument. The node becomes the head of the task list. Locals:
| the record at -4(A5), the node at -8(A5).
L_11321e:
        LINK    A5,#-8
        MOVEM.L A0-A2,-(A7)
        MOVE.L  D0,-4(A5)
        MOVE.L  D1,-8(A5)
        MOVEA.L -4(A5),A2
        MOVEA.L -8(A5),A1
        MOVE.L  48(A2),12(A1)           | next := the old head
        TST.L   48(A2)
        BEQ.S   L_11324a
        MOVEA.L 48(A2),A0
        MOVE.L  A1,8(A0)                | the old head's previous
L_11324a:
        MOVEA.L -8(A5),A1
        MOVE.L  A1,48(A2)
        CLR.L   8(A1)
        MOVE.L  8(A5),(A1)              | routine
        MOVE.L  12(A5),4(A1)            | argument
        MOVEM.L -20(A5),A0-A2
        UNLK    A5
        RTS

| display_task_release: D0 the display record, D1 a node of the task list;
| the node goes to the head of the free list (its previous link stays).
| D0 comes back unchanged. Locals as display_task_add's.
L_11326a:
        LINK    A5,#-8
        MOVEM.L A0-A2,-(A7)
        MOVE.L  D0,-4(A5)
        MOVE.L  D1,-8(A5)
        MOVEA.L -8(A5),A1
        TST.L   8(A1)
        BNE.W   L_1132ac
        MOVEA.L -4(A5),A2               | the head: the list starts at its next
        MOVEA.L -8(A5),A1
        MOVE.L  12(A1),48(A2)
        TST.L   12(A1)
        BEQ.W   L_1132d0
        MOVEA.L -8(A5),A1
        MOVEA.L 12(A1),A0
        CLR.L   8(A0)
        BRA.W   L_1132d0
L_1132ac:
        MOVEA.L -8(A5),A1               | between its previous and its next
        MOVEA.L 8(A1),A0
        MOVE.L  12(A1),12(A0)
        TST.L   12(A1)
        BEQ.W   L_1132d0
        MOVEA.L -8(A5),A1
        MOVEA.L 12(A1),A0
        MOVE.L  8(A1),8(A0)
L_1132d0:
        MOVEA.L -4(A5),A2
        MOVEA.L -8(A5),A1
        MOVE.L  56(A2),12(A1)
        MOVE.L  A1,56(A2)
        MOVEM.L -20(A5),A0-A2
        UNLK    A5
        RTS
