// velkor-capture run as a program: the MP4 it makes, repeatable frames, and its failures.
#include "tests/capture/capture_program.h"
#include "tools/capture/capture.h"
#include "tests/support/image_difference.h"
#include "tests/support/temp_folder.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

// ffprobe's "key=value" lines for one stream of a file.
std::map<std::string, std::string> probeStream(const std::string& file, const std::string& stream,
                                               const std::string& entries) {
    std::map<std::string, std::string> values;
    const std::string output = shellOutput("ffprobe -v error -count_frames -select_streams " +
                                           stream + " -show_entries " + entries +
                                           " -of default=noprint_wrappers=1 '" + file + "'");
    for (const std::string& line : linesOf(output)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

TEST(CaptureProgram, TwoSecondsAt30FpsMakeAnMp4OfSixtyFramesWithSound) {
    TempFolder output;
    const std::string video = output.file("two-seconds.mp4");
    const ProgramResult result = runCapture("-o '" + video + "' --fps 30 --from 0 --to 2");
    ASSERT_EQ(result.status, 0) << result.err;

    auto picture =
        probeStream(video, "v:0", "stream=codec_name,width,height,nb_read_frames,r_frame_rate");
    EXPECT_EQ(picture["codec_name"], "h264");
    EXPECT_EQ(picture["width"], "1280");
    EXPECT_EQ(picture["height"], "720");
    EXPECT_EQ(picture["r_frame_rate"], "30/1");
    EXPECT_EQ(picture["nb_read_frames"], "60");
    auto sound = probeStream(video, "a:0", "stream=codec_name,sample_rate,channels,duration");
    EXPECT_EQ(sound["codec_name"], "aac");
    EXPECT_EQ(sound["sample_rate"], "48000");
    EXPECT_EQ(sound["channels"], "2");
    EXPECT_NEAR(std::stod(sound["duration"].empty() ? "0" : sound["duration"]), 2.0, 0.03);
    auto whole = probeStream(video, "v:0", "format=duration");
    EXPECT_NEAR(std::stod(whole["duration"].empty() ? "0" : whole["duration"]), 2.0, 0.03);
}

// The samples of a 16-bit PCM WAV file with the 44-byte header the capture writes; empty when
// the header is not that or does not give the data's size.
std::vector<std::int16_t> wavSamples(const std::string& file) {
    std::uint32_t dataBytes = 0;
    if (file.size() >= 44)
        std::memcpy(&dataBytes, file.data() + 40, 4);
    if (file.size() < 44 || file.compare(0, 4, "RIFF") != 0 || file.compare(8, 4, "WAVE") != 0 ||
        file.compare(36, 4, "data") != 0 || dataBytes != file.size() - 44)
        return {};
    std::vector<std::int16_t> samples((file.size() - 44) / 2);
    std::memcpy(samples.data(), file.data() + 44, samples.size() * 2);
    return samples;
}

// Frames 30 to 32 at 30 fps, at a size above the demo's own, with the trace and the music.
ProgramResult captureStretch(const TempFolder& output) {
    return runCapture("--size 1920x1080 --fps 30 --from 1 --to 1.1 --frames '" +
                      output.file("frames") + "' --trace '" + output.file("trace") +
                      "' --audio '" + output.file("music.wav") + "'");
}

TEST(CaptureProgram, FramesTraceAndMusicAreTheSameOnTwoRuns) {
    TempFolder first, second;
    ASSERT_EQ(captureStretch(first).status, 0);
    ASSERT_EQ(captureStretch(second).status, 0);

    for (const char* name : {"000030.png", "000031.png", "000032.png"}) {
        const std::string frame = readFile(first.file("frames") + "/" + name);
        ASSERT_FALSE(frame.empty()) << name;
        EXPECT_TRUE(frame == readFile(second.file("frames") + "/" + name)) << name;
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(first.file("frames") + "/" + name));
        EXPECT_EQ(image.getSize(), sf::Vector2u(1920, 1080));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(first.file("frames")),
                            std::filesystem::directory_iterator()),
              3);

    // The trace covers every frame run, from the first; the files only the stretch.
    const std::string trace = readFile(first.file("trace"));
    const std::vector<std::string> lines = linesOf(trace);
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0].rfind("0 0.033333 1 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[32].rfind("32 1.100000 1 ", 0), 0u) << lines[32];
    EXPECT_EQ(trace, readFile(second.file("trace")));

    // 44-byte header, then 0.1 s of 16-bit stereo at 48000 Hz, the rate the music is rendered at
    // (so that its bar lines keep their times), the same samples on both runs.
    const std::string wav = readFile(first.file("music.wav"));
    std::uint32_t rate = 0;
    if (wav.size() >= 28)
        std::memcpy(&rate, wav.data() + 24, 4);
    EXPECT_EQ(rate, 48000u);
    const std::vector<std::int16_t> music = wavSamples(wav);
    ASSERT_EQ(music.size(), 2u * 4800u);
    EXPECT_EQ(wav, readFile(second.file("music.wav")));
    int loudest = 0;
    for (std::int16_t sample : music)
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    EXPECT_GT(loudest, 1000);
}

// The hash listed for each written frame is the hash of the pixels in its PNG file, at the
// demo's own size and over more frames than there are threads writing them, and frames that
// differ hash differently.
TEST(CaptureProgram, FrameHashesAreThoseOfTheWrittenFramesPixels) {
    TempFolder output;
    const ProgramResult result =
        runCapture("--from 3.3 --to 3.4 --frames '" + output.file("frames") +
                   "' --frame-hashes '" + output.file("hashes") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = linesOf(readFile(output.file("hashes")));
    ASSERT_EQ(lines.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/%06d.png", 198 + i);
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(output.file("frames") + name)) << name;
        const std::uint8_t* pixels = image.getPixelsPtr();
        const std::vector<std::uint8_t> rgba(pixels, pixels + 1280 * 720 * 4);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)] + "\n", frameHashLine(198 + i, rgba)) << name;
    }
    EXPECT_NE(lines[0].substr(4), lines[1].substr(4));
}

// A frame whose file cannot be written, on whichever thread writes it, ends the run with status 1
// and the file's name.
TEST(CaptureProgram, FrameThatCannotBeWrittenEndsTheRun) {
    TempFolder output;
    std::filesystem::create_directories(output.file("frames") + "/000061.png");
    const ProgramResult result =
        runCapture("--size 128x72 --from 1 --to 2 --frames '" + output.file("frames") + "'");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot write " + output.file("frames") + "/000061.png: "),
              std::string::npos)
        << result.err;
}

// Every 2x2 block of `large` averaged into one pixel.
sf::Image halved(const sf::Image& large) {
    sf::Image small;
    small.create(large.getSize().x / 2, large.getSize().y / 2);
    for (unsigned y = 0; y < small.getSize().y; ++y)
        for (unsigned x = 0; x < small.getSize().x; ++x) {
            int sum[3] = {0, 0, 0};
            for (unsigned dy = 0; dy < 2; ++dy)
                for (unsigned dx = 0; dx < 2; ++dx) {
                    const sf::Color c = large.getPixel(2 * x + dx, 2 * y + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                }
            small.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(sum[0] / 4),
                                           static_cast<sf::Uint8>(sum[1] / 4),
                                           static_cast<sf::Uint8>(sum[2] / 4)));
        }
    return small;
}

// At twice the demo's size the frame is the demo's picture with finer detail: halved, it differs
// from the demo's own size only along edges, not by anything drawn at another place or size.
TEST(CaptureProgram, ALargerSizeRendersTheSameFrameInMoreDetail) {
    TempFolder output;
    const std::string arguments = " --fps 30 --from 2 --to 2.01 --frames '";
    ASSERT_EQ(runCapture(arguments + output.file("demo-size") + "'").status, 0);
    ASSERT_EQ(runCapture("--size 2560x1440" + arguments + output.file("double") + "'").status, 0);
    sf::Image demoSize, doubleSize;
    ASSERT_TRUE(demoSize.loadFromFile(output.file("demo-size") + "/000060.png"));
    ASSERT_TRUE(doubleSize.loadFromFile(output.file("double") + "/000060.png"));
    ASSERT_EQ(doubleSize.getSize(), sf::Vector2u(2560, 1440));
    const sf::Image halvedDouble = halved(doubleSize);
    const int differing = pixelsThatDiffer(demoSize, halvedDouble, 48);
    EXPECT_LT(differing, 1280 * 720 / 200) << differing;
}

TEST(CaptureProgram, FailuresEndWithStatusOneAndAMessage) {
    struct Case {
        const char* environment;
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"", "--data /nonexistent/velkor-data --trace /dev/null",
         "data folder '/nonexistent/velkor-data' not found"},
        {"PATH=/nonexistent", "-o demo.mp4 --to 1", "cannot find the ffmpeg program"},
        {"", "--size 1280by720 --trace /dev/null", "bad size '1280by720'"},
        {"", "--trace /dev/full --to 0.2", "cannot write /dev/full: No space left on device"},
        {"", "--audio /dev/full --to 0.2", "cannot write /dev/full: No space left on device"},
        {"", "-o /dev/full --to 0.2", "ffmpeg failed"},
        {"", "--trace \"$(printf '/proc/no-such-process/\\033[2J')/t\" --to 0.2",
         "cannot make the folder /proc/no-such-process/\\x1b[2J for "
         "/proc/no-such-process/\\x1b[2J/t: "},
    };
    for (const Case& c : cases) {
        const ProgramResult result = runCapture(c.arguments, c.environment, 120.0);
        EXPECT_EQ(result.status, 1) << c.arguments;
        EXPECT_NE(result.err.find(std::string("velkor-capture: ") + c.message), std::string::npos)
            << c.arguments << "\n" << result.err;
    }
}

// Pointed at a folder without the demo's files, the capture ends with status 1 after the model's
// error, its last line saying where it looked and what to do.
TEST(CaptureProgram, SaysAsItsLastLineWhenTheFolderHoldsNoDemoData) {
    TempFolder empty, output;
    const std::string folder = std::filesystem::canonical(empty.path).string();
    const ProgramResult result =
        runCapture("--data '" + folder + "' --trace '" + output.file("t") + "' --to 0.1");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("glmReadOBJ() failed: can't open data file"), std::string::npos)
        << result.err;
    const std::string line = "velkor-capture: no demo data in " + folder +
                             "; run it from build/data or pass --data DIR\n";
    ASSERT_GE(result.err.size(), line.size()) << result.err;
    EXPECT_EQ(result.err.substr(result.err.size() - line.size()), line) << result.err;
}

// Standard output is for results: the demo's start-up lines appear there only when asked for,
// and a failure still reaches standard error either way.
TEST(CaptureProgram, DemoStartUpLinesGoToStandardOutputOnlyWithVerbose) {
    struct Case {
        const char* arguments;
        bool startUpShown;
    };
    const Case cases[] = {{"--fps 30 --to 0.2", false}, {"--fps 30 --to 0.2 --verbose", true}};
    for (const Case& c : cases) {
        TempFolder output;
        const ProgramResult result =
            runCapture(std::string(c.arguments) + " --audio '" + output.file("a.wav") + "'");
        ASSERT_EQ(result.status, 0) << c.arguments << ": " << result.err;
        EXPECT_EQ(result.out.find("generic data loaded") != std::string::npos, c.startUpShown)
            << c.arguments << ": " << result.out;
        EXPECT_EQ(result.out.find("cannabis_leaf.png = 1") != std::string::npos, c.startUpShown)
            << c.arguments;
        if (!c.startUpShown) {
            EXPECT_EQ(result.out, "") << c.arguments;
        }
    }
    const ProgramResult failed = runCapture("--verbose --trace t --data no-such-folder");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("velkor-capture: data folder 'no-such-folder' not found"),
              std::string::npos)
        << failed.err;
}

}  // namespace
