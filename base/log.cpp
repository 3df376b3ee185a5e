/*
 * Writes each message to standard error and, while a log file is open, to that file too. A fatal
 * error takes the same path, then runs the registered reporters, the test handler or the message
 * box, and exits. The settings in log_state steer both, while the file handle lives apart from
 * them, so log_reset leaves it open.
 */
#include "base/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "base/host.h"
#include "base/platform.h"

LogState log_state;

void log_reset() { log_state = LogState{}; }

static FILE* log_file = nullptr;

bool log_open(const std::string& path) {
    log_close();
    // Only a plain file: a FIFO or device where the log goes would hold the
    // program up at its first line, or for good at the open.
    log_file = platform_create_regular_file(path, "w");
    return log_file != nullptr;
}

void log_close() {
    if (log_file) std::fclose(log_file);
    log_file = nullptr;
}

static void log_write_line(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    if (log_file) {
        // Flushed line by line, so a crash later on does not lose what was logged before it.
        std::fprintf(log_file, "%s\n", line);
        std::fflush(log_file);
    }
}

void log_message(int level, const char* format, ...) {
    if (log_state.muted && level > 0) return;
    // A longer message is cut to 1023 characters.
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    log_write_line(line);
}

static FatalReporter fatal_reporters[kMaxFatalReporters];
static int fatal_reporter_count = 0;

void fatal_add_reporter(FatalReporter reporter) {
    for (int i = 0; i < fatal_reporter_count; i++)
        if (fatal_reporters[i] == reporter) return;
    // Once eight are held, a further reporter is ignored.
    if (fatal_reporter_count < kMaxFatalReporters) fatal_reporters[fatal_reporter_count++] = reporter;
}

void fatal_error(const char* format, ...) {
    if (log_state.fatal_ahead) log_state.fatal_ahead();
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    log_message(0, "FATAL: %s", message);
    for (int i = 0; i < fatal_reporter_count; i++) fatal_reporters[i]();
    if (log_state.fatal_handler) log_state.fatal_handler(message);
    if (!host_state.headless) fatal_show_message_box(message);
    std::exit(1);
}
