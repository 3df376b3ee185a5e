// The sample runs' dumps packed (--pack-dumps): the program's pack holds
// every frame, show and memory dump byte for byte as the files would, in a
// tenth of the bytes or less; and the comparison of two runs' dumps fails on
// a single byte of one field's memory or one pixel of one field's frame,
// naming that field and the place.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/bmp.h"
#include "base/dump_pack.h"
#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_dumps_checks {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

std::string dump_name(const char* kind, int field, const char* suffix) {
    char name[40];
    std::snprintf(name, sizeof name, "%s_%06d.%s", kind, field, suffix);
    return name;
}

uintmax_t bytes_of_files(const fs::path& saves, const std::string& prefix) {
    uintmax_t total = 0;
    for (const std::string& name : sample_dump_names(saves.string(), prefix)) total += fs::file_size(saves / name);
    return total;
}

// The sample game from its start, a frame, a show and the memory every
// fifteenth field, once as files and once packed.
TEST(SampleDumps, ThePackHoldsEveryDumpAsTheFilesDoInATenthOfTheBytes) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    for (const bool packed : {false, true}) {
        const fs::path place = fs::path(folder) / (packed ? "packed" : "files");
        const fs::path program = test_place_program(place);
        std::vector<std::string> arguments = {"--headless", "--no-update", "--frames", "300", "--dump",
                                              "15",         "--ramdump",   "15",       "--dump-shows", "15"};
        if (packed) arguments.push_back("--pack-dumps");
        arguments.push_back(folder + "/sample.cue");
        ASSERT_EQ(e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string()), 0)
            << test_read_text(place / "saves" / "recomp.log");
    }
    const fs::path files = fs::path(folder) / "files" / "saves", packed = fs::path(folder) / "packed" / "saves";
    uintmax_t file_bytes = 0;
    for (const std::string prefix : {"frame_", "show_", "ram_"}) {
        SCOPED_TRACE(prefix);
        const std::vector<std::string> names = sample_dump_names(files.string(), prefix);
        EXPECT_GE(names.size(), 19u);
        EXPECT_EQ(sample_dump_names(packed.string(), prefix), names);
        for (const std::string& name : names)
            EXPECT_EQ(sample_dump_read((packed / name).string()), test_read_bytes((files / name).string())) << name;
        file_bytes += bytes_of_files(files, prefix);
    }
    EXPECT_FALSE(fs::exists(packed / "ram_000015.bin"));
    EXPECT_LT(fs::file_size(packed / "dumps.pack") * 10, file_bytes);
    test_remove_folder(folder);
}

// Two runs' dumps, packed as the program packs them: ten fields of 64 KiB of
// memory and a frame each, the memory changing a little every field.
struct PlantedRuns {
    std::string folder;
    std::vector<Bytes> ram, frames;
};

PlantedRuns planted_runs() {
    PlantedRuns runs{test_temp_folder(), {}, {}};
    std::mt19937 random(9);
    Bytes ram(64 * 1024);
    for (uint8_t& b : ram) b = static_cast<uint8_t>(random());
    const auto header = bmp_header(768, 280);
    for (int field = 1; field <= 10; field++) {
        ram[static_cast<size_t>(field) * 1000] ^= 0x5A;
        runs.ram.push_back(ram);
        Bytes frame(header.begin(), header.end());
        for (int i = 0; i < 768 * 280; i++)
            for (const uint8_t b : {uint8_t(field), uint8_t(i % 768 < 384 ? 0x40 : 0x80), uint8_t(0x20), uint8_t(0xFF)})
                frame.push_back(b);
        runs.frames.push_back(frame);
    }
    return runs;
}

void write_pack(const PlantedRuns& runs, bool interpreted, const std::vector<Bytes>& ram,
                const std::vector<Bytes>& frames) {
    Bytes pack;
    dump_pack_encode_run_start(pack);
    for (size_t i = 0; i < ram.size(); i++) {
        dump_pack_encode(dump_name("ram", static_cast<int>(i) + 1, "bin"), ram[i], i ? ram[i - 1] : Bytes{}, pack);
        if (i < frames.size())
            dump_pack_encode(dump_name("frame", static_cast<int>(i) + 1, "bmp"), frames[i],
                             i ? frames[i - 1] : Bytes{}, pack);
    }
    const std::string saves = sample_run_saves(runs.folder, interpreted);
    fs::create_directories(saves);
    test_write_bytes(saves + "/dumps.pack", pack);
    sample_dumps_forget();  // the same size again, maybe within the file time's grain
}

TEST(SampleDumps, TheRunsComparedFailOnOneByteOfOneFieldNamingItAndThePlace) {
    const PlantedRuns runs = planted_runs();
    write_pack(runs, false, runs.ram, runs.frames);

    // The same dumps: alike.
    write_pack(runs, true, runs.ram, runs.frames);
    EXPECT_EQ(sample_compare_saves(runs.folder, "ram_"), 10);
    EXPECT_EQ(sample_compare_saves(runs.folder, "frame_"), 10);

    // One byte of field 7's memory (kept into the fields after it).
    std::vector<Bytes> ram = runs.ram;
    for (size_t i = 6; i < ram.size(); i++) ram[i][0x1234] ^= 1;
    write_pack(runs, true, ram, runs.frames);
    EXPECT_NONFATAL_FAILURE(sample_compare_saves(runs.folder, "ram_"),
                            "4 of 10 ram_ files differ between the translated and the interpreted run; the first: "
                            "ram_000007.bin (field 7) at 68k address 001234");
    EXPECT_EQ(sample_compare_saves(runs.folder, "frame_"), 10);

    // One byte of one pixel of field 4's frame.
    std::vector<Bytes> frames = runs.frames;
    frames[3][54 + 4 * (50 * 768 + 100) + 2] ^= 0x10;
    write_pack(runs, true, runs.ram, frames);
    EXPECT_NONFATAL_FAILURE(sample_compare_saves(runs.folder, "frame_"),
                            "1 of 10 frame_ files differ between the translated and the interpreted run; the first: "
                            "frame_000004.bmp (field 4) at pixel (100, 50): ff204004 translated, ff304004 interpreted");
    EXPECT_EQ(sample_compare_saves(runs.folder, "ram_"), 10);

    // A run that ended early.
    write_pack(runs, true, std::vector<Bytes>(runs.ram.begin(), runs.ram.begin() + 8), runs.frames);
    EXPECT_NONFATAL_FAILURE(sample_compare_saves(runs.folder, "ram_"),
                            "2 of 10 ram_ files of the translated run are missing from the interpreted run's; the "
                            "first: ram_000009.bin");
    test_remove_folder(runs.folder);
}

}  // namespace sample_dumps_checks
}  // namespace
