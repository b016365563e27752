// Running velkor-capture from tests.
#include "tests/capture/capture_program.h"

#include <sstream>

ProgramResult runCapture(const std::string& arguments, const std::string& environment,
                         double hangSeconds) {
    // With assignments such as "PATH=/x", `env` sets them for this one command only; an empty
    // string adds no prefix, and --quiet always comes before the caller's arguments.
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                                std::string(VELKOR_BINARY_DIR) + "/velkor-capture --quiet " +
                                arguments;
    return runProgram(command, VELKOR_DATA_DIR, hangSeconds);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline drops each line end, so "a\nb\n" gives {"a", "b"} with no empty last line, while a
    // last line without '\n' is still kept.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}
