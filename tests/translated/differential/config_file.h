// The configuration file that the text lookups read, as a table's kernel
// serves it (whole lines from I$ReadLn), and the module data that the
// lookups and the heap reach. The file's cells lie at the head of the
// table's compared area, which starts at kArea.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/differential/unit_table.h"

namespace config_file {

using differential::kModuleA6;

constexpr uint32_t kArea = 0x43000;
constexpr uint32_t kFileName = kArea;              // the configuration file's name
constexpr uint32_t kFile = kArea + 0x100;          // its text, up to 0x400 bytes
constexpr uint32_t kFileLength = kArea + 0x500;    // u32
constexpr uint32_t kFilePosition = kArea + 0x504;  // u32: where the next I$ReadLn starts
constexpr uint32_t kOwnCells = kArea + 0x508;      // where the table's own cells start
constexpr uint32_t kFilePathId = 3;
constexpr uint32_t kEof = 211;
constexpr const char* kName = "/nvr/csd";

// The data area's cells: errno, the heap's variables, the configuration
// file's name and the lookups' line buffer.
constexpr uint32_t kErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kHeapSentinel = kModuleA6 - 0x6a34, kHeapChain = kModuleA6 - 0x6a2c,
                   kHeapRover = kModuleA6 - 0x6a24, kHeapGranule = kModuleA6 - 0x6a20,
                   kHeapMinimum = kModuleA6 - 0x74b6, kHeapThreshold = kModuleA6 - 0x74b2,
                   kGranted = kModuleA6 - 0x74a6;
constexpr uint32_t kConfigNameCell = kModuleA6 - 0x6a38, kLineBuffer = kModuleA6 - 0x793a;
constexpr uint32_t kCharClasses = kModuleA6 - 0x6a1b;  // class of character c at +c; of -1 at -1

// The module's two words, each after a copy that gives its length.
inline void put_words() {
    differential::Generator::put(0x114222, "TV");
    differential::Generator::put(0x114225, "TV");
    differential::Generator::put(0x114228, "625");
    differential::Generator::put(0x11422c, "625");
}

// The character classes the module's data holds for ASCII: white space
// 0x10, decimal digit 0x08, upper-case 0x02, lower-case 0x04.
inline void put_character_classes() {
    cpu_fill_memory(kCharClasses - 1, 0, 257);
    for (uint32_t c = 0; c < 128; c++) {
        uint32_t bits = 0;
        if (c == ' ' || (c >= '\t' && c <= '\r')) bits = 0x10;
        if (c >= '0' && c <= '9') bits = 0x08;
        if (c >= 'A' && c <= 'Z') bits = 0x02;
        if (c >= 'a' && c <= 'z') bits = 0x04;
        cpu_write8(kCharClasses + c, bits);
    }
}

// The file closed and holding `text` (its first 0x400 bytes), named in the
// data area; an empty heap as the module's data leaves it, errno 0, the
// line buffer clear, the character classes in place.
inline void put_file_and_empty_heap(const std::string& text) {
    differential::Generator::put(kFileName, kName);
    const uint32_t length = static_cast<uint32_t>(std::min<size_t>(text.size(), 0x400));
    cpu_copy_to_memory(kFile, text.data(), length);
    cpu_write32(kFileLength, length);
    cpu_write32(kFilePosition, 0);
    cpu_write32(kHeapSentinel, kHeapSentinel);
    cpu_write32(kHeapSentinel + 4, 0);
    cpu_write32(kHeapChain, 0);
    cpu_write32(kHeapRover, 0);
    cpu_write32(kHeapGranule, 8);
    cpu_write32(kHeapMinimum, 8);
    cpu_write32(kHeapThreshold, 0x10000);
    cpu_write32(kGranted, 0);
    cpu_write32(kErrno, 0);
    cpu_write32(kConfigNameCell, kFileName);
    cpu_fill_memory(kLineBuffer, 0, 256);
    put_character_classes();
}

// I$Open of the file: path kFilePathId at its start.
inline uint32_t open(uint32_t next) {
    cpu_write32(kFilePosition, 0);
    cpu.d[0] = kFilePathId;
    return os9_ok(next);
}

// I$ReadLn: the next line with its CR (at most the count asked for), E$EOF
// at the end; another path is a bad one.
inline uint32_t read_line(uint32_t next) {
    const uint32_t length = cpu_read32(kFileLength);
    uint32_t position = cpu_read32(kFilePosition);
    if ((cpu.d[0] & 0xFFFF) != kFilePathId) return os9_fail(201, next);
    if (position >= length) return os9_fail(kEof, next);
    const uint32_t count = static_cast<uint32_t>(cpu.d[1]);
    uint32_t n = 0;
    while (n < count && position < length) {
        const uint8_t c = static_cast<uint8_t>(cpu_read8(kFile + position++));
        cpu_write8(cpu.a[0] + n++, c);
        if (c == '\r') break;
    }
    cpu_write32(kFilePosition, position);
    cpu.d[1] = static_cast<int32_t>(n);
    return os9_ok(next);
}

}  // namespace config_file
