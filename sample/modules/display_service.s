| The display service's trap handler module, a stand-in for the one the
| game loads from its disc. The game links it as user trap 5 (F$TLink of
| the name the module's literal gives) and calls two functions:
|
| - Function 0, from the service's start: D0 = A1 = the service's shared
|   record, A0 = the game's routine that releases an LCT column, D1 = -1.
|   The handler keeps the record's address in its static data, points the
|   record's +6 at the service's path word (the record's +38), keeps the
|   caller's A6 (the game's data pointer, which the companion hands to the
|   game's routines) at +40 and the column routine at +44, and creates the
|   service event with the record's address as its value: the companion,
|   which the game forks next, finds the record through it.
| - Function 8: D0 = the game's PointerObject, announced to the service.
|   The object's path (+8) becomes the service's path word.
|
| - Functions 2 and 3, which the game itself never calls, let a test play
|   the part of a service that takes the display over: function 2 points
|   the path word at D1.w and sets the record's redirect bit (+0 bit 7), so
|   the game's bracketed display writes go to that path; function 3 clears
|   the bit, and they go to the game's own path again.
|
| Any other function fails with E$UnkSvc. Registers are kept; the carry is clear on success and set with
| the error in D1 on failure.
|
| At entry the kernel's trap frame is at A7: the caller's A6, the function
| word, the vector word and the return address; A6 is the handler's static
| data + 0x8000.

        .include "module.inc"
        .include "names.inc"

        .equ    PATH_WORD, 38
        .equ    GAME_A6, 40
        .equ    COLUMN_ROUTINE, 44
        .equ    SAVED, 24               | D0-D3/A0-A1 below the trap frame

        MODULE_HEADER 0x0b01, entry, 0x100, 0x100

entry:
        movem.l d0-d3/a0-a1,-(a7)
        move.w  SAVED+4(a7),d2          | the function
        beq.s   function_0
        cmpi.w  #8,d2
        beq.s   function_8
        cmpi.w  #2,d2
        beq.s   redirect_on
        cmpi.w  #3,d2
        beq.s   redirect_off
        move.l  #E_UnkSvc,4(a7)
        bra.w   failed

function_0:
        movea.l d0,a1                   | the record
        move.l  a1,-0x8000(a6)
        lea     PATH_WORD(a1),a0
        move.l  a0,6(a1)
        clr.w   (a0)
        move.l  SAVED(a7),GAME_A6(a1)   | the caller's A6
        move.l  16(a7),COLUMN_ROUTINE(a1)  | the caller's A0
        move.l  a1,d0                   | the event's value: the record
        lea     event_name(pc),a0
        moveq   #0,d2
        moveq   #0,d3
        moveq   #Ev_Creat,d1
        OS9     F_Event
        bcc.s   done
        lea     event_name(pc),a0       | it exists: link it and set the value
        moveq   #Ev_Link,d1
        OS9     F_Event
        bcs.s   error
        move.l  -0x8000(a6),d2
        moveq   #Ev_Set,d1
        OS9     F_Event
        bcs.s   error
        bra.s   done

function_8:
        move.l  -0x8000(a6),d2          | the record; none before function 0
        beq.s   done
        movea.l d2,a1
        movea.l d0,a0                   | the object
        move.w  8(a0),PATH_WORD(a1)
        bra.s   done
redirect_on:
        move.l  -0x8000(a6),d2          | the record; none before function 0
        beq.s   done
        movea.l d2,a1
        move.w  d1,PATH_WORD(a1)
        bset    #7,(a1)
        bra.s   done
redirect_off:
        move.l  -0x8000(a6),d2
        beq.s   done
        movea.l d2,a1
        bclr    #7,(a1)
done:
        movem.l (a7)+,d0-d3/a0-a1
        andi.b  #0xfe,ccr
        bra.s   leave
error:
        move.l  d1,4(a7)                | the caller gets the error in D1
failed:
        movem.l (a7)+,d0-d3/a0-a1
        ori.b   #1,ccr
leave:
        movea.l (a7)+,a6                | MOVEA and ADDQ to An keep the carry
        addq.l  #4,a7
        rts

event_name:
        service_event_text
module_name:
        service_module_text
        .even
module_end:
