/*
 * Resolves each 16-bit opcode to an executor pointer and a run-loop kind before the interpreter
 * needs either. Thin executor templates are instantiated into constexpr arrays at compile time;
 * then, during static initialisation, the InterpTables constructor fetches each opcode's row,
 * executor_of picks a pointer from those arrays or from the row, and kind_of computes the number.
 * Both read size and mode from the same row and opcode bits, so the two tables must stay in step.
 * Fewer cases have a kind than a specialised executor, and an opcode left without an executor ends
 * the program.
 */
#include "machine/interp_tables.h"

#include <array>
#include <cstddef>
#include <utility>

#include "base/log.h"
#include "machine/interp_executors.h"

using namespace interp_detail;

namespace {

// The fast paths' executors, one per size and addressing mode, so running
// one is a single indirect call with no further decoding.
template <int S, int SrcMode, int DstMode>
uint32_t move_executor(uint32_t op, uint32_t pc, InterpFlow&) {
    return move_body<S, SrcMode, DstMode>(op, pc);
}
template <Alu A, int S, int Mode>
uint32_t binary_to_register_executor(uint32_t op, uint32_t pc, InterpFlow&) {
    return binary_to_register_body<A, S, Mode>(op, pc);
}
template <int S, int Mode>
uint32_t compare_executor(uint32_t op, uint32_t pc, InterpFlow&) {
    return compare_body<S, Mode>(op, pc);
}
template <int S, int Mode>
uint32_t test_executor(uint32_t op, uint32_t pc, InterpFlow&) {
    return test_body<S, Mode>(op, pc);
}
template <int S, int Mode>
uint32_t quick_executor(uint32_t op, uint32_t pc, InterpFlow&) {
    return quick_body<S, Mode>(op, pc);
}
template <int S>
uint32_t compare_memory_executor(uint32_t op, uint32_t pc, InterpFlow&) {
    // compare_memory takes no pc, so the incoming one is handed back unchanged.
    compare_memory<S>(op);
    return pc;
}
template <bool Add, int S, int Mode>
uint32_t address_arithmetic_executor(uint32_t op, uint32_t pc, InterpFlow&) {
    return address_arithmetic_body<Add, S, Mode>(op, pc);
}

// Index: source mode * 8 + destination mode.
template <int S, size_t... I>
constexpr std::array<InterpExecutor, 64> move_executors(std::index_sequence<I...>) {
    // The pack expands in index order, which makes the array position the decoding: I = 26 gives
    // source mode 3 and destination mode 2.
    return {move_executor<S, I / 8, I % 8>...};
}
// Index: size * 8 + mode.
template <template <int, int> class Family, size_t... M>
constexpr std::array<InterpExecutor, 24> by_size_and_mode(std::index_sequence<M...>) {
    return {Family<M / 8, M % 8>::executor...};
}
// A function template cannot be a template template argument, so each family wraps its executor in
// a class template that by_size_and_mode can take.
template <int S, int Mode>
struct CompareFamily { static constexpr InterpExecutor executor = compare_executor<S, Mode>; };
template <int S, int Mode>
struct TestFamily { static constexpr InterpExecutor executor = test_executor<S, Mode>; };
template <int S, int Mode>
struct QuickFamily { static constexpr InterpExecutor executor = quick_executor<S, Mode>; };
template <int S, int Mode>
struct OrFamily { static constexpr InterpExecutor executor = binary_to_register_executor<Alu::Or, S, Mode>; };
template <int S, int Mode>
struct AndFamily { static constexpr InterpExecutor executor = binary_to_register_executor<Alu::And, S, Mode>; };
template <int S, int Mode>
struct AddFamily { static constexpr InterpExecutor executor = binary_to_register_executor<Alu::Add, S, Mode>; };
template <int S, int Mode>
struct SubFamily { static constexpr InterpExecutor executor = binary_to_register_executor<Alu::Sub, S, Mode>; };
// Sizes 1 word (sign-extended) and 2 long; index 0 is never used.
template <int S, int Mode>
struct AddaFamily { static constexpr InterpExecutor executor = address_arithmetic_executor<true, S == 0 ? 1 : S, Mode>; };
// by_size_and_mode instantiates size 0 as well, so S == 0 is mapped to the word form: entries 0-7
// repeat entries 8-15.
template <int S, int Mode>
struct SubaFamily { static constexpr InterpExecutor executor = address_arithmetic_executor<false, S == 0 ? 1 : S, Mode>; };

// 3 sizes x 8 modes.
constexpr auto kSizesAndModes = std::make_index_sequence<24>();
constexpr auto kCompareExecutors = by_size_and_mode<CompareFamily>(kSizesAndModes);
constexpr auto kTestExecutors = by_size_and_mode<TestFamily>(kSizesAndModes);
constexpr auto kQuickExecutors = by_size_and_mode<QuickFamily>(kSizesAndModes);
constexpr auto kOrExecutors = by_size_and_mode<OrFamily>(kSizesAndModes);
constexpr auto kAndExecutors = by_size_and_mode<AndFamily>(kSizesAndModes);
constexpr auto kAddExecutors = by_size_and_mode<AddFamily>(kSizesAndModes);
constexpr auto kSubExecutors = by_size_and_mode<SubFamily>(kSizesAndModes);
constexpr auto kAddaExecutors = by_size_and_mode<AddaFamily>(kSizesAndModes);
constexpr auto kSubaExecutors = by_size_and_mode<SubaFamily>(kSizesAndModes);
constexpr std::array<InterpExecutor, 64> kMoveExecutors[3] = {move_executors<0>(std::make_index_sequence<64>()),
                                                             move_executors<1>(std::make_index_sequence<64>()),
                                                             move_executors<2>(std::make_index_sequence<64>())};
constexpr InterpExecutor kCompareMemoryExecutors[3] = {compare_memory_executor<kByte>, compare_memory_executor<kWord>,
                                                       compare_memory_executor<kLong>};

// Rows whose fast path has no array here, such as MOVEQ or the branches, fall to the default and
// keep their own executor, which may be null; the constructor checks for that. The array cases
// need info.size to be 0 to 2.
InterpExecutor executor_of(const M68kOpcodeInfo& info, uint32_t op) {
    const uint32_t mode = (op >> 3) & 7, index = info.size * 8 + mode;
    switch (info.fast_path) {
    // MOVE holds its destination mode in bits 6-8, above the source mode in bits 3-5. 0x2081
    // (MOVE.L D1,(A0)) has size 2, source mode 0 and destination mode 2, so it takes
    // kMoveExecutors[2][2].
    case InterpFastPath::kFastMove: return kMoveExecutors[info.size][mode * 8 + ((op >> 6) & 7)];
    case InterpFastPath::kFastTest: return kTestExecutors[index];
    case InterpFastPath::kFastQuick: return kQuickExecutors[index];
    case InterpFastPath::kFastOr: return kOrExecutors[index];
    case InterpFastPath::kFastAnd: return kAndExecutors[index];
    case InterpFastPath::kFastAdd: return kAddExecutors[index];
    case InterpFastPath::kFastSub: return kSubExecutors[index];
    case InterpFastPath::kFastAdda: return kAddaExecutors[index];
    case InterpFastPath::kFastSuba: return kSubaExecutors[index];
    case InterpFastPath::kFastCompare: return kCompareExecutors[index];
    case InterpFastPath::kFastCompareMemory: return kCompareMemoryExecutors[info.size];
    default: return info.executor;
    }
}

// OR, AND, ADDA and SUBA have specialised executors but no kind, so they give 0 like the rows
// without a fast path.
uint32_t kind_of(const M68kOpcodeInfo& info, uint32_t op) {
    const uint32_t size = info.size, mode = (op >> 3) & 7, cc = (op >> 8) & 15;
    switch (info.fast_path) {
    case InterpFastPath::kFastMove: {
        const uint32_t destination = (op >> 6) & 7;
        // A move block has room for modes 0-5 only. Byte source mode 6 with destination 0 would
        // give 1 + 0 + 36 + 0 = 37, the number of the word move with both modes 0.
        return mode <= 5 && destination <= 5 ? move_kind(size, mode, destination) : 0;
    }
    case InterpFastPath::kFastTest: return test_kind(size, mode);
    // Only two numbers are reserved per size, so byte mode 2 would land on the word form's mode 0.
    case InterpFastPath::kFastQuick: return mode <= 1 ? quick_kind(size, mode) : 0;
    case InterpFastPath::kFastAdd: return add_sub_kind(1, size, mode);
    case InterpFastPath::kFastSub: return add_sub_kind(0, size, mode);
    case InterpFastPath::kFastCompare: return compare_kind(size, mode);
    case InterpFastPath::kFastCompareMemory: return compare_memory_kind(size);
    case InterpFastPath::kFastMoveq: return kMoveqKind;
    case InterpFastPath::kFastShiftRegister: return kShiftRegisterKind;
    // A zero low byte means that the displacement is in the next word. 0x6704 has condition 7 and
    // gets 219 + 7 = 226; 0x6700 gets the one word kind, whatever its condition.
    case InterpFastPath::kFastBranch: return (op & 0xFF) ? branch_short_kind(cc) : kBranchWordKind;
    case InterpFastPath::kFastBsr: return kBsrKind;
    case InterpFastPath::kFastDbcc: return dbcc_kind(cc);
    case InterpFastPath::kFastRts: return kReturnKind;
    default: return 0;
    }
}

}  // namespace

InterpTables::InterpTables() {
    // The counter is wider than an opcode because a 16-bit one would wrap to 0 and never end the
    // loop.
    for (uint32_t op = 0; op < 0x10000; op++) {
        const M68kOpcodeInfo info = m68k_opcode_info(static_cast<uint16_t>(op));
        executors[op] = executor_of(info, op);
        // The narrowing loses nothing: the last family ends at 250, and the header's static_assert
        // keeps the blocks within a byte.
        kinds[op] = static_cast<uint8_t>(kind_of(info, op));
        if (!executors[op]) fatal_error("interpreter: opcode %04x has neither an executor nor a fast path", op);
    }
}

// Filled by a constructor at run time, so a static initialiser in another source file cannot count
// on finding the tables ready.
const InterpTables interp_tables;
