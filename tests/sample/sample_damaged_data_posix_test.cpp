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

// Cuts the image after the first sector of one file.
void cut_after_first_sector(const std::string& image, const char* name) {
    ASSERT_EQ(disc_open_image(image.c_str()), 0);
    const DiscFileEntry* entry = disc_file_lookup(name);
    ASSERT_NE(entry, nullptr) << name;
    const size_t end = static_cast<size_t>(entry->lsn + 1) * kRawSectorSize;
    disc_reset();
    std::vector<uint8_t> bytes = test_read_bytes(image);
    ASSERT_LT(end, bytes.size());
    bytes.resize(end);
    test_write_bytes(image, bytes);
}

struct DamageCase {
    const char* name;
    const char* file;
    std::function<void(uint8_t* sector, uint32_t index)> change;
    const char* line;  // what the log says, once
    // Without a change, the image is cut after the file's first sector.
};

TEST(SampleDamagedData, TheLogNamesWhatIsWrongOnce) {
    const DamageCase cases[] = {
        {"zeroed stream directory", "strdir",
         [](uint8_t* sector, uint32_t) { std::memset(sector + kUserData, 0, 2048); },
         "disc: the stream directory 'strdir' names none of the entries the game plays from (its root group "
         "has no children)"},
        // Every sector on channel 7, which no play of the game asks for.
        {"a stream on a channel no play asks for", "stream0",
         [](uint8_t* sector, uint32_t) { sector[kFromSubheader + 1] = 7; },
         "real-time play of 'stream0' from sector 0: the file carries no sector on the play's channels"},
        // The image ends after the first sector of the streamed scenes' file:
        // their plays start past its end.
        {"an image cut short in a stream", "stream1", nullptr,
         "the file ends at sector 1 with 1 record(s) still asked for"},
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
            if (c.change)
                damage_file(folder + "/sample.bin", c.file, c.change);
            else
                cut_after_first_sector(folder + "/sample.bin", c.file);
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

}  // namespace sample_damaged_data_checks
}  // namespace
