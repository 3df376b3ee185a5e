// The text reader's scanning helpers: lines of colons, CRs and letters of
// both cases (the comparison goes through the module's character classes).
// The lookups and readers are checked the same way on a booted kernel
// (text_reader_test.cpp).
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace text_reader_table {
namespace {

constexpr uint32_t kClasses = kModuleA6 - 0x6a1b;  // the class of character 0
constexpr uint32_t kLine = 0x10000, kName = 0x10200;
constexpr uint32_t kNameEquals = 0x11af58;

// Texts over a small alphabet that always hold the colons and the CR that
// the scans need.
std::string text(Generator& g, uint32_t max_length) {
    static const char alphabet[] = {'a', 'B', 'b', 'A', ':', ':', '\r', '/', '\0', '1'};
    std::string s;
    for (uint32_t n = g.below(max_length + 1); n > 0; n--) s += alphabet[g.below(sizeof alphabet)];
    return s;
}

// The module's classes of letters.
bool ready(std::string&) {
    for (int c = 0; c < 128; c++)
        cpu_write8(kClasses + c, c >= 'a' && c <= 'z' ? 0x04 : c >= 'A' && c <= 'Z' ? 0x02 : 0);
    return true;
}

void state(const Routine& helper, const Round&, Generator& g) {
    const std::string field = text(g, 6);
    g.put(kLine, text(g, 4) + ":" + field + ":" + text(g, 12) + "\r::\r", false);
    // A wanted name that is often the field, in either case, or a prefix of it.
    std::string name = g.below(2) ? field : text(g, 5);
    for (char& c : name)
        if (g.below(2) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    g.put(kName, name.substr(0, g.below(3) ? name.size() : g.below(static_cast<uint32_t>(name.size()) + 1)));
    cpu.d[0] = static_cast<int32_t>(helper.entry == kNameEquals ? kName : kLine + g.below(3));
    cpu.d[1] = static_cast<int32_t>(kLine + g.below(8));
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "text_reader",
        .compared = {{kLine, kLine + 0x100}, {kName, kName + 0x40}, {kStackTop - 0x100, kStackTop}},
        .ready = ready,
        .state = state,
        .routines = {{"text_skip_past_colon", 0x11af20},
                     {"text_skip_past_cr", 0x11af3c},
                     {"text_name_equals", kNameEquals},
                     {"text_cut_name_field", 0x11b0ce},
                     {"text_cut_parameters", 0x11b0f6}},
        .rounds = 20,
        .sweep_rounds = 4,
        .deadline_window = 100,
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace text_reader_table
}  // namespace differential
