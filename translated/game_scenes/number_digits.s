| The digits of a number as a string in a caller's buffer, most
| significant first. The buffer is cleared first and nothing is written
| after the last digit, so the digits are NUL-terminated only when they
| leave room; their number is not checked against the buffer's size. A
| negative value gives 48 minus each digit's magnitude and no sign.

| int_to_digits: D0 = value, D1 = buffer; stacked radix (its low word,
| unsigned; 0 means 10) and buffer size. D0 = the buffer's first byte,
| sign-extended. Keeps D4-D7 and A2. Locals under the saved registers:
| the byte at 1(A7) a remainder, the long at 2(A7) the reversal's index.
L_10aed4:
        LINK    A5,#0
        MOVEM.L D0-D1/D4-D7/A2,-(A7)
        SUBQ.L  #6,A7
        MOVE.L  D0,D4                   | the value
        MOVEA.L D1,A2                   | the buffer
        MOVE.L  8(A5),D5                | the radix
        MOVE.L  12(A5),D6               | the size
        MOVEQ   #0,D7                   | digits so far
        MOVE.L  D6,-(A7)
        MOVEQ   #0,D1
        MOVE.L  A2,D0
        JSR     JT_mem_fill(A6)
L_10aef6:
        ADDQ.L  #4,A7
        TST.W   D5
        BNE.S   L_10af2a
L_10aefc:
        MOVEQ   #10,D5
        BRA.S   L_10af2a
L_10af00:
        MOVEQ   #0,D0                   | the radix's low word, unsigned
        MOVE.W  D5,D0
        MOVE.L  D0,D1
        MOVE.L  D4,D0
        JSR     JT_mod32s(A6)
L_10af0c:
        MOVE.B  D0,1(A7)                | the digit, least significant first
        MOVEQ   #0,D0
        MOVE.W  D5,D0
        MOVE.L  D0,D1
        MOVE.L  D4,D0
        JSR     JT_div32s(A6)
L_10af1c:
        MOVE.L  D0,D4
        MOVEQ   #48,D0
        ADD.B   1(A7),D0
        MOVE.B  D0,0(A2,D7.L)
        ADDQ.L  #1,D7
L_10af2a:
        TST.L   D4
        BNE.S   L_10af00
L_10af2e:
        TST.L   D7
        BEQ.S   L_10af6e
L_10af32:
        SUBQ.L  #1,D7                   | the last digit's index
        CLR.L   2(A7)
        BRA.S   L_10af64
L_10af3a:
        MOVE.L  2(A7),D0                | first and last exchanged, inwards
        MOVE.B  0(A2,D0.L),1(A7)
        MOVE.L  D7,D1
        SUB.L   2(A7),D1
        MOVE.L  2(A7),D0
        MOVE.B  0(A2,D1.L),0(A2,D0.L)
        MOVE.L  D7,D0
        SUB.L   2(A7),D0
        MOVE.B  1(A7),0(A2,D0.L)
        ADDQ.L  #1,2(A7)
L_10af64:
        MOVE.L  D7,D0
        ASR.L   #1,D0
        CMP.L   2(A7),D0
        BGE.S   L_10af3a
L_10af6e:
        MOVE.B  (A2),D0
        EXT.W   D0
        EXT.L   D0
        ADDQ.L  #6,A7
        MOVEM.L -20(A5),D4-D7/A2
        UNLK    A5
        RTS
