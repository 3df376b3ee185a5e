// The nibble and byte utilities: both phases, odd and aligned addresses,
// counts from 0 up, null addresses, fill values above 255, keys as
// sign-extended bytes; the declared change for phase-1 runs of count 0
// holds in both modes.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace nibbles_table {
namespace {

constexpr uint32_t kDst = 0x10000, kSrc = 0x10400;
constexpr uint32_t kFillNibbles = 0x11aaa0, kMemFillFast = 0x11ab14, kCopyNibbles = 0x11ab6c,
                   kCopyBytesTransparent = 0x11ace2;

// Stacked longs: count, then phases or key.
int argument_count(uint32_t entry) {
    switch (entry) {
        case kMemFillFast: return 1;
        case kCopyNibbles: return 3;
        default: return 2;
    }
}

// Counts around the word and long boundaries, now and then 0; phases 0 and
// 1, sometimes another value (only 0 counts as phase 0).
uint32_t count(Generator& g) { return g.below(5) == 0 ? g.below(3) : g.below(70); }
uint32_t phase(Generator& g) { return g.below(6) == 0 ? g.any() : g.below(2); }

// Source and destination bytes random, the run's addresses (one null in
// twenty), value and stacked arguments.
void state(const Routine& r, const Round&, Generator& g) {
    for (uint32_t i = 0; i < 0x100; i++) cpu_write8(kSrc + i, static_cast<uint8_t>(g.any()));
    for (uint32_t i = 0; i < 0x100; i++) cpu_write8(kDst + i, static_cast<uint8_t>(g.any()));
    const bool fill = r.entry == kFillNibbles || r.entry == kMemFillFast;
    uint32_t dst = kDst + g.below(8), src = kSrc + g.below(8);
    if (g.below(20) == 0) dst = 0;
    if (g.below(20) == 0) src = 0;
    // Overlapping runs, now and then: pixels and bytes read forward.
    if (!fill && g.below(5) == 0) src = dst - 2 + g.below(5);
    cpu.d[0] = static_cast<int32_t>(dst);
    if (r.entry == kFillNibbles) cpu.d[1] = static_cast<int32_t>(g.any());
    else if (r.entry == kMemFillFast) cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(256) : g.any());
    else cpu.d[1] = static_cast<int32_t>(src);
    uint32_t args[3] = {count(g), phase(g), phase(g)};
    if (r.entry == kCopyBytesTransparent)
        args[1] = g.below(2) ? static_cast<uint32_t>(static_cast<int8_t>(g.any())) : g.any();
    if (r.entry == kCopyNibbles && g.below(2)) args[2] = args[1];  // equal phases: the whole-byte path
    for (int i = argument_count(r.entry); i-- > 0;) g.push(args[i]);
}

// Phase 1 with a count of 0: the leading nibble, result 0, and nothing else
// written.
StatedCall phase_one_count_zero(const char* name, uint32_t entry, uint32_t d1, std::vector<uint32_t> stack,
                                const char* written) {
    return {.name = name,
            .entry = entry,
            .d0 = kDst + 1,
            .d1 = d1,
            .stack = std::move(stack),
            .memory = {{kDst, "\x11\x11\x11\x11"}, {kSrc, "\xab"}},
            .result = 0,
            .gives = {{kDst, written}}};
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "nibbles",
        .compared = {{kDst - 0x10, kDst + 0x120}, {kSrc - 0x10, kSrc + 0x110}, {kStackTop - 0x100, kStackTop}},
        .state = state,
        .routines = {{"fill_nibbles", kFillNibbles},
                     {"mem_fill_fast", kMemFillFast},
                     {"copy_nibbles", kCopyNibbles},
                     {"copy_bytes_to_nibbles", 0x11ac36},
                     {"copy_nibbles_to_bytes", 0x11ac96},
                     {"copy_bytes_transparent", kCopyBytesTransparent}},
        .rounds = 30,
        .sweep_rounds = 3,
        .deadline_window = 300,
        .calls = {phase_one_count_zero("fill_phase_one_count_zero", kFillNibbles, 6, {0, 1}, "\x11\x16\x11\x11"),
                  phase_one_count_zero("copy_phase_one_count_zero", kCopyNibbles, kSrc, {0, 1, 1}, "\x11\x1b\x11\x11")},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace nibbles_table
}  // namespace differential
