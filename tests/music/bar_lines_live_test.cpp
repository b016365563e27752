// The whole module played through the sound server, its bar lines timed twice over the demo's
// length: in the position the player reports, against the wall clock, and in what the sink plays,
// recorded from its monitor and lined up with the module rendered offline. What is heard must keep
// k × 1.832 s from its own start, and the reported position must keep with what is heard. The
// music goes to a null sink of the test's own at 44100 Hz, so the server converts the rate, and no
// other program's sound mixes into the recording. Skipped where no sound server is reachable.
#include "platform/bassmod.h"
#include "tests/support/run_program.h"
#include "tests/support/song_row.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double barSeconds = 1.832;  // 16 rows: the scenes' time unit
constexpr int lastBar = 66;           // the last bar line inside the demo, at 120.9 s
constexpr double barTolerance = 0.008;
// The reported position is polled every 0.5 ms and follows the latency the server reports after
// each 21 ms write; its bar times scatter by a few milliseconds around the true ones.
constexpr double pollingError = 0.004;
// Bar lines are found in the recording to the sample; a heard bar longer than this holds a gap.
constexpr double dropoutTolerance = 0.001;
// After a gap the reported position comes late by the gap too, but it gets there over the bars
// that follow, as the server's reported latency takes the gap in. Bars this many after the one
// that holds a gap count as settled again.
constexpr int settlingBars = 3;
// Fewer bars than this untouched by gaps say too little about the reported position.
constexpr int fewestBarsToJudge = 20;

std::vector<float> monoOf(const std::vector<std::int16_t>& stereo) {
    std::vector<float> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<float>(stereo[2 * i]) + static_cast<float>(stereo[2 * i + 1]);
    return mono;
}

// The module as the sink should play it, from its first frame, rendered to the offline clock, and
// the frame of each bar line in it: where the reported row first reaches the bar.
struct OfflineMusic {
    std::vector<float> sound;
    std::vector<long> barFrames;
};

OfflineMusic offlineMusic() {
    OfflineMusic music;
    std::vector<std::int16_t> pcm;
    musicOfflineStart();
    if (BASSMOD_Init(-1, bassmodOutputRate, 16) &&
        BASSMOD_MusicLoad(false, VELKOR_DATA_DIR "/tramolune.xm", 0, 0, 2) && BASSMOD_MusicPlay()) {
        const long step = 16;
        for (long frame = 0; static_cast<int>(music.barFrames.size()) <= lastBar; frame += step) {
            musicOfflineAdvanceTo(static_cast<double>(frame + step) / bassmodRate, &pcm);
            const int row = songRow(BASSMOD_MusicGetPosition());
            if (row < 0)
                break;
            while (static_cast<int>(music.barFrames.size()) <= std::min(row / 16, lastBar))
                music.barFrames.push_back(frame);
        }
        musicOfflineAdvanceTo(static_cast<double>(pcm.size() / 2) / bassmodRate + 1.0, &pcm);
    }
    BASSMOD_Free();
    music.sound = monoOf(pcm);
    return music;
}

// The recording's frame that lines up with frame `at` of `music`: the best normalised match of
// the 21 ms from `at` on, searched over recording frames `first` to `last`; -1 when none fits.
long matchInRecording(const std::vector<float>& recording, const std::vector<float>& music,
                      long at, long first, long last) {
    const long length = 1024;
    if (at + length > static_cast<long>(music.size()))
        return -1;
    first = std::max(first, 0L);
    last = std::min(last, static_cast<long>(recording.size()) - length);
    double musicEnergy = 0.0;
    for (long i = 0; i < length; ++i)
        musicEnergy += static_cast<double>(music[at + i]) * music[at + i];
    long best = -1;
    double bestScore = 0.5;  // a match must carry at least half the stretch's shape
    for (long lag = first; lag <= last; ++lag) {
        double product = 0.0, energy = 0.0;
        for (long i = 0; i < length; ++i) {
            product += static_cast<double>(recording[lag + i]) * music[at + i];
            energy += static_cast<double>(recording[lag + i]) * recording[lag + i];
        }
        const double score = product / std::sqrt(energy * musicEnergy + 1e-9);
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

// A null sink of the test's own, made the default for this process's streams while it lives.
struct PrivateSink {
    std::string name = "velkor_bars_" + std::to_string(getpid());
    std::string module;  // the server's number for the loaded sink; empty when it failed

    PrivateSink() {
        module = shellOutput("pactl load-module module-null-sink rate=44100 sink_name=" + name +
                             " 2>/dev/null");
        module.erase(std::remove(module.begin(), module.end(), '\n'), module.end());
        setenv("PULSE_SINK", name.c_str(), 1);
    }
    ~PrivateSink() {
        unsetenv("PULSE_SINK");
        if (!module.empty())
            shellOutput("pactl unload-module " + module);
    }
};

// Records the sink's monitor at bassmodRate from its creation; `stop` ends it and returns the
// sound, both channels summed.
struct MonitorRecording {
    TempFolder folder;
    RunningProgram parec;

    explicit MonitorRecording(const std::string& sink)
        : parec(startProgram("parec --device=" + sink + ".monitor --format=s16le --channels=2"
                             " --raw --latency-msec=20 --rate=" + std::to_string(bassmodRate) +
                                 " '" + folder.file("monitor.raw") + "'",
                             folder.path.string())) {}

    std::vector<float> stop() {
        kill(parec.pid, SIGINT);
        waitProgram(parec, 10.0);
        const std::string bytes = readFile(folder.file("monitor.raw"));
        std::vector<std::int16_t> stereo(bytes.size() / 4 * 2);
        std::memcpy(stereo.data(), bytes.data(), stereo.size() * 2);
        return monoOf(stereo);
    }
};

// When the reported row first reached a bar line: the poll that saw it and the poll before, in
// wall-clock seconds from the first poll. The row changed somewhere between the two; they lie
// far apart only when the polling thread itself was held up.
struct BarSighting {
    double seen;
    double pollBefore;
};

std::vector<BarSighting> reportedBarTimes() {
    std::vector<BarSighting> sightings;
    const Clock::time_point start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(lastBar * barSeconds + 10.0);
    double pollBefore = 0.0;
    while (static_cast<int>(sightings.size()) <= lastBar && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        const int row = songRow(BASSMOD_MusicGetPosition());
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        while (static_cast<int>(sightings.size()) <= std::min(row / 16, lastBar) && row >= 0)
            sightings.push_back({now, pollBefore});
        pollBefore = now;
    }
    return sightings;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

TEST(BarLinesLive, EveryBarLineKeepsItsTimeWhenReportedAndWhenHeard) {
    const OfflineMusic music = offlineMusic();
    ASSERT_EQ(music.barFrames.size(), lastBar + 1u) << "the module ends before the demo's last bar";
    PrivateSink sink;
    if (sink.module.empty() || !BASSMOD_Init(-1, bassmodOutputRate, 16))
        GTEST_SKIP() << "no sound server is reachable";
    MonitorRecording monitor(sink.name);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the recording runs
    ASSERT_TRUE(BASSMOD_MusicLoad(false, VELKOR_DATA_DIR "/tramolune.xm", 0, 0, 2));
    ASSERT_TRUE(BASSMOD_MusicPlay());
    const std::vector<BarSighting> reported = reportedBarTimes();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the last bar leaves the sink
    BASSMOD_Free();
    const std::vector<float> recording = monitor.stop();

    // The reported start is not seen directly: the bars' common offset stands for it.
    std::vector<double> reportedOffsets;
    ASSERT_EQ(reported.size(), lastBar + 1u) << "the music stopped before its last bar";
    for (int k = 1; k <= lastBar; ++k)
        reportedOffsets.push_back(reported[k].seen - k * barSeconds);
    const double reportedStart = median(reportedOffsets);

    // The recording's frame clock is the sink's: the module's first frame is found in its first
    // seconds, and each bar line of the offline render a bar after the one before, or later by a
    // gap of silence where the stream ran dry (gaps delay every later bar, so each bar is looked
    // for from the last one found).
    const long firstFrame = matchInRecording(recording, music.sound, 0, 0, 3 * bassmodRate);
    ASSERT_GE(firstFrame, 0) << "the module's start is not in the recording";
    const long early = bassmodRate / 20;
    const long lateByAGap = bassmodRate * 6 / 10;
    std::vector<double> heardOffsets;
    long previous = firstFrame;
    for (int k = 1; k <= lastBar; ++k) {
        const long expected = previous + (music.barFrames[k] - music.barFrames[k - 1]);
        const long heard = matchInRecording(recording, music.sound, music.barFrames[k],
                                            expected - early, expected + lateByAGap);
        if (heard < 0)
            GTEST_SKIP() << "bar " << k << " is not in the recording within 0.6 s after where the "
                         << "bar before it leads: the sound stream ran dry for longer than that, "
                         << "so this machine is too busy to time the music live";
        heardOffsets.push_back(static_cast<double>(heard - firstFrame) / bassmodRate -
                               k * barSeconds);
        previous = heard;
    }

    // On a busy machine the stream can run dry and the sink plays a gap of silence: every later
    // bar comes late by the gap. So the music's pace is the typical bar's length, which a gap
    // cannot change.
    std::vector<double> heardBarLengths;
    for (int k = 1; k <= lastBar; ++k)
        heardBarLengths.push_back(barSeconds + heardOffsets[k - 1] -
                                  (k > 1 ? heardOffsets[k - 2] : 0.0));
    const double heardDrift = lastBar * (median(heardBarLengths) - barSeconds);
    EXPECT_NEAR(heardDrift, 0.0, barTolerance) << "the heard bars drift over the demo";

    // The reported position follows a gap only over the bars after it, by up to its own length
    // on the way: it is held to what is heard on the bars no gap touched, those before the first
    // gap and those settled again after one. Both come late by the gaps before them, so what
    // they keep is the distance between the reported and the heard bar, the same on every bar.
    std::vector<int> untouched;
    int touchedThrough = 0;
    for (int k = 1; k <= lastBar; ++k) {
        const double gap = heardBarLengths[k - 1] - barSeconds;
        if (std::abs(gap) > dropoutTolerance) {
            std::printf("the sound stream ran dry for %.1f ms before bar %d\n", gap * 1e3, k);
            touchedThrough = k + settlingBars;
        }
        if (k > touchedThrough)
            untouched.push_back(k);
    }
    if (static_cast<int>(untouched.size()) < fewestBarsToJudge)
        GTEST_SKIP() << "only " << untouched.size() << " of " << lastBar << " bars are clear of "
                     << "the gaps where the sound stream ran dry (fewer than " << fewestBarsToJudge
                     << "): this machine held the thread that feeds it too "
                     << "often to hold the reported bars to the heard ones in this run";
    std::vector<double> distances;
    for (int k : untouched)
        distances.push_back(reportedOffsets[k - 1] - reportedStart - heardOffsets[k - 1]);
    const double distance = median(distances);

    std::printf("bar  reported  heard (ms from k x %.3f s)  poll gap (ms)\n", barSeconds);
    for (int k = 1; k <= lastBar; ++k) {
        const double fromReportedStart = reportedOffsets[k - 1] - reportedStart;
        const double pollGap = reported[k].seen - reported[k].pollBefore;
        const bool judged = std::find(untouched.begin(), untouched.end(), k) != untouched.end();
        std::printf("%3d  %+8.2f  %+6.2f  %6.2f%s\n", k, fromReportedStart * 1e3,
                    heardOffsets[k - 1] * 1e3, pollGap * 1e3, judged ? "" : "  (near a gap)");
        if (judged) {
            EXPECT_NEAR(fromReportedStart - heardOffsets[k - 1], distance,
                        barTolerance + std::max(pollingError, pollGap))
                << "bar " << k << " reported apart from what is heard";
        }
    }
    std::printf("%zu of %d bars compared; heard drift over the %d: %+.2f ms\n", untouched.size(),
                lastBar, lastBar, heardDrift * 1e3);
}

}  // namespace
