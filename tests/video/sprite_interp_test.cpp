// Sprite-motion interpolation through the program itself: a test program
// moves a sprite with the game's hooked blitter entries every second field,
// and with --smooth 1 the pictures presented between fields put it where the
// in-between rule says, computed here from the fields' own pictures and the
// 60 Hz presentation times.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_dumps.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 768, kHeight = 280;
constexpr int kFields = 40;
constexpr int kNone = -1;

// The leftmost logical column of the white sprite in a picture, or kNone.
int sprite_column(const std::string& path) {
    std::vector<uint32_t> pixels;
    std::string error;
    if (!sample_dump_picture(path, pixels, error)) {
        ADD_FAILURE() << path << ": " << error;
        return kNone;
    }
    int leftmost = kNone;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            if ((pixels[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF) == 0xFFFFFF && (leftmost == kNone || x < leftmost))
                leftmost = x;
    return leftmost == kNone ? kNone : leftmost / 2;
}

// A presentation: the field it belongs to and its field time.
struct Presentation {
    int field;
    double time;
};

// Headless 60 Hz pacing: fields of 0.02 s on a virtual clock, pictures every
// 1/60 s; a picture's field time is the field's number plus the fraction of
// the field elapsed (the sprite tracker counts one per field from 1).
std::vector<Presentation> presentations(int fields) {
    std::vector<Presentation> out;
    double clock = 0, next = -1;
    for (int field = 1; field <= fields; field++) {
        const double start = clock, end = clock + 0.02;
        clock = end;
        if (next < start - 0.05) next = start;
        while (next < end - 1e-9) {
            out.push_back({field, field + (next - start) * 50});
            next += 1.0 / 60;
        }
    }
    return out;
}

class SpriteInterpTest : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override { folder = test_temp_folder(); }
    void TearDown() override { test_remove_folder(folder); }
};

TEST_F(SpriteInterpTest, InBetweenPicturesPutTheSpriteBetweenItsLastTwoPlaces) {
    const fs::path program = test_place_program(folder);
    TestDisc disc;
    disc.root = {test_file("cdi_marrowdeep", test_read_bytes(std::string(TEST_PROGRAMS_DIR) + "/sprite_program.bin"))};
    test_write_disc(disc, test_path(folder, "disc.bin"));
    test_write_cue(test_path(folder, "disc.cue"), "disc.bin");
    const int status = e2e_run_program(program.string(),
                                       {"--headless", "--interp", "--no-update", "--smooth", "1", "--frames",
                                        std::to_string(kFields), "--pack-dumps", "--dump", "1", "--dump-shows", "1",
                                        "--trace", test_path(folder, "disc.cue")},
                                       folder, folder + "/output.txt");
    const std::string saves = folder + "/saves/";
    const std::vector<uint8_t> log_bytes = test_read_bytes(saves + "recomp.log");
    const std::string log(log_bytes.begin(), log_bytes.end());
    ASSERT_EQ(status, 0) << log;

    // Where each field drew the sprite, and the fields in which it was drawn anew.
    std::vector<int> column(kFields + 1, kNone);
    std::vector<int> drawn_at;  // fields with a new place
    for (int field = 1; field <= kFields; field++) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.bmp", field);
        column[field] = sprite_column(saves + name);
        if (column[field] != kNone && column[field] != column[field - 1]) drawn_at.push_back(field);
    }
    ASSERT_GE(drawn_at.size(), 8u) << log;
    for (size_t i = 1; i < drawn_at.size(); i++) {
        ASSERT_EQ(drawn_at[i] - drawn_at[i - 1], 2) << "a new place every second field";
        ASSERT_EQ(column[drawn_at[i]] - column[drawn_at[i - 1]], 8) << "8 columns to the right";
    }
    EXPECT_NE(log.find("sprite update 3 at field " + std::to_string(drawn_at[2]) + ": 1 sprites, plane A"),
              std::string::npos)
        << log;

    const std::vector<Presentation> shown = presentations(kFields - 1);  // the last field ends the run before it is shown
    int between = 0;
    for (size_t j = 0; j < shown.size(); j++) {
        const Presentation& p = shown[j];
        // The latest two draws folded by this field. The first draw has no
        // clean copy and the second none before it, so pictures in between
        // begin with the third.
        int latest = -1;
        for (size_t i = 0; i < drawn_at.size(); i++)
            if (drawn_at[i] <= p.field) latest = static_cast<int>(i);
        int expected = column[p.field];
        if (latest >= 2) {
            const int now = drawn_at[latest], before = drawn_at[latest - 1];
            const int dx = column[now] - column[before];
            double t = (p.time - now) / (now - before);
            if (t < 1) {
                if (t < 0) t = 0;
                expected = column[now] + static_cast<int>(std::round(dx * (t - 1)));
                if (expected != column[p.field]) between++;
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "show_%06zu.bmp", j + 1);
        EXPECT_EQ(sprite_column(saves + name), expected) << name << ", field " << p.field << ", time " << p.time;
    }
    EXPECT_EQ(sample_dump_names(saves, "show_").size(), shown.size()) << "as many pictures as presentations";
    EXPECT_GT(between, 20) << "pictures between the fields' own";
}

}  // namespace
