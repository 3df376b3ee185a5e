| The display library's side of its display service, a trap handler module
| (user trap 5) and a companion process that the game loads from its disc:
| starting the service, the two TRAP #5 calls, the line-slot lookup of the
| line signals and the routine through which the service gives a line slot
| back. TrapServiceState (its address in the long at data+0x13AE): +0 flags
| (bit 6 stop request), +32 the column routine, +36 the companion's id.
| Hand-written library code: errors go to errno.

| video_service_start (TrapServiceState): links the trap handler module as
| trap 5, calls its function 0 with the state and the column routine,
| forks the companion with the game's environment, gives up the slice and
| writes 0xFF to system global 0x8A8. The companion's id (its low word,
| sign-extended, also kept at +36), or -1. Keeps D1, D4, A0-A2.
L_119358:
        MOVEM.L D1/D4/A0-A2,-(A7)
        MOVEA.L D0,A2                   | the state
        LEA     L_119430(PC),A0         | the trap handler module's name
        MOVE.L  A0,D0
        BSR.W   L_1193e8                | sys_tlink_trap5
L_119368:
        CMPI.L  #-1,D0
        BNE.S   L_119376
L_119370:
        MOVEM.L (A7)+,D1/D4/A0-A2
        RTS
L_119376:
        BCLR    #6,(A2)                 | no stop request
        LEA     L_119520(PC),A0         | video_service_callback
        MOVE.L  A0,32(A2)
        MOVEA.L A2,A1
        MOVE.L  A2,D0
        MOVEQ   #-1,D1
        BSR.W   L_119410                | trap5_service_call_0
L_11938c:
        CLR.L   -(A7)                   | no paths
        MOVE.L  #0x100,-(A7)            | priority
        CLR.L   -(A7)                   | no additional memory
        MOVE.L  -0x7496(A6),-(A7)       | the game's environment
        PEA     -0x6cb4(A6)             | the companion's argument vector
        MOVE.L  -0x6cb4(A6),D1          | its first entry: the module's name
        LEA     L_11d49a(PC),A0         | sys_f_fork
        MOVE.L  A0,D0
        BSR.W   L_11b6bc                | exec_module_with_args
L_1193ac:
        LEA     20(A7),A7
        MOVE.L  D0,D4                   | the companion, or -1
        MOVEQ   #1,D0
        BSR.W   L_11cf5a                | sys_f_sleep
L_1193b8:
        MOVE.L  #0xff,-(A7)
        MOVEQ   #2,D1
        MOVE.L  #0x8a8,D0
        BSR.W   L_11d090                | sys_f_setsys_write
L_1193ca:
        ADDQ.L  #4,A7
        MOVE.L  D4,D0
        CMPI.L  #-1,D0
        BEQ.S   L_1193dc
L_1193d6:
        MOVE.W  D0,36(A2)
        EXT.L   D0
L_1193dc:
        MOVEM.L (A7)+,D1/D4/A0-A2
        RTS

| sys_tlink_trap5 (name): F$TLink of trap 5, no extra storage. 0, or -1
| with errno := D1. Keeps A0-A2 (what F$TLink returns there is dropped).
        .skip   6
L_1193e8:
        MOVEM.L A0-A2,-(A7)
        MOVEA.L D0,A0
        MOVEQ   #5,D0
        MOVEQ   #0,D1
        TRAP    #0
        .word   0x0021                  | F$TLink
L_1193f6:
        BCC.S   L_119400
L_1193f8:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #-1,D0
        BRA.S   L_119402
L_119400:
        MOVEQ   #0,D0
L_119402:
        MOVEM.L (A7)+,A0-A2
        RTS

| trap5_service_call_0: TRAP #5 function 0 with the caller's registers.
| 0, or -1 with errno := D1.
        .skip   8
L_119410:
        TRAP    #5
        .word   0
L_119414:
        BCC.S   L_11941e
L_119416:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #-1,D0
        RTS
L_11941e:
        MOVEQ   #0,D0
        RTS
| The trap handler module's name (0x119430), from the disc with the module.
        .skip   14
L_119430:
        .skip   16

| video_lib_find_line_slot (object, LineSlot; stacked band selector S,
| display line L): the object's band table (or the default one at
| data+0x1354) gives the band of L; the LCT line is L - the band's first
| line + its line offset (+34 for S = 0, else +36), the column one free in
| its ColumnMap (+12 for S = 0, else +16), looked for on L, L + 2, L + 4
| and L + 6 (the stacked L itself moves). Fills the slot {LCT id, LCT line,
| column, -, map}: 0, or -1 (0x2A01, 0x3706, or the band's or the
| columns' errno). D1 may change.
L_119440:
        LINK    A5,#0
        MOVEM.L D2-D4/A0-A3,-(A7)
        MOVEA.L D0,A2                   | the object
        MOVEA.L D1,A3                   | the slot
        TST.L   D0
        BEQ.W   L_1194e2
L_119452:
        TST.L   D1
        BEQ.W   L_1194e2
L_119458:
        MOVE.L  74(A2),D0               | the object's band table
        BNE.S   L_11946e
L_11945e:
        MOVE.L  -0x6cac(A6),D0          | the default one
        BNE.S   L_11946e
L_119464:
        MOVE.L  #0x3706,-0x7ff4(A6)
        BRA.S   L_1194ea
L_11946e:
        MOVE.L  12(A5),D1
        BSR.W   L_11956a                | video_lib_find_band
L_119476:
        MOVEA.L D0,A1                   | the band
        TST.L   D0
        BEQ.S   L_1194ea
L_11947c:
        MOVE.L  12(A5),D2
        MOVE.W  28(A1),D0
        EXT.L   D0
        SUB.L   D0,D2                   | the line inside the band
        TST.L   8(A5)
        BNE.S   L_119494
L_11948e:
        MOVE.W  34(A1),D0
        BRA.S   L_119498
L_119494:
        MOVE.W  36(A1),D0
L_119498:
        EXT.L   D0
        ADD.L   D0,D2                   | the LCT line
        MOVE.L  12(A1),D3               | the first ColumnMap
        TST.L   8(A5)
        BEQ.S   L_1194aa
L_1194a6:
        MOVE.L  16(A1),D3               | the second one
L_1194aa:
        MOVEQ   #3,D4                   | four tries
L_1194ac:
        MOVEQ   #1,D0
        MOVE.L  D0,-(A7)                | width 1
        MOVE.L  D0,-(A7)                | one line
        MOVE.L  12(A5),D1
        MOVE.L  D3,D0
        BSR.W   L_1195d8                | video_lib_alloc_columns
L_1194bc:
        ADDQ.L  #8,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_1194ce
L_1194c4:
        ADDQ.L  #2,12(A5)               | the next odd line
        DBRA    D4,L_1194ac
L_1194cc:
        BRA.S   L_1194ea
L_1194ce:
        MOVE.W  D0,6(A3)                | the column
        MOVEA.L D3,A0
        MOVE.L  (A0),(A3)               | the map's LCT
        MOVE.W  D2,4(A3)
        MOVE.L  D3,10(A3)
        MOVEQ   #0,D0
        BRA.S   L_1194ec
L_1194e2:
        MOVE.L  #0x2a01,-0x7ff4(A6)
L_1194ea:
        MOVEQ   #-1,D0
L_1194ec:
        MOVEM.L (A7)+,D2-D4/A0-A3
        UNLK    A5
        RTS

| video_service_callback (LineSlot): the service gives the slot's column
| back: video_lib_free_columns(map, line, column, 1 line, width 1); its
| result. Keeps D1, A0, A2.
        .skip   44
L_119520:
        MOVEM.L D1/A0/A2,-(A7)
        MOVEA.L D0,A2
        MOVEQ   #1,D0
        MOVE.L  D0,-(A7)                | width
        MOVE.L  D0,-(A7)                | one line
        MOVE.W  6(A2),D0
        EXT.L   D0
        MOVE.L  D0,-(A7)                | the column
        MOVE.W  4(A2),D1
        EXT.L   D1                      | the line
        MOVE.L  10(A2),D0               | the map
        BSR.W   L_1196b0                | video_lib_free_columns
L_119542:
        LEA     12(A7),A7
        MOVEM.L (A7)+,D1/A0/A2
        RTS

| trap5_service_call_8: TRAP #5 function 8 with the caller's registers.
| 0, or -1 with errno := D1.
        .skip   8
L_119554:
        TRAP    #5
        .word   8
L_119558:
        BCC.S   L_119562
L_11955a:
        MOVE.L  D1,-0x7ff4(A6)
        MOVEQ   #-1,D0
        RTS
L_119562:
        MOVEQ   #0,D0
        RTS
