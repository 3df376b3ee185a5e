// The program on the sample disc with run-ahead N shows, and dumps, at each
// field the picture that a run without it shows N fields later, while the
// input stays the same: the start-up's fades change the picture at every
// field there, so a dump one field off is seen. The memory stays the
// machine's own. A replay of a run is compared at the run-ahead that run had.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_disc.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_runahead_picture_checks {

namespace fs = std::filesystem;

// Fields of the start-up whose pictures all differ from one to the next.
constexpr int kFirstDump = 88, kLastDump = 104, kFields = 108;

std::string dump_name(const char* kind, int field) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%06d.%s", kind, field, kind[0] == 'f' ? "bmp" : "bin");
    return name;
}
std::string frame_name(int field) { return dump_name("frame", field); }

// One headless run in a folder of its own beside the disc; its saves folder.
fs::path run_with_runahead(const std::string& folder, int runahead) {
    const fs::path place = fs::path(folder) / ("runahead" + std::to_string(runahead));
    const fs::path program = test_place_program(place);
    const std::vector<std::string> arguments = {
        "--headless",  "--no-update", "--start-time", "820454400", "--runahead", std::to_string(runahead),
        "--frames",    std::to_string(kFields), "--dump", "1", "--dump-from", std::to_string(kFirstDump),
        "--ramdump",   std::to_string(kFields), "--pack-dumps", (fs::path(folder) / "sample.cue").string()};
    EXPECT_EQ(e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string()), 0)
        << "run-ahead " << runahead;
    return place / "saves";
}

TEST(SampleDiscRunAhead, DumpsShowThePicturesThatManyFieldsEarly) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const fs::path plain = run_with_runahead(folder, 0);
    for (int field = kFirstDump + 1; field <= kLastDump + 2; field++) {
        const std::vector<uint8_t> picture = sample_dump_read((plain / frame_name(field)).string());
        ASSERT_FALSE(picture.empty()) << frame_name(field);
        ASSERT_FALSE(picture == sample_dump_read((plain / frame_name(field - 1)).string()))
            << frame_name(field) << " is the field before's: the fields would not tell run-ahead apart";
    }
    const std::string ram = dump_name("ram", kFields);
    const std::vector<uint8_t> memory = sample_dump_read((plain / ram).string());
    ASSERT_FALSE(memory.empty());
    for (const int runahead : {1, 2}) {
        const fs::path ahead = run_with_runahead(folder, runahead);
        for (int field = kFirstDump; field <= kLastDump; field++) {
            const std::vector<uint8_t> shown = sample_dump_read((ahead / frame_name(field)).string());
            ASSERT_FALSE(shown.empty()) << frame_name(field);
            EXPECT_TRUE(shown == sample_dump_read((plain / frame_name(field + runahead)).string()))
                << frame_name(field) << " at run-ahead " << runahead;
        }
        EXPECT_TRUE(sample_dump_read((ahead / ram).string()) == memory) << "run-ahead " << runahead;
    }
    test_remove_folder(folder);
}

}  // namespace sample_runahead_picture_checks
}  // namespace
