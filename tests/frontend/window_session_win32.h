// The Windows program run in its window on the X display while the test
// acts on it step by step: keys typed with xdotool, waits for the log lines
// they bring or the field the run reaches, the window's title read and its
// client area grabbed as the X server shows it. Windows (Wine) only.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct ClientGrab {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows from the top
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class WindowSession {
public:
    // Starts `program` with `arguments` in `folder`; the log it writes is
    // folder/saves/recomp.log. A run that stops reaching new fields is
    // ended (e2e/run_program.h).
    WindowSession(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder);
    ~WindowSession();

    // Waits for the window to be mapped and gives it the keyboard; false
    // when it never was, with why(). The program shows its window before
    // its first field: the waits end on the fields the run counts, never
    // on the clock.
    bool ready();
    const std::string& why() const { return why_; }
    // Gives the window the keyboard again, as ready() does (another
    // program's window may have taken it); false when xdotool failed.
    bool take_focus();
    // Runs xdotool with `keys` (its own syntax: "key F9", "keydown Right");
    // true when xdotool succeeded.
    bool type(const std::string& keys);
    // The log so far, its lines ended by LF alone.
    const std::string& log() const;
    // How far the run has come: with --ramdump or --dump, the newest RAM
    // or frame dump's field (0 before the first), so that the dumps up to
    // it are there; without, the field its progress file names.
    long long field() const;
    // Waits until the run has come to `field`; false when it ended first:
    // however slowly a busy machine runs the program, the run's own limit
    // bounds the wait.
    bool wait_for_field(long long field) const;
    // Waits until `done` holds; false when the run ended first or came
    // `fields` fields on without it. A typed key acts at the field after
    // it arrives: one that has not shown some fields later was lost,
    // however slowly the machine runs the program.
    bool wait_until(const std::function<bool()>& done, long long fields) const;
    // wait_until for `text` in the log after `from`: its position, or
    // std::string::npos.
    size_t wait_for_log_within(const std::string& text, size_t from, long long fields) const;
    // The program's window (an HWND) once ready() found it.
    void* window() const { return window_; }
    std::string title() const;
    // The client area as the X server shows it.
    bool grab(ClientGrab& out);
    bool ended() const { return ended_; }
    // Waits for the run to end by itself (or by its limit); the exit status.
    int wait();
    // Ends a run still going and waits for it; the exit status. A run whose
    // quit the log shows is on its way out: it is waited for (a hang on the
    // way is ended by the run's own limit).
    int finish();

private:
    bool fail(const std::string& why);
    std::string focus();
    std::string output_path() const;
    // The field the run's progress file names, -1 before its first.
    long long counted() const;
    std::string folder_, program_, xid_, why_;
    bool dumps_ = false;  // the run writes RAM or frame dumps
    mutable std::string log_;         // what the log held at the last look
    mutable long long log_read_ = 0;  // its bytes read, CRs included
    void* window_ = nullptr;
    std::thread thread_;
    std::atomic<bool> ended_{false}, stop_{false};
    int status_ = -1;
};
