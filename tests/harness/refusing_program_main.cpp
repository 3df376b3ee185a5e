// The program as the tests build it to meet host refusals: each
// "--refuse FILE:CALLS:FIRST-LAST[:RELEASE]" (anywhere on the command line,
// taken off it) makes calls FIRST to LAST of the kinds CALLS on files named
// FILE fail as on a file another program holds (base/platform_refusals.h),
// each once something is at the path RELEASE when it is given. CALLS holds
// o (opens), r (reads), w (writes), n (renames), f (flushes to the disk)
// and l (looks at what is at the name); FIRST 0 counts the calls and fails
// none. At the end each rule and its count go to standard error, one
// "refusals: FILE CALLS counted N" line each. The rest of the command line
// is the program's own.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/platform_refusals.h"
#include "frontend/program_main.h"

namespace {

bool add_rule(const std::string& text) {
    const size_t first_colon = text.find(':');
    const size_t second_colon = first_colon == std::string::npos ? first_colon : text.find(':', first_colon + 1);
    const size_t dash = second_colon == std::string::npos ? second_colon : text.find('-', second_colon + 1);
    if (dash == std::string::npos) return false;
    uint32_t calls = 0;
    for (char c : text.substr(first_colon + 1, second_colon - first_colon - 1)) {
        const std::string kinds = "orwnfl";
        const size_t kind = kinds.find(c);
        if (kind == std::string::npos) return false;
        calls |= 1u << kind;
    }
    const unsigned long first = std::strtoul(text.c_str() + second_colon + 1, nullptr, 10);
    char* after = nullptr;
    const unsigned long last = std::strtoul(text.c_str() + dash + 1, &after, 10);
    if (*after != 0 && *after != ':') return false;
    platform_refuse_calls(text.substr(0, first_colon), calls, static_cast<uint32_t>(first),
                          static_cast<uint32_t>(last));
    if (*after == ':') platform_hold_refused_calls_until(after + 1);
    return true;
}

void report() {
    std::string text = platform_refusals_report();
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        std::fprintf(stderr, "refusals: %s\n", text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> arguments;
    for (int i = 0; i < argc; i++) {
        if (std::string(argv[i]) == "--refuse" && i + 1 < argc) {
            if (!add_rule(argv[++i])) {
                std::fprintf(stderr, "--refuse %s: not FILE:CALLS:FIRST-LAST[:RELEASE]\n", argv[i]);
                return 2;
            }
            continue;
        }
        arguments.push_back(argv[i]);
    }
    std::atexit(report);
    const int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    return program_main(count, arguments.data());
}
