// What the fuzz targets share: reading structured values from the input, a
// private folder for the files an input becomes, and a scope that turns
// fatal errors and exits of the emulated program into exceptions and puts
// the run's globals back afterwards.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads values from the front of an input; past its end every value is 0.
struct FuzzInput {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    FuzzInput(const uint8_t* d, size_t n) : data(d), size(n) {}
    bool empty() const { return at >= size; }
    uint8_t u8() { return at < size ? data[at++] : 0; }
    // Big-endian; the bytes are taken in order (operands of | are not).
    uint16_t u16() {
        uint16_t high = u8();
        return static_cast<uint16_t>(high << 8 | u8());
    }
    uint32_t u32() {
        uint32_t high = u16();
        return high << 16 | u16();
    }
    // Up to n bytes (fewer at the end of the input).
    std::vector<uint8_t> bytes(size_t n);
    // Everything up to the next `separator` (which is consumed) or the end.
    std::string until(uint8_t separator);
    std::vector<uint8_t> rest();
};

// A fatal error of the program under test, or its main process's exit.
struct FuzzFatal {
    std::string message;
};
struct FuzzExit {
    int status;
};

// Sets the globals that a target run depends on and restores them when it
// ends: fatal errors and exits throw, the saves folder is `saves`, logging
// is at `level`, and only errors are logged while `fuzz_quiet` is set.
extern bool fuzz_quiet;
class FuzzScope {
public:
    FuzzScope(const std::string& saves, int level);
    ~FuzzScope();
    FuzzScope(const FuzzScope&) = delete;
    FuzzScope& operator=(const FuzzScope&) = delete;

private:
    struct Saved;
    Saved* saved_;
};

// This process's own folder for the targets' files, made on first use and
// removed when the process ends.
const std::string& fuzz_sandbox();
// A folder inside the sandbox, made when missing.
std::string fuzz_folder(const std::string& name);
// A file or an empty folder inside the sandbox that its removal takes
// first, by name, the last given first: one it could not list, as a
// Windows program cannot list a folder whose path is longer than Windows
// allows (Wine makes one all the same), and the removal stopped there.
void fuzz_remove_before_sandbox(const std::string& path);
// Removes everything inside a folder, keeping the folder.
void fuzz_empty_folder(const std::string& folder);
void fuzz_write_file(const std::string& path, const void* bytes, size_t size);
std::vector<uint8_t> fuzz_read_file(const std::string& path);
// Every file below a folder, as relative paths with '/' separators.
std::vector<std::string> fuzz_list_files(const std::string& folder);

// Where the committed fuzz data lives (seeds, findings and the program
// target's disc); the fuzz programs and the tests each set it.
extern std::string fuzz_data_dir;

// A booted kernel with every device registered and reset: the state in
// which start-up hands over to the game. The saves folder must be set
// (FuzzScope) before, as boot writes the configuration file there. Clearing
// all 16 MB costs a millisecond; targets that use only a few places of the
// memory clear those themselves.
void fuzz_boot_kernel(bool clear_memory);
// A saves folder in which a fatal error's memory dump cannot be written (a
// folder stands where the dump would go), so that fuzzing does not write
// 16 MB per fatal error.
std::string fuzz_saves_without_dump(const std::string& name);

// The fatal errors that a faulty program meets (an unknown opcode, a call the
// kernel refuses): the targets that run programs accept these; any other
// fatal error is a finding.
bool fuzz_program_fault(const std::string& message);
// The disc under the programs that targets run: the disc target's real-time
// seed with the 16 sectors before its label, written once per process.
const std::string& fuzz_program_disc();
// A cleared, booted kernel over that disc, running every 68k instruction on
// the interpreter; false when the disc does not open.
bool fuzz_boot_for_programs();
