// The signed-file, directory and packed-string routines, with a scripted
// kernel: reads, seeks, opens and name comparisons that succeed or fail call
// by call. The library routines they call (coloured memory, the directory
// stream) run as they are; the kernel hands out the coloured memory they ask
// for and reads them a directory of 32-byte entries.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace signed_files_table {
namespace {

constexpr uint32_t kArea = 0x20000;  // blocks, names, buffers and records
constexpr uint32_t kDirectory = 0x23000;  // the directory the kernel reads out: 32-byte entries
constexpr uint32_t kDirectoryRead = 0x23FFC;  // how far it has been read
constexpr uint32_t kHeapGrants = 0x24000, kHeapGrantsEnd = 0x26000;  // what F$SRqMem gives the heap
constexpr uint32_t kNextGrant = 0x23FF8;

// ---- The scripted kernel ----------------------------------------------------

struct Answer {
    bool ok;
    uint32_t value;  // the count, size, path or error
};
std::vector<Answer> plan;
size_t answered = 0;

uint32_t kernel_answer(uint32_t code, uint32_t next) {
    // Past the plan every call reaches the end of the file, so loops end.
    const Answer a = answered < plan.size() ? plan[answered] : Answer{false, 211};
    answered++;
    if (!a.ok) {
        cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | a.value);
        cpu.flag_c = 1;
        return next;
    }
    switch (code) {
        case 0x84: case 0x83: cpu.d[0] = static_cast<int32_t>(a.value & 0x1F); break;  // I$Open: the path
        case 0x89: {  // I$Read: a whole entry of the directory now and then, else a few bytes
            const uint32_t wanted = static_cast<uint32_t>(cpu.d[1]);
            const uint32_t n = a.value % 3 == 0 && wanted >= 32 ? 32 : a.value % 9;
            const uint32_t from = cpu_read32(kDirectoryRead);
            for (uint32_t k = 0; k < n; k++) cpu_write8(cpu.a[0] + k, cpu_read8(kDirectory + (from + k) % 0xF00));
            cpu_write32(kDirectoryRead, from + n);
            cpu.d[1] = static_cast<int32_t>(n);
            break;
        }
        case 0x8A: cpu.d[1] = static_cast<int32_t>(a.value % 9); break;  // I$Write: the bytes moved
        case 0x5C: cpu.a[2] = kArea + 0x100 * (a.value % 0x20); break;  // F$SRqCMem: a block of the area
        case 0x27: cpu.d[2] = 16; break;  // F$SetSys: the system's memory granule
        case 0x28: {  // F$SRqMem: the heap grows at the next grant, while there is room
            const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u;
            const uint32_t at = cpu_read32(kNextGrant);
            if (size == 0 || size > kHeapGrantsEnd - at) {
                cpu.d[1] = 207;
                cpu.flag_c = 1;
                return next;
            }
            cpu.d[0] = static_cast<int32_t>(size);
            cpu.a[2] = at;
            cpu_write32(kNextGrant, at + size);
            break;
        }
        case 0x88: break;                                                              // I$Seek
        case 0x8D: cpu.d[2] = static_cast<int32_t>(a.value & 0xFFF); break;           // the size, the space
        default: break;
    }
    cpu.flag_c = 0;
    return next;
}

void reset_kernel() { answered = 0; }

// ---- Entry states -------------------------------------------------------------

uint32_t somewhere(Generator& g) { return kArea + 0x100 * g.below(0x20); }

// A control block with a header whose offsets are small and mostly in order.
uint32_t control_block(Generator& g) {
    const uint32_t block = somewhere(g);
    const uint16_t s = static_cast<uint16_t>(g.below(4) ? 8 : g.below(12));
    const uint16_t l = static_cast<uint16_t>(s + g.below(g.below(4) ? 6 : 60));
    const uint16_t d = static_cast<uint16_t>(l + g.below(g.below(4) ? 6 : 60) - (g.below(6) ? 0 : 3));
    cpu_write32(block, g.below(32));
    cpu_write16(block + 6, static_cast<uint16_t>(g.any()));
    cpu_write16(block + 8, s);
    cpu_write16(block + 10, l);
    cpu_write16(block + 12, d);
    cpu_write32(block + 14, g.below(0x100));
    return block;
}

uint32_t text(Generator& g, const std::string& s) {
    const uint32_t at = somewhere(g) + 0x80;
    Generator::put(at, s);
    return at;
}

std::string some_name(Generator& g) {
    static const char* names[] = {"savenvri", "SAVENVRI", "vri", "", "a/b/gamenvri", "nvri"};
    return names[g.below(6)];
}

void args(uint32_t d0, uint32_t d1, std::vector<uint32_t> stacked = {}) {
    for (size_t i = stacked.size(); i-- > 0;) Generator::push(stacked[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
}

void packing(Generator& g) {
    std::string bytes;
    for (uint32_t n = 1 + g.below(5); n > 0; n--) bytes += static_cast<char>(g.below(3) ? 'A' + g.below(14) : g.any());
    const uint32_t input = text(g, bytes);
    const uint32_t count = g.below(8) ? static_cast<uint32_t>(bytes.size()) : g.any() % 3 - 1;
    args(g.below(12) ? input : 0, g.below(12) ? somewhere(g) : 0,
         {count, kModuleA6 - 0x6cf6, g.below(8) ? 4 : g.below(10)});
}

std::vector<Answer> make_plan(Generator& g) {
    std::vector<Answer> answers;
    for (uint32_t n = 2 + g.below(8); n > 0; n--)
        answers.push_back(g.below(4) ? Answer{true, g.any()} : Answer{false, g.below(2) ? 211 : 200 + g.below(48)});
    return answers;
}

// The area random, the module's strings the routines name, the kernel's
// answers.
void state(const Routine&, const Round&, Generator& g) {
    for (uint32_t a = kArea; a < kArea + 0x2000; a += 4) cpu_write32(a, g.below(3) ? g.any() : 0);
    cpu_write32(kDirectoryRead, 0);
    cpu_write32(kNextGrant, kHeapGrants);
    cpu_fill_memory(kHeapGrants, 0, kHeapGrantsEnd - kHeapGrants);
    // No heap yet: its cells as the program starts with them, the free
    // list's sentinel leading to itself.
    cpu_fill_memory(kModuleA6 - 0x6a34, 0, 0x18);
    cpu_fill_memory(kModuleA6 - 0x74b6, 0, 0x14);
    cpu_write32(kModuleA6 - 0x6a34, kModuleA6 - 0x6a34);
    Generator::put(0x11849c, "*");
    Generator::put(0x11857c, "/nvr");
    Generator::put(0x1188a8, "sav???");
    Generator::put(0x1188af, "/nvr");
    Generator::put(0x1188b4, "/nvr/");
    Generator::put(kModuleA6 - 0x6cf6, "ABCDEFGHIJKLMN");
    plan = make_plan(g);
}

// A one-byte read that fails in the middle of the checksum ends the sum
// there, with the bytes read before it; the game's own loop goes on adding
// the last byte at every failed read, for ever when the failure lasts (here
// it lasts one read, and the bytes after it are added too).
void checksum_ends_at_a_failed_read() {
    const uint8_t bytes[] = {5, 7, 11, 13};
    in_both_modes([&](bool interpreted) {
        for (bool mended : {true, false}) {
            SCOPED_TRACE(mended ? "changed" : "the game's own code");
            mended ? mend_reset() : mend_use(nullptr, 0);
            cpu_fill_memory(kArea, 0, 0x2000);
            cpu_fill_memory(kDirectory, 0, 0xF00);
            for (uint32_t i = 0; i < sizeof bytes; i++) cpu_write8(kDirectory + i, bytes[i]);
            cpu_write32(kDirectoryRead, 0);
            const uint32_t block = kArea;
            cpu_write32(block, 3);       // the path
            cpu_write16(block + 8, 8);   // the signature's offset
            // The seek, two bytes, a failed read, two bytes, then the end.
            plan = {{true, 0}, {true, 1}, {true, 1}, {false, 244}, {true, 1}, {true, 1}};
            reset_kernel();
            call_state(block, 0, {});
            const Snapshot end = run_call(0x1185d2, interpreted);
            EXPECT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.d[0], mended ? 5 + 7 : 5 + 7 + 7 + 11 + 13);
        }
        mend_reset();
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "signed_files",
        .compared = {{kArea, kHeapGrantsEnd},
                     {kStackTop - 0x300, kStackTop},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x6a00}},  // the heap's cells too
        .kernel = kernel_answer,
        .kernel_reset = reset_kernel,
        .state = state,
        .routines =
            {
                {"file_write_at", 0x118260,
                 [](Generator& g) { args(g.below(8) ? control_block(g) : 0, somewhere(g), {g.below(9)}); }},
                {"file_ctl_set_position", 0x1182c0,
                 [](Generator& g) { args(g.below(8) ? control_block(g) : 0, g.below(3) ? g.below(700) : g.any()); }},
                {"file_read_at", 0x118300,
                 [](Generator& g) { args(g.below(8) ? control_block(g) : 0, somewhere(g), {g.below(9)}); }},
                {"open_signed_file", 0x118366,
                 [](Generator& g) {
                     args(text(g, some_name(g)), text(g, g.below(3) ? "ABCA" : "*"),
                          {g.any(), g.below(8) ? somewhere(g) : 0});
                 }},
                {"open_signed_file_alloc", 0x118450,
                 [](Generator& g) {
                     args(text(g, some_name(g)), text(g, "ABCA"), {0x80});
                 }},
                {"close_signed_file", 0x1184a0, [](Generator& g) { args(g.below(8) ? control_block(g) : 0, g.any()); }},
                {"close_signed_file_free", 0x118512, [](Generator& g) { args(control_block(g), g.any()); }},
                {"query_device_free_space", 0x11853e, [](Generator& g) { args(g.any(), g.any()); }},
                {"check_file_name", 0x118582, [](Generator& g) { args(text(g, "n" + some_name(g)) + 1, g.any()); }},
                {"signed_file_checksum", 0x1185d2, [](Generator& g) { args(control_block(g), g.any()); }},
                {"scan_directory_entry", 0x118620,
                 [](Generator& g) {
                     const uint32_t entry = somewhere(g);
                     Generator::put(entry + 8, some_name(g));
                     cpu_write8(somewhere(g), static_cast<uint8_t>(g.any()));
                     // A record in the entry's own block would take the name's copy over
                     // its end and on through all memory: the game never passes one.
                     uint32_t record = somewhere(g);
                     if (record == entry) record = entry + 0x100 < kArea + 0x2000 ? entry + 0x100 : kArea;
                     args(g.below(32), entry, {g.below(2000), record});
                 }},
                {"list_signed_files", 0x11875c,
                 [](Generator& g) {
                     // Entries of 32 bytes, each name's last character marked by bit 7.
                     cpu_fill_memory(kDirectory, 0, 0xF00);
                     for (uint32_t n = 0, k = g.below(4); n < k; n++) {
                         std::string name = some_name(g);
                         if (name.empty()) name = "x";
                         name.back() = static_cast<char>(name.back() | 0x80);
                         Generator::put(kDirectory + 32 * n, name, false);
                         for (uint32_t b = 29; b < 32; b++) cpu_write8(kDirectory + 32 * n + b, g.below(256));  // its sector
                     }
                     const uint32_t modes[] = {0, 1, 2, 3, 0x102};
                     args(modes[g.below(5)], text(g, "sav"), {somewhere(g)});
                 }},
                {"read_packed_label", 0x1188ba,
                 [](Generator& g) { args(g.below(8) ? control_block(g) : 0, somewhere(g)); }},
                {"read_packed_signature", 0x118952,
                 [](Generator& g) { args(g.below(8) ? control_block(g) : 0, somewhere(g)); }},
                {"bit_pack", 0x118a08, packing},
                {"bit_unpack", 0x118b38, packing},
            },
        .rounds = 8,
        .sweep_rounds = 1,
        .cases = {{"ChecksumEndsAtAFailedRead", checksum_ends_at_a_failed_read}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace signed_files_table
}  // namespace differential
