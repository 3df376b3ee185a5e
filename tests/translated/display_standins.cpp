#include "tests/translated/display_standins.h"

#include <cstdio>
#include <iterator>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace display_standins {
namespace {

// Each routine's address holds a jump to its body below the module (where
// everything runs on the interpreter). A body appends {kind, D0, D1, the
// first two stacked longs, A1} and then does what its routine's callers
// rely on.
const char* const kBodies = R"(
        .macro  record kind
        move.l  a0,-(a7)
        movea.l 0xc0000,a0
        move.l  #\kind,(a0)+
        move.l  d0,(a0)+
        move.l  d1,(a0)+
        move.l  8(a7),(a0)+
        move.l  12(a7),(a0)+
        move.l  a1,(a0)+
        clr.l   (a0)+
        clr.l   (a0)+
        move.l  a0,0xc0000
        movea.l (a7)+,a0
        .endm

| video_service_enter: with the redirect on (bit 7 of the state's flags),
| the caller's A1 kept at +2, A1 := the path word's address (+6), and the
| low word of D0 := the path word.
        .org    0x000
        record  0x454e5452
        move.l  a0,-(a7)
        movea.l -0x6c52(a6),a0
        btst    #7,(a0)
        beq.s   1f
        move.l  a1,2(a0)
        movea.l 6(a0),a1
        move.w  (a1),d0
1:      movea.l (a7)+,a0
        rts

| video_service_leave: A1 := the state's +2, whether the redirect is on
| or not; D0 stays.
        .org    0x100
        record  0x4c454156
        move.l  a0,-(a7)
        movea.l -0x6c52(a6),a0
        movea.l 2(a0),a1
        movea.l (a7)+,a0
        rts

| video_lib_set_fcts: 0.
        .org    0x200
        record  0x46435453
        moveq   #0,d0
        rts

| video_lib_drvsub_4206: 0, with 0x4206 left in D2's low word as the
| library's call leaves it.
        .org    0x300
        record  0x34323036
        move.w  #0x4206,d2
        moveq   #0,d0
        rts

| video_lib_install_field_routine: 0.
        .org    0x400
        record  0x494e5354
        moveq   #0,d0
        rts

| post_deferred_call: 0.
        .org    0x500
        record  0x504f5354
        moveq   #0,d0
        rts

| text_lookup_number: the device's name the test put (0: none).
        .org    0x600
        record  0x4e554d20
        move.l  0xc000c,d0
        rts

| text_lookup_name: the device's entry the test put (0: none).
        .org    0x700
        record  0x4e414d45
        move.l  0xc0010,d0
        rts

| heap_free: nothing to give back here.
        .org    0x800
        record  0x46524545
        rts

| The display set-up's callees, each logged under its own address: those
| with a result answer the long of their cell (kAnswers + 4k), the others 0.
        .macro  answering address, cell
        record  \address
        move.l  \cell,d0
        rts
        .endm
        .org    0x900
        answering 0x11cd64, 0xc0020       | sys_i_open
        .org    0x940
        answering 0x11aa4e, 0xc0024       | alloc_coloured_memory
        .org    0x980
        answering 0x119a5a, 0xc0028       | video_lib_create_object
        .org    0x9c0
        answering 0x118c8c, 0xc002c       | video_lib_alloc_tables
        .org    0xa00
        answering 0x11d10c, 0xc0030       | sys_ev_link
        .org    0xa40
        answering 0x11a9fa, 0xc0034       | install_driver_subroutine_module
        .org    0xa80
        answering 0x119c1a, 0xc0034       | pointer_object_hide_cursor
        .org    0xac0
        answering 0x119958, 0xc0034       | video_lib_trap5_update
        .org    0xb00
        answering 0x1192fa, 0xc0034       | video_lib_state_op
| run_exit_hooks_and_exit: F$Exit with the status, which the kernel logs.
        .org    0xb40
        record  0x11a6ba
        move.l  d0,d1
        trap    #0
        .word   0x0006
)";

constexpr struct {
    uint32_t routine, body;
} kJumps[] = {
    {0x1197f4, kCode + 0x000}, {0x119814, kCode + 0x100}, {0x11990e, kCode + 0x200},
    {0x119a00, kCode + 0x300}, {0x118e50, kCode + 0x400}, {0x11a7bc, kCode + 0x500},
    {0x11afe6, kCode + 0x600}, {0x11b05c, kCode + 0x700}, {0x11c5b4, kCode + 0x800},
    {kOpen, kCode + 0x900}, {kAllocColoured, kCode + 0x940}, {kCreateObject, kCode + 0x980},
    {kAllocTables, kCode + 0x9c0}, {kEventLink, kCode + 0xa00}, {kInstallModule, kCode + 0xa40},
    {kHideCursor, kCode + 0xa80}, {kTrap5Update, kCode + 0xac0}, {kStateOp, kCode + 0xb00},
    {kExit, kCode + 0xb40},
};

std::string jump_source(uint32_t body) {
    char text[64];
    std::snprintf(text, sizeof text, "        jmp     0x%x\n", body);
    return text;
}

}  // namespace

bool place(std::string& error) {
    if (!m68k_assembler_available()) {
        error = "no 68k assembler on this host";
        return false;
    }
    if (!m68k_assemble_into_memory(kBodies, kCode, error)) return false;
    static std::string sources[std::size(kJumps)];
    StandinRoutine standins[std::size(kJumps)];
    for (size_t i = 0; i < std::size(kJumps); i++) {
        sources[i] = jump_source(kJumps[i].body);
        standins[i] = {kJumps[i].routine, sources[i].c_str()};
    }
    dispatch_build_table();
    return place_standin_routines(standins, std::size(kJumps), error);
}

void clear(uint32_t game_state) {
    cpu_fill_memory(kData, 0, kDataEnd - kData);
    cpu_write32(kLogEnd, kLog);
    cpu_write32(kNextFct, 0x11);
    cpu_write32(kNextLct, 0x21);
    cpu_write32(kServiceState + 6, kServicePath);
    cpu_write32(kGameStateCell, game_state);
    cpu_write32(kServiceStateCell, kServiceState);
}

// DC_CrFCT and DC_CrLCT answer the next id of their kind: FCTs from 0x11
// on, LCTs from 0x21 on, in the order of the calls.
uint32_t created_id(uint32_t function) {
    const uint32_t cell = function == 0 ? kNextFct : kNextLct;
    const uint32_t id = cpu_read32(cell);
    cpu_write32(cell, id + 1);
    return id;
}

void log_record(const uint32_t (&values)[8]) {
    const uint32_t at = cpu_read32(kLogEnd);
    if (at + 32 > kLogLimit) return;
    for (uint32_t i = 0; i < 8; i++) cpu_write32(at + 4 * i, values[i]);
    cpu_write32(kLogEnd, at + 32);
}

uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x06) {  // F$Exit: the run ends with the status logged
        log_record({kExitStatus, static_cast<uint32_t>(cpu.d[1]), 0, 0, 0, 0, 0, 0});
        differential::end_run();
        return PC_ALREADY_SET;
    }
    EXPECT_EQ(code, 0x8Eu) << "only status calls are expected";
    EXPECT_EQ(cpu.d[1] & 0xFFFF, 0x56) << "only display-control calls are expected";
    log_record({kStatus, static_cast<uint32_t>(cpu.d[0]), static_cast<uint32_t>(cpu.d[2]),
                static_cast<uint32_t>(cpu.d[3]), static_cast<uint32_t>(cpu.d[4]), static_cast<uint32_t>(cpu.d[5]),
                static_cast<uint32_t>(cpu.d[6]), static_cast<uint32_t>(cpu.d[7])});
    const uint32_t k = cpu_read32(kCallCount);
    cpu_write32(kCallCount, k + 1);
    if ((k < 32 && (cpu_read32(kFailMask) >> k) & 1) || k + 1 == cpu_read32(kFailAt)) {
        cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | 188);
        cpu.flag_c = 1;
        return next;
    }
    const uint32_t function = static_cast<uint32_t>(cpu.d[2]) & 0xFFFF;
    cpu.d[0] = function == 0 || function == 6 ? static_cast<int32_t>(created_id(function)) : 0;
    cpu.flag_c = 0;
    return next;
}

std::vector<Record> log() {
    std::vector<Record> records;
    for (uint32_t at = kLog; at < cpu_read32(kLogEnd) && at < kLogLimit; at += 32) {
        Record r;
        r.kind = cpu_read32(at);
        for (uint32_t i = 0; i < 7; i++) r.v[i] = cpu_read32(at + 4 + 4 * i);
        records.push_back(r);
    }
    return records;
}

std::vector<Write> writes() {
    std::vector<Write> out;
    for (const Record& r : log())
        if (r.kind == kStatus) {
            Write w{r.v[1], r.v[2] & 0xFFFF, r.v[3], r.v[4], r.v[5]};
            if (w.function == 4) w.c = 0;  // an FCT write has no third value
            if (w.function == 16) w.a &= 0xFFFF, w.b &= 0xFFFF, w.c &= 0xFFFF;  // words
            out.push_back(w);
        }
    return out;
}

std::vector<uint32_t> kinds() {
    std::vector<uint32_t> out;
    for (const Record& r : log()) out.push_back(r.kind);
    return out;
}

uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack) {
    const differential::Snapshot start = differential::call_state(d0, d1, stack);
    (void)start;
    const differential::Snapshot end = differential::run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    return static_cast<uint32_t>(cpu.d[0]);
}

}  // namespace display_standins
