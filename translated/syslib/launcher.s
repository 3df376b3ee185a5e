| Starting a child process from a module: the argument and environment
| vectors joined into one parameter block (with an index of both for a
| child that is a program of the same kind), a start procedure called with
| it, and, when the module is not in memory, one load along PATH and one
| more try. Library convention: arguments in D0, D1, then the stack from
| 4(A7); result in D0.
|
| Arguments: D0 the procedure, D1 the module name (saved at -36(A5)),
| 8(A5) argv, 12(A5) envp, 16(A5) extra memory, 20(A5) priority, 24(A5)
| path count. Locals: -42(A5) argument strings after argv[0], -44(A5)
| environment strings, -46(A5) pad byte, -48(A5) tries of the procedure
| (all words), -52(A5) the result, and before it a long written into the
| block. Registers: D4 the argument text's length, D5 the environment
| text's, D6 argv[0]'s, D7 the block's size; A2 the block, A4 where the
| next bytes go.

L_11b6bc:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A0/A2-A4,-(A7)
        LEA     -12(A7),A7
        CLR.W   -42(A5)
        CLR.W   -44(A5)
        CLR.W   -46(A5)
        CLR.W   -48(A5)
        CLR.L   -52(A5)
        MOVEQ   #1,D4                   | the carriage return
        MOVEQ   #0,D5
        MOVEA.L 8(A5),A0
        MOVE.L  (A0),D0
        BSR.W   L_11be08                | string_length(argv[0])
L_11b6ea:
        MOVE.L  D0,D6
        MOVE.L  D0,D7                   | the name with its NUL, even
        ADDQ.L  #2,D7
        ANDI.L  #-2,D7
        MOVEA.L 8(A5),A3
        ADDQ.L  #4,A3
        BRA.W   L_11b70e
L_11b700:
        MOVE.L  (A3)+,D0
        BSR.W   L_11be08                | string_length(argument)
L_11b706:
        ADD.L   D0,D4                   | the argument and its blank
        ADDQ.L  #1,D4
        ADDQ.W  #1,-42(A5)
L_11b70e:
        TST.L   (A3)
        BNE.S   L_11b700
L_11b712:
        MOVEA.L 12(A5),A4
        BRA.S   L_11b726
L_11b718:
        MOVE.L  (A4)+,D0
        BSR.W   L_11be08                | string_length(environment string)
L_11b71e:
        ADD.L   D0,D5                   | the string and its blank
        ADDQ.L  #1,D5
        ADDQ.W  #1,-44(A5)
L_11b726:
        TST.L   (A4)
        BNE.S   L_11b718
L_11b72a:
        MOVE.L  D4,D0                   | the size: the two texts,
        ADD.L   D5,D0
        ADD.L   D0,D7
        MOVEQ   #0,D1                   | the arguments' index and its end,
        MOVE.W  -42(A5),D1
        ADDI.L  #1,D1
        MULU.W  #4,D1
        ADD.L   D1,D7
        ANDI.L  #1,D0                   | a pad byte evens the texts
        BEQ.S   L_11b74e
L_11b74a:
        ADDQ.W  #1,-46(A5)
L_11b74e:
        MOVEQ   #0,D1                   | the environment's index and its end,
        MOVE.W  -44(A5),D1
        ADDI.L  #1,D1
        MULU.W  #4,D1
        ADD.L   D1,D7
        MOVEQ   #0,D0                   | the pad,
        MOVE.W  -46(A5),D0
        ADD.L   D0,D7
        ADDI.L  #2,D7                   | the marker,
        ADDI.L  #4,D7                   | the name's offset,
        ADDI.L  #2,D7                   | the end word
        ADDI.L  #4,D7                   | and argv[0]'s 0 in the index
        LEA     -0x783a(A6),A0
        MOVE.L  A0,D1
        MOVE.L  D7,D0
        BSR.W   L_11b66e                | exec_alloc_param_block(size, the granted size's cell)
L_11b78c:
        MOVE.L  D0,-52(A5)
        MOVEA.L D0,A2
        ADDQ.L  #1,D0
        BNE.S   L_11b79c
L_11b796:
        MOVE.L  A2,D0                   | no memory: -1
        BRA.W   L_11b966
L_11b79c:
        MOVEA.L A2,A4
        MOVEA.L 8(A5),A3
        ADDQ.L  #4,A3
        BRA.S   L_11b7b2
L_11b7a6:
        MOVE.L  (A3)+,D1
        MOVE.L  A4,D0
        BSR.W   L_11b64c                | copy_word_with_blank
L_11b7ae:
        MOVEA.L D0,A4
        MOVE.L  D0,D1
L_11b7b2:
        TST.L   (A3)
        BNE.S   L_11b7a6
L_11b7b6:
        TST.W   -42(A5)
        BEQ.W   L_11b7c2
L_11b7be:
        CLR.B   -1(A4)                  | the last blank ends the text
L_11b7c2:
        MOVE.B  #0x0d,(A4)+
        TST.W   -46(A5)
        BEQ.S   L_11b7ce
L_11b7cc:
        CLR.B   (A4)+                   | the pad
L_11b7ce:
        MOVEA.L 12(A5),A3
        BRA.S   L_11b7e0
L_11b7d4:
        MOVE.L  (A3)+,D1
        MOVE.L  A4,D0
        BSR.W   L_11b64c                | copy_word_with_blank
L_11b7dc:
        MOVEA.L D0,A4
        MOVE.L  D0,D1
L_11b7e0:
        TST.L   (A3)
        BNE.S   L_11b7d4
L_11b7e4:
        CLR.B   -1(A4)
        MOVE.W  #0xfc01,-52(A5)         | the marker
        LEA     -52(A5),A0
        MOVE.L  A0,D1
        PEA     2.W
        MOVE.L  A4,D0
        BSR.W   L_11b698                | mem_copy_end
L_11b7fe:
        ADDQ.L  #4,A7
        MOVEA.L D0,A4
        MOVE.L  D4,D0                   | the name's offset
        ADD.L   D5,D0
        ADD.W   -46(A5),D0
        ADDQ.L  #6,D0
        MOVE.L  D0,-52(A5)
        LEA     -52(A5),A0
        MOVE.L  A0,D1
        MOVE.L  #4,-(A7)
        MOVE.L  A4,D0
        BSR.W   L_11b698                | mem_copy_end
L_11b822:
        ADDQ.L  #4,A7
        MOVEA.L D0,A4
        MOVEA.L A4,A3
        MOVE.L  -36(A5),D1
        MOVE.L  A4,D0
        BSR.W   L_11b64c                | copy_word_with_blank(the name)
L_11b832:
        MOVEA.L D0,A4
        CLR.B   -1(A4)
        BTST    #0,D6
        BNE.S   L_11b840
L_11b83e:
        CLR.B   (A4)+                   | the name's pad
L_11b840:
        CLR.B   (A4)+                   | the end word
        MOVE.B  #0x0d,(A4)+
        CLR.B   (A4)+                   | argv[0]'s index: 0
        CLR.B   (A4)+
        CLR.B   (A4)+
        CLR.B   (A4)+
        MOVEQ   #0,D5                   | the first argument's offset
        MOVE.W  -42(A5),D6
        BEQ.W   L_11b88a
L_11b858:
        MOVEA.L 8(A5),A3
        ADDQ.L  #4,A3
        ANDI.L  #0xffff,D6
        BRA.S   L_11b886
L_11b866:
        MOVE.L  D5,-(A7)                | the offset, written as a long
        MOVE.L  A7,D1
        MOVE.L  #4,-(A7)
        MOVE.L  A4,D0
        BSR.W   L_11b698                | mem_copy_end
L_11b876:
        ADDQ.L  #8,A7
        MOVEA.L D0,A4
        MOVE.L  (A3)+,D0
        BSR.W   L_11be08                | string_length
L_11b880:
        ADD.L   D0,D5
        ADDQ.L  #1,D5
        SUBQ.W  #1,D6
L_11b886:
        TST.W   D6
        BNE.S   L_11b866
L_11b88a:
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)                | the index's end
        MOVE.L  A7,D1
        MOVE.L  #4,-(A7)
        MOVE.L  A4,D0
        BSR.W   L_11b698                | mem_copy_end
L_11b89c:
        ADDQ.L  #8,A7
        MOVEA.L D0,A4
        MOVE.L  D4,D5                   | the first environment string's offset
        ADD.W   -46(A5),D5
        MOVE.W  -44(A5),D6
        MOVEA.L 12(A5),A3
        BRA.S   L_11b8d0
L_11b8b0:
        MOVE.L  D5,-(A7)
        MOVE.L  A7,D1
        MOVE.L  #4,-(A7)
        MOVE.L  A4,D0
        BSR.W   L_11b698                | mem_copy_end
L_11b8c0:
        ADDQ.L  #8,A7
        MOVEA.L D0,A4
        MOVE.L  (A3)+,D0
        BSR.W   L_11be08                | string_length
L_11b8ca:
        ADD.L   D0,D5
        ADDQ.L  #1,D5
        SUBQ.W  #1,D6
L_11b8d0:
        TST.W   D6
        BNE.S   L_11b8b0
L_11b8d4:
        MOVEQ   #0,D0
        MOVE.L  D0,-(A7)
        MOVE.L  A7,D1
        MOVE.L  #4,-(A7)
        MOVE.L  A4,D0
        BSR.W   L_11b698                | mem_copy_end
L_11b8e6:
        ADDQ.L  #8,A7
        MOVEA.L D0,A4
        CLR.W   -48(A5)
        MOVEQ   #0,D6                   | no module loaded here yet
L_11b8f0:
        MOVE.L  24(A5),D0               | (name, size, block, 0, 0, extra memory,
        MOVE.L  D0,-(A7)                |  priority, path count)
        MOVE.L  20(A5),D0
        MOVE.L  D0,-(A7)
        MOVE.L  16(A5),D0
        MOVE.L  D0,-(A7)
        PEA     0.W
        CLR.L   -(A7)
        MOVE.L  A2,-(A7)
        MOVE.L  D7,D1
        MOVE.L  -36(A5),D0
        MOVEA.L -40(A5),A0
        JSR     (A0)                    | the procedure
L_11b916:
        LEA     24(A7),A7
        MOVE.L  D0,-52(A5)
        ADDQ.L  #1,D0
        BNE.S   L_11b950
L_11b922:
        CMPI.L  #216,-0x7ff4(A6)        | the module is not in memory?
        BNE.S   L_11b950
L_11b92c:
        ADDQ.W  #1,-48(A5)
        CMPI.W  #1,-48(A5)              | only once
        BNE.S   L_11b950
L_11b938:
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.L  -36(A5),D0
        BSR.W   L_11b974                | exec_load_module_via_path(name, 0, 0)
L_11b944:
        ADDQ.L  #4,A7
        MOVE.L  D0,D6
        ADDQ.L  #1,D0
        BEQ.W   L_11b95a
L_11b94e:
        BRA.S   L_11b8f0                | once more
L_11b950:
        TST.L   D6
        BEQ.S   L_11b95a
L_11b954:
        MOVE.L  D6,D0
        BSR.W   L_11d230                | sys_f_unlink(the module loaded for the retry)
L_11b95a:
        MOVE.L  A2,D1
        MOVE.L  -0x783a(A6),D0          | the granted size
        BSR.W   L_11b68c                | exec_free_param_block
L_11b964:
        TST.L   D0
L_11b966:
        MOVE.L  -52(A5),D0
        MOVEM.L -32(A5),D4-D7/A0/A2-A4
        UNLK    A5
        RTS

| Loading a module that is not in memory: by its name, then under each
| directory of the PATH variable of the environment (separated by ':'),
| until one load succeeds or fails for another reason than a missing
| module.

L_11b974:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A0/A2-A4,-(A7) | the type and language word at -30(A5)
        LEA     -256(A7),A7             | the local path buffer
        MOVEA.L D0,A2                   | A2 = name
        MOVEQ   #-1,D5                  | D5 = the result
        MOVEA.L 8(A5),A3                | A3 = the path buffer
        MOVE.L  A3,D0
        BNE.S   L_11b98e
L_11b98c:
        MOVEA.L A7,A3                   | none given: the local one
L_11b98e:
        MOVE.L  A2,D0
        MOVEQ   #0,D1
        MOVE.W  -30(A5),D1
        BSR.W   L_11d21a                | sys_f_load(name)
L_11b99a:
        MOVE.L  D0,D5
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BNE.W   L_11ba42
L_11b9a4:
        CMPI.L  #216,-0x7ff4(A6)        | only a missing module is looked for
        BNE.W   L_11ba3e
L_11b9b0:
        CMPI.B  #0x2f,(A2)              | nor one named from the root
        BEQ.W   L_11ba3e
L_11b9b8:
        LEA     L_11ba5a(PC),A0
        MOVE.L  A0,D0
        BSR.W   L_11ba96                | env_lookup("PATH")
L_11b9c2:
        MOVEA.L D0,A4                   | A4 = this directory
        TST.L   D0
        BEQ.W   L_11ba3e
L_11b9ca:
        MOVEQ   #0x3a,D1
        MOVE.L  A4,D0
        BSR.W   L_11bf18                | string_find_char(directory, ':')
L_11b9d2:
        MOVE.L  D0,D4                   | D4 = the ':' after it, or 0 for the last
        BEQ.S   L_11b9de
L_11b9d6:
        MOVE.L  D4,D0
        SUB.L   A4,D0
        BRA.W   L_11b9e4
L_11b9de:
        MOVE.L  A4,D0
        BSR.W   L_11be08                | string_length
L_11b9e4:
        MOVE.L  D0,D6                   | D6 = the directory's length
        MOVE.L  D6,-(A7)
        MOVE.L  A4,D1
        MOVE.L  A3,D0
        BSR.W   L_11be76                | string_copy_n(buffer, directory, length)
L_11b9f0:
        ADDQ.L  #4,A7
        MOVE.B  #0x2f,0(A3,D6.L)        | directory/name
        MOVE.L  D6,D0
        ADDQ.L  #1,D0
        CLR.B   0(A3,D0.L)
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        BSR.W   L_11be42                | string_append(buffer, name)
L_11ba08:
        MOVE.L  A3,D0
        MOVEQ   #0,D1
        MOVE.W  -30(A5),D1
        BSR.W   L_11d21a                | sys_f_load(buffer)
L_11ba14:
        MOVE.L  D0,D5
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   L_11ba20
L_11ba1c:
        BRA.W   L_11ba4a                | loaded: the buffer holds its path
L_11ba20:
        CMPI.L  #216,-0x7ff4(A6)
        BEQ.S   L_11ba2c
L_11ba2a:
        BRA.S   L_11ba36                | another error ends the search
L_11ba2c:
        TST.L   D4
        BEQ.W   L_11ba36                | no directory left
L_11ba32:
        MOVEA.L D4,A4
        BRA.S   L_11ba3a
L_11ba36:
        BRA.W   L_11ba3e
L_11ba3a:
        ADDQ.L  #1,A4                   | the next directory, after the ':'
        BRA.S   L_11b9ca
L_11ba3e:
        MOVEQ   #-1,D5
        BRA.S   L_11ba4a
L_11ba42:
        MOVE.L  A2,D1
        MOVE.L  A3,D0
        BSR.W   L_11be26                | string_copy(buffer, name)
L_11ba4a:
        MOVE.L  D5,D0
        LEA     256(A7),A7
        MOVEM.L -28(A5),D4-D6/A0/A2-A4
        UNLK    A5
        RTS
L_11ba5a:
        .ascii  "PATH"                  | the variable of the directory list
        .byte   0, 0
