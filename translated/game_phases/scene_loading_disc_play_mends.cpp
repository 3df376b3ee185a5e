// Declared changes to the play of a scene's main record (the `mend` record
// of scene_loading_disc_play.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

// The channel records the stream preparation builds (298 bytes each at
// A6-0x7e2a, their number at data+0x696), the areas of three 28-byte play
// lists (PCLs) per kind in each, and a PCL's size in sectors.
constexpr uint32_t kRecordSize = 298, kAudioArea = 88, kDataArea = 172, kPclSize = 28, kPclSectors = 14;
constexpr uint32_t kAudioSector = 2304, kDataSector = 2048;

}  // namespace

// start_disc_play_for_scene, once the stream is prepared for the scene's
// main record and before its play starts: the sound list's entry declares
// 46080 bytes for the effect bank (GameState+6954), which the start-up
// allocates with 41472, and the data list's second entry 36864 bytes for
// the buffer at GameState+5084, allocated with 32768. The play takes each
// list's room from the record's sector counts on the disc, not from these
// sizes, so a record with more sound or data than the buffers hold would
// be played past their ends. Both entries' sizes are bounded to the
// buffers, and so are the play lists that will take them: the channel
// record's first sound list to 18 sectors of sound, its second data list
// to 16 sectors. A longer record's further sound is dropped and its
// further data goes on into the data list's next buffer.
MendAction scene_play_sizes_bounded() {
    const uint32_t data = cpu.a[6] - 0x8000;
    const uint32_t game_state = cpu_read32(data + 0x28);
    const int32_t records = static_cast<int32_t>(cpu_read32(data + 0x696));
    struct Bound {
        uint32_t entry, allocated, pcl, sector;
    };
    const Bound bounds[] = {{5780, 41472, kAudioArea, kAudioSector}, {5978, 32768, kDataArea + kPclSize, kDataSector}};
    for (const Bound& b : bounds) {
        const uint32_t size = game_state + b.entry + 8;  // the PlayEntry's size in bytes
        if (cpu_read32(size) > b.allocated) cpu_write32(size, b.allocated);
        if (static_cast<int32_t>(cpu.d[0]) == -1 || records < 1 || records > 4) continue;  // nothing prepared
        const uint32_t record = cpu.a[6] - 0x7e2a + kRecordSize * static_cast<uint32_t>(records - 1);
        const uint32_t sectors = record + b.pcl + kPclSectors;
        if (cpu_read32(sectors) > b.allocated / b.sector) {
            cpu_write32(sectors, b.allocated / b.sector);
            if (mend_first_note())
                log_message(1, "scene record: its sound or data bounded to the scene's buffers");
        }
    }
    return kMendRun;
}

}  // namespace mends
