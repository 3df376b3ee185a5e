// Declared changes to the packed-string readers (the `mend` records of
// packed_strings.meta). A saved file lives on the user's disk and can be
// damaged or crafted: its header's offsets are not covered by the checksum.
#include <algorithm>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace {

// Longest text a packed string may unpack to in each reader's caller (the
// record's fields and the opener's buffer), its NUL not counted.
constexpr uint32_t kSignatureText = 31, kLabelText = 39;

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

// How many characters the packed bytes at `address` (code width 4) unpack to
// at most: every item the reader can complete before the bytes end.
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

// Before the read: a header whose offsets are out of order gives the
// reader's failure (an empty text and -1: the jump of the change), and the
// copy is cut to the local buffer, whose last byte takes the NUL.
MendAction header_checked(uint32_t block, uint32_t buffer_size) {
    if (!header_in_order(block)) return kMendJump;
    cpu.d[4] = static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(cpu.d[4]), buffer_size - 1));
    return kMendRun;
}

// Before the unpacking: a text longer than its caller's buffer holds is
// refused the same way.
MendAction text_bounded(uint32_t local, uint32_t longest) {
    return unpacked_length_bound(local, static_cast<uint32_t>(cpu.d[4])) <= longest ? kMendRun : kMendJump;
}

}  // namespace

namespace mends {

// read_packed_signature copies L - S bytes of the file's choosing into 32
// bytes and unpacks any length into its caller's 32 bytes.
MendAction signature_header_checked() { return header_checked(cpu.a[0], 32); }
MendAction signature_text_bounded() { return text_bounded(cpu.a[5] - 52, kSignatureText); }

// read_packed_label copies D - L bytes of the file's choosing into 40 bytes
// and unpacks any length into the record's 40 bytes.
MendAction label_header_checked() { return header_checked(cpu.a[2], 40); }
MendAction label_text_bounded() { return text_bounded(cpu.a[5] - 68, kLabelText); }

}  // namespace mends
