#include "tests/translated/saved_game_store_standins.h"

#include "tests/translated/standin_routines.h"

namespace saved_game_store_standins {

// create_store_file(name, signature; description, data size, memory type,
// control block): the signature (32 characters at most) and the
// description (40) packed with the alphabet at data+0x130A, the file
// created at its whole size with the header and both packed strings
// written, the control block filled; the block, or 0 with errno 0x3000
// (name) or 0x3004 (creation or a write failed; the path closed).
const char* const kCreateSource = R"(
        LINK    A5,#-80
        MOVEM.L D1-D7/A0-A4,-(A7)
        MOVEA.L D0,A2
        MOVEA.L D1,A3
        MOVE.L  A3,D0
        JSR     0x11be08
        MOVEQ   #32,D1
        CMP.L   D1,D0
        BLE.S   1f
        MOVE.L  D1,D0
1:      MOVE.L  D0,D5
        MOVE.L  8(A5),D0
        JSR     0x11be08
        MOVEQ   #40,D1
        CMP.L   D1,D0
        BLE.S   2f
        MOVE.L  D1,D0
2:      MOVE.L  D0,D6
        PEA     4.W
        PEA     0x130a-0x8000(A6)
        MOVE.L  D5,-(A7)
        LEA     -72(A5),A0
        MOVE.L  A0,D1
        MOVE.L  A3,D0
        JSR     0x118a08
        LEA     12(A7),A7
        MOVE.L  D0,D5
        PEA     4.W
        PEA     0x130a-0x8000(A6)
        MOVE.L  D6,-(A7)
        LEA     -40(A5),A0
        MOVE.L  A0,D1
        MOVE.L  8(A5),D0
        JSR     0x118a08
        LEA     12(A7),A7
        MOVE.L  D0,D6
        MOVE.L  A2,D0
        JSR     0x118582
        TST.L   D0
        BEQ.W   9f
        MOVE.L  D5,D0
        ADD.L   D6,D0
        ADDQ.L  #8,D0
        ADD.L   12(A5),D0
        MOVE.L  D0,-(A7)
        PEA     0x5b.W
        MOVEQ   #3,D1
        MOVE.L  A2,D0
        JSR     0x11cdb6
        ADDQ.L  #8,A7
        MOVE.L  D0,D7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.W   8f
        MOVEA.L 20(A5),A4
        MOVE.L  A4,D0
        BEQ.W   7f
        MOVE.W  #8,8(A4)
        MOVE.W  D5,D0
        ADDQ.W  #8,D0
        MOVE.W  D0,10(A4)
        ADD.W   D6,D0
        MOVE.W  D0,12(A4)
        CLR.W   6(A4)
        PEA     8.W
        LEA     6(A4),A0
        MOVE.L  A0,D1
        MOVE.L  D7,D0
        JSR     0x11ce98
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   7f
        MOVE.L  D5,-(A7)
        LEA     -72(A5),A0
        MOVE.L  A0,D1
        MOVE.L  D7,D0
        JSR     0x11ce98
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   7f
        MOVE.L  D6,-(A7)
        LEA     -40(A5),A0
        MOVE.L  A0,D1
        MOVE.L  D7,D0
        JSR     0x11ce98
        ADDQ.L  #4,A7
        MOVEQ   #-1,D1
        CMP.L   D1,D0
        BEQ.S   7f
        MOVE.L  D7,(A4)
        MOVE.W  18(A5),4(A4)
        MOVEQ   #0,D0
        MOVE.W  12(A4),D0
        MOVE.L  D0,14(A4)
        MOVE.L  A4,D0
        BRA.S   6f
7:      MOVE.L  D7,D0
        JSR     0x11cd7a
8:      MOVE.L  #0x3004,-0x7ff4(A6)
9:      MOVEQ   #0,D0
6:      MOVEM.L (A7)+,D1-D7/A0-A4
        UNLK    A5
        RTS
)";

bool place(std::string& error) {
    const StandinRoutine standins[] = {{kCreateStoreFile, kCreateSource}};
    return place_standin_routines(standins, error);
}

}  // namespace saved_game_store_standins
