// PNG frames encoded and written on worker threads, so that compressing one frame overlaps
// drawing and reading back the next: the file writing costs about what the video's encoder does.
#include "tools/capture/capture.h"

#include <algorithm>
#include <utility>

// Takes the next job, or returns false once the writers are told to finish and none is left.
static bool takeJob(PngWriters& writers, PngJob& job) {
    std::unique_lock<std::mutex> hold(writers.lock);
    writers.changed.wait(hold, [&] { return !writers.waiting.empty() || writers.finishing; });
    if (writers.waiting.empty())
        return false;
    job = std::move(writers.waiting.front());
    writers.waiting.pop_front();
    return true;
}

// After the first failure the frames still waiting are dropped, not written.
static void finishJob(PngWriters& writers, PngJob& job, const std::string& error) {
    std::lock_guard<std::mutex> hold(writers.lock);
    if (error.empty())
        ++writers.written;
    else if (writers.error.empty())
        writers.error = error;
    if (!writers.error.empty()) {
        writers.busy -= static_cast<unsigned>(writers.waiting.size());
        writers.waiting.clear();
    }
    writers.spare.push_back(std::move(job.rgba));
    --writers.busy;
    writers.changed.notify_all();
}

static void writeJobs(PngWriters& writers) {
    PngJob job;
    while (takeJob(writers, job))
        finishJob(writers, job,
                  writePng(job.path, job.rgba.data(), writers.width, writers.height));
}

void startPngWriters(PngWriters& writers, unsigned width, unsigned height) {
    writers.width = width;
    writers.height = height;
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    writers.most = count + 1;
    for (unsigned i = 0; i < count; ++i)
        writers.threads.emplace_back(writeJobs, std::ref(writers));
}

std::string queuePng(PngWriters& writers, const std::string& path,
                     std::vector<std::uint8_t>& rgba) {
    std::unique_lock<std::mutex> hold(writers.lock);
    writers.changed.wait(hold,
                         [&] { return writers.busy < writers.most || !writers.error.empty(); });
    if (!writers.error.empty())
        return writers.error;
    ++writers.busy;
    writers.waiting.push_back({path, std::move(rgba)});
    rgba.clear();
    if (!writers.spare.empty()) {
        rgba = std::move(writers.spare.back());
        writers.spare.pop_back();
    }
    writers.changed.notify_all();
    return "";
}

std::string finishPngWriters(PngWriters& writers) {
    {
        std::lock_guard<std::mutex> hold(writers.lock);
        writers.finishing = true;
        writers.changed.notify_all();
    }
    for (std::thread& thread : writers.threads)
        thread.join();
    writers.threads.clear();
    return writers.error;
}
