| load_palette_entries: D0 = video path, D1 = plane A's FCT; from 8(A5)
| plane B's FCT, the first CLUT entry, the count and the table of RGB
| triples. Colours reach the CLUT only through the colour-load slots of the
| FCTs: 64 after the bank select at entry 10 and 64 after the one at entry
| 76, banks 0 and 1 in plane A's FCT, 2 and 3 in plane B's. Each bank's
| part of the run is built as instructions 0x80 | slot, R, G, B and written
| in one block. -1 for a run that does not fit or is negative, for a failed
| write, and after the fourth bank (a run that ends on entry 255); 0 once
| the run ended inside a bank. Keeps D4-D7, A0, A2, A3.
| Frame: D0 -36(A5), D1 -32(A5); below the saved registers the bank table
| (first slots 0(A7), FCTs 16(A7)) and the instruction buffer 32(A7).
L_102672:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0/A2-A3,-(A7)
        LEA     -288(A7),A7
        MOVE.L  12(A5),D7               | first
        MOVE.L  16(A5),D6               | count
        MOVEA.L 20(A5),A3               | next triple
        MOVE.L  D7,D0
        ADD.L   D6,D0
        CMPI.L  #256,D0
        BGT.W   L_1027a6
L_102698:
        TST.L   D7
        BLT.W   L_1027a6
L_10269e:
        TST.L   D6
        BLT.W   L_1027a6
L_1026a4:
        MOVEQ   #11,D0
        MOVEQ   #77,D1
        MOVE.L  D0,(A7)
        MOVE.L  D1,4(A7)
        MOVE.L  D0,8(A7)
        MOVE.L  D1,12(A7)
        MOVE.L  -32(A5),16(A7)
        MOVE.L  -32(A5),20(A7)
        MOVE.L  8(A5),24(A7)
        MOVE.L  8(A5),28(A7)
        MOVEQ   #0,D4                   | bank
        BRA.W   L_10279c
L_1026d4:
        LEA     32(A7),A0
        MOVEA.L A0,A2
        MOVE.L  D7,D5                   | slot
        MOVE.L  D7,D1
        ADD.L   D6,D1                   | end of the run
        BRA.W   L_1026f4
L_1026e4:
        MOVE.L  D5,D0
        ORI.B   #0x80,D0
        MOVE.B  D0,(A2)+
        MOVE.B  (A3)+,(A2)+
        MOVE.B  (A3)+,(A2)+
        MOVE.B  (A3)+,(A2)+
        ADDQ.L  #1,D5
L_1026f4:
        CMP.L   D1,D5
        BGE.S   L_1026fe
L_1026f8:
        MOVEQ   #64,D0
        CMP.L   D0,D5
        BLT.S   L_1026e4
L_1026fe:
        MOVE.L  D7,D0
        ADD.L   D6,D0
        MOVEQ   #64,D1
        CMP.L   D1,D0
        BGE.W   L_102742
L_10270a:                               | the run ends in this bank
        PEA     32(A7)
        MOVE.L  D6,-(A7)
        MOVE.L  D4,D0
        ASL.L   #2,D0
        LEA     8(A7),A0
        MOVE.L  0(A0,D0.L),D0
        ADD.L   D7,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D4,D0
        ASL.L   #2,D0
        LEA     28(A7),A0
        MOVE.L  0(A0,D0.L),D1
        MOVE.L  -36(A5),D0
        JSR     JT_drv_dc_write_fct_block(A6)
L_102734:
        LEA     12(A7),A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_102796
L_10273e:
        MOVEQ   #0,D0
        BRA.S   L_1027aa
L_102742:
        MOVEQ   #64,D0
        CMP.L   D0,D7
        BGE.S   L_10278e
L_102748:                               | the run goes on into the next bank
        MOVE.L  D7,D5
        SUBI.L  #64,D5
        NEG.L   D5                      | slots left in this one
        PEA     32(A7)
        MOVE.L  D5,-(A7)
        MOVE.L  D4,D0
        ASL.L   #2,D0
        LEA     8(A7),A0
        MOVE.L  0(A0,D0.L),D0
        ADD.L   D7,D0
        MOVE.L  D0,-(A7)
        MOVE.L  D4,D0
        ASL.L   #2,D0
        LEA     28(A7),A0
        MOVE.L  0(A0,D0.L),D1
        MOVE.L  -36(A5),D0
        JSR     JT_drv_dc_write_fct_block(A6)
L_10277c:
        LEA     12(A7),A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_102796
L_102786:
        MOVEQ   #0,D7
        SUB.L   D5,D6
        BRA.W   L_10279a
L_10278e:                               | the run starts in a later bank
        SUBI.L  #64,D7
        BRA.S   L_10279a
L_102796:
        MOVEQ   #-1,D0
        BRA.S   L_1027aa
L_10279a:
        ADDQ.L  #1,D4
L_10279c:
        MOVEQ   #4,D0
        CMP.L   D0,D4
        BLT.W   L_1026d4
L_1027a4:
        BRA.S   L_102796                | past the last bank
L_1027a6:
        MOVEQ   #-1,D1                  | the run does not fit
        MOVE.L  D1,D0
L_1027aa:
        MOVEM.L -28(A5),D4-D7/A0/A2-A3
        UNLK    A5
        RTS
