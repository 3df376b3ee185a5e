/*
 * Writes a disc image for a scripted audio program and predicts, frame by frame, the output
 * expected from it. The commands are serialized into a file on the disc and also drive a model
 * with its own sound maps, disc ring and attenuation, which takes its samples from the reference
 * decoder. The model works field by field: sectors that have come due are decoded into the ring,
 * 882 frames are mixed, the ring is trimmed, and then the commands waiting for that field run. The
 * WAV reader and the comparison at the end find the first frame where a recording departs from the
 * prediction.
 */
#include "tests/audio/player_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <sstream>

#include "tests/audio/adpcm_reference.h"

PlayerCommand player_wait(int fields) { return {PlayerOp::wait, static_cast<uint16_t>(fields)}; }
PlayerCommand player_create(int slot, uint8_t coding, int groups, const std::string& file) {
    return {PlayerOp::create, static_cast<uint16_t>(slot), coding, static_cast<uint16_t>(groups), 0, 0, file};
}
// Negative bounds survive the trip through uint16_t: -1 is stored as 0xFFFF, and the model casts
// it back to int16_t.
PlayerCommand player_loop(int slot, int first, int last, int count) {
    return {PlayerOp::loop, static_cast<uint16_t>(slot), static_cast<uint16_t>(first), static_cast<uint16_t>(last),
            static_cast<uint32_t>(count)};
}
PlayerCommand player_out(int slot, int block) {
    return {PlayerOp::out, static_cast<uint16_t>(slot), static_cast<uint16_t>(block)};
}
PlayerCommand player_atten(uint32_t word) { return {PlayerOp::atten, 0, 0, 0, word}; }
PlayerCommand player_stop() { return {PlayerOp::stop}; }
PlayerCommand player_release(int slot) { return {PlayerOp::release, static_cast<uint16_t>(slot)}; }
// The two channel masks travel in a and d; schedule_play delivers a sector only if its channel's
// bit is set in both.
PlayerCommand player_play(const std::string& file, uint16_t audio_channels, uint32_t channels) {
    return {PlayerOp::play, audio_channels, 0, 0, channels, 0xFFFF, file};
}
PlayerCommand player_fatal() { return {PlayerOp::fatal}; }
PlayerCommand player_report(int block) { return {PlayerOp::report, 0, static_cast<uint16_t>(block)}; }
PlayerCommand player_end() { return {PlayerOp::end}; }

namespace {

// High byte first, and put32 sends the high word first, so 0x12345678 becomes 12 34 56 78.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v >> 16);
    put16(out, v);
}

// Each command becomes a record of 32 bytes: four 16-bit fields, two 32-bit fields and a name of
// 16 bytes.
std::vector<uint8_t> script_bytes(const std::vector<PlayerCommand>& script) {
    std::vector<uint8_t> bytes;
    for (const PlayerCommand& c : script) {
        put16(bytes, static_cast<uint16_t>(c.op));
        put16(bytes, c.a);
        put16(bytes, c.b);
        put16(bytes, c.c);
        put32(bytes, c.d);
        put32(bytes, c.e);
        // Cutting at 15 characters leaves room for at least one terminating zero in the 16 bytes.
        std::string name = c.name.substr(0, 15);
        name.resize(16, '\0');
        bytes.insert(bytes.end(), name.begin(), name.end());
    }
    return bytes;
}

}  // namespace

// Returns the path of the cue sheet. The sheet names the image without its folder, so the two
// files have to stay side by side.
std::string player_write_disc(const std::string& folder, const std::string& base, const PlayerScenario& scenario) {
    TestDisc disc;
    disc.root.push_back(
        test_file("cdi_marrowdeep", test_read_bytes(std::string(TEST_PROGRAMS_DIR) + "/audio_player.bin")));
    disc.root.push_back(test_file("script", script_bytes(scenario.script)));
    for (const auto& [name, bytes] : scenario.map_files) disc.root.push_back(test_file(name, bytes));
    if (!scenario.play_file.empty())
        disc.root.push_back(test_real_time_file(scenario.play_file, scenario.play_sectors, scenario.play_file_number));
    test_write_disc(disc, folder + "/" + base + ".bin");
    test_write_cue(folder + "/" + base + ".cue", base + ".bin");
    return folder + "/" + base + ".cue";
}

namespace {

constexpr int kFieldFrames = 882;  // 44100 / 50
// 882 frames at 44100 Hz last 1/50 s, so a tick is 1/4000000 s; a sector at 75 per second then
// takes 53333 ticks, rounded down.
constexpr int64_t kFieldTicks = 80000;
constexpr int64_t kSectorTicks = 53333;
constexpr size_t kRingHolds = 176399;  // one frame less than its capacity
constexpr size_t kRingKept = 22050;

struct MapRecord {
    bool in_use = false;
    int id = 0;
    uint8_t coding = 0;
    int groups = 0;
    std::vector<uint8_t> bytes;
    // Group numbers, both inclusive. With a count of 0 the map plays once, straight through.
    int loop_first = 0, loop_last = 0, loop_count = 0;
};

// One sound-map output, sample by sample at its own rate.
struct Output {
    bool active = false;
    int slot = 0;
    uint8_t coding = 0;
    // Source samples per output frame, for example 37800 / 44100 = 0.857.
    double step = 0;
    // loops_left counts the jumps back still to come, so a loop count of 2 plays the range three
    // times. The output ends at end_group; groups behind the loop are not played.
    int next_group = 0, end_group = 0, loop_start = 0, loops_left = 0;
    std::vector<int16_t> left, right;
    size_t index = 0;
    int16_t previous[2] = {0, 0}, next[2] = {0, 0};
    // Starting at 1.0 makes the first frame fetch a sample before it interpolates. That frame then
    // has phase 0 and gives the previous sample, which is 0 after a fresh start.
    double phase = 1.0;
};

struct DiscSector {
    int64_t tick;
    TestSector sector;
};

// Good for one run, since the script position and the result only move forward. The scenario is
// held by reference and must outlive the model.
class Model {
public:
    explicit Model(const PlayerScenario& s) : scenario_(s) {}

    ExpectedRun run(int fields) {
        run_commands(0);
        for (int n = 1; n <= fields; n++) {
            disc_in_field_ = !ring_.empty();
            // A sector is decoded before the field in which it falls is mixed. One due at tick
            // 106666 belongs to field 2, which ends at 160000, and can be heard from that field's
            // first frame.
            while (!pending_.empty() && pending_.front().tick < n * kFieldTicks) {
                decode_disc_sector(pending_.front().sector);
                pending_.pop_front();
                disc_in_field_ = true;
            }
            for (int f = 0; f < kFieldFrames; f++) result_.frames.push_back(mix_frame());
            while (ring_.size() > kRingKept) ring_.pop_front();
            // Commands run after the field's frames, so those resumed at field 2 take effect from
            // frame 1764.
            if (n == resume_field_ && !run_commands(n)) break;  // the program ended the run
        }
        return result_;
    }

private:
    const PlayerScenario& scenario_;
    ExpectedRun result_;
    size_t pc_ = 0;
    int resume_field_ = -1;
    MapRecord maps_[16];
    ReferenceHistory map_history_, disc_history_;
    Output current_;
    bool queued_ = false;
    int queued_slot_ = 0;
    // In decibels, where 128 and more is silence: at the start each channel goes only to its own
    // side.
    int attenuation_[4] = {0, 255, 0, 255};  // left-to-left, left-to-right, right-to-right, right-to-left
    std::deque<Frame> ring_;
    // Must be in tick order, because run looks only at the front.
    std::deque<DiscSector> pending_;
    // Position of the next output frame within the coming sector's samples, carried over so that a
    // run of sectors does not drift.
    double disc_phase_ = 0;
    int16_t disc_last_[2] = {0, 0};
    bool disc_in_field_ = false;

    int64_t mixer_clock() const { return static_cast<int64_t>(result_.frames.size()); }

    // Runs commands up to the next WAIT (or the end); false when the program
    // ended the run with a fatal error.
    bool run_commands(int field) {
        while (pc_ < scenario_.script.size()) {
            const PlayerCommand& c = scenario_.script[pc_++];
            // A WAIT of 0 does not pause: it goes on to execute, which ignores it, and the next
            // command runs at the same field.
            if (c.op == PlayerOp::wait && c.a > 0) {
                resume_field_ = field + c.a;
                return true;
            }
            // resume_field_ is not moved on, so no further command runs, while the remaining
            // fields are still mixed.
            if (c.op == PlayerOp::end) return true;
            if (c.op == PlayerOp::fatal) return false;
            if (field == 0 && (c.op == PlayerOp::out || c.op == PlayerOp::atten || c.op == PlayerOp::play))
                ADD_FAILURE() << "a timed command before the first WAIT runs at no known frame";
            execute(c, field);
        }
        return true;
    }

    void execute(const PlayerCommand& c, int field) {
        switch (c.op) {
            case PlayerOp::create: {
                MapRecord& m = maps_[c.a];
                // Clearing the record before the id is chosen frees the slot's old id, so creating
                // again in the same slot can get the same number.
                m = MapRecord{};
                m.in_use = true;
                m.id = lowest_free_id();
                m.coding = static_cast<uint8_t>(c.b);
                m.groups = c.c;
                m.bytes = scenario_.map_files.at(c.name);
                break;
            }
            case PlayerOp::loop:
                maps_[c.a].loop_first = static_cast<int16_t>(c.b);
                maps_[c.a].loop_last = static_cast<int16_t>(c.c);
                maps_[c.a].loop_count = static_cast<int>(c.d & 0xFFFF);
                break;
            case PlayerOp::out:
                // While a map plays, the new one has to wait. Dropping the remaining loops lets
                // the current pass finish at end_group and then hand over.
                if (current_.active) {
                    queued_ = true;  // a map queued before is replaced
                    queued_slot_ = c.a;
                    current_.loops_left = 0;
                } else {
                    start(current_, c.a, false);
                    current_.active = true;
                }
                break;
            case PlayerOp::atten:
                // For 0xFF14FF00 the left channel is lowered by 0x14 = 20 dB on its own side, the
                // right one by 0, and both crossings are silent.
                attenuation_[0] = c.d >> 16 & 0xFF;
                attenuation_[1] = c.d >> 24 & 0xFF;
                attenuation_[2] = c.d & 0xFF;
                attenuation_[3] = c.d >> 8 & 0xFF;
                break;
            case PlayerOp::stop:
                queued_ = false;
                current_.active = false;
                break;
            case PlayerOp::release:
                // Playing and queued output end together, so releasing a map that is merely queued
                // also silences the one playing.
                if ((current_.active && current_.slot == c.a) || (queued_ && queued_slot_ == c.a)) {
                    queued_ = false;
                    current_.active = false;
                }
                maps_[c.a].in_use = false;
                break;
            case PlayerOp::play: schedule_play(c, field); break;
            default: break;
        }
    }

    // Ids start at 1 and gaps are filled first: with 1 and 3 in use the result is 2.
    int lowest_free_id() const {
        for (int id = 1;; id++) {
            bool taken = false;
            for (const MapRecord& m : maps_) taken = taken || (m.in_use && m.id == id);
            if (!taken) return id;
        }
    }

    // With keep_history, the decoder history and the last sample pass from the old map to the new
    // one, whose first frame is therefore the old map's last sample. Without it both start from
    // zero.
    void start(Output& o, int slot, bool keep_history) {
        const MapRecord& m = maps_[slot];
        if (!keep_history) map_history_ = ReferenceHistory{};
        o.slot = slot;
        o.coding = m.coding;
        o.step = reference_rate(m.coding) / 44100.0;
        o.next_group = 0;
        o.end_group = m.groups;
        o.loops_left = 0;
        // The range is cut to the map: in 4 groups, a loop from -1 to 9 becomes 0 to 3. An empty
        // range, or one starting behind the last group, leaves the loop off.
        const int first = std::max(m.loop_first, 0);
        if (m.loop_count > 0 && m.loop_last >= first && first < m.groups) {
            o.loop_start = first;
            o.end_group = std::min(m.loop_last + 1, m.groups);
            o.loops_left = m.loop_count;
        }
        o.left.clear();
        o.right.clear();
        o.index = 0;
        if (!keep_history) o.previous[0] = o.previous[1] = o.next[0] = o.next[1] = 0;
        o.phase = 1.0;
    }

    // Decodes a group only when the one before is used up. False means that the map has ended with
    // no loops left, and next then keeps the last sample.
    bool next_sample(Output& o) {
        if (o.index >= o.left.size()) {
            if (o.next_group >= o.end_group) {
                if (o.loops_left <= 0) return false;
                o.loops_left--;
                o.next_group = o.loop_start;
            }
            o.left.clear();
            o.right.clear();
            // map_history_ runs on through a jump back to the loop start, so a repeated group may
            // decode differently from its first pass.
            reference_decode_group(maps_[o.slot].bytes.data() + 128 * o.next_group, o.coding, map_history_, o.left,
                                   o.right);
            o.next_group++;
            o.index = 0;
        }
        o.next[0] = o.left[o.index];
        o.next[1] = o.right[o.index];
        o.index++;
        return true;
    }

    Frame mix_frame() {
        double left = 0, right = 0;
        // Goes round again after a map's end, so a queued map supplies this very frame and no gap
        // arises.
        while (current_.active) {
            Output& o = current_;
            bool ran_out = false;
            while (o.phase >= 1.0) {
                o.previous[0] = o.next[0];
                o.previous[1] = o.next[1];
                if (!next_sample(o)) {
                    ran_out = true;
                    break;
                }
                o.phase -= 1.0;
            }
            if (!ran_out) {
                // Truncation is toward zero: between 0 and 3 at phase 0.857 the value 2.57 becomes
                // 2.
                left = std::trunc(o.previous[0] + (o.next[0] - o.previous[0]) * o.phase);
                right = std::trunc(o.previous[1] + (o.next[1] - o.previous[1]) * o.phase);
                o.phase += o.step;
                break;
            }
            // The catch-up at a map's end reads the disc ring earlier than the
            // field does; these scenarios keep the two apart.
            if (disc_in_field_) ADD_FAILURE() << "a sound map ends in a field with disc audio";
            o.active = false;
            if (queued_) {
                queued_ = false;
                start(o, queued_slot_, true);
                o.active = true;
                // The frame being mixed is not yet in the result, so the clock is the index of the
                // new map's first frame.
                result_.switch_lines.push_back("SM switch to " + std::to_string(maps_[o.slot].id) + " at " +
                                               std::to_string(mixer_clock()));
            }
        }
        // Disc audio is added before the gains, so the attenuation applies to both sources. An
        // empty ring adds nothing.
        if (!ring_.empty()) {
            left += ring_.front().left;
            right += ring_.front().right;
            ring_.pop_front();
        }
        auto gain = [this](int slot) { return attenuation_[slot] >= 128 ? 0.0 : std::pow(10.0, -attenuation_[slot] / 20.0); };
        // Only the final sum is limited: 20000 + 20000 gives 32767, and the addends may pass the
        // 16-bit range before that.
        auto clamp = [](double v) { return static_cast<int16_t>(std::clamp(std::trunc(v), -32768.0, 32767.0)); };
        return Frame{clamp(left * gain(0) + right * gain(3)), clamp(left * gain(1) + right * gain(2))};
    }

    // The play starts at the next CD sector period after the command and
    // delivers one sector of the file per period.
    void schedule_play(const PlayerCommand& c, int field) {
        const int64_t at = field * kFieldTicks;
        // A play at field 1, tick 80000, starts with period 2 at tick 106666. Just before a
        // period, a slight delay of the command could shift the whole play by one sector, hence
        // the check.
        const int64_t first_period = at / kSectorTicks + 1;
        if (first_period * kSectorTicks - at < 200) ADD_FAILURE() << "play starts too close to a sector period";
        for (size_t i = 0; i < scenario_.play_sectors.size(); i++) {
            const TestSector& s = scenario_.play_sectors[i];
            const int channel = s.channel & 31;
            // A skipped sector still uses up its period, because the delivery time is counted from
            // i.
            if (s.file_number != scenario_.play_file_number) continue;
            // The mark ends the play even on a channel that is not admitted, but a sector carrying
            // it is itself still delivered if it qualifies.
            const bool end_of_file = s.submode & kSubEndOfFile;
            const bool admitted = (c.d >> channel) & 1;
            if (admitted && (s.submode & kSubAudio) && channel < 16 && ((c.a >> channel) & 1))
                pending_.push_back({(first_period + static_cast<int64_t>(i)) * kSectorTicks, s});
            if (end_of_file) break;
        }
    }

    void decode_disc_sector(const TestSector& s) {
        std::vector<uint8_t> data = s.data;
        // 18 groups of 128 bytes; a shorter sector is filled up with zeros.
        data.resize(2304, 0);
        std::vector<int16_t> left, right;
        for (int g = 0; g < 18; g++) reference_decode_group(data.data() + 128 * g, s.coding, disc_history_, left, right);
        const double step = reference_rate(s.coding) / 44100.0;
        const double total = static_cast<double>(left.size());
        // Each frame lies between sample i - 1 and sample i, where the sample before the first is
        // the last one of the previous sector. 2016 samples at 37800 Hz give about 2352 frames.
        while (total > disc_phase_) {
            const int i = static_cast<int>(disc_phase_);
            const double fraction = disc_phase_ - i;
            const int16_t before_left = i == 0 ? disc_last_[0] : left[i - 1];
            const int16_t before_right = i == 0 ? disc_last_[1] : right[i - 1];
            // A full ring loses the new frame, but the phase still advances, so the timing of
            // later frames is unaffected.
            if (ring_.size() < kRingHolds)
                ring_.push_back(Frame{static_cast<int16_t>(std::trunc(before_left + (left[i] - before_left) * fraction)),
                                      static_cast<int16_t>(std::trunc(before_right + (right[i] - before_right) * fraction))});
            disc_phase_ += step;
        }
        disc_phase_ -= total;
        disc_last_[0] = left.back();
        disc_last_[1] = right.back();
    }
};

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    // The cast keeps a top byte of 0x80 or more from being shifted into the sign bit of an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint32_t le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }

}  // namespace

ExpectedRun player_expected_run(const PlayerScenario& scenario, int fields) { return Model(scenario).run(fields); }

// An empty problem means success; otherwise frames stays empty.
WavFile read_wav(const std::string& path) {
    WavFile wav;
    const std::vector<uint8_t> bytes = test_read_bytes(path);
    wav.file_size = bytes.size();
    // The fixed offsets below reach up to byte 43, so the length has to be checked before they are
    // read.
    if (bytes.size() < 44) {
        wav.problem = "shorter than its header";
        return wav;
    }
    auto tag = [&](size_t at, const char* text) { return std::string(bytes.begin() + at, bytes.begin() + at + 4) == text; };
    wav.riff_size = le32(bytes, 4);
    wav.data_size = le32(bytes, 40);
    // Only the plain layout passes, with 16 bytes of format and the data chunk at offset 36; a
    // chunk between them is refused. 176400 is 44100 frames of 4 bytes.
    if (!tag(0, "RIFF") || !tag(8, "WAVE") || !tag(12, "fmt ") || !tag(36, "data") || le32(bytes, 16) != 16 ||
        le16(bytes, 20) != 1 || le16(bytes, 22) != 2 || le32(bytes, 24) != 44100 || le32(bytes, 28) != 176400 ||
        le16(bytes, 32) != 4 || le16(bytes, 34) != 16)
        wav.problem = "not a 44100 Hz stereo 16-bit PCM header";
    else if (wav.riff_size != wav.data_size + 36)
        wav.problem = "RIFF size does not match the data size";
    else if (wav.data_size % 4 != 0 || wav.data_size > bytes.size() - 44)
        wav.problem = "data size does not fit the file";
    if (!wav.problem.empty()) return wav;
    // Reads just the declared data, so bytes after it in the file are ignored.
    for (size_t at = 44; at + 4 <= 44 + static_cast<size_t>(wav.data_size); at += 4)
        wav.frames.push_back(Frame{static_cast<int16_t>(le16(bytes, at)), static_cast<int16_t>(le16(bytes, at + 2))});
    return wav;
}

// Returns an empty string when both are equal. The lengths are compared last, so a short recording
// with a wrong frame reports that frame.
std::string first_difference(const std::vector<Frame>& actual, const std::vector<Frame>& expected) {
    const size_t n = std::min(actual.size(), expected.size());
    for (size_t i = 0; i < n; i++)
        if (!(actual[i] == expected[i])) {
            std::ostringstream text;
            // Fields count from 0 here: frame 1764 is in field 2, which Model::run mixes as n = 3.
            text << "frame " << i << " (field " << i / kFieldFrames << "): " << actual[i].left << "," << actual[i].right
                 << " expected " << expected[i].left << "," << expected[i].right;
            return text.str();
        }
    if (actual.size() != expected.size())
        return std::to_string(actual.size()) + " frames, expected " + std::to_string(expected.size());
    return "";
}
