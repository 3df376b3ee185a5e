// Every declared change to the game's own code (see machine/mends.h). Each
// row names the instruction it runs before, the routine, and in one line
// what the game does and what runs instead; the unit's metadata declares the
// same address with a `mend` record.
#include "machine/mends.h"

const Mend translated_mends[] = {
    {0, 0, nullptr, nullptr},  // placeholder: an array cannot be empty; address 0 is never hooked
};
const size_t translated_mend_count = 0;
