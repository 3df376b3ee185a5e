// The script interpreter and the pickups on the sample disc, end to end: a
// driver takes the place of the game's start-up code in the sample module,
// reads the scene scripts "scripts" from the disc, resolves the tree and
// makes it the scene record of a GameState of its own (a progress record,
// three script-addressed actors, the player with four animations, an
// object pool as the timer list), runs the scene's list 0 on the player,
// then drops two pickups, runs their handlers until they end, collects one
// and releases the other. The routines the commands reach are the game's
// own (animation, damage, health icons, number display, counters, contact
// blink, payment, group starts, the task's hand-over, random numbers,
// slots, sound effects from a global effect table of the driver's, the
// deferred-call posts). The driver runs as the first call of the game's
// deferred-call queue, started as the game's main routine starts it, and
// stays in that call to the end of the run: the calls that the commands
// post (two music changes, a sequence, the scene change) are the queue's
// own entries, in order, and are not run, as their routines need the
// game's audio, streams and timer task around them. The run ends with
// status 0 and waits; the RAM at every field is the same in both modes,
// and the last dump holds what the test works out from the scripts and the
// drops on its own.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_scripts.h"

namespace {
namespace sample_scripts_checks {

namespace fs = std::filesystem;

// The driver's block, from GameState on (the test reads it at these offsets).
constexpr uint32_t kProgressOffset = 0x2600, kActorsOffset = 0x2E00, kPlayerOffset = 0x2F00,
                   kObjectsOffset = 0x3100, kObjectCount = 16, kCountsOffset = 0x34E0,
                   kAnimsOffset = 0x3900 + 4096, kBankOffset = 0x3900 + 4096 + 4 * 72 + 128 + 24;
constexpr uint16_t kCounter = 500, kPlayerAmount = 0x0123;  // the counter at the start; the player's type's amount

// The deferred-call queue's control words in the data area, and its
// capacity as the game's main routine configures it.
constexpr uint32_t kQueueHead = 0x14159E, kQueueCount = 0x1415A2, kQueueRing = 0x1415B4, kQueueCapacity = 50;

const char* const kDriver = R"(
        .equ    G_DATA, -0x7fd8
        .equ    P_OFF, 0x2600
        .equ    R_OFF, 0x2E00
        .equ    PLAYER_OFF, 0x2F00
        .equ    PTYPE_OFF, 0x2F40
        .equ    DROP1_OFF, 0x2F80
        .equ    DROP1T_OFF, 0x2FC0
        .equ    DROP2_OFF, 0x3000
        .equ    DROP2T_OFF, 0x3040
        .equ    POOL_OFF, 0x3080
        .equ    OBJ_OFF, 0x3100
        .equ    COUNTS_OFF, 0x34E0
        .equ    TREE_OFF, 0x3900
        .equ    ANIMS_OFF, 0x3900 + 4096
        .equ    SCRIPTS_OFF, 0x3900 + 4096 + 4 * 72
        .equ    SOUNDS_OFF, 0x3900 + 4096 + 4 * 72 + 128
        .equ    BANK_OFF, 0x3900 + 4096 + 4 * 72 + 128 + 24
        .equ    RESOLVE, 0x115e04
        .equ    INIT_POOL, 0x117e40
        .equ    ALLOC, 0x116e04
        .equ    SCENE_SCRIPT, 0x10088c
        .equ    LOOKUP, 0x10284c
        .equ    SPAWN_CHILD, 0x102b40
        .equ    COLLECT, 0x10293c

        .macro  NEW_OBJECT              | D0 := an object of the pool, or fail
        moveq   #6,d0
1:      clr.l   -(a7)
        dbra    d0,1b
        moveq   #0,d1
        move.l  178(a2),d0
        jsr     ALLOC
        lea     28(a7),a7
        tst.l   d0
        seq     d2
        tst.b   d2
        .endm

driver:
        START_DEFERRED_CALLS main      | the queue as the game's main routine sets it
        bra.w   failed

main:
        lea     game,a2                 | A2 = the GameState throughout
        move.l  a2,G_DATA(a6)
        lea     P_OFF(a2),a0
        move.l  a0,6908(a2)
        lea     scripts_name,a0         | 1: the scene's scripts from the disc
        lea     TREE_OFF(a2),a1
        bsr.w   load
        CHECK   1
        lea     TREE_OFF(a2),a0         | 2: resolved
        move.l  a0,d0
        jsr     RESOLVE
        tst.l   d0
        CHECK   2
        lea     TREE_OFF(a2),a0
        move.l  a0,5096(a2)             | the scene record
        move.l  a0,4868(a2)             | and the resource tree of the pickups
        lea     POOL_OFF(a2),a0         | 3: the timer list, a pool of 16 objects
        lea     OBJ_OFF(a2),a1
        move.l  a1,36(a0)
        moveq   #16,d0
        move.l  d0,40(a0)
        moveq   #60,d0
        move.l  d0,44(a0)
        move.l  a0,178(a2)
        move.l  a0,d0
        jsr     INIT_POOL
        tst.l   d0
        CHECK   3
        lea     R_OFF(a2),a3            | 4: three actors with objects, at home (30 + 10n, 40 + n)
        move.l  a3,6788(a2)
        moveq   #0,d4
2:      NEW_OBJECT
        CHECK   4
        move.l  d0,12(a3)
        moveq   #10,d0
        mulu    d4,d0
        add.w   #30,d0
        move.w  d0,30(a3)
        moveq   #40,d0
        add.w   d4,d0
        move.w  d0,32(a3)
        lea     54(a3),a3
        addq.l  #1,d4
        cmpi.l  #3,d4
        blt.s   2b
        lea     PLAYER_OFF(a2),a3       | 5: the player at (100, 50), 16 x 24, 60 of 100 hit points
        move.l  a3,5018(a2)
        lea     PTYPE_OFF(a2),a0
        move.l  a0,(a3)
        move.w  #24,(a0)
        move.w  #16,2(a0)
        move.w  #0x0123,18(a0)
        move.w  #4,4(a0)                | four animations
        lea     ANIMS_OFF(a2),a1
        move.l  a1,6(a0)
        move.w  #60,34(a3)
        move.w  #100,44(a3)
        move.w  #50,46(a3)
        move.w  #100,5106(a2)
        move.w  #COUNTER,5108(a2)       | the counter the player has gathered
        lea     SOUNDS_OFF(a2),a0       | the global effect table and its bank, as the scene load finds them
        move.l  a0,6938(a2)
        lea     BANK_OFF(a2),a1
        move.l  a1,6954(a2)
        moveq   #0,d0                   | effect k: 256 (k + 1) bytes into the bank, k + 1 sectors
        moveq   #4-1,d1
2:      addi.l  #256,d0
        move.l  d0,(a0)+
        clr.b   (a0)+
        move.l  d0,d2
        lsr.l   #8,d2
        move.b  d2,(a0)+
        dbra    d1,2b
        lea     PTYPE_OFF(a2),a0        | the player's script lists: none with clauses
        lea     SCRIPTS_OFF(a2),a1
        move.l  a1,10(a0)
        lea     16+4(a1),a0             | +16: the lists' record, whose +12 is the lists
        move.l  a0,16(a1)
        lea     12+4(a0),a1
        move.l  a1,12(a0)
        lea     4*8(a1),a0              | eight lists, each the empty list after them
        moveq   #8-1,d0
1:      move.l  a0,(a1)+
        dbra    d0,1b
        NEW_OBJECT
        CHECK   5
        move.l  d0,12(a3)
        moveq   #0,d0                   | the scene's list 0 on the player
        jsr     SCENE_SCRIPT
        move.l  d0,COUNTS_OFF(a2)
        jsr     LOOKUP                  | the eight pickup actors
        lea     DROP1_OFF(a2),a3        | 6: a hopping pickup from (100, 100), 16 x 24
        lea     DROP1T_OFF(a2),a0
        move.w  #2,d0
        move.w  #100,d1
        move.w  #100,d2
        move.w  #16,d3
        move.w  #24,d4
        bsr.w   drop
        lea     8104(a2),a3
        movea.l 12(a3),a4
        move.l  a4,d0
        seq     d2
        tst.b   d2
        CHECK   6
        bsr.w   run_handlers
        move.w  d0,COUNTS_OFF+4(a2)
        lea     DROP2_OFF(a2),a3        | 7: a falling pickup from (5, 230), no size
        lea     DROP2T_OFF(a2),a0
        move.w  #1,d0
        move.w  #5,d1
        move.w  #230,d2
        moveq   #0,d3
        moveq   #0,d4
        bsr.w   drop
        lea     8104+54(a2),a3
        movea.l 12(a3),a4
        move.l  a4,d0
        seq     d2
        tst.b   d2
        CHECK   7
        bsr.w   run_handlers
        move.w  d0,COUNTS_OFF+6(a2)
        lea     8104+54(a2),a0          | the second is collected
        move.l  a0,d0
        jsr     COLLECT
        lea     8104(a2),a3             | the first released through its routine slot
        movea.l 12(a3),a4
        move.l  a4,d0
        movea.l 30(a4),a0
        jsr     (a0)
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d0                   | wait for the end of the run
        OS9     0x0a
        moveq   #0,d1
failed:
        OS9     0x06

| A3 = the dropping actor, A0 its type; D0 the drop selector, D1/D2 its
| x and y, D3/D4 its width and height.
drop:
        move.l  a0,(a3)
        move.w  d0,36(a0)
        move.w  d4,(a0)
        move.w  d3,2(a0)
        move.w  d1,44(a3)
        move.w  d2,46(a3)
        move.l  a3,d0
        jsr     SPAWN_CHILD
        rts

| A4 = an object: its handler runs (D0 the object, D1 its value) until its
| state word is 2, as the timer service would call it; D0 = the calls.
run_handlers:
        moveq   #0,d3
1:      cmpi.w  #2,(a4)
        beq.s   2f
        move.l  a4,d0
        move.l  34(a4),d1
        movea.l 26(a4),a0
        jsr     (a0)
        addq.l  #1,d3
        cmpi.l  #500,d3
        blt.s   1b
2:      move.l  d3,d0
        rts

| A0 = the file's name, A1 = where it goes (4096 bytes at most);
| Z set when it was read.
load:
        move.l  a1,-(a7)
        moveq   #1,d0
        OS9     0x84
        bcs.s   2f
        move.w  d0,path
        movea.l (a7),a0
        move.l  #4096,d1
        OS9     0x89
        bcs.s   2f
        move.w  path,d0
        OS9     0x8f
        bcs.s   2f
        addq.l  #4,a7
        moveq   #0,d0
        rts
2:      addq.l  #4,a7
        moveq   #1,d0
        rts

        .even
path:           .word   0
scripts_name:   .asciz  "scripts"
done:           .ascii  "scripts: list 0 run, two pickups dropped\r"
        .balign 4
game:           .fill   0x3900 + 4096 + 4 * 72 + 128 + 24 + 4, 1, 0
)";

uint32_t be32(const std::vector<uint8_t>& ram, uint32_t at) {
    return uint32_t(ram.at(at)) << 24 | uint32_t(ram.at(at + 1)) << 16 | uint32_t(ram.at(at + 2)) << 8 | ram.at(at + 3);
}
uint16_t be16(const std::vector<uint8_t>& ram, uint32_t at) { return static_cast<uint16_t>(ram.at(at) << 8 | ram.at(at + 1)); }

// What list 0 leaves, worked out from the scripts as the interpreter is
// described: the progress words, the script result, the GameState words
// and the player that the commands change.
struct Model {
    std::vector<uint16_t> p = std::vector<uint16_t>(1024, 0);
    std::map<uint32_t, uint16_t> g;  // GameState words by offset
    uint32_t result = 0;
    uint16_t hp = 60, x = 100, y = 50, max = 100;
    bool drawn = false, name_cut = false, chasing = false;
    uint16_t start_x = 0, start_y = 0;  // the player's +30 and +32
    uint16_t effect_x = 0, effect_y = 0;
    uint16_t counter = kCounter;
    // The number display's progress words: whether the counter is non-zero,
    // and the counter.
    void number_shown() {
        p[72] = counter != 0;
        p[134] = counter;
    }
    std::vector<SampleScriptList> lists = sample_scene_script_lists();

    bool holds(uint32_t w) const {
        const int32_t op = static_cast<int32_t>(w) >> 26;
        const int32_t value = static_cast<int16_t>(p[(w >> 16) & 0x3FF]), b = static_cast<int32_t>(w & 0xFFFF);
        switch (op) {  // the sample module's table
            case 1: return value > b;
            case 2: return value < b;
            case 3: return value == b;
            case 4: return value != b;
            default: return true;
        }
    }
    void command(uint32_t w) {
        const int32_t op = static_cast<int32_t>(w) >> 26;
        const uint32_t a = (w >> 16) & 0x3FF;
        const uint16_t b = static_cast<uint16_t>(w);
        switch (op) {
            case 0: p[a] = b; break;
            case 1: p[a] = static_cast<uint16_t>(p[a] + b); break;
            case 2: p[a] = static_cast<uint16_t>(p[a] - b); break;
            case 4:  // the field "room1s": 's' keeps the mode, byte 5 ends the name, list 1 follows,
                     // and the scene's task is handed over to state 4
                p[156] = b;
                name_cut = true;
                run(1);
                g[5612] = 4;
                break;
            case 3:  // an effect object at the subject's place as it is now
                effect_x = x;
                effect_y = y;
                break;
            case 5: result = b; break;
            case 10:  // the subject pays its type's amount (word +18) from the counter, when it has it
                if (counter >= kPlayerAmount) {
                    counter = static_cast<uint16_t>(counter - kPlayerAmount);
                    number_shown();
                    g[5572] = 0;  // no contact actor any more
                }
                break;
            case 11:  // the counters adjusted: the counter less b, or the collected word more
                if (a == 0) counter = static_cast<uint16_t>(counter - b);
                number_shown();
                break;
            case 16: g[5576] = 4; break;
            case 18:
                if (a) {
                    max = static_cast<uint16_t>(max + 20);
                    hp = max;
                } else {
                    g[5570] = 0;
                    g[5580] = b ? static_cast<uint16_t>(20 * b) : max;
                }
                break;
            case 19: drawn = b != 0; break;
            case 20: x = b; break;
            case 21: y = b; break;
            case 23: g[5570] = b; break;
            case 24: g[5608] = 1; break;
            case 25: g[4844] = static_cast<uint16_t>(a); g[4846] = b; break;
            case 26:  // the subject's group started: a kind-0 actor chases, from its start position
                x = start_x;
                y = start_y;
                chasing = true;
                break;
            case 27: g[4872] = 0xFFFF; g[5000] = 0; break;  // key b = 0 is entry 0 of an empty table
            default: break;
        }
    }
    void run(size_t n) {
        const SampleScriptList& l = lists.at(n);
        for (size_t i = 0; i + 2 < l.size(); i += 3) {
            bool ok = true;
            for (uint32_t w : l[i]) ok = ok && holds(w);
            for (uint32_t w : l[ok ? i + 1 : i + 2]) command(w);
        }
    }
};

// The halves each of `count` health icons shows for `hp` hit points, as the
// icons are filled: ten hit points a half, two halves an icon, the icons in
// order; a last half for a rest below 10 when nothing else shows.
std::vector<int> health_halves(int count, int hp) {
    std::vector<int> halves(static_cast<size_t>(count) + 1, 0);
    size_t icon = 0;
    for (int h = hp, k = 0; h >= 10; h -= 10) {
        if (++halves[icon] > 2) {
            halves[icon] = 2;
            halves[++icon]++;
            if (++k > count) break;
        }
    }
    if (hp > 0 && hp < 10) halves[icon]++;
    halves.resize(static_cast<size_t>(count));
    return halves;
}

constexpr int kTens[3] = {100, 10, 1};

struct QueuedCall {
    uint32_t tag, routine, argument;
    bool operator==(const QueuedCall&) const = default;
};

TEST(SampleScripts, SceneListAndPickupsRunAlikeInBothModesAndLeaveWhatTheScriptsSay) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()),
                                         "        .equ    COUNTER, " + std::to_string(kCounter) + "\n" + kDriver,
                                         folder, "scripts", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "scripts", 40, {"--ramdump", "1", "--trace"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] scripts: list 0 run, two pickups dropped"), std::string::npos) << log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
    }
    EXPECT_NE(runs[0].log.find("routines run translated"), std::string::npos) << runs[0].log;
    for (const char* name : {"run_script_command", "run_script_list", "test_script_condition", "request_scene_change",
                             "run_scene_script_on_player", "spawn_child_object", "pickup_fall_handler",
                             "pickup_hop_handler", "pickup_countdown_handler", "collect_pickup", "lookup_scene_entries",
                             "post_deferred_call", "start_deferred_call_loop", "run_deferred_calls"})
        EXPECT_EQ(runs[0].log.find("module map: " + std::string(name) + " ("), std::string::npos) << name;
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    ASSERT_GT(sample_compare_saves(folder, "ram_"), 0);
    const std::string translated_saves = sample_run_saves(folder, false);
    const std::vector<uint8_t> ram =
        sample_dump_read(translated_saves + "/" + sample_dump_names(translated_saves, "ram_").back());

    const uint32_t g = be32(ram, 0x140028), p = g + kProgressOffset, player = g + kPlayerOffset;
    ASSERT_EQ(be32(ram, g + 6908), p);
    Model model;
    model.run(0);
    for (uint32_t n = 0; n < 1024; n++) {
        if (n == 402) continue;  // the name's byte 5, below
        EXPECT_EQ(be16(ram, p + 2 * n), model.p[n]) << "progress word " << n;
    }
    EXPECT_EQ(ram.at(p + 804), '1');
    EXPECT_EQ(ram.at(p + 805), model.name_cut ? 0 : 's');
    EXPECT_EQ(be32(ram, g + kCountsOffset), model.result);  // what run_scene_script_on_player returned
    EXPECT_EQ(be32(ram, 0x140B6E), model.result);
    for (const auto& [offset, value] : model.g) EXPECT_EQ(be16(ram, g + offset), value) << "GameState +" << offset;
    EXPECT_EQ(ram.at(g + 5579), 1);
    EXPECT_EQ(be16(ram, g + 5106), model.max);
    EXPECT_EQ(be16(ram, player + 34), model.hp);
    EXPECT_EQ(be16(ram, player + 44), model.x);
    EXPECT_EQ(be16(ram, player + 46), model.y);
    const uint32_t player_object = be32(ram, player + 12);
    EXPECT_EQ(be32(ram, player_object + 2), uint32_t(model.y) * 384 + model.x);
    EXPECT_EQ(be32(ram, player_object + 14), model.drawn ? be32(ram, 0x14166C) : 0u);

    // The effect object at the player's centre (16 x 24) where it stood when
    // the object was made, less 16, with its four routines and its word 6.
    bool effect = false;
    for (uint32_t i = 0; i < kObjectCount; i++) {
        const uint32_t o = g + kObjectsOffset + 60 * i;
        if (be32(ram, o + 14) != 0x105e50 ||
            be32(ram, o + 2) != uint32_t(model.effect_y + 12 - 16) * 384 + (model.effect_x + 8 - 16))
            continue;
        effect = true;
        EXPECT_EQ(be32(ram, o + 22), 0x105e96u);
        EXPECT_EQ(be32(ram, o + 26), 0x1060a0u);
        EXPECT_EQ(be32(ram, o + 30), 0x1060ccu);
        EXPECT_EQ(be16(ram, o + 50), 6);
    }
    EXPECT_TRUE(effect);
    // Actor 0 falls from home (30, 40); actor 2's object ends.
    const uint32_t r0 = g + kActorsOffset, r2 = r0 + 2 * 54;
    EXPECT_EQ(be16(ram, r0 + 44), 30);
    EXPECT_EQ(be16(ram, r0 + 46), 40);
    EXPECT_EQ(be32(ram, be32(ram, r0 + 12) + 26), 0x102c6au);
    EXPECT_EQ(be32(ram, be32(ram, r2 + 12) + 30), 0x106002u);
    EXPECT_EQ(be16(ram, be32(ram, r2 + 12)), 2);

    // The calls the commands posted, queued in order behind the driver's
    // own call (which the loop took out before running it): the music
    // changes (tag the music number 9, argument the subject, then actor 1),
    // the sequence 3 and the scene change (tag the exit 1, argument the
    // name field).
    ASSERT_EQ(be32(ram, kQueueCount), 4u);
    const uint32_t ring = be32(ram, kQueueRing), head = be32(ram, kQueueHead);
    std::vector<QueuedCall> posts;
    for (uint32_t i = 0; i < 4; i++) {
        const uint32_t at = ring + 12 * ((head + i) % kQueueCapacity);
        posts.push_back({be32(ram, at), be32(ram, at + 4), be32(ram, at + 8)});
    }
    EXPECT_EQ(posts[0], (QueuedCall{9, 0x107df4, player}));
    EXPECT_EQ(posts[1], (QueuedCall{9, 0x107df4, r0 + 54}));
    EXPECT_EQ(posts[2], (QueuedCall{0, 0x102570, 3}));
    EXPECT_EQ(posts[3], (QueuedCall{1, 0x1022c0, p + 800}));
    // The sound effects of the global table: the first, the payment's effect
    // 3 at the player, is pending (no music plays it away), and the later
    // ones (the adjustment's, the sound command's, the result command's,
    // the collected pickup's) do not replace a pending effect of that table.
    EXPECT_EQ(be32(ram, g + 6978), g + kBankOffset + 4 * 256);
    EXPECT_EQ(ram.at(g + 6982), 4);
    // The contact command made the player the contact actor, its phase 0,
    // until the payment from the counter (the player's amount) ended it;
    // the activation (actor 1) and the swap (a non-zero operand: nothing)
    // leave nothing that the later commands keep.
    EXPECT_EQ(be32(ram, g + 5572), model.g.count(5572) ? 0u : player);  // the payment ends the contact
    EXPECT_EQ(model.counter, kCounter - kPlayerAmount);
    EXPECT_EQ(be16(ram, g + 5108), model.counter);
    EXPECT_EQ(be16(ram, player + 50), 0);
    // The group start that follows gave the player, an actor of kind 0, the
    // chase behaviour's decision handler in place of the blinking; actor 1,
    // started by its own command, chases from its home too.
    EXPECT_TRUE(model.chasing);
    EXPECT_EQ(be32(ram, player_object + 26), 0x11219eu);
    const uint32_t r1 = g + kActorsOffset + 54;
    EXPECT_EQ(be16(ram, r1 + 44), 40);
    EXPECT_EQ(be16(ram, r1 + 46), 41);
    EXPECT_EQ(be32(ram, be32(ram, r1 + 12) + 26), 0x11219eu);
    // The animation command showed the player's animation 2 of its four.
    EXPECT_EQ(be16(ram, player + 24), 2);
    EXPECT_EQ(be32(ram, player + 4), g + kAnimsOffset + 2 * 72);
    // The health icons as the command that raised the maximum set them up
    // and the hit points show in them: one icon for every 20 of the maximum,
    // each holding two halves of 10 hit points, a last half for what is
    // below 10. The number display drawn: three digit records, each with the
    // digit routine, showing the counter's digits.
    const int icons = model.max / 20;
    EXPECT_EQ(static_cast<int16_t>(be16(ram, g + 7850)), icons);
    const std::vector<int> halves = health_halves(icons, model.hp);
    for (int i = 0; i < icons; i++) EXPECT_EQ(be16(ram, g + 7002 + 60 * i + 38), halves[i]) << "icon " << i;
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(be32(ram, g + 7912 + 60 * i + 22), 0x103170u) << "digit " << i;
        EXPECT_EQ(be16(ram, g + 7912 + 60 * i + 38), model.counter / kTens[i] % 10) << "digit " << i;
    }

    // The hopping pickup: (100 + 8 - 6, 100 + 12 - 6), then the hop table's
    // 7 steps (14 right) and the countdown's 91 calls; released at the end.
    const uint32_t p0 = g + 8104, p1 = p0 + 54;
    EXPECT_EQ(be16(ram, g + kCountsOffset + 4), 7 + 91);
    EXPECT_EQ(be16(ram, p0 + 26), 2);
    EXPECT_EQ(be16(ram, p0 + 44), 102 + 14);
    EXPECT_EQ(be16(ram, p0 + 46), 106);
    EXPECT_EQ(be32(ram, be32(ram, p0 + 12) + 2), 106u * 384 + 116);
    EXPECT_EQ(be16(ram, p0 + 38), 0);
    // The falling one: (5 - 6, 230 - 6) kept to (20, 219), then 35 down.
    EXPECT_EQ(be16(ram, g + kCountsOffset + 6), 7 + 91);
    EXPECT_EQ(be16(ram, p1 + 26), 1);
    EXPECT_EQ(be16(ram, p1 + 44), 20);
    EXPECT_EQ(be16(ram, p1 + 46), 219 + 35);
    EXPECT_EQ(be16(ram, p1 + 38), 1);
    // Its object: the routine slots and values of a pickup, image 1 + 3, and
    // not drawn after the countdown's 15 toggles.
    const uint32_t o1 = be32(ram, p1 + 12);
    EXPECT_EQ(be32(ram, o1 + 22), be32(ram, 0x141828));
    EXPECT_EQ(be32(ram, o1 + 30), 0x10290cu);
    EXPECT_EQ(be32(ram, o1 + 34), 0u);  // the countdown ran out
    EXPECT_EQ(be32(ram, o1 + 46), p1);
    EXPECT_EQ(be16(ram, o1 + 38), 4);
    EXPECT_EQ(be32(ram, o1 + 14), 0u);
    EXPECT_EQ(be32(ram, o1 + 18), be32(ram, 0x141822));
    EXPECT_EQ(be32(ram, o1 + 26), 0x102a1au);
    EXPECT_EQ(be16(ram, g + 5610), 2 + 10);  // adjusted by 2 (selector 1), then collected: kind 1
    test_remove_folder(folder);
}

}  // namespace sample_scripts_checks
}  // namespace
