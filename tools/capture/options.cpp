// The command line of velkor-capture.
#include "tools/capture/capture.h"

#include "driver/driver.h"
#include "platform/installed_data.h"
#include "platform/number_text.h"
#include "platform/printable_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// Larger targets exceed what the graphics drivers we run on offer.
static constexpr unsigned largestSide = 8192;
static constexpr int highestFps = 1000;
static constexpr int highestCrf = 51;
static constexpr const char* x264Presets[] = {"ultrafast", "superfast", "veryfast", "faster",
                                              "fast",      "medium",    "slow",     "slower",
                                              "veryslow",  "placebo"};

const char* helpText() {
    return R"(velkor-capture: renders the demo at a fixed time step, with its music rendered at the
same times, into a video, picture files, a trace or a benchmark table.

Usage: velkor-capture [OPTIONS]

Outputs (any combination):
  -o FILE               H.264 + AAC video through the ffmpeg program (frames and music piped
                        in), in the container FILE's extension names: .mp4, .mkv (Matroska)
                        or .mov (MP4 without an extension; others are refused); -o - streams
                        Matroska to standard output, which then carries nothing else (the
                        progress bar and messages stay on standard error)
  --frames DIR          numbered PNG files DIR/000000.png ..., numbered by the demo's frame;
                        compressed fast rather than small, on a thread per core: about as
                        quick as -o, and about 0.6 MB a frame at 1280x720 (22 MB a second
                        of demo at 60 fps)
  --audio FILE.wav      the music as rendered, 16-bit stereo 48000 Hz
  --trace FILE          one line per presented frame: FRAME TIME SCENE BEATPULSE (the frame
                        from 0, the time in seconds after the frame's step, the scene that
                        the frame ran, the beat pulse after the frame); alone, it replays the
                        timeline without drawing, in about a second
  --frame-hashes FILE   one line per written frame: FRAME HASH, a 64-bit hash of its pixels in
                        hexadecimal; two runs with the same lines drew the same frames, so a
                        change that must not alter the pictures can be checked in minutes
  --contact-sheet FILE.png
                        one thumbnail of the middle of every scene, labelled with its number
  --bench               renders the whole timeline as fast as it can without reading back and
                        prints per scene the median and 95th-percentile frame time and frames
                        per second, and the same for a floor frame (clear and present only)

Settings:
  --data DIR            the data folder (default: the working directory; an installed
                        program reads the data installed with it, ../share/games/velkor
                        from its own folder, for example /usr/share/games/velkor)
  --fps N               frames per second (default 60); every frame advances the demo by 1/N s
  --preset NAME         x264's speed for -o (default veryfast): ultrafast, superfast, veryfast,
                        faster, fast, medium, slow, slower, veryslow or placebo; each slower
                        one takes more processor time for a somewhat smaller file
  --crf N               x264's quality for -o, 0 (lossless) to 51 (default 17); lower is cleaner
                        and larger. veryfast at 17 keeps every frame within 0.25 dB PSNR of
                        medium at 18 for half its processor time and about 13% more bytes
  --size WxH            output size (default 1280x720; 1920x1080 and 3840x2160 work): the
                        scenes keep their 1280x720 coordinates and are rendered at this size
  --from S --to S       write only the stretch from S to S seconds; the timeline still runs
                        from its start, since the scenes keep state, but the frames before S
                        are replayed without drawing, in a fraction of a second
  --no-replay           draw the frames before --from as well, as a run from the start does
                        (to check that the replay leads to the same frames)
  --hud                 draw the demo's --hud overlay (time, scene, music position, beat
                        pulse, frame times) over every frame, as velkor --hud shows it
  --quiet               no progress on standard error (a bar on a terminal; elsewhere a line
                        at each tenth of the run, after a line for the replay before --from)
  --verbose             the demo's own start-up lines (pictures loaded, models read) on
                        standard output; without it standard output holds only results
  --help                this text

Every output is checked before rendering starts: missing folders on the way to an output (and
the --frames folder itself) are made, and when any output cannot be written the program names
each such output and ends at once, having rendered nothing.

Each file is written under a hidden temporary name in its own folder (.NAME.XXXXXX) and renamed
into place only once complete, each PNG frame on its own. On a failure or an interruption
(Ctrl-C) the temporaries are removed and one line says at which frame the run stopped, how many
PNG frames were written and which files were not. A FIFO as an output needs a program reading
it when the run starts; a device such as /dev/null is written in place.

It needs an X display for its OpenGL context but shows no window; on a machine without one run
  xvfb-run -a -s "-screen 0 1280x720x24" velkor-capture -o demo.mp4
Exit status: 0 when everything asked for was written, 1 otherwise; 130 when interrupted by
SIGINT (Ctrl-C), 143 by SIGTERM, 129 by SIGHUP.
)";
}

// A run of digits of any length; a side beyond the largest stays just beyond it, so that the
// limit, not the form, is what the message names.
static bool parseSide(const char* begin, const char* end, unsigned& side) {
    if (begin == end)
        return false;
    unsigned value = 0;
    for (const char* c = begin; c != end; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        value = std::min(value * 10 + static_cast<unsigned>(*c - '0'), largestSide + 1);
    }
    side = value;
    return true;
}

static std::string parseSize(const char* text, CaptureOptions& options) {
    const char* cross = std::strchr(text, 'x');
    const char* end = text + std::strlen(text);
    unsigned width = 0, height = 0;
    if (!cross || !parseSide(text, cross, width) || !parseSide(cross + 1, end, height))
        return "bad size '" + printableValue(text) + "': write it as WIDTHxHEIGHT, e.g. 1920x1080";
    if (width < 2 || height < 2 || width > largestSide || height > largestSide)
        return "bad size '" + printableValue(text) + "': each side must be from 2 to " +
               std::to_string(largestSide) + " pixels";
    options.width = width;
    options.height = height;
    return "";
}

static std::string parseFps(const char* text, CaptureOptions& options) {
    double fps = 0.0;
    if (!parseNumber(text, fps) || fps != std::floor(fps) || fps < 1 || fps > highestFps)
        return "bad frame rate '" + printableValue(text) + "': a whole number from 1 to " +
               std::to_string(highestFps);
    options.fps = static_cast<int>(fps);
    return "";
}

static std::string parsePreset(const char* text, CaptureOptions& options) {
    for (const char* preset : x264Presets)
        if (std::strcmp(text, preset) == 0) {
            options.encoder.preset = preset;
            return "";
        }
    std::string names;
    for (const char* preset : x264Presets)
        names += std::string(names.empty() ? "" : ", ") + preset;
    return "bad preset '" + printableValue(text) + "': one of x264's " + names;
}

static std::string parseCrf(const char* text, CaptureOptions& options) {
    double crf = 0.0;
    if (!parseNumber(text, crf) || crf != std::floor(crf) || crf < 0 || crf > highestCrf)
        return "bad CRF '" + printableValue(text) + "': a whole number from 0 to " +
               std::to_string(highestCrf);
    options.encoder.crf = static_cast<int>(crf);
    return "";
}

static std::string parseSeconds(const char* name, const char* text, double& seconds) {
    if (!parseNumber(text, seconds) || seconds < 0)
        return std::string("bad time for ") + name + " '" + printableValue(text) +
               "': seconds, 0 or more";
    return "";
}

// A stretch cannot start after the demo has ended; it may end later, where the run stops anyway.
static std::string parseStart(const char* text, double& seconds) {
    const std::string error = parseSeconds("--from", text, seconds);
    if (!error.empty() || seconds <= nominalDemoSeconds)
        return error;
    char length[32];
    std::snprintf(length, sizeof length, "%g", nominalDemoSeconds);
    return "bad time for --from '" + printableValue(text) + "': seconds from 0 to " + length +
           ", the demo's length";
}

static const OutputOption* findOutputOption(const std::string& name) {
    for (const OutputOption& option : outputOptions())
        if (name == option.name)
            return &option;
    return nullptr;
}

static bool takesValue(const std::string& name) {
    if (findOutputOption(name))
        return true;
    for (const char* known : {"--data", "--size", "--fps", "--preset", "--crf", "--from", "--to"})
        if (name == known)
            return true;
    return false;
}

// The outputs given, and the options of all outputs for the message when none is.
static bool anyOutput(const CaptureOptions& options, bool withTrace) {
    for (const OutputOption& option : outputOptions())
        if (!(options.*option.path).empty() &&
            (withTrace || option.path != &CaptureOptions::tracePath))
            return true;
    return false;
}

static std::string outputNames() {
    std::string names;
    for (const OutputOption& option : outputOptions())
        names += std::string(option.name) + ", ";
    return names;
}

// Checks that need all the options.
static std::string checkCombination(const CaptureOptions& options) {
    if (options.to <= options.from)
        return "--to must come after --from";
    if (options.bench && anyOutput(options, false))
        return "--bench reads nothing back: use it alone or with --trace";
    if (!options.videoPath.empty() && videoContainer(options.videoPath).empty())
        return "bad video file '" + options.videoPath +
               "': its extension names the container, .mp4, .mkv or .mov (or -o - for Matroska "
               "on standard output)";
    // The H.264 encoder's colour format halves both sides.
    if (!options.videoPath.empty() && (options.width % 2 != 0 || options.height % 2 != 0))
        return "bad size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               " for a video: both sides must be even";
    if (!anyOutput(options, true) && !options.bench)
        return "nothing to write: give " + outputNames() + "or --bench (see --help)";
    return "";
}

std::string parseOptions(int argc, char** argv, CaptureOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            return "";
        }
        if (name == "--bench") {
            options.bench = true;
            continue;
        }
        if (name == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (name == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (name == "--no-replay") {
            options.noReplay = true;
            continue;
        }
        if (name == "--hud") {
            options.hud = true;
            continue;
        }
        if (!takesValue(name))
            return "unknown argument '" + printableValue(name) + "' (see --help)";
        if (i + 1 >= argc)
            return "missing value after " + name;
        const char* value = argv[++i];
        std::string error;
        if (const OutputOption* output = findOutputOption(name))
            options.*output->path = value;
        else if (name == "--data")
            options.dataFolder = value;
        else if (name == "--size")
            error = parseSize(value, options);
        else if (name == "--fps")
            error = parseFps(value, options);
        else if (name == "--preset")
            error = parsePreset(value, options);
        else if (name == "--crf")
            error = parseCrf(value, options);
        else if (name == "--from")
            error = parseStart(value, options.from);
        else
            error = parseSeconds("--to", value, options.to);
        if (!error.empty())
            return error;
    }
    // An installed program renders its installed data from wherever it is started.
    if (options.dataFolder.empty())
        options.dataFolder = installedDataFolder();
    return checkCombination(options);
}
