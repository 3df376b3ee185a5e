| The driver subroutine module, a stand-in for the one the game installs
| on its video path (set-status 0x5A with the name the module's literal
| gives). The kernel finds it only among registered modules, so it follows
| the main module in the file cdi_marrowdeep.
|
| The kernel runs the init routine once at the installation and the
| set-status routine for functions 0x4200-0x4213 of the video and pointer
| paths, with A5 pointing at the caller's registers (D0-D7, then A0-A7).
| This one answers:
| - 0x4212 (the module's identity): the caller's D0 gets driver_id in its
|   upper word, the value the game's data expects;
| - 0x4208 (at the display set-up) and 0x4206 (at each swap of the
|   double-buffered display sets), after the display library stored the
|   current sets' FCT ids in the pointer object, the caller's A0, at +2
|   and +4: those FCTs made the running ones of planes A and B (display
|   control function 14 on the path), so that the display shows the sets
|   the game now takes as current, from the set-up on and after every
|   swap, as on its own disc;
| - 0x4200, 0x4202, 0x420E and 0x4210: success, nothing changed;
| - any other function: E$UnkSvc.
| A carry clear return is success; with the carry set, D1 is the error.

        .include "module.inc"
        .include "names.inc"

        MODULE_HEADER 0x0201, entry, 0, 0

entry:
        .word   init - entry, setstat - entry

init:
        rts

setstat:
        move.w  10(a5),d0               | the caller's D2: the function
        cmpi.w  #0x4212,d0
        beq.s   identify
        cmpi.w  #0x4208,d0
        beq.s   show_sets
        cmpi.w  #0x4206,d0
        beq.s   show_sets
        lea     answered(pc),a0
1:      move.w  (a0)+,d1
        beq.s   unknown
        cmp.w   d1,d0
        bne.s   1b
        moveq   #0,d1                   | success: carry clear
        rts
identify:
        move.w  #driver_id,(a5)         | the caller's D0, upper word
        moveq   #0,d1
        rts
show_sets:
        movea.l 0x20(a5),a0             | the caller's A0: the pointer object
        move.w  2(a0),d3
        move.w  4(a0),d4
        moveq   #14,d2
        moveq   #0,d0
        move.w  2(a5),d0                | the caller's D0: its path
        moveq   #0x56,d1
        OS9     0x8e                    | I$SetStt
        moveq   #0,d1
        rts
unknown:
        move.w  #E_UnkSvc,d1
        ori.b   #1,ccr
        rts

answered:
        .word   0x4200, 0x4202, 0x420e, 0x4210, 0

module_name:
        driver_module_text
        .even
module_end:
