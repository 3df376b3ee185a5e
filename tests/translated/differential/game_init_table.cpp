// The start-up sequence on the machine that the real start-up builds
// (booted_sample.h): the sample disc booted and the game's process stopped
// where it enters game_init_and_start. Every step runs as it is (the display
// set-up with its service, the audio device, the data files from the disc,
// the saved-data check against the non-volatile store) and is watched; the
// store's files decide which way the end goes: the start-up play with the
// first scene, or the routine at data+0x1750 posted.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/nvr.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/booted_sample.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace game_init_table {
namespace {

constexpr uint32_t kEntry = 0x1010da;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kShortageRoutine = kModuleA6 - 0x68b0,
                   kErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kLiteral = 0x10113e, kFirstScene = 0x1087f2;
// What data+0x1750 holds: the module's initialised data gives
// run_exit_pointer_screen; the cases also put another routine or none.
constexpr uint32_t kModuleRoutine = catalogue::entry_of("run_exit_pointer_screen"),
                   kQueueDefaultRoutine = catalogue::entry_of("queue_default_routine");
constexpr uint32_t kPlayHandler = 6396;  // GameState: the routine the start-up play installs
constexpr uint32_t kNoRoutine = 0x3501;  // post_deferred_call's error for a routine 0
constexpr uint32_t kShortage = 800;      // fewer free bytes in the store are a shortage

// The watched routines, numbered from 1 in this order: the ten steps, the
// two ways the start-up ends, and the saved-data check's two ways.
enum Callee : uint32_t {
    kStackCheckStub = 1,
    kAllocateGameState,
    kSetupDisplay,
    kOpenAudio,
    kAllocateGameBuffers,
    kSetupPlaneContexts,
    kSetupTimersAndCursor,
    kSeedRandom,
    kOpenDataFiles,
    kCheckSavedData,
    kStartupDiscPlay,
    kPostDeferredCall,
    kCloseSignedFile,
    kQueryFreeSpace,
};
constexpr uint32_t kWatched[] = {
    catalogue::entry_of("stack_check_stub_114b64"), catalogue::entry_of("allocate_game_state"),
    catalogue::entry_of("setup_display"),           catalogue::entry_of("open_audio"),
    catalogue::entry_of("allocate_game_buffers"),   catalogue::entry_of("setup_plane_contexts"),
    catalogue::entry_of("setup_timers_and_cursor"), catalogue::entry_of("seed_random_from_time"),
    catalogue::entry_of("open_data_files"),         catalogue::entry_of("check_saved_data"),
    catalogue::entry_of("startup_disc_play"),       catalogue::entry_of("post_deferred_call"),
    catalogue::entry_of("close_signed_file"),       catalogue::entry_of("query_device_free_space"),
};

// ---- The non-volatile store
// ----------------------------------------------------

// What the store holds when the start-up runs.
enum class Store { kEmpty, kExactlyEnoughFree, kOneByteShort, kSavedDataAndFull };

// The saved-data file as the game creates it: made once by the game's own
// routines on the booted machine (ready).
std::vector<uint8_t> saved_data;

booted_sample::StoreFile filler(uint32_t free_left, uint32_t used_by_others = 0) {
    return {"filler", std::vector<uint8_t>(kNvrCapacity - free_left - used_by_others - kNvrFileOverhead, 0x5A)};
}

std::vector<booted_sample::StoreFile> store_files(Store s) {
    switch (s) {
        case Store::kEmpty: return {};
        case Store::kExactlyEnoughFree: return {filler(kShortage)};
        case Store::kOneByteShort: return {filler(kShortage - 1)};
        case Store::kSavedDataAndFull: {
            const uint32_t saved = static_cast<uint32_t>(saved_data.size()) + kNvrFileOverhead;
            return {{"mdeep.nvri", saved_data}, filler(100, saved)};
        }
    }
    return {};
}

// The check's answer by the store's rule: the saved-data file opens, or
// enough of the store is free.
bool store_short(Store s) {
    if (s == Store::kSavedDataAndFull) return false;
    uint32_t used = 0;
    for (const booted_sample::StoreFile& f : store_files(s))
        used += static_cast<uint32_t>(f.bytes.size()) + kNvrFileOverhead;
    return kNvrCapacity - used < kShortage;
}

// The game's process at the entry, as start_game calls it.
void entry_registers() {
    cpu = booted_sample::entry_registers();
    cpu.a[7] += 4;  // the sentinel takes the return address's place
}

// Creates the saved-data file with the game's routines (create_store_file
// with the module's file name and signature, then close_signed_file, which
// writes its checksum) and keeps its bytes; the machine goes back to the
// booted one.
bool make_saved_data(std::string& error) {
    constexpr uint32_t kDescription = 0x8000, kControlBlock = 0x8100;
    const Snapshot booted = take_snapshot();
    Generator::put(kDescription, "start-up check");
    entry_registers();
    for (uint32_t argument : {kControlBlock, 0x80u, 684u, kDescription}) Generator::push(argument);
    cpu.d[0] = 0x109913;  // the module's "/nvr/mdeep.nvri" and "MRWD1"
    cpu.d[1] = 0x10990d;
    booted_sample::reset();
    Snapshot end = run_call(catalogue::entry_of("create_store_file"), false);
    if (end.fatal.empty() && static_cast<uint32_t>(cpu.d[0]) == kControlBlock) {
        cpu.a[7] += 16;
        end = run_call(catalogue::entry_of("close_signed_file"), false);
    } else if (end.fatal.empty()) {
        end.fatal = "create_store_file gave " + std::to_string(cpu.d[0]);
    }
    for (const booted_sample::StoreFile& f : booted_sample::store_files())
        if (f.name == "mdeep.nvri") saved_data = f.bytes;
    restore_snapshot(booted);
    booted_sample::reset();
    if (!end.fatal.empty() || saved_data.empty()) {
        error = "the saved-data file could not be made: " + end.fatal;
        return false;
    }
    return true;
}

bool ready(std::string& error) {
    if (!booted_sample::boot(kEntry, error)) return false;
    if (cpu_read32(kShortageRoutine) != kModuleRoutine) {
        error =
            "the module's data does not hold run_exit_pointer_screen at "
            "data+0x1750";
        return false;
    }
    return make_saved_data(error) && call_watch::watch_calls(kWatched, error);
}

void done() {
    call_watch::stop_watching();
    booted_sample::shut();
}

// Any registers but the stack and A6; the store and the routine at
// data+0x1750 picked among the cases below.
void state(const Routine&, const Round&, Generator& g) {
    booted_sample::restore_memory();
    cpu.a[7] = booted_sample::entry_registers().a[7] + 4;
    static const Store stores[] = {Store::kEmpty, Store::kExactlyEnoughFree, Store::kOneByteShort,
                                   Store::kSavedDataAndFull};
    booted_sample::set_store_files(store_files(stores[g.below(4)]));
    static const uint32_t routines[] = {0, kModuleRoutine, kQueueDefaultRoutine};
    cpu_write32(kShortageRoutine, routines[g.below(3)]);
    call_watch::clear();
}

// ---- Stated results
// --------------------------------------------------------------

struct StartCase {
    const char* name;
    Store store;
    uint32_t routine;  // at data+0x1750
};

// An empty store or exactly 800 bytes free: the start-up play with
// start_first_scene. 799 bytes free: the routine at data+0x1750 posted with
// tag 0 and argument 0 (a zero routine too: the queue refuses it, -1 with
// errno 0x3501). A saved-data file that opens and matches: the play,
// however full the store, and the file written back instead of the free
// space asked.
const StartCase kStartCases[] = {
    {"room in the store", Store::kEmpty, kModuleRoutine},
    {"exactly 800 bytes free", Store::kExactlyEnoughFree, kModuleRoutine},
    {"799 bytes free", Store::kOneByteShort, kQueueDefaultRoutine},
    {"799 bytes free, no routine", Store::kOneByteShort, 0},
    {"saved data in a full store", Store::kSavedDataAndFull, kModuleRoutine},
};

// The watched calls that game_init_and_start makes itself: the ten steps,
// then the play or the post. During the play's sleep its signal handlers
// post calls of their own, after it.
std::vector<call_watch::Call> own_calls(const std::vector<call_watch::Call>& log) {
    std::vector<call_watch::Call> own;
    for (const call_watch::Call& c : log)
        if (c.who <= kPostDeferredCall && own.size() < kCheckSavedData + 1) own.push_back(c);
    return own;
}

size_t count_of(const std::vector<call_watch::Call>& log, uint32_t who) {
    size_t n = 0;
    for (const call_watch::Call& c : log) n += c.who == who;
    return n;
}

void first_activity() {
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.name);
        const bool short_of_room = store_short(c.store);
        booted_sample::set_store_files(store_files(c.store));
        booted_sample::restore_memory();
        entry_registers();
        const uint32_t argv = static_cast<uint32_t>(cpu.d[1]), a0 = 0xA00000, a7 = cpu.a[7];
        cpu.a[0] = a0;
        cpu.clock = 1000;
        cpu.deadline = INT64_MAX;
        cpu_write32(kShortageRoutine, c.routine);
        call_watch::clear();
        const Snapshot start = take_snapshot();
        for (bool interpreted : {false, true}) {
            if (interpreted && !code_in_memory()) break;
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            restore_snapshot(start);
            booted_sample::reset();
            const Snapshot end = run_call(kEntry, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            const std::vector<call_watch::Call> own = own_calls(log);
            ASSERT_EQ(own.size(), kCheckSavedData + 1u);
            for (uint32_t step = 1; step <= kCheckSavedData; step++) EXPECT_EQ(own[step - 1].who, step);

            // D1 reaches the steps as it came, up to the display set-up,
            // which does not keep it; every later step keeps what that left.
            const uint32_t game_state = cpu_read32(kGameStateCell);
            ASSERT_NE(game_state, 0u);
            for (uint32_t step = kStackCheckStub; step <= kSetupDisplay; step++)
                EXPECT_EQ(own[step - 1].d1, argv) << "step " << step;
            const uint32_t kept = own[kOpenAudio - 1].d1;
            for (uint32_t step = kOpenAudio; step <= kCheckSavedData; step++)
                EXPECT_EQ(own[step - 1].d1, kept) << "step " << step;
            EXPECT_EQ(own[0].d0, kLiteral);
            EXPECT_EQ(own[0].a0, kLiteral);
            EXPECT_EQ(own[kSetupDisplay - 1].d0, game_state);

            // The check: the saved-data file written back, or the free
            // space asked.
            const bool saved = c.store == Store::kSavedDataAndFull;
            EXPECT_EQ(count_of(log, kCloseSignedFile), saved ? 1u : 0u);
            EXPECT_EQ(count_of(log, kQueryFreeSpace), saved ? 0u : 1u);

            const call_watch::Call& last = own.back();
            if (!short_of_room) {
                EXPECT_EQ(last.who, kStartupDiscPlay);
                EXPECT_EQ(last.d0, kFirstScene);
                EXPECT_EQ(last.a0, kFirstScene);
                EXPECT_EQ(last.d1, kept);
                EXPECT_EQ(cpu_read32(game_state + kPlayHandler), kFirstScene) << "installed after the play's sleep";
                EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u) << "the last F$Sleep's result";
                EXPECT_EQ(count_of(log, kStartupDiscPlay), 1u);
            } else {
                EXPECT_EQ(last.who, kPostDeferredCall);
                EXPECT_EQ(last.d0, 0u);
                EXPECT_EQ(last.d1, c.routine);
                EXPECT_EQ(last.a0, c.routine);
                EXPECT_EQ(last.stack[0], 0u);
                EXPECT_EQ(own.size(), log.size() - count_of(log, kQueryFreeSpace)) << "nothing after the post";
                EXPECT_EQ(cpu_read32(game_state + kPlayHandler), 0u) << "no play";
                EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.routine ? 0u : 0xFFFFFFFFu);
                if (!c.routine) { EXPECT_EQ(cpu_read32(kErrno), kNoRoutine); }
            }
            EXPECT_EQ(end.cpu.a[0], a0);
            EXPECT_EQ(end.cpu.a[6], kModuleA6);
            EXPECT_EQ(end.cpu.a[7], a7) << "back at the sentinel";
        }
    }
}

// ---- The clock at every system call
// ---------------------------------------------

// Translated and interpreted runs make every system call at the same clock,
// not only end alike: a wait puts the clock forward to the kernel's next
// work, so a run that counted a few ticks more before it may still end at
// the same clock. From the suite's
// clock with and without a deadline, from the entry's own clock and the
// kernel's deadline there, and as the program runs it, slice by slice
// through the dispatcher with the kernel's deadline work.
struct ClockStart {
    const char* name;
    bool booted;  // the entry's own clock and deadline, else clock 1000
    int64_t deadline;  // with clock 1000
    bool slices;
};
const ClockStart kClockStarts[] = {
    {"clock 1000, no deadline", false, INT64_MAX, false},
    {"clock 1000, deadline passed", false, 0, false},
    {"the entry's clock and the kernel's deadline", true, 0, false},
    {"the program's slices", true, 0, true},
};
// The start-up to its play's first sleeps and some of the first scene's.
constexpr size_t kSlicedCalls = 300;

void same_clock_at_every_system_call() {
    booted_sample::set_store_files(store_files(Store::kEmpty));
    for (const ClockStart& c : kClockStarts) {
        SCOPED_TRACE(c.name);
        std::vector<booted_sample::SystemCall> calls[2];
        Snapshot ends[2];
        for (bool interpreted : {false, true}) {
            booted_sample::restore_memory();
            booted_sample::reset();
            call_watch::clear();
            if (c.slices) {
                booted_sample::run_slices(interpreted, kSlicedCalls, 20000);
                ends[interpreted] = take_snapshot();
            } else {
                entry_registers();
                if (!c.booted) {
                    cpu.clock = 1000;
                    cpu.deadline = c.deadline;
                }
                ends[interpreted] = run_call(kEntry, interpreted);
            }
            calls[interpreted] = booted_sample::system_calls();
        }
        ASSERT_GE(calls[0].size(), c.slices ? kSlicedCalls : 100u);
        ASSERT_EQ(calls[0].size(), calls[1].size());
        for (size_t k = 0; k < calls[0].size(); k++) {
            const booted_sample::SystemCall &t = calls[0][k], &i = calls[1][k];
            ASSERT_TRUE(t == i) << "call " << k << ": code " << std::hex << t.code << " / " << i.code << std::dec
                                << ", made at " << t.made << " / " << i.made << ", back at " << t.returned << " / "
                                << i.returned;
        }
        if (c.slices) {
            // The last slice may end at a budget test, where translated code
            // keeps only the flags that a later instruction reads.
            EXPECT_EQ(ends[0].cpu.clock, ends[1].cpu.clock);
            EXPECT_TRUE(ends[0].memory == ends[1].memory);
        } else {
            EXPECT_EQ(difference(ends[1], ends[0]), "");
        }
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "game_init",
        .compared = {booted_sample::kMemory},
        .kernel = booted_sample::answer,
        .kernel_reset = booted_sample::reset,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"game_init_and_start", kEntry}},
        .rounds = 12,
        .sweep_rounds = 3,
        .sweep_points = 24,
        .fatal_is_a_fault = true,
        .cases = {{"FirstActivity", first_activity}, {"SameClockAtEverySystemCall", same_clock_at_every_system_call}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace game_init_table
}  // namespace differential
