| Three waiters block on one event in turn (A, then B, then C), each with its
| own range; one Ev$Signl with the all-waiters bit then releases, in wait
| order, every waiter whose range holds the value as it rises by the wait
| increment after each release.
| Results: +0x00 event id, +0x04 value after the releases; each waiter writes
| the value it was released at into its slot (A +0x10, B +0x14, C +0x18).
        .text
        MODULE  main, main_name, main_entry, main_end
main_name:
        .asciz  "events"
        .even
main_entry:
        lea     gate_name(%pc),%a0
        moveq   #0,%d0                  | initial value
        moveq   #1,%d2                  | wait increment
        moveq   #1,%d3                  | signal increment
        moveq   #2,%d1                  | Ev$Creat
        OS9     F_Event
        FAIL_ON_CARRY
        move.l  %d0,RESULTS+0x00
        lea     waiter_a(%pc),%a1
        bsr.s   start_waiter
        lea     waiter_b(%pc),%a1
        bsr.s   start_waiter
        lea     waiter_c(%pc),%a1
        bsr.s   start_waiter

        move.l  RESULTS+0x00,%d0
        move.l  #0x8008,%d1             | Ev$Signl, all waiters
        OS9     F_Event
        FAIL_ON_CARRY
        moveq   #2,%d7
collect:
        OS9     F_Wait
        FAIL_ON_CARRY
        dbf     %d7,collect
        move.l  RESULTS+0x00,%d0
        moveq   #6,%d1                  | Ev$Read
        OS9     F_Event
        FAIL_ON_CARRY
        move.l  %d1,RESULTS+0x04
        moveq   #0,%d1
        OS9     F_Exit

| Forks a waiter with the parameters at A1 and sleeps while it starts waiting.
start_waiter:
        lea     waiter_name(%pc),%a0
        moveq   #0,%d0
        moveq   #0,%d1
        moveq   #12,%d2
        moveq   #0,%d3
        OS9     F_Fork
        FAIL_ON_CARRY
        moveq   #2,%d0                  | 2/100 s
        OS9     F_Sleep
        rts

gate_name:
        .asciz  "gate"
waiter_name:
        .asciz  "waiter"
        .even
| slot, minimum, maximum
waiter_a: .long RESULTS+0x10, 2, 5
waiter_b: .long RESULTS+0x14, 1, 1
waiter_c: .long RESULTS+0x18, 1, 3
main_end:

        MODULE  waiter, waiter_modname, waiter_entry, waiter_end
waiter_modname:
        .asciz  "waiter"
        .even
waiter_entry:
        movea.l %a5,%a2                 | the parameter copy
        lea     event_name(%pc),%a0
        moveq   #0,%d1                  | Ev$Link
        OS9     F_Event
        FAIL_ON_CARRY
        move.l  4(%a2),%d2
        move.l  8(%a2),%d3
        moveq   #4,%d1                  | Ev$Wait
        OS9     F_Event
        FAIL_ON_CARRY
        movea.l (%a2),%a3
        move.l  %d1,(%a3)
        moveq   #0,%d1
        OS9     F_Exit
event_name:
        .asciz  "GATE"
        .even
waiter_end:
