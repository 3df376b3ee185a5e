// The alarm, coloured-memory and signal-mask wrappers on a booted kernel.
// Each has a frame and ending of its own; most restore D1 after a failure,
// so the error is seen only in errno.
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kNoRam = 207, kNotAnswered = 208;
constexpr int32_t kColouredCell = -0x749e;

struct AlarmMaskWrappers : WrapperTest {};

TEST_F(AlarmMaskWrappers, AlarmsGetTheFunctionSignalAndTimes) {
    const uint32_t d2 = 0x03030303;  // D2 as the caller has it: only its low word takes the signal
    const std::vector<Reg> kept = {D1, D2, D3, D4};
    const std::vector<Case> cases = {
        {"set", 0x11d574, 0x00010005, 100, {}, 0x56, {{D0, 0}, {D1, 1}, {D2, (d2 & 0xFFFF0000) | 5}, {D3, 100}}, 1, {},
         11, kept},
        {"cycle", 0x11d598, 6, 200, {}, 0x56, {{D0, 0}, {D1, 2}, {D2, (d2 & 0xFFFF0000) | 6}, {D3, 200}}, 2, {}, 12,
         kept},
        // MOVE.W: the time's upper word stays above the function.
        {"atdate", 0x11d5a6, 7, 0x00020064, {0x07CC0102}, 0x56,
         {{D1, 0x00020003}, {D2, (d2 & 0xFFFF0000) | 7}, {D3, 0x00020064}, {D4, 0x07CC0102}}, 3, {}, 13, kept},
        {"atjul", 0x11d5ba, 8, 0x00030064, {2450084}, 0x56, {{D1, 0x00030004}, {D4, 2450084}}, 4, {}, 14, kept},
        {"delete one", 0x11d556, 2, 0x77, {}, 0x56, {{D0, 2}, {D1, 0}}, 0, {}, 9, {D1}},
        {"delete all", 0x11d556, 0, 0x77, {}, 0x56, {{D0, 0}, {D1, 0}}, 0, {}, 9, {D1}},
    };
    for (const Case& c : cases) check(c);
    for (const AlarmRecord& alarm : alarm_state.table) EXPECT_EQ(alarm.active, 0u);

    // Failures, which this kernel's F$Alarm does not have.
    const struct {
        uint32_t entry;
        int64_t ticks;
    } refused[] = {{0x11d556, 11}, {0x11d574, 13}, {0x11d598, 14}, {0x11d5a6, 15}, {0x11d5ba, 16}};
    for (const auto& c : refused) {
        answers = {Answer{0, 0x66}};
        EXPECT_EQ(call(c.entry, 5, 100, {0}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x66u);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 100u);  // restored
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST_F(AlarmMaskWrappers, ColouredMemoryLoadAndDataModule) {
    put_text(kName, "wrappers");
    put_text(kName + 0x20, "missing");
    cpu_write32(a6 + kColouredCell, 0x1234);
    const uint32_t block = call(0x11d5ca, 0x100, 2);
    EXPECT_GE(block, kPoolStart);
    EXPECT_EQ(cpu_read32(a6 + kColouredCell), block);
    EXPECT_EQ(calls[0].code, 0x5Cu);
    EXPECT_EQ(calls[0].d[1], 2u);
    EXPECT_EQ(ticks, 9);
    const std::vector<Case> cases = {
        {"srqcmem fails", 0x11d5ca, 0x7FFFFFF0, 2, {}, 0x5C, {{D0, 0x7FFFFFF0}, {D1, 2}}, 0xFFFFFFFF, kNoRam, 10,
         {D1, A2}},
        // The mode's low byte with bit 7: in a colour.
        {"load_coloured", 0x11d5ee, kName, 0x01, {3}, 0x01, {{A0, kName}, {D0, (kName & 0xFFFFFF00) | 0x81}, {D1, 3}},
         kModule, {}, 12, {D1, A0, A1, A2}},
        {"load_coloured fails", 0x11d5ee, kName + 0x20, 0x01, {3}, 0x01, {}, 0xFFFFFFFF, 216, 14, {D1, A0, A1, A2}},
        // F$DatMod is no call of this kernel; D2 gets bit 15 here.
        {"datmod_coloured", 0x11d61a, kName, 0x100, {0x8001, 0x0003, 0x0C01, 2}, 0x25,
         {{A0, kName}, {D0, 0x100}, {D1, 0x8001}, {D2, 0x8003}, {D3, 0x0C01}, {D4, 2}}, 0xFFFFFFFF, kNotAnswered, 21,
         {D1, D2, D3, D4, A0, A1, A2}},
    };
    for (const Case& c : cases) check(c);
    EXPECT_EQ(cpu_read32(a6 + kColouredCell), block);  // unchanged by the failure
    answers = {Answer{0, {}, {{A2, 0x150100}}}};
    EXPECT_EQ(call(0x11d61a, kName, 0x100, {0x8001, 3, 0x0C01, 2}), 0x150100u);
    EXPECT_EQ(ticks, 19);
}

TEST_F(AlarmMaskWrappers, SignalMaskUpAndDown) {
    const std::vector<Case> cases = {
        {"mask", 0x11d64e, 1, 0x77, {}, 0x57, {{D0, 0}, {D1, 1}}, 0, {}, 10, {D1}},
        {"unmask", 0x11d64e, 0xFFFFFFFF, 0x77, {}, 0x57, {{D0, 0}, {D1, 0xFFFFFFFF}}, 0, {}, 10, {D1}},
    };
    check(cases[0]);
    EXPECT_EQ(process->signal_mask, 1u);
    check(cases[1]);
    EXPECT_EQ(process->signal_mask, 0u);
    answers = {Answer{0, 0x66}};
    EXPECT_EQ(call(0x11d64e, 1, 0x77), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), 0x66u);
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x77u);
    EXPECT_EQ(ticks, 12);
}

}  // namespace
