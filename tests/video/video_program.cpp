/*
 * Runs one test module in the real program and turns the field it dumps into pixels that can be
 * compared. run_scene_program builds a disc in the given folder, starts the program on it, then
 * collects exit status, log and picture without judging them. A picture is accepted only as an
 * exact top-down 32-bit BMP, and compare_pictures checks it against an expected one pixel by
 * pixel.
 */
#include "video/video_program.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// Reads four bytes without a bounds check, so callers must make sure that at + 3 lies inside the
// vector.
uint32_t little32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

bool read_bmp_picture(const std::string& path, int width, int height, std::vector<uint32_t>& pixels,
                      std::string& error) {
    // Read in blocks: byte by byte, the tests that read many pictures spend
    // most of their time here in the unoptimised sanitizer build.
    return bmp_picture_from_bytes(test_read_bytes(path), width, height, pixels, error, path);
}

bool bmp_picture_from_bytes(const std::vector<uint8_t>& bytes, int width, int height, std::vector<uint32_t>& pixels,
                            std::string& error, const std::string& what) {
    if (bytes.empty()) {
        error = "no picture " + what;
        return false;
    }
    // 54 bytes of headers, then rows that need no padding at four bytes a pixel: 768 x 280 gives
    // 860214.
    const size_t size = static_cast<size_t>(width) * height * 4 + 54;
    // The size comparison has to come first: it stops a short file before the header reads index
    // past its end. A negative height marks rows stored from the top, so 280 lines must read back
    // as 0xFFFFFEE8.
    if (bytes.size() != size || bytes[0] != 'B' || bytes[1] != 'M' || little32(bytes, 10) != 54 ||
        little32(bytes, 18) != static_cast<uint32_t>(width) || little32(bytes, 22) != static_cast<uint32_t>(-height) ||
        (bytes[28] | bytes[29] << 8) != 32) {
        error = "not a " + std::to_string(width) + " x " + std::to_string(height) + " top-down 32-bit BMP: " + what;
        return false;
    }
    pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = little32(bytes, 54 + 4 * i);
    return true;
}

SceneRun run_scene_program(const std::vector<uint8_t>& module, int field, const std::string& folder) {
    SceneRun run;
    // A copy of the program, so the run has a saves folder of its own.
    const fs::path program = test_place_program(folder);
    TestDisc disc;
    disc.root.push_back(test_file("cdi_marrowdeep", module));
    test_write_disc(disc, folder + "/video-test.bin");
    test_write_cue(folder + "/video-test.cue", "video-test.bin");
    const std::string n = std::to_string(field);
    run.status = e2e_run_program(program.string(),
                                 {"--headless", "--interp", "--no-update", "--frames", n, "--dump", n, "--dump-from", n,
                                  folder + "/video-test.cue"},
                                 folder, folder + "/output.txt");
    const fs::path saves = fs::path(folder) / "saves";
    run.log = test_read_text(saves / "recomp.log");
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.bmp", field);
    // An empty frame is how callers tell that there is no picture; the reason stays in
    // frame_error.
    if (!read_bmp_picture((saves / name).string(), 768, 280, run.frame, run.frame_error)) run.frame.clear();
    return run;
}

std::string compare_pictures(const std::vector<uint32_t>& got, const std::vector<uint32_t>& expected, int width) {
    if (got.size() != expected.size()) return "picture sizes differ";
    std::ostringstream report;
    size_t differing = 0;
    for (size_t i = 0; i < got.size(); i++) {
        if (got[i] == expected[i]) continue;
        // Later differences are still counted, but only eight are listed. With width 768, index
        // 770 prints as (2, 1).
        if (differing < 8) {
            char line[96];
            std::snprintf(line, sizeof line, "  (%zu, %zu): %08x, expected %08x\n", i % width, i / width, got[i],
                          expected[i]);
            report << line;
        }
        differing++;
    }
    if (differing == 0) return "";
    return std::to_string(differing) + " pixels differ, first:\n" + report.str();
}
