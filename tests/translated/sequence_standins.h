// Stand-ins for the callees of the picture-sequence and scene-flow routines:
// each logs its D0, D1 and the nine longs above its return address (the
// stacked arguments, and whatever lies above them), and answers D0 from one
// list of answers, in call order (0 after the last). They run on the interpreter at
// their addresses in the module, in both modes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/translated/standin_routines.h"

namespace sequence_standins {

enum Callee : uint32_t {
    kMemFill = 1,
    kIssueFunction16,
    kSignal,
    kPlaneOrder,
    kPlaneWeight,
    kPlaneImage,
    kCodingMethod,
    kDisplayParams,
    kPlayEntry,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kSleep,
    kLoadPalette,
    kPlaneFade,
    kUpdateItem,
    kRecentre,
    kEventWait,
    kPost,
    kFadeBoth,
    kMemFillFast,
    kCancelCalls,
    kTransparency,
    kServiceEnter,
    kWriteLctInstr,
    kReleaseTables,
    kAbortPlay,
    kSoundStop,
    kScreenOffset,
    kSceneStream,
    kTimerStop,
    kFullscreen,
    kPlayFile,
    // the scene flow's
    kMemMove,
    kResolveTree,
    kEntryNamed,
    kDecodePicture,
    kSetAnimation,
    kRunScript5,
    kHealthIcons,
    kSceneScript,
    kCheckPosition,
    kTrimActors,
    kClearProgress,
    kBindResources,
    kMusicMap,
    kAttenuation,
    kPointerPosition,
    kTimerRunNow,
    kTimerArm,
    kAudioStream,
    kChangeMusic,
    kActorHandler,
    kFindItem,
    kStackCheck,
    // the picture shows'
    kIssueFunction16One,
    kPlaySceneSequence,
    kProgramExit,
    // the scene load's and the phase starters'
    kObjectPool,
    kPaletteTables,
    kStatusDisplay,
    kPlayerActor,
    kSoundMapCoding,
    kEffectTable,
    kSceneEntries,
    kSlot54Table,
    kSlotTable,
    kRandomSceneName,
    kPictureViaDisc,
    kPictureScene,
    kFiveBufferPlay,
    kSceneRing,
    kSavedGameScreen,
    kExitHooks,
    // the saved-game screen's
    kFillBlock,
    kDrawText,
    kSoundMapEntry,
    kSetBusy,
    kWriteSavedRecord,
    kPointerCoord,
    kSignalHandler,
    kAttachTable,
    kDetachTable,
    kShowCursor,
    kHideCursor,
    kAlarmSet,
    kLoadNop,
    kUnpackRecord,
    kOpenStore,
    kButtonTable,
    kAreaTable,
    kPickFlag,
    kSetPosition,
    kFindChild,
    // the streamed scenes' and the scene stop's
    kFullscreenSequence,
    kTaskTake,
    kTaskAdd,
    kTaskRelease,
    kStartTasks,
    kDisplayModes,
    kTransparencyDefault,
    kHidePointer,
    kServiceLeave,
};

// The logs and answers; the memory a unit using them compares.
constexpr uint32_t kLogs = 0x36000, kLogsEnd = 0x38000;

struct Call {
    uint32_t callee, d0, d1;
    uint32_t stack[9];  // stack[0] = the third argument
};

bool install(std::string& error);
// The same, but the routine starting at `kept` stays as it is: a unit's own
// routine that another unit's tests stand in for.
bool install_keeping(uint32_t kept, std::string& error);
// The same, and stand-ins for the callees from kObjectPool on too.
bool install_with_phases(std::string& error);
// The same, and stand-ins for the callees from kFillBlock on too, keeping
// every routine of `kept`. drv_pt_coord's stand-in writes the next two
// answers to its x and y before it takes its result.
bool install_with_saved_game_screen(const std::vector<uint32_t>& kept, std::string& error);
// The same, and stand-ins for the callees from kFullscreenSequence on and
// for run_exit_hooks_and_exit, keeping every routine of `kept`.
bool install_with_scene_players(const std::vector<uint32_t>& kept, std::string& error);
// The same, keeping every routine of `kept`.
bool install_keeping(const std::vector<uint32_t>& kept, std::string& error);
// An empty log; the answers given to the calls in turn.
void reset(const std::vector<uint32_t>& answers = {});
std::vector<Call> calls();
// The callees in call order.
std::vector<uint32_t> callees();
const char* callee_name(uint32_t callee);
// "" when `c` is a call of `callee` with D0, D1 and the first stacked longs
// `stack`; else what it was.
std::string call_differs(const Call& c, uint32_t callee, uint32_t d0, uint32_t d1,
                         const std::vector<uint32_t>& stack = {});

}  // namespace sequence_standins
