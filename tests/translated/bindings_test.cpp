// Every driver binding, one row each: the registers the kernel receives at
// the TRAP (call, status code, function, the words and longs packed from
// the arguments, the upper words the caller left), the result and errno
// after success and after a failure, and the ticks of both. The caller's
// registers hold 0xDnDnDnDn and 0xAnAnAnAn, and stacked word arguments
// 0x5k5kxxxx, so that every kept upper word shows. Each row runs through
// the translated routines and, where the assembler is at hand, on the
// interpreter from the assembled source.
#include "tests/translated/wrapper_fixture.h"

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "translated/routine_list.h"

namespace {

// The upper word 0x5A5A is a marker. It has to reach the kernel unchanged, and
// subroutine_module_setstat_b even returns it as 0x5A5A when its call fails, because its result is
// the upper word of D0.
constexpr uint32_t kPath = 0x5A5A0003;  // the kernel uses the low word
// 208 is 0xD0, the low word of the errno values the failing rows expect.
constexpr uint16_t kError = 208;
// The result -1, as the unsigned long that call() returns.
constexpr uint32_t kFails = 0xFFFFFFFF;
// The upper words are not zero, so a binding that writes only the low word of D1 can be told from
// one that clears it: kBuffer in D1 with status code 0x90 has to reach the kernel as 0x00020090.
constexpr uint32_t kBlock = 0x00021000, kBuffer = 0x00022000, kOut = 0x00023000;

using Regs = std::vector<std::pair<Reg, uint32_t>>;

// Registers the caller leaves with values of their own, so that the upper
// words a binding keeps show at the TRAP.
constexpr uint32_t kCaller[14] = {0,          0,          0xD2D2D2D2, 0xD3D3D3D3, 0xD4D4D4D4, 0xD5D5D5D5, 0xD6D6D6D6,
                                  0xD7D7D7D7, 0xA0A0A0A0, 0xA1A1A1A1, 0xA2A2A2A2, 0xA3A3A3A3, 0xA4A4A4A4, 0xA5A5A5A5};

// One expected TRAP. Only the registers listed in at_trap are compared; one that is left out may
// hold anything without failing the row.
struct Call {
    uint32_t code;
    Regs at_trap;
};

// One binding with everything its two runs must show, first with the kernel succeeding and then
// with its first call failing. Adding a binding means adding a row; check() needs no change as
// long as the binding makes at most four calls and stops after a failed first one.
struct Row {
    const char* name;
    uint32_t entry;
    uint32_t d1;                  // the second argument
    // In argument order: the first element is the third argument, as D0 and D1 carry the first
    // two.
    std::vector<uint32_t> stack;  // further arguments
    std::vector<Call> calls;      // on success
    // May be shorter than `calls`; answer() lets the remaining calls succeed without changing a
    // register.
    std::vector<Regs> kernel;     // what the kernel returns on success, call by call
    uint32_t result;
    // The whole call up to its return. A routine that calls others states the sum:
    // install_driver_subroutine_module has 23 of its own and 8 + 9 + 14 for the three routines it
    // calls, 54 in all.
    int64_t ticks;
    // Usually kFails, but drv_sm_get_descriptor gives 0 and subroutine_module_setstat_b the upper
    // word of D0.
    uint32_t failure_result;  // the first call failing with kError
    // The whole of D1 as the failing call leaves it, not only the error number.
    // drv_cd_set_position enters the TRAP with 0x00010030, the kernel puts 0xD0 in the low word,
    // and errno becomes 0x000100D0. Where a binding does not touch errno, the row states
    // kErrnoUnset.
    uint32_t failure_errno;
    // Stated on its own because the failure path can be shorter or longer than the successful one:
    // drv_ss_play takes 10 instead of 11, drv_sm_creat 13 instead of 11.
    int64_t failure_ticks;
    // D1 after success where the binding does not restore it; after a
    // failure its low word is the error number.
    std::optional<uint32_t> d1_after = std::nullopt;
};

Call setstt(Regs r) { return {0x8E, std::move(r)}; }
Call getstt(Regs r) { return {0x8D, std::move(r)}; }
// The kernel's answers for a binding that makes a single call: a list with one set of registers in
// it.
std::vector<Regs> returns(Regs r) { return {std::move(r)}; }

// The table is built on the first use and then shared by the two tests that walk it and by the
// budget test, which looks up a row by its entry address. As an example of reading a row,
// drv_cd_setstt_2f is called with 0x11110007 in D1 and 0x51510010 on the stack. The first goes to
// A0, the second to D2, and the code 0x2F replaces D1's low word, giving 0x1111002F. The kernel
// answers 0xBEEF in D1, which is the result.
const std::vector<Row>& rows() {
    static const std::vector<Row> all = {
        // CD file manager paths; D1.w := code, D2 and A0 arguments.
        {"drv_cd_set_position", 0x11b12a, 0x00012000, {kBlock},
         {setstt({{D0, kPath}, {D1, 0x00010030}, {D2, 0x00012000}, {A0, kBlock}})}, {}, kBlock, 11, kFails, 0x000100D0, 10},
        {"drv_ss_play", 0x11b146, 0x00141BA0, {}, {setstt({{D1, 0x0014002D}, {A0, 0x00141BA0}, {D2, 0xD2D2D2D2}})}, {},
         0, 11, kFails, 0x001400D0, 10},
        {"drv_ss_abort", 0x11b152, 0x1111FFFF, {}, {setstt({{D1, 0x11110031}})}, {}, 0, 10, kFails, 0x111100D0, 9},
        {"drv_cd_setstt_32", 0x11b15c, 0x11110007, {0x51510010},
         {setstt({{D1, 0x11110032}, {D2, 0x11110007}, {A0, 0x51510010}})}, {}, 0, 12, kFails, 0x111100D0, 11},
        {"drv_cd_setstt_33", 0x11b16c, 0x1111FFFF, {}, {setstt({{D1, 0x11110033}})}, {}, 0, 10, kFails, 0x111100D0, 9},
        {"drv_cd_setstt_34", 0x11b176, 0x1111FFFF, {}, {setstt({{D1, 0x11110034}})}, {}, 0, 10, kFails, 0x111100D0, 9},
        {"drv_cd_setstt_35", 0x11b180, 0x11110007, {}, {setstt({{D1, 0x11110035}, {D2, 0x11110007}})}, {}, 0, 11,
         kFails, 0x111100D0, 10},
        {"drv_cd_setstt_38", 0x11b18c, 0x1111FFFF, {}, {setstt({{D1, 0x11110038}})}, {}, 0, 10, kFails, 0x111100D0, 9},
        {"drv_cd_setstt_39", 0x11b196, 0x1111FFFF, {}, {setstt({{D1, 0x11110039}})}, {}, 0, 10, kFails, 0x111100D0, 9},
        {"drv_cd_setstt_37", 0x11b1a0, 0x1111FFFF, {}, {setstt({{D1, 0x11110037}})}, {}, 0, 10, kFails, 0x111100D0, 9},
        {"drv_cd_setstt_36", 0x11b1aa, 0x1111FFFF, {}, {setstt({{D1, 0x11110036}})}, {}, 0, 9, kFails, 0x111100D0, 8},
        {"drv_cd_setstt_2f", 0x11b1be, 0x11110007, {0x51510010},
         {setstt({{D1, 0x1111002F}, {A0, 0x11110007}, {D2, 0x51510010}})}, returns({{D1, 0x0000BEEF}}), 0x0000BEEF, 11,
         kFails, 0x111100D0, 10},
        {"drv_cd_setstt_3a", 0x11b1da, 0x11110007, {0x51510010},
         {setstt({{D1, 0x1111003A}, {A0, 0x11110007}, {D2, 0x51510010}})}, {}, 0, 11, kFails, 0x111100D0, 10},
        {"drv_cd_setstt_00", 0x11b1f4, 0x11110007, {}, {setstt({{D1, 0x11110000}, {A0, 0x11110007}})}, {}, 0, 10,
         kFails, 0x111100D0, 9},
        {"drv_cd_setstt_91", 0x11b20a, 0x1111FFFF, {}, {setstt({{D1, 0x11110091}})}, {}, 0, 10, kFails, 0x111100D0, 9},
        {"drv_cd_getstt_00", 0x11b214, kBuffer, {}, {getstt({{D1, 0x00020000}, {A0, kBuffer}})}, {}, 0, 10, kFails,
         0x000200D0, 9},
        {"drv_cd_getstt_size", 0x11b226, 0x1111FFFF, {}, {getstt({{D1, 0x11110002}})}, returns({{D2, 6000}}), 6000, 9,
         kFails, 0x111100D0, 8},
        {"drv_cd_getstt_90", 0x11b238, kBuffer, {0x51510010},
         {getstt({{D1, 0x00020090}, {A0, kBuffer}, {D2, 0xD2D20010}})}, {}, 0, 11, kFails, 0x000200D0, 10},
        {"drv_cd_getstt_pos", 0x11b24e, 0x1111FFFF, {}, {getstt({{D1, 0x11110005}})}, returns({{D2, 4096}}), 4096, 10,
         kFails, 0x111100D0, 9},
        {"drv_cd_getstt_eof", 0x11b272, 0x1111FFFF, {}, {getstt({{D1, 0x11110006}})}, {}, 0, 8, kFails, 0x111100D0, 10},
        {"drv_cd_getstt_2c", 0x11b28a, kBuffer, {}, {getstt({{D1, 0x0002002C}, {A0, kBuffer}})},
         returns({{A0, 0x00030000}}), 0x00030000, 10, kFails, 0x000200D0, 9},

        // Audio path; D2 := function, D3.w := the map.
        {"drv_sd_function0", 0x11b29e, 0x11110002, {0x51510010, 0x52520020, 0x53530030},
         {setstt({{D1, 0x1111003C}, {D2, 0}, {D3, 0xD3D30002}, {D4, 0xD4D40010}, {D5, 0xD5D50020}, {D6, 0xD6D60030},
                  {D7, 0xD7D7D7D7}})},
         {}, 0, 12, kFails, 0x111100D0, 14},
        {"drv_sd_function1", 0x11b2cc, 0x11110002, {0x51510010, 0x52520020, 0x53530030, 0x54540040},
         {setstt({{D1, 0x1111003C}, {D2, 1}, {D3, 0xD3D30002}, {D4, 0xD4D40010}, {D5, 0xD5D50020}, {D6, 0xD6D60030},
                  {D7, 0xD7D70040}})},
         {}, 0, 14, kFails, 0x111100D0, 16},
        {"drv_sd_loop", 0x11b2d8, 0x11110002, {0x51510003, 0x52520007, 0x53530002},
         {setstt({{D1, 0x1111003C}, {D2, 2}, {D3, 0xD3D30002}, {D4, 0xD4D40003}, {D5, 0xD5D50007}, {D6, 0xD6D60002},
                  {D7, 0xD7D7D7D7}})},
         {}, 0, 13, kFails, 0x111100D0, 15},
        {"drv_sm_creat", 0x11b2e0, 0x11110005, {0x51510012, kOut},
         {setstt({{D1, 0x1111003B}, {D2, 0}, {D3, 0xD3D30005}, {D4, 0xD4D40012}, {A1, kOut}})},
         returns({{D0, 3}, {A0, 0x00050000}}), 3, 11, kFails, 0x111100D0, 13},
        {"drv_sm_out", 0x11b30a, 0x11110002, {kBlock},
         {setstt({{D1, 0x1111003B}, {D2, 1}, {D3, 0xD3D30002}, {A0, kBlock}})}, {}, 0, 10, kFails, 0x111100D0, 12},
        {"drv_sm_stop", 0x11b330, 0x11110002, {},
         {setstt({{D1, 0x1111003B}, {D2, 2}, {D3, 0xD3D30002}, {A0, 0xA0A0A0A0}})}, {}, 0, 10, kFails, 0x111100D0, 12},
        {"drv_sm_release", 0x11b338, 0x11110002, {kBlock},
         {setstt({{D1, 0x1111003B}, {D2, 3}, {D3, 0xD3D30002}, {A0, kBlock}})}, {}, 0, 11, kFails, 0x111100D0, 13},
        {"drv_sm_function4", 0x11b344, 0x11110002, {},
         {setstt({{D1, 0x1111003B}, {D2, 4}, {D3, 0xD3D30002}, {A0, 0xA0A0A0A0}})}, {}, 0, 10, kFails, 0x111100D0, 12},
        {"drv_sm_get_descriptor", 0x11b34c, 0x11110002, {}, {getstt({{D1, 0x1111003B}, {D2, 0}, {D3, 0xD3D30002}})},
         returns({{A0, 0x00051000}}), 0x00051000, 9, 0, 0x111100D0, 11},
        {"drv_sm_status", 0x11b36e, kBuffer, {}, {getstt({{D1, 0x0002003B}, {D2, 1}, {A0, kBuffer}, {D3, 0xD3D3D3D3}})},
         {}, 0, 9, kFails, 0x000200D0, 11},
        {"drv_sc_atten", 0x11b390, 0x10203040, {}, {setstt({{D1, 0x1020003D}, {D2, 0}, {D3, 0x10203040}})}, {}, 0, 10,
         kFails, 0x102000D0, 10},

        // Display control on the video path; D1.w := 0x56, D2 := function.
        {"drv_dc_crfct", 0x11b3b2, 0x11110001, {0x51510010, 0x52520020},
         {setstt({{D1, 0x11110056}, {D2, 0}, {D3, 0xD3D30001}, {D4, 0xD4D40010}, {D5, 0xD5D50020}})},
         returns({{D0, 7}}), 7, 10, kFails, 0x111100D0, 13},
        {"drv_dc_crlct", 0x11b3da, 0x11110001, {0x51510118, 0x52520001},
         {setstt({{D1, 0x11110056}, {D2, 6}, {D3, 0xD3D30001}, {D4, 0xD4D40118}, {D5, 0xD5D50001}})},
         returns({{D0, 2}}), 2, 11, kFails, 0x111100D0, 14},
        {"drv_dc_read_fct_instr", 0x11b3e2, 0x11110001, {0x51510004, 0x52520000},
         {setstt({{D1, 0x11110056}, {D2, 3}, {D3, 0xD3D30001}, {D4, 0xD4D40004}, {D5, 0xD5D50000}})},
         returns({{D0, 0x40123456}}), 0x40123456, 11, kFails, 0x111100D0, 14},
        {"drv_dc_read_lct_instr", 0x11b3ea, 0x11110002, {0x51510010, 0x52520003},
         {setstt({{D1, 0x11110056}, {D2, 9}, {D3, 0xD3D30002}, {D4, 0xD4D40010}, {D5, 0xD5D50003}})},
         returns({{D0, 0x40123456}}), 0x40123456, 11, kFails, 0x111100D0, 14},
        {"drv_dc_delete_lct", 0x11b3f2, 0x11110002, {}, {setstt({{D1, 0x11110056}, {D2, 11}, {D3, 0xD3D30002}})}, {}, 0,
         9, kFails, 0x111100D0, 11},
        {"drv_dc_delete_fct", 0x11b414, 0x11110001, {}, {setstt({{D1, 0x11110056}, {D2, 5}, {D3, 0xD3D30001}})}, {}, 0,
         10, kFails, 0x111100D0, 12},
        {"drv_dc_line_signal_release", 0x11b41c, 0x11110000, {},
         {setstt({{D1, 0x11110056}, {D2, 18}, {D3, 0xD3D30000}})}, {}, 0, 10, kFails, 0x111100D0, 12},
        {"drv_dc_nop_15", 0x11b424, 0x11110009, {}, {setstt({{D1, 0x11110056}, {D2, 15}, {D3, 0xD3D30009}})}, {}, 0, 10,
         kFails, 0x111100D0, 12},
        {"drv_dc_nop_19", 0x11b42c, 0x11110009, {}, {setstt({{D1, 0x11110056}, {D2, 19}, {D3, 0xD3D30009}})},
         returns({{D0, 0x00001919}}), 0x00001919, 8, kFails, 0x111100D0, 11},
        {"drv_dc_flnk", 0x11b444, 0x11110001, {0x51510002, 0x52520010},
         {setstt({{D1, 0x11110056}, {D2, 12}, {D3, 0xD3D30001}, {D4, 0xD4D40002}, {D5, 0x52520010}})}, {}, 0, 11, kFails,
         0x111100D0, 13},
        {"drv_dc_llnk", 0x11b46e, 0x11110002, {0x51510010, 0x52520005, 0x53530007},
         {setstt({{D1, 0x11110056}, {D2, 13}, {D3, 0xD3D30002}, {D4, 0xD4D40010}, {D5, 0x52520005}, {D6, 0xD6D60007}})},
         {}, 0, 13, kFails, 0x111100D0, 15},
        {"drv_dc_write_lct_instr", 0x11b47a, 0x11110002, {0x51510010, 0x52520000, 0x40123456},
         {setstt({{D1, 0x11110056}, {D2, 10}, {D3, 0xD3D30002}, {D4, 0xD4D40010}, {D5, 0x52520000}, {D6, 0x40123456}})},
         {}, 0, 13, kFails, 0x111100D0, 15},
        {"drv_dc_write_fct_instr", 0x11b486, 0x11110001, {0x51510004, 0x40123456},
         {setstt({{D1, 0x11110056}, {D2, 4}, {D3, 0xD3D30001}, {D4, 0xD4D40004}, {D5, 0x40123456}})}, {}, 0, 12, kFails,
         0x111100D0, 14},
        {"drv_dc_line_signal", 0x11b48e, 0x11110021, {0x51510010},
         {setstt({{D1, 0x11110056}, {D2, 17}, {D3, 0xD3D30021}, {D4, 0xD4D40010}, {D5, 0xD5D5D5D5}})}, {}, 0, 11, kFails,
         0x111100D0, 13},
        {"drv_dc_exec", 0x11b496, 0x11110001, {0x51510002},
         {setstt({{D1, 0x11110056}, {D2, 14}, {D3, 0xD3D30001}, {D4, 0xD4D40002}, {D5, 0xD5D5D5D5}})}, {}, 0, 11, kFails,
         0x111100D0, 13},
        {"drv_dc_read_lct_block", 0x11b49e, 0x11110002, {0x51510010, 0x52520001, 0x53530004, 0x54540002, kBuffer},
         {setstt({{D1, 0x11110056}, {D2, 7}, {D3, 0xD3D30002}, {D4, 0xD4D40010}, {D5, 0xD5D50001}, {D6, 0xD6D60004},
                  {D7, 0xD7D70002}, {A0, kBuffer}})},
         {}, 0, 14, kFails, 0x111100D0, 16},
        {"drv_dc_read_lct_block_full", 0x11b4d4, 0x11110002, {0x51510010, 0x52520001, 0x53530004, 0x54540002, kBuffer},
         {setstt({{D1, 0x11110056}, {D2, 27}, {D3, 0xD3D30002}, {D4, 0xD4D40010}, {D5, 0xD5D50001}, {D6, 0xD6D60004},
                  {D7, 0xD7D70002}, {A0, kBuffer}})},
         {}, 0, 15, kFails, 0x111100D0, 17},
        {"drv_dc_write_lct_block", 0x11b4dc, 0x11110002, {0x51510010, 0x52520001, 0x53530004, 0x54540002, kBuffer},
         {setstt({{D1, 0x11110056}, {D2, 8}, {D3, 0xD3D30002}, {D4, 0xD4D40010}, {D5, 0xD5D50001}, {D6, 0xD6D60004},
                  {D7, 0xD7D70002}, {A0, kBuffer}})},
         {}, 0, 15, kFails, 0x111100D0, 17},
        {"drv_dc_write_lct_block_full", 0x11b4e4, 0x11110002, {0x51510000, 0x52520000, 0x535300F0, 0x54540001, kBuffer},
         {setstt({{D1, 0x11110056}, {D2, 28}, {D3, 0xD3D30002}, {D4, 0xD4D40000}, {D5, 0xD5D50000}, {D6, 0xD6D600F0},
                  {D7, 0xD7D70001}, {A0, kBuffer}})},
         {}, 0, 15, kFails, 0x111100D0, 17},
        {"drv_dc_read_fct_block", 0x11b4ec, 0x11110001, {0x51510004, 0x52520008, kBuffer},
         {setstt({{D1, 0x11110056}, {D2, 1}, {D3, 0xD3D30001}, {D4, 0xD4D40004}, {D5, 0xD5D50008}, {D6, 0xD6D6D6D6},
                  {D7, 0xD7D7D7D7}, {A0, kBuffer}})},
         {}, 0, 13, kFails, 0x111100D0, 15},
        {"drv_dc_write_fct_block", 0x11b4f8, 0x11110001, {0x51510004, 0x52520008, kBuffer},
         {setstt({{D1, 0x11110056}, {D2, 2}, {D3, 0xD3D30001}, {D4, 0xD4D40004}, {D5, 0xD5D50008}, {D6, 0xD6D6D6D6},
                  {D7, 0xD7D7D7D7}, {A0, kBuffer}})},
         {}, 0, 13, kFails, 0x111100D0, 15},
        {"drv_dc_nop_16", 0x11b504, 0x11110009, {0x51510001, 0x52520002, 0x53530003, 0x54540004},
         {setstt({{D1, 0x11110056}, {D2, 0xD2D20010}, {D3, 0xD3D30009}, {D4, 0xD4D40001}, {D5, 0xD5D50002},
                  {D6, 0xD6D60003}, {D7, 0xD7D70004}, {A0, 0xA0A0A0A0}})},
         {}, 0, 14, kFails, 0x111100D0, 16},

        // Pointer (0x59) and graphics cursor (0x52); a position as x << 16 | y.
        {"drv_pt_coord", 0x11b50e, kOut, {kOut + 4, kOut + 8}, {getstt({{D1, 0x00000059}, {D2, 0xD2D20000}})},
         returns({{D0, 0x00008003}, {D1, 0x000A0014}}), 0, 20, kFails, 0x000000D0, 10},
        {"drv_pt_pos", 0x11b54e, 0x11110180, {0x51510118}, {setstt({{D1, 0x11110059}, {D2, 3}, {D3, 0x01800118}})}, {},
         0, 11, kFails, 0x111100D0, 13},
        {"drv_pt_function4", 0x11b576, 0x11110180, {0x51510118}, {setstt({{D1, 0x11110059}, {D2, 4}, {D3, 0x01800118}})},
         {}, 0, 12, kFails, 0x111100D0, 14},
        {"drv_gc_blink", 0x11b57e, 0x11110001, {0x51510102}, {setstt({{D1, 0x11110052}, {D2, 6}, {D3, 0x00010102}})}, {},
         0, 13, kFails, 0x111100D0, 15},
        {"drv_gc_pos", 0x11b586, 0x11110180, {0x51510118}, {setstt({{D1, 0x11110052}, {D2, 0}, {D3, 0x01800118}})}, {},
         0, 12, kFails, 0x111100D0, 14},
        {"drv_gc_show", 0x11b596, 0x1111FFFF, {}, {setstt({{D1, 0x11110052}, {D2, 1}, {D3, 0xD3D3D3D3}})}, {}, 0, 9,
         kFails, 0x111100D0, 11},
        {"drv_gc_hide", 0x11b59e, 0x1111FFFF, {}, {setstt({{D1, 0x11110052}, {D2, 2}, {D3, 0xD3D3D3D3}})}, {}, 0, 9,
         kFails, 0x111100D0, 11},
        {"drv_gc_colour", 0x11b5a6, 0x80808080, {}, {setstt({{D1, 0x80800052}, {D2, 4}, {D3, 0x80808080}})}, {}, 0, 9,
         kFails, 0x808000D0, 11},
        {"drv_gc_pattern", 0x11b5c8, 0x11110003, {0x51510004, 0x52520010, 0x53530008, 0x54540001, kBuffer},
         {setstt({{D1, 0x11110052}, {D2, 3}, {D3, 0x00030004}, {D4, 0x00100008}, {D5, 0xD5D50001}, {A0, kBuffer}})}, {},
         0, 16, kFails, 0x111100D0, 18},
        {"drv_gc_origin", 0x11b602, 0x00050006, {}, {setstt({{D1, 0x00050052}, {D2, 5}, {D3, 0x00050006}})}, {}, 0, 10,
         kFails, 0x000500D0, 12},

        // Storage and the driver subroutine module.
        {"drv_install_subroutine_module", 0x11b60c, kBuffer, {}, {setstt({{D1, 0x0002005A}, {A0, kBuffer}})}, {}, 0, 8,
         kFails, 0x000200D0, 10, 0x0002005A},
        {"drv_nvr_free_space", 0x11b628, 0x1111FFFF, {}, {getstt({{D1, 0x11110043}})}, returns({{D2, 7064}}), 7064, 9,
         kFails, 0x111100D0, 11},
        {"subroutine_module_setstat_a", 0x11a9a2, 0x1111FFFF, {},
         {setstt({{D0, kPath}, {D1, 0x52}, {D2, 0x4200}}), setstt({{D0, kPath}, {D1, 0x59}, {D2, 0x4202}})}, {}, 0, 14,
         kFails, 0x000000D0, 11, 0x00000059},
        {"subroutine_module_setstat_b", 0x11a9de, 0x1111FFFF, {}, {setstt({{D0, kPath}, {D1, 0x51}, {D2, 0xD2D24212}})},
         returns({{D0, 0x12340003}}), 0x1234, 9, 0x5A5A, WrapperTest::kErrnoUnset, 9, 0x00000051},
        {"install_driver_subroutine_module", 0x11a9fa, 0x1111FFFF, {},
         {setstt({{D0, kPath}, {D1, 0x0011005A}, {A0, 0x11aa44}}), setstt({{D0, kPath}, {D1, 0x51}, {D2, 0xD2D24212}}),
          setstt({{D0, kPath}, {D1, 0x52}, {D2, 0x4200}}), setstt({{D0, kPath}, {D1, 0x59}, {D2, 0x4202}})},
         {{}, {{D0, 0x0C010000}}}, 0, 23 + 8 + 9 + 14, kFails, 0x001100D0, 15 + 10},
    };
    return all;
}

// Adds the caller's registers, the scripted answers and the row check to the wrapper fixture.
// set_caller_registers() and answer() have to come before call(), since the registers and the
// answers are what the binding and the kernel then meet.
struct Bindings : WrapperTest {
    void set_caller_registers() {
        // D0 and D1 are left out because call() takes them as arguments, and A6 and A7 because the
        // fixture's own values are needed: errno and the expected module value are reached from
        // the one, the stack from the other.
        for (int r = D2; r <= A5; r++) set_reg(r, kCaller[r]);
    }
    // The test answers every call: success with the row's values, or a
    // failure of the first.
    void answer(const std::vector<Regs>& kernel, bool fail) {
        answers.clear();
        if (fail) {
            // One answer is enough, as a binding whose first call fails is expected to make no
            // second one; check() asserts that.
            answers.push_back({0, kError});
            return;
        }
        // Four is the largest number of calls in a row, that of install_driver_subroutine_module.
        // The installation test also relies on all four entries being there, because it overwrites
        // one of them by index.
        for (size_t k = 0; k < 4; k++) {
            Answer a{k, std::nullopt};
            // That row lists values for its first two calls only; the other two get a plain
            // success.
            if (k < kernel.size())
                for (const auto& [r, value] : kernel[k]) a.registers.push_back({r, value});
            answers.push_back(a);
        }
    }
    // Maps a Reg number to the logged registers: 0 to 7 are D0 to D7, and 8 to 15 are A0 to A7, so
    // A1 is number 9 and reads a[1].
    static uint32_t at_trap(const KernelCall& call, int r) { return r < 8 ? call.d[r] : call.a[r - 8]; }

    // Runs a row twice, succeeding and then failing, from the same register values, and compares
    // the result, errno, ticks, the calls made and the registers left behind. The trace names the
    // row and the mode, since one test goes through the whole table.
    void check(const Row& row) {
        SCOPED_TRACE(std::string(row.name) + (interpreted ? ", interpreted" : ", translated"));
        // Only the row for install_driver_subroutine_module depends on it: its second call returns
        // 0x0C010000, whose upper word must equal this value or errno would become 0x2A03.
        cpu_write32(a6 - 0x6a3c, 0x0C01);  // the value the driver subroutine module should answer
        for (bool fail : {false, true}) {
            SCOPED_TRACE(fail ? "failing" : "succeeding");
            set_caller_registers();
            // Read before the arguments are pushed, so the comparison at the end shows both that
            // the binding balanced its own pushes and that the arguments were removed.
            const uint32_t a7 = reg(A7);
            answer(row.kernel, fail);
            const uint32_t result = call(row.entry, kPath, row.d1, row.stack);
            EXPECT_FALSE(waiting);
            EXPECT_EQ(result, fail ? row.failure_result : row.result);
            // A success must not write errno at all, so the marker has to survive; a binding that
            // stored 0 there would fail the row.
            EXPECT_EQ(errno_value(), fail ? row.failure_errno : kErrnoUnset);
            EXPECT_EQ(ticks, fail ? row.failure_ticks : row.ticks);
            // An ASSERT, because the loop below indexes row.calls with the number of calls really
            // made. After a failure only the first expected call is compared.
            ASSERT_EQ(calls.size(), fail ? 1 : row.calls.size());
            for (size_t k = 0; k < calls.size(); k++) {
                EXPECT_EQ(calls[k].code, row.calls[k].code) << "call " << k;
                for (const auto& [r, value] : row.calls[k].at_trap)
                    EXPECT_EQ(at_trap(calls[k], r), value) << "register " << r << " at call " << k;
            }
            // The caller's registers come back, D0 (and D1 where stated) aside.
            uint32_t d1 = row.d1;
            // The failing value is derived from the successful one: 0x0002005A of
            // drv_install_subroutine_module keeps its upper word and takes 0xD0 below, giving
            // 0x000200D0. This holds only while the call that fails first and the last one have
            // the same upper word in D1, as they do in subroutine_module_setstat_a with 0x52 and
            // 0x59.
            if (row.d1_after) d1 = fail ? (*row.d1_after & 0xFFFF0000u) | kError : *row.d1_after;
            // Rows without d1_after expect the second argument back, although the binding used D1
            // for the status code in between.
            EXPECT_EQ(reg(D1), d1);
            for (int r = D2; r <= A5; r++) EXPECT_EQ(reg(r), kCaller[r]) << "register " << r;
            EXPECT_EQ(reg(A6), a6);
            EXPECT_EQ(reg(A7), a7);
        }
    }
};

TEST_F(Bindings, RegistersAtTheTrapResultsErrnoAndTicks) {
    for (const Row& row : rows()) check(row);
}

// The assembled source itself keeps the table.
TEST_F(Bindings, RegistersAtTheTrapResultsErrnoAndTicksInterpreted) {
    // The interpreter executes instructions out of emulated memory, so the code has to be there
    // before the first row runs. The ASSERT ends the test here instead of letting each row report
    // the same cause.
    ASSERT_TRUE(load_code());
    interpreted = true;
    for (const Row& row : rows()) check(row);
}

// The end of a disc file is a result of drv_cd_getstt_eof, not an error.
TEST_F(Bindings, EndOfFileGivesOneAndLeavesErrno) {
    // 211 is the end-of-file error of OS-9. The binding's row in the table fails with 208 instead
    // and expects -1, a written errno and 10 ticks, so the two together show that this one number
    // is singled out. The three outcomes also differ in ticks: 8 when not at the end, 11 at the
    // end, 10 for another error.
    answers = {{0, 211}};
    EXPECT_EQ(call(0x11b272, kPath, 0x1111FFFF), 1u);
    EXPECT_EQ(errno_value(), kErrnoUnset);
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(reg(D1), 0x1111FFFFu);
}

// A budget stop at a branch back into a group's shared code returns that
// label; the dispatch table sends it to the group's owner, whose copy goes
// on with the registers the member loaded.
TEST_F(Bindings, BudgetStopResumesInTheOwnersCopy) {
    // A member of a group loads its own registers and branches to code it shares. `label` is the
    // target of that branch, `owner` the translated routine that the label belongs to, at_stop
    // what the member has loaded by then, and at_trap what the kernel must receive after the owner
    // has gone on.
    struct Case {
        const char* name;
        uint32_t entry, d1;
        std::vector<uint32_t> stack;
        uint32_t label;
        TranslatedRoutine owner;
        Regs at_stop, at_trap;
    } cases[] = {
        {"drv_cd_setstt_91", 0x11b20a, 0x1111FFFF, {}, 0x11b1b2, translated::drv_ss_play, {{D1, 0x11110091}},
         {{D1, 0x11110091}}},
        {"drv_sd_loop", 0x11b2d8, 0x11110002, {0x51510003, 0x52520007, 0x53530002}, 0x11b2a4,
         translated::drv_sd_function0, {{D2, 2}}, {{D2, 2}, {D1, 0x1111003C}, {D4, 0xD4D40003}, {D6, 0xD6D60002}}},
        {"drv_dc_write_lct_instr", 0x11b47a, 0x11110002, {0x51510010, 0x52520000, 0x40123456}, 0x11b44a,
         translated::drv_dc_flnk, {{D2, 10}, {D6, 0x40123456}}, {{D2, 10}, {D5, 0x52520000}, {D6, 0x40123456}}},
        {"drv_gc_origin", 0x11b602, 0x00050006, {}, 0x11b5ae, translated::drv_gc_blink, {{D2, 5}, {D3, 0x00050006}},
         {{D1, 0x00050052}, {D2, 5}, {D3, 0x00050006}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_caller_registers();
        // The deadline falls at the entry itself, so the first place that checks the budget stops
        // the run; for these entries that is the branch to the shared code. Both settings are made
        // again for each case, since the resumed run has to go to its end.
        stop_after = 0;
        pause_at_stop = true;
        EXPECT_EQ(call(c.entry, kPath, c.d1, c.stack), c.label);
        // Saved because the resumed run is measured from its own start and replaces `ticks`.
        const int64_t before = ticks;
        // The stop comes before the TRAP, so a call logged here would mean that the branch had
        // been passed without a check.
        EXPECT_TRUE(calls.empty());
        for (const auto& [r, value] : c.at_stop) EXPECT_EQ(reg(r), value) << "register " << r;
        uint32_t address = c.label;
        // Entry and label lie in different routines: drv_gc_origin is entered at 0x11b602 and
        // stops at 0x11b5ae, which resolves to drv_gc_blink. Going back to the member's entry
        // instead would load its registers a second time.
        EXPECT_EQ(dispatch_resolve(address), c.owner);
        // Set only now, as the kernel is not asked before the stop.
        answer({}, false);
        EXPECT_EQ(resume(c.label), 0u);
        ASSERT_EQ(calls.size(), 1u);
        for (const auto& [r, value] : c.at_trap) EXPECT_EQ(at_trap(calls[0], r), value) << "register " << r;
        EXPECT_EQ(reg(D1), c.d1);
        // The run that stopped ended before this step, so it is done here; without it the stack
        // would sink from case to case, by 12 bytes for the three arguments of
        // drv_dc_write_lct_instr.
        cpu.a[7] += 4 * static_cast<uint32_t>(c.stack.size());  // the caller removes its arguments
        // The branch's tick is counted once, before the stop.
        const Row* row = nullptr;
        // The table holds the ticks of the same call made without a stop. Entries are unique in
        // it, so at most one row matches.
        for (const Row& r : rows())
            if (r.entry == c.entry) row = &r;
        ASSERT_NE(row, nullptr);
        // For drv_gc_origin the two parts must add up to 10. Counting the branch again after the
        // resumption would give 11.
        EXPECT_EQ(before + ticks, row->ticks);
    }
}

// PT_Coord writes the buttons, then y, then x, each a long; the halves of
// D1 are sign-extended. A failure writes nothing.
TEST_F(Bindings, PointerCoordinatesGoToThreeLongs) {
    // d0 and d1 are what the kernel returns, with x in the upper and y in the lower half of d1:
    // 0x000A0014 is x 10 and y 20, and 0x80018001 is -32767 for both. The buttons are the low word
    // of d0 without sign extension, so 0xFFFF8001 gives 0x8001.
    struct Case {
        uint32_t d0, d1;
        uint32_t buttons;
        int32_t x, y;
    } cases[] = {
        {0x00008003, 0x000A0014, 0x8003, 10, 20},
        {0xFFFF8001, 0x80018001, 0x8001, -32767, -32767},
        {0x00008000, 0x02FF0117, 0x8000, 767, 279},
    };
    for (const Case& c : cases) {
        // The filling covers the three longs, so a half that the binding does not write shows as
        // 0xEEEE in the value read back.
        cpu_fill_memory(kOut, 0xEE, 12);
        answer(returns({{D0, c.d0}, {D1, c.d1}}), false);
        // D1 holds the address for the buttons; the stacked ones are those for x and y, in this
        // order.
        EXPECT_EQ(call(0x11b50e, kPath, kOut, {kOut + 4, kOut + 8}), 0u);
        EXPECT_EQ(cpu_read32(kOut), c.buttons);
        EXPECT_EQ(static_cast<int32_t>(cpu_read32(kOut + 4)), c.x);
        EXPECT_EQ(static_cast<int32_t>(cpu_read32(kOut + 8)), c.y);
    }
    // x and y at one address: x, written last, stays.
    answer(returns({{D0, 0x8000}, {D1, 0x00070009}}), false);
    // With 0x00070009 the kernel reports x 7 and y 9; reading 9 would mean that the two writes had
    // changed places.
    call(0x11b50e, kPath, kOut, {kOut + 4, kOut + 4});
    EXPECT_EQ(cpu_read32(kOut + 4), 7u);
    cpu_fill_memory(kOut, 0xEE, 12);
    answer({}, true);
    EXPECT_EQ(call(0x11b50e, kPath, kOut, {kOut + 4, kOut + 8}), kFails);
    // Checked byte by byte, so that a write of any width is noticed.
    for (uint32_t i = 0; i < 12; i++) EXPECT_EQ(cpu_read8(kOut + i), 0xEEu) << i;
}

// SM_Creat hands the buffer the driver allocated to the caller only on
// success; the descriptor query fails with 0, not -1.
TEST_F(Bindings, SoundMapBufferAndDescriptor) {
    // A marker that the failing call must leave alone: a caller that looks at its buffer pointer
    // after an error finds its own old value.
    cpu_write32(kOut, 0xEEEEEEEE);
    answers = {{0, 189}};
    EXPECT_EQ(call(0x11b2e0, kPath, 0, {18, kOut}), kFails);
    EXPECT_EQ(cpu_read32(kOut), 0xEEEEEEEEu);
    // The map's number comes back in D0 and becomes the result, while the address in A0 goes to
    // where the last argument points.
    answer(returns({{D0, 1}, {A0, 0x00054000}}), false);
    EXPECT_EQ(call(0x11b2e0, kPath, 0, {18, kOut}), 1u);
    EXPECT_EQ(cpu_read32(kOut), 0x00054000u);
    answers = {{0, 188}};
    EXPECT_EQ(call(0x11b34c, kPath, 9), 0u);
    // Plain 188, because the argument 9 leaves the upper word of D1 zero. The table's row passes
    // 0x11110002 and therefore expects 0x111100D0.
    EXPECT_EQ(errno_value(), 188u);
}

// Installing the driver subroutine module: a value other than the expected
// one only leaves 0x2a03 in errno; a failed installation makes no further
// call; a failed cursor or pointer function makes the result -1.
TEST_F(Bindings, SubroutineModuleInstallation) {
    // Only the upper word counts: it is compared with the value the test stores below A6, 0x0C01,
    // so the second one, 0x0BAD, differs.
    const Regs expected = {{D0, 0x0C010000}}, other = {{D0, 0x0BAD0000}};
    struct Case {
        const char* name;
        std::vector<Regs> values;  // what the successful calls return
        // The calls in order are 0 the installation, 1 the value query, 2 the cursor function and
        // 3 the pointer function; 4 stands for none, as the answers end at 3.
        size_t failing;            // the call that fails, or none
        uint32_t result, error;
        size_t calls;
        // Written as the installer's own ticks plus those of the routines it calls. The last part
        // is subroutine_module_setstat_a: 14 when both of its calls succeed, 11 when the first
        // fails and 16 when the second does. An unexpected value costs the installer one tick
        // more, 24 instead of 23.
        int64_t ticks;
    } cases[] = {
        {"the expected value", {{}, expected}, 4, 0, kErrnoUnset, 4, 23 + 8 + 9 + 14},
        {"another value", {{}, other}, 4, 0, 0x2A03, 4, 24 + 8 + 9 + 14},
        {"the value query fails", {}, 1, 0, 0x2A03, 4, 24 + 8 + 9 + 14},  // the path's upper word: 0x5a5a
        {"not installed", {}, 0, kFails, 0x001100D0, 1, 15 + 10},
        // A failed start takes one tick more of its own: the -1 is moved in.
        {"the cursor function fails", {{}, expected}, 2, kFails, 0x000000D0, 3, 24 + 8 + 9 + 11},
        {"the pointer function fails", {{}, expected}, 3, kFails, 0x000000D0, 4, 24 + 8 + 9 + 16},
    };
    cpu_write32(a6 - 0x6a3c, 0x0C01);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.values, false);
        // The earlier calls keep their successful answers, so the run gets as far as the one that
        // is to fail.
        if (c.failing < 4) answers[c.failing] = {c.failing, kError};
        EXPECT_EQ(call(0x11a9fa, kPath, 0x1111FFFF), c.result);
        // A failing cursor or pointer function leaves 0x000000D0, with a zero upper word, because
        // the routine loads its code into D1 as a whole long. A failing value query writes no
        // errno of its own; the 0x2A03 comes from the comparison that follows.
        EXPECT_EQ(errno_value(), c.error);
        // Tells the cases apart where the result does not: -1 after one call means nothing was
        // installed, after three that the cursor function failed, and after four the pointer
        // function.
        EXPECT_EQ(calls.size(), c.calls);
        EXPECT_EQ(ticks, c.ticks);
        // The routines it calls may leave D1 changed, as their d1_after values in the table show,
        // but the installer gives its own caller's D1 back in every case.
        EXPECT_EQ(reg(D1), 0x1111FFFFu);
    }
}

}  // namespace
