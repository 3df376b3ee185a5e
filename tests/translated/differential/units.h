// Every translated unit's table in the differential suite, in one list
// (units.cpp).
#pragma once
#include <vector>

#include "tests/translated/differential/unit_table.h"

namespace differential {

const std::vector<const Unit*>& units();

}  // namespace differential
