// The output options, listed once, and the video's container.
#include "tools/capture/capture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

// Built once on first use; each row holds the option name, the value name for --help, a member
// pointer into CaptureOptions, two flags (the first marks a folder output, set only for --frames)
// and the help text, and the row order sets the order of --help, the checks and outputPaths.
const std::vector<OutputOption>& outputOptions() {
    static const std::vector<OutputOption> options = {
        {"-o", "FILE", &CaptureOptions::videoPath, false, true,
         "H.264 + AAC video through the ffmpeg program (frames and music piped in), in the "
         "container FILE's extension names: .mp4, .mkv (Matroska) or .mov (MP4 without an "
         "extension; others are refused); -o - streams Matroska to standard output, which then "
         "carries nothing else (the progress bar and messages stay on standard error)"},
        {"--frames", "DIR", &CaptureOptions::framesFolder, true, true,
         "numbered PNG files DIR/000000.png ..., numbered by the demo's frame; compressed fast "
         "rather than small, on a thread per core: about as quick as -o, and about 0.6 MB a "
         "frame at 1280x720 (22 MB a second of demo at 60 fps)"},
        {"--audio", "FILE.wav", &CaptureOptions::audioPath, false, false,
         "the music as rendered, 16-bit stereo 48000 Hz"},
        {"--trace", "FILE", &CaptureOptions::tracePath, false, false,
         "one line per presented frame: FRAME TIME SCENE BEATPULSE (the frame from 0, the time "
         "in seconds after the frame's step, the scene that the frame ran, the beat pulse after "
         "the frame); alone, it replays the timeline without drawing, in about a second"},
        {"--frame-hashes", "FILE", &CaptureOptions::hashesPath, false, true,
         "one line per written frame: FRAME HASH, a 64-bit hash of its pixels in hexadecimal; "
         "two runs with the same lines drew the same frames, so a change that must not alter "
         "the pictures can be checked in minutes"},
        {"--contact-sheet", "FILE.png", &CaptureOptions::contactSheetPath, false, false,
         "one thumbnail of the middle of every scene, labelled with its number"},
    };
    return options;
}

// Pointers into the given record, in table order; they stay valid only while that record lives.
std::vector<std::string*> outputPaths(CaptureOptions& options) {
    std::vector<std::string*> paths;
    for (const OutputOption& option : outputOptions())
        paths.push_back(&(options.*option.path));
    return paths;
}

bool namesAFile(const OutputOption& option, const std::string& path) {
    // '-' names a file for every output except -o, where it means standard output; an empty path
    // names nothing.
    return !path.empty() && !(option.path == &CaptureOptions::videoPath && path == "-");
}

std::string videoContainer(const std::string& path) {
    // Standard output always gets Matroska, as the -o help text says.
    if (path == "-")
        return "matroska";
    std::string extension = std::filesystem::path(path).extension().string();
    // Lower-cased, so 'demo.MP4' and 'demo.Mkv' match too.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A name without an extension, such as 'demo', is written as MP4; 'demo.' has the extension
    // '.' and is refused.
    if (extension == ".mp4" || extension.empty())
        return "mp4";
    if (extension == ".mkv")
        return "matroska";
    if (extension == ".mov")
        return "mov";
    // Any other extension gives empty, which checkCombination reports as a bad video file.
    return "";
}
