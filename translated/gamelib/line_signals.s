| The display library's line signals: for the game's PointerObject, the
| places in the line control tables where a signal instruction (0x60000000)
| stands, each tied to a display line and carrying a chain of items of its
| display service, and the slot for the one routine the service runs each
| field. The service reaches these routines through the entry table at
| data+0x1360 that video_lib_setup fills.
|
| Object fields: +58/+60 the range of lines that may carry a signal (s16),
| +62 the first free node, +66 the chain's first node, +70 the first free
| item, +74 the band table (0: the default at data+0x1354). A 30-byte node:
| +0 its first item, +4 next, +8 previous, +12 LCT id, +16 LCT line, +18
| column, +20 band selector, +22 ColumnMap, +26 display line, +28 item
| count, +29 state (0 left to the service, 1 written, 2 failed or empty).
| A 24-byte item: +0 next, +4 its node, +8 to +22 the service's values.
| TrapServiceState (data+0x13AE): +0 bit 0 a line table changes, bit 1 an
| item is being removed, bit 7 the service redirects; +1; +10 the attached
| chain; +18 nodes left to the service; +20 the attached object; +24/+28
| the per-field routine and its argument.
| Hand-written library code: D0 and D1 may change, the rest is kept.

| video_lib_alloc_tables (object, memory colour; stacked n nodes, m items):
| one block for both, laid out by video_lib_setup; its result, or -1
| (object 0 or n < 1: 0x2A01; no memory).
L_118c8c:
        LINK    A5,#0
        MOVEM.L D2-D4,-(A7)
        MOVE.L  D0,D2                   | the object
        MOVE.L  D1,D3                   | the colour
        TST.L   D0
        BEQ.S   L_118ca4
L_118c9c:
        MOVEQ   #1,D0
        CMP.L   8(A5),D0
        BLE.S   L_118cae
L_118ca4:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        BRA.S   L_118ce2
L_118cae:
        MOVE.L  8(A5),D0
        MOVEQ   #30,D1
        BSR.W   L_11ca40                | mul32: the nodes
L_118cb8:
        MOVE.L  D0,D4
        MOVE.L  12(A5),D0
        MOVEQ   #24,D1
        BSR.W   L_11ca40                | mul32: the items
L_118cc4:
        ADD.L   D4,D0
        MOVE.L  D3,D1
        BSR.W   L_11aa4e                | alloc_coloured_memory
L_118ccc:
        TST.L   D0
        BEQ.S   L_118ce2
L_118cd0:
        MOVE.L  D0,-(A7)                | the block
        MOVE.L  12(A5),-(A7)            | m
        MOVE.L  8(A5),D1                | n
        MOVE.L  D2,D0
        BSR.S   L_118cf6                | video_lib_setup
L_118cde:
        ADDQ.L  #8,A7
        BRA.S   L_118ce4
L_118ce2:
        MOVEQ   #-1,D0
L_118ce4:
        MOVEM.L (A7)+,D2-D4
        UNLK    A5
        RTS

| video_lib_setup (object, n; stacked m, block): n 30-byte nodes then m
| 24-byte items in the block. The first n - 1 nodes form the free list
| (+62), the last node heads the chain (+66, line 800), the items form the
| free item list (+70). Fills the service's entry table, hands the object
| to the driver module (function 0x420E), starts the service and announces
| the object (trap 5 function 8). 0, or -1 (object 0 or n < 1: 0x2A01;
| tables there already: 0x3705; the driver call failed: errno -1).
        .skip   10
L_118cf6:
        LINK    A5,#0
        MOVEM.L D2-D3/A0/A2-A3,-(A7)
        MOVEA.L D0,A2                   | the object
        MOVE.L  D1,D2                   | n
        TST.L   D0
        BEQ.S   L_118d0c
L_118d06:
        MOVEQ   #1,D0
        CMP.L   D2,D0
        BLE.S   L_118d14
L_118d0c:
        MOVE.L  #0x2a01,D0
        BRA.S   L_118d20
L_118d14:
        TST.L   62(A2)
        BEQ.S   L_118d28
L_118d1a:
        MOVE.L  #0x3705,D0              | set up already
L_118d20:
        MOVE.L  D0,-0x7ff4(A6)
        BRA.W   L_118e1a
L_118d28:
        MOVEA.L 12(A5),A3               | the block: the first node
        MOVE.L  A3,62(A2)
        MOVE.L  D2,D0
        MOVEQ   #30,D1
        BSR.W   L_11ca40                | mul32
L_118d38:
        LEA     0(A3,D0.L),A0           | the first item
        MOVE.L  A0,70(A2)
        LEA     -30(A0),A0              | the last node
        MOVE.L  A0,66(A2)
        CLR.L   4(A0)
        CLR.L   8(A0)
        MOVEQ   #1,D0
        CMP.L   D2,D0
        BNE.S   L_118d5c
L_118d56:
        CLR.L   62(A2)                  | no free node
        BRA.S   L_118d86
L_118d5c:
        MOVE.L  D2,D3
        SUBQ.L  #1,D3                   | n - 1 free nodes
        BRA.S   L_118d76
L_118d62:
        LEA     30(A3),A0
        MOVE.L  A0,4(A3)                | next
        LEA     -30(A3),A0
        MOVE.L  A0,8(A3)                | previous
        LEA     30(A3),A3
L_118d76:
        SUBQ.L  #1,D3
        BGE.S   L_118d62
L_118d7a:
        MOVEA.L 62(A2),A0
        CLR.L   8(A0)                   | the first has no previous
        CLR.L   -26(A3)                 | the last free one no next
L_118d86:
        MOVEA.L 70(A2),A3
        MOVE.L  8(A5),D3                | m
        BRA.S   L_118d98
L_118d90:
        LEA     24(A3),A0
        MOVE.L  A0,(A3)
        MOVEA.L A0,A3
L_118d98:
        SUBQ.L  #1,D3
        BGT.S   L_118d90
L_118d9c:
        CLR.L   (A3)
        LEA     L_118ec4(PC),A0         | the service's entry table
        MOVE.L  A0,-0x6ca0(A6)          | video_lib_add_line_item
        LEA     L_119238(PC),A0
        MOVE.L  A0,-0x6c9c(A6)          | video_lib_remove_line_item
        LEA     L_118e50(PC),A0
        MOVE.L  A0,-0x6c98(A6)          | video_lib_install_field_routine
        LEA     L_1192fa(PC),A0
        MOVE.L  A0,-0x6c94(A6)          | video_lib_state_op
        LEA     L_119122(PC),A0
        MOVE.L  A0,-0x6c90(A6)          | video_lib_place_line_signals
        MOVEA.L 66(A2),A0               | the chain's head
        CLR.L   12(A0)
        CLR.W   18(A0)
        CLR.W   16(A0)
        CLR.L   (A0)
        MOVE.W  #800,26(A0)
        MOVE.B  #1,29(A0)
        MOVE.B  #1,28(A0)
        MOVEA.L -0x6c52(A6),A3          | TrapServiceState
        CLR.W   18(A3)
        BCLR    #0,(A3)
        MOVE.L  A2,D0
        BSR.W   L_119826                | drvsub_call_420e
L_118dfc:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_118e08
L_118e02:
        MOVE.L  D1,-0x7ff4(A6)          | errno: every bit set
        BRA.S   L_118e1a
L_118e08:
        MOVE.L  A3,D0
        BSR.W   L_119358                | video_service_start
L_118e0e:
        MOVEQ   #-1,D1
        MOVE.L  A2,D0
        BSR.W   L_119554                | trap5_service_call_8
L_118e16:
        MOVEQ   #0,D0
        BRA.S   L_118e1c
L_118e1a:
        MOVEQ   #-1,D0
L_118e1c:
        MOVEM.L (A7)+,D2-D3/A0/A2-A3
        UNLK    A5
        RTS

| video_lib_install_field_routine (object, routine; stacked argument,
| flag): the routine the service runs at the next field, with its
| argument; routine 0 empties the slot. Bit 0 of the flag sets bit 0 of
| TrapServiceState+1. Attaches the object's chain when none is. 0, or -1
| (0x3704: a routine is there already).
        .skip   44
L_118e50:
        MOVEM.L A0-A1,-(A7)             | the argument at 12(A7), the flag at 16(A7)
        MOVEA.L D0,A1                   | the object
        MOVEA.L -0x6c52(A6),A0          | TrapServiceState
        TST.L   D1
        BEQ.S   L_118e70
L_118e5e:
        TST.L   24(A0)
        BEQ.S   L_118e70
L_118e64:
        MOVE.L  #0x3704,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_118e9a
L_118e70:
        CLR.L   24(A0)
        MOVE.B  19(A7),D0
        ANDI.B  #1,D0
        OR.B    D0,1(A0)                | the flag's bit 0
        MOVE.L  12(A7),28(A0)           | the argument
        MOVE.L  D1,24(A0)               | the routine
        BEQ.S   L_118e98
L_118e8c:
        TST.L   10(A0)
        BNE.S   L_118e98
L_118e92:
        MOVE.L  66(A1),10(A0)
L_118e98:
        MOVEQ   #0,D0
L_118e9a:
        MOVEM.L (A7)+,A0-A1
        RTS

| video_lib_add_line_item (object, display line; stacked band selector,
| w1, w2, u1, u2, w3): an item on the signal of the line made odd, with a
| new node (a signal at a free LCT column) when the line has none. The
| new node's instruction is left to the service for the default band
| table's object and the attached one, written here otherwise. The item,
| or 0 (0x2A01, 0x3703 no tables, 0x3704 busy, 0x3702 line out of range,
| 0x3701 no item, 0x3700 no node, the lookup's or the write's errno).
        .skip   36
L_118ec4:
        LINK    A5,#-14                 | the LineSlot
        MOVEM.L D2/A0-A4,-(A7)
        MOVEA.L D0,A2                   | the object
        MOVE.L  D1,D2                   | the line
        MOVEA.L -0x6c52(A6),A3          | TrapServiceState
        TST.L   D0
        BNE.S   L_118ee2
L_118ed8:
        MOVE.L  #0x2a01,D0
        BRA.W   L_1190c6
L_118ee2:
        TST.L   62(A2)
        BNE.S   L_118ef8
L_118ee8:
        TST.L   66(A2)
        BNE.S   L_118ef8
L_118eee:
        MOVE.L  #0x3703,D0
        BRA.W   L_1190c6
L_118ef8:
        CMPA.L  20(A3),A2
        BNE.S   L_118f12
L_118efe:
        BTST    #0,(A3)
        BNE.S   L_118f08
L_118f04:
        TST.B   (A3)
        BPL.S   L_118f12
L_118f08:
        MOVE.L  #0x3704,D0
        BRA.W   L_1190c6
L_118f12:
        BSET    #0,(A3)                 | a line table changes
        MOVEQ   #1,D0
        OR.L    D0,D2                   | odd lines only
        MOVE.W  60(A2),D0
        EXT.L   D0
        CMP.L   D0,D2
        BLT.S   L_118f2e
L_118f24:
        MOVE.L  #0x3702,D0
        BRA.W   L_1190b6
L_118f2e:
        MOVE.W  58(A2),D0
        EXT.L   D0
        CMP.L   D0,D2
        BGE.S   L_118f42
L_118f38:
        MOVE.L  #0x3702,D0
        BRA.W   L_1190b6
L_118f42:
        MOVEA.L 70(A2),A1               | a free item
        MOVE.L  A1,D0
        BNE.S   L_118f54
L_118f4a:
        MOVE.L  #0x3701,D0
        BRA.W   L_1190b6
L_118f54:
        MOVE.W  14(A5),16(A1)           | w1
        MOVE.W  14(A5),18(A1)
        MOVE.W  18(A5),20(A1)           | w2
        MOVE.L  20(A5),8(A1)            | u1
        MOVE.L  24(A5),12(A1)           | u2
        MOVE.W  30(A5),22(A1)           | w3
        MOVEA.L 66(A2),A0               | the chain
L_118f7c:
        MOVE.W  26(A0),D0
        EXT.L   D0
        CMP.L   D2,D0
        BGE.S   L_118f92               | not below the line
L_118f86:
        TST.L   4(A0)
        BEQ.S   L_118f92
L_118f8c:
        MOVEA.L 4(A0),A0
        BRA.S   L_118f7c
L_118f92:
        CMP.L   D2,D0
        BNE.S   L_118faa
L_118f96:
        MOVE.L  (A1),70(A2)             | the item leaves the free list
        MOVE.L  (A0),(A1)
        MOVE.L  A0,4(A1)
        MOVE.L  A1,(A0)
        ADDQ.B  #1,28(A0)
        BRA.W   L_11909a
L_118faa:
        MOVE.L  D2,-(A7)                | the line
        MOVE.L  8(A5),-(A7)             | the band selector
        LEA     -14(A5),A4
        MOVE.L  A4,D1
        MOVE.L  A2,D0
        BSR.W   L_119440                | video_lib_find_line_slot
L_118fbc:
        ADDQ.L  #8,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.W   L_1190ba
L_118fc6:
        MOVEA.L 62(A2),A4               | a free node
        MOVE.L  A4,D0
        BNE.S   L_118fd8
L_118fce:
        MOVE.L  #0x3700,D0
        BRA.W   L_1190b6
L_118fd8:
        MOVE.L  4(A4),D0
        BEQ.S   L_118fe4
L_118fde:
        MOVEA.L D0,A3
        CLR.L   8(A3)                   | the next free node comes first
L_118fe4:
        MOVE.L  4(A4),62(A2)            | the node leaves the free list
        MOVE.L  (A1),70(A2)             | the item leaves the free list
        MOVE.L  8(A0),D0                | the stopped node's previous
        BNE.S   L_118ffa
L_118ff4:
        MOVE.L  A4,66(A2)               | the new first node
        BRA.S   L_119000
L_118ffa:
        MOVEA.L D0,A3
        MOVE.L  A4,4(A3)
L_119000:
        MOVE.L  8(A0),8(A4)
        MOVE.L  A0,4(A4)
        MOVE.L  A4,8(A0)
        CLR.B   29(A4)
        MOVE.W  D2,26(A4)
        MOVE.L  -14(A5),12(A4)          | the slot's LCT
        MOVE.W  -10(A5),16(A4)          | its LCT line
        MOVE.W  -8(A5),18(A4)           | its column
        MOVE.W  10(A5),20(A4)           | the band selector
        MOVE.L  -4(A5),22(A4)           | its ColumnMap
        MOVE.B  #1,28(A4)
        CLR.L   (A1)
        MOVE.L  A1,(A4)
        MOVE.L  A4,4(A1)
        MOVEA.L -0x6cac(A6),A3          | the default band table
        CMPA.L  4(A3),A2
        BEQ.S   L_119056
L_11904c:
        MOVEA.L -0x6c52(A6),A3
        CMPA.L  20(A3),A2
        BNE.S   L_119060
L_119056:
        MOVEA.L -0x6c52(A6),A3
        ADDQ.W  #1,18(A3)               | the service writes its signal
        BRA.S   L_11909a
L_119060:
        MOVE.L  #0x60000000,-(A7)       | the signal instruction
        MOVE.W  -8(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | the column
        MOVE.W  -10(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | the LCT line
        MOVE.L  -14(A5),D1              | the LCT
        MOVE.L  -0x795a(A6),D0          | the path
        BSR.W   L_11b47a                | drv_dc_write_lct_instr
L_119082:
        LEA     12(A7),A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_119094
L_11908c:
        MOVE.B  #2,29(A4)
        BRA.S   L_1190ba
L_119094:
        MOVE.B  #1,29(A4)
L_11909a:
        MOVEA.L -0x6c52(A6),A3
        BCLR    #0,(A3)
        MOVEA.L -0x6cac(A6),A3
        CMPA.L  4(A3),A2
        BNE.S   L_1190b2
L_1190ac:
        MOVE.L  A2,D0
        BSR.W   L_1192fa                | video_lib_state_op
L_1190b2:
        MOVE.L  A1,D0                   | the item
        BRA.S   L_1190cc
L_1190b6:
        MOVE.L  D0,-0x7ff4(A6)
L_1190ba:
        MOVEA.L -0x6c52(A6),A3
        BCLR    #0,(A3)
        MOVEQ   #0,D0
        BRA.S   L_1190cc
L_1190c6:
        MOVE.L  D0,-0x7ff4(A6)
        MOVEQ   #0,D0
L_1190cc:
        MOVEM.L (A7)+,D2/A0-A4
        UNLK    A5
        RTS

| video_lib_place_line_signals (object): every node of the chain gets its
| line clamped to the object's range (the last one to the range's last
| line), a new slot and its signal instruction. 0, or -1 (object 0:
| 0x2A01; a lookup failed: 0x3706; a write failed: its errno); the nodes
| after a failure keep their places.
        .skip   78
L_119122:
        LINK    A5,#-14                 | the LineSlot
        MOVEM.L D2/A0-A3,-(A7)
        MOVEA.L D0,A2                   | the object
        TST.L   D0
        BNE.S   L_11913e
L_119130:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.W   L_119218
L_11913e:
        MOVEA.L -0x6c52(A6),A3
        CMPA.L  20(A3),A2
        BNE.S   L_11914c
L_119148:
        BSET    #0,(A3)                 | the attached object's table changes
L_11914c:
        MOVEA.L 66(A2),A1               | the first node
        BRA.W   L_1191f8
L_119154:
        MOVE.W  26(A1),D2
        EXT.L   D2                      | its line
        MOVE.W  58(A2),D0
        EXT.L   D0
        CMP.L   D0,D2
        BGE.S   L_119168
L_119164:
        MOVE.L  D0,D2                   | up to the first line
        BRA.S   L_119176
L_119168:
        MOVE.W  60(A2),D0
        EXT.L   D0
        CMP.L   D0,D2
        BLT.S   L_119176
L_119172:
        MOVE.L  D0,D2
        SUBQ.L  #1,D2                   | down to the last line
L_119176:
        TST.L   4(A1)
        BNE.S   L_119184
L_11917c:
        MOVE.W  60(A2),D2
        EXT.L   D2
        SUBQ.L  #1,D2                   | the chain's last node: the last line
L_119184:
        MOVE.W  D2,26(A1)
        MOVE.L  D2,-(A7)
        MOVE.W  20(A1),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | its band selector
        LEA     -14(A5),A0
        MOVE.L  A0,D1
        MOVE.L  A2,D0
        BSR.W   L_119440                | video_lib_find_line_slot
L_11919e:
        ADDQ.L  #8,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_1191b0
L_1191a6:
        MOVE.L  #0x3706,-0x7ff4(A6)
        BRA.S   L_119216
L_1191b0:
        MOVE.L  -14(A5),12(A1)          | the slot's LCT
        MOVE.W  -10(A5),16(A1)          | its LCT line
        MOVE.W  -8(A5),18(A1)           | its column
        MOVE.L  -4(A5),22(A1)           | its ColumnMap
        MOVE.L  #0x60000000,-(A7)       | the signal instruction
        MOVE.W  -8(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.W  -10(A5),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)
        MOVE.L  -14(A5),D1
        MOVE.L  -0x795a(A6),D0          | the path
        BSR.W   L_11b47a                | drv_dc_write_lct_instr
L_1191ea:
        LEA     12(A7),A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_119216
L_1191f4:
        MOVEA.L 4(A1),A1
L_1191f8:
        MOVE.L  A1,D0
        BNE.W   L_119154
L_1191fe:
        MOVEA.L -0x6c52(A6),A3
        TST.L   10(A3)
        BNE.S   L_11920e
L_119208:
        MOVE.L  66(A2),10(A3)
L_11920e:
        BCLR    #0,(A3)
        MOVEQ   #0,D0
        BRA.S   L_119218
L_119216:
        MOVEQ   #-1,D0
L_119218:
        MOVEM.L (A7)+,D2/A0-A3
        UNLK    A5
        RTS

| video_lib_remove_line_item (object, item): unlinks the item with signals
| masked (unless an immediate signal handler runs); during another removal
| it only marks the item (+20 := 1). 0, or -1 (0x2A01).
        .skip   24
L_119238:
        MOVEM.L D2-D3/A0,-(A7)
        MOVE.L  D0,D2                   | the object
        BEQ.S   L_119244
L_119240:
        MOVE.L  D1,D3                   | the item
        BNE.S   L_119250
L_119244:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_119290
L_119250:
        MOVEA.L -0x6c52(A6),A0
        BSET    #1,(A0)                 | a removal runs
        BEQ.S   L_119264
L_11925a:
        MOVEA.L D3,A0
        MOVE.W  #1,20(A0)               | removed later
        BRA.S   L_11928e
L_119264:
        BSR.W   L_11a46e                | in_signal_handler
L_119268:
        TST.L   D0
        BNE.S   L_119272
L_11926c:
        MOVEQ   #1,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_119272:
        MOVE.L  D3,D1
        MOVE.L  D2,D0
        BSR.S   L_1192ae                | video_lib_unlink_line_item
L_119278:
        MOVEA.L -0x6c52(A6),A0
        BCLR    #1,(A0)
        BSR.W   L_11a46e                | in_signal_handler
L_119284:
        TST.L   D0
        BNE.S   L_11928e
L_119288:
        MOVEQ   #0,D0
        BSR.W   L_11d64e                | sys_f_sigmask
L_11928e:
        MOVEQ   #0,D0
L_119290:
        MOVEM.L (A7)+,D2-D3/A0
        RTS

| video_lib_unlink_line_item (object, item): takes the item off its node
| (the walk starts at the node: its +0 and the items' +0 are both "next")
| and back to the free list; the node's count drops, state 2 at 0. The
| item's predecessor, or 0 when it is not on its node (the counter at
| data+0x1348 grows).
        .skip   24
L_1192ae:
        MOVEM.L A0-A3,-(A7)
        MOVEA.L D0,A2                   | the object
        MOVEA.L D1,A1                   | the item
        MOVEA.L 4(A1),A3                | its node
        MOVE.L  A3,D0
        BEQ.S   L_1192cc
L_1192be:
        MOVEA.L A3,A0
L_1192c0:
        MOVE.L  A0,D0
        BEQ.S   L_1192cc
L_1192c4:
        CMPA.L  (A0),A1
        BEQ.S   L_1192d4
L_1192c8:
        MOVEA.L (A0),A0
        BRA.S   L_1192c0
L_1192cc:
        ADDQ.L  #1,-0x6cb8(A6)
        MOVEQ   #0,D0
        BRA.S   L_1192ec
L_1192d4:
        MOVE.L  (A1),(A0)
        SUBQ.B  #1,28(A3)
        BNE.S   L_1192e2
L_1192dc:
        MOVE.B  #2,29(A3)
L_1192e2:
        MOVE.L  70(A2),(A1)
        MOVE.L  A1,70(A2)
        MOVE.L  A0,D0
L_1192ec:
        MOVEM.L (A7)+,A0-A3
        RTS

| video_lib_state_op (object): attaches the object's chain to the service
| when none is and the object has tables (+20, +10; bit 0 cleared). 0, or
| -1 (0x2A01).
        .skip   8
L_1192fa:
        MOVEM.L A0-A1,-(A7)
        MOVEA.L D0,A1
        TST.L   D0
        BNE.S   L_119310
L_119304:
        MOVE.L  #0x2a01,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_119336
L_119310:
        MOVEA.L -0x6c52(A6),A0
        TST.L   10(A0)
        BNE.S   L_119334
L_11931a:
        TST.L   62(A1)
        BNE.S   L_119326
L_119320:
        TST.L   66(A1)
        BEQ.S   L_119334
L_119326:
        MOVE.L  A1,20(A0)
        MOVE.L  66(A1),10(A0)
        BCLR    #0,(A0)
L_119334:
        MOVEQ   #0,D0
L_119336:
        MOVEM.L (A7)+,A0-A1
        RTS
