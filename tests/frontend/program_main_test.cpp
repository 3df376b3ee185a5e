#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/platform_refusals.h"
#include "base/version.h"
#include "frontend/frontend_fixture.h"
#include "disc/image.h"
#include "frontend/osd.h"
#include "frontend/program_main.h"
#include "frontend/snapshot.h"
#include "frontend/startup_steps.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

namespace {

struct MainLoopEntered {};

std::vector<std::string> steps_taken;
fs::path fake_program_file;
int update_answer = 0;
bool module_present = true;
std::vector<uint8_t> loaded_module;
std::vector<uint8_t> module_file;  // what the disc holds as the program module

DiscFileEntry fake_module_entry{};  // the directory's and the image's sizes of the program module
const DiscFileEntry* const kFakeModule = &fake_module_entry;
DiscFileEntry fake_cut_entry{};  // a file of the disc that the image holds only a part of
bool file_cut = false;
bool window_system = true;  // whether the build under test could open a window

std::string fake_program_path() { return fake_program_file.string(); }
bool fake_window_system() { return window_system; }
int fake_update(const char* folder) {
    steps_taken.push_back(std::string("update ") + folder);
    return update_answer;
}
int fake_open(const char*) { steps_taken.push_back("disc_open_image"); return 0; }
void fake_memory() { steps_taken.push_back("memory"); }
void fake_table() { steps_taken.push_back("dispatch_build_table"); }
void fake_boot() { steps_taken.push_back("os9_boot"); }
void fake_window() { steps_taken.push_back("window_init"); }
void fake_video() { steps_taken.push_back("video_init"); }
void fake_audio() { steps_taken.push_back("audio_init"); }
void fake_devices() { steps_taken.push_back("device_reset_all"); }
void fake_timer() { steps_taken.push_back("timer_init"); }
const DiscFileEntry* fake_lookup(const char* name) {
    steps_taken.push_back(std::string("lookup ") + name);
    return module_present ? kFakeModule : nullptr;
}
const DiscFileEntry* fake_first_cut() {
    steps_taken.push_back("first cut file");
    return file_cut ? &fake_cut_entry : nullptr;
}
int fake_read(const DiscFileEntry* entry, uint8_t** buffer, uint32_t* size) {
    steps_taken.push_back("disc_read_file");
    *buffer = static_cast<uint8_t*>(std::malloc(module_file.size() + 1));
    std::memcpy(*buffer, module_file.data(), module_file.size());
    *size = static_cast<uint32_t>(module_file.size());
    return entry == kFakeModule ? 0 : -1;
}
void fake_load(const uint8_t* module, uint32_t size) {
    steps_taken.push_back("os9_load_main_module");
    loaded_module.assign(module, module + size);
}
void fake_module_map() { steps_taken.push_back("module_map_attach"); }
[[noreturn]] void fake_start() { throw MainLoopEntered{}; }

class ProgramMainTest : public FrontendTest {
protected:
    const StartupSteps steps{fake_program_path, fake_window_system, fake_update, [](std::string&) { return -1; },
                             [](const char*, const char*) {}, fake_open, fake_memory, fake_table, fake_boot,
                             fake_window, fake_video, fake_audio, fake_devices, fake_timer, fake_lookup,
                             fake_first_cut, fake_read, fake_load, fake_module_map, fake_start};
    // "Marrowdeep <version>\n", the log's first line.
    const std::string version_line = "Marrowdeep " + std::string(kProgramVersion) + "\n";
    fs::path image;

    void SetUp() override {
        FrontendTest::SetUp();
        fake_program_file = root / "program" / "marrowdeep.exe";
        fs::create_directories(root / "program");
        fs::current_path(root / "program");
        image = make_image(root / "program" / "rom");
        steps_taken.clear();
        loaded_module.clear();
        update_answer = 0;
        module_present = true;
        fake_module_entry = DiscFileEntry{};
        fake_cut_entry = DiscFileEntry{};
        file_cut = false;
        window_system = true;
        module_file = {0x4a, 0xfc, 0x00, 0x01};
    }
    void TearDown() override {
        disc_reset();
        dispatch_state.interp_all = 0;
        snapshot_set_program_module(nullptr, 0);  // start-up named the stand-in module for save states
        FrontendTest::TearDown();
    }

    // Runs program_main; returns "main loop", "fatal: <message>" or "returned <status>".
    std::string run(std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "marrowdeep");
        command_line = CommandLineOptions{};
        try {
            int status = program_main(static_cast<int>(arguments.size()), arguments.data(), steps);
            return "returned " + std::to_string(status);
        } catch (const MainLoopEntered&) {
            return "main loop";
        } catch (const FatalCaught& fatal) {
            return std::string("fatal: ") + fatal.what();
        } catch (const ExitCaught& exit) {
            return "exit " + std::to_string(exit.status);
        }
    }
    std::string log_text() {
        log_close();
        return read_log(root / "program" / "saves" / "recomp.log");
    }
};

TEST_F(ProgramMainTest, BringsTheMachineUpInOrder) {
    EXPECT_EQ(run({"--headless", "--interp"}), "main loop");
    const std::string folder = (root / "program").string();
    const std::vector<std::string> expected = {
        "update " + folder, "disc_open_image", "memory", "dispatch_build_table", "os9_boot", "window_init",
        "video_init", "audio_init", "device_reset_all", "timer_init", "lookup cdi_marrowdeep", "first cut file",
        "disc_read_file",
        "os9_load_main_module", "module_map_attach", "timer_init"};
    EXPECT_EQ(steps_taken, expected);
    EXPECT_EQ(loaded_module, (std::vector<uint8_t>{0x4a, 0xfc, 0x00, 0x01}));
    EXPECT_EQ(host_state.program_folder, folder);
    EXPECT_TRUE(host_state.headless);
    EXPECT_EQ(dispatch_state.interp_all, 1u);
    EXPECT_TRUE(fs::is_directory(root / "program" / "saves"));
    std::string log = log_text();
    EXPECT_EQ(log.rfind(version_line + "disc image: ", 0), 0u) << log;
    EXPECT_NE(log.find("disc.bin\n"), std::string::npos) << log;
}

TEST_F(ProgramMainTest, UpdateCheck) {
    EXPECT_EQ(run({"--no-update"}), "main loop");
    EXPECT_EQ(steps_taken.front(), "disc_open_image");  // never called

    steps_taken.clear();
    update_answer = 1;  // an installer was started: nothing else comes up
    EXPECT_EQ(run({}), "returned 0");
    EXPECT_EQ(steps_taken.size(), 1u);
    EXPECT_EQ(log_text(), version_line);
}

// A build without a window refuses a run that is not headless at once,
// saying what to use instead, before the update check or the disc search;
// headless it runs.
TEST_F(ProgramMainTest, BuildWithoutAWindowRunsOnlyHeadless) {
    window_system = false;
    EXPECT_EQ(run({"--frames", "10"}), "exit 1");
    EXPECT_TRUE(steps_taken.empty());
    EXPECT_EQ(log_text(), version_line + kNoWindowMessage + "\n");
    EXPECT_NE(std::string(kNoWindowMessage).find("--headless and --frames N"), std::string::npos);
    EXPECT_NE(std::string(kNoWindowMessage).find("tools/run --windows"), std::string::npos);

    EXPECT_EQ(run({"--headless", "--no-update"}), "main loop");
    window_system = true;
    EXPECT_EQ(run({"--no-update"}), "main loop");
}

TEST_F(ProgramMainTest, MissingModuleIsFatal) {
    module_present = false;
    EXPECT_EQ(run({"--headless"}), "fatal: program module 'cdi_marrowdeep' not found on the disc (is this the right game?)");
    EXPECT_EQ(steps_taken.back(), "lookup cdi_marrowdeep");
    const std::string log = log_text();
    const size_t why = log.find("holds no file named 'cdi_marrowdeep'\n");
    EXPECT_NE(why, std::string::npos) << log;
    EXPECT_LT(why, log.find("FATAL: program module")) << log;
}

// A module the image holds only a part of is refused before it is read, as a
// start-up error: the message names the file and both sizes, and no
// registers follow it (the emulated program never ran).
TEST_F(ProgramMainTest, ModuleCutShortByTheImageIsRefused) {
    fake_module_entry.size = 81920;
    fake_module_entry.recorded_size = 137294;
    const std::string expected = "the disc image " + image.string() +
                                 " is cut short: the program module 'cdi_marrowdeep' should have 137294 bytes, the "
                                 "image holds 81920";
    EXPECT_EQ(run({"--headless", image.string().c_str()}), "fatal: " + expected);
    EXPECT_EQ(steps_taken.back(), "lookup cdi_marrowdeep");
    const std::string log = log_text();
    EXPECT_NE(log.find("FATAL: " + expected + "\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("pc="), std::string::npos) << log;
}

// So is an image cut inside any other file, which the game would wait on
// for ever: the message names the image, the first file cut, the sectors
// that file needs the image to hold and the sectors the image has.
TEST_F(ProgramMainTest, ImageCutInsideAFileIsRefused) {
    ASSERT_TRUE(disc_attach_image(image.string().c_str()));  // 37700 bytes: 16 whole sectors
    struct Case {
        uint32_t lsn, recorded_size;
        const char* needs;
    };
    const Case cases[] = {
        {2744, 2363392, "3898 sectors (sectors 2744 to 3897)"},
        // Numbers from the disc at the top of their range: no wrap to a small count.
        {0xFFFFFFFFu, 0xFFFFFFFFu, "4297064447 sectors (sectors 4294967295 to 4297064446)"},
        {15, 2049, "17 sectors (sectors 15 to 16)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lsn);
        std::strcpy(fake_cut_entry.name, "stream1");
        fake_cut_entry.lsn = c.lsn;
        fake_cut_entry.recorded_size = c.recorded_size;
        fake_cut_entry.size = 0;
        file_cut = true;
        steps_taken.clear();
        const std::string expected = "the disc image " + image.string() +
                                     " is cut short: the file 'stream1' needs " + c.needs + ", the image has 16";
        EXPECT_EQ(run({"--headless", image.string().c_str()}), "fatal: " + expected);
        EXPECT_EQ(steps_taken.back(), "first cut file");
        const std::string log = log_text();
        EXPECT_NE(log.find("FATAL: " + expected + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("pc="), std::string::npos) << log;
    }
}

// The module is handed to the kernel, which makes a wrong one fatal; the log
// says first what is wrong with it.
TEST_F(ProgramMainTest, ModuleThatIsNoOs9ModuleIsNamed) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* line;
    };
    const Case cases[] = {
        {std::vector<uint8_t>(64, 0x4e),
         "disc: 'cdi_marrowdeep' is not an OS-9 module (it begins 4e4e, not the module sync code 4afc)"},
        {{0x4a, 0xfc, 0x00, 0x01}, "disc: 'cdi_marrowdeep' is 4 bytes, too short for an OS-9 module header"},
        {std::vector<uint8_t>{0x4a, 0xfc, 0x00, 0x01, 0x00, 0x00, 0x00, 0x30}, nullptr},
    };
    for (const Case& c : cases) {
        module_file = c.bytes;
        if (module_file.size() == 8) module_file.resize(48, 0);
        SCOPED_TRACE(module_file.size());
        EXPECT_EQ(run({"--headless"}), "main loop");
        const std::string log = log_text();
        if (c.line) EXPECT_NE(log.find(c.line), std::string::npos) << log;
        else EXPECT_EQ(log.find("OS-9 module"), std::string::npos) << log;
    }
}

// A saves folder that cannot be made ends nothing: the machine comes up as
// ever, the log, which goes to standard error alone then, says once why,
// and the message line says as the game starts that nothing can be saved,
// in the saves' words. A file in the folder's way is left as it is.
TEST_F(ProgramMainTest, ASavesFolderThatCannotBeMadeEndsNothing) {
    const fs::path saves = root / "program" / "saves";
    const struct {
        const char* what;
        bool file_in_the_way;  // else the host refuses the folder for room (made up)
        const char* host_words;
        const char* line;
    } cases[] = {
        {"a file in its way", true, "a file of that name is in the way", "SAVES OFF: FILE IN WAY"},
        {"no room for it", false, nullptr, "SAVES OFF: DISK FULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        steps_taken.clear();
        osd_reset();
        fs::remove_all(saves);
        if (c.file_in_the_way) write_text(saves, "the player's");
        else platform_refuse_calls("saves", kPlatformWrite, 1, 1000);
        ::testing::internal::CaptureStderr();
        const std::string ended = run({"--headless", "--interp"});
        const std::string output = ::testing::internal::GetCapturedStderr();
        platform_refusals_clear();
        EXPECT_EQ(ended, "main loop");
        EXPECT_EQ(steps_taken.size(), 16u) << "every step of the start";
        const std::string said = "the saves folder " + saves.string() + " could not be made: ";
        const size_t at = output.find(said);
        ASSERT_NE(at, std::string::npos) << output;
        EXPECT_EQ(output.find(said, at + 1), std::string::npos) << "once";
        if (c.host_words) {
            EXPECT_EQ(output.compare(at + said.size(), std::strlen(c.host_words), c.host_words), 0) << output;
        }
        EXPECT_NE(output.find("; the game plays, but nothing it saves can be kept", at), std::string::npos) << output;
        EXPECT_EQ(std::string(osd_message.text), c.line);
        EXPECT_TRUE(osd_message.kept);
        EXPECT_NE(output.find(std::string(c.line) + "\n"), std::string::npos) << output;
        if (c.file_in_the_way) {
            EXPECT_EQ(read_text(saves), "the player's");
        } else {
            EXPECT_FALSE(fs::exists(saves));
        }
    }
    osd_reset();
    fs::remove_all(saves);
}

TEST_F(ProgramMainTest, CommandLineNotesFollowTheVersionLine) {
    EXPECT_EQ(run({"--headless", "--frames", "ten", "--runahead", "1"}), "main loop");
    EXPECT_EQ(log_text().rfind(version_line + "--frames ten: not a number; 0 (off) used\ndisc image: ", 0), 0u)
        << log_text();
}

TEST_F(ProgramMainTest, UnresolvedImageArgumentIsFatalBeforeTheMachine) {
    // The emulated memory is allocated after the image choice: as at start-up,
    // there is none yet (another test of this process may have made it).
    struct NoMemoryYet {
        uint8_t* const memory = emulated_memory;
        NoMemoryYet() { emulated_memory = nullptr; }
        ~NoMemoryYet() { emulated_memory = memory; }
    } no_memory_yet;
    // A value option standing last is the image path, which does not resolve.
    EXPECT_EQ(run({"--headless", "--dump"}), std::string("fatal: ") + kNoDiscImageMessage);
    EXPECT_EQ(steps_taken.size(), 1u);  // only the update check ran
    EXPECT_FALSE(fs::exists(root / "program" / "saves" / "ramdump.bin"));
    const std::string log = log_text();
    const size_t why = log.find("disc image not usable: --dump: does not exist\n");
    EXPECT_NE(why, std::string::npos) << log;
    EXPECT_LT(why, log.find("FATAL: Could not find the Marrowdeep disc image.")) << log;
}

TEST_F(ProgramMainTest, ProgramFolderRules) {
#ifdef _WIN32
    EXPECT_EQ(front_program_folder_of("C:\\games\\md\\marrowdeep.exe"), "C:\\games\\md");
#else
    EXPECT_EQ(front_program_folder_of("/opt/md/marrowdeep"), "/opt/md");
#endif
    EXPECT_EQ(front_program_folder_of("marrowdeep"), ".");
    EXPECT_EQ(front_program_folder_of(""), ".");
    // However long: the host limits a path, not the program (the saves
    // folder beside a program deep in a tree of long names is its own).
    const std::string deep = "/" + std::string(200, 'x') + "/" + std::string(200, 'y') + "/" + std::string(200, 'z');
    EXPECT_EQ(front_program_folder_of(deep + "/marrowdeep"), deep);
}

}  // namespace
