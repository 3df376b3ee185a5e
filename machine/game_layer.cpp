#include "machine/game_layer.h"

namespace {
// Until a game registers: no translated code, so everything is interpreted.
constexpr GameLayer kNoGame = {"no game", 0, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};
// Constant-initialised: a registration from another file's static
// initialiser (a test program's) finds it ready.
const GameLayer* registered = &kNoGame;
}  // namespace

void machine_register_game(const GameLayer& layer) {
    registered = &layer;
    mend_use(layer.mends, layer.mend_count);
    // Tables over the new range without any routine, until the layer's are
    // built: the range holds from now on (backtraces, the interpreter).
    dispatch_build_table_from(nullptr, 0);
}

const GameLayer& machine_game() { return *registered; }
