// Runs a video test program through the real program, headless, on a test
// disc of its own, and reads back the picture of one counted field from its
// --dump BMP.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kSceneSettledLine = "[console] video test program settled";

struct SceneRun {
    int status = -1;                // the program's exit status
    std::string log;                // saves/recomp.log
    std::vector<uint32_t> frame;    // the dumped picture, empty when there was none
    std::string frame_error;        // why the picture could not be read
};

// Writes the module as "cdi_marrowdeep" on a test disc in `folder` and runs
// the program with --frames and --dump at `field`.
SceneRun run_scene_program(const std::vector<uint8_t>& module, int field, const std::string& folder);

// A 32-bit top-down BMP as the dumps write it; false with a reason otherwise.
bool read_bmp_picture(const std::string& path, int width, int height, std::vector<uint32_t>& pixels,
                      std::string& error);
// The same from the file's bytes; `what` names them in the reason.
bool bmp_picture_from_bytes(const std::vector<uint8_t>& bytes, int width, int height, std::vector<uint32_t>& pixels,
                            std::string& error, const std::string& what);

// "" when equal, else how many pixels differ and the first few of them.
std::string compare_pictures(const std::vector<uint32_t>& got, const std::vector<uint32_t>& expected, int width);
