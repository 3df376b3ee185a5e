| Two signals sent back to back by a higher-priority process while the main
| program is ready: both wait in its queue until its next delivery point
| (F$Sleep), then the first is delivered, and the second right after the
| intercept routine's F$RTE, before the interrupted code runs on.
| Results: +0x00 A7 and +0x04 A6 of the main program when F$Icpt ran, +0x08
| the intercept A6, +0x0c step after the fork, +0x10 step after F$Sleep,
| +0x14 D0, +0x18 D1, +0x1c A6 after F$Sleep, +0x20 its carry; from +0x40,
| per delivery: signal, A7, A6, step.
        .text
        MODULE  main, main_name, main_entry, main_end
main_name:
        .asciz  "signals"
        .even
main_entry:
        move.l  #RESULTS+0x40,RESULTS+0x3c
        move.l  %a6,-(%a7)
        movea.l #0x00155500,%a6         | the A6 the intercept routine gets
        move.l  %a6,RESULTS+0x08
        lea     intercept(%pc),%a0
        OS9     F_Icpt
        movea.l (%a7)+,%a6
        move.l  %a7,RESULTS+0x00
        move.l  %a6,RESULTS+0x04

        lea     sender_name(%pc),%a0
        move.w  #200,%d0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        OS9     F_Fork
        FAIL_ON_CARRY
        STEP    RESULTS+0x0c
        move.l  #0x12345678,%d1
        moveq   #0,%d0                  | sleep until a signal
        OS9     F_Sleep
        scs     RESULTS+0x20
        move.l  %d0,RESULTS+0x14
        move.l  %d1,RESULTS+0x18
        move.l  %a6,RESULTS+0x1c
        STEP    RESULTS+0x10
        moveq   #0,%d1
        OS9     F_Exit

intercept:
        movea.l RESULTS+0x3c,%a0
        move.l  %d1,(%a0)+
        move.l  %a7,(%a0)+
        move.l  %a6,(%a0)+
        addq.l  #1,STEPS
        move.l  STEPS,(%a0)+
        move.l  %a0,RESULTS+0x3c
        OS9     F_RTE
sender_name:
        .asciz  "sender"
        .even
main_end:

        MODULE  sender, sender_modname, sender_entry, sender_end
sender_modname:
        .asciz  "sender"
        .even
sender_entry:
        moveq   #1,%d0
        move.w  #100,%d1
        OS9     F_Send
        moveq   #1,%d0
        move.w  #101,%d1
        OS9     F_Send
        moveq   #0,%d1
        OS9     F_Exit
sender_end:
