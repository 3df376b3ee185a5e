/*
 * Manages the game's sound maps and feeds the playing one to the mixer. A map has a descriptor and
 * a group buffer in emulated memory. sound_map_out starts it or queues it behind the playing one,
 * sound_map_play_setup copies the descriptor into the play state, and sound_map_next_sample
 * decodes a new group whenever the last is used up. Starting and stopping first mix up to the
 * current time, so that the change falls on the right frame. Run-out, replacement and stop all
 * report through sound_map_signal_done.
 */
#include "audio/sound_map.h"

#include <algorithm>
#include <cstring>

#include "audio/adpcm.h"
#include "audio/audio.h"
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/memory_pool.h"
#include "os9/process.h"
#include "os9/signal.h"
#include "os9/syscall.h"

namespace {

// Descriptor fields.
constexpr uint32_t kDescId = 0;
constexpr uint32_t kDescBuffer = 10;
constexpr uint32_t kDescBufferSize = 14;
constexpr uint32_t kDescGroupCount = 26;
constexpr uint32_t kDescCoding = 30;

// Gives null for id 0, ids from 32 up and free records. sound_map_play_setup indexes the table
// without this check, so its callers must hold a valid id.
SoundMapRecord* record_of(uint32_t id) {
    if (id < 1 || id >= static_cast<uint32_t>(kSoundMapIds) || !audio_state.maps[id].in_use) return nullptr;
    return &audio_state.maps[id];
}

// How many whole groups fit from `buffer` to the end of the map's own block,
// or, when the game pointed the descriptor elsewhere, to the end of memory:
// a group count from the game never reads past either.
uint32_t groups_that_fit(const SoundMapRecord& map, uint32_t buffer) {
    // A 10-group block at 0x10000 ends at 0x10500; a buffer moved to 0x10100 leaves 0x400 bytes,
    // or 8 groups.
    const uint32_t block_end = map.allocated_buffer + static_cast<uint32_t>(map.allocated_size);
    const uint32_t end = buffer >= map.allocated_buffer && buffer <= block_end ? block_end : kMemorySize;
    return (end - buffer) / kGroupBytes;
}

}  // namespace

bool sound_map_in_use(uint32_t id) { return record_of(id) != nullptr; }

int sound_map_create(uint32_t coding, uint32_t group_count, uint32_t* id, uint32_t* buffer) {
    uint32_t free_id = 1;
    while (free_id < kSoundMapIds && audio_state.maps[free_id].in_use) free_id++;
    if (free_id == kSoundMapIds) return 189;
    const uint32_t size = group_count * kGroupBytes;
    const uint32_t descriptor = mem_alloc(kDescriptorBytes);
    // The second allocation is tried only if the first succeeded, so a zero block stands for
    // either failure.
    const uint32_t block = descriptor ? mem_alloc(size) : 0;
    if (!block) {
        mem_free(descriptor, kDescriptorBytes);
        log_message(1, "SM_Creat of %u groups: no memory", group_count);
        return E_NoRam;
    }
    SoundMapRecord& map = audio_state.maps[free_id];
    map.in_use = 1;
    map.coding = coding;
    map.group_count = group_count;
    map.loop_count = 0;  // the loop range keeps old values; it counts only with a count
    map.descriptor = descriptor;
    map.buffer = block;
    map.allocated_buffer = block;
    map.allocated_size = static_cast<int32_t>(size);
    cpu_write16(descriptor + kDescId, free_id);
    cpu_write32(descriptor + kDescBuffer, block);
    cpu_write32(descriptor + kDescBufferSize, size);
    cpu_write16(descriptor + kDescGroupCount, group_count);
    cpu_write8(descriptor + kDescCoding, coding);
    if (log_state.level >= 2)
        log_message(2, "SM_Creat coding %02x groups %d -> %d @%06x", coding, group_count, free_id, block);
    *id = free_id;
    *buffer = block;
    return 0;
}

void sound_map_release(uint32_t id) {
    SoundMapRecord* map = record_of(id);
    if (!map) return;
    const SoundMapPlayState& current = audio_state.current;
    const SoundMapPlayState& queued = audio_state.queued;
    // Stopping comes before the frees, or the mixer would go on reading a released buffer. It ends
    // both outputs, even if only one uses this map.
    if ((current.active && current.map_id == id) || (queued.active && queued.map_id == id)) sound_map_stop_all();
    // A map of no groups still got the pool's smallest block.
    mem_free(map->allocated_buffer, std::max<uint32_t>(static_cast<uint32_t>(map->allocated_size), 1));
    mem_free(map->descriptor, kDescriptorBytes);
    map->in_use = 0;
}

// The range is stored as given; sound_map_play_setup limits it against the group count at the next
// start.
void sound_map_set_loop(uint32_t id, int32_t first, int32_t last, int32_t count) {
    SoundMapRecord* map = record_of(id);
    if (!map) return;
    map->loop_first = first;
    map->loop_last = last;
    map->loop_count = count;
}

// Leaves active, status_block and process to the caller. With keep_history, the decoder history
// and interpolation pair carry over, so a queued map joins the previous one without a reset.
void sound_map_play_setup(SoundMapPlayState& state, uint32_t id, bool keep_history) {
    SoundMapRecord& map = audio_state.maps[id];
    map.buffer = cpu_read32(map.descriptor + kDescBuffer) & kAddressMask;
    map.group_count = cpu_read16(map.descriptor + kDescGroupCount);
    map.coding = cpu_read8(map.descriptor + kDescCoding);
    if (!keep_history) audio_state.map_history = AdpcmHistory{};

    const uint32_t fit = groups_that_fit(map, map.buffer);
    if (map.group_count > fit)
        log_message(1, "SM %u: %u groups do not fit its buffer at %06x; %u played", id, map.group_count, map.buffer,
                    fit);
    const int32_t groups = static_cast<int32_t>(std::min(map.group_count, fit));
    state.map_id = id;
    state.buffer = map.buffer;
    state.group_count = static_cast<uint32_t>(groups);
    state.coding = map.coding;
    state.next_group = 0;
    state.step = adpcm_sample_rate(map.coding) / static_cast<double>(kOutputRate);
    state.end_group = groups;
    state.loops_left = 0;
    state.loop_start = -1;
    state.loop_end = 0;
    // A loop that starts before the buffer starts at its first group.
    const int32_t first = std::max(map.loop_first, 0);
    // With 10 groups and a loop of 2-5 x3, the range is [2, 6): groups 0-5 play, then 2-5 three
    // more times. Playback ends there, and groups 6-9 are not reached.
    if (map.loop_count > 0 && map.loop_last >= first && first < groups) {
        state.loop_start = first;
        state.loop_end = std::min(map.loop_last + 1, groups);
        state.end_group = state.loop_end;
        state.loops_left = map.loop_count;
    }
    state.samples_in_group = 0;
    state.index = 0;
    if (!keep_history) {
        std::memset(state.previous, 0, sizeof state.previous);
        std::memset(state.next, 0, sizeof state.next);
    }
    // A phase of 1 with no decoded samples makes the mixer fetch the first sample before its first
    // output frame.
    state.phase = 1.0;
    if (log_state.level >= 2)
        log_message(2, "SM %d plays %d groups at %06x, loop %d-%d x%d", id, groups, state.buffer,
                    state.loops_left ? state.loop_start : -1, state.loops_left ? state.loop_end - 1 : -1,
                    state.loops_left);
}

void sound_map_out(uint32_t id, uint32_t status_block) {
    if (status_block) cpu_write16(status_block, 0);
    // Mixing first may end the playing map, which decides whether the new one starts now or is
    // queued.
    audio_catch_up();
    SoundMapPlayState& current = audio_state.current;
    SoundMapPlayState& queued = audio_state.queued;
    if (current.active) {
        // There is one queue place: a map replaced there is reported done without having played.
        if (queued.active) sound_map_signal_done(queued.status_block, queued.process);
        queued.active = 1;
        queued.map_id = id;
        queued.status_block = status_block;
        queued.process = proc_current_pid();
        current.loops_left = 0;  // the playing map ends with its current pass
        if (log_state.level >= 2) log_message(2, "SM_Out %d queued", id);
    } else {
        current.map_id = id;
        current.status_block = status_block;
        current.process = proc_current_pid();
        sound_map_play_setup(current, id, false);
        current.active = 1;
        current.last_switch_time = audio_state.mixer_clock;
        if (log_state.level >= 2) log_message(2, "SM_Out %d start", id);
    }
    // The end of the playing map is timed work of the kernel's timer service.
    const int64_t end = audio_next_event_time();
    // The deadline only moves earlier. A map with loops left yields INT64_MAX and leaves it alone.
    if (end < cpu.deadline) cpu.deadline = end;
}

void sound_map_stop_all() {
    // This may itself finish or switch maps, so the active flags are tested only afterwards.
    audio_catch_up();
    SoundMapPlayState& current = audio_state.current;
    SoundMapPlayState& queued = audio_state.queued;
    if (queued.active) {
        queued.active = 0;
        sound_map_signal_done(queued.status_block, queued.process);
    }
    if (current.active) {
        current.active = 0;
        sound_map_signal_done(current.status_block, current.process);
    }
}

void sound_map_signal_done(uint32_t status_block, uint32_t process) {
    if (!status_block) return;
    // Bit 0 of the second byte marks completion, so a status word cleared by sound_map_out reads
    // 0x0001. The word at offset 2 is the signal to send, 0 for none.
    cpu_write8(status_block + 1, cpu_read8(status_block + 1) | 0x01);
    const uint32_t signal = cpu_read16(status_block + 2);
    if (signal) signal_send(process, signal);
}

bool sound_map_next_sample(SoundMapPlayState& state, int16_t& left, int16_t& right) {
    const int32_t held = std::min(state.samples_in_group, kMaxGroupSamples);
    if (state.index >= 0 && state.index < held) {
        left = state.left[state.index];
        right = state.right[state.index];
        state.index++;
        return true;
    }
    // The pass is over: either jump back to the loop start, using up one pass, or report the end
    // without writing a sample.
    if (state.next_group >= state.end_group) {
        if (state.loops_left <= 0) return false;
        state.loops_left--;
        state.next_group = state.loop_start;
    }
    if (state.next_group < 0 || state.next_group >= static_cast<int32_t>(state.group_count)) return false;
    uint8_t group[kGroupBytes];
    cpu_copy_from_memory(group, state.buffer + static_cast<uint32_t>(state.next_group) * kGroupBytes, kGroupBytes);
    state.samples_in_group =
        adpcm_decode_sound_group(group, state.coding, audio_state.map_history, state.left, state.right);
    state.next_group++;
    // Sample 0 is returned right here, so the next call continues at 1.
    state.index = 1;
    left = state.left[0];
    right = state.right[0];
    return true;
}
