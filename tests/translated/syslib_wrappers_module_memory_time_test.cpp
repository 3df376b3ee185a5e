// The module, memory and time wrappers on a booted kernel: modules from its
// directory, memory from its pool, the clock of F$Time. The zeroed-block
// allocators keep their state in cells of the data area.
#include "tests/translated/wrapper_fixture.h"

namespace {

// Calls wrappers for modules, memory and time and checks the registers the kernel call receives,
// the result, errno, the ticks and the cells in the data area. Calls go to the booted kernel
// unless the test has set answers, which stand in for its reply; that is how calls this kernel
// lacks, or failures it would not produce, are reached. The memory tests first put known values in
// the cells addressed from a6, since the allocators read their pointers and sizes there and write
// them back. Blocks are laid in memory filled with 0xEE, so clearing too much or too little shows.
constexpr uint32_t kNoRam = 207, kNotAnswered = 208;
constexpr uint32_t kFill = 0xEE;  // memory a cleared block must not reach

struct ModuleMemoryTimeWrappers : WrapperTest {
    // The offsets used are negative; the cast makes them large unsigned values, and the 32-bit
    // addition wraps to an address below a6.
    uint32_t cell(int32_t offset) const { return cpu_read32(a6 + static_cast<uint32_t>(offset)); }
    void set_cell(int32_t offset, uint32_t value) { cpu_write32(a6 + static_cast<uint32_t>(offset), value); }
    // Exactly `size` zero bytes from `address`, the fill around them.
    static void expect_cleared(uint32_t address, uint32_t size) {
        // Needs the caller to have filled the memory on both sides of the block beforehand, the
        // byte before it included.
        EXPECT_EQ(cpu_read8(address - 1), kFill);
        for (uint32_t i = 0; i < size; i++)
            if (cpu_read8(address + i) != 0) {
                ADD_FAILURE() << "byte " << i << " not cleared";
                break;
            }
        EXPECT_EQ(cpu_read8(address + size), kFill);
    }
};

TEST_F(ModuleMemoryTimeWrappers, ModuleCalls) {
    put_text(kName, "wrappers");
    put_text(kName + 0x20, "missing");
    // A case gives the name, entry, D0, D1, stack arguments, call code, registers expected at the
    // TRAP, result, errno, ticks and the registers that must be preserved. The cases run in order
    // on one kernel, so unlink and unload come after the link and load.
    const std::vector<Case> cases = {
        // The type and language go to D0's low word; its upper word stays the name's.
        {"link", 0x11d1fa, kName, 0x00770101, {}, 0x00, {{A0, kName}, {D0, (kName & 0xFFFF0000) | 0x0101}}, kModule,
         {}, 14, {D1, D2, A0, A1, A2}},
        {"link fails", 0x11d1fa, kName + 0x20, 0, {}, 0x00, {}, 0xFFFFFFFF, 221, 16, {D1, D2, A0, A1, A2}},
        {"load", 0x11d21a, kName, 0x0101, {}, 0x01, {{A0, kName}, {D0, (kName & 0xFFFF0000) | 0x0101}}, kModule, {},
         15, {D1, D2, A0, A1, A2}},
        {"load fails", 0x11d21a, kName + 0x20, 0, {}, 0x01, {}, 0xFFFFFFFF, 216, 17, {D1, D2, A0, A1, A2}},
        {"unlink", 0x11d230, kModule, 0, {}, 0x02, {{A2, kModule}}, kModule, {}, 11, {D1, D2, A0, A2}},
        {"unload", 0x11d246, kName, 0x0101, {}, 0x1D, {{A0, kName}, {D0, (kName & 0xFFFF0000) | 0x0101}},
         (kName & 0xFFFF0000) | 0x0101, {}, 10},
    };
    for (const Case& c : cases) check(c);
    // The first number is the index of the kernel call to answer, the second the error it reports.
    answers = {Answer{0, 221}};
    EXPECT_EQ(call(0x11d230, kModule), 0xFFFFFFFFu);
    EXPECT_EQ(ticks, 14);
    answers = {Answer{0, 221}};
    EXPECT_EQ(call(0x11d246, kName, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ticks, 13);
}

// Sizes are rounded up to even: 0x21 becomes 0x22. With only 0x10 bytes left, the wrapper asks the
// kernel for the larger of that size and the minimum chunk. Afterwards the cell at -0x74ae holds
// the next free address, -0x74aa what is left (0x100 - 0x22 = 0xDE), and -0x7ff0 has grown by the
// whole chunk.
TEST_F(ModuleMemoryTimeWrappers, ChunkAllocationFromTheKernelsPool) {
    set_cell(-0x74aa, 0x10);    // bytes left in the chunk
    set_cell(-0x7ff0, 0x1000);  // memory in all
    set_cell(-0x699a, 0x100);   // minimum chunk
    cpu.a[2] = 0x2222;
    // Too little left: a chunk of the minimum, the block at its start.
    const uint32_t block = call(0x11d25a, 0x21);
    EXPECT_EQ(ticks, 61);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, 0x28u);
    EXPECT_EQ(calls[0].d[0], 0x100u);
    // The kernel returns the block in A2, yet the caller must find its own A2 again.
    EXPECT_EQ(calls[0].a_after[2], block);
    EXPECT_EQ(cpu.a[2], 0x2222u);
    EXPECT_EQ(cell(-0x74ae), block + 0x22);
    EXPECT_EQ(cell(-0x74aa), 0xDEu);
    EXPECT_EQ(cell(-0x7ff0), 0x1100u);
    // Dirties the chunk after the first block has been taken, so that the clearing of the next
    // block can be seen.
    cpu_fill_memory(block, kFill, 0x100);
    // Room now: from the chunk, no call.
    EXPECT_EQ(call(0x11d25a, 5), block + 0x22);
    EXPECT_EQ(ticks, 31);
    EXPECT_TRUE(calls.empty());
    expect_cleared(block + 0x22, 6);
    EXPECT_EQ(cell(-0x74aa), 0xD8u);
    // A minimum below the size: exactly the even size is asked for.
    set_cell(-0x699a, 0x10);
    // With the 0xD8 bytes still left the request would be met from the chunk; 0 forces a kernel
    // call.
    set_cell(-0x74aa, 0);
    const uint32_t second = call(0x11d25a, 0x21);
    EXPECT_EQ(ticks, 62);
    EXPECT_EQ(calls[0].d[0], 0x22u);
    EXPECT_EQ(cell(-0x74ae), second + 0x22);
    EXPECT_EQ(errno_value(), kErrnoUnset);
}

// A failed allocation must leave the pointer, the remainder and the total as they were. Size 0 is
// refused with errno -53 before any kernel call; the other case needs more than the 0x10 bytes
// left and fails in the kernel.
TEST_F(ModuleMemoryTimeWrappers, ChunkAllocationFailures) {
    set_cell(-0x74ae, 0x123456);
    set_cell(-0x74aa, 0x10);
    set_cell(-0x7ff0, 0x1000);
    set_cell(-0x699a, 0x7FFFFFF0);  // more than the pool has
    const struct {
        const char* name;
        uint32_t size;
        uint32_t error;
        size_t calls;
        int64_t ticks;
    } cases[] = {{"size 0", 0, 0xFFFFFFCB, 0, 12}, {"no memory", 0x21, kNoRam, 1, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(0x11d25a, c.size), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), c.error);
        EXPECT_EQ(calls.size(), c.calls);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(cell(-0x74ae), 0x123456u);
        EXPECT_EQ(cell(-0x74aa), 0x10u);
        EXPECT_EQ(cell(-0x7ff0), 0x1000u);
    }
}

// Takes blocks from a region between a moving pointer at -0x7ffc and a limit at -0x7ff8, without a
// kernel call. The end of a block must stay below the limit, not just reach it.
TEST_F(ModuleMemoryTimeWrappers, GapAllocation) {
    constexpr uint32_t kGap = 0x200000;
    cpu_fill_memory(kGap - 0x10, kFill, 0x100);
    set_cell(-0x7ffc, kGap);
    set_cell(-0x7ff8, kGap + 0x40);  // the limit
    // 0x11: 18 bytes, one word and four longs.
    EXPECT_EQ(call(0x11d2ae, 0x11), kGap);
    EXPECT_EQ(ticks, 38);
    expect_cleared(kGap, 0x12);
    EXPECT_EQ(cell(-0x7ffc), kGap + 0x12);
    // Size 0 is no error here, unlike in the chunk allocator: it returns the current pointer and
    // does not move it.
    EXPECT_EQ(call(0x11d2ae, 0), kGap + 0x12);
    EXPECT_EQ(ticks, 28);
    EXPECT_EQ(cell(-0x7ffc), kGap + 0x12);
    // 0x2D rounds to 0x2E, and 0x12 + 0x2E = 0x40 is exactly the limit, so it is refused. Adding
    // 0xFFFFFFF0 wraps to an address below the pointer, which a comparison with the limit alone
    // would accept.
    const struct {
        const char* name;
        uint32_t size;
        int64_t ticks;
    } refused[] = {{"up to the limit", 0x2D, 18}, {"wrapping", 0xFFFFFFF0, 16}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(0x11d2ae, c.size), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0xFFFFFFCFu);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(cell(-0x7ffc), kGap + 0x12);
    }
    EXPECT_TRUE(calls.empty());
    // 0x2B rounds to 0x2C and ends at 0x3E, two bytes below the limit. It also shows that the
    // refused requests left the region usable.
    EXPECT_EQ(call(0x11d2ae, 0x2B), kGap + 0x12);  // the last fit
}

// More than 65535 longs: the clearing goes on through the count's upper word.
TEST_F(ModuleMemoryTimeWrappers, LongClearingRunsPastSixtyFiveThousandLongs) {
    // 65540 is 0x10004, so a 16-bit loop counter alone would see only 4.
    constexpr uint32_t kGap = 0x200000, kSize = 0x40012;  // 65540 longs and a word
    cpu_fill_memory(kGap - 0x10, kFill, kSize + 0x20);
    set_cell(-0x7ffc, kGap);
    set_cell(-0x7ff8, kGap + 0x80000);
    EXPECT_EQ(call(0x11d2ae, kSize), kGap);
    expect_cleared(kGap, kSize);
}

// The wrapper asks for the old size plus the rounded request, 0x1000 + 0x22 = 0x1022, and the
// block is the last 0x22 bytes below the new end. The kernel may grant more: the size cell takes
// the granted 0x1030, while the total grows only by the 0x22 asked for.
TEST_F(ModuleMemoryTimeWrappers, DataAreaGrowth) {
    set_cell(-0x7fec, 0x1000);  // the data area's size
    set_cell(-0x7ff0, 0x3000);  // memory in all
    // Covers 0x30 bytes below the new end and 0x10 above it, so both edges of the block have fill
    // beside them.
    cpu_fill_memory(0x210000 - 0x30, kFill, 0x40);
    cpu.a[1] = 0x1111;
    answers = {Answer{0, {}, {{D0, 0x1030}, {A1, 0x210000}}}};  // the size granted, the new end
    EXPECT_EQ(call(0x11d2de, 0x21), 0x210000u - 0x22);
    EXPECT_EQ(ticks, 46);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, 0x07u);
    EXPECT_EQ(calls[0].d[0], 0x1022u);
    EXPECT_EQ(cpu.a[1], 0x1111u);
    expect_cleared(0x210000 - 0x22, 0x22);
    EXPECT_EQ(cell(-0x7fec), 0x1030u);
    EXPECT_EQ(cell(-0x7ff0), 0x3022u);

    // The kernel refuses: neither cell may change, and A1, which would have carried the new end,
    // is still restored.
    answers = {Answer{0, kNoRam}};
    EXPECT_EQ(call(0x11d2de, 0x21), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), kNoRam);
    EXPECT_EQ(ticks, 16);
    EXPECT_EQ(cpu.a[1], 0x1111u);
    EXPECT_EQ(cell(-0x7fec), 0x1030u);
    EXPECT_EQ(cell(-0x7ff0), 0x3022u);
}

// The request adds its size to the cell at -0x74a6 only when it succeeds. The return takes the
// size in D0 and the block in D1, passes the block on in A2, and gives back the size, not the
// address.
TEST_F(ModuleMemoryTimeWrappers, SystemMemoryRequestAndReturn) {
    set_cell(-0x74a6, 0);
    cpu.a[2] = 0x2222;
    const uint32_t block = call(0x11d328, 0x100, 0x55);
    EXPECT_GE(block, kPoolStart);
    EXPECT_EQ(cell(-0x74a6), 0x100u);
    EXPECT_EQ(ticks, 9);
    EXPECT_EQ(cpu.a[2], 0x2222u);
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x55u);

    EXPECT_EQ(call(0x11d328, 0x7FFFFFF0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), kNoRam);
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), kNoRam);  // not restored
    EXPECT_EQ(cell(-0x74a6), 0x100u);
    EXPECT_EQ(ticks, 10);

    EXPECT_EQ(call(0x11d342, 0x100, block), 0x100u);
    EXPECT_EQ(calls[0].code, 0x29u);
    EXPECT_EQ(calls[0].a[2], block);
    EXPECT_EQ(cpu.a[2], 0x2222u);
    EXPECT_EQ(ticks, 8);
    // Getting the same address for the same size shows that the block really went back.
    EXPECT_EQ(mem_alloc(0x100), block);  // back in the pool

    answers = {Answer{0, 0x66}};
    EXPECT_EQ(call(0x11d342, 0x100, block), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), (block & 0xFFFF0000) | 0x66);  // the whole D1: the block's upper word too
    EXPECT_EQ(ticks, 11);
}

// The six bytes are year less 1900, month, day, hour, minute and second. Setting the clock packs
// them as year, month and day in D1 and the time in D0; reading it does the reverse.
TEST_F(ModuleMemoryTimeWrappers, ClockAsSixBytes) {
    const uint8_t fields[] = {96, 1, 2, 3, 4, 5};
    cpu_copy_to_memory(kBuffer, fields, 6);
    EXPECT_EQ(call(0x11d358, kBuffer), 0xFFFFFFFFu);  // no F$STime here
    // The kernel replaces only D1's low word with the error, so the year packed there stays in the
    // upper half of errno.
    EXPECT_EQ(errno_value(), 1996u << 16 | kNotAnswered);
    EXPECT_EQ(ticks, 24);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, 0x16u);
    EXPECT_EQ(calls[0].d[1], 1996u << 16 | 1 << 8 | 2);
    EXPECT_EQ(calls[0].d[0], 3u << 16 | 4 << 8 | 5);
    EXPECT_EQ(calls[0].a[0], kBuffer);
    // An answer with neither error nor registers is a plain success.
    answers = {Answer{0, {}, {}}};
    EXPECT_EQ(call(0x11d358, kBuffer), kBuffer);
    EXPECT_EQ(ticks, 24);

    // Only the low byte of year - 1900 is stored: 2001 gives 101, 0x65, and 1899 gives -1, 0xFF.
    const struct {
        const char* name;
        uint32_t d0, d1;
        std::string bytes;
    } times[] = {
        {"1996-01-01 00:00:00", 0, 1996u << 16 | 1 << 8 | 1, std::string("\x60\x01\x01\x00\x00\x00", 6)},
        {"2001-12-31 23:59:58", 23u << 16 | 59 << 8 | 58, 2001u << 16 | 12 << 8 | 31, "\x65\x0c\x1f\x17\x3b\x3a"},
        {"a year before 1900", 0, 1899u << 16 | 1 << 8 | 1, std::string("\xff\x01\x01\x00\x00\x00", 6)},
    };
    for (const auto& t : times) {
        SCOPED_TRACE(t.name);
        answers = {Answer{0, {}, {{D0, t.d0}, {D1, t.d1}}}};
        EXPECT_EQ(call(0x11d396, kBuffer, 0x77), kBuffer);
        EXPECT_EQ(memory_text(kBuffer, 6), t.bytes);
        EXPECT_EQ(calls[0].d[0], 0u);  // the packed format
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x77u);
        EXPECT_EQ(ticks, 26);
    }
    // From this kernel's clock.
    EXPECT_EQ(call(0x11d396, kBuffer), kBuffer);
    // Compares with the registers this very call returned, so the test does not depend on the time
    // at which it runs.
    const KernelCall& k = calls[0];
    EXPECT_EQ(cpu_read8(kBuffer), ((k.d_after[1] >> 16) - 1900) & 0xFF);
    EXPECT_EQ(cpu_read8(kBuffer + 5), k.d_after[0] & 0xFF);
    answers = {Answer{0, 0x55}};
    EXPECT_EQ(call(0x11d396, kBuffer), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), 0x55u);
    EXPECT_EQ(ticks, 12);
}

// The format comes in D0, the pointer for the time in D1 and the other three on the stack. The day
// is stored as a word: of 0x00640003 only the 3 reaches memory, and the byte after it keeps the
// fill.
TEST_F(ModuleMemoryTimeWrappers, ClockThroughFourPointers) {
    const uint32_t time = kBuffer, date = kBuffer + 4, day = kBuffer + 8, tick = kBuffer + 12;
    cpu_fill_memory(kBuffer, kFill, 16);
    answers = {Answer{0, {}, {{D0, 0x0A0B0C}, {D1, 0x07CC0102}, {D2, 0x00640003}, {D3, 12345}}}};
    EXPECT_EQ(call(0x11d3dc, 3, time, {date, day, tick}), 0u);
    EXPECT_EQ(ticks, 18);
    EXPECT_EQ(calls[0].code, 0x15u);
    EXPECT_EQ(calls[0].d[0], 3u);  // the format as passed
    EXPECT_EQ(calls[0].d[2], 0u);
    EXPECT_EQ(cpu_read32(time), 0x0A0B0Cu);
    EXPECT_EQ(cpu_read32(date), 0x07CC0102u);
    EXPECT_EQ(cpu_read16(day), 3u);
    EXPECT_EQ(cpu_read8(day + 2), kFill);
    EXPECT_EQ(cpu_read32(tick), 12345u);
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), time);  // restored
    EXPECT_EQ(errno_value(), kErrnoUnset);
    // A failure returns 0 too, with errno set and nothing stored.
    cpu_fill_memory(kBuffer, kFill, 16);
    answers = {Answer{0, 0x55}};
    EXPECT_EQ(call(0x11d3dc, 3, time, {date, day, tick}), 0u);
    // D1 held the time pointer when the error was put in its low word, so the pointer's upper word
    // ends up in errno. Since the result is 0 either way, a caller can learn of the failure only
    // from errno.
    EXPECT_EQ(errno_value(), (time & 0xFFFF0000) | 0x55);
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(cpu_read32(time), 0xEEEEEEEEu);
}

// The wrapper loads time and date through the two pointers, passes the values in D0 and D1, and on
// success writes the converted pair back over them. The result is the converted time: 0x00010203,
// 1:02:03, becomes 3600 + 120 + 3 = 3723 seconds.
TEST_F(ModuleMemoryTimeWrappers, JulianConversionStoresBackOnlyOnSuccess) {
    const uint32_t time = kBuffer, date = kBuffer + 4;
    cpu_write32(time, 0x00010203);
    cpu_write32(date, 0x07CC0102);
    cpu.a[1] = 0x1111;
    EXPECT_EQ(call(0x11d414, time, date), 0xFFFFFFFFu);  // no F$Julian here
    EXPECT_EQ(ticks, 18);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, 0x20u);
    EXPECT_EQ(calls[0].d[0], 0x00010203u);
    EXPECT_EQ(calls[0].d[1], 0x07CC0102u);
    EXPECT_EQ(calls[0].a[0], time);
    EXPECT_EQ(calls[0].a[1], date);
    // After the refusal the caller's time must still be in its packed form, so that the conversion
    // can be tried again, as below.
    EXPECT_EQ(cpu_read32(time), 0x00010203u);
    EXPECT_EQ(cpu.a[1], 0x1111u);
    answers = {Answer{0, {}, {{D0, 3723}, {D1, 2450084}}}};
    EXPECT_EQ(call(0x11d414, time, date), 3723u);
    EXPECT_EQ(ticks, 17);
    EXPECT_EQ(cpu_read32(time), 3723u);
    EXPECT_EQ(cpu_read32(date), 2450084u);
}

}  // namespace
