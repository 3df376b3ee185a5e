// Whether a value about to be installed as an actor handler is one the
// object runner can call: 0 (no handler) or the entry of a routine of the
// module. Shared by the declared changes that refuse any other value.
#pragma once
#include <cstdint>

namespace mends {

bool is_handler_routine(uint32_t value);

}  // namespace mends
