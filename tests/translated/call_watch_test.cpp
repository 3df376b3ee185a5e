// Watching a callee: it runs as it is in both modes, every entry into it is
// logged with what it was given, and the logs of the interpreted and the
// translated runs agree, also when a budget stop falls inside the call.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential_runs.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace {

constexpr uint32_t kToLong = catalogue::entry_of("string_to_long");
constexpr uint32_t kToLongBase = catalogue::entry_of("string_to_long_base");
constexpr uint32_t kClassTable = kModuleA6 - 0x6a1b;
constexpr uint32_t kText = 0x10000;

struct CallWatch : ::testing::Test {
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(prepare(kModuleA6, {{call_watch::kArea, call_watch::kAreaEnd}, {kStackTop - 0x100, kStackTop}},
                            nullptr, error))
            << error;
        ASSERT_TRUE(call_watch::watch_calls({kToLongBase}, error)) << error;
        for (int c = '0'; c <= '9'; c++) cpu_write8(kClassTable + c, 0x08);
        cpu_write8(kClassTable + ' ', 0x10);
        Generator::put(kText, " -1234");
    }
    void TearDown() override { call_watch::stop_watching(); }
};

TEST_F(CallWatch, TheCalleeRunsAndItsEntryIsLogged) {
    for (bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        restore_snapshot(call_state(kText));
        call_watch::clear();
        const Snapshot end = run_call(kToLong, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(static_cast<int32_t>(end.cpu.d[0]), -1234) << "the callee's own result";
        const std::vector<call_watch::Call> calls = call_watch::calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(call_watch::differs(calls[0], 1, kText, 0, {10}), "") << "text, no end pointer, base 10";
    }
}

TEST_F(CallWatch, InterpretedAndTranslatedAgreeWithStopsInsideTheCallee) {
    const Snapshot start = call_state(kText);
    EXPECT_EQ(interpreted_against_translated(kToLong, start, call_watch::clear), "");
    EXPECT_EQ(deadline_sweep(kToLong, start, call_watch::clear), "");
}

// A test that changes the PC hook stops watching and watches again under
// the new hook: the routines are watched as before.
TEST_F(CallWatch, WatchingAgainAfterAStop) {
    call_watch::stop_watching();
    std::string error;
    ASSERT_TRUE(call_watch::watch_calls({kToLongBase}, error)) << error;
    restore_snapshot(call_state(kText));
    call_watch::clear();
    ASSERT_EQ(run_call(kToLong, false).fatal, "");
    EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{1}));
}

TEST_F(CallWatch, OnlyARoutinesLabelCanBeWatched) {
    std::string error;
    EXPECT_FALSE(call_watch::watch_calls({kToLongBase + 2}, error));
    EXPECT_NE(error, "");
}

}  // namespace
}  // namespace differential
