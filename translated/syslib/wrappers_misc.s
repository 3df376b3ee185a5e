| The remaining single-call wrappers: sleeping, checksums, error printing,
| name comparison and parsing, data modules, directory and descriptor
| copies, system globals, suspension and memory copies between processes.
| Most keep the wrappers' frame and end in the shared result tail
| (wrappers_result_tail.s); the name routines share a tail of their own.

L_11cf0e:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEQ   #0,D0                   | until a signal
L_11cf18:
        TRAP    #0
        .word   0x000a                  | F$Sleep
L_11cf1c:
        BRA.W   L_11d66e

L_11cf20:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L 8(A5),A0                | the accumulator
        MOVE.L  (A0),D1
        MOVEA.L D0,A0                   | data
        MOVE.L  (A7),D0                 | count, saved at -12(A5)
L_11cf32:
        TRAP    #0
        .word   0x0017                  | F$CRC
L_11cf36:
        BCS.W   L_11d670
L_11cf3a:
        MOVEA.L 8(A5),A0
        MOVE.L  D1,(A0)                 | the new CRC; carry clear: 0
        BRA.W   L_11d678

L_11cf44:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
L_11cf4c:
        TRAP    #0
        .word   0x000f                  | F$PErr
L_11cf50:
        BRA.W   L_11d66e
        NOP                             | never executed
        NOP
        NOP

L_11cf5a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
L_11cf62:
        TRAP    #0
        .word   0x000a                  | F$Sleep
L_11cf66:
        BRA.W   L_11d66e

| Returns with D1 from -12(A5), which this frame does not hold: the long
| 16 bytes below the caller's stack pointer.
L_11cf6a:
        LINK    A5,#0
        MOVEM.L A0/A1,-(A7)
        MOVEA.L D1,A0                   | pattern
        MOVEA.L D0,A1                   | name
        MOVE.L  8(A5),D1                | length
L_11cf7a:
        TRAP    #0
        .word   0x0011                  | F$CmpNam
L_11cf7e:
        BCS.S   L_11cfe0
L_11cf80:
        MOVEQ   #0,D0
        BRA.S   L_11cfec

L_11cf84:
        LINK    A5,#0
        MOVEM.L D0/D1/A0/A1,-(A7)
        MOVEA.L D0,A0
L_11cf8e:
        TRAP    #0
        .word   0x0010                  | F$PrsNam
L_11cf92:
        BCC.S   L_11cfe8
L_11cf94:
        BRA.S   L_11cfe0

| Walks a path name element by element: runs of dots and slashes are
| skipped here, every other element goes through F$PrsNam. The result is
| the length of the name.
L_11cf96:
        LINK    A5,#0
        MOVEM.L D0/D1/A0/A1,-(A7)
        MOVEA.L D0,A0                   | the element
        MOVEA.L D0,A1                   | the scan
L_11cfa2:
        MOVE.B  (A1)+,D0
        CMP.B   #0x2f,D0                | '/'
        BEQ.S   L_11cfc4
L_11cfaa:
        CMP.B   #0x2e,D0                | '.'
        BNE.S   L_11cfd2
L_11cfb0:
        CMP.B   #0x2e,(A1)+             | '.'
        BEQ.S   L_11cfb0
L_11cfb6:
        MOVE.B  -(A1),D0
        BEQ.S   L_11cfe8                | only dots up to the end
L_11cfba:
        CMP.B   #0x2f,D0                | '/'
        BNE.S   L_11cfd2
L_11cfc0:
        MOVEA.L A1,A0
        BRA.S   L_11cfa2
L_11cfc4:
        MOVE.B  (A1)+,D0
        CMP.B   #0x2f,D0                | '/'
        BEQ.S   L_11cfd2
L_11cfcc:
        CMP.B   #0x2e,D0                | '.'
        BEQ.S   L_11cfb0
L_11cfd2:
        TRAP    #0
        .word   0x0010                  | F$PrsNam
L_11cfd6:
        BCS.S   L_11cfe0
L_11cfd8:
        TST.B   D0                      | the delimiter
        BEQ.S   L_11cfe8
L_11cfdc:
        MOVEA.L A1,A0                   | the next element
        BRA.S   L_11cfa2
| The name routines' tail.
L_11cfe0:
        MOVE.L  D1,-0x7ff4(A6)          | errno
        MOVEQ   #-1,D0
        BRA.S   L_11cfec
L_11cfe8:
        MOVE.L  A1,D0
        SUB.L   (A7),D0                 | the end minus the name (saved D0)
L_11cfec:
        MOVEM.L -12(A5),D1/A0/A1
        UNLK    A5
        RTS

L_11cff6:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEM.L D3/D4/A1/A2,-(A7)
        MOVE.L  12(A5),D2               | permissions
        BTST    #15,D2
        BEQ.S   L_11d014
L_11d00c:
        MOVE.L  16(A5),D3               | type and language
        MOVE.L  20(A5),D4               | colour
L_11d014:
        MOVEA.L D0,A0                   | name
        MOVE.L  D1,D0                   | size
        MOVE.L  8(A5),D1                | attributes and revision
L_11d01c:
        TRAP    #0
        .word   0x0025                  | F$DatMod
L_11d020:
        BCS.S   L_11d024
L_11d022:
        MOVE.L  A2,D0                   | the module
L_11d024:
        MOVEM.L (A7)+,D3/D4/A1/A2
        BRA.W   L_11d66e

L_11d02c:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | buffer; D1 = size
L_11d036:
        TRAP    #0
        .word   0x001a                  | F$GModDr
L_11d03a:
        BCS.W   L_11d670
L_11d03e:
        MOVE.L  D1,D0
        BRA.W   L_11d66e

L_11d044:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0
L_11d04e:
        TRAP    #0
        .word   0x001f                  | F$GPrDBT
L_11d052:
        BCS.W   L_11d670
L_11d056:
        MOVE.L  D1,D0
        BRA.W   L_11d66e

L_11d05c:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L 8(A5),A0                | buffer
L_11d068:
        TRAP    #0
        .word   0x0018                  | F$GPrDsc
L_11d06c:
        BRA.W   L_11d66e

L_11d070:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | module
L_11d07a:
        TRAP    #0
        .word   0x0026                  | F$SetCRC
L_11d07e:
        BRA.W   L_11d66e

L_11d082:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        BSET    #31,D1                  | a read
        BRA.S   L_11d09c

L_11d090:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  8(A5),D2                | value
L_11d09c:
        TRAP    #0
        .word   0x0027                  | F$SetSys
L_11d0a0:
        BCS.W   L_11d670
L_11d0a4:
        MOVE.L  D2,D0
        BRA.W   L_11d66e

L_11d0aa:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
L_11d0b2:
        TRAP    #0
        .word   0x000b                  | F$SSpd
L_11d0b6:
        BRA.W   L_11d66e

| Call 0x52 with the caller's registers; the caller tests the carry.
L_11d0ba:
        LINK    A5,#0
L_11d0be:
        TRAP    #0
        .word   0x0052
L_11d0c2:
        UNLK    A5
        RTS

L_11d0c6:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  A1,-(A7)
        MOVEA.L 8(A5),A0                | source
        MOVEA.L 12(A5),A1               | destination
L_11d0d8:
        TRAP    #0
        .word   0x001b                  | F$CpyMem
L_11d0dc:
        MOVEA.L (A7)+,A1
        BRA.W   L_11d66e
