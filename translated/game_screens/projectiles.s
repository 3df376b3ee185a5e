| The shots that some scene actors fire: eight projectile slots (54-byte
| actor records at GameState+8536), each shot's list object in the scene's
| object list, its speed aimed at the player or taken from the shooter's
| facing. GameState is the long at data+0x28. None of these touches A1,
| D2 or D3; all keep every register but D0 and D1.

| aim_speed_at_actor: D0 = the moving Actor M, D1 = the target Actor T.
| Aims M's speed (x +50, y +42) from its centre at T's: about 72 units
| along the line between the centres, split by 16 x the smaller difference
| over the larger (72 - q along the larger, 3q + 8 along the smaller), or 64
| straight along an axis. Equal centres change nothing. The differences
| are x16; the divisor is the larger difference / 16, as the compiler
| divides (rounding a negative one towards zero, which never arises).
| Keeps every register but D0 and D1.
L_105a9e:
        LINK    A5,#-16                 | -2 mainly vertical, -8 a swap
        MOVEM.L D0-D1/D4-D7/A0/A2,-(A7)
        MOVEA.L D0,A2                   | M
        MOVE.W  44(A2),D0
        EXT.L   D0
        MOVEA.L (A2),A0                 | its type
        MOVE.W  2(A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.W  D0,-10(A5)              | M's centre x
        MOVEA.L -48(A5),A2
        MOVE.W  46(A2),D0
        EXT.L   D0
        MOVEA.L (A2),A0
        EXT.L   D0
        MOVE.W  (A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.W  D0,-12(A5)              | and y
        MOVEA.L -44(A5),A0              | T
        MOVE.W  44(A0),D0
        EXT.L   D0
        MOVEA.L (A0),A0                 | its type
        MOVE.W  2(A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.W  D0,-14(A5)              | T's centre x
        MOVEA.L -44(A5),A0
        MOVE.W  46(A0),D0
        EXT.L   D0
        MOVEA.L (A0),A0
        MOVE.W  (A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.W  D0,-16(A5)              | and y
        MOVE.W  -14(A5),D0
        EXT.L   D0
        MOVE.W  -10(A5),D1
        EXT.L   D1
        SUB.L   D1,D0
        ASL.L   #4,D0
        MOVE.L  D0,D4                   | dx x16
        MOVE.W  -16(A5),D0
        EXT.L   D0
        MOVE.W  -12(A5),D1
        EXT.L   D1
        SUB.L   D1,D0
        ASL.L   #4,D0
        MOVE.L  D0,D5                   | dy x16
        MOVE.L  D4,D0
        OR.L    D5,D0
        BEQ.W   L_105c2e                | equal centres: no change
L_105b36:
        TST.L   D5                      | the y speed of a move along y
        BGE.W   L_105b40
L_105b3c:
        MOVEQ   #-64,D0
        BRA.S   L_105b46
L_105b40:
        MOVE.W  #64,D0
        EXT.L   D0
L_105b46:
        MOVE.W  D0,42(A2)
        TST.L   D4
        BNE.W   L_105b5a
L_105b50:
        MOVE.W  #0,50(A2)               | straight up or down
        BRA.W   L_105c2e
L_105b5a:
        TST.L   D4                      | left: remembered, made positive
        BLT.S   L_105b64
L_105b5e:
        MOVEQ   #0,D6
        BRA.W   L_105b74
L_105b64:
        MOVE.W  #1,D6
        EXT.L   D6
        MOVEQ   #-1,D1
        MOVE.L  D4,D0
        JSR     JT_mul32(A6)
L_105b72:
        MOVE.L  D0,D4
L_105b74:
        TST.L   D5
        BNE.S   L_105b94
L_105b78:
        CLR.W   42(A2)                  | straight left or right
        TST.L   D6
        BEQ.S   L_105b88
L_105b80:
        MOVEQ   #-64,D0
        MOVE.W  D0,50(A2)
        BRA.S   L_105b90
L_105b88:
        MOVE.W  #64,D0
        MOVE.W  D0,50(A2)
L_105b90:
        BRA.W   L_105c2e
L_105b94:
        MOVEQ   #0,D7                   | up: remembered, made positive
        TST.L   D5
        BGE.S   L_105baa
L_105b9a:
        MOVEQ   #-1,D1
        MOVE.L  D5,D0
        JSR     JT_mul32(A6)
L_105ba2:
        MOVE.L  D0,D5
        MOVE.W  #1,D7
        EXT.L   D7
L_105baa:
        CMP.L   D5,D4                   | D4 the larger, D5 the smaller
        BLE.S   L_105bb6
L_105bae:
        CLR.W   -2(A5)
        BRA.W   L_105bc6
L_105bb6:
        MOVE.W  #1,-2(A5)               | mainly vertical (also on a diagonal)
        MOVE.L  D4,-8(A5)
        MOVE.L  D5,D4
        MOVE.L  -8(A5),D5
L_105bc6:
        MOVE.L  D4,D0                   | q = smaller / (larger / 16)
        BGE.S   L_105bd0
L_105bca:
        ADDI.L  #15,D0
L_105bd0:
        ASR.L   #4,D0
        MOVE.L  D0,D1
        MOVE.L  D5,D0
        JSR     JT_div32s(A6)
L_105bda:
        MOVEQ   #72,D1
        SUB.L   D0,D1
        MOVE.W  D1,50(A2)               | x: 72 - q
        MOVE.L  D4,D0                   | q once more
        BGE.S   L_105bec
L_105be6:
        ADDI.L  #15,D0
L_105bec:
        ASR.L   #4,D0
        MOVE.L  D0,D1
        MOVE.L  D5,D0
        JSR     JT_div32s(A6)
L_105bf6:
        MOVEQ   #3,D1
        JSR     JT_mul32(A6)
L_105bfc:
        ADDQ.L  #8,D0
        MOVE.W  D0,42(A2)               | y: 3q + 8
        TST.W   -2(A5)
        BEQ.S   L_105c16
L_105c08:
        MOVE.W  42(A2),D0               | mainly vertical: exchanged
        MOVE.W  50(A2),42(A2)
        MOVE.W  D0,50(A2)
L_105c16:
        CMPI.L  #1,D6                   | towards the left
        BNE.S   L_105c26
L_105c1e:
        NEG.W   50(A2)
        TST.L   D7
        BNE.S   L_105c38
L_105c26:
        CMPI.L  #1,D7                   | upwards
        BEQ.S   L_105c38
L_105c2e:
        MOVEM.L -40(A5),D4-D7/A0/A2
        UNLK    A5
        RTS
L_105c38:
        NEG.W   42(A2)
        MOVEM.L -40(A5),D4-D7/A0/A2
        UNLK    A5
        RTS

| release_projectile: D0 = a projectile's list object, finished and
| unlinked by the list runner. Frees the object and the slot it carried
| (+46). The slot is read before the object goes back to the pool, which
| leaves +46 as it was.
L_105c46:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2,-(A7)
        MOVEA.L D0,A0
        MOVEA.L 46(A0),A2               | the slot
        MOVE.L  D0,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0              | the scene's object list
        JSR     JT_free_pool_object(A6)
L_105c62:
        CLR.W   38(A2)                  | the slot is free
        CLR.L   12(A2)
        MOVEM.L -8(A5),A0/A2
        UNLK    A5
        RTS

| set_speed_from_direction: D0 = a projectile, D1 = its shooter. The speed
| is twice the direction table's step for the shooter's facing (+24); a
| projectile type with more than one animation shows the one of that
| facing.
L_105c74:
        LINK    A5,#0
        MOVEM.L D0-D1/A2-A4,-(A7)
        MOVEA.L -20(A5),A2              | the projectile
        MOVEA.L -16(A5),A3              | the shooter
        MOVE.W  24(A3),D0
        EXT.L   D0
        ASL.L   #2,D0
        LEA     -0x6fce(A6),A4          | direction_table, data+0x1032
        MOVE.W  0(A4,D0.L),D1           | x step
        EXT.L   D1
        ASL.L   #1,D1
        MOVE.W  D1,50(A2)
        MOVE.W  24(A3),D0
        EXT.L   D0
        ASL.L   #2,D0
        MOVE.W  2(A4,D0.L),D1           | y step
        EXT.L   D1
        ASL.L   #1,D1
        MOVE.W  D1,42(A2)
        MOVEA.L (A2),A4                 | the projectile's type
        MOVE.W  4(A4),D0
        EXT.L   D0
        CMPI.L  #1,D0
        BLE.W   L_105cde
L_105cc2:
        MOVE.W  24(A3),D0
        EXT.L   D0
        MULS.W  #72,D0                  | the facing's animation record
        MOVE.L  6(A4),D1
        ADD.L   D0,D1
        MOVE.L  D1,4(A2)
        MOVE.L  D1,16(A2)
        MOVE.L  D1,20(A2)
L_105cde:
        MOVEM.L -12(A5),A2-A4
        UNLK    A5
        RTS

| spawn_actor_projectile: D0 = the shooting actor, D1 = its type. Takes a
| free slot, gives it the projectile type embedded at the shooter's type
| +46, centres it on the shooter, aims it at the player (fewer than four
| shooter animations) or sends it along the shooter's facing, and links
| its object with the shot sound; a shot whose start is not clear is
| dropped. With no slot or no object nothing happens.
L_105ce8:
        LINK    A5,#0
        MOVEM.L D0-D1/A0/A2-A4,-(A7)
        MOVEA.L -24(A5),A3              | the shooter
        MOVEQ   #8,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  A0,D0
        ADDI.L  #8536,D0                | the eight slots
        JSR     JT_claim_free_slot54(A6)
L_105d06:
        MOVEA.L D0,A2                   | the slot
        TST.L   D0
        BEQ.W   L_105e46
L_105d0e:
        PEA     0x2.W
        MOVE.L  A2,-(A7)
        CLR.L   -(A7)
        MOVE.L  #L_105c46,-(A7)         | release_projectile
        CLR.L   -(A7)
        MOVE.L  -0x67d8(A6),-(A7)       | data+0x1828
        MOVE.L  -0x67de(A6),-(A7)       | data+0x1822
        MOVE.L  -0x6994(A6),D1          | data+0x166C, the standard draw
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_alloc_pool_object(A6)
L_105d36:
        LEA     28(A7),A7
        MOVE.L  D0,12(A2)
        TST.L   12(A2)
        BEQ.W   L_105e1e                | no object: the slot goes back
L_105d46:
        MOVEA.L -20(A5),A0              | the shooter's type
        LEA     46(A0),A4               | the projectile's type
        MOVE.L  A4,(A2)
        MOVE.L  6(A4),D1                | its first animation record
        MOVE.L  D1,4(A2)
        MOVE.L  D1,16(A2)
        MOVE.L  D1,20(A2)
        MOVE.W  44(A3),D0               | centred on the shooter
        EXT.L   D0
        MOVE.W  2(A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.W  2(A4),D1
        ASR.W   #1,D1
        EXT.L   D1
        SUB.L   D1,D0
        MOVE.W  D0,44(A2)
        MOVE.W  46(A3),D0
        EXT.L   D0
        MOVE.W  (A0),D1
        ASR.W   #1,D1
        EXT.L   D1
        ADD.L   D1,D0
        MOVE.W  (A4),D1
        ASR.W   #1,D1
        SUB.W   D1,D0
        MOVE.W  D0,46(A2)
        MOVE.W  #4,34(A4)               | its strike kind
        MOVE.W  #50,26(A2)
        CMPI.W  #4,4(A0)
        BGE.W   L_105de6
L_105dac:
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  5018(A0),D1             | the player
        MOVE.L  A2,D0
        BSR.W   L_105a9e                | aim_speed_at_actor
L_105dba:
        MOVE.L  A2,-(A7)
        MOVE.L  -0x6700(A6),D1          | data+0x1900, the aimed shots' handler
        MOVEA.L 12(A2),A4
        MOVE.L  A4,D0
        JSR     JT_set_actor_handler(A6)
L_105dca:
        ADDQ.L  #4,A7
        MOVE.W  44(A2),D0               | the place with four fraction bits
        EXT.L   D0
        ASL.L   #4,D0
        MOVE.W  D0,30(A2)
        MOVE.W  46(A2),D0
        EXT.L   D0
        ASL.L   #4,D0
        MOVE.W  D0,32(A2)
        BRA.S   L_105e00
L_105de6:
        MOVE.L  A3,D1
        MOVE.L  A2,D0
        BSR.W   L_105c74                | set_speed_from_direction
L_105dee:
        MOVE.L  A2,-(A7)
        MOVE.L  -0x6706(A6),D1          | data+0x18FA, the handler along a direction
        MOVEA.L 12(A2),A4
        MOVE.L  A4,D0
        JSR     JT_set_actor_handler(A6)
L_105dfe:
        ADDQ.L  #4,A7
L_105e00:
        CLR.L   -(A7)
        MOVEQ   #0,D1
        MOVE.L  A2,D0
        JSR     JT_actor_edge_test(A6)
L_105e0a:
        ADDQ.L  #4,A7
        TST.L   D0
        BEQ.S   L_105e24
L_105e10:
        MOVE.L  A4,D1                   | not clear: dropped unseen
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_free_pool_object(A6)
L_105e1e:
        CLR.W   38(A2)                  | the slot is free again
        BRA.S   L_105e46
L_105e24:
        MOVE.L  A4,D1
        MOVE.L  A2,D0
        JSR     JT_actor_screen_offset(A6)
L_105e2c:
        MOVE.L  A4,D1
        MOVEA.L -0x7fd8(A6),A0
        MOVE.L  178(A0),D0
        JSR     JT_list_push_front(A6)
L_105e3a:
        MOVE.L  A3,-(A7)                | placed at the shooter
        MOVEQ   #0,D1                   | effect 0
        MOVEQ   #1,D0                   | of the scene's table
        BSR.W   L_1077fe                | play_sound_effect
L_105e44:
        ADDQ.L  #4,A7
L_105e46:
        MOVEM.L -16(A5),A0/A2-A4
        UNLK    A5
        RTS
