// Save states of a running machine: what runs after a load is exactly what
// ran after the save, and a damaged or foreign snapshot is refused without
// changing anything.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>

#include "disc/disc_builder.h"
#include "frontend/field_pacing.h"
#include "frontend/field_services.h"
#include "frontend/options.h"
#include "frontend/snapshot.h"
#include "tests/frontend/snapshot_fixture.h"

namespace {

// The tests that need a busy machine save after 25 fields. In the 37 fields that follow, the
// counters the first test names must rise and more than 10 different pictures must appear, so a
// shorter run could fail without any fault in the snapshots.
constexpr int kFieldsBefore = 25;
constexpr int kFieldsAfter = 37;  // no whole number of plays of the stream

// What each field after the save leaves behind.
struct FieldRecord {
    // Memory and picture are kept as digests: copies of 16 MB for each of 37 fields would take
    // about 590 MB per run. A digest shows that something differs but not where.
    uint64_t memory;
    uint64_t frame;
    MachineImage tables;  // without the memory
};


// The type of value sets how many bytes are written, so callers cast or name it. A plain size_t
// put at offset 64 would take 8 bytes on a 64-bit host and run over the payload's magic at 68.
// Nothing checks the offset against the size.
template <typename T>
void put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}
// Copies the bytes because items in the file need not be aligned for their type. The caller names
// the type, and offset + sizeof(T) must lie within the file.
template <typename T>
T get(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Where the items of a snapshot file lie, from the layout of the format:
// the 68-byte header, then the payload's magic, version, memory size, CPU
// block, memory, system area, the kernel's part, the CD file manager's, the
// video device's, the audio processor's and the sprite tracker's.
struct FileLayout {
    // The parts have varying lengths, so the layout is worked out from front to back. memory_size
    // has to be declared before free_ranges: members are initialised in the order of their
    // declaration, and kernel() already uses memory_size to find the count of free ranges.
    explicit FileLayout(const std::vector<uint8_t>& file)
        : memory_size(get<uint32_t>(file, kPayload + 8)), free_ranges(get<uint32_t>(file, kernel() + 31932)) {
        // The tables in use carry their words after their records.
        size_t at = video();
        // An FCT record has 32 bytes, followed by its instructions if its first word, the in-use
        // flag, is set. With a length of 100 the next record starts 32 + 400 = 432 bytes on; an
        // unused one takes 32 bytes whatever its length says.
        for (int id = 0; id < 32; id++) {
            fct_at[id] = at;
            at += 32 + (get<uint32_t>(file, at) ? 4 * size_t{get<uint32_t>(file, at + 8)} : 0);
        }
        // The same walk for the LCTs, with 24 bytes per record and 32 bytes for each line: an LCT
        // of 10 lines takes 24 + 320 = 344 bytes.
        for (int id = 0; id < 64; id++) {
            lct_at[id] = at;
            at += 24 + (get<uint32_t>(file, at) ? 32 * size_t{get<uint32_t>(file, at + 8)} : 0);
        }
        // Has to be set before block_frames is read, since audio() is counted from here through
        // registers(), cursor() and pointer().
        video_tail = at;
        block_frames = get<uint32_t>(file, audio() + 708944);
    }
    static constexpr size_t kPayload = 68;
    uint32_t memory_size;
    uint32_t free_ranges;
    size_t fct_at[32], lct_at[64];
    size_t video_tail;  // the active FCTs, line signal, reserved word, registers, cursor, pointer
    uint32_t block_frames = 0;
    size_t cpu() const { return kPayload + 12; }
    // 116 is the payload's 12 bytes of magic, version and memory size plus 104 bytes of CPU block.
    // The emulated memory and the system area of 0x20000 bytes follow.
    size_t kernel() const { return kPayload + 116 + memory_size + 0x20000; }
    size_t process(int i) const { return kernel() + 1744 * i; }
    size_t alarm(int i) const { return kernel() + 13968 + 40 * i; }
    size_t event(int i) const { return kernel() + 14612 + 52 * i; }
    // The offsets of the kernel's tables follow from their record sizes. 32 paths of 444 bytes
    // take 14208, and 16300 + 14208 = 30508 is where the modules start. Their 32 records of 44
    // bytes end at 31916, where the module count lies.
    size_t path(int i) const { return kernel() + 16300 + 444 * i; }
    size_t module(int i) const { return kernel() + 30508 + 44 * i; }
    size_t free_range(int i) const { return kernel() + 31936 + 8 * i; }
    // The index one past the last free range is the end of the kernel's part. With 2 ranges that
    // is kernel() + 31936 + 16.
    size_t cdfm() const { return free_range(static_cast<int>(free_ranges)); }
    size_t video() const { return cdfm() + 216; }
    size_t registers() const { return video_tail + 24; }
    size_t cursor() const { return registers() + 1156; }
    size_t pointer() const { return cursor() + 116; }
    size_t audio() const { return pointer() + 24; }
    // 0 is the playing output and 1 the queued one. The 1280 bytes before them are 32 sound maps
    // of 40 bytes each.
    size_t output(int queued) const { return audio() + 1280 + 992 * queued; }
    // The audio part ends with a block of block_frames entries of 4 bytes, so the sprite tracker's
    // place moves with the sound pending at the save.
    size_t sprites() const { return audio() + 708948 + 4 * block_frames; }
    size_t end() const { return sprites() + 14632; }
};

// Adds what is needed to compare two runs: run_recording notes the state after each field and
// records the sound, and expect_same_run holds two such lists against each other.
struct SnapshotTest : SnapshotMachineTest {
    // Runs the fields one by one, keeping what each left behind and the
    // sound handed to the host in a recording.
    std::vector<FieldRecord> run_recording(int fields, const std::string& recording) {
        // EXPECT instead of ASSERT, because googletest's ASSERT macros return without a value and
        // so do not compile in a function that returns one.
        EXPECT_TRUE(wave_capture_open(test_path(saves, recording)));
        std::vector<FieldRecord> records;
        for (int i = 0; i < fields; i++) {
            run_fields(1);
            MachineImage image = capture_machine(false);
            records.push_back({memory_digest(), frame_digest(), std::move(image)});
        }
        wave_capture_close();
        return records;
    }

    static void expect_same_run(const std::vector<FieldRecord>& first, const std::vector<FieldRecord>& again) {
        ASSERT_EQ(first.size(), again.size());
        // The first field that differs ends the comparison, as later fields would mostly repeat
        // its difference. The tables are compared before the digests because they can name the
        // part that went wrong. An ASSERT here leaves this helper but not the test that called it.
        for (size_t i = 0; i < first.size(); i++) {
            SCOPED_TRACE("field " + std::to_string(i + 1) + " after the save");
            ASSERT_EQ(machine_difference(first[i].tables, again[i].tables), "");
            ASSERT_EQ(first[i].memory, again[i].memory);
            ASSERT_EQ(first[i].frame, again[i].frame);
        }
    }
};

// One moment is saved twice, into memory and into a file. The fields that follow are the
// reference, and after each of the two loads the same number of fields must leave the same tables,
// memory, pictures and sound.
TEST_F(SnapshotTest, FieldsAfterALoadRepeatThoseAfterTheSaveThroughMemoryAndFiles) {
    run_fields(kFieldsBefore);
    SnapshotStream stream{};
    snapshot_save_memory(stream);
    const std::string path = test_path(saves, "state.snap");
    ASSERT_EQ(snapshot_save_file(path), kSnapshotOk);
    // Taken with the memory, which machine_difference_now compares in place after each load.
    const MachineImage at_save = capture_machine();
    const char* counted[] = {"full lists", "ends of play", "alarms", "child's signals", "", "child's turns",
                             "ends of the sound"};
    // Name i belongs to the word at 0x18 + 4 * i of the program's results, so "child's turns" (i =
    // 5) is the word at 0x2c.
    uint32_t counts_at_save[7];
    for (int i = 0; i < 7; i++) counts_at_save[i] = result(0x18 + 4 * i);
    const uint32_t line_signals = result(0x4c), display_changes = result(0x50);

    const std::vector<FieldRecord> first = run_recording(kFieldsAfter, "first.wav");
    // Lists filled, plays ended and started again, the alarm and the child
    // signalled, the sound ended and started again: each part of the machine
    // moved on after the save.
    for (int i = 0; i < 7; i++) {
        if (*counted[i]) {
            EXPECT_GT(result(0x18 + 4 * i), counts_at_save[i]) << counted[i];
        }
    }
    EXPECT_GT(result(0x4c), line_signals) << "line signals";
    EXPECT_GT(result(0x50), display_changes) << "changes of the display";
    std::set<uint64_t> frames;
    for (const FieldRecord& record : first) frames.insert(record.frame);
    EXPECT_GT(frames.size(), 10u) << "the picture changes from field to field";
    EXPECT_NE(std::count(video_frame_buffer, video_frame_buffer + kFrameWidth * kFrameHeight, 0xFFFF0000u), 0)
        << "colour 0 of the picture is shown";

    ASSERT_EQ(snapshot_restore_memory(stream), 0);
    // Checked before any field runs, so that an item the load did not bring back is reported
    // itself and not through what it causes later.
    EXPECT_EQ(machine_difference_now(at_save), "") << "from memory";
    expect_same_run(first, run_recording(kFieldsAfter, "from-memory.wav"));

    // The run before this has moved the machine 37 fields on, so the file has a state to undo,
    // just as the memory snapshot had.
    ASSERT_EQ(snapshot_load_file(path), kSnapshotOk);
    EXPECT_EQ(machine_difference_now(at_save), "") << "from the file";
    expect_same_run(first, run_recording(kFieldsAfter, "from-file.wav"));
    snapshot_stream_free(stream);

    // The sound of the fields after the save, as the host heard it.
    const std::vector<uint8_t> heard = test_read_bytes(test_path(saves, "first.wav"));
    // 44 bytes are the header of the WAV file, and a sound frame takes 4 bytes. 37 fields of at
    // least 800 frames make 118400 bytes, a lower bound that shows the recording did not stop
    // early.
    EXPECT_GT(heard.size(), 44u + kFieldsAfter * 800u * 4u);
    EXPECT_NE(std::count(heard.begin() + 44, heard.end(), 0), static_cast<long>(heard.size() - 44)) << "not silent";
    EXPECT_TRUE(test_read_bytes(test_path(saves, "from-memory.wav")) == heard) << "the sound after the load from memory";
    EXPECT_TRUE(test_read_bytes(test_path(saves, "from-file.wav")) == heard) << "the sound after the load from the file";
}

// Patches single items of a good file and loads the result. A refused load must leave the whole
// machine as it was, so the checks have to be finished before anything is taken over.
TEST_F(SnapshotTest, DamagedOrForeignSnapshotsAreRefusedAndChangeNothing) {
    run_fields(kFieldsBefore);
    const std::string good = test_path(saves, "good.snap");
    ASSERT_EQ(snapshot_save_file(good), kSnapshotOk);
    // Without its trailer, as files were written before it: what the header
    // and the payload's own checks refuse (the trailer's checksum would
    // refuse every one of these cases first).
    std::vector<uint8_t> file = test_read_bytes(good);
    ASSERT_GT(file.size(), kSnapshotTrailerSize);
    file.resize(file.size() - kSnapshotTrailerSize);
    test_write_bytes(good, file);
    const FileLayout at(file);
    // Ties FileLayout to the real format. If a part grew or moved, the patches below would hit
    // other items and could be refused for the wrong reason, so the test stops here instead.
    ASSERT_EQ(at.end(), file.size()) << "the payload holds exactly the parts laid out";
    // The case of the overlapping ranges needs two of them: it gives range 1 the start of range 0.
    ASSERT_GE(at.free_ranges, 2u) << "the program left a hole in the pool";
    ASSERT_EQ(get<uint32_t>(file, at.output(0)), 1u) << "a sound plays";
    // The program leaves the ids of its two tables in its results, so the cases can patch tables
    // that are in use and carry words.
    const int fct = static_cast<int>(result(0x40)), lct = static_cast<int>(result(0x44));
    ASSERT_EQ(get<uint32_t>(file, at.fct_at[fct]), 1u) << "the program's FCT";
    ASSERT_EQ(get<uint32_t>(file, at.lct_at[lct]), 1u) << "the program's LCT";
    run_fields(3);  // the machine moves on, so a load would show
    const MachineImage before = capture_machine();

    // The limits on times are tested relative to the saved clock. The mixer cases turn it into
    // sound frames with clock * 44100 / 4000000, so the 80000 units of one field are 882 frames. A
    // mixer 1 frame ahead or 44101 behind is refused.
    const int64_t clock = get<int64_t>(file, at.cpu() + 80);
    const int64_t next_field = get<int64_t>(file, at.kernel() + 16284);
    const int64_t alarm_period = get<int64_t>(file, at.alarm(0) + 32);
    ASSERT_EQ(get<uint32_t>(file, at.alarm(0)), 1u) << "the program's cyclic alarm";
    // The overdue case sets the alarm to clock - 64 * alarm_period, which lies in the past only
    // for a period above 0.
    ASSERT_GT(alarm_period, 0);
    const int stream_path = static_cast<int>(result(0x00));
    ASSERT_EQ(get<uint32_t>(file, at.path(stream_path)), uint32_t{kPathDiscFile});
    // One free range for every 32 bytes of the pool is the limit: 0xDC0000 / 32 = 450560. The case
    // below asks for one more.
    const uint32_t max_free_ranges = (0xF00000 - 0x140000) / 32;
    using Patch = std::function<void(std::vector<uint8_t>&)>;
    // The makers of patches return a function that runs later, in the loop over the cases. It
    // captures by value because the maker's parameters are gone by then.
    auto word = [](size_t offset, uint32_t value) -> Patch {
        return [=](std::vector<uint8_t>& f) { put(f, offset, value); };
    };
    // The parameter is int64_t so that put writes all 8 bytes; the int results of small values
    // such as -1 are widened on the way in.
    auto long_word = [](size_t offset, int64_t value) -> Patch {
        return [=](std::vector<uint8_t>& f) { put(f, offset, value); };
    };
    auto fill = [](size_t offset, size_t length, char c) -> Patch {
        return [=](std::vector<uint8_t>& f) { std::memset(f.data() + offset, c, length); };
    };
    auto real = [](size_t offset, double value) -> Patch {
        return [=](std::vector<uint8_t>& f) { put(f, offset, value); };
    };
    auto title = [](const std::string& text) -> Patch {
        return [=](std::vector<uint8_t>& f) {
            // The title field has 48 bytes and ends where the payload size starts, at 64. text
            // must not be longer: "Marrowdeep" and 38 x fill it exactly and leave no room for a
            // NUL, while bytes after a NUL do not matter.
            std::memset(f.data() + 16, 0, 48);
            std::memcpy(f.data() + 16, text.data(), text.size());
        };
    };
    // Many cases go just past a limit, such as a weight of 64 where 63 is the highest. The three
    // that expect kSnapshotOk mark the other side: bytes that carry no meaning, or a state that
    // can really occur, must not be refused.
    const struct {
        const char* fault;
        Patch patch;
        int result;
    } cases[] = {
        // The header.
        {"short header", [](std::vector<uint8_t>& f) { f.resize(67); }, kSnapshotRefused},
        {"wrong magic", fill(0, 1, 'X'), kSnapshotRefused},
        {"another program's title", title("Other game"), kSnapshotRefused},
        {"title without its NUL", title("Marrowdeep" + std::string(38, 'x')), kSnapshotRefused},
        {"title, NUL and other bytes", title(std::string("Marrowdeep\0junk", 15)), kSnapshotOk},
        {"payload one byte short", word(64, static_cast<uint32_t>(file.size() - 68 + 1)), kSnapshotRefused},
        {"payload size far past the file", word(64, 0xFFFFFFFFu), kSnapshotRefused},
        {"payload cut inside the CD file manager's part",
         [&](std::vector<uint8_t>& f) {
             f.resize(at.cdfm() + 100);
             // The size in the header is set to match the cut file. Otherwise the wrong length
             // would be reason enough to refuse it, and the missing bytes of this part would not
             // be what is tested.
             put(f, 64, static_cast<uint32_t>(f.size() - 68));
         },
         kSnapshotRefused},
        // The payload's own header and the CPU block.
        {"payload magic", fill(68, 1, 'X'), kSnapshotRefused},
        {"payload version 3", word(68 + 4, 3), kSnapshotRefused},
        {"memory size above the system area", word(68 + 8, 0xF00001), kSnapshotRefused},
        {"condition flag that is not a bit", fill(at.cpu() + 70, 1, 2), kSnapshotRefused},
        {"slice-expired flag", word(at.cpu() + 96, 2), kSnapshotRefused},
        {"negative clock", long_word(at.cpu() + 80, -1), kSnapshotRefused},
        {"deadline past the next field", long_word(at.cpu() + 88, next_field + 1), kSnapshotRefused},
        // The kernel's part.
        {"process in-use flag", word(at.process(0), 2), kSnapshotRefused},
        {"process state", word(at.process(0) + 20, 6), kSnapshotRefused},
        {"saved condition flag", fill(at.process(0) + 24 + 70, 1, 3), kSnapshotRefused},
        {"queued signals past the queue", word(at.process(0) + 444, 65), kSnapshotRefused},
        {"signal contexts past the table", word(at.process(0) + 1612, 17), kSnapshotRefused},
        {"process inside a nested call", word(at.process(0) + 184, 1), kSnapshotRefused},
        {"event wait on no event",
         [&](std::vector<uint8_t>& f) {
             // The first word makes the process wait on an event and the second names it. The
             // event table ends at 31, so 32 is the first index past it.
             put<uint32_t>(f, at.process(0) + 144, 1);
             put<uint32_t>(f, at.process(0) + 148, 32);
         },
         kSnapshotRefused},
        {"fields pending past any slice", word(at.kernel() + 13960, 65), kSnapshotRefused},
        {"negative fields pending", word(at.kernel() + 13960, 0xFFFFFFFFu), kSnapshotRefused},
        {"round-robin start past the table", word(at.kernel() + 13964, 9), kSnapshotRefused},
        {"alarm in-use flag", word(at.alarm(0), 2), kSnapshotRefused},
        {"alarm with a negative period", long_word(at.alarm(0) + 32, -1), kSnapshotRefused},
        {"cyclic alarm 64 periods overdue", long_word(at.alarm(0) + 24, clock - 64 * alarm_period),
         kSnapshotRefused},
        {"event in-use flag", word(at.event(0), 2), kSnapshotRefused},
        {"event name without its end", fill(at.event(0) + 8, 32, 'x'), kSnapshotRefused},
        {"line event past the table", word(at.kernel() + 16280, 32), kSnapshotRefused},
        {"next field 64 fields behind", long_word(at.kernel() + 16284, clock - 64 * 80000), kSnapshotRefused},
        {"next field more than a field ahead", long_word(at.kernel() + 16284, clock + 80001), kSnapshotRefused},
        {"next sector 64 periods behind", long_word(at.kernel() + 16292, clock - 64 * 53333), kSnapshotRefused},
        {"path type past the device types", word(at.path(0), 16), kSnapshotRefused},
        {"disc-file path of no open file", word(at.path(stream_path) + 4, 16), kSnapshotRefused},
        {"negative disc-file slot", word(at.path(stream_path) + 4, 0xFFFFFFFFu), kSnapshotRefused},
        {"host-file flag", word(at.path(0) + 8, 2), kSnapshotRefused},
        {"path name without its end", fill(at.path(0) + 316, 128, 'x'), kSnapshotRefused},
        {"module name without its end", fill(at.module(0), 32, 'x'), kSnapshotRefused},
        {"module past the end of memory", word(at.module(0) + 32, 0x1000000), kSnapshotRefused},
        {"module running past the end of memory", word(at.module(0) + 36, 0xFFFFFFF0u), kSnapshotRefused},
        {"module count past the directory", word(at.kernel() + 31916, 33), kSnapshotRefused},
        {"driver module past memory", word(at.kernel() + 31920, 0x1000000), kSnapshotRefused},
        {"high-water mark past the pool", word(at.kernel() + 31928, 0xF00010), kSnapshotRefused},
        {"more free ranges than the pool holds", word(at.kernel() + 31932, max_free_ranges + 1), kSnapshotRefused},
        {"more free ranges than the payload holds", word(at.kernel() + 31932, 1000), kSnapshotRefused},
        {"free range outside the pool", word(at.free_range(0), 0xF00000), kSnapshotRefused},
        {"free ranges overlapping",
         [&](std::vector<uint8_t>& f) { put(f, at.free_range(1), get<uint32_t>(f, at.free_range(0))); },
         kSnapshotRefused},
        {"free range not in whole granules",
         [&](std::vector<uint8_t>& f) { put(f, at.free_range(0) + 4, get<uint32_t>(f, at.free_range(0) + 4) + 8); },
         kSnapshotRefused},
        {"empty free range", word(at.free_range(0) + 4, 0), kSnapshotRefused},
        // The CD file manager's part.
        {"open-file in-use flag", word(at.cdfm(), 2), kSnapshotRefused},
        {"open file of no disc file", word(at.cdfm() + 8, static_cast<uint32_t>(disc_file_count())),
         kSnapshotRefused},
        {"open file below the table", word(at.cdfm() + 8, 0xFFFFFFFEu), kSnapshotRefused},
        {"play flag", word(at.cdfm() + 192, 2), kSnapshotRefused},
        {"play of no open file",
         [&](std::vector<uint8_t>& f) {
             // Sets the play going and names open file 16, one past the last of the 16 slots.
             put<uint32_t>(f, at.cdfm() + 192, 1);
             put<uint32_t>(f, at.cdfm() + 196, 16);
         },
         kSnapshotRefused},
        // The video device's part.
        {"FCT in-use flag", word(at.fct_at[fct], 2), kSnapshotRefused},
        {"negative FCT length", word(at.fct_at[fct] + 8, 0xFFFFFFFFu), kSnapshotRefused},
        {"FCT longer than a table can be", word(at.fct_at[fct] + 8, 0x8000), kSnapshotRefused},
        {"FCT longer than the payload", word(at.fct_at[fct] + 8, 0x7FFF), kSnapshotRefused},
        {"LCT in-use flag", word(at.lct_at[lct], 2), kSnapshotRefused},
        {"LCT with more lines than a table can have", word(at.lct_at[lct] + 8, 0x8000), kSnapshotRefused},
        {"LCT longer than the payload", word(at.lct_at[lct] + 8, 0x7FFF), kSnapshotRefused},
        {"unused LCT entry with lines", word(at.lct_at[63] + 8, 0x7FFF), kSnapshotOk},
        {"CLUT bank past the four", word(at.registers() + 1072 + 36, 4), kSnapshotRefused},
        {"weight past 63", word(at.registers() + 1072 + 12, 64), kSnapshotRefused},
        {"mosaic factor past a byte", word(at.registers() + 1112 + 16, 256), kSnapshotRefused},
        {"backdrop past four bits", word(at.registers() + 1036, 16), kSnapshotRefused},
        {"cursor with more rows than its pattern", word(at.cursor() + 28, 33), kSnapshotRefused},
        {"cursor shown flag", word(at.cursor(), 2), kSnapshotRefused},
        {"pointer button flag", word(at.pointer() + 16, 2), kSnapshotRefused},
        // The audio processor's part.
        {"sound map in-use flag", word(at.audio(), 2), kSnapshotRefused},
        {"sound map of negative size", word(at.audio() + 40 * 1 + 24, 0xFFFFFF00u), kSnapshotRefused},
        {"playing map id past the table", word(at.output(0) + 4, 32), kSnapshotRefused},
        {"playing map id 0", word(at.output(0) + 4, 0), kSnapshotRefused},
        {"queued map id past the table",
         [&](std::vector<uint8_t>& f) {
             // Switches the queued output on and gives it map 40, where the table has 32 maps.
             put<uint32_t>(f, at.output(1), 1);
             put<uint32_t>(f, at.output(1) + 4, 40);
         },
         kSnapshotRefused},
        {"queued output names its map only",
         [&](std::vector<uint8_t>& f) {
             // A queued output may hold nothing but its flag and its map. Its step of 0 is
             // accepted while it waits, though the playing output is refused for a step of 0.5 or
             // 1e-300. The map id is copied from the playing output so that it names a real map.
             std::memset(f.data() + at.output(1), 0, 992);
             put<uint32_t>(f, at.output(1), 1);
             put<uint32_t>(f, at.output(1) + 4, get<uint32_t>(f, at.output(0) + 4));
         },
         kSnapshotOk},
        {"step that is no number", real(at.output(0) + 32, std::numeric_limits<double>::quiet_NaN()),
         kSnapshotRefused},
        {"infinite step", real(at.output(0) + 32, std::numeric_limits<double>::infinity()), kSnapshotRefused},
        {"step of no sample rate", real(at.output(0) + 32, 0.5), kSnapshotRefused},
        {"step close to 0", real(at.output(0) + 32, 1e-300), kSnapshotRefused},
        {"phase that is no number", real(at.output(0) + 976, std::numeric_limits<double>::quiet_NaN()),
         kSnapshotRefused},
        {"negative phase", real(at.output(0) + 976, -1.0), kSnapshotRefused},
        {"phase far ahead", real(at.output(0) + 976, 1e300), kSnapshotRefused},
        {"next group past the end group",
         [&](std::vector<uint8_t>& f) { put(f, at.output(0) + 40, get<int32_t>(f, at.output(0) + 44) + 1); },
         kSnapshotRefused},
        {"end group past the map", word(at.output(0) + 44, 5), kSnapshotRefused},
        {"negative next group", word(at.output(0) + 40, 0xFFFFFFFFu), kSnapshotRefused},
        {"samples in a group past 224", word(at.output(0) + 60, 225), kSnapshotRefused},
        {"sample index past the group",
         [&](std::vector<uint8_t>& f) { put(f, at.output(0) + 64, get<int32_t>(f, at.output(0) + 60) + 1); },
         kSnapshotRefused},
        {"negative loops left", word(at.output(0) + 56, 0xFFFFFFFFu), kSnapshotRefused},
        {"loop outside the map",
         [&](std::vector<uint8_t>& f) {
             // Loops must be left for the loop's bounds to count. It runs to group 9, while the
             // case above already refuses 5 as an end group for this map.
             put<int32_t>(f, at.output(0) + 56, 3);
             put<int32_t>(f, at.output(0) + 48, 2);
             put<int32_t>(f, at.output(0) + 52, 9);
         },
         kSnapshotRefused},
        {"decoder history past a sample", word(at.audio() + 3264, 40000), kSnapshotRefused},
        {"attenuation past a byte", word(at.audio() + 3288, 256), kSnapshotRefused},
        {"disc phase that is no number", real(at.audio() + 3304, std::numeric_limits<double>::quiet_NaN()),
         kSnapshotRefused},
        {"disc phase far behind", real(at.audio() + 3304, -1e9), kSnapshotRefused},
        {"disc decoder history past a sample", word(at.audio() + 3320, 0x80000000u), kSnapshotRefused},
        {"ring read index past the ring", word(at.audio() + 3336, 176400), kSnapshotRefused},
        {"negative ring write index", word(at.audio() + 3340, 0xFFFFFFFFu), kSnapshotRefused},
        {"block past 8192 frames", word(at.audio() + 708944, 8193), kSnapshotRefused},
        {"mixer ahead of the clock", long_word(at.audio() + 3280, clock * 44100 / 4000000 + 1), kSnapshotRefused},
        {"mixer a second behind the clock", long_word(at.audio() + 3280, clock * 44100 / 4000000 - 44101),
         kSnapshotRefused},
        {"payload cut inside the audio part",
         [&](std::vector<uint8_t>& f) {
             // Cuts the file inside the audio part, again with a header that agrees with the new
             // length.
             f.resize(at.audio() + 5000);
             put(f, 64, static_cast<uint32_t>(f.size() - 68));
         },
         kSnapshotRefused},
        // The sprite tracker's part.
        {"sprite items past the table", word(at.sprites() + 12288, 513), kSnapshotRefused},
        {"sprites past an update", word(at.sprites() + 12292 + 28, 97), kSnapshotRefused},
        {"update of a third plane", word(at.sprites() + 12292 + 8, 2), kSnapshotRefused},
        {"update buffer ending before it starts", word(at.sprites() + 12292 + 12, 0x200000), kSnapshotRefused},
        {"sprite item of no kind", word(at.sprites() + 4, 2), kSnapshotRefused},
        {"payload one byte short of the sprite tracker",
         [&](std::vector<uint8_t>& f) {
             f.resize(f.size() - 1);
             put(f, 64, static_cast<uint32_t>(f.size() - 68));
         },
         kSnapshotRefused},
    };
    const std::string path = test_path(saves, "case.snap");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case patches a fresh copy, so faults do not add up from one case to the next.
        std::vector<uint8_t> damaged = file;
        c.patch(damaged);
        test_write_bytes(path, damaged);
        capture();
        EXPECT_EQ(snapshot_load_file(path), c.result);
        captured();
        // An accepted file has replaced the machine. Loading the good one and running the same 3
        // fields leads back to the state in before, which works because fields after a load repeat
        // exactly.
        if (c.result == kSnapshotOk) {
            // Back to where the other cases start from.
            ASSERT_EQ(snapshot_load_file(good), kSnapshotOk);
            run_fields(3);
        }
        EXPECT_EQ(machine_difference_now(before), "");
    }
    // A file that is not there gives kSnapshotUnavailable, a result of its own: nothing was read
    // that could be refused.
    EXPECT_EQ(snapshot_load_file(test_path(saves, "missing.snap")), kSnapshotUnavailable);
    EXPECT_EQ(machine_difference_now(before), "");
}

// The trailer: every single-bit flip anywhere in the file is refused as
// damage (or, in the header's magic and title, as no snapshot of this game),
// and a snapshot saved with another disc's program module is refused as
// such; the machine never changes. A file without a trailer still loads.
TEST_F(SnapshotTest, TrailerRefusesDamageAndAnotherDiscsSnapshot) {
    // The program module is global state. The destructor clears it also when an ASSERT returns
    // from the middle of the test, so later tests do not save or load with this one's module.
    struct ModuleGuard {
        ~ModuleGuard() { snapshot_set_program_module(nullptr, 0); }
    } module_guard;
    const std::vector<uint8_t> this_disc(4000, 0x4e), other_disc = [] {
        std::vector<uint8_t> module(4000, 0x4e);
        // Both modules have 4000 bytes and differ in this one, so the discs have to be told apart
        // by the module's content; its length would not do.
        module[1234] = 0x71;
        return module;
    }();
    snapshot_set_program_module(this_disc.data(), static_cast<uint32_t>(this_disc.size()));
    run_fields(kFieldsBefore);
    const std::string good = test_path(saves, "good.snap");
    ASSERT_EQ(snapshot_save_file(good), kSnapshotOk);
    const std::vector<uint8_t> file = test_read_bytes(good);
    ASSERT_EQ(file.size(), kSnapshotHeaderSize + get<uint32_t>(file, 64) + kSnapshotTrailerSize);
    run_fields(3);
    const MachineImage before = capture_machine();

    const std::string path = test_path(saves, "case.snap");
    // Loads the given bytes, expects a refusal that leaves the machine unchanged, and returns the
    // reason so that the caller can check its text.
    auto refused = [&](const std::vector<uint8_t>& bytes) {
        test_write_bytes(path, bytes);
        std::string why;
        capture();
        const int result = snapshot_load_file(path, &why);
        captured();
        EXPECT_EQ(result, kSnapshotRefused);
        EXPECT_EQ(machine_difference_now(before), "");
        return why;
    };

    // 120 flips spread over the file from its first bit to its last, and
    // every byte of the header's payload size and of the trailer.
    std::vector<size_t> offsets;
    // Multiplying before dividing spreads the offsets over the whole file: i = 0 gives the first
    // byte and i = 119 gives size - 1, the last.
    for (size_t i = 0; i < 120; i++) offsets.push_back(i * (file.size() - 1) / 119);
    for (size_t i = 64; i < 68; i++) offsets.push_back(i);
    for (size_t i = file.size() - kSnapshotTrailerSize; i < file.size(); i++) offsets.push_back(i);
    for (size_t n = 0; n < offsets.size(); n++) {
        const size_t offset = offsets[n];
        // The bit moves on with every offset, so all eight positions in a byte get their turn.
        const int bit = static_cast<int>(n % 8);
        SCOPED_TRACE("byte " + std::to_string(offset) + " bit " + std::to_string(bit));
        std::vector<uint8_t> flipped = file;
        flipped[offset] ^= static_cast<uint8_t>(1 << bit);
        const std::string why = refused(flipped);
        // The title starts at 16, and its 10 letters and the NUL end at 26. A flip below 27 may
        // therefore make the file look like another program's; from 27 on the reason has to be
        // damage, also in the unused rest of the title field.
        EXPECT_TRUE(why.rfind("damaged: ", 0) == 0 || (offset < 27 && why == "not a snapshot of this game")) << why;
    }
    // Bytes after the payload that are no trailer: one too many, or a
    // trailer cut short.
    std::vector<uint8_t> longer = file;
    longer.push_back(0);
    EXPECT_EQ(refused(longer), "damaged: its length does not match its header");
    // After the payload a file holds either a whole trailer or nothing. A trailer one byte short
    // must not pass for a file without one.
    EXPECT_EQ(refused(std::vector<uint8_t>(file.begin(), file.end() - 1)), "damaged: its length does not match its header");

    // Saved from another disc's program module: refused by that name, though
    // nothing in it is damaged.
    snapshot_set_program_module(other_disc.data(), static_cast<uint32_t>(other_disc.size()));
    EXPECT_EQ(refused(file), "saved from another disc: its program module is not this disc's");
    // Without its trailer the file names no module and loads.
    ASSERT_EQ(snapshot_load_file(good), kSnapshotRefused);
    const std::vector<uint8_t> untrailed(file.begin(), file.end() - kSnapshotTrailerSize);
    test_write_bytes(path, untrailed);
    EXPECT_EQ(snapshot_load_file(path), kSnapshotOk);
    // Moves the machine away from the saved state, so that the next load has something to bring
    // back.
    run_fields(3);
    // With this disc's module again the file loads as saved.
    snapshot_set_program_module(this_disc.data(), static_cast<uint32_t>(this_disc.size()));
    EXPECT_EQ(snapshot_load_file(good), kSnapshotOk);
    run_fields(3);
    EXPECT_EQ(machine_difference_now(before), "");
}

// A save goes through a file with .tmp added to its name, which then takes the target's place. The
// test blocks each of the two steps and looks at what is left in the folder.
TEST_F(SnapshotTest, ASaveThatCannotBeCompletedKeepsTheEarlierFileAndLeavesNoPartialOne) {
    run_fields(5);
    const std::string path = test_path(saves, "slot.snap");
    ASSERT_EQ(snapshot_save_file(path), kSnapshotOk);
    const std::vector<uint8_t> earlier = test_read_bytes(path);
    run_fields(5);
    ASSERT_EQ(snapshot_save_file(path), kSnapshotOk) << "saving again replaces the file";
    const std::vector<uint8_t> later = test_read_bytes(path);
    // The two saves must differ, or finding the later content after the failed save would prove
    // nothing.
    EXPECT_NE(later, earlier);

    // The partial file's place is taken: nothing can be written, the file
    // saved before stays whole.
    std::filesystem::create_directory(path + ".tmp");
    // The machine runs on before the save that fails, so a file written in spite of the error
    // would not match later.
    run_fields(5);
    EXPECT_EQ(snapshot_save_file(path), kSnapshotUnavailable);
    EXPECT_EQ(test_read_bytes(path), later);
    std::filesystem::remove(path + ".tmp");

    // The target cannot be replaced: the complete new file is removed again.
    const std::string folder_target = test_path(saves, "taken");
    // A folder with something in it cannot be replaced by a file, so the save gets as far as its
    // complete .tmp file and fails at the last step.
    std::filesystem::create_directories(folder_target + "/inside");
    EXPECT_EQ(snapshot_save_file(folder_target), kSnapshotUnavailable);
    EXPECT_FALSE(std::filesystem::exists(folder_target + ".tmp"));
    EXPECT_EQ(snapshot_save_file(test_path(saves, "no-such-folder/slot.snap")), kSnapshotUnavailable);
}

// --load-state is served by front_field. The path is used once and then cleared, whether or not
// the load worked.
TEST_F(SnapshotTest, LoadStateTakesEffectAtTheFirstFieldOnly) {
    run_fields(5);
    const std::string path = test_path(saves, "given.snap");
    ASSERT_EQ(snapshot_save_file(path), kSnapshotOk);
    const MachineImage at_save = capture_machine();
    run_fields(5);
    host_state.headless = true;
    front_field_services_reset();
    present_pacing_reset();
    // The order of the cases matters: the first brings the machine to the saved state, and the
    // failing one must leave it there, so both can be compared with at_save.
    const struct {
        std::string path;
        std::string line;
    } cases[] = {
        {path, ": ok"},
        {test_path(saves, "missing.snap"), ": failed\n" + test_path(saves, "missing.snap") + ": no such file"},
    };
    for (const auto& c : cases) {
        // Giving a new path is enough for another load; the field services are not reset between
        // the cases.
        command_line.load_state_path = c.path;
        capture();
        front_field();
        // The second call must not load again. The machine still equals at_save after both, so
        // front_field itself does not run it on.
        front_field();
        EXPECT_NE(captured().find("--load-state " + c.path + c.line), std::string::npos) << log;
        EXPECT_TRUE(command_line.load_state_path.empty());
        // Searches from one character past the first message; finding no second one means the
        // option was served once.
        EXPECT_EQ(log.find("--load-state", log.find("--load-state") + 1), std::string::npos) << "loaded once";
        EXPECT_EQ(machine_difference_now(at_save), "");
    }
    // Puts the options, the headless flag and the front end's own state back, so the next test
    // does not inherit them.
    command_line = CommandLineOptions{};
    host_state.headless = false;
    front_field_services_reset();
    present_pacing_reset();
}

}  // namespace
