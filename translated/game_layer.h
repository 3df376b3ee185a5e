// The game layer: the program module's translated units, its catalogue, its
// declared changes and hooked instructions, generated from the units'
// metadata into translated/unit_list.cpp and translated/catalogue.cpp. It
// registers them with the machine at start (machine/game_layer.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/game_layer.h"

extern const TranslatedUnit* const translated_units[];
extern const size_t translated_unit_count;
extern const CatalogueRoutine catalogue_routines[];
extern const size_t catalogue_routine_count;
// Every table above and the module's code range; constant-initialised.
extern const GameLayer translated_game_layer;

inline void translated_register_game() { machine_register_game(translated_game_layer); }

// The game's data that the front end's invincibility cheat reads and
// writes: the pointer to its main record and, in that record, the player's
// actor and the maximum hit points; an actor's hit points.
constexpr uint32_t kGameStatePointer = 0x140028;
constexpr uint32_t kGameStatePlayer = 0x139A;
constexpr uint32_t kGameStateMaxHitPoints = 0x13F2;
constexpr uint32_t kActorHitPoints = 0x22;
