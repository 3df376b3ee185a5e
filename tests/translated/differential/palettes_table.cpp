// The scene palettes and resources: the two palette tables found by name,
// the six colour loads of a scene (the whole CLUT, then overlays), and the
// binding of a scene's resources. The colour loads run the translated
// colour writer; the tree look-ups, the resources' binding and the
// driver's FCT write are stand-ins that log their calls.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/palette_standins.h"

namespace differential {
namespace palettes_table {
namespace {

namespace standins = palette_standins;
using standins::Call;

constexpr uint32_t kFind = 0x101146, kLoad = 0x101198, kBind = 0x101366;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 9992;
constexpr uint32_t kPath = 0x33;
constexpr uint32_t kFull = 0x24000, kOverlayA = 0x24400, kEight = 0x24800, kOverlayB = 0x24900;
constexpr uint32_t kPaletteTree = 0x25000, kSceneTree = 0x25100, kSecondTree = 0x25200;
constexpr uint32_t kActor = 0x25400, kObject = 0x25500, kChild = 0x25600, kMusic = 0x25700;
constexpr uint32_t kDataEnd = 0x25800;

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// Plane A shows buffer `a`, plane B buffer `b`; each buffer's FCT and LCT
// ids differ, the tables and trees in place, the colours random, low
// memory (where the table GameState+5556 never set points) too.
void scene(Generator& g, uint16_t a, uint16_t b) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    put(8, kPath);
    cpu_write16(kGameState + 12, a);
    cpu_write16(kGameState + 14, b);
    for (uint32_t i = 0; i < 2; i++) {
        put(16 + 8 * i, 0xA0 + i);
        put(20 + 8 * i, 0xA8 + i);
        put(32 + 8 * i, 0xB0 + i);
        put(36 + 8 * i, 0xB8 + i);
    }
    put(4830, kFull);
    put(5090, kOverlayA);
    put(4834, kEight);
    put(6998, kOverlayB);
    put(4868, kPaletteTree);
    put(4806, kSceneTree);
    put(4818, kSecondTree);
    put(4848, 0x5555);
    put(5018, kActor);
    for (uint32_t a = kFull; a < kDataEnd; a += 4) cpu_write32(a, g.any());
    cpu_write32(kActor + 12, kObject);
    cpu_write32(kChild + 12, kMusic);
    for (uint32_t a = 0; a < 0x100; a += 4) cpu_write32(a, g.any());
}

// A colour-load write of plane A's (or B's) current FCT.
uint32_t fct_a() { return field(16 + 8 * cpu_read16(kGameState + 12)); }
uint32_t fct_b() { return field(32 + 8 * cpu_read16(kGameState + 14)); }

// The ten writes of the six colour loads, from the log at `k`.
void expect_scene_palette_writes(const std::vector<Call>& log, size_t k) {
    struct Write {
        bool plane_b;
        uint32_t entry, slot, n, rgb;
    };
    const Write writes[] = {
        {false, 11, 0, 64, kFull + 4},        {false, 77, 0, 64, kFull + 4 + 192},
        {true, 11, 0, 64, kFull + 4 + 384},   {true, 77, 0, 64, kFull + 4 + 576},  // entries 0-255
        {false, 35, 24, 40, kOverlayA + 4},   {false, 77, 0, 8, kOverlayA + 4 + 120},  // 24-71
        {false, 11, 0, 8, kEight},                                                   // 0-7
        {false, 19, 8, 16, kOverlayB + 4},                                           // 8-23
        {false, 85, 8, 16, 4},  // 72-87 from the table at 0 (+5556 is never set) past its header
        {true, 11, 0, 1, kEight},  // 128
    };
    ASSERT_GE(log.size(), k + std::size(writes));
    for (const Write& w : writes) {
        EXPECT_EQ(standins::write_differs(log[k], kPath, w.plane_b ? fct_b() : fct_a(), w.entry, w.slot, w.n, w.rgb), "")
            << "call " << k;
        k++;
    }
}

Snapshot run(uint32_t entry, bool interpreted) {
    call_state(0x0BADF00D, 0x11111111);
    return run_call(entry, interpreted);
}

// Both names looked up in the palette tree; a name missing stores 0.
void palette_tables_found_by_name() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t found : {kOverlayB, 0u}) {
            Generator g(2);
            scene(g, 0, 1);
            standins::reset({0x77, found ? kOverlayA : 0, found});
            const Snapshot end = run(kFind, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(field(5090), found ? kOverlayA : 0);
            EXPECT_EQ(field(6998), found);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), found);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(log[0].callee, standins::kResolveTree);
            EXPECT_EQ(log[0].d0, kPaletteTree);
            EXPECT_EQ(log[1].callee, standins::kEntryNamed);
            EXPECT_EQ(log[1].d0, kPaletteTree);
            EXPECT_EQ(log[1].d1, 0x1025e7u);
            EXPECT_EQ(log[2].d1, 0x1025edu);
        }
    });
}

// The whole CLUT and five overlays into the current FCTs of both planes,
// whichever buffers they show; the result is the last load's.
void scene_palettes_fill_the_current_fcts() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t shown : {0, 1}) {
            Generator g(3 + shown);
            scene(g, shown, static_cast<uint16_t>(1 - shown));
            standins::reset();
            const Snapshot end = run(kLoad, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            EXPECT_EQ(log.size(), 10u);
            expect_scene_palette_writes(log, 0);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// A scene's resources: four named entries, the music value when the tree
// has its entry (kept otherwise), the palettes, the second tree and the
// binding, whose result is returned; then +4842 and the player's object.
void scene_resources_bound_in_order() {
    in_both_modes([](bool interpreted) {
        for (const bool music : {true, false}) {
            SCOPED_TRACE(music ? "with music" : "without");
            Generator g(5);
            scene(g, 1, 0);
            std::vector<uint32_t> answers = {0x11, 0xE1, 0xE2, 0xE3, 0xE4, music ? kChild : 0};
            for (int k = 0; k < 10; k++) answers.push_back(0);
            answers.push_back(0x99);
            answers.push_back(0x4242);
            standins::reset(answers);
            const Snapshot end = run(kBind, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(field(4822), 0xE1u);
            EXPECT_EQ(field(4826), 0xE2u);
            EXPECT_EQ(field(4838), 0xE3u);
            EXPECT_EQ(field(4852), 0xE4u);
            EXPECT_EQ(field(4848), music ? cpu_read32(kMusic) : 0x5555u);
            EXPECT_EQ(cpu_read16(kGameState + 4842), 1);
            EXPECT_EQ(cpu_read32(kObject + 14), cpu_read32(kModuleA6 - 0x6994));
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x4242u);
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 18u);
            const uint32_t names[] = {0x1025f5, 0x1025fa, 0x1025ff, 0x102605};
            EXPECT_EQ(log[0].callee, standins::kResolveTree);
            EXPECT_EQ(log[0].d0, kSceneTree);
            for (int k = 0; k < 4; k++) {
                EXPECT_EQ(log[1 + k].callee, standins::kEntryNamed);
                EXPECT_EQ(log[1 + k].d0, kSceneTree);
                EXPECT_EQ(log[1 + k].d1, names[k]);
            }
            EXPECT_EQ(log[5].callee, standins::kChildByName);
            EXPECT_EQ(log[5].d1, 0x10260bu);
            expect_scene_palette_writes(log, 6);
            EXPECT_EQ(log[16].callee, standins::kResolveTree);
            EXPECT_EQ(log[16].d0, kSecondTree);
            EXPECT_EQ(log[17].callee, standins::kBindLoaded);
            EXPECT_EQ(log[17].d0, 0x99u);
            for (int r : {1, 2, 3}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
    });
}

// Plane buffers 0 or 1 (now and then another word), answers at random.
void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(8) ? g.below(2) : 2), static_cast<uint16_t>(g.below(2)));
    std::vector<uint32_t> answers;
    for (int k = 0; k < 20; k++) {
        switch (g.below(4)) {
            case 0: answers.push_back(0); break;
            case 1: answers.push_back(0xFFFFFFFF); break;
            case 2: answers.push_back(kChild); break;
            default: answers.push_back(g.any() & ~1u);
        }
    }
    standins::reset(answers);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "palettes",
        .compared = {{0, 0x100},
                     {kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7F00}},
        .ready = standins::install,
        .state = state,
        .routines = {{"find_palette_tables", kFind}, {"load_scene_palettes", kLoad}, {"bind_scene_resources", kBind}},
        .rounds = 15,
        .sweep_rounds = 2,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"PaletteTablesFoundByName", palette_tables_found_by_name},
                  {"ScenePalettesFillTheCurrentFcts", scene_palettes_fill_the_current_fcts},
                  {"SceneResourcesBoundInOrder", scene_resources_bound_in_order}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace palettes_table
}  // namespace differential
