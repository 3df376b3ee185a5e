// Packing and unpacking of the signed files' strings: the byte examples with
// their tick totals and the edges of count, width and codes, in both modes,
// and random strings that come back through both.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace packed_strings_table {
namespace {

constexpr uint32_t kPack = 0x118a08, kUnpack = 0x118b38;
constexpr uint32_t kInput = 0x20000, kOutput = 0x20100, kAlphabet = 0x20200;
constexpr char kGuard = '\xA5';

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// From `input`, into an output full of guard bytes, with the alphabet A to
// N (12 codes the writer uses, and the two the reader takes beyond them):
// `output` written and nothing after it, its length in D0.
StatedCall call(const char* name, uint32_t entry, const std::string& input, uint32_t count, uint32_t width,
                const std::string& output, uint32_t result, int64_t ticks, bool sweep) {
    return {.name = name,
            .entry = entry,
            .d0 = kInput,
            .d1 = kOutput,
            .stack = {count, kAlphabet, width},
            .memory = {{kAlphabet, "ABCDEFGHIJKLMN"}, {kInput, input}, {kOutput, std::string(0x100, kGuard)}},
            .result = result,
            .gives = {{kOutput, output + kGuard}},
            .ticks = ticks,
            .sweep = sweep};
}

struct Example {
    const char* pack_name;
    const char* unpack_name;
    std::string text;
    std::string packed;    // with the trailing byte the length counts
    int64_t pack_ticks;    // -1: no total given
    int64_t unpack_ticks;
};

const Example kExamples[] = {
    {"pack_A", "unpack_A", "A", bytes({0x20}), 43, 68},
    {"pack_AB", "unpack_AB", "AB", bytes({0x23, 0x00}), 67, 94},
    {"pack_ABC", "unpack_ABC", "ABC", bytes({0x23, 0x40}), 92, 116},
    {"pack_Z", "unpack_Z", "Z", bytes({0x05, 0xA0}), 121, 79},
    {"pack_ZZ", "unpack_ZZ", "ZZ", bytes({0x0D, 0xA5, 0xA0}), 202, 122},
    {"pack_0x80", "unpack_0x80", bytes({0x80}), bytes({0x18, 0x00}), 117, 82},
    {"pack_ABCA", "unpack_ABCA", "ABCA", bytes({0x23, 0x42, 0x00}), -1, -1},
    {"pack_AZ", "unpack_AZ", "AZ", bytes({0x20, 0x5A, 0x00}), -1, -1},
    {"pack_literals_and_escapes", "unpack_literals_and_escapes", bytes({0x61, 0x80, 0x62, 0x7F, 0x63}),
     bytes({0x06, 0x11, 0x80, 0x0E, 0x2F, 0xF6, 0x30}), -1, -1},
    {"pack_AZZ_a_run_from_a_byte_boundary", "unpack_AZZ_a_run_from_a_byte_boundary", "AZZ",
     bytes({0x20, 0xDA, 0x5A, 0x00}), -1, -1},
};

std::vector<StatedCall> calls() {
    std::vector<StatedCall> all;
    for (const Example& e : kExamples) {
        const uint32_t text = static_cast<uint32_t>(e.text.size()), packed = static_cast<uint32_t>(e.packed.size());
        all.push_back(call(e.pack_name, kPack, e.text, text, 4, e.packed, packed, e.pack_ticks, true));
        all.push_back(call(e.unpack_name, kUnpack, e.packed, packed, 4, e.text, text, e.unpack_ticks, true));
    }
    // The edges of count, width and codes.
    all.push_back(call("unpack_a_literal_that_would_need_the_next_byte", kUnpack, bytes({0x05, 0xA0}), 1, 4, "", 0, -1,
                       false));
    all.push_back(call("unpack_code_14_reads_entry_12", kUnpack, bytes({0xE0}), 1, 4, "M", 1, -1, false));
    all.push_back(call("unpack_code_15_reads_entry_13", kUnpack, bytes({0xF0}), 1, 4, "N", 1, -1, false));
    all.push_back(call("pack_a_count_of_257_packs_one_byte", kPack, "AB", 257, 4, bytes({0x20}), 1, -1, false));
    all.push_back(call("pack_width_8_packs_nothing", kPack, "AB", 2, 8, "", 1, -1, false));
    all.push_back(call("unpack_width_8_unpacks_nothing", kUnpack, bytes({0x23}), 1, 8, "", 1, -1, false));
    all.push_back(call("pack_count_0_packs_nothing", kPack, "AB", 0, 4, "", 1, -1, false));
    all.push_back(call("unpack_count_0_unpacks_nothing", kUnpack, bytes({0x23}), 0, 4, "", 0, -1, false));
    return all;
}

// One call from the state of `call`; its result, and what it wrote.
std::pair<uint32_t, std::string> run(uint32_t entry, const std::string& input, uint32_t count, bool interpreted) {
    Generator::put(kAlphabet, "ABCDEFGHIJKLMN", false);
    Generator::put(kInput, input, false);
    cpu_fill_memory(kOutput, static_cast<uint8_t>(kGuard), 0x100);
    const Snapshot start = call_state(kInput, kOutput, {count, kAlphabet, 4});
    if (code_in_memory()) {
        EXPECT_EQ(interpreted_against_translated(entry, start), "");
    }
    restore_snapshot(start);
    const Snapshot end = run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    std::string written(0x40, '\0');
    cpu_copy_from_memory(written.data(), kOutput, 0x40);
    return {static_cast<uint32_t>(end.cpu.d[0]), written};
}

// Any byte string packs to a string that unpacks to it again.
void random_strings_come_back() {
    Generator g(7);
    for (int round = 0; round < 30; round++) {
        std::string text;
        for (uint32_t n = 1 + g.below(12); n > 0; n--) {
            const uint32_t kind = g.below(3);
            text += static_cast<char>(kind == 0 ? 'A' + g.below(14) : kind == 1 ? g.below(0x80) : 0x80 + g.below(0x80));
        }
        SCOPED_TRACE(round);
        const auto [length, packed] = run(kPack, text, static_cast<uint32_t>(text.size()), false);
        const auto [unpacked_length, unpacked] = run(kUnpack, packed.substr(0, length), length, false);
        EXPECT_EQ(unpacked_length, text.size());
        EXPECT_EQ(unpacked.substr(0, text.size() + 1), text + kGuard);
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "packed_strings",
        .compared = {{kInput, kAlphabet + 0x20}, {kStackTop - 0x100, kStackTop}},
        .calls = calls(),
        .cases = {{"RandomStringsComeBack", random_strings_come_back, true}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace packed_strings_table
}  // namespace differential
