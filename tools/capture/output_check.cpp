// Every output is checked before start-up, so that a bad path is reported at once and not after
// minutes of rendering. One rule for all outputs: missing folders on the way are made.
#include "tools/capture/capture.h"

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

// A file output: its folder exists or is made, and the file can be written there. Existing
// files are tested, not opened, so that nothing is truncated before the run.
static std::string checkFile(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    const std::string noFolder = makeFolder(folder);
    if (!noFolder.empty())
        return "cannot make the folder " + folder + " for " + path + ": " + noFolder;
    std::error_code failure;
    errno = 0;
    if (fs::is_directory(path, failure)) {
        errno = EISDIR;
        return writeError(path);
    }
    const bool exists = fs::exists(path, failure);
    if (access(exists ? path.c_str() : folder.c_str(), exists ? W_OK : W_OK | X_OK) != 0)
        return writeError(path);
    return "";
}

static std::string checkFramesFolder(const std::string& folder) {
    const std::string noFolder = makeFolder(folder);
    if (!noFolder.empty())
        return "cannot make the frames folder " + folder + ": " + noFolder;
    errno = 0;
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return writeError(folder);
    return "";
}

std::vector<std::string> prepareOutputs(const CaptureOptions& options) {
    std::vector<std::string> problems;
    for (const std::string* path : {&options.videoPath, &options.audioPath, &options.tracePath,
                                    &options.hashesPath, &options.contactSheetPath}) {
        if (path->empty())
            continue;
        std::string error = checkFile(*path);
        if (!error.empty())
            problems.push_back(error);
    }
    if (!options.framesFolder.empty()) {
        std::string error = checkFramesFolder(options.framesFolder);
        if (!error.empty())
            problems.push_back(error);
    }
    return problems;
}
