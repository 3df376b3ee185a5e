#include "tests/translated/module_code.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

namespace {

struct UnitCode {
    uint32_t origin;
    std::vector<uint8_t> bytes;
};

// Assembles each unit at its first label's address; the linker puts code
// at a long boundary, so the source is padded up to the origin.
bool assemble_units(std::vector<UnitCode>& units, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(TEST_DATA_DIR) / ".." / ".." / "translated";
    std::vector<fs::path> sources;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".s") sources.push_back(it->path());
    if (ec || sources.empty()) {
        error = "no unit sources in " + dir.string();
        return false;
    }
    std::sort(sources.begin(), sources.end());
    const std::regex first_label(R"(^\s*L_([0-9a-fA-F]+):)", std::regex::multiline);
    for (const fs::path& path : sources) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        std::smatch m;
        if (!std::regex_search(source, m, first_label)) {
            error = path.string() + ": no address label";
            return false;
        }
        const uint32_t origin = static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16));
        const uint32_t pad = origin & 3;
        UnitCode unit{origin, {}};
        const std::string padded =
            (pad ? "        .skip " + std::to_string(pad) + "\n" : std::string()) + m68k_with_jump_table_symbols(source);
        if (!m68k_assemble(padded, origin - pad, unit.bytes, error)) {
            error = path.string() + ": " + error;
            return false;
        }
        unit.bytes.erase(unit.bytes.begin(), unit.bytes.begin() + pad);
        units.push_back(std::move(unit));
    }
    return true;
}

}  // namespace

bool load_translated_unit_code(std::string& error) {
    static std::vector<UnitCode> units;  // assembled once per test program
    static std::string failure;
    static const bool assembled = assemble_units(units, failure);
    if (!assembled) {
        error = failure;
        return false;
    }
    for (const UnitCode& unit : units)
        cpu_copy_to_memory(unit.origin, unit.bytes.data(), static_cast<uint32_t>(unit.bytes.size()));
    m68k_write_jump_table(dispatch_state.expected_a6);
    return true;
}
