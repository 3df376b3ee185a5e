#include "machine/module_map.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <iterator>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/game_layer.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace {

// No switch table of the module is longer; a bound above it is no bound.
constexpr uint32_t kMaxSwitchEntries = 256;
// No row of unrolled steps is longer: one 384-byte line of longs.
constexpr uint32_t kMaxRowSteps = 96;

size_t slot_of(uint32_t address) { return (address - dispatch_state.range_start) / 2; }
bool in_code_range(uint32_t address) { return dispatch_in_translated_range(address) && !(address & 1); }

std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// A place to decode, with what the path there knows of a switch index: the
// value a compare tested it against (the flags and the register still as the
// compare left them), or the number of table entries that the compare's
// branch lets through.
struct Work {
    uint32_t address;
    int64_t compared;                // -1: none
    int64_t bound;                   // -1: none
    uint32_t compared_register = 0;  // the data register compared
    uint32_t compare = 0;            // the compare's address
};

// A switch's bound as a branch took it from a compare before it: the
// compare and the branch.
struct BoundFrom {
    uint32_t compare;
    uint32_t branch;
};

// The decoder's scratch, reused by every routine. Per even address of the
// range: the mark of the pass that last reached it as an instruction or as a
// label, whether a catalogued routine starts there, whether an earlier
// routine has claimed it as its label, and whether it is any routine's own
// label.
struct Scratch {
    std::vector<uint32_t> code_mark, label_mark;
    std::vector<uint8_t> start, claimed, anywhere;
    std::vector<M68kInstruction> instructions;
    std::vector<uint32_t> labels;
    std::vector<Work> todo;
    std::vector<BoundFrom> bounds;
    std::vector<uint32_t> untrusted;  // compares that bound no switch of the routine being read
};

// A compare of a data register with an immediate value: the value, and in
// `compared` the register.
int64_t compared_value(const M68kInstruction& ins, uint32_t& compared) {
    uint32_t mode = ins.opcode >> 3 & 7;
    uint32_t immediate_at = ins.address + 2;
    if (ins.op == M68kOp::kCmpi) {
        if (mode != 0) return -1;
        compared = ins.opcode & 7;
    } else if (ins.op == M68kOp::kCmp) {
        if ((ins.opcode & 0x3F) != 0x3C) return -1;  // source #imm
        compared = ins.opcode >> 9 & 7;
    } else {
        return -1;
    }
    switch (ins.size) {
        case 0: return cpu_read16(immediate_at) & 0xFF;
        case 1: return cpu_read16(immediate_at);
        default: return cpu_read32(immediate_at);
    }
}

// Whether an instruction leaves the flags and data register Dn as they
// were, so that a compare before it still stands at a branch after it (a
// compiler may schedule such an instruction between the two).
bool keeps_compare(const M68kInstruction& ins, uint32_t n) {
    if (m68k_opcode_info(ins.opcode).writes != 0) return false;
    const uint32_t mode = ins.opcode >> 3 & 7, low = ins.opcode & 7, high = ins.opcode >> 9 & 7;
    switch (ins.op) {
        case M68kOp::kMovea:
        case M68kOp::kLea:
        case M68kOp::kPea:
        case M68kOp::kLink:
        case M68kOp::kUnlk:
        case M68kOp::kNop:
        case M68kOp::kAdda:
        case M68kOp::kSuba:
        case M68kOp::kAddq:  // without flags: to an address register
        case M68kOp::kSubq:
        case M68kOp::kMovemToMemory: return true;
        case M68kOp::kScc:
        case M68kOp::kMoveFromSr: return !(mode == 0 && low == n);
        case M68kOp::kMovemToRegisters: return !(cpu_read16(ins.address + 2) >> n & 1);
        case M68kOp::kMovep: return (ins.opcode & 0x80) || high != n;  // to memory, or another register
        case M68kOp::kExg:
            switch (ins.opcode & 0x1F8) {
                case 0x140: return high != n && low != n;  // Dx,Dy
                case 0x188: return high != n;              // Dx,Ay
                default: return true;                      // Ax,Ay
            }
        default: return false;
    }
}

constexpr uint16_t kJmpAbsLong = 0x4EF9;

class RoutineDecoder {
public:
    RoutineDecoder(Scratch& s, uint32_t mark, uint32_t jump_table_a6 = 0)
        : s_(s), mark_(mark), jump_table_a6_(jump_table_a6) {}

    void decode(MappedRoutine& r) {
        s_.untrusted.clear();
        for (;;) {
            r.fault.clear();
            r.switches.clear();
            s_.instructions.clear();
            s_.labels.clear();
            s_.todo.clear();
            s_.bounds.clear();
            label(r.entry, true);
            s_.todo.push_back({r.entry, -1, -1});
            while (!s_.todo.empty()) {
                Work w = s_.todo.back();
                s_.todo.pop_back();
                step(r, w);
            }
            if (!distrust_entered_compares()) break;
            forget();  // and read the routine again without them
        }
        finish(r);
    }

private:
    Scratch& s_;
    uint32_t mark_;
    uint32_t jump_table_a6_;

    // A compare's bound holds only on the one path from the compare to its
    // branch: where another path enters that stretch (a label after the
    // compare, up to and including the branch), the index it brings was
    // never compared, and whichever path was read first would decide the
    // table's length. Such a compare bounds nothing; true when there was
    // one not yet known.
    bool distrust_entered_compares() {
        bool found = false;
        for (const BoundFrom& b : s_.bounds) {
            if (untrusted(b.compare)) continue;
            for (uint32_t a = b.compare + m68k_decode(b.compare).length; a <= b.branch; a += m68k_decode(a).length)
                if (is_label(a)) {
                    s_.untrusted.push_back(b.compare);
                    found = true;
                    break;
                }
        }
        return found;
    }
    // The marks of this pass, so that the routine can be read again.
    void forget() {
        for (const M68kInstruction& ins : s_.instructions) s_.code_mark[slot_of(ins.address)] = 0;
        for (uint32_t l : s_.labels) s_.label_mark[slot_of(l)] = 0;
    }
    bool untrusted(uint32_t compare) const {
        return std::find(s_.untrusted.begin(), s_.untrusted.end(), compare) != s_.untrusted.end();
    }

    bool is_start(uint32_t address) const { return in_code_range(address) && s_.start[slot_of(address)]; }
    bool has_code(uint32_t address) const {
        return in_code_range(address) && s_.code_mark[slot_of(address)] == mark_;
    }
    bool is_label(uint32_t address) const {
        return in_code_range(address) && s_.label_mark[slot_of(address)] == mark_;
    }
    void label(uint32_t address, bool own_start = false) {
        if (!in_code_range(address) || (!own_start && is_start(address))) return;
        size_t slot = slot_of(address);
        if (s_.label_mark[slot] == mark_) return;
        s_.label_mark[slot] = mark_;
        s_.labels.push_back(address);
    }
    // Code goes on at `address` unless another routine starts there.
    void follow(uint32_t address, int64_t compared = -1, int64_t bound = -1, uint32_t compared_register = 0,
                uint32_t compare = 0) {
        if (!is_start(address)) s_.todo.push_back({address, compared, bound, compared_register, compare});
    }

    void step(MappedRoutine& r, const Work& w) {
        if (!in_code_range(w.address)) {
            if (r.fault.empty()) r.fault = format("code at %06x lies outside the module's code", w.address);
            return;
        }
        if (has_code(w.address)) return;
        const M68kInstruction ins = m68k_decode(w.address);
        if (ins.flow == M68kFlow::kInvalid) {
            if (r.fault.empty()) r.fault = format("no instruction at %06x (%04x)", w.address, ins.opcode);
            return;
        }
        if (w.address + ins.length > dispatch_state.range_end) {
            if (r.fault.empty()) r.fault = format("instruction at %06x runs past the module's code", w.address);
            return;
        }
        s_.code_mark[slot_of(w.address)] = mark_;
        s_.instructions.push_back(ins);
        const uint32_t next = ins.address + ins.length;
        switch (ins.flow) {
            case M68kFlow::kNext: {
                uint32_t compared_register = 0;
                const int64_t compared = untrusted(ins.address) ? -1 : compared_value(ins, compared_register);
                if (compared >= 0)
                    follow(next, compared, -1, compared_register, ins.address);
                else if (w.compared >= 0 && keeps_compare(ins, w.compared_register))
                    follow(next, w.compared, w.bound, w.compared_register, w.compare);
                else
                    follow(next, -1, w.bound);
                break;
            }
            case M68kFlow::kBranch: {
                // After CMP #n: BHI and BCC (BHS) let an index of at most n,
                // or below n, through on the fall-through path; BLS and BCS
                // on the taken path.
                const uint32_t condition = ins.opcode >> 8 & 15;
                int64_t through = -1, taken = -1;
                if (w.compared >= 0 && ins.op == M68kOp::kBcc) {
                    if (condition == CC_HI) through = w.compared + 1;
                    if (condition == CC_CC) through = w.compared;
                    if (condition == CC_LS) taken = w.compared + 1;
                    if (condition == CC_CS) taken = w.compared;
                    if (through >= 0 || taken >= 0) s_.bounds.push_back({w.compare, ins.address});
                }
                label(ins.target);
                follow(ins.target, -1, taken);
                label(next);
                follow(next, -1, through);
                break;
            }
            case M68kFlow::kJump:
                label(ins.target);
                follow(ins.target);
                break;
            case M68kFlow::kComputedJump:
                if (ins.ea_position == 10 && !step_row(ins)) switch_table(r, ins, w.bound);
                break;
            case M68kFlow::kCall:
            case M68kFlow::kComputedCall:
                label(next);
                follow(next);
                break;
            case M68kFlow::kSystemTrap:
                // A trap that must wait is run again from the TRAP itself;
                // the call (or a user trap's handler) comes back after the
                // code word.
                label(ins.address);
                label(next);
                follow(next);
                break;
            case M68kFlow::kSystemEnd:  // F$Exit, F$RTE: the TRAP is a label, nothing follows
                label(ins.address);
                break;
            default:  // returns, ILLEGAL
                break;
        }
    }

    // MOVE.L #n,Dk; SUB.L Dm,Dk; LSL.L #s,Dk; JMP d8(PC,Dk.L): the unrolled
    // blitters' jump into a row of n identical steps of 2^s bytes, which
    // lands on step n - Dm; with Dm = 0 on the row's end. Each step and the
    // end is a label.
    bool step_row(const M68kInstruction& ins) {
        const uint16_t extension = cpu_read16(ins.address + 2);
        if ((extension & 0x8800) != 0x0800) return false;  // the index is a whole data register
        const uint32_t k = extension >> 12 & 7;
        const uint32_t shift_at = ins.address - 2, subtract_at = ins.address - 4, load_at = ins.address - 10;
        if (!has_code(shift_at) || !has_code(subtract_at) || !has_code(load_at)) return false;
        const uint16_t shift = cpu_read16(shift_at);
        if ((shift & 0xF1FF) != (0xE188 | k)) return false;  // LSL.L #s,Dk
        if ((cpu_read16(subtract_at) & 0xFFF8) != (0x9080 | k << 9)) return false;  // SUB.L Dm,Dk
        if (cpu_read16(load_at) != (0x203C | k << 9)) return false;  // MOVE.L #n,Dk
        const uint32_t steps = cpu_read32(load_at + 2);
        if (steps == 0 || steps > kMaxRowSteps) return false;
        const uint32_t count = shift >> 9 & 7;
        const uint32_t size = 1u << (count ? count : 8);
        const uint32_t base = ins.address + 2 + cpu_sext_b(extension & 0xFF);
        for (uint32_t i = 0; i <= steps; i++) {
            label(base + i * size);
            follow(base + i * size);
        }
        return true;
    }

    // JMP d8(PC,Dn): the module's switch statements, with a table of word
    // offsets from the table's own address; the compare before them says
    // how many entries the table has. Without such a compare the table runs
    // as long as its entries lead into the routine's own stretch of the
    // module (up to the next routine's entry).
    void switch_table(MappedRoutine& r, const M68kInstruction& ins, int64_t bound) {
        const uint32_t table = ins.address + 2 + cpu_sext_b(cpu_read16(ins.address + 2) & 0xFF);
        if (bound <= 0 || bound > kMaxSwitchEntries) {
            uint32_t limit = r.entry + 2;
            while (in_code_range(limit) && !is_start(limit)) limit += 2;
            for (bound = 0; bound < kMaxSwitchEntries && table + 2 * bound < limit; bound++) {
                const uint32_t target = table + cpu_sext_w(cpu_read16(table + 2 * static_cast<uint32_t>(bound)));
                if ((target & 1) || target < r.entry || target >= limit) break;
            }
            if (bound == 0) {
                if (r.fault.empty()) r.fault = format("switch at %06x leads nowhere", ins.address);
                return;
            }
        }
        r.switches.push_back({ins.address, table, static_cast<uint32_t>(bound)});
        for (uint32_t i = 0; i < bound; i++) {
            const uint32_t target = table + cpu_sext_w(cpu_read16(table + 2 * i));
            label(target);
            follow(target);
        }
    }

    // The block at `label`; `last` gets its last instruction's address and
    // `table` the base of the switch table its computed jump reads (0: none).
    MapBlock block_at(uint32_t label, uint32_t& last, uint32_t& table) const {
        MapBlock b{label, 1, M68kFlow::kNext, 0};
        table = 0;
        for (uint32_t address = label;; b.ticks++) {
            const M68kInstruction ins = m68k_decode(address);
            const uint32_t next = ins.address + ins.length;
            last = address;
            b.end = ins.flow;
            b.condition = m68k_condition(ins);
            switch (ins.flow) {
                case M68kFlow::kBranch:
                case M68kFlow::kJump:
                case M68kFlow::kCall: b.target = ins.target; return b;
                case M68kFlow::kComputedCall:
                    b.target = 0;
                    if (ins.ea_position == 5 && ins.ea_register == 6) jump_table_call(ins, b);
                    return b;
                case M68kFlow::kSystemTrap:
                case M68kFlow::kSystemEnd: b.target = ins.trap << 16 | ins.trap_code; return b;
                case M68kFlow::kNext:
                    if (!has_code(next) || is_label(next)) {
                        b.target = next;
                        return b;
                    }
                    address = next;
                    break;
                case M68kFlow::kComputedJump:
                    if (ins.ea_position == 10) table = ins.address + 2 + cpu_sext_b(cpu_read16(ins.address + 2) & 0xFF);
                    b.target = 0;
                    return b;
                default: b.target = 0; return b;
            }
        }
    }

    // JSR d16(A6): the call of the routine that the slot's JMP abs.L names,
    // as the kernel filled the data area. Its displacement is the module's
    // own choice, so a module whose jump table lies in another order still
    // has the same calls.
    void jump_table_call(const M68kInstruction& ins, MapBlock& b) const {
        b.jump_table_call = ins.address;
        if (!jump_table_a6_) return;
        const uint32_t slot = jump_table_a6_ + static_cast<uint32_t>(ins.displacement);
        if (cpu_read16(slot) != kJmpAbsLong) return;
        b.end = M68kFlow::kCall;
        b.target = cpu_read32(slot + 2);
    }

public:
    // The second pass, once every routine's own labels are known: a label
    // that any routine makes in code that this one carries splits this one's
    // blocks too (its translation has an entry for it), and when no earlier
    // routine carries it, it is registered to this one (the dispatch table
    // sends it here).
    void blocks(MappedRoutine& r) {
        for (uint32_t address : r.code) s_.code_mark[slot_of(address)] = mark_;
        r.registered.clear();
        std::vector<uint32_t> carried;
        for (uint32_t address : r.code) {
            if (!s_.anywhere[slot_of(address)]) continue;
            carried.push_back(address);
            uint8_t& claimed = s_.claimed[slot_of(address)];
            if (claimed) continue;
            claimed = 1;
            r.registered.push_back(address);
        }
        std::vector<uint32_t> accepted;
        std::set_union(r.labels.begin(), r.labels.end(), carried.begin(), carried.end(),
                       std::back_inserter(accepted));
        r.labels = std::move(accepted);
        for (uint32_t l : r.labels) s_.label_mark[slot_of(l)] = mark_;
        r.blocks.clear();
        r.ticks.clear();
        r.anchors.assign(2 * r.labels.size(), 0);
        for (size_t i = 0; i < r.labels.size(); i++) {
            r.blocks.push_back(block_at(r.labels[i], r.anchors[i], r.anchors[r.labels.size() + i]));
            r.ticks.push_back(r.blocks.back().ticks);
        }
    }

private:
    void finish(MappedRoutine& r) {
        r.code.clear();
        r.end = r.entry;
        for (const M68kInstruction& ins : s_.instructions) {
            r.code.push_back(ins.address);
            if (ins.address >= r.entry) r.end = std::max(r.end, ins.address + ins.length);
        }
        std::sort(r.code.begin(), r.code.end());
        r.labels.clear();
        for (uint32_t l : s_.labels)
            if (has_code(l)) r.labels.push_back(l);  // not a target the decoder could not reach
        std::sort(r.labels.begin(), r.labels.end());
        for (uint32_t l : r.labels) s_.anywhere[slot_of(l)] = 1;
    }
};

std::string compare_with_catalogue(const MappedRoutine& r, const CatalogueRoutine& c) {
    if (!r.fault.empty()) return r.fault;
    if (c.labels) {
        for (size_t i = 0; i < std::max<size_t>(c.label_count, r.registered.size()); i++) {
            const bool have = i < r.registered.size(), listed = i < c.label_count;
            if (have && listed && r.registered[i] == c.labels[i]) continue;
            if (!listed) return format("label %06x is not in the catalogue", r.registered[i]);
            return format("the catalogue's label %06x is not one", c.labels[i]);
        }
    } else if (r.registered.size() != c.label_count) {
        return format("%u labels, the catalogue counts %u", static_cast<unsigned>(r.registered.size()), c.label_count);
    }
    return "";
}

ModuleMap current_map;

// The instruction a block record's test stands for: "BHI", "DBNE", "SNE".
std::string condition_name(uint8_t condition) {
    static const char* const kNames[] = {"T",  "F",  "HI", "LS", "CC", "CS", "NE", "EQ",
                                         "VC", "VS", "PL", "MI", "GE", "LT", "GT", "LE"};
    if (condition == kNoCondition) return "no condition";
    const uint8_t kind = condition & 0xF0;
    const char* prefix = kind == kTestBcc ? "B" : kind == kTestDbcc ? "DB" : kind == kTestScc ? "S" : "?";
    return std::string(prefix) + kNames[condition & 15];
}

// What must be the same in the transfer of control that ends a block, read
// from its first two words (RoutineBlock::last_words): the operation and
// every operand, but not what two builds of the same code may choose
// differently. A branch's displacement and size, and a fixed jump or call
// target in whichever form, are the block's target, compared by position;
// the displacement of JMP d8(PC,Xn) picks a switch table, compared entry by
// entry; a TRAP's code word is the block's target too. The displacement of
// a call through the jump table picks a slot: where both sides read the
// routine that the slot reaches (`slot_compared`), that routine is compared
// instead; otherwise the displacement is all there is to compare. A DBcc's
// counter, a computed jump's or call's registers and displacement (a
// JSR d8(PC,Xn)'s too: no table of it is compared), RTS or RTR and a TRAP's
// vector count. Of a brief extension word, bits 8-10 are left out: the
// 68000 ignores them, so two encodings that differ there are one
// instruction.
struct TransferForm {
    uint16_t opcode;
    int32_t extension = -1;  // -1: none is compared
    bool operator==(const TransferForm&) const = default;
};

constexpr uint16_t kBriefExtensionIgnored = 0x0700;

TransferForm transfer_form(uint32_t words, bool slot_compared) {
    const uint16_t opcode = static_cast<uint16_t>(words >> 16), extension = static_cast<uint16_t>(words);
    const M68kOp op = m68k_opcode_info(opcode).op;
    if (op == M68kOp::kBcc || op == M68kOp::kBsr) return {static_cast<uint16_t>(opcode & 0xFF00)};
    if (op != M68kOp::kJmp && op != M68kOp::kJsr) return {opcode};  // DBcc, RTS, RTR, TRAP, ILLEGAL
    const uint16_t brief = extension & ~kBriefExtensionIgnored;
    switch (m68k_ea_position(opcode >> 3 & 7, opcode & 7)) {
        case 5:
            return op == M68kOp::kJsr && (opcode & 7) == 6 && slot_compared ? TransferForm{opcode}
                                                                              : TransferForm{opcode, extension};
        case 6: return {opcode, brief};
        case 7:
        case 8:
        case 9: return {static_cast<uint16_t>((opcode & 0xFFC0) | 0x39)};  // as abs.L
        case 10:  // a switch's JMP: its index register and size (the table is compared); a JSR whole
            return op == M68kOp::kJmp ? TransferForm{opcode, brief & 0xFF00} : TransferForm{opcode, brief};
        default: return {opcode};
    }
}

// A transfer's name and the words of it that are compared: "DBF (51c9)",
// "JMP (4ef0 1004)".
std::string transfer_text(uint32_t words, bool slot_compared) {
    if (!words) return "no recorded instruction";
    const TransferForm form = transfer_form(words, slot_compared);
    const M68kOpcodeInfo info = m68k_opcode_info(form.opcode);
    const uint8_t condition = static_cast<uint8_t>(form.opcode >> 8 & 15);
    std::string name = info.op == M68kOp::kDbcc ? condition_name(static_cast<uint8_t>(kTestDbcc | condition))
                       : info.op == M68kOp::kBcc && condition == CC_T ? "BRA"
                       : info.op == M68kOp::kBcc ? condition_name(static_cast<uint8_t>(kTestBcc | condition))
                                                 : info.name;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return form.extension >= 0 ? format("%s (%04x %04x)", name.c_str(), form.opcode, form.extension)
                               : format("%s (%04x)", name.c_str(), form.opcode);
}

// How the instruction that ends a block differs in the module (`theirs`,
// whose first two words are `words`) and in the translation: each one's
// name, or both empty where they agree. A block that runs on into a label
// ends in an instruction like the block's others, which only the code's
// hashes compare (where they are compared at all): an Scc there, then one
// more instruction after it, changes nothing here.
struct EndDifference {
    std::string theirs, mine;
};

EndDifference end_difference(const MapBlock& theirs, uint32_t words, const RoutineBlock& mine) {
    if (theirs.end == M68kFlow::kNext) return {};
    // A BLE is no BGT, and a DBNE no BNE, though they branch to the same
    // places.
    if (theirs.end == M68kFlow::kBranch && theirs.condition != mine.condition)
        return {"a " + condition_name(theirs.condition), "a " + condition_name(mine.condition)};
    // A call through the jump table is compared by its slot's routine only
    // where both sides reach one (their ends agree before this is asked).
    const bool slot_compared = theirs.end == M68kFlow::kCall && mine.end == M68kFlow::kCall;
    if (transfer_form(words, slot_compared) == transfer_form(mine.last_words, slot_compared)) return {};
    return {transfer_text(words, slot_compared), transfer_text(mine.last_words, slot_compared)};
}

const char* flow_name(M68kFlow flow) {
    switch (flow) {
        case M68kFlow::kNext: return "runs on";
        case M68kFlow::kBranch: return "branch";
        case M68kFlow::kJump: return "jump";
        case M68kFlow::kComputedJump: return "computed jump";
        case M68kFlow::kCall: return "call";
        case M68kFlow::kComputedCall: return "computed call";
        case M68kFlow::kReturn: return "return";
        case M68kFlow::kSystemTrap: return "trap";
        case M68kFlow::kSystemEnd: return "F$Exit or F$RTE";
        case M68kFlow::kException: return "ILLEGAL";
        default: return "?";
    }
}

}  // namespace

void module_map_build(ModuleMap& map, const CatalogueRoutine* catalogue, size_t count, uint32_t jump_table_a6) {
    static Scratch scratch;
    const size_t slots = dispatch_slot_count();
    scratch.code_mark.assign(slots, 0);
    scratch.label_mark.assign(slots, 0);
    scratch.anywhere.assign(slots, 0);
    scratch.start.assign(slots, 0);
    scratch.claimed.assign(slots, 0);
    for (size_t i = 0; i < count; i++)
        if (in_code_range(catalogue[i].entry)) scratch.start[slot_of(catalogue[i].entry)] = 1;

    map.routines.assign(count, MappedRoutine{});
    map.code_here.assign(slots, 0);
    map.jump_table_a6 = jump_table_a6;
    map.agreeing = 0;
    map.game_module = false;
    for (size_t i = 0; i < count; i++) {
        MappedRoutine& r = map.routines[i];
        r.entry = catalogue[i].entry;
        r.name = catalogue[i].name;
        r.named = catalogue[i].named;
        r.named_count = catalogue[i].named_count;
        RoutineDecoder(scratch, static_cast<uint32_t>(i + 1)).decode(r);
        for (uint32_t address : r.code) map.code_here[slot_of(address)] = 1;
    }
    for (size_t i = 0; i < count; i++) {
        MappedRoutine& r = map.routines[i];
        RoutineDecoder(scratch, static_cast<uint32_t>(count + i + 1), jump_table_a6).blocks(r);
        r.catalogue_difference = compare_with_catalogue(r, catalogue[i]);
        if (r.catalogue_difference.empty()) {
            map.agreeing++;
            // A routine of one label agrees with any straight run of code.
            if (catalogue[i].label_count > 1) map.game_module = true;
        }
    }
}

const MappedRoutine* module_map_find(const ModuleMap& map, uint32_t entry) {
    auto it = std::lower_bound(map.routines.begin(), map.routines.end(), entry,
                               [](const MappedRoutine& r, uint32_t e) { return r.entry < e; });
    return it != map.routines.end() && it->entry == entry ? &*it : nullptr;
}

uint32_t module_map_last_words(uint32_t address) {
    const uint32_t length = m68k_decode(address).length;
    return cpu_read16(address) << 16 | (length > 2 ? cpu_read16(address + 2) : 0);
}

uint64_t module_map_code_hash(uint32_t start, uint32_t length) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (uint32_t i = 0; i < length; i++) hash = (hash ^ cpu_read8(start + i)) * 0x100000001B3ull;
    return hash;
}

// A block that ends in a call through the jump table in the module, and
// otherwise in the translation.
static std::string jump_table_difference(const ModuleMap& map, const MapBlock& theirs, const RoutineBlock& mine) {
    const uint32_t at = theirs.jump_table_call;
    if (!map.jump_table_a6)
        return format("the jump-table call at %06x is not followed: the map was built without a data area", at);
    const int32_t displacement = m68k_decode(at).displacement;
    if (theirs.end != M68kFlow::kCall)
        return format("the jump-table slot of the call at %06x (A6%+d, at %06x) holds no JMP abs.L", at, displacement,
                      map.jump_table_a6 + static_cast<uint32_t>(displacement));
    if (mine.end == M68kFlow::kCall) {
        const MappedRoutine* reached = module_map_find(map, theirs.target);
        return format("the jump-table call at %06x reaches %06x (%s) in the module, %06x in the translation", at,
                      theirs.target, reached ? reached->name : "no routine's start", mine.target);
    }
    return format("the block at %06x ends in a jump-table call at %06x in the module, a %s (%x) in the translation",
                  mine.label, at, flow_name(mine.end), mine.target);
}

// The position of `address` among the translation's labels, or -1.
static int64_t own_position(const RoutineLabels& routine, uint32_t address) {
    const RoutineBlock* end = routine.blocks + routine.block_count;
    const RoutineBlock* it = std::lower_bound(routine.blocks, end, address,
                                              [](const RoutineBlock& b, uint32_t a) { return b.label < a; });
    return it != end && it->label == address ? it - routine.blocks : -1;
}

// A translation that names its labels by position agrees with the module
// when the module's routine has as many labels, starts where it does, and
// block by block ends in the same control transfer: branches, jumps and
// fall-throughs to the label at the same position (or to the same address
// outside the routine), calls of the same routine, traps with the same code,
// and where a block ends in a transfer of control, the same instruction but
// for what end_difference leaves to each build (a branch's displacement and
// size among it).
static std::string positional_mismatch(const ModuleMap& map, const MappedRoutine& r, const RoutineLabels& routine) {
    if (r.blocks.size() != routine.block_count)
        return format("%u labels in the module, %u in the translation", static_cast<unsigned>(r.blocks.size()),
                      static_cast<unsigned>(routine.block_count));
    for (size_t i = 0; i < routine.block_count; i++) {
        const RoutineBlock& mine = routine.blocks[i];
        const MapBlock& theirs = r.blocks[i];
        if (mine.label == routine.start && theirs.label != routine.start)
            return format("the entry %06x is no label in the module", routine.start);
        uint32_t expected = mine.target;
        const bool to_address = mine.end == M68kFlow::kBranch || mine.end == M68kFlow::kJump ||
                                mine.end == M68kFlow::kNext || mine.end == M68kFlow::kCall;
        const int64_t position = to_address ? own_position(routine, mine.target) : -1;
        if (position >= 0) expected = r.blocks[static_cast<size_t>(position)].label;
        if ((theirs.end != mine.end || theirs.target != expected) && theirs.jump_table_call)
            return jump_table_difference(map, theirs, mine);
        if (theirs.end != mine.end || theirs.target != expected) {
            if (position >= 0)
                return format("block %u (%06x in the module) ends in a %s (%x) there, a %s to label %u (%06x) in "
                              "the translation", static_cast<unsigned>(i), theirs.label, flow_name(theirs.end),
                              theirs.target, flow_name(mine.end), static_cast<unsigned>(position), expected);
            return format("block %u (%06x in the module) ends in a %s (%x) there, a %s (%x) in the translation",
                          static_cast<unsigned>(i), theirs.label, flow_name(theirs.end), theirs.target,
                          flow_name(mine.end), mine.target);
        }
        const EndDifference d = end_difference(theirs, module_map_last_words(r.anchors[i]), mine);
        if (!d.theirs.empty())
            return format("block %u (%06x in the module) ends in %s there, %s in the translation",
                          static_cast<unsigned>(i), theirs.label, d.theirs.c_str(), d.mine.c_str());
    }
    return "";
}

// The switch that the translation's block at `label` ends in, or null.
static const RoutineSwitch* own_switch(const RoutineLabels& routine, uint32_t label) {
    for (size_t i = 0; i < routine.switch_count; i++)
        if (routine.switches[i].label == label) return &routine.switches[i];
    return nullptr;
}

// The position of `address` among the module's labels of the routine, or -1.
static int64_t module_position(const MappedRoutine& r, uint32_t address) {
    auto it = std::lower_bound(r.blocks.begin(), r.blocks.end(), address,
                               [](const MapBlock& b, uint32_t a) { return b.label < a; });
    return it != r.blocks.end() && it->label == address ? it - r.blocks.begin() : -1;
}

// Once the blocks agree by position: each switch table of the module has as
// many entries as the translation's, and entry k leads to the label at the
// position that the translation's entry k leads to.
static std::string switch_mismatch(const MappedRoutine& r, const RoutineLabels& routine) {
    const size_t n = r.blocks.size();
    for (size_t i = 0; i < n; i++) {
        const uint32_t table = r.anchors[n + i];
        const RoutineSwitch* mine = own_switch(routine, routine.blocks[i].label);
        if (!table && !mine) continue;
        if (!table || !mine)
            return format("block %u (%06x in the module) %s a switch table there, %s in the translation",
                          static_cast<unsigned>(i), r.blocks[i].label, table ? "reads" : "reads no",
                          mine ? "one" : "none");
        const MapSwitch* theirs = nullptr;
        for (const MapSwitch& s : r.switches)
            if (s.jump == r.anchors[i] && s.table == table) theirs = &s;
        if (!theirs || theirs->count != mine->count)
            return format("the switch table at %06x has %u entries in the module, %u in the translation", table,
                          theirs ? theirs->count : 0u, mine->count);
        for (uint32_t k = 0; k < mine->count; k++) {
            const uint32_t target = table + cpu_sext_w(cpu_read16(table + 2 * k));
            const int64_t position = module_position(r, target), expected = own_position(routine, mine->targets[k]);
            if (position != expected)
                return format("entry %u of the switch table at %06x leads to %06x in the module, to label %d "
                              "(%06x) in the translation", k, table, target, static_cast<int>(expected),
                              mine->targets[k]);
        }
    }
    return "";
}

// The addresses the catalogue names in a routine bound by position stay
// where they are: a label of the translation's lies at the same address in
// the module's label list, and a switch table's base is the base that the
// block at the same position reads.
static std::string named_mismatch(const MappedRoutine& r, const RoutineLabels& routine) {
    const size_t n = r.blocks.size();
    for (uint32_t k = 0; k < r.named_count; k++) {
        const uint32_t address = r.named[k];
        const int64_t position = own_position(routine, address);
        if (position >= 0) {
            const uint32_t theirs = r.blocks[static_cast<size_t>(position)].label;
            if (theirs != address)
                return format("its label %06x lies at %06x in the module", address, theirs);
            continue;
        }
        bool found = false;
        for (size_t i = 0; i < routine.switch_count && !found; i++) {
            if (routine.switches[i].table != address) continue;
            found = true;
            const int64_t block = own_position(routine, routine.switches[i].label);
            const uint32_t theirs = block >= 0 ? r.anchors[n + static_cast<size_t>(block)] : 0;
            if (theirs != address)
                return format("its switch table %06x lies at %06x in the module", address, theirs);
        }
        if (!found) return format("%06x is none of the translation's labels or switch tables", address);
    }
    return "";
}

std::string module_map_mismatch(const ModuleMap& map, const RoutineLabels& routine) {
    const MappedRoutine* r = module_map_find(map, routine.start);
    if (!r) return "no routine of the catalogue starts there";
    if (!r->fault.empty()) return "its code in the module cannot be followed: " + r->fault;
    if (!routine.blocks) return "its translation lists no blocks";
    if (routine.positional) {
        std::string why = positional_mismatch(map, *r, routine);
        if (why.empty()) why = switch_mismatch(*r, routine);
        if (why.empty()) why = named_mismatch(*r, routine);
        return why;
    }
    for (size_t i = 0; i < std::max(routine.block_count, r->blocks.size()); i++) {
        if (i >= routine.block_count) return format("the module has a label at %06x", r->blocks[i].label);
        const RoutineBlock& mine = routine.blocks[i];
        if (i >= r->blocks.size() || r->blocks[i].label != mine.label)
            return format("the translation's label %06x is none in the module", mine.label);
        const MapBlock& theirs = r->blocks[i];
        if ((theirs.end != mine.end || theirs.target != mine.target) && theirs.jump_table_call)
            return jump_table_difference(map, theirs, mine);
        if (theirs.end != mine.end || theirs.target != mine.target)
            return format("the block at %06x ends in a %s (%x) in the module, a %s (%x) in the translation",
                          mine.label, flow_name(theirs.end), theirs.target, flow_name(mine.end), mine.target);
        const EndDifference d = end_difference(theirs, module_map_last_words(r->anchors[i]), mine);
        if (!d.theirs.empty())
            return format("the block at %06x ends in %s in the module, %s in the translation", mine.label,
                          d.theirs.c_str(), d.mine.c_str());
        if (!routine.rebuilt && theirs.ticks != mine.ticks)
            return format("the block at %06x has %u instructions in the module, %u in the translation", mine.label,
                          theirs.ticks, mine.ticks);
    }
    if (!routine.rebuilt)
        for (size_t i = 0; i < routine.code_run_count; i++) {
            const CodeRun& run = routine.code[i];
            if (module_map_code_hash(run.start, run.length) != run.hash)
                return format("the module's code at %06x-%06x differs from the translated code", run.start,
                              run.start + run.length);
        }
    return "";
}

// The translated routines that match the module, ascending: the declared
// changes to the game's code hold in these only.
static std::vector<uint32_t> matching_starts;

static bool routine_matches(uint32_t start) {
    return std::binary_search(matching_starts.begin(), matching_starts.end(), start);
}

uint32_t module_map_generation = 0;

// The module's address of an address that a translation binds by position
// (a label, a block's last instruction, a switch table) in a routine bound
// so; 0 in a routine that is not.
static uint32_t bound_address(uint32_t start, uint32_t own) {
    const MappedRoutine* r = module_map_find(current_map, start);
    if (!r || r->bound.empty()) return 0;
    auto it = std::lower_bound(r->moved.begin(), r->moved.end(), own,
                               [](const MappedRoutine::Moved& m, uint32_t a) { return m.own < a; });
    return it != r->moved.end() && it->own == own ? it->module : own;
}

static const uint32_t* bound_labels(uint32_t start) {
    const MappedRoutine* r = module_map_find(current_map, start);
    return r && !r->bound.empty() ? r->bound.data() : nullptr;
}

static void attach_mends() {
    mend_attach(routine_matches, bound_address);
    // The interpreter stops at a change that the binding moved, too.
    for (size_t i = 0; i < mend_table_size(); i++) {
        const uint32_t at = mend_bound_address(i);
        if (dispatch_in_translated_range(at) && !(at & 1)) dispatch_mark_hooked(at);
    }
}

// After the module map's line on the game's module: how many declared
// changes hold, and each that does not, with its routine and why (the
// disc's routine is not the one it was written for, or where the binding
// puts the change the module has another instruction), so that a log shows
// a change that did not apply.
static void log_declared_changes() {
    const size_t total = mend_table_size();
    if (!total) return;
    log_message(1, "declared changes: %u of %u in force", static_cast<unsigned>(mend_active_count()),
                static_cast<unsigned>(total));
    for (size_t i = 0; i < total; i++) {
        if (mend_in_force(i)) continue;
        const Mend& m = mend_row(i);
        const MappedRoutine* r = module_map_find(current_map, m.routine);
        if (r && mend_instruction_elsewhere(i))
            log_message(1, "declared change %s at %06x not in force: %s (%06x) has another instruction at %06x, "
                           "where the change binds", m.handler, m.address, r->name, m.routine, mend_bound_address(i));
        else if (r)
            log_message(1, "declared change %s at %06x not in force: %s (%06x) differs from its translation",
                        m.handler, m.address, r->name, m.routine);
        else
            log_message(1, "declared change %s at %06x not in force: the module has no routine at %06x", m.handler,
                        m.address, m.routine);
    }
}

// A hooked instruction is where the front end looks for it: in a routine
// bound by position it must lie at the same address in the module ("" when
// each of the game's hooks in it does).
static std::string hook_out_of_place(const RoutineLabels& routine) {
    const MappedRoutine* r = module_map_find(current_map, routine.start);
    if (!routine.positional || !r) return "";
    const GameLayer& game = machine_game();
    for (size_t i = 0; i < game.hook_count; i++) {
        const int64_t position = own_position(routine, game.hooks[i].address);
        if (position >= 0 && r->blocks[static_cast<size_t>(position)].label != game.hooks[i].address)
            return format("the hooked instruction %06x lies at %06x in the module", game.hooks[i].address,
                          r->blocks[static_cast<size_t>(position)].label);
    }
    return "";
}

// Binds a matching routine whose translation names its labels by position.
static void bind(const RoutineLabels& routine) {
    if (!routine.positional) return;
    auto it = std::lower_bound(current_map.routines.begin(), current_map.routines.end(), routine.start,
                               [](const MappedRoutine& r, uint32_t e) { return r.entry < e; });
    if (it == current_map.routines.end() || it->entry != routine.start) return;
    it->bound.clear();
    it->own.clear();
    for (size_t i = 0; i < routine.block_count; i++) it->own.push_back(routine.blocks[i].label);
    for (const MapBlock& b : it->blocks) it->bound.push_back(b.label);
    it->bound.insert(it->bound.end(), it->anchors.begin(), it->anchors.end());
    // Where the translation puts one address in two roles (a block of one
    // instruction), the first role wins, as in its code: label, last
    // instruction, switch table.
    const size_t n = routine.block_count;
    it->moved.clear();
    for (size_t i = 0; i < n; i++) it->moved.push_back({routine.blocks[i].label, it->blocks[i].label});
    for (size_t i = 0; i < n; i++)
        if (routine.blocks[i].last) it->moved.push_back({routine.blocks[i].last, it->anchors[i]});
    for (size_t i = 0; i < n; i++)
        if (const RoutineSwitch* s = own_switch(routine, routine.blocks[i].label))
            it->moved.push_back({s->table, it->anchors[n + i]});
    std::stable_sort(it->moved.begin(), it->moved.end(),
                     [](const MappedRoutine::Moved& a, const MappedRoutine::Moved& b) { return a.own < b.own; });
    it->moved.erase(std::unique(it->moved.begin(), it->moved.end(),
                                [](const MappedRoutine::Moved& a, const MappedRoutine::Moved& b) {
                                    return a.own == b.own;
                                }),
                    it->moved.end());
}

ModuleMapSummary module_map_attach() {
    return module_map_attach(machine_game().catalogue, machine_game().catalogue_count);
}

ModuleMapSummary module_map_attach(const CatalogueRoutine* catalogue, size_t count) {
    ModuleMapSummary summary;
    const bool interpret_all = dispatch_state.interp_all != 0;  // --interp: compared only for the declared changes
    module_map_generation++;
    module_map_build(current_map, catalogue, count, dispatch_state.expected_a6);
    summary.game_module = current_map.game_module;
    summary.data_area = current_map.jump_table_a6 != 0;
    matching_starts.clear();
    if (!current_map.game_module) {
        attach_mends();
        dispatch_state.interp_all = 1;
        summary.interpreted = count;
        log_message(1, "module map: the program module is not this game's (none of the %u catalogued routines "
                       "found in it); all of it runs on the interpreter", static_cast<unsigned>(count));
        return summary;
    }

    if (!summary.data_area)
        log_message(1, "module map: no data area: calls through the jump table are not followed (the routines "
                       "that make them run on the interpreter)");
    std::vector<uint32_t> translated;
    size_t unit_count = 0;
    const TranslatedUnit* const* units = dispatch_units(unit_count);
    for (size_t u = 0; u < unit_count; u++) {
        if (!units[u]) continue;
        for (size_t i = 0; i < units[u]->routine_count; i++) {
            const RoutineLabels& routine = units[u]->routines[i];
            std::string why = module_map_mismatch(current_map, routine);
            if (why.empty()) why = hook_out_of_place(routine);
            if (why.empty()) {
                translated.push_back(routine.start);
                bind(routine);
                if (routine.positional) summary.bound++;
            } else
                summary.mismatches.push_back(
                    format("%s (%06x): ", routine.name ? routine.name : "?", routine.start) + why);
        }
    }
    std::sort(translated.begin(), translated.end());
    matching_starts = translated;
    attach_mends();
    if (interpret_all) {
        summary.interpreted = count;
        log_message(1, "module map: --interp: all %u catalogued routines run on the interpreter",
                    static_cast<unsigned>(count));
        log_declared_changes();
        return summary;
    }
    dispatch_apply_module_map(translated.data(), translated.size(), current_map.code_here.data(), bound_labels);
    // Fatal messages name the interpreted routines too.
    std::vector<RoutineSymbol> names;
    for (const MappedRoutine& r : current_map.routines) names.push_back({r.entry, r.name, r.end});
    dispatch_add_symbols(names.data(), names.size());
    for (uint32_t start : translated)
        if (module_map_find(current_map, start)) summary.translated++;
    summary.interpreted = count - summary.translated;

    log_message(1, "module map: %u routines run translated, %u on the interpreter; %u bound by position; %u of %u "
                   "declared changes in force",
                static_cast<unsigned>(summary.translated), static_cast<unsigned>(summary.interpreted),
                static_cast<unsigned>(summary.bound), static_cast<unsigned>(mend_active_count()),
                static_cast<unsigned>(mend_table_size()));
    log_declared_changes();
    // The details are trace lines: a module that differs from the catalogue
    // in many routines would otherwise fill every run's log.
    if (log_state.level >= 2) {
        for (const std::string& line : summary.mismatches)
            log_message(2, "module map: %s runs on the interpreter: %s", line.substr(0, line.find(':')).c_str(),
                        line.substr(line.find(':') + 2).c_str());
        if (current_map.agreeing < count)
            log_message(2, "module map: %u of the %u catalogued routines differ from the catalogue",
                        static_cast<unsigned>(count - current_map.agreeing), static_cast<unsigned>(count));
    }
    if (log_state.level >= 3)
        for (const MappedRoutine& r : current_map.routines)
            if (!r.catalogue_difference.empty())
                log_message(3, "module map: %s (%06x) differs from the catalogue: %s", r.name, r.entry,
                            r.catalogue_difference.c_str());
    return summary;
}

const ModuleMap& module_map_current() { return current_map; }

void module_map_reset() {
    module_map_generation++;
    current_map = ModuleMap{};
    matching_starts.clear();
    mend_attach([](uint32_t) { return true; });
}

uint32_t module_map_label_ticks(uint32_t start, uint32_t label) {
    const MappedRoutine* r = module_map_find(current_map, start);
    if (!r) return 0;
    auto it = std::lower_bound(r->blocks.begin(), r->blocks.end(), label,
                               [](const MapBlock& b, uint32_t l) { return b.label < l; });
    return it != r->blocks.end() && it->label == label ? it->ticks : 0;
}

const uint32_t* module_map_block_ticks(uint32_t start, const uint32_t* own) {
    const MappedRoutine* r = module_map_find(current_map, start);
    return r && !r->ticks.empty() ? r->ticks.data() : own;
}

const uint32_t* module_map_bound(uint32_t start, const uint32_t* own, size_t count) {
    const MappedRoutine* r = module_map_find(current_map, start);
    return r && r->bound.size() == count ? r->bound.data() : own;
}
