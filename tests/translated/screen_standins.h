// Stand-ins for the callees of the status tick and the star-field screens:
// each logs its D0, D1 and the seven longs above its return address (the
// stacked arguments, and whatever lies above them), and answers D0 from one
// list of answers, in call order (0 after the last). The pointer reader
// also stores its answer as the buttons long (at D1). They run on the
// interpreter at their addresses in the module, in both modes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace screen_standins {

enum Callee : uint32_t {
    kMemFill = 1,
    kEventWait,
    kPointer,
    kExit,
    kHideCursor,
    kPost,
    kCancelCalls,
    kIssueFunction16,
    kSignal,
    kPlaneImage,
    kCodingMethod,
    kPlaneOrder,
    kDisplayParams,
    kPlaneWeight,
    kTransparency,
    kSwapSets,
    kPlaneFade,
    kPlayEntry,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kIssueStream,  // not stood in: its own declared change refuses a play without a stream
    kAbortPlay,
    kLoadPalette,
    kBuildRamp,
    kInitStars,
    kStepStars,
    kRotateRamp,
    kSoundMapStop,
    kTimerStop,
    kActorHandler,
    kSoundEffect,
    kCyclePalette,
    kNumberDisplay,
    kFillRect,
    kMeasureGlyphs,
    kDrawGlyphs,
    kSoundMapEntry,
    kDetachRecords,
    kPointerCallback,
    kStringCopy,
    kPackNewGame,
    kWriteSavedGame,
    kSavedGameScreen,
    kAttachRecords,
    kShowCursor,
    kReadSavedGame,
    kPackSavedGame,
};

// The logs and answers; the memory a unit using them compares.
constexpr uint32_t kLogs = 0x3C000, kLogsEnd = 0x40000;

struct Call {
    uint32_t callee, d0, d1;
    uint32_t stack[7];  // stack[0] = the third argument
};

bool install(std::string& error);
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

}  // namespace screen_standins
