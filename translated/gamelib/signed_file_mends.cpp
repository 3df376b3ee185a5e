#include "translated/gamelib/signed_file_mends.h"

#include <algorithm>

#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace signed_file_mends {
namespace {

// The control block: +0 path, +8 signature offset, +10 label offset,
// +12 data offset, +14 position.
bool header_in_order(uint32_t block) {
    const uint32_t signature = cpu_read16(block + 8), label = cpu_read16(block + 10),
                   data = cpu_read16(block + 12);
    return signature >= 8 && signature <= label && label <= data;
}

uint32_t bits_at(uint32_t address, uint32_t bit, uint32_t count) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < count; i++, bit++)
        value = value << 1 | ((cpu_read8(address + bit / 8) >> (7 - bit % 8)) & 1);
    return value;
}

// Before the read: a header whose offsets are out of order gives the
// reader's failure (an empty text and -1), and the copy is cut to the local
// buffer, whose last byte takes the NUL.
MendAction header_checked(uint32_t block, uint32_t buffer_size, uint32_t failure) {
    if (!header_in_order(block)) {
        cpu.pc = failure;
        return kMendJump;
    }
    cpu.d[4] = static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(cpu.d[4]), buffer_size - 1));
    return kMendRun;
}

// Before the unpacking: a text longer than its caller's buffer holds is
// refused the same way.
MendAction text_bounded(uint32_t local, uint32_t longest, uint32_t failure) {
    if (unpacked_length_bound(local, static_cast<uint32_t>(cpu.d[4])) <= longest) return kMendRun;
    cpu.pc = failure;
    return kMendJump;
}

}  // namespace

uint32_t unpacked_length_bound(uint32_t address, uint32_t length) {
    const uint32_t total = (length & 0xFF ? length & 0xFF : 256) * 8;
    uint32_t bit = 0, items = 0;
    bool run = false;
    for (;;) {
        if (!run) {
            if (bit + 4 > total) return items;
            const uint32_t code = bits_at(address, bit, 4);
            bit += 4;
            if (code >= 2) {
                items++;
                continue;
            }
            run = code == 0;
            if (bit + 8 > total) return items;
            const uint32_t value = bits_at(address, bit, 8);
            bit += 8;
            items++;
            run = run && (value & 0x80);
            continue;
        }
        if (bit + 8 > total) return items;
        run = bits_at(address, bit, 8) & 0x80;
        bit += 8;
        items++;
    }
}

// file_read_at adds the read's result to the position; a failed read (-1)
// must leave it, so the position is raised by one first.
MendAction read_position_kept_on_failure() {
    if (cpu.d[0] == -1) {
        const uint32_t block = cpu_read32(cpu.a[5] - 16);
        cpu_write32(block + 14, cpu_read32(block + 14) + 1);
    }
    return kMendRun;
}

// close_signed_file: D1 holds the block + 6 from the check word's write up
// to the close; any other value there marks a failure to report.
MendAction close_seek_failed() {
    if (cpu.d[0] != -1) return kMendRun;
    cpu.d[1] = static_cast<int32_t>(cpu.a[2]);
    cpu.pc = 0x1184f4;  // drop the argument, close the path
    return kMendJump;
}

MendAction close_write_checked() {
    if (cpu.d[0] != 2) cpu.d[1] = static_cast<int32_t>(cpu.a[2]);
    return kMendRun;
}

MendAction close_reports_failure() {
    if (static_cast<uint32_t>(cpu.d[1]) != cpu.a[2] + 6) cpu.d[0] = -1;
    return kMendRun;
}

MendAction signature_header_checked() { return header_checked(cpu.a[0], 32, 0x1189f2); }
MendAction signature_text_bounded() { return text_bounded(cpu.a[5] - 52, kSignatureText, 0x1189f2); }
MendAction label_header_checked() { return header_checked(cpu.a[2], 40, 0x118940); }
MendAction label_text_bounded() { return text_bounded(cpu.a[5] - 68, kLabelText, 0x118940); }

}  // namespace signed_file_mends
