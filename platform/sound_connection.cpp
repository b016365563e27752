// A connection to the sound server: the context, the playback stream, and the questions that tell
// a live server from a stopped one.
#include "platform/sound_connection.h"

#include "platform/bassmod.h"

#include <cstdint>

void startSoundAttempt(SoundConnection& link, pa_mainloop* loop, pa_context_flags_t flags) {
    // Set before anything can fail, so a failed attempt still spaces the next one by retrySeconds
    // in lookForServer.
    link.started = SteadyClock::now();
    link.context = pa_context_new(pa_mainloop_get_api(loop), "velkor");
    // A context that cannot start connecting is released at once; the null context then reads as a
    // failed attempt.
    if (link.context && pa_context_connect(link.context, nullptr, flags, nullptr) < 0) {
        pa_context_unref(link.context);
        link.context = nullptr;
    }
}

static bool connectStream(SoundConnection& link, unsigned queueFrames) {
    // Interleaved signed 16-bit stereo, four bytes a frame, hence tlength of queueFrames * 4.
    const pa_sample_spec format = {PA_SAMPLE_S16LE, bassmodRate, 2};
    link.stream = pa_stream_new(link.context, "music", &format, nullptr);
    if (!link.stream)
        return false;
    pa_buffer_attr buffering;
    // -1 leaves each of these lengths to the server; only the target length is chosen.
    buffering.maxlength = static_cast<std::uint32_t>(-1);
    buffering.tlength = queueFrames * 4;
    buffering.prebuf = static_cast<std::uint32_t>(-1);
    buffering.minreq = static_cast<std::uint32_t>(-1);
    buffering.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);
    return pa_stream_connect_playback(link.stream, nullptr, &buffering, flags, nullptr, nullptr) >=
           0;
}

SoundAttempt advanceSoundAttempt(SoundConnection& link, unsigned queueFrames) {
    if (!link.context)
        return SoundAttempt::failed;
    const pa_context_state_t context = pa_context_get_state(link.context);
    if (!PA_CONTEXT_IS_GOOD(context))
        return SoundAttempt::failed;
    // Still connecting or authorizing: the stream waits until the context is ready.
    if (context != PA_CONTEXT_READY)
        return SoundAttempt::pending;
    // Made once per connection; later calls only read its state.
    if (!link.stream && !connectStream(link, queueFrames))
        return SoundAttempt::failed;
    const pa_stream_state_t stream = pa_stream_get_state(link.stream);
    if (!PA_STREAM_IS_GOOD(stream))
        return SoundAttempt::failed;
    return stream == PA_STREAM_READY ? SoundAttempt::ready : SoundAttempt::pending;
}

void dropSoundConnection(SoundConnection& link) {
    if (link.stream) {
        pa_stream_disconnect(link.stream);
        pa_stream_unref(link.stream);
    }
    if (link.context) {
        pa_context_disconnect(link.context);
        pa_context_unref(link.context);
    }
    // This also clears `started` and the probe state, which is why lookForServer saves `started`
    // around the call.
    link = SoundConnection{};
}

double soundLatency(const SoundConnection& link) {
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(link.stream, &latency, &negative) != 0)
        return -1.0;
    // A negative latency, the sink running ahead of the stream's writes, counts as none.
    return negative ? 0.0 : static_cast<double>(latency) / 1e6;
}

static void noteAnswer(pa_stream*, int, void* link) {
    // Any answer clears the flag, whether or not the update succeeded.
    static_cast<SoundConnection*>(link)->probePending = false;
}

bool soundServerAnswers(SoundConnection& link, SteadyClock::duration every,
                        SteadyClock::duration stall) {
    const SteadyClock::time_point now = SteadyClock::now();
    // With a question out, the server counts as answering until `stall` has passed since it was
    // sent.
    if (link.probePending)
        return now - link.probeSent < stall;
    if (now - link.probeSent >= every) {
        pa_operation* question = pa_stream_update_timing_info(link.stream, noteAnswer, &link);
        if (question)
            pa_operation_unref(question);
        // A question that could not be sent leaves nothing pending; the next is tried after
        // another `every`.
        link.probePending = question != nullptr;
        link.probeSent = now;
    }
    return true;
}

void runSoundLoopOnce(pa_mainloop* loop, int microseconds) {
    // Dispatch runs only when both preparing and polling succeed; otherwise this round handles
    // nothing.
    if (pa_mainloop_prepare(loop, microseconds) >= 0 && pa_mainloop_poll(loop) >= 0)
        pa_mainloop_dispatch(loop);
}
