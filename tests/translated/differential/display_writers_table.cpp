// The display layer's instruction writers, display tasks and plane fades:
// the words each writer puts into which table, line or entry and column,
// each write inside the display service's bracket (and through the
// service's path while it redirects); the set swap; the fades' weights
// field by field, the runner's end and the completion posts, the
// cross-fade's final mixing and plane order. Every callee runs as it is:
// the brackets, the DC bindings, the display library's routines and the
// post are watched, and a kernel answers and logs their system calls.
#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/display_record.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace display_writers_table {
namespace {

using namespace display_record;
namespace sm = scene_machine;
using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kCompletion = 0x31000, kContextRoutine = 0x31100;  // posted routines (never run here)
constexpr uint32_t kTag = 0x5A;                                       // what the service enters the runner with
constexpr uint32_t kObject = sm::kCursorObject;                       // the display library's pointer object
constexpr uint32_t kFieldSlot = sm::kServiceState + 24;               // the service's per-field routine

// The display-control calls the kernel fails: bit k fails the k-th
// (error 188), counted from the start of a run.
constexpr uint32_t kScript = kPicture + 0x100;
constexpr uint32_t kFailMask = kScript, kWriteCount = kScript + 4;
constexpr uint32_t kNotInUse = 188;
constexpr uint32_t kDisplayControl = 0x56, kDriverSubroutine = 0x51;

// The watched callees, numbered as call_watch numbers them.
enum Callee : uint32_t { kEnter = 1, kLeave, kLctWrite, kFctWrite, kFunction16Call, kFunction19Call, kSetFcts,
                         kDrvsub, kInstall, kPost };

bool ready(std::string& error) {
    sm::make(kGame);
    make(kObject);
    cpu_fill_memory(kScript, 0, 16);
    return call_watch::watch_calls(
        {catalogue::entry_of("video_service_enter"), catalogue::entry_of("video_service_leave"),
         catalogue::entry_of("drv_dc_write_lct_instr"), catalogue::entry_of("drv_dc_write_fct_instr"),
         catalogue::entry_of("drv_dc_nop_16"), catalogue::entry_of("drv_dc_nop_19"),
         catalogue::entry_of("video_lib_set_fcts"), catalogue::entry_of("video_lib_drvsub_4206"),
         catalogue::entry_of("video_lib_install_field_routine"), catalogue::entry_of("post_deferred_call")},
        error);
}

void done() { call_watch::stop_watching(); }

// The machine's kernel, which fails the display-control calls of the mask
// and answers the others as the video driver does.
uint32_t kernel(uint32_t code, uint32_t next) {
    if (code != sm::kSetStt || (cpu.d[1] & 0xFFFF) != kDisplayControl) return sm::kernel(code, next);
    const uint32_t k = cpu_read32(kWriteCount);
    cpu_write32(kWriteCount, k + 1);
    if (k >= 32 || !((cpu_read32(kFailMask) >> k) & 1)) {
        const uint32_t after = sm::kernel(code, next);
        if ((cpu.d[2] & 0xFFFF) == 19) cpu.d[0] = 0;  // what the video driver answers to function 19
        return after;
    }
    cpu_write32(sm::kFailCode, sm::kSetStt | kDisplayControl << 16);
    cpu_write32(sm::kFailError, kNotInUse);
    const uint32_t after = sm::kernel(code, next);
    cpu_write32(sm::kFailCode, 0);
    return after;
}

// Before each call or run: empty logs, the display-control calls counted from 0.
void reset() {
    cpu_write32(sm::kLogCell, sm::kLog);
    cpu_write32(kWriteCount, 0);
    call_watch::clear();
}

using W = Write;

// The display-control calls the kernel was given, in order.
std::vector<W> writes() {
    std::vector<W> out;
    for (const sm::SystemCall& s : sm::system_calls_of(sm::kSetStt, kDisplayControl)) {
        out.push_back(write_of(s.d));
    }
    return out;
}

// The posts, as the watch saw them: {tag, routine, argument}.
std::vector<std::vector<uint32_t>> posts() {
    std::vector<std::vector<uint32_t>> out;
    for (const Call& c : call_watch::calls_of(kPost)) out.push_back({c.d0, c.d1, c.stack[0]});
    return out;
}

// One video field as the service runs it: it empties its per-field slot
// and calls the routine installed there (the task runner), with the tag.
void field(uint32_t tag = kTag) {
    cpu_write32(kFieldSlot, 0);
    call(kRunTasks, tag, kGame);
}

// The registers of call_state, but D0 and D1, come back.
void expect_registers_kept(size_t stacked) {
    for (int i = 2; i < 8; i++) EXPECT_EQ(cpu.d[i], 0x1000 * i + 0x11) << "D" << i;
    for (int i = 0; i < 6; i++) EXPECT_EQ(cpu.a[i], 0xA00000u + 0x10 * i) << "A" << i;
    EXPECT_EQ(cpu.a[7], kStackTop - 4 * static_cast<uint32_t>(stacked));
}

void OneWriteEachInItsBracket() {
    struct Case {
        const char* what;
        uint32_t entry, d0, d1;
        std::vector<uint32_t> stack;
        W write;
    } cases[] = {
        {"weight 64 keeps 0", kWeight, lct(0, 1), 0, {64, kGame}, {10, lct(0, 1), 40, 3, 0xDB000000}},
        {"weight -1 gives 63, plane 2 is B", kWeight, lct(0, 0), 2, {0xFFFFFFFF, kGame}, {10, lct(0, 0), 40, 3, 0xDC00003F}},
        {"weight of plane B", kWeight, lct(1, 0), 1, {17, kGame}, {10, lct(1, 0), 40, 3, 0xDC000011}},
        {"codings cut to four bits", kCoding, kGame, lct(1, 0), {0x12, 0x34}, {10, lct(1, 0), 40, 4, 0xC0001412}},
        {"run-length parameters for mode 1", kParams, kGame, fct(0, 0), {1}, {4, fct(0, 0), 7, 0x78000402, 0}},
        {"mode 2 is plain", kParams, kGame, fct(0, 1), {2}, {4, fct(0, 1), 7, 0x78000400, 0}},
        {"mode 0x101 is plain", kParams, kGame, fct(0, 1), {0x101}, {4, fct(0, 1), 7, 0x78000400, 0}},
        {"default transparency takes bit 0 only", kTransparencyDefault, 2, 0, {}, {4, fct(0, 0), 1, 0xC1000801, 0}},
        {"default transparency, mixing off", kTransparencyDefault, 3, 0, {}, {4, fct(0, 0), 1, 0xC1800801, 0}},
        {"plane order cut to three bits", kOrder, 15, fct(1, 1), {}, {4, fct(1, 1), 2, 0xC2000007, 0}},
        {"signal at line 40 + 478", kSignal, lct(1, 1), 1, {}, {10, lct(1, 1), 518, 7, 0x60000000}},
        {"mode 0x101 is the no-op", kSignal, lct(1, 1), 0x101, {}, {10, lct(1, 1), 518, 7, 0x10000000}},
        {"transparency modes and flag", kTransparency, kGame, fct(1, 0), {3, 0x12, 0x34}, {4, fct(1, 0), 1, 0xC1800402, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        both_modes([&] {
            reset();
            EXPECT_EQ(call(c.entry, c.d0, c.d1, c.stack), 0u);
            expect_registers_kept(c.stack.size());
            EXPECT_EQ(writes(), std::vector<W>{c.write});
            const uint32_t binding = c.write.function == 10 ? kLctWrite : kFctWrite;
            EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{kEnter, binding, kLeave}));
            ASSERT_EQ(sm::system_calls().size(), 1u);
            EXPECT_EQ(sm::system_calls()[0].d[0], kPath);  // the video path
        });
    }
    // Plane A's current set decides the default transparency's FCT.
    cpu_write16(kGame + 12, 1);
    both_modes([] {
        reset();
        call(kTransparencyDefault, 1);
        EXPECT_EQ(writes(), std::vector<W>{W({4, fct(0, 1), 1, 0xC1800801, 0})});
    });
    cpu_write16(kGame + 12, 0);
}

void PictureStartThenColourOneLeave() {
    struct Case {
        const char* what;
        uint16_t plane;
        uint32_t fails;
        uint32_t result, colour;
    } cases[] = {
        {"plane word 0x0100 is plane B", 0x0100, 0, 0, 0xC6223344},
        {"plane A", 0, 0, 0, 0xC4223344},
        {"the first write fails: the second's result", 0, 1, 0, 0xC4223344},
        {"the second write fails", 1, 2, 0xFFFFFFFF, 0xC6223344},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cpu_write32(kPicture + 4, 0xAB123456);
        cpu_write32(kPicture + 8, 0x11223344);
        cpu_write16(kPicture + 12, c.plane);
        cpu_write32(kFailMask, c.fails);
        cpu_write32(sm::kErrno, 0);
        both_modes([&] {
            reset();
            EXPECT_EQ(call(kImage, lct(0, 1), kPicture, {3, kGame}), c.result);
            expect_registers_kept(2);
            EXPECT_EQ(writes(), (std::vector<W>{{10, lct(0, 1), 46, 0, 0x40123456}, {10, lct(0, 1), 46, 6, c.colour}}));
            EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{kEnter, kLctWrite, kEnter, kLctWrite, kLeave}));
            EXPECT_EQ(cpu_read32(sm::kErrno), c.fails ? kNotInUse : 0u);
        });
    }
    cpu_write32(kFailMask, 0);
}

// While the service redirects, the write goes to the service's path and the
// caller's A1 is back at the end.
void RedirectedWriteGoesToTheServicePath() {
    cpu_write8(sm::kServiceState, 0x80);
    cpu_write16(sm::kServicePath, 0x0033);
    both_modes([] {
        reset();
        EXPECT_EQ(call(kWeight, lct(0, 0), 0, {5, kGame}), 0u);
        expect_registers_kept(2);
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kEnter, kLctWrite, kLeave}));
        ASSERT_EQ(sm::system_calls().size(), 1u);
        EXPECT_EQ(sm::system_calls()[0].d[0], 0x33u);
        EXPECT_EQ(call_watch::calls()[1].a1, sm::kServicePath);  // the binding had the service's path word
        EXPECT_EQ(cpu_read32(sm::kServiceState + 2), 0xA00010u);  // the caller's A1, kept by the bracket
    });
    cpu_write8(sm::kServiceState, 0);
}

void SwapFlipsTheSetsWhateverTheyHeld() {
    cpu_write16(kGame + 14, 5);
    both_modes([] {
        reset();
        EXPECT_EQ(call(kSwap, kGame), 0u);
        expect_registers_kept(0);  // D2 too, which the library's call changes
        EXPECT_EQ(cpu_read16(kGame + 12), 1);
        EXPECT_EQ(cpu_read16(kGame + 14), 0);
        EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{kSetFcts, kDrvsub, kFunction19Call}));
        const std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(differs(log[0], kSetFcts, kObject, fct(0, 1), {fct(1, 0)}), "");
        EXPECT_EQ(log[1].d0, kObject);
        // The object holds the sets on view; the driver's subroutine was
        // handed it on the video path.
        EXPECT_EQ(cpu_read16(kObject + 2), fct(0, 1));
        EXPECT_EQ(cpu_read16(kObject + 4), fct(1, 0));
        const std::vector<sm::SystemCall> drvsub = sm::system_calls_of(sm::kSetStt, kDriverSubroutine);
        ASSERT_EQ(drvsub.size(), 1u);
        EXPECT_EQ(drvsub[0].d[2] & 0xFFFF, 0x4206u);
        EXPECT_EQ(drvsub[0].d[0] & 0xFFFF, sm::kVideoPath);
        EXPECT_EQ(drvsub[0].a0, kObject);
        EXPECT_EQ(writes(), std::vector<W>{W({19, 1, 0x4011, 0x5011, 0x6011})});
    });
    cpu_write16(kGame + 14, 0);
}

void FunctionSixteenForAllFourLcts() {
    cpu_write16(kGame + 12, 1);
    both_modes([] {
        reset();
        EXPECT_EQ(call(kFunction16All, kGame), 0u);
        expect_registers_kept(0);
        EXPECT_EQ(writes(), (std::vector<W>{{16, lct(0, 1), 40, 0, 480},
                                            {16, lct(1, 0), 40, 0, 480},
                                            {16, lct(0, 0), 40, 0, 480},
                                            {16, lct(1, 1), 40, 0, 480}}));
    });
    cpu_write16(kGame + 12, 0);
}

// The weight words the log holds, in order.
std::vector<uint32_t> weights() {
    std::vector<uint32_t> out;
    for (const W& w : writes())
        if (w.function == 10 && w.b == 3) out.push_back(w.c);
    return out;
}

// Runs the display tasks field by field, as the service would while the
// runner is installed; the number of fields.
int run_fields() {
    int fields = 0;
    while (cpu_read16(kGame + 60) && fields < 200) {
        field();
        fields++;
    }
    return fields;
}

std::vector<uint32_t> ramp(uint32_t opcode, std::vector<int> values) {
    std::vector<uint32_t> out;
    for (int v : values) out.push_back(opcode | (static_cast<uint32_t>(v) & 63));
    return out;
}

std::vector<int> steps(int from, int to, int step) {
    std::vector<int> out;
    for (int w = from; step > 0 ? w < to : w > to; w += step) out.push_back(w);
    out.push_back(to);
    return out;
}

void FadesWriteEveryStepAndPostOnceDone() {
    struct Case {
        const char* what;
        uint32_t context;
        int start, end;
        uint32_t direction;
        int step;
        std::vector<int> weights;  // written, field by field
        uint32_t lct;
    } cases[] = {
        {"up by 4", kContextA, 0, 63, 0, 4, steps(0, 63, 4), lct(0, 0)},
        {"up by 7", kContextA, 0, 63, 0, 7, steps(0, 63, 7), lct(0, 0)},
        {"down by 4", kContextA, 63, 0, 1, 4, steps(63, 0, -4), lct(0, 0)},
        {"start at the end: the end once more", kContextA, 20, 20, 0, 3, {20, 20}, lct(0, 0)},
        {"rising above the end jumps to it", kContextA, 50, 40, 0, 5, {50, 40}, lct(0, 0)},
        {"falling below the end jumps to it", kContextB, 10, 30, 2, 5, {10, 30}, lct(1, 1)},
    };
    ASSERT_EQ(steps(0, 63, 4).size(), 17u);  // the start and 16 steps
    ASSERT_EQ(steps(63, 0, -4).size(), 17u);
    cpu_write16(kGame + 14, 1);  // plane B shows set 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        both_modes([&] {
            reset();
            call(kStartFade, c.context, static_cast<uint32_t>(c.start),
                 {static_cast<uint32_t>(c.end), kCompletion, 0x777, c.direction, static_cast<uint32_t>(c.step)});
            EXPECT_EQ(cpu_read32(c.context + 36), node(0));
            EXPECT_EQ(cpu_read16(kGame + 60), 1);
            EXPECT_EQ(cpu_read32(kFieldSlot), kRunTasks);  // the runner waits for the next field
            const int fields = run_fields();
            // One field per step, and one more that finds the list empty.
            EXPECT_EQ(fields, static_cast<int>(c.weights.size()));
            const uint32_t opcode = c.context == kContextA ? 0xDB000000 : 0xDC000000;
            EXPECT_EQ(weights(), ramp(opcode, c.weights));
            for (const W& w : writes()) EXPECT_EQ(w.table, c.lct);
            EXPECT_EQ(cpu_read16(c.context + 18), static_cast<uint16_t>(c.end));
            EXPECT_EQ(cpu_read32(c.context + 36), 0u);
            EXPECT_EQ(cpu_read32(kGame + 48), 0u);
            EXPECT_EQ(cpu_read32(kGame + 56), node(0));  // back at the head of the free list
            EXPECT_EQ(posts(), (std::vector<std::vector<uint32_t>>{{kTag, kCompletion, 0x777}}));
            // Installed at the start and again after every field that ran a
            // task; the last field left the slot empty.
            const std::vector<Call> installs = call_watch::calls_of(kInstall);
            ASSERT_EQ(installs.size(), c.weights.size());
            EXPECT_EQ(differs(installs[0], kInstall, kObject, kRunTasks, {kGame, 0}), "");
            EXPECT_EQ(cpu_read32(kFieldSlot), 0u);
        });
    }
    cpu_write16(kGame + 14, 0);
}

// A context's own routine is posted when its fade ends, if someone set it
// after the start (the start clears it).
void ContextRoutinePostedAtTheEnd() {
    both_modes([] {
        reset();
        call(kStartFade, kContextA, 60, {63, 0, 0, 0, 2});
        EXPECT_EQ(cpu_read32(kContextA + 22), 0u);
        cpu_write32(kContextA + 22, kContextRoutine);
        cpu_write32(kContextA + 26, 0x1234);
        field();
        field();
        EXPECT_EQ(posts(), (std::vector<std::vector<uint32_t>>{{kTag, kContextRoutine, 0x1234}}));
        // The list is empty now, the display's routine is 0: nothing posted.
        field();
        EXPECT_EQ(cpu_read16(kGame + 60), 0);
        EXPECT_EQ(posts().size(), 1u);
    });
}

// The end test compares signed words: past 32767 the weight is negative
// and the fade goes on.
void RisingWeightWrapsAndGoesOn() {
    both_modes([] {
        reset();
        call(kStartFade, kContextA, 32760, {32767, 0, 0, 0, 10});
        field();
        EXPECT_EQ(cpu_read16(kContextA + 18), static_cast<uint16_t>(-32766));
        EXPECT_EQ(cpu_read32(kContextA + 36), node(0));
        EXPECT_EQ(weights(), ramp(0xDB000000, {32760, -32766}));
    });
}

void CrossFadeEndsWithThePlaneThatFadedInInFront() {
    struct Case {
        const char* what;
        uint32_t out, in;
        uint32_t order;
    } cases[] = {
        {"plane A fades out", kContextA, kContextB, 1},
        {"plane B fades out", kContextB, kContextA, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        both_modes([&] {
            reset();
            call(kFadeBoth, c.out, c.in, {21, kCompletion, 0x999});
            EXPECT_EQ(cpu_read32(kCrossFade), c.order);
            EXPECT_EQ(cpu_read32(kCrossFade + 4), kCompletion);
            EXPECT_EQ(cpu_read32(kCrossFade + 8), 0x999u);
            EXPECT_EQ(run_fields(), 4);
            std::vector<uint32_t> out_weights, in_weights;
            for (const W& w : writes())
                if (w.function == 10) (w.table == lct(c.out == kContextA ? 0 : 1, 0) ? out_weights : in_weights).push_back(w.c & 63);
            EXPECT_EQ(out_weights, (std::vector<uint32_t>{63, 42, 21, 0}));
            EXPECT_EQ(in_weights, (std::vector<uint32_t>{0, 21, 42, 63}));
            // Mixing on first; at the end the runner posts the order step.
            EXPECT_EQ(writes()[0], W({4, fct(0, 0), 1, 0xC1000801, 0}));
            ASSERT_EQ(call_watch::callees().back(), kPost);
            EXPECT_EQ(posts(), (std::vector<std::vector<uint32_t>>{{kTag, kMixAndOrder, kCrossFade}}));
            // The deferred-call loop runs it.
            reset();
            call(kMixAndOrder, 0x77, kCrossFade);
            EXPECT_EQ(writes(), (std::vector<W>{{4, fct(0, 0), 1, 0xC1800801, 0}, {4, fct(0, 0), 2, 0xC2000000 | c.order, 0}}));
            ASSERT_EQ(call_watch::callees().back(), kPost);
            EXPECT_EQ(posts(), (std::vector<std::vector<uint32_t>>{{0x77, kCompletion, 0x999}}));
        });
    }
}

void RunnerStartsOnceAndStopsOnAnEmptyList() {
    // Installed already (any non-zero word): nothing, D0 as it came.
    cpu_write16(kGame + 60, 0x0100);
    both_modes([] {
        reset();
        EXPECT_EQ(call(kStartTasks, kGame), kGame);
        EXPECT_TRUE(call_watch::calls().empty());
        EXPECT_TRUE(sm::system_calls().empty());
    });
    // An empty list at the first field: the runner stops and posts the
    // display's routine with the tag it was entered with.
    cpu_write32(kGame + 72, kCompletion);
    cpu_write32(kGame + 76, 0x4242);
    both_modes([] {
        reset();
        field(0x1234);
        EXPECT_EQ(cpu_read16(kGame + 60), 0);
        EXPECT_EQ(call_watch::callees(), std::vector<uint32_t>{kPost});
        EXPECT_EQ(posts(), (std::vector<std::vector<uint32_t>>{{0x1234, kCompletion, 0x4242}}));
        EXPECT_EQ(cpu_read32(kGame + 72), kCompletion);  // stays set
        EXPECT_EQ(cpu_read32(kFieldSlot), 0u);           // not installed again
    });
    cpu_write32(kGame + 72, 0);
    cpu_write16(kGame + 60, 0x0001);
    both_modes([] {
        reset();
        field(0x1234);
        EXPECT_EQ(cpu_read16(kGame + 60), 0);
        EXPECT_TRUE(call_watch::calls().empty());
    });
    cpu_write16(kGame + 60, 0);
}

// The runner's post of the display's completion, refused because the
// queue is full, keeps the completion as the loop's pending call with its
// argument, so that it runs once the queue has drained; the log says so.
// A post the queue takes leaves the pending place alone, and with the
// place taken the completion is lost as before (the log says that).
void RefusedCompletionIsKeptAsThePendingCall() {
    constexpr uint32_t kCount = kModuleA6 - 0x6a5e, kTail = kModuleA6 - 0x6a66, kHead = kModuleA6 - 0x6a62;
    constexpr uint32_t kPending = kModuleA6 - 0x6a54, kPendingArgument = kModuleA6 - 0x6a50;
    struct Case {
        const char* name;
        uint32_t count, pending;
        const char* said;  // "": nothing
    };
    const Case cases[] = {{"full", sm::kQueueSlots, 0, "runs once it has drained"},
                          {"a free slot", sm::kQueueSlots - 1, 0, ""},
                          {"full, a call pending", sm::kQueueSlots, 0x104444, "is lost"}};
    cpu_write32(kGame + 72, kCompletion);
    cpu_write32(kGame + 76, 0x4242);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cpu_write32(kCount, c.count);
        cpu_write32(kHead, 0);
        cpu_write32(kTail, c.count % sm::kQueueSlots);
        cpu_write32(kPending, c.pending);
        cpu_write32(kPendingArgument, 0x99);
        cpu_write32(sm::kErrno, 0);
        both_modes([&] {
            reset();
            mend_reset();
            testing::internal::CaptureStderr();
            field(0x1234);
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(posts(), (std::vector<std::vector<uint32_t>>{{0x1234, kCompletion, 0x4242}}));
            EXPECT_EQ(cpu_read16(kGame + 60), 0);
            const bool full = c.count == sm::kQueueSlots, kept = full && c.pending == 0;
            EXPECT_EQ(cpu_read32(kCount), full ? c.count : c.count + 1);
            EXPECT_EQ(cpu_read32(sm::kErrno), full ? 0x3500u : 0u);
            EXPECT_EQ(cpu_read32(kPending), kept ? kCompletion : c.pending);
            EXPECT_EQ(cpu_read32(kPendingArgument), kept ? 0x4242u : 0x99u);
            if (!full) {
                EXPECT_EQ(cpu_read32(sm::kQueueRing + 12 * c.count + 4), kCompletion);
            }
            EXPECT_EQ(said.find(*c.said ? c.said : "queue is full") != std::string::npos, *c.said != 0) << said;
        });
    }
    cpu_write32(kGame + 72, 0);
    cpu_write32(kPending, 0);
    cpu_write32(kCount, 0);
    cpu_write32(kTail, 0);
}

// ---- Generated states -------------------------------------------------------

uint32_t weight(Generator& g) { return g.below(8) ? g.below(64) : g.any() & 0xFFFF; }

// No fade running: the task list empty, the three nodes free, neither
// context holding one.
void release_fades() {
    cpu_write32(kGame + 48, 0);
    cpu_write32(kGame + 56, kNodes);
    cpu_write32(node(0) + 12, node(1));
    cpu_write32(node(1) + 12, node(2));
    cpu_write32(node(2) + 12, 0);
    cpu_write32(kContextA + 36, 0);
    cpu_write32(kContextB + 36, 0);
}

// Queues a fade on `context` in `n` (taken from the free list's head).
void queue_fade(uint32_t context, Generator& g) {
    const uint32_t n = cpu_read32(kGame + 56);
    if (!n) return;
    cpu_write32(kGame + 56, cpu_read32(n + 12));
    const uint32_t head = cpu_read32(kGame + 48);
    cpu_write32(n, g.below(2) ? kStepUp : kStepDown);
    cpu_write32(n + 4, context);
    cpu_write32(n + 8, 0);
    cpu_write32(n + 12, head);
    if (head) cpu_write32(head + 8, n);
    cpu_write32(kGame + 48, n);
    cpu_write32(context + 36, n);
}

void state(const Routine& routine, const Round&, Generator& g) {
    sm::make(kGame);
    make(kObject);
    cpu_fill_memory(kScript, 0, 16);
    cpu_write16(kGame + 12, static_cast<uint16_t>(g.below(2)));
    cpu_write16(kGame + 14, static_cast<uint16_t>(g.below(2)));
    cpu_write16(kGame + 66, static_cast<uint16_t>(g.below(4) ? g.below(60) : g.any()));
    cpu_write16(kGame + 80, static_cast<uint16_t>(g.below(2) ? 478 : g.any()));
    cpu_write32(kGame + 68, g.below(2));
    cpu_write32(kGame + 72, g.below(2) ? kCompletion : 0);
    cpu_write32(kGame + 76, g.any());
    cpu_write16(kGame + 60, static_cast<uint16_t>(g.below(3) ? 0 : g.below(2) ? 1 : g.any()));
    if (g.below(4) == 0) cpu_write32(kFailMask, g.any());
    if (g.below(3) == 0) cpu_write8(sm::kServiceState, 0x80);
    cpu_write16(sm::kServicePath, static_cast<uint16_t>(g.any()));
    cpu_write32(sm::kServiceState + 2, g.any());
    if (g.below(4) == 0) cpu_write32(kFieldSlot, kRunTasks);  // a routine installed already
    for (uint32_t context : {kContextA, kContextB}) {
        cpu_write16(context + 18, static_cast<uint16_t>(weight(g)));
        cpu_write16(context + 20, static_cast<uint16_t>(weight(g)));
        cpu_write16(context + 34, static_cast<uint16_t>(1 + g.below(12)));
        cpu_write32(context + 22, g.below(2) ? kContextRoutine : 0);
        cpu_write32(context + 26, g.any());
    }
    cpu_write32(kPicture + 4, g.any());
    cpu_write32(kPicture + 8, g.any());
    cpu_write16(kPicture + 12, static_cast<uint16_t>(g.below(2) ? 0 : g.any()));
    cpu_write32(kCrossFade, g.below(2));
    cpu_write32(kCrossFade + 4, g.below(2) ? kCompletion : 0);
    cpu_write32(kCrossFade + 8, g.any());
    // Fades already running: one per context at most.
    if (g.below(2)) queue_fade(kContextA, g);
    if (g.below(2)) queue_fade(kContextB, g);
    const uint32_t e = routine.entry;
    auto table = [&g] { return g.below(8) ? 0x11 + g.below(20) : g.any(); };
    auto mode = [&g] { return g.below(3) ? g.below(3) : g.any(); };
    uint32_t d0 = 0, d1 = 0;
    std::vector<uint32_t> stack;
    if (e == kWeight) d0 = table(), d1 = mode(), stack = {weight(g), kGame};
    else if (e == kImage) d0 = table(), d1 = kPicture, stack = {g.below(8) ? g.below(200) : g.any(), kGame};
    else if (e == kCoding) d0 = kGame, d1 = table(), stack = {g.any(), g.any()};
    else if (e == kParams) d0 = kGame, d1 = table(), stack = {mode()};
    else if (e == kTransparency) d0 = kGame, d1 = table(), stack = {g.any(), g.any(), g.any()};
    else if (e == kTransparencyDefault) d0 = g.any();
    else if (e == kOrder || e == kSignal) d0 = e == kOrder ? g.any() : table(), d1 = e == kOrder ? table() : mode();
    else if (e == kSwap || e == kFunction16All || e == kStartTasks) d0 = kGame;
    else if (e == kFunction16) d0 = kGame, d1 = table();
    else if (e == kStepUp || e == kStepDown) {
        const uint32_t context = g.below(2) ? kContextA : kContextB;
        if (!cpu_read32(context + 36)) queue_fade(context, g);
        d0 = g.any(), d1 = context;
    } else if (e == kRunTasks) d0 = g.any(), d1 = kGame;
    else if (e == kMixAndOrder) d0 = g.any(), d1 = kCrossFade;
    else if (e == kStartFade) {
        const uint32_t context = g.below(2) ? kContextA : kContextB;
        if (cpu_read32(context + 36) || !cpu_read32(kGame + 56)) {  // callers release a running fade first
            release_fades();
        }
        d0 = context, d1 = weight(g);
        stack = {weight(g), g.below(2) ? kCompletion : 0, g.any(), g.below(2) ? 0 : g.any(), 1 + g.below(12)};
    } else if (e == kFadeBoth) {
        release_fades();
        const bool a_out = g.below(2);
        d0 = a_out ? kContextA : kContextB, d1 = a_out ? kContextB : kContextA;
        stack = {1 + g.below(63), g.below(2) ? kCompletion : 0, g.any()};
    }
    for (size_t i = stack.size(); i-- > 0;) Generator::push(stack[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "display_writers",
        .compared = {{kStackTop - 0x200, kStackTop},
                     {kGame, kGameEnd},
                     {kNodes, kNodes + 48},
                     {kPicture, kPicture + 16},
                     {kScript, kScript + 16},
                     {sm::kArea, sm::kAreaEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {sm::kData, sm::kData + 0x1800}},
        .kernel = kernel,
        .kernel_reset = reset,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"write_plane_weight_instr", kWeight},
                     {"write_plane_image_instrs", kImage},
                     {"write_coding_method_instr", kCoding},
                     {"swap_display_sets", kSwap},
                     {"plane_fade_step_up", kStepUp},
                     {"plane_fade_step_down", kStepDown},
                     {"write_display_params_instr", kParams},
                     {"write_transparency_default_instr", kTransparencyDefault},
                     {"write_plane_order_instr", kOrder},
                     {"write_mix_and_order_step", kMixAndOrder},
                     {"run_display_tasks", kRunTasks},
                     {"start_display_tasks", kStartTasks},
                     {"start_plane_fade", kStartFade},
                     {"fade_both_planes", kFadeBoth},
                     {"write_signal_instr", kSignal},
                     {"issue_dc_function16", kFunction16},
                     {"write_transparency_instr", kTransparency},
                     {"issue_dc_function16_all", kFunction16All}},
        .rounds = 24,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"OneWriteEachInItsBracket", OneWriteEachInItsBracket},
                  {"PictureStartThenColourOneLeave", PictureStartThenColourOneLeave},
                  {"RedirectedWriteGoesToTheServicePath", RedirectedWriteGoesToTheServicePath},
                  {"SwapFlipsTheSetsWhateverTheyHeld", SwapFlipsTheSetsWhateverTheyHeld},
                  {"FunctionSixteenForAllFourLcts", FunctionSixteenForAllFourLcts},
                  {"FadesWriteEveryStepAndPostOnceDone", FadesWriteEveryStepAndPostOnceDone},
                  {"ContextRoutinePostedAtTheEnd", ContextRoutinePostedAtTheEnd},
                  {"RisingWeightWrapsAndGoesOn", RisingWeightWrapsAndGoesOn},
                  {"CrossFadeEndsWithThePlaneThatFadedInInFront", CrossFadeEndsWithThePlaneThatFadedInInFront},
                  {"RunnerStartsOnceAndStopsOnAnEmptyList", RunnerStartsOnceAndStopsOnAnEmptyList},
                  {"RefusedCompletionIsKeptAsThePendingCall", RefusedCompletionIsKeptAsThePendingCall}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace display_writers_table
}  // namespace differential
