// The demo's options: one table, read by both the parser and --help.
#include "driver/options.h"

#include "driver/rehearsal.h"
#include "driver/replay.h"
#include "platform/installed_data.h"
#include "platform/number_text.h"
#include "platform/printable_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

// Each option either takes a value (`valueName` set) or is a switch; `apply` stores it and
// returns an empty string or what is wrong with the value.
struct OptionRule {
    const char* name;
    const char* valueName;  // null for a switch
    const char* description;
    std::string (*apply)(const char* value, DemoOptions& options);
};

static std::string demoLength() {
    char text[32];
    std::snprintf(text, sizeof text, "%g", nominalDemoSeconds);
    return text;
}

static std::string applyFrom(const char* value, DemoOptions& options) {
    double seconds = 0.0;
    if (!parseNumber(value, seconds) || seconds < 0.0 || seconds > nominalDemoSeconds)
        return "bad time for --from '" + printableValue(value) + "': seconds from 0 to " +
               demoLength() + ", the demo's length";
    options.from = seconds;
    return "";
}

static std::string applyFrameLog(const char* value, DemoOptions& options) {
    if (*value == '\0')
        return "bad file for --frame-log: the name is empty";
    options.frameLogPath = value;
    return "";
}

static std::string dataFolderProblem(const std::string& folder, int error) {
    return "cannot work in the folder '" + printableValue(folder) +
           "' of --data: " + std::strerror(error);
}

// The folder is checked here, with the other options, so that a wrong one is refused before
// anything is opened; it is entered only once the options are all read.
static std::string applyData(const char* value, DemoOptions& options) {
    struct stat status;
    if (stat(value, &status) != 0)
        return dataFolderProblem(value, errno);
    if (!S_ISDIR(status.st_mode))
        return dataFolderProblem(value, ENOTDIR);
    options.dataFolder = value;
    return "";
}

std::string enterDataFolder(const std::string& folder) {
    return chdir(folder.c_str()) == 0 ? "" : dataFolderProblem(folder, errno);
}

static std::string applyRehearse(const char*, DemoOptions& options) {
    options.rehearse = true;
    return "";
}

static std::string applyHud(const char*, DemoOptions& options) {
    options.hud = true;
    return "";
}

static std::string applyHelp(const char*, DemoOptions& options) {
    options.help = true;
    return "";
}

static const OptionRule optionRules[] = {
    {"--data", "DIR",
     "read the data files from DIR instead of the working folder or the installed data (the "
     "program works in DIR; a --frame-log FILE stays relative to the folder it was started in)",
     applyData},
    {"--from", "SECONDS",
     "start at SECONDS into the demo: the scenes are replayed to there at 1/60 s steps without "
     "drawing, then the music starts at that point and the demo plays on live",
     applyFrom},
    {"--frame-log", "FILE",
     "write one line per presented frame to FILE: FRAME SECONDS SCENE MILLISECONDS (the frame "
     "from 0, the demo time after it, the scene it ran, the time since the previous present)",
     applyFrameLog},
    {"--rehearse", nullptr,
     "keys for working on a scene (see Keys below); each jump prints 'at SECONDS scene N'",
     applyRehearse},
    {"--hud", nullptr,
     "draw an overlay over every frame: demo time, scene, music order and row, the beat pulse "
     "and the last 120 frame times",
     applyHud},
    {"--help", nullptr, "print this text and end", applyHelp},
};

static const OptionRule* findRule(const std::string& name) {
    for (const OptionRule& rule : optionRules)
        if (name == rule.name)
            return &rule;
    return nullptr;
}

std::string parseDemoOptions(int argc, char** argv, DemoOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const OptionRule* rule = findRule(name == "-h" ? "--help" : name);
        if (!rule)
            return "unknown option '" + printableValue(name) + "' (see --help)";
        if (rule->valueName && i + 1 >= argc)
            return "missing " + std::string(rule->valueName) + " after " + name;
        const std::string error = rule->apply(rule->valueName ? argv[++i] : nullptr, options);
        if (!error.empty())
            return error;
    }
    // An installed program plays its installed data from wherever it is started.
    if (options.dataFolder.empty())
        options.dataFolder = installedDataFolder();
    return "";
}

// Descriptions are wrapped to stay within 80 columns, indented under their option.
static std::string wrapped(const std::string& text, std::size_t indent, std::size_t width) {
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
            out += std::string(indent, ' ') + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + std::string(indent, ' ') + line + "\n";
}

std::string demoHelpText() {
    std::string text =
        "Usage: velkor [OPTIONS]             (fullscreen)\n"
        "  or:  velkor-windowed [OPTIONS]    (in a resizable window)\n\n"
        "Plays the demo \"Zarnek Crew - Plovik Crew (party edition)\": ten scenes at\n"
        "1280x720 with the music, about two minutes, then it ends by itself.\n\n"
        "Files: the pictures, models and music are read by bare name from the working\n"
        "folder, or from DIR with --data. An installed program reads the data installed\n"
        "with it, ../share/games/velkor from its own folder (games), for example\n"
        "/usr/share/games/velkor. The build writes them to build/data: play with\n"
        "  cd build/data && ../velkor    or    build/velkor --data build/data\n\nOptions:\n";
    for (const OptionRule& rule : optionRules) {
        text += "  " + std::string(rule.name);
        if (rule.valueName)
            text += " " + std::string(rule.valueName);
        text += "\n" + wrapped(rule.description, 6, 80);
    }
    return text +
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
           "       could not be written to its end\n"
           "  130  SIGINT (Ctrl-C), 143 SIGTERM: the demo ends as with Escape (the screen's\n"
           "       mode comes back), then the program ends by that signal; a second signal\n"
           "       ends it at once\n";
}
