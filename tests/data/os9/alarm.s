| A cyclic alarm every 1/10 s sends signal 0x55; the program sleeps until
| signalled, counts the deliveries in its intercept routine and, after the
| third, deletes the alarm and exits.
| Results: +0x00 alarm id, +0x04 deliveries of 0x55, +0x08 other signals.
        .text
        MODULE  main, main_name, main_entry, main_end
main_name:
        .asciz  "alarms"
        .even
main_entry:
        lea     intercept(%pc),%a0
        OS9     F_Icpt
        moveq   #2,%d1                  | cyclic
        move.w  #0x55,%d2
        moveq   #10,%d3                 | 10/100 s
        OS9     F_Alarm
        FAIL_ON_CARRY
        move.l  %d0,RESULTS+0x00
wait:
        moveq   #0,%d0
        OS9     F_Sleep
        cmpi.l  #3,RESULTS+0x04
        blt.s   wait
        move.l  RESULTS+0x00,%d0
        moveq   #0,%d1                  | delete
        OS9     F_Alarm
        moveq   #0,%d1
        OS9     F_Exit

intercept:
        cmpi.w  #0x55,%d1
        bne.s   other
        addq.l  #1,RESULTS+0x04
        OS9     F_RTE
other:
        addq.l  #1,RESULTS+0x08
        OS9     F_RTE
main_end:
