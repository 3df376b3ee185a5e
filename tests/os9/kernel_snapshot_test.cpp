// The kernel's part of a save state: its layout, the refusal to snapshot a
// running machine, and a load that replaces every table at once.
#include <cstring>
#include <string>

#include "os9/kernel_snapshot.h"
#include "os9/nvr.h"
#include "os9/path.h"
#include "tests/os9/io_fixture.h"

namespace {

// Size of everything ahead of the free ranges. Each range then adds 8 bytes, a start and a size,
// so the stream grows with the fragmentation of the pool.
constexpr size_t kFixedBytes = 31936;

// Copies the bytes out because an offset need not be aligned for T. There is no bounds check:
// offset plus the size of T must stay within the stream.
template <typename T>
T at(const SnapshotStream& s, size_t offset) {
    T value;
    std::memcpy(&value, s.data + offset, sizeof value);
    return value;
}

// Adds a main program with memory of its own to the booted kernel, but never makes it current
// during set-up, because a snapshot is refused while a process is.
struct KernelSnapshotTest : IoTest {
    ProcessDescriptor* main = nullptr;
    SnapshotStream stream{};

    void SetUp() override {
        IoTest::SetUp();
        make_module(kMainModuleAddress, "main", 0x80, 0x1000);
        main = proc_alloc(0, 128);
        proc_setup_memory(main, kMainModuleAddress, 0, 0, 0, 3);
    }
    void TearDown() override {
        snapshot_stream_free(stream);
        IoTest::TearDown();
    }
    // Beginning a save discards what the stream held, so a test that needs the old contents must
    // use them first.
    void save() {
        snapshot_stream_begin_save(stream);
        os9_state_transfer(stream);
    }
};

TEST_F(KernelSnapshotTest, PartAfterTheMainProgramIsLoaded) {
    save();
    ASSERT_EQ(stream.size, kFixedBytes + 8) << "the fixed items and one free range";
    EXPECT_EQ(at<uint32_t>(stream, 0), 1u) << "slot 0 in use";
    EXPECT_EQ(at<uint32_t>(stream, 4), 1u) << "pid 1";
    // A process record takes 1744 bytes, so this is the first field of the second slot.
    EXPECT_EQ(at<uint32_t>(stream, 1744), 0u) << "slot 1 free";
    EXPECT_EQ(at<uint32_t>(stream, 31924), 2u) << "next pid";
    EXPECT_EQ(at<uint32_t>(stream, 31932), 1u) << "free ranges";
    // The single range runs from the end of the main program's data to the top of the pool at
    // 0xF00000. Nothing was allocated beyond it, so the high-water mark equals its start.
    const uint32_t start = at<uint32_t>(stream, 31936), size = at<uint32_t>(stream, 31940);
    EXPECT_EQ(start, main->data_start + main->data_size) << "the pool is free after the main program's data";
    EXPECT_EQ(start + size, 0xF00000u);
    EXPECT_EQ(at<uint32_t>(stream, 31928), start) << "high-water mark";
    EXPECT_EQ(at<int32_t>(stream, 16280), event_state.line_event_index);
}

TEST_F(KernelSnapshotTest, StoragePathsTravelWithoutAHostPath) {
    const int number = path_open("/nvr/notes", 3, true);
    ASSERT_GE(number, kFirstUserPath);
    save();
    // Path records are 444 bytes each, from 16300 on; path 3, for example, would start at 16300 +
    // 1332 = 17632. Within a record the host path fills bytes 16 to 315 and the OS-9 name follows
    // at 316.
    const size_t record = 16300 + 444 * static_cast<size_t>(number);
    EXPECT_EQ(at<uint32_t>(stream, record + 8), 1u) << "it has a host file";
    for (size_t i = 16; i < 316; i++) ASSERT_EQ(stream.data[record + i], 0) << "host path byte " << i - 16;
    EXPECT_STREQ(reinterpret_cast<const char*>(stream.data + record + 316), "/nvr/notes");

    // Whatever a file holds there is never taken over.
    std::memset(stream.data + record + 16, 'x', 299);
    snapshot_stream_begin_load(stream);
    os9_state_transfer(stream);
    ASSERT_EQ(stream.error, 0);
    os9_state_commit();
    // The planted text left the last of its 300 bytes zero, so it was a well-formed string.
    // Finding the field empty means the load dropped it and did not merely fail to read it.
    for (char c : path_state.table[number].host_path) ASSERT_EQ(c, 0);
}

TEST_F(KernelSnapshotTest, ALoadReplacesEveryTableOnlyWhenCommitted) {
    save();
    // These copies are the reference for the comparison after the commit. One free range is enough
    // to keep, as the pool is not yet fragmented.
    const ProcessTableState processes = proc_state;
    const EventState events = event_state;
    const PathState paths = path_state;
    const uint32_t free_count = mem_pool_state.free_count;
    const FreeListNode first_range = mem_pool_state.free_list[0];

    // The machine moves on: a process, an event, a path, memory with a hole.
    proc_alloc(1, 100);
    event_create("later", 5, 1, 1);
    ASSERT_GE(path_open("/nvr/later", 3, true), 0);
    // The second block keeps the freed first one from merging with the rest of the pool, which
    // gives the two ranges checked below.
    const uint32_t a = mem_alloc(0x100);
    mem_alloc(0x100);
    mem_free(a, 0x100);
    ASSERT_EQ(mem_pool_state.free_count, 2u);

    snapshot_stream_begin_load(stream);
    os9_state_transfer(stream);
    ASSERT_EQ(stream.error, 0);
    // The transfer has read the whole stream by now, yet the live pool still has its hole. Loaded
    // data is held apart until os9_state_commit, so a stream with an error can be dropped without
    // harm to the running state.
    EXPECT_EQ(mem_pool_state.free_count, 2u) << "nothing changes before the commit";
    os9_state_commit();
    EXPECT_EQ(std::memcmp(proc_state.table, processes.table, sizeof processes.table), 0);
    EXPECT_EQ(proc_state.next_pid, processes.next_pid);
    EXPECT_EQ(std::memcmp(event_state.table, events.table, sizeof events.table), 0);
    EXPECT_EQ(std::memcmp(path_state.table, paths.table, sizeof paths.table), 0);
    ASSERT_EQ(mem_pool_state.free_count, free_count);
    EXPECT_EQ(mem_pool_state.free_list[0].start, first_range.start);
    EXPECT_EQ(mem_pool_state.free_list[0].size, first_range.size);
}

TEST_F(KernelSnapshotTest, RunningCodeCannotBeSnapshotted) {
    // Gives the loading pass a valid stream, so that the refusal can come from the running process
    // alone.
    save();
    const struct {
        const char* while_;
        uint32_t* counter;
        bool current;
        int modes;  // 1: saving, 2: saving and loading
    } cases[] = {
        {"a process is current", nullptr, true, 2},
        {"a system routine runs", &alarm_state.system_routine_depth, false, 1},
        {"a nested call runs", &native_call_state.nested_depth, false, 1},
    };
    // A current process must block both directions, while the two depth counters are tried for
    // saving alone. Pass 0 saves and pass 1 loads.
    for (const auto& c : cases) {
        for (int loading = 0; loading < c.modes; loading++) {
            SCOPED_TRACE(std::string(c.while_) + (loading ? ", loading" : ", saving"));
            if (c.current) proc_set_current(main);
            if (c.counter) *c.counter = 1;
            if (loading)
                snapshot_stream_begin_load(stream);
            else
                snapshot_stream_begin_save(stream);
            // The fixture's fatal handler throws, so the failure line is reached only if the
            // transfer returns normally.
            try {
                os9_state_transfer(stream);
                ADD_FAILURE() << "no fatal error";
            } catch (const FatalError& e) {
                EXPECT_STREQ(e.what(), "snapshot while a process is running");
            }
            // The blocking condition has to be undone before the save below, which would otherwise
            // be refused as well, and before the next case.
            proc_set_current(nullptr);
            if (c.counter) *c.counter = 0;
            if (!loading) save();  // the failed save emptied the stream
        }
    }
}

}  // namespace
