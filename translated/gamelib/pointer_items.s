| Pointer-object methods: the busy and cursor-hidden flags, and the chain
| of 24-byte items in the private block (object +38; 0 = none). Block +0
| flags (bit 7 busy, bit 5 cursor hidden), +1 bits 6 and 2 set when an item
| becomes active, +6 set to 0xFFFF when the chain changes, +48 the first
| item. An item: +0 flags (bit 15 inactive), +4 and +8 the caller's two
| parameters, +12 the key (the address of the record it stands for), +16
| cleared when it becomes active, +20 the next item. New items go to the
| head; a key finds the newest. D1 may change; the rest is kept.

| pointer_object_set_busy (object): block+0 bit 7. 0, or -1 (0x2A01).
L_119bec:
        MOVE.L  A0,-(A7)
        MOVEA.L D0,A0
        MOVE.L  38(A0),D0               | the block
        BNE.S   L_119c02
L_119bf6:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_119c0a
L_119c02:
        MOVEA.L D0,A0
        ORI.B   #0x80,(A0)              | busy
        MOVEQ   #0,D0
L_119c0a:
        MOVEA.L (A7)+,A0
        RTS

| pointer_object_hide_cursor (object): block+0 bit 5, then the graphics
| cursor off on the object's path; the binding's result, or -1 (0x2A01).
        .skip   12
L_119c1a:
        MOVE.L  A0,-(A7)
        MOVEA.L D0,A0
        TST.L   38(A0)
        BNE.S   L_119c30
L_119c24:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_119c42
L_119c30:
        MOVE.W  8(A0),D0
        EXT.L   D0                      | the path
        MOVEA.L 38(A0),A0
        ORI.B   #0x20,(A0)              | cursor hidden
        BSR.W   L_11b59e                | drv_gc_hide
L_119c42:
        MOVEA.L (A7)+,A0
        RTS

| pointer_object_add_item (object, key; stacked first and second parameter,
| memory colour): a new item at the head, filled before it is linked in
| with the busy bit set. 0, or -1 (no block or key 0: 0x3408; no memory:
| the request's errno).
        .skip   10
L_119c50:
        MOVEM.L D2/A0-A2,-(A7)          | the parameters at 20 and 24(A7), the colour at 28(A7)
        MOVE.L  D1,D2                   | the key
        MOVEA.L D0,A0
        MOVEA.L 38(A0),A2               | the block
        MOVE.L  A2,D0
        BEQ.S   L_119c64
L_119c60:
        TST.L   D2
        BNE.S   L_119c6e
L_119c64:
        MOVE.L  #0x3408,-0x7ff4(A6)
        BRA.S   L_119cb0
L_119c6e:
        MOVE.L  28(A7),D1
        MOVEQ   #24,D0
        BSR.W   L_11aa4e                | alloc_coloured_memory
L_119c78:
        MOVEA.L D0,A1                   | the item
        TST.L   D0
        BEQ.S   L_119cb0
L_119c7e:
        CLR.W   (A1)                    | active
        MOVE.L  20(A7),4(A1)
        MOVE.L  24(A7),8(A1)
        MOVE.L  D2,12(A1)               | the key
        CLR.L   16(A1)
        MOVE.L  48(A2),20(A1)           | the old head follows it
        ORI.B   #0x80,(A2)              | busy while the head changes
        MOVE.L  A1,48(A2)
        MOVE.W  #-1,6(A2)
        ANDI.B  #0x7f,(A2)
        MOVEQ   #0,D0
        BRA.S   L_119cb2
L_119cb0:
        MOVEQ   #-1,D0
L_119cb2:
        MOVEM.L (A7)+,D2/A0-A2
        RTS

| pointer_object_update_item (object, key; stacked flag): the newest item
| with the key becomes inactive (flag -1: only its bit 15 set) or active
| (bit 15 and +16 cleared, block+6 := 0xFFFF, block+1 bits 6 and 2). 0, or
| -1 (no block or empty chain: 0x3408; no such key: 0x3407).
        .skip   36
L_119cdc:
        MOVEM.L A0-A2,-(A7)             | the flag at 16(A7)
        MOVEA.L D0,A0
        MOVEA.L 38(A0),A2               | the block
        MOVE.L  A2,D0
        BNE.S   L_119cf4
L_119cea:
        MOVE.L  #0x3408,-0x7ff4(A6)
        BRA.S   L_119d3c
L_119cf4:
        MOVEA.L 48(A2),A1               | the head
        MOVE.L  A1,D0
        BEQ.S   L_119d34
L_119cfc:
        CMP.L   12(A1),D1
        BEQ.S   L_119d0e
L_119d02:
        BSR.S   L_119d5c                | pointer_object_find_item
L_119d04:
        TST.L   D0
        BEQ.S   L_119d3c
L_119d08:
        MOVEA.L D0,A1
        MOVEA.L 20(A1),A1               | the item after its predecessor
L_119d0e:
        MOVEQ   #-1,D0
        CMP.L   16(A7),D0
        BNE.S   L_119d1c
L_119d16:
        ORI.W   #0x8000,(A1)
        BRA.S   L_119d30
L_119d1c:
        MOVE.W  #-1,6(A2)
        CLR.L   16(A1)
        ANDI.W  #0x7fff,(A1)
        ORI.B   #0x44,1(A2)
L_119d30:
        MOVEQ   #0,D0
        BRA.S   L_119d3e
L_119d34:
        MOVE.L  #0x3408,-0x7ff4(A6)
L_119d3c:
        MOVEQ   #-1,D0
L_119d3e:
        MOVEM.L (A7)+,A0-A2
        RTS

| pointer_object_find_item (start, key): the item whose successor is the
| first after the start to have the key (the start's own key is not
| looked at), or 0 (0x3407).
        .skip   24
L_119d5c:
        MOVEM.L A0-A1,-(A7)
        MOVEA.L D0,A1
L_119d62:
        MOVEA.L A1,A0                   | p
        MOVEA.L 20(A0),A1               | its successor
        MOVE.L  A1,D0
        BEQ.S   L_119d76
L_119d6c:
        CMP.L   12(A1),D1
        BNE.S   L_119d62
L_119d72:
        MOVE.L  A0,D0
        BRA.S   L_119d7e
L_119d76:
        MOVE.L  #0x3407,-0x7ff4(A6)
L_119d7e:
        MOVEM.L (A7)+,A0-A1
        RTS

| pointer_object_remove_item (object, key): unlinks the newest item with
| the key and gives its memory back; the memory call's result, or -1
| (0x3408, 0x3407).
        .skip   16
L_119d94:
        MOVEM.L A0-A2,-(A7)
        MOVEA.L D0,A0
        MOVEA.L 38(A0),A2               | the block
        MOVE.L  A2,D0
        BEQ.S   L_119dde
L_119da2:
        MOVEA.L 48(A2),A1               | the head
        MOVE.L  A1,D0
        BEQ.S   L_119dde
L_119daa:
        CMP.L   12(A1),D1
        BNE.S   L_119db8
L_119db0:
        MOVE.L  20(A1),48(A2)           | its successor becomes the head
        BRA.S   L_119dca
L_119db8:
        BSR.S   L_119d5c                | pointer_object_find_item
L_119dba:
        TST.L   D0
        BEQ.S   L_119de6
L_119dbe:
        MOVEA.L D0,A0                   | the predecessor
        MOVEA.L 20(A0),A1
        MOVE.L  20(A1),20(A0)
L_119dca:
        MOVE.W  #-1,6(A2)
        MOVE.L  A1,D1
        MOVEQ   #24,D0
        BSR.W   L_11aa7a                | free_coloured_memory
L_119dd8:
        MOVEM.L (A7)+,A0-A2
        RTS
L_119dde:
        MOVE.L  #0x3408,-0x7ff4(A6)
L_119de6:
        MOVEQ   #-1,D0
        MOVEM.L (A7)+,A0-A2
        RTS
