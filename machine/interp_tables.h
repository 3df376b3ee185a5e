// The interpreter's two tables over all opcode words, built from the rows of
// the opcode table: the executor of each opcode (specialised by size and
// addressing mode where its row has a fast path) and its kind in the run
// loop (0: through the executor).
#pragma once
#include <cstdint>

#include "machine/opcodes.h"

// The run loop's kinds come in families, each a block of numbers by size,
// addressing mode or condition; the blocks follow each other from 1 up.
enum FastKindFamily : uint32_t {
    kMoveKinds,           // size x source mode 0-5 x destination mode 0-5
    kCompareKinds,        // size x mode
    kTestKinds,           // size x mode
    kQuickKinds,          // size x mode 0-1
    kCompareMemoryKinds,  // size
    kBranchWordKinds,
    kBsrKinds,
    kReturnKinds,
    kMoveqKinds,
    kAddSubKinds,         // SUB or ADD x size x mode
    kShiftRegisterKinds,
    kBranchShortKinds,    // condition
    kDbccKinds,           // condition
    kFastKindFamilies
};
inline constexpr uint32_t kFastKindFamilySizes[kFastKindFamilies] = {3 * 6 * 6, 3 * 8, 3 * 8, 3 * 2, 3, 1, 1,
                                                                     1,         1,     2 * 3 * 8, 1, 16, 16};
constexpr uint32_t fast_kind_base(uint32_t family) {
    uint32_t base = 1;
    for (uint32_t f = 0; f < family; f++) base += kFastKindFamilySizes[f];
    return base;
}
// The run loop has a label for each of 256 kinds.
static_assert(fast_kind_base(kFastKindFamilies) <= 256);

constexpr uint32_t move_kind(uint32_t s, uint32_t src, uint32_t dst) {
    return fast_kind_base(kMoveKinds) + s * 36 + src * 6 + dst;
}
constexpr uint32_t compare_kind(uint32_t s, uint32_t mode) { return fast_kind_base(kCompareKinds) + s * 8 + mode; }
constexpr uint32_t test_kind(uint32_t s, uint32_t mode) { return fast_kind_base(kTestKinds) + s * 8 + mode; }
constexpr uint32_t quick_kind(uint32_t s, uint32_t mode) { return fast_kind_base(kQuickKinds) + s * 2 + mode; }
constexpr uint32_t compare_memory_kind(uint32_t s) { return fast_kind_base(kCompareMemoryKinds) + s; }
constexpr uint32_t kBranchWordKind = fast_kind_base(kBranchWordKinds);
constexpr uint32_t kBsrKind = fast_kind_base(kBsrKinds);
constexpr uint32_t kReturnKind = fast_kind_base(kReturnKinds);
constexpr uint32_t kMoveqKind = fast_kind_base(kMoveqKinds);
constexpr uint32_t add_sub_kind(uint32_t add, uint32_t s, uint32_t mode) {
    return fast_kind_base(kAddSubKinds) + add * 24 + s * 8 + mode;
}
constexpr uint32_t kShiftRegisterKind = fast_kind_base(kShiftRegisterKinds);
constexpr uint32_t branch_short_kind(uint32_t cc) { return fast_kind_base(kBranchShortKinds) + cc; }
constexpr uint32_t dbcc_kind(uint32_t cc) { return fast_kind_base(kDbccKinds) + cc; }

// True when kind K lies in the family's block.
template <uint32_t K>
constexpr bool kind_in(uint32_t family) {
    return K >= fast_kind_base(family) && K < fast_kind_base(family) + kFastKindFamilySizes[family];
}

struct InterpTables {
    InterpExecutor executors[65536];
    uint8_t kinds[65536];
    InterpTables();
};
extern const InterpTables interp_tables;
