#include "machine/dispatch.h"

#include <algorithm>
#include <vector>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/interp.h"
#include "machine/memory.h"

const uint32_t dispatch_range_start = kTranslatedStart;
const uint32_t dispatch_range_end = kTranslatedEnd;
const DispatchEntry* dispatch_entries = nullptr;
uint32_t dispatch_entry_count = 0;
TranslatedRoutine* dispatch_direct_table = nullptr;
const RoutineSymbol routine_symbols[] = {{0, "?"}};
const uint32_t routine_symbol_count = 1;

static std::vector<DispatchEntry> entry_storage;
static std::vector<TranslatedRoutine> direct_storage;

namespace {
constexpr uint16_t kJmpAbsLong = 0x4EF9;
constexpr int kMaxSlotHops = 4;

struct LabelOwner {
    uint32_t label;
    uint32_t start;
    TranslatedRoutine routine;
};

void check_routine(const RoutineLabels& r) {
    bool has_start = false;
    for (size_t i = 0; i < r.label_count; i++) {
        uint32_t label = r.labels[i];
        const char* fault = nullptr;
        if (label & 1)
            fault = "odd";
        else if (label < dispatch_range_start || label >= dispatch_range_end)
            fault = "outside the translated range";
        else if (i > 0 && label <= r.labels[i - 1])
            fault = "not ascending";
        if (fault) fatal_error("dispatch table: label %06x of routine %06x is %s", label, r.start, fault);
        if (label == r.start) has_start = true;
    }
    if (!r.routine || !has_start) fatal_error("dispatch table: routine %06x does not carry its start", r.start);
}
}  // namespace

void dispatch_build_table_from(const TranslatedUnit* const* units, size_t count) {
    std::vector<LabelOwner> owners;
    std::vector<uint32_t> starts;
    for (size_t u = 0; u < count; u++) {
        if (!units[u]) continue;
        for (size_t i = 0; i < units[u]->routine_count; i++) {
            const RoutineLabels& r = units[u]->routines[i];
            check_routine(r);
            starts.push_back(r.start);
            for (size_t j = 0; j < r.label_count; j++) owners.push_back({r.labels[j], r.start, r.routine});
        }
    }
    std::sort(starts.begin(), starts.end());
    auto twice = std::adjacent_find(starts.begin(), starts.end());
    if (twice != starts.end()) fatal_error("dispatch table: two routines start at %06x", *twice);

    // Shared code maps to the first routine, in address order, that carries it.
    std::sort(owners.begin(), owners.end(), [](const LabelOwner& x, const LabelOwner& y) {
        return x.label != y.label ? x.label < y.label : x.start < y.start;
    });
    entry_storage.clear();
    for (const LabelOwner& o : owners)
        if (entry_storage.empty() || entry_storage.back().address != o.label)
            entry_storage.push_back({o.label, o.routine});
    dispatch_entries = entry_storage.data();
    dispatch_entry_count = static_cast<uint32_t>(entry_storage.size());

    direct_storage.assign((dispatch_range_end - dispatch_range_start) / 2 + 1, nullptr);
    for (const DispatchEntry& e : entry_storage)
        direct_storage[(e.address - dispatch_range_start) / 2] = e.routine;
    dispatch_direct_table = direct_storage.data();
}

void dispatch_build_table(const TranslatedUnit* const* extra_units, size_t extra_count) {
    std::vector<const TranslatedUnit*> units(translated_units, translated_units + translated_unit_count);
    units.insert(units.end(), extra_units, extra_units + extra_count);
    dispatch_build_table_from(units.data(), units.size());
}

TranslatedRoutine dispatch_resolve(uint32_t& address) {
    for (int hops = 0;;) {
        if (address >= dispatch_range_start && address < dispatch_range_end && (address & 1) == 0)
            return dispatch_direct_table[(address - dispatch_range_start) / 2];
        if (cpu_read16(address) != kJmpAbsLong) return nullptr;
        // The slot's JMP counts as an executed instruction.
        cpu.clock += 1;
        address = cpu_read32(address + 2);
        if (++hops == kMaxSlotHops) return nullptr;
    }
}

namespace {
constexpr uint32_t kHookedPcs[] = {0x110E5A, 0x117454, 0x117482, 0x117640, 0x117932, 0x1179A4, 0x117CEA, 0x117D44};
}

bool dispatch_is_hooked_pc(uint32_t address) {
    if (address < kHookedPcs[0] || address > kHookedPcs[7]) return false;
    for (uint32_t hooked : kHookedPcs)
        if (hooked == address) return true;
    return false;
}

void dispatch_step() {
    uint32_t result;
    if (interp_all) {
        result = interp_run(cpu.pc);
    } else {
        uint32_t address = cpu.pc;
        TranslatedRoutine routine = dispatch_resolve(address);
        if (routine)
            result = routine(address);
        else if (cpu_in_translated_range(address))
            fatal_error("jump to unrecompiled code address %06x", address);
        else
            result = interp_run(address);
    }
    if (result != PC_ALREADY_SET) cpu.pc = result;
    if (cpu.slice_expired) {
        cpu.slice_expired = 0;
        machine_deadline();
    }
}

void dispatch_run(const volatile uint32_t& stop_word) {
    while (!stop_word) dispatch_step();
}

uint32_t dispatch_call_computed(uint32_t target) {
    if (interp_all) return interp_run(target);
    TranslatedRoutine routine = dispatch_resolve(target);
    if (routine) return routine(target);
    if (cpu_in_translated_range(target)) fatal_error("call to unrecompiled code address %06x", target);
    return interp_run(target);
}

const char* dispatch_symbol_name(uint32_t address) {
    const char* name = "?";
    uint32_t best = 0;
    bool found = false;
    for (uint32_t i = 0; i < routine_symbol_count; i++) {
        const RoutineSymbol& s = routine_symbols[i];
        if (s.address <= address && (!found || s.address >= best)) {
            best = s.address;
            name = s.name;
            found = true;
        }
    }
    return name;
}

void fatal_bad_entry(uint32_t entry, uint32_t routine_start) {
    fatal_error("bad entry %06x into function %06x (%s)", entry, routine_start, dispatch_symbol_name(routine_start));
}

void fatal_register_changed(int reg, uint32_t address) {
    fatal_error("A%d changed (%08x, expected %08x) at %06x", reg, cpu.a[reg & 7], expected_a6, address);
}

void fatal_cpu_exception(int number, uint32_t address) {
    fatal_error("CPU exception %d at %06x (%s)", number, address, dispatch_symbol_name(address));
}
