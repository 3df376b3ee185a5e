// Every translated unit's table in the differential suite. A table
// registers itself where it is defined (`const UnitRegistration
// registration{unit};` in its namespace), so a new unit adds its own file
// and nothing else.
#pragma once
#include <vector>

#include "tests/translated/differential/unit_table.h"

namespace differential {

// The registered tables, ordered by name (test names do not depend on the
// order in which the linker happened to run the registrations).
const std::vector<const Unit*>& units();

}  // namespace differential
