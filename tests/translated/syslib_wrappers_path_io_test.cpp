// The path I/O wrappers on a booted kernel with a test disc ("small", 3
// bytes; "six", 6000) and non-volatile storage files under "/nvr".
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kNotOpen = 40;  // beyond the path table: every path call fails

struct PathWrappers : WrapperTest {
    uint32_t names = kName;
    // A name at an address of its own, so that a table can hold several.
    uint32_t name(const std::string& text) {
        put_text(names, text);
        names += 0x40;
        return names - 0x40;
    }
    uint32_t six = 0;  // "six" at position 100
    void SetUp() override {
        WrapperTest::SetUp();
        six = static_cast<uint32_t>(open("six", false, 1));
        ASSERT_EQ(path_call(0x88, static_cast<int>(six), 100), 0u);
    }
};

TEST_F(PathWrappers, OpenCreateCloseAndDuplicate) {
    const uint32_t small = name("small"), missing = name("missing"), made = name("/nvr/made"),
                   nested = name("/nvr/a/b"), dir = name("/nvr/dir");
    const uint32_t next = six + 1;  // the next free path
    const std::vector<Case> cases = {
        // The mode goes to D0's low word; its upper word stays the name's.
        {"open", 0x11cd64, small, 0x12340001, {}, 0x84, {{A0, small}, {D0, (small & 0xFFFF0000) | 1}, {D2, 0}}, next, {},
         11},
        {"close", 0x11cd7a, next, 0, {}, 0x8F, {{D0, next}}, next, {}, 8},
        {"open fails", 0x11cd64, missing, 1, {}, 0x84, {}, 0xFFFFFFFF, 216, 14},
        {"close fails", 0x11cd7a, kNotOpen, 0, {}, 0x8F, {}, 0xFFFFFFFF, 201, 11},
        {"dup", 0x11ce4e, six, 0, {}, 0x82, {{D0, six}}, next, {}, 8},
        {"dup fails", 0x11ce4e, kNotOpen, 0, {}, 0x82, {}, 0xFFFFFFFF, 201, 11},
        {"create", 0x11cdb6, made, 3, {0x1B, 0x40}, 0x83,
         {{A0, made}, {D0, (made & 0xFFFF0000) | 3}, {D1, 0x1B}, {D2, 0x40}}, next + 1, {}, 12},
        {"create fails", 0x11cdb6, nested, 3, {0x1B, 0x40}, 0x83, {}, 0xFFFFFFFF, 216, 15},
        // I$MakDir is no call of this kernel.
        {"makdir", 0x11cd8a, dir, 0x3F, {}, 0x85, {{A0, dir}, {D0, 0xFFFFFF82}, {D1, 0x3F}, {D2, 0}},
         0xFFFFFFFF, 208, 14},
        {"makdir_full", 0x11cda0, dir, 0x83, {0x3F, 0x100}, 0x85, {{A0, dir}, {D0, 0x83}, {D1, 0x3F}, {D2, 0x100}},
         0xFFFFFFFF, 208, 16},
    };
    for (const Case& c : cases) check(c);
    close(static_cast<int>(next) + 1);  // a created file is made when its path closes
    EXPECT_TRUE(std::filesystem::exists(test_path(saves, "nvr_made")));
}

TEST_F(PathWrappers, AccessOpensAndClosesAgain) {
    EXPECT_EQ(call(0x11cd48, name("small"), 1), 0u);
    EXPECT_EQ(ticks, 13);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].code, 0x84u);
    EXPECT_EQ(calls[1].code, 0x8Fu);
    EXPECT_EQ(calls[1].d[0], calls[0].d_after[0]);  // the path it opened
    EXPECT_EQ(path_lookup(calls[1].d[0]), nullptr);
    EXPECT_EQ(errno_value(), kErrnoUnset);

    EXPECT_EQ(call(0x11cd48, name("missing"), 1), 0xFFFFFFFFu);
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(errno_value(), 216u);

    // The close refused: -1 with its error.
    answers = {Answer{1, 201}};
    EXPECT_EQ(call(0x11cd48, name("small"), 1), 0xFFFFFFFFu);
    EXPECT_EQ(ticks, 15);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(errno_value(), 201u);
}

TEST_F(PathWrappers, DeleteIsZeroOrMinusOne) {
    ASSERT_GE(open("/nvr/gone", true), 3);
    const uint32_t gone = name("/nvr/gone"), elsewhere = name("/elsewhere/x");
    const std::vector<Case> cases = {
        {"delete_mode", 0x11ce26, gone, 0x00070002, {}, 0x87, {{A0, gone}, {D0, (gone & 0xFFFF0000) | 2}}, 0, {}, 11},
        {"delete", 0x11ce3a, gone, 0, {}, 0x87, {{A0, gone}, {D0, 2}}, 0, {}, 11},
        {"delete fails", 0x11ce3a, elsewhere, 0, {}, 0x87, {}, 0xFFFFFFFF, 216, 13},
        {"delete_mode fails", 0x11ce26, elsewhere, 2, {}, 0x87, {}, 0xFFFFFFFF, 216, 13},
    };
    for (const Case& c : cases) check(c);
    EXPECT_FALSE(std::filesystem::exists(test_path(saves, "nvr_gone")));
}

// The deadline on the result tail's BCS.S at 0x11d678 (after 7 ticks): the
// wrapper stops there and goes on at 0x11d670, with the same end.
TEST_F(PathWrappers, StopOnTheTailsBackwardBranchChangesNothing) {
    stop_after = 7;
    EXPECT_EQ(call(0x11ce3a, name("/elsewhere/x"), 0), 0xFFFFFFFFu);
    EXPECT_EQ(first_stop, 0x11d670u);
    EXPECT_EQ(errno_value(), 216u);
    EXPECT_EQ(ticks, 13);
}

TEST_F(PathWrappers, ReadsWritesAndEndOfFile) {
    const int small = open("small", false, 1);
    const int stored = open("/nvr/data", true);
    put_text(kBuffer, "abc\rdef");
    const uint32_t s = static_cast<uint32_t>(small), n = static_cast<uint32_t>(stored);
    const std::vector<Case> cases = {
        {"read", 0x11ce5e, s, kBuffer + 0x100, {2}, 0x89, {{D0, s}, {A0, kBuffer + 0x100}, {D1, 2}}, 2, {}, 12},
        {"readln", 0x11ce7e, s, kBuffer + 0x100, {5}, 0x8B, {{A0, kBuffer + 0x100}, {D1, 5}}, 1, {}, 12},
        // At the end of a disc file: 0 bytes and errno untouched.
        {"read at the end", 0x11ce5e, s, kBuffer + 0x100, {2}, 0x89, {}, 0, {}, 14},
        {"readln at the end", 0x11ce7e, s, kBuffer + 0x100, {2}, 0x8B, {}, 0, {}, 14},
        {"read fails", 0x11ce5e, kNotOpen, kBuffer, {2}, 0x89, {}, 0xFFFFFFFF, 201, 14},
        {"readln fails", 0x11ce7e, kNotOpen, kBuffer, {2}, 0x8B, {}, 0xFFFFFFFF, 201, 14},
        {"write", 0x11ce98, n, kBuffer, {7}, 0x8A, {{D0, n}, {A0, kBuffer}, {D1, 7}}, 7, {}, 12},
        {"writln", 0x11ceb0, n, kBuffer, {7}, 0x8C, {{A0, kBuffer}, {D1, 7}}, 4, {}, 12},
        {"write fails", 0x11ce98, kNotOpen, kBuffer, {7}, 0x8A, {}, 0xFFFFFFFF, 201, 13},
        {"writln fails", 0x11ceb0, kNotOpen, kBuffer, {7}, 0x8C, {}, 0xFFFFFFFF, 201, 13},
    };
    for (const Case& c : cases) check(c);
    EXPECT_EQ(memory_text(kBuffer + 0x100, 2), "\x03\x02");  // the line over the first read
    close(stored);  // a created file is made when its path closes
    EXPECT_EQ(test_read_text(test_path(saves, "nvr_data")), "abc\rdefabc\r");
}

TEST_F(PathWrappers, WriteFailingWithEndOfFileIsAnError) {
    answers = {Answer{0, 211}};
    EXPECT_EQ(call(0x11ce98, six, kBuffer, {4}), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), 211u);
}

TEST_F(PathWrappers, SeekFromStartPositionOrEnd) {
    const struct {
        const char* name;
        uint32_t path, offset, whence;
        std::vector<uint32_t> codes;  // the calls, in order
        uint32_t result, position;
        std::optional<uint32_t> error;
        int64_t ticks;
    } cases[] = {
        {"from the start", six, 40, 0, {0x88}, 40, 40, {}, 15},
        {"from the position", six, 10, 1, {0x8D, 0x88}, 50, 50, {}, 19},
        {"backward from the position", six, 0xFFFFFFF6, 1, {0x8D, 0x88}, 40, 40, {}, 19},
        {"whence 0x101 is 1", six, 5, 0x101, {0x8D, 0x88}, 45, 45, {}, 19},
        {"from the end", six, 0xFFFFFF9C, 2, {0x8D, 0x88}, 5900, 5900, {}, 21},
        {"bad whence", six, 5, 3, {}, 0xFFFFFFFF, 5900, 0xFFFFFFCB, 16},
        {"seek fails", kNotOpen, 5, 0, {0x88}, 0xFFFFFFFF, 5900, 201, 16},
        {"position fails", kNotOpen, 5, 1, {0x8D}, 0xFFFFFFFF, 5900, 201, 17},
        {"size fails", kNotOpen, 5, 2, {0x8D}, 0xFFFFFFFF, 5900, 201, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(0x11cec8, c.path, c.offset, {c.whence}), c.result);
        EXPECT_EQ(cdfm_get_position(path_lookup(six)->disc_slot), c.position);
        std::vector<uint32_t> codes;
        for (const KernelCall& k : calls) codes.push_back(k.code);
        EXPECT_EQ(codes, c.codes);
        if (!codes.empty() && codes[0] == 0x8D) {
            EXPECT_EQ(calls[0].d[1], c.whence & 1 ? 5u : 2u);
        }
        EXPECT_EQ(errno_value(), c.error.value_or(kErrnoUnset));
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST_F(PathWrappers, SeekRefusedAfterTheStatusCall) {
    const struct {
        uint32_t whence;
        int64_t ticks;
    } cases[] = {{1, 20}, {2, 22}};
    for (const auto& c : cases) {
        answers = {Answer{1, 247}};
        EXPECT_EQ(call(0x11cec8, six, 0, {c.whence}), 0xFFFFFFFFu);
        EXPECT_EQ(calls.size(), 2u);
        EXPECT_EQ(errno_value(), 247u);
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST_F(PathWrappers, CreateOrTruncate) {
    const uint32_t file = name("/nvr/kept");
    // A new file: I$Create with read and write for the owner plus the mode's
    // bits 2 and 5 as attributes.
    EXPECT_EQ(call(0x11cdd2, file, 0x0027), six + 1);
    EXPECT_EQ(ticks, 14);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, 0x83u);
    EXPECT_EQ(calls[0].d[0] & 0xFFFF, 0x27u);
    EXPECT_EQ(calls[0].d[1] & 0xFFFF, 0x27u);
    EXPECT_EQ(calls[0].d[2], 0u);
    EXPECT_EQ(calls[0].a[0], file);
    ASSERT_EQ(close(static_cast<int>(six + 1)), 0u);

    // The file exists: opened with the mode's low three bits and truncated.
    answers = {Answer{0, 218}};
    EXPECT_EQ(call(0x11cdd2, file, 0x0003), six + 1);
    EXPECT_EQ(ticks, 25);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].code, 0x84u);
    EXPECT_EQ(calls[1].d[0] & 0xFFFF, 3u);
    EXPECT_EQ(calls[1].a[0], file);
    EXPECT_EQ(calls[2].code, 0x8Eu);
    EXPECT_EQ(calls[2].d[1], 2u);  // SS_Size
    EXPECT_EQ(calls[2].d[2], 0u);  // to length 0
    EXPECT_EQ(errno_value(), kErrnoUnset);

    // Another error, and 218 with bit 15 of the mode: no second try.
    const struct {
        uint32_t error, mode;
        int64_t ticks;
    } refused[] = {{216, 3, 18}, {218, 0x8003, 20}};
    for (const auto& c : refused) {
        answers = {Answer{0, c.error}};
        EXPECT_EQ(call(0x11cdd2, file, c.mode), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), c.error);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(calls.size(), 1u);
    }
    // The existing file cannot be opened.
    answers = {Answer{0, 218}};
    EXPECT_EQ(call(0x11cdd2, name("/nvr/nothere"), 3), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), 216u);
    EXPECT_EQ(ticks, 23);
    // The truncation refused: the path is closed and its error stands.
    answers = {Answer{0, 218}, Answer{2, 245}};
    EXPECT_EQ(call(0x11cdd2, file, 3), 0xFFFFFFFFu);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].code, 0x8Fu);
    EXPECT_EQ(calls[3].d[0], calls[1].d_after[0]);
    EXPECT_EQ(path_lookup(calls[3].d[0]), nullptr);
    EXPECT_EQ(errno_value() & 0xFFFF, 245u);
    EXPECT_EQ(ticks, 31);
}

}  // namespace
