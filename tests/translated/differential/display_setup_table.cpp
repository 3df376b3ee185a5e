// The display set-up at start: the FCTs with their first entries (plane B's
// without the four of plane A only, and DC_CrFCT's flag word taken from the
// saved plane), the LCTs linked from their FCTs, the six line-520 writes
// each after the service's entry bracket, the task-node pool, the display
// library's calls, the configuration's loops and the display event; and
// each failure the set-up tests, which ends the process: with a failing
// status where the game's code would pass 0 (declared changes, logged), as
// the code does otherwise. Every callee runs as it is: the text lookups
// read a configuration file that the kernel serves, the display library
// sets itself up and starts its service, and the process ends through the
// game's exit; the calls the set-up makes are watched, and the kernel
// answers and logs every system call.
#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

#include "harness/program_hooks.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "os9/syscall.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/config_file.h"
#include "tests/translated/differential/display_record.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace display_setup_table {
namespace {

using display_record::both_modes;
using display_record::call;
using display_record::kGame;
using display_record::write_of;
using display_record::Write;
using call_watch::Call;

constexpr uint32_t kSetUp = 0x11347e, kCreateFct = 0x1132ec;
constexpr uint32_t kVideoPath = 5, kEvent = 0x20007, kChild = 0x12345;
constexpr uint32_t kEventName = 0x114230;

using namespace config_file;

// The configuration file, the kernel's script and log, the service's
// state, in one compared range from kArea; what F$SRqMem and F$SRqCMem give
// below it.
constexpr uint32_t kAreaEnd = 0x46000;
constexpr uint32_t kFailAt = kArea + 0x508;        // u32: the display-control call of this number (from 1) fails
constexpr uint32_t kControlCount = kArea + 0x50c;  // u32: display-control calls so far
constexpr uint32_t kColouredFails = kArea + 0x510;  // u32: bit k refuses the k-th coloured request (error 207)
constexpr uint32_t kColouredCount = kArea + 0x514;  // u32: coloured requests so far
constexpr uint32_t kOpenFails = kArea + 0x518;     // u32: the video device does not open (error 216)
constexpr uint32_t kNextFct = kArea + 0x51c, kNextLct = kArea + 0x520;  // u32: the ids the next creations give
constexpr uint32_t kNextMemory = kArea + 0x524;    // u32: where the next block goes
constexpr uint32_t kLogCell = kArea + 0x528;       // u32: where the next record goes
constexpr uint32_t kTrap5Count = kArea + 0x52c;    // u32: the service's TRAP #5 calls
constexpr uint32_t kServiceState = kArea + 0x600, kServicePath = kArea + 0x680;  // TrapServiceState, its path word
constexpr uint32_t kArgv = kArea + 0x6c0;          // an empty argument vector
constexpr uint32_t kLog = kArea + 0x800, kLogEnd = kAreaEnd, kRecord = 36;  // {code, D0-D6, A0}
constexpr uint32_t kMemory = 0x46000, kMemoryEnd = 0x4A000;
constexpr uint32_t kNotInUse = 188;

// The data area's cells the routines reach.
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kServiceStateCell = kModuleA6 - 0x6c52;
constexpr uint32_t kQueueCapacity = kModuleA6 - 0x6a6a;  // the ring of the pointer object has one record more
constexpr uint32_t kProgramArgv = kModuleA6 - 0x6cb4, kEnvironment = kModuleA6 - 0x7496;
constexpr uint32_t kQueueCapacityValue = 2;

constexpr uint32_t kExit = 0x06, kFork = 0x03, kLoad = 0x01, kSleep = 0x0A, kSetSys = 0x27, kSRqMem = 0x28,
                   kEventCall = 0x53, kSRqCMem = 0x5C, kOpen = 0x84, kReadLn = 0x8B, kSetStt = 0x8E;
constexpr uint32_t kDisplayControl = 0x56;

// The watched callees, numbered as call_watch numbers them.
enum Callee : uint32_t { kOpenCall = 1, kEnter, kColoured, kInstallModule, kCreateObject, kSetFcts, kHideCursor,
                         kTrap5Update, kAllocTables, kStateOp, kDrvsub, kEventLink, kLookupNumber, kLookupName,
                         kHeapFree, kExitCall };

// The module's words and the display event's name.
void put_words() {
    config_file::put_words();
    Generator::put(kEventName, "line_event");
}

// The configuration: line 3 names the device "video", whose entry is
// `entry`; without `named`, no line 3.
std::string config_with(const std::string& entry, bool named = true) {
    return std::string("0:rev:1\r2:audio:x\r") + (named ? "3:video:" : "4:video:") + entry + "\r8:video2:y\r";
}

// A freshly cleared GameState as the start leaves it, an
// empty heap, the configuration file holding `text`, a quiet system that
// grants what is asked, and the service not yet started.
void fresh(const std::string& text) {
    cpu_fill_memory(kGame, 0, 256);
    cpu_fill_memory(kArea, 0, kAreaEnd - kArea);
    cpu_fill_memory(kMemory, 0, kMemoryEnd - kMemory);
    put_file_and_empty_heap(text);
    cpu_write32(kNextFct, 0x11);
    cpu_write32(kNextLct, 0x21);
    cpu_write32(kNextMemory, kMemory);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kGameStateCell, kGame);
    cpu_write32(kServiceStateCell, kServiceState);
    cpu_write32(kServiceState + 6, kServicePath);
    cpu_write16(kQueueCapacity, kQueueCapacityValue);
    cpu_write32(kProgramArgv, kArgv);
    cpu_write32(kEnvironment, kArgv);
    call_watch::clear();
}

void log_call(uint32_t code) {
    const uint32_t at = cpu_read32(kLogCell);
    if (at < kLog || at + kRecord > kLogEnd) return;
    cpu_write32(at, code);
    for (uint32_t k = 0; k < 7; k++) cpu_write32(at + 4 + 4 * k, static_cast<uint32_t>(cpu.d[k]));
    cpu_write32(at + 32, cpu.a[0]);
    cpu_write32(kLogCell, at + kRecord);
}

uint32_t grant(uint32_t size, uint32_t next) {
    const uint32_t at = cpu_read32(kNextMemory);
    if (size == 0 || size > kMemoryEnd - at) return os9_fail(207, next);
    cpu.d[0] = static_cast<int32_t>(size);
    cpu.a[2] = at;
    cpu_write32(kNextMemory, at + size);
    return os9_ok(next);
}

std::string name_at(uint32_t at) {
    std::string name;
    for (uint32_t i = 0; i < 31 && cpu_read8(at + i); i++) name += static_cast<char>(cpu_read8(at + i));
    return name;
}

// DC_CrFCT and DC_CrLCT give the next id of their kind, FCTs from 0x11 on,
// LCTs from 0x21 on; function 19 answers 0, as the video driver does.
uint32_t display_control(uint32_t next) {
    const uint32_t k = cpu_read32(kControlCount) + 1;
    cpu_write32(kControlCount, k);
    if (k == cpu_read32(kFailAt)) return os9_fail(kNotInUse, next);
    const uint32_t function = static_cast<uint32_t>(cpu.d[2]) & 0xFFFF;
    if (function == 0 || function == 6) {
        const uint32_t cell = function == 0 ? kNextFct : kNextLct;
        cpu.d[0] = static_cast<int32_t>(cpu_read32(cell));
        cpu_write32(cell, cpu_read32(cell) + 1);
    }
    if (function == 19) cpu.d[0] = 0;
    return os9_ok(next);
}

// A quiet system with the configuration file and the video device: every
// call is logged; F$Exit ends the run; memory comes from kMemory (the
// coloured requests of kColouredFails refused); I$Open of the file gives
// path 3 at its start, of "video" the video path (unless kOpenFails), of
// anything else error 216; I$ReadLn gives the file's next line with its CR;
// the display-control calls as display_control says; Ev$Link the event,
// Ev$Info a record that says one link;
// F$Fork the service's companion; F$Load finds no module. Other calls
// succeed with the registers as they were.
uint32_t kernel(uint32_t code, uint32_t next) {
    log_call(code);
    switch (code) {
        case kExit:
            differential::end_run();
            return PC_ALREADY_SET;
        case kSRqMem:
            return grant((static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u, next);
        case kSRqCMem: {
            const uint32_t k = cpu_read32(kColouredCount);
            cpu_write32(kColouredCount, k + 1);
            if (k < 32 && (cpu_read32(kColouredFails) >> k) & 1) return os9_fail(207, next);
            return grant((static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u, next);
        }
        case kSetSys:
            cpu.d[2] = (cpu.d[0] & 0xFFFF) == 14 ? 100 : 0;
            return os9_ok(next);
        case kOpen: {
            const std::string name = name_at(cpu.a[0]);
            if (name == kName) return config_file::open(next);
            if (name != "video" || cpu_read32(kOpenFails)) return os9_fail(216, next);
            cpu.d[0] = kVideoPath;
            return os9_ok(next);
        }
        case kReadLn:
            return read_line(next);
        case kSetStt:
            if ((cpu.d[1] & 0xFFFF) == kDisplayControl) return display_control(next);
            return os9_ok(next);
        case kEventCall:
            if ((cpu.d[1] & 0xFF) == 0) cpu.d[0] = static_cast<int32_t>(kEvent);  // Ev$Link
            if ((cpu.d[1] & 0xFF) == 7) {  // Ev$Info: the event's record, linked once
                cpu_fill_memory(cpu.a[0], 0, 32);
                cpu_write16(cpu.a[0] + 22, 1);
            }
            return os9_ok(next);
        case kFork:
            cpu.d[0] = static_cast<int32_t>(kChild);
            return os9_ok(next);
        case kLoad:
            return os9_fail(216, next);
        case kSleep:
            cpu.d[0] = 0;  // slept to the end
            return os9_ok(next);
        default:
            return os9_ok(next);
    }
}

// TRAP #5: the service accepts and counts.
uint32_t service_trap(uint32_t, uint32_t, uint32_t next) {
    cpu_write32(kTrap5Count, cpu_read32(kTrap5Count) + 1);
    return os9_ok(next);
}

struct SystemCall {
    uint32_t code, d[7], a0;
};
std::vector<SystemCall> system_calls(uint32_t code) {
    std::vector<SystemCall> out;
    for (uint32_t at = kLog; at + kRecord <= cpu_read32(kLogCell) && at + kRecord <= kLogEnd; at += kRecord) {
        if (cpu_read32(at) != code) continue;
        SystemCall c{code, {}, cpu_read32(at + 32)};
        for (uint32_t k = 0; k < 7; k++) c.d[k] = cpu_read32(at + 4 + 4 * k);
        out.push_back(c);
    }
    return out;
}

// Before each call or run: the script from its start.
void reset() {
    cpu_write32(kLogCell, kLog);
    cpu_write32(kControlCount, 0);
    cpu_write32(kColouredCount, 0);
    cpu_write32(kNextFct, 0x11);
    cpu_write32(kNextLct, 0x21);
    call_watch::clear();
    machine_user_trap = service_trap;
}

bool ready(std::string& error) {
    put_words();
    fresh(config_with(""));
    return call_watch::watch_calls(
        {catalogue::entry_of("sys_i_open"), catalogue::entry_of("video_service_enter"),
         catalogue::entry_of("alloc_coloured_memory"), catalogue::entry_of("install_driver_subroutine_module"),
         catalogue::entry_of("video_lib_create_object"), catalogue::entry_of("video_lib_set_fcts"),
         catalogue::entry_of("pointer_object_hide_cursor"), catalogue::entry_of("video_lib_trap5_update"),
         catalogue::entry_of("video_lib_alloc_tables"), catalogue::entry_of("video_lib_state_op"),
         catalogue::entry_of("video_lib_drvsub_4206"), catalogue::entry_of("sys_ev_link"),
         catalogue::entry_of("text_lookup_number"), catalogue::entry_of("text_lookup_name"),
         catalogue::entry_of("heap_free"), catalogue::entry_of("run_exit_hooks_and_exit")},
        error);
}

void done() {
    call_watch::stop_watching();
    test_install_program_hooks();
    dispatch_build_table();
}

using W = Write;

// The status calls of one create_plane_fct for `plane` whose FCT is `id`.
std::vector<W> fct_writes(uint32_t plane, uint32_t id) {
    std::vector<W> out = {{0, plane, 142, plane, 0}};  // DC_CrFCT; its flag word is the saved plane
    auto put = [&](uint32_t index, uint32_t word) { out.push_back({4, id, index, word, 0}); };
    if (plane == 0) {
        put(0, 0xC0001313);
        put(1, 0xC1800801);
        put(2, 0xC2000000);
        put(8, 0xD8000000);
    }
    const bool a = plane == 0;
    put(3, a ? 0xC4000000 : 0xC6000000);
    put(4, a ? 0xC7000000 : 0xC9000000);
    put(5, a ? 0xD9000000 : 0xDA000000);
    put(6, a ? 0xDB000000 : 0xDC000000);
    put(7, 0x78000400);
    put(9, a ? 0xCA808080 : 0xCB808080);
    put(10, 0xC3000000 | (2 * plane & 3));
    put(76, 0xC3000000 | ((2 * plane + 1) & 3));
    return out;
}

// Every status call of a set-up that works, in order.
std::vector<W> expected_writes(bool loops, uint32_t flag68) {
    std::vector<W> out;
    auto add = [&out](const std::vector<W>& more) { out.insert(out.end(), more.begin(), more.end()); };
    for (uint32_t set = 0; set < 2; set++) {
        const uint32_t fct_a = 0x11 + 2 * set, fct_b = fct_a + 1, lct_a = 0x21 + 2 * set, lct_b = lct_a + 1;
        add(fct_writes(0, fct_a));
        add(fct_writes(1, fct_b));
        add({{6, 0, 522, 0, 0x6011}, {6, 1, 522, 0, 0x6011}});  // DC_CrLCT: 522 lines, not full resolution
        add({{12, fct_a, lct_a, 0, 0x6011}, {12, fct_b, lct_b, 0, 0x6011}});  // each FCT to line 0 of its LCT
    }
    for (const auto& [lct, column, word] : std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{
             {0x21, 3, 0xDB000000}, {0x23, 3, 0xDB000000}, {0x22, 3, 0xDC000000}, {0x24, 3, 0xDC000000},
             {0x21, 6, 0xC1800808}, {0x23, 6, 0xC1800808}})
        out.push_back({10, lct, 520, column, word});
    out.push_back({19, flag68, 0, 0, 0});  // the configuration reader's
    if (loops)
        for (uint32_t lct : {0x21u, 0x23u, 0x22u, 0x24u}) out.push_back({13, lct, 520, lct, 0});
    return out;
}

// The display-control calls as the bindings made them, with the values
// that the calls do not use cleared.
std::vector<W> made_writes() {
    std::vector<W> out;
    for (const SystemCall& s : system_calls(kSetStt)) {
        if ((s.d[1] & 0xFFFF) != kDisplayControl) continue;
        W w = write_of(s.d);
        if (w.function == 0 || w.function == 6) w.a &= 0xFFFF, w.b &= 0xFFFF;
        if (w.function == 0) w.c = 0;
        if (w.function == 6 || w.function == 12) w.c = 0x6011;  // D6 is the caller's there
        if (w.function == 19) w.a = w.b = w.c = 0;
        out.push_back(w);
    }
    return out;
}

std::string text_at(uint32_t at) {
    std::string s;
    for (uint32_t i = 0; i < 0x100 && cpu_read8(at + i); i++) s += static_cast<char>(cpu_read8(at + i));
    return s;
}

void SetUpBuildsBothSetsOfBothPlanes() {
    struct Case {
        const char* entry;
        bool loops;
        uint32_t flag62, flag68;
        uint16_t first_line;
    } cases[] = {
        {"625", true, 1, 0, 40},   // the three-character word: every LCT closed into a loop
        {"", false, 0, 1, 0},      // neither word
        {"TV", false, 0, 0, 0},    // the two-character word only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        fresh(config_with(c.entry));
        both_modes([&] {
            reset();
            EXPECT_EQ(call(kSetUp, kGame), kEvent);
            const std::vector<W> made = made_writes(), expected = expected_writes(c.loops, c.flag68);
            EXPECT_EQ(made.size(), expected.size());
            for (size_t i = 0; i < std::min(made.size(), expected.size()); i++)
                EXPECT_EQ(made[i], expected[i]) << "status call " << i;
            for (int i = 2; i < 8; i++) EXPECT_EQ(cpu.d[i], 0x1000 * i + 0x11) << "D" << i;
            for (int i = 0; i < 6; i++) EXPECT_EQ(cpu.a[i], 0xA00000u + 0x10 * i) << "A" << i;
            // The pointer object the library made: on the video path, its
            // private block behind it, holding the FCTs on view.
            const uint32_t object = cpu_read32(kGame + 4);
            EXPECT_GE(object, kMemory);
            EXPECT_LT(object, kMemoryEnd);
            EXPECT_EQ(cpu_read16(object + 8), kVideoPath);
            EXPECT_EQ(cpu_read32(object + 38), object + 78);
            EXPECT_EQ(cpu_read16(object + 2), 0x11);
            EXPECT_EQ(cpu_read16(object + 4), 0x12);
            EXPECT_EQ(cpu_read32(kGame + 8), kVideoPath);
            EXPECT_EQ(cpu_read16(kGame + 12), 0);
            EXPECT_EQ(cpu_read16(kGame + 14), 0);
            for (uint32_t set = 0; set < 2; set++) {
                EXPECT_EQ(cpu_read32(kGame + 16 + 8 * set), 0x11 + 2 * set);
                EXPECT_EQ(cpu_read32(kGame + 20 + 8 * set), 0x21 + 2 * set);
                EXPECT_EQ(cpu_read32(kGame + 32 + 8 * set), 0x12 + 2 * set);
                EXPECT_EQ(cpu_read32(kGame + 36 + 8 * set), 0x22 + 2 * set);
            }
            const uint32_t nodes = cpu_read32(kGame + 52);
            EXPECT_GE(nodes, kMemory);
            EXPECT_LT(nodes, kMemoryEnd);
            EXPECT_EQ(cpu_read32(kGame + 48), 0u);
            EXPECT_EQ(cpu_read32(kGame + 56), nodes);
            for (uint32_t i = 0; i < 3; i++) {
                EXPECT_EQ(cpu_read32(nodes + 16 * i + 8), 0u);
                EXPECT_EQ(cpu_read32(nodes + 16 * i + 12), i < 2 ? nodes + 16 * (i + 1) : 0u);
            }
            EXPECT_EQ(cpu_read16(kGame + 60), 0);
            EXPECT_EQ(cpu_read32(kGame + 62), c.flag62);
            EXPECT_EQ(cpu_read16(kGame + 66), c.first_line);
            EXPECT_EQ(cpu_read32(kGame + 68), c.flag68);
            EXPECT_EQ(cpu_read16(kGame + 80), 478);
            EXPECT_EQ(cpu_read32(kGame + 182), kEvent);
            // The calls in order: the device's name from the configuration
            // and its opening, the six brackets, the node block, the
            // driver's module, the object (its block, the pointer's area
            // from the configuration's revision and display mode, its
            // ring), the library's calls on it, the configuration's reader
            // and the event; the lookups open the configuration file each
            // time.
            const std::vector<uint32_t> expected_calls = {
                kLookupNumber, kOpenCall, kOpenCall, kHeapFree, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter,
                kColoured, kInstallModule, kCreateObject, kColoured,
                kLookupNumber, kOpenCall, kLookupName, kOpenCall, kHeapFree, kHeapFree,
                kLookupNumber, kOpenCall, kLookupNumber, kOpenCall, kLookupName, kOpenCall, kHeapFree, kHeapFree, kHeapFree,
                kColoured, kSetFcts, kHideCursor, kTrap5Update, kAllocTables, kColoured, kStateOp, kDrvsub,
                kLookupNumber, kOpenCall, kLookupName, kOpenCall, kHeapFree, kHeapFree, kEventLink};
            EXPECT_EQ(call_watch::callees(), expected_calls);
            std::vector<std::pair<uint32_t, uint32_t>> lookups;
            for (const Call& lookup : call_watch::calls_of(kLookupNumber)) lookups.push_back({lookup.d0, lookup.d1});
            EXPECT_EQ(lookups, (std::vector<std::pair<uint32_t, uint32_t>>{{3, 1}, {0, 1}, {3, 1}, {8, 1}, {3, 1}}));
            // The arguments: D0, D1, then the stacked ones.
            const std::vector<Call> log = call_watch::calls();
            const std::vector<std::pair<uint32_t, std::vector<uint32_t>>> arguments = {
                {kInstallModule, {kVideoPath}},
                {kCreateObject, {kVideoPath, 16, 0x80}},
                {kSetFcts, {object, 0x11, 0x12}},
                {kHideCursor, {object}},
                {kTrap5Update, {object}},
                {kAllocTables, {object, 0x80, 1, 1}},
                {kStateOp, {object}},
                {kDrvsub, {object}},
                {kEventLink, {kEventName}},
            };
            for (const Call& call : log)
                for (const auto& [who, values] : arguments)
                    if (call.who == who) {
                        const std::vector<uint32_t> got = {call.d0, call.d1, call.stack[0], call.stack[1]};
                        EXPECT_EQ(std::vector<uint32_t>(got.begin(), got.begin() + values.size()), values) << who;
                    }
            // The device opened by the name its line gives, for reading;
            // that copy given back; the node block, the object with its
            // block, the ring (one record more than the queue's slots) and
            // the tables (one 30-byte and one 24-byte record), all of
            // colour 0x80.
            const std::vector<Call> opens = call_watch::calls_of(kOpenCall), frees = call_watch::calls_of(kHeapFree);
            ASSERT_EQ(opens.size(), 9u);
            for (size_t i = 0; i < opens.size(); i++)
                EXPECT_EQ(text_at(opens[i].d0), i == 1 ? "video" : "/nvr/csd") << i;
            EXPECT_EQ(text_at(opens[1].d0), "video");
            EXPECT_EQ(opens[1].d1, 1u);
            EXPECT_EQ(frees[0].d0, opens[1].d0);
            // Each line write after its bracket, entered with the path and
            // the LCT.
            std::vector<uint32_t> bracketed;
            for (const Call& enter : call_watch::calls_of(kEnter)) {
                EXPECT_EQ(enter.d0, kVideoPath);
                bracketed.push_back(enter.d1);
            }
            EXPECT_EQ(bracketed, (std::vector<uint32_t>{0x21, 0x23, 0x22, 0x24, 0x21, 0x23}));
            const std::vector<Call> coloured = call_watch::calls_of(kColoured);
            const uint32_t sizes[] = {48, 212, (kQueueCapacityValue + 1) * 26, 54};
            ASSERT_EQ(coloured.size(), 4u);
            for (size_t i = 0; i < 4; i++) {
                EXPECT_EQ(coloured[i].d0, sizes[i]) << i;
                EXPECT_EQ(coloured[i].d1, 0x80u) << i;
            }
            // The service started for the object: linked, its companion
            // forked, the object announced with TRAP #5.
            EXPECT_EQ(system_calls(kFork).size(), 1u);
            EXPECT_EQ(cpu_read32(kTrap5Count), 2u);
            EXPECT_EQ(system_calls(kExit).size(), 0u);
        });
    }
}

void NoGameStateDoesNothing() {
    both_modes([] {
        reset();
        EXPECT_EQ(call(kSetUp, 0), 0xFFFFFFFFu);
        EXPECT_TRUE(call_watch::calls().empty());
        EXPECT_EQ(cpu_read32(kLogCell), kLog);
    });
}

// Each failure ends the process. Where the game's code passes 0 as the
// status, the declared change passes -1 and logs the failure; without the
// changes the status is the code's own.
void EveryFailureEndsTheProcessWithAFailingStatus() {
    struct Case {
        const char* what;
        std::string file;
        uint32_t fail_at, coloured_fails, open_fails;
        int32_t code_status, status;
        const char* logged;  // "" when nothing changes
    } cases[] = {
        {"no device named", config_with("625", false), 0, 0, 0, 0, -1, "names no video device"},
        {"the device does not open", config_with("625"), 0, 0, 1, -1, -1, ""},
        {"DC_CrFCT fails", config_with("625"), 1, 0, 0, -1, -1, ""},
        {"set 0's plane A LCT missing", config_with("625"), 23, 0, 0, 0, -1, "display set 0"},
        {"set 0's plane B LCT missing", config_with("625"), 24, 0, 0, 0, -1, "display set 0"},
        {"set 1's plane B LCT missing", config_with("625"), 50, 0, 0, 8, 8, ""},
        {"no task nodes", config_with("625"), 0, 1, 0, 0, -1, "task nodes"},
        {"no pointer object", config_with("625"), 0, 2, 0, 0, -1, "pointer object"},
        {"no ring for the pointer object", config_with("625"), 0, 4, 0, 0, -1, "pointer object"},
        {"the library's tables refused", config_with("625"), 0, 8, 0, -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool mended : {true, false}) {
            SCOPED_TRACE(mended ? "declared changes in force" : "the code alone");
            fresh(c.file);
            cpu_write32(kFailAt, c.fail_at);
            cpu_write32(kColouredFails, c.coloured_fails);
            cpu_write32(kOpenFails, c.open_fails);
            both_modes([&] {
                mended ? mend_reset() : mend_use(nullptr, 0);
                reset();
                ::testing::internal::CaptureStderr();
                call(kSetUp, kGame);
                const std::string log = ::testing::internal::GetCapturedStderr();
                // The game's exit with the status, and F$Exit with it last.
                const int32_t status = mended ? c.status : c.code_status;
                const std::vector<Call> exits = call_watch::calls_of(kExitCall);
                ASSERT_EQ(exits.size(), 1u);
                EXPECT_EQ(static_cast<int32_t>(exits[0].d0), status);
                EXPECT_EQ(call_watch::callees().back(), kExitCall);
                const std::vector<SystemCall> ends = system_calls(kExit);
                ASSERT_EQ(ends.size(), 1u);
                EXPECT_EQ(static_cast<int32_t>(ends[0].d[1]), status);
                EXPECT_EQ(cpu_read32(cpu_read32(kLogCell) - kRecord), kExit);
                if (mended && *c.logged) {
                    EXPECT_NE(log.find(std::string("display set-up failed: ")), std::string::npos) << log;
                    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
                } else {
                    EXPECT_EQ(log.find("display set-up failed"), std::string::npos) << log;
                }
            });
        }
    }
    mend_reset();
}

// Random entries and failure points.
void state(const Routine& routine, const Round& round, Generator& g) {
    static const char* const entries[] = {"", "TV", "625", "PAL625", "x"};
    fresh(config_with(entries[g.below(5)], g.below(8) != 0));
    reset();
    if (g.below(3) == 0) cpu_write32(kFailAt, 1 + g.below(round.sweep ? 30 : 70));
    if (g.below(4) == 0) cpu_write32(kColouredFails, 1u << g.below(4));
    if (g.below(8) == 0) cpu_write32(kOpenFails, 1);
    if (g.below(4) == 0) cpu_write8(kServiceState, 0x80);
    cpu_write16(kServicePath, static_cast<uint16_t>(g.any()));
    if (routine.entry == kCreateFct) {
        cpu.d[0] = static_cast<int32_t>(g.below(3) ? g.below(2) : g.any());
        cpu.d[1] = static_cast<int32_t>(g.below(40));
    } else {
        cpu.d[0] = static_cast<int32_t>(g.below(16) ? kGame : 0);
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "display_setup",
        .compared = {{kStackTop - 0x200, kStackTop},
                     {kGame, kGame + 256},
                     {kArea, kAreaEnd},
                     {kMemory, kMemoryEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kData, kData + 0x1800}},
        .kernel = kernel,
        .kernel_reset = reset,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"create_plane_fct", kCreateFct}, {"setup_display", kSetUp}},
        .rounds = 24,
        .sweep_rounds = 2,
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .cases = {{"SetUpBuildsBothSetsOfBothPlanes", SetUpBuildsBothSetsOfBothPlanes},
                  {"NoGameStateDoesNothing", NoGameStateDoesNothing},
                  {"EveryFailureEndsTheProcessWithAFailingStatus", EveryFailureEndsTheProcessWithAFailingStatus}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace display_setup_table
}  // namespace differential
