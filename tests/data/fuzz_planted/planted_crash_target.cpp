// A planted fuzz target for the check that tools/fuzz reports a crash on
// every run that meets it (tests/tools/fuzz_crash_test.sh): an input that
// starts with "CRASH" is read one byte past its copy's end, which
// AddressSanitizer reports; any other input passes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 5 && std::memcmp(data, "CRASH", 5) == 0) {
        std::vector<uint8_t> copy(data, data + size);
        const volatile uint8_t* bytes = copy.data();
        static volatile uint8_t past;
        past = bytes[size];
    }
    return 0;
}
