// A number's digits as a string in a caller's buffer: the buffer cleared
// first, the digits (48 + each remainder, so never letters, and 48 minus a
// digit's magnitude for a negative value, no sign) most significant first,
// no NUL of its own, so digits that fill the buffer end without one; the
// radix's low word unsigned, 0 meaning 10. The clearing, the remainders and
// the quotients are the library's own routines.
#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace number_digits_table {
namespace {

constexpr uint32_t kIntToDigits = 0x10aed4;
constexpr uint32_t kBuffer = 0x22000, kBufferEnd = 0x22100;

// A call on a 16-byte buffer of 0xEE bytes: value, radix long, size; the
// buffer's first 17 bytes afterwards and D0.
StatedCall digits(const char* name, int32_t value, uint32_t radix, uint32_t size, const std::string& buffer,
                  uint32_t result) {
    return {.name = name,
            .entry = kIntToDigits,
            .d0 = static_cast<uint32_t>(value),
            .d1 = kBuffer,
            .stack = {radix, size},
            .memory = {{kBuffer, std::string(24, '\xEE')}},
            .result = result,
            .gives = {{kBuffer, buffer}}};
}

std::string zeros(size_t n) { return std::string(n, '\0'); }
const std::string kRest(1, '\xEE');

// Generated states: values of every size and sign, radixes 2 to 36 and
// odd longs, sizes large enough for the digits (the routine does not
// check), the buffer anywhere in the compared area.
void value_radix_and_size(Generator& g) {
    const uint32_t k = g.below(5);
    const int32_t value = k == 0 ? 0 : k == 1 ? static_cast<int32_t>(g.below(100)) : k == 2 ? -static_cast<int32_t>(g.below(40000))
                                                                                  : static_cast<int32_t>(g.any());
    const uint32_t r = g.below(4);
    const uint32_t radix = r == 0 ? 10 : r == 1 ? 0 : r == 2 ? 0x10000 * g.below(4) + 2 + g.below(35) : 16;
    const uint32_t low = radix & 0xFFFF;
    const uint32_t digits = low == 0 || low >= 10 ? 11 : low >= 4 ? 17 : 33;
    const uint32_t size = digits + g.below(4);
    cpu.d[0] = value;
    cpu.d[1] = static_cast<int32_t>(kBuffer + g.below(kBufferEnd - kBuffer - size));
    g.push(size);
    g.push(radix);
}

void state(const Routine&, const Round&, Generator& g) {
    for (uint32_t a = kBuffer; a < kBufferEnd; a += 4) cpu_write32(a, g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "number_digits",
        .compared = {{kStackTop - 0x200, kStackTop}, {kBuffer, kBufferEnd}},
        .state = state,
        .routines = {{"int_to_digits", kIntToDigits, value_radix_and_size}},
        .rounds = 60,
        .sweep_rounds = 3,
        .sweep_points = 150,
        .fatal_is_a_fault = true,
        .calls = {digits("zero_writes_no_digit", 0, 10, 5, zeros(5) + kRest, 0),
                  digits("seven_in_five_bytes", 7, 10, 5, "7" + zeros(4) + kRest, 0x37),
                  digits("five_digits_in_sixteen_bytes", 12345, 10, 16, "12345" + zeros(11) + kRest, 0x31),
                  digits("five_digits_fill_five_bytes_without_nul", 12345, 10, 5, "12345" + kRest, 0x31),
                  digits("four_digits_and_their_nul", 9999, 10, 5, "9999" + zeros(1) + kRest, 0x39),
                  digits("largest_word", 32767, 10, 6, "32767" + zeros(1) + kRest, 0x33),
                  digits("radix_16_has_no_letters", 255, 16, 4, "??" + zeros(2) + kRest, 0x3F),
                  digits("ten_in_radix_16", 10, 16, 3, ":" + zeros(2) + kRest, 0x3A),
                  digits("radix_low_word_zero_means_ten", 42, 0x10000, 3, "42" + zeros(1) + kRest, 0x34),
                  digits("radix_ffff_is_unsigned", 70000, 0xFFFF, 3, "1\xA1" + zeros(1) + kRest, 0x31),
                  digits("minus_123", -123, 10, 4, "/.-" + zeros(1) + kRest, 0x2F),
                  digits("minus_one", -1, 10, 5, "/" + zeros(4) + kRest, 0x2F),
                  digits("minus_10000_fills_five_bytes", -10000, 10, 5, "/0000" + kRest, 0x2F),
                  digits("most_negative", static_cast<int32_t>(0x80000000), 10, 11,
                         "./,),(-*,(" + zeros(1) + kRest, 0x2E)},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace number_digits_table
}  // namespace differential
