// Every data file missing, cut in half or replaced by random bytes, one at a time: the demo
// reports each as it should and plays, or ends with status 1 where a model or material file is at
// fault; it never crashes or hangs.
#include "driver/demo_pictures.h"
#include "tests/faults/demo_session.h"
#include "tests/support/program_output.h"
#include "tests/support/start_up_output.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <thread>
#include <vector>

namespace {

enum class Fault { Missing, Truncated, RandomBytes };
const Fault everyFault[] = {Fault::Missing, Fault::Truncated, Fault::RandomBytes};

const char* faultName(Fault fault) {
    return fault == Fault::Missing ? "missing" : fault == Fault::Truncated ? "cut in half"
                                                                           : "random bytes";
}

// The file's bytes as the fault leaves them. Random bytes are the same every run.
std::string faultyContent(const std::string& name, Fault fault) {
    const std::string original = readFile(std::string(VELKOR_DATA_DIR) + "/" + name);
    if (fault == Fault::Truncated) return original.substr(0, original.size() / 2);
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>()(name)));
    std::string bytes(original.size(), '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

struct Outcome {
    ProgramResult result;
    bool loaded;  // start-up printed "generic data loaded"
    bool played;  // and the demo was still playing a second later
};

constexpr double startSeconds = 120.0;

// Starts the demo in `folder`; once it has loaded, lets it play a second and presses Escape.
Outcome playBriefly(const TempFolder& folder) {
    DemoSession session(folder);
    Outcome outcome{{}, false, false};
    outcome.loaded = waitForOutput(session.program, "generic data loaded", startSeconds);
    const std::string window = outcome.loaded ? demoWindow(session, startSeconds) : "";
    if (!window.empty()) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        outcome.played = isRunning(session.program);
        for (int attempt = 0; attempt < 10 && isRunning(session.program); ++attempt) {
            sendInterrupt(session, window, Interrupt::Escape);
            waitForExit(session.program, 2.0);
        }
    }
    outcome.result = waitProgram(session.program, startSeconds);
    return outcome;
}

Outcome playWithFault(const std::string& name, Fault fault) {
    TempFolder folder;
    linkDataFiles(folder, {name});
    if (fault != Fault::Missing) folder.write(name, faultyContent(name, fault));
    return playBriefly(folder);
}

void expectPlayed(const Outcome& outcome) {
    EXPECT_TRUE(outcome.loaded) << outcome.result.out << outcome.result.err;
    EXPECT_TRUE(outcome.played);
    EXPECT_EQ(outcome.result.status, 0) << outcome.result.err;
}

// The demo played, and printed `lines` right after the end of its start-up.
void expectPlayedWithLinesAfterLoading(const Outcome& outcome, const std::string& lines) {
    expectPlayed(outcome);
    EXPECT_NE(outcome.result.out.find("generic data loaded\n" + lines), std::string::npos)
        << outcome.result.out;
}

// --- Pictures and flip-book frames: the progress line says 0 and the demo plays.

class PictureFault : public testing::TestWithParam<std::string> {};

TEST_P(PictureFault, PrintsZeroAndPlays) {
    const std::string& name = GetParam();
    for (Fault fault : everyFault) {
        SCOPED_TRACE(faultName(fault));
        const Outcome outcome = playWithFault(name, fault);
        expectPlayed(outcome);
        const std::string startUp = startUpPart(outcome.result.out);
        const bool failed = startUp.find(name + " = 0\n") != std::string::npos;
        // The graphics library decodes what there is of a cut-off JPEG and may show it.
        const bool partial = fault == Fault::Truncated && name.size() > 4 &&
                             name.compare(name.size() - 4, 4, ".jpg") == 0 &&
                             startUp.find(name + " = 1\n") != std::string::npos;
        EXPECT_TRUE(failed || partial) << startUp;
    }
}

std::string testNameOf(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The single pictures that print a progress line of their own: all but the loading picture and
// the two overlays, which DataFileFault.LoadingPictureAndOverlaysPlayWithoutThem covers.
std::vector<std::string> picturesWithTheirOwnLine() {
    std::vector<std::string> names;
    for (const DemoPicture& picture : demoPictures)
        if (!picture.book &&
            (picture.use == PictureUse::sprite || picture.use == PictureUse::centred))
            names.push_back(picture.fileName);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFault, testing::ValuesIn(picturesWithTheirOwnLine()),
                         testNameOf);

// One frame of each flip-book, from the middle of its files: the same one on every run, so that
// its random bytes are too (the graphics library takes some random byte runs for a headerless
// image format, and a frame picked anew each run would make the outcome vary).
std::vector<std::string> middleFrames() {
    std::vector<std::string> names;
    for (const DemoPicture& picture : demoPictures)
        if (picture.book)
            names.push_back(flipBookFileName(picture.files, picture.files.fileCount / 2 + 1));
    return names;
}

INSTANTIATE_TEST_SUITE_P(FlipBookFrames, PictureFault, testing::ValuesIn(middleFrames()),
                         testNameOf);

// The three pictures loaded without a progress line of their own.
TEST(DataFileFault, LoadingPictureAndOverlaysPlayWithoutThem) {
    for (Fault fault : everyFault) {
        SCOPED_TRACE(faultName(fault));
        expectPlayed(playWithFault(loadingPicture, fault));
        // The overlays print their result bare: black screen after dude.png's line, the filter
        // just before the end of start-up.
        const Outcome black = playWithFault(blackScreenPicture, fault);
        expectPlayed(black);
        EXPECT_NE(black.result.out.find("dude.png = 1\n0"), std::string::npos) << black.result.out;
        const Outcome filter = playWithFault(filterPicture, fault);
        expectPlayed(filter);
        EXPECT_NE(filter.result.out.find("0\ngeneric data loaded\n"), std::string::npos)
            << filter.result.out;
    }
}

// --- Models, material libraries, textures and the module.

// A missing model or library ends the program with the reader's message and status 1. A broken
// one is refused the same way, with the file and line named, or read as far as it makes sense.
TEST(DataFileFault, ModelAndMaterialFilesEndWithTheirMessageOrPlay) {
    struct Case { const char* name; const char* missingMessage; };
    const Case cases[] = {
        {"zarnek.obj", "glmReadOBJ() failed: can't open data file \"zarnek.obj\".\n"},
        {"velkorfageln.obj", "glmReadOBJ() failed: can't open data file \"velkorfageln.obj\".\n"},
        {"zarnek.mtl", "glmReadMTL() failed: can't open material file \"zarnek.mtl\".\n"},
        {"velkorfageln.mtl",
         "glmReadMTL() failed: can't open material file \"velkorfageln.mtl\".\n"},
    };
    for (const Case& file : cases) {
        for (Fault fault : everyFault) {
            SCOPED_TRACE(std::string(file.name) + " " + faultName(fault));
            const Outcome outcome = playWithFault(file.name, fault);
            const ProgramResult& result = outcome.result;
            if (fault == Fault::Missing) {
                EXPECT_EQ(result.status, 1);
                EXPECT_NE(result.err.find(file.missingMessage), std::string::npos) << result.err;
            } else if (result.status == 1) {
                const std::string refusal =
                    "glmReadOBJ() failed: \"" + std::string(file.name) + "\" line ";
                const bool named = result.err.find(refusal) != std::string::npos;
                const bool unknownToken =
                    result.out.find("glmFirstPass(): Unknown token \"") != std::string::npos;
                EXPECT_TRUE(named || unknownToken) << result.out << result.err;
            } else {
                expectPlayed(outcome);
            }
        }
    }
}

// A texture that cannot be read is reported in message boxes and the model is drawn without it.
TEST(DataFileFault, TexturesAreReportedAndTheDemoPlays) {
    for (const char* name :
         {"zarnek_chrome.tga", "zarnek_halo.tga", "fageln_beak.tga", "fageln_feathers.tga"}) {
        for (Fault fault : everyFault) {
            SCOPED_TRACE(std::string(name) + " " + faultName(fault));
            const Outcome outcome = playWithFault(name, fault);
            expectPlayed(outcome);
            EXPECT_NE(outcome.result.err.find("ERROR: Nu am putut incarca o textura " +
                                              std::string(name) + "!\n"),
                      std::string::npos)
                << outcome.result.err;
        }
    }
}

TEST(DataFileFault, ModuleThatCannotBePlayedIsReportedAndTheDemoPlays) {
    for (Fault fault : everyFault) {
        SCOPED_TRACE(faultName(fault));
        expectPlayedWithLinesAfterLoading(playWithFault("tramolune.xm", fault),
                                          "Can't play the file\n");
    }
}

}  // namespace
