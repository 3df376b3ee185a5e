// The effect objects: the two frame blitters (on the real run-list
// blitters), the handler that steps the six frames, the handler that keeps
// a burst object waiting, the removal routine and the routine that ends an
// actor with an effect. Every callee runs as built, watched: the handler
// setter, the pool's free and allocation, the list's append and the sound
// effect, whose attenuation call a scripted kernel answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"
#include "video/sprite_tracker.h"

namespace differential {
namespace effect_objects_table {
namespace {

constexpr uint32_t kDraw = 0x105e50, kErase = 0x105e96, kAnimate = 0x1060a0, kRelease = 0x1060cc,
                   kDelayed = 0x1060ee, kSpawn = 0x10613e;
// The watched callees, numbered in this order.
enum Callee : uint32_t { kActorHandler = 1, kFree, kSound, kSpawnWithRoutines };

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kList = 0x23000, kActor = 0x23100, kActorObject = 0x23200, kObject = 0x23400,
                   kSource = 0x23500, kFrames = 0x23510, kRuns = 0x23600, kRunsSize = 0x200, kDataEnd = 0x24000;
// The list's one free record, the actor's type, the global sound table
// (after the frames' run lists) and its bank.
constexpr uint32_t kPoolObject = 0x24200, kType = 0x24240, kSounds = 0x24250, kMoreEnd = 0x24300, kBank = 0x10000;
constexpr uint32_t kSoundOffset = 0x4A00;
constexpr uint8_t kSoundSectors = 3;
constexpr uint32_t kBuffer = 0x40000, kBufferSize = 384 * 80;
constexpr uint32_t kLine = 384;

uint32_t runs(uint32_t frame) { return kRuns + kRunsSize * frame; }
int16_t frame_of(uint32_t object) { return static_cast<int16_t>(cpu_read16(object + 38)); }

// One run of a frame: `count` longs at (x, y) of its box.
struct Run {
    uint32_t x, y, count;
};

// Writes a run list for `frame` (runs in address order) and gives each
// pixel long the frame's own values.
void put_frame(uint32_t frame, const std::vector<Run>& shape) {
    uint32_t at = runs(frame), place = 0;
    cpu_write32(at, 0x00200020);  // the leading long: not read by the blitters' placing
    at += 4;
    for (const Run& r : shape) {
        const uint32_t start = r.y * kLine + r.x;
        cpu_write16(at, static_cast<uint16_t>(start - place));
        cpu_write16(at + 2, static_cast<uint16_t>(r.count));
        at += 4;
        for (uint32_t i = 0; i < r.count; i++, at += 4) cpu_write32(at, 0xE0000000 | frame << 16 | r.y << 8 | i);
        place = start + 4 * r.count;
    }
    cpu_write32(at, 0);
}

// A diamond-like outline, different for each frame: the runs of row y
// start further right the further the row is from row 3, with gaps that a
// rectangle would cover.
std::vector<Run> shape_of(uint32_t frame) {
    std::vector<Run> shape;
    for (uint32_t y = 0; y < 8; y++)
        shape.push_back({4 * static_cast<uint32_t>(std::abs(static_cast<int>(y) - 3)) + 2 * frame, y + frame,
                         1 + (y + frame) % 3});
    return shape;
}

// The effect object with its animation source, the frames of shape_of,
// the buffer at 0x11, random elsewhere.
void scene(Generator& g) {
    cpu_fill_memory(kGameState, 0, 10000);
    for (uint32_t at = kList; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 178, kList);
    cpu_write32(kSource + 4, kFrames);
    for (uint32_t f = 0; f < 6; f++) {
        cpu_write32(kFrames + 4 * f, runs(f));
        put_frame(f, shape_of(f));
    }
    cpu_write16(kObject, 1);
    cpu_write32(kObject + 46, kSource);
    cpu_write16(kObject + 38, 0);
    cpu_write16(kObject + 50, 6);
    cpu_write32(kActor + 12, kActorObject);
    cpu_write16(kActorObject, 1);
    cpu_fill_memory(kPoolObject, 0, kMoreEnd - kPoolObject);
    // The list empty, one record in its pool.
    cpu_write32(kList + 24, 0);
    cpu_write32(kList + 28, 0);
    cpu_write32(kList + 32, kPoolObject);
    cpu_write32(kPoolObject + 56, 0);
    // The actor: 30 high, 20 wide, at (100, 60).
    cpu_write32(kActor, kType);
    cpu_write16(kType, 30);
    cpu_write16(kType + 2, 20);
    cpu_write16(kActor + 44, 100);
    cpu_write16(kActor + 46, 60);
    // Global effect 5 at kSoundOffset in its bank, no effect pending, no
    // music change.
    cpu_write32(kGameState + 6938, kSounds);
    cpu_write32(kGameState + 6954, kBank);
    cpu_write32(kSounds + 6 * 5, kSoundOffset);
    cpu_write8(kSounds + 6 * 5 + 5, kSoundSectors);
    cpu_fill_memory(kBuffer, 0x11, kBufferSize);
}

// The kernel: the sound driver's attenuation (I$SetStt) succeeds.
uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x8E) return os9_ok(next);
    ADD_FAILURE() << "unexpected system call " << code;
    return os9_fail(E_UnkSvc, next);
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// What call_state put in the registers that every routine keeps.
void expect_kept(const Snapshot& end) {
    for (int i = 2; i < 8; i++) EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[i]), 0x2011u + 0x1000u * (i - 2)) << "D" << i;
    for (int i = 0; i < 6; i++) EXPECT_EQ(end.cpu.a[i], 0xA00000u + 0x10u * i) << "A" << i;
    EXPECT_EQ(end.cpu.a[6], kModuleA6);
}

// Drawing frame f at a place copies exactly the frame's runs there (the
// high word of the stacked frame is not read); erasing it at the same
// place sets exactly those pixels to 0, the gaps between the runs keep the
// background, so the buffer is the background again but for the shape.
void frames_are_drawn_and_erased_by_their_shape() {
    in_both_modes([](bool interpreted) {
        for (uint32_t f = 0; f < 6; f++) {
            SCOPED_TRACE(f);
            Generator g(10 + f);
            scene(g);
            sprite_reset();
            const uint32_t offset = (10 + 3 * f) * kLine + 40 + 8 * f;
            std::map<uint32_t, uint8_t> drawn;  // buffer address -> byte
            for (const Run& r : shape_of(f))
                for (uint32_t i = 0; i < r.count; i++)
                    for (uint32_t b = 0; b < 4; b++)
                        drawn[kBuffer + offset + r.y * kLine + r.x + 4 * i + b] =
                            static_cast<uint8_t>((0xE0000000 | f << 16 | r.y << 8 | i) >> (24 - 8 * b));
            call_watch::clear();
            Snapshot end = run(kDraw, interpreted, kObject, offset, {0xABCD0000 | f, kBuffer});
            ASSERT_EQ(end.fatal, "");
            expect_kept(end);
            for (uint32_t at = kBuffer; at < kBuffer + kBufferSize; at++) {
                const auto it = drawn.find(at);
                ASSERT_EQ(cpu_read8(at), it == drawn.end() ? 0x11 : it->second) << std::hex << at;
            }
            end = run(kErase, interpreted, kObject, offset, {0xABCD0000 | f, kBuffer, 7});
            ASSERT_EQ(end.fatal, "");
            expect_kept(end);
            for (uint32_t at = kBuffer; at < kBuffer + kBufferSize; at++)
                ASSERT_EQ(cpu_read8(at), drawn.count(at) ? 0 : 0x11) << std::hex << at;
            EXPECT_TRUE(call_watch::calls().empty());
        }
    });
}

// A new object has frame 0; runs 1 to 5 of the handler show frames 1 to 5,
// the sixth finishes it with frame 5 kept. A frame already past 5 finishes
// at once; a negative one only steps.
void six_runs_finish_the_object() {
    in_both_modes([](bool interpreted) {
        Generator g(20);
        scene(g);
        for (uint32_t k = 1; k <= 6; k++) {
            SCOPED_TRACE(k);
            call_watch::clear();
            const Snapshot end = run(kAnimate, interpreted, kObject, 0x12345678);
            ASSERT_EQ(end.fatal, "");
            expect_kept(end);
            EXPECT_EQ(frame_of(kObject), k < 6 ? static_cast<int16_t>(k) : 5);
            EXPECT_EQ(cpu_read16(kObject), k < 6 ? 1u : 2u);
            EXPECT_TRUE(call_watch::calls().empty());
        }
        struct Case {
            int16_t frame, after;
            uint16_t state;
        };
        for (const Case& c : {Case{9, 5, 2}, Case{4, 5, 1}, Case{-3, -2, 1}, Case{32767, -32768, 1}}) {
            SCOPED_TRACE(c.frame);
            cpu_write16(kObject, 1);
            cpu_write16(kObject + 38, static_cast<uint16_t>(c.frame));
            ASSERT_EQ(run(kAnimate, interpreted, kObject).fatal, "");
            EXPECT_EQ(frame_of(kObject), c.after);
            EXPECT_EQ(cpu_read16(kObject), c.state);
        }
    });
}

// A burst object installed with count k stays without routines, the
// handler coming back with one less, and starts on its k-th pass: its
// handler becomes animate_effect (its value kept), its blitters are set,
// and global effect 5 sounds then, not before: it becomes the pending
// effect (its place in the bank, its sectors). A count of 0 or below
// counts on through negative values and does not start.
void burst_object_starts_on_its_pass() {
    in_both_modes([](bool interpreted) {
        for (const int32_t installed : {1, 2, 31, 0, -2}) {
            SCOPED_TRACE(installed);
            Generator g(30);
            scene(g);
            cpu_write32(kObject + 14, 0);
            cpu_write32(kObject + 22, 0);
            cpu_write32(kObject + 26, kDelayed);
            cpu_write32(kObject + 34, 0x00CAFE00);
            int32_t k = installed;
            uint32_t value = 0x00CAFE00;  // the handler's value as the last pass left it
            int pass = 1;
            for (; pass <= 40; pass++) {
                SCOPED_TRACE(pass);
                call_watch::clear();
                const Snapshot end = run(kDelayed, interpreted, kObject, static_cast<uint32_t>(k));
                ASSERT_EQ(end.fatal, "");
                expect_kept(end);
                const std::vector<call_watch::Call> log = call_watch::calls();
                ASSERT_EQ(log.size(), 1u);
                if (k != 1) {
                    EXPECT_EQ(call_watch::differs(log[0], kActorHandler, kObject, kDelayed, {static_cast<uint32_t>(k - 1)}),
                              "");
                    EXPECT_EQ(cpu_read32(kObject + 14), 0u);
                    EXPECT_EQ(cpu_read32(kObject + 22), 0u);
                    EXPECT_EQ(cpu_read32(kObject + 26), kDelayed);
                    value = static_cast<uint32_t>(k - 1);
                    EXPECT_EQ(cpu_read32(kObject + 34), value) << "the handler's value";
                    EXPECT_EQ(cpu_read32(kGameState + 6978), 0u) << "no sound yet";
                    k--;
                    continue;
                }
                EXPECT_EQ(call_watch::differs(log[0], kSound, 0, 5, {0}), "");
                EXPECT_EQ(cpu_read32(kGameState + 6978), kBank + kSoundOffset);
                EXPECT_EQ(cpu_read8(kGameState + 6982), kSoundSectors);
                EXPECT_EQ(cpu_read32(kObject + 26), kAnimate);
                EXPECT_EQ(cpu_read32(kObject + 14), kDraw);
                EXPECT_EQ(cpu_read32(kObject + 22), kErase);
                EXPECT_EQ(cpu_read32(kObject + 34), value);
                break;
            }
            EXPECT_EQ(pass, installed >= 1 ? installed : 41);
        }
    });
}

// The removal routine gives the object back to the scene list's pool (a
// record out of the list, state 8, enters its free chain; one still in use
// is refused); the spawn finishes the actor's object and asks for an
// effect over the actor, whether or not one is made: from the pool's one
// record, appended to the list, its corner 16 pixels left of and above the
// actor's centre; with the pool used up, none.
void release_and_spawn() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t state : {8, 1}) {
            SCOPED_TRACE(state);
            Generator g(40);
            scene(g);
            cpu_write16(kObject, state);
            call_watch::clear();
            const Snapshot end = run(kRelease, interpreted, kObject, 0x0BADBAD0);
            ASSERT_EQ(end.fatal, "");
            expect_kept(end);
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_watch::differs(log[0], kFree, kList, kObject), "");
            EXPECT_EQ(cpu_read32(kList + 32), state == 8 ? kObject : kPoolObject);
            EXPECT_EQ(cpu_read16(kObject), state == 8 ? 0 : 1);
        }
        for (const bool pool_empty : {false, true}) {
            SCOPED_TRACE(pool_empty);
            Generator g(41);
            scene(g);
            if (pool_empty) cpu_write32(kList + 32, 0);
            call_watch::clear();
            const Snapshot end = run(kSpawn, interpreted, kActor, 0x0BADBAD0);
            ASSERT_EQ(end.fatal, "");
            expect_kept(end);
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_watch::differs(log[0], kSpawnWithRoutines, kActor, 0x0BADBAD0), "");
            EXPECT_EQ(cpu_read16(kActorObject), 2u);
            if (pool_empty) {
                EXPECT_EQ(cpu_read32(kList + 24), 0u) << "nothing appended";
                continue;
            }
            EXPECT_EQ(cpu_read32(kList + 24), kPoolObject);
            EXPECT_EQ(cpu_read32(kList + 28), kPoolObject);
            EXPECT_EQ(cpu_read32(kList + 32), 0u);
            EXPECT_EQ(cpu_read32(kPoolObject + 2), static_cast<uint32_t>(384 * (60 + 15 - 16) + 100 + 10 - 16));
            EXPECT_EQ(cpu_read32(kPoolObject + 14), kDraw);
            EXPECT_EQ(cpu_read32(kPoolObject + 22), kErase);
            EXPECT_EQ(cpu_read32(kPoolObject + 26), kAnimate);
        }
    });
}

// Generated states: random run lists for the six frames (short runs,
// skips of up to a few lines), the object's frame and counts near their
// turning points.
void state(const Routine&, const Round& round, Generator& g) {
    scene(g);
    for (uint32_t f = 0; f < 6; f++) {
        std::vector<Run> shape;
        uint32_t y = 0, x = 0;
        const uint32_t records = g.below(round.sweep ? 3 : 7);
        for (uint32_t r = 0; r < records; r++) {
            y += g.below(4);
            x = (x + 2 * g.below(40)) % 300;
            shape.push_back({x, y, g.below(6) ? 1 + g.below(12) : 0});
            y++;
        }
        put_frame(f, shape);
    }
    cpu_write16(kObject + 38, static_cast<uint16_t>(g.below(4) ? static_cast<int>(g.below(9)) - 2 : g.any()));
    cpu_write16(kObject, static_cast<uint16_t>(g.below(3)));
    for (uint32_t at = kBuffer; at < kBuffer + kBufferSize; at += 4) cpu_write32(at, g.below(4) ? 0 : g.any());
    if (g.below(3) == 0) cpu_write32(kList + 32, 0);
    cpu_write16(kGameState + 6984, static_cast<uint16_t>(g.below(4) == 0));
    cpu_write32(kGameState + 6978, g.below(3) ? 0 : g.any());
    call_watch::clear();
}

void place_and_frame(Generator& g, bool erase) {
    cpu.d[0] = static_cast<int32_t>(kObject);
    cpu.d[1] = static_cast<int32_t>(g.below(40) * kLine + 2 * g.below(40));
    if (erase) Generator::push(g.below(2));
    Generator::push(kBuffer);
    Generator::push((g.any() & 0xFFFF0000) | g.below(6));
}
void draw_arguments(Generator& g) { place_and_frame(g, false); }
void erase_arguments(Generator& g) { place_and_frame(g, true); }
void object_and_value(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kObject);
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? static_cast<int>(g.below(36)) - 2 : g.any());
}
void actor_in_d0(Generator&) { cpu.d[0] = static_cast<int32_t>(kActor); }

bool ready(std::string& error) {
    sprite_reset();
    return call_watch::watch_calls({catalogue::entry_of("set_actor_handler"), catalogue::entry_of("free_pool_object"),
                                    catalogue::entry_of("play_sound_effect"),
                                    catalogue::entry_of("spawn_object_with_routines")},
                                   error);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "effect_objects",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {kPoolObject, kMoreEnd},
                     {kBuffer, kBuffer + kBufferSize},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kData, kData + 0x1C00}},
        .kernel = kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"draw_effect_frame", kDraw, draw_arguments},
                     {"erase_effect_frame", kErase, erase_arguments},
                     {"animate_effect", kAnimate, object_and_value},
                     {"release_effect_object", kRelease, object_and_value},
                     {"delayed_effect_start", kDelayed, object_and_value},
                     {"spawn_object_from_state", kSpawn, actor_in_d0}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"FramesAreDrawnAndErasedByTheirShape", frames_are_drawn_and_erased_by_their_shape},
                  {"SixRunsFinishTheObject", six_runs_finish_the_object},
                  {"BurstObjectStartsOnItsPass", burst_object_starts_on_its_pass},
                  {"ReleaseAndSpawn", release_and_spawn}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace effect_objects_table
}  // namespace differential
