| blit_runs_and_or, blit_runs_priority_and_or and blit_runs_copy_unrolled
| (see blit_copy_fill.s for the run-list format and the parameter block).
| Every entry is hooked. The block's first long is read with an explicit
| zero displacement and the row's step count loaded as a long immediate,
| written as words since the assembler would shorten both.

| blit_runs_and_or: each pixel long ANDed with the mask and ORed with the
| value; at the end the OR value is stored over the block's destination.
L_1179a4:
        MOVEM.L D2-D7/A0-A2,-(A7)
        MOVEA.L D0,A0
        .word   0x2268, 0x0000          | MOVEA.L 0(A0),A1: the run list
        ADDQ.L  #4,A1
        MOVEA.L 4(A0),A2                | destination
        MOVEQ   #0,D1
        MOVEQ   #0,D2
        MOVE.L  12(A0),D4               | AND mask
        MOVE.L  18(A0),D5               | OR value
L_1179c0:
        MOVE.L  (A1),D3
        BEQ.W   L_117ce0
L_1179c6:
        MOVE.W  (A1)+,D1
        ADDA.L  D1,A2
        MOVE.W  (A1)+,D2
        BEQ.S   L_1179c0
L_1179ce:
        .word   0x263c, 0x0000, 0x0060  | MOVE.L #96,D3
        SUB.L   D2,D3
        LSL.L   #3,D3                   | 8 bytes a step
        JMP     2(PC,D3.L)
L_1179dc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_1179e4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_1179ec:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_1179f4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_1179fc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a04:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a0c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a14:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a1c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a24:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a2c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a34:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a3c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a44:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a4c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a54:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a5c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a64:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a6c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a74:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a7c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a84:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a8c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a94:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117a9c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117aa4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117aac:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117ab4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117abc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117ac4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117acc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117ad4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117adc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117ae4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117aec:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117af4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117afc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b04:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b0c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b14:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b1c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b24:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b2c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b34:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b3c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b44:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b4c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b54:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b5c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b64:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b6c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b74:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b7c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b84:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b8c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b94:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117b9c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117ba4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117bac:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117bb4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117bbc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117bc4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117bcc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117bd4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117bdc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117be4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117bec:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117bf4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117bfc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c04:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c0c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c14:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c1c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c24:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c2c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c34:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c3c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c44:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c4c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c54:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c5c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c64:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c6c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c74:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c7c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c84:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c8c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c94:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117c9c:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117ca4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117cac:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117cb4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117cbc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117cc4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117ccc:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117cd4:
        MOVE.L  (A1)+,D6
        AND.L   D4,D6
        OR.L    D5,D6
        MOVE.L  D6,(A2)+
L_117cdc:
        BRA.W   L_1179c0
L_117ce0:
        MOVE.L  D5,4(A0)
        MOVEM.L (A7)+,D2-D7/A0-A2
        RTS

| blit_runs_priority_and_or: the priority test of blit_runs_priority; a
| visible long is drawn masked and merged, a hidden one left as it is.
L_117cea:
        MOVEM.L D2-D7/A0-A2,-(A7)
        MOVEA.L D0,A0
        .word   0x2268, 0x0000          | MOVEA.L 0(A0),A1: the run list
        ADDQ.L  #4,A1
        MOVEA.L 4(A0),A2                | destination
        MOVEQ   #0,D1
        MOVEQ   #0,D2
        MOVEA.L 8(A0),A3                | priority buffer
        MOVE.L  12(A0),D5               | AND mask
        MOVE.L  18(A0),D6               | OR value
        MOVE.B  16(A0),D4               | priority
L_117d0e:
        MOVE.L  (A1),D3
        BEQ.S   L_117d3e
L_117d12:
        MOVE.W  (A1)+,D1
        ADDA.L  D1,A2
        ADDA.L  D1,A3
        MOVE.W  (A1)+,D2
        BEQ.S   L_117d0e
L_117d1c:
        CMP.B   1(A3),D4
        BCC.S   L_117d32
L_117d22:
        CMP.B   3(A3),D4
        BCC.S   L_117d32
L_117d28:
        MOVE.L  (A1)+,D7
        AND.L   D5,D7
        OR.L    D6,D7
        MOVE.L  D7,(A2)+
        BRA.S   L_117d36
L_117d32:
        ADDQ.L  #4,A1
        ADDQ.L  #4,A2
L_117d36:
        ADDQ.L  #4,A3
        SUBQ.L  #1,D2
        BNE.S   L_117d1c
L_117d3c:
        BRA.S   L_117d0e
L_117d3e:
        MOVEM.L (A7)+,D2-D7/A0-A2
        RTS

| blit_runs_copy_unrolled: copies the pixel longs, one instruction a long.
L_117d44:
        MOVEM.L D2-D5/A0-A2,-(A7)
        MOVEA.L D0,A0
        .word   0x2268, 0x0000          | MOVEA.L 0(A0),A1: the run list
        ADDQ.L  #4,A1
        MOVEA.L 4(A0),A2                | destination
        MOVEQ   #0,D1
        MOVEQ   #0,D2
        MOVEQ   #0,D3
L_117d5a:
        MOVE.L  (A1),D3
        BEQ.W   L_117e3a
L_117d60:
        MOVE.W  (A1)+,D1
        ADDA.L  D1,A2
        MOVE.W  (A1)+,D2
        BEQ.S   L_117d5a
L_117d68:
        .word   0x263c, 0x0000, 0x0060  | MOVE.L #96,D3
        SUB.L   D2,D3
        LSL.L   #1,D3                   | 2 bytes a step
        JMP     2(PC,D3.L)
L_117d76:
        MOVE.L  (A1)+,(A2)+
L_117d78:
        MOVE.L  (A1)+,(A2)+
L_117d7a:
        MOVE.L  (A1)+,(A2)+
L_117d7c:
        MOVE.L  (A1)+,(A2)+
L_117d7e:
        MOVE.L  (A1)+,(A2)+
L_117d80:
        MOVE.L  (A1)+,(A2)+
L_117d82:
        MOVE.L  (A1)+,(A2)+
L_117d84:
        MOVE.L  (A1)+,(A2)+
L_117d86:
        MOVE.L  (A1)+,(A2)+
L_117d88:
        MOVE.L  (A1)+,(A2)+
L_117d8a:
        MOVE.L  (A1)+,(A2)+
L_117d8c:
        MOVE.L  (A1)+,(A2)+
L_117d8e:
        MOVE.L  (A1)+,(A2)+
L_117d90:
        MOVE.L  (A1)+,(A2)+
L_117d92:
        MOVE.L  (A1)+,(A2)+
L_117d94:
        MOVE.L  (A1)+,(A2)+
L_117d96:
        MOVE.L  (A1)+,(A2)+
L_117d98:
        MOVE.L  (A1)+,(A2)+
L_117d9a:
        MOVE.L  (A1)+,(A2)+
L_117d9c:
        MOVE.L  (A1)+,(A2)+
L_117d9e:
        MOVE.L  (A1)+,(A2)+
L_117da0:
        MOVE.L  (A1)+,(A2)+
L_117da2:
        MOVE.L  (A1)+,(A2)+
L_117da4:
        MOVE.L  (A1)+,(A2)+
L_117da6:
        MOVE.L  (A1)+,(A2)+
L_117da8:
        MOVE.L  (A1)+,(A2)+
L_117daa:
        MOVE.L  (A1)+,(A2)+
L_117dac:
        MOVE.L  (A1)+,(A2)+
L_117dae:
        MOVE.L  (A1)+,(A2)+
L_117db0:
        MOVE.L  (A1)+,(A2)+
L_117db2:
        MOVE.L  (A1)+,(A2)+
L_117db4:
        MOVE.L  (A1)+,(A2)+
L_117db6:
        MOVE.L  (A1)+,(A2)+
L_117db8:
        MOVE.L  (A1)+,(A2)+
L_117dba:
        MOVE.L  (A1)+,(A2)+
L_117dbc:
        MOVE.L  (A1)+,(A2)+
L_117dbe:
        MOVE.L  (A1)+,(A2)+
L_117dc0:
        MOVE.L  (A1)+,(A2)+
L_117dc2:
        MOVE.L  (A1)+,(A2)+
L_117dc4:
        MOVE.L  (A1)+,(A2)+
L_117dc6:
        MOVE.L  (A1)+,(A2)+
L_117dc8:
        MOVE.L  (A1)+,(A2)+
L_117dca:
        MOVE.L  (A1)+,(A2)+
L_117dcc:
        MOVE.L  (A1)+,(A2)+
L_117dce:
        MOVE.L  (A1)+,(A2)+
L_117dd0:
        MOVE.L  (A1)+,(A2)+
L_117dd2:
        MOVE.L  (A1)+,(A2)+
L_117dd4:
        MOVE.L  (A1)+,(A2)+
L_117dd6:
        MOVE.L  (A1)+,(A2)+
L_117dd8:
        MOVE.L  (A1)+,(A2)+
L_117dda:
        MOVE.L  (A1)+,(A2)+
L_117ddc:
        MOVE.L  (A1)+,(A2)+
L_117dde:
        MOVE.L  (A1)+,(A2)+
L_117de0:
        MOVE.L  (A1)+,(A2)+
L_117de2:
        MOVE.L  (A1)+,(A2)+
L_117de4:
        MOVE.L  (A1)+,(A2)+
L_117de6:
        MOVE.L  (A1)+,(A2)+
L_117de8:
        MOVE.L  (A1)+,(A2)+
L_117dea:
        MOVE.L  (A1)+,(A2)+
L_117dec:
        MOVE.L  (A1)+,(A2)+
L_117dee:
        MOVE.L  (A1)+,(A2)+
L_117df0:
        MOVE.L  (A1)+,(A2)+
L_117df2:
        MOVE.L  (A1)+,(A2)+
L_117df4:
        MOVE.L  (A1)+,(A2)+
L_117df6:
        MOVE.L  (A1)+,(A2)+
L_117df8:
        MOVE.L  (A1)+,(A2)+
L_117dfa:
        MOVE.L  (A1)+,(A2)+
L_117dfc:
        MOVE.L  (A1)+,(A2)+
L_117dfe:
        MOVE.L  (A1)+,(A2)+
L_117e00:
        MOVE.L  (A1)+,(A2)+
L_117e02:
        MOVE.L  (A1)+,(A2)+
L_117e04:
        MOVE.L  (A1)+,(A2)+
L_117e06:
        MOVE.L  (A1)+,(A2)+
L_117e08:
        MOVE.L  (A1)+,(A2)+
L_117e0a:
        MOVE.L  (A1)+,(A2)+
L_117e0c:
        MOVE.L  (A1)+,(A2)+
L_117e0e:
        MOVE.L  (A1)+,(A2)+
L_117e10:
        MOVE.L  (A1)+,(A2)+
L_117e12:
        MOVE.L  (A1)+,(A2)+
L_117e14:
        MOVE.L  (A1)+,(A2)+
L_117e16:
        MOVE.L  (A1)+,(A2)+
L_117e18:
        MOVE.L  (A1)+,(A2)+
L_117e1a:
        MOVE.L  (A1)+,(A2)+
L_117e1c:
        MOVE.L  (A1)+,(A2)+
L_117e1e:
        MOVE.L  (A1)+,(A2)+
L_117e20:
        MOVE.L  (A1)+,(A2)+
L_117e22:
        MOVE.L  (A1)+,(A2)+
L_117e24:
        MOVE.L  (A1)+,(A2)+
L_117e26:
        MOVE.L  (A1)+,(A2)+
L_117e28:
        MOVE.L  (A1)+,(A2)+
L_117e2a:
        MOVE.L  (A1)+,(A2)+
L_117e2c:
        MOVE.L  (A1)+,(A2)+
L_117e2e:
        MOVE.L  (A1)+,(A2)+
L_117e30:
        MOVE.L  (A1)+,(A2)+
L_117e32:
        MOVE.L  (A1)+,(A2)+
L_117e34:
        MOVE.L  (A1)+,(A2)+
L_117e36:
        BRA.W   L_117d5a
L_117e3a:
        MOVEM.L (A7)+,D2-D5/A0-A2
        RTS
