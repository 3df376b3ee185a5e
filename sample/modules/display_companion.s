| The display service's companion process, a stand-in for the one the
| game loads from its disc. The game forks it by name, with its argument
| vector, right after it has linked the trap handler and called the
| handler's function 0.
|
| It finds the service's shared record through the service event, whose
| value the trap handler set to the record's address, and then runs once
| per video field: it waits on the kernel's field event. At each field it
| ends (F$Exit 0, which the game's F$Wait at its exit collects) when the
| game has set the stop request (record +0 bit 6), and otherwise runs the
| game's per-field routine once if one is installed: it empties the slot
| (+24), then calls the routine with D1 = the argument (+28), D0 =
| FIELD_TAG, which the routine hands on as the tag of the calls it posts,
| and A6 = the game's data pointer (+40), as the game's routines expect.
| Without a field event or a service event it ends at once.

        .include "module.inc"
        .include "names.inc"

        .equ    FIELD_TAG, 0x00f10000
        .equ    STOP_BIT, 6
        .equ    FIELD_ROUTINE, 24
        .equ    FIELD_ARGUMENT, 28
        .equ    GAME_A6, 40
        .equ    RECORD, -0x8000         | static data: the record,
        .equ    FIELD_EVENT, -0x7ffc    | the field event's id

        MODULE_HEADER 0x0101, entry, 0x100, 0x2000

entry:
        lea     field_event_name(pc),a0
        moveq   #Ev_Link,d1
        OS9     F_Event
        bcs.s   quit
        move.l  d0,FIELD_EVENT(a6)
        lea     service_event_name(pc),a0
        moveq   #Ev_Link,d1
        OS9     F_Event
        bcs.s   quit
        moveq   #Ev_Read,d1
        OS9     F_Event
        bcs.s   quit
        move.l  d1,RECORD(a6)
field:
        move.l  FIELD_EVENT(a6),d0
        moveq   #1,d2
        moveq   #1,d3
        moveq   #Ev_Wait,d1
        OS9     F_Event
        bcs.s   quit
        movea.l RECORD(a6),a3
        btst    #STOP_BIT,(a3)
        bne.s   quit
        move.l  FIELD_ROUTINE(a3),d4
        beq.s   field
        clr.l   FIELD_ROUTINE(a3)
        movea.l d4,a0
        move.l  FIELD_ARGUMENT(a3),d1
        move.l  #FIELD_TAG,d0
        move.l  a6,-(a7)
        movea.l GAME_A6(a3),a6
        jsr     (a0)
        movea.l (a7)+,a6
        bra.s   field
quit:
        moveq   #0,d1
        OS9     F_Exit

field_event_name:
        field_event_text
service_event_name:
        service_event_text
module_name:
        companion_module_text
        .even
module_end:
