#include "sample/sample_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_dumps.h"
#include "video/video_program.h"

// The test files are compiled several to a unit: these names stay apart.
namespace {
namespace sample_driver_parts {

namespace fs = std::filesystem;

constexpr uint32_t kModuleAddress = 0x100000;
constexpr size_t kModuleSizeOffset = 4;
constexpr size_t kEntryCode = 0x52;        // the process entry
constexpr uint32_t kSetStackLimits = 0x100154;  // cstart_set_stack_limits

// What every driver uses: a system call, a check that ends the run with
// the step's number as its status unless the Z flag is set, and the
// deferred-call queue configured as the game's main routine does it with
// its loop started on `first` (the loop never comes back; should it, the
// run ends with status 99 at the driver's `failed`), and a copy of a file of
// up to 256 bytes through `buffer` (D6 and D7 used; a file that does not
// open is not copied), which drivers use to put a disc file on the storage
// device, whose reads of lines stop at each line's end.
const char* const kDriverMacros = R"(
        .macro  OS9 code
        trap    #0
        .word   \code
        .endm
        .macro  CHECK step
        beq.s   1f
        moveq   #\step,d1
        bra.w   failed
1:
        .endm
        .macro  START_DEFERRED_CALLS first
        clr.l   -(a7)
        pea     20.w
        move.l  #128,d1
        moveq   #50,d0
        jsr     0x11a75c                | configure_deferred_calls
        addq.l  #8,a7
        clr.l   -(a7)
        moveq   #0,d1
        move.l  #\first,d0
        jsr     0x11a554                | start_deferred_call_loop
        moveq   #99,d1
        .endm
        .macro  COPY_FILE from, to, buffer
        lea     \from,a0
        moveq   #1,d0
        OS9     0x84                    | I$Open
        bcs.s   7f
        move.w  d0,d7
        lea     \buffer,a0
        move.l  #256,d1
        OS9     0x89                    | I$Read
        move.l  d1,d6
        move.w  d7,d0
        OS9     0x8f                    | I$Close
        lea     \to,a0
        moveq   #2,d0
        moveq   #3,d1
        OS9     0x83                    | I$Create
        bcs.s   7f
        move.w  d0,d7
        lea     \buffer,a0
        move.l  d6,d1
        OS9     0x8a                    | I$Write
        move.w  d7,d0
        OS9     0x8f
7:
        .endm
)";

uint32_t read32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b.at(at)) << 24 | uint32_t(b.at(at + 1)) << 16 | uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t value) {
    for (int i = 0; i < 4; i++) b.at(at + i) = static_cast<uint8_t>(value >> (24 - 8 * i));
}
void put_words(std::vector<uint8_t>& b, size_t at, const std::vector<uint16_t>& words) {
    for (size_t i = 0; i < words.size(); i++) {
        b.at(at + 2 * i) = static_cast<uint8_t>(words[i] >> 8);
        b.at(at + 2 * i + 1) = static_cast<uint8_t>(words[i]);
    }
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The drivers' shared sources: `.include "name.inc"` takes sample/drivers/
// name.inc into the text, each file once, before the source is assembled,
// so that the assembled code's cache matches the whole text it came from.
// Only plain names of that folder are taken.
std::string with_driver_includes(const std::string& source, std::set<std::string>& taken) {
    static const std::regex any_include(R"re(^\s*\.include\b.*)re");
    static const std::regex include(R"re(^\s*\.include\s+"([a-z0-9_]+\.inc)"\s*(\|.*)?$)re");
    std::istringstream lines(source);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, any_include)) {
            out += line + "\n";
            continue;
        }
        if (!std::regex_match(line, m, include)) throw std::runtime_error("not a driver source: " + line);
        if (!taken.insert(m[1]).second) continue;
        const fs::path path = fs::path(TEST_DATA_DIR) / ".." / ".." / "sample" / "drivers" / m[1].str();
        if (!fs::is_regular_file(path)) throw std::runtime_error("no driver source " + path.string());
        out += with_driver_includes(read_text(path), taken);
    }
    return out;
}

// Where two dumps of one name first differ, in words: the field (or
// picture) the name gives and the place: a frame's pixel, a memory dump's
// 68k address, else the byte. "" when they are the same.
std::string first_difference(const std::string& name, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a == b) return {};
    const size_t digits = name.find_first_of("0123456789");
    std::string what = name;
    if (digits != std::string::npos) {
        const long number = std::strtol(name.c_str() + digits, nullptr, 10);
        what += (name.rfind("show_", 0) == 0 ? " (picture " : " (field ") + std::to_string(number) + ")";
    }
    if (a.size() != b.size())
        return what + ": " + std::to_string(a.size()) + " bytes translated, " + std::to_string(b.size()) +
               " interpreted";
    const size_t at = static_cast<size_t>(
        std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
    char place[160];
    constexpr size_t kBmpHeader = 54, kFrameWidth = 768;
    const bool picture = name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0;
    if (picture && at >= kBmpHeader) {
        const size_t pixel = (at - kBmpHeader) / 4, first = kBmpHeader + pixel * 4;
        uint32_t ours = 0, theirs = 0;
        std::memcpy(&ours, a.data() + first, 4);
        std::memcpy(&theirs, b.data() + first, 4);
        std::snprintf(place, sizeof place, "pixel (%zu, %zu): %08x translated, %08x interpreted", pixel % kFrameWidth,
                      pixel / kFrameWidth, ours, theirs);
    } else if (name.rfind("ram_", 0) == 0) {
        std::snprintf(place, sizeof place, "68k address %06zx: %02x translated, %02x interpreted", at, a[at], b[at]);
    } else {
        std::snprintf(place, sizeof place, "byte %zu: %02x translated, %02x interpreted", at, a[at], b[at]);
    }
    return what + " at " + place;
}

}  // namespace sample_driver_parts
}  // namespace

bool sample_write_driver_disc(const SampleDiscDescription& description, const std::string& driver_source,
                              const std::string& folder, const std::string& base, std::string& error,
                              const std::string& modules_folder) {
    using namespace sample_driver_parts;
    const std::string from = modules_folder.empty() ? sample_modules_folder() : modules_folder;
    const fs::path modules = fs::path(folder) / "modules";
    fs::create_directories(modules);
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
        if (entry.path().extension() == ".mod") fs::copy_file(entry.path(), modules / entry.path().filename());

    // The driver subroutine module follows the grown main module as before.
    std::vector<uint8_t> file = test_read_bytes(from + "/cdi_marrowdeep.bin");
    const uint32_t main_size = read32(file, kModuleSizeOffset);
    std::vector<uint8_t> driver;
    std::set<std::string> taken;
    std::string source;
    try {
        source = with_driver_includes(kDriverMacros + driver_source, taken);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
    if (!m68k_assemble(source, kModuleAddress + main_size, driver, error)) return false;
    while (driver.size() % 4) driver.push_back(0);
    // The process entry goes on past the driver's code (whose places stay at
    // their offsets from its start) to a step that sets the stack limits as
    // the game's start-up does before it calls its main routine, so that the
    // stack check of the game's prologues measures against them, and then
    // jumps to the driver.
    const size_t entry = driver.size();
    driver.resize(entry + 12);
    put_words(driver, entry, {0x4EB9});  // JSR abs.L
    put32(driver, entry + 2, kSetStackLimits);
    put_words(driver, entry + 6, {0x4EF9});  // JMP abs.L
    put32(driver, entry + 8, kModuleAddress + main_size);
    file.insert(file.begin() + main_size, driver.begin(), driver.end());
    put32(file, kModuleSizeOffset, main_size + static_cast<uint32_t>(driver.size()));
    put_words(file, kEntryCode, {0x4EF9});  // JMP abs.L to that step
    put32(file, kEntryCode + 2, kModuleAddress + main_size + static_cast<uint32_t>(entry));
    test_write_bytes((modules / "cdi_marrowdeep.bin").string(), file);
    sample_write_disc(description, modules.string(), folder, base);
    return true;
}

std::array<SampleRun, 2> sample_run_both_modes(const std::string& folder, const std::string& base, int frames,
                                               const std::vector<std::string>& extra_arguments,
                                               const std::string& program_to_run,
                                               const std::vector<std::string>& launcher) {
    using namespace sample_driver_parts;
    std::array<SampleRun, 2> runs;
    sample_dumps_forget();  // the runs write their packs anew
    const std::string original = program_to_run.empty() ? MARROWDEEP_PROGRAM : program_to_run;
    for (const bool interpreted : {false, true}) {
        const fs::path place = fs::path(folder) / (interpreted ? "interpreted" : "translated");
        const fs::path program = test_place_program(place, original);
        // The dumps asked for go into a pack: hundreds of fields of frames
        // and memory take megabytes there instead of gigabytes.
        std::vector<std::string> arguments = {"--headless", "--no-update", "--pack-dumps", "--frames",
                                              std::to_string(frames)};
        if (interpreted) arguments.insert(arguments.begin(), "--interp");
        arguments.insert(arguments.end(), extra_arguments.begin(), extra_arguments.end());
        arguments.push_back((fs::path(folder) / (base + ".cue")).string());
        SampleRun& run = runs[interpreted];
        if (!launcher.empty()) {
            arguments.insert(arguments.begin(), program.string());
            arguments.insert(arguments.begin(), launcher.begin() + 1, launcher.end());
        }
        run.status = e2e_run_program(launcher.empty() ? program.string() : launcher.front(), arguments,
                                     place.string(), (place / "out.txt").string());
        run.log = read_text(place / "saves" / "recomp.log");
        run.output = read_text(place / "out.txt");
    }
    return runs;
}

std::string sample_run_saves(const std::string& folder, bool interpreted) {
    namespace fs = std::filesystem;
    return (fs::path(folder) / (interpreted ? "interpreted" : "translated") / "saves").string();
}

std::vector<std::string> sample_machine_lines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    bool loaded = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("main module at", 0) == 0) loaded = true;
        if (loaded && line.rfind("module map:", 0) != 0) lines.push_back(line);
    }
    return lines;
}

int sample_compare_saves(const std::string& folder, const std::string& prefix) {
    using namespace sample_driver_parts;
    const std::string ours = sample_run_saves(folder, false), theirs = sample_run_saves(folder, true);
    const std::vector<std::string> names = sample_dump_names(ours, prefix);
    const std::vector<std::string> other = sample_dump_names(theirs, prefix);
    size_t differing = 0, missing = 0;
    std::string first, first_missing;
    for (const std::string& name : names) {
        if (!std::binary_search(other.begin(), other.end(), name)) {
            if (missing++ == 0) first_missing = name;
            continue;
        }
        const std::string difference =
            first_difference(name, sample_dump_read(ours + "/" + name), sample_dump_read(theirs + "/" + name));
        if (difference.empty()) continue;
        if (differing++ == 0) first = difference;
    }
    if (missing > 0)
        ADD_FAILURE() << missing << " of " << names.size() << " " << prefix
                      << " files of the translated run are missing from the interpreted run's; the first: "
                      << first_missing;
    if (differing > 0)
        ADD_FAILURE() << differing << " of " << names.size() << " " << prefix
                      << " files differ between the translated and the interpreted run; the first: " << first;
    return static_cast<int>(names.size());
}

uint32_t sample_shown_colour(uint32_t rgb, int weight) {
    uint32_t pixel = 0;
    for (int shift : {16, 8, 0}) {
        const int y = std::clamp((static_cast<int>(rgb >> shift & 0xFF) - 16) * weight / 63, 0, 239);
        pixel = pixel << 8 | static_cast<uint32_t>(std::min(255, y + y * 36 / 219));
    }
    return pixel;
}

uint32_t sample_ram32(const std::vector<uint8_t>& ram, size_t address) {
    if (address + 4 > ram.size()) return 0;
    return static_cast<uint32_t>(ram[address]) << 24 | static_cast<uint32_t>(ram[address + 1]) << 16 |
           static_cast<uint32_t>(ram[address + 2]) << 8 | ram[address + 3];
}

int sample_ram16(const std::vector<uint8_t>& ram, size_t address) {
    if (address + 2 > ram.size()) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>(ram[address] << 8 | ram[address + 1]));
}

int sample_frame_weight(const std::string& path, uint32_t rgb) {
    constexpr int kWidth = 768;  // a frame: 20 lines above the plane's 240, two pixels a plane pixel
    std::vector<uint32_t> picture;
    std::string error;
    if (!sample_dump_picture(path, picture, error)) return -1;
    const uint32_t pixel = picture[140 * kWidth + 400] & 0xFFFFFF;
    for (int w = 63; w >= 0; w--)
        if (sample_shown_colour(rgb, w) == pixel) return w;
    return -1;
}
