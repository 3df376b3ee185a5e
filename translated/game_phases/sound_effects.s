| The sound layer's own routines: one audio path and two sound maps. Sound
| map 1 loops the five-sector stream ring or plays one sound of a table;
| sound map 2 loops seven sectors of the scene's music block. A sound
| effect only becomes the pending effect (its next sector's address and
| the sectors left), which the music stream merges into the sectors it
| delivers. GameState is the long at data+0x28; the sound state lies at
| GameState+4848..+6994. A sector of sound data is 2304 bytes, 18 sound
| groups of 128.

| set_attenuation_level: D0 = the source Actor, D1 = the base value. The
| distance d = 192 - (x + width / 2), 16 bits: to the right of 192 it is
| |d| / 8 in bits 0-7, to the left d / 8 in bits 8-15 (neither held to its
| byte), ORed with the base and set with SC_Atten. D1 leaves holding that
| value; keeps the other registers but D0.
L_107684:
        LINK    A5,#0
        MOVEM.L D0-D3/A0-A1,-(A7)
        MOVEA.L -24(A5),A0              | the actor
        MOVEA.L (A0),A1                 | its type
        MOVE.W  2(A1),D0                | width
        ASR.W   #1,D0
        ADD.W   44(A0),D0               | the centre: x + width / 2
        MOVE.W  #192,D3
        SUB.W   D0,D3                   | d
        MOVEQ   #0,D2                   | v
        TST.W   D3
        BGE.W   L_1076bc
L_1076aa:
        MOVE.W  D3,D0
        EXT.L   D0
        JSR     JT_int_abs(A6)
L_1076b2:
        MOVEQ   #3,D2
        ASR.L   D2,D0
        MOVE.L  D0,D2                   | right of the centre: bits 0-7
        BRA.W   L_1076cc
L_1076bc:
        TST.W   D3
        BLE.S   L_1076cc
L_1076c0:
        MOVEQ   #3,D0
        MOVE.W  D3,D2
        EXT.L   D2
        ASR.L   D0,D2
        MOVEQ   #8,D0
        LSL.L   D0,D2                   | left of it: bits 8-15
L_1076cc:
        MOVE.L  -20(A5),D1
        OR.L    D2,D1                   | with the base
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0             | the audio path
        JSR     JT_drv_sc_atten(A6)
L_1076de:
        MOVEM.L -16(A5),D2-D3/A0-A1
        UNLK    A5
        RTS

| find_effect_table: the global effect table, the resource tree's entry
| named at 0x107f30 (0 when it is absent), kept at GameState+6938 and
| returned in D0. Keeps the registers but D0 and D1.
L_1076e8:
        LINK    A5,#0
        MOVEM.L A0,-(A7)
        LEA     L_107f30(PC),A0         | the table's name
        MOVE.L  A0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  4868(A0),D0             | the scene's resource tree
        JSR     JT_get_entry_named(A6)
L_107702:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6938(A0)
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| set_sound_map_coding: D0 = a SoundMapDescriptor, D1 = the selector. 2
| makes the coding byte (+30) mono, 37.8 kHz, 4-bit; 5 makes it 0x45
| (stereo, 18.9 kHz, 4-bit); bit 6 alone survives either; any other value
| leaves it. Keeps the registers but D0.
L_107714:
        LINK    A5,#0
        MOVEM.L D0-D1/A0,-(A7)
        MOVEA.L D0,A0
        MOVEQ   #2,D0
        CMP.L   D0,D1
        BNE.S   L_10772e
L_107724:
        ANDI.B  #0x40,30(A0)
        BRA.W   L_107746
L_10772e:
        MOVEQ   #5,D0
        CMP.L   D0,D1
        BNE.W   L_107746
L_107736:
        MOVE.B  30(A0),D0
        ANDI.B  #0x40,D0
        ORI.B   #0x45,D0
        MOVE.B  D0,30(A0)
L_107746:
        MOVEM.L -4(A5),A0
        UNLK    A5
        RTS

| play_sound_map_entry: D0 = the entry index, D1 = the sounds' base
| address; stacked: the sound table (6-byte entries: u32 offset, u16
| length in sectors), the coding selector. Points sound map 1's descriptor
| at the sound (n sectors: n x 18 groups, n x 2304 bytes), loops it once
| over all its groups, sets its coding and starts it. Keeps the registers
| but D0 and D1.
L_107750:
        LINK    A5,#0
        MOVEM.L D0-D2/A0-A2,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6946(A0),A1             | sound map 1's descriptor
        MOVEQ   #0,D2
        MOVE.L  -24(A5),D0
        MOVEQ   #6,D1
        JSR     JT_mul32(A6)
L_10776c:
        MOVEA.L 8(A5),A2
        ADDA.L  D0,A2                   | the entry
        MOVE.W  4(A2),D2                | n
        MOVE.L  -20(A5),D0
        ADD.L   (A2),D0
        MOVE.L  D0,10(A1)               | the sound
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6946(A0),A1
        MOVE.L  D2,D0
        MULU.W  #18,D0
        MOVE.W  D0,26(A1)               | its groups
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6946(A0),A1
        MOVE.L  D2,D0
        MOVEQ   #11,D1
        LSL.L   D1,D0
        MOVE.L  D2,D1
        LSL.L   #8,D1
        ADD.L   D1,D0                   | n x 2304
        MOVE.L  D0,14(A1)               | its bytes
        PEA     1.W                     | once
        MOVEQ   #0,D0
        MOVE.W  26(A1),D0
        SUBQ.L  #1,D0
        MOVE.L  D0,-(A7)                | to the last group
        CLR.L   -(A7)                   | from the first
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6930(A0),D1             | sound map 1
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sd_loop(A6)
L_1077ca:
        MOVE.L  12(A5),D1               | the selector
        MOVE.L  A1,D0
        JSR     L_107714.L              | set_sound_map_coding
L_1077d6:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     6922(A0)                | sound map 1's status block
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6930(A0),D1
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sm_out(A6)
L_1077f2:
        ADDQ.L  #4,A7
        MOVEM.L -16(A5),D2/A0-A2
        UNLK    A5
        RTS

| play_sound_effect: D0 = the table (0 the global one, else the scene's),
| D1 = the effect's index; stacked: the source Actor or 0. Nothing while a
| music change plays, nor for a global effect while one is pending (a
| scene effect replaces it). Sets the attenuation (positional for an
| actor, else none), then records the effect's first sector and its length
| as the pending effect, the address before the length. D0 = that address.
| Keeps the registers but D0 and D1.
L_1077fe:
        LINK    A5,#0
        MOVEM.L D0-D3/A0-A1,-(A7)
        MOVE.L  D0,D2                   | the table
        MOVE.L  D1,D3                   | the index
        MOVEA.L 8(A5),A1                | the actor
        MOVEA.L -0x7fd8(A6),A0
        TST.W   6984(A0)                | a music change plays
        BNE.W   L_107896
L_10781a:
        TST.L   D2
        BNE.S   L_107828
L_10781e:
        MOVEA.L -0x7fd8(A6),A0
        TST.L   6978(A0)                | an effect is pending
        BNE.S   L_107896
L_107828:
        MOVE.L  A1,D0
        BEQ.S   L_107836
L_10782c:
        MOVEQ   #0,D1
        MOVE.L  A1,D0
        BSR.W   L_107684                | set_attenuation_level
L_107834:
        BRA.S   L_107844
L_107836:
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D1
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sc_atten(A6)
L_107844:
        TST.L   D2
        BNE.S   L_107864
L_107848:
        MOVE.L  D3,D0
        MOVEQ   #6,D1
        JSR     JT_mul32(A6)
L_107850:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6938(A0),D1
        ADD.L   D0,D1
        MOVEA.L D1,A1                   | the global table's entry
        MOVE.L  6954(A0),D0
        ADD.L   (A1),D0                 | in the global bank
        BRA.S   L_107880
L_107864:
        MOVE.L  D3,D0
        MOVEQ   #6,D1
        JSR     JT_mul32(A6)
L_10786c:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6942(A0),D1
        ADD.L   D0,D1
        MOVEA.L D1,A1                   | the scene table's entry
        MOVE.L  6958(A0),D0
        ADDQ.L  #8,D0
        ADD.L   (A1),D0                 | in the scene bank, 8 bytes in
L_107880:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  D0,6978(A0)             | the pending effect
        MOVEQ   #0,D1
        MOVE.B  5(A1),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.B  D1,6982(A0)             | its sectors
L_107896:
        MOVEM.L -16(A5),D2-D3/A0-A1
        UNLK    A5
        RTS

| start_stream_sound_map: a play entry's routine (its arguments unused).
| Sound map 1 loops the stream ring, five sectors (90 groups), 10000
| times. Keeps the registers but D0 and D1.
L_1078a0:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6946(A0),A1
        MOVE.L  6970(A0),10(A1)         | the stream ring
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6946(A0),A1
        MOVE.W  #90,26(A1)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6946(A0),A1
        MOVE.L  #11520,14(A1)
        PEA     10000.W
        PEA     89.W
        CLR.L   -(A7)
        MOVE.L  6930(A0),D1
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sd_loop(A6)
L_1078ea:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     6922(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6930(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sm_out(A6)
L_10790a:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS

| start_music_map: no arguments. Sound map 2 holds the music block's eight
| sectors (144 groups, from the block's +8) and loops the first seven
| (groups 0-125) 10000 times. Keeps the registers but D0 and D1.
L_107916:
        LINK    A5,#0
        MOVEM.L D0-D1/A0-A1,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6950(A0),A1             | sound map 2's descriptor
        MOVE.L  6974(A0),D0
        ADDQ.L  #8,D0
        MOVE.L  D0,10(A1)
        MOVE.W  #144,26(A1)
        MOVEA.L -0x7fd8(A6),A0
        MOVEA.L 6950(A0),A1
        MOVE.L  #18432,14(A1)
        PEA     10000.W
        PEA     125.W
        CLR.L   -(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6934(A0),D1             | sound map 2
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sd_loop(A6)
L_107960:
        LEA     12(A7),A7
        MOVEA.L -0x7fd8(A6),A0
        PEA     6926(A0)
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6934(A0),D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  6914(A0),D0
        JSR     JT_drv_sm_out(A6)
L_107980:
        ADDQ.L  #4,A7
        MOVEM.L -8(A5),A0-A1
        UNLK    A5
        RTS
