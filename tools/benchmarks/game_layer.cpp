// The benchmarks run the game's routines and map its module: the game layer
// registers once, as the program's start-up registers it.
#include "translated/game_layer.h"

namespace {
const bool registered = (translated_register_game(), true);
}
