// Every translated unit of the program module; the dispatch table is built
// from the labels they register.
#include "machine/dispatch.h"

const TranslatedUnit* const translated_units[] = {nullptr};
const size_t translated_unit_count = 0;
