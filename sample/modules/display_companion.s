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
|
| Before the field routine it starts the actions of the pointer boxes: when
| button 1 goes down (read with PT_Coord on the game's video path) while a
| screen handles the pointer (the input object's +26 is set), it walks the
| input object's chain of box records (+22, then each record's +18) for the
| first button record (its descriptor +26 the default one, data+0x1238)
| that the screen offers (bit 15 of its word +0) and whose rectangle holds
| the pointer (x from +6 up to +10, y from +8 up to +12, ends excluded),
| and posts the game's button_run_action for it with POINTER_TAG and its
| own event record: +0 slot 1, +22 the button. The button's action slots
| say what follows. The walk stops after MAX_BOXES records, so that a
| chain that loops cannot hold the field up.

        .include "module.inc"
        .include "names.inc"

        .equ    FIELD_TAG, 0x00f10000
        .equ    STOP_BIT, 6
        .equ    FIELD_ROUTINE, 24
        .equ    FIELD_ARGUMENT, 28
        .equ    GAME_A6, 40
        .equ    POINTER_TAG, 0x00f20000
        .equ    POINTER_CODE, 0x59
        .equ    FIRST_SLOT, 1
        .equ    MAX_BOXES, 64
        .equ    GAME_STATE, -0x7fd8     | the game's data: its GameState's address,
        .equ    BOX_DESCRIPTOR, -0x6dc8 | the button records' default descriptor
        .equ    INPUT_OBJECT, 6780      | GameState: the pointer's input object
        .equ    VIDEO_PATH, 8           | GameState: the video path
        .equ    post_deferred_call, 0x11a7bc
        .equ    button_run_action, 0x116460
        .equ    RECORD, -0x8000         | static data: the record,
        .equ    FIELD_EVENT, -0x7ffc    | the field event's id,
        .equ    LAST_BUTTON, -0x7ff8    | button 1 at the last field,
        .equ    EVENT, -0x7ff0          | the event record of a box's action (26 bytes)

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
        bsr.s   pointer_boxes
        movea.l RECORD(a6),a3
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

| A3 = the service's record.
pointer_boxes:
        movea.l GAME_A6(a3),a4
        move.l  GAME_STATE(a4),d0
        beq.s   boxes_done
        movea.l d0,a2
        move.l  VIDEO_PATH(a2),d0
        moveq   #POINTER_CODE,d1
        moveq   #0,d2
        OS9     I_GetStt
        bcs.s   boxes_done
        andi.w  #1,d0
        move.w  LAST_BUTTON(a6),d4
        move.w  d0,LAST_BUTTON(a6)
        beq.s   boxes_done
        tst.w   d4
        bne.s   boxes_done              | held since an earlier field
        move.l  INPUT_OBJECT(a2),d0
        beq.s   boxes_done
        movea.l d0,a1
        tst.l   26(a1)
        beq.s   boxes_done              | no screen handles the pointer
        move.w  d1,d5                   | y
        swap    d1                      | x
        lea     BOX_DESCRIPTOR(a4),a1
        move.l  a1,d3
        movea.l d0,a1
        movea.l 22(a1),a0
        moveq   #MAX_BOXES-1,d2
box_next:
        move.l  a0,d0
        beq.s   boxes_done
        cmp.l   26(a0),d3
        bne.s   box_skip
        tst.w   (a0)
        bpl.s   box_skip
        cmp.w   6(a0),d1
        blt.s   box_skip
        cmp.w   10(a0),d1
        bge.s   box_skip
        cmp.w   8(a0),d5
        blt.s   box_skip
        cmp.w   12(a0),d5
        blt.s   box_hit
box_skip:
        movea.l 18(a0),a0
        dbra    d2,box_next
boxes_done:
        rts
box_hit:
        lea     EVENT(a6),a1
        moveq   #FIRST_SLOT,d0
        move.l  d0,(a1)
        move.l  a0,22(a1)
        move.l  a6,-(a7)
        move.l  a1,-(a7)                | the stacked argument: the event
        move.l  #POINTER_TAG,d0
        move.l  #button_run_action,d1
        movea.l a4,a6
        jsr     post_deferred_call
        addq.l  #4,a7
        movea.l (a7)+,a6
        rts

field_event_name:
        field_event_text
service_event_name:
        service_event_text
module_name:
        companion_module_text
        .even
module_end:
