// The demo's options: one table, read by both the parser and --help.
#include "driver/options.h"

#include "driver/rehearsal.h"
#include "driver/replay.h"
#include "platform/installed_data.h"
#include "platform/number_text.h"
#include "platform/option_table.h"
#include "platform/printable_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

// %g keeps at most six significant digits and drops trailing zeros: a length of 121.248 prints as
// "121.248", one of 120.0 as "120". The same text appears in the --from error and in --help.
std::string demoLengthText() {
    char text[32];
    std::snprintf(text, sizeof text, "%g", nominalDemoSeconds);
    return text;
}

// The number goes into a local first, so `seconds` keeps its earlier value on any refusal. Both
// ends pass: 0 and the full length are accepted, while -0.5, a time past the length or text that
// parseNumber refuses yields the quoted message.
std::string parseStartTime(const char* value, double& seconds) {
    double parsed = 0.0;
    if (!parseNumber(value, parsed) || parsed < 0.0 || parsed > nominalDemoSeconds)
        return "bad time for --from '" + printableValue(value) + "': seconds from 0 to " +
               demoLengthText() + ", the demo's length";
    seconds = parsed;
    return "";
}

static std::string applyFrom(const char* value, DemoOptions& options) {
    return parseStartTime(value, options.from);
}

static std::string applyFrameLog(const char* value, DemoOptions& options) {
    // An empty name is the one thing refused here, since an empty frameLogPath means no log at
    // all; whether the file can be opened is not checked while parsing.
    if (*value == '\0')
        return "bad file for --frame-log: the name is empty";
    options.frameLogPath = value;
    return "";
}

// Shared by the --data check and enterDataFolder, so a bad folder reads the same whether stat or
// chdir finds it; strerror supplies the reason, such as the text for ENOENT.
static std::string dataFolderProblem(const std::string& folder, int error) {
    return "cannot work in the folder '" + printableValue(folder) +
           "' of --data: " + std::strerror(error);
}

// The folder is checked here, with the other options, so that a wrong one is refused before
// anything is opened; it is entered only once the options are all read.
static std::string applyData(const char* value, DemoOptions& options) {
    struct stat status;
    // stat follows links, so a link to a folder is accepted; a missing or unreadable path reports
    // stat's own errno.
    if (stat(value, &status) != 0)
        return dataFolderProblem(value, errno);
    // A path that exists but is a file is reported with the text for ENOTDIR.
    if (!S_ISDIR(status.st_mode))
        return dataFolderProblem(value, ENOTDIR);
    options.dataFolder = value;
    return "";
}

int enterFolder(const std::string& folder) {
    // errno is read right after chdir fails, before any other call can change it; success gives 0.
    return chdir(folder.c_str()) == 0 ? 0 : errno;
}

std::string enterDataFolder(const std::string& folder) {
    const int error = enterFolder(folder);
    return error == 0 ? "" : dataFolderProblem(folder, error);
}

// An installed program works on its installed data from wherever it is started.
std::string dataFolderToUse(const std::string& given) {
    // Any non-empty --data wins; without it the installed folder is used, which is empty outside
    // an installed tree.
    return given.empty() ? installedDataFolder() : given;
}

static const std::vector<OptionRule<DemoOptions>>& demoOptionRules() {
    // Built once, on the first call, and shared by parseDemoOptions and demoHelpText, so an option
    // is parsed and described from the same entry; the --from description takes demoLengthText at
    // that moment.
    static const std::vector<OptionRule<DemoOptions>> rules = {
        checkedOption("--data", "DIR",
                      "read the data files from DIR instead of the working folder or the "
                      "installed data (the program works in DIR; a --frame-log FILE stays "
                      "relative to the folder it was started in)",
                      applyData),
        checkedOption("--from", "SECONDS",
                      "start at SECONDS into the demo (0 to " + demoLengthText() +
                          ", its length): the scenes are replayed to there at 1/60 s steps "
                          "without drawing, then the music starts at that point and the demo "
                          "plays on live",
                      applyFrom),
        checkedOption("--frame-log", "FILE",
                      "write one line per presented frame to FILE: FRAME SECONDS SCENE "
                      "MILLISECONDS (the frame from 0, the demo time after it, the scene it "
                      "ran, the time since the previous present)",
                      applyFrameLog),
        switchOption("--rehearse",
                     "keys for working on a scene (see Keys below); each jump prints 'at "
                     "SECONDS scene N'",
                     &DemoOptions::rehearse),
        switchOption("--hud",
                     "draw an overlay over every frame: demo time, scene, music order and row, "
                     "the beat pulse and the last 120 frame times",
                     &DemoOptions::hud),
        helpOption(&DemoOptions::help),
    };
    return rules;
}

std::string parseDemoOptions(int argc, char** argv, DemoOptions& options) {
    const std::string error =
        parseOptionTable(demoOptionRules(), {"option", nullptr}, argc, argv, options);
    // The folder is resolved only after a clean parse, so the installed folder fills in just when
    // no --data was given and never hides an error.
    if (error.empty())
        options.dataFolder = dataFolderToUse(options.dataFolder);
    return error;
}

// Ends with "Options:" and a line end, so the lines of optionHelp follow it directly.
static const char* const helpIntroduction =
    "Usage: velkor [OPTIONS]             (fullscreen)\n"
    "  or:  velkor-windowed [OPTIONS]    (in a resizable window)\n\n"
    "Plays the demo \"Zarnek Crew - Plovik Crew (party edition)\": ten scenes at\n"
    "1280x720 with the music, about two minutes, then it ends by itself.\n\n"
    "Files: the pictures, models and music are read by bare name from the working\n"
    "folder, or from DIR with --data. An installed program reads the data installed\n"
    "with it, ../share/games/velkor from its own folder (games), for example\n"
    "/usr/share/games/velkor. The build writes them to build/data: play with\n"
    "  cd build/data && ../velkor    or    build/velkor --data build/data\n\nOptions:\n";

std::string demoHelpText() {
    // The options' help comes from the same rules as parsing, and the bar length from
    // barLengthText, so both follow their constants rather than fixed text.
    return helpIntroduction + optionHelp(demoOptionRules()) +
           "\nKeys:\n"
           "  Escape (or closing the window) ends the demo.\n"
           "  With --rehearse: Space pauses and resumes, Right steps 1/60 s while paused,\n"
           "  Page Up / Page Down go back / forward one bar (" +
           barLengthText() +
           "), Home goes back to the\n"
           "  start.\n"
           "\nFullscreen (velkor): the screen switches to 1280x720 while the demo plays and\n"
           "back when it ends, also by Ctrl-C or SIGTERM. Where the screen cannot switch,\n"
           "the picture is scaled to fill it, its aspect kept, with black bars where the\n"
           "aspects differ.\n"
           "\nExit status:\n"
           "  0    the demo ended, or was ended with Escape or the window's close button\n"
           "  1    a bad option; no X display; a model or material file that cannot be\n"
           "       opened; a model that holds an unknown vertex statement; a frame log that\n"
           "       cannot be opened or written to its end\n"
           "  130  SIGINT (Ctrl-C), 143 SIGTERM: the demo ends as with Escape (the screen's\n"
           "       mode comes back), then the program ends by that signal; a second signal\n"
           "       ends it at once\n";
}
