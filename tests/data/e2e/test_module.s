| A small OS-9 program module for the end-to-end runs: it writes lines to
| its console paths, reads a file of its disc and prints what it read, then
| either exits with EXIT_STATUS or, with LOOP set, sleeps a tick at a time
| until the run is ended from outside.
|
| Assembled at address 0 and position-independent: the kernel copies it to
| wherever the module goes.

    .ifndef EXIT_STATUS
    .equ EXIT_STATUS, 0
    .endif
    .ifndef LOOP
    .equ LOOP, 0
    .endif

    .equ F_Exit, 0x06
    .equ F_Sleep, 0x0A
    .equ I_Open, 0x84
    .equ I_Read, 0x89
    .equ I_WritLn, 0x8C
    .equ I_Close, 0x8F

    .equ DATA_SIZE, 0x400
    .equ STACK_SIZE, 0x400
    .equ BUFFER, 0x100 - 0x8000     | from A6, which points 0x8000 into the data area
    .equ BUFFER_SIZE, 0x80

    .include "os9_program.inc"

    .text
    os9_program_header

entry:
    moveq #1, %d0
    lea hello(%pc), %a0
    move.l #200, %d1
    os9 I_WritLn
    bcs.w failed
    moveq #2, %d0
    lea second(%pc), %a0
    move.l #200, %d1
    os9 I_WritLn
    bcs.w failed

    | Read the greeting file of the disc and print it.
    lea file_name(%pc), %a0
    moveq #1, %d0               | read
    os9 I_Open
    bcs.w failed
    move.l %d0, %d7
    lea BUFFER(%a6), %a0
    move.l #BUFFER_SIZE, %d1
    os9 I_Read
    bcs.w failed
    move.l %d7, %d0
    os9 I_Close
    moveq #1, %d0
    lea BUFFER(%a6), %a0
    move.l #BUFFER_SIZE, %d1
    os9 I_WritLn
    bcs.w failed

    .if LOOP
    moveq #1, %d0
    lea looping(%pc), %a0
    move.l #200, %d1
    os9 I_WritLn
forever:
    moveq #1, %d0               | one tick
    os9 F_Sleep
    bra.s forever
    .else
    moveq #EXIT_STATUS, %d1
    os9 F_Exit
    .endif

| A failed call ends the program with its error number as the status.
failed:
    os9 F_Exit

hello:
    .ascii "test module: hello from the console\r"
second:
    .ascii "test module: second line on the error path\r"
looping:
    .ascii "test module: waiting for the end of the run\r"
file_name:
    .asciz "/cd/greeting.txt"
    .even
    .long 0                     | CRC, not checked
module_end:
