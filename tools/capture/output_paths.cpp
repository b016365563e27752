// The output options, listed once, and the video's container.
#include "tools/capture/capture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

const std::vector<OutputOption>& outputOptions() {
    static const std::vector<OutputOption> options = {
        {"-o", &CaptureOptions::videoPath, false, true},
        {"--frames", &CaptureOptions::framesFolder, true, true},
        {"--audio", &CaptureOptions::audioPath, false, false},
        {"--trace", &CaptureOptions::tracePath, false, false},
        {"--frame-hashes", &CaptureOptions::hashesPath, false, true},
        {"--contact-sheet", &CaptureOptions::contactSheetPath, false, false},
    };
    return options;
}

std::vector<std::string*> outputPaths(CaptureOptions& options) {
    std::vector<std::string*> paths;
    for (const OutputOption& option : outputOptions())
        paths.push_back(&(options.*option.path));
    return paths;
}

bool namesAFile(const OutputOption& option, const std::string& path) {
    return !path.empty() && !(option.path == &CaptureOptions::videoPath && path == "-");
}

std::string videoContainer(const std::string& path) {
    if (path == "-")
        return "matroska";
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".mp4" || extension.empty())
        return "mp4";
    if (extension == ".mkv")
        return "matroska";
    if (extension == ".mov")
        return "mov";
    return "";
}
