| The module's start-up code, hand-written: the process entry, which turns
| the parameter area into argc, argv and envp, sets up the standard streams
| and the stack limits and calls game_main; the stack check that the
| display layer's prologues call; a line writer for the error path; the
| handler of a trap whose module is not linked yet; a string copy; and the
| error exit that writes two lines and ends the process.
|
| Calls out of this block are position-independent: the distance from the
| call's extension word to the callee goes into D0, A0 or A1 and the call
| goes through that register relative to the PC.
|
| Start-up variables: data+0x00 the stack pointer at the limits' set-up,
| +0x04 the stack limit (the end of the module's variables), +0x08 the
| stack's low-water mark, +0x10/+0x14 the data area's size, +0x18 the
| inherited path count, +0x1A A4 at entry, +0xB6A envp, +0x7CA the error
| exit's line buffer.

| game_cstart: the first code of the game's process.
L_100052:
        MOVE.L  D6,-0x7ff0(A6)          | the data area's size, twice
        MOVE.L  D6,-0x7fec(A6)
        MOVE.W  D3,-0x7fe8(A6)          | the inherited paths
        BTST    #5,0x14(A3)             | the module's attribute byte
        BEQ.S   L_100074
L_100066:
        MOVE.L  A4,-0x7fe6(A6)
        BNE.S   L_100074
L_10006c:
        MOVE.L  0x0.L,-0x7fe6(A6)       | no A4: the long at address 0
L_100074:
        TST.L   D5
        BEQ.S   L_100096                | no parameters: an empty command line
L_100078:
        BTST    #0,D5
        BNE.S   L_100092                | odd: a command line
L_10007e:
        LEA     0(A5,D5.L),A0
        TST.W   -2(A0)
        BNE.S   L_100092                | not ended by a zero word: a command line
| The table form: entries are offsets from A5, read from the end backwards;
| D0 counts the zero longs still to pass.
L_100088:
        MOVEQ   #1,D0
        SUBQ.L  #4,A0
        LEA     -4(A0),A4               | the last environment entry's slot
        BRA.S   L_1000b8
L_100092:
        CLR.B   -1(A5,D5.L)             | the line's last byte ends it
L_100096:
        MOVEA.L A5,A0
        ADDA.L  12(A3),A3               | the module's name is argv[0]
        CLR.L   -(A7)
        MOVE.L  A3,-(A7)
        MOVEQ   #1,D2
        MOVE.L  #0x1ca8c,D0             | split_command_line
        JSR     0(PC,D0.L)
L_1000ac:
        BRA.S   L_100124
L_1000ae:
        LEA     4(A0),A1                | past the environment's zero long: envp
        MOVE.L  A1,-0x7496(A6)
        MOVEQ   #0,D2
L_1000b8:
        MOVE.L  -(A0),D7
        MOVEA.L D7,A1
        BEQ.S   L_1000ca
L_1000be:
        ADDA.L  A5,A1                   | the offset becomes a pointer
        CLR.B   -1(A1)                  | and ends the string below it
        MOVE.L  A1,(A0)
        ADDQ.L  #1,D2
        BRA.S   L_1000b8
L_1000ca:
        SUBQ.L  #1,D0
        BEQ.S   L_1000ae
L_1000ce:
        TST.L   D2
        BNE.S   L_1000e2
L_1000d2:
        TST.W   -2(A0)
        BEQ.S   L_1000e2
L_1000d8:
        CLR.B   -1(A0)
        MOVEA.L A0,A2
        ADDQ.L  #4,A0
        BRA.S   L_1000e8
L_1000e2:
        MOVE.L  A5,(A0)                 | the area's first string is an argument
        MOVEA.L A0,A2
        ADDQ.L  #1,D2
L_1000e8:
        ADDQ.L  #1,D2                   | the program name
        TST.L   (A4)
        BEQ.S   L_100106
L_1000ee:
        MOVEA.L (A4),A4                 | past the last environment string
L_1000f0:
        TST.B   (A4)+
        BNE.S   L_1000f0
L_1000f4:
        CMPA.L  A4,A2
        BLS.S   L_100116
L_1000f8:
        CMPI.B  #0xfc,(A4)+             | a name marker follows it
        BNE.S   L_100116
L_1000fe:
        ADDQ.L  #1,A4
        MOVEA.L (A4),A3
        ADDA.L  A5,A3
        BRA.S   L_10011a
L_100106:
        CMPI.B  #0xfc,2(A5)             | no environment: a marker at the area's start
        BNE.S   L_100116
L_10010e:
        MOVEA.L 4(A5),A3
        ADDA.L  A5,A3
        BRA.S   L_10011a
L_100116:
        ADDA.L  12(A3),A3               | the module's name
L_10011a:
        MOVE.L  A3,-(A0)                | argv[0]
        MOVE.L  A0,-(A7)                | argv
        CLR.B   -1(A0)
        MOVE.L  D2,-(A7)                | argc
L_100124:
        MOVEA.L #0x1c088,A0             | stream_init_standard
        JSR     0(PC,A0.L)
L_10012e:
        BCS.W   L_10024c
L_100132:
        BSR.S   L_100154                | cstart_set_stack_limits
L_100134:
        MOVE.L  (A7)+,D0                | argc
        MOVE.L  (A7)+,D1                | argv
        SUBA.L  A5,A5
        MOVE.L  -0x7496(A6),-(A7)       | envp
        MOVEA.L #0x8bf2,A0              | game_main
        JSR     0(PC,A0.L)
L_100148:
        MOVEQ   #0,D0
        MOVEA.L #0x1d534,A0             | program_exit
        JSR     0(PC,A0.L)

| cstart_set_stack_limits: the limit is the end of the module's variables;
| the mark starts at this stack pointer, then the check below lowers it by
| this block's own need.
L_100154:
        MOVEA.L A6,A0
        SUBA.L  #0x6432,A0
        MOVE.L  A0,-0x7ffc(A6)
        MOVE.L  A7,-0x8000(A6)
        MOVE.L  A7,-0x7ff8(A6)
        MOVE.L  #-252,D0

| stack_check: D0 = minus the bytes the caller needs below A7; gives the
| new stack bottom, or ends the process when it would pass the limit.
L_10016e:
        ADD.L   A7,D0
        CMP.L   -0x7ff8(A6),D0
        BCS.S   L_100178
L_100176:
        RTS
L_100178:
        CMP.L   -0x7ffc(A6),D0
        BCS.S   L_100184
L_10017e:
        MOVE.L  D0,-0x7ff8(A6)          | the new low-water mark
        RTS
L_100184:
        LEA     L_1001f6(PC),A0         | the overflow message
        BSR.S   L_10019a
L_10018a:
        MOVE.L  #0x101,-(A7)
        MOVEA.L #0x1d504,A0             | program_exit_immediate: the status is D0
        JSR     0(PC,A0.L)

| write_line_stderr: A0 = a line; D1's low word kept (and the flags with
| it: a failed write goes unnoticed).
L_10019a:
        MOVE.W  D1,-(A7)
        MOVEQ   #100,D1
        MOVEQ   #2,D0
L_1001a0:
        TRAP    #0
        .word   0x008c                  | I$WritLn
L_1001a4:
        MOVE.W  (A7)+,D1
        RTS

        .skip   20                      | unused up to the trap handler

| unlinked_trap_handler: links the module of trap 15 and runs the TRAP
| again; any other trap, or a failed link, is the error exit.
L_1001bc:
        MOVEM.L D0-D1/A0-A3,-(A7)
        MOVE.W  30(A7),D0               | the frame's vector offset
        SUBI.W  #0x80,D0
        ASR.W   #2,D0
        CMPI.W  #15,D0
        BNE.S   L_1001dc
L_1001d0:
        LEA     L_10023d(PC),A0         | the handler module's name
        MOVEQ   #0,D1
L_1001d6:
        TRAP    #0
        .word   0x0021                  | F$TLink
L_1001da:
        BCC.S   L_1001e8
L_1001dc:
        MOVEA.L #0x1d4c2,A1             | return_with_carry
        JSR     0(PC,A1.L)
L_1001e6:
        BCS.S   L_10024c
L_1001e8:
        MOVEM.L (A7)+,D0-D1/A0-A3
        SUBQ.L  #4,8(A7)                | back onto the TRAP
        RTS

        .skip   4
| Texts of the program module's data lie here (up to 0x10024c); they come
| from the disc with the module.
L_1001f6:
        .skip   26                      | the overflow message
L_100210:
        .skip   38                      | the error exit's first line
L_100236:
        .skip   7                       | the quote around the name
L_10023d:
        .skip   15                      | the trap handler module's name

| The error exit: A0 = a name, D1 = an error code. The second line is the
| quote, the name and the quote again, assembled at data+0x7CA; the process
| ends with the error code as its status.
L_10024c:
        MOVE.L  A0,-(A7)
        LEA     L_100210(PC),A0
        BSR.W   L_10019a
L_100256:
        MOVEA.L A6,A1
        SUBA.L  #0x7836,A1
        LEA     L_100236(PC),A0
        BSR.S   L_10028c
L_100264:
        MOVEA.L (A7)+,A0
        SUBQ.L  #1,A1
        BSR.S   L_10028c
L_10026a:
        SUBQ.L  #1,A1
        LEA     L_100236(PC),A0
        BSR.S   L_10028c
L_100272:
        MOVE.B  #0x0d,-1(A1)            | the last NUL becomes the line's end
        MOVEA.L A6,A0
        SUBA.L  #0x7836,A0
        BSR.W   L_10019a
L_100284:
        TRAP    #0                      | does not come back
        .word   0x0006                  | F$Exit

        .skip   4

| copy_c_string: (A0)+ to (A1)+ up to and including the NUL.
L_10028c:
        MOVE.B  (A0)+,(A1)+
        BNE.S   L_10028c
L_100290:
        RTS
