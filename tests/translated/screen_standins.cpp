/*
 * Replaces a set of 68k routines with recorders, so a test can run a caller alone and see which
 * routines it called, in what order and with which arguments. Each recorder appends its registers
 * and stack to a log in emulated memory, then returns the next prepared answer in D0. The log and
 * answer cursors live in that memory too, shared by the 68k code and the C++ side. Call install
 * first, then reset with the answers before each run, and read the log back with calls or callees.
 */
#include "tests/translated/screen_standins.h"

#include <cstdio>
#include <iterator>

#include "harness/m68k_assemble.h"
#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace screen_standins {
namespace {

constexpr uint32_t kLogCell = kLogs;         // end of the log
constexpr uint32_t kAnswerCell = kLogs + 4;  // the next answer
// 0x17C answers of 4 bytes take 0x5F0 bytes, so from offset 0x10 they end exactly at 0x600, where
// the log starts.
constexpr uint32_t kAnswers = kLogs + 0x10, kAnswerCount = 0x17C;
constexpr uint32_t kLog = kLogs + 0x600;
// Ten longs of 4 bytes; body writes them and calls reads them back in this same order.
constexpr uint32_t kRecord = 40;  // callee, D0, D1, seven longs
// The bodies lie outside the module, one every 0x80 bytes: the stand-ins in
// the module only jump there, since a body is longer than some routines.
constexpr uint32_t kBodies = 0x3A000;

struct Place {
    Callee callee;
    uint32_t address;
    const char* name;
};
constexpr Place kPlaces[] = {
    {kMemFill, 0x11c98a, "mem_fill"},
    {kEventWait, 0x11d1c6, "sys_ev_wait"},
    {kPointer, 0x11b50e, "drv_pt_coord"},
    {kExit, 0x11a6ba, "run_exit_hooks_and_exit"},
    {kHideCursor, 0x108238, "hide_pointer_cursor"},
    {kPost, 0x11a7bc, "post_deferred_call"},
    {kCancelCalls, 0x11a816, "cancel_deferred_calls"},
    {kIssueFunction16, 0x114194, "issue_dc_function16_all"},
    {kSignal, 0x1140a6, "write_signal_instr"},
    {kPlaneImage, 0x1139e4, "write_plane_image_instrs"},
    {kCodingMethod, 0x113aa2, "write_coding_method_instr"},
    {kPlaneOrder, 0x113e0c, "write_plane_order_instr"},
    {kDisplayParams, 0x113d72, "write_display_params_instr"},
    {kPlaneWeight, 0x11398c, "write_plane_weight_instr"},
    {kTransparency, 0x114140, "write_transparency_instr"},
    {kSwapSets, 0x113af4, "swap_display_sets"},
    {kPlaneFade, 0x113f56, "start_plane_fade"},
    {kPlayEntry, 0x114bea, "set_play_entry"},
    {kPlayRequest, 0x114c64, "set_play_request"},
    {kPrepareStream, 0x115c48, "prepare_stream_play"},
    {kStartStream, 0x114aa8, "start_stream_play"},
    {kAbortPlay, 0x10c834, "abort_current_play"},
    {kLoadPalette, 0x102672, "load_palette_entries"},
    {kBuildRamp, 0x103616, "build_colour_ramp"},
    {kInitStars, 0x1035e4, "init_all_stars"},
    {kStepStars, 0x1035b2, "step_all_stars"},
    {kRotateRamp, 0x10367e, "rotate_colour_ramp"},
    {kSoundMapStop, 0x11b330, "drv_sm_stop"},
    {kTimerStop, 0x11733a, "timer_service_stop"},
    {kActorHandler, 0x117982, "set_actor_handler"},
    {kSoundEffect, 0x1077fe, "play_sound_effect"},
    {kCyclePalette, 0x102f22, "cycle_palette_ranges"},
    {kNumberDisplay, 0x10336a, "update_number_display"},
    {kFillRect, 0x107580, "fill_pixel_rect"},
    {kMeasureGlyphs, 0x107648, "measure_glyph_string"},
    {kDrawGlyphs, 0x1075de, "draw_glyph_string"},
    {kSoundMapEntry, 0x107750, "play_sound_map_entry"},
    {kDetachRecords, 0x1163ce, "detach_record_table"},
    {kPointerCallback, 0x1081b2, "set_pointer_callback"},
    {kStringCopy, 0x11be26, "string_copy"},
    {kPackNewGame, 0x10f0ea, "pack_new_game_record"},
    {kWriteSavedGame, 0x10ebb4, "write_saved_game_record"},
    {kSavedGameScreen, 0x10db24, "run_saved_game_screen"},
    {kAttachRecords, 0x116b8c, "attach_record_table"},
    {kShowCursor, 0x1081f6, "show_pointer_cursor"},
    {kReadSavedGame, 0x10ec16, "read_saved_game_record"},
    {kPackSavedGame, 0x10ed8e, "pack_saved_game_record"},
};

// Builds the recorder's source. D0 and D1 are logged before the answer overwrites D0, and A0, the
// only scratch register, is saved and restored for the caller.
std::string body(uint32_t callee) {
    std::string s = "        MOVE.L  A0,-(A7)\n"
                    "        MOVEA.L " + std::to_string(kLogCell) + ",A0\n"
                    "        MOVE.L  #" + std::to_string(callee) + ",(A0)+\n"
                    "        MOVE.L  D0,(A0)+\n"
                    "        MOVE.L  D1,(A0)+\n";
    // Above the saved A0 and the return address, the caller's first stack argument is at 8(A7).
    // Seven longs are copied however many were pushed, so the later ones may be unrelated stack
    // contents.
    for (int k = 0; k < 7; k++) s += "        MOVE.L  " + std::to_string(8 + 4 * k) + "(A7),(A0)+\n";
    s += "        MOVE.L  A0," + std::to_string(kLogCell) + "\n"
         "        MOVEA.L " + std::to_string(kAnswerCell) + ",A0\n"
         "        MOVE.L  (A0)+,D0\n"
         "        MOVE.L  A0," + std::to_string(kAnswerCell) + "\n";
    // This callee also delivers its answer through the address passed in D1, so the same long goes
    // there and into D0.
    if (callee == kPointer) s += "        MOVEA.L D1,A0\n"
                                 "        MOVE.L  D0,(A0)\n";
    s += "        MOVEA.L (A7)+,A0\n"
         "        RTS\n";
    return s;
}

}  // namespace

bool install(std::string& error) {
    std::string bodies;
    // Callee 3, for example, is assembled at offset 0x100, and its jump below goes to 0x3A100.
    for (const Place& p : kPlaces) bodies += "        .org " + std::to_string((p.callee - 1) * 0x80) + "\n" + body(p.callee);
    if (!m68k_assemble_into_memory(bodies, kBodies, error)) return false;
    static std::string jumps[std::size(kPlaces)];
    StandinRoutine standins[std::size(kPlaces)];
    for (size_t n = 0; n < std::size(kPlaces); n++) {
        jumps[n] = "        JMP     " + std::to_string(kBodies + (kPlaces[n].callee - 1) * 0x80) + "\n";
        standins[n] = {kPlaces[n].address, jumps[n].c_str()};
    }
    if (!place_standin_routines(standins, error)) return false;
    // Sets both cursors, without which a recorder would write through whatever address the cells
    // held.
    reset();
    return true;
}

// Clears the old log and answers, so a call beyond the given answers, within the answer area, gets
// 0.
void reset(const std::vector<uint32_t>& answers) {
    cpu_fill_memory(kLogs, 0, kLogsEnd - kLogs);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kAnswerCell, kAnswers);
    // Answers past the 380th are dropped, since they would land in the log.
    for (size_t i = 0; i < answers.size() && i < kAnswerCount; i++)
        cpu_write32(kAnswers + 4 * static_cast<uint32_t>(i), answers[i]);
}

std::vector<Call> calls() {
    std::vector<Call> all;
    const uint32_t end = cpu_read32(kLogCell);
    // The cursor points just past the last record, so an empty log gives no calls; the second
    // bound keeps the reads inside the log area.
    for (uint32_t at = kLog; at + kRecord <= end && at + kRecord <= kLogsEnd; at += kRecord) {
        Call c{cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), {}};
        for (uint32_t k = 0; k < 7; k++) c.stack[k] = cpu_read32(at + 12 + 4 * k);
        all.push_back(c);
    }
    return all;
}

std::vector<uint32_t> callees() {
    std::vector<uint32_t> order;
    for (const Call& c : calls()) order.push_back(c.callee);
    return order;
}

const char* callee_name(uint32_t callee) {
    for (const Place& p : kPlaces)
        if (p.callee == callee) return p.name;
    return "?";
}

// Returns an empty string on a match, otherwise the call that was actually made, ready for a
// test's failure message.
std::string call_differs(const Call& c, uint32_t callee, uint32_t d0, uint32_t d1,
                         const std::vector<uint32_t>& stack) {
    bool same = c.callee == callee && c.d0 == d0 && c.d1 == d1;
    // Only the longs the test lists are compared: with {5}, the first must be 5 and the other six
    // are ignored.
    for (size_t k = 0; k < stack.size() && k < 7; k++) same = same && c.stack[k] == stack[k];
    if (same) return "";
    char text[200];
    snprintf(text, sizeof text, "%s(%x, %x; %x %x %x %x %x %x %x)", callee_name(c.callee), c.d0, c.d1, c.stack[0],
             c.stack[1], c.stack[2], c.stack[3], c.stack[4], c.stack[5], c.stack[6]);
    return text;
}

}  // namespace screen_standins
