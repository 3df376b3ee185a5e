// The single instructions of the 68k test vectors as the translator makes
// them: a sample of every family file, translated when the tests are built
// (tools/m68k_translate.py --vectors), each as a routine of its own.
#pragma once
#include <cstddef>
#include <cstdint>

struct TranslatedVector {
    const char* family;  // the vector file, without ".txt"
    const char* name;    // the vector
    uint32_t (*routine)(uint32_t entry);
};

extern const TranslatedVector translated_vectors[];
extern const size_t translated_vector_count;

// Where the translated calls (BSR, JSR) go: the test's own stand-in.
uint32_t vector_call(uint32_t target);
