// Storage files through the kernel's calls: the input is a script of
// I$Open, I$Create, I$Read, I$ReadLn, I$Write, I$WritLn, I$Seek, I$GetStt,
// I$SetStt, I$Delete and I$Close with names, counts and bytes from the
// input. What a write stores must be in the file as its path reads it (the
// host file as read whole, with what waits to be put at the close), what a
// read returns must come from it, growth never passes the store's capacity,
// and no file appears outside the saves folder (which lies three folders
// deep, so a name that climbs out would show).
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/nvr.h"
#include "os9/path.h"
#include "os9/process.h"
#include "os9/trap.h"

namespace {

constexpr uint32_t kName = 0x150000;
constexpr uint32_t kBuffer = 0x160000;
constexpr uint32_t kTopBuffer = 0xFFFF00;  // runs over the top of memory
constexpr uint32_t kTrap = 0x100500;
constexpr int kMaxOperations = 64;

const char* const kPrefixes[] = {"/nvr/", "/NVR/", "/nvr", "/nvr//", "/nvr/../", "/Nvr/x/", "nvr/", "/cd/"};

uint32_t call(uint32_t code) { return os9_trap0(code, kTrap + 4); }
bool failed() { return cpu.flag_c != 0; }

// A prefix chosen by one byte, then a length byte and the name's bytes.
std::string name_from(FuzzInput& input) {
    std::string name = kPrefixes[input.u8() % std::size(kPrefixes)];
    std::vector<uint8_t> rest = input.bytes(input.u8() % 48);
    name.append(rest.begin(), rest.end());
    return name;
}

void put_name(const std::string& name, bool terminated) {
    cpu_copy_to_memory(kName, name.data(), static_cast<uint32_t>(name.size()));
    cpu_write8(kName + static_cast<uint32_t>(name.size()), terminated ? 0 : 'q');
    cpu_write8(kName + static_cast<uint32_t>(name.size()) + 1, 0);
}

uint32_t count_from(FuzzInput& input) {
    switch (input.u8() % 6) {
    case 0: return 0;
    case 1: return 0xFFFFFFFFu;
    case 2: return 0x7FFFFFFFu;
    case 3: return input.u16();
    default: return input.u8();
    }
}

// The bytes an open storage path reads, as the device holds them (its host
// file as read whole, with the changes that wait to be put); false when it
// has none.
bool file_of(uint32_t path, std::vector<uint8_t>& bytes) {
    PathRecord* record = path_lookup(path);
    return record && nvr_path_bytes(*record, bytes);
}

// The configuration file counts on its own against the whole capacity.
bool is_configuration(uint32_t path) {
    std::string name;
    for (const char* c = path_lookup(path)->name; *c; c++)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return name == "/nvr/csd" || name == "/nvrcsd";
}

std::vector<uint8_t> memory_bytes(uint32_t address, uint32_t count) {
    std::vector<uint8_t> bytes(count);
    cpu_copy_from_memory(bytes.data(), address, count);
    return bytes;
}

// No bytes match at any position, even past the end of the file.
bool slice_equals(const std::vector<uint8_t>& file, uint32_t position, const std::vector<uint8_t>& bytes) {
    return bytes.empty() || (uint64_t{position} + bytes.size() <= file.size() &&
                             std::equal(bytes.begin(), bytes.end(), file.begin() + position));
}

std::string run_script(FuzzInput& input) {
    std::vector<uint32_t> paths;
    for (int n = 0; n < kMaxOperations && !input.empty(); n++) {
        const uint8_t op = input.u8();
        const uint32_t path = paths.empty() || op & 0x80 ? input.u8() % 40 : paths[input.u8() % paths.size()];
        cpu.d[0] = static_cast<int32_t>(path);
        switch (op % 11) {
        case 0:
        case 1: {
            const std::string name = name_from(input);
            put_name(name, input.u8() % 8 != 0);
            cpu.a[0] = kName;
            cpu.d[0] = input.u8();
            call(op % 11 == 0 ? 0x84 : 0x83);
            if (!failed()) paths.push_back(static_cast<uint32_t>(cpu.d[0]));
            break;
        }
        case 2:
        case 3: {
            const uint32_t count = count_from(input);
            const uint32_t address = input.u8() % 4 ? kBuffer : kTopBuffer;
            std::vector<uint8_t> file;
            const bool has_file = file_of(path, file);
            const uint32_t position = has_file ? path_lookup(path)->position : 0;
            cpu.d[1] = static_cast<int32_t>(count);
            cpu.a[0] = address;
            call(op % 11 == 2 ? 0x89 : 0x8B);
            if (failed() || !has_file) break;
            const uint32_t got = static_cast<uint32_t>(cpu.d[1]);
            if (got > count) return "a read returned more than it was asked for";
            if (!slice_equals(file, position, memory_bytes(address, got)))
                return "a read of " + std::to_string(got) + " bytes at " + std::to_string(position) +
                       " returned bytes that are not in the file";
            break;
        }
        case 4:
        case 5: {
            std::vector<uint8_t> bytes = input.bytes(input.u8());
            const uint32_t address = input.u8() % 4 ? kBuffer : kTopBuffer;
            cpu_copy_to_memory(address, bytes.data(), static_cast<uint32_t>(bytes.size()));
            const uint32_t count = input.u8() % 8 ? static_cast<uint32_t>(bytes.size()) : count_from(input);
            std::vector<uint8_t> file;
            const bool has_file = file_of(path, file);
            const uint32_t position = has_file ? path_lookup(path)->position : 0;
            const size_t size_before = file.size();
            cpu.d[1] = static_cast<int32_t>(count);
            cpu.a[0] = address;
            call(op % 11 == 4 ? 0x8A : 0x8C);
            if (failed() || !has_file) break;
            const uint32_t put = static_cast<uint32_t>(cpu.d[1]);
            if (put > count) return "a write reported more than it was given";
            if (!file_of(path, file) || !slice_equals(file, position, memory_bytes(address, put)))
                return "a write of " + std::to_string(put) + " bytes at " + std::to_string(position) +
                       " did not store them (the file holds " + std::to_string(file.size()) + ")";
            if (file.size() > size_before && !is_configuration(path) && nvr_used_space() > kNvrCapacity)
                return "a write grew the store past its capacity";
            break;
        }
        case 6:
            cpu.d[1] = static_cast<int32_t>(input.u32());
            call(0x88);
            break;
        case 7:
        case 8: {
            static const uint32_t kCodes[] = {0, 2, 5, 6, 0x43, 1, 0x3B};
            const uint8_t pick = input.u8();
            cpu.d[1] = static_cast<int32_t>(pick < 0xF0 ? kCodes[pick % std::size(kCodes)] : input.u16());
            cpu.a[0] = pick & 1 ? kBuffer : kTopBuffer;
            call(op % 11 == 7 ? 0x8D : 0x8E);
            break;
        }
        case 9: {
            const std::string name = name_from(input);
            put_name(name, input.u8() % 8 != 0);
            cpu.a[0] = kName;
            call(0x87);
            break;
        }
        default:
            call(0x8F);
            paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
            break;
        }
    }
    return "";
}

// Only storage files in the saves folder, and no temporary file left: every
// path is closed by then, so no file is being made either.
std::string check_folder(const std::string& root) {
    for (const std::string& name : fuzz_list_files(root)) {
        if (name == "one" || name == "one/two" || name == "one/two/saves" || name == "one/two/saves/ramdump.bin")
            continue;
        if (name.rfind("one/two/saves/nvr_", 0) == 0 && name.find('/', 18) == std::string::npos) continue;
        return "a file outside the store: " + name;
    }
    return "";
}

}  // namespace

std::string fuzz_storage(const uint8_t* data, size_t size) {
    static const std::string root = fuzz_folder("storage");
    static const std::string saves = fuzz_saves_without_dump("storage/one/two/saves");
    fuzz_empty_folder(root);
    fuzz_saves_without_dump("storage/one/two/saves");
    FuzzScope scope(saves, 1);
    fuzz_boot_kernel(false);
    cpu_fill_memory(kName, 0, 0x20000);
    proc_set_current(proc_alloc(0, 128));
    FuzzInput input(data, size);
    std::string broken;
    try {
        broken = run_script(input);
        for (int path = kFirstUserPath; path < kPathSlots; path++) {
            cpu.d[0] = path;
            call(0x8F);
        }
    } catch (const FuzzFatal& fatal) {
        broken = "fatal error: " + fatal.message;
    }
    proc_set_current(nullptr);
    if (broken.empty()) broken = check_folder(root);
    return broken;
}
