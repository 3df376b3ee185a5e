/*
 * Collects values from evenly spaced stack slots that fall inside the translated range, then
 * renders them as text.
 */
#include "machine/backtrace.h"

#include <cstdio>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

CpuBacktrace cpu_backtrace(uint32_t stack, uint32_t step, uint32_t slots, bool even_only) {
    CpuBacktrace trace{};
    // The arrays in the result hold kMaxBacktraceSlots items, so clamping here keeps trace.count
    // within them.
    if (slots > kMaxBacktraceSlots) slots = kMaxBacktraceSlots;
    for (uint32_t i = 0; i < slots; i++) {
        uint32_t value = cpu_read32(stack + step * i);
        if (!dispatch_in_translated_range(value) || (even_only && (value & 1))) continue;
        trace.offsets[trace.count] = step * i;
        trace.addresses[trace.count] = value;
        trace.count++;
    }
    return trace;
}

std::string cpu_backtrace_text(const CpuBacktrace& trace, size_t limit) {
    std::string text;
    // The length is tested before appending, so limit 10 yields two items, 14 characters.
    for (uint32_t i = 0; i < trace.count && text.size() < limit; i++) {
        char item[16];
        std::snprintf(item, sizeof item, " %06x", trace.addresses[i]);
        text += item;
    }
    return text;
}
