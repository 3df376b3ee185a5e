// The scene palettes and resources: the two palette tables found by name,
// the six colour loads of a scene (the whole CLUT, then overlays), and the
// binding of a scene's resources. Everything runs as it is: the trees are
// stored as the data files carry them and the module resolves them; the
// kernel logs the colour blocks the driver binding hands over; the calls of
// the tree routines, the palette loads and the binding are watched.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/entry_trees.h"
#include "tests/translated/differential/fct_block_writes.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace palettes_table {
namespace {

namespace writes_log = fct_block_writes;
using entry_trees::Child;

constexpr uint32_t kFind = 0x101146, kLoad = 0x101198, kBind = 0x101366;
constexpr uint32_t kResolve = catalogue::entry_of("resolve_entry_tree"),
                   kEntryNamed = catalogue::entry_of("get_entry_named"),
                   kChildByName = catalogue::entry_of("find_child_by_name"),
                   kBindLoaded = catalogue::entry_of("bind_loaded_resources");
// Their numbers in the watch log.
enum Watched : uint32_t { kResolveCall = 1, kEntryNamedCall, kChildByNameCall, kLoadCall, kBindLoadedCall };
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 9992;
constexpr uint32_t kPath = 0x33;
constexpr uint32_t kFull = 0x24000, kOverlayA = 0x24400, kEight = 0x24800, kOverlayB = 0x24900;
constexpr uint32_t kActor = 0x25400, kObject = 0x25500, kMusic = 0x25700;
constexpr uint32_t kInfo = 0x25780;  // the scene's info record: word +2 the actor flag, 0 here
constexpr uint32_t kPrio = 0x25790, kCycle = 0x257A0, kMusicBase = 0x257B0;
constexpr uint32_t kPaletteTree = 0x25800, kSceneTree = 0x25A00, kSecondTree = 0x25C00, kWordBlock = 0x25E00;
constexpr uint32_t kSceneRecord = 0x25F00, kWords = 0x26000, kProgress = 0x26100;
constexpr uint32_t kDataEnd = 0x26400;
// The names the module looks up (its string pool).
constexpr uint32_t kPalA = 0x1025e7, kPalB = 0x1025ed, kInfoName = 0x1025f5, kPrioName = 0x1025fa,
                   kCycleName = 0x1025ff, kMusicName = 0x102605, kTuneName = 0x10260b;

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// Which entries the scene's trees have.
struct Trees {
    bool palettes = true;     // "pal_a" and "pal_b" in the palette tree
    bool scene[4] = {true, true, true, true};  // "info", "prio", "cycle", "music" in the scene tree
    bool tune = true;         // "tune": its +12 points to the music value
    uint32_t words = 6;       // the scene's word block
};

// Decoys that differ from a looked-up name only in case or length.
void add_decoys(std::vector<Child>& children) {
    children.push_back({"Pal_a", 1, 0x24F00});
    children.push_back({"tun", 1, 0x24F10});
}

void put_trees(const Trees& t) {
    std::vector<Child> palette;
    add_decoys(palette);
    if (t.palettes) palette.push_back({"pal_a", 1, kOverlayA}), palette.push_back({"pal_b", 1, kOverlayB});
    entry_trees::put_group(kPaletteTree, palette);
    std::vector<Child> scene;
    add_decoys(scene);
    const char* names[4] = {"info", "prio", "cycle", "music"};
    const uint32_t data[4] = {kInfo, kPrio, kCycle, kMusicBase};
    for (int k = 0; k < 4; k++)
        if (t.scene[k]) scene.push_back({names[k], 1, data[k]});
    if (t.tune) scene.push_back({"tune", 1, 0x24F20, kMusic});
    entry_trees::put_group(kSceneTree, scene);
    // The second tree: the scene record, then the word block's group.
    entry_trees::put_group(kWordBlock, {{"0", t.words, kWords}});
    entry_trees::put_group(kSecondTree, {{"s", 1, kSceneRecord}, {"w", 0, 0, 0, kWordBlock}});
    cpu_write16(kInfo + 2, 0);
}

// Plane A shows buffer `a`, plane B buffer `b`; each buffer's FCT and LCT
// ids differ, the tables and trees in place, the colours random, low
// memory (where the table GameState+5556 never set points) too, but for
// the actor flag word at 2 that a missing "info" entry leads to.
void scene(Generator& g, uint16_t a, uint16_t b, const Trees& trees = {}) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    put(8, kPath);
    scene_machine::table_sets(kGameState, a, b);
    put(4830, kFull);
    put(5090, kOverlayA);
    put(4834, kEight);
    put(6998, kOverlayB);
    put(4868, kPaletteTree);
    put(4806, kSceneTree);
    put(4818, kSecondTree);
    put(4848, 0x5555);
    put(5018, kActor);
    put(6908, kProgress);
    for (uint32_t a = kFull; a < kDataEnd; a += 4) cpu_write32(a, g.any());
    cpu_write32(kActor + 12, kObject);
    for (uint32_t a = 0; a < 0x100; a += 4) cpu_write32(a, g.any());
    cpu_write16(2, 0);
    put_trees(trees);
    writes_log::reset();
    call_watch::clear();
}

// The watched calls the routine makes itself: the tree routines' own
// calls (a resolve of a subtree, the search inside a named look-up) left out.
std::vector<call_watch::Call> own_calls(const std::vector<uint32_t>& roots) {
    std::vector<call_watch::Call> own;
    for (const call_watch::Call& c : call_watch::calls()) {
        const bool root = std::find(roots.begin(), roots.end(), c.d0) != roots.end();
        if (c.who == kResolveCall && !root) continue;
        if (c.who == kChildByNameCall && c.d1 != kTuneName) continue;
        own.push_back(c);
    }
    return own;
}

bool ready(std::string& error) {
    const std::pair<uint32_t, const char*> names[] = {{kPalA, "pal_a"},      {kPalB, "pal_b"},       {kInfoName, "info"},
                                                      {kPrioName, "prio"},   {kCycleName, "cycle"}, {kMusicName, "music"},
                                                      {kTuneName, "tune"}};
    for (const auto& [at, name] : names) Generator::put(at, name);
    // The stack check's limit and low-water mark.
    cpu_write32(kModuleA6 - 0x7ffc, kStackTop - 0x1000);
    cpu_write32(kModuleA6 - 0x7ff8, kStackTop);
    return call_watch::watch_calls({kResolve, kEntryNamed, kChildByName, kLoad, kBindLoaded}, error);
}

// A colour-load write of plane A's (or B's) current FCT.
uint32_t fct_a() { return field(16 + 8 * cpu_read16(kGameState + 12)); }
uint32_t fct_b() { return field(32 + 8 * cpu_read16(kGameState + 14)); }

// The ten writes of the six colour loads, from write `k` of the log.
void expect_scene_palette_writes(const std::vector<writes_log::Write>& log, size_t k) {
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
        EXPECT_EQ(writes_log::differs(log[k], kPath, w.plane_b ? fct_b() : fct_a(), w.entry, w.slot, w.n, w.rgb), "")
            << "write " << k;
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
        for (const bool found : {true, false}) {
            Generator g(2);
            Trees trees;
            trees.palettes = found;
            scene(g, 0, 1, trees);
            const Snapshot end = run(kFind, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(field(5090), found ? kOverlayA : 0);
            EXPECT_EQ(field(6998), found ? kOverlayB : 0);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), found ? kOverlayB : 0);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
            EXPECT_EQ(cpu_read32(kPaletteTree) & 0x8000, 0x8000u) << "the tree resolved";
            const std::vector<call_watch::Call> own = own_calls({kPaletteTree});
            ASSERT_EQ(own.size(), 3u);
            EXPECT_EQ(call_watch::differs(own[0], kResolveCall, kPaletteTree, own[0].d1), "");
            EXPECT_EQ(call_watch::differs(own[1], kEntryNamedCall, kPaletteTree, kPalA), "");
            EXPECT_EQ(call_watch::differs(own[2], kEntryNamedCall, kPaletteTree, kPalB), "");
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
            const Snapshot end = run(kLoad, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<writes_log::Write> log = writes_log::writes();
            EXPECT_EQ(log.size(), 10u);
            expect_scene_palette_writes(log, 0);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// A scene's resources: four named entries, the music value when the tree
// has its entry (kept otherwise), the palettes, the second tree and the
// binding (no actors here: the scene record and the word block); then
// +4842 and the player's object.
void scene_resources_bound_in_order() {
    in_both_modes([](bool interpreted) {
        for (const bool music : {true, false}) {
            SCOPED_TRACE(music ? "with music" : "without");
            Generator g(5);
            Trees trees;
            trees.tune = music;
            scene(g, 1, 0, trees);
            const uint32_t music_value = cpu_read32(kMusic);
            std::vector<uint8_t> words;
            for (uint32_t k = 0; k < 2 * trees.words; k++) words.push_back(cpu_read8(kWords + k));
            const uint8_t after_words = cpu_read8(kProgress + 356 + 2 * trees.words);
            const Snapshot end = run(kBind, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(field(4822), kInfo);
            EXPECT_EQ(field(4826), kPrio);
            EXPECT_EQ(field(4838), kCycle);
            EXPECT_EQ(field(4852), kMusicBase);
            EXPECT_EQ(field(4848), music ? music_value : 0x5555u);
            EXPECT_EQ(cpu_read16(kGameState + 4842), 1);
            EXPECT_EQ(cpu_read32(kObject + 14), cpu_read32(kModuleA6 - 0x6994));
            // The binding: the scene record is the second tree's child 0, the word block is copied.
            EXPECT_EQ(field(5096), entry_trees::child_address(kSecondTree, 2, 0));
            for (uint32_t k = 0; k < words.size(); k++) EXPECT_EQ(cpu_read8(kProgress + 356 + k), words[k]) << k;
            EXPECT_EQ(cpu_read8(kProgress + 356 + 2 * trees.words), after_words);
            const std::vector<call_watch::Call> own = own_calls({kSceneTree, kSecondTree});
            ASSERT_EQ(own.size(), 9u);
            EXPECT_EQ(call_watch::differs(own[0], kResolveCall, kSceneTree, own[0].d1), "");
            const uint32_t names[] = {kInfoName, kPrioName, kCycleName, kMusicName};
            for (int k = 0; k < 4; k++)
                EXPECT_EQ(call_watch::differs(own[1 + k], kEntryNamedCall, kSceneTree, names[k]), "") << k;
            EXPECT_EQ(call_watch::differs(own[5], kChildByNameCall, kSceneTree, kTuneName), "");
            EXPECT_EQ(own[6].who, kLoadCall);
            EXPECT_EQ(call_watch::differs(own[7], kResolveCall, kSecondTree, own[7].d1), "");
            // Given the second tree's resolve result: 0 for a tree resolved the first time.
            EXPECT_EQ(call_watch::differs(own[8], kBindLoadedCall, 0, own[8].d1), "");
            expect_scene_palette_writes(writes_log::writes(), 0);
            for (int r : {1, 2, 3}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
    });
}

// Plane buffers 0 or 1 (now and then another word); any of the names
// missing now and then, the palette writes refused now and then.
void state(const Routine&, const Round&, Generator& g) {
    Trees trees;
    trees.palettes = g.below(4) != 0;
    for (bool& present : trees.scene) present = g.below(5) != 0;
    trees.tune = g.below(2) != 0;
    trees.words = g.below(4) ? g.below(32) : 0;
    scene(g, static_cast<uint16_t>(g.below(8) ? g.below(2) : 2), static_cast<uint16_t>(g.below(2)), trees);
    std::vector<uint32_t> errors;
    for (int k = 0; k < 12; k++) errors.push_back(g.below(6) ? 0 : writes_log::kNotInUse);
    writes_log::reset(errors);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "palettes",
        .compared = {{0, 0x100},
                     {kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {writes_log::kLogs, writes_log::kLogsEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7F00}},
        .kernel = writes_log::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
