| The saved-game screen's store: opened (or created with three empty
| slots) into the screen's record, and the three slot names drawn on the
| screen picture.

| save_screen_check_store: D0 = the screen's record R. Keeps D1, A0.
L_10d24e:
        LINK    A5,#-40                 | the font's bitmap reference
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L -52(A5),A0
        MOVE.L  8(A0),-36(A5)           | its pixels
        MOVE.W  #524,-26(A5)            | its bytes per line
        MOVE.L  -52(A5),D0
        ADDI.L  #206,D0
        MOVE.L  D0,-(A7)                | the three records
        MOVE.L  -52(A5),D0
        ADDI.L  #188,D0
        MOVE.L  D0,-(A7)                | the store's control record
        MOVEA.L -52(A5),A0
        PEA     170(A0)                 | the slot names
        MOVE.L  A0,D1
        ADDI.L  #154,D1
        MOVE.L  -52(A5),D0
        ADDI.L  #138,D0
        BSR.W   L_10ec78                | open_or_create_saved_game_store
L_10d29c:
        LEA     12(A7),A7
        MOVEA.L -52(A5),A0
        MOVE.L  16(A0),-(A7)            | the glyph table
        MOVEA.L -52(A5),A0
        PEA     28(A0)                  | the screen picture
        PEA     -40(A5)
        PEA     0x34.W                  | slot 0's line
        MOVEQ   #94,D1
        MOVE.L  -52(A5),D0
        ADDI.L  #138,D0
        BSR.W   L_1075de                | draw_text
L_10d2c8:
        LEA     16(A7),A7
        MOVEA.L -52(A5),A0
        MOVE.L  16(A0),-(A7)
        MOVEA.L -52(A5),A0
        PEA     28(A0)
        PEA     -40(A5)
        PEA     0x4a.W                  | slot 1's
        MOVEQ   #94,D1
        MOVE.L  -52(A5),D0
        ADDI.L  #154,D0
        BSR.W   L_1075de                | draw_text
L_10d2f4:
        LEA     16(A7),A7
        MOVEA.L -52(A5),A0
        MOVE.L  16(A0),-(A7)
        MOVEA.L -52(A5),A0
        PEA     28(A0)
        PEA     -40(A5)
        PEA     0x60.W                  | slot 2's
        MOVEQ   #94,D1
        MOVE.L  -52(A5),D0
        ADDI.L  #170,D0
        BSR.W   L_1075de                | draw_text
L_10d320:
        ADDA.L  #16,A7
        MOVE.L  -48(A5),D1
        MOVEA.L -44(A5),A0
        UNLK    A5
        RTS
