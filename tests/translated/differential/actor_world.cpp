#include "tests/translated/differential/actor_world.h"

#include <iterator>

#include "harness/m68k_assemble.h"
#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace actor_world {
namespace {

constexpr uint32_t kLogCell = kLogs, kAnswerCell = kLogs + 4, kAnswers = kLogs + 0x10, kAnswerCount = 0x7C;
constexpr uint32_t kLog = kLogs + 0x200;
constexpr uint32_t kRecord = 16;
constexpr uint32_t kBodies = 0x3A000;

struct Place {
    uint32_t callee;  // 0: the screen offset, computed
    uint32_t address;
};
constexpr Place kPlaces[] = {
    {0, 0x110d92},                 // actor_screen_offset
    {kAnimTick, 0x110dbc},         // actor_anim_tick
    {kSetAnimation, 0x111d68},     // actor_set_animation
    {kTouchPlayer, 0x1113be},      // actor_hotspots_touch_player
    {kRunScript, 0x100856},        // run_actor_script
    {kSoundEffect, 0x1077fe},      // play_sound_effect
    {kNumberDisplay, 0x10336a},    // update_number_display
    {kResetTask, 0x104876},        // reset_task_and_set_state
    {kBehaviourDriver, 0x105ce8},  // actor_behaviour_driver
    {kTryMove, 0x10437e},          // try_move_actor
    {kPost, 0x11a7bc},             // post_deferred_call
};

std::string logging_body(uint32_t callee) {
    std::string s = "        MOVE.L  A0,-(A7)\n"
                    "        MOVEA.L " + std::to_string(kLogCell) + ",A0\n"
                    "        MOVE.L  #" + std::to_string(callee) + ",(A0)+\n"
                    "        MOVE.L  D0,(A0)+\n"
                    "        MOVE.L  D1,(A0)+\n"
                    "        MOVE.L  8(A7),(A0)+\n"
                    "        MOVE.L  A0," + std::to_string(kLogCell) + "\n";
    if (callee == kResetTask)
        s += "        MOVEA.L " + std::to_string(kGameStateCell) + ",A0\n"
             "        MOVE.W  D0,5612(A0)\n";
    const bool answers = callee == kTouchPlayer || callee == kRunScript || callee == kTryMove || callee == kPost;
    if (answers)
        s += "        MOVEA.L " + std::to_string(kAnswerCell) + ",A0\n"
             "        MOVE.L  (A0)+,D0\n"
             "        MOVE.L  A0," + std::to_string(kAnswerCell) + "\n";
    else
        s += "        MOVEQ   #0,D0\n";
    s += "        MOVEA.L (A7)+,A0\n"
         "        RTS\n";
    return s;
}

const char* const kOffsetBody =
    "        MOVE.L  A0,-(A7)\n"
    "        MOVEA.L D1,A0\n"
    "        MOVEA.L D0,A1\n"  // A1 is restored below
    "        MOVE.W  46(A1),D0\n"
    "        MULS.W  #384,D0\n"
    "        MOVE.W  44(A1),D1\n"
    "        EXT.L   D1\n"
    "        ADD.L   D1,D0\n"
    "        MOVE.L  D0,2(A0)\n"
    "        MOVEA.L (A7)+,A0\n"
    "        RTS\n";

void put_long(uint32_t address, uint32_t value) { cpu_write32(address, value); }

}  // namespace

std::vector<differential::MemoryRange> compared() {
    return {{differential::kStackTop - 0x400, differential::kStackTop},
            {kGameState, kEnd},
            {kLogs, kLogsEnd},
            {kDataStart, kDataEnd}};
}

bool install(std::string& error) {
    std::string bodies;
    for (size_t n = 0; n < std::size(kPlaces); n++) {
        bodies += "        .org " + std::to_string(n * 0x80) + "\n";
        // The screen offset keeps A1 too: save it around the body.
        bodies += kPlaces[n].callee ? logging_body(kPlaces[n].callee)
                                    : std::string("        MOVE.L  A1,-(A7)\n        BSR.S   1f\n"
                                                  "        MOVEA.L (A7)+,A1\n        RTS\n1:\n") + kOffsetBody;
    }
    if (!m68k_assemble_into_memory(bodies, kBodies, error)) return false;
    static std::string jumps[std::size(kPlaces)];
    StandinRoutine standins[std::size(kPlaces)];
    for (size_t n = 0; n < std::size(kPlaces); n++) {
        jumps[n] = "        JMP     " + std::to_string(kBodies + n * 0x80) + "\n";
        standins[n] = {kPlaces[n].address, jumps[n].c_str()};
    }
    if (!place_standin_routines(standins, std::size(standins), error)) return false;
    reset();
    return true;
}

void reset(const std::vector<uint32_t>& answers) {
    cpu_fill_memory(kLogs, 0, kLogsEnd - kLogs);
    put_long(kLogCell, kLog);
    put_long(kAnswerCell, kAnswers);
    for (size_t i = 0; i < answers.size() && i < kAnswerCount; i++)
        put_long(kAnswers + 4 * static_cast<uint32_t>(i), answers[i]);
}

std::vector<Call> calls() {
    std::vector<Call> all;
    for (uint32_t at = kLog; at < cpu_read32(kLogCell) && at + kRecord <= kLogsEnd; at += kRecord)
        all.push_back({cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), cpu_read32(at + 12)});
    return all;
}

std::vector<Call> calls_of(Callee callee) {
    std::vector<Call> some;
    for (const Call& c : calls())
        if (c.callee == callee) some.push_back(c);
    return some;
}

uint32_t actor(uint32_t k) { return kActors + kActorSize * k; }
uint32_t object(uint32_t k) { return kObjects + kObjectSize * k; }
uint32_t type(uint32_t k) { return kTypes + kTypeSize * k; }
int16_t word(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }
void put_word(uint32_t address, int value) { cpu_write16(address, static_cast<uint16_t>(value)); }

void scene(const std::vector<uint16_t>& steps) {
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
        put_long(object(k) + 46, a);
    }
    put_word(object(kPlayer) + 50, 4);
    // Objects 0-5 listed in order (the last one last), 6 and 7 pooled.
    uint32_t previous = 0;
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
    put_long(object(6) + 56, object(7));
    // The word list.
    put_word(kWordList + 0, 50);
    put_word(kWordList + 2, 70);
    put_word(kWordList + 4, static_cast<int>(steps.size()));
    put_long(kWordList + 6, kWords);
    put_long(kWordList + 10, kWords);
    for (size_t i = 0; i < steps.size(); i++) put_word(kWords + 2 * static_cast<uint32_t>(i), steps[i]);
    // The data area's tables.
    const int wander[8] = {2, 0, 0, 2, -2, 0, 0, -2};
    for (uint32_t i = 0; i < 8; i++) put_word(kWanderDirections + 2 * i, wander[i]);
    const int patrol[8] = {3, 0, -3, 0, 0, 1, 0, -1};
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

void random_scene(differential::Generator& gen) {
    std::vector<uint16_t> steps;
    const uint32_t count = 1 + gen.below(6);
    for (uint32_t i = 0; i < count; i++) {
        const uint16_t codes[] = {0, 0, 0x10, 0x13, 0x20, 0x30, 0x52, 0x60, 0x70};
        steps.push_back(static_cast<uint16_t>(codes[gen.below(9)] << 8 | gen.below(256)));
    }
    scene(steps);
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
        put_word(object(k) + 50, gen.below(4) ? 0 : 4);
    }
    put_word(kGameState + 5000, static_cast<int>(gen.below(4)));
    put_word(kGameState + 4874 + 4 * gen.below(4), static_cast<int>(gen.below(4)));
    put_word(kGameState + 5002, static_cast<int>(gen.below(5)));
    put_word(kGameState + 5108, static_cast<int>(gen.below(40)));
    put_word(kGameState + 5576, static_cast<int>(60 + gen.below(6)));
    put_word(kGameState + 5616, static_cast<int>(gen.below(8)));
    put_word(kGameState + 6796, static_cast<int>(gen.below(kActorCount + 1)));
    put_long(kGameState + 5572, gen.below(2) ? actor(1 + gen.below(kActorCount - 1)) : 0);
    put_long(kGameState + 5582, gen.below(3) ? 0 : actor(2));
    put_word(kProgress + 316, static_cast<int>(gen.below(10)) - 1);
    std::vector<uint32_t> answers;
    for (int i = 0; i < 8; i++) answers.push_back(gen.below(3) ? gen.below(2) : 0xFFFFFFFF);
    reset(answers);
}

}  // namespace actor_world
