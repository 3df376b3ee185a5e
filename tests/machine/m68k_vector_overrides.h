// Peer-suite vectors where this machine's defined behaviour differs from the
// real processor's: some are not compared at all, others are compared on
// everything but the condition codes named.
#pragma once
#include <cstdint>
#include <string>

struct M68kVectorOverride {
    bool skip;                   // nothing of the vector is compared
    uint32_t unchecked_sr_bits;  // otherwise: the status bits left out of the comparison
};

// {false, 0} for a vector that must agree in full.
M68kVectorOverride m68k_vector_override(const std::string& name);
