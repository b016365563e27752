// The sound device: a PulseAudio stream (PipeWire serves the same protocol) fed from a thread that
// runs the connection on a main loop of its own, so that no call of the demo ever waits on the
// server. The stream carries the module at bassmodRate; the server converts it to the sink's rate.
//
// Which frame the listener hears: the thread writes the module to the server in chunks as the
// server asks for them and, after each write, takes the stream's latency, the time a frame written
// now waits before it leaves the sink (the server's queue plus the sink's own delay). The frame
// heard at that moment is the number of module frames written minus that latency in frames;
// between two writes the sound moves on at the output rate, so the main thread adds the time since
// the last report. The result is clamped to what has been written, and to 0 while the silence
// queued before the module started is still playing.
//
// When the stream fails (the server closes it, or leaves a timing question unanswered for a
// second), the position goes on from the last report at the output rate, unclamped: the frame the
// listener would hear, had the stream played on. The thread renders the module unheard up to there,
// so that its rows are known, and tries to reach a server about once a second. While a new stream
// joins, the clock still tells the position, and each write starts where the clock will be when
// the write is heard; once the stream has played a moment its reports take over.
#include "platform/bassmod_parts.h"
#include "platform/sound_connection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

using Seconds = std::chrono::duration<double>;

static constexpr std::size_t chunkFrames = 1024;    // 21 ms per write
static constexpr std::uint32_t queueFrames = 8192;  // 171 ms in the server: room for slow frames
static constexpr Seconds firstConnectSeconds{2.0};  // BASSMOD_Init's wait for a stream
static constexpr Seconds attemptSeconds{1.0};       // a later attempt, before it is given up
static constexpr Seconds retrySeconds{1.0};         // from one attempt's start to the next
static constexpr std::chrono::milliseconds stallAfter{1000};  // a question left unanswered
static constexpr std::chrono::milliseconds probeEvery{250};   // between two timing questions
static constexpr Seconds joinSeconds{0.25};                   // a new stream's time on the clock
static constexpr int loopWaitMicroseconds = 10000;            // the thread's longest sleep

// What the thread last learnt about the stream; guarded by reportLock.
struct LatencyReport {
    std::uint64_t moduleFramesWritten = 0;
    double latencySeconds = 0.0;
    SteadyClock::time_point when;
};

static pa_mainloop* loop = nullptr;
static SoundConnection connection;  // the thread's while it runs; the opener's before
static std::thread feeder;
static std::atomic<bool> stopFeeding{false};
static std::atomic<MusicDevice> state{MusicDevice::none};
static std::mutex reportLock;
static LatencyReport report;

static LatencyReport lastReport() {
    std::lock_guard<std::mutex> hold(reportLock);
    return report;
}

static void publish(const LatencyReport& news) {
    std::lock_guard<std::mutex> hold(reportLock);
    report = news;
}

// The frame the listener hears, or would hear had the stream played on, by the report: before
// clamping.
static double heardByReport(const LatencyReport& last, SteadyClock::time_point now) {
    const double since = Seconds(now - last.when).count();
    return static_cast<double>(last.moduleFramesWritten) +
           (since - last.latencySeconds) * bassmodRate;
}

// Renders the module unheard up to `frame`: the rows of the position are then known, and a new
// stream goes on from there.
static void renderUnheardTo(double frame) {
    std::int16_t chunk[2 * chunkFrames];
    std::uint64_t rendered = renderedModuleFrames();
    while (static_cast<double>(rendered) < frame) {
        const double missing = std::ceil(frame - static_cast<double>(rendered));
        const auto frames =
            static_cast<std::size_t>(std::min(static_cast<double>(chunkFrames), missing));
        rendered = renderModule(chunk, frames, false);
        if (rendered == 0)
            return;  // no module plays
    }
}

static void renderUnheardToNow() {
    renderUnheardTo(heardByReport(lastReport(), SteadyClock::now()));
}

// A new stream has joined, and the clock still tells the position: each write starts where the
// clock will be when it is heard. The stream takes the position over with its first write once it
// has played for joinSeconds: a server's first answers can be far off (an idle null sink sleeps
// for two seconds after the first request while its latency reads 21 ms).
static bool joining = false;
static SteadyClock::time_point joined;

// The module is rendered up to the clock before the state says so, for the position to follow
// the clock at once.
static void loseStream(MusicDevice why) {
    dropSoundConnection(connection);
    joining = false;
    renderUnheardToNow();
    state = why;
}

// Until the stream knows its latency, the report before goes on; once it does, a joining stream
// takes the position over from the clock.
static void publishWritten(std::uint64_t moduleFramesWritten) {
    const double latency = soundLatency(connection);
    if (latency < 0.0)
        return;
    const SteadyClock::time_point now = SteadyClock::now();
    if (joining && now - joined < joinSeconds)
        return;
    publish({moduleFramesWritten, latency, now});
    if (joining) {
        joining = false;
        state = MusicDevice::playing;
    }
}

static void catchUp() {
    const double latency = std::max(0.0, soundLatency(connection));
    renderUnheardTo(heardByReport(lastReport(), SteadyClock::now()) + latency * bassmodRate);
}

// Before the module plays, and after its end, the stream carries silence, so the server's queue
// and the latency stay the same throughout.
static void writeRequested() {
    constexpr std::size_t frameBytes = 4;
    std::int16_t chunk[2 * chunkFrames];
    const std::size_t room = pa_stream_writable_size(connection.stream);
    std::size_t frames = room == static_cast<std::size_t>(-1) ? 0 : room / frameBytes;
    while (frames > 0) {
        const std::size_t part = std::min(frames, chunkFrames);
        if (joining)
            catchUp();
        const std::uint64_t written = renderModule(chunk, part);
        if (pa_stream_write(connection.stream, chunk, part * frameBytes, nullptr, 0,
                            PA_SEEK_RELATIVE) < 0)
            return;
        publishWritten(written);
        frames -= part;
    }
}

static void playStream() {
    if (joining)
        renderUnheardToNow();
    if (advanceSoundAttempt(connection, queueFrames) != SoundAttempt::ready)
        return loseStream(MusicDevice::lost);
    if (!soundServerAnswers(connection, probeEvery, stallAfter))
        return loseStream(MusicDevice::stalled);
    writeRequested();
}

// Without a stream: the module goes on unheard to the clock, and a server is looked for.
static void lookForServer() {
    renderUnheardToNow();
    const SteadyClock::time_point now = SteadyClock::now();
    if (!connection.context && now - connection.started >= retrySeconds)
        startSoundAttempt(connection, loop, PA_CONTEXT_NOAUTOSPAWN);
    const SoundAttempt attempt = advanceSoundAttempt(connection, queueFrames);
    if (attempt == SoundAttempt::ready) {
        joining = true;
        joined = now;
        return;
    }
    if (attempt == SoundAttempt::failed || now - connection.started >= attemptSeconds) {
        const SteadyClock::time_point started = connection.started;
        dropSoundConnection(connection);
        connection.started = started;
    }
}

static void feedStream() {
    while (!stopFeeding.load()) {
        if (state == MusicDevice::playing || joining)
            playStream();
        else
            lookForServer();
        runSoundLoopOnce(loop, loopWaitMicroseconds);
    }
    dropSoundConnection(connection);
}

// A program that exits without releasing the player must not leave the thread running while the
// module it renders is destroyed; registered after that module's creation, this runs before.
static void closeAtExit() {
    static bool registered = false;
    if (!registered)
        registered = std::atexit(closeSoundOutput) == 0;
}

// Runs the loop here until the first stream is ready, for BASSMOD_Init's answer.
static bool waitForFirstStream() {
    startSoundAttempt(connection, loop, PA_CONTEXT_NOFLAGS);
    SoundAttempt attempt = advanceSoundAttempt(connection, queueFrames);
    while (attempt == SoundAttempt::pending &&
           SteadyClock::now() - connection.started < firstConnectSeconds) {
        runSoundLoopOnce(loop, loopWaitMicroseconds);
        attempt = advanceSoundAttempt(connection, queueFrames);
    }
    if (attempt == SoundAttempt::ready)
        return true;
    dropSoundConnection(connection);
    state = attempt == SoundAttempt::failed ? MusicDevice::none : MusicDevice::unanswered;
    return false;
}

bool openSoundOutput(bool waitForServer) {
    if (loop)
        return false;
    loop = pa_mainloop_new();
    if (!loop)
        return false;
    publish({0, 0.0, SteadyClock::now()});
    joining = false;
    // Without waiting, the first attempt starts at once.
    connection.started =
        SteadyClock::now() - std::chrono::duration_cast<SteadyClock::duration>(retrySeconds);
    if (waitForServer && !waitForFirstStream()) {
        pa_mainloop_free(loop);
        loop = nullptr;
        return false;
    }
    closeAtExit();
    state = waitForServer ? MusicDevice::playing : MusicDevice::connecting;
    stopFeeding = false;
    feeder = std::thread(feedStream);
    return true;
}

void closeSoundOutput() {
    state = MusicDevice::none;
    if (!loop)
        return;
    stopFeeding = true;
    pa_mainloop_wakeup(loop);
    feeder.join();
    pa_mainloop_free(loop);
    loop = nullptr;
    state = MusicDevice::none;
}

void restartSoundClock() {
    if (!loop)
        return;
    std::lock_guard<std::mutex> hold(reportLock);
    report.moduleFramesWritten = 0;
    report.when = SteadyClock::now();
}

std::uint64_t heardFramesOnDevice() {
    const LatencyReport last = lastReport();
    const double heard = heardByReport(last, SteadyClock::now());
    const std::uint64_t rendered = renderedModuleFrames();
    const double most = static_cast<double>(
        state == MusicDevice::playing ? std::min(last.moduleFramesWritten, rendered) : rendered);
    return static_cast<std::uint64_t>(std::clamp(heard, 0.0, most));
}

MusicDevice soundOutputState() {
    return state;
}
