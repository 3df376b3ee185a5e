/*
 * Sends the I/O system calls through path numbers and checks what a path of each kind answers:
 * console, null, video, audio, disc file or storage directory. open returns a path number, the
 * first opened being 3, or a negated error such as -216. path_call returns 0 or the error itself,
 * with counts and answers left in d0 to d2 and bytes in kBuffer. Text logged between capture and
 * captured ends up in log, where logged looks for it.
 */
#include "tests/os9/io_fixture.h"

namespace {

using PathTest = IoTest;

TEST_F(PathTest, DeviceNamesChooseThePathType) {
    struct Case {
        const char* name;
        uint32_t type;
    };
    // Letter case does not matter, and a device can match with more text around it, as "/dev/vid"
    // and "/vidx" show. "/cd" with or without a final slash is the audio device; only a name after
    // it, as in "/cd/SMALL", makes a disc file, and so does a name with no leading slash.
    const Case cases[] = {
        {"/vid", kPathVideo},        {"/VIDEO", kPathVideo},    {"/dev/vid", kPathVideo},  {"/vidx", kPathVideo},
        {"/ptr", kPathPointer},      {"/cdikeys", kPathPointer}, {"/pt", kPathPointer},    {"/ap", kPathAudio},
        {"/audio", kPathAudio},      {"/adpcm", kPathAudio},    {"/cd", kPathAudio},       {"/cd/", kPathAudio},
        {"/nil", kPathNull},         {"/term", kPathNull},      {"/t1", kPathNull},        {"/kb1", kPathKeyboard},
        {"/nvr", kPathStorage},      {"/nvr/", kPathStorage},   {"/cd/SMALL", kPathDiscFile}, {"six", kPathDiscFile},
    };
    capture();
    for (const Case& c : cases) {
        int path = open(c.name);
        ASSERT_GE(path, 3) << c.name;
        EXPECT_EQ(path_state.table[path].type, c.type) << c.name;
        // The entry keeps the name as the caller wrote it, so "/VIDEO" is not lower-cased here.
        EXPECT_STREQ(path_state.table[path].name, c.name);
        EXPECT_EQ(cpu.a[0], kName + std::strlen(c.name)) << c.name;  // moved past the name
        EXPECT_EQ(close(path), 0u);
    }
    captured();
}

TEST_F(PathTest, UnknownDeviceAndMissingDiscFileFailWith216AndLeaveTheEntryFree) {
    capture();
    EXPECT_EQ(open("/foo", false, 1), -216);
    EXPECT_EQ(open("/cd/nothere"), -216);
    EXPECT_EQ(open("nothere"), -216);
    captured();
    EXPECT_TRUE(logged("I$Open of unknown device '/foo'")) << log;
    EXPECT_TRUE(logged("I$Open '/foo' mode 1 -> -216")) << log;
    // Starts at 3 because the entries below belong to the console and are taken before anything is
    // opened.
    for (int p = 3; p < kPathSlots; p++) EXPECT_EQ(path_state.table[p].type, kPathFree);
}

TEST_F(PathTest, ConsoleOutputGoesToTheLogLineByLine) {
    struct Case {
        uint32_t code;
        std::string bytes;
        std::string log;  // all of it: one log line per console line, none blank
        int32_t d1;
    };
    const std::string hello = "Hello\rWorld\r";
    const std::string long_text(600, 'x');
    // 0x8A takes both lines of hello, 12 bytes, while 0x8C stops after the first CR and takes 6,
    // the CR included. Text with no CR at its end still comes out as a line of its own. A run of
    // 600 bytes without a CR is cut at 511, and d1 reports those 511 rather than the count asked
    // for.
    const Case cases[] = {
        {0x8A, hello, "[console] Hello\n[console] World\n", 12},
        {0x8C, hello, "[console] Hello\n", 6},
        {0x8A, "no end", "[console] no end\n", 6},
        {0x8A, "one\rtail", "[console] one\n[console] tail\n", 8},
        {0x8A, "\r\r", "[console] \n[console] \n", 2},
        {0x8A, long_text, "[console] " + std::string(511, 'x') + "\n", 511},
    };
    for (const Case& c : cases) {
        put_text(kBuffer, c.bytes);
        capture();
        EXPECT_EQ(path_call(c.code, 1, static_cast<uint32_t>(c.bytes.size())), 0u);
        captured();
        EXPECT_EQ(cpu.d[1], c.d1);
        EXPECT_EQ(log, c.log) << c.bytes;
    }
}

TEST_F(PathTest, CallsOnPathsThatServeNothing) {
    capture();
    // These three opens take entries 3 to 5, which leaves entry 10 free for the cases below.
    int null_path = open("/nil");
    int video = open("/vid");
    int audio = open("/ap");
    captured();
    struct Case {
        const char* what;
        uint32_t code;
        int path;
        // What this means depends on the call: a byte count for reads and writes, a status code
        // for GetStt and SetStt, a position for seek. Close and dup are given 0.
        uint32_t d1;
        uint32_t error;
    };
    // A free entry (10) answers 201 to these calls except seek, which succeeds there; seek on 32
    // does give 201, so the two are told apart.
    const Case cases[] = {
        {"read console", 0x89, 0, 10, 211},      {"readln null", 0x8B, null_path, 10, 211},
        {"read video", 0x89, video, 10, 211},    {"getstt console 1", 0x8D, 1, 1, 246},
        {"getstt console 7", 0x8D, 1, 7, 208},   {"getstt video", 0x8D, video, 0x10, 208},
        {"setstt video", 0x8E, video, 0x10, 208}, {"getstt audio", 0x8D, audio, 0x10, 208},
        {"setstt audio", 0x8E, audio, 0x2D, 208}, {"setstt console", 0x8E, 0, 0x55, 0},
        {"seek free", 0x88, 10, 5, 0},           {"seek 32", 0x88, 32, 5, 201},
        {"read free", 0x89, 10, 5, 201},         {"write 40", 0x8A, 40, 5, 201},
        {"getstt free", 0x8D, 10, 0, 201},       {"setstt 32", 0x8E, 32, 0, 201},
        {"close free", 0x8F, 10, 0, 201},        {"dup free", 0x82, 10, 0, 201},
        {"dup 40", 0x82, 40, 0, 201},
    };
    for (const Case& c : cases) EXPECT_EQ(path_call(c.code, c.path, c.d1), c.error) << c.what;
    EXPECT_EQ(path_call(0x8A, null_path, 77), 0u);
    EXPECT_EQ(cpu.d[1], 77);  // nothing written, count kept
    // Filling 200 bytes with a marker first shows both that the 128 zeros were really written and
    // that byte 128, just after the block, was not touched.
    cpu_fill_memory(kBuffer, 0xEE, 200);
    EXPECT_EQ(path_call(0x8D, 2, 0), 0u);  // options block
    EXPECT_EQ(memory_text(kBuffer, 128), std::string(128, '\0'));
    EXPECT_EQ(cpu_read8(kBuffer + 128), 0xEEu);
    // Closing a console path reports success but leaves its entry in place as a console.
    EXPECT_EQ(close(1), 0u);
    EXPECT_EQ(path_state.table[1].type, kPathConsole);
}

TEST_F(PathTest, DiscFileReadsAndStatusCalls) {
    capture();
    int path = open("/cd/small");
    captured();
    ASSERT_EQ(path, 3);
    // Codes 2, 5 and 6 ask for the size, the position and whether the end is reached. The file has
    // 3 bytes: after a read of 2 the position is 2 and code 6 answers 0, and after the seek to 3
    // both code 6 and a read answer 211.
    EXPECT_EQ(path_call(0x8D, path, 2), 0u);
    EXPECT_EQ(cpu.d[2], 3);
    EXPECT_EQ(path_call(0x8B, path, 2), 0u);  // ReadLn reads a disc file as raw bytes
    EXPECT_EQ(cpu.d[1], 2);
    EXPECT_EQ(memory_text(kBuffer, 2), std::string("\1\2"));
    EXPECT_EQ(path_call(0x8D, path, 5), 0u);
    EXPECT_EQ(cpu.d[2], 2);
    EXPECT_EQ(path_call(0x8D, path, 6), 0u);
    EXPECT_EQ(cpu.d[1], 0);
    EXPECT_EQ(path_call(0x8A, path, 9), 0u);  // writing does nothing
    EXPECT_EQ(path_call(0x88, path, 3), 0u);
    EXPECT_EQ(path_call(0x8D, path, 6), 211u);
    EXPECT_EQ(path_call(0x89, path, 1), 211u);
}

TEST_F(PathTest, FullTableRefusesOpenAndDup) {
    capture();
    // Paths are handed out lowest free number first, so the returned number must equal the loop
    // counter until the table is full.
    for (int i = 3; i < kPathSlots; i++) ASSERT_EQ(open("/nil"), i);
    EXPECT_EQ(open("/nil"), -200);
    captured();
    EXPECT_EQ(path_call(0x82, 1, 0), 200u);
}

TEST_F(PathTest, DupCopiesThePathAndSharesTheDiscFilePosition) {
    capture();
    int path = open("six");
    captured();
    ASSERT_EQ(path_call(0x82, path, 0), 0u);
    int copy = cpu.d[0];
    EXPECT_EQ(copy, path + 1);
    // The read goes through one path and the position is asked of the other; 100 on the copy shows
    // that the position belongs to the shared slot, not to the path entry.
    EXPECT_EQ(path_call(0x89, path, 100), 0u);
    EXPECT_EQ(path_call(0x8D, copy, 5), 0u);
    EXPECT_EQ(cpu.d[2], 100);
}

TEST_F(PathTest, ClosingOneOfTwoSharingPathsKeepsTheSlotForTheOther) {
    capture();
    int path = open("six");
    ASSERT_EQ(path_call(0x82, path, 0), 0u);
    int copy = cpu.d[0];
    EXPECT_EQ(close(path), 0u);
    int other = open("small");  // must not take the slot the copy still reads
    captured();
    ASSERT_GE(other, 3);
    EXPECT_NE(path_state.table[other].disc_slot, path_state.table[copy].disc_slot);
    EXPECT_EQ(path_call(0x8D, copy, 2), 0u);
    // 6000 is the size of "six", while "small" has 3 bytes, so this would differ if the second
    // open had reused the slot.
    EXPECT_EQ(cpu.d[2], 6000);
    EXPECT_EQ(path_call(0x89, copy, 10), 0u);
    EXPECT_EQ(cpu.d[1], 10);
    // Once the last sharer closes, the slot is free again.
    int slot = path_state.table[copy].disc_slot;
    EXPECT_EQ(close(copy), 0u);
    EXPECT_EQ(cdfm_state.slots[slot].in_use, 0);
}

// The options block (I$GetStt 0) of a directory opened for reading, whose
// first byte a directory stream takes as the device type: the storage
// directory answers with 128 zero bytes; the disc's files and "/cd" alone
// (the audio device) do not serve the code and leave the buffer as it was.
TEST_F(PathTest, OptionsBlockOfTheDirectoriesAStreamOpens) {
    struct Case {
        const char* name;
        uint32_t error;
        const char* line;  // logged when the code is not served
    };
    const Case cases[] = {
        {"/nvr", 0, nullptr},
        {"/nvr/", 0, nullptr},
        {"/cd/small", 208, "cdfm: unknown getstat 0"},
        {"/cd", 208, "audio getstat 0 fn 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture();
        // Mode 0x81 is the directory bit (0x80) with read (0x01).
        const int path = open(c.name, false, 0x81);
        ASSERT_GE(path, 3);
        // Filled again for each case; otherwise zeros left by an earlier directory would hide
        // whether a refused call wrote anything.
        cpu_fill_memory(kBuffer, 0xEE, 200);
        EXPECT_EQ(path_call(0x8D, path, 0), c.error);
        EXPECT_EQ(close(path), 0u);
        captured();
        EXPECT_EQ(memory_text(kBuffer, 128), std::string(128, c.error ? '\xEE' : '\0'));
        EXPECT_EQ(cpu_read8(kBuffer + 128), 0xEEu);
        if (c.line) {
            EXPECT_TRUE(logged(c.line)) << log;
        }
    }
}

}  // namespace
