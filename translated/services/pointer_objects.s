| Pointer objects: the methods that install the call-backs, move the
| pointer and the cursor, fit and set the pointer's area, show the cursor,
| recentre and wait. The object holds the pointer path at +8 (a word,
| sign-extended for the bindings) and its private block at +38 (0: none,
| errno 0x2a01). In the block: +0 flags (bit 7 busy, bit 5 cursor hidden,
| bit 4 and bit 0), +1 bit 5 wait request, +7 bit 4 call-backs installed,
| +22/+24 the recentre position, +28 to +40 the area, +68 the time base,
| +72/+76 the call-backs, +80 their argument, +84 their period.

| D0 object, D1 call-back, stacked: second call-back, argument, period.
| The period is stored as period * 10 / time base. Saves D0, D1, A2, A3.

| pointer_object_set_callbacks
L_119e0a:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A3,-(A7)
        MOVEA.L D0,A3
        MOVEA.L 38(A3),A2               | the block
        MOVE.L  -12(A5),72(A2)          | the call-back (the saved D1)
        MOVE.L  8(A5),76(A2)
        MOVE.L  12(A5),80(A2)
        MOVE.L  16(A5),D0               | the period
        MOVEQ   #10,D1
        BSR.W   L_11ca40                | mul32
L_119e34:
        MOVE.L  68(A2),D1               | the time base
        BSR.W   L_11ca78                | div32s
L_119e3c:
        MOVE.L  D0,84(A2)
        ORI.B   #0x10,7(A2)             | call-backs installed
        BTST    #0,(A2)
        BEQ.S   L_119e50
L_119e4c:
        ORI.B   #0x10,(A2)
L_119e50:
        MOVEQ   #0,D0
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS

| D0 object, D1 x, stacked y: the pointer, then (when that worked) the
| cursor, with the busy bit set around them. The result is a long at the
| top of the stack, 0 until the cursor call's result replaces it. Saves D0,
| D1, D4, D5, A0, A2, A3.

| pointer_object_set_position
L_119e5c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A3,-(A7)
        CLR.L   -(A7)                   | the result
        MOVEA.L D0,A3
        MOVE.L  D1,D4                   | x
        MOVE.L  8(A5),D5                | y
        MOVEA.L 38(A3),A2
        CMPA.W  #0,A2
        BNE.S   L_119e84
L_119e78:
        MOVE.L  #0x2a01,-0x7ff4(A6)     | errno: no block
        MOVEQ   #-1,D0
        BRA.S   L_119eb6
L_119e84:
        ORI.B   #0x80,(A2)              | busy
        MOVE.L  D5,-(A7)
        MOVE.L  D4,D1
        MOVE.W  8(A3),D0
        EXT.L   D0                      | the path
        BSR.W   L_11b54e                | drv_pt_pos
L_119e96:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_119eb0
L_119e9e:
        MOVE.L  D5,-(A7)
        MOVE.L  D4,D1
        MOVE.W  8(A3),D0
        EXT.L   D0
        BSR.W   L_11b586                | drv_gc_pos
L_119eac:
        ADDQ.L  #4,A7
        MOVE.L  D0,(A7)
L_119eb0:
        ANDI.B  #0x7f,(A2)
        MOVE.L  (A7),D0
L_119eb6:
        ADDQ.L  #4,A7
        MOVEM.L -20(A5),D4-D5/A0/A2-A3
        UNLK    A5
        RTS

| D0 object: the area (0, 0, width, height) of the display standard that
| read_display_mode finds; its four words lie at the top of the stack,
| height lowest, then width, rate and mode code. 0, or -1. Saves D0, D1,
| A0, A2.

| pointer_object_fit_display
L_119ec2:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        SUBQ.L  #8,A7
        MOVEA.L D0,A2
        PEA     (A7)                    | the height
        PEA     -22(A5)                 | the width
        PEA     -20(A5)                 | the rate
        LEA     -18(A5),A0
        MOVE.L  A0,D1                   | the mode code
        MOVEQ   #-1,D0                  | decided by the revision
        BSR.W   L_11ad22                | read_display_mode
L_119ee4:
        LEA     12(A7),A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_119f10
L_119eee:
        MOVEA.W -24(A5),A0
        MOVE.L  A0,-(A7)                | bottom: the height
        MOVEA.W -22(A5),A0
        MOVE.L  A0,-(A7)                | right: the width
        CLR.L   -(A7)                   | top
        MOVEQ   #0,D1                   | left
        MOVE.L  A2,D0
        BSR.S   L_119f1e                | pointer_object_set_area
L_119f02:
        LEA     12(A7),A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_119f10
L_119f0c:
        MOVEQ   #0,D0
        BRA.S   L_119f12
L_119f10:
        MOVEQ   #-1,D0
L_119f12:
        ADDQ.L  #8,A7
        MOVEM.L -12(A5),D1/A0/A2
        UNLK    A5
        RTS

| D0 object, D1 left, stacked: top, right, bottom; stored with the busy bit
| set. 0, or -1. Saves D0, D1, A2, A3.

| pointer_object_set_area
L_119f1e:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A3,-(A7)
        MOVEA.L D0,A3
        MOVEA.L 38(A3),A2
        MOVE.L  A2,D0
        BNE.S   L_119f3c
L_119f30:
        MOVE.L  #0x2a01,-0x7ff4(A6)     | errno: no block
        MOVEQ   #-1,D0
        BRA.S   L_119f5e
L_119f3c:
        ORI.B   #0x80,(A2)
        MOVE.L  -12(A5),28(A2)          | left (the saved D1)
        MOVE.L  8(A5),32(A2)
        MOVE.L  12(A5),36(A2)
        MOVE.L  16(A5),40(A2)
        ANDI.B  #0x7f,(A2)
        MOVEQ   #0,D0
L_119f5e:
        MOVEM.L -8(A5),A2-A3
        UNLK    A5
        RTS

| D0 object: the cursor no longer hidden, then shown. The binding's result,
| or -1. Saves D0, A0, A2, A3.

| pointer_object_show_cursor
L_119f68:
        LINK    A5,#0
        MOVEM.L D0/A0/A2-A3,-(A7)
        MOVEA.L D0,A3
        MOVEA.L 38(A3),A2
        MOVE.L  A2,D0
        BNE.S   L_119f86
L_119f7a:
        MOVE.L  #0x2a01,-0x7ff4(A6)     | errno: no block
        MOVEQ   #-1,D0
        BRA.S   L_119f94
L_119f86:
        ANDI.B  #0xdf,(A2)
        MOVE.W  8(A3),D0
        EXT.L   D0
        BSR.W   L_11b596                | drv_gc_show
L_119f94:
        MOVEM.L -12(A5),A0/A2-A3
        UNLK    A5
        RTS

| D0 object: waits, then puts the pointer one pixel left of the recentre
| position and clears the busy bit (set beforehand by the caller); the
| results of the wait and of the binding are not looked at. 0, or -1.
| Saves D0, D1, A0, A2, A3.

| pointer_object_recentre
L_119f9e:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A3,-(A7)
        MOVEA.L D0,A3
        MOVEA.L 38(A3),A2
        MOVE.L  A2,D0
        BNE.S   L_119fbc
L_119fb0:
        MOVE.L  #0x2a01,-0x7ff4(A6)     | errno: no block
        MOVEQ   #-1,D0
        BRA.S   L_119fe4
L_119fbc:
        MOVE.L  A3,D0
        BSR.W   L_119fee                | pointer_object_wait
L_119fc2:
        MOVE.W  24(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | y
        MOVE.W  22(A2),D1
        EXT.L   D1
        SUBQ.L  #1,D1                   | x - 1
        MOVE.W  8(A3),D0
        EXT.L   D0
        BSR.W   L_11b54e                | drv_pt_pos
L_119fdc:
        ADDQ.L  #4,A7
        ANDI.B  #0x7f,(A2)
        MOVEQ   #0,D0
L_119fe4:
        MOVEM.L -16(A5),D1/A0/A2-A3
        UNLK    A5
        RTS

| D0 object: sets the wait request and sleeps one tick at a time, time base
| * 16 ticks, while the request stays set. The block and the count are read
| before the object is tested. 0 after the whole wait, or -1. Saves D0, D4,
| D5, A2, A3.

| pointer_object_wait
L_119fee:
        LINK    A5,#0
        MOVEM.L D0/D4-D5/A2-A3,-(A7)
        MOVEA.L D0,A3
        MOVEA.L 38(A3),A2               | the block
        MOVE.L  68(A2),D5
        LSL.L   #4,D5                   | the count of ticks
        MOVEQ   #0,D4
        MOVE.L  A3,D0
        BEQ.S   L_11a00c
L_11a008:
        MOVE.L  A2,D0
        BNE.S   L_11a016
L_11a00c:
        MOVE.L  #0x2a01,-0x7ff4(A6)     | errno: no object or no block
        BRA.S   L_11a046
L_11a016:
        LEA     1(A2),A3                | the second flags byte
        ORI.B   #0x20,(A3)              | wait request
        BRA.S   L_11a03a
L_11a020:
        MOVEQ   #1,D0
        BSR.W   L_11cf5a                | sys_f_sleep
L_11a026:
        BTST    #5,(A3)
        BEQ.S   L_11a030
L_11a02c:
        MOVEQ   #1,D0
        BRA.S   L_11a032
L_11a030:
        MOVEQ   #0,D0
L_11a032:
        TST.L   D0
        BEQ.W   L_11a03e                | the request was withdrawn
L_11a038:
        ADDQ.L  #1,D4
L_11a03a:
        CMP.L   D5,D4
        BLT.S   L_11a020
L_11a03e:
        CMP.L   D5,D4
        BLT.S   L_11a046
L_11a042:
        MOVEQ   #0,D0
        BRA.S   L_11a048
L_11a046:
        MOVEQ   #-1,D0
L_11a048:
        MOVEM.L -16(A5),D4-D5/A2-A3
        UNLK    A5
        RTS
