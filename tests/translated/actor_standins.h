// Stand-ins for the callees of the player's actor set-up, action and
// strike: each logs its D0, D1 and the seven longs above its return
// address (the stacked arguments, and whatever lies above them), and
// answers D0 from one list of answers, in call order (0 after the last).
// They run on the interpreter at their addresses in the module, in both
// modes; the library routines they do not replace (mul32, list_append)
// run as built.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace actor_standins {

enum Callee : uint32_t {
    kResolveTree = 1,
    kEntryNamed,
    kInitObject,
    kRelocateBlocks,
    kScreenOffset,
    kHealthIcons,
    kNumberDisplay,
    kSetAnimation,
    kUseItem,
    kSoundEffect,
    kActorHandler,
    kLaunchGroup,
    kTakeHit,
    kKnockback,
    kRunScript,
    kDefeatActor,
    kSpawnChild,
};

// The logs and answers; the memory a unit using them compares.
constexpr uint32_t kLogs = 0x3C000, kLogsEnd = 0x40000;

struct Call {
    uint32_t callee, d0, d1;
    uint32_t stack[7];  // stack[0] = the third argument
};

bool install(std::string& error);
// An empty log; the answers given to the calls in turn.
void reset(const std::vector<uint32_t>& answers = {});
std::vector<Call> calls();
// The callees in call order.
std::vector<uint32_t> callees();
// "" when `c` is a call of `callee` with D0, D1 and the first stacked longs
// `stack`; else what it was.
std::string call_differs(const Call& c, uint32_t callee, uint32_t d0, uint32_t d1,
                         const std::vector<uint32_t>& stack = {});

}  // namespace actor_standins
