// Starting the music: what it prints with and without a device and a readable module, and that
// the demo then runs silently with the pulse at rest.
#include "driver/music.h"
#include "platform/bassmod.h"
#include "scenes/demo_state.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

const std::string moduleBytes = readFile(VELKOR_DATA_DIR "/tramolune.xm");

// Runs the test in a folder of its own, where the demo looks for "tramolune.xm".
class MusicStart : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        ASSERT_GT(moduleBytes.size(), 1000u);
        std::filesystem::current_path(folder.path);
    }
    void TearDown() override {
        releaseMusic();
        unsetenv("PULSE_SERVER");
        std::filesystem::current_path(previousFolder);
    }

    // Starts the music and returns what it printed on standard output.
    std::string startAndCapture() {
        std::ostringstream out;
        std::streambuf* console = std::cout.rdbuf(out.rdbuf());
        startMusic();
        std::cout.rdbuf(console);
        return out.str();
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
};

// Each case starts with a sound device (the offline clock stands in for one) or without any (the
// sound server's address points nowhere), and with one kind of "tramolune.xm".
TEST_F(MusicStart, PrintsOneLineForEachFailureAndPlaysOnlyAReadableModule) {
    std::string randomBytes(4096, '\0');
    for (std::size_t i = 0; i < randomBytes.size(); ++i)
        randomBytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    struct Case { const char* what; bool device; const std::string* file; std::string output; };
    const std::string advice = "velkor: no sound server; start one (PulseAudio or PipeWire), or "
                               "run scripts/start-sound for a silent one (a null sink)\n";
    const std::string empty, truncated = moduleBytes.substr(0, moduleBytes.size() / 2),
                             headerOnly = moduleBytes.substr(0, 400);
    // An ID3v1 tag as tools append it: "TAG", title, artist, album (30 bytes each), year (4),
    // comment (30) and genre (1). libopenmpt ignores bytes after the module, tag or not.
    const std::string tagged = moduleBytes + "TAG" + std::string("tramolune").append(21, ' ') +
                               std::string("Zarnek Crew").append(19, ' ') + std::string(30, ' ') +
                               "2026" + std::string(30, '\0') + '\xff',
                      trailing = moduleBytes + std::string("\x01\x02\x03\xff\xfe\n", 6),
                      textTail = moduleBytes + "Made with velkor-assets, 2026\n",
                      lastSampleCut = moduleBytes.substr(0, moduleBytes.size() - 20);
    const Case cases[] = {
        {"device and module", true, &moduleBytes, ""},
        {"no device", false, &moduleBytes, "Bassmod: Can't initialize device\n"},
        {"no device, no module", false, nullptr,
         "Bassmod: Can't initialize device\nCan't play the file\n"},
        {"missing module", true, nullptr, "Can't play the file\n"},
        {"empty module", true, &empty, "Can't play the file\n"},
        {"module cut in half", true, &truncated, "Can't play the file\n"},
        {"module cut after its header", true, &headerOnly, "Can't play the file\n"},
        {"module cut in its last sample", true, &lastSampleCut, "Can't play the file\n"},
        {"module with a 128-byte tag after it", true, &tagged, ""},
        {"module with bytes after it", true, &trailing, ""},
        {"module with a line of text after it", true, &textTail, ""},
        {"random bytes", true, &randomBytes, "Can't play the file\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder.file("tramolune.xm"));
        if (c.file)
            folder.write("tramolune.xm", *c.file);
        if (c.device)
            musicOfflineStart();
        else
            setenv("PULSE_SERVER", "unix:/nonexistent/velkor-no-sound", 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(startAndCapture(), c.output) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.device ? "" : advice) << c.what;

        const bool plays = c.output.empty();
        DemoState.beatPulse = 0.0f;
        DemoState.frameDelta = 1.0f / 60.0f;
        musicOfflineAdvanceTo(0.05, nullptr);
        updateBeatPulse();
        EXPECT_EQ(BASSMOD_MusicGetPosition() != bassmodNoPosition, plays) << c.what;
        EXPECT_EQ(DemoState.beatPulse > 0.0f, plays) << c.what;
        releaseMusic();
        unsetenv("PULSE_SERVER");
    }
}

// A jump replays the timeline on the offline clock, which knows the rows even when no device
// plays them. Without a device the live frames have no beat, so neither have the replayed ones:
// not the pulse a replay to --from leaves, nor the frames a rehearsal's jump replays. A capture,
// which has no device by design, keeps the offline beat.
TEST_F(MusicStart, WithoutADeviceReplayedFramesKeepThePulseAtRest) {
    folder.write("tramolune.xm", moduleBytes);
    struct Case { const char* what; bool device; bool beats; };
    const Case cases[] = {
        {"live, with a device", true, true},
        {"live, without a device", false, false},
    };
    DemoState.frameDelta = 1.0f / 60.0f;
    for (const Case& c : cases) {
        if (c.device)
            musicOfflineStart();  // stands in for a device
        else
            setenv("PULSE_SERVER", "unix:/nonexistent/velkor-no-sound", 1);
        DemoState.beatPulse = 1.0f;  // what the replay to --from left
        testing::internal::CaptureStderr();
        startAndCapture();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(DemoState.beatPulse > 0.0f, c.beats) << c.what << ": after the start";

        // A rehearsal's jump: the player released, the timeline replayed on the offline clock up
        // to a beat, then the first live frame.
        releaseMusic();
        startOfflineMusic();
        musicOfflineAdvanceTo(0.05, nullptr);
        updateBeatPulse();
        EXPECT_EQ(DemoState.beatPulse > 0.0f, c.beats) << c.what << ": replayed for a jump";
        releaseMusic();
        unsetenv("PULSE_SERVER");
    }

    // The capture's start: the offline clock first, then the music.
    musicOfflineStart();
    startAndCapture();
    DemoState.beatPulse = 0.0f;
    musicOfflineAdvanceTo(0.05, nullptr);
    updateBeatPulse();
    EXPECT_GT(DemoState.beatPulse, 0.0f) << "a capture after a run without a device";
}

TEST_F(MusicStart, LoadsPartOfAFileOrMemoryAndRefusesARangePastTheEnd) {
    folder.write("padded.bin", "junk" + moduleBytes + "tail");
    const auto size = static_cast<unsigned>(moduleBytes.size());
    EXPECT_TRUE(BASSMOD_MusicLoad(false, "padded.bin", 4, size, 0));
    EXPECT_FALSE(BASSMOD_MusicLoad(false, "padded.bin", 4, size + 9, 0));
    EXPECT_TRUE(BASSMOD_MusicLoad(true, moduleBytes.data(), 0, size, 0));
    EXPECT_FALSE(BASSMOD_MusicLoad(true, moduleBytes.data(), 0, size - 1, 0));
}

TEST_F(MusicStart, RefusesTheModuleCutAnywhereOrWithGarbageAfterItsHeader) {
    for (std::size_t cut = 0; cut < moduleBytes.size(); cut += 997)
        EXPECT_FALSE(BASSMOD_MusicLoad(true, moduleBytes.data(), 0, static_cast<unsigned>(cut), 0))
            << "cut at " << cut;
    std::string garbage = moduleBytes;
    for (std::size_t i = 64; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 40503u) >> 7);
    EXPECT_FALSE(
        BASSMOD_MusicLoad(true, garbage.data(), 0, static_cast<unsigned>(garbage.size()), 0));
}

// An instrument of size 0 whose sample headers have size 0 is the same bytes read again and again:
// 65535 such instruments of 65535 samples each must not cost billions of reads. libopenmpt then
// refuses the file.
TEST_F(MusicStart, RefusesInstrumentsThatRepeatTheirOwnHeaderAtOnce) {
    std::string xm = "Extended Module: " + std::string(20, ' ') + '\x1a' + std::string(20, ' ');
    xm += std::string("\x04\x01") + std::string("\x14\0\0\0", 4);  // version, header size 20
    xm += std::string(6, '\0') + std::string("\0\0\xff\xff", 4);   // no patterns, 65535 instruments
    xm.resize(80, '\0');
    std::string instrument(33, '\0');
    instrument[27] = instrument[28] = '\xff';  // 65535 samples, sample headers of size 0
    xm += instrument;
    EXPECT_FALSE(BASSMOD_MusicLoad(true, xm.data(), 0, static_cast<unsigned>(xm.size()), 0));
}

}  // namespace
