// Every output is checked before start-up, so that a bad path is reported at once and not after
// minutes of rendering. One rule for all outputs: missing folders on the way are made.
#include "tools/capture/capture.h"

#include "platform/printable_text.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Makes `folder` and the folders above it where missing; returns why it could not.
static std::string makeFolder(const fs::path& folder) {
    std::error_code failure;
    if (!folder.empty() && !fs::is_directory(folder, failure))
        fs::create_directories(folder, failure);
    return failure ? failure.message() : "";
}

// A file output: its folder exists or is made, and the file can be written there. It is written
// under a temporary name in that folder, so the folder must take new files; a FIFO or a device
// is written in place. Existing files are tested, not opened, so that nothing is truncated or
// left waiting for a FIFO's reader before the run.
static std::string checkFile(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    const std::string noFolder = makeFolder(folder);
    if (!noFolder.empty())
        return "cannot make the folder " + printableText(folder) + " for " + printableText(path) +
               ": " + noFolder;
    std::error_code failure;
    errno = 0;
    if (fs::is_directory(path, failure)) {
        errno = EISDIR;
        return writeError(path);
    }
    const fs::file_status status = fs::status(path, failure);
    const bool inPlace = fs::exists(status) && !fs::is_regular_file(status);
    if (inPlace && access(path.c_str(), W_OK) != 0)
        return writeError(path);
    if (!inPlace && access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)
        return writeError(path);
    return "";
}

static std::string checkFramesFolder(const std::string& folder) {
    const std::string noFolder = makeFolder(folder);
    if (!noFolder.empty())
        return "cannot make the frames folder " + printableText(folder) + ": " + noFolder;
    errno = 0;
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return writeError(folder);
    return "";
}

// A video on standard output is binary: not for a terminal.
static std::string checkStandardOutput() {
    if (isatty(STDOUT_FILENO))
        return "-o - writes the video to standard output, which is a terminal: redirect it to a "
               "file or a program";
    return "";
}

std::vector<std::string> prepareOutputs(const CaptureOptions& options) {
    std::vector<std::string> problems;
    for (const OutputOption& option : outputOptions()) {
        const std::string& path = options.*option.path;
        std::string error;
        if (namesAFile(option, path))
            error = option.folder ? checkFramesFolder(path) : checkFile(path);
        else if (!path.empty())
            error = checkStandardOutput();
        if (!error.empty())
            problems.push_back(error);
    }
    return problems;
}
