// Peer-suite vectors where this machine's defined behaviour differs from the
// real processor's; the vector tests skip exactly these.
#pragma once
#include <cstddef>
#include <string>

bool m68k_vector_overridden(const std::string& name);
size_t m68k_vector_override_count();
