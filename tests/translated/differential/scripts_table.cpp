// The script interpreter: generated scripts of every opcode run as lists on
// the subject actor, the scene's and the actor type's lists, the scene
// change requests; stated: every command opcode as a one-word script with
// what it leaves, the conditions' comparisons, the lists' triples and the
// name fields. What the routines call in other units runs as it is, the
// entries watched (a callee's own watched calls follow its entry in the
// log): the queue takes the posts, the timer list the pushed objects, the
// slot table answers the look-up.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/script_world.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/service_fixture.h"

namespace differential {
namespace scripts_table {
namespace {

using namespace script_world;
using script_world::Call;
using script_world::word;

constexpr uint32_t kClear = 0x100292, kRequest = 0x1002c2, kCondition = 0x100314, kCommand = 0x1003d4,
                   kList = 0x100792, kActorScript = 0x100856, kSceneScript = 0x10088c, kIndexed = 0x1008c6;
constexpr uint32_t kChangeScene = 0x1022c0, kChangeMusic = 0x107df4, kScheduleSequence = 0x102570;

bool interpreted = false;

// ---- generated scripts ----

// Opcodes whose operand b is an actor index, kept inside the array.
bool indexes_actors(int32_t op) { return op == 6 || op == 12 || op == 14; }

uint32_t command_word(Generator& g, bool scene_list_1) {
    int32_t op;
    do {
        op = g.below(8) == 0 ? static_cast<int32_t>(g.below(64)) - 32 : static_cast<int32_t>(g.below(29));
        // The scene's list 1 runs with a number as its subject and must not
        // start itself again.
    } while (scene_list_1 && (op == 3 || op == 4 || (op >= 7 && op <= 10) || op == 13 || op == 22 || op == 26));
    uint32_t a = g.below(4) ? g.below(40) : g.below(1024);
    uint32_t b = g.below(3) ? g.below(300) : g.any() & 0xFFFF;
    if (indexes_actors(op)) b = g.below(kActorCount);
    if (op == 7 && a != 0) a = 10 + g.below(kActorCount);
    if (op == 4) a = 400 + 8 * g.below(4);  // the exit names' fields
    return word(op, a, b);
}

uint32_t condition_word(Generator& g) {
    const int32_t op = g.below(6) == 0 ? static_cast<int32_t>(g.below(64)) - 32 : static_cast<int32_t>(g.below(7));
    const uint32_t b = g.below(3) ? g.below(8) : g.any() & 0xFFFF;
    return word(op, g.below(12), b);
}

uint32_t random_list(Generator& g, bool scene_list_1) {
    std::vector<Clause> clauses;
    const uint32_t count = g.below(5) == 0 ? g.below(8) : 3 * g.below(3);
    for (uint32_t i = 0; i < count; i++) {
        Clause c;
        const uint32_t n = g.below(4);
        for (uint32_t k = 0; k < n; k++) c.push_back(i % 3 == 0 ? condition_word(g) : command_word(g, scene_list_1));
        clauses.push_back(c);
    }
    return list(clauses);
}

void name_field(Generator& g, uint32_t at) {
    for (uint32_t i = 0; i < 8; i++) {
        const uint32_t k = g.below(6);
        cpu_write8(at + i, k == 0 ? 0 : k == 1 ? 's' : static_cast<uint8_t>('a' + g.below(26)));
    }
}

// The pool empty now and then, a slot-table entry keyed by a small number.
void state(const Routine&, const Round&, Generator& g) {
    build();
    for (uint32_t i = 0; i < 12; i++) cpu_write16(kP + 2 * i, static_cast<uint16_t>(g.below(3) ? g.below(8) : g.any()));
    for (uint32_t n = 0; n < 4; n++) name_field(g, kP + 800 + 16 * n);
    cpu_write16(kG + 5000, static_cast<uint16_t>(g.below(33) - 1));
    cpu_write32(kScriptResult, g.any());
    if (g.below(3) == 0) pool({});
    cpu_write16(kG + 4872 + 4 * g.below(32), static_cast<uint16_t>(g.below(300)));
    set_scene_list(1, random_list(g, true));
    for (uint32_t n : {0u, 2u, 3u}) set_scene_list(n, random_list(g, false));
    for (uint32_t n = 0; n < 4; n++) set_actor_list(n, random_list(g, false));
    clear_log();
}

// ---- stated results ----

// A one-word script: a triple with an empty condition and the word as its
// then-clause, run on the subject; the watched calls it made.
std::vector<Call> run_one(uint32_t w) {
    const uint32_t l = list({{}, {w}, {}});
    clear_log();
    call_state(l, kSubject);
    const Snapshot end = run_call(kList, interpreted);
    EXPECT_EQ(end.fatal, "");
    return calls();
}

// What each callee reads of D0 and D1: the rest is left over from the caller.
bool takes_d0(uint32_t callee) {
    return callee != kDamagePlayer && callee != kSetupHealthIcons && callee != kUpdateHealthIcons &&
           callee != kUpdateNumberDisplay;
}
bool takes_d1(uint32_t callee) {
    return takes_d0(callee) && callee != kResetTaskAndSetState && callee != kStartActorGroup &&
           callee != kStartContactBlink && callee != kActivateActorObject && callee != kFindSlotEntry;
}
bool takes_a_stacked_long(uint32_t callee) {
    return callee == kPostDeferredCall || callee == kPlaySoundEffect || callee == kSetActorHandler ||
           callee == kAllocPoolObject;
}

struct Wrote {
    uint32_t address;
    uint32_t value;
    int bytes;  // 1, 2 or 4
};

struct CommandRow {
    const char* name;
    uint32_t word;
    std::vector<Call> calls;
    std::vector<Wrote> wrote;
    uint16_t slot_key = 0;  // the key of slot-table entry 3
};

uint32_t read(const Wrote& w) {
    return w.bytes == 1 ? cpu_read8(w.address) : w.bytes == 2 ? cpu_read16(w.address) : cpu_read32(w.address);
}

// Every command opcode, in table order, with the calls the command makes
// and those its callees make in turn, and the writes (player at (100, 50)
// with its object, maximum hit points 100, the subject's type word +18
// 0x123, slot-table entry 3, the array's actors of a kind that starts no
// set-up, the pool's one record the effect object, an empty timer list,
// an empty counter). Progress word 5 starts at 0xFFF8.
std::vector<CommandRow> command_rows() {
    const uint32_t name = kP + 801;  // word 400 holds "\0abcds": the name from its second byte
    constexpr uint32_t kFallHandler = 0x102c6a, kBlinkHandler = 0x112950;
    std::vector<Call> icons_appended;
    for (uint32_t k = 0; k < 6; k++) icons_appended.push_back({kListAppend, kTimerList, kG + 7002 + 60 * k, 0});
    std::vector<Call> refill = {{kSetupHealthIcons, 0, 0, 0}};
    refill.insert(refill.end(), icons_appended.begin(), icons_appended.end());
    refill.push_back({kUpdateHealthIcons, 0, 0, 0});
    return {
        {"0SetsAWord", word(0, 5, 0x1234), {}, {{kP + 10, 0x1234, 2}}},
        {"1AddsAndWraps", word(1, 5, 0x10), {}, {{kP + 10, 0x0008, 2}}},
        {"2Subtracts", word(2, 5, 0x8), {}, {{kP + 10, 0xFFF0, 2}}},
        {"3SpawnsAtTheSubject", word(3, 0, 0),
         {{kAllocPoolObject, kTimerList, 0x105e50, 0}, {kListAppend, kTimerList, kEffectObject, 0}},
         {{kEffectObject + 2, 46 * 384 + 92, 4}, {kSubjectObject, 2, 2}, {kTimerList + 28, kEffectObject, 4}}},
        {"4ChangesSceneWithTheMode", word(4, 400, 2),
         {{kPostDeferredCall, 2, kChangeScene, name}, {kResetTaskAndSetState, 4, 0, 0}},
         {{kP + 312, 2, 2}, {kP + 805, 0, 1}, {kP + 18, 77, 2}, {kRing, 2, 4}, {kRing + 8, name, 4},
          {kG + 5612, 4, 2}, {kTimerList, 2, 2}}},
        {"5SetsTheResultAndSounds", word(5, 1, 0xBEEF), {{kPlaySoundEffect, 0, 2, 0}},
         {{kScriptResult, 0xBEEF, 4}, {kG + 6978, kSoundBank + 0x200, 4}}},
        {"6StartsAFall", word(6, 1, 2),
         {{kStartActorGroup, actor(2), 0, 0}, {kListPushFront, kTimerList, actor_object(2), 0},
          {kListPushFront, kTimerList, actor_object(2), 0}, {kSetActorHandler, actor_object(2), kFallHandler, 0}},
         {{actor(2) + 44, 60, 2}, {actor(2) + 46, 62, 2}, {actor_object(2) + 2, 62 * 384 + 60, 4},
          {kTimerList + 28, actor_object(2), 4}, {actor_object(2) + 26, kFallHandler, 4}}},
        {"6StartsAGroup", word(6, 0, 4),
         {{kStartActorGroup, actor(4), 0, 0}, {kListPushFront, kTimerList, actor_object(4), 0}},
         {{kTimerList + 28, actor_object(4), 4}, {actor_object(4), 1, 2}}},
        {"7MusicForTheSubject", word(7, 0, 9), {{kPostDeferredCall, 9, kChangeMusic, kSubject}},
         {{kRing, 9, 4}, {kRing + 4, kChangeMusic, 4}, {kRing + 8, kSubject, 4}}},
        {"7MusicForAnActor", word(7, 13, 9), {{kPostDeferredCall, 9, kChangeMusic, actor(3)}}, {{kRing + 8, actor(3), 4}}},
        {"8Animation", word(8, 0, 5), {{kActorSetAnimation, kSubject, 5, 0}},
         {{kSubject + 4, kAnimations + 5 * 72, 4}, {kSubject + 24, 5, 2}, {kSubjectObject + 38, kFirstFrame + 5, 2}}},
        {"8AnimationPastTheTypes", word(8, 0, kAnimationCount), {{kActorSetAnimation, kSubject, kAnimationCount, 0}},
         {{kSubject + 4, 0, 4}, {kSubject + 24, 0, 2}, {kSubjectObject + 38, 0, 2}}},
        {"9ContactBlink", word(9, 0, 0),
         {{kStartContactBlink, kSubject, 0, 0}, {kSetActorHandler, kSubjectObject, kBlinkHandler, 8}},
         {{kG + 5572, kSubject, 4}, {kSubjectObject + 26, kBlinkHandler, 4}}},
        {"10PaysFromTheTypeWord", word(10, 0, 0), {{kPayFromCounter, kSubject, 0x123, 0}}, {{kG + 5108, 0, 2}}},
        {"11AdjustsCounters", word(11, 7, 300),
         {{kAdjustCounters, 7, 300, 0}, {kUpdateNumberDisplay, 0, 0, 0}, {kPlaySoundEffect, 0, 3, kPlayer}},
         {{kG + 5610, 300, 2}, {kG + 6978, kSoundBank + 0x300, 4}}},
        {"12ActivatesAnActor", word(12, 0, 5), {{kActivateActorObject, actor(5), 0, 0}}, {{actor_object(5), 2, 2}}},
        {"13SoundWithTheWordStacked", word(13, 0, 0), {{kPlaySoundEffect, 0, 3, word(13, 0, 0)}},
         {{kG + 6978, kSoundBank + 0x300, 4}}},
        {"14ShowsAnActorAgain", word(14, 1, 1), {{kListPushFront, kTimerList, actor_object(1), 0}},
         {{kTimerList + 28, actor_object(1), 4}}},
        {"14EndsAnActor", word(14, 0, 1), {}, {{actor_object(1) + 30, 0x106002, 4}, {actor_object(1), 2, 2}}},
        {"15SchedulesASequence", word(15, 0, 6), {{kPostDeferredCall, 0, kScheduleSequence, 6}},
         {{kRing + 4, kScheduleSequence, 4}, {kRing + 8, 6, 4}}},
        {"16SetsWord5576To4", word(16, 0, 0), {}, {{kG + 5576, 4, 2}}},
        {"17DamagesThePlayer", word(17, 0, 0), {{kDamagePlayer, 0, 0, 0}, {kUpdateHealthIcons, 0, 0, 0}},
         {{kPlayer + 34, 40, 2}}},
        {"18RaisesTheMaximumAndRefills", word(18, 1, 0), refill,
         {{kG + 5106, 120, 2}, {kPlayer + 34, 120, 2}, {kG + 7850, 6, 2}, {kTimerList + 24, kG + 7002 + 300, 4}}},
        {"18TimedStateOf3", word(18, 0, 3), {}, {{kG + 5579, 1, 1}, {kG + 5570, 0, 2}, {kG + 5580, 60, 2}}},
        {"18TimedStateOfTheMaximum", word(18, 0, 0), {}, {{kG + 5579, 1, 1}, {kG + 5580, 100, 2}}},
        {"19DrawsThePlayer", word(19, 0, 1), {}, {{kPlayerObject + 14, 0x1110cc, 4}}},
        {"19HidesThePlayer", word(19, 0, 0), {}, {{kPlayerObject + 14, 0, 4}, {kG + 5570, 0, 2}}},
        {"20PlayerX", word(20, 0, 33), {{kActorScreenOffset, kPlayer, kPlayerObject, 0}},
         {{kPlayer + 44, 33, 2}, {kPlayerObject + 2, 50 * 384 + 33, 4}}},
        {"21PlayerY", word(21, 0, 44), {{kActorScreenOffset, kPlayer, kPlayerObject, 0}},
         {{kPlayer + 46, 44, 2}, {kPlayerObject + 2, 44 * 384 + 100, 4}}},
        // An operand other than 0 names the subject's +30 as the handler, no
        // routine: the object keeps its handler (the module's declared change).
        {"22SwapsTheHandler", word(22, 0, 3), {{kSwapActorHandler, kSubject, 3, 0}}, {{kSubjectObject + 26, 0, 4}}},
        {"22SwapsInTheAnimation", word(22, 0, 0),
         {{kSwapActorHandler, kSubject, 0, 0}, {kSetActorHandler, kSubjectObject, 0x111db2, 0}},
         {{kSubjectObject + 26, 0x111db2, 4}}},
        {"23SetsWord5570", word(23, 0, 0x4321), {}, {{kG + 5570, 0x4321, 2}}},
        {"24SetsWord5608", word(24, 0, 0), {}, {{kG + 5608, 1, 2}}},
        {"25Location", word(25, 9, 12), {}, {{kG + 4844, 9, 2}, {kG + 4846, 12, 2}}},
        {"26StartsTheSubjectsGroup", word(26, 0, 0),
         {{kStartActorGroup, kSubject, 0, 0}, {kListPushFront, kTimerList, kSubjectObject, 0}},
         {{kTimerList + 28, kSubjectObject, 4}}},
        {"27RemovesAFoundSlot", word(27, 0, 55), {{kFindSlotEntry, 55, 0, 0}},
         {{kG + 4872 + 12, 0xFFFF, 2}, {kG + 5000, 3, 2}}, 55},
        {"27KeepsASlotNotFound", word(27, 0, 55), {{kFindSlotEntry, 55, 0, 0}},
         {{kG + 4872 + 12, 54, 2}, {kG + 5000, 0xFFFF, 2}}, 54},
        {"28DoesNothing", word(28, 5, 1), {}, {{kP + 10, 0xFFF8, 2}}},
        {"29DoesNothing", word(29, 5, 1), {}, {{kP + 10, 0xFFF8, 2}}},
        {"MinusOneDoesNothing", 0xFC000000 | word(0, 5, 1), {}, {{kP + 10, 0xFFF8, 2}}},
    };
}

void every_command_opcode() {
    for (const CommandRow& row : command_rows()) {
        SCOPED_TRACE(row.name);
        build();
        cpu_write16(kP + 10, 0xFFF8);
        cpu_write16(kG + 4872 + 12, row.slot_key);
        cpu_write16(kP + 800, 0);  // word 400: "\0abcds", the name from its second byte
        Generator::put(kP + 801, "abcds");
        set_scene_list(1, list({{}, {word(0, 9, 77)}, {}}));
        in_both_modes(interpreted, [&] {
            const std::vector<Call> want = row.calls, got = run_one(row.word);
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < want.size(); i++) {
                EXPECT_EQ(got[i].callee, want[i].callee) << i;
                if (takes_d0(want[i].callee)) {
                    EXPECT_EQ(got[i].d0, want[i].d0) << i;
                }
                if (takes_d1(want[i].callee)) {
                    EXPECT_EQ(got[i].d1, want[i].d1) << i;
                }
                if (takes_a_stacked_long(want[i].callee)) {
                    EXPECT_EQ(got[i].stacked, want[i].stacked) << i;
                }
            }
            for (const Wrote& w : row.wrote) EXPECT_EQ(read(w), w.value) << std::hex << w.address;
        });
    }
}

// Triples: the then-clause when every condition word holds (none: holds),
// the else-clause otherwise.
void lists_run_one_clause_of_each_triple() {
    build();
    cpu_write16(kP + 2, 5);  // P[1] = 5
    const uint32_t l = list({{}, {word(0, 20, 1)}, {word(0, 21, 1)},                           // empty: then
                             {word(1, 1, 9)}, {word(0, 22, 1)}, {word(0, 23, 1)},              // 5 > 9: else
                             {word(3, 1, 5), word(1, 1, 3)}, {word(0, 24, 1)}, {word(0, 25, 1)},  // both hold
                             {word(1, 1, 9), word(0x3F, 0, 0)}, {}, {word(1, 26, 7)}});   // the first fails
    in_both_modes(interpreted, [&] {
        call_state(l, kSubject);
        run_call(kList, interpreted);
        const uint16_t want[] = {1, 0, 0, 1, 1, 0, 7};
        for (uint32_t n = 0; n < 7; n++) EXPECT_EQ(progress(20 + n), want[n]) << n;
    });
}

// A list with no clause runs nothing; run_actor_script then returns the
// result an earlier script left.
void actor_script_keeps_an_earlier_result() {
    build();
    set_actor_list(2, list({{}, {word(5, 0, 0x77)}, {}}));
    in_both_modes(interpreted, [&] {
        call_state(2, kSubject);
        EXPECT_EQ(run_call(kActorScript, interpreted).cpu.d[0], 0x77);
        call_state(0, kSubject);  // list 0 is empty
        EXPECT_EQ(run_call(kActorScript, interpreted).cpu.d[0], 0x77);
    });
}

// The scene's list n runs on the player's actor; the exit's name field is
// at the word offset the exit table gives, and the scene's list 1 follows
// with the index as its subject.
void scene_scripts_and_exits() {
    build();
    set_scene_list(3, list({{}, {word(20, 0, 7), word(5, 0, 3)}, {}}));
    set_scene_list(1, list({{}, {word(5, 0, 11)}, {}}));
    Generator::put(kP + 2 * 416, "room2s");
    in_both_modes(interpreted, [&] {
        clear_log();
        call_state(3);
        EXPECT_EQ(run_call(kSceneScript, interpreted).cpu.d[0], 3);
        EXPECT_EQ(cpu_read16(kPlayer + 44), 7);
        EXPECT_EQ(calls_of(kActorScreenOffset).at(0).d0, kPlayer);
        EXPECT_EQ(cpu_read32(kPlayerObject + 2), 50u * 384u + 7u);
        call_state(2);
        EXPECT_EQ(run_call(kIndexed, interpreted).cpu.d[0], 1);
        EXPECT_EQ(cpu_read32(kScriptResult), 11u);
        const std::vector<Call> posts = calls_of(kPostDeferredCall);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0], (Call{kPostDeferredCall, 2, kChangeScene, kP + 2 * 416}));
        const std::vector<service_fixture::Posted> queued = service_fixture::queued();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].function, kChangeScene);
        EXPECT_EQ(queued[0].argument, kP + 2 * 416);
        EXPECT_EQ(progress(156), 2);
        call_state(1);  // its field is empty: nothing posted, list 1 not run
        cpu_write32(kScriptResult, 0);
        EXPECT_EQ(run_call(kIndexed, interpreted).cpu.d[0], 0);
        EXPECT_EQ(cpu_read32(kScriptResult), 0u);
    });
}

// ---- declared changes ----

// A list whose count is not a multiple of three, with a clause stored past
// the count that would set P[1]: the missing then- or else-clause runs
// nothing. The same clauses counted run as they are.
void missing_clauses_run_nothing() {
    struct Case {
        const char* name;
        std::vector<Clause> clauses;
        uint32_t count;
        uint16_t p1, p2;
    };
    const Clause stray = {word(0, 1, 0xBAD)};
    const std::vector<Case> cases = {
        {"ThenPastTheCount", {{}, {word(0, 2, 1)}, {}, {}, stray}, 4, 0, 1},
        {"ElsePastTheCount", {{}, {word(0, 2, 1)}, {}, {word(1, 3, 0)}, {}, stray}, 5, 0, 1},
        {"ThenCounted", {{}, {word(0, 2, 1)}, {}, {}, stray, {}}, 6, 0xBAD, 1},
        {"ElseCounted", {{}, {word(0, 2, 1)}, {}, {word(1, 3, 0)}, {}, stray}, 6, 0xBAD, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        const uint32_t l = list_with_count(c.clauses, c.count);
        in_both_modes(interpreted, [&] {
            call_state(l, kSubject);
            EXPECT_EQ(run_call(kList, interpreted).fatal, "");
            EXPECT_EQ(progress(1), c.p1);
            EXPECT_EQ(progress(2), c.p2);
        });
    }
}

// A scene change whose name field at word a would reach past the 2048-byte
// progress record (a = 1022, 1023) posts nothing and writes nothing there;
// a = 1021, whose byte 5 is the record's last, posts as ever.
void name_field_past_the_record() {
    for (uint32_t a : {1021u, 1022u, 1023u}) {
        SCOPED_TRACE(a);
        build();
        set_scene_list(1, list({{}, {word(0, 9, 77)}, {}}));
        Generator::put(kP + 2 * a, "abcdes", false);  // past the record: crafted bytes
        const bool inside = 2 * a + 5 < kProgressBytes;
        in_both_modes(interpreted, [&] {
            clear_log();
            call_state(list({{}, {word(4, a, 1)}, {}}), kSubject);
            EXPECT_EQ(run_call(kList, interpreted).fatal, "");
            EXPECT_EQ(calls_of(kPostDeferredCall).size(), inside ? 1u : 0u);
            EXPECT_EQ(service_fixture::queued().size(), inside ? 1u : 0u);
            EXPECT_EQ(cpu_read8(kP + 2 * a + 5), inside ? 0 : 's');
            EXPECT_EQ(progress(9), inside ? 77 : 0);
            EXPECT_EQ(progress(156), inside ? 1 : 0);
        });
    }
}

// The fixture's records, every stated call starting from them.
std::vector<Bytes> progress_word(uint32_t n, uint16_t v) { return {{kP + 2 * n, words({v})}}; }

// `more`, and a post of change_scene with this mode and name: the watched
// entry and the queue's first slot.
std::vector<Bytes> posted(uint32_t mode, uint32_t name, std::vector<Bytes> more = {}) {
    more.push_back({call_watch::kLog, longs({kPostDeferredCall, mode, kChangeScene})});
    more.push_back({call_watch::kLog + 20, longs({name})});
    more.push_back({kRing, longs({mode, kChangeScene, name})});
    return more;
}

std::vector<Bytes> field(const std::string& bytes) { return {{kP + 800, bytes + std::string(1, '\0')}, {kP + 312, words({0x5555})}}; }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scripts",
        .compared = compared(),
        .kernel = kernel,
        .ready = install,
        .done = uninstall,
        .state = state,
        .routines =
            {
                {"clear_progress_block", kClear,
                 [](Generator& g) {
                     for (uint32_t i = 260; i < 320; i += 2) cpu_write16(kP + i, static_cast<uint16_t>(g.any()));
                 }},
                {"request_scene_change", kRequest,
                 [](Generator& g) {
                     cpu.d[0] = static_cast<int32_t>(kP + 800 + 16 * g.below(4));
                     cpu.d[1] = static_cast<int32_t>(g.below(6));
                 }},
                {"test_script_condition", kCondition,
                 [](Generator& g) {
                     cpu.d[0] = static_cast<int32_t>(condition_word(g));
                     cpu.d[1] = static_cast<int32_t>(g.any());
                 }},
                {"run_script_command", kCommand,
                 [](Generator& g) {
                     cpu.d[0] = static_cast<int32_t>(command_word(g, false));
                     cpu.d[1] = static_cast<int32_t>(kSubject);
                 }},
                {"run_script_list", kList,
                 [](Generator& g) {
                     cpu.d[0] = static_cast<int32_t>(random_list(g, false));
                     cpu.d[1] = static_cast<int32_t>(kSubject);
                 }},
                {"run_actor_script", kActorScript,
                 [](Generator& g) {
                     cpu.d[0] = static_cast<int32_t>(g.below(4));
                     cpu.d[1] = static_cast<int32_t>(kSubject);
                 }},
                {"run_scene_script_on_player", kSceneScript,
                 [](Generator& g) { cpu.d[0] = static_cast<int32_t>(g.below(4)); }},
                {"request_indexed_scene_change", kIndexed,
                 [](Generator& g) { cpu.d[0] = static_cast<int32_t>(g.below(4)); }},
            },
        .rounds = 30,
        .sweep_rounds = 3,
        .sweep_points = 400,
        .fatal_is_a_fault = true,
        .calls =
            {
                {.name = "ClearsBytes272To307", .entry = kClear,
                 .memory = {{kP + 270, std::string(40, '\x5a')}},
                 .gives = {{kP + 270, "\x5a\x5a" + std::string(36, '\0') + "\x5a\x5a"}}},
                // -1 in a word: less than every b, never equal to 65535.
                {.name = "MinusOneIsLessThanZero", .entry = kCondition, .d0 = word(2, 4, 0),
                 .memory = progress_word(4, 0xFFFF), .result = 1},
                {.name = "MinusOneIsNot65535", .entry = kCondition, .d0 = word(3, 4, 65535),
                 .memory = progress_word(4, 0xFFFF), .result = 0},
                {.name = "B32768IsAboveEveryWord", .entry = kCondition, .d0 = word(1, 4, 32768),
                 .memory = progress_word(4, 0x7FFF), .result = 0},
                {.name = "GreaterHolds", .entry = kCondition, .d0 = word(1, 4, 6), .memory = progress_word(4, 7),
                 .result = 1},
                {.name = "EqualHolds", .entry = kCondition, .d0 = word(3, 4, 7), .memory = progress_word(4, 7),
                 .result = 1},
                {.name = "DifferentFails", .entry = kCondition, .d0 = word(4, 4, 7), .memory = progress_word(4, 7),
                 .result = 0},
                {.name = "Opcode0AlwaysHolds", .entry = kCondition, .d0 = word(0, 4, 7), .result = 1},
                {.name = "Opcode5GivesTheTableWord", .entry = kCondition, .d0 = word(5, 4, 7), .result = 14},
                {.name = "Opcode9GivesItself", .entry = kCondition, .d0 = word(9, 4, 7), .result = 9},
                {.name = "NegativeOpcodeHolds", .entry = kCondition, .d0 = word(-1, 4, 7), .result = 0xFFFFFFFF},
                // 's' at byte 5 keeps the mode; anything else makes it 4.
                {.name = "NameWithSKeepsTheMode", .entry = kRequest, .d0 = kP + 800, .d1 = 2,
                 .memory = field("room1s"), .result = 1,
                 .gives = posted(2, kP + 800, {{kP + 800, std::string("room1\0", 6)}, {kP + 312, words({2})}})},
                {.name = "NameWithoutSPostsMode4", .entry = kRequest, .d0 = kP + 800, .d1 = 2,
                 .memory = field("room1xyz"), .result = 1,
                 .gives = posted(4, kP + 800, {{kP + 800, std::string("room1\0yz", 8)}})},
                {.name = "LeadingNulSkipped", .entry = kRequest, .d0 = kP + 800, .d1 = 1,
                 .memory = field(std::string("\0abcds", 6)), .result = 1,
                 .gives = posted(1, kP + 801)},
                {.name = "EmptyNamePostsNothing", .entry = kRequest, .d0 = kP + 800, .d1 = 1,
                 .memory = field(std::string("\0\0cdes", 6)), .result = 0,
                 .gives = {{kP + 312, words({0x5555})}, {kP + 805, "s"},
                           {call_watch::kLogCell, longs({call_watch::kLog})}, {kA6 - 0x6a5e, longs({0})}}},
            },
        .cases =
            {
                {"EveryCommandOpcode", every_command_opcode},
                {"ListsRunOneClauseOfEachTriple", lists_run_one_clause_of_each_triple},
                {"ActorScriptKeepsAnEarlierResult", actor_script_keeps_an_earlier_result},
                {"SceneScriptsAndExits", scene_scripts_and_exits},
                {"MissingClausesRunNothing", missing_clauses_run_nothing},
                {"NameFieldPastTheRecord", name_field_past_the_record},
            },
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scripts_table
}  // namespace differential
