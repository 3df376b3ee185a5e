// Sound maps: ADPCM buffers in the game's memory that it creates, fills,
// loops, plays once or queued behind another, stops and releases, and the
// completions reported through the caller's status block.
#pragma once
#include <cstdint>

#include "audio/audio_state.h"

// SM_Creat: 0 with the new id and its buffer address, or an OS-9 error.
int sound_map_create(uint32_t coding, uint32_t group_count, uint32_t* id, uint32_t* buffer);
// Frees the map's buffer and descriptor, stopping both outputs first when
// either plays it. Ids not in use are ignored.
void sound_map_release(uint32_t id);
// SD_Loop: kept in the record, used from the next play start on.
void sound_map_set_loop(uint32_t id, int32_t first, int32_t last, int32_t count);
bool sound_map_in_use(uint32_t id);

// SM_Out: starts the map, or queues it behind the playing one.
void sound_map_out(uint32_t id, uint32_t status_block);
// Loads an output from the map's record and descriptor.
void sound_map_play_setup(SoundMapPlayState& state, uint32_t id, bool keep_history);
// Ends the queued output, then the playing one, reporting each.
void sound_map_stop_all();
// Reports one completed output: status bit, then the caller's signal.
void sound_map_signal_done(uint32_t status_block, uint32_t process);
// The output's next sample pair; false when it has run out.
bool sound_map_next_sample(SoundMapPlayState& state, int16_t& left, int16_t& right);
