/*
 * Builds in emulated memory the scene that the actor behaviour routines run on, and reports which
 * watched routines they called. scene() clears the area and writes the linked records at fixed
 * offsets; random_scene() calls it first, then overwrites chosen fields with generated values.
 * install() lays the default scene before placing the watches. calls() and calls_of() read the log
 * that reset() empties, and both scene builders empty it too, so the calls have to be read before
 * the next scene is built.
 */
#include "tests/translated/differential/actor_world.h"

#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/actor_scripts.h"

namespace actor_world {
namespace {

void put_long(uint32_t address, uint32_t value) { cpu_write32(address, value); }

// In Callee's order.
const std::vector<uint32_t>& callees() {
    // Position, not name, ties an entry to its number: Callee counts from 1, so the first entry is
    // kAnimTick. Moving an entry here without moving its enumerator makes calls_of() pick another
    // routine's calls.
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("actor_anim_tick"),         catalogue::entry_of("actor_set_animation"),
        catalogue::entry_of("actor_hotspots_touch_player"), catalogue::entry_of("run_actor_script"),
        catalogue::entry_of("play_sound_effect"),       catalogue::entry_of("update_number_display"),
        catalogue::entry_of("reset_task_and_set_state"), catalogue::entry_of("spawn_actor_projectile"),
        catalogue::entry_of("try_move_actor"),          catalogue::entry_of("post_deferred_call")};
    return all;
}

}  // namespace

// The list, actors, objects, types, word list, progress record and queue ring all lie between
// kGameState and kEnd, so the second range covers them; a record placed past kEnd would fall
// outside it.
std::vector<differential::MemoryRange> compared() {
    return {{differential::kStackTop - 0x400, differential::kStackTop},
            {kGameState, kEnd},
            {call_watch::kArea, call_watch::kAreaEnd},
            {kDataStart, kDataEnd}};
}

bool install(std::string& error) {
    scene();
    return call_watch::watch_calls(callees(), error);
}

void uninstall() { call_watch::stop_watching(); }

uint32_t kernel(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x53:  // the queue's event
        case 0x57:  // its signal mask
        case 0x8E:  // the sound driver's attenuation
            return os9_ok(next);
        default:
            // Marks the test failed but does not stop it: the run goes on with an error answer.
            ADD_FAILURE() << "unexpected system call " << code;
            return os9_fail(E_UnkSvc, next);
    }
}

void reset() { call_watch::clear(); }

// Raises the count to the 32 slots scene() gives the queue; head and tail stay as they are. Call
// it after scene(), which sets the count back to 0.
void fill_queue() { put_long(kQueueCount, 32); }

std::vector<Call> calls() {
    std::vector<Call> all;
    for (const call_watch::Call& c : call_watch::calls()) all.push_back({c.who, c.d0, c.d1, c.stack[0]});
    return all;
}

std::vector<Call> calls_of(Callee callee) {
    std::vector<Call> some;
    for (const Call& c : calls())
        if (c.callee == callee) some.push_back(c);
    return some;
}

// None of these three checks k: actors and types run to 5, objects to 7. Actor 1 is at 0x23100 +
// 54 = 0x23136.
uint32_t actor(uint32_t k) { return kActors + kActorSize * k; }
uint32_t object(uint32_t k) { return kObjects + kObjectSize * k; }
uint32_t type(uint32_t k) { return kTypes + kTypeSize * k; }
int16_t word(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }
// Keeps the low 16 bits, so -2 is stored as 0xFFFE and word() reads it back as -2.
void put_word(uint32_t address, int value) { cpu_write16(address, static_cast<uint16_t>(value)); }

void scene(const std::vector<uint16_t>& steps) {
    // Has to come first: the fields not written below count on being zero, such as the last
    // object's next link and the end of the pool.
    cpu_fill_memory(kGameState, 0, kEnd - kGameState);
    cpu_fill_memory(kDataStart, 0, 0x1c00 - 0x1000);  // leaves the jump table's slots
    put_long(kGameStateCell, kGameState);
    put_long(kGameState + 178, kList);
    put_long(kList + 2, 0x60000);
    put_long(kList + 6, 0x78000);
    put_long(kGameState + 5018, actor(kPlayer));
    put_long(kGameState + 6788, kActors);
    put_word(kGameState + 6796, static_cast<int>(kActorCount));
    put_long(kGameState + 6908, kProgress);
    put_word(kGameState + 6912, 0x1234);  // the random seed
    cpu_fill_memory(0x60000, 0, 384 * 240);  // display buffer 0: no player's colours
    for (uint32_t k = 0; k < kActorCount; k++) {
        const uint32_t a = actor(k), t = type(k);
        put_word(t + 0, 20 + 2 * static_cast<int>(k));  // height
        put_word(t + 2, 10 + 4 * static_cast<int>(k));  // width
        put_long(a + 0, t);
        put_long(a + 4, kAnim);
        put_long(a + 8, kWordList);
        put_long(a + 12, object(k));
        put_word(a + 30, 20 + static_cast<int>(k));
        put_word(a + 32, 30 + static_cast<int>(k));
        put_word(a + 44, 40 + 30 * static_cast<int>(k));
        put_word(a + 46, 60 + 10 * static_cast<int>(k));
        // Closes the link made at actor + 12, so actor and object each lead to the other.
        put_long(object(k) + 46, a);
        put_long(t + 10, kScripts);
    }
    differential::put_script_set(kScripts, kScriptCommand);
    // Global effects and the scene's, 6 bytes each: the offset in the bank,
    // the sectors in the last byte.
    put_long(kGameState + 6938, kSounds);
    put_long(kGameState + 6954, kGlobalBank);
    put_long(kGameState + 6942, kSceneSounds);
    put_long(kGameState + 6958, kSceneBank);
    // Five entries take 30 bytes, and kSceneSounds starts 32 bytes after kSounds, so a sixth would
    // overrun it. Global entry 2 gets offset 0x200 and 3 sectors; the scene's entries keep 0 in
    // their last byte.
    for (uint32_t n = 0; n < 5; n++) {
        put_long(kSounds + 6 * n, 0x100 * n);
        cpu_write8(kSounds + 6 * n + 5, static_cast<uint8_t>(n + 1));
        put_long(kSceneSounds + 6 * n, 0x200 * n);
    }
    // The deferred-call queue: 32 slots, empty.
    cpu_write16(kA6 - 0x6a6a, 32);
    put_long(kA6 - 0x6a4c, kRing);
    for (uint32_t cell : {0x6a66u, 0x6a62u, 0x6a5eu, 0x6a54u, 0x6a50u}) put_long(kA6 - cell, 0);  // tail, head, count, pending
    put_long(kA6 - 0x793e, 0x00010009);
    put_word(object(kPlayer) + 50, 4);
    // Objects 0-5 listed in order (the last one last), 6 and 7 pooled.
    uint32_t previous = 0;
    // Offset 52 links to the next object and 56 to the previous one. The first pass, with previous
    // still 0, sets the list's head at kList + 28; kList + 24 is rewritten on each pass and ends
    // at object 5.
    for (uint32_t k = 0; k < kActorCount; k++) {
        const uint32_t o = object(k);
        put_word(o, 1);
        put_long(o + 56, previous);
        if (previous) put_long(previous + 52, o);
        else put_long(kList + 28, o);
        put_long(kList + 24, o);
        previous = o;
    }
    put_long(kList + 32, object(6));
    // The pool is chained through offset 56, the field that holds the previous link in listed
    // objects.
    put_long(object(6) + 56, object(7));
    // The word list.
    put_word(kWordList + 0, 50);
    put_word(kWordList + 2, 70);
    put_word(kWordList + 4, static_cast<int>(steps.size()));
    put_long(kWordList + 6, kWords);
    put_long(kWordList + 10, kWords);
    // There is room for 112 step words before kAnim begins; the size is not checked.
    for (size_t i = 0; i < steps.size(); i++) put_word(kWords + 2 * static_cast<uint32_t>(i), steps[i]);
    // The data area's tables.
    const int wander[8] = {2, 0, 0, 2, -2, 0, 0, -2};
    for (uint32_t i = 0; i < 8; i++) put_word(kWanderDirections + 2 * i, wander[i]);
    const int patrol[8] = {3, 0, -3, 0, 0, 1, 0, -1};
    // Fills two tables in one go: kPatrolSecond lies 8 bytes after kPatrolFirst, so the last four
    // words land there.
    for (uint32_t i = 0; i < 8; i++) put_word(kPatrolFirst + 2 * i, patrol[i]);
    const int bob[5] = {-1, -1, 1, 1, 99};
    for (uint32_t i = 0; i < 5; i++) put_word(kBobOffsets + 2 * i, bob[i]);
    put_long(kEndRoutine, 0x10a000);
    put_long(kItemUseRoutine, 0x101442);
    for (uint32_t i = 0; i < 8; i++) put_long(kStageSceneNames + 4 * i, 0x14e000 + 0x10 * i);
    for (uint32_t i = 0; i < 7; i++) put_long(kItemCallArguments + 4 * i, 0x100 + i);
    put_long(kArrivalRoutine, 0x104b84);
    reset();
}

// The values follow from the order of the draws, so a draw added or removed changes all that come
// after it for the same generator state.
void random_scene(differential::Generator& gen) {
    std::vector<uint16_t> steps;
    const uint32_t count = 1 + gen.below(6);
    for (uint32_t i = 0; i < count; i++) {
        const uint16_t codes[] = {0, 0, 0x10, 0x13, 0x20, 0x30, 0x52, 0x60, 0x70};
        // The code goes in the upper byte and a random value in the lower: 0x13 and 0x42 give
        // 0x1342.
        steps.push_back(static_cast<uint16_t>(codes[gen.below(9)] << 8 | gen.below(256)));
    }
    scene(steps);
    // The current step may be one past the last: with 3 steps the offset is 0, 2, 4 or 6 bytes.
    put_long(kWordList + 6, kWords + 2 * gen.below(count + 1));
    for (uint32_t k = 0; k < kActorCount; k++) {
        const uint32_t a = actor(k);
        put_word(a + 24, static_cast<int>(gen.below(4)));
        put_word(a + 26, static_cast<int>(gen.below(8)));
        put_word(a + 30, static_cast<int>(gen.below(120)));
        put_word(a + 32, static_cast<int>(gen.below(120)));
        put_word(a + 44, static_cast<int>(gen.below(120)));
        put_word(a + 46, static_cast<int>(gen.below(120)));
        put_word(a + 50, static_cast<int>(gen.below(3)));
        put_word(type(k) + 34, static_cast<int>(gen.below(8)));
        cpu_write8(type(k) + 40, static_cast<uint8_t>(gen.below(48)));
        // One object in four gets kind 4, and the player's own kind 4 from scene() is overwritten
        // too.
        put_word(object(k) + 50, gen.below(4) ? 0 : 4);
    }
    put_word(kGameState + 5000, static_cast<int>(gen.below(4)));
    put_word(kGameState + 4874 + 4 * gen.below(4), static_cast<int>(gen.below(4)));
    put_word(kGameState + 5002, static_cast<int>(gen.below(5)));
    put_word(kGameState + 5108, static_cast<int>(gen.below(40)));
    put_word(kGameState + 5576, static_cast<int>(60 + gen.below(6)));
    put_word(kGameState + 5616, static_cast<int>(gen.below(8)));
    // From 0 to 6, while all six actors stay built in memory.
    put_word(kGameState + 6796, static_cast<int>(gen.below(kActorCount + 1)));
    // Half the time one of actors 1 to 5, never the player; otherwise null.
    put_long(kGameState + 5572, gen.below(2) ? actor(1 + gen.below(kActorCount - 1)) : 0);
    put_long(kGameState + 5582, gen.below(3) ? 0 : actor(2));
    put_word(kProgress + 316, static_cast<int>(gen.below(10)) - 1);
    if (gen.below(4) == 0) fill_queue();
    if (gen.below(3) == 0) put_long(kGameState + 6978, gen.any());  // a sound pending
    // The player's colours under some hotspots now and then.
    for (uint32_t n = 0; n < 4; n++)
        cpu_write8(0x60000 + 384 * (60 + gen.below(60)) + gen.below(200), static_cast<uint8_t>(gen.below(2) ? 40 : 5));
    reset();
}

}  // namespace actor_world
