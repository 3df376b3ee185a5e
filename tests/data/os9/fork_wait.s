| A parent forks two children and collects them with F$Wait: the first at the
| parent's priority, so the parent's F$Wait blocks until it exits; the second
| at a higher priority, so it runs and exits before the parent waits.
| Results: +0x00 first child's pid, +0x04 step after the fork, +0x08/+0x0c
| pid and status from F$Wait, +0x10 step; +0x14..+0x24 the same for the
| second child; +0x28 carry and +0x2a D1.w of a third F$Wait. Each child
| writes its pid and step at the slot passed as its parameter.
        .text
        MODULE  parent, parent_name, parent_entry, parent_end
parent_name:
        .asciz  "forkwait"
        .even
parent_entry:
        lea     child_name(%pc),%a0
        moveq   #0,%d0                  | the caller's priority
        moveq   #0,%d1
        moveq   #4,%d2
        lea     slot_a(%pc),%a1
        moveq   #0,%d3
        OS9     F_Fork
        FAIL_ON_CARRY
        move.l  %d0,RESULTS+0x00
        STEP    RESULTS+0x04
        OS9     F_Wait
        FAIL_ON_CARRY
        move.l  %d0,RESULTS+0x08
        move.l  %d1,RESULTS+0x0c
        STEP    RESULTS+0x10

        lea     child_name(%pc),%a0
        move.w  #200,%d0
        moveq   #0,%d1
        moveq   #4,%d2
        lea     slot_b(%pc),%a1
        moveq   #0,%d3
        OS9     F_Fork
        FAIL_ON_CARRY
        move.l  %d0,RESULTS+0x14
        STEP    RESULTS+0x18
        OS9     F_Wait
        FAIL_ON_CARRY
        move.l  %d0,RESULTS+0x1c
        move.l  %d1,RESULTS+0x20
        STEP    RESULTS+0x24

        OS9     F_Wait                  | no children left
        scs     RESULTS+0x28
        move.w  %d1,RESULTS+0x2a
        moveq   #0,%d1
        OS9     F_Exit
child_name:
        .asciz  "child"
        .even
slot_a: .long   RESULTS+0x40
slot_b: .long   RESULTS+0x50
parent_end:

        MODULE  child, child_modname, child_entry, child_end
child_modname:
        .asciz  "child"
        .even
child_entry:
        movea.l (%a5),%a2               | the parameter copy: its result slot
        OS9     F_ID
        move.l  %d0,(%a2)
        STEP    4(%a2)
        move.w  #0x100,%d1              | status 0x100 + pid
        add.w   %d0,%d1
        OS9     F_Exit
child_end:
