// The records the script interpreter and the pickup routines work on, at
// fixed places below the test stack: the GameState and its progress record,
// the scene's and an actor type's script tables, the script-addressed actor
// array, the player and a subject actor with their objects, the timer list
// with its pool, the deferred-call queue, the global sound table, the
// scene's resource tree and the module's data-area tables they read.
// Scripts are built from rows of words: a list of clauses, each a run of
// packed script words. Every callee runs as it is; the entries of the other
// units' routines these call are watched, numbered as Callee says, and the
// kernel answers the system calls they make.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/translated/differential_runs.h"

namespace script_world {

constexpr uint32_t kA6 = 0x148000, kData = kA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28, kScriptResult = kData + 0x0B6E, kExitNames = kData + 0x0B72;
constexpr uint32_t kFallTable = kData + 0x0BCE, kHopTable = kData + 0x0BF8;
// The longs the jump table's slots hold there: the pickups' draw routine
// and the two routine-slot values.
constexpr uint32_t kDrawRoutine = kData + 0x166C, kMoveEndSlot = kData + 0x1822, kPickupSlot22 = kData + 0x1828;

constexpr uint32_t kG = 0x20000, kP = 0x23000, kProgressBytes = 2048;
constexpr uint32_t kScene = 0x23A00, kSceneTables = 0x23A40, kSceneLists = 0x23A60;
constexpr uint32_t kActors = 0x24000, kActorCount = 6, kActorObjects = 0x24600;
constexpr uint32_t kPlayer = 0x24200, kPlayerType = 0x24240, kPlayerObject = 0x24280;
constexpr uint32_t kSubject = 0x24300, kSubjectType = 0x24340, kSubjectScripts = 0x24380,
                   kSubjectTables = 0x243A0, kSubjectLists = 0x243C0, kSubjectObject = 0x24400;
// The deferred-call queue's ring, the global sound table, the resource
// tree with the pickups' two entries, the type of the array's actors.
constexpr uint32_t kRing = 0x24800, kRingSlots = 32, kSounds = 0x24980, kSoundBank = 0x70000;
constexpr uint32_t kTree = 0x24A00, kActorType = 0x24B00;
constexpr uint32_t kPickupObject = 0x24C00, kPickupEntry = 0x24D00, kPickanimEntry = 0x24D80;
constexpr uint32_t kTimerList = 0x24F00, kEffectObject = 0x24E00;
constexpr uint32_t kPickupActors = kG + 8104, kPickupCount = 8;
constexpr uint32_t kScripts = 0x25000, kScriptsEnd = 0x28000;
// The subject type's animations: 72-byte records whose first frame is
// kFirstFrame + n.
constexpr uint32_t kAnimations = 0x28000, kAnimationCount = 8, kFirstFrame = 10;
constexpr uint32_t kEnd = 0x28400;
// The actors' kind: above 9, so that starting an actor runs no set-up.
constexpr uint16_t kActorKind = 10;

// R(n): the 54-byte actor record n of the script-addressed array.
constexpr uint32_t actor(uint32_t n) { return kActors + 54 * n; }
constexpr uint32_t actor_object(uint32_t n) { return kActorObjects + 0x40 * n; }
constexpr uint32_t pickup_actor(uint32_t n) { return kPickupActors + 54 * n; }

// A packed script word.
constexpr uint32_t word(int32_t opcode, uint32_t a, uint32_t b) {
    return static_cast<uint32_t>(opcode) << 26 | (a & 0x3FF) << 16 | (b & 0xFFFF);
}

using Clause = std::vector<uint32_t>;

// The watched routines of other units.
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

// One entry into a watched routine: D0, D1 and the first stacked long.
struct Call {
    uint32_t callee, d0, d1, stacked;
    bool operator==(const Call&) const = default;
};

// The memory the tables compare.
std::vector<differential::MemoryRange> compared();
// The records as build() leaves them; the callees watched.
bool install(std::string& error);
void uninstall();
uint32_t kernel(uint32_t code, uint32_t next);

// The records in memory, with every list empty and the exit names' fields
// (word offsets 400, 408, 416, 424) empty; the timer list empty, its pool
// the effect object; the queue empty; every pickup actor free; the log empty.
void build();
// An empty log.
void clear_log();
std::vector<Call> calls();
std::vector<Call> calls_of(Callee callee);

// The pool's free chain: these records, in this order.
void pool(std::initializer_list<uint32_t> objects);
// The timer list empty again.
void empty_list();
// The first `used` pickup actors in use, the others free.
void pickups_in_use(uint32_t used);
// The seed that makes next_random give `value` next.
uint16_t seed_giving(uint16_t value);
// The queue full: a post is refused.
void fill_queue();

// A list of clauses at the script cursor (build() resets it); its address.
uint32_t list(const std::vector<Clause>& clauses);
// A list of `count` clauses whose clause array holds `stored` addresses
// (stored >= count): the clauses past the count are there but not counted.
uint32_t list_with_count(const std::vector<Clause>& clauses, uint32_t count);
void set_scene_list(uint32_t n, uint32_t list);
void set_actor_list(uint32_t n, uint32_t list);
// The progress word P[n].
uint16_t progress(uint32_t n);

std::string words(std::initializer_list<uint16_t> values);
std::string longs(std::initializer_list<uint32_t> values);

}  // namespace script_world
