// The command line of velkor and velkor-windowed. With no options the demo plays as it always has.
#pragma once

#include <string>

struct DemoOptions {
    double from = 0.0;  // --from, s: where the live run starts; 0 is the demo's start
    std::string frameLogPath;  // --frame-log: one line per presented frame; empty for none
    bool rehearse = false;     // --rehearse: keys that pause, step and jump
    bool hud = false;          // --hud: the overlay of time, scene, music and frame times
    bool help = false;  // --help: print the options and end
    std::string dataFolder;  // --data: the folder to work in, which holds the data files; with no
                             // --data the installed data folder when the program runs from an
                             // installed tree, else empty to stay in the working folder
};

// Fills `options` from the command line. Returns an empty string, or one line that names the
// option at fault and says what is wrong with it.
std::string parseDemoOptions(int argc, char** argv, DemoOptions& options);

// Makes `folder` the working folder, so that the data files are found there by bare name.
// Returns an empty string, or one line that names the folder and why it cannot be used.
std::string enterDataFolder(const std::string& folder);

// What both the demo and the capture share of their command lines.

// The demo's length in seconds as the messages and --help give it: "121.248".
std::string demoLengthText();

// A --from time: seconds from 0 to the demo's length. Returns an empty string, or one line that
// quotes the value and gives the range; `seconds` is set only for a good time.
std::string parseStartTime(const char* value, double& seconds);

// The folder to work in: `given` (--data), else the installed data folder when the program runs
// from an installed tree, else empty to stay in the working folder.
std::string dataFolderToUse(const std::string& given);

// Makes `folder` the working folder. Returns 0, or the errno that says why it cannot be.
int enterFolder(const std::string& folder);

// The text of --help, every option of the table with its description.
std::string demoHelpText();
