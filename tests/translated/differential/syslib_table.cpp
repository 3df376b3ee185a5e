// The library's string, memory, character and arithmetic routines: generated
// strings, buffers, counts, both address parities and edge-case divisors.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace syslib_table {
namespace {

// Index zero of the character class table. Code here also writes below this address, since a byte
// above 0x7F taken as signed gives a negative index, so the compared range starts 0x100 before it.
constexpr uint32_t kClassTable = kModuleA6 - 0x6a1b;
// Two text areas 0x1000 apart, both inside the region that clear() zeroes. Several setups rely on
// that: a zero byte at kS or kT tells them that the text was placed one byte further on.
constexpr uint32_t kS = 0x10000, kT = 0x11000;
// Matched as a whole string, both in agreement() and as the expected stop of the stated calls, so
// the address and the routine name in it have to match the reported message exactly.
constexpr const char* kDivisionByZero = "CPU exception 5 at 11cabe (div32u)";

// Short strings over a small alphabet find matches and common prefixes;
// bytes above 0x7F test the signed and unsigned comparisons.
std::string text(Generator& g, uint32_t max_length) {
    // The repeated letters weight the draw: four picks in seven are 'a' or 'b', which makes
    // repeats and partial matches frequent.
    static const char alphabet[] = {'a', 'b', 'c', '\x80', '\xff', 'a', 'b'};
    std::string s;
    // The + 1 makes max_length itself reachable, and a draw of 0 gives the empty string.
    for (uint32_t n = g.below(max_length + 1); n > 0; n--) s += alphabet[g.below(sizeof alphabet)];
    return s;
}

// Signs, prefixes, digits and letters of every base, white space, a byte
// above 0x7F, and sometimes a long run of digits that overflows.
std::string number_text(Generator& g) {
    static const char alphabet[] = {' ', '\t', '+', '-', '0', '0', '1', '7', '9', 'x',
                                    'X', 'a', 'f', 'z', 'Y', '\x90', '5', '8'};
    std::string s;
    for (uint32_t n = g.below(9); n > 0; n--) s += alphabet[g.below(sizeof alphabet)];
    // One text in three gets 9 to 12 copies of a single digit. Nine times 'f' in base 16 needs 36
    // bits and overflows, while nine times '1' in base 10 still fits, so both sides of the limit
    // occur.
    if (g.below(3) == 0) s += std::string(9 + g.below(4), "9f1"[g.below(3)]);
    return s;
}

uint32_t base(Generator& g) {
    static const uint32_t edges[] = {0, 0, 10, 10, 16, 8, 2, 35, 36, 1, 0xFFFFFFFF, 11};
    // Seven draws in eight take a listed base, with 0 and 10 entered twice to come up more often.
    // The values 1 and 0xFFFFFFFF lie outside the 2 to 36 that digits and letters can express.
    return g.below(8) ? edges[g.below(sizeof edges / sizeof edges[0])] : g.any();
}

// The module's character classes (white space, digits, letters), with
// random classes for the bytes above 0x7F, which index below the table.
void classes(Generator& g) {
    // Byte 0x80 read as signed is -128 and lands on the first entry written here, 0xFF is -1 and
    // lands on the last. The mask keeps just the four class bits used in the loop below.
    for (uint32_t i = 0; i < 0x80; i++) cpu_write8(kClassTable - 0x80 + i, g.any() & 0x1E);
    for (uint32_t c = 0; c < 0x80; c++) {
        uint8_t k = 0;
        // The ranges tested here do not overlap, so the order of the ifs does not matter.
        // Characters outside them, such as '+' and '-', keep class 0.
        if (c == ' ' || (c >= 9 && c <= 13)) k = 0x10;
        if (c >= '0' && c <= '9') k = 0x08;
        if (c >= 'A' && c <= 'Z') k = 0x02;
        if (c >= 'a' && c <= 'z') k = 0x04;
        cpu_write8(kClassTable + c, k);
    }
}

uint32_t divisor(Generator& g) {
    static const uint32_t edges[] = {1, 2, 3, 0xFFFF, 0x10000, 0xFFFFFFFF, 0x80000000, 7, 0x12345};
    switch (g.below(4)) {
        case 0: return edges[g.below(sizeof edges / sizeof edges[0])];
        case 1: return 1u << g.below(32);
        // The shift varies the magnitude, as a shift by 24 leaves at most 8 bits. It can also
        // shift everything out: 5 >> 3 is 0, so a generated division may divide by zero, which
        // agreement() has to accept.
        default: return g.any() >> g.below(32);
    }
}

uint32_t dividend(Generator& g) {
    static const uint32_t edges[] = {0, 1, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0x10000, 100};
    return g.below(4) == 0 ? edges[g.below(sizeof edges / sizeof edges[0])] : g.any() >> g.below(32);
}

void set_d0(uint32_t v) { cpu.d[0] = static_cast<int32_t>(v); }
void set_d1(uint32_t v) { cpu.d[1] = static_cast<int32_t>(v); }

// (text, end pointer or 0, base) for the conversions in a base.
void number_in_base(Generator& g) {
    classes(g);
    g.put(kS, number_text(g));
    set_d0(kS);
    set_d1(g.below(2) ? kT : 0);
    g.push(base(g));
}

void char_case(Generator& g) {
    // Covers indexes -16 to 0x10F, so every argument from the narrow range below, -1 to 0x10E,
    // meets a random class instead of leftover memory.
    for (uint32_t i = 0; i < 0x120; i++) cpu_write8(kClassTable - 16 + i, g.any() & 0x16);
    set_d0(g.below(2) ? g.below(0x110) - 1 : g.any());
}

void division(Generator& g) {
    set_d0(dividend(g));
    set_d1(divisor(g));
}

void find_char(Generator& g) {
    g.put(kS, text(g, 10));
    set_d0(kS);
    // Index 3 picks the terminator, so a search for the zero byte is covered as well. The mask
    // belongs to the literal alone: it stops 0x80 from becoming 0xFFFFFF80 where char is signed,
    // while the g.any() values keep their high bits.
    set_d1(g.below(3) == 0 ? g.any() : "ab\x80\0"[g.below(4)] & 0xFF);
}

// The data below the stack, cleared.
void clear(const Routine&, const Round&, Generator&) { cpu_fill_memory(0x8000, 0, 0x30000 - 0x8000); }

// A division by zero stops both with the same message, but the translated
// clock already holds the whole block; otherwise both must stop alike.
std::string agreement(const Snapshot& interpreted, const Snapshot& translated) {
    // Both sides must have stopped with this very message before the clock is adjusted. The
    // adjustment is made on a copy, and everything else in the snapshots is still compared.
    if (interpreted.fatal == kDivisionByZero && translated.fatal == interpreted.fatal) {
        Snapshot same = translated;
        same.cpu.clock -= 1;  // the translated block has counted its BRA after the DIVS.W already
        return difference(interpreted, same);
    }
    return difference(interpreted, translated);
}

StatedCall division_by_zero(const char* name, uint32_t entry) {
    // The random divisors reach zero only by chance, so these calls fix it. The message is the
    // same whichever entry is used.
    return {.name = name, .entry = entry, .d0 = 1234, .d1 = 0, .fatal = kDivisionByZero, .sweep = false};
}

}  // namespace

const Unit& unit() {
    // Built on the first call and shared afterwards, as the registration below passes the function
    // and not the table.
    static const Unit table = {
        .name = "syslib",
        // Data, stack, the code, errno and the class table.
        .compared = {{0x0, 0x40000},
                     {0x11b000, 0x11d000},
                     {0x140000, 0x140010},
                     {kClassTable - 0x100, kClassTable + 0x300}},
        .state = clear,
        .routines =
            {
                {"string_find_from", 0x11bcf8,
                 [](Generator& g) {
                     std::string s = text(g, 12);
                     g.put(kS + g.below(2), s);
                     g.put(kT, text(g, 3));
                     // Runs up to two past the length: a text of 3 characters gets starts from 0
                     // to 5.
                     set_d0(g.below(static_cast<uint32_t>(s.size()) + 3));
                     // Recovers the address drawn above without having kept it. An empty text also
                     // selects kS + 1, which is harmless because that byte is zero too.
                     set_d1(kS + (cpu_read8(kS) == 0 ? 1 : 0));
                     g.push(kT);
                 }},
                {"string_find_from_n", 0x11bd32,
                 [](Generator& g) {
                     // The second text behind an embedded zero shows whether a search runs on past
                     // the terminator when the count would allow it.
                     g.put(kS, text(g, 12) + '\0' + text(g, 6));
                     g.put(kT + g.below(2), text(g, 3));
                     set_d0(g.below(4));
                     set_d1(kS);
                     // Gives -2 to 13, the negative ones wrapping to 0xFFFFFFFE and 0xFFFFFFFF.
                     g.push(g.below(16) - 2);
                     // Moves to the odd address only if a text really starts there, so an empty
                     // pattern stays at kT.
                     g.push(kT + (cpu_read8(kT) == 0 && cpu_read8(kT + 1) != 0 ? 1 : 0));
                 }},
                {"string_has_prefix", 0x11bd6e,
                 [](Generator& g) {
                     g.put(kS, text(g, 6));
                     g.put(kT, text(g, 4));
                     set_d0(kS);
                     set_d1(kT);
                 }},
                {"string_compare", 0x11bd94,
                 [](Generator& g) {
                     std::string common = text(g, 9);
                     // The two parities are drawn independently, so equal and mixed alignments
                     // both occur.
                     uint32_t s = kS + g.below(2), t = kT + g.below(2);
                     g.put(s, common + text(g, 3));
                     g.put(t, common + text(g, 3));
                     set_d0(s);
                     set_d1(t);
                 }},
                {"string_length", 0x11be08,
                 [](Generator& g) {
                     uint32_t s = kS + g.below(4);
                     g.put(s, std::string(g.below(40), 'x'));
                     set_d0(s);
                 }},
                {"string_copy", 0x11be26,
                 [](Generator& g) {
                     g.put(kT, text(g, 30));
                     set_d0(kS + g.below(2));
                     // The text stays at kT, so an odd source begins at its second character:
                     // "abc" is copied as "bc".
                     set_d1(kT + g.below(2));
                 }},
                {"string_append", 0x11be42,
                 [](Generator& g) {
                     uint32_t dst = kS + g.below(2);
                     g.put(dst, text(g, 11));
                     g.put(kT, text(g, 9));
                     set_d0(dst);
                     set_d1(kT);
                 }},
                {"string_copy_n", 0x11be76,
                 [](Generator& g) {
                     g.put(kT, text(g, 8));
                     set_d0(kS);
                     set_d1(kT);
                     g.push(g.below(13) - 2);
                 }},
                {"string_compare_n", 0x11bea4,
                 [](Generator& g) {
                     std::string common = text(g, 5);
                     g.put(kS, common + text(g, 3));
                     g.put(kT, common + text(g, 3));
                     set_d0(kS);
                     set_d1(kT);
                     // Counts from -2 to 8, where 8 is the longest text possible here, 5 common
                     // characters and a tail of 3.
                     g.push(g.below(11) - 2);
                 }},
                {"string_append_n", 0x11bee6,
                 [](Generator& g) {
                     g.put(kS, text(g, 6));
                     g.put(kT, text(g, 6));
                     set_d0(kS);
                     set_d1(kT);
                     g.push(g.below(10) - 2);
                 }},
                {"string_find_char", 0x11bf18, find_char},
                {"string_find_last_char", 0x11bf3c, find_char},
                {"string_to_long", 0x11bf60,
                 [](Generator& g) {
                     classes(g);
                     g.put(kS + g.below(2), number_text(g));
                     set_d0(kS + (cpu_read8(kS) == 0 ? 1 : 0));
                 }},
                {"string_to_long_base", 0x11bf82, number_in_base},
                {"string_to_ulong_digits", 0x11c028, number_in_base},
                {"mem_move", 0x11c870,
                 [](Generator& g) {
                     uint32_t count = g.below(3) == 0 ? g.below(4) : g.below(300);
                     uint32_t source = kS + 0x100 + g.below(4);
                     // Half of the moves go to between 4 bytes below and 4 above the source, which
                     // overlaps in either direction for longer counts and includes moving a block
                     // onto itself.
                     uint32_t destination = g.below(2) ? source + g.below(9) - 4 : kT + g.below(4);
                     std::string data;
                     // The 8 extra bytes, 4 on each side of the source, put random data under the
                     // whole of an overlapping destination, so a byte written too far or not at
                     // all shows up.
                     for (uint32_t i = 0; i < count + 8; i++) data += static_cast<char>(g.any());
                     g.put(source - 4, data, false);
                     set_d0(destination);
                     set_d1(source);
                     g.push(count);
                 }},
                {"char_to_upper", 0x11c928, char_case},
                {"char_to_lower", 0x11c956, char_case},
                {"int_abs", 0x11c982,
                 [](Generator& g) {
                     // 0x80000000 has no positive counterpart in 32 bits.
                     static const uint32_t edges[] = {0, 0x80000000, 0xFFFFFFFF, 1};
                     set_d0(g.below(3) ? g.any() : edges[g.below(4)]);
                 }},
                {"mem_fill", 0x11c98a,
                 [](Generator& g) {
                     uint32_t count = g.below(3) == 0 ? g.below(14) : g.below(400);
                     set_d0(kS + g.below(4));
                     g.push(count);
                 }},
                {"mul32", 0x11ca40,
                 [](Generator& g) {
                     set_d0(dividend(g));
                     set_d1(dividend(g));
                 }},
                {"div32u", 0x11cab2, division},
                {"div32s", 0x11ca78, division},
                {"mod32s", 0x11caa2, division},
                {"split_command_line", 0x11cb36,
                 [](Generator& g) {
                     static const char alphabet[] = {'a', 'b', ' ', '\t', ',', '\r', '"', '\'', '\0', 'c'};
                     std::string line;
                     for (uint32_t n = g.below(24); n > 0; n--) line += alphabet[g.below(sizeof alphabet)];
                     g.put(kS, line, false);
                     g.push(0);
                     g.push(0x7000);
                     cpu.a[0] = kS;
                     // The length is passed explicitly because the line may contain zero bytes,
                     // which therefore do not mark its end.
                     cpu.d[5] = static_cast<int32_t>(line.size());
                     cpu.d[2] = 1;
                 }},
            },
        .rounds = 30,
        .sweep_rounds = 4,
        .deadline_window = 300,
        .sweep_points = 100,
        .agreement = agreement,
        // All three divisions end in the one of div32u.
        .calls = {division_by_zero("div32u_by_zero", 0x11cab2), division_by_zero("div32s_by_zero", 0x11ca78),
                  division_by_zero("mod32s_by_zero", 0x11caa2)},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace syslib_table
}  // namespace differential
