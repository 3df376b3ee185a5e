// The system-call wrappers and exit routines. A scripted kernel answers
// every call of an entry state the same way in both runs: success with new
// register values, failure with an error number (end of file and "file
// exists" among them) in a D1 whose upper word is not 0, or a wait that
// leaves the TRAP to be entered again. Stops at budget tests may leave a run
// at a family member's TRAP or the shared result tail.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "translated/game_layer.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace syslib_wrappers_table {
namespace {

constexpr uint32_t kBuffers = 0x20000;       // names, buffers and pointer arguments
constexpr uint32_t kKernelBlocks = 0x22000;  // addresses the kernel hands out
constexpr uint32_t kHandler = 0x23F00;       // an intercept handler the interpreter runs
constexpr uint32_t kIntAbs = 0x11c982;       // a translated one
constexpr uint32_t kA6 = kModuleA6;

// ---- The scripted kernel ----------------------------------------------------

struct Answer {
    enum Kind { kOk, kFail, kWait } kind;
    uint32_t error;  // D1 on failure
    uint32_t d[4];   // D0-D3 on success
    uint32_t a1, a2;
};

std::vector<Answer> plan;  // the answers of one entry state, call by call
size_t answered = 0;

void reset_kernel() { answered = 0; }

// The plan of an entry state: the bits of its number say which calls fail;
// the error numbers cycle through end of file, "file exists" and others;
// every fourth state's first call waits once.
std::vector<Answer> make_plan(int round, Generator& g) {
    std::vector<Answer> answers;
    if (round % 4 == 3) answers.push_back({Answer::kWait, 0, {}, 0, 0});
    for (int k = 0; k < 6; k++) {
        const uint32_t numbers[] = {211, 218, 200 + g.below(48)};
        Answer a{(round >> k) & 1 ? Answer::kFail : Answer::kOk,
                 (g.any() & 0xFFFF0000u) | numbers[(round / 8 + k) % 3],
                 {g.any(), g.any(), g.any(), g.any()},
                 kKernelBlocks + g.below(0x1000),
                 kKernelBlocks + g.below(0x1000)};
        if (g.below(4) == 0) a.d[0] = g.below(0x200);  // a small size or count now and then
        answers.push_back(a);
    }
    return answers;
}

// F$PrsNam as the kernel parses: A1 past the letters at A0, D0.b the
// delimiter there, so that the path walk always comes to an end.
void parse_name() {
    uint32_t end = cpu.a[0];
    while (cpu_read8(end) == 'a' || cpu_read8(end) == 'b') end++;
    cpu.a[1] = end;
    cpu.d[0] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[0]) & 0xFFFFFF00u) | cpu_read8(end));
    cpu.d[1] = static_cast<int32_t>(end - cpu.a[0]);
}

// The registers a successful call gives new values (D0-D3 in bits 0-3, A1
// and A2 in bits 9 and 10); the others come back as they were, which the
// wrappers rely on (the size in D1 across F$SRqMem and F$Mem).
uint32_t results_of(uint32_t code) {
    switch (code) {
        case 0x00: case 0x01: case 0x25: return 0x603;           // F$Link, F$Load, F$DatMod: A1, A2, D0, D1
        case 0x04: case 0x0C: case 0x20: case 0x52: return 0x3;  // F$Wait, F$ID, F$Julian, 0x52: D0, D1
        case 0x07: return 0x201;                                  // F$Mem: D0 and A1, the new end
        case 0x15: return 0xF;                                    // F$Time
        case 0x17: case 0x1A: case 0x1F: case 0x89: case 0x8A: case 0x8B: case 0x8C: return 0x2;  // D1
        case 0x27: return 0x4;                                    // F$SetSys: D2
        case 0x28: case 0x5C: return 0x401;                       // F$SRqMem, F$SRqCMem: D0, A2
        case 0x53: return 0x7;                                    // F$Event
        case 0x8D: return 0x7;                                    // I$GetStt
        case 0x03: case 0x0A: case 0x56: case 0x82: case 0x83: case 0x84: return 0x1;  // D0
        default: return 0;
    }
}

uint32_t scripted_kernel(uint32_t code, uint32_t next) {
    if (code == 0x06 || code == 0x1E) {  // F$Exit and F$RTE do not come back
        end_run();
        return PC_ALREADY_SET;
    }
    // Past the plan every call fails, so that no loop runs for ever.
    const Answer a = answered < plan.size() ? plan[answered] : Answer{Answer::kFail, 208, {}, 0, 0};
    answered++;
    switch (a.kind) {
        case Answer::kWait: cpu.pc = next - 4; return PC_ALREADY_SET;
        case Answer::kFail:
            cpu.d[1] = static_cast<int32_t>(a.error);
            cpu.flag_c = 1;
            return next;
        case Answer::kOk: break;
    }
    if (code == 0x05) {  // a successful F$Chain replaces the process
        end_run();
        return PC_ALREADY_SET;
    }
    if (code == 0x10) {
        parse_name();
    } else {
        const uint32_t results = results_of(code);
        for (int i = 0; i < 4; i++)
            if (results & (1u << i)) cpu.d[i] = static_cast<int32_t>(a.d[i]);
        if (results & 0x200) cpu.a[1] = a.a1;
        if (results & 0x400) cpu.a[2] = a.a2;
    }
    cpu.flag_c = 0;
    return next;
}

// ---- Entry states -------------------------------------------------------------

uint32_t pointer(Generator& g) { return kBuffers + g.below(0x2000); }

// Arguments as the module passes them: D0, D1 and eight stack longs, which
// are buffer addresses, so that a wrapper that follows one stays in the
// compared memory.
void arguments(Generator& g, uint32_t d0, uint32_t d1) {
    for (int i = 0; i < 8; i++) g.push(pointer(g));
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
}
void any_arguments(Generator& g) { arguments(g, g.any(), g.any()); }

void put_long(uint32_t address, uint32_t value) { cpu_write32(address, value); }

// A path name of dots, slashes and letters.
void path_name_argument(Generator& g) {
    static const char alphabet[] = {'.', '/', 'a', 'b', '.'};
    std::string name;
    for (uint32_t n = g.below(9); n > 0; n--) name += alphabet[g.below(sizeof alphabet)];
    const uint32_t at = pointer(g);
    g.put(at, name);
    arguments(g, at, g.any());
}

// The buffers cleared, the state's answers, and any arguments for a
// wrapper that takes no particular ones.
void state(const Routine& routine, const Round& round, Generator& g) {
    cpu_fill_memory(kBuffers, 0, 0x4000);
    plan = make_plan(round.number, g);
    if (!routine.setup) any_arguments(g);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "syslib_wrappers",
        .compared = {{kBuffers, 0x24000},
                     {kStackTop - 0x200, kStackTop},
                     {0x11cb00, translated_game_layer.code_end},
                     {kA6 - 0x8000, kA6 - 0x6900}},
        .kernel = scripted_kernel,
        .kernel_reset = reset_kernel,
        .state = state,
        .routines =
            {
                // status
                {"sys_i_getstt_opt", 0x11cbba},
                {"sys_i_getstt_ready", 0x11cbd0},
                {"sys_i_getstt_eof", 0x11cbea},
                {"sys_i_getstt_fd", 0x11cc0c},
                {"sys_i_getstt_devname", 0x11cc20},
                {"sys_i_getstt_size", 0x11cc30},
                {"sys_i_getstt_pos", 0x11cc4a},
                {"sys_i_setstt_opt", 0x11cc58},
                {"sys_i_setstt_reset", 0x11cc6e},
                {"sys_i_setstt_size", 0x11cc7c},
                {"sys_i_setstt_fd", 0x11cc8c},
                {"sys_i_setstt_ticks", 0x11cc9c},
                {"sys_i_setstt_lock", 0x11ccac},
                {"sys_i_setstt_ssig", 0x11ccbc},
                {"sys_i_setstt_release", 0x11cccc},
                {"sys_i_setstt_wtrk", 0x11ccda},
                {"sys_i_setstt_attr", 0x11ccfc},
                {"sys_i_setstt_enrts", 0x11cd0c},
                {"sys_i_setstt_dsrts", 0x11cd1a},
                {"sys_i_setstt_dcon", 0x11cd28},
                {"sys_i_setstt_dcoff", 0x11cd38},
                // path io
                {"sys_i_access", 0x11cd48},
                {"sys_i_open", 0x11cd64},
                {"sys_i_close", 0x11cd7a},
                {"sys_i_makdir", 0x11cd8a},
                {"sys_i_makdir_full", 0x11cda0},
                {"sys_i_create", 0x11cdb6},
                {"sys_i_create_or_truncate", 0x11cdd2,
                 [](Generator& g) { arguments(g, pointer(g), g.any() & (g.below(2) ? 0xFFFFu : 0x7FFFu)); }},
                {"sys_i_delete_mode", 0x11ce26},
                {"sys_i_delete", 0x11ce3a},
                {"sys_i_dup", 0x11ce4e},
                {"sys_i_read", 0x11ce5e},
                {"sys_i_readln", 0x11ce7e},
                {"sys_i_write", 0x11ce98},
                {"sys_i_writln", 0x11ceb0},
                {"file_seek", 0x11cec8,
                 [](Generator& g) {
                     static const uint32_t whence[] = {0, 1, 2, 3, 0x101, 0x102, 0xFF};
                     arguments(g, g.any(), g.any());
                     put_long(cpu.a[7], g.below(4) ? whence[g.below(7)] : g.any());
                 }},
                // misc
                {"sys_f_sleep_until_signal", 0x11cf0e},
                {"sys_f_crc", 0x11cf20},
                {"sys_f_perr", 0x11cf44},
                {"sys_f_sleep", 0x11cf5a},
                {"sys_f_cmpnam", 0x11cf6a},
                {"sys_f_prsnam", 0x11cf84, path_name_argument},
                {"sys_path_check", 0x11cf96, path_name_argument},
                {"sys_f_datmod", 0x11cff6,
                 [](Generator& g) {
                     any_arguments(g);
                     put_long(cpu.a[7] + 4, g.any());  // the permissions: bit 15 either way
                 }},
                {"sys_f_gmoddr", 0x11d02c},
                {"sys_f_gprdbt", 0x11d044},
                {"sys_f_gprdsc", 0x11d05c},
                {"sys_f_setcrc", 0x11d070},
                {"sys_f_setsys_read", 0x11d082},
                {"sys_f_setsys_write", 0x11d090},
                {"sys_f_sspd", 0x11d0aa},
                {"sys_call_52", 0x11d0ba},
                {"sys_f_cpymem", 0x11d0c6},
                // event
                {"sys_ev_creat", 0x11d0e2},
                {"sys_ev_link", 0x11d10c},
                {"sys_ev_unlnk", 0x11d12e},
                {"sys_ev_delet", 0x11d13a},
                {"sys_ev_info", 0x11d148},
                {"sys_ev_signl", 0x11d156},
                {"sys_ev_read", 0x11d170},
                {"sys_ev_pulse", 0x11d18e},
                {"sys_ev_set", 0x11d198},
                {"sys_ev_setr", 0x11d1a2},
                {"sys_ev_wait", 0x11d1c6},
                {"sys_ev_waitr", 0x11d1ee},
                // module memory time
                {"sys_f_link", 0x11d1fa},
                {"sys_f_load", 0x11d21a},
                {"sys_f_unlink", 0x11d230},
                {"sys_f_unload", 0x11d246},
                {"data_chunk_alloc", 0x11d25a,
                 [](Generator& g) {
                     const uint32_t sizes[] = {0, 1 + g.below(0x40), g.below(0x300)};
                     arguments(g, sizes[g.below(3)], g.any());
                     put_long(kA6 - 0x74ae, pointer(g));  // the chunk
                     put_long(kA6 - 0x74aa, g.below(0x100));
                     put_long(kA6 - 0x699a, g.below(2) ? 0x10 : 0x100);  // the minimum chunk
                     put_long(kA6 - 0x7ff0, g.any());
                 }},
                {"data_gap_alloc", 0x11d2ae,
                 [](Generator& g) {
                     const uint32_t gap = pointer(g);
                     arguments(g, g.below(8) ? g.below(0x200) : 0xFFFFFFFF - g.below(4), g.any());
                     put_long(kA6 - 0x7ffc, gap);
                     put_long(kA6 - 0x7ff8, gap + g.below(0x200));  // the limit
                 }},
                {"data_area_grow", 0x11d2de,
                 [](Generator& g) {
                     arguments(g, g.below(0x200), g.any());
                     put_long(kA6 - 0x7fec, g.any());
                     put_long(kA6 - 0x7ff0, g.any());
                 }},
                {"sys_f_srqmem", 0x11d328},
                {"sys_f_srtmem", 0x11d342},
                {"sys_f_stime_fields", 0x11d358,
                 [](Generator& g) {
                     const uint32_t at = pointer(g);
                     for (uint32_t i = 0; i < 6; i++) cpu_write8(at + i, g.any());
                     arguments(g, at, g.any());
                 }},
                {"sys_f_time_fields", 0x11d396, [](Generator& g) { arguments(g, pointer(g), g.any()); }},
                {"sys_f_time_parts", 0x11d3dc, [](Generator& g) { arguments(g, g.any(), pointer(g)); }},
                {"sys_f_julian", 0x11d414, [](Generator& g) { arguments(g, pointer(g), pointer(g)); }},
                // process
                {"sys_f_send", 0x11d438},
                {"sys_f_wait", 0x11d448, [](Generator& g) { arguments(g, g.below(3) ? pointer(g) : 0, g.any()); }},
                {"sys_f_sprior", 0x11d46a},
                {"sys_f_chain_paths", 0x11d47a},
                {"sys_f_chain", 0x11d48a},
                {"sys_f_fork", 0x11d49a},
                {"sys_f_fork_three_paths", 0x11d4aa},
                {"sys_f_id", 0x11d4f6},
                {"sys_f_id_user", 0x11d506},
                {"sys_f_suser", 0x11d51c},
                {"sys_f_icpt", 0x11d52e, [](Generator& g) { arguments(g, g.below(2) ? 0 : g.any(), g.any()); }},
                {"sys_intercept_entry", 0x11d54a,
                 [](Generator& g) {
                     // MOVE.L D0,D7; ADDQ.L #1,D6; RTS: the handler the interpreter runs.
                     cpu_write16(kHandler, 0x2E00);
                     cpu_write16(kHandler + 2, 0x5286);
                     cpu_write16(kHandler + 4, 0x4E75);
                     arguments(g, g.any(), g.below(32));
                     put_long(kA6 - 0x74a2, g.below(2) ? kHandler : kIntAbs);
                 }},
                // alarm mask
                {"sys_f_alarm_delete", 0x11d556},
                {"sys_f_alarm_set", 0x11d574},
                {"sys_f_alarm_cycle", 0x11d598},
                {"sys_f_alarm_atdate", 0x11d5a6},
                {"sys_f_alarm_atjul", 0x11d5ba},
                {"sys_f_srqcmem", 0x11d5ca},
                {"sys_f_load_coloured", 0x11d5ee},
                {"sys_f_datmod_coloured", 0x11d61a},
                {"sys_f_sigmask", 0x11d64e},
                // exit
                {"program_exit", 0x11d686},
                {"program_exit_immediate", 0x11d69c},
                {"return_with_carry", 0x11d6a6},
                {"exit_cleanup_first", 0x11d6ac},
                {"exit_cleanup_second", 0x11d6ae},
                {"program_abort", 0x11d696},
            },
        .rounds = 48,
        .sweep_rounds = 8,
        .deadline_window = 40,
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace syslib_wrappers_table
}  // namespace differential
