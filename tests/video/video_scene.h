// Displays built by small 68k test programs: a scene lists the images the
// program fills with pseudo-random bytes and the status calls it then makes
// on a video path. From one scene the tests write the program's source (to
// run it through the real program) and compute the expected picture with
// their own model of the display (video_model.h).
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A long of a call's registers or buffer. With `image` >= 0 the program ORs
// the 24-bit address of that image plus `offset` into `value` at run time.
struct SceneWord {
    uint32_t value = 0;
    int image = -1;
    uint32_t offset = 0;
};

inline SceneWord word(uint32_t value) { return SceneWord{value, -1, 0}; }
// A display start instruction for an image: 0x40 | the image's address + offset.
inline SceneWord start_of(int image, uint32_t offset = 0) { return SceneWord{0x40000000u, image, offset}; }

enum class SceneStep {
    setstat,          // I$SetStt with `code`, `function`, D3-D7 and A0 -> `buffer`
    getstat,          // I$GetStt likewise
    sleep,            // F$Sleep for `ticks` (1/100 s)
    pointer_cursor,   // PT_Coord, then the cursor placed where it says, coloured (D0 << 16) | 0x00800080
};

struct SceneCall {
    SceneStep step = SceneStep::setstat;
    uint32_t code = 0x56;      // 0x56 display control, 0x52 graphics cursor, 0x59 pointer
    uint32_t function = 0;
    SceneWord d[8];            // D3-D7 are used (d[3]..d[7])
    std::vector<SceneWord> buffer;
    uint32_t ticks = 0;
    bool check_d0 = false;     // the program ends with status 99 when D0 differs afterwards
    int32_t expected_d0 = 0;
};

// Bytes the program writes: `longs` longs from a 32-bit xorshift (13, 17, 5)
// started at `seed`, each ANDed with `and_mask` and ORed with `or_mask`,
// stored big-endian.
struct SceneImage {
    uint32_t longs = 0;
    uint32_t seed = 1;
    uint32_t and_mask = 0xFFFFFFFFu;
    uint32_t or_mask = 0;
};

struct VideoScene {
    std::string name;
    std::vector<SceneImage> images;
    std::vector<SceneCall> calls;            // in order, after the images are filled
    std::vector<SceneCall> on_line_signal;   // made by the intercept routine when the line signal arrives
    int dump_field = 20;                     // the counted field whose picture is compared
};

// Test names show the scene's name rather than its bytes.
inline void PrintTo(const VideoScene& scene, std::ostream* out) { *out << scene.name; }

// Helpers that build calls.
SceneCall dc(uint32_t function, int32_t d3 = 0, int32_t d4 = 0, int32_t d5 = 0, int32_t d6 = 0, int32_t d7 = 0,
             std::vector<SceneWord> buffer = {});
SceneCall cursor_call(uint32_t function, uint32_t d3 = 0, uint32_t d4 = 0, uint32_t d5 = 0,
                      std::vector<SceneWord> buffer = {});
SceneCall pointer_call(uint32_t function, uint32_t d3 = 0);
SceneCall sleep_ticks(uint32_t ticks);
SceneCall pointer_to_cursor();
// DC_CrFCT (checked to give `id`, the lowest free one), then its
// instructions written with function 2 from index 0.
std::vector<SceneCall> fct_with(int id, std::vector<SceneWord> instructions);
// DC_CrLCT (checked to give `id`) with `lines` and the full-resolution flag.
SceneCall lct_create(int id, int32_t lines, int32_t full_resolution = 1);
// Function 28 (unhalved): `cells` line by line, eight per line, from line `first`.
SceneCall lct_write(int id, int32_t first, std::vector<SceneWord> cells);

// The bytes of an image as the program writes them.
std::vector<uint8_t> scene_image_bytes(const SceneImage& image);

// The program module (named "cdi_marrowdeep") as 68k assembler source.
std::string scene_program_source(const VideoScene& scene);
