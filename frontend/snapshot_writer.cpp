#include "frontend/snapshot_writer.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "base/platform.h"
#include "base/whole_file.h"
#include "frontend/snapshot.h"

namespace {

// One write at a time: a save waits for the one before it, so two writes
// never share a temporary file and the newest save is the one that stays.
struct Writer {
    std::mutex mutex;
    std::condition_variable changed;
    bool pending = false;  // a write handed to the worker and not done
    bool stopping = false;
    WholeFileWriting file;
    SnapshotStream payload{};  // kept for the run: no allocation per save
    uint8_t header[kSnapshotHeaderSize] = {}, trailer[kSnapshotTrailerSize] = {};
    int tag = 0;
    std::vector<SnapshotWriteFailure> failures;
    std::thread worker;
};

// Never destroyed: the worker is stopped at exit (stop_writer), before the
// objects it could touch go.
Writer& writer() {
    static Writer* const instance = new Writer;
    return *instance;
}

void work() {
    Writer& w = writer();
    std::unique_lock<std::mutex> lock(w.mutex);
    for (;;) {
        w.changed.wait(lock, [&] { return w.pending || w.stopping; });
        if (!w.pending) return;
        lock.unlock();
        std::string why;
        const bool written = whole_file_finish(
            w.file, {{w.header, sizeof w.header}, {w.payload.data, static_cast<size_t>(w.payload.size)},
                     {w.trailer, sizeof w.trailer}},
            PlatformFlush::to_disk, &why);
        lock.lock();
        if (!written) w.failures.push_back({w.tag, w.file.path, why, w.file.refusal});
        w.pending = false;
        w.changed.notify_all();
    }
}

void stop_writer() {
    Writer& w = writer();
    {
        std::unique_lock<std::mutex> lock(w.mutex);
        w.changed.wait(lock, [&] { return !w.pending; });
        w.stopping = true;
    }
    w.changed.notify_all();
    if (w.worker.joinable()) w.worker.join();
}

}  // namespace

int snapshot_save_file_behind(const std::string& path, int tag, std::string* why, HostRefusal* refusal) {
    snapshot_wait_for_writes();
    Writer& w = writer();
    std::string failure;
    if (refusal) *refusal = HostRefusal::failed;
    if (!whole_file_begin(path, w.file, &failure)) {
        if (why) *why = failure;
        if (refusal) *refusal = w.file.refusal;
        return kSnapshotUnavailable;
    }
    snapshot_save_memory(w.payload);
    if (const int framed = snapshot_frame(w.payload, w.header, w.trailer, why); framed != kSnapshotOk) {
        whole_file_abandon(w.file);
        return framed;
    }
    std::lock_guard<std::mutex> lock(w.mutex);
    w.tag = tag;
    w.pending = true;
    if (!w.worker.joinable()) {
        w.worker = std::thread(work);
        std::atexit(stop_writer);
    }
    w.changed.notify_all();
    return kSnapshotOk;
}

std::vector<SnapshotWriteFailure> snapshot_failed_writes() {
    Writer& w = writer();
    std::lock_guard<std::mutex> lock(w.mutex);
    std::vector<SnapshotWriteFailure> failed;
    failed.swap(w.failures);
    return failed;
}

void snapshot_wait_for_writes() {
    Writer& w = writer();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.changed.wait(lock, [&] { return !w.pending; });
}

bool snapshot_write_pending(int* tag) {
    Writer& w = writer();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.pending && tag) *tag = w.tag;
    return w.pending;
}
