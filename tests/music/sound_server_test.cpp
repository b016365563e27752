// The sound server failing under the music: killed, stalled, or missing from the start. The
// player must keep the beat on the music's own clock, come back when a server does, and never
// hold the caller waiting on the server. Every case runs a PulseAudio server of its own.
#include "platform/bassmod.h"
#include "scenes/scene_rules.h"
#include "tests/faults/demo_session.h"
#include "tests/music/private_sound_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <future>
#include <map>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double playFrom = 100.0;  // s into the module: rows of a busy stretch
// How far the reported row may stray from its usual lag behind the music's clock: a row's length
// (0.115 s), the latency's own wandering and the polling, with room for a loaded machine.
constexpr double lagTolerance = 0.35;
// Nothing of the player's may hold its caller longer than this.
constexpr double boundSeconds = 0.5;

double since(Clock::time_point start) {
    return Seconds(Clock::now() - start).count();
}

// When each position of the module, started playFrom seconds in, begins: seconds after the start,
// on the offline clock.
std::map<BassmodPosition, double> rowStarts(double seconds) {
    std::map<BassmodPosition, double> starts;
    musicOfflineStart();
    if (BASSMOD_Init(-1, bassmodOutputRate, 16) &&
        BASSMOD_MusicLoad(false, VELKOR_DATA_DIR "/tramolune.xm", 0, 0, 2) &&
        musicPlayFrom(playFrom))
        for (double t = 0.002; t < seconds; t += 0.002) {
            musicOfflineAdvanceTo(t, nullptr);
            starts.emplace(BASSMOD_MusicGetPosition(), t - 0.002);
        }
    BASSMOD_Free();
    return starts;
}

// Polls the live position and holds each reading to the offline rows. The listener hears the
// music some time after its clock: the server's queue, and a sink that takes a while to start.
// That lag is measured once the rows move, and every later reading must keep it: a row reported
// t seconds after the start began about t - lag seconds into the music.
struct BeatWatch {
    std::map<BassmodPosition, double> starts = rowStarts(40.0);
    Clock::time_point started;
    double lag = 0.0;
    double worstPoll = 0.0;  // s, the longest a position reading took

    // The offline start of the row reported now, or -1 when it is none of the module's.
    double rowStartNow() {
        const Clock::time_point before = Clock::now();
        const BassmodPosition position = BASSMOD_MusicGetPosition();
        worstPoll = std::max(worstPoll, since(before));
        const auto found = starts.find(position);
        return found == starts.end() ? -1.0 : found->second;
    }

    // Starts the music and waits for its rows to move; the lag is taken at the first row change.
    void start() {
        ASSERT_TRUE(BASSMOD_MusicLoad(false, VELKOR_DATA_DIR "/tramolune.xm", 0, 0, 2));
        ASSERT_TRUE(musicPlayFrom(playFrom));
        started = Clock::now();
        const double first = rowStartNow();
        double now = first;
        while (now == first && since(started) < 10.0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            now = rowStartNow();
        }
        ASSERT_GT(now, first) << "the rows do not move";
        lag = since(started) - now;
    }

    // Watches for `seconds`, or until `until` says so, allowing `late` more lag; returns the time
    // it stopped, since the start.
    template <typename Until> double watch(double seconds, double late, Until until) {
        const double end = since(started) + seconds;
        while (since(started) < end && !until()) {
            const double rowStart = rowStartNow();
            const double t = since(started);
            if (rowStart < 0.0)
                ADD_FAILURE() << "no row reported at " << t << " s";
            else
                EXPECT_TRUE(std::abs(t - rowStart - lag) <= lagTolerance ||
                            (t - rowStart > lag && t - rowStart - lag <= late))
                    << "at " << t << " s the reported row began at " << rowStart
                    << " s into the music, " << lag << " s lag at the start";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return since(started);
    }
    double watch(double seconds) {
        return watch(seconds, 0.0, [] { return false; });
    }
};

class SoundServer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sound.answering) << "no private PulseAudio server came up";
        setenv("PULSE_SERVER", sound.address.c_str(), 1);
    }
    void TearDown() override {
        sound.resume();
        BASSMOD_Free();
        unsetenv("PULSE_SERVER");
    }

    PrivateSoundServer sound;
    BeatWatch beat;
};

TEST_F(SoundServer, TheBeatGoesOnWhenTheServerDiesAndTheMusicComesBackWithANewOne) {
    ASSERT_TRUE(BASSMOD_Init(-1, bassmodOutputRate, 16));
    ASSERT_NO_FATAL_FAILURE(beat.start());
    beat.watch(2.0);
    EXPECT_EQ(musicDevice(), MusicDevice::playing);

    sound.kill();
    const double killed = since(beat.started);
    const double lost =
        beat.watch(3.0, 0.0, [] { return musicDevice() == MusicDevice::lost; }) - killed;
    EXPECT_EQ(musicDevice(), MusicDevice::lost);
    beat.watch(2.0);  // no server: the clock keeps the rows

    ASSERT_TRUE(sound.start());
    const double restarted = since(beat.started);
    const double back =
        beat.watch(5.0, 0.0, [] { return musicDevice() == MusicDevice::playing; }) - restarted;
    EXPECT_EQ(musicDevice(), MusicDevice::playing);
    EXPECT_EQ(sound.streamCount(), 1) << "the music is not playing into the new server";
    beat.watch(2.0);  // the new stream's rows are where the clock was
    EXPECT_LT(beat.worstPoll, boundSeconds);
    std::printf("stream lost %.3f s after the kill; back %.3f s after the new server answered; "
                "longest position reading %.1f ms\n",
                lost, back, beat.worstPoll * 1e3);
}

TEST_F(SoundServer, AStalledServerHoldsNeitherThePositionNorTheRelease) {
    ASSERT_TRUE(BASSMOD_Init(-1, bassmodOutputRate, 16));
    ASSERT_NO_FATAL_FAILURE(beat.start());
    beat.watch(2.0);

    sound.stop();
    const double stopped = since(beat.started);
    // Until the player gives the server up, the row may wait for it.
    const double stalled =
        beat.watch(4.0, 1.5, [] { return musicDevice() == MusicDevice::stalled; }) - stopped;
    EXPECT_EQ(musicDevice(), MusicDevice::stalled);
    beat.watch(2.0);
    EXPECT_LT(beat.worstPoll, boundSeconds);

    // Released on a thread of the test's own, so that a release stuck on the server shows as a
    // failure, and the server resumed lets it go.
    const Clock::time_point releasing = Clock::now();
    std::future<bool> release = std::async(std::launch::async, [] { return BASSMOD_Free(); });
    const bool released = release.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    const double releaseTook = since(releasing);
    sound.resume();
    release.wait();
    EXPECT_TRUE(released) << "the release waited on the stalled server";
    EXPECT_LT(releaseTook, boundSeconds);

    sound.stop();
    const Clock::time_point opening = Clock::now();
    std::future<bool> open =
        std::async(std::launch::async, [] { return BASSMOD_Init(-1, bassmodOutputRate, 16); });
    const bool answered = open.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    const double openTook = since(opening);
    sound.resume();
    ASSERT_TRUE(answered) << "start-up waited on the stalled server";
    EXPECT_FALSE(open.get());
    EXPECT_EQ(musicDevice(), MusicDevice::unanswered);
    std::printf("stall noticed %.3f s after SIGSTOP; release took %.1f ms; start-up gave up after "
                "%.3f s\n",
                stalled, releaseTook * 1e3, openTook);
}

// --- The whole program, on an X server of its own, its music ending a few seconds in.

constexpr double hangGuardSeconds = 60.0;

std::string demoOptions(double from, const std::string& log) {
    return "--from " + std::to_string(from) + " --frame-log '" + log + "'";
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// No server on the socket, or one that is stopped: the start-up line stays on standard output,
// among the loading lines, and standard error says what to do.
TEST(SoundServerProgram, WithoutAServerSaysOnStandardErrorWhatToDo) {
    struct Case { const char* what; bool stopped; const char* advice; };
    const Case cases[] = {
        {"no server", false,
         "velkor: no sound server; start one (PulseAudio or PipeWire), or run scripts/start-sound "
         "for a silent one (a null sink)\n"},
        {"a stopped server", true,
         "velkor: the sound server does not answer; the demo plays without sound (restart the "
         "server, PulseAudio or PipeWire)\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        linkDataFiles(folder);
        std::optional<PrivateSoundServer> sound;
        if (c.stopped) {
            sound.emplace();
            sound->stop();
        }
        const std::string address = sound ? sound->address : "unix:" + folder.file("no-server");
        DemoSession session(folder, "PULSE_SERVER=" + address,
                            demoOptions(120.5, folder.file("frames.log")));
        const ProgramResult result = waitProgram(session.program, hangGuardSeconds);
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
        EXPECT_EQ(countOf(result.out, "Bassmod: Can't initialize device\n"), 1) << c.what;
        EXPECT_EQ(countOf(result.err, c.advice), 1) << c.what << "\n" << result.err;
    }
}

// The server goes once the demo plays: killed, or stopped; the demo says so once, plays to its
// end and ends as ever.
struct ServerFault {
    const char* name;
    void (PrivateSoundServer::*fault)();
    const char* line;
};

std::ostream& operator<<(std::ostream& out, const ServerFault& fault) {
    return out << fault.name;
}

class ServerFaultInProgram : public testing::TestWithParam<ServerFault> {};

TEST_P(ServerFaultInProgram, IsToldOnceAndTheDemoEndsWithStatusZero) {
    const ServerFault fault = GetParam();
    PrivateSoundServer sound;
    ASSERT_TRUE(sound.answering);
    TempFolder folder;
    linkDataFiles(folder);
    const std::string log = folder.file("frames.log");
    const double from = 118.5;  // the demo ends 2.75 s later
    DemoSession session(folder, "PULSE_SERVER=" + sound.address, demoOptions(from, log));
    ASSERT_GE(waitForDemoTime(session, log, from + 0.5, hangGuardSeconds).seconds, 0.0)
        << readFile(session.program.errPath);
    ASSERT_EQ(sound.streamCount(), 1);

    (sound.*fault.fault)();
    const Clock::time_point struck = Clock::now();
    const ProgramResult result = waitProgram(session.program, hangGuardSeconds);
    const double took = since(struck);
    sound.resume();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(countOf(result.err, fault.line), 1) << result.err;
    // The demo time left, in real time, and the bounded exit; the guard only catches a hang.
    EXPECT_LT(took, nominalDemoLength() - from + 10.0);
    EXPECT_GE(lastLoggedFrame(log).seconds, nominalDemoLength() - 0.1)
        << "the demo did not play out";
    std::printf("%s: the demo ended %.3f s after the fault\n", fault.name, took);
}

INSTANTIATE_TEST_SUITE_P(
    KilledOrStopped, ServerFaultInProgram,
    testing::Values(ServerFault{"Killed", &PrivateSoundServer::kill,
                                "velkor: lost the sound server; "},
                    ServerFault{"Stopped", &PrivateSoundServer::stop,
                                "velkor: the sound server stopped answering; "}),
    [](const testing::TestParamInfo<ServerFault>& info) { return std::string(info.param.name); });

}  // namespace
