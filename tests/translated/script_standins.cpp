/*
 * Replaces routines of the module with small logging bodies written in 68000 assembly. install()
 * assembles the bodies outside the module, puts a jump to its body at each callee's address, and
 * then resets the log. Each body adds one record at the log's end and loads D0 from its own answer
 * cell, so an answer holds for every later call until answer() or reset() changes it. calls()
 * reads the records back in call order.
 */
#include "tests/translated/script_standins.h"

#include "harness/m68k_assemble.h"
#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace script_standins {
namespace {

constexpr uint32_t kLogCell = kArea;           // the log's end
constexpr uint32_t kAnswers = kArea + 0x10;    // one long per callee
// The log has room for 495 records, since a body logs only while the log's end is below kAreaEnd -
// 16.
constexpr uint32_t kLog = kArea + 0x100;       // records of 16 bytes
constexpr uint32_t kBodies = 0x2E000;          // one body every 0x40 bytes

struct Place {
    Callee callee;
    uint32_t address;
};
// The entries follow the enum's order, so the .org offsets that install() makes from them only
// rise.
constexpr Place kPlaces[] = {
    {kPostDeferredCall, 0x11a7bc},   {kListPushFront, 0x116d80},      {kListAppend, 0x116f38},
    {kAllocPoolObject, 0x116e04},    {kFreePoolObject, 0x1178ec},     {kSetActorHandler, 0x117982},
    {kGetEntryNamed, 0x116034},      {kNextRandom, 0x108ba2},         {kPlaySoundEffect, 0x1077fe},
    {kDamagePlayer, 0x105966},       {kResetTaskAndSetState, 0x104876}, {kActorSetAnimation, 0x111d68},
    {kActorScreenOffset, 0x110d92},  {kStartActorGroup, 0x112756},    {kSwapActorHandler, 0x11290e},
    {kStartContactBlink, 0x1129f6},  {kPayFromCounter, 0x112a86},     {kAdjustCounters, 0x112ad4},
    {kActivateActorObject, 0x112cae}, {kClaimFreeSlot54, 0x111b8a},   {kActorHandler1124c4, 0x1124c4},
    {kFindSlotEntry, 0x1016dc},      {kSetupHealthIcons, 0x102fec},   {kUpdateHealthIcons, 0x10307a},
    {kUpdateNumberDisplay, 0x10336a},
};

// {callee, D0, D1, 4(A7) at entry} while the log has room; D0 := the answer.
std::string body(uint32_t callee) {
    // Saving A0 moves the stack by four, so the first stacked long, 4(A7) at entry, is read at
    // 8(A7). D0 is logged before the answer replaces it. When the log is full the branch skips
    // only the record, and the call is still answered.
    const std::string n = std::to_string(callee);
    return R"(
        MOVE.L  A0,-(A7)
        MOVEA.L )" + std::to_string(kLogCell) + R"(,A0
        CMPA.L  #)" + std::to_string(kAreaEnd - 16) + R"(,A0
        BCC.S   1f
        MOVE.L  #)" + n + R"(,(A0)+
        MOVE.L  D0,(A0)+
        MOVE.L  D1,(A0)+
        MOVE.L  8(A7),(A0)+
        MOVE.L  A0,)" + std::to_string(kLogCell) + R"(
1:      MOVE.L  )" + std::to_string(kAnswers + 4 * callee) + R"(,D0
        MOVEA.L (A7)+,A0
        RTS
)";
}

}  // namespace

bool install(std::string& error) {
    std::string bodies;
    for (const Place& p : kPlaces) bodies += "        .org " + std::to_string(p.callee * 0x40) + "\n" + body(p.callee);
    if (!m68k_assemble_into_memory(bodies, kBodies, error)) return false;
    // The strings are static so that the pointers from c_str() stay valid after install() returns.
    static std::string jumps[kCalleeCount];
    StandinRoutine standins[std::size(kPlaces)];
    for (size_t i = 0; i < std::size(kPlaces); i++) {
        jumps[i] = "        JMP     " + std::to_string(kBodies + kPlaces[i].callee * 0x40) + "\n";
        standins[i] = {kPlaces[i].address, jumps[i].c_str()};
    }
    if (!place_standin_routines(standins, error)) return false;
    reset();
    return true;
}

void reset() {
    // Clears the log's end and the answer cells but not the records; calls() stops at the log's
    // end, so old records do not show.
    cpu_fill_memory(kArea, 0, 0x100);
    cpu_write32(kLogCell, kLog);
}

void clear_log() { cpu_write32(kLogCell, kLog); }

void answer(Callee callee, uint32_t d0) { cpu_write32(kAnswers + 4 * callee, d0); }

std::vector<Call> calls() {
    std::vector<Call> all;
    const uint32_t end = cpu_read32(kLogCell);
    for (uint32_t at = kLog; at + 16 <= end && at + 16 <= kAreaEnd; at += 16)
        all.push_back({cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), cpu_read32(at + 12)});
    return all;
}

std::vector<Call> calls_of(Callee callee) {
    std::vector<Call> only;
    for (const Call& c : calls())
        if (c.callee == callee) only.push_back(c);
    return only;
}

}  // namespace script_standins
