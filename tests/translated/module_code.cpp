/*
 * Copies each assembled unit to its own origin, then writes the jump table; a std::runtime_error
 * on the way leaves its text in error and skips the table.
 */
#include "tests/translated/module_code.h"

#include <stdexcept>

#include "harness/m68k_assemble.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

bool load_translated_unit_code(std::string& error) {
    try {
        for (const AssembledUnit& unit : m68k_translated_units())
            cpu_copy_to_memory(unit.origin, unit.bytes.data(), static_cast<uint32_t>(unit.bytes.size()));
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
    m68k_write_jump_table(dispatch_state.expected_a6);
    return true;
}
