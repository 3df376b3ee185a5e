// Declared changes to the saved-game store (the `mend` records of
// saved_game_store.meta).
#include <string>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_scenes/saved_game_store_failure.h"

namespace {

constexpr uint32_t kErrno = 0x7ff4;           // below A6
constexpr uint32_t kPathNotFound = 216;       // OS-9's E$PNNF: the store does not exist
constexpr uint32_t kEndOfFile = 211;          // E$EOF: the header's read found the file empty
constexpr uint32_t kSignatureRefused = 0x3001;  // the signed-file library's: not the store's signature
constexpr uint32_t kRecordSize = 228;
constexpr uint32_t kRecordsSize = 3 * kRecordSize;
constexpr uint32_t kEmptySlotText = 0x10f1c0;  // the module's empty slot's name
constexpr uint32_t kOpenedName = 0x10f18e;     // the store's name as open_or_create opens it
constexpr uint32_t kWrittenName = 0x10f162;    // and as write_saved_game_record opens it
constexpr uint32_t kNameSize = 16;
constexpr uint32_t kClearedFrom = 16;         // the in-use word and bytes 18-67, as a new store has them
constexpr uint32_t kClearedTo = 68;

uint32_t store_error() { return cpu_read32(cpu.a[6] - kErrno); }

// The record routines' frames: the saved D1 (the record) at -8(A5). After
// the transfer it is not needed any more; 0 there marks a transfer that did
// not move the whole record.
uint32_t record_slot() { return cpu.a[5] - 8; }

// At the test of open_signed_file's result: the store did not open. The
// game returns 0, which its callers take for success; the pushed arguments
// are dropped and -1 is returned instead.
MendAction not_open(const char* what) {
    if (cpu.d[0] != 0) return kMendRun;
    if (mend_first_note())
        log_message(1, "saved games: the store did not open for %s (error %u); nothing done, -1 returned; "
                    "further ones are not logged", what, store_error());
    cpu.a[7] += 8;
    cpu.d[0] = -1;
    return kMendJump;
}

MendAction counted(const char* what) {
    if (static_cast<uint32_t>(cpu.d[0]) == kRecordSize) return kMendRun;
    log_message(1, "saved games: %s of a record moved %d of its %u bytes (error %u)", what, cpu.d[0], kRecordSize,
                store_error());
    cpu_write32(record_slot(), 0);
    return kMendRun;
}

MendAction whole_transfer_result(uint32_t record_slot_address) {
    if (cpu_read32(record_slot_address) == 0) cpu.d[0] = -1;
    return kMendRun;
}

std::string module_text(uint32_t at) { return saved_game_store_module_text(at); }

// open_or_create_saved_game_store's frame: 16(A5) the records buffer, -24
// the open's result, -20 the record being built and -16 its count.
uint32_t records() { return cpu_read32(cpu.a[5] + 16); }
uint32_t open_result_slot() { return cpu.a[5] - 24; }
constexpr int32_t kCreated = 1;  // in the open's result: the store was made here

// Slot n empty in the buffer, as the creation builds it.
void empty_record(uint32_t n) {
    const uint32_t record = records() + n * kRecordSize;
    for (uint32_t i = 0; i < kNameSize; i++) {
        const uint32_t c = cpu_read8(kEmptySlotText + i);
        cpu_write8(record + i, c);
        if (c == 0) break;
    }
    for (uint32_t i = kClearedFrom; i < kClearedTo; i++) cpu_write8(record + i, 0);
}

// The creation path's loop, which the change jumps to, builds the three
// empty records from here; nothing is created, and the open's result stays
// 0, so nothing is written, read or closed after it.
void start_empty_slots() {
    cpu_write32(cpu.a[5] - 16, 0);
    cpu_write32(cpu.a[5] - 20, records());
}

}  // namespace

namespace mends {

MendAction store_write_not_open() { return not_open("a save"); }
MendAction store_write_counted() { return counted("a save"); }
// Every save that did not reach the disk ends here with -1: a store that did
// not open (held back, refused, missing), a record not written whole, a
// close whose new version the host would not put in place.
MendAction store_write_result() {
    whole_transfer_result(record_slot());
    if (cpu.d[0] == -1) saved_game_store_save_failed(kWrittenName);
    return kMendRun;
}
MendAction store_read_not_open() { return not_open("a load"); }
MendAction store_read_counted() { return counted("a load"); }
MendAction store_read_result() { return whole_transfer_result(record_slot()); }

// At the start: the open leaves errno as it was when the check word does
// not match, so an earlier failure could make a damaged store look missing.
MendAction store_open_error_cleared() {
    cpu_write32(cpu.a[6] - kErrno, 0);
    return kMendRun;
}

// At the creation, after an open that failed: the game takes any failure for
// a missing store and creates it anew, over the player's saves when the file
// exists but is damaged or another's, or the host only refused it for a
// moment. A store that does not exist is created. Only one whose bytes were
// read and refused for what they hold (the signature, the check word, too
// short or empty) is first moved aside by the device, keeping its bytes,
// and then created anew as the game does; when it cannot be moved the
// slots are built empty in the buffer (the loop of the creation path) and
// the file is left as it is. Any other failure says nothing of what the
// store holds: a store the host would not let the device read (locked, no
// permission), or one that did not open at all (no path free, no memory),
// is left as it is and held back by the device for the rest of the run, so
// that no save lands on a slot the player has not seen; its slots are shown
// empty, and the player is told once that saving is off until the program
// starts again (and so at every save it keeps out).
MendAction store_created_only_when_missing() {
    std::string file, why;
    if (machine_storage_refused_by_host && machine_storage_refused_by_host(module_text(kOpenedName), file, why)) {
        if (mend_first_note()) {
            log_message(1, "saved games: the host would not let the store %s be read (%s); it is left as it is, "
                        "its slots are shown empty and no game can be saved until the program starts again",
                        file.c_str(), why.c_str());
            saved_game_store_tell_not_saved(saved_game_store_failure(kOpenedName));
        }
        start_empty_slots();
        return kMendJump;
    }
    const uint32_t error = store_error();
    if (error == kPathNotFound) return kMendRun;
    if (error != 0 && error != kSignatureRefused && error != kEndOfFile) {
        why = "error " + std::to_string(error);
        if (machine_hold_storage && machine_hold_storage(module_text(kOpenedName), why, file) && mend_first_note()) {
            log_message(1, "saved games: the store %s did not open (%s); it is left as it is, its slots are shown "
                        "empty and no game can be saved until the program starts again", file.c_str(), why.c_str());
            saved_game_store_tell_not_saved(saved_game_store_failure(kOpenedName));
        }
        start_empty_slots();
        return kMendJump;
    }
    std::string from, to;
    if (machine_move_storage_aside && machine_move_storage_aside(module_text(kOpenedName), from, to)) {
        log_message(1, "saved games: the store %s could not be used (error %u); it was moved aside to %s in the "
                    "saves folder and a new store is made", from.c_str(), error, to.c_str());
        return kMendRun;
    }
    log_message(1, "saved games: the store %s exists but cannot be used (error %u) and could not be moved aside; "
                "it is left as it is, its slots are shown empty and no game can be saved in it",
                from.empty() ? module_text(kOpenedName).c_str() : from.c_str(), error);
    start_empty_slots();
    return kMendJump;
}

// After create_store_file: the game goes on to write, read and close through
// the control block whether or not the creation opened a path. The result is
// kept where the open's was: 0 when nothing is open.
MendAction store_creation_result_kept() {
    if (cpu.d[0] == 0)
        log_message(1, "saved games: the store could not be created (error %u); its slots are shown empty",
                    store_error());
    cpu_write32(open_result_slot(), cpu.d[0] == 0 ? 0 : kCreated);
    return kMendRun;
}

// Before the new records' write: with nothing open there is nothing to
// write, read or close; the names are taken from the empty records.
MendAction store_nothing_written_unopened() {
    return cpu_read32(open_result_slot()) == 0 ? kMendJump : kMendRun;
}

// After the read of the three records of a store that opened: a short read
// leaves the buffer partly old. The records that read whole are kept; the
// others are shown empty (the file holds none or only part of their bytes,
// so a save there loses nothing). The file is closed as it is. On the
// creation path the read finds the end of the file, as it should.
MendAction store_records_read_whole() {
    const int32_t opened = static_cast<int32_t>(cpu_read32(open_result_slot()));
    if (opened == kCreated || static_cast<uint32_t>(cpu.d[0]) == kRecordsSize) return kMendRun;
    const uint32_t read = cpu.d[0] > 0 ? static_cast<uint32_t>(cpu.d[0]) : 0;
    const uint32_t whole = read / kRecordSize;
    std::string emptied;
    for (uint32_t n = whole; n < 3; n++) {
        empty_record(n);
        emptied += (emptied.empty() ? "" : ", ") + std::to_string(n);
    }
    log_message(1, "saved games: the store's records did not read whole (%d of %u bytes, error %u); slot(s) %s "
                "shown empty, the others kept; the store is left as it is", cpu.d[0], kRecordsSize, store_error(),
                emptied.c_str());
    return kMendRun;
}

// After the clear of bytes 18-67: the packer ORs bits into bytes 68-170 and
// into the 32 bytes after the even alignment that follows them too, so a
// flag cleared since the slot's last save would stay set. Those bytes are
// cleared as well (byte 171, the alignment's gap, is left as it was).
MendAction pack_clears_what_it_packs() {
    const uint32_t record = cpu_read32(cpu.a[5] - 44);  // the saved D0
    for (uint32_t i = 68; i < 171; i++) cpu_write8(record + i, 0);
    uint32_t table = record + 171;
    table += table & 1;
    for (uint32_t i = 0; i < 32; i++) cpu_write8(table + i, 0);
    return kMendRun;
}

}  // namespace mends
