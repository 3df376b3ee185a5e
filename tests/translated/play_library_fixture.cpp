/*
 * Answers kernel calls out of emulated registers and memory: kernel_answer picks the case by the
 * call's code, reads the arguments from the registers and leaves the results there, with carry
 * clear on success and set, with the error in D1, on failure. A test sets up the memory these
 * answers and the module rely on through ready, which also makes the whole pool available again.
 */
#include "tests/translated/play_library_fixture.h"

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential_runs.h"

namespace play_library_fixture {

using differential::kStackTop;

namespace {

uint32_t fail(uint32_t error, uint32_t next) {
    cpu.d[1] = static_cast<int32_t>(error);
    cpu.flag_c = 1;
    return next;
}

}  // namespace

uint32_t kernel_answer(uint32_t code, uint32_t next) {
    const uint32_t path = static_cast<uint32_t>(cpu.d[0]) & 0xFFFF;
    switch (code) {
        case 0x84:  // I$Open
            if (cpu_read8(cpu.a[0]) == 'x') return fail(216, next);
            cpu.d[0] = kOpenedPath;
            break;
        case 0x88:  // I$Seek: D1 stays the new position
            if (path == kBadPath) return fail(201, next);
            break;
        // Each call is counted, but only the first 16 are kept, 4 bytes apiece; a call on the bad
        // path is logged before it fails.
        case 0x8E: {  // I$SetStt
            const uint32_t n = cpu_read32(kSetStatLog);
            cpu_write32(kSetStatLog, n + 1);
            if (n < 16) {
                cpu_write16(kSetStatLog + 4 + 4 * n, static_cast<uint32_t>(cpu.d[1]) & 0xFFFF);
                cpu_write16(kSetStatLog + 6 + 4 * n, path);
            }
            if (path == kBadPath) return fail(201, next);
            break;
        }
        case 0x5C: {  // F$SRqCMem
            const uint32_t n = cpu_read32(kRequests);
            cpu_write32(kRequests, n + 1);
            // Rounded up to a multiple of 4, so 5 bytes take 8.
            const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 3) & ~3u;
            const uint32_t at = cpu_read32(kPoolNext);
            // A refused request has already been counted, so the mask's bits follow call order; it
            // takes nothing from the pool.
            if ((n < 32 && (cpu_read32(kRefusals) >> n) & 1) || size > kPoolEnd - at) return fail(207, next);
            cpu.a[2] = at;
            cpu_write32(kPoolNext, at + size);
            break;
        }
        default: break;  // F$SigMask, F$Event
    }
    cpu.flag_c = 0;
    return next;
}

// The state of kernel_answer is all in emulated memory, so there is none here to clear.
void kernel_reset() {}

bool ready(std::string&) {
    // The stack check's limit and low-water mark (data+4, data+8).
    cpu_write32(kData + 4, kStackLimit);
    cpu_write32(kData + 8, kStackTop);
    cpu_write32(kPoolNext, kPool);
    // Six one-letter names; the 12 bytes copied take in the literal's own closing zero.
    const char* names = "c\0i\0n\0v\0a\0d";
    cpu_copy_to_memory(0x1156f0, names, 12);
    cpu_write32(kData + 0x28, kGameState);
    cpu_write32(kPlaySignal, 0x0000'0A37);
    cpu_write32(kPositionSignal, 0x0000'0B12);
    return true;
}

std::string be16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
std::string be32(uint32_t v) { return be16(v >> 16) + be16(v); }

}  // namespace play_library_fixture
