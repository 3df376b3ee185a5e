| The display service's end and the brackets around display writes. The
| service's shared record, TrapServiceState, is reached through the long at
| data+0x13AE: +0 flags (bit 7 the service redirects display writes, bit 6
| stop request), +2 the A1 that video_service_enter found, +6 the address of
| the service's path word. Hand-written library code: each routine keeps
| what it does not return.

| video_service_stop: links the service event by name, sets the stop
| request, wakes every process waiting on the event and waits for a child
| to end. The child's status (low word), 0 when there was no child (errno
| cleared), or -1 when the event does not exist. Keeps D1, D4, D5, A0.
L_11977e:
        MOVEM.L D1/D4-D5/A0,-(A7)
        CLR.L   -(A7)                   | the child's status
        LEA     L_1197e2(PC),A0         | the service event's name
        MOVE.L  A0,D0
        BSR.W   L_11d10c                | sys_ev_link
L_11978e:
        MOVE.L  D0,D4                   | the event
        MOVEQ   #-1,D5
        CMP.L   D5,D0
        BEQ.S   L_1197d0
L_119796:
        MOVEA.L -0x6c52(A6),A0          | TrapServiceState
        BSET    #6,(A0)                 | stop request
        MOVE.L  #0x8000,-(A7)           | every waiting process
        MOVEQ   #1,D1
        MOVE.L  D4,D0
        BSR.W   L_11d18e                | sys_ev_pulse
L_1197ac:
        ADDQ.L  #4,A7
        MOVE.L  A7,D0
        BSR.W   L_11d448                | sys_f_wait
L_1197b4:
        CMP.L   D5,D0
        BNE.S   L_1197c8
L_1197b8:
        CMPI.L  #226,-0x7ff4(A6)        | no child
        BNE.S   L_1197c8
L_1197c2:
        CLR.L   -0x7ff4(A6)
        CLR.L   (A7)
L_1197c8:
        MOVE.L  (A7)+,D0
L_1197ca:
        MOVEM.L (A7)+,D1/D4-D5/A0
        RTS
L_1197d0:
        ADDQ.L  #4,A7
        BRA.S   L_1197ca
| The service event's name (0x1197e2), from the disc with the module.

| video_service_enter: while the service redirects (TrapServiceState+0
| bit 7), keeps A1 at +2, points A1 at the service's path word and puts
| that word into D0's low word, so that the display-control binding called
| next goes to the service's path. Otherwise no register changes.
        .skip   32
L_1197f4:
        MOVE.L  A0,-(A7)
        MOVEA.L -0x6c52(A6),A0
        TST.B   (A0)
        BPL.S   L_119808
L_1197fe:
        MOVE.L  A1,2(A0)
        MOVEA.L 6(A0),A1
        MOVE.W  (A1),D0
L_119808:
        MOVEA.L (A7)+,A0
        RTS

| video_service_leave: A1 back from TrapServiceState+2, redirect or not.
        .skip   8
L_119814:
        MOVE.L  A0,-(A7)
        MOVEA.L -0x6c52(A6),A0
        MOVEA.L 2(A0),A1
        MOVEA.L (A7)+,A0
        RTS
