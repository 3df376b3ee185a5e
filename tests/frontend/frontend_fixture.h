// Temporary folders, fake disc images and the catching of fatal errors and
// exits for the front end's tests.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "base/host.h"
#include "base/log.h"
#include "frontend/options.h"
#include "frontend/settings.h"
#include "harness/scratch_folder.h"

struct FatalCaught : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct ExitCaught {
    int status;
};

inline void throw_fatal(const std::string& message) { throw FatalCaught(message); }
inline void throw_exit(int status) { throw ExitCaught{status}; }

// Runs a step that may end the run: the exit status, or -1 when it went on.
inline int exit_status_of(void (*step)()) {
    try {
        step();
    } catch (const ExitCaught& exit) {
        return exit.status;
    }
    return -1;
}

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
// The current folder is restored too, as tests may move into it.
class FrontendTest : public ::testing::Test {
protected:
    fs::path root;
    fs::path previous_folder;

    void SetUp() override {
        std::random_device random;
        root = test_scratch_root() / ("frontend_test_" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(root);
        previous_folder = fs::current_path();
        log_state.fatal_handler = throw_fatal;
        host_state.exit_handler = throw_exit;
        command_line = CommandLineOptions{};
        host_state.headless = false;
        host_state.saves_folder = (root / "saves").string();
        host_state.program_folder = root.string();
        settings_set_ini_path(root.string().c_str());
    }

    void TearDown() override {
        log_close();
        fs::current_path(previous_folder);
        log_reset();
        host_reset();
        command_line = CommandLineOptions{};
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    static void write_text(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream file(path, std::ios::binary);
        file << text;
    }

    static std::string read_text(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream whole;
        whole << file.rdbuf();
        return whole.str();
    }

    // The log as lines ended by "\n" (the host may write "\r\n").
    static std::string read_log(const fs::path& path) {
        std::string text = read_text(path), lines;
        for (char c : text)
            if (c != '\r') lines += c;
        return lines;
    }

    // A file that carries the disc image signature ("CD-I " at byte 37657).
    static fs::path make_image(const fs::path& folder, const std::string& name = "disc.bin") {
        fs::create_directories(folder);
        std::string bytes(37700, '\0');
        bytes.replace(37657, 5, "CD-I ");
        write_text(folder / name, bytes);
        return folder / name;
    }
};

// The same file named through a different spelling ("a/b/../b/x") compares equal.
inline bool same_file(const std::string& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(fs::path(a), b, error);
}
