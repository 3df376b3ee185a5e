// A running machine for the save-state tests: the kernel booted on a test
// disc with a real-time file, and the program of
// tests/data/frontend/snapshot_machine.s (its committed bytes) started as the
// main program. Its processes, signals, alarm, pool, play and sound change
// the machine every field.
#pragma once
#include <sstream>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "audio/audio_state.h"
#include "audio/wav_file.h"
#include "disc/cdfm.h"
#include "machine/dispatch.h"
#include "os9/alarm.h"
#include "os9/event.h"
#include "os9/module_dir.h"
#include "os9/native_call.h"
#include "os9/path.h"
#include "tests/os9/io_fixture.h"
#include "video/cursor.h"
#include "video/frame_buffer.h"
#include "video/pointer.h"
#include "video/sprite_tracker.h"
#include "video/video.h"
#include "video/video_state.h"

// Where the program keeps what it counts (RESULTS in tests/data/os9/module.inc).
constexpr uint32_t kMachineResults = 0x13F000;
constexpr uint8_t kStreamFileNumber = 1;
constexpr int kStreamSectors = 11;

// Everything a save state must bring back, as plain bytes per part.
struct MachineImage {
    std::vector<uint8_t> memory;
    std::vector<uint8_t> cpu;
    std::vector<uint8_t> kernel;
    std::vector<uint8_t> cdfm;
    std::vector<uint8_t> audio;
    std::vector<uint8_t> video;
    std::vector<uint8_t> sprites;
};

template <typename T>
void image_append(std::vector<uint8_t>& bytes, const T& value) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
}

// An output field by field: the block has room between some of them.
inline void image_append_output(std::vector<uint8_t>& bytes, const SoundMapPlayState& out) {
    image_append(bytes, out.active);
    image_append(bytes, out.map_id);
    image_append(bytes, out.status_block);
    image_append(bytes, out.process);
    image_append(bytes, out.buffer);
    image_append(bytes, out.group_count);
    image_append(bytes, out.coding);
    image_append(bytes, out.step);
    image_append(bytes, out.next_group);
    image_append(bytes, out.end_group);
    image_append(bytes, out.loop_start);
    image_append(bytes, out.loop_end);
    image_append(bytes, out.loops_left);
    image_append(bytes, out.samples_in_group);
    image_append(bytes, out.index);
    image_append(bytes, out.left);
    image_append(bytes, out.right);
    image_append(bytes, out.previous);
    image_append(bytes, out.next);
    image_append(bytes, out.phase);
    image_append(bytes, out.last_switch_time);
}

inline MachineImage capture_machine(bool with_memory = true) {
    MachineImage image;
    if (with_memory) image.memory.assign(emulated_memory, emulated_memory + kMemorySize);
    image_append(image.cpu, cpu);
    std::vector<uint8_t>& k = image.kernel;
    image_append(k, proc_state.table);
    image_append(k, proc_state.last_switch_time);
    image_append(k, proc_state.round_robin_start);
    image_append(k, proc_state.next_pid);
    image_append(k, proc_state.current);
    image_append(k, clock_state.next_field_time);
    image_append(k, clock_state.next_cd_tick);
    image_append(k, clock_state.field_period);
    image_append(k, clock_state.cd_sector_period);
    image_append(k, clock_state.fields_elapsed);
    image_append(k, alarm_state.table);
    image_append(k, alarm_state.next_alarm_id);
    image_append(k, event_state.table);
    image_append(k, event_state.wait_sequence);
    image_append(k, event_state.line_event_index);
    image_append(k, path_state.table);
    image_append(k, module_state.directory);
    image_append(k, module_state.count);
    image_append(k, native_call_state.drvsub_module);
    image_append(k, mem_pool_state.high_water);
    image_append(k, mem_pool_state.free_count);
    for (uint32_t i = 0; i < mem_pool_state.free_count; i++) image_append(k, mem_pool_state.free_list[i]);
    for (const OpenFileSlot& slot : cdfm_state.slots) image_append(image.cdfm, slot);
    image_append(image.cdfm, cdfm_state.play);
    std::vector<uint8_t>& a = image.audio;
    const AudioState& s = audio_state;
    image_append(a, s.maps);
    image_append_output(a, s.current);
    image_append_output(a, s.queued);
    image_append(a, s.map_history);
    image_append(a, s.mixer_clock);
    image_append(a, s.attenuation);
    image_append(a, s.disc_phase);
    image_append(a, s.disc_last);
    image_append(a, s.disc_history);
    image_append(a, s.ring_read);
    image_append(a, s.ring_write);
    image_append(a, s.ring);
    image_append(a, s.block_count);
    a.insert(a.end(), reinterpret_cast<const uint8_t*>(s.block), reinterpret_cast<const uint8_t*>(s.block + s.block_count));
    std::vector<uint8_t>& v = image.video;
    for (const FctEntry& fct : video_state.fct) {
        image_append(v, fct.in_use);
        image_append(v, fct.plane);
        image_append(v, fct.length);
        image_append(v, fct.flag);
        image_append(v, fct.linked_lct);
        image_append(v, fct.linked_line);
        if (fct.in_use) for (uint32_t word : fct.instructions) image_append(v, word);
    }
    for (const LctEntry& lct : video_state.lct) {
        image_append(v, lct.in_use);
        image_append(v, lct.plane);
        image_append(v, lct.lines);
        image_append(v, lct.full_resolution);
        if (lct.in_use) for (uint32_t word : lct.cells) image_append(v, word);
    }
    image_append(v, video_state.active_fct);
    image_append(v, video_state.line_signal);
    image_append(v, video_state.registers);
    image_append(v, cursor_state);
    image_append(v, video_state.field_count);
    image_append(v, pointer_state);
    image_append(image.sprites, sprite_tracker);
    return image;
}

// "" when everything but the memory is the same, else the first part that differs.
inline std::string tables_difference(const MachineImage& a, const MachineImage& b) {
    if (a.cpu != b.cpu) return "cpu";
    if (a.kernel != b.kernel) return "kernel";
    if (a.cdfm != b.cdfm) return "cd file manager";
    if (a.audio != b.audio) return "audio";
    if (a.video != b.video) return "video";
    if (a.sprites != b.sprites) return "sprite tracker";
    return "";
}

// Where two blocks of emulated memory first differ, as text.
inline std::string memory_difference(const uint8_t* a, const uint8_t* b) {
    if (std::memcmp(a, b, kMemorySize) == 0) return "";
    size_t i = 0;
    while (a[i] == b[i]) i++;
    char text[64];
    std::snprintf(text, sizeof text, "memory at %06zx", i);
    return text;
}

// "" when both are the same, else the first part that differs.
inline std::string machine_difference(const MachineImage& a, const MachineImage& b) {
    const std::string tables = tables_difference(a, b);
    if (!tables.empty()) return tables;
    if (a.memory.size() != b.memory.size()) return "memory captured in one only";
    return a.memory.empty() ? "" : memory_difference(a.memory.data(), b.memory.data());
}

// The same for the machine as it is now against an image with its memory,
// compared in place: a copy of 16 MB per comparison would dominate the tests
// that compare often.
inline std::string machine_difference_now(const MachineImage& expected) {
    const std::string tables = tables_difference(capture_machine(false), expected);
    return tables.empty() ? memory_difference(emulated_memory, expected.memory.data()) : tables;
}

// A 64-bit digest of a block of bytes, 8 at a time.
inline uint64_t bytes_digest(const void* bytes, size_t size) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, static_cast<const uint8_t*>(bytes) + i, sizeof word);
        hash = (hash ^ word) * 1099511628211ull;
    }
    return hash;
}
inline uint64_t memory_digest() { return bytes_digest(emulated_memory, kMemorySize); }
inline uint64_t frame_digest() {
    return bytes_digest(video_frame_buffer, sizeof(uint32_t) * kFrameWidth * kFrameHeight);
}

struct SnapshotMachineTest : IoTest {
    SnapshotMachineTest() {
        std::vector<TestSector> sectors;
        for (int i = 0; i < kStreamSectors; i++) {
            TestSector s;
            s.file_number = kStreamFileNumber;
            s.submode = kSubData | (i == kStreamSectors - 1 ? kSubEndOfFile : 0);
            s.data = test_pattern(2048, 40 + i);
            sectors.push_back(s);
        }
        disc_files.push_back(test_real_time_file("stream", sectors, kStreamFileNumber));
    }

    void SetUp() override {
        IoTest::SetUp();
        video_init();
        dispatch_build_table();
        start_program();
    }

    void start_program() {
        const std::string bytes = test_read_text(std::string(TEST_PROGRAMS_DIR) + "/snapshot_machine.bin");
        const std::vector<uint8_t> code(bytes.begin(), bytes.end());
        ASSERT_GT(code.size(), 0x100u);
        ASSERT_LE(code.size(), 0x1000u);
        uint32_t base = mem_alloc(0x1000);
        cpu_copy_to_memory(base, code.data(), static_cast<uint32_t>(code.size()));
        capture();
        ASSERT_NE(module_register_block(base, static_cast<uint32_t>(code.size())), nullptr);
        ProcessDescriptor* main = proc_alloc(0, 128);
        proc_setup_memory(main, module_find("snapmach")->address, 0, 0, 0, 3);
        captured();
    }

    // Runs the machine for `count` fields, as the main loop would between
    // the front end's services.
    void run_fields(int count) {
        capture();
        proc_run_fields(count);
        captured();
    }

    static uint32_t result(uint32_t offset) { return cpu_read32(kMachineResults + offset); }
};
