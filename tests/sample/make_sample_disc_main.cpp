// Writes the sample disc (tools/make-sample-disc): the description, the
// folder of the sample module's files and the folder to write into.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "sample/sample_disc.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_sample_disc DESCRIPTION MODULE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[3]);
        const SampleDiscDescription description = sample_read_description(argv[1]);
        std::printf("%s\n", sample_write_disc(description, argv[2], argv[3], "marrowdeep-sample").c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
