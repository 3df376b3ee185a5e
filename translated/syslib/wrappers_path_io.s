| Path I/O wrappers: open, create, close, duplicate, read, write, seek and
| delete paths, and make directories. Each keeps the wrappers' frame
| (LINK A5,#0; MOVEM.L D1/D2/A0,-(A7)) and ends in the shared result tail
| (wrappers_result_tail.s). The read wrappers turn end of file (211) into a
| count of 0; create-or-truncate retries an existing file (218) as open and
| truncate.

L_11cd48:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | name
        MOVE.W  D1,D0                   | mode in the low word
L_11cd54:
        TRAP    #0
        .word   0x0084                  | I$Open
L_11cd58:
        BCS.W   L_11d670
L_11cd5c:
        TRAP    #0                      | close the path it opened
        .word   0x008f                  | I$Close
L_11cd60:
        BRA.W   L_11d678

L_11cd64:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | name
        MOVE.W  D1,D0                   | mode
        MOVEQ   #0,D2
L_11cd72:
        TRAP    #0
        .word   0x0084                  | I$Open
L_11cd76:
        BRA.W   L_11d66e

L_11cd7a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
L_11cd82:
        TRAP    #0
        .word   0x008f                  | I$Close
L_11cd86:
        BRA.W   L_11d66e

L_11cd8a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | name
        MOVEQ   #-126,D0                | directory + write
        MOVEQ   #0,D2
L_11cd98:
        TRAP    #0                      | also the TRAP of sys_i_makdir_full
        .word   0x0085                  | I$MakDir
L_11cd9c:
        BRA.W   L_11d678

L_11cda0:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | name
        MOVE.L  D1,D0                   | mode
        MOVE.L  8(A5),D1                | attributes
        MOVE.L  12(A5),D2               | initial size
        BRA.S   L_11cd98

L_11cdb6:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | name
        MOVE.W  D1,D0                   | mode
        MOVE.L  8(A5),D1                | attributes
        MOVE.L  12(A5),D2               | initial size
L_11cdca:
        TRAP    #0
        .word   0x0083                  | I$Create
L_11cdce:
        BRA.W   L_11d66e

L_11cdd2:
        LINK    A5,#0
        MOVEM.L D0/D1/D2/A0,-(A7)       | the name below the frame
        MOVEA.L D0,A0                   | name
        MOVE.W  D1,D0                   | mode
        MOVEQ   #0,D2
        ANDI.W  #0x24,D1                | attributes: the mode's bits 2 and 5,
        ORI.W   #0x03,D1                | read and write for the owner
L_11cde8:
        TRAP    #0
        .word   0x0083                  | I$Create
L_11cdec:
        MOVEA.L (A7)+,A0                | the name again
        BCC.W   L_11d66e
L_11cdf2:
        CMP.B   #218,D1                 | the file exists?
        BNE.W   L_11d670
L_11cdfa:
        MOVE.W  -10(A5),D0              | the mode
        BMI.W   L_11d670                | bit 15: no second try
L_11ce02:
        ANDI.W  #0x07,D0
L_11ce06:
        TRAP    #0
        .word   0x0084                  | I$Open
L_11ce0a:
        BCS.W   L_11d670
L_11ce0e:
        MOVEQ   #0x02,D1                | SS_Size
        MOVEQ   #0,D2                   | to length 0
L_11ce12:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11ce16:
        BCC.W   L_11d66e                | the path
L_11ce1a:
        MOVE.W  D1,D2                   | keep the truncation's error
L_11ce1c:
        TRAP    #0
        .word   0x008f                  | I$Close
L_11ce20:
        MOVE.W  D2,D1
        BRA.W   L_11d670

L_11ce26:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | name
        MOVE.W  D1,D0                   | mode
L_11ce32:
        TRAP    #0
        .word   0x0087                  | I$Delete
L_11ce36:
        BRA.W   L_11d678

L_11ce3a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D0,A0                   | name
        MOVEQ   #2,D0                   | write
L_11ce46:
        TRAP    #0
        .word   0x0087                  | I$Delete
L_11ce4a:
        BRA.W   L_11d678

L_11ce4e:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
L_11ce56:
        TRAP    #0
        .word   0x0082                  | I$Dup
L_11ce5a:
        BRA.W   L_11d66e

L_11ce5e:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0                   | buffer
        MOVE.L  8(A5),D1                | count
L_11ce6c:
        TRAP    #0
        .word   0x0089                  | I$Read
L_11ce70:
        BCC.S   L_11ce92
L_11ce72:
        CMP.W   #211,D1                 | end of file reads nothing
        BNE.W   L_11d670
L_11ce7a:
        BRA.W   L_11d678                | carry clear: 0

L_11ce7e:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0
        MOVE.L  8(A5),D1
L_11ce8c:
        TRAP    #0
        .word   0x008b                  | I$ReadLn
L_11ce90:
        BCS.S   L_11ce72
L_11ce92:
        MOVE.L  D1,D0                   | the count, for the reads and writes
        BRA.W   L_11d66e

L_11ce98:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0
        MOVE.L  8(A5),D1
L_11cea6:
        TRAP    #0
        .word   0x008a                  | I$Write
L_11ceaa:
        BCC.S   L_11ce92
L_11ceac:
        BRA.W   L_11d670

L_11ceb0:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0
        MOVE.L  8(A5),D1
L_11cebe:
        TRAP    #0
        .word   0x008c                  | I$WritLn
L_11cec2:
        BCC.S   L_11ce92
L_11cec4:
        BRA.W   L_11d670

| Seeks to the offset from the start (whence 0), the current position (1)
| or the end (2); only the low byte of whence counts.
L_11cec8:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.B  11(A5),D1               | whence
        BEQ.S   L_11cefc
L_11ced6:
        CMP.B   #1,D1
        BEQ.S   L_11cef2
L_11cedc:
        CMP.B   #2,D1
        BEQ.S   L_11cee8
L_11cee2:
        MOVEQ   #-53,D1                 | bad mode
L_11cee4:
        BRA.W   L_11d670
L_11cee8:
        MOVEQ   #0x02,D1                | SS_Size
L_11ceea:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11ceee:
        BCC.S   L_11cefe
L_11cef0:
        BRA.S   L_11cee4
L_11cef2:
        MOVEQ   #0x05,D1                | SS_Pos
L_11cef4:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11cef8:
        BCC.S   L_11cefe
L_11cefa:
        BRA.S   L_11cee4
L_11cefc:
        MOVEQ   #0,D2
L_11cefe:
        ADD.L   (A7),D2                 | plus the offset, saved at -12(A5)
        MOVE.L  D2,D1
L_11cf02:
        TRAP    #0
        .word   0x0088                  | I$Seek
L_11cf06:
        BCS.S   L_11cee4
L_11cf08:
        MOVE.L  D1,D0                   | the new position
        BRA.W   L_11d66e
