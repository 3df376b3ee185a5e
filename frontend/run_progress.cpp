/*
 * Keeps one file open and rewrites the latest field count from its start. The first
 * progress_note_field after a reset looks up the variable and opens the file; if that gives no
 * file, later calls return early.
 */
#include "frontend/run_progress.h"

#include <cstdio>
#include <string>

#include "base/platform.h"

namespace {

constexpr double kEverySeconds = 0.1;

struct Progress {
    bool looked = false;  // at the environment
    std::FILE* file = nullptr;
    double written_at = 0;
};
Progress progress;

}  // namespace

void progress_note_field(uint64_t field, bool last) {
    if (!progress.looked) {
        progress.looked = true;
        const std::string path = platform_environment(kProgressFileVariable);
        if (!path.empty()) progress.file = platform_create_regular_file(path, "wb");
        // Backdated by one interval, so the first field is due at once.
        progress.written_at = platform_seconds() - kEverySeconds;
    }
    if (!progress.file) return;
    const double now = platform_seconds();
    if (now - progress.written_at < kEverySeconds && !last) return;
    progress.written_at = now;
    // The count only grows, so each write covers the one before it.
    if (std::fseek(progress.file, 0, SEEK_SET) != 0 ||
        std::fprintf(progress.file, "%llu\n", static_cast<unsigned long long>(field)) < 0 ||
        std::fflush(progress.file) != 0) {
        // looked stays true, so a failed write ends reporting until progress_reset.
        std::fclose(progress.file);
        progress.file = nullptr;
    }
}

void progress_reset() {
    if (progress.file) std::fclose(progress.file);
    progress = Progress{};
}
