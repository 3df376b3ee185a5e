// Stand-ins for what the script interpreter and the pickup routines call in
// other units: each logs {callee, D0, D1, the first stacked long} and answers
// D0 from its own answer cell, which a test sets (0 unless set). They run on
// the interpreter at the callees' addresses in the module, in both modes.
// mul32 and mem_fill are not stood in for: their translated routines run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace script_standins {

enum Callee : uint32_t {
    kPostDeferredCall = 1,
    kListPushFront,
    kListAppend,
    kAllocPoolObject,
    kFreePoolObject,
    kSetActorHandler,
    kGetEntryNamed,
    kNextRandom,
    kPlaySoundEffect,
    kDamagePlayer,
    kResetTaskAndSetState,
    kActorSetAnimation,
    kActorScreenOffset,
    kStartActorGroup,
    kSwapActorHandler,
    kStartContactBlink,
    kPayFromCounter,
    kAdjustCounters,
    kActivateActorObject,
    kClaimFreeSlot54,
    kActorHandler1124c4,
    kFindSlotEntry,
    kSetupHealthIcons,
    kUpdateHealthIcons,
    kUpdateNumberDisplay,
    kCalleeCount,
};

// The log and the answer cells: inside a test's compared memory.
constexpr uint32_t kArea = 0x2C000, kAreaEnd = 0x2E000;

struct Call {
    uint32_t callee, d0, d1, stacked;
    bool operator==(const Call&) const = default;
};

bool install(std::string& error);
// An empty log and every answer 0.
void reset();
// An empty log; the answers stay.
void clear_log();
void answer(Callee callee, uint32_t d0);
std::vector<Call> calls();
// The calls of one callee only.
std::vector<Call> calls_of(Callee callee);

}  // namespace script_standins
