// A small scene for the actor behaviour routines: GameState, the actor
// list with a pool of objects, six actors with their types, a word list, a
// progress record and the data-area tables these routines read; and
// stand-ins for the routines of other units they call. The list, handler
// and pool routines, next_random and int_abs run as built. The stand-ins
// run on the interpreter at their addresses in both modes: the screen
// offset is computed as its routine does; the others log their call
// {callee, D0, D1, first stacked long}; the contact test, the script run,
// the move and the post answer D0 from one list, in call order (0 after the
// last), the others 0; reset_task_and_set_state also stores the state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/translated/differential_runs.h"

namespace actor_world {

constexpr uint32_t kA6 = 0x148000;
constexpr uint32_t kGameStateCell = kA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kList = 0x23000, kActors = 0x23100, kObjects = 0x23400,
                   kTypes = 0x23800, kWordList = 0x23a00, kWords = 0x23a20, kAnim = 0x23b00,
                   kProgress = 0x23c00, kEnd = 0x23e00;
constexpr uint32_t kActorCount = 6, kActorSize = 54, kObjectCount = 8, kObjectSize = 60, kTypeSize = 46;
constexpr uint32_t kPlayer = 0;  // actor 0 is the player

// Data-area variables (data = A6 - 0x8000).
constexpr uint32_t kWanderDirections = 0x141042, kPatrolFirst = 0x141052, kPatrolSecond = 0x14105a,
                   kBobOffsets = 0x14109a, kEndRoutine = 0x141b0a, kItemUseRoutine = 0x141ae0,
                   kStageSceneNames = 0x140c8a, kItemCallArguments = 0x141016, kArrivalRoutine = 0x141b3a;
constexpr uint32_t kDataStart = 0x140000, kDataEnd = 0x141c00;
constexpr uint32_t kLogs = 0x3C000, kLogsEnd = 0x3D000;

enum Callee : uint32_t {
    kAnimTick = 1,
    kSetAnimation,
    kTouchPlayer,
    kRunScript,
    kSoundEffect,
    kNumberDisplay,
    kResetTask,
    kBehaviourDriver,
    kTryMove,
    kPost,
};

struct Call {
    uint32_t callee, d0, d1, s1;
};

// The memory the tables compare.
std::vector<differential::MemoryRange> compared();
bool install(std::string& error);
// An empty log and the answers given to the calls in turn.
void reset(const std::vector<uint32_t>& answers = {});
std::vector<Call> calls();
std::vector<Call> calls_of(Callee callee);

uint32_t actor(uint32_t k);
uint32_t object(uint32_t k);
uint32_t type(uint32_t k);
int16_t word(uint32_t address);
void put_word(uint32_t address, int value);

// The scene: every actor k of type k, at (40 + 30k, 60 + 10k), start
// position (20 + k, 30 + k), kind 0, with object k listed (object kind 4
// for the player's); objects 6 and 7 pooled; the word list of `steps`
// step words at kWords (start (50, 70), current = first); the data-area
// tables with sample values.
void scene(const std::vector<uint16_t>& steps = {0x0088, 0x0099, 0x1077});
// The same with its values drawn from `gen` (positions, kinds, counts,
// handler values) for generated entry states.
void random_scene(differential::Generator& gen);

}  // namespace actor_world
