| The sample module's stand-in reporter. Every catalogued routine that no
| translated unit holds yet starts with a call of this routine (JSR abs.L,
| or BSR.W where the routine has only four bytes). It lies just past the
| module's translated code, so it runs on the interpreter in translated
| runs and with --interp alike.
|
| It finds the routine whose stand-in called it in the table that the
| module's builder places after it (longs {routine entry, message},
| ascending, ended by 0xFFFFFFFF), writes the message "stand-in reached:
| NAME (ENTRY)" on the error path and ends the run: F$Exit with status
| STANDIN_STATUS from the game's process. From another process (the
| display service's companion calling back into the game) it first sends
| signal 0 to the game's process, which ends the run with status 0.
| STANDIN_STATUS and standin_table are defined by the builder.

standin_reached:
        move.l  (a7),d2
        subq.l  #2,d2                   | an address inside the stand-in
        movea.l #standin_table,a1
        movea.l a1,a2
1:      cmp.l   (a1),d2
        bcs.s   2f                      | that routine starts above the stand-in
        movea.l a1,a2
        addq.l  #8,a1
        bra.s   1b
2:      movea.l 4(a2),a0                | its message
        moveq   #2,d0                   | the error path
        move.l  #200,d1
        trap    #0
        .word   0x8c                    | I$WritLn
        trap    #0
        .word   0x0c                    | F$ID
        cmpi.w  #1,d0
        beq.s   3f
        moveq   #1,d0                   | not the game's process: end the game's
        moveq   #0,d1
        trap    #0
        .word   0x08                    | F$Send
3:      moveq   #STANDIN_STATUS,d1
        trap    #0
        .word   0x06                    | F$Exit
