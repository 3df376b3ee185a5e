// The Windows program plays the sample game through Direct3D while keys are
// typed into its window: F9 and F10 step the aspect mode and the filter, and
// every picture shown after a step is what the presenter's rules give for
// the field's dumped frame in the mode the title names; F6 steps run-ahead,
// and the dumped frames are those of a headless replay at the run-ahead in
// force; F7 switches the 60 Hz interpolation, whose pictures put a walking
// player between the places of two fields, where without it every picture
// is a field's own. settings_hd.ini follows each key.
//
// The run starts from a state saved headless in a scene where the player
// stands (its picture swaps between two frames of an idle animation) and
// walks while Right or Left is held. --capture reads the back buffer of one
// field only (a second one replaces the first), so the pictures after the
// later keys are read from the X server, which shows the presented back
// buffer. A grab cannot name its field: it is held to every frame of its
// stretch (the run's dumps while the player stands, a headless replay's
// every field while it walks) and passes when one of them gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "frontend/window_session_win32.h"
#include "present/present_reference.h"
#include "sample/sample_disc.h"
#include "sample/sample_save_screen.h"
#include "sample/trace_replay.h"
#include "video/video_program.h"

namespace {
namespace program_present_key_checks {

namespace fs = std::filesystem;

constexpr int kWidth = 800, kHeight = 450;  // a 16:9 client: every aspect mode places the picture differently
constexpr int kFrameWidth = 768, kFrameHeight = 280;
constexpr int kCaptureField = 20;
// The typed run dumps every 9th field: the idle animation swaps its two
// frames every 3 fields, so both are among the dumps; the replays dump the
// same fields.
constexpr int kDumpFrom = 2, kDumpEvery = 9, kRamEvery = 100;
constexpr int kWindowedRunAhead = 1, kWindowedSmooth = 1;  // a windowed run's start without settings_hd.ini
constexpr int kDefaultAspect = 0, kDefaultFilter = 4;
constexpr int kAspectModes = 4, kFilterModes = 6, kNearest = 3;
constexpr int kOsdLines = 26;  // picture lines 0-25 hold the on-screen message of F6 and F7 (y 8, 7 rows of 2 lines)
// Grabs while the player walks. Some presented pictures are a field's own
// (the in-between rule puts the player at its latest place, or the pacing
// fell behind); over half are between two fields, so eight grabs meet one.
// A busy machine runs a field or two a second, and one picture may then
// stay for a dozen grabs: the grabs go on until the game has drawn three
// more frames (the run traces each, every third field), up to 40 grabs.
constexpr int kWalkGrabs = 8, kMostWalkGrabs = 40;
constexpr size_t kWalkGrabFrames = 3;
constexpr int kWalkUp = 30;     // fields from the first of a walk to the player's full pace
// Fields the run goes on after a typed key before it counts as lost and is
// typed again: the key shows at the next field, and four dumps on leave no
// doubt however slowly a busy machine runs the program (typed twice, a key
// that was only late would step its mode twice).
constexpr int kKeyFields = 4 * kDumpEvery;
// The X server shows a presented picture only once Direct3D under Wine has
// drawn it, up to three presents later (most of a second when a busy
// machine runs a few fields a second): a key's picture is grabbed once the
// run has traced a drawing of the game three fields after the first it
// traced past the key (it draws every third field), four past the key's
// field, or, should it draw nothing, once two more dumps have come, nine
// fields past it at least.
constexpr int kShownDrawn = 3, kShownFields = 2 * kDumpEvery;
constexpr double kSmallChange = 0.03;  // an in-between picture differs from a field's own only around the player

const char* const kAspectNames[kAspectModes] = {"4:3 + blurred sides", "4:3", "stretch to fill", "zoom to fill width"};
const char* const kFilterNames[kFilterModes] = {"sharp", "smooth", "CRT", "nearest", "Cartoon HD", "Cartoon HD+"};

// The largest error the GPU may make for a filter, in levels of 255: texel
// values are exact, a bilinear sample's weights carry 8 bits of subtexel
// precision (at most a level off per axis, so 2 per sample), the filter
// scales a sample by at most its gain, and the 8-bit output rounds by half
// a level. Nearest copies texels.
int tolerance(int filter) {
    // Gains: sharp 1; the bicubic's nine taps sum their weights' magnitudes
    // to 1.25 per axis; CRT's beam and mask 1.35 x 1.1; Cartoon HD the
    // bicubic on the pre-pass; Cartoon HD+ that with 1.15 saturation
    // (1.3 at most).
    const double gains[kFilterModes] = {1, 1.25 * 1.25, 1.35 * 1.1, 0, 1.25 * 1.25, 1.25 * 1.25 * 1.3};
    return static_cast<int>(std::ceil(0.5 + 2 * gains[filter]));
}
constexpr int kBlurTolerance = 2;  // half bright: ceil(0.5 + 2 * 0.5)

struct PictureRect {
    double left, top, width, height;
};

// Where an aspect mode puts the 4:3 picture in the client.
PictureRect picture_rect(int aspect) {
    const ReferencePictureSize size = reference_picture_size(kWidth, kHeight, aspect);
    return {(kWidth - size.width) / 2, (kHeight - size.height) / 2, size.width, size.height};
}

struct Shown {
    int aspect = -1, filter = -1;
};

Shown shown_by_title(const std::string& title) {
    Shown shown;
    for (int a = 0; a < kAspectModes; a++)
        for (int f = 0; f < kFilterModes; f++)
            if (title == std::string("Marrowdeep  [") + kAspectNames[a] + ", " + kFilterNames[f] +
                             "]  F9 aspect, F10 filter, F11 fullscreen")
                shown = {a, f};
    return shown;
}

std::string settings_text(int aspect, int filter, int runahead, int smooth) {
    char text[128];
    std::snprintf(text, sizeof text, "aspect=%d\nfilter=%d\nfullscreen=0\nrunahead=%d\nsmooth=%d\n", aspect, filter,
                  runahead, smooth);
    return text;
}

// settings_hd.ini once the program has written it after a key: the key's
// effect may show (the title, the message) while the file is being
// rewritten in the same field, so it is read until it holds what is
// expected or the run has gone on past that field; what it held last.
std::string settings_after_key(const WindowSession& session, const fs::path& settings, const std::string& expected) {
    std::string text;
    session.wait_until([&] { return (text = test_read_text(settings)) == expected; }, kShownFields);
    return text;
}

std::string frame_name(int field) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.bmp", field);
    return name;
}

std::vector<uint32_t> read_frame(const fs::path& path) {
    std::vector<uint32_t> picture;
    std::string error;
    if (!read_bmp_picture(path.string(), kFrameWidth, kFrameHeight, picture, error)) picture.clear();
    return picture;
}

// The channel c (0 red) of a 0x00RRGGBB or frame word.
int channel(uint32_t pixel, int c) { return static_cast<int>((pixel >> (16 - 8 * c)) & 255); }

struct Check {
    int aspect, filter;
    bool picture_only;  // the bars beside it not compared
    int skip_lines;     // picture lines from the top left out (a message drawn over them)
};

// How many client pixels differ from what the presenter's rules give for
// the frame: within the filter's tolerance of the reference, and for
// nearest exactly the frame pixel the mapping names (either side of a texel
// border). The count stops past `limit`.
long long differing_pixels(const ClientGrab& grab, const std::vector<uint32_t>& frame, const Check& check,
                           const ReferenceFrame* reference, long long limit = -1) {
    const PictureRect r = picture_rect(check.aspect);
    long long differ = 0;
    for (int y = 0; y < grab.height && (limit < 0 || differ <= limit); y++)
        for (int x = 0; x < grab.width; x++) {
            const double tx = (x + 0.5 - r.left) / r.width * kFrameWidth, ty = (y + 0.5 - r.top) / r.height * kFrameHeight;
            const bool inside = tx >= 0 && tx < kFrameWidth && ty >= 0 && ty < kFrameHeight;
            if (!inside && check.picture_only) continue;
            if (inside && ty < check.skip_lines) continue;
            const uint32_t seen = grab.at(x, y);
            if (inside && check.filter == kNearest) {
                bool match = false;
                for (double dx : {0.0, -1e-3, 1e-3})
                    for (double dy : {0.0, -1e-3, 1e-3}) {
                        const int px = std::clamp(static_cast<int>(std::floor(tx + dx)), 0, kFrameWidth - 1);
                        const int py = std::clamp(static_cast<int>(std::floor(ty + dy)), 0, kFrameHeight - 1);
                        match = match || (seen & 0xFFFFFF) == (frame[static_cast<size_t>(py) * kFrameWidth + px] & 0xFFFFFF);
                    }
                differ += !match;
                continue;
            }
            const size_t at = static_cast<size_t>(y) * grab.width + x;
            if (!reference || !reference->known[at]) continue;
            const int allowed = inside ? tolerance(check.filter) : kBlurTolerance;
            for (int c = 0; c < 3; c++)
                if (std::abs(channel(seen, c) - static_cast<int>(std::lround(reference->pixels[at][c] * 255))) > allowed) {
                    differ++;
                    break;
                }
        }
    return differ;
}

// The frames of a stretch, each once, with what the presenter draws of them.
struct Candidates {
    std::vector<std::vector<uint32_t>> frames;
    std::map<std::pair<size_t, int>, ReferenceFrame> references;  // by frame and aspect * 10 + filter

    void add(const std::vector<uint32_t>& frame) {
        if (!frame.empty() && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
    }
    const ReferenceFrame* reference(size_t i, int aspect, int filter) {
        const auto key = std::make_pair(i, aspect * 10 + filter);
        auto found = references.find(key);
        if (found == references.end())
            found = references.emplace(key, reference_present(frames[i], kWidth, kHeight, aspect, filter, 3)).first;
        return &found->second;
    }
    // The fewest differing pixels over the frames.
    long long best(const ClientGrab& grab, const Check& check) {
        long long fewest = -1;
        for (size_t i = 0; i < frames.size(); i++) {
            const bool blur_only = check.filter == kNearest && check.picture_only;
            const long long d = differing_pixels(
                grab, frames[i], check, blur_only ? nullptr : reference(i, check.aspect, check.filter), fewest);
            if (fewest < 0 || d < fewest) fewest = d;
        }
        return fewest;
    }
};

fs::path place_program(const fs::path& place) {
    const fs::path program = test_place_program(place);
    return program;
}

// The new game's first scene with the player standing: the saved-game
// screen's boxes pressed as a player does (a new game named, saved and
// loaded), the player walked about, and the machine saved with F2.
std::string state_script() {
    constexpr int kStep = 6;
    const SampleSaveBox rest = sample_save_screen_box(3), end = sample_save_screen_box(1),
                        load = sample_save_screen_box(0);
    const int to_end = ((end.x0 + end.x1) / 2 - (rest.x0 + rest.x1) / 2) / kStep;
    const int to_load = ((load.x0 + load.x1) / 2 - (rest.x0 + rest.x1) / 2) / kStep;
    return "1740:R:" + std::to_string(to_load) + ",1755:1:3,1765:L:" + std::to_string(to_load) +
           ",1800:1:3,1820:1:3,1840:R:" + std::to_string(to_end) + ",1870:1:3,2000:R:" + std::to_string(to_load) +
           ",2020:1:3,2200:R:10,2240:U:10,2280:L:10,2300:s";
}
constexpr int kStateFields = 2310;

// One headless run from the state; its saves folder.
fs::path replay(const fs::path& place, const std::vector<std::string>& options, int runahead, int fields,
                int dump_every, int dump_from, const std::string& state, const std::string& cue) {
    std::vector<std::string> arguments = {"--headless", "--no-update", "--runahead", std::to_string(runahead),
                                          "--load-state", state};
    arguments.insert(arguments.end(), options.begin(), options.end());
    for (const std::string& a : {std::string("--frames"), std::to_string(fields), std::string("--dump"),
                                 std::to_string(dump_every), std::string("--dump-from"), std::to_string(dump_from),
                                 std::string("--ramdump"), std::to_string(kRamEvery), cue})
        arguments.push_back(a);
    EXPECT_EQ(e2e_run_program(place_program(place).string(), arguments, place.string(), (place / "out.txt").string()),
              0)
        << place;
    return place / "saves";
}

// The fields of the game's drawings the run traced after `from`.
std::vector<long long> drawn_fields(const std::string& log, size_t from) {
    std::vector<long long> fields;
    for (size_t at = log.find("sprite update ", from); at != std::string::npos; at = log.find("sprite update ", at + 1)) {
        unsigned sequence = 0;
        long long field = 0;
        if (std::sscanf(log.c_str() + at, "sprite update %u at field %lld", &sequence, &field) == 2) fields.push_back(field);
    }
    return fields;
}

long long field_after(const std::string& log, size_t at, const char* pattern) {
    long long field = -1;
    if (at != std::string::npos) std::sscanf(log.c_str() + at, pattern, &field);
    return field;
}

struct Walk {
    long long first = -1, last = -1;  // the fields of the held key, from the trace
    std::vector<ClientGrab> grabs;
};

TEST(ProgramPresentKeys, TypedKeysChangeWhatDirect3dShowsAsTheirRulesSay) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const std::string cue = (fs::path(folder) / "sample.cue").string();

    const fs::path start = fs::path(folder) / "start";
    ASSERT_EQ(e2e_run_program(place_program(start).string(),
                              {"--headless", "--no-update", "--frames", std::to_string(kStateFields), "--script",
                               state_script(), cue},
                              start.string(), (start / "out.txt").string()),
              0);
    const std::string state = (start / "saves" / "quicksave_0.state").string();
    ASSERT_TRUE(fs::exists(state));

    const fs::path typed = fs::path(folder) / "typed";
    const fs::path capture = typed / "capture.bmp";
    const std::vector<std::string> arguments = {
        "--no-update", "--trace", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--load-state",
        state, "--capture", std::to_string(kCaptureField), capture.string(), "--dump", std::to_string(kDumpEvery),
        "--dump-from", std::to_string(kDumpFrom), "--ramdump", std::to_string(kRamEvery), cue};
    // Its waits end on what it reports; held to two busy cores it runs a
    // field or two a second and needs a few minutes.
    WindowSession session(place_program(typed).string(), arguments, typed.string());
    ASSERT_TRUE(session.ready()) << session.why();
    const fs::path saves = typed / "saves", settings = saves / "settings_hd.ini";

    ASSERT_NE(session.wait_for_log_within("capture " + capture.string() + ": ok", 0, kCaptureField + kKeyFields),
              std::string::npos);
    EXPECT_EQ(shown_by_title(session.title()).aspect, kDefaultAspect) << session.title();
    EXPECT_EQ(shown_by_title(session.title()).filter, kDefaultFilter) << session.title();

    // F9 four times round the aspect modes, then F10 five times from the
    // default filter to nearest; the picture grabbed after each.
    struct Step {
        Shown shown;
        ClientGrab grab;
    };
    std::vector<Step> steps;
    Shown now{kDefaultAspect, kDefaultFilter};
    const auto step = [&](const char* key, Shown next) {
        SCOPED_TRACE(key);
        // A key is typed again when nothing changed while the run went on:
        // a window that lost the keyboard to another program's lost it.
        Shown seen;
        for (int attempt = 0; attempt < 2 && !(seen.aspect == next.aspect && seen.filter == next.filter); attempt++) {
            ASSERT_TRUE(session.type(std::string("key ") + key));
            session.wait_until(
                [&] {
                    seen = shown_by_title(session.title());
                    return seen.aspect != now.aspect || seen.filter != now.filter;
                },
                kKeyFields);
        }
        ASSERT_EQ(seen.aspect, next.aspect) << session.title();
        ASSERT_EQ(seen.filter, next.filter) << session.title();
        // The title changed at the field that took the key: the drawings
        // traced from here on are of later fields.
        const size_t titled = session.log().size();
        EXPECT_EQ(settings_after_key(session, settings,
                                     settings_text(next.aspect, next.filter, kWindowedRunAhead, kWindowedSmooth)),
                  settings_text(next.aspect, next.filter, kWindowedRunAhead, kWindowedSmooth));
        // Pictures presented after the key carry the new mode.
        session.wait_until(
            [&] {
                const std::vector<long long> drawn = drawn_fields(session.log(), titled);
                return !drawn.empty() && drawn.back() - drawn.front() >= kShownDrawn;
            },
            kShownFields);
        ASSERT_FALSE(session.ended()) << "the run ended";
        Step taken{next, {}};
        ASSERT_TRUE(session.grab(taken.grab));
        const Shown after = shown_by_title(session.title());
        ASSERT_TRUE(after.aspect == next.aspect && after.filter == next.filter) << session.title();
        steps.push_back(taken);
        now = next;
    };
    for (int k = 1; k <= kAspectModes; k++) {
        step("F9", {(now.aspect + 1) % kAspectModes, now.filter});
        if (HasFatalFailure()) return;
    }
    while (now.filter != kNearest) {
        step("F10", {now.aspect, (now.filter + 1) % kFilterModes});
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(steps.size(), 9u);

    // The player walks while an arrow is held: right with interpolation on
    // (and run-ahead 1, whose restore of the machine every field leaves the
    // interpolation's history alone: it is no part of a snapshot), left after
    // F7 switched it off and F6 raised run-ahead to 2.
    // A walk whose key the window lost before the grabs were taken (the
    // input falls back to rest on its own) is walked again.
    const auto walk = [&](const char* arrow, int dx) {
        Walk w;
        const std::string moving = "input: dx " + std::to_string(dx) + " dy 0 buttons 0 0 at field ";
        const std::string standing = "input: dx 0 dy 0 buttons 0 0 at field ";
        for (int attempt = 0; attempt < 3; attempt++) {
            w = Walk{};
            size_t mark = session.log().size();
            EXPECT_TRUE(session.type(std::string("keydown ") + arrow));
            const size_t began = session.wait_for_log_within(moving, mark, kKeyFields);
            if (began == std::string::npos) continue;
            // The grabs wait for the player's full pace: the field the dumps
            // have reached tells, however slowly the machine runs the program.
            w.first = field_after(session.log(), began, (moving + "%lld").c_str());
            long long paced = kDumpFrom;
            while (paced < w.first + kWalkUp) paced += kDumpEvery;
            session.wait_for_field(paced);
            const size_t grabs_from = session.log().size();
            for (int g = 0; g < kMostWalkGrabs &&
                            (g < kWalkGrabs || drawn_fields(session.log(), grabs_from).size() < kWalkGrabFrames);
                 g++) {
                ClientGrab grab;
                if (session.grab(grab)) w.grabs.push_back(grab);
            }
            const bool held = session.log().find(standing, began) == std::string::npos;
            mark = session.log().size();
            EXPECT_TRUE(session.type(std::string("keyup ") + arrow));
            const size_t stopped =
                held ? session.wait_for_log_within(standing, mark, kKeyFields) : session.log().find(standing, began);
            w.last = field_after(session.log(), stopped, (standing + "%lld").c_str()) - 1;
            if (held && w.last > w.first) break;
        }
        return w;
    };
    const auto hot_key = [&](const char* key, const char* message, int runahead, int smooth) {
        SCOPED_TRACE(key);
        const size_t mark = session.log().size();
        size_t shown = std::string::npos;
        for (int attempt = 0; attempt < 2 && shown == std::string::npos; attempt++) {
            EXPECT_TRUE(session.type(std::string("key ") + key));
            shown = session.wait_for_log_within(std::string(message) + "\n", mark, kKeyFields);
        }
        EXPECT_NE(shown, std::string::npos);
        EXPECT_EQ(settings_after_key(session, settings, settings_text(now.aspect, now.filter, runahead, smooth)),
                  settings_text(now.aspect, now.filter, runahead, smooth));
    };
    const Walk smooth = walk("Right", 6);
    hot_key("F7", "SPRITE INTERPOLATION OFF", kWindowedRunAhead, 0);
    hot_key("F6", "RUN-AHEAD 2", 2, 0);
    const Walk plain = walk("Left", -6);
    hot_key("F6", "RUN-AHEAD OFF", 0, 0);
    hot_key("F7", "60 FPS SPRITE INTERPOLATION ON", 0, 1);
    // Dumps after the last keys (run-ahead off among them), then Esc, typed
    // again when the run went on without taking it.
    session.wait_for_field(session.field() + kShownFields);
    const size_t quitting = session.log().size();
    for (int attempt = 0; attempt < 2; attempt++) {
        EXPECT_TRUE(session.type("keydown Escape sleep 1 keyup Escape"));
        if (session.wait_for_log_within("quit requested\n", quitting, kKeyFields) != std::string::npos) break;
    }
    EXPECT_EQ(session.finish(), 0);
    const std::string log = session.log();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.find("renderer: Direct3D 11, " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + "\n"),
              std::string::npos);
    EXPECT_EQ(log.find("GPU present failed"), std::string::npos);
    EXPECT_NE(log.find("quit requested\n"), std::string::npos);
    ASSERT_GE(smooth.first, kCaptureField);
    ASSERT_GT(smooth.last, smooth.first);
    ASSERT_GT(plain.first, smooth.last);
    ASSERT_GT(plain.last, plain.first);
    ASSERT_FALSE(smooth.grabs.empty());
    ASSERT_FALSE(plain.grabs.empty());

    // The dumped frames: the typed run's every 9th field.
    int last_dump = 0;
    for (int field = kDumpFrom; fs::exists(saves / frame_name(field)); field += kDumpEvery) last_dump = field;
    ASSERT_GT(last_dump, plain.last);

    // The back buffer of the captured field is the presenter's picture of
    // that field's frame, in the modes a window starts with.
    {
        std::vector<uint32_t> captured;
        std::string error;
        ASSERT_TRUE(read_bmp_picture(capture.string(), kWidth, kHeight, captured, error)) << error;
        const std::vector<uint32_t> frame = read_frame(saves / frame_name(kCaptureField));
        ASSERT_FALSE(frame.empty());
        ClientGrab as_grab{kWidth, kHeight, captured};
        const ReferenceFrame reference = reference_present(frame, kWidth, kHeight, kDefaultAspect, kDefaultFilter, 2);
        EXPECT_EQ(differing_pixels(as_grab, frame, {kDefaultAspect, kDefaultFilter, false, 0}, &reference), 0);
    }

    // Before the first walk the player stands: its two frames are among the
    // dumps, and each picture after F9 or F10 is one of them as the mode
    // the title named draws it.
    Candidates standing;
    for (int field = kDumpFrom; field < smooth.first; field += kDumpEvery) standing.add(read_frame(saves / frame_name(field)));
    ASSERT_GE(standing.frames.size(), 2u);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(kAspectNames[s.shown.aspect]) + ", " + kFilterNames[s.shown.filter]);
        ASSERT_EQ(s.grab.width, kWidth);
        ASSERT_EQ(s.grab.height, kHeight);
        EXPECT_EQ(standing.best(s.grab, {s.shown.aspect, s.shown.filter, false, 0}), 0);
    }

    // Replays of the typed run's input at each run-ahead it had: the dumps
    // of every 9th field equal theirs, and so does the memory.
    std::string why;
    const std::vector<std::string> options = trace_replay_options(log, why);
    ASSERT_FALSE(options.empty()) << why;
    std::map<int, fs::path> replays;
    for (int field = kDumpFrom; field <= last_dump; field += kDumpEvery)
        replays[trace_runahead_at(log, kWindowedRunAhead, field)];
    ASSERT_EQ(replays.size(), 3u) << "F6 steps run-ahead from 1 to 2 and off";
    for (auto& [runahead, place] : replays)
        place = replay(fs::path(folder) / ("replayed" + std::to_string(runahead)), options, runahead, last_dump,
                       kDumpEvery, kDumpFrom, state, cue);
    for (int field = kDumpFrom; field <= last_dump; field += kDumpEvery) {
        const int runahead = trace_runahead_at(log, kWindowedRunAhead, field);
        const std::vector<uint8_t> again = test_read_bytes((replays[runahead] / frame_name(field)).string());
        ASSERT_FALSE(again.empty()) << frame_name(field);
        EXPECT_TRUE(again == test_read_bytes((saves / frame_name(field)).string()))
            << frame_name(field) << " at run-ahead " << runahead;
    }
    char ram[32];
    std::snprintf(ram, sizeof ram, "ram_%06d.bin", last_dump / kRamEvery * kRamEvery);
    const std::vector<uint8_t> memory = test_read_bytes((saves / ram).string());
    ASSERT_FALSE(memory.empty()) << ram;
    for (const auto& [runahead, place] : replays)
        EXPECT_TRUE(test_read_bytes((place / ram).string()) == memory) << ram << " at run-ahead " << runahead;

    // Every field of each walk, replayed at its run-ahead: with
    // interpolation, a grab that is none of them, differing from the nearest
    // only around the player; without it, every grab is one of them.
    const auto walk_frames = [&](const Walk& w, const char* name) {
        const int runahead = trace_runahead_at(log, kWindowedRunAhead, w.first);
        const fs::path place = replay(fs::path(folder) / name, options, runahead, static_cast<int>(w.last + 4), 1,
                                      static_cast<int>(w.first - 2), state, cue);
        Candidates c;
        for (long long field = w.first - 2; field <= w.last + 4; field++) c.add(read_frame(place / frame_name(static_cast<int>(field))));
        return c;
    };
    const PictureRect r = picture_rect(now.aspect);
    const double picture_pixels = r.width * r.height;
    Candidates smooth_frames = walk_frames(smooth, "walk_smooth");
    ASSERT_GE(smooth_frames.frames.size(), 3u) << "the player walks";
    int between = 0;
    for (const ClientGrab& grab : smooth.grabs) {
        const long long differ = smooth_frames.best(grab, {now.aspect, kNearest, true, 0});
        EXPECT_LT(differ, kSmallChange * picture_pixels);
        between += differ > 0;
    }
    EXPECT_GT(between, 0) << "no grab of " << smooth.grabs.size() << " shows a picture between two fields";
    Candidates plain_frames = walk_frames(plain, "walk_plain");
    ASSERT_GE(plain_frames.frames.size(), 3u) << "the player walks";
    for (const ClientGrab& grab : plain.grabs)
        EXPECT_EQ(plain_frames.best(grab, {now.aspect, kNearest, true, kOsdLines}), 0);
    test_remove_folder(folder);
}

}  // namespace program_present_key_checks
}  // namespace
