// The Windows entry point takes the command line in UTF-16, so that paths
// outside the user's code page arrive whole, and hands it on in UTF-8.
#include <string>
#include <vector>

#include "base/platform_win32.h"
#include "frontend/program_main.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; i++) arguments.push_back(platform_utf8(argv[i]));
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    return program_main(argc, pointers.data());
}
