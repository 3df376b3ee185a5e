// The records the script interpreter and the pickup routines work on, at
// fixed places below the test stack: the GameState and its progress record,
// the scene's and an actor type's script tables, the script-addressed actor
// array, the player and a subject actor with their objects, and the
// module's data-area tables they read. Scripts are built from rows of
// words: a list of clauses, each a run of packed script words.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace script_fixture {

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
constexpr uint32_t kTimerList = 0x24F00, kEffectObject = 0x24E00;
constexpr uint32_t kPickupActors = kG + 8104;
constexpr uint32_t kScripts = 0x25000, kScriptsEnd = 0x28000;
constexpr uint32_t kEnd = 0x28000;

// R(n): the 54-byte actor record n of the script-addressed array.
constexpr uint32_t actor(uint32_t n) { return kActors + 54 * n; }
constexpr uint32_t actor_object(uint32_t n) { return kActorObjects + 0x40 * n; }

// A packed script word.
constexpr uint32_t word(int32_t opcode, uint32_t a, uint32_t b) {
    return static_cast<uint32_t>(opcode) << 26 | (a & 0x3FF) << 16 | (b & 0xFFFF);
}

using Clause = std::vector<uint32_t>;

// The records in memory, with every list empty and the exit names' fields
// (word offsets 400, 408, 416, 424) empty.
void build();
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

}  // namespace script_fixture
