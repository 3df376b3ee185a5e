| The stream files: a StreamFile record (34 bytes) holds the path of an open
| disc file and the tables of its directory, an entry tree loaded from the
| disc. Names 0-5 of the directory are one-letter literals of the module.
|
| StreamFile: +0 path, +4 unused, +8 item count, +12/+16/+20 video, audio
| and data sector-count tables, +24 item records, +28 item names, +32 item
| size (12 with a video table, else 6).

| read_stream_directory: D0 the StreamFile, D1 the root entry of its loaded
| directory tree; 0, or -1 for a null StreamFile.
L_115606:
        LINK    A5,#0
        MOVEM.L D0/D1/A0,-(A7)
        MOVEQ   #-72,D0
        JSR     JT_stack_check(A6)
L_115614:
        TST.L   -12(A5)
        BEQ.S   L_11561c
L_11561a:
        BRA.S   L_115622
L_11561c:
        MOVEQ   #-1,D0
        BRA.W   L_1156c0
L_115622:
        MOVE.L  -8(A5),D0               | the tree's entries become usable in place
        BSR.W   L_115e04                | resolve_entry_tree
L_11562a:
        LEA     L_1156f0(PC),A0         | name 0: the item count
        MOVE.L  A0,D1
        MOVE.L  -8(A5),D0
        BSR.W   L_115ffe                | child_count_named
L_115638:
        MOVEA.L -12(A5),A0
        MOVE.L  D0,8(A0)
        LEA     L_1156f2(PC),A0         | name 1: the item records
        MOVE.L  A0,D1
        MOVE.L  -8(A5),D0
        BSR.W   L_116034                | get_entry_named
L_11564e:
        MOVEA.L -12(A5),A0
        MOVE.L  D0,24(A0)
        LEA     L_1156f4(PC),A0         | name 2: the item names
        MOVE.L  A0,D1
        MOVE.L  -8(A5),D0
        BSR.W   L_116034
L_115664:
        MOVEA.L -12(A5),A0
        MOVE.L  D0,28(A0)
        LEA     L_1156f6(PC),A0         | name 3: video sectors per fill
        MOVE.L  A0,D1
        MOVE.L  -8(A5),D0
        BSR.W   L_116034
L_11567a:
        MOVEA.L -12(A5),A0
        MOVE.L  D0,12(A0)
        LEA     L_1156f8(PC),A0         | name 4: audio sectors per fill
        MOVE.L  A0,D1
        MOVE.L  -8(A5),D0
        BSR.W   L_116034
L_115690:
        MOVEA.L -12(A5),A0
        MOVE.L  D0,16(A0)
        LEA     L_1156fa(PC),A0         | name 5: data sectors per fill
        MOVE.L  A0,D1
        MOVE.L  -8(A5),D0
        BSR.W   L_116034
L_1156a6:
        MOVEA.L -12(A5),A0
        MOVE.L  D0,20(A0)
        TST.L   12(A0)                  | items carry sector-table indexes only
        BEQ.S   L_1156b8                   | where there is a video table
L_1156b4:
        MOVEQ   #12,D0
        BRA.S   L_1156ba
L_1156b8:
        MOVEQ   #6,D0
L_1156ba:
        MOVE.W  D0,32(A0)
        MOVEQ   #0,D0
L_1156c0:
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
        .skip   (0x1156f0 - 0x115606) - (. - L_115606)  | not reached

| The six directory names, one character and its NUL each; they come from
| the disc with the module.
L_1156f0:
        .skip   2
L_1156f2:
        .skip   2
L_1156f4:
        .skip   2
L_1156f6:
        .skip   2
L_1156f8:
        .skip   2
L_1156fa:
        .skip   2

| open_stream_file: D0 the StreamFile, D1 the file's name. Every byte of the
| record becomes 0xFF, then the file is opened for reading; the path, or -1
| (the record keeps path -1).
L_1156fc:
        LINK    A5,#0
        MOVEM.L D0/D1/A0,-(A7)
        MOVEQ   #-76,D0
        JSR     JT_stack_check(A6)
L_11570a:
        PEA     34.W
        MOVEQ   #-1,D1
        MOVE.L  -12(A5),D0
        JSR     JT_mem_fill(A6)
L_115718:
        ADDQ.L  #4,A7
        MOVEQ   #1,D1                   | read
        MOVE.L  -8(A5),D0
        JSR     JT_sys_i_open(A6)
L_115724:
        CMPI.L  #-1,D0
        BNE.S   L_11572e
L_11572c:
        BRA.S   L_115734
L_11572e:
        MOVEA.L -12(A5),A0
        MOVE.L  D0,(A0)
L_115734:
        MOVEA.L -4(A5),A0
        UNLK    A5
        RTS
        .skip   (0x115752 - 0x1156fc) - (. - L_1156fc)  | not reached

