// The Windows program plays through waveOut what it records. Under Wine the
// default sound device is made an ALSA "file" device through a private
// ALSA configuration, so the PCM that waveOut receives lands in a file; the
// program runs windowed (a headless run opens no device) as a separate Wine
// process that reads that configuration.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "frontend/run_progress.h"
#include "tests/audio/adpcm_reference.h"
#include "tests/audio/player_scenario.h"

namespace {

namespace fs = std::filesystem;

// The host (Unix) path of a Windows path, or "" when not running under Wine.
std::string unix_path(const std::string& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    auto to_unix = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!to_unix) return "";
    const std::wstring wide = fs::path(path).wstring();
    char* name = to_unix(wide.c_str());
    if (!name) return "";
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string environment(const char* name) {
    char value[1024] = {0};
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? value : "";
}

std::vector<Frame> without_silence(const std::vector<Frame>& frames) {
    std::vector<Frame> kept;
    for (const Frame& f : frames)
        if (f.left != 0 || f.right != 0) kept.push_back(f);
    return kept;
}

// Raw little-endian stereo frames.
std::vector<Frame> raw_frames(const std::vector<uint8_t>& bytes) {
    std::vector<Frame> frames;
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
        frames.push_back(Frame{static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8),
                               static_cast<int16_t>(bytes[at + 2] | bytes[at + 3] << 8)});
    return frames;
}

bool is_subsequence(const std::vector<Frame>& part, const std::vector<Frame>& whole) {
    size_t at = 0;
    for (const Frame& f : whole)
        if (at < part.size() && part[at] == f) at++;
    return at == part.size();
}

TEST(WaveOutCapture, WindowedRunPlaysWhatItRecords) {
    const std::string loader = environment("WINELOADER");
    const std::string folder = test_temp_folder();
    const std::string unix_folder = unix_path(folder);
    if (loader.empty() || unix_folder.empty()) {
        test_remove_folder(folder);
        GTEST_SKIP() << "needs Wine";
    }
    const fs::path program = test_place_program(folder);

    PlayerScenario s;
    s.map_files = {{"tune", reference_groups(6, 51)}};
    s.script = {player_create(0, 0x01, 6, "tune"), player_loop(0, 0, 5, 100), player_wait(10), player_out(0, 0),
                player_end()};
    player_write_disc(folder, "audio-disc", s);
    fs::create_directories(fs::path(folder) / "config" / "alsa");
    test_write_text(folder + "/config/alsa/asoundrc",
                    "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file " + quoted(unix_folder + "/device.raw") +
                        "\n  format \"raw\"\n}\n");

    // A separate Wine process, so that its ALSA library reads the private
    // configuration; Wine's own PulseAudio driver is kept out of the way.
    // The run writes the fields it counts where the harness's runs write
    // them (e2e/run_program.h), so that the wait below tells a slow run
    // from a hung one.
    const std::string progress = fs::path(e2e_progress_path(folder + "/output.txt")).generic_string();
    const std::string command = "cd " + quoted(unix_folder) + " && XDG_CONFIG_HOME=" + quoted(unix_folder + "/config") +
                                " " + kProgressFileVariable + "=" + quoted(progress) +
                                " WINEDLLOVERRIDES='mscoree,mshtml=;winepulse.drv=d' " + quoted(loader) + " " +
                                quoted(unix_folder + "/" + program.filename().string()) +
                                " --interp --no-update --trace --gdi --size 320x240 --frames 150 --wav sound.wav audio-disc.cue"
                                " >output.txt 2>&1; echo $? >status.txt";
    std::string command_line = "sh -c \"" + command + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA("Z:\\bin\\sh", command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Waiting on a Unix process is not reliable under Wine: its status file
    // tells. A run that counts no new field for as long as the harness
    // allows one is given up, however slowly a busy machine runs it.
    std::vector<uint8_t> status;
    long long field = -1;
    for (auto moved = std::chrono::steady_clock::now();
         (status = test_read_bytes(folder + "/status.txt")).empty();) {
        const auto now = std::chrono::steady_clock::now();
        if (const long long counted = e2e_progress_field(progress); counted != field) {
            field = counted;
            moved = now;
        } else if (now - moved > std::chrono::duration<double>(kRunStalledSeconds)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::vector<uint8_t> log_bytes = test_read_bytes(folder + "/saves/recomp.log");
    const std::string log(log_bytes.begin(), log_bytes.end());
    ASSERT_EQ(std::string(status.begin(), status.end()), "0\n") << log;
    ASSERT_EQ(log.find("waveOutOpen failed"), std::string::npos) << "no device was opened";

    const WavFile wav = read_wav(folder + "/sound.wav");
    ASSERT_EQ(wav.problem, "");
    ASSERT_EQ(wav.frames.size(), 150u * 882);
    const std::vector<Frame> recorded = without_silence(wav.frames);
    const std::vector<Frame> played = without_silence(raw_frames(test_read_bytes(folder + "/device.raw")));
    ASSERT_FALSE(recorded.empty());
    ASSERT_FALSE(played.empty()) << "nothing reached the device";
    const bool dropped = log.find("frames dropped") != std::string::npos || log.find("audio output lost") != std::string::npos;
    // What the device got is what was recorded, in order; whole when no
    // block was dropped. The last partly filled buffer is never written.
    EXPECT_TRUE(is_subsequence(played, recorded));
    if (!dropped) {
        ASSERT_LE(played.size(), recorded.size());
        EXPECT_GE(played.size() + 1470, recorded.size());
        EXPECT_EQ(first_difference(played, std::vector<Frame>(recorded.begin(), recorded.begin() + played.size())), "");
    }
    test_remove_folder(folder);
}

}  // namespace
