| The storage directory's signed files, each described in a 114-byte record:
|   +0 date (5 bytes of the file descriptor), +5 status, +6 size,
|   +10 name, +42 signature, +74 label.
| Library convention: D0, D1, then the stack from 8(A5); result in D0.

| scan_directory_entry(path, entry, size, record): fills the record for the
| open file. 0, or -1 with status 1 when its header or strings cannot be
| read. Locals: a control block at -50(A5) (path and header only) and the
| file descriptor's first 8 bytes at -32(A5).
L_118620:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A4,-(A7)
        LEA     -26(A7),A7
        LEA     -50(A5),A2
        LEA     -29(A5),A3              | the descriptor's date
        MOVEA.L 12(A5),A4
        MOVE.L  D0,-50(A5)
        MOVE.L  8(A5),D0
        MOVE.L  D0,6(A4)                | the size
        MOVE.L  #8,-(A7)
        LEA     -32(A5),A0
        MOVE.L  A0,D1
        MOVE.L  -50(A5),D0
        BSR.W   L_11cc0c                | sys_i_getstt_fd
L_118658:
        ADDQ.L  #4,A7
        MOVEA.L A4,A0
        MOVE.B  (A3)+,(A0)+
        MOVE.B  (A3)+,(A0)+
        MOVE.B  (A3)+,(A0)+
        MOVE.B  (A3)+,(A0)+
        MOVE.B  (A3)+,(A0)+
        MOVE.B  -32(A5),D0              | attributes: bit 7 a directory
        TST.B   D0
        BPL.S   L_118678
L_11866e:
        LEA     10(A4),A0               | a directory has no name here
        CLR.B   (A0)
        BRA.W   L_11868a
L_118678:
        MOVEA.L -20(A5),A0
        ADDQ.L  #8,A0
        MOVE.L  A0,D1
        LEA     10(A4),A0
        MOVE.L  A0,D0
        BSR.W   L_11be26                | string_copy
L_11868a:
        PEA     6.W
        LEA     L_1188a8(PC),A0         | the signed-file pattern
        MOVE.L  A0,D1
        MOVE.L  -20(A5),D0
        ADDQ.L  #8,D0
        BSR.W   L_11cf6a                | sys_f_cmpnam
L_11869e:
        ADDQ.L  #4,A7
        TST.L   D0
        BNE.W   L_118732
L_1186a6:
        MOVE.B  #2,5(A4)
        MOVEA.L 12(A5),A4
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.L  -50(A5),D0
        BSR.W   L_11cec8                | file_seek to 0
L_1186bc:
        MOVEQ   #8,D0
        MOVE.L  D0,(A7)
        LEA     6(A2),A0
        MOVE.L  A0,D0
        MOVE.L  D0,D1
        MOVE.L  -50(A5),D0
        BSR.W   L_11ce5e                | sys_i_read: the header
L_1186d0:
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_118724
L_1186d8:
        BTST    #7,6(A2)
        BEQ.S   L_1186ea
L_1186e0:
        MOVEA.L 12(A5),A0
        ORI.B   #0x80,5(A0)
L_1186ea:
        BTST    #6,6(A2)
        BEQ.S   L_1186fc
L_1186f2:
        MOVEA.L 12(A5),A0
        ORI.B   #0x40,5(A0)
L_1186fc:
        LEA     42(A4),A0
        MOVE.L  A0,D0
        MOVE.L  D0,D1
        MOVE.L  A2,D0
        BSR.W   L_118952                | read_packed_signature
L_11870a:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_118724
L_118710:
        LEA     74(A4),A0
        MOVE.L  A0,D0
        MOVE.L  D0,D1
        MOVE.L  A2,D0
        BSR.W   L_1188ba                | read_packed_label
L_11871e:
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.S   L_11874c
L_118724:
        MOVEA.L 12(A5),A0
        MOVE.B  #1,5(A0)                | unreadable
        MOVEQ   #-1,D0
        BRA.S   L_11874e
L_118732:
        MOVEA.L 12(A5),A0
        CLR.B   5(A0)                   | not a signed file
        MOVEA.L 12(A5),A0
        CLR.B   74(A0)
        MOVEA.L 12(A5),A0
        CLR.B   42(A0)
        MOVEQ   #0,D0
L_11874c:
        MOVEQ   #0,D0
L_11874e:
        LEA     26(A7),A7
        MOVEM.L -16(A5),A0/A2-A4
        UNLK    A5
        RTS

| list_signed_files(mode, pattern, records): walks the storage directory.
| Mode 0: the storage in use (22, plus size + 256 per file); 1: the number
| of names matching the pattern; 2: fills a record per matching file.
| Locals: the pattern's length at -104(A5) (the stack's top between
| calls), the stream at -100(A5), the path at -96(A5) and the full name
| at -92(A5).
L_11875c:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D5/A0/A2-A3,-(A7)
        MOVEA.L 8(A5),A2
        LEA     -76(A7),A7
        BRA.S   L_118780
L_11876e:
        MOVEQ   #22,D5
        BRA.S   L_11879c
L_118772:
        MOVE.L  -24(A5),D0
        BSR.W   L_11be08                | string_length
L_11877a:
        MOVE.L  D0,(A7)
        MOVEQ   #0,D5
        BRA.S   L_11879c
L_118780:
        MOVE.L  -28(A5),D0
        CMPI.L  #255,D0
        BHI.S   L_11879c
L_11878c:
        TST.B   D0
        BEQ.S   L_11876e
L_118790:
        CMPI.B  #1,D0
        BEQ.S   L_118772
L_118796:
        CMPI.B  #2,D0
        BEQ.S   L_118772
L_11879c:
        LEA     L_1188a8+7(PC),A0       | the directory (0x1188af)
        MOVE.L  A0,D0
        BSR.W   L_11bac6                | stream_open
L_1187a6:
        MOVE.L  D0,-100(A5)
        BEQ.W   L_118896
L_1187ae:
        BRA.W   L_11887e
L_1187b2:
        MOVE.L  (A7),-(A7)              | mode 1: count the matching names
        MOVE.L  A3,D0
        ADDQ.L  #8,D0
        MOVE.L  -24(A5),D1
        BSR.W   L_11cf6a                | sys_f_cmpnam
L_1187c0:
        ADDQ.L  #4,A7
        TST.L   D0
        BNE.W   L_11887e
L_1187c8:
        ADDQ.L  #1,D5
        BRA.W   L_11887e
L_1187ce:
        LEA     L_1188a8+12(PC),A0      | its prefix (0x1188b4): the full name
        MOVE.L  A0,D1
        LEA     -92(A5),A0
        MOVE.L  A0,D0
        BSR.W   L_11be26                | string_copy
L_1187de:
        MOVEA.L A3,A0
        ADDQ.L  #8,A0
        MOVE.L  A0,D1
        LEA     -92(A5),A0
        MOVE.L  A0,D0
        BSR.W   L_11be42                | string_append
L_1187ee:
        MOVEQ   #1,D1                   | read
        LEA     -92(A5),A0
        MOVE.L  A0,D0
        BSR.W   L_11cd64                | sys_i_open
L_1187fa:
        MOVE.L  D0,-96(A5)
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.W   L_11887e
L_118806:
        MOVE.L  -96(A5),D0
        BSR.W   L_11cc30                | sys_i_getstt_size
L_11880e:
        MOVE.L  D0,D4
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_118852
L_118816:
        TST.L   -28(A5)
        BNE.S   L_118828
L_11881c:
        MOVE.L  D4,D0
        ADDI.L  #256,D0
        ADD.L   D0,D5
        BRA.S   L_118852
L_118828:
        MOVE.L  (A7),-(A7)
        MOVE.L  A3,D0
        ADDQ.L  #8,D0
        MOVE.L  -24(A5),D1
        BSR.W   L_11cf6a                | sys_f_cmpnam
L_118836:
        ADDQ.L  #4,A7
        TST.L   D0
        BNE.S   L_118852
L_11883c:
        MOVE.L  A2,-(A7)                | the next record
        ADDA.L  #114,A2
        MOVE.L  D4,-(A7)
        MOVE.L  A3,D1
        MOVE.L  -96(A5),D0
        BSR.W   L_118620                | scan_directory_entry
L_118850:
        ADDQ.L  #8,A7
L_118852:
        MOVE.L  -96(A5),D0
        BSR.W   L_11cd7a                | sys_i_close
L_11885a:
        BRA.S   L_11887e
L_11885c:
        MOVE.L  -28(A5),D0
        CMPI.L  #255,D0
        BHI.S   L_11887e
L_118868:
        TST.B   D0
        BEQ.W   L_1187ce
L_11886e:
        CMPI.B  #1,D0
        BEQ.W   L_1187b2
L_118876:
        CMPI.B  #2,D0
        BEQ.W   L_1187ce
L_11887e:
        MOVE.L  -100(A5),D0
        BSR.W   L_11bb2c                | stream_read
L_118886:
        MOVEA.L D0,A3
        TST.L   D0
        BNE.S   L_11885c
L_11888c:
        MOVE.L  -100(A5),D0
        BSR.W   L_11bcb0                | stream_close
L_118894:
        BRA.S   L_118898
L_118896:
        MOVEQ   #-1,D5
L_118898:
        MOVE.L  D5,D0
        LEA     76(A7),A7
        MOVEM.L -20(A5),D4-D5/A0/A2-A3
        UNLK    A5
        RTS
| The module's texts lie here in its data: the signed-file pattern, the
| directory's name and its prefix (up to 0x1188ba).
L_1188a8:
        .word   0x4e71, 0x4e71, 0x4e71, 0x4e71, 0x4e71
        .word   0x4e71, 0x4e71, 0x4e71, 0x4e71
