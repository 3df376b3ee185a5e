| Shared code only: no routine of its own.
L_3000:
        BCC.S   L_3004
L_3002:
        MOVEQ   #-1,D0
L_3004:
        RTS
