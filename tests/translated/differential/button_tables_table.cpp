// The button and area tables of the pointer screens: tables as the resource
// files hold them (links as indices, -1 for none) made usable, hung into a
// parent's chain and taken out again, single buttons unlinked. Entry states
// hold tables of up to five records with random links, flags and area runs,
// chains already attached and a current button inside the table or not.
// The module's stack check runs with a limit far below the calls' stack.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace button_tables_table {
namespace {

constexpr uint32_t kInitButtons = 0x1161d6, kInitAreas = 0x116292, kUnlink = 0x11637a, kDetach = 0x1163ce,
                   kAttach = 0x116b8c;
constexpr uint32_t kButtons = 0x20000;  // up to five 122-byte records
constexpr uint32_t kAreas = 0x20400;    // up to five 30-byte records
constexpr uint32_t kEntries = 0x20600;  // the area entries, 10 bytes each
constexpr uint32_t kParent = 0x20800;   // the pointer input object: its +22 heads the chain
constexpr uint32_t kCurrent = kModuleA6 - 0x8000 + 0x69e;
constexpr uint32_t kDefaultDescriptor = kModuleA6 - 0x8000 + 0x1238;
constexpr uint32_t kButton = 122, kArea = 30;

void state(const Routine&, const Round&, Generator& g) {
    cpu_fill_memory(kButtons, 0, 0x1000);
    cpu_fill_memory(kModuleA6 - 0x8000, 0, 0x1660);  // up to the jump table
    cpu_write32(kModuleA6 - 0x8000 + 4, kStackTop - 0x1000);  // the stack check's limit and low-water mark
    cpu_write32(kModuleA6 - 0x8000 + 8, kStackTop);
    cpu_write32(kParent + 22, g.below(2) ? 0 : g.any());
    cpu_write32(kCurrent, g.below(3) ? 0 : g.any());
}

void set_d0(uint32_t v) { cpu.d[0] = static_cast<int32_t>(v); }
void set_d1(uint32_t v) { cpu.d[1] = static_cast<int32_t>(v); }

// A link as the file holds it: -1, or an index of one of `count` records.
uint32_t file_link(Generator& g, uint32_t count) { return g.below(3) == 0 || count == 0 ? 0xFFFFFFFF : g.below(count); }

// `count` records of `size` bytes at `at` with random bytes and file links.
void file_records(Generator& g, uint32_t at, uint32_t size, uint32_t count) {
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t r = at + size * i;
        for (uint32_t b = 0; b < size; b += 2) cpu_write16(r + b, static_cast<uint16_t>(g.any()));
        cpu_write8(r, static_cast<uint8_t>(g.any() & ~0x08u));
        cpu_write32(r + 18, file_link(g, count));
        cpu_write32(r + 22, file_link(g, count));
    }
}

// A count as a screen passes it, now and then 0 or negative.
uint32_t count(Generator& g) {
    switch (g.below(8)) {
        case 0: return 0;
        case 1: return g.below(2) ? 0xFFFFFFFF : 0x80000000;
        default: return 1 + g.below(5);
    }
}

// An initialised table of `n` records: each +18 the next record, the last 0
// (flagged last), its first child 0 or elsewhere.
void chain(Generator& g, uint32_t at, uint32_t size, uint32_t n) {
    for (uint32_t i = 0; i < n; i++) {
        const uint32_t r = at + size * i;
        cpu_write8(r, static_cast<uint8_t>(g.any() & ~0x08u) | (i + 1 == n ? 0x08 : 0));
        cpu_write32(r + 18, i + 1 == n ? 0 : r + size);
        cpu_write32(r + 22, g.below(2) ? 0 : g.any());
    }
}

void init_buttons(Generator& g) {
    const uint32_t n = count(g);
    file_records(g, kButtons, kButton, static_cast<int32_t>(n) > 0 ? n : 3);
    set_d0(kButtons);
    set_d1(g.below(2) ? 0 : g.any());
    g.push(n);
    g.push(g.any());  // destination image
    g.push(g.any());  // source image
}

void init_areas(Generator& g) {
    const uint32_t n = count(g);
    file_records(g, kAreas, kArea, static_cast<int32_t>(n) > 0 ? n : 3);
    // A run of one to three entries per record, then a spare run.
    uint32_t e = kEntries;
    for (uint32_t i = 0; i < 6; i++)
        for (uint32_t k = 0, len = 1 + g.below(3); k < len; k++, e += 10) {
            for (uint32_t b = 0; b < 10; b += 2) cpu_write16(e + b, static_cast<uint16_t>(g.any()));
            cpu_write8(e, static_cast<uint8_t>((g.any() & ~0x40u) | (k + 1 == len ? 0x40 : 0)));
        }
    set_d0(kAreas);
    set_d1(kEntries);
    g.push(n);
}

// A table hung into the parent, or about to be; the current button inside
// it now and then.
void attached(Generator& g, bool hung) {
    const bool buttons = g.below(2);
    const uint32_t at = buttons ? kButtons : kAreas, size = buttons ? kButton : kArea, n = 1 + g.below(5);
    chain(g, at, size, n);
    if (hung) {
        cpu_write32(at + size * (n - 1) + 18, cpu_read32(kParent + 22));
        cpu_write32(kParent + 22, at);
        if (g.below(2)) cpu_write32(kCurrent, at + size * g.below(n));
    }
    set_d0(at);
    set_d1(kParent);
    g.push(size);
}

void unlink(Generator& g) {
    chain(g, kButtons, kButton, 3);
    const uint32_t i = g.below(3);
    cpu_write16(kButtons + kButton * i + 118, static_cast<uint16_t>((g.below(2) ? 0x8000 : 0) | (g.below(2) ? 0 : i)));
    set_d0(kButtons + kButton * i);
    set_d1(kParent);
}

// The mode in_both_modes runs a body in.
bool interpreted = false;

// A call from the entry state of a library call (A6 the data area, the
// other registers fixed) in the mode of in_both_modes; D0 comes back.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    return call_from_entry_state(entry, interpreted, d0, d1, stack);
}
template <class Body>
void in_both_modes(Body body) {
    differential::in_both_modes(interpreted, body);
}

uint32_t link_at(uint32_t record, uint32_t offset) { return cpu_read32(record + offset); }

// Three buttons whose +18 hold 1, 2 and -1 and whose +22 hold -1 become
// three siblings; only the last is flagged; the images and the descriptor
// (the default for D1 = 0) are stored; a count of 0 changes nothing.
void ButtonTableBecomesAChainOfSiblings() {
    in_both_modes([&] {
        for (uint32_t descriptor : {0u, 0x123456u}) {
            for (uint32_t i = 0; i < 3; i++) {
                const uint32_t r = kButtons + kButton * i;
                cpu_fill_memory(r, 0x5A, kButton);
                cpu_write8(r, 0x51);
                cpu_write32(r + 18, i == 2 ? 0xFFFFFFFF : i + 1);
                cpu_write32(r + 22, 0xFFFFFFFF);
            }
            call(kInitButtons, kButtons, descriptor, {0x0A0000, 0x0B0000, 3});
            for (uint32_t i = 0; i < 3; i++) {
                SCOPED_TRACE(i);
                const uint32_t r = kButtons + kButton * i;
                EXPECT_EQ(link_at(r, 18), i == 2 ? 0 : r + kButton);
                EXPECT_EQ(link_at(r, 22), 0u);
                EXPECT_EQ(cpu_read8(r), i == 2 ? 0x59u : 0x51u);
                EXPECT_EQ(link_at(r, 2), 0u);
                EXPECT_EQ(link_at(r, 14), 0u);
                EXPECT_EQ(link_at(r, 26), descriptor ? descriptor : kDefaultDescriptor);
                EXPECT_EQ(link_at(r, 110), 0x0A0000u);
                EXPECT_EQ(link_at(r, 114), 0x0B0000u);
                EXPECT_EQ(cpu_read16(r + 118), 0x5A5Au);  // not the routine's
            }
        }
        // A child link is an index too.
        cpu_write32(kButtons + 22, 2);
        cpu_write32(kButtons + 18, 0xFFFFFFFF);
        call(kInitButtons, kButtons, 0, {0, 0, 1});
        EXPECT_EQ(link_at(kButtons, 22), kButtons + 2 * kButton);
        EXPECT_EQ(link_at(kButtons, 18), 0u);
        for (uint32_t n : {0u, 0xFFFFFFFFu}) {
            cpu_fill_memory(kButtons, 0x77, 3 * kButton);
            call(kInitButtons, kButtons, 0, {1, 2, n});
            for (uint32_t b = 0; b < 3 * kButton; b++) ASSERT_EQ(cpu_read8(kButtons + b), 0x77u) << b;
        }
    });
}

// Two areas over entries whose first bytes are 0x00, 0x40, 0x40, 0x00: the
// first gets the first entry (a run of two), the second the third.
void AreaRecordsTakeConsecutiveRuns() {
    in_both_modes([&] {
        const uint8_t firsts[] = {0x00, 0x40, 0x40, 0x00};
        for (uint32_t k = 0; k < 4; k++) cpu_write8(kEntries + 10 * k, firsts[k]);
        for (uint32_t i = 0; i < 2; i++) {
            cpu_fill_memory(kAreas + kArea * i, 0x33, kArea);
            cpu_write8(kAreas + kArea * i, 0);
            cpu_write32(kAreas + kArea * i + 18, i == 0 ? 1 : 0xFFFFFFFF);
            cpu_write32(kAreas + kArea * i + 22, i == 0 ? 0xFFFFFFFF : 0);
        }
        call(kInitAreas, kAreas, kEntries, {2});
        EXPECT_EQ(link_at(kAreas, 26), kEntries);
        EXPECT_EQ(link_at(kAreas + kArea, 26), kEntries + 20);
        EXPECT_EQ(link_at(kAreas, 18), kAreas + kArea);
        EXPECT_EQ(link_at(kAreas, 22), 0u);
        EXPECT_EQ(link_at(kAreas + kArea, 18), 0u);
        EXPECT_EQ(link_at(kAreas + kArea, 22), kAreas);
        EXPECT_EQ(cpu_read8(kAreas), 0u);
        EXPECT_EQ(cpu_read8(kAreas + kArea), 0x08u);
        EXPECT_EQ(link_at(kAreas + kArea, 2), 0u);
        EXPECT_EQ(link_at(kAreas + kArea, 14), 0u);
    });
}

// Attaching puts the table in front of what the parent held (X); detaching
// gives X back and ends the table's chain; the current button is forgotten
// only when the table holds it.
void AttachAndDetachKeepTheParentsChain() {
    struct Case {
        const char* name;
        uint32_t size;
        uint32_t current;  // data+0x69E before the detach
        uint32_t after;    // and after it
    };
    const Case cases[] = {
        {"buttons, no current button", kButton, 0, 0},
        {"buttons, the first is current", kButton, kButtons, 0},
        {"buttons, the last is current", kButton, kButtons + 2 * kButton, 0},
        {"buttons, another table's button is current", kButton, 0x21000, 0x21000},
        {"areas, the middle one is current", kArea, kAreas + kArea, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&] {
            const uint32_t at = c.size == kButton ? kButtons : kAreas;
            for (uint32_t i = 0; i < 3; i++) {
                cpu_write8(at + c.size * i, i == 2 ? 0x08 : 0);
                cpu_write32(at + c.size * i + 18, i == 2 ? 0 : at + c.size * (i + 1));
            }
            cpu_write32(kParent + 22, 0x0C0000);
            call(kAttach, at, kParent, {c.size});
            EXPECT_EQ(link_at(kParent, 22), at);
            EXPECT_EQ(link_at(at + 2 * c.size, 18), 0x0C0000u);
            EXPECT_EQ(link_at(at, 18), at + c.size);
            cpu_write32(kCurrent, c.current);
            call(kDetach, at, kParent, {c.size});
            EXPECT_EQ(link_at(kParent, 22), 0x0C0000u);
            EXPECT_EQ(link_at(at + 2 * c.size, 18), 0u);
            EXPECT_EQ(link_at(at + c.size, 18), at + 2 * c.size);
            EXPECT_EQ(cpu_read32(kCurrent), c.after);
        });
    }
}

// The first child (position 0, whatever bit 15 says) is replaced in the
// parent; a later one in the record before it; the button's own link stays.
void UnlinkTakesOutOneButton() {
    struct Case {
        const char* name;
        uint32_t index;
        uint16_t position;
        uint32_t parent_after, previous_after;
    };
    const Case cases[] = {
        {"position 0 with bit 15", 0, 0x8000, 0x0D0000, 0},
        {"position 0", 0, 0, 0x0D0000, 0},
        {"position 2", 2, 2, kButtons, 0x0D0000},
        {"position 1 with bit 15", 1, 0x8001, kButtons, 0x0D0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&] {
            const uint32_t b = kButtons + kButton * c.index;
            cpu_write32(kParent + 22, kButtons);
            if (c.index) cpu_write32(b - kButton + 18, b);
            cpu_write32(b + 18, 0x0D0000);
            cpu_write16(b + 118, c.position);
            call(kUnlink, b, kParent);
            EXPECT_EQ(link_at(kParent, 22), c.parent_after);
            if (c.index) { EXPECT_EQ(link_at(b - kButton, 18), c.previous_after); }
            EXPECT_EQ(link_at(b, 18), 0x0D0000u);
        });
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "button_tables",
        .compared = {{kButtons, kButtons + 0x1000}, {kStackTop - 0x400, kStackTop}, {kModuleA6 - 0x8000, kModuleA6 - 0x6900}},
        .state = state,
        .routines =
            {
                {"init_button_table", kInitButtons, init_buttons},
                {"init_area_table", kInitAreas, init_areas},
                {"attach_record_table", kAttach, [](Generator& g) { attached(g, false); }},
                {"detach_record_table", kDetach, [](Generator& g) { attached(g, true); }},
                {"unlink_button", kUnlink, unlink},
            },
        .rounds = 12,
        .sweep_rounds = 3,
        .cases = {{"ButtonTableBecomesAChainOfSiblings", ButtonTableBecomesAChainOfSiblings},
                  {"AreaRecordsTakeConsecutiveRuns", AreaRecordsTakeConsecutiveRuns},
                  {"AttachAndDetachKeepTheParentsChain", AttachAndDetachKeepTheParentsChain},
                  {"UnlinkTakesOutOneButton", UnlinkTakesOutOneButton}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace button_tables_table
}  // namespace differential
