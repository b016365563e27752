// velkor-capture meeting faults: interrupted by signals as a terminal sends them, a full disk,
// FIFOs, and the containers of -o. No failure or interruption leaves a file under an output's
// name that is not complete, nor a temporary, nor an ffmpeg running.
#include "tests/capture/capture_program.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"
#include "tools/capture/capture.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string capture = std::string(VELKOR_BINARY_DIR) + "/velkor-capture";

// Names in `folder`, hidden ones included, without the folder.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(folder, failure))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The processes whose command line mentions `text`: an ffmpeg writing into a test's folder.
int processesMentioning(const std::string& text) {
    int count = 0;
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator("/proc", failure)) {
        std::string commandLine = readFile((entry.path() / "cmdline").string());
        std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
        if (commandLine.find(text) != std::string::npos && commandLine.find("ffmpeg") == 0)
            ++count;
    }
    return count;
}

// The number of written frames the progress last showed, or -1.
int framesShown(const std::string& err) {
    const std::regex bar(R"((\d+)/\d+ frames)");
    int frames = -1;
    for (std::sregex_iterator match(err.begin(), err.end(), bar), end; match != end; ++match)
        frames = std::stoi((*match)[1]);
    return frames;
}

// Every PNG in `folder` is whole: it loads.
void expectWholePngs(const std::string& folder) {
    for (const std::string& name : namesIn(folder)) {
        sf::Image image;
        EXPECT_TRUE(image.loadFromFile(folder + "/" + name)) << name;
    }
}

std::string lastLine(const std::string& text) {
    const std::vector<std::string> lines = linesOf(text);
    return lines.empty() ? "" : lines.back();
}

// A relative output name given with --data lands in the folder the program was started in.
TEST(CaptureOutputPaths, EveryOutputLandsInTheStartFolderWithData) {
    struct Case {
        const char* option;
        const char* name;
    };
    const Case cases[] = {
        {"-o", "v.mp4"},      {"--frames", "f"},           {"--audio", "a.wav"},
        {"--trace", "t.txt"}, {"--frame-hashes", "h.txt"}, {"--contact-sheet", "s.png"}};
    ASSERT_EQ(std::size(cases), outputOptions().size()) << "an output option is not in the table";
    for (const Case& c : cases) {
        TempFolder start;
        const ProgramResult result = runProgram(
            capture + " --quiet --data " VELKOR_DATA_DIR " --to 0.1 --fps 20 --size 64x36 " +
                c.option + " " + c.name,
            start.path.string(), 120.0);
        EXPECT_EQ(result.status, 0) << c.option << "\n" << result.err;
        EXPECT_TRUE(fs::exists(start.file(c.name))) << c.option;
        EXPECT_FALSE(fs::exists(std::string(VELKOR_DATA_DIR) + "/" + c.name)) << c.option;
        std::error_code ignored;
        fs::remove_all(std::string(VELKOR_DATA_DIR) + "/" + c.name, ignored);
    }
}

struct Interruption {
    const char* name;
    int signal;
    bool wholeGroup;  // as Ctrl-C in a terminal sends it, or to velkor-capture alone
    int status;
};

std::ostream& operator<<(std::ostream& out, const Interruption& i) {
    return out << i.name;
}

class Interrupted : public testing::TestWithParam<Interruption> {};

// A stretch of 29 s at a tiny size with every kind of output, interrupted once it has written
// some frames: the complete PNG frames stay and are counted, nothing else is left.
TEST_P(Interrupted, RemovesItsTemporariesAndSaysHowFarItGot) {
    const Interruption how = GetParam();
    TempFolder output;
    const std::string root = output.path.string();
    const RunningProgram program =
        startProgram(capture + " --size 64x36 --from 1 --to 30 -o '" + root + "/v.mp4' --frames '" +
                         root + "/f' --trace '" + root + "/t.txt' --audio '" + root + "/a.wav'",
                     VELKOR_DATA_DIR);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (framesShown(readFile(program.errPath)) < 120 && isRunning(program) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(isRunning(program)) << readFile(program.errPath);
    kill(how.wholeGroup ? -program.pid : program.pid, how.signal);
    const auto sent = std::chrono::steady_clock::now();
    const ProgramResult result = waitProgram(program, 60.0);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();

    EXPECT_EQ(result.status, how.status) << result.err;
    EXPECT_LT(took, 5.0);
    const std::regex said("velkor-capture: interrupted at frame \\d+ of 1800; (\\d+) frames "
                          "written to " +
                          root + "/f; " + root + "/v.mp4, " + root + "/a.wav, " + root +
                          "/t.txt not written");
    std::smatch match;
    const std::string line = lastLine(result.err);
    ASSERT_TRUE(std::regex_match(line, match, said)) << result.err;
    EXPECT_EQ(namesIn(root), std::vector<std::string>{"f"});
    const std::vector<std::string> frames = namesIn(root + "/f");
    EXPECT_EQ(std::to_string(frames.size()), match[1].str());
    EXPECT_GT(frames.size(), 10u);
    EXPECT_EQ(frames.front(), "000060.png");
    expectWholePngs(root + "/f");
    EXPECT_EQ(processesMentioning(root), 0) << "an ffmpeg was left running";
    std::printf("%s: ended %.3f s after the signal\n", how.name, took);
}

INSTANTIATE_TEST_SUITE_P(BySignal, Interrupted,
                         testing::Values(Interruption{"CtrlCToTheProcessGroup", SIGINT, true, 130},
                                         Interruption{"SigintToTheProgram", SIGINT, false, 130},
                                         Interruption{"SigtermToTheProgram", SIGTERM, false, 143}),
                         [](const testing::TestParamInfo<Interruption>& info) {
                             return std::string(info.param.name);
                         });

// Each output alone on a disk too small for it: status 1, the disk's error named, and under the
// output's name nothing, or for the frames only whole PNG files, as many as the last line says.
TEST(CaptureDiskFull, LeavesNoPartOfAnOutputUnderItsName) {
    struct Case {
        const char* option;
        const char* name;
        const char* more;
        int kilobytes;
    };
    const Case cases[] = {
        {"-o", "v.mp4", "--size 640x360 --crf 0 --to 10", 256},
        {"-o", "v.mkv", "--size 640x360 --crf 0 --to 10", 256},
        {"--frames", "f", "--size 128x72 --to 10", 64},
        {"--audio", "a.wav", "--size 64x36 --to 10", 64},
        {"--trace", "t.txt", "--size 64x36", 8},
        {"--frame-hashes", "h.txt", "--size 64x36", 8},
    };
    for (const Case& c : cases) {
        SmallDisk disk(c.kilobytes);
        if (!disk.mounted())
            GTEST_SKIP() << disk.reason;
        const std::string path = disk.file(c.name);
        const ProgramResult result =
            runCapture(std::string(c.option) + " '" + path + "' " + c.more, "", 120.0);
        EXPECT_EQ(result.status, 1) << c.option << "\n" << result.err;
        EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
        EXPECT_EQ(processesMentioning(disk.folder.path.string()), 0) << c.option;
        if (std::string(c.option) != "--frames") {
            EXPECT_EQ(namesIn(disk.folder.path.string()), std::vector<std::string>{}) << c.option;
            EXPECT_NE(lastLine(result.err).find(path + " not written"), std::string::npos)
                << result.err;
            continue;
        }
        const std::vector<std::string> frames = namesIn(path);
        EXPECT_NE(lastLine(result.err)
                      .find("; " + std::to_string(frames.size()) + " frames written to " + path),
                  std::string::npos)
            << result.err;
        EXPECT_GT(frames.size(), 0u);
        for (const std::string& frame : frames)
            EXPECT_NE(frame.front(), '.') << "a temporary was left: " << frame;
        expectWholePngs(path);
    }
}

// A FIFO with no program reading it fails at once with one line; with a reader it gets the
// output as a stream, an MP4 in fragments since a pipe cannot seek back.
TEST(CaptureFifo, WithoutAReaderFailsAtOnceWithOneLine) {
    for (const char* option : {"-o", "--trace"}) {
        TempFolder output;
        const std::string fifo = output.file("fifo.mp4");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const ProgramResult result =
            runCapture(std::string(option) + " '" + fifo + "' --size 64x36 --to 1", "", 60.0);
        EXPECT_EQ(result.status, 1) << option;
        EXPECT_EQ(result.err,
                  "velkor-capture: cannot write " + fifo + ": it is a FIFO that no program reads\n")
            << option;
        EXPECT_EQ(processesMentioning(output.path.string()), 0) << option;
    }
}

// The test reads the FIFO itself. Its own write end, held until velkor-capture has ended, keeps
// the reading from seeing an end before velkor-capture opens the FIFO.
TEST(CaptureFifo, WithAReaderGetsAPlayableStream) {
    TempFolder output;
    const std::string fifo = output.file("fifo.mp4");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reading = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int holding = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(reading, 0);
    ASSERT_GE(holding, 0);
    fcntl(reading, F_SETFL, 0);
    std::string stream;
    std::thread reader([&] {
        char buffer[65536];
        for (ssize_t got; (got = read(reading, buffer, sizeof buffer)) > 0;)
            stream.append(buffer, static_cast<std::size_t>(got));
    });
    const ProgramResult result = runCapture("-o '" + fifo + "' --size 64x36 --fps 10 --to 1");
    close(holding);
    reader.join();
    close(reading);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(shellOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                          "stream=nb_read_frames -of csv=p=0 '" +
                          output.write("copy.mp4", stream) + "'"),
              "10\n");
}

// ffprobe's name for the container of a file, and its brand, which tells MP4 from MOV.
std::string containerOf(const std::string& file) {
    return shellOutput("ffprobe -v error -show_entries format=format_name:format_tags=major_brand "
                       "-of default=noprint_wrappers=1:nokey=1 '" +
                       file + "'");
}

TEST(CaptureContainers, TheExtensionNamesTheContainer) {
    struct Case {
        const char* name;
        const char* container;
    };
    const Case cases[] = {{"v.mp4", "mov,mp4,m4a,3gp,3g2,mj2\nisom\n"},
                          {"v.mkv", "matroska,webm\n"},
                          {"v.MOV", "mov,mp4,m4a,3gp,3g2,mj2\nqt  \n"}};
    for (const Case& c : cases) {
        TempFolder output;
        const ProgramResult result =
            runCapture("-o '" + output.file(c.name) + "' --size 64x36 --fps 10 --to 0.5");
        EXPECT_EQ(result.status, 0) << c.name << "\n" << result.err;
        EXPECT_EQ(containerOf(output.file(c.name)), c.container) << c.name;
    }
}

TEST(CaptureContainers, AnotherExtensionIsRefusedBeforeStartUp) {
    TempFolder output;
    const ProgramResult result = runCapture("-o '" + output.file("v.avi") + "' --verbose --to 1");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "") << "start-up ran";
    EXPECT_EQ(linesOf(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find("bad video file '" + output.file("v.avi") + "'"), std::string::npos)
        << result.err;
    EXPECT_EQ(namesIn(output.path.string()), std::vector<std::string>{});
}

// -o - streams Matroska on standard output, which carries nothing else, not even the demo's
// start-up lines of --verbose: those go to standard error.
TEST(CaptureContainers, DashStreamsMatroskaToStandardOutput) {
    TempFolder output;
    const std::string dashFile = std::string(VELKOR_DATA_DIR) + "/-";
    std::filesystem::remove(dashFile);  // as an earlier capture may have left it
    const ProgramResult result = runCapture("-o - --verbose --size 64x36 --fps 10 --to 1");
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_GE(result.out.size(), 4u);
    EXPECT_EQ(result.out.substr(0, 4), "\x1a\x45\xdf\xa3") << "not Matroska from its first byte";
    EXPECT_NE(result.err.find("generic data loaded"), std::string::npos);
    const std::string copy = output.write("copy.mkv", result.out);
    EXPECT_EQ(containerOf(copy), "matroska,webm\n");
    EXPECT_FALSE(fs::exists(dashFile));
}

}  // namespace
