| Loading a module that is not in memory: by its name, then under each
| directory of the PATH variable of the environment (separated by ':'),
| until one load succeeds or fails for another reason than a missing
| module. Library convention: arguments in D0, D1, then the stack from
| 4(A7); result in D0.

L_11b974:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D6/A2-A4,-(A7) | the type and language word at -26(A5)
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
        MOVE.W  -26(A5),D1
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
        MOVE.W  -26(A5),D1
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
        MOVEM.L -24(A5),D4-D6/A2-A4
        UNLK    A5
        RTS
L_11ba5a:
        .ascii  "PATH"                  | the variable of the directory list
        .byte   0, 0
