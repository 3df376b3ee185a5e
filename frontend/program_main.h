// The program's start: command line, folders, log, update check, the disc
// image, then the machine brought up in order and the main loop.
#pragma once
#include <cstddef>
#include <string>

#include "frontend/startup_steps.h"

constexpr const char* kMainModuleName = "cdi_marrowdeep";
constexpr const char* kNoDiscImageMessage =
    "Could not find the Marrowdeep disc image.\n\nChoose it when asked, set rom= in game.ini next to the program, "
    "put the .bin/.cue in a 'rom' folder next to the program, or pass the path to the .cue or .bin as an argument.";

// A run without --headless on a build without a window would show nothing,
// play nothing and never end: it is refused at once with this.
constexpr const char* kNoWindowMessage =
    "this build of Marrowdeep has no window, sound or input: it runs only headless. Run it with --headless and "
    "--frames N (it then ends after N fields), or play the Windows build (tools/run --windows)";

// Returns only when the update check started an installer (0); otherwise the
// process ends in the main loop or through a fatal error. The subsystems are
// brought up through `steps`.
int program_main(int argc, const char* const* argv, const StartupSteps& steps = startup_steps);

// The program folder from the program file's path: the part before the last
// separator, or "." when the path is unusable.
std::string front_program_folder_of(const std::string& program_path);

// The disc image choice: the command line's path, game.ini's rom, the folder
// search, then the chooser (whose accepted path is stored as rom). Fatal when
// none gives an image. The chooser and its warning are the steps'.
std::string front_choose_image(const std::string& command_line_path, const std::string& program_folder,
                               const StartupSteps& steps = startup_steps);

// The folder search alone: "." then the program folder, each with its rom
// subfolder, then itself, up to four parent folders. Empty when nothing found.
std::string front_search_image_folders(const std::string& program_folder);
