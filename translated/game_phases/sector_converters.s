| The sector sample converters: a sector of sound data from the pending
| effect (or the music block) merged in place into a sector that has just
| arrived, without decoding: 18 sound groups of 128 bytes, each 16 sound
| parameter bytes and 112 sample bytes. Sound unit u of a 4-bit group has
| its parameter at byte 4 + u and its samples in the low (even u) or high
| (odd u) nibbles, so taking the parameters of one parity and ORing the
| sample bytes brings in that parity's units; the rest of the destination
| is meant to be silent in them.

| merge_odd_sound_units: D0 = a merge block (+0 the source sector, +4 the destination
| sector). For each of the 18 sound groups the destination takes the
| source's sound parameters at the odd positions (those of the odd
| sound units) and ORs the source's 112 sample bytes into its own, group
| after group. No decoding, no calls; keeps every register, D0 included.
L_107f38:
        MOVEM.L D1-D2/A0-A2,-(A7)
        MOVEA.L D0,A0
        MOVEA.L (A0),A1                 | the source
        MOVEA.L 4(A0),A2                | the destination
        MOVE.L  #GROUPS,D1              | groups (a long immediate)
        MOVEQ   #0,D2
L_107f4c:
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 1
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 3
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 5
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 7
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 9
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 11
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 13
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 15
        MOVE.L  (A1)+,D2                | the samples, 28 longs
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        SUBQ.L  #1,D1
        BNE.W   L_107f4c
L_107ff2:
        MOVEM.L (A7)+,D1-D2/A0-A2
        RTS

| merge_even_sound_units: D0 = a merge block (+0 the source sector, +4 the destination
| sector). For each of the 18 sound groups the destination takes the
| source's sound parameters at the even positions (those of the even
| sound units) and ORs the source's 112 sample bytes into its own, group
| after group. No decoding, no calls; keeps every register, D0 included.
L_107ff8:
        MOVEM.L D1-D2/A0-A2,-(A7)
        MOVEA.L D0,A0
        MOVEA.L (A0),A1                 | the source
        MOVEA.L 4(A0),A2                | the destination
        MOVE.L  #GROUPS,D1              | groups (a long immediate)
        MOVEQ   #0,D2
L_10800c:
        MOVE.B  (A1)+,(A2)+             | parameter 0
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 2
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 4
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 6
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 8
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 10
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 12
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.B  (A1)+,(A2)+             | parameter 14
        ADDQ.W  #1,A1
        ADDQ.W  #1,A2
        MOVE.L  (A1)+,D2                | the samples, 28 longs
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        MOVE.L  (A1)+,D2
        OR.L    D2,(A2)+
        SUBQ.L  #1,D1
        BNE.W   L_10800c
L_1080b2:
        MOVEM.L (A7)+,D1-D2/A0-A2
        RTS

| Defined after its uses so that the count keeps its long immediate.
        .equ    GROUPS, 18
