// The status calls of the audio device: sound maps (0x3B), their loops
// (0x3C), the output attenuation (0x3D) and the stop of both outputs (0x31).
#include <cstdint>

#include "audio/audio.h"
#include "audio/audio_state.h"
#include "audio/sound_map.h"
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"

namespace {

constexpr int kErrorBadSoundMap = 188;
constexpr int kErrorNotPlaying = 190;

uint32_t word_of(int32_t reg) { return static_cast<uint32_t>(reg) & 0xFFFF; }
// Sign-extends the low word: 0xFFFF as a first loop group becomes -1, which sound_map_play_setup
// raises to 0.
int32_t signed_word_of(int32_t reg) { return static_cast<int16_t>(reg & 0xFFFF); }

int sound_map_setstat(uint32_t function) {
    switch (function) {
        case 0: {  // SM_Creat
            uint32_t id = 0, buffer = 0;
            // On failure the error returns before d0 and a0 are written, so the caller's registers
            // keep their values.
            int error = sound_map_create(static_cast<uint32_t>(cpu.d[3]) & 0xFF, word_of(cpu.d[4]), &id, &buffer);
            if (error) return error;
            cpu.d[0] = static_cast<int32_t>(id);
            cpu.a[0] = buffer;
            return 0;
        }
        case 1: {  // SM_Out
            const uint32_t id = word_of(cpu.d[3]);
            // The id must be checked here: sound_map_out does not check it, and the play setup
            // indexes the map table with it.
            if (!sound_map_in_use(id)) return kErrorBadSoundMap;
            sound_map_out(id, cpu.a[0] & kAddressMask);
            return 0;
        }
        case 2: sound_map_stop_all(); return 0;
        // Releasing an id that is not in use does nothing and still returns 0.
        case 3: sound_map_release(word_of(cpu.d[3])); return 0;
    }
    log_message(1, "SM function %x not implemented", function);
    return 0;
}

int sound_data_setstat(uint32_t function) {
    if (function != 2) {
        log_message(1, "SD function %x not implemented (d3=%x d4=%x d5=%x d6=%x)", function,
                    static_cast<uint32_t>(cpu.d[3]), static_cast<uint32_t>(cpu.d[4]), static_cast<uint32_t>(cpu.d[5]),
                    static_cast<uint32_t>(cpu.d[6]));
        return 0;
    }
    // SD_Loop
    const uint32_t id = word_of(cpu.d[3]);
    const int32_t first = signed_word_of(cpu.d[4]);
    const int32_t last = signed_word_of(cpu.d[5]);
    // The count is read unsigned, unlike the group numbers, so 0xFFFF means 65535 extra passes.
    const int32_t count = static_cast<int32_t>(word_of(cpu.d[6]));
    if (log_state.level >= 2) log_message(2, "SD_Loop sm %d groups %d-%d x%d", id, first, last, count);
    if (!sound_map_in_use(id)) return kErrorBadSoundMap;
    // Only the map's record changes. An output that is already playing keeps the loop it copied at
    // its setup.
    sound_map_set_loop(id, first, last, count);
    return 0;
}

// SC_Atten: the sound so far keeps the old attenuation.
void set_attenuation(uint32_t word) {
    audio_catch_up();
    // The word 0x80008000 gives 0 for left to left and right to right, and 128 for both cross
    // paths, which the mixer's gain_of turns into silence.
    audio_state.attenuation[kLeftToLeft] = static_cast<int32_t>(word >> 16 & 0xFF);
    audio_state.attenuation[kLeftToRight] = static_cast<int32_t>(word >> 24 & 0xFF);
    audio_state.attenuation[kRightToRight] = static_cast<int32_t>(word & 0xFF);
    audio_state.attenuation[kRightToLeft] = static_cast<int32_t>(word >> 8 & 0xFF);
    if (log_state.level >= 2) log_message(2, "SC_Atten %08x", word);
}

}  // namespace

int audio_setstat(uint32_t code) {
    const uint32_t function = word_of(cpu.d[2]);
    switch (code) {
        case 0x3B: return sound_map_setstat(function);
        case 0x3C: return sound_data_setstat(function);
        case 0x3D: set_attenuation(static_cast<uint32_t>(cpu.d[3])); return 0;
        case 0x31: sound_map_stop_all(); return 0;
    }
    log_message(1, "audio setstat %x fn %x", code, function);
    return E_UnkSvc;
}

int audio_getstat(uint32_t code) {
    const uint32_t function = word_of(cpu.d[2]);
    if (code == 0x3B && function == 0) {
        const uint32_t id = word_of(cpu.d[3]);
        if (!sound_map_in_use(id)) return kErrorBadSoundMap;
        // The game gets the descriptor's address and may edit it; sound_map_play_setup reads
        // buffer, group count and coding back from there at the next start.
        cpu.a[0] = audio_state.maps[id].descriptor;
        return 0;
    }
    if (code == 0x3B && function == 1) {
        const SoundMapPlayState& out = audio_state.current;
        const uint32_t block = cpu.a[0];
        // next_group has already moved past the group being played, so the first word reads 1
        // while group 0 sounds. With nothing playing, the block is still filled, with zeros,
        // before the error is returned.
        cpu_write16(block, out.active ? static_cast<uint32_t>(out.next_group) : 0);
        cpu_write16(block + 2, out.active ? out.group_count : 0);
        cpu_write16(block + 4, 0);
        return out.active ? 0 : kErrorNotPlaying;
    }
    log_message(1, "audio getstat %x fn %x", code, function);
    return E_UnkSvc;
}
