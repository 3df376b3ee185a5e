// What putting a new version of a player's file in place costs, with its
// bytes (and on POSIX its folder) flushed to the disk and without: the
// difference is what the flush adds to one save. The sizes are the saved
// game store's (three records behind their header) and a quick save's
// (the machine with a few mebibytes of 68k memory in use). The files go to
// a folder in the system's temporary folder, which should be on a disk:
// a folder in memory flushes nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/platform.h"

namespace {

void BM_ReplaceFile(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const PlatformFlush flush = state.range(1) ? PlatformFlush::to_disk : PlatformFlush::none;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("marrowdeep-replace-bench-" + std::to_string(size));
    std::filesystem::create_directories(folder);
    const std::string target = (folder / "nvr_mdeep.nvri").string();
    const std::string temporary = (folder / "nvrtmp_mdeep.nvri").string();
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; i++) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    std::string why;
    for (auto _ : state) {
        bytes[0]++;  // a new version each time
        PlatformNewFile file;
        if (platform_create_new_file(temporary, file, why) != PlainFile::done ||
            platform_write_new_file(file, bytes.data(), bytes.size(), why) != PlainFile::done ||
            platform_put_in_place(file, target, flush, why) != PlainFile::done) {
            platform_discard_new_file(file);
            state.SkipWithError(why.c_str());
            break;
        }
    }
    std::filesystem::remove_all(folder);
    state.SetLabel(flush == PlatformFlush::to_disk ? "flushed" : "not flushed");
}
// The store: 8-byte header, two packed strings, 684 bytes of records.
BENCHMARK(BM_ReplaceFile)->Args({720, 0})->Args({720, 1})->Args({4 << 20, 0})->Args({4 << 20, 1})
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
