| Status-call wrappers: I$GetStt (0x8d) and I$SetStt (0x8e) with one
| status code each on the path in D0. D1.w takes the code (its upper word
| stays the second argument's), the call's argument goes in A0 or D2.
| Members without a TRAP of their own branch back to the TRAP of the first
| member of their group and share its ending; all end in the result tail
| (wrappers_result_tail.s): the result, or -1 with errno set from D1.
|
| Frame of every wrapper: LINK A5,#0; MOVEM.L D1/D2/A0,-(A7), restored by
| the tail from -12(A5).

L_11cbba:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0                   | option buffer
        MOVE.W  #0x00,D1                | SS_Opt
L_11cbc8:
        TRAP    #0                      | group TRAP: the kernel's D0 is the result
        .word   0x008d                  | I$GetStt
L_11cbcc:
        BRA.W   L_11d66e

L_11cbd0:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x01,D1                | SS_Ready
L_11cbdc:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11cbe0:
        BCS.W   L_11d670
L_11cbe4:
        MOVE.L  D1,D0                   | the kernel's D1
        BRA.W   L_11d66e

L_11cbea:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x06,D1                | SS_EOF
L_11cbf6:
        TRAP    #0
        .word   0x008d                  | I$GetStt
L_11cbfa:
        BCC.W   L_11d678                | not at the end: 0
L_11cbfe:
        CMP.W   #211,D1                 | end of file?
        BNE.W   L_11d670
L_11cc06:
        MOVEQ   #1,D0                   | at the end: 1, errno untouched
        BRA.W   L_11d66e

L_11cc0c:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0                   | buffer
        MOVE.L  8(A5),D2                | byte count
        MOVE.W  #0x0f,D1                | SS_FD
        BRA.S   L_11cbc8

L_11cc20:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0                   | name buffer
        MOVE.W  #0x0e,D1                | SS_DevNm
        BRA.S   L_11cbc8

L_11cc30:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x02,D1                | SS_Size
L_11cc3c:
        TRAP    #0                      | also the TRAP of sys_i_getstt_pos
        .word   0x008d                  | I$GetStt
L_11cc40:
        BCS.W   L_11d670
L_11cc44:
        MOVE.L  D2,D0                   | the kernel's D2
        BRA.W   L_11d66e

L_11cc4a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x05,D1                | SS_Pos
        BRA.S   L_11cc3c

L_11cc58:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0                   | option buffer
        MOVE.W  #0x00,D1                | SS_Opt
L_11cc66:
        TRAP    #0                      | group TRAP: the kernel's D0 is the result
        .word   0x008e                  | I$SetStt
L_11cc6a:
        BRA.W   L_11d66e

L_11cc6e:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x03,D1                | SS_Reset
        BRA.S   L_11cc66

L_11cc7c:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D1,D2                   | new size
        MOVE.W  #0x02,D1                | SS_Size
        BRA.S   L_11cc66

L_11cc8c:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEA.L D1,A0                   | buffer
        MOVE.W  #0x0f,D1                | SS_FD
        BRA.S   L_11cc66

L_11cc9c:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D1,D2
        MOVE.W  #0x10,D1                | SS_Ticks
        BRA.S   L_11cc66

L_11ccac:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D1,D2
        MOVE.W  #0x11,D1                | SS_Lock
        BRA.S   L_11cc66

L_11ccbc:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D1,D2                   | signal
        MOVE.W  #0x1a,D1                | SS_SSig
L_11ccca:
        BRA.S   L_11cc66                | the later members come through here

L_11cccc:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x1b,D1                | SS_Relea
        BRA.S   L_11ccca

L_11ccda:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVEM.L D3/D4/A1,-(A7)          | below the frame
        MOVE.L  D1,D2
        MOVEQ   #0x04,D1                | SS_WTrk, the whole register
        MOVEM.L 8(A5),D3/D4/A0/A1       | third to sixth arguments
L_11ccf0:
        TRAP    #0
        .word   0x008e                  | I$SetStt
L_11ccf4:
        MOVEM.L (A7)+,D3/D4/A1
        BRA.W   L_11d66e

L_11ccfc:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.L  D1,D2                   | attributes
        MOVE.W  #0x1c,D1                | SS_Attr
        BRA.S   L_11ccca

L_11cd0c:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x24,D1                | SS_EnRTS
        BRA.S   L_11ccca

L_11cd1a:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  #0x25,D1                | SS_DsRTS
        BRA.S   L_11ccca

L_11cd28:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  D1,D2                   | signal in the low word
        MOVE.W  #0x26,D1                | SS_DCOn
        BRA.S   L_11ccca

L_11cd38:
        LINK    A5,#0
        MOVEM.L D1/D2/A0,-(A7)
        MOVE.W  D1,D2
        MOVE.W  #0x27,D1                | SS_DCOff
        BRA.S   L_11ccca
