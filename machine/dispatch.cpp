/*
 * Turns the labels of translated units into tables indexed by half an address's offset from
 * range_start, and uses them to send 68k control flow to a translated routine or to the
 * interpreter. A build sets the range, checks the routines and fills the tables; a module map may
 * then refill them from fewer routines. At run time dispatch_step and dispatch_call_computed share
 * dispatch_resolve for the lookup. dispatch_state points into the static vectors kept here, so a
 * build has to precede any lookup, and code that resizes a vector has to renew its pointer.
 */
#include "machine/dispatch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch_hybrid.h"
#include "machine/game_layer.h"
#include "machine/hooks.h"
#include "machine/interp.h"
#include "machine/memory.h"

DispatchState dispatch_state;

static std::vector<DispatchEntry> entry_storage;
static std::vector<TranslatedRoutine> direct_storage;
static std::vector<RoutineSymbol> symbol_storage;
static std::vector<uint64_t> hooked_storage;
static std::vector<const TranslatedUnit*> unit_storage;
static std::vector<uint8_t> interp_storage;

namespace {
constexpr uint16_t kJmpAbsLong = 0x4EF9;
// Bounds the chain of JMPs that dispatch_resolve follows, so a JMP to itself cannot hold the host
// in that loop.
constexpr int kMaxSlotHops = 4;

// One routine's claim on one label. Routines that share code claim the same label, and start
// decides between them in fill_table.
struct LabelOwner {
    uint32_t label;
    uint32_t start;
    TranslatedRoutine routine;
};

// Stops with a fatal error on a malformed routine. It tests labels against the current range, so
// use_range has to run first. Strictly ascending order also rules out a label listed twice.
void check_routine(const RoutineLabels& r) {
    bool has_start = false;
    for (size_t i = 0; i < r.label_count; i++) {
        uint32_t label = r.labels[i];
        const char* fault = nullptr;
        // An odd label would halve to its even neighbour's slot: offsets 4 and 5 both give slot 2.
        if (label & 1)
            fault = "odd";
        else if (!dispatch_in_translated_range(label))
            fault = "outside the translated range";
        else if (i > 0 && label <= r.labels[i - 1])
            fault = "not ascending";
        if (fault) fatal_error("dispatch table: label %06x of routine %06x is %s", label, r.start, fault);
        if (label == r.start) has_start = true;
    }
    if (!r.routine || !has_start) fatal_error("dispatch table: routine %06x does not carry its start", r.start);
}

// Fills the entries and the direct table from the label owners: shared code
// maps to the first routine, in address order, that carries it.
void fill_table(std::vector<LabelOwner>& owners) {
    // With label 2000 carried by routines starting at 1000 and 1800, the claim of 1000 sorts first
    // and the loop below drops the other. The same step removes repeated claims by one routine.
    std::sort(owners.begin(), owners.end(), [](const LabelOwner& x, const LabelOwner& y) {
        return x.label != y.label ? x.label < y.label : x.start < y.start;
    });
    entry_storage.clear();
    for (const LabelOwner& o : owners)
        if (entry_storage.empty() || entry_storage.back().address != o.label)
            entry_storage.push_back({o.label, o.routine});

    // Assigning null to the whole table drops the routines of an earlier fill. The buffer may
    // move, which is why direct_table is set again below.
    direct_storage.assign(dispatch_slot_count(), nullptr);
    for (const DispatchEntry& e : entry_storage)
        direct_storage[(e.address - dispatch_state.range_start) / 2] = e.routine;
    dispatch_state.direct_table = direct_storage.data();
}

// Marks a guarded instruction; the interpreter looks for them only inside
// the translated range.
void mark_hooked(uint32_t hooked, const char* owner) {
    if (hooked & 1 || !dispatch_in_translated_range(hooked))
        fatal_error("dispatch table: hooked instruction %06x of %s is outside the translated range", hooked, owner);
    // Offset 102 hex is word 129, which lands in element 2, bit 1.
    const uint32_t word = (hooked - dispatch_state.range_start) / 2;
    hooked_storage[word / 64] |= uint64_t{1} << (word % 64);
}

// The tables follow the registered game layer's range.
void use_range() {
    // The range comes first because the slot count and the range test both read it. Clearing the
    // bits here means hooks have to be marked after this call.
    dispatch_state.range_start = machine_game().code_start;
    dispatch_state.range_end = machine_game().code_end;
    // Rounds up to whole 64-bit elements: 129 slots need 3.
    hooked_storage.assign((dispatch_slot_count() + 63) / 64, 0);
    dispatch_state.hooked_bits = hooked_storage.data();
}
}  // namespace

// Rebuilds from scratch, so added names, hook marks and an applied module map are all dropped. The
// units are kept by pointer and have to outlive the tables, as do their name strings.
void dispatch_build_table_from(const TranslatedUnit* const* units, size_t count) {
    std::vector<LabelOwner> owners;
    std::vector<uint32_t> starts;
    symbol_storage.clear();
    use_range();
    unit_storage.assign(units, units + count);
    interp_storage.clear();
    // The interpreter map belonged to the previous range; with null here, dispatch_interpret_block
    // refuses until a new map is applied.
    dispatch_state.interp_table = nullptr;
    for (size_t u = 0; u < count; u++) {
        if (!units[u]) continue;
        for (size_t i = 0; i < units[u]->routine_count; i++) {
            const RoutineLabels& r = units[u]->routines[i];
            check_routine(r);
            starts.push_back(r.start);
            // The "?" stands in for a null name, so message formatting gets a valid string.
            symbol_storage.push_back({r.start, r.name ? r.name : "?", r.end ? r.end : dispatch_state.range_end});
            for (size_t j = 0; j < r.label_count; j++) owners.push_back({r.labels[j], r.start, r.routine});
        }
        for (size_t i = 0; i < units[u]->hooked_pc_count; i++)
            mark_hooked(units[u]->hooked_pcs[i], (std::string("unit ") + units[u]->name).c_str());
    }
    // dispatch_symbol_name and the binary search in dispatch_add_symbols both depend on this
    // order.
    std::sort(symbol_storage.begin(), symbol_storage.end(),
              [](const RoutineSymbol& x, const RoutineSymbol& y) { return x.address < y.address; });
    std::sort(starts.begin(), starts.end());
    // A start identifies its routine in the module map and breaks ties in fill_table, so two
    // routines with the same one could not be told apart.
    auto twice = std::adjacent_find(starts.begin(), starts.end());
    if (twice != starts.end()) fatal_error("dispatch table: two routines start at %06x", *twice);

    fill_table(owners);
}

void dispatch_add_symbols(const RoutineSymbol* symbols, size_t count) {
    // New names wait in a separate list because inserting during the loop would upset the sorted
    // order the search needs.
    std::vector<RoutineSymbol> added;
    for (size_t i = 0; i < count; i++) {
        auto named = std::lower_bound(symbol_storage.begin(), symbol_storage.end(), symbols[i].address,
                                      [](const RoutineSymbol& s, uint32_t a) { return s.address < a; });
        if (named == symbol_storage.end() || named->address != symbols[i].address) added.push_back(symbols[i]);
    }
    symbol_storage.insert(symbol_storage.end(), added.begin(), added.end());
    std::sort(symbol_storage.begin(), symbol_storage.end(),
              [](const RoutineSymbol& x, const RoutineSymbol& y) { return x.address < y.address; });
}

// The array keeps the order given to the build and may contain null units, which callers have to
// skip. It is good until the next build.
const TranslatedUnit* const* dispatch_units(size_t& count) {
    count = unit_storage.size();
    return unit_storage.data();
}

const DispatchEntry* dispatch_entries(size_t& count) {
    count = entry_storage.size();
    return entry_storage.data();
}

// Call it after the build, since the next build clears the mark. An odd address or one outside the
// range is fatal.
void dispatch_mark_hooked(uint32_t address) { mark_hooked(address, "a bound routine"); }

bool dispatch_interpret_block(uint32_t label) {
    if (!dispatch_state.interp_table || !dispatch_is_label(label)) return false;
    size_t slot = (label - dispatch_state.range_start) / 2;
    // The label's slot has to be emptied first, or the loop below would stop at once. With labels
    // at offsets 10 and 18 hex, slots 8 to 11 become interpreted and slot 12 ends the run.
    direct_storage[slot] = nullptr;
    for (; slot < dispatch_slot_count() && !direct_storage[slot]; slot++) interp_storage[slot] = 1;
    return true;
}

// Works from the registered units and not from the current table, so applying another map can
// bring back routines an earlier one left out. It also undoes earlier dispatch_interpret_block
// calls. Hook marks stay as they are.
void dispatch_apply_module_map(const uint32_t* translated_starts, size_t count, const uint8_t* interpretable,
                               const uint32_t* (*bound_labels)(uint32_t start)) {
    // A label of a kept routine goes to it; labels of the others to the
    // first kept routine that also carries them, or to the interpreter.
    std::vector<LabelOwner> owners;
    for (const TranslatedUnit* unit : unit_storage) {
        if (!unit) continue;
        for (size_t i = 0; i < unit->routine_count; i++) {
            const RoutineLabels& r = unit->routines[i];
            // The binary search is why translated_starts has to be ascending.
            if (!std::binary_search(translated_starts, translated_starts + count, r.start)) continue;
            // A positional routine without bound labels falls through to the labels it was
            // registered with. Bound labels have to be even addresses in the range, because
            // fill_table turns them straight into slots.
            const uint32_t* bound = r.positional && bound_labels ? bound_labels(r.start) : nullptr;
            if (bound) {
                // Every label it registers is one of its blocks'.
                for (size_t j = 0; j < r.block_count; j++) owners.push_back({bound[j], r.start, r.routine});
                continue;
            }
            for (size_t j = 0; j < r.label_count; j++) owners.push_back({r.labels[j], r.start, r.routine});
            // Blocks can repeat labels pushed just above; fill_table reduces them to one entry.
            for (size_t j = 0; j < r.block_count; j++) owners.push_back({r.blocks[j].label, r.start, r.routine});
        }
    }
    fill_table(owners);
    const size_t slots = dispatch_slot_count();
    // Copies dispatch_slot_count() bytes, one more than half the range's length, so the caller's
    // array has to be that long.
    interp_storage.assign(interpretable, interpretable + slots);
    // A slot with a routine is cleared here, so translated code wins wherever both could run.
    for (size_t i = 0; i < slots; i++)
        if (dispatch_state.direct_table[i]) interp_storage[i] = 0;
    dispatch_state.interp_table = interp_storage.data();
}

void dispatch_build_table(const TranslatedUnit* const* extra_units, size_t extra_count) {
    const GameLayer& game = machine_game();
    std::vector<const TranslatedUnit*> units(game.units, game.units + game.unit_count);
    units.insert(units.end(), extra_units, extra_units + extra_count);
    dispatch_build_table_from(units.data(), units.size());
    // The layer's hooks and changes, also those in code no unit translates yet.
    const std::string owner = std::string("the game layer ") + game.name;
    // These marks follow the build because use_range would have wiped earlier ones.
    for (size_t i = 0; i < game.hook_count; i++) mark_hooked(game.hooks[i].address, owner.c_str());
    for (size_t i = 0; i < game.mend_count; i++) mark_hooked(game.mends[i].address, owner.c_str());
}

// Finds the routine for an address, following JMP instructions that lie outside the range. The
// address is updated to the final target, and callers have to enter the routine with that value.
// Null covers both an address in the range without a label and code elsewhere, so callers test the
// range again to tell them apart.
TranslatedRoutine dispatch_resolve(uint32_t& address) {
    for (int hops = 0;;) {
        if (dispatch_in_translated_range(address) && (address & 1) == 0)
            return dispatch_state.direct_table[(address - dispatch_state.range_start) / 2];
        if (cpu_read16(address) != kJmpAbsLong) return nullptr;
        // The slot's JMP counts as an executed instruction.
        cpu.clock += 1;
        // The target is the long after the two-byte opcode: a JMP at 400 has it at 402.
        address = cpu_read32(address + 2);
        if (++hops == kMaxSlotHops) return nullptr;
    }
}

bool dispatch_is_label(uint32_t address) {
    return dispatch_in_translated_range(address) && (address & 1) == 0 &&
           dispatch_state.direct_table[(address - dispatch_state.range_start) / 2] != nullptr;
}

void dispatch_step() {
    uint32_t result;
    if (dispatch_state.interp_all) {
        result = interp_run(cpu.pc);
    } else {
        // Resolves a copy, so cpu.pc still holds the address before the JMPs while the routine is
        // chosen.
        uint32_t address = cpu.pc;
        TranslatedRoutine routine = dispatch_resolve(address);
        if (routine)
            result = routine(address);
        else if (dispatch_in_translated_range(address) && !dispatch_interprets(address))
            fatal_error("jump to unrecompiled code address %06x", address);
        else
            result = interp_run(address);
    }
    // The marker has to be tested before masking, which would turn it into the ordinary address
    // FFFFFE.
    if (result != PC_ALREADY_SET) cpu.pc = result & kAddressMask;
    // The difference is signed, so a deadline still ahead gives a negative value and does not
    // trigger. A clock 131072 ticks past the deadline does.
    if (cpu.clock - cpu.deadline >= kRunawayTicks) [[unlikely]] cpu.slice_expired = 1;
    if (cpu.slice_expired) {
        // Cleared before the deadline work, so a request raised during that work survives to the
        // next step.
        cpu.slice_expired = 0;
        machine_deadline();
    }
}

// The stop word is looked at between steps, so the current routine and any deadline work finish
// first. If it is already set on entry, nothing runs.
void dispatch_run(const volatile uint32_t& stop_word) {
    while (!stop_word) dispatch_step();
}

// Makes the same choice as dispatch_step but hands the raw result back, PC_ALREADY_SET included.
// Storing the program counter and running deadline work are left to the caller.
uint32_t dispatch_call_computed(uint32_t target) {
    if (dispatch_state.interp_all) return interp_run(target);
    TranslatedRoutine routine = dispatch_resolve(target);
    if (routine) return routine(target);
    if (dispatch_in_translated_range(target) && !dispatch_interprets(target))
        fatal_error("call to unrecompiled code address %06x", target);
    return interp_run(target);
}

// The routine whose start is the greatest not above the address, while the
// address lies in its code; "?" elsewhere (code no routine translates).
const char* dispatch_symbol_name(uint32_t address) {
    const RoutineSymbol* best = nullptr;
    for (const RoutineSymbol& symbol : symbol_storage) {
        if (symbol.address > address) break;
        best = &symbol;
    }
    // The end test matters for gaps: if a routine covers 1000 to 1040 and the next starts at 1100,
    // address 1050 gives "?".
    return best && address < best->end ? best->name : "?";
}

uint32_t dispatch_mend_jump(uint32_t from) {
    const uint32_t to = cpu.pc & kAddressMask;
    if (!dispatch_is_label(from) || !dispatch_is_label(to)) {
        // The target is already saved in a local, so the dump can show the place of the change as
        // the program counter.
        cpu.pc = from;
        fatal_error("the change to the game's code at %06x (%s) may jump only from the first instruction of a "
                    "block to a label, not to %06x", from, dispatch_symbol_name(from), to);
    }
    return to;
}

void rt_mend_skip_refused(uint32_t address) {
    cpu.pc = address;
    fatal_error("the change to the game's code at %06x (%s) skipped an instruction that nothing follows", address,
                dispatch_symbol_name(address));
}

// Leaves cpu.pc alone, so the dump shows whatever was last stored there.
void fatal_bad_entry(uint32_t entry, uint32_t routine_start) {
    fatal_error("bad entry %06x into function %06x (%s)", entry, routine_start, dispatch_symbol_name(routine_start));
}

// The fatal checks of translated and interpreted code name the address where
// the machine stopped; the dump that follows shows it as the program counter.
void fatal_register_changed(int reg, uint32_t address) {
    cpu.pc = address;
    // Masking keeps the index within the eight address registers.
    fatal_error("A%d changed (%08x, expected %08x) at %06x", reg, cpu.a[reg & 7], dispatch_state.expected_a6,
                address);
}

void fatal_cpu_exception(int number, uint32_t address) {
    cpu.pc = address;
    fatal_error("CPU exception %d at %06x (%s)", number, address, dispatch_symbol_name(address));
}

// An unrolled routine's jump with a run longer than its row (the offset
// wraps below the row's first step).
void fatal_step_row(uint32_t jump_address, uint32_t offset) {
    // The offset is unsigned, so one that wrapped to 2 below zero prints as fffffffe.
    cpu.pc = jump_address;
    fatal_error("computed jump at %06x (%s) outside its row of steps (offset %08x)", jump_address,
                dispatch_symbol_name(jump_address), offset);
}
