// The command line of velkor-capture: one table of its options, read by the parser and --help.
#include "tools/capture/capture.h"

#include "driver/driver.h"
#include "platform/number_text.h"
#include "platform/option_table.h"
#include "platform/printable_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

// Larger targets exceed what the graphics drivers we run on offer.
static constexpr unsigned largestSide = 8192;
// Upper bound for --fps; parseFps accepts only whole numbers from 1 to this, and the --help text
// quotes the same constant, so changing it updates both.
static constexpr int highestFps = 1000;
// Highest CRF --crf accepts, with 0 as the lowest; parseCrf and the --help line both read it.
static constexpr int highestCrf = 51;
// Listed fastest to slowest; presetNames prints them in this order, and parsePreset matches a
// value exactly, case included, against these names.
static constexpr const char* x264Presets[] = {"ultrafast", "superfast", "veryfast", "faster",
                                              "fast",      "medium",    "slow",     "slower",
                                              "veryslow",  "placebo"};

// A run of digits of any length; a side beyond the largest stays just beyond it, so that the
// limit, not the form, is what the message names.
static bool parseSide(const char* begin, const char* end, unsigned& side) {
    // An empty side, as in 'x1080' or '1920x', is a form error rather than a zero.
    if (begin == end)
        return false;
    unsigned value = 0;
    for (const char* c = begin; c != end; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        // Clamping at largestSide + 1 keeps long digit runs from overflowing: '99999999999' ends
        // as 8193, which parseSize rejects with the range message instead of the form message.
        value = std::min(value * 10 + static_cast<unsigned>(*c - '0'), largestSide + 1);
    }
    side = value;
    return true;
}

static std::string parseSize(const char* text, CaptureOptions& options) {
    // The first 'x' splits the text; a later 'x' falls in the height and fails as a non-digit, so
    // '10x20x30' is a form error, as is '1920X1080' with a capital X.
    const char* cross = std::strchr(text, 'x');
    const char* end = text + std::strlen(text);
    unsigned width = 0, height = 0;
    if (!cross || !parseSide(text, cross, width) || !parseSide(cross + 1, end, height))
        return "bad size '" + printableValue(text) + "': write it as WIDTHxHEIGHT, e.g. 1920x1080";
    // Sides that pass the form check can still fail here: '1x720' gets the range message, and so
    // does '9000x1080' because the clamp kept 9000.
    if (width < 2 || height < 2 || width > largestSide || height > largestSide)
        return "bad size '" + printableValue(text) + "': each side must be from 2 to " +
               std::to_string(largestSide) + " pixels";
    // Fields are written only after both sides pass, so a rejected size leaves the defaults
    // untouched.
    options.width = width;
    options.height = height;
    return "";
}

static std::string parseFps(const char* text, CaptureOptions& options) {
    double fps = 0.0;
    // parseNumber yields a double, so '30.0' passes as 30 while '29.97' fails the floor
    // comparison; the range test keeps the cast below within int.
    if (!parseNumber(text, fps) || fps != std::floor(fps) || fps < 1 || fps > highestFps)
        return "bad frame rate '" + printableValue(text) + "': a whole number from 1 to " +
               std::to_string(highestFps);
    options.fps = static_cast<int>(fps);
    return "";
}

// x264's presets by name, separated by commas, `lastJoin` before the last.
static std::string presetNames(const char* lastJoin) {
    // With lastJoin " or " the list ends '..., veryslow or placebo'; parsePreset passes ", " so
    // its message keeps commas throughout.
    std::string names = x264Presets[0];
    const std::size_t count = std::size(x264Presets);
    for (std::size_t i = 1; i < count; ++i)
        names += (i + 1 == count ? lastJoin : ", ") + std::string(x264Presets[i]);
    return names;
}

static std::string parsePreset(const char* text, CaptureOptions& options) {
    for (const char* preset : x264Presets)
        if (std::strcmp(text, preset) == 0) {
            options.encoder.preset = preset;
            return "";
        }
    return "bad preset '" + printableValue(text) + "': one of x264's " + presetNames(", ");
}

static std::string parseCrf(const char* text, CaptureOptions& options) {
    double crf = 0.0;
    if (!parseNumber(text, crf) || crf != std::floor(crf) || crf < 0 || crf > highestCrf)
        return "bad CRF '" + printableValue(text) + "': a whole number from 0 to " +
               std::to_string(highestCrf);
    options.encoder.crf = static_cast<int>(crf);
    return "";
}

static std::string applyFrom(const char* text, CaptureOptions& options) {
    // --from's parsing and range checks are done by parseStartTime, which writes options.from; its
    // returned text is this option's error.
    return parseStartTime(text, options.from);
}

// A stretch may end after the demo has ended, where the run stops anyway.
static std::string applyTo(const char* text, CaptureOptions& options) {
    // Only a failed parse or a negative value is refused here; a --to at or before --from is
    // caught later in checkCombination, which needs both values.
    if (!parseNumber(text, options.to) || options.to < 0)
        return "bad time for --to '" + printableValue(text) + "': seconds, 0 or more";
    return "";
}

// The outputs given, and the options of all outputs for the message when none is.
static bool anyOutput(const CaptureOptions& options, bool withTrace) {
    // Walks the output table through its member pointers; with withTrace false a set --trace path
    // does not count, which is what lets --bench go with --trace alone.
    for (const OutputOption& option : outputOptions())
        if (!(options.*option.path).empty() &&
            (withTrace || option.path != &CaptureOptions::tracePath))
            return true;
    return false;
}

static std::string outputNames() {
    std::string names;
    // Every name gets a trailing ", ", the last included, so the 'nothing to write' message reads
    // '... --contact-sheet, or --bench'.
    for (const OutputOption& option : outputOptions())
        names += std::string(option.name) + ", ";
    return names;
}

// Checks that need all the options.
static std::string checkCombination(const CaptureOptions& options) {
    // Runs after the whole command line is read, so --from and --to may come in either order;
    // equal times are refused, so the stretch is never empty.
    if (options.to <= options.from)
        return "--to must come after --from";
    // --bench does not read frames back, so any output other than --trace is refused alongside it.
    if (options.bench && anyOutput(options, false))
        return "--bench reads nothing back: use it alone or with --trace";
    // videoContainer gives empty only for an unknown extension; '-' and a name without an
    // extension both get a container.
    if (!options.videoPath.empty() && videoContainer(options.videoPath).empty())
        return "bad video file '" + options.videoPath +
               "': its extension names the container, .mp4, .mkv or .mov (or -o - for Matroska "
               "on standard output)";
    // The H.264 encoder's colour format halves both sides.
    if (!options.videoPath.empty() && (options.width % 2 != 0 || options.height % 2 != 0))
        return "bad size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               " for a video: both sides must be even";
    // Checked last, so the more specific messages above win; here --trace alone counts as an
    // output.
    if (!anyOutput(options, true) && !options.bench)
        return "nothing to write: give " + outputNames() + "or --bench (see --help)";
    return "";
}

// The outputs, which --help lists first, and --bench, which may stand in for them.
static const std::vector<OptionRule<CaptureOptions>>& outputRules() {
    // Built once on the first call; the output rows come straight from outputOptions, so the
    // parser, the checks and --help all share one list.
    static const std::vector<OptionRule<CaptureOptions>> rules = [] {
        std::vector<OptionRule<CaptureOptions>> rows;
        for (const OutputOption& option : outputOptions())
            rows.push_back(
                textOption(option.name, option.valueName, option.description, option.path));
        // --bench is added after the outputs, so --help lists it last in the outputs group.
        rows.push_back(switchOption(
            "--bench",
            "renders the whole timeline as fast as it can without reading back and prints per "
            "scene the median and 95th-percentile frame time and frames per second, and the "
            "same for a floor frame (clear and present only)",
            &CaptureOptions::bench));
        return rows;
    }();
    return rules;
}

// The defaults --help gives are those of the record.
static const std::vector<OptionRule<CaptureOptions>>& settingRules() {
    // A default-constructed record, so the defaults quoted in --help always follow the record's
    // own initialisers.
    static const CaptureOptions defaults;
    // Static: the help strings, built from the constants above and demoLengthText, are assembled
    // once.
    static const std::vector<OptionRule<CaptureOptions>> rules = {
        textOption("--data", "DIR",
                   "the data folder (default: the working directory; an installed program "
                   "reads the data installed with it, ../share/games/velkor from its own "
                   "folder, for example /usr/share/games/velkor)",
                   &CaptureOptions::dataFolder),
        checkedOption("--fps", "N",
                      "frames per second, 1 to " + std::to_string(highestFps) + " (default " +
                          std::to_string(defaults.fps) +
                          "); every frame advances the demo by 1/N s",
                      parseFps),
        checkedOption("--preset", "NAME",
                      "x264's speed for -o (default " + defaults.encoder.preset +
                          "): " + presetNames(" or ") +
                          ". Each slower preset takes more processor time; on this demo, at "
                          "the same --crf, the faster presets wrote larger files and those "
                          "slower than veryfast no smaller ones (measured in docs/capture.md)",
                      parsePreset),
        checkedOption("--crf", "N",
                      "x264's quality for -o, 0 (lossless) to " + std::to_string(highestCrf) +
                          " (default " + std::to_string(defaults.encoder.crf) +
                          "); lower is cleaner and larger",
                      parseCrf),
        checkedOption("--size", "WxH",
                      "output size, each side 2 to " + std::to_string(largestSide) + " (default " +
                          std::to_string(defaults.width) + "x" + std::to_string(defaults.height) +
                          "; 1920x1080 and 3840x2160 work): the scenes keep their 1280x720 "
                          "coordinates and are rendered at this size",
                      parseSize),
        checkedOption("--from", "SECONDS",
                      "write from SECONDS on, 0 to " + demoLengthText() +
                          " (the demo's length); the timeline still runs from its start, since "
                          "the scenes keep state, but the frames before SECONDS are replayed "
                          "without drawing, in a fraction of a second",
                      applyFrom),
        checkedOption("--to", "SECONDS",
                      "write up to SECONDS, after --from; past the demo's end the run ends with "
                      "the demo",
                      applyTo),
        switchOption("--no-replay",
                     "draw the frames before --from as well, as a run from the start does (to "
                     "check that the replay leads to the same frames)",
                     &CaptureOptions::noReplay),
        switchOption("--hud",
                     "draw the demo's --hud overlay (time, scene, music position, beat pulse, "
                     "frame times) over every frame, as velkor --hud shows it",
                     &CaptureOptions::hud),
        switchOption("--quiet",
                     "no progress on standard error (a bar on a terminal; elsewhere a line at "
                     "each tenth of the run, after a line for the replay before --from)",
                     &CaptureOptions::quiet),
        switchOption("--verbose",
                     "the demo's own start-up lines (pictures loaded, models read) on standard "
                     "output; without it standard output holds only results",
                     &CaptureOptions::verbose),
        helpOption(&CaptureOptions::help),
    };
    return rules;
}

static const std::vector<OptionRule<CaptureOptions>>& captureOptionRules() {
    static const std::vector<OptionRule<CaptureOptions>> rules = [] {
        // Outputs first and settings after, the same order helpText prints its two groups in.
        std::vector<OptionRule<CaptureOptions>> rows = outputRules();
        // settingRules returns the same static vector on each call, so these two iterators belong
        // to one container.
        rows.insert(rows.end(), settingRules().begin(), settingRules().end());
        return rows;
    }();
    return rules;
}

std::string parseOptions(int argc, char** argv, CaptureOptions& options) {
    // Each rule fills its field in options directly; a non-empty result is the first parse error.
    const std::string error =
        parseOptionTable(captureOptionRules(), {"argument", "value"}, argc, argv, options);
    if (!error.empty())
        return error;
    // With --help no further checks run, so help is shown even when no output is given.
    if (options.help)
        return "";
    // The data folder is resolved before checkCombination; dataFolderToUse picks the folder the
    // run will actually read.
    options.dataFolder = dataFolderToUse(options.dataFolder);
    return checkCombination(options);
}

std::string helpText() {
    // The Outputs and Settings sections are generated from the parser's own rule tables; only the
    // surrounding prose is fixed here.
    return "velkor-capture: renders the demo at a fixed time step, with its music rendered\n"
           "at the same times, into a video, picture files, a trace or a benchmark table.\n"
           "\n"
           "Usage: velkor-capture [OPTIONS]\n"
           "\n"
           "Outputs (any combination):\n" +
           optionHelp(outputRules()) + "\nSettings:\n" + optionHelp(settingRules()) +
           "\n"
           "Every output is checked before rendering starts: missing folders on the way to\n"
           "an output (and the --frames folder itself) are made, and when any output cannot\n"
           "be written the program names each such output and ends at once, having\n"
           "rendered nothing.\n"
           "\n"
           "Each file is written under a hidden temporary name in its own folder\n"
           "(.NAME.XXXXXX) and renamed into place only once complete, each PNG frame on its\n"
           "own. On a failure or an interruption (Ctrl-C) the temporaries are removed and\n"
           "one line says at which frame the run stopped, how many PNG frames were written\n"
           "and which files were not. A FIFO as an output needs a program reading it when\n"
           "the run starts; a device such as /dev/null is written in place.\n"
           "\n"
           "It needs an X display for its OpenGL context but shows no window; on a machine\n"
           "without one run\n"
           "  xvfb-run -a -s \"-screen 0 1280x720x24\" velkor-capture -o demo.mp4\n"
           "\n"
           "Exit status:\n"
           "  0    everything asked for was written (or --help)\n"
           "  1    anything else: a bad option, an output that cannot be written, no\n"
           "       display, no ffmpeg for -o, a model or material file that cannot be read,\n"
           "       a failed write; the temporaries are removed\n"
           "  129  SIGHUP, 130 SIGINT (Ctrl-C), 143 SIGTERM: the run stops at once, its\n"
           "       temporaries are removed and one line says how far it got\n";
}
