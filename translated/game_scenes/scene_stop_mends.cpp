// Declared changes to the scene stop (the `mend` records of scene_stop.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/pending_call.h"

namespace mends {
namespace {

constexpr uint32_t kGameStateCell = 0x7fd8;  // below A6
constexpr uint32_t kPlaneAWeight = 82 + 18, kPlaneBWeight = 122 + 18;
constexpr uint32_t kStopFinish = 0x10dc7e;  // scene_stop_finish

}  // namespace

// stop_scene, after it has emptied the deferred-call queue: it fades out
// only the planes whose weight is not 0, and scene_stop_finish, which posts
// the successor the scene left (GameState+9828), runs only as such a fade's
// completion. With both planes at 0 no fade starts, the successor is never
// posted, and with the queue just emptied the game waits for ever. Then
// scene_stop_finish becomes the loop's pending call, posted as soon as the
// stop has returned to the loop, so the successor follows as after a fade;
// the log says so once per run. A stop with a plane shown is left as it is.
MendAction stop_without_fade_posts_successor() {
    const uint32_t game = cpu_read32(cpu.a[6] - kGameStateCell);
    if (cpu_read16(game + kPlaneAWeight) != 0 || cpu_read16(game + kPlaneBWeight) != 0) return kMendRun;
    const bool kept = pending_call_keep(kStopFinish, 0);
    if (mend_first_note())
        log_message(1, kept ? "scene stop: no plane was shown; the scene's successor follows without a fade"
                            : "scene stop: no plane was shown and a call is pending already; the successor is lost");
    return kMendRun;
}

}  // namespace mends
