// The sound device: a PulseAudio stream (PipeWire serves the same protocol) fed from a thread.
// The stream carries the module at bassmodRate; the server converts it to the sink's own rate.
//
// Which frame the listener hears: the thread writes the module to the server in chunks and, after
// each write, asks the server for the stream's latency, the time a frame written now waits before
// it leaves the sink (the server's queue plus the sink's own delay). The frame heard at that moment
// is the number of module frames written minus that latency in frames; between two writes the
// sound moves on at the output rate, so the main thread adds the time since the last report. The
// result is clamped to what has been written, and to 0 while the silence queued before the module
// started is still playing.
#include "platform/bassmod_parts.h"

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

using SteadyClock = std::chrono::steady_clock;

static constexpr std::size_t chunkFrames = 1024;   // 21 ms per write
static constexpr std::uint32_t queueFrames = 8192;  // 171 ms in the server: room for slow frames

// What the thread last learnt about the stream; guarded by reportLock.
struct LatencyReport {
    std::uint64_t moduleFramesWritten = 0;
    double latencySeconds = 0.0;
    SteadyClock::time_point when;
};

static pa_simple* stream = nullptr;
static std::thread feeder;
static std::atomic<bool> stopFeeding{false};
static std::mutex reportLock;
static LatencyReport report;

static pa_simple* connectStream() {
    const pa_sample_spec format = {PA_SAMPLE_S16LE, bassmodRate, 2};
    pa_buffer_attr buffering;
    buffering.maxlength = static_cast<std::uint32_t>(-1);
    buffering.tlength = queueFrames * 4;
    buffering.prebuf = static_cast<std::uint32_t>(-1);
    buffering.minreq = static_cast<std::uint32_t>(-1);
    buffering.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    return pa_simple_new(nullptr, "velkor", PA_STREAM_PLAYBACK, nullptr, "music", &format, nullptr,
                         &buffering, &error);
}

static void publishReport(std::uint64_t moduleFramesWritten) {
    int error = 0;
    const pa_usec_t latency = pa_simple_get_latency(stream, &error);
    std::lock_guard<std::mutex> hold(reportLock);
    report.moduleFramesWritten = moduleFramesWritten;
    if (error == 0)
        report.latencySeconds = static_cast<double>(latency) / 1e6;
    report.when = SteadyClock::now();
}

// Before the module plays, and after its end, the stream carries silence, so the server's queue
// and the latency stay the same throughout.
static void feedStream() {
    std::int16_t chunk[2 * chunkFrames];
    while (!stopFeeding.load()) {
        const std::uint64_t written = renderModule(chunk, chunkFrames);
        int error = 0;
        if (pa_simple_write(stream, chunk, sizeof chunk, &error) < 0)
            return;
        publishReport(written);
    }
}

// A program that exits without releasing the player must not leave the thread running while the
// module it renders is destroyed; registered after that module's creation, this runs before.
static void closeAtExit() {
    static bool registered = false;
    if (!registered)
        registered = std::atexit(closeSoundOutput) == 0;
}

bool openSoundOutput() {
    if (stream)
        return false;
    stream = connectStream();
    if (!stream)
        return false;
    closeAtExit();
    report = LatencyReport{};
    report.when = SteadyClock::now();
    stopFeeding = false;
    feeder = std::thread(feedStream);
    return true;
}

void closeSoundOutput() {
    if (!stream)
        return;
    stopFeeding = true;
    feeder.join();
    int error = 0;
    pa_simple_flush(stream, &error);
    pa_simple_free(stream);
    stream = nullptr;
}

std::uint64_t heardFramesOnDevice() {
    LatencyReport last;
    {
        std::lock_guard<std::mutex> hold(reportLock);
        last = report;
    }
    const double since = std::chrono::duration<double>(SteadyClock::now() - last.when).count();
    const double heard = static_cast<double>(last.moduleFramesWritten) +
                         (since - last.latencySeconds) * bassmodRate;
    const double written = static_cast<double>(std::min(last.moduleFramesWritten,
                                                        renderedModuleFrames()));
    return static_cast<std::uint64_t>(std::clamp(heard, 0.0, written));
}
