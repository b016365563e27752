// Entry point of velkor-capture: checks what it needs, then renders the demo off screen.
#include "driver/driver.h"
#include "platform/display.h"
#include "platform/printable_text.h"
#include "tools/capture/capture.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

static int fail(const std::string& message) {
    std::fprintf(stderr, "velkor-capture: %s\n", message.c_str());
    return 1;
}

// The demo opens its files by bare name, so the data folder becomes the working directory.
static std::string enterCaptureDataFolder(const std::string& folder) {
    if (folder.empty())
        return "";
    const int error = enterFolder(folder);
    if (error == ENOENT || error == ENOTDIR)
        return "data folder '" + printableValue(folder) + "' not found";
    if (error != 0)
        return "cannot enter the data folder '" + printableValue(folder) +
               "': " + std::strerror(error);
    return "";
}

// Output paths name files from where the program was started: when it works in a data folder,
// they are made absolute before it enters that folder.
static void makePathsAbsolute(CaptureOptions& options) {
    for (const OutputOption& option : outputOptions()) {
        std::string& path = options.*option.path;
        if (namesAFile(option, path))
            path = std::filesystem::absolute(path).string();
    }
}

// What an interruption's line names: every file output, and the frames folder.
static void planOutputs(const CaptureOptions& options) {
    std::vector<std::string> files;
    for (const OutputOption& option : outputOptions()) {
        const std::string& path = options.*option.path;
        if (!option.folder && !path.empty())
            files.push_back(namesAFile(option, path) ? path : "standard output");
    }
    planRun(runLength(options), files, options.framesFolder);
}

int main(int argc, char** argv) {
    CaptureOptions options;
    const std::string badArguments = parseOptions(argc, argv, options);
    if (options.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (!badArguments.empty())
        return fail(badArguments);
    watchForInterruption(options.quiet);
    if (!options.dataFolder.empty())
        makePathsAbsolute(options);
    const std::string noData = enterCaptureDataFolder(options.dataFolder);
    if (!noData.empty())
        return fail(noData);
    reportMissingDemoDataAtExit("velkor-capture");
    const std::vector<std::string> unwritable = prepareOutputs(options);
    for (const std::string& problem : unwritable)
        fail(problem);
    if (!unwritable.empty())
        return 1;
    if (!options.videoPath.empty() && findOnPath("ffmpeg").empty())
        return fail("cannot find the ffmpeg program on PATH; it writes the video (Debian package "
                    "ffmpeg)");
    planOutputs(options);
    if (!holdDisplayConnection())
        return fail("cannot open the display for an OpenGL context; on a machine without one, "
                    "run it under xvfb-run -a -s \"-screen 0 1280x720x24\"");
    // A failed write to ffmpeg is reported where it happens, not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    static sf::RenderTexture target;
    if (!makeOffscreenTarget(target, options.width, options.height))
        return fail("bad size " + std::to_string(options.width) + "x" +
                    std::to_string(options.height) + ": the graphics driver cannot render at it");
    return runCapture(options, target);
}
