/*
 * Replaces routines of the module with logging bodies for tests that check the order and arguments
 * of calls. An installer picks the groups of callees, assembles one body for each outside the
 * module, and places jumps to the bodies at the callees' addresses, except for the routines a test
 * keeps. At run time the bodies share two cursors in emulated memory, one for the log and one for
 * the answers, so an answer belongs to a position in the call sequence and not to a callee.
 * reset() rewinds both cursors and loads the answers, and calls() decodes the log for callees()
 * and call_differs().
 */
#include "tests/translated/sequence_standins.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace sequence_standins {
namespace {

constexpr uint32_t kLogCell = kLogs;         // end of the log
constexpr uint32_t kAnswerCell = kLogs + 4;  // the next answer
// The 124 answers take 0x1F0 bytes from 0x36010 and end at 0x36200, where the log starts. Changing
// the count means moving kLog too.
constexpr uint32_t kAnswers = kLogs + 0x10, kAnswerCount = 0x7C;
constexpr uint32_t kLog = kLogs + 0x200;
// The size has to match what body() stores and calls() reads: 3 + 9 longs are 48 bytes. The space
// from kLog to kLogsEnd holds 160 such records.
constexpr uint32_t kRecord = 48;  // callee, D0, D1, nine longs
// The bodies lie outside the module, one every 0x80 bytes: the stand-ins in
// the module only jump there, since a body is longer than some routines.
constexpr uint32_t kBodies = 0x38000;

struct Place {
    Callee callee;
    uint32_t address;
    const char* name;
};
// The numbers tie a body, its log records and its name together. The address decides where the
// jump goes, and it is also what the `kept` lists are matched against.
constexpr Place kPlaces[] = {
    {kMemFill, 0x11c98a, "mem_fill"},
    {kIssueFunction16, 0x114194, "issue_dc_function16_all"},
    {kSignal, 0x1140a6, "write_signal_instr"},
    {kPlaneOrder, 0x113e0c, "write_plane_order_instr"},
    {kPlaneWeight, 0x11398c, "write_plane_weight_instr"},
    {kPlaneImage, 0x1139e4, "write_plane_image_instrs"},
    {kCodingMethod, 0x113aa2, "write_coding_method_instr"},
    {kDisplayParams, 0x113d72, "write_display_params_instr"},
    {kPlayEntry, 0x114bea, "set_play_entry"},
    {kPlayRequest, 0x114c64, "set_play_request"},
    {kPrepareStream, 0x115c48, "prepare_stream_play"},
    {kStartStream, 0x114aa8, "start_stream_play"},
    {kSleep, 0x11cf5a, "sys_f_sleep"},
    {kLoadPalette, 0x102672, "load_palette_entries"},
    {kPlaneFade, 0x113f56, "start_plane_fade"},
    {kUpdateItem, 0x119cdc, "pointer_object_update_item"},
    {kRecentre, 0x119f9e, "pointer_object_recentre"},
    {kEventWait, 0x11d1c6, "sys_ev_wait"},
    {kPost, 0x11a7bc, "post_deferred_call"},
    {kFadeBoth, 0x11401a, "fade_both_planes"},
    {kMemFillFast, 0x11ab14, "mem_fill_fast"},
    {kCancelCalls, 0x11a816, "cancel_deferred_calls"},
    {kTransparency, 0x114140, "write_transparency_instr"},
    {kServiceEnter, 0x1197f4, "video_service_enter"},
    {kWriteLctInstr, 0x11b47a, "drv_dc_write_lct_instr"},
    {kReleaseTables, 0x111c98, "release_actor_tables"},
    {kAbortPlay, 0x10c834, "abort_current_play"},
    {kSoundStop, 0x11b330, "drv_sm_stop"},
    {kScreenOffset, 0x110d92, "actor_screen_offset"},
    {kSceneStream, 0x101c44, "play_scene_stream"},
    {kTimerStop, 0x11733a, "timer_service_stop"},
    {kFullscreen, 0x110482, "run_fullscreen_sequence"},
    {kPlayFile, 0x10c6c6, "play_disc_file_with_handler"},
    {kMemMove, 0x11c870, "mem_move"},
    {kResolveTree, 0x115e04, "resolve_entry_tree"},
    {kEntryNamed, 0x116034, "get_entry_named"},
    {kDecodePicture, 0x106d5e, "decode_run_length_picture"},
    {kSetAnimation, 0x111d68, "actor_set_animation"},
    {kRunScript5, 0x1128ca, "run_script5_on_scene_actors"},
    {kHealthIcons, 0x10307a, "update_health_icons"},
    {kSceneScript, 0x10088c, "run_scene_script_on_player"},
    {kCheckPosition, 0x104714, "check_player_position"},
    {kTrimActors, 0x112834, "trim_kind1_actors"},
    {kClearProgress, 0x100292, "clear_progress_block"},
    {kBindResources, 0x101366, "bind_scene_resources"},
    {kMusicMap, 0x107916, "start_music_map"},
    {kAttenuation, 0x11b390, "drv_sc_atten"},
    {kPointerPosition, 0x11b54e, "drv_pt_pos"},
    {kTimerRunNow, 0x1172da, "timer_service_run_now"},
    {kTimerArm, 0x117264, "timer_service_arm"},
    {kAudioStream, 0x107b7c, "start_audio_stream"},
    {kChangeMusic, 0x107df4, "change_music"},
    {kActorHandler, 0x117982, "set_actor_handler"},
    {kFindItem, 0x115752, "find_stream_item"},
    {kStackCheck, 0x114b64, "stack_check_stub_114b64"},
    {kIssueFunction16One, 0x114106, "issue_dc_function16"},
    {kPlaySceneSequence, 0x110b50, "play_scene_110b50"},
    {kProgramExit, 0x11d686, "program_exit"},
};
// Stood in only for the units that ask for them (install_with_phases): the
// callees of the scene load and the phase starters, which other units'
// tests run for real.
constexpr Place kPhasePlaces[] = {
    {kObjectPool, 0x117e40, "init_object_pool"},
    {kPaletteTables, 0x101146, "find_palette_tables"},
    {kStatusDisplay, 0x103208, "setup_status_display"},
    {kPlayerActor, 0x105158, "setup_player_actor"},
    {kSoundMapCoding, 0x107714, "set_sound_map_coding"},
    {kEffectTable, 0x1076e8, "find_effect_table"},
    {kSceneEntries, 0x10284c, "lookup_scene_entries"},
    {kSlot54Table, 0x111bc2, "reset_slot54_table"},
    {kSlotTable, 0x10178e, "reset_slot_table"},
    {kRandomSceneName, 0x108344, "pick_random_scene_name"},
    {kPictureViaDisc, 0x107122, "load_picture_via_disc_play"},
    {kPictureScene, 0x10c4ba, "play_scene_with_picture_10c4ba"},
    {kFiveBufferPlay, 0x100d68, "start_five_buffer_sequence_play"},
    {kSceneRing, 0x10e822, "play_streamed_scene_ring"},
    {kSavedGameScreen, 0x10db24, "run_saved_game_screen"},
    {kExitHooks, 0x11a6ba, "run_exit_hooks_and_exit"},
};
// Stood in only for the saved-game screen's units
// (install_with_saved_game_screen): its drawing, sound, pointer, store and
// record-table callees.
constexpr Place kSavePlaces[] = {
    {kFillBlock, 0x107580, "fill_block_call"},
    {kDrawText, 0x1075de, "draw_text"},
    {kSoundMapEntry, 0x107750, "play_sound_map_entry"},
    {kSetBusy, 0x119bec, "pointer_object_set_busy"},
    {kWriteSavedRecord, 0x10ebb4, "write_saved_game_record"},
    {kPointerCoord, 0x11b50e, "drv_pt_coord"},
    {kSignalHandler, 0x11a29a, "set_signal_group_handler"},
    {kAttachTable, 0x116b8c, "attach_record_table"},
    {kDetachTable, 0x1163ce, "detach_record_table"},
    {kShowCursor, 0x1081f6, "show_pointer_cursor"},
    {kHideCursor, 0x108238, "hide_pointer_cursor"},
    {kAlarmSet, 0x11d574, "sys_f_alarm_set"},
    {kLoadNop, 0x10eba8, "saved_game_load_nop"},
    {kUnpackRecord, 0x10ef52, "unpack_saved_game_record"},
    {kOpenStore, 0x10ec78, "open_or_create_saved_game_store"},
    {kButtonTable, 0x1161d6, "init_button_table"},
    {kAreaTable, 0x116292, "init_area_table"},
    {kPickFlag, 0x108304, "pick_flag_value"},
    {kSetPosition, 0x119e5c, "pointer_object_set_position"},
    {kFindChild, 0x116062, "find_child_by_name"},
};

// Stood in only for the streamed scenes and the scene stop
// (install_with_scene_players): display tasks, the sequence player and the
// pointer, which other units' tests run for real.
constexpr Place kScenePlayerPlaces[] = {
    {kFullscreenSequence, 0x1101e0, "run_fullscreen_sequence_1101e0"},
    {kTaskTake, 0x1131f4, "display_task_take"},
    {kTaskAdd, 0x11321e, "display_task_add"},
    {kTaskRelease, 0x11326a, "display_task_release"},
    {kStartTasks, 0x113f1a, "start_display_tasks"},
    {kDisplayModes, 0x113af4, "setup_display_modes"},
    {kTransparencyDefault, 0x113dbc, "write_transparency_default_instr"},
    {kHidePointer, 0x108238, "hide_pointer_cursor"},
    {kServiceLeave, 0x119814, "video_service_leave"},
    {kExitHooks, 0x11a6ba, "run_exit_hooks_and_exit"},
};

// Each body has to fit in the 0x80 bytes between two bodies. It saves and restores A0, and leaves
// D1 as it was, so apart from D0 the caller finds its data and address registers unchanged.
std::string body(uint32_t callee) {
    std::string s = "        MOVE.L  A0,-(A7)\n"
                    "        MOVEA.L " + std::to_string(kLogCell) + ",A0\n"
                    "        MOVE.L  #" + std::to_string(callee) + ",(A0)+\n"
                    "        MOVE.L  D0,(A0)+\n"
                    "        MOVE.L  D1,(A0)+\n";
    // After A0 is pushed, 0(A7) is the saved A0 and 4(A7) the return address, so the stacked
    // arguments start at 8(A7). All nine longs are copied whatever the callee takes, which is why
    // the later ones may be unrelated stack contents.
    for (int k = 0; k < 9; k++) s += "        MOVE.L  " + std::to_string(8 + 4 * k) + "(A7),(A0)+\n";
    // The log's end is stored before A0 is reused as the answer cursor.
    s += "        MOVE.L  A0," + std::to_string(kLogCell) + "\n"
         "        MOVEA.L " + std::to_string(kAnswerCell) + ",A0\n";
    // the pointer's x and y through the two stacked addresses
    if (callee == kPointerCoord)
        s += "        MOVE.L  A1,-(A7)\n"
             "        MOVEA.L 12(A7),A1\n"
             "        MOVE.L  (A0)+,(A1)\n"
             "        MOVEA.L 16(A7),A1\n"
             "        MOVE.L  (A0)+,(A1)\n"
             "        MOVEA.L (A7)+,A1\n";
    // The cursor is stored after the last answer is taken. Most bodies use one answer, but
    // kPointerCoord uses three: with 100, 50, 0 next in the list, x becomes 100, y becomes 50 and
    // D0 becomes 0.
    s += "        MOVE.L  (A0)+,D0\n"
         "        MOVE.L  A0," + std::to_string(kAnswerCell) + "\n";
    s += "        MOVEA.L (A7)+,A0\n"
         "        RTS\n";
    return s;
}

// The groups of callees besides the common ones that a unit's tests stand in for.
struct Groups {
    // The installers below set at most one of these. The groups overlap: kExitHooks is in both the
    // phase and the scene-player tables, and kHideCursor and kHidePointer are two numbers for the
    // same address, 0x108238.
    bool phases = false, save = false, scene_players = false;
};

// Returns false with `error` set by the failing step if the assembly or the placing fails; the log
// is reset only after both succeed.
bool install_places(const std::vector<uint32_t>& kept, const Groups& groups, std::string& error) {
    std::vector<Place> places(std::begin(kPlaces), std::end(kPlaces));
    // A generic lambda, because the tables are arrays of different lengths and so of different
    // types.
    auto add = [&places](const auto& group) { places.insert(places.end(), std::begin(group), std::end(group)); };
    if (groups.phases) add(kPhasePlaces);
    if (groups.save) add(kSavePlaces);
    if (groups.scene_players) add(kScenePlayerPlaces);
    // The bodies go in the order of their numbers.
    std::sort(places.begin(), places.end(), [](const Place& x, const Place& y) { return x.callee < y.callee; });
    std::string bodies;
    // The sort above matters here, as the .org offsets have to rise and an added group can hold a
    // lower number than the entries before it, as kExitHooks does. Number 1 lands at 0x38000 and
    // number 74 at 0x38000 + 73 * 0x80 = 0x3A480. Kept routines get a body too, but no jump leads
    // to it.
    for (const Place& p : places) bodies += "        .org " + std::to_string((p.callee - 1) * 0x80) + "\n" + body(p.callee);
    if (!m68k_assemble_into_memory(bodies, kBodies, error)) return false;
    // An upper bound for any choice of groups, so the arrays below are large enough whichever are
    // added.
    constexpr size_t kAll =
        std::size(kPlaces) + std::size(kPhasePlaces) + std::size(kSavePlaces) + std::size(kScenePlayerPlaces);
    static std::string jumps[kAll];
    std::vector<StandinRoutine> standins(kAll);
    size_t placed = 0;
    for (size_t n = 0; n < places.size(); n++) {
        // A kept routine is left out by its address, so `placed` can fall behind `n`. The jump
        // still uses the callee's own number and not its position.
        if (std::find(kept.begin(), kept.end(), places[n].address) != kept.end()) continue;
        jumps[placed] = "        JMP     " + std::to_string(kBodies + (places[n].callee - 1) * 0x80) + "\n";
        standins[placed] = {places[n].address, jumps[placed].c_str()};
        placed++;
    }
    // Drops the unfilled entries at the end, which have no address or text.
    standins.resize(placed);
    if (!place_standin_routines(standins.data(), standins.size(), error)) return false;
    reset();
    return true;
}

}  // namespace

// No callee has address 0, so nothing is kept.
bool install(std::string& error) { return install_keeping(0, error); }

// The braces make a vector with the single element `kept`, not one of that length, and its type
// selects the overload below.
bool install_keeping(uint32_t kept, std::string& error) { return install_keeping(std::vector<uint32_t>{kept}, error); }

bool install_keeping(const std::vector<uint32_t>& kept, std::string& error) { return install_places(kept, {}, error); }

// Keeps no routine: every callee of the common and phase tables is replaced.
bool install_with_phases(std::string& error) { return install_places({}, {.phases = true}, error); }

bool install_with_saved_game_screen(const std::vector<uint32_t>& kept, std::string& error) {
    return install_places(kept, {.save = true}, error);
}

bool install_with_scene_players(const std::vector<uint32_t>& kept, std::string& error) {
    return install_places(kept, {.scene_players = true}, error);
}

// Call this before each run that is to be checked, since both the log and the place in the answer
// list carry over from one call to the next.
void reset(const std::vector<uint32_t>& answers) {
    // Clearing the whole area is what makes calls past the given answers return 0, and it leaves
    // no old records behind.
    cpu_fill_memory(kLogs, 0, kLogsEnd - kLogs);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kAnswerCell, kAnswers);
    // Answers past the 124th are dropped, so they cannot run into the log.
    for (size_t i = 0; i < answers.size() && i < kAnswerCount; i++)
        cpu_write32(kAnswers + 4 * static_cast<uint32_t>(i), answers[i]);
}

std::vector<Call> calls() {
    std::vector<Call> all;
    const uint32_t end = cpu_read32(kLogCell);
    // A record is read only if it ends both within the logged part and within the log area.
    for (uint32_t at = kLog; at + kRecord <= end && at + kRecord <= kLogsEnd; at += kRecord) {
        Call c{cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), {}};
        for (uint32_t k = 0; k < 9; k++) c.stack[k] = cpu_read32(at + 12 + 4 * k);
        all.push_back(c);
    }
    return all;
}

// Useful for checking the order of calls alone, without their arguments.
std::vector<uint32_t> callees() {
    std::vector<uint32_t> order;
    for (const Call& c : calls()) order.push_back(c.callee);
    return order;
}

// Searches every table, whichever groups are installed, so a name is found even for a callee that
// was not replaced. A number in none of them gives "?".
const char* callee_name(uint32_t callee) {
    for (const Place& p : kPlaces)
        if (p.callee == callee) return p.name;
    for (const Place& p : kPhasePlaces)
        if (p.callee == callee) return p.name;
    for (const Place& p : kSavePlaces)
        if (p.callee == callee) return p.name;
    for (const Place& p : kScenePlayerPlaces)
        if (p.callee == callee) return p.name;
    return "?";
}

// Only as many stacked longs are compared as `stack` holds, so a test can leave out the unrelated
// longs above the arguments. `stack` may have at most nine entries, the number a Call records.
std::string call_differs(const Call& c, uint32_t callee, uint32_t d0, uint32_t d1,
                         const std::vector<uint32_t>& stack) {
    bool same = c.callee == callee && c.d0 == d0 && c.d1 == d1;
    for (size_t k = 0; k < stack.size(); k++) same = same && c.stack[k] == stack[k];
    if (same) return "";
    char text[160];
    // The text describes the call that was made, not the expected one. It shows D0, D1 and the
    // first five stacked longs in hex, though up to nine can be compared. The longest name has 32
    // characters, so the text stays under 100 and fits the buffer.
    snprintf(text, sizeof text, "%s(%x, %x; %x %x %x %x %x)", callee_name(c.callee), c.d0, c.d1, c.stack[0],
             c.stack[1], c.stack[2], c.stack[3], c.stack[4]);
    return text;
}

}  // namespace sequence_standins
