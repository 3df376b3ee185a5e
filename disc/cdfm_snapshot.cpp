#include "disc/cdfm.h"

namespace {

CdfmState scratch;

void transfer(SnapshotStream& s, CdfmState& state) {
    for (OpenFileSlot& slot : state.slots) {
        snapshot_transfer(s, slot.in_use);
        snapshot_transfer(s, slot.position);
        snapshot_transfer(s, slot.file_index);
        snapshot_stream_require(s, (slot.in_use == 0 || slot.in_use == 1) && slot.file_index >= -1 &&
                                       slot.file_index < disc_file_count());
    }
    CdPlayState& play = state.play;
    snapshot_transfer(s, play.active);
    snapshot_transfer(s, play.slot);
    snapshot_transfer(s, play.pcb_address);
    snapshot_transfer(s, play.next_sector);
    snapshot_transfer(s, play.end_sector);
    snapshot_transfer(s, play.process);
    snapshot_stream_require(s, (play.active == 0 || play.active == 1) &&
                                   (!play.active || (play.slot >= 0 && play.slot < kOpenFileSlots)));
}

}  // namespace

void cdfm_state_transfer(SnapshotStream& stream) { transfer(stream, stream.loading ? scratch : cdfm_state); }

void cdfm_state_commit() {
    cdfm_state = scratch;
    // Run-ahead comes back to the play it watched, which may have ended in
    // the fields run ahead: the watch goes on. A loaded state may hold another
    // play, which is not watched.
    CdPlayNotes& notes = cdfm_play_notes;
    const CdPlayState& play = cdfm_state.play;
    const uint32_t next = static_cast<uint32_t>(play.next_sector);
    notes.watching = play.active && play.slot == notes.slot && play.pcb_address == notes.pcb_address &&
                     next >= notes.first_sector;
    if (notes.watching && next == notes.first_sector) notes.read_any = notes.admitted = false;
}
