/*
 * Supports the fuzz targets with an input reader, a private folder on disk, a scope around each
 * run and the boot of the emulated machine. A target creates a FuzzScope first, then boots and
 * runs. Fatal errors and exits thrown under that scope unwind to the target, and the scope's
 * destructor puts the saved globals back. The folder is made on first use, shared by the targets
 * of one process and deleted by an exit handler. File errors are swallowed here, so a failed write
 * shows only in what a target later reads.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "base/host.h"
#include "base/log.h"
#include "disc/image.h"
#include "frontend/hooks.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "os9/boot.h"
#include "os9/clock.h"
#include "os9/device.h"
#include "os9/module_dir.h"
#include "os9/process.h"
#include "translated/game_layer.h"
#include "video/video.h"

namespace fs = std::filesystem;

std::string fuzz_data_dir;
bool fuzz_quiet = false;

// Clamps n to what is left instead of testing at + n, which could overflow for a huge n. With size
// 10 and at 8, bytes(5) returns 2 bytes and leaves at at 10.
std::vector<uint8_t> FuzzInput::bytes(size_t n) {
    size_t available = at < size ? size - at : 0;
    if (n > available) n = available;
    std::vector<uint8_t> out(data + at, data + at + n);
    at += n;
    return out;
}

// An empty result means either a separator right at the front or the end of the input; empty()
// tells them apart afterwards only if bytes remain.
std::string FuzzInput::until(uint8_t separator) {
    std::string out;
    while (at < size) {
        uint8_t c = data[at++];
        if (c == separator) break;
        out += static_cast<char>(c);
    }
    return out;
}

// Asking for the full size is always enough, and bytes() cuts it to what remains.
std::vector<uint8_t> FuzzInput::rest() { return bytes(size); }

namespace {

[[noreturn]] void fuzz_throw_fatal(const std::string& message) { throw FuzzFatal{message}; }
[[noreturn]] void fuzz_throw_exit(int status) { throw FuzzExit{status}; }

std::string sandbox_path;
int sandbox_owner = 0;
// Kept in the order given and walked backwards, so a parent folder must be registered before what
// it holds.
std::vector<std::string> removed_first;  // fuzz_remove_before_sandbox

int this_process() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

// Only by the process that made it: a child forked by a death test exits
// through the same handlers while the parent still works in the folder.
void remove_sandbox() {
    std::error_code error;
    if (sandbox_path.empty() || sandbox_owner != this_process()) return;
    // fs::remove takes a folder only when it is empty. The cue sheet target registers x, x/y,
    // x/y/z and then the sheet, so the sheet goes first and each folder is empty by its turn.
    for (auto path = removed_first.rbegin(); path != removed_first.rend(); ++path) fs::remove(*path, error);
    fs::remove_all(sandbox_path, error);
}

}  // namespace

// The initializers copy the globals when the object is created, which the constructor does before
// changing them. A further global needs a field here and a line in the destructor.
struct FuzzScope::Saved {
    LogState log = log_state;
    HostState host = host_state;
    void (*proc_exit)(int) = proc_host_exit;
    // The constructor leaves this and read_disc_file alone; they are saved because the boot
    // functions below change them during a run.
    uint32_t interp = dispatch_state.interp_all;
    void (*front_field)() = proc_front_field;
    int (*read_disc_file)(const char*, uint8_t**, uint32_t*) = module_read_disc_file;
};

FuzzScope::FuzzScope(const std::string& saves, int level) : saved_(new Saved) {
    log_state.fatal_handler = fuzz_throw_fatal;
    proc_host_exit = fuzz_throw_exit;
    host_state.exit_handler = fuzz_throw_exit;
    host_state.saves_folder = saves;
    log_state.level = level;
    log_state.muted = fuzz_quiet;
    proc_front_field = nullptr;
}

// Also runs while an exception unwinds. The emulated CPU and memory are not restored; the next
// boot deals with them.
FuzzScope::~FuzzScope() {
    log_state = saved_->log;
    host_state = saved_->host;
    proc_host_exit = saved_->proc_exit;
    dispatch_state.interp_all = saved_->interp;
    proc_front_field = saved_->front_field;
    module_read_disc_file = saved_->read_disc_file;
    delete saved_;
}

const std::string& fuzz_sandbox() {
    if (sandbox_path.empty()) {
        // Parallel fuzz jobs and test processes each get a folder of their own.
        std::random_device seed;
        std::error_code error;
        fs::path base = fs::temp_directory_path(error);
        if (error) base = ".";
        for (;;) {
            fs::path candidate = base / ("marrowdeep-fuzz-" + std::to_string(seed()));
            // Returns false when the folder already exists, so a number taken by another process
            // leads to a new draw.
            if (fs::create_directory(candidate, error)) {
                sandbox_path = candidate.string();
                sandbox_owner = this_process();
                break;
            }
        }
        std::atexit(remove_sandbox);
    }
    return sandbox_path;
}

std::string fuzz_folder(const std::string& name) {
    std::string path = host_join_path(fuzz_sandbox(), name);
    std::error_code error;
    fs::create_directories(path, error);
    return path;
}

void fuzz_remove_before_sandbox(const std::string& path) { removed_first.push_back(path); }

void fuzz_empty_folder(const std::string& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) fs::remove_all(entry.path(), error);
}

void fuzz_write_file(const std::string& path, const void* bytes, size_t size) {
    // Written over the last input and cut to size afterwards: emptying the
    // file first would give back its pages, and a memory-backed folder then
    // spends longer finding them again than copying the bytes.
    FILE* file = std::fopen(path.c_str(), "r+b");
    // "r+b" does not create a file, so the first write to a path falls through to here.
    if (!file) file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    // An empty input may come with a null pointer; the resize below then empties the file.
    if (size) std::fwrite(bytes, 1, size, file);
    std::fclose(file);
    std::error_code error;
    // Must follow fclose, which flushes the buffered bytes. Writing 40 bytes over an older 100
    // leaves 60 stale ones, cut off here.
    fs::resize_file(path, size, error);
}

std::vector<uint8_t> fuzz_read_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    uint8_t block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
    std::fclose(file);
    return bytes;
}

std::vector<std::string> fuzz_list_files(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(fs::relative(it->path(), folder, error).generic_string());
    return names;
}

std::string fuzz_saves_without_dump(const std::string& name) {
    std::string saves = fuzz_folder(name);
    std::error_code error;
    fs::create_directories(host_join_path(saves, "ramdump.bin"), error);
    return saves;
}

void fuzz_boot_kernel(bool clear_memory) {
    // Done once per process; the steps below it run on each boot.
    static const bool machine_ready = [] {
        cpu_memory_allocate();
        translated_register_game();
        dispatch_build_table();
        video_init();
        return true;
    }();
    (void)machine_ready;
    if (clear_memory) std::memset(emulated_memory, 0, kMemoryBlockSize);
    cpu = CpuState{};
    front_register_devices();
    os9_boot();
    device_reset_all();
    timer_init();
    module_read_disc_file = disc_read_named_file;
}

bool fuzz_program_fault(const std::string& message) {
    // "A6 changed": translated code stops at a jump-table call once the
    // program has lost its A6, where the interpreter jumps through the slot
    // that A6 then names.
    static const char* const kKnown[] = {
        "interpreter: unsupported opcode ", "CPU exception ", "call to unrecompiled code address ", "A6 changed ",
        "jump to unrecompiled code address ", "bad entry ", "F$Chain not supported", "F$Exit outside a process",
        "F$RTE without signal context", "F$TLink outside a process", "blocking system call ",
        "main module is ", "main program is not an OS-9 module", "module directory full",
        "nested call without a process", "nested native calls deeper than ", "no process slot for the main program",
        "out of memory creating process", "signal context overflow", "trap #"};
    // Matches only at the start of the message: "trap #5" is accepted, "bad trap #5" is not. Too
    // short an entry would hide real findings.
    for (const char* known : kKnown)
        if (message.rfind(known, 0) == 0) return true;
    return false;
}

// The path is fixed on the first call, so fuzz_data_dir must be set before it.
const std::string& fuzz_program_disc() {
    static const std::string path = [] {
        std::vector<uint8_t> bytes(16 * kRawSectorSize, 0);
        std::vector<uint8_t> rest = fuzz_read_file(fuzz_data_dir + "/fuzz/seeds/disc_image/real_time_play.bin");
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        std::string image = fuzz_folder("program") + "/disc.bin";
        fuzz_write_file(image, bytes.data(), bytes.size());
        return image;
    }();
    return path;
}

bool fuzz_boot_for_programs() {
    fuzz_boot_kernel(true);
    if (disc_open_image(fuzz_program_disc().c_str()) != 0) return false;
    // Set only once the disc is open, and undone by the caller's FuzzScope.
    dispatch_state.interp_all = 1;
    return true;
}
