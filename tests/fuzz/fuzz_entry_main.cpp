// The libFuzzer entry of one fuzz program; FUZZ_TARGET names its target.
// A broken property is reported on the standard error as it was when the
// program started (the fuzzer may close the program's own) and ends the run
// as a crash, so the fuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

namespace {
const FuzzTarget* target = nullptr;
FILE* report = nullptr;
}  // namespace

// The fuzzer reads its options after this, so the target's longest input
// is added to them unless the command line gives one.
void add_max_length(int* argc, char*** argv) {
    for (int i = 1; i < *argc; i++)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return;
    static std::string option = "-max_len=" + std::to_string(target->max_length);
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.push_back(option.data());
    arguments.push_back(nullptr);
    *argv = arguments.data();
    *argc += 1;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    target = fuzz_target_named(FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target named %s\n", FUZZ_TARGET);
        std::abort();
    }
    add_max_length(argc, argv);
    fuzz_data_dir = FUZZ_DATA_DIR;
    int descriptor = dup(2);
    report = descriptor >= 0 ? fdopen(descriptor, "w") : stderr;
    // The log's lines are formatted as ever but written in large blocks: a
    // write per line would cost more than most inputs.
    static char log_buffer[1 << 16];
    std::setvbuf(stderr, log_buffer, _IOFBF, sizeof log_buffer);
    if (target->prepare) target->prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > target->max_length) size = target->max_length;
    std::string broken = target->run(data, size);
    if (!broken.empty()) {
        std::fprintf(report, "fuzz target %s: %s\n", target->name, broken.c_str());
        std::fflush(report);
        std::abort();
    }
    return 0;
}
