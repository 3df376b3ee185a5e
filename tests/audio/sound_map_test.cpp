// Sound maps through the audio path's status calls: creation and release,
// bad ids and unserved calls, the queue, stops, loops and the bounds that
// keep a game's counts inside the map's buffer.
#include <gtest/gtest.h>

#include "tests/audio/audio_fixture.h"

namespace {

using SoundMapTest = AudioTest;

// The blocks lie 16 bytes apart, so each out() call can be given its own block and completion
// checked for each map separately.
constexpr uint32_t kBlockA = 0x170000, kBlockB = 0x170010, kBlockC = 0x170020;

// Adds up the sizes on the free list, so two equal totals mean that as much memory is free as
// before, however it is split into blocks.
uint32_t pool_free_bytes() {
    uint32_t total = 0;
    for (uint32_t i = 0; i < mem_pool_state.free_count; i++) total += mem_pool_state.free_list[i].size;
    return total;
}

// Each map gets as many groups as its id, so every buffer size differs and a descriptor mixed up
// with another map's would show. The ids must come out in the order 1 to 31.
TEST_F(SoundMapTest, CreatesThirtyOneMapsAndReusesAFreedId) {
    for (uint32_t id = 1; id <= 31; id++) {
        ASSERT_EQ(setstat(0x3B, 0, 0x15, static_cast<int32_t>(id)), 0u);
        ASSERT_EQ(cpu.d[0], static_cast<int32_t>(id));
        // Kept before the GetStt below, which puts the descriptor's address in the same register.
        const uint32_t buffer = cpu.a[0];
        // The descriptor, not the buffer, is what GetStt answers.
        ASSERT_EQ(getstat(0x3B, 0, static_cast<int32_t>(id)), 0u);
        const uint32_t descriptor = cpu.a[0];
        EXPECT_NE(descriptor, buffer);
        EXPECT_EQ(cpu_read16(descriptor), id);
        EXPECT_EQ(cpu_read32(descriptor + 10), buffer);
        // A group takes 128 bytes, so map 3 has a size of 384.
        EXPECT_EQ(cpu_read32(descriptor + 14), id * 128);
        EXPECT_EQ(cpu_read16(descriptor + 26), id);
        EXPECT_EQ(cpu_read8(descriptor + 30), 0x15u);
        EXPECT_EQ(cpu_read32(descriptor + 2), 0u);  // the rest as the pool gave it
    }
    // All 31 ids are taken, so one more creation fails with 189.
    EXPECT_EQ(setstat(0x3B, 0, 0, 1), 189u);
    EXPECT_EQ(setstat(0x3B, 3, 5), 0u);
    EXPECT_EQ(getstat(0x3B, 0, 5), 188u);
    // Id 5 is the one free id at this point, so the new map must get it.
    EXPECT_EQ(setstat(0x3B, 0, 0, 2), 0u);
    EXPECT_EQ(cpu.d[0], 5);
}

// Drives creation into a pool shortage and checks that the failed call leaves neither memory nor
// an id taken.
TEST_F(SoundMapTest, CreationThatThePoolCannotMeetFailsWith207) {
    // Takes 1 MB blocks until none is left. The 65535 groups below need 65535 * 128 = 8388480
    // bytes and cannot fit, while smaller pieces still can, which the last creation of one group
    // needs.
    while (mem_alloc(0x100000)) {
    }
    const uint32_t free_before = pool_free_bytes();
    capture();
    EXPECT_EQ(setstat(0x3B, 0, 0, 0xFFFF), 207u);
    captured();
    EXPECT_TRUE(logged("SM_Creat of 65535 groups: no memory")) << log;
    // D0 still holds the value the call was made with, so a caller can't mistake it for a new
    // map's id.
    EXPECT_EQ(cpu.d[0], audio) << "no id in D0";
    EXPECT_EQ(pool_free_bytes(), free_before) << "the descriptor went back to the pool";
    EXPECT_EQ(create(0, 1), 1u) << "no id was taken";
}

// Compares the free total before and after, so both the descriptor and the buffer must come back.
// The map of 0 groups covers a creation without sound data, which must also be released without
// loss.
TEST_F(SoundMapTest, ReleaseReturnsBothBlocks) {
    const uint32_t free_before = pool_free_bytes();
    const uint32_t id = create(0, 40);
    const uint32_t empty = create(0, 0);
    EXPECT_LT(pool_free_bytes(), free_before);
    EXPECT_EQ(setstat(0x3B, 3, static_cast<int32_t>(id)), 0u);
    EXPECT_EQ(setstat(0x3B, 3, static_cast<int32_t>(empty)), 0u);
    EXPECT_EQ(pool_free_bytes(), free_before);
}

// One status call and its expected answer. `get` chooses between GetStt and SetStt, and an empty
// `line` means that the log is not checked.
struct CallCase {
    const char* what;
    bool get;
    uint32_t code, function;
    int32_t d3;
    uint32_t error;
    const char* line;  // logged at level 1, or ""
};

// Two kinds of refusal are told apart: an unknown function under the SetStt codes 0x3B and 0x3C is
// logged but answers 0, while the other unserved calls answer 208. Releasing an id that is free or
// out of range also answers 0, whereas playing it gives 188.
TEST_F(SoundMapTest, BadIdsAndCallsNotServed) {
    create(0, 1);  // id 1
    // The registers in the expected log line are hexadecimal: the d3 of 0x12 appears as 12.
    const CallCase cases[] = {
        {"SM_Out of id 0", false, 0x3B, 1, 0, 188, ""},
        {"SM_Out of id 32", false, 0x3B, 1, 32, 188, ""},
        {"SM_Out of a free id", false, 0x3B, 1, 7, 188, ""},
        {"SM_Out looks at the low word only", false, 0x3B, 1, 0x10002, 188, ""},
        {"SD_Loop of a free id", false, 0x3C, 2, 9, 188, ""},
        {"release of a free id", false, 0x3B, 3, 9, 0, ""},
        {"release of id 40", false, 0x3B, 3, 40, 0, ""},
        {"descriptor of a free id", true, 0x3B, 0, 3, 188, ""},
        {"SM function 9", false, 0x3B, 9, 0, 0, "SM function 9 not implemented"},
        {"SD function 1", false, 0x3C, 1, 0x12, 0, "SD function 1 not implemented (d3=12 d4=0 d5=0 d6=0)"},
        {"SetStt 0x2D", false, 0x2D, 0, 0, 208, "audio setstat 2d fn 0"},
        {"GetStt function 2", true, 0x3B, 2, 0, 208, "audio getstat 3b fn 2"},
        {"GetStt 0x3C", true, 0x3C, 2, 0, 208, "audio getstat 3c fn 2"},
    };
    for (const CallCase& c : cases) {
        capture();
        const uint32_t error = c.get ? getstat(c.code, c.function, c.d3) : setstat(c.code, c.function, c.d3);
        captured();
        EXPECT_EQ(error, c.error) << c.what;
        if (*c.line) {
            EXPECT_TRUE(logged(c.line)) << c.what << ": " << log;
        }
    }
    // None of the calls in the table may have started a map.
    EXPECT_FALSE(audio_state.current.active);
}

// The buffer is filled with 0xEE first, so that the bytes the call writes can be told from those
// it leaves. While idle it answers 190 yet still clears six bytes; the byte at +6 keeps its 0xEE.
TEST_F(SoundMapTest, PlayStatusWhileIdleAndWhilePlaying) {
    cpu_fill_memory(kBuffer, 0xEE, 8);
    EXPECT_EQ(getstat(0x3B, 1), 190u);
    EXPECT_EQ(cpu_read32(kBuffer), 0u);
    EXPECT_EQ(cpu_read16(kBuffer + 4), 0u);
    EXPECT_EQ(cpu_read8(kBuffer + 6), 0xEEu);

    const uint32_t id = create(0, 3);
    ASSERT_EQ(out(id), 0u);
    EXPECT_EQ(getstat(0x3B, 1), 0u);
    // Starting a map decodes nothing yet: the group number stays 0 until frames are mixed, while
    // the total at +2 is known at once.
    EXPECT_EQ(cpu_read16(kBuffer), 0u);
    EXPECT_EQ(cpu_read16(kBuffer + 2), 3u);
    // 300 frames at 37800 Hz take 258 samples: the second group is decoded.
    mix_to(300);
    EXPECT_EQ(getstat(0x3B, 1), 0u);
    EXPECT_EQ(cpu_read16(kBuffer), 2u);
    EXPECT_EQ(cpu_read16(kBuffer + 2), 3u);
    EXPECT_EQ(cpu_read16(kBuffer + 4), 0u);
}

// Follows three maps through one playing place and one queued place. Queueing a map cuts the
// playing map's loop short, and queueing another one completes the waiting map without playing it.
TEST_F(SoundMapTest, SecondQueuedMapReplacesTheFirstAndEndsTheLoop) {
    const uint32_t one = create(0, 1), two = create(0, 1), three = create(0, 1);
    // Loops group 0 alone, five times, so the map would go on well past its single group if
    // nothing were queued behind it.
    ASSERT_EQ(setstat(0x3C, 2, static_cast<int32_t>(one), 0, 0, 5), 0u);
    ASSERT_EQ(out(one, kBlockA, 0x21), 0u);
    EXPECT_EQ(audio_next_event_time(), INT64_MAX) << "a looping map has no end yet";
    EXPECT_EQ(cpu.deadline, INT64_MAX);
    ASSERT_EQ(out(two, kBlockB, 0x22), 0u);
    EXPECT_FALSE(completed(kBlockB));
    // Its loop now ends with the current pass: one group of 224 samples.
    EXPECT_EQ(cpu.deadline, (261 * 4000000 + 4044099) / 44100);
    ASSERT_EQ(out(three, kBlockC, 0x23), 0u);
    // Map two never played, but its block is completed and its signal 0x22 sent as soon as map
    // three takes its place, so the game isn't left waiting for it.
    EXPECT_TRUE(completed(kBlockB));
    EXPECT_EQ(cpu_read8(kBlockB), 0u) << "the status byte +0 stays as it was";
    EXPECT_FALSE(completed(kBlockA));
    EXPECT_EQ(signals_of(player), std::vector<uint32_t>{0x22});

    // Frames 0-261 interpolate map one's 224 samples; it runs out in frame
    // 262, where map three follows.
    mix_to(262);
    EXPECT_FALSE(completed(kBlockA));
    // One more frame, number 262, is the one that finds map one empty; it completes map one and
    // starts map three.
    mix_to(263);
    EXPECT_TRUE(completed(kBlockA));
    EXPECT_FALSE(completed(kBlockC));
    EXPECT_EQ(signals_of(player), (std::vector<uint32_t>{0x22, 0x21}));
    EXPECT_EQ(audio_state.current.map_id, three);
}

struct StopCase {
    const char* what;
    uint32_t code, function;
};

// All three ways to stop must finish both maps, the queued one first: signal 0x32 comes before
// 0x31.
TEST_F(SoundMapTest, StopsReportTheQueuedMapThenThePlayingOne) {
    const StopCase cases[] = {{"SM stop", 0x3B, 2}, {"SS_Abort", 0x31, 0}, {"release of the playing map", 0x3B, 3}};
    for (const StopCase& c : cases) {
        restart();
        // Signals and completion marks of the previous case are cleared, or they would count for
        // this one. The 0x40 bytes from block A cover block B too.
        player->queued_signals = 0;
        const uint32_t one = create(0, 4), two = create(0, 4);
        cpu_fill_memory(kBlockA, 0, 0x40);
        ASSERT_EQ(out(one, kBlockA, 0x31), 0u);
        ASSERT_EQ(out(two, kBlockB, 0x32), 0u);
        EXPECT_EQ(setstat(c.code, c.function, static_cast<int32_t>(one)), 0u) << c.what;
        EXPECT_TRUE(completed(kBlockA)) << c.what;
        EXPECT_TRUE(completed(kBlockB)) << c.what;
        EXPECT_EQ(signals_of(player), (std::vector<uint32_t>{0x32, 0x31})) << c.what;
        EXPECT_FALSE(audio_state.current.active) << c.what;
        EXPECT_FALSE(audio_state.queued.active) << c.what;
        EXPECT_EQ(audio_next_event_time(), INT64_MAX) << c.what;
        // Gives both ids back before the next case. After the release case id 1 is free already,
        // which a release answers with 0.
        for (uint32_t id = 1; id <= 2; id++) setstat(0x3B, 3, static_cast<int32_t>(id));
    }
}

// Starts at frame 1000 rather than 0, so an end time that leaves out the start frame would fail.
TEST_F(SoundMapTest, OneGroupEndsWhenTheFormulaSays) {
    const uint32_t id = create(0, 1);
    mix_to(1000);
    ASSERT_EQ(out(id, kBlockA), 0u);
    // n = M + trunc(224 / (37800 / 44100)) = M + 261.
    const int64_t end = ((1000 + 261) * int64_t{4000000} + 4044099) / 44100;
    EXPECT_EQ(audio_next_event_time(), end);
    EXPECT_EQ(cpu.deadline, end);
}

// A loop request for a map of 4 groups. `line` is a format string whose one %06x takes the map's
// buffer address.
struct LoopCase {
    const char* what;
    int first, last, count;
    const char* line;  // the play start's trace line for a map of 4 groups
};

// A last group past the end is cut to 3 and a negative first group is raised to 0. A count of 0, a
// last before the first, or a range wholly outside the map gives no loop, traced as -1--1 x0.
TEST_F(SoundMapTest, LoopRanges) {
    const LoopCase cases[] = {
        {"a loop", 1, 2, 3, "plays 4 groups at %06x, loop 1-2 x3"},
        {"no count", 1, 2, 0, "plays 4 groups at %06x, loop -1--1 x0"},
        {"last before first", 2, 1, 3, "plays 4 groups at %06x, loop -1--1 x0"},
        {"first past the end", 4, 5, 3, "plays 4 groups at %06x, loop -1--1 x0"},
        {"last past the end loops to the last group", 2, 9, 1, "plays 4 groups at %06x, loop 2-3 x1"},
        {"a first before the buffer starts at group 0", -3, 1, 2, "plays 4 groups at %06x, loop 0-1 x2"},
        {"first and last before the buffer: no loop", -3, -2, 2, "plays 4 groups at %06x, loop -1--1 x0"},
        {"the count is unsigned", 0, 0, 0xFFFF, "plays 4 groups at %06x, loop 0-0 x65535"},
    };
    log_state.level = 2;
    for (const LoopCase& c : cases) {
        restart();
        const uint32_t id = create(0, 4);
        char line[96];
        std::snprintf(line, sizeof line, c.line, buffer_of(id));
        capture();
        EXPECT_EQ(setstat(0x3C, 2, static_cast<int32_t>(id), c.first, c.last, c.count), 0u);
        EXPECT_EQ(out(id), 0u);
        captured();
        EXPECT_TRUE(logged("SM " + std::to_string(id) + " " + line)) << c.what << "\n" << log;
        // Releasing the map also stops it, so the next case starts with nothing playing.
        setstat(0x3B, 3, static_cast<int32_t>(id));
    }
}

// The game may move a map's buffer and change its group count and coding
// between creation and play; the counts it gives never reach past the
// map's own block, or past the end of memory for a buffer elsewhere.
TEST_F(SoundMapTest, DescriptorIsReadAtEachPlayStart) {
    // Created with 2 groups of coding 0; the writes below change the buffer, the count and the
    // coding, and the play must follow the new values.
    const uint32_t id = create(0x00, 2);
    ASSERT_EQ(getstat(0x3B, 0, static_cast<int32_t>(id)), 0u);
    const uint32_t descriptor = cpu.a[0];
    const uint32_t elsewhere = 0x180000;
    const std::vector<uint8_t> group = constant_group(100, 0);
    for (uint32_t g = 0; g < 3; g++) cpu_copy_to_memory(elsewhere + 128 * g, group.data(), 128);
    cpu_write32(descriptor + 10, elsewhere);
    cpu_write16(descriptor + 26, 3);
    cpu_write8(descriptor + 30, 0x10);  // 8-bit mono
    ASSERT_EQ(out(id), 0u);
    EXPECT_EQ(getstat(0x3B, 1), 0u);
    EXPECT_EQ(cpu_read16(kBuffer + 2), 3u);
    mix_to(20);
    // From the third frame on the interpolation runs between equal samples.
    EXPECT_EQ(audio_state.block[10].left, 100);
    EXPECT_EQ(audio_state.block[10].right, 100);
}

// A change to the descriptor and the number of groups that may then play.
struct BoundCase {
    const char* what;
    bool own_buffer;
    uint32_t buffer_offset;  // from the map's own buffer, or an address elsewhere
    uint32_t groups_asked;
    uint32_t groups_played;
};

// The map owns 4 * 128 = 512 bytes. Moved 256 bytes in, its buffer has room for 2 groups, and
// 0xFFFF00 also leaves 256 bytes, or 2 groups, before memory ends at 0x1000000.
TEST_F(SoundMapTest, GroupCountsStayInsideTheBuffer) {
    const BoundCase cases[] = {
        {"the map's own count", true, 0, 4, 4},
        {"more groups than the map holds", true, 0, 500, 4},
        {"a buffer moved inside the map", true, 256, 4, 2},
        {"a buffer at the top of memory", false, 0xFFFF00, 10, 2},
        {"a buffer elsewhere keeps its count", false, 0x300000, 10, 10},
    };
    for (const BoundCase& c : cases) {
        restart();
        const uint32_t id = create(0, 4);
        ASSERT_EQ(getstat(0x3B, 0, static_cast<int32_t>(id)), 0u);
        const uint32_t descriptor = cpu.a[0];
        const uint32_t buffer = c.own_buffer ? cpu_read32(descriptor + 10) + c.buffer_offset : c.buffer_offset;
        cpu_write32(descriptor + 10, buffer);
        cpu_write16(descriptor + 26, c.groups_asked);
        capture();
        ASSERT_EQ(out(id), 0u);
        captured();
        EXPECT_EQ(getstat(0x3B, 1), 0u);
        EXPECT_EQ(cpu_read16(kBuffer + 2), c.groups_played) << c.what;
        // The message must appear exactly when the count was cut, so a count that fits must not
        // log it.
        EXPECT_EQ(logged("groups do not fit its buffer"), c.groups_asked != c.groups_played) << c.what << ": " << log;
        setstat(0x3B, 3, static_cast<int32_t>(id));
    }
}

}  // namespace
