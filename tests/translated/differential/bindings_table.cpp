// The driver bindings. A scripted kernel answers every status call of an
// entry state alike in both runs: success with new values in the registers
// the drivers return (D0, D1, D2, A0), failure with an error number in the
// low word of D1 (its upper word kept, as the kernel does), or a wait that
// leaves the TRAP to be entered again. Stops at budget tests may leave a run
// in the shared code of its group's owner.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace bindings_table {
namespace {

constexpr uint32_t kExpectedValue = kModuleA6 - 0x6a3c;  // what the driver subroutine module should answer
constexpr uint32_t kBuffers = 0x20000;                   // the out pointers the bindings write through
constexpr uint32_t kPtCoord = 0x11b50e;                  // its second argument is a pointer too

// ---- The scripted kernel ----------------------------------------------------

struct Answer {
    enum Kind { kOk, kFail, kWait } kind;
    uint16_t error;
    uint32_t d0, d1, d2, a0;
};

std::vector<Answer> plan;  // the answers of one entry state, call by call
size_t answered = 0;

void reset_kernel() { answered = 0; }

// Bit k + 1 of the state's number fails call k; every fourth state's first
// call waits once. The module's value question (status code 0x51) answers
// the expected value in D0's upper word in half the states.
std::vector<Answer> make_plan(int round, Generator& g) {
    std::vector<Answer> answers;
    if (round % 4 == 3) answers.push_back({Answer::kWait, 0, 0, 0, 0, 0});
    for (int k = 0; k < 4; k++) {
        const uint16_t errors[] = {211, 188, static_cast<uint16_t>(g.below(256))};
        answers.push_back({(round >> (k + 1)) & 1 ? Answer::kFail : Answer::kOk, errors[g.below(3)],
                           round & 1 ? (cpu_read32(kExpectedValue) << 16) | g.below(0x10000) : g.any(), g.any(),
                           g.any(), kBuffers + g.below(0x800)});
    }
    return answers;
}

uint32_t scripted_kernel(uint32_t code, uint32_t next) {
    EXPECT_TRUE(code == 0x8D || code == 0x8E) << "call " << code;
    const Answer a = answered < plan.size() ? plan[answered] : Answer{Answer::kFail, 208, 0, 0, 0, 0};
    answered++;
    switch (a.kind) {
        case Answer::kWait: cpu.pc = next - 4; return PC_ALREADY_SET;
        case Answer::kFail:
            cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | a.error);
            cpu.flag_c = 1;
            return next;
        case Answer::kOk: break;
    }
    cpu.d[0] = static_cast<int32_t>(a.d0);
    cpu.d[1] = static_cast<int32_t>(a.d1);
    cpu.d[2] = static_cast<int32_t>(a.d2);
    cpu.a[0] = a.a0;
    cpu.flag_c = 0;
    return next;
}

uint32_t pointer(Generator& g) { return kBuffers + g.below(0x800) * 2; }

// The path in D0, the second argument in D1 (any value, or a pointer where
// the binding writes through it), eight stacked pointers, the state's
// answers.
void state(const Routine& binding, const Round& round, Generator& g) {
    cpu_fill_memory(kBuffers, 0, 0x1000);
    for (int i = 0; i < 8; i++) g.push(pointer(g));
    cpu.d[0] = static_cast<int32_t>(g.below(4) ? g.below(32) : g.any());
    cpu.d[1] = static_cast<int32_t>(binding.entry == kPtCoord || round.number % 5 == 0 ? pointer(g) : g.any());
    cpu_write32(kExpectedValue, g.below(0x10000));
    cpu_write32(kModuleA6 - 0x7ff4, g.any());  // errno
    plan = make_plan(round.number, g);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "bindings",
        .compared = {{kBuffers, 0x21000}, {kStackTop - 0x200, kStackTop}, {kModuleA6 - 0x8000, kModuleA6 - 0x6900}},
        .kernel = scripted_kernel,
        .kernel_reset = reset_kernel,
        .state = state,
        .routines =
            {
                // cd
                {"drv_cd_set_position", 0x11b12a},
                {"drv_ss_play", 0x11b146},
                {"drv_ss_abort", 0x11b152},
                {"drv_cd_setstt_32", 0x11b15c},
                {"drv_cd_setstt_33", 0x11b16c},
                {"drv_cd_setstt_34", 0x11b176},
                {"drv_cd_setstt_35", 0x11b180},
                {"drv_cd_setstt_38", 0x11b18c},
                {"drv_cd_setstt_39", 0x11b196},
                {"drv_cd_setstt_37", 0x11b1a0},
                {"drv_cd_setstt_36", 0x11b1aa},
                {"drv_cd_setstt_2f", 0x11b1be},
                {"drv_cd_setstt_3a", 0x11b1da},
                {"drv_cd_setstt_00", 0x11b1f4},
                {"drv_cd_setstt_91", 0x11b20a},
                {"drv_cd_getstt_00", 0x11b214},
                {"drv_cd_getstt_size", 0x11b226},
                {"drv_cd_getstt_90", 0x11b238},
                {"drv_cd_getstt_pos", 0x11b24e},
                {"drv_cd_getstt_eof", 0x11b272},
                {"drv_cd_getstt_2c", 0x11b28a},
                // audio
                {"drv_sd_function0", 0x11b29e},
                {"drv_sd_function1", 0x11b2cc},
                {"drv_sd_loop", 0x11b2d8},
                {"drv_sm_creat", 0x11b2e0},
                {"drv_sm_out", 0x11b30a},
                {"drv_sm_stop", 0x11b330},
                {"drv_sm_release", 0x11b338},
                {"drv_sm_function4", 0x11b344},
                {"drv_sm_get_descriptor", 0x11b34c},
                {"drv_sm_status", 0x11b36e},
                {"drv_sc_atten", 0x11b390},
                // display
                {"drv_dc_crfct", 0x11b3b2},
                {"drv_dc_crlct", 0x11b3da},
                {"drv_dc_read_fct_instr", 0x11b3e2},
                {"drv_dc_read_lct_instr", 0x11b3ea},
                {"drv_dc_delete_lct", 0x11b3f2},
                {"drv_dc_delete_fct", 0x11b414},
                {"drv_dc_line_signal_release", 0x11b41c},
                {"drv_dc_nop_15", 0x11b424},
                {"drv_dc_nop_19", 0x11b42c},
                {"drv_dc_flnk", 0x11b444},
                {"drv_dc_llnk", 0x11b46e},
                {"drv_dc_write_lct_instr", 0x11b47a},
                {"drv_dc_write_fct_instr", 0x11b486},
                {"drv_dc_line_signal", 0x11b48e},
                {"drv_dc_exec", 0x11b496},
                {"drv_dc_read_lct_block", 0x11b49e},
                {"drv_dc_read_lct_block_full", 0x11b4d4},
                {"drv_dc_write_lct_block", 0x11b4dc},
                {"drv_dc_write_lct_block_full", 0x11b4e4},
                {"drv_dc_read_fct_block", 0x11b4ec},
                {"drv_dc_write_fct_block", 0x11b4f8},
                {"drv_dc_nop_16", 0x11b504},
                // pointer
                {"drv_pt_coord", 0x11b50e},
                {"drv_pt_pos", 0x11b54e},
                {"drv_pt_function4", 0x11b576},
                {"drv_gc_blink", 0x11b57e},
                {"drv_gc_pos", 0x11b586},
                {"drv_gc_show", 0x11b596},
                {"drv_gc_hide", 0x11b59e},
                {"drv_gc_colour", 0x11b5a6},
                {"drv_gc_pattern", 0x11b5c8},
                {"drv_gc_origin", 0x11b602},
                // storage and subroutine module
                {"drv_install_subroutine_module", 0x11b60c},
                {"drv_nvr_free_space", 0x11b628},
                {"subroutine_module_setstat_a", 0x11a9a2},
                {"subroutine_module_setstat_b", 0x11a9de},
                {"install_driver_subroutine_module", 0x11a9fa},
            },
        .rounds = 32,
        .sweep_rounds = 16,
        .deadline_window = 30,
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace bindings_table
}  // namespace differential
