// The sample game on a disc whose data the devices can see is damaged: the
// program says once, in the log, what is wrong, translated and with
// --interp, and goes on (or ends) as the game's code decides.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "disc/image.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"

namespace {
namespace sample_damaged_data_checks {

constexpr uint32_t kFromSubheader = 16;
constexpr uint32_t kUserData = 24;

size_t count_of(const std::string& log, const std::string& text) {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) n++;
    return n;
}

// Changes the raw sectors of one file of the written image: `change` gets
// each sector's 2352 bytes and its index in the file.
void damage_file(const std::string& image, const char* name,
                 const std::function<void(uint8_t* sector, uint32_t index)>& change) {
    ASSERT_EQ(disc_open_image(image.c_str()), 0);
    const DiscFileEntry* entry = disc_file_lookup(name);
    ASSERT_NE(entry, nullptr) << name;
    const uint32_t lsn = entry->lsn, sectors = (entry->size + 2047) / 2048;
    disc_reset();
    std::vector<uint8_t> bytes = test_read_bytes(image);
    for (uint32_t i = 0; i < sectors; i++) {
        const size_t at = static_cast<size_t>(lsn + i) * kRawSectorSize;
        ASSERT_LE(at + kRawSectorSize, bytes.size());
        change(&bytes[at], i);
    }
    test_write_bytes(image, bytes);
}

// Gives one file of the written image another size in its directory
// record: the record that names the file with its first sector and size.
void resize_in_directory(const std::string& image, const char* name, uint32_t size) {
    ASSERT_EQ(disc_open_image(image.c_str()), 0);
    const DiscFileEntry* entry = disc_file_lookup(name);
    ASSERT_NE(entry, nullptr) << name;
    const uint32_t lsn = entry->lsn, recorded = entry->size;
    disc_reset();
    std::vector<uint8_t> bytes = test_read_bytes(image);
    auto be32 = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    const size_t length = std::strlen(name);
    int found = 0;
    for (size_t at = 0; at + 33 + length <= bytes.size(); at++) {
        if (bytes[at + 32] != length || std::memcmp(&bytes[at + 33], name, length) != 0) continue;
        if (be32(at + 6) != lsn || be32(at + 14) != recorded) continue;
        for (int i = 0; i < 4; i++) bytes[at + 14 + i] = static_cast<uint8_t>(size >> (24 - 8 * i));
        found++;
    }
    ASSERT_EQ(found, 1) << name;
    test_write_bytes(image, bytes);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& image)> damage;
    const char* line;  // what the log says, once
};

// Each sector of one file changed by `change`, which gets the sector's 2352
// bytes and its index in the file.
std::function<void(const std::string&)> each_sector(const char* file,
                                                   std::function<void(uint8_t* sector, uint32_t index)> change) {
    return [file, change](const std::string& image) { damage_file(image, file, change); };
}

TEST(SampleDamagedData, TheLogNamesWhatIsWrongOnce) {
    const DamageCase cases[] = {
        {"zeroed stream directory",
         each_sector("strdir", [](uint8_t* sector, uint32_t) { std::memset(sector + kUserData, 0, 2048); }),
         "disc: the stream directory 'strdir' names none of the entries the game plays from (its root group "
         "has no children)"},
        // Every sector on channel 7, which no play of the game asks for.
        {"a stream on a channel no play asks for",
         each_sector("stream0", [](uint8_t* sector, uint32_t) { sector[kFromSubheader + 1] = 7; }),
         "real-time play of 'stream0' from sector 0: the file carries no sector on the play's channels"},
        // The directory gives the streamed scenes' file three sectors, which
        // the image holds whole: plays that start past them find the file
        // ended at its last sector, 2.
        {"a stream whose directory gives it three sectors",
         [](const std::string& image) { resize_in_directory(image, "stream1", 3 * 2048); },
         "the file ends at sector 2 with 1 record(s) still asked for"},
    };
    // With run-ahead the line first comes in a muted field; the field run
    // for real must still log it.
    const std::vector<std::string> runahead[] = {{}, {"--runahead", "2"}};
    for (const DamageCase& c : cases) {
        for (const std::vector<std::string>& extra : runahead) {
            SCOPED_TRACE(std::string(c.name) + (extra.empty() ? "" : ", run-ahead 2"));
            const std::string folder = test_temp_folder();
            sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder,
                              "sample");
            c.damage(folder + "/sample.bin");
            const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "sample", 400, extra);
            for (const SampleRun& run : runs) {
                EXPECT_EQ(count_of(run.log, c.line), 1u) << run.log;
                EXPECT_EQ(run.log.find("FATAL"), std::string::npos) << run.log;
            }
            EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
            test_remove_folder(folder);
        }
    }
}

// An image cut inside the game's data is refused at start, as a cut program
// module is: the run would otherwise find zeros where a stream should be
// and wait for them for ever. The message names the first file cut, the
// sectors it needs and the sectors the image has; the uncut image runs.
TEST(SampleDamagedData, ImageCutInsideAStreamIsRefused) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const std::string image = folder + "/sample.bin";
    ASSERT_EQ(disc_open_image(image.c_str()), 0);
    const DiscFileEntry* stream = disc_file_lookup("stream1");
    ASSERT_NE(stream, nullptr);
    const uint32_t first = stream->lsn, sectors = (stream->size + 2047) / 2048;
    // Cut half way through the file, inside a sector: whole sectors up to there.
    const uint32_t kept = first + sectors / 2;
    // Every file before it in the table ends before the cut.
    for (int i = 0; disc_file_at(i) != stream; i++) {
        const DiscFileEntry* file = disc_file_at(i);
        EXPECT_LE(file->lsn + (file->size + 2047) / 2048, kept) << file->name;
    }
    disc_reset();

    const std::array<SampleRun, 2> whole = sample_run_both_modes(folder, "sample", 50);
    for (const SampleRun& run : whole) {
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.log.find("cut short"), std::string::npos) << run.log;
    }

    // The cut runs in places of their own.
    test_remove_folder(folder + "/translated");
    test_remove_folder(folder + "/interpreted");
    std::vector<uint8_t> bytes = test_read_bytes(image);
    bytes.resize(static_cast<size_t>(kept) * kRawSectorSize + 1000);
    test_write_bytes(image, bytes);
    const std::string expected = "FATAL: the disc image " + image + " is cut short: the file 'stream1' needs " +
                                 std::to_string(first + sectors) + " sectors (sectors " + std::to_string(first) +
                                 " to " + std::to_string(first + sectors - 1) + "), the image has " +
                                 std::to_string(kept) + "\n";
    const std::array<SampleRun, 2> cut = sample_run_both_modes(folder, "sample", 3600);
    for (const SampleRun& run : cut) {
        EXPECT_EQ(run.status, 1) << run.log;
        EXPECT_NE(run.log.find(expected), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("pc="), std::string::npos) << run.log;  // the program never ran
    }
    test_remove_folder(folder);
}

}  // namespace sample_damaged_data_checks
}  // namespace
