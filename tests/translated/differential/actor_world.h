// A small scene for the actor behaviour routines: GameState, the actor
// list with a pool of objects, six actors with their types (each with a
// script), a word list, a progress record, the sound tables, the deferred
// call queue and the data-area tables these routines read. Every callee
// runs as built; the entries of the other units' routines they call are
// watched, numbered as Callee says. A scripted kernel answers the system
// calls those make (the sound's attenuation, the queue's signal mask and
// event).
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
// The types' script (lists 0 to 2 run its one command: progress word 7 :=
// 0x0BEE), the global and the scene's sound table, the queue's ring.
constexpr uint32_t kScripts = 0x23920, kSounds = 0x23990, kSceneSounds = 0x239B0, kRing = 0x22800;
constexpr uint32_t kScriptCommand = 0x00070BEE, kScriptMark = kProgress + 14;  // actor_scripts.h
constexpr uint32_t kGlobalBank = 0x70000, kSceneBank = 0x74000;
constexpr uint32_t kQueueCount = kA6 - 0x6a5e;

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
    uint32_t callee, d0, d1, s1;  // s1: the first stacked long
};

// The memory the tables compare.
std::vector<differential::MemoryRange> compared();
// Watches the callees; the scene as scene() leaves it.
bool install(std::string& error);
void uninstall();
uint32_t kernel(uint32_t code, uint32_t next);
// An empty log.
void reset();
// A full deferred-call queue: a post is refused.
void fill_queue();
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
// tables with sample values; the queue empty, no sound pending.
void scene(const std::vector<uint16_t>& steps = {0x0088, 0x0099, 0x1077});
// The same with its values drawn from `gen` (positions, kinds, counts,
// handler values) for generated entry states.
void random_scene(differential::Generator& gen);

}  // namespace actor_world
