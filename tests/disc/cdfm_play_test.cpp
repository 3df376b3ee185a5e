/*
 * Plays real-time files from small disc images and checks what each delivered sector leaves behind
 * in emulated memory. A test writes a disc, a PCB, its CILs and PCLs, starts the play with SS_Play
 * as the player process, then drives it one sector period at a time and reads back status words,
 * list counts, payloads and queued signals. The disc has to be open before the play starts, and a
 * list has to be linked into its CIL entry before the sector meant for it arrives. Most tests call
 * cdfm_play_sector directly; one goes through timer_service to check the pacing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disc/cdfm.h"
#include "disc/disc_builder.h"
#include "os9/device.h"
#include "os9/path.h"
#include "os9/kernel_fixture.h"

namespace {

constexpr uint8_t kFile = 1;  // file number of the played files
constexpr uint32_t kPcb = 0x200000;
// The CILs lie 0x100 bytes apart, room for 64 four-byte entries each. Entry 17, which
// AudioChannelsGoToTheDecoder writes behind the audio CIL's sixteen, therefore still falls short
// of the data CIL.
constexpr uint32_t kVideoCil = 0x200100;
constexpr uint32_t kAudioCil = 0x200200;
constexpr uint32_t kDataCil = 0x200300;
// Differs from the list signals 0x50 to 0x54, so the order of the player's queue tells which
// structure sent what.
constexpr uint16_t kPcbSignal = 0x40;

// The data is 2324 bytes long whatever the submode says, so a test can tell from the stored length
// how much of it the play took. A distinct seed gives a sector distinct content.
TestSector sector(uint8_t submode, uint8_t channel = 0, uint32_t seed = 0, uint8_t file_number = kFile,
                  uint8_t coding = 0) {
    TestSector s;
    s.file_number = file_number;
    s.channel = channel;
    s.submode = submode;
    s.coding = coding;
    s.data = test_pattern(2324, seed + 100);
    return s;
}

// What a sector's payload of `size` bytes holds.
std::vector<uint8_t> payload(uint32_t seed, uint32_t size) {
    // The seed offset has to match the one in sector(). A size above 2324 would pad the
    // expectation with zeros that the sector does not hold.
    std::vector<uint8_t> bytes = test_pattern(2324, seed + 100);
    bytes.resize(size);
    return bytes;
}

// The audio callback receives nothing but the raw sector, so what it saw has to be kept in a
// global. Each entry is a copy, and the checks do not depend on how long the caller keeps its
// buffer.
std::vector<std::vector<uint8_t>> audio_sectors_seen;
void record_audio_sector(const uint8_t* raw) { audio_sectors_seen.emplace_back(raw, raw + kRawSectorSize); }

// Keeps two processes apart: player is current during SS_Play, other while the sectors arrive. A
// signal sent to whichever process happens to run would then land in the wrong queue.
struct PlayTest : KernelTest {
    std::string folder;
    ProcessDescriptor* player = nullptr;  // starts the plays
    ProcessDescriptor* other = nullptr;   // runs while sectors arrive

    // Two tests also call TearDown and SetUp by hand between their cases, so the pair has to work
    // repeatedly within one test and leave nothing of the previous case behind.
    void SetUp() override {
        KernelTest::SetUp();
        folder = test_temp_folder();
        other = proc_alloc(0, 128);
        player = proc_alloc(1, 128);
        audio_sectors_seen.clear();
        DeviceEntry audio{};
        audio.name = "audio";
        audio.path_type = kPathAudio;
        audio.disc_audio = record_audio_sector;
        device_register(audio);
    }
    void TearDown() override {
        log_reset();
        // The disc is let go before its folder is removed: the image lies in that folder, and
        // Windows normally refuses to delete a file that is still open.
        disc_reset();
        test_remove_folder(folder);
        KernelTest::TearDown();
    }

    // Writes the image and opens it with stderr captured. GoogleTest allows one stderr capture at
    // a time, so a test must not call this inside its own. The result is asserted after the
    // capture has ended, as returning early would leave stderr captured. A failed assertion leaves
    // this helper, not the calling test.
    void make_disc(std::vector<TestNode> root) {
        TestDisc disc;
        disc.root = std::move(root);
        ::testing::internal::CaptureStderr();
        int opened = disc_open_image(test_write_disc(disc, test_path(folder, "disc.bin")).path.c_str());
        ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(opened, 0);
    }
    // Puts the sectors into a single file named "play" whose directory record says kFile. The
    // sectors keep their own file numbers, so a sector of another file can lie in the middle of
    // the extent.
    void make_disc(std::vector<TestSector> sectors) {
        make_disc(std::vector<TestNode>{test_real_time_file("play", std::move(sectors), kFile)});
    }

    // Lays out 26 packed bytes: words at 0, 2 and 12, longs at 4, 8, 14, 18 and 22. Bit n of
    // channels admits channel n, and bit n of audio_channels sends that channel's audio to the
    // decoder. Tests that look at status, records and signals alone pass 0 for the CILs.
    static void write_pcb(uint32_t pcb, uint16_t signal, uint32_t records, uint32_t channels, uint16_t audio_channels,
                          uint32_t video_cil = kVideoCil, uint32_t audio_cil = kAudioCil,
                          uint32_t data_cil = kDataCil) {
        cpu_write16(pcb + 0, 0xFFFF);  // SS_Play clears the status
        cpu_write16(pcb + 2, signal);
        cpu_write32(pcb + 4, records);
        cpu_write32(pcb + 8, channels);
        cpu_write16(pcb + 12, audio_channels);
        cpu_write32(pcb + 14, video_cil);
        cpu_write32(pcb + 18, audio_cil);
        cpu_write32(pcb + 22, data_cil);
    }
    // The size counts sectors, while the count at offset 24 counts the bytes already stored. Bytes
    // 2 and 3 are not set here: the play leaves the submode and coding of the last sector the list
    // took there.
    static void write_pcl(uint32_t pcl, uint16_t signal, uint32_t next, uint32_t buffer, uint32_t size,
                          uint32_t count = 0) {
        cpu_write8(pcl + 0, 0);
        cpu_write16(pcl + 4, signal);
        cpu_write32(pcl + 6, next);
        cpu_write32(pcl + 10, buffer);
        cpu_write32(pcl + 14, size);
        cpu_write32(pcl + 24, count);
    }

    // SS_Play from the player on the file opened at `position`.
    int start(const char* name = "play", uint32_t position = 0, uint32_t pcb = kPcb) {
        int slot = cdfm_open(name, 0);
        EXPECT_GE(slot, 0);
        // Positions count 2048 bytes a sector, whatever the sector really carries: 2048 starts the
        // play at the file's second sector.
        cdfm_set_position(slot, position);
        // SS_Play finds the PCB address in A0 and notes the current process as the one to signal.
        // The player therefore has to be current for this call, and the other process takes over
        // before the first sector is delivered.
        run_as(player);
        cpu.a[0] = pcb;
        EXPECT_EQ(cdfm_setstat(slot, 0x2D), 0);
        proc_set_current(other);
        return slot;
    }

    std::vector<uint32_t> signals(const ProcessDescriptor* p) const {
        return std::vector<uint32_t>(p->signal_queue, p->signal_queue + p->queued_signals);
    }
    static std::vector<uint8_t> memory(uint32_t address, uint32_t length) {
        std::vector<uint8_t> bytes(length);
        cpu_copy_from_memory(bytes.data(), address, length);
        return bytes;
    }
    // Runs sector periods until the play ends; the number of periods it took.
    int periods_until_end(int limit = 100) {
        // The check follows the delivery, so a play that ends within its first sector gives 1. A
        // play that runs into the file's end takes one period more than there are sectors left.
        // The limit keeps a play that does not end from hanging the test, and gives -1.
        for (int period = 1; period <= limit; period++) {
            cdfm_play_sector();
            if (!cdfm_state.play.active) return period;
        }
        return -1;
    }
};

// Follows eight sectors through the lists: the submode picks the CIL, the channel picks the entry
// in it, and the entry names the PCL that takes the payload. The lists show a full buffer, a chain
// to a next list, a list without a buffer and an entry that has run out.
TEST_F(PlayTest, InterleavedFileFillsTheListsOfItsChannels) {
    make_disc({
        sector(kSubVideo, 0, 0, kFile, 0x11),              // video ch 0 -> list A
        sector(kSubAudio | kSubForm2, 1, 1, kFile, 0x22),  // audio ch 1, not decoded -> audio list
        sector(kSubData, 2, 2),                            // data ch 2 -> data list
        sector(kSubData, 2, 3, 7),                         // another file: skipped
        sector(kSubVideo, 0, 4, kFile, 0x33),              // video ch 0 -> list A full, CIL to B
        sector(kSubVideo, 0, 5, kFile, 0x44),              // video ch 0 -> list B, no buffer: full
        sector(kSubVideo, 0, 6),                           // CIL entry now 0: dropped
        sector(kSubVideo | kSubForm2, 4, 7),               // form-2 video ch 4 -> list C
    });
    // Mask 0x17 admits channels 0, 1, 2 and 4. The audio mask of 0 keeps channel 1 away from the
    // decoder, so its sector goes to the audio list.
    write_pcb(kPcb, kPcbSignal, 100, 0x17, 0);
    const uint32_t list_a = 0x201000, list_b = 0x201040, audio_list = 0x201080, data_list = 0x2010C0;
    const uint32_t list_c = 0x201100;
    write_pcl(list_a, 0x50, list_b, 0x300000, 2);
    write_pcl(list_c, 0x54, 0, 0x330000, 4);
    cpu_write32(kVideoCil + 16, list_c);
    write_pcl(list_b, 0x51, 0, 0, 5);
    write_pcl(audio_list, 0x52, 0, 0x310000, 4);
    write_pcl(data_list, 0x53, 0, 0x320000, 4);
    cpu_write32(kVideoCil + 0, list_a);
    cpu_write32(kAudioCil + 4, audio_list);
    cpu_write32(kDataCil + 8, data_list);
    // At level 2 SS_Play logs the lists it finds. The expected text is one unbroken run, so
    // channels with an empty entry must print nothing in between. Signals appear in decimal: 0x50
    // as 80, 0x54 as 84.
    log_state.level = 2;
    ::testing::internal::CaptureStderr();
    int slot = start();
    std::string log = ::testing::internal::GetCapturedStderr();
    log_state.level = 1;
    EXPECT_NE(log.find("  video cil 200100 chan 0 -> pcl 201000 ctrl 00 buf 300000 sz 2 cnt 0 nxt 201040 sig 80\n"
                       "  video cil 200100 chan 4 -> pcl 201100 ctrl 00 buf 330000 sz 4 cnt 0 nxt 000000 sig 84\n"
                       "  audio cil 200200 chan 1 -> pcl 201080"),
              std::string::npos)
        << log;
    EXPECT_EQ(cpu_read16(kPcb), 0u);
    EXPECT_EQ(cdfm_state.play.process, static_cast<int32_t>(player->pid));

    struct Step {
        uint32_t status;      // PCB status word afterwards
        uint32_t list_a_count;
        uint8_t list_a_control;
        uint32_t video_cil;   // channel 0 entry of the video CIL
        std::vector<uint32_t> signals;
    };
    // List A holds 2 * 2048 bytes. Sector 0 brings its count to 2048 and sector 4 to 4096, which
    // fills it: control becomes 1, signal 0x50 goes out and the CIL entry moves to list B. List B
    // has no buffer, so sector 5 finishes it at once with signal 0x51 and the entry becomes 0.
    // Sector 6 then finds no list and is dropped without a signal.
    const std::vector<Step> steps = {
        {kSubVideo, 2048, 0, list_a, {}},
        {kSubAudio | kSubForm2, 2048, 0, list_a, {}},
        {kSubData, 2048, 0, list_a, {}},
        {kSubData, 2048, 0, list_a, {}},  // the other file's sector changes nothing
        {kSubVideo, 4096, 1, list_b, {0x50}},
        {kSubVideo, 4096, 1, 0, {0x50, 0x51}},
        {kSubVideo, 4096, 1, 0, {0x50, 0x51}},
        {kSubVideo | kSubForm2, 4096, 1, 0, {0x50, 0x51}},
    };
    for (size_t i = 0; i < steps.size(); i++) {
        const Step& s = steps[i];
        cdfm_play_sector();
        SCOPED_TRACE(i);
        // The position moves on by 2048 for skipped, dropped and form-2 sectors alike. After the
        // other file's sector, at i = 3, it stands at 8192.
        EXPECT_EQ(cdfm_get_position(slot), (i + 1) * 2048);
        EXPECT_EQ(cpu_read16(kPcb), s.status);
        EXPECT_EQ(cpu_read32(list_a + 24), s.list_a_count);
        EXPECT_EQ(cpu_read8(list_a), s.list_a_control);
        EXPECT_EQ(cpu_read32(kVideoCil), s.video_cil);
        EXPECT_EQ(signals(player), s.signals);
        EXPECT_TRUE(signals(other).empty());
    }
    // Payloads appended where the counts said, last submode and coding kept.
    EXPECT_EQ(memory(0x300000, 2048), payload(0, 2048));
    EXPECT_EQ(memory(0x300000 + 2048, 2048), payload(4, 2048));
    // Sectors 5 and 6 would have landed here if list A had gone on taking payloads once it was
    // full.
    EXPECT_EQ(cpu_read8(0x300000 + 4096), 0u);
    EXPECT_EQ(cpu_read32(list_c + 24), 2324u);
    EXPECT_EQ(memory(0x330000, 2324), payload(7, 2324));
    EXPECT_EQ(cpu_read8(list_c), 0u);
    EXPECT_EQ(cpu_read8(list_a + 2), kSubVideo);
    EXPECT_EQ(cpu_read8(list_a + 3), 0x33u);
    EXPECT_EQ(cpu_read8(list_b + 2), kSubVideo);
    EXPECT_EQ(cpu_read8(list_b + 3), 0x44u);
    EXPECT_EQ(cpu_read32(list_b + 24), 0u);
    // An audio sector stores 2304 bytes and a form-2 video sector 2324, though both were written
    // with 2324, so the length depends on the kind as well as on the form.
    EXPECT_EQ(cpu_read32(audio_list + 24), 2304u);
    EXPECT_EQ(memory(0x310000, 2304), payload(1, 2304));
    EXPECT_EQ(cpu_read8(audio_list + 3), 0x22u);
    EXPECT_EQ(cpu_read32(data_list + 24), 2048u);
    EXPECT_EQ(memory(0x320000, 2048), payload(2, 2048));
    EXPECT_TRUE(audio_sectors_seen.empty());
    // The ninth period finds the file's end.
    EXPECT_TRUE(cdfm_state.play.active);
    cdfm_play_sector();
    EXPECT_FALSE(cdfm_state.play.active);
    // The end adds 0x0100 to the last submode in the status and sends the PCB's signal behind
    // those of the lists. The record count stays at 100, as no sector carried an end of record.
    EXPECT_EQ(cpu_read16(kPcb), 0x0100u | kSubVideo | kSubForm2);
    EXPECT_EQ(signals(player), (std::vector<uint32_t>{0x50, 0x51, kPcbSignal}));
    EXPECT_EQ(cpu_read32(kPcb + 4), 100u);
}

// End of record, trigger, end of file and the record count, in their order.
TEST_F(PlayTest, RecordsTriggersAndEndOfFile) {
    struct Case {
        const char* name;
        std::vector<TestSector> sectors;
        uint32_t records;
        uint32_t channels;
        uint16_t signal;
        int periods;              // the period in which the play ended
        uint32_t status;
        uint32_t records_after;
        std::vector<uint32_t> signals;
    };
    const uint8_t d = kSubData;
    // An end of record lowers the count and signals; if it takes the count to 0, just the one end
    // signal goes out. A trigger signals on its own before a possible end signal, hence {7, 7} for
    // a count of 0. In the five-record case the count drops to 4, and the three sectors signal
    // once each. On an excluded channel an end of file still ends the play, but its submode does
    // not reach the status and its trigger is not signalled. Subheader channel 0xFF gives 0xFF &
    // 31 = 31, mask bit 0x80000000.
    const Case cases[] = {
        {"three sectors, then the end", {sector(d), sector(d), sector(d)}, 9, 1, 7, 4, 0x100 | d, 9, {7}},
        {"count 1 ends at the first end of record",
         {sector(d), sector(d | kSubEndOfRecord), sector(d)}, 1, 1, 7, 2, 0x100 | d | kSubEndOfRecord, 0, {7}},
        {"count 0 ends after the first admitted sector; its trigger signals first",
         {sector(d | kSubTrigger), sector(d)}, 0, 1, 7, 1, 0x100 | d | kSubTrigger, 0, {7, 7}},
        {"count 0 with end of record", {sector(d | kSubEndOfRecord), sector(d)}, 0, 1, 7, 1,
         0x100 | d | kSubEndOfRecord, 0, {7}},
        {"end of record, trigger, end of file",
         {sector(d | kSubEndOfRecord), sector(d | kSubTrigger), sector(d | kSubEndOfFile), sector(d)}, 5, 1, 7, 3,
         0x100 | d | kSubEndOfFile, 4, {7, 7, 7}},
        {"end of file on an excluded channel still ends",
         {sector(d, 0), sector(d | kSubEndOfFile | kSubTrigger, 5), sector(d)}, 5, 1, 7, 2, 0x100 | d, 5, {7}},
        {"another file's end of file is not looked at",
         {sector(d | kSubEndOfFile, 0, 0, 9), sector(d | kSubEndOfFile)}, 5, 1, 7, 2, 0x100 | d | kSubEndOfFile, 5,
         {7}},
        {"no data kind: status and records only", {sector(kSubEndOfRecord), sector(0)}, 2, 1, 7, 3, 0x100, 1, {7, 7}},
        {"signal 0 sends nothing", {sector(d | kSubEndOfRecord), sector(d | kSubEndOfFile)}, 5, 1, 0, 2,
         0x100 | d | kSubEndOfFile, 4, {}},
        {"channel 31 from a subheader with high bits", {sector(d | kSubEndOfFile, 0xFF)}, 5, 0x80000000u, 7, 1,
         0x100 | d | kSubEndOfFile, 5, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the SetUp that GoogleTest ran, or that of the case before, so no signal queue,
        // open slot or play carries over. The last SetUp is undone by GoogleTest.
        TearDown();
        SetUp();
        make_disc(c.sectors);
        write_pcb(kPcb, c.signal, c.records, c.channels, 0, 0, 0, 0);
        start();
        EXPECT_EQ(periods_until_end(), c.periods);
        EXPECT_EQ(cpu_read16(kPcb), c.status);
        // A normal end leaves the signal word as it was; the overrun test shows it replaced by an
        // error number.
        EXPECT_EQ(cpu_read16(kPcb + 2), c.signal);
        EXPECT_EQ(cpu_read32(kPcb + 4), c.records_after);
        EXPECT_EQ(signals(player), c.signals);
    }
}

// The list names itself as the next one. The first sector finishes it, as it has no buffer, and
// the CIL entry leads straight back to it. Nobody clears its control byte, so the second sector
// meets a list that is still marked done, which is the overrun.
TEST_F(PlayTest, OverrunEndsThePlayWithError244) {
    // Channel 3 arrives as 0x63: only the low five bits name the channel.
    make_disc({sector(kSubVideo, 0x63, 0, kFile, 0x11), sector(kSubVideo, 0x63, 1), sector(kSubVideo, 0x63, 2)});
    const uint32_t pcl = 0x201000;
    write_pcb(kPcb, kPcbSignal, 5, 1u << 3, 0);
    write_pcl(pcl, 0x50, pcl, 0, 0);  // no buffer, next list is itself
    cpu_write32(kVideoCil + 12, pcl);
    start();
    cdfm_play_sector();
    EXPECT_EQ(cpu_read8(pcl), 1u);
    EXPECT_EQ(signals(player), (std::vector<uint32_t>{0x50}));
    ::testing::internal::CaptureStderr();
    cdfm_play_sector();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("play overrun on PCL 201000 (chan 3)"), std::string::npos) << log;
    EXPECT_FALSE(cdfm_state.play.active);
    EXPECT_EQ(cpu_read16(kPcb), 0x8100u | kSubVideo);
    // The error number takes the place of the PCB's signal, yet the signal sent is still 0x40. It
    // has to be picked up before this word is overwritten.
    EXPECT_EQ(cpu_read16(kPcb + 2), 244u);
    EXPECT_EQ(signals(player), (std::vector<uint32_t>{0x50, kPcbSignal}));
    EXPECT_EQ(cpu_read8(pcl + 3), 0x11u);  // the overrunning sector left no mark on the list
    // A third sector is still on the disc, but a play that has ended delivers nothing, so the
    // queue stays at two signals.
    cdfm_play_sector();
    EXPECT_EQ(signals(player).size(), 2u);
}

// An audio sector goes to the decoder if its channel is in the PCB's audio mask, and otherwise to
// the audio CIL. The mask affects audio sectors alone: the video sector on channel 1 still reaches
// its video list.
TEST_F(PlayTest, AudioChannelsGoToTheDecoder) {
    make_disc({
        sector(kSubAudio | kSubForm2, 1, 0),   // in the audio mask: decoder
        sector(kSubAudio | kSubForm2, 2, 1),   // not in it: audio list
        sector(kSubAudio | kSubForm2, 17, 2),  // channel 17: never delivered
        sector(kSubVideo, 1, 3),               // a video sector of an audio channel: video list
    });
    const uint32_t audio_list = 0x201000, video_list = 0x201040, high_list = 0x201080;
    // The channel mask admits all 32 channels, so nothing is held back by it here. Audio mask
    // 0x0002 names channel 1.
    write_pcb(kPcb, 0, 5, 0xFFFFFFFF, 0x0002);
    write_pcl(audio_list, 0, 0, 0x300000, 4);
    write_pcl(video_list, 0, 0, 0x310000, 4);
    write_pcl(high_list, 0, 0, 0x320000, 4);
    cpu_write32(kAudioCil + 8, audio_list);
    cpu_write32(kAudioCil + 4 * 17, high_list);  // past the 16 entries the audio CIL has
    cpu_write32(kVideoCil + 4, video_list);
    start();
    EXPECT_EQ(periods_until_end(), 5);
    ASSERT_EQ(audio_sectors_seen.size(), 1u);
    // The decoder gets the whole raw sector: byte 17 is the channel in the subheader, and the
    // payload starts at 24, behind 12 sync, 4 header and 8 subheader bytes.
    EXPECT_EQ(audio_sectors_seen[0][17], 1u);
    EXPECT_EQ(std::vector<uint8_t>(audio_sectors_seen[0].begin() + 24, audio_sectors_seen[0].begin() + 24 + 2304),
              payload(0, 2304));
    EXPECT_EQ(cpu_read32(audio_list + 24), 2304u);
    EXPECT_EQ(cpu_read32(high_list + 24), 0u);
    EXPECT_EQ(cpu_read8(high_list + 2), 0u);
    EXPECT_EQ(cpu_read32(video_list + 24), 2048u);
}

// An abort and a replaced play both stop without an end status or a signal. The two PCBs carry
// different signals, so the queue shows at the end which play finished.
TEST_F(PlayTest, AbortAndBusyPlays) {
    make_disc({test_real_time_file("play", {sector(kSubData), sector(kSubData), sector(kSubData)}, kFile),
               test_real_time_file("next", {sector(kSubData), sector(kSubData)}, kFile)});
    write_pcb(kPcb, kPcbSignal, 5, 1, 0, 0, 0, 0);
    write_pcb(kPcb + 0x40, kPcbSignal + 1, 5, 1, 0, 0, 0, 0);

    // Nothing plays: success without a log line.
    log_state.level = 2;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cdfm_setstat(0, 0x31), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    ::testing::internal::CaptureStderr();
    start("play", 2048);
    ::testing::internal::GetCapturedStderr();
    // Byte position 2048 is sector 1 of the file. The end is exclusive: 3 for a file of sectors 0
    // to 2.
    EXPECT_EQ(cdfm_state.play.next_sector, 1);
    EXPECT_EQ(cdfm_state.play.end_sector, 3);
    cdfm_play_sector();
    // A marker over the status: any write by the aborted play would replace it.
    cpu_write16(kPcb, 0x1234);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cdfm_setstat(0, 0x31), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("SS_Abort"), std::string::npos);
    EXPECT_FALSE(cdfm_state.play.active);
    cdfm_play_sector();
    EXPECT_EQ(cpu_read16(kPcb), 0x1234u);
    EXPECT_TRUE(signals(player).empty());

    // A second SS_Play replaces the first, which never gets its end status.
    ::testing::internal::CaptureStderr();
    start("play", 0);
    cdfm_play_sector();
    ::testing::internal::GetCapturedStderr();
    // An SS_Play that finds another play busy logs the longs on the stack, from A7 upward, that
    // could be return addresses into the game's code. Two of these four qualify.
    cpu.a[7] = 0x280000;
    cpu_write32(0x280000, 0x100ABC);   // a return address in the game's code
    cpu_write32(0x280004, 0x100ABD);   // odd: not one
    cpu_write32(0x280008, 0x200000);   // outside the code
    cpu_write32(0x28000C, 0x11D6AE);
    ::testing::internal::CaptureStderr();
    start("next", 0, kPcb + 0x40);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("SS_Play while busy (old pcb 200000 play, new pcb 200040 next): 100abc 11d6ae"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("SS_Play next pcb 200040 from sector 0 chan 00000001 achan 0000 rec 5"), std::string::npos)
        << log;
    log_state.level = 1;
    // Two sectors and the period that finds the end of "next" make three. The first PCB keeps the
    // status of its one delivered sector, without 0x0100.
    EXPECT_EQ(periods_until_end(), 3);
    EXPECT_EQ(cpu_read16(kPcb), kSubData);
    EXPECT_EQ(cpu_read16(kPcb + 0x40), 0x100u | kSubData);
    EXPECT_EQ(signals(player), (std::vector<uint32_t>{kPcbSignal + 1}));
}

// Sizes, counts and addresses from the game's lists never reach outside the
// host block, and a payload never lands past the end of the game's buffer.
TEST_F(PlayTest, ListValuesCannotLeaveTheirBuffers) {
    struct Case {
        const char* name;
        uint32_t buffer;
        uint32_t size;     // sectors
        uint32_t count;    // bytes stored before the sector
        uint8_t submode;
        uint32_t count_after;
        uint8_t control_after;
        uint32_t written_at;  // 24-bit address of the first payload byte, or 0 for none
    };
    const uint8_t video2 = kSubVideo | kSubForm2;
    // The values are chosen to break 32-bit arithmetic. 0x80000000 * 2324 is 0 modulo 2^32, so a
    // buffer that large would look full. 0xFFFFFFF0 + 2048 wraps to 0x7F0, which would seem to fit
    // into 4096 bytes. 2049 + 2048 = 4097 is one byte too many for two sectors. A payload that
    // does not fit is left out whole: the count stays and the list is marked done.
    const Case cases[] = {
        {"size times payload passes 4 GB", 0x300000, 0x80000000u, 0, video2, 2324, 0, 0x300000},
        {"size of 0xFFFFFFFF sectors", 0x300000, 0xFFFFFFFFu, 2048, kSubVideo, 4096, 0, 0x300800},
        {"count already past the buffer", 0x300000, 2, 0xFFFFFFF0u, kSubVideo, 0xFFFFFFF0u, 1, 0},
        {"count one byte short of room", 0x300000, 2, 2049, kSubVideo, 2049, 1, 0},
        {"buffer of 0 sectors", 0x300000, 0, 0, kSubVideo, 0, 1, 0},
        {"buffer at the top wraps to 0", 0xFFFFFC00u, 1, 0, kSubVideo, 2048, 1, 0xFFFC00},
        {"count carries the buffer past the top", 0x00FFF000, 4, 0x800, kSubVideo, 0x1000, 0, 0xFFF800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        make_disc({sector(c.submode, 0, 0)});
        // The host block is longer than the 24-bit address space. With its tail zeroed first, a
        // payload that runs off the top instead of wrapping to address 0 shows up in the check at
        // the end.
        for (uint32_t i = kMemorySize; i < kMemoryBlockSize; i++) emulated_memory[i] = 0;
        const uint32_t pcl = 0x201000;
        write_pcb(kPcb, 0, 5, 1, 0);
        write_pcl(pcl, 0, 0, c.buffer, c.size, c.count);
        cpu_write32(kVideoCil, pcl);
        start();
        cdfm_play_sector();
        EXPECT_EQ(cpu_read32(pcl + 24), c.count_after);
        EXPECT_EQ(cpu_read8(pcl), c.control_after);
        uint32_t length = (c.submode & kSubForm2) ? 2324 : 2048;
        if (c.written_at) {
            std::vector<uint8_t> expected = payload(0, length);
            EXPECT_EQ(memory(c.written_at, length), expected);
        } else {
            EXPECT_EQ(memory(c.buffer, 2324), std::vector<uint8_t>(2324, 0));
        }
        for (uint32_t i = kMemorySize; i < kMemoryBlockSize; i++) ASSERT_EQ(emulated_memory[i], 0) << i;
    }
}

TEST_F(PlayTest, StructuresAtTheTopOfMemory) {
    // A PCB, CIL and PCL whose fields straddle 0xFFFFFF or carry high address bits.
    make_disc({sector(kSubVideo | kSubEndOfFile, 4, 0)});
    // The PCB covers 0xFFFFF0 to 0x000009, and its video CIL field at offset 14 straddles the top.
    // The CIL starts at 0xFFFFFC after masking, so entry 4 lies at 0x0C, just clear of the PCB's
    // tail. Its other entries would overlap the PCB, but channel 4 is the one in use.
    const uint32_t pcb = 0xFFFFFFF0u, cil = 0xABFFFFFCu, pcl = 0xFFFFFF00u;
    write_pcb(pcb, kPcbSignal, 5, 1u << 4, 0, cil, 0, 0);
    write_pcl(pcl, 0x50, 0, 0x400000, 1);
    cpu_write32(cil + 16, pcl);  // channel 4's entry lies at 0x0C after the wrap
    EXPECT_EQ(cpu_read32(0x0C), pcl);
    start("play", 0, pcb);
    cdfm_play_sector();
    EXPECT_EQ(memory(0x400000, 2048), payload(0, 2048));
    EXPECT_EQ(cpu_read32(0x0C), 0u);  // CIL entry moved on to the next list (none)
    EXPECT_EQ(cpu_read8(pcl), 1u);
    EXPECT_EQ(cpu_read32((pcl + 24) & kAddressMask), 2048u);
    EXPECT_EQ(cpu_read16(0xFFFFF0), 0x100u | kSubVideo | kSubEndOfFile);
    EXPECT_EQ(signals(player), (std::vector<uint32_t>{0x50, kPcbSignal}));
}

// The kernel's timer service delivers one sector per CD sector period.
TEST_F(PlayTest, TimerServiceDeliversOneSectorPerPeriod) {
    make_disc({sector(kSubData, 0, 0), sector(kSubData, 0, 1), sector(kSubData | kSubEndOfFile, 0, 2)});
    const uint32_t pcl = 0x201000;
    write_pcb(kPcb, kPcbSignal, 5, 1, 0);
    write_pcl(pcl, 0x50, 0, 0x300000, 8);
    cpu_write32(kDataCil, pcl);
    int slot = start();
    proc_set_current(nullptr);  // between slices
    struct Step {
        int64_t clock;
        uint32_t count;
        uint32_t position;
    };
    // A period is 53333 clock units, so the sectors fall due at 53333, 106666 and 159999. The
    // steps one unit before the first two must deliver nothing.
    const Step steps[] = {
        {53332, 0, 0}, {53333, 2048, 2048}, {106665, 2048, 2048}, {106666, 4096, 4096}, {159999, 6144, 6144},
    };
    for (const Step& s : steps) {
        cpu.clock = s.clock;
        timer_service();
        EXPECT_EQ(cpu_read32(pcl + 24), s.count) << s.clock;
        EXPECT_EQ(cdfm_get_position(slot), s.position) << s.clock;
    }
    EXPECT_FALSE(cdfm_state.play.active);
    EXPECT_EQ(memory(0x300000 + 4096, 2048), payload(2, 2048));
    // The list has room for eight sectors and got three, so its signal 0x50 is not sent. The
    // end-of-file bit ends the play in the same period that stores the third sector.
    EXPECT_EQ(signals(player), (std::vector<uint32_t>{kPcbSignal}));
}

// After the close, one period would deliver the second sector and the next would find the end, set
// 0x0100 and signal. Running both shows that neither happens.
TEST_F(PlayTest, ClosingThePlayedSlotStopsSilently) {
    make_disc({sector(kSubData), sector(kSubData)});
    write_pcb(kPcb, kPcbSignal, 5, 1, 0, 0, 0, 0);
    int slot = start();
    cdfm_play_sector();
    cdfm_close(slot);
    cdfm_play_sector();
    cdfm_play_sector();
    EXPECT_EQ(cpu_read16(kPcb), kSubData);
    EXPECT_TRUE(signals(player).empty());
}

}  // namespace
