// The tests' own model of the emulated display, written plainly from the
// description of the device, pixel by pixel: the DC calls of a scene build
// its tables, each field runs them and decodes and mixes both planes, and
// the cursor is drawn over the result. It shares no code with the device.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "video/video_scene.h"

constexpr int kModelWidth = 768;
constexpr int kModelHeight = 280;

struct ModelPlane {
    uint32_t start = 0, parameters = 0, weight = 63, mosaic_factor = 0, mosaic_on = 0;
    uint32_t transparent = 0, mask = 0, dyuv = 0, bank = 0;
};

struct ModelRegisters {
    uint32_t clut[256] = {};
    uint32_t coding = 0, transparency = 0, order = 0, backdrop = 0;
    uint32_t region[8] = {};
    ModelPlane plane[2];
};

struct ModelCursor {
    bool visible = false;
    int32_t resolution = 0, x = 0, y = 0, hot_x = 0, hot_y = 0, lines = 0, origin_x = 0, origin_y = 0;
    uint32_t colour = 0, blink = 0;
    uint16_t pattern[32] = {};
};

struct VideoModel {
    // Images live at model addresses of their own; the device's picture
    // does not depend on where they are.
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> images;
    std::map<int, std::vector<uint32_t>> fct;        // id -> instructions
    std::map<int, std::pair<int, int>> fct_link;     // id -> (LCT id, line)
    std::map<int, std::vector<uint32_t>> lct;        // id -> lines x 8 cells
    std::map<int, bool> lct_full;
    int active[2] = {0, 0};
    ModelRegisters registers;
    uint32_t colours[2][kModelWidth] = {};           // each plane's last decoded line
    uint8_t bits[2][kModelWidth] = {};
    uint32_t line_coding[2] = {0, 0};
    ModelCursor cursor;
    int32_t pointer_x = 384, pointer_y = 280;
    std::string error;                               // set when the scene reads outside its images

    explicit VideoModel(const VideoScene& scene);

    // Makes one of the scene's calls.
    void call(const SceneCall& c);
    // Renders one field with the cursor as it stands at field `field_number`.
    std::vector<uint32_t> field(uint32_t field_number);

    uint8_t read_byte(uint32_t address);
    uint32_t resolve(const SceneWord& w) const;
};

// The picture the scene shows at its dump field: every call made, the tables
// run for two fields from the registers at start (what the last lines of a
// field leave in the registers carries into the next one).
std::vector<uint32_t> model_expected_frame(const VideoScene& scene, std::string& error);
