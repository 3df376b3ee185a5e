| Game buffer allocation: every large work buffer of the game from coloured
| memory (type 0x80 or 0x81), each address kept in its GameState field
| (GameState = the long at data+0x28, read afresh for every store), four
| of them cleared, then the pointers into them. A refused request ends the
| program through the exit hooks with the 0 the allocator gave back; the
| code after that call is never reached but goes on as if it had succeeded.
| Keeps D1, A0 and A1; D0 = the long stored at GameState+6428.

L_108d74:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVE.L  #0x16f80,D0             | 1: +162 picture buffer 1
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108d8c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,162(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   162(A0)
        BNE.S   L_108da2
L_108d9e:
        JSR     JT_run_exit_hooks_and_exit(A6) | refused: D0 = 0, does not come back
L_108da2:
        MOVE.L  #0x16f80,D0             | 2: +170 picture buffer 3
        MOVE.L  #0x81,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108db2:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,170(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   170(A0)
        BNE.S   L_108dc8
L_108dc4:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108dc8:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  170(A1),4038(A0)        | picture buffer 3 again
        MOVE.L  #0x2df00,D0             | 3: +174 double buffer (scene map, second half)
        MOVE.L  #0x81,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108de6:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,174(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   174(A0)
        BNE.S   L_108dfc
L_108df8:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108dfc:
        MOVE.L  #0x8000,D0              | 4: +5084 exit screen colour ramp
        MOVE.L  #0x81,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108e0c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,5084(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   5084(A0)
        BNE.S   L_108e22
L_108e1e:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108e22:
        MOVE.L  #0x2800,D0              | 5: +6416 disc play buffer
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108e32:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6416(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6416(A0)
        BNE.S   L_108e48
L_108e44:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108e48:
        MOVE.L  #0x3800,D0              | 6: +6420 load buffer, three parts
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108e58:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6420(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6420(A0)
        BNE.S   L_108e6e
L_108e6a:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108e6e:
        MOVE.L  #0x16f80,D0             | 7: +166 picture buffer 2
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108e7e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,166(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   166(A0)
        BNE.S   L_108e94
L_108e90:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108e94:
        MOVE.L  #0x800,D0               | 8: +4806 scene resource tree
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108ea4:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4806(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4806(A0)
        BNE.S   L_108eba
L_108eb6:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108eba:
        MOVE.L  #0x2000,D0              | 9: +4818 resource tree
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108eca:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4818(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4818(A0)
        BNE.S   L_108ee0
L_108edc:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108ee0:
        MOVE.L  #0x800,D0               | 10: +6908 progress record
        MOVE.L  #0x81,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108ef0:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6908(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6908(A0)
        BNE.S   L_108f08
L_108f02:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108f06:
        BRA.S   L_108f1c
L_108f08:
        PEA     0x800.W                 | count
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6908(A0),D0
        MOVEQ   #0,D1
        JSR     JT_mem_fill(A6)
L_108f1a:
        ADDQ.L  #4,A7
L_108f1c:
        MOVE.L  #0x800,D0               | 11: +4026
        MOVE.L  #0x81,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108f2c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4026(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4026(A0)
        BNE.S   L_108f42
L_108f3e:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108f42:
        MOVE.L  #0x800,D0               | 12: +4868 palette resource tree
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108f52:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4868(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4868(A0)
        BNE.S   L_108f68
L_108f64:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108f68:
        MOVE.L  #0x800,D0               | 13: +4830 colour table
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108f78:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4830(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4830(A0)
        BNE.S   L_108f8e
L_108f8a:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108f8e:
        MOVE.L  #0x800,D0               | 14: +6802
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108f9e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6802(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6802(A0)
        BNE.S   L_108fb4
L_108fb0:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108fb4:
        MOVE.L  #0xb800,D0              | 15: +6798
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108fc4:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6798(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6798(A0)
        BNE.S   L_108fda
L_108fd6:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_108fda:
        MOVE.L  #0x2000,D0              | 16: +4814 resource tree
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_108fea:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4814(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4814(A0)
        BNE.S   L_109000
L_108ffc:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_109000:
        MOVE.L  #0x4800,D0              | 17: +4776
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_109010:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4776(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4776(A0)
        BNE.S   L_109026
L_109022:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_109026:
        MOVE.L  #0xa200,D0              | 18: +6954
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_109036:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6954(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6954(A0)
        BNE.S   L_10904c
L_109048:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_10904c:
        MOVE.L  #0x930,D0               | 19: +7842 icon sprites
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_10905c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,7842(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   7842(A0)
        BNE.S   L_109072
L_10906e:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_109072:
        MOVE.L  #0x930,D0               | 20: +7846 digit sprites
        MOVE.L  #0x81,D1
        JSR     JT_alloc_coloured_memory(A6)
L_109082:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,7846(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   7846(A0)
        BNE.S   L_109098
L_109094:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_109098:
        MOVE.L  #0x2d00,D0              | 21: +6970 sound map 1 buffer
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_1090a8:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6970(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6970(A0)
        BNE.S   L_1090be
L_1090ba:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_1090be:
        MOVE.L  #0x5000,D0              | 22: +6974 sound map 2 buffer
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_1090ce:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6974(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6974(A0)
        BNE.S   L_1090e4
L_1090e0:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_1090e4:
        MOVE.L  #0x420,D0               | 23: +8092 open-map visited table
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_1090f4:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,8092(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   8092(A0)
        BNE.S   L_10910a
L_109106:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_10910a:
        PEA     0x420.W                 | count
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  8092(A0),D0
        MOVEQ   #0,D1
        JSR     JT_mem_fill(A6)
L_10911c:
        ADDQ.L  #4,A7
        MOVE.L  #0x1b90,D0              | 24: +5110 star records
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_10912e:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,5110(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   5110(A0)
        BNE.S   L_109144
L_109140:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_109144:
        MOVE.L  #0x800,D0               | 25: +5116
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_109154:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,5116(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   5116(A0)
        BNE.S   L_10916a
L_109166:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_10916a:
        MOVE.L  #0x1800,D0              | 26: +5552
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_10917a:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,5552(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   5552(A0)
        BNE.S   L_109190
L_10918c:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_109190:
        MOVE.L  #0x1b90,D0              | 27: +9836 start-up picture
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_1091a0:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,9836(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   9836(A0)
        BNE.S   L_1091b6
L_1091b2:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_1091b6:
        PEA     0x2d00.W                | count
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6970(A0),D0
        MOVEQ   #0,D1
        JSR     JT_mem_fill(A6)
L_1091c8:
        ADDQ.L  #4,A7
        MOVEQ   #24,D0                  | 28: +4834 eight colours
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_1091d6:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4834(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   4834(A0)
        BNE.S   L_1091ec
L_1091e8:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_1091ec:
        PEA     0x18.W                  | count
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4834(A0),D0
        MOVEQ   #0,D1
        JSR     JT_mem_fill(A6)
L_1091fe:
        ADDQ.L  #4,A7
        MOVE.L  #0x930,D0               | 29: +5624
        MOVE.L  #0x80,D1
        JSR     JT_alloc_coloured_memory(A6)
L_109210:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,5624(A0)
        MOVEA.L -0x7fd8(A6),A0
        TST.L   5624(A0)
        BNE.S   L_109226
L_109222:
        JSR     JT_run_exit_hooks_and_exit(A6)
L_109226:
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  174(A1),4030(A0)        | the pointers into the buffers
        MOVE.L  #0x180,D0               | a line further
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   4030(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4034(A0)
        MOVE.L  #0x83a,D0               | a place inside GameState
        ADD.L   -0x7fd8(A6),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4762(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  4030(A1),4792(A0)       | the scene map: first half
        MOVE.L  #0x16f80,D0             | second half
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   4792(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,4796(A0)
        MOVE.L  #0x10140,D0             | effect records
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   4796(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6958(A0)
        MOVE.L  #0x52b0,D0              | sound entry tree
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   4796(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6966(A0)
        MOVE.L  #0x800,D0               | the load buffer's second part
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   6420(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6424(A0)
        MOVE.L  #0x1800,D0              | and its third: the result
        MOVEA.L -0x7fd8(A6),A0
        ADD.L   6424(A0),D0
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6428(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  6416(A1),6432(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  6432(A1),6436(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L -0x7fd8(A6),A1
        MOVE.L  5110(A1),9964(A0)       | star records
        MOVEM.L -12(A5),D1/A0-A1
        UNLK    A5
        RTS
