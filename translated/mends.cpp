// Every declared change to the game's own code (see machine/mends.h). Each
// row names the instruction it runs before, the routine, and in one line
// what the game does and what runs instead; the unit's metadata declares the
// same address with a `mend` record.
#include "machine/mends.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/transfer_ops.h"
#include "translated/gamelib/display_library_mends.h"
#include "translated/game_display/display_setup_mends.h"
#include "translated/gamelib/signed_file_mends.h"
#include "translated/image_rect_mends.h"
#include "translated/timer_service_mends.h"

namespace {

// run_deferred_calls, at the call of the head slot: a slot whose routine a
// cancel has cleared would be called at address 0; it is taken without a
// call, with the registers and flags the block would leave.
MendAction deferred_call_skip_cancelled() {
    const uint32_t slot = cpu.a[3];
    if (cpu_read32(slot + 4) != 0) return kMendRun;
    cpu_write16(cpu.a[6] - 0x6a48, 0);  // busy
    cpu.d[1] = static_cast<int32_t>(cpu_read32(slot + 8));
    cpu.d[0] = static_cast<int32_t>(cpu_read32(slot));
    cpu.a[0] = 0;
    cpu_set_move_flags<kLong>(static_cast<uint32_t>(cpu.d[0]));
    cpu.pc = 0x11a546;  // the next pass
    return kMendJump;
}

// add_exit_hook, at its entry: routine 0 is refused only after the node has
// been taken, and the node is never returned. The routine's frame and saves
// are made as its first block makes them, then its refusal runs (errno
// 0x2a01, result -1) without the memory request.
MendAction add_exit_hook_refuse_before_allocating() {
    if (cpu.d[0] != 0) return kMendRun;
    cpu_link(emulated_memory, cpu.a[7], cpu.a[5], 0);  // LINK A5,#0
    cpu_movem_store_predecrement<kLong>(emulated_memory, cpu.a[7], cpu.d[0], cpu.d[1], cpu.a[0], cpu.a[2], cpu.a[3],
                                        cpu.a[4]);  // MOVEM.L D0/D1/A0/A2/A3/A4,-(A7)
    cpu.a[2] = static_cast<uint32_t>(cpu.d[0]);  // the routine
    cpu.a[3] = static_cast<uint32_t>(cpu.d[1]);  // its argument
    cpu.d[1] = -1;                               // as the memory request leaves it
    cpu.pc = 0x11a646;                           // errno 0x2a01, result -1
    return kMendJump;
}

// signal_dispatcher, before it posts a handler (A2 the handler entry, D4 the
// code): with the deferred-call queue full (count at A6-0x6a5e, capacity at
// A6-0x6a6a) the post would fail and leave 0x3500 in errno of whatever code
// the signal interrupted. The signal is dropped here instead, as the post
// would drop it, with errno untouched and one log line per run.
MendAction signal_on_full_queue() {
    const int32_t capacity = static_cast<int16_t>(cpu_read16(cpu.a[6] - 0x6a6a));
    const int32_t count = static_cast<int32_t>(cpu_read32(cpu.a[6] - 0x6a5e));
    if (cpu_read32(cpu.a[2]) == 0 || count < capacity) return kMendRun;
    if (mend_first_note(0x11a090))
        log_message(1, "signal %04x dropped: the deferred-call queue is full (%d calls); further drops are not logged",
                    static_cast<uint32_t>(cpu.d[4]) & 0xFFFF, count);
    cpu.d[0] = -1;
    cpu.pc = 0x11a0a4;  // the routine's exit
    return kMendJump;
}

// pointer_object_set_position, where the pointer call's failure (D0 = -1)
// and the end of the cursor call meet: the result (the long at the top of
// the stack) stays 0 after a failed pointer call. It becomes -1, so that the
// failure is reported, with errno as the binding left it.
MendAction pointer_move_failed() {
    if (cpu.d[0] == -1) cpu_write32(cpu.a[7], 0xFFFFFFFFu);
    return kMendRun;
}

// stream_read, before the read of a CD-i record's name: the name length
// byte (A5-26) may say up to 255, but the directory entry holds 247
// characters and a NUL; cut the name there. The skip to the next record
// subtracts the same length, so it passes the unread rest of the name.
MendAction stream_read_cut_long_name() {
    const uint32_t length_byte = cpu.a[5] - 26;
    if (cpu_read8(length_byte) > 247) cpu_write8(length_byte, 247);
    return kMendRun;
}

// exec_load_module_via_path, where a directory of PATH is about to be
// copied into the path buffer (D0 its length, A2 the name, A3 the buffer):
// with its own 256-byte buffer (A5-292) the game copies a directory, '/'
// and the name that do not fit over its saved registers and return
// address. Such a directory is passed over as one where the module is not
// found (errno is 216 already): on to the next one.
MendAction exec_load_skip_long_directory() {
    const uint32_t kLocalBuffer = 292, kBufferSize = 256;
    if (cpu.a[3] != cpu.a[5] - kLocalBuffer) return kMendRun;  // the caller's buffer, of a size it knows
    uint32_t name_length = 0;
    while (name_length < kBufferSize && cpu_read8(cpu.a[2] + name_length) != 0) name_length++;
    const uint32_t directory_length = static_cast<uint32_t>(cpu.d[0]);
    if (directory_length < kBufferSize && directory_length + 1 + name_length + 1 <= kBufferSize) return kMendRun;
    cpu.pc = 0x11ba2c;  // the next directory, or the end of the list
    return kMendJump;
}

// fill_nibbles, before the whole-byte fill: with odd set and a count of 0
// the leading nibble has made the count -1, which the fill and the trailing
// nibble would take as 2^31 bytes.
MendAction fill_nibbles_stop_after_leading_nibble() {
    if (cpu.d[6] == 0 || cpu.d[5] != -1) return kMendRun;
    cpu.pc = 0x11ab08;  // result 0
    return kMendJump;
}

// copy_nibbles, before the whole-byte copy of equal phases: the same with
// both phases 1 and a count of 0 (the phase slot at A5+16).
MendAction copy_nibbles_stop_after_leading_nibble() {
    if (cpu_read32(cpu.a[5] + 16) != 1 || cpu.d[4] != -1) return kMendRun;
    cpu.pc = 0x11ac28;  // result 0
    return kMendJump;
}

}  // namespace

const Mend translated_mends[] = {
    {0x11a536, 0x11a47e,
     "run_deferred_calls calls a slot whose routine a cancel cleared at address 0; it takes the slot without a call",
     deferred_call_skip_cancelled},
    {0x11a61a, 0x11a61a,
     "add_exit_hook with routine 0 takes a 12-byte node and never returns it; it refuses before the request",
     add_exit_hook_refuse_before_allocating},
    {0x11a090, 0x11a052, "signal_dispatcher posts into a full deferred-call queue, which sets errno in the interrupted code; "
                         "the signal is dropped before the post, errno kept, logged once", signal_on_full_queue},
    {0x119eb0, 0x119e5c, "pointer_object_set_position returns 0 when the pointer call failed; it returns -1",
     pointer_move_failed},
    {0x11bb5c, 0x11bb2c,
     "stream_read reads a CD-i name of up to 255 bytes into a 248-byte field, past the end of the "
     "268-byte stream record; names longer than 247 bytes are cut to 247",
     stream_read_cut_long_name},
    {0x11b9e4, 0x11b974,
     "exec_load_module_via_path copies a PATH directory, '/' and the name into its 256-byte stack buffer "
     "whatever their length, over its saved registers; a directory that does not fit is passed over",
     exec_load_skip_long_directory},
    {0x116fdc, 0x116f9c, "timer_service_init: returns 0 and loses the control block when the object array is "
     "refused; the block goes back to the pool first", timer_init_array_refused},
    {0x1170ee, 0x11709a, "timer_service_signal: ignores a refused re-arm, after which the service stays quiet; "
     "the refusal is logged", timer_cycle_alarm_refused},
    {0x1172ce, 0x117264, "timer_service_arm: returns 0 when its alarm is refused; it logs the refusal and "
     "returns -1 with the kernel's error in errno", timer_arm_alarm_refused},
    {0x118344, 0x118300,
     "file_read_at adds a failed read's -1 to the position; the position is raised by one first, so it stays",
     signed_file_mends::read_position_kept_on_failure},
    {0x1184dc, 0x1184a0,
     "close_signed_file returns -1 with the path open when the seek fails; it closes the path first",
     signed_file_mends::close_seek_failed},
    {0x1184f4, 0x1184a0,
     "close_signed_file ignores a failed write of the check word; the failure is kept for the result",
     signed_file_mends::close_write_checked},
    {0x1184fc, 0x1184a0,
     "close_signed_file reports success after a failed seek or write; it returns -1 then",
     signed_file_mends::close_reports_failure},
    {0x1189aa, 0x118952,
     "read_packed_signature copies L - S bytes of the file's choosing into 32 bytes and trusts the header; "
     "a header with S < 8 or its offsets out of order fails, the copy stops at 31 bytes",
     signed_file_mends::signature_header_checked},
    {0x1189c2, 0x118952,
     "read_packed_signature unpacks any length into the caller's 32 bytes; a text over 31 characters fails",
     signed_file_mends::signature_text_bounded},
    {0x118902, 0x1188ba,
     "read_packed_label copies D - L bytes of the file's choosing into 40 bytes and trusts the header; "
     "a header with S < 8 or its offsets out of order fails, the copy stops at 39 bytes",
     signed_file_mends::label_header_checked},
    {0x118916, 0x1188ba,
     "read_packed_label unpacks any length into the record's 40 bytes; a text over 39 characters fails",
     signed_file_mends::label_text_bounded},
    {0x118212, 0x118152, "clip_rect_to_image lets a negative width or height through, which the fill and copy take "
                         "as a huge count; such a rectangle answers 1 (nothing of it on the image)", clip_negative_size},
    {0x11aadc, 0x11aaa0,
     "fill_nibbles with odd set and count 0 fills 2^31 bytes after the leading nibble; it stops after that nibble",
     fill_nibbles_stop_after_leading_nibble},
    {0x11abb2, 0x11ab6c,
     "copy_nibbles with both phases 1 and count 0 copies 2^31 bytes after the leading nibble; it stops after that "
     "nibble",
     copy_nibbles_stop_after_leading_nibble},
    {0x118e0e, 0x118cf6,
     "video_lib_setup returns 0 when the display service could not be started (its trap module not linked or its "
     "companion not started); it fails with -1 and a log line before announcing the object",
     display_library_mends::setup_service_not_started},
    {0x119216, 0x119122,
     "video_lib_place_line_signals returns -1 after a failed lookup or LCT write with the line-table bit still set, "
     "which blocks every later add; the bit is cleared",
     display_library_mends::placing_failed_clears_busy},
    {0x11349c, 0x11347e, "setup_display ends the process with status 0 when the configuration text names no video "
                         "device; the status is -1, and the log names the failure",
     display_setup_mends::no_device_named},
    {0x113548, 0x11347e, "setup_display ends the process with status 0 when an LCT of display set 0 cannot be made; "
                         "the status is -1, and the log names the failure",
     display_setup_mends::lct_missing},
    {0x113726, 0x11347e, "setup_display ends the process with status 0 when the task nodes are not granted; the "
                         "status is -1, and the log names the failure",
     display_setup_mends::no_task_nodes},
    {0x11378c, 0x11347e, "setup_display ends the process with status 0 when the pointer object cannot be made; the "
                         "status is -1, and the log names the failure",
     display_setup_mends::no_pointer_object},
};
const size_t translated_mend_count = sizeof translated_mends / sizeof translated_mends[0];
