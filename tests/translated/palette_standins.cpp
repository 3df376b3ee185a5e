/*
 * Replaces module routines with jumps to bodies at 0x34000 that append a record to a log in
 * emulated memory and take D0 from a list of answers; the random-number body does neither. After
 * either install, reset supplies the answers and empties the log, and once the code has run, calls
 * and writes parse the log back into Call records. Placing ends in a reset, so answers given
 * before it are lost.
 */
#include "tests/translated/palette_standins.h"

#include "harness/m68k_assemble.h"
#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace palette_standins {
namespace {

constexpr uint32_t kLogCell = 0x31E00;     // end of the log
constexpr uint32_t kAnswerCell = 0x31E04;  // the next answer
constexpr uint32_t kAnswers = 0x31E10, kLog = 0x31F00;

// A look-up: {callee, D0, D1}, then the next answer.
std::string lookup(uint32_t callee) {
    // A0 is saved and restored and D1 is only read, so of the data and address registers only D0
    // changes, to the answer.
    return R"(
        MOVE.L  A0,-(A7)
        MOVEA.L 0x31E00,A0
        MOVE.L  #)" + std::to_string(callee) + R"(,(A0)+
        MOVE.L  D0,(A0)+
        MOVE.L  D1,(A0)+
        MOVE.L  A0,0x31E00
        MOVEA.L 0x31E04,A0
        MOVE.L  (A0)+,D0
        MOVE.L  A0,0x31E04
        MOVEA.L (A7)+,A0
        RTS
)";
}

// The FCT write: {5, path, FCT, first entry, count, the count longs}.
const char* const kWriteSource = R"(
        MOVEM.L D1-D2/A0-A1,-(A7)
        MOVEA.L 0x31E00,A0
        MOVE.L  #5,(A0)+
        MOVE.L  D0,(A0)+
        MOVE.L  D1,(A0)+
        MOVE.L  20(A7),(A0)+
        MOVE.L  24(A7),D2
        MOVE.L  D2,(A0)+
        MOVEA.L 28(A7),A1
        BRA.S   2f
1:      MOVE.L  (A1)+,(A0)+
2:      SUBQ.L  #1,D2
        BGE.S   1b
        MOVE.L  A0,0x31E00
        MOVEA.L 0x31E04,A0
        MOVE.L  (A0)+,D0
        MOVE.L  A0,0x31E04
        MOVEM.L (A7)+,D1-D2/A0-A1
        RTS
)";


// The bodies lie outside the module, one every 0x80 bytes from kBodies:
// the stand-ins in the module only jump there, since a body may be longer
// than the routine it stands in for.
constexpr uint32_t kBodies = 0x34000;

// The random-number routine: seed := seed x 0x04B05731 + 1 (mod 65536),
// whose low word is seed x 0x5731 + 1.
const char* const kRandomSource = R"(
        MOVE.L  A0,-(A7)
        MOVEA.L -0x7fd8(A6),A0
        MOVEQ   #0,D0
        MOVE.W  6912(A0),D0
        MULU.W  #0x5731,D0
        ADDQ.L  #1,D0
        ANDI.L  #0xFFFF,D0
        MOVE.W  D0,6912(A0)
        MOVEA.L (A7)+,A0
        RTS
)";

// One placing of all the stand-ins: each placing replaces the map.
bool place(bool with_random, std::string& error) {
    std::string bodies;
    // Callee 1 goes to offset 0 and callee 4 to 0x180; the write and the random body follow at
    // 0x200 and 0x280.
    for (uint32_t callee : {kResolveTree, kEntryNamed, kChildByName, kBindLoaded})
        bodies += "        .org " + std::to_string((callee - 1) * 0x80) + "\n" + lookup(callee);
    // The write body's MOVEM saves four registers, 16 bytes, so behind the return address its
    // stacked arguments start at 20(A7).
    bodies += "        .org " + std::to_string(4 * 0x80) + "\n" + kWriteSource;
    bodies += "        .org " + std::to_string(5 * 0x80) + "\n" + kRandomSource;
    if (!m68k_assemble_into_memory(bodies, kBodies, error)) return false;
    // Static, so the pointers put in standins stay valid after this function returns.
    static std::string jumps[6];
    for (uint32_t n = 0; n < 6; n++) jumps[n] = "        JMP     " + std::to_string(kBodies + n * 0x80) + "\n";
    // Entry n must jump to body n, and the random routine must stay last: a count of 5 leaves out
    // just that one.
    const StandinRoutine standins[] = {{0x115e04, jumps[0].c_str()}, {0x116034, jumps[1].c_str()},
                                       {0x116062, jumps[2].c_str()}, {0x11190e, jumps[3].c_str()},
                                       {0x11b4f8, jumps[4].c_str()}, {0x108ba2, jumps[5].c_str()}};
    if (!place_standin_routines(standins, with_random ? 6 : 5, error)) return false;
    reset();
    return true;
}

}  // namespace

bool install(std::string& error) { return place(false, error); }

bool install_with_random(std::string& error) { return place(true, error); }

// The unsigned product wraps at 32 bits, which leaves the low 16 intact: seed 1 gives 0x04B05732,
// cut to 0x5732.
uint16_t next_seed(uint16_t seed) { return static_cast<uint16_t>(seed * 0x04B05731u + 1); }

void reset(const std::vector<uint32_t>& answers) {
    // Clears the two cells as well, so they are written after it, and leaves zeros behind the
    // given answers.
    cpu_fill_memory(kLogs, 0, kLogsEnd - kLogs);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kAnswerCell, kAnswers);
    // Sixty longs from 0x31E10 end at 0x31F00, where the log starts.
    for (size_t i = 0; i < answers.size() && i < 60; i++) cpu_write32(kAnswers + 4 * static_cast<uint32_t>(i), answers[i]);
}

std::vector<Call> calls() {
    std::vector<Call> all;
    const uint32_t end = cpu_read32(kLogCell);
    for (uint32_t at = kLog; at < end && at < kLogsEnd;) {
        Call c{cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8)};
        at += 12;
        if (c.callee == kWriteFct) {
            c.first = cpu_read32(at);
            c.count = cpu_read32(at + 4);
            at += 8;
            // Signed like the SUBQ and BGE loop that wrote the longs: a count of 0 or below has
            // none.
            for (uint32_t k = 0; static_cast<int32_t>(k) < static_cast<int32_t>(c.count); k++, at += 4)
                c.instructions.push_back(cpu_read32(at));
        }
        all.push_back(c);
    }
    return all;
}

std::vector<Call> writes() {
    std::vector<Call> only;
    for (const Call& c : calls())
        if (c.callee == kWriteFct) only.push_back(c);
    return only;
}

std::string write_differs(const Call& c, uint32_t path, uint32_t fct, uint32_t entry, uint32_t slot, uint32_t n,
                          uint32_t rgb) {
    if (c.callee != kWriteFct) return "not a write";
    if (c.d0 != path || c.d1 != fct || c.first != entry || c.count != n)
        return "path, FCT, entry, count " + std::to_string(c.d0) + " " + std::to_string(c.d1) + " " +
               std::to_string(c.first) + " " + std::to_string(c.count);
    for (uint32_t k = 0; k < n; k++) {
        const uint32_t at = rgb + 3 * k;
        // Slot 5 with the triple 10 20 30 (hex) gives 0x85102030; bit 7 of the top byte is set for
        // every slot, so only the slot's low seven bits tell.
        const uint32_t want = (0x80u | (slot + k)) << 24 | static_cast<uint32_t>(cpu_read8(at)) << 16 |
                              static_cast<uint32_t>(cpu_read8(at + 1)) << 8 | cpu_read8(at + 2);
        if (c.instructions[k] != want) return "instruction " + std::to_string(k);
    }
    return "";
}

}  // namespace palette_standins
